#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ImageAudioGalleryWinClassic.h"
#include "core/DebugLog.h"
#include "engine/zip/ZipFixture.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/CacheFilesOpenWriteToBuffer.h"
#include "files/CreaterFile.h"
#include "resources/BaseResourcesManager.h"
#include "shell/ShellPlatformNull.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace qorgame;
using qortest::FileExists;
using qortest::ReadFileBytes;
using qortest::WriteFileBytes;

namespace
{
// The sizes asked of every pack member read, so a test sees the chunks a copy reads in.
std::vector<unsigned> g_packReads;

class CRecordingZipFile : public qorfile::CBaseZipFile
{
protected:
    unsigned ReadPr(void* buffer, unsigned itemSize, unsigned count) override
    {
        g_packReads.push_back(itemSize * count);
        return CBaseZipFile::ReadPr(buffer, itemSize, count);
    }
};

class CRecordingZipCreater : public qorfile::CCreaterZipFile
{
public:
    std::shared_ptr<qorfile::CBaseFile> Create() override { return std::make_shared<CRecordingZipFile>(); }
};

// Engine form ('\' separators) of a disk path.
std::wstring EngineForm(const std::string& path)
{
    std::wstring wide(path.begin(), path.end());
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    return wide;
}

// Files and folders below a folder (or only those in it), relative, folders with a trailing '/', sorted.
std::vector<std::string> Listing(const std::string& folder, bool recursive = true)
{
    std::vector<std::string> names;
    auto add = [&](const std::filesystem::directory_entry& entry)
    {
        std::string name = std::filesystem::relative(entry.path(), folder).string();
        names.push_back(entry.is_directory() ? name + "/" : name);
    };
    if (!std::filesystem::exists(folder))
    {
        return names;
    }
    if (recursive)
    {
        std::for_each(std::filesystem::recursive_directory_iterator(folder), {}, add);
    }
    else
    {
        std::for_each(std::filesystem::directory_iterator(folder), {}, add);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A data root with loose files and a pack, the recording shell pointing at a documents folder of the test's
// choice, and the logs echoed to the console.
class GalleryExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::InitAllDebugSystemForConsole();
        Make("root/pics/wall.png", "loose wallpaper");
        Make("root/pics/README", "read me");
        Make("root/song.ogg", "a song");
        big = qortest::SampleBytes(130000, 7);
        qortest::ZipEntry damaged("pack/damaged.png", "bytes that fail their check", 0);
        damaged.claimedCrc = 0x12345678;
        ASSERT_TRUE(qortest::WriteZip(
            dir / "art.pak", {{"wallpapers/big.png", big}, {std::string(300, 'n') + ".png", "long name"}, damaged}));
        resources = qorfile::CGlobalResourcesManagerGetInstance();
        ASSERT_TRUE(resources->PushFolderResources(EngineForm(dir / "root").c_str(), qorfile::RESOURCE_ALL));
        ASSERT_TRUE(
            resources->InsertResourcesPack(EngineForm(dir / "art.pak").c_str(), L"", qorfile::RESOURCE_ALL, true));
        qorfile::CGlobalFilesManagerGetInstance()->RegisterCreater(std::make_shared<CRecordingZipCreater>(), true);
        qorplatform::SetShellPlatform(&shell);
        g_packReads.clear();
    }
    void TearDown() override
    {
        qorplatform::SetShellPlatform(nullptr);
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
        qorfile::GlobalCacheFilesOpenWriteToBufferDestroy();
        qorcore::DestroyGlobalDebugLogs();
    }
    void Make(const std::string& relative, const std::string& content)
    {
        std::filesystem::create_directories(std::filesystem::path(dir / relative).parent_path());
        WriteFileBytes(dir / relative, content);
    }

    qortest::TempDir dir;
    qorplatform::CShellPlatformNull shell;
    qorfile::CBaseResourcesManager* resources = nullptr;
    std::string big;
};
} // namespace

