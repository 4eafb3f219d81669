// Sounds lists: the XML schema with its clamps, placeholders and duplicates, the binary cache's exact bytes and
// its round trip, stale and damaged caches falling back to the XML, writes that fail leaving no cache, shipped
// caches left alone, cache paths kept inside the per-user folder, and the modification time of a resource.

#include "GameSoundTestSupport.h"

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "core/TextConvert.h"
#include "resources/ResourceFileUtils.h"

using namespace qorgame;
using soundtest::LogCapture;

namespace
{
int g_callbacks = 0;
void CountCallback()
{
    ++g_callbacks;
}

// Cache bytes, little-endian.
struct Bytes
{
    std::string out;
    Bytes& I32(int32_t v)
    {
        for (int i = 0; i < 4; ++i)
        {
            out.push_back(static_cast<char>(static_cast<uint32_t>(v) >> (8 * i)));
        }
        return *this;
    }
    Bytes& I64(int64_t v)
    {
        for (int i = 0; i < 8; ++i)
        {
            out.push_back(static_cast<char>(static_cast<uint64_t>(v) >> (8 * i)));
        }
        return *this;
    }
    Bytes& F32(float f)
    {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        return I32(static_cast<int32_t>(bits));
    }
    // A string given as UTF-16 units.
    Bytes& Str(std::initializer_list<uint16_t> units)
    {
        I32(static_cast<int32_t>(units.size()));
        for (uint16_t u : units)
        {
            out.push_back(static_cast<char>(u));
            out.push_back(static_cast<char>(u >> 8));
        }
        return *this;
    }
};

class SoundListTest : public gamesoundtest::GameSoundTest
{
protected:
    const std::string cacheFile = "user/tempdata/sounds.dat";

    // Paths as the engine writes them, with '\' separators.
    std::string EnginePath(const std::string& name)
    {
        std::string path = dir / name;
        std::replace(path.begin(), path.end(), '/', '\\');
        return path;
    }
    std::string CachePath() { return EnginePath("user/tempdata/sounds.dat"); }

    // Loads "sounds.xml" with a fresh game sound system; answers the log.
    std::string LoadFresh(bool useCache = true)
    {
        GlobalGameSoundSystemDestroy();
        LogCapture log;
        EXPECT_TRUE(CGlobalGameSoundSystemGetInstance()->Load(L"sounds.xml", useCache, nullptr));
        return log.Text();
    }

    const CGameSoundSystem::SManagedSound* Active(const std::wstring& name)
    {
        const auto* list = CGlobalGameSoundSystemGetInstance()->GetRecords(name);
        return list == nullptr || list->empty() ? nullptr : list->back().get();
    }
};

class FailingCacheWriter : public CGameSoundSystem
{
protected:
    bool SaveSoundsToBin(const std::wstring& xmlPath, const std::shared_ptr<qorfile::CBaseFile>& file) override
    {
        CGameSoundSystem::SaveSoundsToBin(xmlPath, file);
        return false;
    }
};
} // namespace

