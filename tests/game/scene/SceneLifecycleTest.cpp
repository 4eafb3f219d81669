// The scene's lifecycle: the open hooks, the start and its flags, unload, release and the small lifecycle queries.

#include <gtest/gtest.h>

#include <algorithm>

#include "SceneFixture.h"
#include "app/AppDebugOverlay.h"
#include "app/GameApp.h"
#include "core/DebugLog.h"
#include "gui/GUIForm.h"
#include "gui/GUIListBox.h"
#include "objects/StaticObject3D.h"
#include "saves/InfoPlayer.h"
#include "sound/GManagerAmbientSound.h"
#include "sound/GManagerSound.h"
#include "support/LogCapture.h"
#include "support/SceneLinkFakes.h"

namespace
{

using scenetest::CRecordingBack;
using scenetest::CTrackedObject;
using scenetest::Lines;

bool IsIdentity(const qorgame::Mat4f& m)
{
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            if (m.m[i][j] != (i == j ? 1.0f : 0.0f))
            {
                return false;
            }
        }
    }
    return true;
}

// Every per-visit field away from the value the open hooks give it.
void Dirty(CBaseBack& back)
{
    back.m_bNoBlend = 1;
    back.m_iLock = 3;
    back.m_arDelayedActions.push_back({L"a_later", 1.0f});
    back.m_arEvents = {2, 3};
    back.m_iBusyCount = 2;
    back.m_arItemMenus.push_back({L"key", L"", 1, 2});
    back.m_arHighlights.push_back({});
    back.m_arGlows.push_back({});
    back.m_iDimState = 2;
    back.m_fDimAlpha = 0.5f;
    back.m_fDimMaxAlpha = 0.5f;
    back.m_fDimFactor = 0.5f;
    back.m_iEventOverlayState = 1;
    back.m_fEventOverlayAlpha = 0.5f;
    back.m_arTimedActions.push_back({});
    back.m_bPickFindObjects = 1;
    back.m_iZoomState = 2;
    back.m_fZoomScaleX = 2.0f;
    back.m_fZoomFrameScale = 2.0f;
    back.m_arCameraObjects.push_back({L"object", L"", L"s_a"});
    back.m_arCameraMoves.push_back({});
    back.m_iZoomHintState = 1;
    back.m_fZoomHintTimer = 1.0f;
    back.m_sHintObject = L"s_hint";
    back.m_arRandomSounds.push_back({L"rain", 2});
    back.m_arNamedValues.push_back({L"count", 2.0f});
}