TEST(GalleryNames, FileNameFromPath)
{
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"data\\art\\wall.png", L"wall.png"},
        {L"data/art/wall.png", L"wall.png"},
        {L"data/art\\wall.png", L"wall.png"},
        {L"data\\art/wall.png", L"wall.png"},
        {L"wall.png", L"wall.png"},
        {L"data\\art\\", L""},
        {L"", L""},
    };
    for (const auto& [path, name] : cases)
    {
        EXPECT_EQ(GetFileNameFromPath(path), name) << std::string(path.begin(), path.end());
    }
}

TEST_F(GalleryExport, SingleFiles)
{
    enum EForm
    {
        Image,
        Audio
    };
    struct Case
    {
        const char* what;
        EForm form;
        std::wstring subfolder;
        std::wstring source;
        std::vector<std::pair<std::string, std::string>> before; // files in the documents folder beforehand
        int times;                                               // exports of the same file
        bool exported;
        std::vector<std::string> after;     // the documents folder afterwards
        std::string landedAt;               // relative to the documents folder; empty: none
        std::string content;                // of the file at landedAt
        std::vector<std::string> logs = {}; // expected lines; "@" stands for the documents folder in engine form
        std::vector<unsigned> packReads = {};
    };
    const std::string longName = std::string(300, 'n') + ".png";
    const std::string outside = dir / "outside";
    const Case cases[] = {
        // Where the name comes from and where the file goes.
        {"name after '\\'",
         Image,
         L"",
         L"pics\\wall.png",
         {},
         1,
         true,
         {"wall.png"},
         "wall.png",
         "loose wallpaper",
         {"SaveFileToImageGallery. From = pics\\wall.png To = @\\wall.png"}},
        {"name after '/', subfolder made",
         Image,
         L"Art",
         L"pics/wall.png",
         {},
         1,
         true,
         {"Art/", "Art/wall.png"},
         "Art/wall.png",
         "loose wallpaper",
         {"From = pics\\wall.png To = @\\Art\\wall.png"}},
        {"no separator, audio",
         Audio,
         L"Music\\",
         L"song.ogg",
         {},
         1,
         true,
         {"Music/", "Music/song.ogg"},
         "Music/song.ogg",
         "a song",
         {"SaveFileToAudioGallery. From = song.ogg To = @\\Music\\song.ogg"}},
        {"subfolder with trailing separators",
         Image,
         L"Art//",
         L"pics\\wall.png",
         {},
         1,
         true,
         {"Art/", "Art/wall.png"},
         "Art/wall.png",
         "loose wallpaper",
         {"To = @\\Art\\wall.png"}},
        {"subfolder that cannot be made",
         Image,
         L"Art",
         L"pics\\wall.png",
         {{"Art", "a file in the way"}},
         1,
         true,
         {"Art", "wall.png"},
         "wall.png",
         "loose wallpaper",
         {"To = @\\wall.png"}},
        {"subfolder leaving the documents folder",
         Image,
         L"..\\outside",
         L"pics\\wall.png",
         {},
         1,
         true,
         {"wall.png"},
         "wall.png",
         "loose wallpaper",
         {"GetDocumentsFolder. Subfolder refused - ..\\outside", "To = @\\wall.png"}},
        {"absolute subfolder",
         Image,
         std::wstring(outside.begin(), outside.end()),
         L"pics\\wall.png",
         {},
         1,
         true,
         {"wall.png"},
         "wall.png",
         "loose wallpaper",
         {"GetDocumentsFolder. Subfolder refused - /"}},
        // The copy itself.
        {"pack member in 65000-byte chunks",
         Image,
         L"",
         L"wallpapers\\big.png",
         {},
         1,
         true,
         {"big.png"},
         "big.png",
         big,
         {"From = wallpapers\\big.png To = @\\big.png"},
         {65000, 65000}},
        {"source that cannot be opened",
         Image,
         L"",
         L"pics\\missing.png",
         {},
         1,
         false,
         {},
         "",
         "",
         {"SaveFileToImageGallery. From = pics\\missing.png To = @\\missing.png",
          "SaveFileToImageGallery. Copy failed. From = pics\\missing.png To = @\\missing.png"}},
        {"pack member failing its check",
         Image,
         L"",
         L"pack\\damaged.png",
         {},
         1,
         false,
         {},
         "",
         "",
         {"Copy failed. From = pack\\damaged.png To = @\\damaged.png"}},
        {"destination the file system cannot hold",
         Image,
         L"",
         std::wstring(longName.begin(), longName.end()),
         {},
         1,
         false,
         {},
         "",
         "",
         {"Copy failed."}},
        {"name of a folder", Image, L"", L"pics\\..", {}, 1, false, {}, "", "", {"Copy failed. From = pics\\.."}},
        {"empty name", Image, L"", L"pics\\", {}, 1, false, {}, "", "", {"Copy failed."}},
        // A name that is taken.
        {"same file twice", Image, L"", L"pics\\wall.png", {}, 2, true, {"wall.png"}, "wall.png", "loose wallpaper"},
        {"same content already kept",
         Image,
         L"",
         L"pics\\wall.png",
         {{"wall.png", "loose wallpaper"}},
         1,
         true,
         {"wall.png"},
         "wall.png",
         "loose wallpaper"},
        {"another file of that name",
         Image,
         L"",
         L"pics\\wall.png",
         {{"wall.png", "the user's own"}},
         1,
         true,
         {"wall (2).png", "wall.png"},
         "wall (2).png",
         "loose wallpaper",
         {"To = @\\wall (2).png"}},
        {"another file, exported twice",
         Image,
         L"",
         L"pics\\wall.png",
         {{"wall.png", "the user's own"}},
         2,
         true,
         {"wall (2).png", "wall.png"},
         "wall (2).png",
         "loose wallpaper"},
        {"the second name taken as well",
         Image,
         L"",
         L"pics\\wall.png",
         {{"wall.png", "the user's own"}, {"wall (2).png", "another of theirs"}},
         1,
         true,
         {"wall (2).png", "wall (3).png", "wall.png"},
         "wall (3).png",
         "loose wallpaper"},
        {"a folder of that name",
         Image,
         L"",
         L"pics\\wall.png",
         {{"wall.png/x", "in a folder"}},
         1,
         true,
         {"wall (2).png", "wall.png/", "wall.png/x"},
         "wall (2).png",
         "loose wallpaper"},
        {"no extension",
         Audio,
         L"",
         L"pics\\README",
         {{"README", "mine"}},
         1,
         true,
         {"README", "README (2)"},
         "README (2)",
         "read me"},
    };
    // A name that fits in a pack but not in a folder: its row fails at the destination, not at the source.
    qorfile::CBaseGlobalFilesManager* files = qorfile::CGlobalFilesManagerGetInstance();
    auto member = files->Open(std::wstring(longName.begin(), longName.end()).c_str(), qorfile::FILE_OPEN_READ,
                              qorfile::RESOURCE_TYPE_ALL);
    ASSERT_TRUE(member);
    files->Close(member, false);

    int row = 0;
    for (const Case& c : cases)
    {
        const std::string docs = dir / ("docs" + std::to_string(++row));
        shell.documentsFolder = docs;
        for (const auto& [name, content] : c.before)
        {
            Make("docs" + std::to_string(row) + "/" + name, content);
        }
        g_packReads.clear();
        std::wstring landedAt = L"stale";
        bool exported = false;
        qortest::LogCapture log;
        for (int i = 0; i < c.times; ++i)
        {
            exported = c.form == Image ? SaveFileToImageGallery(c.subfolder, c.source, &landedAt)
                                       : SaveFileToAudioGallery(c.subfolder, c.source);
        }
        const std::string text = log.Text();

        EXPECT_EQ(exported, c.exported) << c.what;
        std::vector<std::string> after = Listing(docs);
        after.erase(std::remove(after.begin(), after.end(), ""), after.end());
        EXPECT_EQ(after, c.after) << c.what;
        if (c.form == Image)
        {
            EXPECT_EQ(landedAt, c.landedAt.empty() ? L"" : EngineForm(docs + "/" + c.landedAt)) << c.what;
        }
        if (!c.landedAt.empty())
        {
            EXPECT_EQ(ReadFileBytes(docs + "/" + c.landedAt), c.content) << c.what;
        }
        for (const auto& [name, content] : c.before)
        {
            EXPECT_EQ(ReadFileBytes(docs + "/" + name), content) << c.what << ": the user's " << name;
        }
        for (std::string line : c.logs)
        {
            const std::wstring docsWide = EngineForm(docs);
            const std::string docsText(docsWide.begin(), docsWide.end());
            for (size_t at = line.find('@'); at != std::string::npos; at = line.find('@'))
            {
                line.replace(at, 1, docsText);
            }
            EXPECT_NE(text.find(line), std::string::npos) << c.what << ": no \"" << line << "\" in\n" << text;
        }
        EXPECT_EQ(text.find("Copy failed") == std::string::npos, c.exported) << c.what << "\n" << text;
        if (!c.packReads.empty())
        {
            EXPECT_EQ(g_packReads, c.packReads) << c.what;
        }
    }
    EXPECT_FALSE(FileExists(outside)) << "a refused subfolder made nothing outside";
}

