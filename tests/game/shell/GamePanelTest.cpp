// The in-game panel over the recording render system: its load from a form and model files written by the test
// (failures, missing parts, slot geometry, the hidden-object lines), its placement on screens of several sizes, the
// recharge rescaling, the count text, the text reload and re-initialisation reaching its parts, its release and a
// second load, and the links through which the logic and the scenes see it.

#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dialogs/DialogManager.h"
#include "app/AppConfig.h"
#include "app/AppGlobals.h"
#include "engine/gui/GuiTestSupport.h"
#include "gui/GUILabel.h"
#include "logic/LogicGlobals.h"
#include "mesh/BaseMeshManager.h"
#include "objects/PointObject3D.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "play/Logic.h"
#include "resources/BaseResourcesManager.h"
#include "saves/InfoPlayer.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelAnim.h"
#include "shell/GamePanelCompanions.h"
#include "shell/GamePanelLinks.h"
#include "support/LogCapture.h"
#include "support/SceneLinkFakes.h"
#include "support/SolidTga.h"

using qorgame::Vec3f;
using qormeshwriter::EMeshFormat;

namespace
{

std::vector<std::string>& PanelJournal()
{
    static std::vector<std::string> journal;
    return journal;
}

// A side window that notes its re-initialisations and text reloads under its name.
template <class StandIn> class CPanelJournalWindow : public StandIn
{
public:
    explicit CPanelJournalWindow(const char* name) : m_name(name) {}
    bool ReInit() override
    {
        PanelJournal().push_back("ReInit " + m_name);
        return StandIn::ReInit();
    }
    bool ReInitChangeFov() override
    {
        PanelJournal().push_back("ReInitChangeFov " + m_name);
        return true;
    }
    void ReLoadTexts() override { PanelJournal().push_back("ReLoadTexts " + m_name); }

private:
    std::string m_name;
};

template <class Base, class StandIn> std::shared_ptr<Base> PanelJournalShared(const char* name)
{
    return std::make_shared<CPanelJournalWindow<StandIn>>(name);
}

void InstallPanelJournalMakers()
{
    SGamePanelCompanionMakers& makers = GetGamePanelCompanionMakers();
    makers.predmetMenu = []() -> std::unique_ptr<CGamePanelPredmetMenu>
    { return std::make_unique<CPanelJournalWindow<CGamePanelStandInPredmetMenu>>("counter"); };
    makers.bonusGame = [] { return PanelJournalShared<CGamePanelBonusGame, CGamePanelStandInBonusGame>("bonus"); };
    makers.bookNotice = [] { return PanelJournalShared<CGamePanelBookNotice, CGamePanelStandInBookNotice>("book"); };
    makers.collectionNotice = []
    { return PanelJournalShared<CGamePanelCollectionNotice, CGamePanelStandInCollectionNotice>("collection"); };
    makers.ghostNotice = []
    { return PanelJournalShared<CGamePanelGhostNotice, CGamePanelStandInGhostNotice>("ghost"); };
    makers.magicMachineNotice = []
    { return PanelJournalShared<CGamePanelMagicMachineNotice, CGamePanelStandInMagicMachineNotice>("magic"); };
    makers.taskNotice = [] { return PanelJournalShared<CGamePanelTaskNotice, CGamePanelStandInTaskNotice>("task"); };
}

constexpr const char* kPanelForm = R"(<Form Name="gamepanel"><Component>
    <Background Name="gp_hog_panel"/><Background Name="gp_hog_panel_dark"/><Background Name="gp_bottom"/>
    <Background Name="gp_right_Top"/><Background Name="BMenu"/><Background Name="BHint"/>
    <Background Name="BHintDisable"/><Background Name="BSkip"/><Background Name="BSkipDisable"/>
    <Background Name="BRight"/><Background Name="BLeft"/><Background Name="BReload"/><Background Name="B_Move"/>
    <Background Name="gp_HogListCount"/><Label Name="LHogListCount"/><Label Name="LHogName"/>
    <Label Name="LTextMiniGame"/><Label Name="LTextMiniGamePush"/><Label Name="LTextCountPredmets"/>
    </Component></Form>)";

const char* const kSideWindowFiles[] = {"data/interface/windows/predmetmenu.xml",
                                        "data/interface/sidebarwindow/bookksmovemenu.xml",
                                        "data/interface/sidebarwindow/collectionmovemenu.xml",
                                        "data/interface/sidebarwindow/ghostobjectmovemenu.xml",
                                        "data/interface/sidebarwindow/magicmachinemovemenu.xml",
                                        "data/interface/sidebarwindow/taskmovemenu.xml",
                                        "data/interface/windows/bonusgamewindow.xml"};

class GamePanelTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        FovX = 1366.0f;
        FovY = 768.0f;
        ScreenInsets = SScreenInsets();
        PanelJournal().clear();
    }
    void TearDown() override
    {
        GetGamePanelCompanionMakers() = SGamePanelCompanionMakers();
        qorgame::GetCurrentPlayer().Clear();
        g_fHintRechargeTimer = g_fHogHintRechargeTimer = g_fSkipRechargeTimer = 0.0f;
        qorgame::HogListLines = 6;
        qorgame::HogItemCount = 15;
        FovX = FovY = 0.0f;
        ScreenInsets = SScreenInsets();
        CAppConfig::ReleaseInstance();
        qorgame::GlobalTextManagerDestroy();
        GuiTest::TearDown();
    }

    void WriteText(const std::string& name, const std::string& text)
    {
        const std::filesystem::path path = dir / ("game/" + name);
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(path.string(), text));
    }
    static qormeshwriter::SModelDesc Zone(const std::string& name, float x, float z)
    {
        qormeshwriter::SModelDesc model =
            qortest::PointModel(name, {Vec3f(0, 0, 0), Vec3f(10, 0, 0), Vec3f(0, 0, 10)}, {0, 1, 2});
        model.transform[12] = x;
        model.transform[14] = z;
        return model;
    }
    // Every file the panel reads, but those whose file or model name is in `skip`; "markobjects" has `points`
    // points.
    void WriteFiles(const std::set<std::string>& skip = {}, int points = 6)
    {
        auto keep = [&](const std::string& name) { return skip.count(name) == 0; };
        if (keep("gamepanel.xml"))
        {
            WriteText("gamepanel.xml", kPanelForm);
        }
        for (const char* file : kSideWindowFiles)
        {
            if (keep(std::filesystem::path(file).filename().string()))
            {
                WriteText(file, "<Form Name='side'/>");
            }
        }
        auto models = [&](std::initializer_list<qormeshwriter::SModelDesc> all)
        {
            std::vector<qormeshwriter::SModelDesc> kept;
            for (const qormeshwriter::SModelDesc& model : all)
            {
                if (keep(model.name))
                {
                    kept.push_back(model);
                }
            }
            return kept;
        };
        using objtest::OneTriangleModel;
        WriteMesh(
            "i_game_panel.qorm", EMeshFormat::Model,
            models({OneTriangleModel("B_Portal_def", Vec3f(600, 0, -300)),
                    OneTriangleModel("B_Portal_sel", Vec3f(600, 0, -300)), OneTriangleModel("s_podlogkahint_nazad"),
                    OneTriangleModel("s_podlogkahint"), OneTriangleModel("s_podlogkamenu", Vec3f(-600, 0, -340)),
                    OneTriangleModel("S_Hole"), OneTriangleModel("S_Line")}));
        WriteMesh("dialog_interface.qorm", EMeshFormat::Model, models({OneTriangleModel("s_globaldark")}));
        WriteMesh("interfaceframe.qorm", EMeshFormat::Model, models({OneTriangleModel("s_framewindow_test")}));
        WriteMesh("cur_shest.qorm", EMeshFormat::Model,
                  models({OneTriangleModel("Cur_1"), OneTriangleModel("Cur_2"), OneTriangleModel("Cur_3"),
                          OneTriangleModel("Cur_4")}));
        WriteMesh("i_game_panel.qort", EMeshFormat::Triangles,
                  models({Zone("B_Portal_T", 600, -300), Zone("PredmetBig_01_T", -200, -300),
                          Zone("PredmetBig_02_T", -120, -300), Zone("PredmetSmall_01_T", -100, -330),
                          Zone("PredmetSmall_02_T", -40, -330), Zone("CursorPanelCenter_T", 0, -340),
                          Zone("CursorPanelCenterHog_T", 0, -340), Zone("CursorPanelUp_T", 0, -200),
                          Zone("CursorPanelLeft_T", -620, -340), Zone("CursorPanelRight_T", 620, -340)}));
        WriteMesh("backportalbig.qort", EMeshFormat::Triangles, models({Zone("B_PortalBig_T", 0, 0)}));
        if (keep("markobjects"))
        {
            std::vector<Vec3f> marks;
            for (int i = 0; i < points; ++i)
            {
                marks.push_back(Vec3f(-500.0f + 100.0f * static_cast<float>(i), 0.0f, -320.0f));
            }
            WriteMesh("i_game_panel.qorp", EMeshFormat::Points, {qortest::PointModel("markobjects", marks)});
        }
        for (const char* texture : {"strelki_system.tga", "strelki.tga"})
        {
            if (keep(texture))
            {
                WriteText(texture, qortest::SolidTga(2, 2, 0xff808080u));
            }
        }
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
        // The mesh manager keeps files and models it has read; the rewritten files must be read again.
        qorcore::CBaseMeshManager* meshes = rs->GetMeshManager();
        meshes->CloseOpenFiles();
        meshes->ClearCache();
        meshes->FreeNullMemory();
    }

    static void ExpectVec(const Vec3f& actual, const Vec3f& expected, const std::string& what)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
    }
};

// A panel whose form file disappears once the form has read it, so that the animated buttons cannot read it.
class CPanelLosingItsForm : public CGamePanel
{
public:
    explicit CPanelLosingItsForm(std::string file) : m_file(std::move(file)) {}

protected:
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override
    {
        const bool loaded = CGamePanel::LoadProperty(element, root, flags);
        std::filesystem::remove(m_file);
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
        return loaded;
    }

private:
    std::string m_file;
};