TEST_F(SoundListTest, XmlRecordsWithTheirDefaultsAndClamps)
{
    WriteList("sounds.xml",
              "<Sounds>\n"
              "<Sound Name=\"plain\" File=\"sfx\\click.wav\" Volume=\"0.5\" NumVolume=\"2\" Prioritet=\"7\" "
              "Cached=\"yes\"/>\n"
              "<Sound Name=\"clamped\" File=\"a.ogg\" Volume=\"2.5\" NumVolume=\"-3\" Prioritet=\"-1\" Cached=\"0\"/>\n"
              "<Sound Name=\"nan\" File=\"a.ogg\" Volume=\"nan\"/>\n"
              "<Sound Name=\"inf\" File=\"a.ogg\" Volume=\"-inf\"/>\n"
              "<sound name=\"placeholder\" file=\"Music_EMPTY.Ogg\"/>\n"
              "<Sound Name=\"nofile\"/>\n"
              "<Sound File=\"nameless.ogg\"/>\n"
              "<Sound Name=\"dotted\" File=\"dir.v2\\track\"/>\n"
              "<Sound Name=\"plain\" File=\"second.ogg\"/>\n"
              "<Sound Name=\"plain\" File=\"third.ogg\"/>\n"
              "</Sounds>\n"
              "<STREAM><Sound Name=\"music\" File=\"music\\theme.ogg\" Cached=\"false\"/></STREAM>\n");
    g_callbacks = 0;
    LogCapture log;
    ASSERT_TRUE(CGlobalGameSoundSystemGetInstance()->Load(L"sounds.xml", false, &CountCallback));
    const std::string text = log.Text();
    EXPECT_EQ(8, g_callbacks);
    // Volumes that are not finite numbers are missing ones, logged.
    EXPECT_NE(std::string::npos, text.find("Volume of sound nan is not a finite number; 1.0 is used.")) << text;
    EXPECT_NE(std::string::npos, text.find("Volume of sound inf is not a finite number; 1.0 is used.")) << text;
    // One warning per repetition.
    const std::string duplicate = "CGameSoundSystem::LoadSoundsFromXml. Duplicate name sound - plain  in file - ";
    size_t first = text.find(duplicate);
    ASSERT_NE(std::string::npos, first) << text;
    EXPECT_NE(std::string::npos, text.find(duplicate, first + 1));

    struct Case
    {
        const wchar_t* name;
        const wchar_t* file;
        const wchar_t* loadFile;
        float volume;
        int type;
        int priority;
        bool cached;
        bool placeholder;
        bool stream;
    };
    const Case cases[] = {
        // The first definition of a name wins; the extension becomes ".ogg".
        {L"plain", L"sfx\\click.wav", L"sfx\\click.ogg", 0.5f, 2, 7, true, false, false},
        // Clamped values.
        {L"clamped", L"a.ogg", L"a.ogg", 1.0f, 0, 0, false, false, false},
        // NaN and infinities keep the default volume (a clamp lets NaN through).
        {L"nan", L"a.ogg", L"a.ogg", 1.0f, 0, 0, false, false, false},
        {L"inf", L"a.ogg", L"a.ogg", 1.0f, 0, 0, false, false, false},
        // Placeholders: an empty sound in any case, or no file at all.
        {L"placeholder", L"Music_EMPTY.Ogg", L"", 1.0f, 0, 0, false, true, false},
        {L"nofile", L"", L"", 1.0f, 0, 0, false, true, false},
        // Only the last component's extension is replaced.
        {L"dotted", L"dir.v2\\track", L"dir.v2\\track.ogg", 1.0f, 0, 0, false, false, false},
        // Sounds of a Stream section are streams.
        {L"music", L"music\\theme.ogg", L"music\\theme.ogg", 1.0f, 0, 0, false, false, true},
    };
    for (const Case& c : cases)
    {
        const auto* record = Active(c.name);
        ASSERT_NE(nullptr, record) << qorcore::WideToUtf8String(c.name);
        const std::string row = qorcore::WideToUtf8String(c.name);
        EXPECT_EQ(c.file, record->sFile) << row;
        EXPECT_EQ(c.loadFile, record->sLoadFile) << row;
        EXPECT_FLOAT_EQ(c.volume, record->fVolume) << row;
        EXPECT_EQ(c.type, record->iNumVolume) << row;
        EXPECT_EQ(c.priority, record->iPrioritet) << row;
        EXPECT_EQ(c.cached, record->bCached) << row;
        EXPECT_EQ(c.placeholder, record->bPlaceholder) << row;
        EXPECT_EQ(c.stream, record->bStream) << row;
        EXPECT_EQ(qorcore::Utf8ToWideString(EnginePath("sounds.xml")), record->sSource) << row;
    }
    EXPECT_EQ(nullptr, CGlobalGameSoundSystemGetInstance()->GetRecords(L"nameless.ogg"));

    // Loading the same file again adds nothing.
    ASSERT_TRUE(CGlobalGameSoundSystemGetInstance()->Load(L"sounds.xml", false, nullptr));
    EXPECT_EQ(1u, CGlobalGameSoundSystemGetInstance()->GetRecords(L"plain")->size());
}