TEST_F(GalleryExport, ListFormsReachTheSameFilesAndReportAFailureAmongSuccesses)
{
    const std::string docs = dir / "docs";
    shell.documentsFolder = docs;
    std::filesystem::create_directories(docs + "/Gallery");
    const std::vector<std::wstring> sources = {L"pics/wall.png", L"pics\\missing.png", L"song.ogg"};
    const std::wstring docsWide = EngineForm(docs);
    const std::string docsText(docsWide.begin(), docsWide.end());

    qortest::LogCapture imageLog;
    EXPECT_FALSE(SaveFileToImageGallery(L"Gallery/Sub", sources));
    const std::string imageText = imageLog.Text();
    const std::vector<std::string> exported = {"Gallery/", "Gallery/Sub/", "Gallery/Sub/song.ogg",
                                               "Gallery/Sub/wall.png"};
    EXPECT_EQ(Listing(docs), exported);
    EXPECT_EQ(ReadFileBytes(docs + "/Gallery/Sub/wall.png"), "loose wallpaper");

    qortest::LogCapture audioLog;
    EXPECT_FALSE(SaveFileToAudioGallery(L"Gallery/Sub", sources));
    const std::string audioText = audioLog.Text();
    EXPECT_EQ(Listing(docs), exported); // the same files, already there

    // Only the logged destinations differ: the audio form keeps the subfolder's separators as given.
    const std::string lines[] = {
        "SaveFileToImageGallery. From = pics\\wall.png To = " + docsText + "\\Gallery\\Sub\\wall.png",
        "SaveFileToImageGallery. Copy failed. From = pics\\missing.png To = " + docsText +
            "\\Gallery\\Sub\\missing.png",
        "SaveFileToImageGallery. From = song.ogg To = " + docsText + "\\Gallery\\Sub\\song.ogg",
    };
    for (const std::string& line : lines)
    {
        EXPECT_NE(imageText.find(line), std::string::npos) << line << "\n" << imageText;
        std::string audioLine = line;
        audioLine.replace(audioLine.find("Image"), 5, "Audio");
        audioLine.replace(audioLine.find("Gallery\\Sub"), 11, "Gallery/Sub");
        EXPECT_NE(audioText.find(audioLine), std::string::npos) << audioLine << "\n" << audioText;
    }
    // In a list the line comes before the copy, so a failure follows its own line.
    EXPECT_LT(imageText.find("From = pics\\missing.png"), imageText.find("Copy failed"));
    EXPECT_FALSE(SaveFileToImageGallery(L"", std::vector<std::wstring>{L"pics\\missing.png"}));
    EXPECT_TRUE(SaveFileToAudioGallery(L"", std::vector<std::wstring>{}));
}

