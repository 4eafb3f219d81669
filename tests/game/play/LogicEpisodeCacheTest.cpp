// The episode list and the binary episode cache: a cache gives the episode the XML gives; a stale, damaged or
// unwritable cache falls back to the XML; a changed include is read again alone; the cache stays inside the per-user
// "tempdata" folder and is only written with the switch on.

#include <gtest/gtest.h>

#include <utime.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <optional>

#include "LogicFilesFixture.h"
#include "resources/BaseResourcesManager.h"
#include "support/LogCapture.h"

namespace
{

constexpr time_t kEpCacheTestTime = 1700000000;

class LogicEpisodeCacheTest : public playtest::LogicFilesTest
{
protected:
    void SetUp() override
    {
        LogicFilesTest::SetUp();
        std::filesystem::create_directories(dir / "user");
        qorfile::CGlobalResourcesManagerGetInstance()->SetRootSavePath(dir.Wide("user").c_str());
        WriteList("<Episode Path=\"ep\\\" XML=\"top.xml\"/>");
        Write("ep\\top.xml",
              "<Episode Name=\"ep1\"><End Value=\"2\"/><Actions><Action Name=\"top_a\" Ref=\"3\">"
              "<Open Type=\"Sadanie_simple\" par1=\"push\" par2=\"gem\" par_i1=\"4\"/>"
              "<if Type=\"or\"><Visible Type=\"Obj\" par1=\"x\"/><Actions><Run Type=\"Sound\" par_f1=\"1.5\"/>"
              "</Actions></if></Action><Action Name=\"top_empty\" Ret=\"0\"/></Actions>"
              "<Level LoadFrom=\"ep\\\" File=\"inc.xml\"/><Level LoadFrom=\"ep\\\" File=\"other.xml\"/>"
              "<GlobalRegion File=\"ep\\glob.xml\"/></Episode>");
        Write("ep\\inc.xml",
              "<E><Actions><Action Name=\"inc_a\"><Add Type=\"InteractivePredmet\" par1=\"key\" par2=\"push\" "
              "par3=\"door\" par4=\"complex\"/></Action></Actions>"
              "<Back Name=\"b\"><End Value=\"2\"/><Beg Value=\"1\"/><Actions><Action Name=\"b_a\">"
              "<Visible Type=\"Obj\" time=\"1\" time2=\"3\"/></Action></Actions>"
              "<Region Name=\"br\"><End Value=\"1\"/><Actions><Action Name=\"br_a\"><Run Type=\"Sound\"/>"
              "</Action></Actions></Region></Back>"
              "<Back Name=\"c\"><Actions><Action Name=\"c_a\"><Run Type=\"Sound\"/></Action></Actions></Back></E>");
        Write("ep\\other.xml", OtherFile("d_a"));
        Write("ep\\glob.xml", "<E><Region Name=\"g\"><End Value=\"3\"/><Actions><Action Name=\"g_a\">"
                              "<Run Type=\"Sound\"/></Action></Actions></Region></E>");
        for (const char* file : {"ep\\top.xml", "ep\\inc.xml", "ep\\other.xml", "ep\\glob.xml"})
        {
            Touch(file, 0);
        }
    }

    static std::string OtherFile(const std::string& group)
    {
        return "<E><Back Name=\"d\"><Actions><Action Name=\"" + group +
               "\"><Run Type=\"Sound\"/></Action></Actions></Back></E>";
    }
    void WriteList(const std::string& episodes)
    {
        Write("logic\\logic.xml", "<Logic><Episodes>" + episodes + "</Episodes></Logic>");
    }
    void Touch(const std::string& name, int delta)
    {
        utimbuf times{kEpCacheTestTime + delta, kEpCacheTestTime + delta};
        ASSERT_EQ(utime(Disk(name).c_str(), &times), 0) << name;
    }
    std::string UserCache(const std::string& name = "top.dat") const { return dir / ("user/tempdata/ep/" + name); }

