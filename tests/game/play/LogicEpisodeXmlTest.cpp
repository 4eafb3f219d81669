// The episode XML: the reading order of a file and its includes two levels deep, the include paths, the counters
// and their corrections, duplicate scenes and regions, an episode without scenes, and includes that come back to a
// file still being read.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LogicFilesFixture.h"
#include "support/LogCapture.h"

namespace
{

// Every file defines "order": the first file read keeps it and each later one reports it, in reading order.
std::string EpisodeXmlFile(const std::string& root, const std::string& body)
{
    return "<" + root + "><Actions><Action Name=\"order\"><Run Type=\"Sound\"/></Action></Actions>" + body + "</" +
           root.substr(0, root.find(' ')) + ">";
}

class LogicEpisodeXmlTest : public playtest::LogicFilesTest
{
protected:
    void SetUp() override
    {
        LogicFilesTest::SetUp();
        Write("ep\\top.xml",
              EpisodeXmlFile("Episode Name=\"ep1\"",
                             "<End Value=\"-5\"/><Level File=\"inc1.xml\"/>"
                             "<Level LoadFrom=\"ep\\sub\\\" File=\"inc2.xml\"/>"
                             "<Level LoadFrom=\"ep\\sub\" File=\"inc3.xml\"/><Level/>"
                             "<GlobalRegion File=\"ep\\glob.xml\"/>"
                             "<Back Name=\"s1\"><Actions><Action Name=\"top_s1\"><Run Type=\"Sound\"/></Action>"
                             "</Actions></Back>"
                             "<Back Name=\"s3\"><End Value=\"0\"/><Beg Value=\"7\"/>"
                             "<Region Name=\"r1\"><End Value=\"2\"/><Actions><Action Name=\"r1_a\">"
                             "<Run Type=\"Sound\"/></Action></Actions></Region>"
                             "<Region Name=\"r1\"><End Value=\"9\"/><Actions><Action Name=\"r1_b\">"
                             "<Run Type=\"Sound\"/></Action></Actions></Region>"
                             "<Region Name=\"r2\"><End Value=\"1\"/><Beg Value=\"1\"/></Region><Region Name=\"\"/>"
                             "</Back><Back><End Value=\"3\"/></Back>"
                             "<Region Name=\"g1\"><End Value=\"5\"/></Region>"));
        Write("dataepisode_08_01\\data\\episodes\\inc1.xml",
              EpisodeXmlFile("Other Name=\"renamed\"", "<Level LoadFrom=\"ep\\\" File=\"deep.xml\"/>"
                                                        "<Back Name=\"s1\"><End Value=\"4\"/><Actions>"
                                                        "<Action Name=\"inc1_s1\"><Run Type=\"Sound\"/></Action>"
                                                        "</Actions></Back><Back Name=\"s2\"/>"));
        Write("ep\\deep.xml", EpisodeXmlFile("X", ""));
        Write("ep\\sub\\inc2.xml", EpisodeXmlFile("X", ""));
        Write("ep\\subinc3.xml", EpisodeXmlFile("X", ""));
        // Includes the top file again: refused, as it is still being read.
        Write("ep\\glob.xml", EpisodeXmlFile("X", "<Level LoadFrom=\"ep\\\" File=\"top.xml\"/>"
                                                  "<Region Name=\"g1\"><End Value=\"1\"/><Beg Value=\"3\"/><Actions>"
                                                  "<Action Name=\"g1_a\"><Run Type=\"Sound\"/></Action></Actions>"
                                                  "</Region>"));
    }

    // The files reported for a duplicate "order", in report order.
    static std::vector<std::string> ReadAfterTop(const std::string& text)
    {
        std::vector<std::string> files;
        const std::string marker = "Duplicate name actions order, ";
        for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1))
        {
            const size_t from = at + marker.size();
            files.push_back(text.substr(from, text.find_first_of("\r\n", from) - from));
        }
        return files;
    }
};

