// The level's passes: the top scene's update with its region close and completion, the event queue's rule, the
// zoom and pan input, the start-of-update hook and the drawing order.

#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "SceneFixture.h"
#include "input/BaseInputGamepad.h"
#include "input/InputMouseWinClassic.h"
#include "saves/InfoPlayer.h"
#include "support/SceneLinkFakes.h"

namespace
{

using leveltest::CLevelTestButton;
using leveltest::CLevelTestModel;
using leveltest::CRecordingLevel;
using scenetest::Lines;

class LevelPasses : public ::testing::Test
{
protected:
    void SetUp() override { qorgame::GetCurrentPlayer().Clear(); }
    void TearDown() override
    {
        qorcore::GlobalGamepadDestroy();
        qorcore::GlobalMouseDestroy();
        qorgame::GetCurrentPlayer().Clear();
    }

    // A region of type 1 with its close button, opened on the episode.
    void MakeRegion(CRecordingLevel& level)
    {
        level.OpenBack(&episode, nullptr);
        level.m_nRegionType = 1;
        level.m_bIsRegion = true;
        level.m_pCloseButton = &close;
        level.m_nRegionState = 1;
    }

    CRecordingSceneLogic logic;
    CRecordingSceneEpisode episode;
    CLevelTestButton close;
};

STimedAction LevelPassesDelayed(const std::wstring& owner)
{
    STimedAction entry;
    entry.action.par2 = owner;
    return entry;
}

TEST_F(LevelPasses, TheTopRegionClosesAsThePlayerAsks)
{
    struct Case
    {
        const char* name;
        uint32_t button;
        bool gamepadBack;
        bool handEmpty;
        std::vector<int32_t> events;
        std::vector<std::wstring> delayedOwners;
        bool request;
        const wchar_t* hint;
        bool busy;
        int32_t result;
    };
    const std::vector<Case> cases = {
        {"button", 0x10, false, true, {}, {}, false, L"", false, 1},
        {"button while this scene's own delayed work runs",
         0x10,
         false,
         true,
         {},
         {L"e8back_5.xml"},
         false,
         L"",
         false,
         1},
        {"button while another scene's delayed action waits",
         0x10,
         false,
         true,
         {},
         {L"e8back_1.xml"},
         false,
         L"",
         false,
         0},
        {"button while an event runs", 0x10, false, true, {3}, {}, false, L"", false, 0},
        {"request even with events queued", 0, false, true, {3, 6}, {L"e8back_1.xml"}, true, L"", false, 1},
        {"gamepad back with an empty hand", 0, true, true, {}, {}, false, L"", false, 1},
        {"gamepad back with an item held", 0, true, false, {}, {}, false, L"", false, 0},
        {"the hint that asks to close", 0x10, false, true, {12}, {}, false, L"hint_region_close", false, 1},
        {"another hint", 0x10, false, true, {12}, {}, false, L"hint_other", false, 0},
        {"a busy cursor", 0x10, false, true, {}, {}, false, L"", true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        logic.journal.clear();
        logic.hintMenu.calls.clear();
        episode.calls.clear();
        logic.hasHintMenu = true;
        logic.hintMenu.currentHint = c.hint;
        logic.panel.heldItem = c.handEmpty ? L"" : L"key";
        logic.panel.cursorBusy = c.busy;
        close.event = c.button;
        qorcore::GlobalGamepadDestroy();
        if (c.gamepadBack)
        {
            qorcore::CGlobalGamepadGetInstance()->Init(1);
            qorcore::CGlobalGamepadGetInstance()->SetStateButton(2, 4, true);
        }
        CRecordingLevel level;
        MakeRegion(level);
        level.StartBack(0);
        logic.hintMenu.calls.clear();
        // Something is left to do, so the region never reports completion here.
        level.mouseLeft = 1;
        level.m_arEvents = c.events;
        for (const std::wstring& owner : c.delayedOwners)
        {
            level.m_arTimedActions.push_back(LevelPassesDelayed(owner));
        }
        level.m_bCloseRequest = c.request;
        level.journal.clear();

        EXPECT_EQ(level.UpdateActive(0.1f, nullptr, false), c.result);
        const bool closed = c.result == 1;
        EXPECT_EQ(level.m_nRegionState, closed ? 3 : 1);
        EXPECT_FALSE(level.m_bCloseRequest);
        EXPECT_EQ(Lines(episode.calls, {L"RunAction a_delete_hint_region_close"}).size(), closed ? 1u : 0u);
        EXPECT_EQ(Lines(logic.journal, {L"HideHints"}).size(), closed ? 1u : 0u);
        // A close ends the frame's update at once.
        EXPECT_EQ(Lines(level.journal, {L"UpdatePicking"}).size(), closed ? 0u : 1u);
        // The hint close resets the hint menu; a region that stays open goes on updating it.
        const bool hintClose = closed && std::wstring(c.hint) == L"hint_region_close";
        std::vector<std::wstring> hintCalls;
        if (hintClose)
        {
            hintCalls = {L"ClearDisplayQueue", L"ResetChild", L"SetShown 0"};
        }
        else if (!closed)
        {
            hintCalls = {L"Update"};
        }
        EXPECT_EQ(logic.hintMenu.calls, hintCalls);
    }
}

TEST_F(LevelPasses, EventsThatHoldInputBackAndTheOpeningEventEnds)
{
    struct Case
    {
        std::vector<int32_t> events;
        bool input;
        bool popped;
    };
    const std::vector<Case> cases = {
        {{}, true, false},   {{3}, true, false},   {{13}, true, false}, {{2}, false, false},   {{6}, false, false},
        {{8}, false, false}, {{12}, false, false}, {{4}, true, true},   {{4, 9}, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "events " << c.events.size() << " head "
                                        << (c.events.empty() ? 0 : c.events.front()));
        // A begun scene, with what holds each event at the head in the game: a delayed action that waits behind
        // event 3, the hint menu that shows the message of event 12.
        logic.hasHintMenu = true;
        CRecordingLevel level;
        level.OpenBack(&episode, nullptr);
        level.StartBack(0);
        level.m_arEvents = c.events;
        if (!c.events.empty() && c.events.front() == 3)
        {
            level.m_arDelayedActions.push_back({L"a_later", 5.0f});
        }
        level.journal.clear();
        level.UpdateActive(0.1f, nullptr, false);
        EXPECT_EQ(Lines(level.journal, {L"UpdateZoomInput"}).size(), c.input ? 1u : 0u);
        EXPECT_EQ(Lines(level.journal, {L"PopEvent"}).size(), c.popped ? 1u : 0u);
    }
    // The top scene of type "global" takes no input at all.
    episode.topGlobal = true;
    CRecordingLevel level;
    level.OpenBack(&episode, nullptr);
    level.UpdateActive(0.1f, nullptr, false);
    EXPECT_TRUE(Lines(level.journal, {L"UpdateZoomInput"}).empty());
}

TEST_F(LevelPasses, ARegionWithNothingLeftReportsCompletion)
{
    struct Case
    {
        const char* name;
        bool region;
        bool alwaysActive;
        int32_t mouseLeft;
        std::vector<int32_t> events;
        int32_t dimState;
        int32_t result;
    };
    const std::vector<Case> cases = {
        {"done", true, false, 0, {}, 0, 3},
        {"done under a shown dim", true, false, 0, {}, 2, 3},
        {"always active", true, true, 0, {}, 0, 0},
        {"a mouse object left (counted three times)", true, false, 1, {}, 0, 0},
        {"an event runs", true, false, 0, {3}, 0, 0},
        {"the dim still fades", true, false, 0, {}, 1, 0},
        {"a plain scene", false, false, 0, {}, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRecordingLevel level;
        level.OpenBack(&episode, nullptr);
        level.m_bIsRegion = c.region;
        level.m_nRegionType = c.region ? 1 : 0;
        level.m_bAlwaysActive = c.alwaysActive;
        level.mouseLeft = c.mouseLeft;
        level.m_arEvents = c.events;
        if (!c.events.empty() && c.events.front() == 3)
        {
            // The delayed action that keeps event 3 at the head.
            level.m_arDelayedActions.push_back({L"a_later", 5.0f});
        }
        level.m_iDimState = c.dimState;
        EXPECT_EQ(level.UpdateActive(0.1f, nullptr, false), c.result);
    }
    // The logic decides whether the region is over: a region with an End counter above 0 is not.
    CRecordingLevel level;
    level.OpenBack(&episode, nullptr);
    level.m_bIsRegion = true;
    level.m_nRegionType = 1;
    qorgame::SLogicCounter counter;
    counter.End = 1;
    qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.regionCounters[level.GetName()] = counter;
    EXPECT_EQ(level.UpdateActive(0.1f, nullptr, false), 0);
}

TEST_F(LevelPasses, ASecondCameraZoomBehindARunningOneIsDropped)
{
    CRecordingLevel level;
    level.PushEvent(8, false);
    level.PushEvent(8, false);
    level.PushEvent(3, false);
    level.PushEvent(8, false);
    EXPECT_EQ(level.m_arEvents, (std::vector<int32_t>{8, 3}));
    level.m_arEvents = {3};
    level.PushEvent(8, false);
    level.PushEvent(8, false);
    EXPECT_EQ(level.m_arEvents, (std::vector<int32_t>{3, 8, 8}));

    // Idle means no event and no delayed record, whatever the running counts say.
    level.m_arEvents.clear();
    level.m_iBusyCount = 1;
    EXPECT_TRUE(level.IsIdle());
    level.m_arTimedActions.push_back({});
    EXPECT_FALSE(level.IsIdle());
}

TEST_F(LevelPasses, WheelZoomStaysWithinOneAndTwoAroundTheCursor)
{
    qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
    auto wheel = [&](int delta)
    {
        qorcore::SUpdatePointerInfo info{qorcore::kPointerWheel, delta, 0, 0};
        mouse->OnPointer(&info);
        mouse->Update();
    };
    CRecordingLevel level;
    level.OpenBack(&episode, nullptr);
    level.m_vScrollOffset = qorgame::Vec3f(30.0f, 0.0f, -12.0f);

    // One notch is a fifth; the scene point under the cursor (the origin) stays there.
    wheel(120);
    EXPECT_TRUE(level.UpdateZoomInput(0.1f, nullptr));
    EXPECT_FLOAT_EQ(level.m_vScrollScale.x, 1.2f);
    EXPECT_FLOAT_EQ(level.m_vScrollScale.z, 1.2f);
    EXPECT_NEAR(-30.0f * 1.2f + level.m_vScrollOffset.x, 0.0f, 1e-4f);
    EXPECT_NEAR(12.0f * 1.2f + level.m_vScrollOffset.z, 0.0f, 1e-4f);

    wheel(120 * 10);
    level.UpdateZoomInput(0.1f, nullptr);
    EXPECT_FLOAT_EQ(level.m_vScrollScale.x, 2.0f);
    wheel(-120 * 20);
    level.UpdateZoomInput(0.1f, nullptr);
    EXPECT_FLOAT_EQ(level.m_vScrollScale.x, 1.0f);

    // A shown region, a zoom region and a panel that refuses take no wheel.
    struct Case
    {
        const char* name;
        int32_t type;
        bool shown;
        bool panelAllows;
    };
    for (const Case& c :
         {Case{"shown", 0, true, true}, Case{"zoom region", 1, false, true}, Case{"panel refuses", 0, false, false}})
    {
        SCOPED_TRACE(c.name);
        level.m_nRegionType = c.type;
        level.m_bRegionShown = c.shown;
        logic.panel.allowsZoom = c.panelAllows;
        wheel(120);
        EXPECT_FALSE(level.UpdateZoomInput(0.1f, nullptr));
        EXPECT_FLOAT_EQ(level.m_vScrollScale.x, 1.0f);
    }
}

TEST_F(LevelPasses, APanOrAZoomBetweenPressAndReleaseIsNoClick)
{
    struct Case
    {
        const char* name;
        float panX;
        float zoom;
        bool click;
    };
    const std::vector<Case> cases = {
        {"still", 0.0f, 1.0f, true},         {"a small pan", 30.0f, 1.0f, true}, {"a long pan", 41.0f, 1.0f, false},
        {"a small zoom", 0.0f, 1.05f, true}, {"a zoom", 0.0f, 1.15f, false},
    };
    qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRecordingLevel level;
        level.OpenBack(&episode, nullptr);
        // Forced states hold until the next update.
        mouse->Update();
        mouse->SetStateButton(0, 1, true);
        ASSERT_TRUE(mouse->IsButton(0, 1));
        level.UpdateZoomInput(0.1f, nullptr);
        level.m_vScrollOffset.x += c.panX;
        level.m_vScrollScale.x = c.zoom;
        mouse->Update();
        mouse->SetStateButton(0, 4, true);
        ASSERT_TRUE(mouse->IsButton(0, 4));
        level.UpdateZoomInput(0.1f, nullptr);
        EXPECT_EQ(mouse->IsButton(0, 4), c.click);
    }
}

TEST_F(LevelPasses, AtTheStartOfItsUpdateARegionWithNothingLeftIsSolvedInItsParent)
{
    struct Case
    {
        const char* name;
        int32_t type;
        int32_t parentValue;
        bool reachable;
        int32_t stateBefore;
        bool solved;
        bool closedByEpisode = false; // the episode's close of the scene instead of the start of its update
    };
    const std::vector<Case> cases = {
        {"done", 1, 1, false, 1, true},
        {"already completed", 1, 0, true, 4, true},
        {"something to do elsewhere on the map", 1, 1, true, 1, false},
        {"its region object is not active", 1, 3, false, 1, false},
        {"a plain scene", 0, 1, false, 1, false},
        {"done, closed by the episode", 1, 1, false, 0, true, true},
        {"a plain scene closed by the episode", 0, 1, false, 0, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        qorgame::GetCurrentPlayer().Clear();
        qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.SetValue(L"region", L"room", c.parentValue);
        logic.map.reachableActive = c.reachable;
        episode.calls.clear();
        CRecordingLevel level;
        level.OpenBack(&episode, nullptr);
        level.m_nRegionType = c.type;
        level.m_sParentRegionName = L"room";
        level.m_nRegionState = c.stateBefore;
        if (c.closedByEpisode)
        {
            level.CloseBack(L"1");
        }
        else
        {
            level.OnUpdateStart();
        }
        EXPECT_EQ(level.m_nRegionState, c.solved ? 4 : c.stateBefore);
        EXPECT_EQ(episode.calls,
                  c.solved ? std::vector<std::wstring>{L"DelSimpleObject region room"} : std::vector<std::wstring>{});
        const std::wstring close =
            c.type == 0 ? L"RunActionPr close_back_e8back_5.xml" : L"RunActionPr close_region_e8back_5.xml";
        EXPECT_EQ(Lines(level.journal, {L"RunActionPr"}),
                  (std::vector<std::wstring>{L"RunActionPr a_start_update", close}));
        EXPECT_EQ(Lines(level.journal, {L"SkipEvents"}).size(), c.type == 0 ? 1u : 2u);
    }
}

TEST_F(LevelPasses, ScenesDrawInTheirOrder)
{
    struct Case
    {
        const char* name;
        bool region;
        bool dim;
        bool afterPass;
        bool covered;
        std::vector<std::wstring> order;
    };
    const std::vector<Case> cases = {
        {"plain",
         false,
         false,
         false,
         false,
         {L"ClearDrawnAttachments", L"RenderPass 0", L"RenderPass 2", L"RenderSelection", L"RenderDim",
          L"RenderZoomFrame", L"Render", L"RenderPass 1"}},
        {"plain, covered",
         false,
         false,
         false,
         true,
         {L"ClearDrawnAttachments", L"RenderPass 0", L"RenderPass 2", L"RenderSelection", L"RenderDim",
          L"RenderZoomFrame", L"RenderPass 1"}},
        {"region with a dim model",
         true,
         true,
         false,
         false,
         {L"ClearDrawnAttachments", L"RenderDim", L"dim Render", L"RenderPass 0", L"RenderPass 2", L"RenderSelection",
          L"RenderZoomFrame", L"Render", L"RenderPass 1"}},
        {"region with a dim model, window after pass 0",
         true,
         true,
         true,
         false,
         {L"ClearDrawnAttachments", L"RenderDim", L"dim Render", L"RenderPass 0", L"WindowRender", L"RenderPass 2",
          L"RenderSelection", L"RenderZoomFrame", L"Render", L"RenderPass 1"}},
        {"region without a dim model",
         true,
         false,
         true,
         false,
         {L"ClearDrawnAttachments", L"RenderDim", L"WindowRender", L"RenderPass 0", L"RenderPass 2", L"RenderSelection",
          L"RenderZoomFrame", L"Render", L"RenderPass 1"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        logic.journal.clear();
        CRecordingSceneRegionWindow window(logic.journal);
        CRecordingLevel level;
        level.shared = &logic.journal;
        level.m_bIsRegion = c.region;
        if (c.region)
        {
            level.m_pRegionWindow = &window;
        }
        if (c.dim)
        {
            level.m_pDimModel = std::make_unique<CLevelTestModel>(L"dim", &logic.journal);
        }
        level.m_bWindowAfterPass = c.afterPass;
        level.m_bShowAllTriangles = 1;
        level.m_vPortalArrows.push_back({true, 0, -1, 0.0f, 0.0f});
        EXPECT_TRUE(c.covered ? level.RenderCovered() : level.Render());
        EXPECT_EQ(logic.journal, c.order);
        EXPECT_FALSE(level.m_bCovered);
        EXPECT_EQ(level.m_bShowAllTriangles, 1);
        EXPECT_FALSE(level.m_vPortalArrows[0].hovered);
        level.m_pRegionWindow = nullptr;
    }

    CRecordingLevel level;
    level.shared = &logic.journal;
    logic.journal.clear();
    level.RenderOverlay();
    EXPECT_EQ(logic.journal, (std::vector<std::wstring>{L"RenderItemMenu", L"RenderOverlayLayer", L"RenderDialogs",
                                                        L"RenderHint", L"RenderEventOverlay", L"RenderTop"}));
    logic.journal.clear();
    level.RenderOverlayCovered();
    EXPECT_EQ(logic.journal,
              (std::vector<std::wstring>{L"RenderItemMenu", L"RenderDialogs", L"RenderHint", L"RenderEventOverlay"}));
}

TEST_F(LevelPasses, ScenesBelowTheTopAndInTransitionTakeNoInput)
{
    CRecordingLevel level;
    level.shared = &logic.journal;
    level.OpenBack(&episode, nullptr);
    level.m_bIsRegion = true;
    level.m_pCloseButton = &close;
    level.m_bCloseRequest = true;
    level.m_bScrolling = 1;
    level.m_fScrollT = 0.05f;
    level.m_vScrollTo = qorgame::Vec3f(0.0f, 0.0f, -29.0f);
    level.UpdateUnderlying(0.1f, nullptr, false);
    // The scroll ends, the picking runs without picks, and neither the close nor the panel's update happens.
    EXPECT_EQ(level.m_bScrolling, 0);
    EXPECT_FLOAT_EQ(level.m_vScrollOffset.z, -29.0f);
    EXPECT_EQ(Lines(logic.journal, {L"UpdateWorldMatrix", L"UpdatePicking", L"Update", L"UpdateZoomInput"}),
              (std::vector<std::wstring>{L"UpdateWorldMatrix", L"UpdatePicking 1"}));
    EXPECT_TRUE(level.m_bCloseRequest);
    EXPECT_EQ(level.m_nRegionState, 0);

    logic.journal.clear();
    level.UpdateInactive(0.1f, nullptr);
    EXPECT_EQ(Lines(logic.journal, {L"FollowScene", L"Update"}), std::vector<std::wstring>{L"FollowScene"});
    EXPECT_EQ(level.UpdateWhileCovered(0.1f, nullptr), 0);
}

TEST_F(LevelPasses, ModesAndPauseQueries)
{
    CRecordingLevel level;
    const int32_t zone = level.AddRecord(L"s_lamp", L"t_lamp");
    level.m_arObjects[static_cast<size_t>(zone)].m_arModes = {2};
    const int32_t model = level.AddRecord(L"t_lamp");
    level.m_arObjects[static_cast<size_t>(model)].m_arModes = {1, 3};
    level.AddRecord(L"s_box");
    qorgame::GetCurrentPlayer().SceneMode = 2;
    EXPECT_TRUE(level.IsInCurrentMode(L"t_lamp"));
    // A zone outside the mode falls back to the model of the same name.
    qorgame::GetCurrentPlayer().SceneMode = 3;
    EXPECT_TRUE(level.IsInCurrentMode(L"t_lamp"));
    qorgame::GetCurrentPlayer().SceneMode = 4;
    EXPECT_FALSE(level.IsInCurrentMode(L"t_lamp"));
    EXPECT_TRUE(level.IsInCurrentMode(L"s_box"));
    EXPECT_FALSE(level.IsInCurrentMode(L"missing"));

    // Delayed work that must run again restarts the scene, except while the panel's cursor shows one of its own
    // moves.
    level.usefulDelayed = true;
    for (int32_t shape : {0, 2, 6, 11, 12})
    {
        logic.panel.cursorShape = shape;
        EXPECT_EQ(level.MustRestartOnPause(), shape == 0 || shape == 6) << "shape " << shape;
    }
    level.usefulDelayed = false;
    logic.panel.cursorShape = 0;
    EXPECT_FALSE(level.MustRestartOnPause());
}

} // namespace