TEST_F(GamePanelTest, LoadFailsWithTheFormTheButtonsTheCounterOrASideWindow)
{
    struct Case
    {
        const char* missing;
        const char* line;
    };
    const Case cases[] = {
        {"gamepanel.xml", "Init form game panel"},
        {"predmetmenu.xml", "Load predmet menu."},
        {"bookksmovemenu.xml", "CGamePanel::Load. Load bookKS move menu."},
        {"collectionmovemenu.xml", "CGamePanel::Load. Load collection move menu."},
        {"ghostobjectmovemenu.xml", "CGamePanel::Load. Load ghost object move menu."},
        {"magicmachinemovemenu.xml", "CGamePanel::Load. Load magic machine move menu."},
        {"taskmovemenu.xml", "CGamePanel::Load. Load task move menu."},
        {"bonusgamewindow.xml", "CGamePanel::Load. Load bonus game window."},
    };
    for (const Case& c : cases)
    {
        std::filesystem::remove_all(dir / "game/data/interface");
        std::filesystem::remove(dir / "game/gamepanel.xml");
        WriteFiles({c.missing});
        CGamePanel panel;
        qortest::LogCapture log;
        EXPECT_FALSE(panel.Load(L"gamepanel.xml", 9)) << c.missing;
        EXPECT_NE(log.Text().find(c.line), std::string::npos) << c.missing;
    }
    // The side window that failed is dropped; the ones before it stay.
    CGamePanel panel;
    EXPECT_FALSE(panel.Load(L"gamepanel.xml", 9));
    EXPECT_NE(panel.m_pTaskMove, nullptr);
    EXPECT_EQ(panel.m_pBonusGameWindow, nullptr);

    WriteFiles();
    CPanelLosingItsForm losing(dir / "game/gamepanel.xml");
    qortest::LogCapture log;
    EXPECT_FALSE(losing.Load(L"gamepanel.xml", 9));
    const std::string text = log.Text();
    EXPECT_NE(text.find("Init form GamePanelAnim"), std::string::npos) << text;
    EXPECT_NE(text.find("CGamePanel::Load. Load GPCurrProject menu."), std::string::npos) << text;
}

TEST_F(GamePanelTest, MissingModelsAreLoggedLeftNullAndTheLoadGoesOn)
{
    using Member = std::function<const void*(CGamePanel&)>;
    struct Case
    {
        const char* missing;
        const char* line;
        Member member;
    };
    const Case cases[] = {
        // First: the texture manager keeps a picture it has read.
        {"strelki.tga", "strelki.tga", nullptr},
        {"s_globaldark", "Load game panel ObjectBlack", [](CGamePanel& p) { return p.GetDarkCopy(4); }},
        {"s_podlogkamenu", "Load game panel ObjectBlack", [](CGamePanel& p) { return p.m_pMenuBack.get(); }},
        {"S_Hole", "Load game panel S_Hole", [](CGamePanel& p) { return p.GetHole(); }},
        {"CursorPanelCenter_T", "Load game panel Kursor_panel_T", [](CGamePanel& p) { return p.m_pZoneCenter.get(); }},
        {"CursorPanelCenterHog_T", "Load game panel CursorPanelCenterHog_T",
         [](CGamePanel& p) { return p.m_pZoneCenterHog.get(); }},
        {"CursorPanelUp_T", "Load game panel TPanelUp", [](CGamePanel& p) { return p.m_pZoneUp.get(); }},
        {"CursorPanelLeft_T", "Load game panel TPanelButtonLeft", [](CGamePanel& p) { return p.m_pZoneLeft.get(); }},
        {"CursorPanelRight_T", "Load game panel TPanelButtonRight", [](CGamePanel& p) { return p.m_pZoneRight.get(); }},
        {"s_framewindow_test", "Load game panel S_FrameWindow_test",
         [](CGamePanel& p) { return p.m_pFrameTest.get(); }},
        {"Cur_2", "Load Cur_shest: Cur_2", [](CGamePanel& p) { return p.m_vecCursorModels.at(1).get(); }},
        {"PredmetSmall_02_T", "Load game panel PredmetSmall_02_T", nullptr},
        {"markobjects", "Load from i_game_panel.qorp model markobjects", nullptr},
    };
    for (const Case& c : cases)
    {
        std::filesystem::remove(dir / "game/i_game_panel.qorp");
        std::filesystem::remove(dir / "game/strelki.tga");
        WriteFiles({c.missing});
        CGamePanel panel;
        qortest::LogCapture log;
        EXPECT_TRUE(panel.Load(L"gamepanel.xml", 9)) << c.missing;
        EXPECT_NE(log.Text().find(c.line), std::string::npos) << c.missing;
        if (c.member)
        {
            EXPECT_EQ(c.member(panel), nullptr) << c.missing;
        }
    }

    // Everything present: every model, zone and copy is there; the hint effects' folder is not, so they are null.
    WriteFiles();
    CGamePanel panel;
    ASSERT_TRUE(panel.Load(L"gamepanel.xml", 9));
    EXPECT_NE(panel.GetDark(), nullptr);
    for (int n = 1; n <= 4; ++n)
    {
        ASSERT_NE(panel.GetDarkCopy(n), nullptr) << n;
        ExpectVec(panel.GetDarkCopy(n)->GetScale(), Vec3f(1.7f, 1.0f, 1.7f), "copy scale");
    }
    EXPECT_EQ(panel.GetDarkCopy(0), nullptr);
    EXPECT_EQ(panel.GetDarkCopy(5), nullptr);
    EXPECT_NE(panel.m_pPortalBigZone, nullptr);
    EXPECT_NE(panel.m_pLine, nullptr);
    EXPECT_FALSE(panel.m_pLine->GetRender2D());
    EXPECT_EQ(panel.m_aHintMarks[0].apEffects[0], nullptr);
    EXPECT_EQ(panel.m_vecCursorModels.size(), 4u);
    // The layout came from the animated buttons.
    ExpectVec(panel.m_vItemOffset, Vec3f(60, 0, -45), "item offset");
    EXPECT_FLOAT_EQ(panel.m_fSlideDistance, 200.0f);
    EXPECT_EQ(g_nPanelSlideDepth, 86);
    EXPECT_FLOAT_EQ(panel.m_cHogLineColourOff.g, 0.2078f);
}