TEST_F(LogicEpisodeXmlTest, ReadsTheFileAndItsIncludesInOrder)
{
    SEpisodInfo* episode = new SEpisodInfo();
    qortest::LogCapture log;
    ASSERT_TRUE(logic.LoadEpisodeFromXml(L"ep\\top.xml", episode));
    const std::string text = log.Text();
    ASSERT_NE(episode, nullptr);
    ASSERT_EQ(logic.m_Episodes.count(L"ep1"), 1u);
    EXPECT_EQ(logic.m_Episodes[L"ep1"].get(), episode);
    EXPECT_NE(text.find("Episod ep1 loaded from XML"), std::string::npos) << text;

    const std::vector<std::string> order = {"dataepisode_08_01\\data\\episodes\\inc1.xml", "ep\\deep.xml",
                                            "ep\\sub\\inc2.xml", "ep\\subinc3.xml", "ep\\glob.xml"};
    EXPECT_EQ(ReadAfterTop(text), order) << text;
    EXPECT_NE(text.find("Load episodes file ep\\top.xml"), std::string::npos) << text;

    const qorgame::SLogicInfo& info = episode->Logic;
    EXPECT_EQ(episode->Name, L"ep1");
    EXPECT_EQ(info.episode, L"ep1");
    EXPECT_EQ(info.episodeEnd, 0);
    // Groups refused as duplicates are not listed under their file.
    EXPECT_EQ(info.tables.files.size(), 1u);
    EXPECT_EQ(info.tables.files.at(L"ep\\top.xml"), std::list<std::wstring>{L"order"});

    // The first file to define a scene keeps its actions and counter; the later one is reported.
    EXPECT_NE(text.find("CLogic::LoadEpisode. Duplicate name back s1"), std::string::npos) << text;
    ASSERT_EQ(info.backCounters.size(), 3u);
    EXPECT_EQ(info.backCounters.at(L"s1").End, 4);
    EXPECT_EQ(info.backCounters.at(L"s1").source, L"dataepisode_08_01\\data\\episodes\\inc1.xml");
    EXPECT_EQ(info.tables.backs.at(L"s1").actions.count(L"inc1_s1"), 1u);
    EXPECT_EQ(info.tables.backs.at(L"s2").actions.size(), 0u);

    // Counters corrected; a second region of one name keeps the first counter and its actions are reported; a
    // region without actions has a counter only.
    const qorgame::SLogicBackCounter& s3 = info.backCounters.at(L"s3");
    EXPECT_EQ(s3.End, 0);
    EXPECT_EQ(s3.Beg, 1);
    EXPECT_EQ(s3.source, L"ep\\top.xml");
    ASSERT_EQ(s3.regions.size(), 2u);
    EXPECT_EQ(s3.regions.at(L"r1").End, 2);
    EXPECT_EQ(s3.regions.at(L"r1").source, L"");
    EXPECT_EQ(s3.regions.at(L"r2").Beg, 1);
    const qorgame::SLogicBackActions& s3Actions = info.tables.backs.at(L"s3");
    ASSERT_EQ(s3Actions.regions.size(), 1u);
    EXPECT_EQ(s3Actions.regions.at(L"r1").count(L"r1_a"), 1u);
    EXPECT_NE(text.find("CLogic::LoadEpisode. Duplicate name region r1"), std::string::npos) << text;

    // The global region of the include came first.
    ASSERT_EQ(info.regionCounters.size(), 1u);
    EXPECT_EQ(info.regionCounters.at(L"g1").End, 1);
    EXPECT_EQ(info.regionCounters.at(L"g1").Beg, 1);
    EXPECT_EQ(info.regionCounters.at(L"g1").source, L"ep\\glob.xml");
    EXPECT_EQ(info.tables.regions.at(L"g1").count(L"g1_a"), 1u);
}

