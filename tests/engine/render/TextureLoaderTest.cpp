#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextureTestSupport.h"
#include "core/TextConvert.h"

using namespace qorcore;
using rendertest::LogCapture;
using rendertest::TypeCode;
using rendertest::Wrapped;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace
{

// Opens every file as a plain disk stream instead of reading it whole into memory.
class CStreamReadCache : public qorfile::CCacheFilesOpenRead
{
public:
    CStreamReadCache() : CCacheFilesOpenRead(1, 10.0f) {}
    using CCacheFilesOpenRead::OpenFile;
    FilePtr OpenFile(unsigned, const wchar_t* path, unsigned mode, unsigned long typeMask) override
    {
        return CCacheFilesOpenRead::OpenFile(qorfile::FILE_TYPE_STREAM, path, mode, typeMask);
    }
};

class TextureLoader : public rendertest::TextureTest
{
protected:
    // Loads a file into a loose record; returns the decode and platform calls (the platform texture is dropped).
    bool LoadInto(const wchar_t* name, std::vector<std::string>& journal, std::wstring* fullName = nullptr)
    {
        STextureManagedInfo info;
        const bool result = Loader().CreateTextureFromFile(name, QOR_USAGE_DEFAULT, &info, 0);
        manager->DeletePlatformTexture(&info.pPlatformTexture);
        journal = manager->TakeJournal();
        if (fullName)
        {
            *fullName = info.FullName;
        }
        return result;
    }
    CBaseTextureLoader& Loader() { return *manager->GetLoader(); }
};

struct DispatchCase
{
    const char* file;
    std::string content;
    // The decode the chosen type loader saw, or the report of a refused file.
    std::string expected;
};

std::string AllBytes()
{
    std::string bytes = "img 2 2|";
    for (int i = 0; i < 256; ++i)
    {
        bytes.push_back(static_cast<char>(i));
    }
    return bytes;
}

} // namespace

TEST_F(TextureLoader, ChoosesTheTypeLoaderByCodeThenExtensionAndUnwrapsTheEngineWrapper)
{
    const std::string exact7 = TypeCode(TEXTURE_TYPE_CODE_WRAPPED) + "QOR";
    const DispatchCase cases[] = {
        {"plain.tga", "img 300 200", "decode tga memory [img 300 200]"},
        {"engine.TGA", TypeCode(3290) + "img 8 8", "decode qortga memory [" + TypeCode(3290) + "img 8 8]"},
        {"photo.JPEG", "img 4 4", "decode jpg memory [img 4 4]"},
        // A code that a loader claims wins over the extension.
        {"coded.tga", TypeCode(1) + "img 2 2", "decode jpg memory [" + TypeCode(1) + "img 2 2]"},
        {"wrapped.tga", Wrapped("img 16 16"), "decode tga memory [img 16 16]"},
        {"wrapped.jpg", Wrapped("img 16 16"), "decode jpg memory [img 16 16]"},
        // Inversion is its own inverse: every byte value comes back as stored.
        {"bytes.tga", Wrapped(AllBytes()), "decode tga memory [" + AllBytes() + "]"},
        // Other letters behind the wrapper's code: a plain file.
        {"notwrapped.tga", TypeCode(2798) + "XYZimg 5 5", "decode tga memory [" + TypeCode(2798) + "XYZimg 5 5]"},
        // The wrapper's head without a payload is not unwrapped.
        {"head.tga", exact7, "decode tga memory [" + exact7 + "]"},
        {"wrapped.png", Wrapped("img 1 1"), "CBaseTextureLoader::OpenFile. Unsupported type file - wrapped.png"},
        {"plain.png", "img 1 1", "CBaseTextureLoader::OpenFile. Unsupported type file - plain.png"},
        {"short.tga", "abc", "CBaseTextureLoader::OpenFile. Read type file - short.tga"},
        // An empty file cannot be read into memory: it does not open at all.
        {"empty.tga", "", "CBaseTextureLoader::CreateTextureFromFile. Open texture file empty.tga"},
    };
    for (const DispatchCase& c : cases)
    {
        Make(c.file, c.content);
    }
    Make("broken.tga", "not an image");
    for (const DispatchCase& c : cases)
    {
        const std::wstring name = qorcore::Utf8ToWideString(c.file);
        std::vector<std::string> journal;
        std::wstring fullName;
        LogCapture log;
        const bool loaded = LoadInto(name.c_str(), journal, &fullName);
        const std::string text = log.Text();
        if (c.expected.rfind("decode", 0) == 0)
        {
            // Dispatched; decoded when the data holds an image of the test format.
            EXPECT_EQ(loaded, c.expected.find("img ") != std::string::npos) << c.file;
            ASSERT_FALSE(journal.empty()) << c.file;
            EXPECT_EQ(journal[0], c.expected) << c.file;
            EXPECT_EQ(fullName, E(c.file)) << c.file;
            EXPECT_EQ(text, "") << c.file;
        }
        else
        {
            EXPECT_FALSE(loaded) << c.file;
            EXPECT_THAT(journal, IsEmpty()) << c.file;
            EXPECT_THAT(text, HasSubstr("ERROR: " + c.expected + "\n")) << c.file;
            EXPECT_THAT(text, HasSubstr("ERROR: CBaseTextureLoader::CreateTextureFromFile. Open texture file " +
                                        std::string(c.file)))
                << c.file;
        }
    }

    // A file the type loader cannot decode: the loader's own failure, and the record still names the file.
    std::vector<std::string> journal;
    std::wstring fullName;
    EXPECT_FALSE(LoadInto(L"broken.tga", journal, &fullName));
    EXPECT_THAT(journal, ElementsAre("decode tga memory [not an image]"));
    EXPECT_EQ(fullName, E("broken.tga"));
}

