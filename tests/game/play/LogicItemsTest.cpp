// The item lists: models and pieces of find items, the model rules of every kind, the text keys with their groups
// and texts, skipped and reported items, the loading screen, and the hidden-object names.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "LogicFilesFixture.h"
#include "MeshWriter.h"
#include "support/LogCapture.h"
#include "support/RenderSystemFixture.h"
#include "text/TextManager.h"

namespace
{

qormeshwriter::SModelDesc ItemsTestModel(const std::string& name)
{
    qormeshwriter::SModelDesc model;
    model.name = name;
    model.positions = {0, 0, 0, 1, 0, 0, 0, 0, 1};
    model.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0};
    qormeshwriter::SSubMeshDesc sub;
    sub.triangles = 1;
    model.subMeshes.push_back(sub);
    qormeshwriter::ComputeBox(model);
    return model;
}

class LogicItemsTest : public qortest::RenderSystemTest
{
protected:
    void SetUp() override
    {
        RenderSystemTest::SetUp();
        // The item reader loads through the process's render system.
        qorcore::SetGlobalRenderSystem(rs.release());
        // Twelve models: the item's own and eleven pieces, of which the seventh is missing.
        std::vector<qormeshwriter::SModelDesc> twelve = {ItemsTestModel("F_gem")};
        for (int i = 1; i <= 11; ++i)
        {
            twelve.push_back(ItemsTestModel(i == 7 ? "stray" : "K_gem_0" + std::to_string(i)));
        }
        WriteMesh("m/twelve.qorm", twelve);
        WriteMesh("m/cup.qorm", {ItemsTestModel("F_cup")});
        WriteMesh("m/jar.qorm", {ItemsTestModel("F_jar")});
        WriteMesh("m/plain.qorm", {ItemsTestModel("plain")});
        TiXmlDocument texts;
        texts.Parse(R"(<texts><group Name="panel"><phrase Name="t_gem" text="Gem"/><phrase Name="t_key" text="Key"/>
            </group><group Name="hint"><phrase Name="t_key_hint" text="Use the key"/></group>
            <group Name="hog"><phrase Name="t_shell" text="Shell"/></group>
            <group Name="own"><phrase Name="t_bone" text="Bone"/></group></texts>)");
        qorgame::CGlobalTextManagerGetInstance()->Load(texts.RootElement());
    }
    void TearDown() override
    {
        g_pLoadProgress.reset();
        logic.Clear();
        qorcore::GlobalRenderSystemDestroy();
        qorgame::GlobalTextManagerDestroy();
        RenderSystemTest::TearDown();
    }
    void WriteMesh(const std::string& name, const std::vector<qormeshwriter::SModelDesc>& models)
    {
        std::filesystem::create_directories(std::filesystem::path(dir / ("game/" + name)).parent_path());
        ASSERT_TRUE(qormeshwriter::WriteMeshFileTo(dir / ("game/" + name), qormeshwriter::EMeshFormat::Model, models));
    }
    void Write(const std::string& name, const std::string& text)
    {
        ASSERT_TRUE(playtest::LogicFilesWrite(playtest::LogicFilesDiskPath(dir / "game", name), text));
    }
    static std::wstring Key(const qorgame::SInitInfoKeyText& key)
    {
        return std::wstring(key.m_KeyText) + L"/" + key.m_NameText;
    }

    CLogic logic;
};

