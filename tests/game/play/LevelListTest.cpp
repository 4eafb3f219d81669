// The level list: scenes made by the factory and loaded from the level folder or their own, with names, region
// types, always-active flags, frame names and region forms; skip-missing, every failure and a second load.

#include <gtest/gtest.h>

#include <filesystem>

#include "PlayFixture.h"
#include "support/LogCapture.h"
#include "support/PlayLinkFakes.h"
#include "support/RenderSystemFixture.h"

namespace
{

const wchar_t* const kLevelFolder = L"dataepisode_08_01\\data\\level";
const char* const kLevelScene = "<Level FileRender=\"scene.mesh\" FileTriangle=\"pick.mesh\"/>";

class LevelListTest : public qortest::RenderSystemTest
{
protected:
    void SetUp() override
    {
        RenderSystemTest::SetUp();
        for (const char* scene : {"a.xml", "reg.xml", "big.xml", "g.xml", "gb.xml", "z.xml"})
        {
            Write("level/" + std::string(scene), kLevelScene);
        }
        Write("other/far.xml", kLevelScene);
        Write("level/broken.xml", "<Level FileRender=\"scene.mesh\">");
        Write("level/f1.xml", "<Form Name=\"f1\"/>");
        Write("level/f2.xml", "<Form Name=\"f2\"/>");
        Write("level/bad_form.xml", "<Form Name=\"f\">");
    }
    void TearDown() override
    {
        logic.Clear();
        RenderSystemTest::TearDown();
    }

    // A file below the part's data folder.
    void Write(const std::string& name, const std::string& text)
    {
        const std::string path = dir / ("game/dataepisode_08_01/data/" + name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(path, text));
    }
    void WriteList(const std::string& levels) { Write("level/Levels.xml", "<Levels>" + levels + "</Levels>"); }

    std::vector<std::wstring> Names()
    {
        std::vector<std::wstring> names;
        for (CBaseLevel* level : g_arLevels)
        {
            names.push_back(level->GetName());
        }
        return names;
    }
    CBaseLevel* Scene(size_t i) { return i < g_arLevels.size() ? g_arLevels[i] : nullptr; }