    // A fresh logic reads the list; its report text.
    std::string Load(CLogic& reader, bool cacheSwitch = true)
    {
        qortest::LogCapture log;
        EXPECT_TRUE(reader.LoadEpisodes(L"logic\\logic.xml", cacheSwitch));
        return log.Text();
    }
    const qorgame::SLogicInfo* Info(CLogic& reader)
    {
        const auto found = reader.m_Episodes.find(L"ep1");
        return found != reader.m_Episodes.end() ? &found->second->Logic : nullptr;
    }
    // The episode as the XML gives it, read once by a logic of its own without a cache.
    qorgame::SLogicInfo FromXml()
    {
        CLogic reader;
        reader.m_GamePart = 1;
        EXPECT_TRUE(reader.LoadEpisodes(L"logic\\logic.xml", false));
        qorgame::SLogicInfo info;
        if (const qorgame::SLogicInfo* found = Info(reader))
        {
            info = *found;
        }
        return info;
    }
};

TEST_F(LogicEpisodeCacheTest, TheCacheGivesWhatTheXmlGives)
{
    const qorgame::SLogicInfo expected = FromXml();
    ASSERT_EQ(expected.backCounters.size(), 3u);
    ASSERT_EQ(expected.items.GetNeededCount(L"gem"), 4);

    std::string text = Load(logic);
    EXPECT_NE(text.find("Episod ep1 loaded from XML"), std::string::npos) << text;
    ASSERT_TRUE(qortest::FileExists(UserCache()));
    ASSERT_NE(Info(logic), nullptr);
    EXPECT_TRUE(*Info(logic) == expected);

    CLogic cached;
    text = Load(cached);
    EXPECT_NE(text.find("Episod ep1 loaded from DAT"), std::string::npos) << text;
    ASSERT_NE(Info(cached), nullptr);
    EXPECT_TRUE(*Info(cached) == expected);
    EXPECT_EQ(Info(cached)->tables.files, expected.tables.files);
    EXPECT_EQ(Info(cached)->items, expected.items);

    // A shipped cache beside the XML is read as it is with the switch off.
    std::filesystem::copy_file(UserCache(), Disk("ep\\top.dat"));
    std::filesystem::remove_all(dir / "user/tempdata");
    Touch("ep\\top.xml", 100);
    CLogic shipped;
    text = Load(shipped, false);
    EXPECT_NE(text.find("Episod ep1 loaded from DAT"), std::string::npos) << text;
    ASSERT_NE(Info(shipped), nullptr);
    EXPECT_TRUE(*Info(shipped) == expected);
    EXPECT_FALSE(std::filesystem::exists(dir / "user/tempdata"));
}

TEST_F(LogicEpisodeCacheTest, TheTopFileMayDriftTwoSeconds)
{
    struct Case
    {
        int delta;
        bool used;
        // A crafted cache: the stored time in place of the one written.
        std::optional<int64_t> stored;
    };
    const Case cases[] = {{2, true},
                          {-2, true},
                          {3, false},
                          {-3, false},
                          {0, false, std::numeric_limits<int64_t>::min()},
                          {0, false, std::numeric_limits<int64_t>::max()}};
    for (const Case& c : cases)
    {
        Touch("ep\\top.xml", 0);
        std::filesystem::remove_all(dir / "user/tempdata");
        {
            CLogic writer;
            Load(writer);
        }
        ASSERT_TRUE(qortest::FileExists(UserCache()));
        if (c.stored)
        {
            std::string bytes = qortest::ReadFileBytes(UserCache());
            ASSERT_GE(bytes.size(), 8u);
            for (int i = 0; i < 8; ++i)
            {
                bytes[static_cast<size_t>(i)] = static_cast<char>(static_cast<uint64_t>(*c.stored) >> (8 * i));
            }
            ASSERT_TRUE(qortest::WriteFileBytes(UserCache(), bytes));
        }
        Touch("ep\\top.xml", c.delta);
        CLogic reader;
        const std::string text = Load(reader);
        EXPECT_EQ(text.find("loaded from DAT") != std::string::npos, c.used) << c.delta << "\n" << text;
        EXPECT_EQ(text.find("loaded from XML") != std::string::npos, !c.used) << c.delta << "\n" << text;
        EXPECT_NE(Info(reader), nullptr);
        // A stale cache was deleted and written again with the new time.
        CLogic again;
        const std::string next = Load(again);
        EXPECT_NE(next.find("loaded from DAT"), std::string::npos) << c.delta << "\n" << next;
    }
}

TEST_F(LogicEpisodeCacheTest, AChangedIncludeIsReadAgainAlone)
{
    {
        CLogic writer;
        Load(writer);
    }
    // The other include changes without its time changing: its scene must still come from the cache.
    Write("ep\\other.xml", OtherFile("d_new"));
    Touch("ep\\other.xml", 0);
    Write("ep\\inc.xml", "<E><Actions><Action Name=\"inc_new\"><Run Type=\"Sound\"/></Action></Actions>"
                         "<Back Name=\"b\"><End Value=\"5\"/><Actions><Action Name=\"b_new\"><Run Type=\"Sound\"/>"
                         "</Action></Actions></Back>"
                         "<Back Name=\"c\"><Actions><Action Name=\"c_new\"><Run Type=\"Sound\"/></Action></Actions>"
                         "</Back></E>");
    Touch("ep\\inc.xml", 60);
    std::string text = Load(logic);
    EXPECT_NE(text.find("Episod ep1 loaded from DAT"), std::string::npos) << text;
    const std::string updated = "Level updated from file ep\\inc.xml.";
    const size_t first = text.find(updated);
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find(updated, first + 1), std::string::npos) << text;
    EXPECT_EQ(text.find("Duplicate"), std::string::npos) << text;