const char kItemsXml[] = R"(<Panel><Predmets Def_Key_Text="panel" Def_Key_Text_Hint="hint"
    Def_Key_Text_CursorWrongPredmet="wrong">
  <find Name="gem" Model="m\twelve.qorm" TextPanel="t_gem"/>
  <Find Name="cup" Model="m\cup.qorm"/>
  <find Name="jar" Model="m\jar.qorm" count="3"/>
  <find Name="ghost" Model="m\none.qorm"/>
  <find Name="lost" Model="m\cup.qorm"/>
  <find Model="m\cup.qorm"/>
  <PUSH Name="key" Model="x" TextPanel="t_key" TextLevelHint="t_key_hint" TextLevelHintCursorWrongPredmet="t_no"
      KeyTextTips="tip_key" MiniGamePush="1"/>
  <push Name="rope" Model="m\plain.qorm"/>
  <push Name="chain" Model="m\none.qorm"/>
  <free Name="stone" Model="m\plain.qorm" TextPanel="t_gem"/>
  <free Name="sand" Model="m\none.qorm"/>
  <region Name="r_empty" RegionName=""/>
  <region Name="r_absent"/>
  <region Name="r_model" RegionName="zone" Model="m\plain.qorm" TextPanel="t_gem"/>
  <back Name="b1" BackName="scene1"/>
  <back Name="b_empty" BackName=""/>
  <back Name="b_bad" BackName="scene1" Model="m\none.qorm"/>
  <other Name="o"/>
  <push Name="rope" Model="x" KeyTextTips="second"/>
</Predmets></Panel>)";

TEST_F(LogicItemsTest, ReadsEveryKindWithItsModelsAndTexts)
{
    Write("logic\\predmets.xml", kItemsXml);
    logic.m_NameLists[L"old"] = {L"x"};
    qortest::LogCapture log;
    ASSERT_TRUE(logic.LoadPredmets(L"logic\\predmets.xml"));
    const std::string text = log.Text();

    ASSERT_EQ(logic.m_PredmetsFind.count(L"gem"), 1u);
    const SPredmetFind& gem = logic.m_PredmetsFind[L"gem"];
    EXPECT_NE(gem.Model, nullptr);
    EXPECT_EQ(gem.Count, 0);
    EXPECT_EQ(gem.Kuski.size(), 10u);
    EXPECT_EQ(gem.TextPanel, L"Gem");
    EXPECT_EQ(Key(gem.KeyTextPanel), L"panel/t_gem");
    // Pieces 10 and 11 keep the "_0" before their two digits: found as written.
    EXPECT_NE(text.find("No load model for find predmet gem kusok = K_gem_07"), std::string::npos) << text;
    EXPECT_EQ(text.find("kusok = K_gem_010"), std::string::npos) << text;
    EXPECT_EQ(text.find("kusok = K_gem_10"), std::string::npos) << text;

    EXPECT_EQ(logic.m_PredmetsFind[L"cup"].Count, 0);
    EXPECT_NE(text.find("CLogic::LoadPredmets. Invalid count object for predmet cup"), std::string::npos) << text;
    EXPECT_EQ(logic.m_PredmetsFind[L"jar"].Count, 3);
    EXPECT_EQ(logic.m_PredmetsFind[L"ghost"].Model, nullptr);
    EXPECT_EQ(logic.m_PredmetsFind.count(L"lost"), 0u);
    EXPECT_NE(text.find("CLogic::LoadPredmets. No load model for find predmet lost"), std::string::npos) << text;
    EXPECT_EQ(logic.m_PredmetsFind.size(), 4u);

    ASSERT_EQ(logic.m_PredmetsPush.count(L"key"), 1u);
    const SPredmetPush& key = logic.m_PredmetsPush[L"key"];
    EXPECT_EQ(key.Model, nullptr);
    EXPECT_EQ(key.TextPanel, L"Key");
    EXPECT_EQ(key.TextLevelHint, L"Use the key");
    EXPECT_EQ(key.TextLevelHintCursorWrongPredmet, L"");
    EXPECT_EQ(Key(key.KeyTextLevelHint), L"hint/t_key_hint");
    EXPECT_EQ(Key(key.KeyTextLevelHintCursorWrongPredmet), L"wrong/t_no");
    EXPECT_EQ(key.KeyTextTips, L"tip_key");
    EXPECT_TRUE(key.MiniGamePush);
    EXPECT_NE(logic.m_PredmetsPush[L"rope"].Model, nullptr);
    EXPECT_EQ(logic.m_PredmetsPush[L"rope"].KeyTextTips, L"");
    EXPECT_EQ(logic.m_PredmetsPush.count(L"chain"), 0u);
    EXPECT_NE(text.find("No load model for push predmet chain"), std::string::npos) << text;

    ASSERT_EQ(logic.m_PredmetsFree.size(), 1u);
    EXPECT_NE(logic.m_PredmetsFree[L"stone"].Model, nullptr);
    EXPECT_EQ(logic.m_PredmetsFree[L"stone"].TextPanel, L"");
    EXPECT_NE(text.find("No load model for push predmet sand"), std::string::npos) << text;

    ASSERT_EQ(logic.m_PredmetsRegion.size(), 2u);
    EXPECT_EQ(logic.m_PredmetsRegion[L"r_absent"].RegionName, L"");
    EXPECT_EQ(logic.m_PredmetsRegion[L"r_absent"].Model, nullptr);
    EXPECT_EQ(logic.m_PredmetsRegion[L"r_model"].RegionName, L"zone");
    EXPECT_NE(logic.m_PredmetsRegion[L"r_model"].Model, nullptr);
    EXPECT_EQ(logic.m_PredmetsRegion[L"r_model"].TextPanel, L"Gem");
    ASSERT_EQ(logic.m_PredmetsBack.size(), 1u);
    EXPECT_EQ(logic.m_PredmetsBack[L"b1"].BackName, L"scene1");
    EXPECT_NE(text.find("No load model for back predmet b_bad"), std::string::npos) << text;
    EXPECT_TRUE(logic.m_NameLists.empty());
}