TEST_F(GalleryExport, DocumentsFolderText)
{
    const std::string docs = dir / "docs";
    std::filesystem::create_directories(docs + "/a");
    const std::wstring docsWide = EngineForm(docs);
    struct Case
    {
        const char* what;
        std::wstring subfolder;
        std::wstring expected;
    };
    const Case cases[] = {
        {"none", L"", docsWide},
        {"made", L"Art", docsWide + L"\\Art"},
        {"second level, separators turned", L"a/b/", docsWide + L"\\a\\b"},
        {"cannot be made (parent missing)", L"x\\y", docsWide},
        {"too long to keep whole", std::wstring(300, L'w'), docsWide},
        {"leaves the folder", L"a\\..\\..", docsWide},
    };
    for (const Case& c : cases)
    {
        shell.documentsFolder = docs + "//";
        wchar_t folder[kGalleryPathSize];
        std::fill(std::begin(folder), std::end(folder), L'#');
        const int length = GetDocumentsFolder(c.subfolder, folder);
        EXPECT_EQ(std::wstring(folder), c.expected) << c.what;
        EXPECT_EQ(length, static_cast<int>(c.expected.size())) << c.what;
    }
    EXPECT_EQ(Listing(docs), (std::vector<std::string>{"Art/", "a/", "a/b/"})); // only what was kept

    // No documents folder, and one too long to hand out whole: nothing rather than a cut path.
    wchar_t folder[kGalleryPathSize] = L"stale";
    shell.documentsFolder = docs + "/" + std::string(200, 'l') + "/" + std::string(100, 'm');
    EXPECT_EQ(GetDocumentsFolder(L"", folder), 0);
    EXPECT_EQ(std::wstring(folder), L"");
    shell.failing.insert("LocateDocumentsFolder");
    std::wcscpy(folder, L"stale");
    EXPECT_EQ(GetDocumentsFolder(L"Art", folder), 0);
    EXPECT_EQ(std::wstring(folder), L"");
}