    const qorgame::SLogicInfo* info = Info(logic);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->tables.actions.count(L"inc_a"), 0u);
    EXPECT_EQ(info->tables.actions.count(L"inc_new"), 1u);
    EXPECT_EQ(info->tables.actions.count(L"top_a"), 1u);
    EXPECT_EQ(info->tables.backs.at(L"b").actions.count(L"b_new"), 1u);
    EXPECT_EQ(info->tables.backs.at(L"b").regions.size(), 0u);
    EXPECT_EQ(info->backCounters.at(L"b").End, 5);
    EXPECT_EQ(info->tables.backs.at(L"c").actions.count(L"c_new"), 1u);
    EXPECT_EQ(info->tables.backs.at(L"d").actions.count(L"d_a"), 1u);
    EXPECT_EQ(info->regionCounters.count(L"g"), 1u);

    // Written again with the new times: the next read needs no update.
    ASSERT_TRUE(qortest::FileExists(UserCache()));
    CLogic again;
    text = Load(again);
    EXPECT_NE(text.find("loaded from DAT"), std::string::npos) << text;
    EXPECT_EQ(text.find("Level updated"), std::string::npos) << text;
    ASSERT_NE(Info(again), nullptr);
    // The item tables are left out: what the dropped groups fed stays for this run.
    EXPECT_TRUE(Info(again)->tables == info->tables);
    EXPECT_TRUE(Info(again)->backCounters == info->backCounters);
    EXPECT_TRUE(Info(again)->regionCounters == info->regionCounters);
}