TEST(SceneLifecycle, OpenHooksResetThePerVisitFields)
{
    CRecordingSceneEpisode episode;
    CRecordingBack parent;
    struct Case
    {
        const char* field;
        bool (*holds)(const CBaseBack&);
    };
    const Case cases[] = {
        {"m_matWorld identity", [](const CBaseBack& b) { return IsIdentity(b.m_matWorld); }},
        {"m_bNoBlend 0", [](const CBaseBack& b) { return b.m_bNoBlend == 0; }},
        {"m_iLock 0", [](const CBaseBack& b) { return b.m_iLock == 0; }},
        {"m_arDelayedActions empty", [](const CBaseBack& b) { return b.m_arDelayedActions.empty(); }},
        {"m_arEvents empty", [](const CBaseBack& b) { return b.m_arEvents.empty(); }},
        {"m_iBusyCount 0", [](const CBaseBack& b) { return b.m_iBusyCount == 0; }},
        {"m_arItemMenus empty", [](const CBaseBack& b) { return b.m_arItemMenus.empty(); }},
        {"m_arHighlights empty", [](const CBaseBack& b) { return b.m_arHighlights.empty(); }},
        {"m_arGlows empty", [](const CBaseBack& b) { return b.m_arGlows.empty(); }},
        {"m_iDimState 0", [](const CBaseBack& b) { return b.m_iDimState == 0; }},
        {"dim alphas 1", [](const CBaseBack& b)
         { return b.m_fDimAlpha == 1.0f && b.m_fDimMaxAlpha == 1.0f && b.m_fDimFactor == 1.0f; }},
        {"m_iEventOverlayState 0", [](const CBaseBack& b) { return b.m_iEventOverlayState == 0; }},
        {"m_fEventOverlayAlpha 1", [](const CBaseBack& b) { return b.m_fEventOverlayAlpha == 1.0f; }},
        {"m_arTimedActions empty", [](const CBaseBack& b) { return b.m_arTimedActions.empty(); }},
        {"m_bPickFindObjects 0", [](const CBaseBack& b) { return b.m_bPickFindObjects == 0; }},
        {"m_iZoomState 0", [](const CBaseBack& b) { return b.m_iZoomState == 0; }},
        {"zoom scales 1", [](const CBaseBack& b) { return b.m_fZoomScaleX == 1.0f && b.m_fZoomFrameScale == 1.0f; }},
        {"camera lists empty",
         [](const CBaseBack& b) { return b.m_arCameraObjects.empty() && b.m_arCameraMoves.empty(); }},
        {"zoom hint 0", [](const CBaseBack& b) { return b.m_iZoomHintState == 0 && b.m_fZoomHintTimer == 0.0f; }},
        {"m_sHintObject empty", [](const CBaseBack& b) { return b.m_sHintObject.empty(); }},
    };

    CRecordingBack back;
    Dirty(back);
    EXPECT_TRUE(back.OpenBack(&episode, &parent));
    for (const Case& c : cases)
    {
        EXPECT_TRUE(c.holds(back)) << "OpenBack " << c.field;
    }
    EXPECT_EQ(back.m_pEpisode, &episode);
    EXPECT_EQ(back.m_pParent, &parent);
    EXPECT_TRUE(back.m_arRandomSounds.empty());
    EXPECT_TRUE(back.m_arNamedValues.empty());

    // The second hook keeps the random sounds and the named values.
    Dirty(back);
    EXPECT_TRUE(back.OpenBackKeepSounds(&episode, nullptr));
    for (const Case& c : cases)
    {
        EXPECT_TRUE(c.holds(back)) << "OpenBackKeepSounds " << c.field;
    }
    EXPECT_EQ(back.m_pParent, nullptr);
    ASSERT_EQ(back.m_arRandomSounds.size(), 1u);
    EXPECT_EQ(back.m_arRandomSounds[0].name, L"rain");
    ASSERT_EQ(back.m_arNamedValues.size(), 1u);
    EXPECT_EQ(back.m_arNamedValues[0].value, 2.0f);

    // The third binds nothing.
    Dirty(back);
    back.OpenBackAlone();
    EXPECT_EQ(back.m_pEpisode, nullptr);
    EXPECT_EQ(back.m_pParent, nullptr);
    EXPECT_TRUE(back.m_arRandomSounds.empty());
    EXPECT_TRUE(back.m_arEvents.empty());
}

