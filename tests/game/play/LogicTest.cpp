// The logic manager: its initial values, the accessors, the three interface walks in their order, and Clear.

#include <gtest/gtest.h>

#include <memory>

#include "PlayFixture.h"
#include "dialogs/DialogManager.h"
#include "scene/BaseRolik.h"
#include "support/LogCapture.h"
#include "support/PlayLinkFakes.h"
#include "support/SceneLinkFakes.h"
#include "support/TempDir.h"
#include "resources/BaseResourcesManager.h"
#include "core/DebugLog.h"

namespace
{

using playtest::CJournalEpisode;
using playtest::CJournalLevel;

class CLogicJournalDialogs : public qorgame::CDialogManager
{
public:
    explicit CLogicJournalDialogs(std::vector<std::wstring>* journal) : journal(journal) {}
    bool ReInit() override
    {
        journal->push_back(L"ReInit dialogs");
        return true;
    }
    bool ReInitChangeFov() override
    {
        journal->push_back(L"ReInitChangeFov dialogs");
        return true;
    }
    void ReLoadTexts() override { journal->push_back(L"ReLoadTexts dialogs"); }
    std::vector<std::wstring>* journal;
};

class CLogicJournalRolik : public CBaseRolik
{
public:
    explicit CLogicJournalRolik(std::vector<std::wstring>* journal) : journal(journal) {}
    bool ReInit() override
    {
        journal->push_back(L"ReInit rolik");
        return true;
    }
    bool ReInitChangeFov() override
    {
        journal->push_back(L"ReInitChangeFov rolik");
        return true;
    }
    void ReLoadTexts() override { journal->push_back(L"ReLoadTexts rolik"); }
    std::vector<std::wstring>* journal;
};

class LogicTest : public ::testing::Test
{
protected:
    // Every window, two scenes, the episode linked into the first scene, one form from the level list and one made
    // on demand.
    void Fill()
    {
        logic.m_pGamePanel = panel = std::make_shared<CRecordingLogicGamePanel>(L"panel", &journal);
        logic.m_pMap = std::make_shared<CRecordingLogicMap>(L"map", &journal);
        logic.m_pDnevnik = std::make_shared<CRecordingLogicDnevnik>(L"diary", &journal);
        logic.m_pHelpMessageWindow = std::make_shared<CRecordingLogicHelpMessageWindow>(L"help", &journal);
        logic.m_pHintMenu = std::make_shared<CRecordingLogicHintMenu>(&journal);
        logic.m_pDialogManager = std::make_shared<CLogicJournalDialogs>(&journal);
        logic.m_pEpisod = std::make_unique<CJournalEpisode>(&journal);
        g_arLevels.push_back(new CJournalLevel(L"a", &journal));
        g_arLevels.push_back(new CJournalLevel(L"b", &journal));
        g_arLevels[0]->m_pEpisode = logic.m_pEpisod.get();
        logic.m_Roliki[L"intro"] = std::make_shared<CLogicJournalRolik>(&journal);
        auto listed = std::make_unique<CRecordingLogicRegionForm>(&journal);
        listed->file = L"listed";
        logic.m_RegionForms[L"a"] = std::move(listed);
        auto extra = std::make_unique<CRecordingLogicRegionForm>(&journal);
        extra->file = L"extra";
        logic.m_ExtraRegionForms.push_back(std::move(extra));
    }
    void TearDown() override { logic.Clear(); }