TEST_F(LogicEpisodeCacheTest, EveryCutOfTheCacheFallsBackToTheXml)
{
    const qorgame::SLogicInfo expected = FromXml();
    {
        CLogic writer;
        Load(writer);
    }
    const std::string bytes = qortest::ReadFileBytes(UserCache());
    ASSERT_GT(bytes.size(), 100u);
    size_t failures = 0;
    {
        qortest::LogCapture log;
        for (size_t size = 0; size < bytes.size(); ++size)
        {
            ASSERT_TRUE(qortest::WriteFileBytes(UserCache(), bytes.substr(0, size)));
            CLogic reader;
            SEpisodInfo* episode = new SEpisodInfo();
            ASSERT_FALSE(reader.LoadEpisodeFromDat(L"ep\\top.xml", episode, true)) << size;
            ASSERT_NE(episode, nullptr) << size;
            EXPECT_TRUE(episode->Name.empty() && episode->Logic.backCounters.empty()) << size;
            delete episode;
            ASSERT_TRUE(reader.m_Episodes.empty()) << size;
            ASSERT_FALSE(qortest::FileExists(UserCache())) << size;
        }
        const std::string text = log.Text();
        for (size_t at = text.find("Fail to load objects from file"); at != std::string::npos;
             at = text.find("Fail to load objects from file", at + 1))
        {
            ++failures;
        }
    }
    EXPECT_EQ(failures, bytes.size());
    // The list reader then takes the XML and writes the cache anew, whole.
    for (const size_t size : {size_t{0}, size_t{8}, bytes.size() / 2, bytes.size() - 1})
    {
        ASSERT_TRUE(qortest::WriteFileBytes(UserCache(), bytes.substr(0, size)));
        CLogic reader;
        const std::string text = Load(reader);
        EXPECT_NE(text.find("Episod ep1 loaded from XML"), std::string::npos) << size << "\n" << text;
        ASSERT_NE(Info(reader), nullptr) << size;
        EXPECT_TRUE(*Info(reader) == expected) << size;
        EXPECT_EQ(qortest::ReadFileBytes(UserCache()), bytes) << size;
    }
}

TEST_F(LogicEpisodeCacheTest, CachedCountersAreReadInTheirNormalForm)
{
    {
        CLogic writer;
        Load(writer);
    }
    std::string bytes = qortest::ReadFileBytes(UserCache());
    // A scene's and a region's entry: the name (length, UTF-16LE), then Beg and End. A cache from elsewhere may hold
    // any Beg and a negative End; the reader gives Beg as 0 or 1 and End from 0, as the XML reader does.
    const auto patch = [&bytes](const std::string& entry, int32_t beg, int32_t end)
    {
        const size_t at = bytes.find(entry);
        ASSERT_NE(at, std::string::npos);
        ASSERT_EQ(bytes.find(entry, at + 1), std::string::npos);
        const size_t counters = at + entry.size() - 8;
        for (int i = 0; i < 4; ++i)
        {
            bytes[counters + i] = static_cast<char>((static_cast<uint32_t>(beg) >> (8 * i)) & 0xff);
            bytes[counters + 4 + i] = static_cast<char>((static_cast<uint32_t>(end) >> (8 * i)) & 0xff);
        }
    };
    using namespace std::string_literals;
    patch("\x01\0\0\0b\0\x01\0\0\0\x02\0\0\0"s, 5, 2);
    patch("\x02\0\0\0b\0r\0\0\0\0\0\x01\0\0\0"s, -9, -4);
    ASSERT_TRUE(qortest::WriteFileBytes(UserCache(), bytes));

    CLogic cached;
    const std::string text = Load(cached);
    EXPECT_NE(text.find("Episod ep1 loaded from DAT"), std::string::npos) << text;
    ASSERT_NE(Info(cached), nullptr);
    const auto& scene = Info(cached)->backCounters.at(L"b");
    EXPECT_EQ(scene.Beg, 1);
    EXPECT_EQ(scene.End, 2);
    EXPECT_EQ(scene.regions.at(L"br").Beg, 1);
    EXPECT_EQ(scene.regions.at(L"br").End, 0);
}