TEST(SceneLifecycle, StartResetsTheSceneAndTakesThePanelObjects)
{
    CRecordingSceneLogic logic;
    qorgame::CStaticObject3D dim, subDim;
    CTrackedObject zoomFrame(L"zoom", nullptr), overlay(L"overlay", nullptr);
    logic.panel.dimLayer = &dim;
    logic.panel.subSceneDimLayer = &subDim;
    logic.panel.zoomFrame = &zoomFrame;
    logic.panel.eventOverlay = &overlay;
    zoomFrame.SetRender2D(true);

    CRecordingBack back(&logic.journal);
    Dirty(back);
    back.m_iSkipTarget = 4;
    back.m_bShowAllTriangles = 1;
    back.m_iSelectedModel = 2;
    back.m_vScrollOffset = qorgame::Vec3f(0, 0, 5);
    back.m_vScrollScale = qorgame::Vec3f(2, 2, 2);
    back.m_fZoom = 3.0f;
    back.m_arPressedObjects = {1};
    back.m_bSelectModel = 1;
    back.m_bMorphCaught = 1;
    back.m_pFirstAmbient = new qorgame::CGManagerAmbientSound();
    back.m_pSecondAmbient = new qorgame::CGManagerAmbientSound();
    back.m_pManagedSounds = new qorgame::CGManagerSound();

    EXPECT_TRUE(back.StartBack(0));

    EXPECT_EQ(back.m_iSkipTarget, -1);
    EXPECT_EQ(back.m_iSelectedModel, -1);
    EXPECT_EQ(back.m_bShowAllTriangles, 0);
    EXPECT_TRUE(IsIdentity(back.m_matWorld));
    EXPECT_TRUE(IsIdentity(back.m_matBase));
    EXPECT_EQ(back.m_vScrollOffset.z, 0.0f);
    EXPECT_EQ(back.m_vScrollScale.x, 1.0f);
    EXPECT_EQ(back.m_fZoom, 1.0f);
    EXPECT_EQ(back.m_fZoomSpeed, 1.0f);
    EXPECT_EQ(back.m_bDrawZoomFrame, 1);
    EXPECT_TRUE(back.m_arEvents.empty());
    EXPECT_TRUE(back.m_arPressedObjects.empty());
    EXPECT_TRUE(back.m_arNamedValues.empty());
    EXPECT_TRUE(back.m_arRandomSounds.empty());
    EXPECT_EQ(back.m_iLock, 0);
    EXPECT_EQ(back.m_bSelectModel, 0);
    EXPECT_EQ(back.m_bMorphCaught, 0);
    // A top scene takes the top dimming layer; the zoom frame is placed and drawn in 3D.
    EXPECT_EQ(back.m_pDimOverlay, &dim);
    EXPECT_EQ(back.m_pZoomFrame, &zoomFrame);
    EXPECT_EQ(back.m_pEventOverlay, &overlay);
    EXPECT_EQ(zoomFrame.GetPosition3D().y, 250.0f);
    EXPECT_FALSE(zoomFrame.GetRender2D());

    const std::vector<std::wstring> expected = {
        L"ClearTip 0",
        L"IsScrollAllowed",
        L"GetDimLayer",
        L"GetZoomFrame",
        L"GetEventOverlay",
        L"SetCameraObjectsAlpha 1",
        L"ResetObjectStates",
        L"ResetFades",
        L"HideInfoObjects",
        L"RestoreSavedStates",
        L"ShowInfoObjects 1",
        L"SetRender2DAll 1",
        L"RunActionPr a_global_ambient",
    };
    EXPECT_EQ(logic.journal, expected);

    // A sub-scene takes the sub-scene layer.
    CRecordingBack parent;
    back.m_pParent = &parent;
    back.StartBack(0);
    EXPECT_EQ(back.m_pDimOverlay, &subDim);
}

TEST(SceneLifecycle, StartFlagsAndScrollLock)
{
    struct Case
    {
        const char* what;
        int32_t flags;
        bool hasPanel;
        uint8_t scrollAllowed;
        // Expected.
        bool keepsMiniGame;
        bool restarts;
        int32_t topRenderOfZero;
        uint8_t scrollLock;
    };
    const Case cases[] = {
        {"flags 0", 0, true, 0, true, false, 0, 1},
        {"flags 4", 4, true, 0, false, true, 2, 1},
        {"flags 2", 2, true, 0, false, true, 0, 1},
        // The lock follows the panel's scroll query; without a panel it stays on.
        {"scroll allowed", 0, true, 1, true, false, 0, 0},
        {"no panel", 0, false, 1, true, false, 0, 1},
    };
    for (const Case& c : cases)
    {
        CRecordingSceneLogic logic;
        logic.hasPanel = c.hasPanel;
        logic.panel.scrollAllowed = c.scrollAllowed;
        CRecordingBack back(&logic.journal);
        back.m_sMiniGameName = L"mg_puzzle";
        back.AddRecord(L"s_zero");
        back.AddRecord(L"s_three").m_iTopRender = 3;

        back.StartBack(c.flags);

        EXPECT_EQ(back.m_sMiniGameName.empty(), !c.keepsMiniGame) << c.what;
        EXPECT_EQ(Lines(logic.journal, {L"OnRestart"}).size(), c.restarts ? 1u : 0u) << c.what;
        EXPECT_EQ(back.m_arObjects[0].m_iTopRender, c.topRenderOfZero) << c.what;
        EXPECT_EQ(back.m_arObjects[1].m_iTopRender, 3) << c.what;
        EXPECT_EQ(back.m_bScrollLock, c.scrollLock) << c.what;
        // Without the real-entry flag only the global ambience runs.
        EXPECT_EQ(Lines(logic.journal, {L"RunActionPr"}), std::vector<std::wstring>{L"RunActionPr a_global_ambient"})
            << c.what;
        EXPECT_TRUE(Lines(logic.journal, {L"RefreshMarks"}).empty()) << c.what;
        // OnRestart comes last of the recorded calls.
        if (c.restarts)
        {
            EXPECT_EQ(logic.journal.back(), L"OnRestart") << c.what;
        }
    }
}