TEST_F(GamePanelTest, AFormWithoutSomeChildrenLeavesThoseMembersNull)
{
    WriteFiles();
    WriteText("gamepanel.xml", R"(<Form Name="p"><Component><Background Name="BHint"/><Label Name="LTextMiniGame"/>
        <Background Name="LHogListCount"/></Component></Form>)");
    CGamePanel panel;
    ASSERT_TRUE(panel.Load(L"gamepanel.xml", 9));
    EXPECT_NE(panel.m_pBHint, nullptr);
    EXPECT_NE(panel.m_pTextMiniGame, nullptr);
    // A child of another kind than the member's is not bound.
    EXPECT_EQ(panel.m_pHogListCount, nullptr);
    EXPECT_EQ(panel.m_pBMenu, nullptr);
    EXPECT_EQ(panel.m_pBSkip, nullptr);
    EXPECT_EQ(panel.m_pRightTop, nullptr);
    EXPECT_EQ(panel.m_pCountPredmets, nullptr);
    // Without "LHogName" the lines have no labels and there is no extra label.
    EXPECT_EQ(panel.m_vecHogLines.size(), 6u);
    EXPECT_EQ(panel.m_vecHogLines[0].pLabel, nullptr);
    EXPECT_EQ(panel.m_pHogNameExtra, nullptr);
    EXPECT_TRUE(panel.ReInitChangeFov());
    panel.ReLoadTexts();
}

TEST_F(GamePanelTest, SlotGeometryFromThePickMeshesOrTheButtonsDefaults)
{
    WriteFiles();
    CGamePanel panel;
    ASSERT_TRUE(panel.Load(L"gamepanel.xml", 9));
    for (int k = 0; k < 7; ++k)
    {
        ExpectVec(panel.m_avBigSlotPos[k], Vec3f(-200.0f + 80.0f * k, 0.0f, -300.0f), "big slot " + std::to_string(k));
    }
    EXPECT_FLOAT_EQ(panel.m_fBigSlotStep, 80.0f);
    ExpectVec(panel.m_vSmallSlotPos, Vec3f(-100, 0, -330), "small slot");
    EXPECT_FLOAT_EQ(panel.m_fSmallSlotStep, 60.0f);
    ExpectVec(panel.m_vSmallRowLabelPos, Vec3f(-65, 0, -335), "label");

    WriteFiles({"PredmetBig_02_T"});
    CGamePanel fallback;
    ASSERT_TRUE(fallback.Load(L"gamepanel.xml", 9));
    ExpectVec(fallback.m_avBigSlotPos[0], Vec3f(-247, 0, -341), "default first slot");
    ExpectVec(fallback.m_avBigSlotPos[6], Vec3f(-247 + 6 * 86, 0, -341), "default last slot");
    EXPECT_FLOAT_EQ(fallback.m_fBigSlotStep, 86.0f);
}

TEST_F(GamePanelTest, HogLinesGoToTheMarksAndALineWithoutOneKeepsItsPlace)
{
    WriteFiles({}, 4);
    CGamePanel panel;
    qortest::LogCapture log;
    ASSERT_TRUE(panel.Load(L"gamepanel.xml", 9));
    const std::string text = log.Text();
    EXPECT_NE(text.find("Load from i_game_panel.qorp model markobjects: 4 points for 6 list lines"), std::string::npos)
        << text;
    ASSERT_EQ(panel.m_vecHogLines.size(), 6u);
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_NE(panel.m_vecHogLines[i].pLabel, nullptr);
        ExpectVec(panel.m_vecHogLines[i].pLabel->GetPosition3D(), Vec3f(-500.0f + 100.0f * i, 0, -320),
                  "line " + std::to_string(i));
        ExpectVec(panel.m_vecHogLines[i].pLabel->GetSavePos(), Vec3f(-500.0f + 100.0f * i, 0, -320), "saved");
    }
    // The form's label stands at the origin.
    ExpectVec(panel.m_vecHogLines[5].pLabel->GetPosition3D(), Vec3f(0, 0, 0), "line without a mark");
    EXPECT_NE(panel.m_vecHogLines[0].pLabel.get(), panel.GetChild(L"LHogName"));
    EXPECT_NE(panel.m_pHogNameExtra, nullptr);
}