TEST_F(LogicItemsTest, TheLoadingScreenStepEndsTheList)
{
    Write("logic\\predmets.xml", kItemsXml);
    struct Case
    {
        int stopAt;
        bool result;
        size_t find;
    };
    // One step after every child element, those without a name included.
    const Case cases[] = {{0, true, 4}, {1, false, 1}, {3, false, 3}, {19, false, 4}};
    for (const Case& c : cases)
    {
        auto* screen = new qortest::CStoppingLoadScreen(c.stopAt);
        g_pLoadProgress.reset(screen);
        EXPECT_EQ(logic.LoadPredmets(L"logic\\predmets.xml"), c.result) << c.stopAt;
        EXPECT_EQ(logic.m_PredmetsFind.size(), c.find) << c.stopAt;
        EXPECT_EQ(screen->steps, c.stopAt == 0 ? 19 : c.stopAt) << c.stopAt;
        g_pLoadProgress.reset();
    }
}

TEST_F(LogicItemsTest, HiddenObjectNamesAndUnreadableLists)
{
    Write("logic\\hog_predmets.xml", R"(<Predmets DefKeyValue="hog"><Predmet Name="shell" NameText="t_shell"/>
        <predmet name="bone" NameText="t_bone" KeyText="own"/><Predmet Name="shell" NameText="t_bone"/>
        <Predmet Name="plain"/><Predmet NameText="t_shell"/></Predmets>)");
    ASSERT_TRUE(logic.LoadHogPredmets(L"logic\\hog_predmets.xml"));
    ASSERT_EQ(logic.m_HogPredmets.size(), 2u);
    EXPECT_EQ(logic.m_HogPredmets[L"shell"].Text, L"Shell");
    EXPECT_EQ(Key(logic.m_HogPredmets[L"shell"].KeyText), L"hog/t_shell");
    EXPECT_EQ(logic.m_HogPredmets[L"bone"].Text, L"Bone");
    EXPECT_EQ(Key(logic.m_HogPredmets[L"bone"].KeyText), L"own/t_bone");

    Write("logic\\empty.xml", "<Panel/>");
    qortest::LogCapture log;
    EXPECT_FALSE(logic.LoadPredmets(L"logic\\none.xml"));
    EXPECT_FALSE(logic.LoadHogPredmets(L"logic\\none.xml"));
    EXPECT_TRUE(logic.m_HogPredmets.empty());
    EXPECT_TRUE(logic.LoadPredmets(L"logic\\empty.xml"));
    EXPECT_TRUE(logic.LoadHogPredmets(L"logic\\empty.xml"));
    const std::string text = log.Text();
    EXPECT_NE(text.find("CLogic::LoadPredmets. Load file xml logic\\none.xml info predmet."), std::string::npos);
    EXPECT_NE(text.find("CLogic::LoadHogPredmets. Load file xml logic\\none.xml info hog predmet."),
              std::string::npos);
}

} // namespace