TEST_F(LogicEpisodeCacheTest, WhatIsNeverCached)
{
    struct Case
    {
        const char* what;
        std::string list;
        bool cacheSwitch;
        bool rootSet;
        const char* absent;
        const char* report;
    };
    Write("ep\\twin.xml", "<E Name=\"ep1\"><Back Name=\"z\"/></E>");
    // A global region with counters and no actions cannot be written.
    Write("ep\\norun.xml", "<E Name=\"nr\"><Back Name=\"a\"/><Region Name=\"gx\"><End Value=\"1\"/></Region></E>");
    const Case cases[] = {
        {"duplicate", "<Episode Path=\"ep\\\" XML=\"top.xml\"/><Episode Path=\"ep\\\" XML=\"twin.xml\"/>", true,
         true, "user/tempdata/ep/twin.dat", "Duplicate Name Episod ep1"},
        {"switch off", "<Episode Path=\"ep\\\" XML=\"top.xml\"/>", false, true, "user/tempdata", nullptr},
        {"no save root", "<Episode Path=\"ep\\\" XML=\"top.xml\"/>", true, false, "user/tempdata", nullptr},
        {"writer fails", "<Episode Path=\"ep\\\" XML=\"norun.xml\"/>", true, true, "user/tempdata/ep/norun.dat",
         nullptr},
    };
    for (const Case& c : cases)
    {
        std::filesystem::remove_all(dir / "user/tempdata");
        qorfile::CGlobalResourcesManagerGetInstance()->SetRootSavePath(c.rootSet ? dir.Wide("user").c_str() : L"");
        WriteList(c.list);
        CLogic reader;
        const std::string text = Load(reader, c.cacheSwitch);
        EXPECT_FALSE(std::filesystem::exists(dir / c.absent)) << c.what;
        EXPECT_FALSE(reader.m_Episodes.empty()) << c.what;
        if (c.report != nullptr)
        {
            EXPECT_NE(text.find(c.report), std::string::npos) << c.what << "\n" << text;
        }
    }
    // The failed writer left nothing behind in the folder, not even a partial file.
    EXPECT_TRUE(std::filesystem::is_empty(dir / "user/tempdata/ep"));
}

// The cache's readers keep 259 UTF-16 units of a text: an episode with a longer name, action text or condition
// parameter is never cached, so a later start reads its XML again rather than a cache that gives other names.
TEST_F(LogicEpisodeCacheTest, ANameTheCacheCannotHoldLeavesTheEpisodeUncached)
{
    struct Case
    {
        const char* what;
        std::string scene;
        std::string region;
        std::string group;
        std::string text;      // of the scene's action
        std::string condition; // the first parameter of its condition
        bool cached;
    };
    const std::string smile = "\xF0\x9F\x98\x80"; // one character, two UTF-16 units
    const std::string most(259, 'b');
    const std::string over(260, 'b');
    const Case cases[] = {
        {"259 units everywhere", most, std::string(259, 'r'), std::string(259, 'g'), most, most, true},
        {"scene of 260", over, "br", "b_a", "", "", false},
        {"scene of 259 characters, 260 units", std::string(258, 'b') + smile, "br", "b_a", "", "", false},
        {"region of 260", "b", std::string(260, 'r'), "b_a", "", "", false},
        {"action group of 260", "b", "br", std::string(260, 'g'), "", "", false},
        {"action text of 260", "b", "br", "b_a", over, "", false},
        {"condition of 260", "b", "br", "b_a", "", over, false},
    };
    for (const Case& c : cases)
    {
        std::filesystem::remove_all(dir / "user/tempdata");
        Write("ep\\inc.xml", "<E><Back Name=\"" + c.scene + "\"><End Value=\"2\"/><Actions><Action Name=\"" + c.group +
                                 "\"><Run Type=\"Sound\" par1=\"" + c.text + "\"/><If><Visible par1=\"" + c.condition +
                                 "\"/><Actions><Run Type=\"Sound\"/></Actions></If></Action></Actions><Region Name=\"" +
                                 c.region +
                                 "\"><End Value=\"1\"/><Actions><Action Name=\"br_a\"><Run Type=\"Sound\"/>"
                                 "</Action></Actions></Region></Back></E>");
        Touch("ep\\inc.xml", 0);
        const qorgame::SLogicInfo expected = FromXml();
        ASSERT_EQ(expected.backCounters.size(), 2u) << c.what;

        CLogic first;
        std::string text = Load(first);
        EXPECT_EQ(qortest::FileExists(UserCache()), c.cached) << c.what;
        EXPECT_EQ(text.find("Episode cache not written") == std::string::npos, c.cached) << c.what << "\n" << text;

        CLogic second;
        text = Load(second);
        EXPECT_EQ(text.find("Episod ep1 loaded from DAT") != std::string::npos, c.cached) << c.what << "\n" << text;
        ASSERT_NE(Info(second), nullptr) << c.what;
        EXPECT_TRUE(*Info(second) == expected) << c.what;
    }
}