TEST_F(GamePanelTest, ScreenChangesKeepEveryPartOnItsEdge)
{
    WriteFiles();
    CGamePanel panel;
    ASSERT_TRUE(panel.Load(L"gamepanel.xml", 9));
    // Design places of a left, a right and a pinned widget.
    const struct
    {
        qorgame::CGUIBaseObject* widget;
        Vec3f design;
    } widgets[] = {{panel.m_pBMenu, Vec3f(-600, 0, -350)},
                   {panel.m_pBHint, Vec3f(560, 0, -340)},
                   {panel.m_pBRight, Vec3f(300, 0, -360)}};
    for (const auto& w : widgets)
    {
        w.widget->SetPosition3D(w.design);
        w.widget->SavePos();
    }
    CGamePanel::SSlideRecord record;
    record.pObject = panel.m_pBMenu;
    panel.m_vecSlide.push_back(record);
    ASSERT_TRUE(panel.ReInitChangeFov());
    const Vec3f originDesign = panel.m_vHintOrigin;

    struct Case
    {
        float width, height, left, bottom;
        float dxLeft, dxRight, dz;
    };
    const Case cases[] = {
        {1366, 768, 0, 0, 0, 0, 0},
        // Capped at 1536: 85 to each side, 66 down.
        {1600, 900, 0, 0, -85, 85, -66},
        {1536, 900, 0, 0, -85, 85, -66},
        // A narrower, lower screen moves everything inward and up.
        {1280, 720, 0, 0, 43, -43, 24},
        // The bottom margin keeps 36 units free.
        {1600, 900, 0, 36, -85, 85, -30},
        // The side with the smaller room decides for both sides.
        {1600, 900, 85, 0, 0, 0, -66},
    };
    for (const Case& c : cases)
    {
        FovX = c.width;
        FovY = c.height;
        ScreenInsets.left = c.left;
        ScreenInsets.bottom = c.bottom;
        ASSERT_TRUE(panel.ReInitChangeFov());
        const std::string row =
            std::to_string(static_cast<int>(c.width)) + "x" + std::to_string(static_cast<int>(c.height)) + " left " +
            std::to_string(static_cast<int>(c.left)) + " bottom " + std::to_string(static_cast<int>(c.bottom));
        ExpectVec(panel.m_pBMenu->GetPosition3D(), Vec3f(-600 + c.dxLeft, 0, -350 + c.dz), "BMenu " + row);
        ExpectVec(panel.m_pBHint->GetPosition3D(), Vec3f(560 + c.dxRight, 0, -340 + c.dz), "BHint " + row);
        ExpectVec(panel.m_pBRight->GetPosition3D(), Vec3f(300, 0, -360 + c.dz), "BRight " + row);
        ExpectVec(panel.m_pZoneLeft->GetPosition3D(), Vec3f(-620 + c.dxLeft, 0, -340 + c.dz), "left zone " + row);
        ExpectVec(panel.m_pPortalZone->GetPosition3D(), Vec3f(600 + c.dxRight, 0, -300 + c.dz), "portal " + row);
        ExpectVec(panel.m_pPortalBigZone->GetPosition3D(), panel.m_pPortalZone->GetPosition3D(), "big portal " + row);
        ExpectVec(panel.m_pZoneCenter->GetPosition3D(), Vec3f(0, 0, -340 + c.dz), "centre zone " + row);
        ExpectVec(panel.m_pMenuBack->GetPosition3D(), Vec3f(-600 + c.dxLeft, 0, -340 + c.dz), "menu plate " + row);
        EXPECT_NEAR(panel.m_vHintOrigin.x, originDesign.x + c.dxRight, 1e-3f) << row;
        EXPECT_NEAR(panel.m_vHintOrigin.z, originDesign.z + c.dz, 1e-3f) << row;
        ExpectVec(panel.m_vecSlide.back().vBase, panel.m_pBMenu->GetPosition3D(), "slide base " + row);
    }
    // The side windows follow.
    InstallPanelJournalMakers();
    CGamePanel journalled;
    ASSERT_TRUE(journalled.Load(L"gamepanel.xml", 9));
    PanelJournal().clear();
    journalled.ReInitChangeFov();
    EXPECT_EQ(PanelJournal(),
              (std::vector<std::string>{"ReInitChangeFov book", "ReInitChangeFov collection", "ReInitChangeFov ghost",
                                        "ReInitChangeFov magic", "ReInitChangeFov task", "ReInitChangeFov bonus"}));
}