    std::vector<std::wstring> journal;
    CRecordingLogicCreators creators{&journal};
    CLogic logic;
};

TEST_F(LevelListTest, BuildsEveryKindOfScene)
{
    WriteList("<Level Xml=\"a.xml\"/>"
              "<level xml=\"reg.xml\" typereg=\"reg\" AlwaysActive=\"1\" NameRamka=\"ramka\" Form=\"f1.xml\"/>"
              "<Level Xml=\"big.xml\" TypeReg=\"REGBIG\"/>"
              "<Level Xml=\"g.xml\" TypeReg=\"global\" AlwaysActive=\"0\"/>"
              "<Level Xml=\"gb.xml\" TypeReg=\"GlobalBack\"/>"
              "<Level Xml=\"z.xml\" TypeReg=\"zone\"/>"
              "<Level Xml=\"far.xml\" LoadFrom=\"dataepisode_08_01\\data\\other\" TypeReg=\"reg\" Form=\"f2.xml\"/>"
              "<Level Name=\"no_xml.xml\"/>"
              "<Other Xml=\"a.xml\"/>");
    qortest::LogCapture log;
    ASSERT_TRUE(logic.LoadLevels(kLevelFolder, false, false));
    const std::string text = log.Text();
    EXPECT_EQ(text.find("CLogic::LoadLevels"), std::string::npos) << text;

    const std::vector<std::wstring> names = {L"a.xml",  L"reg.xml", L"big.xml", L"g.xml",
                                             L"gb.xml", L"z.xml",   L"far.xml"};
    ASSERT_EQ(Names(), names);
    struct Case
    {
        size_t index;
        int32_t type;
        bool always;
        const wchar_t* frame;
    };
    const Case cases[] = {
        {0, 0, false, L""}, {1, 1, true, L"ramka"}, {2, 5, false, L""}, {3, 2, false, L""},
        {4, 3, false, L""}, {5, 0, false, L""},     {6, 1, false, L""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Scene(c.index)->GetRegionType(), c.type) << c.index;
        EXPECT_EQ(Scene(c.index)->IsAlwaysActive(), c.always) << c.index;
        EXPECT_EQ(Scene(c.index)->GetFrameName(), c.frame) << c.index;
    }
    // The scene came from its own folder, the form from the level folder.
    EXPECT_EQ(Scene(6)->m_sXmlPath, L"dataepisode_08_01\\data\\other\\far.xml");
    ASSERT_EQ(logic.m_RegionForms.size(), 2u);
    auto* reg = dynamic_cast<CRecordingLogicRegionForm*>(logic.m_RegionForms[L"reg.xml"].get());
    auto* far = dynamic_cast<CRecordingLogicRegionForm*>(logic.m_RegionForms[L"far.xml"].get());
    ASSERT_NE(reg, nullptr);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(reg->file, L"dataepisode_08_01\\data\\level\\f1.xml");
    EXPECT_EQ(far->file, L"dataepisode_08_01\\data\\level\\f2.xml");
}

TEST_F(LevelListTest, ADuplicateRegionFormIsReportedAndBothScenesStay)
{
    WriteList("<Level Xml=\"reg.xml\" TypeReg=\"reg\" Form=\"f1.xml\"/>"
              "<Level Xml=\"reg.xml\" TypeReg=\"reg\" Form=\"f2.xml\"/>");
    qortest::LogCapture log;
    ASSERT_TRUE(logic.LoadLevels(kLevelFolder, false, false));
    const std::string text = log.Text();
    EXPECT_NE(text.find("CLogic::LoadLevels. Duplicate name region reg.xml"), std::string::npos) << text;
    EXPECT_EQ(g_arLevels.size(), 2u);
    ASSERT_EQ(logic.m_RegionForms.size(), 1u);
    EXPECT_EQ(dynamic_cast<CRecordingLogicRegionForm*>(logic.m_RegionForms.begin()->second.get())->file,
              L"dataepisode_08_01\\data\\level\\f1.xml");
    EXPECT_EQ(journal.back(), L"Deleted form dataepisode_08_01\\data\\level\\f2.xml");
}

TEST_F(LevelListTest, FailuresEndTheListUnlessMissingOnesAreSkipped)
{
    struct Case
    {
        const char* list;
        const char* message;
        // Scenes left after the failure, and with skip-missing.
        size_t kept;
        size_t skipped;
    };
    const Case cases[] = {
        {"<Level Xml=\"a.xml\"/><Level Xml=\"missing.xml\"/><Level Xml=\"z.xml\"/>",
         "CLogic::LoadLevels. Load level missing.xml", 1, 2},
        {"<Level Xml=\"broken.xml\"/><Level Xml=\"a.xml\"/>", "CLogic::LoadLevels. Load level broken.xml", 0, 1},
        {"<Level Xml=\"a.xml\"/><Level Xml=\"missing.xml\" TypeReg=\"reg\"/>", "Load region missing.xml", 1, 1},
        {"<Level Xml=\"reg.xml\" TypeReg=\"reg\" Form=\"none.xml\"/><Level Xml=\"a.xml\"/>",
         "CLogic::LoadLevels. Load form dataepisode_08_01\\data\\level\\none.xml for region "
         "dataepisode_08_01\\data\\level",
         1, 2},
        {"<Level Xml=\"reg.xml\" TypeReg=\"reg\" Form=\"bad_form.xml\"/><Level Xml=\"a.xml\"/>",
         "CLogic::LoadLevels. Load form dataepisode_08_01\\data\\level\\bad_form.xml for region", 1, 2},
    };
    for (const Case& c : cases)
    {
        WriteList(c.list);
        {
            qortest::LogCapture log;
            EXPECT_FALSE(logic.LoadLevels(kLevelFolder, false, false)) << c.list;
            const std::string text = log.Text();
            EXPECT_NE(text.find(c.message), std::string::npos) << c.list << "\n" << text;
            EXPECT_EQ(g_arLevels.size(), c.kept) << c.list;
        }
        qortest::LogCapture log;
        EXPECT_TRUE(logic.LoadLevels(kLevelFolder, false, true)) << c.list;
        const std::string text = log.Text();
        EXPECT_EQ(text.find("CLogic::LoadLevels"), std::string::npos) << c.list << "\n" << text;
        EXPECT_EQ(g_arLevels.size(), c.skipped) << c.list;
        EXPECT_TRUE(logic.m_RegionForms.empty()) << c.list;
    }
}

TEST_F(LevelListTest, AMissingListOrRootFails)
{
    struct Case
    {
        const char* list;
        const char* message;
    };
    const Case cases[] = {
        {nullptr, "CLogic::LoadLevels. No load file for info levels."},
        {"<Other/>", "CLogic::LoadLevels. No find teg levels."},
    };
    for (const Case& c : cases)
    {
        if (c.list != nullptr)
        {
            Write("level/Levels.xml", c.list);
        }
        qortest::LogCapture log;
        EXPECT_FALSE(logic.LoadLevels(kLevelFolder, false, false));
        const std::string text = log.Text();
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
    }
}

TEST_F(LevelListTest, WithoutAFormCreatorTheFormFails)
{
    SetLogicCreators(SLogicCreators());
    WriteList("<Level Xml=\"reg.xml\" TypeReg=\"reg\" Form=\"f1.xml\"/>");
    qortest::LogCapture log;
    EXPECT_FALSE(logic.LoadLevels(kLevelFolder, false, false));
    const std::string text = log.Text();
    EXPECT_NE(text.find("CLogic::LoadLevels. Load form"), std::string::npos) << text;
    EXPECT_EQ(g_arLevels.size(), 1u);
}

TEST_F(LevelListTest, ASecondLoadReplacesTheScenesAndForms)
{
    WriteList("<Level Xml=\"a.xml\"/><Level Xml=\"reg.xml\" TypeReg=\"reg\" Form=\"f1.xml\"/>");
    ASSERT_TRUE(logic.LoadLevels(kLevelFolder, false, false));
    WriteList("<Level Xml=\"z.xml\"/><Level Xml=\"g.xml\" TypeReg=\"global\" Form=\"f2.xml\"/>");
    journal.clear();
    ASSERT_TRUE(logic.LoadLevels(kLevelFolder, false, false));
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"z.xml", L"g.xml"}));
    ASSERT_EQ(logic.m_RegionForms.size(), 1u);
    EXPECT_EQ(logic.m_RegionForms.begin()->first, L"g.xml");
    EXPECT_EQ(journal.front(), L"Deleted form dataepisode_08_01\\data\\level\\f1.xml");
}

} // namespace