TEST_F(SoundListTest, TheSameNameInTwoFiles)
{
    WriteList("sounds.xml", "<Sounds><Sound Name=\"door\" File=\"a.ogg\" Volume=\"0.3\"/></Sounds>");
    WriteList("part/sounds.xml", "<Sounds><Sound Name=\"door\" File=\"b.ogg\" Volume=\"0.9\"/></Sounds>");
    CGameSoundSystem* sounds = CGlobalGameSoundSystemGetInstance();
    ASSERT_TRUE(sounds->Load(L"sounds.xml", false, nullptr));
    ASSERT_TRUE(sounds->Load(L"part\\sounds.xml", false, nullptr));
    EXPECT_EQ(2u, sounds->GetRecords(L"door")->size());
    EXPECT_EQ(L"b.ogg", Active(L"door")->sFile);
    // Loading the first file again makes its definition active, without a new record.
    ASSERT_TRUE(sounds->Load(L"sounds.xml", false, nullptr));
    EXPECT_EQ(2u, sounds->GetRecords(L"door")->size());
    EXPECT_EQ(L"a.ogg", Active(L"door")->sFile);
    ASSERT_TRUE(sounds->Load(L"part\\sounds.xml", false, nullptr));
    ASSERT_TRUE(sounds->UnLoadByFileName(L"part\\sounds.xml", true));
    EXPECT_EQ(1u, sounds->GetRecords(L"door")->size());
    EXPECT_EQ(L"a.ogg", Active(L"door")->sFile);
    ASSERT_TRUE(sounds->UnLoadByFileName(L"sounds.xml", false));
    ASSERT_NE(nullptr, sounds->GetRecords(L"door"));
    sounds->ClearEmptyManagedSounds();
    EXPECT_EQ(nullptr, sounds->GetRecords(L"door"));

    LogCapture log;
    EXPECT_FALSE(sounds->Load(L"absent.xml", false, nullptr));
    WriteBytes("broken.xml", "<GameSounds><Sounds>");
    WriteBytes("other.xml", "<Other/>");
    EXPECT_FALSE(sounds->Load(L"broken.xml", false, nullptr));
    EXPECT_FALSE(sounds->Load(L"other.xml", false, nullptr));
    const std::string text = log.Text();
    EXPECT_NE(std::string::npos, text.find("Not exist sounds info xml file absent.xml"));
    EXPECT_NE(std::string::npos, text.find("CGameSoundSystem::LoadSoundsFromXml. Load xml file "));
    EXPECT_NE(std::string::npos, text.find("CGameSoundSystem::LoadSoundsFromXml. No find teg GameSounds."));
    EXPECT_NE(std::string::npos, text.find("Fail to load sounds from xml file "));
}