// Starts that read the current profile; each begins and ends with a cleared profile.
class SceneStart : public ::testing::Test
{
protected:
    void SetUp() override { qorgame::GetCurrentPlayer().Clear(); }
    void TearDown() override { qorgame::GetCurrentPlayer().Clear(); }

    static qorgame::SLogicInfo& Logic() { return qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo; }
    static int32_t MapState(const std::wstring& name)
    {
        for (const qorgame::SMapLevel& level : qorgame::GetCurrentPlayer().GetCurrentEpisode().MapLevels)
        {
            if (level.Name == name)
            {
                return level.State;
            }
        }
        return -1;
    }
};

TEST_F(SceneStart, RealEntryRunsTheStartActionsAndTheFirstEntry)
{
    struct Case
    {
        const char* what;
        int32_t flags;
        int32_t beg;
        int32_t backBegResult;
        bool hasMap;
        // Expected: the actions run after the global ambience, the counter and map state after, the map refresh.
        std::vector<std::wstring> actions;
        int32_t begAfter;
        int32_t mapState;
        bool refreshed;
    };
    const std::vector<std::wstring> start = {L"RunActionPr a_global_ambient", L"RunActionPr a_back_start",
                                             L"RunActionPr a_after_win_f2p_zone"};
    std::vector<std::wstring> withBeg = start;
    withBeg.push_back(L"RunActionPr a_back_beg");
    const Case cases[] = {
        // A pending first entry runs and is counted when the run does not consume it.
        {"pending, run goes on", 1, 1, 1, true, withBeg, 0, 2, true},
        {"pending, flags 5", 5, 1, 1, true, withBeg, 0, 2, true},
        // A run that consumes the start leaves the entry pending.
        {"pending, run consumed", 1, 1, 0, true, withBeg, 1, 2, true},
        // Nothing pending: no first-entry action, the map state stays; the map still refreshes.
        {"done", 1, 0, 1, true, start, 0, 0, true},
        {"no map window", 1, 1, 1, false, withBeg, 0, 2, false},
        // Without the real-entry flag nothing of it runs.
        {"flags 0", 0, 1, 1, true, {L"RunActionPr a_global_ambient"}, 1, 0, false},
    };
    for (const Case& c : cases)
    {
        qorgame::GetCurrentPlayer().Clear();
        Logic().backCounters[L"e8back_5.xml"].Beg = c.beg;
        qorgame::GetCurrentPlayer().AddMapLevel(L"e8back_5", 0);
        CRecordingSceneLogic logic;
        logic.hasMap = c.hasMap;
        CRecordingBack back(&logic.journal);
        back.SetName(L"e8back_5.xml");
        back.backBegResult = c.backBegResult;

        back.StartBack(c.flags);

        EXPECT_EQ(Lines(logic.journal, {L"RunActionPr"}), c.actions) << c.what;
        EXPECT_EQ(Logic().backCounters[L"e8back_5.xml"].Beg, c.begAfter) << c.what;
        EXPECT_EQ(MapState(L"e8back_5"), c.mapState) << c.what;
        const std::vector<std::wstring> refresh = Lines(logic.journal, {L"RefreshMarks"});
        EXPECT_EQ(refresh.size(), c.refreshed ? 1u : 0u) << c.what;
        if (c.refreshed)
        {
            // The map refreshes after the first entry and before the restart hook.
            auto at = std::find(logic.journal.begin(), logic.journal.end(), L"RefreshMarks");
            auto beg = std::find(logic.journal.begin(), logic.journal.end(), L"RunActionPr a_after_win_f2p_zone");
            EXPECT_LT(beg, at) << c.what;
            EXPECT_EQ(*(at + 1), L"OnRestart") << c.what;
        }
    }
}