TEST_F(GamePanelTest, RechargeRescalesWithTheDifficulty)
{
    CGamePanel panel;
    qorgame::SDifficultyInfo& difficulty = qorgame::GetCurrentPlayer().Difficulty;
    difficulty.HintTime = 30;
    difficulty.SkipTime = 60;
    g_fHintRechargeTimer = 45.0f;
    g_fHogHintRechargeTimer = 45.0f;
    g_fSkipRechargeTimer = 90.0f;
    panel.m_fSkipRecharge = 120.0f;
    panel.RescaleHintTimer();
    panel.RescaleHogHintTimer();
    panel.RescaleSkipTimer();
    EXPECT_FLOAT_EQ(g_fHintRechargeTimer, 22.5f);
    EXPECT_FLOAT_EQ(g_fHogHintRechargeTimer, 22.5f);
    EXPECT_FLOAT_EQ(g_fSkipRechargeTimer, 45.0f);
    EXPECT_FLOAT_EQ(panel.m_fHintRecharge, 30.0f);
    EXPECT_FLOAT_EQ(panel.m_fSkipRecharge, 60.0f);
    // An unchanged maximum keeps the timer.
    g_fHintRechargeTimer = 12.0f;
    panel.RescaleHintTimer();
    EXPECT_FLOAT_EQ(g_fHintRechargeTimer, 12.0f);
}

TEST_F(GamePanelTest, ResetRechargeTimesFollowsTheOptionsAndTheFastSwitch)
{
    WriteFiles();
    struct Case
    {
        bool hint, skip, cheat, fast;
        bool hintShown, skipShown;
        float hintTimer, skipTimer, hintMax, skipMax;
    };
    const Case cases[] = {
        {true, true, false, false, true, true, 5, 7, 30, 60},
        // An option that is off hides its button and zeroes its timers.
        {false, true, false, false, false, true, 0, 7, 30, 60},
        {true, false, false, false, true, false, 5, 0, 30, 60},
        // The fast switch counts only in cheat mode.
        {true, true, false, true, true, true, 5, 7, 30, 60},
        {true, true, true, true, true, true, 5, 7, 1.1f, 1.1f},
        {true, true, true, false, true, true, 5, 7, 30, 60},
    };
    for (const Case& c : cases)
    {
        CAppConfig::GetInstance()->SetCheatOn(c.cheat, true);
        CGamePanel panel;
        ASSERT_TRUE(panel.Load(L"gamepanel.xml", 9));
        qorgame::SDifficultyInfo& difficulty = qorgame::GetCurrentPlayer().Difficulty;
        difficulty.Hint = c.hint;
        difficulty.Skip = c.skip;
        difficulty.HintTime = 30;
        difficulty.SkipTime = 60;
        g_fHintRechargeTimer = g_fHogHintRechargeTimer = 5.0f;
        g_fSkipRechargeTimer = 7.0f;
        panel.m_bFastRecharge = c.fast ? 1 : 0;
        panel.ResetRechargeTimes();
        const std::string row = std::string(c.hint ? "hint " : "") + (c.skip ? "skip " : "") +
                                (c.cheat ? "cheat " : "") + (c.fast ? "fast" : "");
        EXPECT_EQ(panel.m_pBHint->GetVisible(), c.hintShown) << row;
        EXPECT_EQ(panel.m_pBSkip->GetVisible(), c.skipShown) << row;
        EXPECT_FLOAT_EQ(g_fHintRechargeTimer, c.hintTimer) << row;
        EXPECT_FLOAT_EQ(g_fHogHintRechargeTimer, c.hintTimer) << row;
        EXPECT_FLOAT_EQ(g_fSkipRechargeTimer, c.skipTimer) << row;
        EXPECT_FLOAT_EQ(panel.m_fHintRecharge, c.hintMax) << row;
        EXPECT_FLOAT_EQ(panel.m_fHogHintRecharge, c.hintMax) << row;
        EXPECT_FLOAT_EQ(panel.m_fSkipRecharge, c.skipMax) << row;
    }
}

TEST_F(GamePanelTest, CountTextReplacesTheFirstMarksOnly)
{
    TiXmlDocument texts;
    texts.Parse(R"x(<texts><group Name="k_game_panel"><phrase Name="t_HogListCount" text="### / *** (### ***)"/>
        </group></texts>)x");
    qorgame::CGlobalTextManagerGetInstance()->Load(texts.RootElement());
    WriteFiles();
    CGamePanel panel;
    ASSERT_TRUE(panel.Load(L"gamepanel.xml", 9));
    panel.m_nHogFound = 3;
    qorgame::HogItemCount = 12;
    panel.UpdateHogListCountText();
    EXPECT_EQ(panel.m_sHogCountText, L"3 / 12 (### ***)");
    EXPECT_EQ(panel.m_pHogListCount->GetText(), L"3 / 12 (### ***)");
}