TEST_F(SoundListTest, CacheBytesAndRoundTrip)
{
    // Names: "b", "a", U+00E9, U+FF21 and U+1F3B5; in UTF-16 order U+1F3B5 (D83C DFB5) comes before U+FF21.
    WriteList("sounds.xml", "<Sounds>"
                            "<Sound Name=\"b\" File=\"B.wav\" Volume=\"0.5\" NumVolume=\"1\" Prioritet=\"3\" "
                            "Cached=\"1\"/>"
                            "<Sound Name=\"a\" File=\"x\\a.ogg\"/>"
                            "<Sound Name=\"\xEF\xBC\xA1\" File=\"empty.ogg\"/>"
                            "<Sound Name=\"\xF0\x9F\x8E\xB5\" File=\"n.ogg\" Volume=\"0.25\"/>"
                            "</Sounds>"
                            "<Stream><Sound Name=\"\xC3\xA9\" File=\"s.ogg\" Prioritet=\"120\"/></Stream>");
    Touch("sounds.xml", 1600000000);
    std::string text = LoadFresh();
    EXPECT_NE(std::string::npos, text.find("Upgrade dat sounds file " + CachePath())) << text;

    Bytes expected;
    expected.I64(1600000000).I32(5);
    expected.Str({'a'}).Str({'x', '\\', 'a', '.', 'o', 'g', 'g'}).I32(0).I32(0).F32(1.0f).I32(0).I32(0);
    expected.Str({'b'}).Str({'B', '.', 'w', 'a', 'v'}).I32(1).I32(3).F32(0.5f).I32(1).I32(0);
    expected.Str({0xE9}).Str({'s', '.', 'o', 'g', 'g'}).I32(0).I32(120).F32(1.0f).I32(0).I32(1);
    expected.Str({0xD83C, 0xDFB5}).Str({'n', '.', 'o', 'g', 'g'}).I32(0).I32(0).F32(0.25f).I32(0).I32(0);
    expected.Str({0xFF21}).Str({'e', 'm', 'p', 't', 'y', '.', 'o', 'g', 'g'}).I32(0).I32(0).F32(1.0f).I32(0).I32(0);
    EXPECT_EQ(expected.out, qortest::ReadFileBytes(dir / cacheFile));

    // Read back from the cache, the records are the same, and no cache is written again.
    std::vector<CGameSoundSystem::SManagedSound> fromXml;
    for (const wchar_t* name : {L"a", L"b", L"\u00E9", L"\U0001F3B5", L"\uFF21"})
    {
        fromXml.push_back(*Active(name));
    }
    g_callbacks = 0;
    GlobalGameSoundSystemDestroy();
    LogCapture log;
    ASSERT_TRUE(CGlobalGameSoundSystemGetInstance()->Load(L"sounds.xml", true, &CountCallback));
    text = log.Text();
    EXPECT_EQ(std::string::npos, text.find("Upgrade")) << text;
    EXPECT_EQ(5, g_callbacks);
    size_t i = 0;
    for (const wchar_t* name : {L"a", L"b", L"\u00E9", L"\U0001F3B5", L"\uFF21"})
    {
        const auto* record = Active(name);
        ASSERT_NE(nullptr, record);
        const auto& want = fromXml[i++];
        EXPECT_EQ(want.sFile, record->sFile);
        EXPECT_EQ(want.sLoadFile, record->sLoadFile);
        EXPECT_EQ(want.sSource, record->sSource);
        EXPECT_FLOAT_EQ(want.fVolume, record->fVolume);
        EXPECT_EQ(want.iNumVolume, record->iNumVolume);
        EXPECT_EQ(want.iPrioritet, record->iPrioritet);
        EXPECT_EQ(want.bCached, record->bCached);
        EXPECT_EQ(want.bStream, record->bStream);
        EXPECT_EQ(want.bPlaceholder, record->bPlaceholder);
    }

    // Without the cache flag no cache is written; an XML without sounds gives a cache of the stamp alone.
    WriteList("empty.xml", "");
    GlobalGameSoundSystemDestroy();
    ASSERT_TRUE(CGlobalGameSoundSystemGetInstance()->Load(L"empty.xml", false, nullptr));
    EXPECT_FALSE(qortest::FileExists(dir / "user/tempdata/empty.dat"));
    ASSERT_TRUE(CGlobalGameSoundSystemGetInstance()->Load(L"empty.xml", true, nullptr));
    EXPECT_EQ(8u, qortest::ReadFileBytes(dir / "user/tempdata/empty.dat").size());

    // A volume in the cache that is not a finite number is a missing one (1.0), logged.
    Bytes odd;
    odd.I64(0).I32(2);
    odd.Str({'n'}).Str({'n', '.', 'o', 'g', 'g'}).I32(0).I32(0).F32(std::nanf("")).I32(0).I32(0);
    odd.Str({'i'}).Str({'i', '.', 'o', 'g', 'g'}).I32(0).I32(0).F32(-HUGE_VALF).I32(0).I32(0);
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "odd.dat", odd.out));
    GlobalGameSoundSystemDestroy();
    LogCapture oddLog;
    ASSERT_TRUE(CGlobalGameSoundSystemGetInstance()->Load(L"odd.xml", false, nullptr));
    text = oddLog.Text();
    for (const wchar_t* name : {L"n", L"i"})
    {
        ASSERT_NE(nullptr, Active(name));
        EXPECT_FLOAT_EQ(1.0f, Active(name)->fVolume);
    }
    EXPECT_NE(std::string::npos, text.find("LoadSoundsFromBin. Volume of sound n is not a finite number")) << text;
    EXPECT_NE(std::string::npos, text.find("LoadSoundsFromBin. Volume of sound i is not a finite number")) << text;
}