TEST_F(TextureLoader, FilesThatAreNotReadIntoMemoryAreReadPieceByPiece)
{
    Make("wrapped.tga", Wrapped("img 6 6"));
    Make("other.tga", TypeCode(2798) + "XYZimg 5 5");
    Make("plain.tga", "img 3 3 tail");
    Make("head.tga", TypeCode(2798) + "QOR");
    Make("short.tga", "ab");
    Make("empty.tga", "");
    auto* loader = static_cast<rendertest::CFakeTextureLoader*>(&Loader());
    loader->UseCache(std::make_shared<CStreamReadCache>());
    struct Case
    {
        const wchar_t* file;
        std::string expected;
    };
    const Case cases[] = {
        {L"wrapped.tga", "decode tga memory [img 6 6]"},
        // Moved back to the start for the type loader.
        {L"other.tga", "decode tga file [" + TypeCode(2798) + "XYZimg 5 5]"},
        // Left after the type code.
        {L"plain.tga", "decode tga file [3 3 tail]"},
        {L"head.tga", "CBaseTextureLoader::OpenFile. UnpackFromFile file - head.tga"},
        {L"short.tga", "CBaseTextureLoader::OpenFile. Read type file - short.tga"},
        {L"empty.tga", "CBaseTextureLoader::OpenFile. size == 0 file - empty.tga"},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> journal;
        LogCapture log;
        const bool loaded = LoadInto(c.file, journal);
        const std::string text = log.Text();
        if (c.expected.rfind("decode", 0) == 0)
        {
            ASSERT_FALSE(journal.empty());
            EXPECT_EQ(journal[0], c.expected);
        }
        else
        {
            EXPECT_FALSE(loaded);
            EXPECT_THAT(text, HasSubstr("ERROR: " + c.expected + "\n"));
        }
    }
}

TEST_F(TextureLoader, AskingAgainForTheCurrentFileReusesItWithoutReading)
{
    Make("a.tga", Wrapped("img 10 10"));
    Make("b.tga", "img 20 20");
    std::vector<std::string> journal;
    ASSERT_TRUE(LoadInto(L"a.tga", journal));
    const std::shared_ptr<qorfile::CBaseFile> first = Loader().GetCurrentFile();
    Make("a.tga", "img 99 99"); // not read again while the file waits in the read cache
    ASSERT_TRUE(LoadInto(L"a.tga", journal));
    EXPECT_EQ(Loader().GetCurrentFile(), first);
    EXPECT_EQ(journal[0], "decode tga memory [img 10 10]");

    // Another file takes the one place of the read cache; the first is then read afresh.
    ASSERT_TRUE(LoadInto(L"b.tga", journal));
    ASSERT_TRUE(LoadInto(L"a.tga", journal));
    EXPECT_EQ(journal[0], "decode tga memory [img 99 99]");

    Loader().CloseOpenFiles();
    EXPECT_EQ(Loader().GetCurrentFile(), nullptr);
    EXPECT_EQ(Loader().GetCurrentTypeLoader(), nullptr);
    EXPECT_EQ(Loader().GetTypeFile(), 0u);
    EXPECT_EQ(Loader().GetSizeData(), 0u);
}