TEST_F(GamePanelTest, TextReloadAndReInitReachEveryPart)
{
    TiXmlDocument texts;
    texts.Parse(R"(<texts><group Name="k_game_panel"><phrase Name="t_HogListCount" text="### of ***"/></group>
        <group Name="k_minigame"><phrase Name="mg_lock" text="The lock"/></group></texts>)");
    qorgame::CGlobalTextManagerGetInstance()->Load(texts.RootElement());
    InstallPanelJournalMakers();
    WriteFiles();
    CGamePanel panel;
    ASSERT_TRUE(panel.Load(L"gamepanel.xml", 9));
    CRecordingSceneEpisode episode;
    episode.activeScenes = {L"e1back.xml", L"e1region.xml"};
    panel.SetEpisode(&episode);
    panel.m_eMode = 2;
    wcscpy(panel.m_keyMiniGameText.m_KeyText, L"k_minigame");
    wcscpy(panel.m_keyMiniGameText.m_NameText, L"mg_lock");
    PanelJournal().clear();
    panel.ReLoadTexts();
    EXPECT_EQ(PanelJournal(), (std::vector<std::string>{"ReLoadTexts book", "ReLoadTexts collection",
                                                        "ReLoadTexts ghost", "ReLoadTexts magic", "ReLoadTexts task",
                                                        "ReLoadTexts bonus", "ReLoadTexts counter"}));
    EXPECT_EQ(panel.m_pHogListCount->GetText(), L"0 of 15");
    EXPECT_EQ(panel.m_pTextMiniGame->GetText(), L"The lock");
    ASSERT_EQ(episode.calls.size(), 1u);
    EXPECT_EQ(episode.calls[0], L"RunActionInScenePr 'e1region.xml' '' a_gamepanel_reload_text_end 0");

    PanelJournal().clear();
    EXPECT_TRUE(panel.ReInit());
    EXPECT_EQ(PanelJournal(),
              (std::vector<std::string>{"ReInit counter", "ReInit book", "ReInit collection", "ReInit ghost",
                                        "ReInit magic", "ReInit task", "ReInit bonus"}));
}

TEST_F(GamePanelTest, ReleaseASecondLoadAndTheDestructorFreeEverythingOnce)
{
    WriteFiles();
    auto panel = std::make_unique<CGamePanel>();
    ASSERT_TRUE(panel->Load(L"gamepanel.xml", 9));
    panel->m_apItems[0]->pModel = std::make_unique<qorgame::CStaticObject3D>();
    ASSERT_TRUE(panel->Load(L"gamepanel.xml", 9));
    EXPECT_NE(panel->m_pLine, nullptr);
    EXPECT_EQ(panel->m_apItems[0]->pModel, nullptr);
    EXPECT_TRUE(panel->Release(0));
    EXPECT_EQ(panel->m_pAnim, nullptr);
    EXPECT_EQ(panel->m_pBookKSMove, nullptr);
    EXPECT_EQ(panel->GetDark(), nullptr);
    EXPECT_EQ(panel->m_pZoneUp, nullptr);
    EXPECT_EQ(panel->m_pHogNameExtra, nullptr);
    // The form's children went with the form: nothing of the panel points at them any more.
    EXPECT_EQ(panel->m_pBMenu, nullptr);
    EXPECT_EQ(panel->m_pHogListCount, nullptr);
    EXPECT_TRUE(panel->ReInitChangeFov());
    panel->ReLoadTexts();
    // The counter window, the line and the gears stay for the destructor.
    EXPECT_NE(panel->m_pPredmetMenu, nullptr);
    EXPECT_NE(panel->m_pLine, nullptr);
    EXPECT_TRUE(panel->Release(0));
    ASSERT_TRUE(panel->Load(L"gamepanel.xml", 9));
    panel.reset();
}