TEST_F(SceneStart, FoundMorphsAndCollectedItemsStayHidden)
{
    qorgame::GetCurrentPlayer().MorphItems = {L"e8b4", L"e8b5"};
    qorgame::GetCurrentPlayer().CollectionItems = {L"key", L"coin"};
    CRecordingBack back;
    back.SetName(L"e8back_5.xml");
    back.StartBack(0);
    const std::vector<std::wstring> expected = {
        L"SetObjectVisible s_morf_01 0 '' 0",       L"SetObjectVisible s_ten_morf_01 0 '' 0",
        L"SetObjectVisible s_ten_morf_02 0 '' 0",   L"SetObjectVisible s_mebel_morf_01 0 '' 0",
        L"SetObjectVisible s_mebel_morf_02 0 '' 0", L"SetObjectVisible s_key 0 '' 0",
        L"SetObjectVisible s_mebel_key 0 '' 0",     L"SetObjectVisible s_ten_key 0 '' 0",
        L"SetObjectVisible s_coin 0 '' 0",          L"SetObjectVisible s_mebel_coin 0 '' 0",
        L"SetObjectVisible s_ten_coin 0 '' 0",
    };
    EXPECT_EQ(Lines(*back.journal, {L"SetObjectVisible"}), expected);

    // Another scene's id hides no morph.
    CRecordingBack other;
    other.SetName(L"e8back_50.xml");
    qorgame::GetCurrentPlayer().CollectionItems.clear();
    other.StartBack(0);
    EXPECT_TRUE(Lines(*other.journal, {L"SetObjectVisible"}).empty());
}

TEST(SceneLifecycle, UnLoadKeepsTheTableAndReleaseEmptiesIt)
{
    qorcore::InitAllDebugSystemForConsole();
    CRecordingSceneLogic logic;
    std::vector<std::wstring>& journal = logic.journal;
    CTrackedObject formWidget(L"w_button", &journal);
    qorgame::CStaticObject3D mask;
    CTrackedObject zoomFrame(L"zoom", nullptr);
    {
        CRecordingBack back(&journal);
        SBackObject& a = back.AddRecord(L"s_a", L"t_a");
        a.m_pModel = new CTrackedObject(L"s_a", &journal);
        a.m_pTriangle = new CTrackedObject(L"t_a", &journal);
        a.m_pTruncateModel = &mask;
        SBackObject& form = back.AddRecord(L"w_button");
        form.m_pModel = &formWidget;
        form.m_bFormObject = 1;
        back.m_mapInfo[L"find"].push_back({L"s_a", 0, -1});
        back.m_bXmlLoaded = back.m_bModelsLoaded = back.m_bObjectsLoaded = 1;
        back.m_bSelectModel = 1;
        back.m_pFirstAmbient = new qorgame::CGManagerAmbientSound();
        back.m_pSecondAmbient = new qorgame::CGManagerAmbientSound();
        back.m_pManagedSounds = new qorgame::CGManagerSound();
        back.m_sMiniGameName = L"mg_puzzle";

        qortest::LogCapture log;
        EXPECT_TRUE(back.UnLoad(0x10001));
        const std::string text = log.Text();
        EXPECT_NE(text.find("Started, but not finished minigame mg_puzzle"), std::string::npos) << text;
        EXPECT_EQ(back.m_sMiniGameName, L"mg_puzzle");

        // The panel hears of the object before it goes; the form's widget stays.
        const std::vector<std::wstring> unloaded = {L"ForgetObject s_a", L"Deleted s_a", L"Deleted t_a"};
        EXPECT_EQ(Lines(journal, {L"ForgetObject", L"Deleted"}), unloaded);
        EXPECT_EQ(back.m_arObjects[0].m_pModel, nullptr);
        EXPECT_EQ(back.m_arObjects[0].m_pTriangle, nullptr);
        EXPECT_EQ(back.m_arObjects[0].m_pTruncateModel, nullptr);
        EXPECT_EQ(back.m_arObjects[1].m_pModel, &formWidget);
        EXPECT_EQ(back.m_bModelsLoaded, 0);
        EXPECT_EQ(back.m_bObjectsLoaded, 0);
        EXPECT_EQ(back.m_bXmlLoaded, 1);
        EXPECT_EQ(back.m_bSelectModel, 0);
        // Table, maps, logic info, form and sound groups survive.
        EXPECT_EQ(back.m_arObjects.size(), 2u);
        EXPECT_EQ(back.m_mapModels.size(), 2u);
        EXPECT_EQ(back.m_mapTriangles.size(), 1u);
        EXPECT_EQ(back.m_mapInfo.size(), 1u);
        EXPECT_NE(back.m_pForm, nullptr);
        EXPECT_NE(back.m_pFirstAmbient, nullptr);
        EXPECT_NE(back.m_pManagedSounds, nullptr);

        // A later release deletes nothing twice and empties the rest.
        journal.clear();
        back.AddRecord(L"s_b").m_pModel = new CTrackedObject(L"s_b", &journal);
        CRecordingSceneEpisode episode;
        back.m_pEpisode = &episode;
        back.m_arFades.push_back({});
        back.m_arEvents = {3};
        back.m_arCameraObjects.push_back({});
        back.m_pZoomFrame = &zoomFrame;
        EXPECT_TRUE(back.Release(0));
        EXPECT_EQ(Lines(journal, {L"ForgetObject", L"Deleted"}),
                  (std::vector<std::wstring>{L"ForgetObject s_b", L"Deleted s_b"}));
        EXPECT_TRUE(back.m_arObjects.empty());
        EXPECT_TRUE(back.m_mapModels.empty() && back.m_mapTriangles.empty());
        EXPECT_TRUE(back.m_mapInfo.empty() && back.m_mapInfoKusok.empty());
        EXPECT_TRUE(back.m_arFades.empty() && back.m_arEvents.empty() && back.m_arCameraObjects.empty());
        EXPECT_EQ(back.m_pEpisode, nullptr);
        EXPECT_EQ(back.m_pZoomFrame, nullptr);
        EXPECT_EQ(back.m_pFirstAmbient, nullptr);
        EXPECT_EQ(back.m_pSecondAmbient, nullptr);
        EXPECT_EQ(back.m_pManagedSounds, nullptr);
        // Only a new load refills the table.
        EXPECT_EQ(back.m_bXmlLoaded, 1);
        journal.clear();
    }
    // The destructor's release found nothing left to delete.
    EXPECT_TRUE(Lines(journal, {L"ForgetObject", L"Deleted"}).empty());
}