TEST_F(TextureLoader, ImagesInMemory)
{
    const std::string exact7 = TypeCode(2798) + "QOR";
    const std::string behindOther = TypeCode(3290) + "QOR" + "img 1 1";
    struct Case
    {
        const wchar_t* name;
        std::string data;
        std::string expected;
    };
    const Case cases[] = {
        {L"mem.tga", Wrapped("img 7 7"), "decode tga memory [img 7 7]"},
        {L"mem.jpg", "img 2 3", "decode jpg memory [img 2 3]"},
        {L"mem.tga", exact7, "decode tga memory [" + exact7 + "]"},
        // In memory the letters count behind any code, and only the wrapper's code may carry them.
        {L"mem.tga", behindOther, "CBaseTextureLoader::CreateTextureFromFile. UnpackFromMemory file - mem.tga"},
        {L"mem.bmp", "img 1 1", "CBaseTextureLoader::CreateTextureFromFile. Unsupported type file - mem.bmp"},
        {L"mem.tga", "img", "CBaseTextureLoader::CreateTextureFromFile. Invalid size file or point buffer"},
    };
    for (const Case& c : cases)
    {
        STextureManagedInfo info;
        info.FullName = L"stale";
        LogCapture log;
        const bool loaded = Loader().CreateTextureFromFile(c.name, c.data.data(), static_cast<uint32_t>(c.data.size()),
                                                           QOR_USAGE_DEFAULT, &info, TEXTURE_LOAD_FROM_MEMORY);
        const std::string text = log.Text();
        manager->DeletePlatformTexture(&info.pPlatformTexture);
        const std::vector<std::string> journal = manager->TakeJournal();
        if (c.expected.rfind("decode", 0) == 0)
        {
            EXPECT_EQ(loaded, c.expected.find("img ") != std::string::npos);
            ASSERT_FALSE(journal.empty());
            EXPECT_EQ(journal[0], c.expected);
            EXPECT_EQ(info.FullName, L"");
            EXPECT_EQ(Loader().GetUnpackData(), nullptr); // nothing left behind
        }
        else
        {
            EXPECT_FALSE(loaded);
            EXPECT_THAT(text, HasSubstr("ERROR: " + c.expected + "\n"));
        }
    }
    LogCapture log;
    STextureManagedInfo info;
    EXPECT_FALSE(Loader().CreateTextureFromFile(L"null.tga", nullptr, 100, QOR_USAGE_DEFAULT, &info, 0));
    EXPECT_THAT(log.Text(), HasSubstr("Invalid size file or point buffer"));
}

TEST_F(TextureLoader, RealSizeQuietMissingFilesAndSaving)
{
    Make("sized.tga", Wrapped("img 123 45"));
    int32_t width = -1;
    int32_t height = -1;
    EXPECT_TRUE(Loader().GetTextureRealSize(L"sized.tga", width, height));
    EXPECT_EQ(width, 123);
    EXPECT_EQ(height, 45);

    {
        LogCapture log;
        EXPECT_FALSE(Loader().GetTextureRealSize(L"missing.tga", width, height));
        EXPECT_EQ(width, 0);
        EXPECT_EQ(height, 0);
        EXPECT_THAT(log.Text(), HasSubstr("ERROR: CBaseTextureLoader::GetTextureRealSize. Open texture file "
                                          "missing.tga\n"));
    }
    {
        // With the error-find log off a missing file fails without a word.
        Loader().SetEnableErrorFindLog(false);
        LogCapture log;
        std::vector<std::string> journal;
        EXPECT_FALSE(LoadInto(L"missing.tga", journal));
        EXPECT_FALSE(Loader().GetTextureRealSize(L"missing.tga", width, height));
        EXPECT_EQ(log.Text(), "");
    }
    {
        // None of this system's type loaders saves: false, and nothing is written or reported.
        LogCapture log;
        STextureManagedInfo info;
        EXPECT_FALSE(Loader().SaveTexture(dir.Wide("R/shot.tga").c_str(), 2, &info, 100));
        EXPECT_EQ(log.Text(), "");
        EXPECT_FALSE(qortest::FileExists(dir / "R/shot.tga"));
    }
    EXPECT_TRUE(Loader().Release());
    EXPECT_EQ(Loader().GetCurrentFile(), nullptr);
}