TEST_F(SoundListTest, StaleAndDamagedCachesFallBackToTheXml)
{
    WriteList("sounds.xml", "<Sounds><Sound Name=\"a\" File=\"a.ogg\"/><Sound Name=\"b\" File=\"b.ogg\"/></Sounds>");
    Touch("sounds.xml", 1500000000);
    LoadFresh();
    const std::string good = qortest::ReadFileBytes(dir / cacheFile);
    ASSERT_EQ(8u + 4 + 2 * (4 + 2 + 4 + 10 + 20), good.size());

    // A touched XML: the cache is not read, and a new one carries the new time.
    Touch("sounds.xml", 1500000100);
    std::string text = LoadFresh();
    EXPECT_NE(std::string::npos, text.find("Invalid time modification file xml. Load sounds from file " + CachePath()))
        << text;
    EXPECT_NE(std::string::npos, text.find("Upgrade dat sounds file ")) << text;
    Bytes stamp;
    stamp.I64(1500000100);
    const std::string fresh = qortest::ReadFileBytes(dir / cacheFile);
    EXPECT_EQ(stamp.out, fresh.substr(0, 8));
    EXPECT_EQ(good.substr(8), fresh.substr(8));

    Bytes header;
    header.I64(1500000100);
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"cut inside a record", fresh.substr(0, 30)},
        {"the stamp alone", fresh.substr(0, 8)},
        {"shorter than the stamp", fresh.substr(0, 5)},
        {"a count far beyond the records", Bytes(header).I32(0x7FFFFFFF).out + fresh.substr(12)},
        {"a negative name length", Bytes(header).I32(1).I32(-1).out},
        {"a name of 260 characters", Bytes(header).I32(1).I32(260).out + std::string(520, 'a')},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(qortest::WriteFileBytes(dir / cacheFile, c.bytes));
        text = LoadFresh();
        EXPECT_NE(std::string::npos, text.find("Upgrade dat sounds file ")) << c.what << ": " << text;
        EXPECT_NE(nullptr, Active(L"a")) << c.what;
        EXPECT_NE(nullptr, Active(L"b")) << c.what;
        EXPECT_EQ(fresh, qortest::ReadFileBytes(dir / cacheFile)) << c.what;
    }

    // A name of 300 characters cannot be cached: the XML is read at every start.
    WriteList("sounds.xml", "<Sounds><Sound Name=\"" + std::string(300, 'n') + "\" File=\"a.ogg\"/></Sounds>");
    LoadFresh();
    text = LoadFresh();
    EXPECT_NE(std::string::npos, text.find("Fail to load sounds from dat file " + CachePath())) << text;
    EXPECT_NE(nullptr, Active(std::wstring(300, L'n')));
}

TEST_F(SoundListTest, AFailedWriteLeavesNoCache)
{
    WriteList("sounds.xml", "<Sounds><Sound Name=\"a\" File=\"a.ogg\"/></Sounds>");
    FailingCacheWriter sounds;
    LogCapture log;
    ASSERT_TRUE(sounds.Load(L"sounds.xml", true, nullptr));
    EXPECT_NE(std::string::npos, log.Text().find("Save games sounds to " + CachePath()));
    EXPECT_FALSE(qortest::FileExists(dir / cacheFile));
    // Nothing half written is left beside it either.
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "user/tempdata"))
    {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(0u, entries);
}