TEST(SceneLifecycle, SmallLifecycleOperations)
{
    CRecordingBack back;
    // The queue is empty only with no events and no timed actions.
    EXPECT_TRUE(back.IsQueueEmpty());
    back.m_arEvents = {2};
    EXPECT_FALSE(back.IsQueueEmpty());
    back.m_arEvents.clear();
    back.m_arTimedActions.push_back({});
    EXPECT_FALSE(back.IsQueueEmpty());

    // Re-init ends in the restart hook; texts reload on the form; the refresh rebuilds from the saves.
    EXPECT_TRUE(back.ReInit());
    back.ReLoadTexts();
    EXPECT_TRUE(back.RefreshObjects(0));
    back.StopAllSounds();
    const std::vector<std::wstring> expected = {
        L"OnRestart",  L"HideInfoObjects",   L"RestoreSavedStates",      L"ShowInfoObjects 0",
        L"StopSounds", L"StopAmbientSounds", L"StopSecondAmbientSounds",
    };
    EXPECT_EQ(*back.journal, expected);

    // Without a form both are skipped.
    delete back.m_pForm;
    back.m_pForm = nullptr;
    back.journal->clear();
    EXPECT_TRUE(back.ReInit());
    back.ReLoadTexts();
    EXPECT_EQ(*back.journal, std::vector<std::wstring>{L"OnRestart"});
}

// A debug list that counts the frames that update it: the application updates it only while the list is enabled.
class CCountingDebugList : public qorgame::CGUIListBox
{
public:
    int32_t Update(float, qorgame::CMouseCursor*) override
    {
        ++updates;
        return 0;
    }
    int updates = 0;
};

TEST(SceneLifecycle, StartAndUnLoadTakeTheDebugListDown)
{
    struct Case
    {
        const char* what;
        void (*run)(CBaseBack&);
    };
    const Case cases[] = {
        {"start", [](CBaseBack& back) { back.StartBack(0); }},
        {"unload", [](CBaseBack& back) { back.UnLoad(0); }},
    };
    for (const Case& c : cases)
    {
        CGameApp* app = CGameApp::GetInstance();
        auto* list = new CCountingDebugList();
        g_pDebugListBox = list;
        list->AddLine(L"s_lamp", -1);
        list->AddLine(L"s_door", -1);
        app->SetDebugListEnabled(true);
        app->UpdateDebugList(0.0f);
        ASSERT_EQ(list->updates, 1) << c.what;

        CRecordingSceneLogic logic;
        CRecordingBack back(&logic.journal);
        c.run(back);

        EXPECT_EQ(list->GetLineCount(), 0) << c.what;
        app->UpdateDebugList(0.0f);
        EXPECT_EQ(list->updates, 1) << c.what;
        // The application's release deletes the list.
        CGameApp::ReleaseInstance();
        EXPECT_EQ(g_pDebugListBox, nullptr) << c.what;
    }
}

} // namespace