TEST_F(GalleryExport, NoDocumentsFolderWritesNothing)
{
    shell.failing.insert("LocateDocumentsFolder");
    const auto cwdBefore = Listing(std::filesystem::current_path().string(), false);
    qortest::LogCapture log;
    std::wstring landedAt = L"stale";
    EXPECT_FALSE(SaveFileToImageGallery(L"", L"pics\\wall.png", &landedAt));
    EXPECT_FALSE(SaveFileToAudioGallery(L"Music", std::vector<std::wstring>{L"song.ogg"}));
    const std::string text = log.Text();
    EXPECT_EQ(landedAt, L"");
    EXPECT_NE(text.find("GetDocumentsFolder. No documents folder."), std::string::npos) << text;
    EXPECT_NE(text.find("SaveFileToAudioGallery. Copy failed. From = song.ogg"), std::string::npos) << text;
    EXPECT_EQ(Listing(std::filesystem::current_path().string(), false), cwdBefore); // nothing beside the program
}

TEST_F(GalleryExport, CopyThatRunsOutOfRoomLeavesNoFile)
{
    const std::string docs = dir / "docs";
    shell.documentsFolder = docs;
    Make("docs/big.png", "the user's own");

    // A file-size limit stands in for a full disk: writes past it fail.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 100000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    qortest::LogCapture log;
    std::wstring landedAt;
    const bool exported = SaveFileToImageGallery(L"", L"wallpapers\\big.png", &landedAt);
    const std::string text = log.Text();
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(exported);
    EXPECT_EQ(landedAt, L"");
    EXPECT_NE(text.find("Copy failed. From = wallpapers\\big.png"), std::string::npos) << text;
    EXPECT_EQ(Listing(docs), (std::vector<std::string>{"big.png"}));
    EXPECT_EQ(ReadFileBytes(docs + "/big.png"), "the user's own");
}