    std::vector<std::wstring> journal;
    std::shared_ptr<CRecordingLogicGamePanel> panel;
    CLogic logic;
};

TEST_F(LogicTest, StartsEmptyAndAnswersNothingWithoutAPanel)
{
    EXPECT_EQ(logic.m_CurrentStep, -1);
    EXPECT_EQ(logic.m_StepState, 0x0fffffff);
    EXPECT_EQ(logic.m_GamePart, 0);
    EXPECT_EQ(logic.m_FadeMode, 0);
    EXPECT_FALSE(logic.m_bGameRunning);
    EXPECT_EQ(logic.GetMap(), nullptr);
    EXPECT_EQ(logic.GetBookKSMove(), nullptr);
    EXPECT_EQ(logic.GetTaskMove(), nullptr);
    EXPECT_EQ(logic.GetCollectionMove(), nullptr);
    EXPECT_EQ(logic.GetGhostObjectMove(), nullptr);
    EXPECT_EQ(logic.FindRolik(L"intro"), nullptr);

    // Before the first game the walks visit nothing.
    EXPECT_TRUE(logic.ReInitInterface());
    EXPECT_TRUE(logic.ReInitChangeFovInterface());
    EXPECT_TRUE(logic.ReLoadTexts());
    EXPECT_TRUE(journal.empty());

    // With a panel the side windows come from it.
    logic.m_pGamePanel = panel = std::make_shared<CRecordingLogicGamePanel>(L"panel", &journal);
    std::vector<std::wstring> noticeJournal;
    panel->taskMove = std::make_shared<CRecordingSceneTaskMove>(noticeJournal);
    EXPECT_EQ(logic.GetTaskMove(), panel->taskMove);
    EXPECT_EQ(logic.GetBookKSMove(), nullptr);

    // Cut-scenes are found by their exact name.
    auto rolik = std::make_shared<CBaseRolik>();
    logic.m_Roliki[L"intro"] = rolik;
    EXPECT_EQ(logic.FindRolik(L"intro"), rolik);
    EXPECT_EQ(logic.FindRolik(L"Intro"), nullptr);
}

TEST_F(LogicTest, WalksVisitTheInterfaceInTheirOrder)
{
    Fill();
    const std::vector<std::wstring> reInit = {
        L"ReInit panel",     L"ReInit map",     L"ReInit diary",       L"ReInit help",
        L"ReInitForms hint", L"ReInit dialogs", L"ReInit scene a",     L"ReInit scene b",
        L"ReInit rolik",     L"ReInit episode", L"ReInit form listed",
    };
    EXPECT_TRUE(logic.ReInitInterface());
    EXPECT_EQ(journal, reInit);

    journal.clear();
    const std::vector<std::wstring> fov = {
        L"ReInitChangeFov panel",       L"ReInitChangeFov map",     L"ReInitChangeFov diary",
        L"ReInitChangeFov help",        L"ReInitChangeFov dialogs", L"ReInitChangeFov scene a",
        L"ReInitChangeFov scene b",     L"ReInitChangeFov rolik",   L"ReInitChangeFov episode",
        L"ReInitChangeFov form listed",
    };
    EXPECT_TRUE(logic.ReInitChangeFovInterface());
    EXPECT_EQ(journal, fov);

    journal.clear();
    const std::vector<std::wstring> texts = {
        L"ReLoadTexts dialogs", L"ReLoadTexts scene a", L"ReLoadTexts scene b", L"ReLoadTexts rolik",
        L"ReInit form listed",  L"ReLoadTexts panel",   L"ReLoadTexts map",     L"ReLoadTexts diary",
        L"ReLoadTexts help",    L"ReLoadTexts hint",
    };
    EXPECT_TRUE(logic.ReLoadTexts());
    EXPECT_EQ(journal, texts);
}

TEST_F(LogicTest, ReLoadTextsResolvesOnlyReferencesWithAKey)
{
    qorgame::SInitInfoKeyText key;
    wcscpy(key.m_KeyText, L"Items");
    wcscpy(key.m_NameText, L"lamp");
    const std::wstring resolved = qorgame::CGlobalTextManagerGetInstance()->GetText(key);

    SPredmetPush push;
    push.KeyTextPanel = key;
    push.TextPanel = L"old";
    push.TextLevelHint = L"kept";
    logic.m_PredmetsPush[L"p"] = push;
    SHogPredmet hog;
    hog.KeyText = key;
    hog.Text = L"old";
    logic.m_HogPredmets[L"h"] = hog;
    SPredmetBack back;
    back.TextPanel = L"kept";
    logic.m_PredmetsBack[L"b"] = back;

    logic.ReLoadTexts();
    EXPECT_EQ(logic.m_PredmetsPush[L"p"].TextPanel, resolved);
    EXPECT_EQ(logic.m_PredmetsPush[L"p"].TextLevelHint, L"kept");
    EXPECT_EQ(logic.m_HogPredmets[L"h"].Text, resolved);
    EXPECT_EQ(logic.m_PredmetsBack[L"b"].TextPanel, L"kept");
}

TEST_F(LogicTest, ClearDropsEverythingWithTheEpisodeBeforeTheScenes)
{
    Fill();
    logic.m_Steps.resize(2);
    logic.m_CurrentStep = 1;
    logic.m_CurrentEpisodeName = L"ep";
    logic.m_Episodes[L"ep"] = std::make_unique<SEpisodInfo>();
    logic.m_PredmetsFind[L"f"] = SPredmetFind();
    logic.m_PredmetsRegion[L"r"] = SPredmetRegion();
    std::weak_ptr<CRecordingLogicGamePanel> watched = panel;
    panel.reset();

    logic.Clear();
    // The windows go first, so the episode has no window left to unbind; the scenes lose their link to the episode
    // before it goes.
    const std::vector<std::wstring> expected = {
        L"Deleted episode", L"Deleted scene a", L"Deleted scene b", L"Deleted form listed", L"Deleted form extra",
    };
    EXPECT_EQ(journal, expected);
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(logic.m_pMap, nullptr);
    EXPECT_EQ(logic.m_pHintMenu, nullptr);
    EXPECT_EQ(logic.m_pDialogManager, nullptr);
    EXPECT_TRUE(g_arLevels.empty());
    EXPECT_TRUE(logic.m_RegionForms.empty());
    EXPECT_TRUE(logic.m_ExtraRegionForms.empty());
    EXPECT_TRUE(logic.m_Steps.empty());
    EXPECT_TRUE(logic.m_Episodes.empty());
    EXPECT_TRUE(logic.m_PredmetsFind.empty());
    EXPECT_TRUE(logic.m_PredmetsRegion.empty());
    EXPECT_EQ(logic.m_CurrentStep, -1);
    EXPECT_EQ(logic.m_CurrentEpisodeName, L"");
}

TEST_F(LogicTest, ReleasingTheEpisodeUnbindsTheWindowsAndScenes)
{
    Fill();
    logic.ReleaseEpisod();
    const std::vector<std::wstring> expected = {
        L"Deleted episode",      L"Clear 0 panel",        L"SetEpisod null diary",
        L"SetEpisod null map",   L"SetEpisod null help",
    };
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(g_arLevels[0]->m_pEpisode, nullptr);
}

TEST(LogicLifetime, ASecondLogicReplacesTheFirstAfterItsClear)
{
    std::vector<std::wstring> journal;
    auto first = std::make_unique<playtest::SCurrentLogic>();
    g_arLevels.push_back(new CJournalLevel(L"old", &journal));
    first.reset();
    EXPECT_EQ(journal, std::vector<std::wstring>{L"Deleted scene old"});
    EXPECT_EQ(g_pCurrentLogic, nullptr);
    playtest::SCurrentLogic second;
    EXPECT_EQ(g_pCurrentLogic, second.logic);
    EXPECT_TRUE(g_arLevels.empty());
}

TEST(LogicSceneLink, ScenesSeeTheCurrentLogic)
{
    SetSceneLogicLinkAccessor(GetCurrentLogicSceneLink);
    EXPECT_EQ(GetSceneLogicLink(), nullptr);
    {
        playtest::SCurrentLogic current;
        CSceneLogicLink* link = GetSceneLogicLink();
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->GetGamePanel(), nullptr);
        EXPECT_EQ(link->GetTaskMove(), nullptr);
        EXPECT_FALSE(link->IsLogTextsForSound());

        // A panel that is not also the scenes' panel is not handed to them; its side windows are.
        auto panel = std::make_shared<CRecordingLogicGamePanel>(L"panel", nullptr);
        std::vector<std::wstring> noticeJournal;
        panel->ghostObjectMove = std::make_shared<CRecordingSceneGhostMove>(noticeJournal);
        current.logic->m_pGamePanel = panel;
        EXPECT_EQ(link->GetGamePanel(), nullptr);
        EXPECT_EQ(link->GetGhostObjectMove(), panel->ghostObjectMove.get());

        // The developer's switch makes the cut-scene loader log every subtitle it reads.
        qorcore::DestroyGlobalDebugLogs();
        qorcore::InitAllDebugSystemForConsole();
        qortest::TempDir dir;
        ASSERT_TRUE(qortest::WriteFileBytes(dir / "r.xml", "<Rolik><Text Key=\"k\"/></Rolik>"));
        qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(dir.Wide("").c_str(), qorfile::RESOURCE_ALL);
        for (bool logTexts : {false, true})
        {
            current.logic->m_bLogTextsForSound = logTexts;
            CBaseRolik rolik;
            qortest::LogCapture log;
            rolik.LoadFromXML(L"r.xml", 0);
            const std::string text = log.Text();
            EXPECT_EQ(text.find("FOR_MAKE_SOUND ROLIC TEXT = ") != std::string::npos, logTexts) << text;
        }
        qorfile::GlobalResourcesManagerDestroy();
        qorcore::DestroyGlobalDebugLogs();
    }
    EXPECT_EQ(GetSceneLogicLink(), nullptr);
    SetSceneLogicLinkAccessor(nullptr);
}

} // namespace