TEST_F(SoundListTest, ShippedCachesAreLeftAloneAndCachePathsStayInTheUserFolder)
{
    WriteList("sounds.xml", "<Sounds><Sound Name=\"a\" File=\"a.ogg\"/></Sounds>");
    Touch("sounds.xml", 1500000000);
    // A shipped cache with a stale stamp and another sound in it.
    Bytes shipped;
    shipped.I64(1400000000).I32(1).Str({'z'}).Str({'z', '.', 'o', 'g', 'g'}).I32(0).I32(0).F32(1.0f).I32(0).I32(0);
    WriteBytes("sounds.dat", shipped.out);

    std::string text = LoadFresh();
    EXPECT_NE(std::string::npos, text.find("Invalid time modification file xml.")) << text;
    EXPECT_EQ(shipped.out, qortest::ReadFileBytes(dir / "sounds.dat"));
    EXPECT_EQ(nullptr, Active(L"z"));
    EXPECT_NE(nullptr, Active(L"a"));
    ASSERT_TRUE(qortest::FileExists(dir / cacheFile));
    // The next start tries the per-user cache after the stale shipped one, before the XML.
    text = LoadFresh();
    EXPECT_EQ(std::string::npos, text.find("Upgrade")) << text;
    EXPECT_EQ(shipped.out, qortest::ReadFileBytes(dir / "sounds.dat"));
    // Without the cache flag the shipped cache is read as it is.
    LoadFresh(false);
    EXPECT_NE(nullptr, Active(L"z"));

    // A name with a ".." part gets no per-user cache; an absolute name caches under its file name.
    std::filesystem::create_directories(dir / "deep/inner");
    WriteList("deep/list.xml", "<Sounds><Sound Name=\"d\" File=\"d.ogg\"/></Sounds>");
    GlobalGameSoundSystemDestroy();
    LogCapture log;
    CGlobalGameSoundSystemGetInstance()->Load(L"deep\\inner\\..\\..\\deep\\list.xml", true, nullptr);
    text = log.Text();
    EXPECT_NE(std::string::npos, text.find("No cache for a name that leaves its folder")) << text;
    EXPECT_FALSE(std::filesystem::exists(dir / "user/tempdata/deep"));
    EXPECT_FALSE(std::filesystem::exists(dir / "user/deep"));
    ASSERT_TRUE(CGlobalGameSoundSystemGetInstance()->Load(FullPath("deep/list.xml").c_str(), true, nullptr));
    EXPECT_TRUE(qortest::FileExists(dir / "user/tempdata/list.dat"));
}

TEST_F(SoundListTest, ModificationTimeOfDiskFilesAndPackMembers)
{
    WriteBytes("file.txt", "x");
    Touch("file.txt", 1234567890);
    EXPECT_EQ(1234567890, qorfile::GetResourceModificationTime(L"file.txt"));
    EXPECT_EQ(1234567890, qorfile::GetResourceModificationTime(FullPath("file.txt")));
    EXPECT_EQ(0, qorfile::GetResourceModificationTime(L"absent.txt"));

    // 2021-06-15 10:30:20 as a DOS date and time, read as local time.
    const uint32_t dos = (41u << 25) | (6u << 21) | (15u << 16) | (10u << 11) | (30u << 5) | 10u;
    {
        zipFile zip = zipOpen((dir / "pack.zip").c_str(), APPEND_STATUS_CREATE);
        ASSERT_NE(nullptr, zip);
        zip_fileinfo info{};
        info.dosDate = dos;
        ASSERT_EQ(ZIP_OK, zipOpenNewFileInZip(zip, "member.txt", &info, nullptr, 0, nullptr, 0, nullptr, 0, 0));
        zipWriteInFileInZip(zip, "abc", 3);
        zipCloseFileInZip(zip);
        zipClose(zip, nullptr);
    }
    ASSERT_TRUE(qorfile::CGlobalResourcesManagerGetInstance()->InsertResourcesPack(FullPath("pack.zip").c_str(), L"",
                                                                                   qorfile::RESOURCE_ALL, true));
    std::tm local{};
    local.tm_year = 2021 - 1900;
    local.tm_mon = 5;
    local.tm_mday = 15;
    local.tm_hour = 10;
    local.tm_min = 30;
    local.tm_sec = 20;
    local.tm_isdst = -1;
    EXPECT_EQ(static_cast<int64_t>(std::mktime(&local)), qorfile::GetResourceModificationTime(L"member.txt"));
}