TEST_F(GamePanelTest, LinksOfTheLogicAndTheScenes)
{
    WriteFiles();
    SLogicCreators creators;
    creators.gamePanel = &MakeGamePanel;
    SetLogicCreators(creators);
    auto logic = std::make_unique<CLogic>();
    g_pCurrentLogic = logic.get();
    logic->m_pGamePanel = GetLogicCreators().gamePanel();
    SetLogicCreators(SLogicCreators());
    auto* links = dynamic_cast<CGamePanelLinks*>(logic->m_pGamePanel.get());
    ASSERT_NE(links, nullptr);
    ASSERT_TRUE(links->Load(L"gamepanel.xml", 9));
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_EQ(panel, &links->Panel());

    SetSceneLogicLinkAccessor(&GetCurrentLogicSceneLink);
    CScenePanelLink* scenePanel = GetSceneGamePanel();
    ASSERT_EQ(scenePanel, static_cast<CScenePanelLink*>(links));
    EXPECT_EQ(scenePanel->GetDimLayer(), panel->GetDark());
    EXPECT_EQ(scenePanel->GetSubSceneDimLayer(), panel->GetDarkCopy(1));
    // The item menu needs the counter window and an episode.
    EXPECT_FALSE(scenePanel->StartItemMenu(L"key", 1));
    EXPECT_EQ(scenePanel->UpdateItemMenu(0.1f, nullptr), 0);
    panel->m_vecModeStack = {1, 2};
    EXPECT_EQ(scenePanel->GetPanelModeTop(), 2);
    scenePanel->SetHogListRows(8);
    EXPECT_EQ(qorgame::HogListLines, 8);
    // The logic's notice getters answer the panel's notices, which are also the scenes' notices.
    EXPECT_EQ(logic->GetTaskMove(), panel->m_pTaskMove);
    EXPECT_EQ(logic->GetBookKSMove(), panel->m_pBookKSMove);
    bool running = true;
    EXPECT_TRUE(scenePanel->AnimateFlyingItem(1, qorgame::Mat4f(), running));
    EXPECT_FALSE(running);
    EXPECT_FALSE(scenePanel->AnimateFlyingItem(2, qorgame::Mat4f(), running));
    // Anchoring through the scene link is the panel's rule.
    FovX = 1600.0f;
    FovY = 900.0f;
    qorgame::CStaticObject3D object;
    object.SetPosition3D(Vec3f(10, 0, 10));
    object.SavePos();
    scenePanel->AnchorToBottom(&object, 1.0f);
    ExpectVec(object.GetPosition3D(), Vec3f(95, 0, -56), "anchored");
    // The logic forgets its episode in the panel.
    CRecordingSceneEpisode episode;
    panel->SetEpisode(&episode);
    links->ForgetEpisode(&episode);
    EXPECT_EQ(panel->GetEpisode(), nullptr);
    // The scenes' character dialogues are the logic's dialogue manager: they run and draw through the panel.
    struct CCountingDialogs : qorgame::CDialogManager
    {
        int32_t Update(float, qorgame::CMouseCursor*) override
        {
            ++updates;
            return 0;
        }
        bool Render() override
        {
            ++renders;
            return true;
        }
        int updates = 0;
        int renders = 0;
    };
    auto dialogs = std::make_shared<CCountingDialogs>();
    logic->m_pDialogManager = dialogs;
    scenePanel->UpdateDialogs(0.1f, nullptr);
    scenePanel->RenderDialogs();
    EXPECT_EQ(dialogs->updates, 1);
    EXPECT_EQ(dialogs->renders, 1);

    SetSceneLogicLinkAccessor(nullptr);
    g_pCurrentLogic = nullptr;
    logic.reset();
}

TEST_F(GamePanelTest, TheDemoDataHoldsEverythingThePanelLoads)
{
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    resources->PushFolderResources(std::filesystem::path(QOR_DATA_ROOT_DIR).wstring().c_str(), qorfile::RESOURCE_ALL);
    resources->PushSubFolderResources(L"data\\textures", qorfile::RESOURCE_TEXTURE);
    resources->PushSubFolderResources(L"data\\models", qorfile::RESOURCE_MODEL);
    CGamePanel panel;
    qortest::LogCapture log;
    ASSERT_TRUE(panel.Load(L"data\\interface\\gamepanel\\gamepanel.xml", 9));
    const std::string text = log.Text();
    for (const char* line : {"Load game panel", "Load from", "Load Cur_shest", "strelki", "menu.", "window."})
    {
        EXPECT_EQ(text.find(line), std::string::npos) << line << " in " << text;
    }
    // The slots stand where the buttons' layout puts them by default; the six lines have their marks.
    ExpectVec(panel.m_avBigSlotPos[0], Vec3f(-247, 0, -341), "first slot");
    EXPECT_FLOAT_EQ(panel.m_fBigSlotStep, 86.0f);
    EXPECT_FLOAT_EQ(panel.m_fSmallSlotStep, 66.0f);
    EXPECT_NE(panel.GetDark(), nullptr);
    EXPECT_NE(panel.m_pPortalZone, nullptr);
    EXPECT_EQ(panel.m_vecCursorModels.size(), 4u);
}

TEST_F(GamePanelTest, RebuiltHogLinesFollowTheLineCountAndTheScreen)
{
    WriteFiles({}, 8);
    CGamePanel panel;
    ASSERT_TRUE(panel.Load(L"gamepanel.xml", 9));
    FovX = 1600.0f;
    FovY = 900.0f;
    ASSERT_TRUE(panel.ReInitChangeFov());
    qorgame::HogListLines = 8;
    panel.RebuildHogLabels();
    qorgame::HogListLines = 6;
    ASSERT_EQ(panel.m_vecHogLines.size(), 8u);
    ASSERT_NE(panel.m_pHogNameExtra, nullptr);
    // At the marks, moved down with the taller screen as a screen change places them; a new change keeps them.
    for (int i = 0; i < 8; ++i)
    {
        ASSERT_NE(panel.m_vecHogLines[i].pLabel, nullptr);
        ExpectVec(panel.m_vecHogLines[i].pLabel->GetPosition3D(), Vec3f(-500.0f + 100.0f * i, 0, -386),
                  "line " + std::to_string(i));
        ExpectVec(panel.m_vecHogLines[i].pLabel->GetSavePos(), Vec3f(-500.0f + 100.0f * i, 0, -320), "saved");
    }
    const Vec3f extra = panel.m_pHogNameExtra->GetPosition3D();
    ASSERT_TRUE(panel.ReInitChangeFov());
    ExpectVec(panel.m_vecHogLines[7].pLabel->GetPosition3D(), Vec3f(200, 0, -386), "after a screen change");
    ExpectVec(panel.m_pHogNameExtra->GetPosition3D(), extra, "name label");
    FovX = 1366.0f;
    FovY = 768.0f;
}

} // namespace