TEST_F(LogicEpisodeCacheTest, WithoutASaveRootAShippedCacheIsReadAndNothingWritten)
{
    {
        CLogic writer;
        Load(writer);
    }
    std::filesystem::copy_file(UserCache(), Disk("ep\\top.dat"));
    std::filesystem::remove_all(dir / "user");
    qorfile::CGlobalResourcesManagerGetInstance()->SetRootSavePath(L"");
    CLogic reader;
    const std::string text = Load(reader);
    EXPECT_NE(text.find("loaded from DAT"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(dir / "user"));
}

TEST_F(LogicEpisodeCacheTest, APathThatLeavesItsFolderHasNoUserCache)
{
    {
        CLogic writer;
        Load(writer);
    }
    // "tempdata\ep\..\..\top.dat" would name the save root's own "top.dat".
    const std::string outside = dir / "user/top.dat";
    std::filesystem::copy_file(UserCache(), outside);
    const std::wstring path = L"ep\\..\\..\\top.xml";
    SEpisodInfo* episode = new SEpisodInfo();
    EXPECT_FALSE(logic.LoadEpisodeFromDat(path, episode, true));
    delete episode;
    EXPECT_TRUE(qortest::FileExists(outside));
    std::filesystem::remove(outside);
    SEpisodInfo record;
    record.Name = L"x";
    EXPECT_FALSE(logic.SaveEpisodeToDat(path, &record));
    EXPECT_FALSE(qortest::FileExists(outside));
}

TEST_F(LogicEpisodeCacheTest, TheListAndTheLoadingScreen)
{
    WriteList("<Episode Path=\"ep\\\" XML=\"top.xml\"/><Episode XML=\"top.xml\"/><Episode Path=\"ep\\\"/>");
    struct Case
    {
        int stopAt;
        bool result;
        size_t episodes;
    };
    // One step before the list, one after each episode.
    const Case cases[] = {{0, true, 1}, {1, false, 0}, {2, false, 1}};
    for (const Case& c : cases)
    {
        auto* screen = new qortest::CStoppingLoadScreen(c.stopAt);
        g_pLoadProgress.reset(screen);
        CLogic reader;
        EXPECT_EQ(reader.LoadEpisodes(L"logic\\logic.xml", false), c.result) << c.stopAt;
        EXPECT_EQ(reader.m_Episodes.size(), c.episodes) << c.stopAt;
        g_pLoadProgress.reset();
    }
    qortest::LogCapture log;
    EXPECT_FALSE(logic.LoadEpisodes(L"logic\\none.xml", false));
    EXPECT_NE(log.Text().find("Load file xml logic\\none.xml info sadanies."), std::string::npos);
    Write("logic\\other.xml", "<Other/>");
    EXPECT_TRUE(logic.LoadEpisodes(L"logic\\other.xml", false));
    EXPECT_FALSE(logic.ReadEpisodeList(nullptr, false));
}

} // namespace