TEST_F(LogicEpisodeXmlTest, TheLastEndReadDecides)
{
    Write("ep\\end.xml", "<E Name=\"e\"><End Value=\"-5\"/><Back Name=\"a\"/></E>");
    Write("ep\\end2.xml", "<E Name=\"e2\"><End Value=\"3\"/><Level LoadFrom=\"ep\\\" File=\"end3.xml\"/>"
                          "<Back Name=\"a\"/></E>");
    Write("ep\\end3.xml", "<E Name=\"ignored\"><End Value=\"6\"/></E>");
    SEpisodInfo one;
    ASSERT_TRUE(logic.LoadEpisode(L"ep\\end.xml", &one, true));
    EXPECT_EQ(one.Logic.episodeEnd, 0);
    SEpisodInfo two;
    ASSERT_TRUE(logic.LoadEpisode(L"ep\\end2.xml", &two, true));
    EXPECT_EQ(two.Logic.episodeEnd, 6);
    EXPECT_EQ(two.Name, L"e2");
}

TEST_F(LogicEpisodeXmlTest, FailuresAndEpisodesThatAreDropped)
{
    Write("ep\\noback.xml", "<E Name=\"nb\"><Back><End Value=\"1\"/></Back><Region Name=\"g\"/></E>");
    Write("ep\\noname.xml", "<E><Back Name=\"a\"/></E>");
    Write("ep\\twin.xml", "<E Name=\"ep1\"><Back Name=\"b\"/></E>");
    Write("ep\\self.xml", "<E Name=\"self\"><Level LoadFrom=\"ep\\\" File=\"self.xml\"/><Back Name=\"a\"/></E>");
    // A file included twice side by side is read twice (the second reports its group as a duplicate).
    Write("ep\\twice.xml", "<E Name=\"tw\"><Level LoadFrom=\"ep\\\" File=\"leaf.xml\"/>"
                           "<Level LoadFrom=\"ep\\\" File=\"leaf.xml\"/><Back Name=\"a\"/></E>");
    Write("ep\\leaf.xml", EpisodeXmlFile("L", ""));
    struct Case
    {
        const wchar_t* path;
        bool result;
        bool filed;
        const char* report;
    };
    const Case cases[] = {
        {L"ep\\top.xml", true, true, "Episod ep1 loaded from XML"},
        {L"ep\\noback.xml", true, false, nullptr},
        {L"ep\\noname.xml", false, false, "CLogic::LoadEpisodeFromXml. Load episodes from file xml ep\\noname.xml"},
        {L"ep\\missing.xml", false, false, "Load episodes file ep\\missing.xml"},
        {L"ep\\twin.xml", true, false, "CLogic::LoadEpisodeFromXml. Duplicate Name Episod ep1"},
        {L"ep\\self.xml", true, true, "Load episodes file ep\\self.xml"},
        {L"ep\\twice.xml", true, true, "Duplicate name actions order, ep\\leaf.xml"},
    };
    for (const Case& c : cases)
    {
        SEpisodInfo* episode = new SEpisodInfo();
        qortest::LogCapture log;
        EXPECT_EQ(logic.LoadEpisodeFromXml(c.path, episode), c.result) << qorcore::WideToUtf8String(c.path);
        const std::string text = log.Text();
        EXPECT_EQ(episode != nullptr, c.filed) << qorcore::WideToUtf8String(c.path);
        if (c.report != nullptr)
        {
            EXPECT_NE(text.find(c.report), std::string::npos) << c.report << "\n" << text;
        }
        else
        {
            EXPECT_EQ(text.find("Episod"), std::string::npos) << text;
        }
    }
    EXPECT_EQ(logic.m_Episodes.size(), 3u);
    EXPECT_EQ(logic.m_Episodes[L"ep1"]->Logic.backCounters.count(L"b"), 0u);
    EXPECT_FALSE(logic.LoadEpisode(L"ep\\top.xml", nullptr, true));
    SEpisodInfo* none = nullptr;
    EXPECT_FALSE(logic.LoadEpisodeFromXml(L"ep\\top.xml", none));
}

} // namespace
