// The scene's event queue as tables and timelines (one character per frame), with the busy and lock counts checked
// as the events start and end, and the timed actions: their order, the second pass of a frame, the bound on the
// passes, the flush and the coverage queries. The executor is a recording stand-in that can queue further records.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "SceneDrawFixture.h"
#include "audio/AudioPlatformNull.h"
#include "logic/LogicVocabulary.h"
#include "sound/GameSoundSystem.h"
#include "sound/SoundSystemWinClassic.h"
#include "support/LogCapture.h"
#include "support/SceneLinkFakes.h"

namespace
{

using EvtJournal = std::vector<std::wstring>;

constexpr int32_t kEvtTestTypeAction = 13;

STimedAction EvtTimed(const std::wstring& name, float delay, const std::wstring& owner = L"",
                      int32_t verb = qorgame::LOGIC_VERB_RUN, int32_t type = kEvtTestTypeAction)
{
    STimedAction timed;
    timed.action.verb = verb;
    timed.action.type = type;
    timed.action.par1 = name;
    timed.action.delay = delay;
    timed.actionName = owner;
    return timed;
}

// A scene whose executor writes "Exec <par1> <mode>" into the journal it shares with the episode, queues the records
// of `requeue` for a name it runs (except at once, mode 8), and in collect mode (16) collects the records of
// `collects` for a Run-Action record of that name.
class CEvtBack : public CBaseBack
{
public:
    explicit CEvtBack(EvtJournal* journal) : journal(journal) { SetName(L"e1back.xml"); }
    ~CEvtBack() override
    {
        for (SBackObject& record : m_arObjects)
        {
            record.m_pModel = nullptr;
        }
    }

    bool ExecuteAction(qorgame::SLogicAction& action, int32_t mode, bool rollDelay) override
    {
        if (mode == 16)
        {
            auto found = collects.find(action.par1);
            if (found == collects.end())
            {
                return false;
            }
            m_arCollectedActions.insert(m_arCollectedActions.end(), found->second.begin(), found->second.end());
            return true;
        }
        ++executed;
        journal->push_back(L"Exec " + action.par1 + L" " + std::to_wstring(mode) +
                           (action.time != 0.0f ? L" timed" : L""));
        auto found = requeue.find(action.par1);
        if (mode != 8 && found != requeue.end())
        {
            m_arTimedActions.insert(m_arTimedActions.end(), found->second.begin(), found->second.end());
        }
        return true;
    }

    void AddModel(const std::wstring& name, qorgame::CBaseObject* model)
    {
        SBackObject record;
        record.m_sNameModel = name;
        record.m_pModel = model;
        m_mapModels.emplace(name, static_cast<int32_t>(m_arObjects.size()));
        m_arObjects.push_back(record);
    }

    EvtJournal* journal;
    std::map<std::wstring, std::vector<STimedAction>> requeue;
    std::map<std::wstring, std::vector<qorgame::SLogicAction>> collects;
    int executed = 0;
};

// Its members are public: the cases' set-up functions reach them.
class SceneEvents : public scenedraw::SceneDrawTest
{
public:
    void SetUp() override
    {
        SceneDrawTest::SetUp();
        back.m_pEpisode = &episode;
        back.m_pHintMenu = hintMenu;
        back.m_matBase.Identity();
    }

    // The head event as one character: '.' for none, the digit for 2 to 9, 'T' for 10.
    char Head() const
    {
        if (back.m_arEvents.empty())
        {
            return '.';
        }
        const int32_t code = back.m_arEvents.front();
        return code == 10 ? 'T' : static_cast<char>('0' + code);
    }

    CRecordingSceneLogic logic;
    CRecordingSceneEpisode episode;
    std::shared_ptr<CRecordingSceneHintMenu> hintMenu = std::make_shared<CRecordingSceneHintMenu>();
    CEvtBack back{&episode.calls};
};

// What each event does when it is pushed onto an empty queue, and when it is then ended.
TEST_F(SceneEvents, StartAndEndOfEachEvent)
{
    const struct Case
    {
        const char* what;
        std::function<void(SceneEvents&)> setup;
        int32_t code;
        bool skip;
        // After the push.
        std::vector<int32_t> events;
        int32_t busy;
        int32_t lock;
        // After PopEvent (endSkip) on what is left; nothing when the event ended by itself.
        bool endSkip;
        EvtJournal calls;
        EvtJournal hintCalls;
    } cases[] = {
        // Events that end at once leave the counts as they were.
        {"3 without a delayed action", {}, 3, false, {}, 0, 0, false, {}, {}},
        {"3 skipped",
         [](SceneEvents& t) {
             t.back.m_arDelayedActions.push_back({L"a_wait", 1.0f});
         },
         3,
         true,
         {},
         0,
         0,
         false,
         {L"RunAction a_wait 2"},
         {}},
        {"6 without a panel",
         [](SceneEvents& t)
         {
             t.logic.hasPanel = false;
             t.back.m_arItemMenus.push_back({L"key", L"", 5, 6});
         },
         6,
         false,
         {},
         0,
         0,
         false,
         {L"RunAction a_close_pmenu_key 0", L"RunAction a_add_predmet_key 0", L"ShowItemMenu key 5 6 p_menu 0"},
         {}},
        {"6 refused by the panel",
         [](SceneEvents& t)
         {
             t.logic.panel.itemMenuStarts = false;
             t.back.m_arItemMenus.push_back({L"key", L"", 0, 0});
         },
         6,
         false,
         {},
         0,
         0,
         false,
         {L"RunAction a_close_pmenu_key 0", L"RunAction a_add_predmet_key 0", L"ShowItemMenu key 0 0 p_menu 0"},
         {}},
        {"2 without a camera move", {}, 2, false, {}, 0, 0, false, {}, {}},
        {"2 refused by the camera",
         [](SceneEvents& t) {
             t.back.m_arCameraMoves.push_back({L"start", L"a_moved", L"", {}, 2.0f, 2.0f, 0.0f, 0});
         },
         2,
         false,
         {},
         0,
         0,
         false,
         {L"RunAction a_moved 0"},
         {}},
        {"2 skipped",
         [](SceneEvents& t) {
             t.back.m_arCameraMoves.push_back({L"start", L"a_moved", L"", {}, 2.0f, 2.0f, 1.0f, 0});
         },
         2,
         true,
         {},
         0,
         0,
         false,
         {L"RunAction a_moved 2"},
         {}},
        {"8 skipped", {}, 8, true, {}, 0, 0, false, {}, {}},
        {"other code skipped", {}, 5, true, {}, 0, 0, false, {}, {}},
        // Events that wait.
        {"8", {}, 8, false, {8}, 1, 0, false, {}, {}},
        {"9", {}, 9, false, {9}, 1, 1, false, {}, {}},
        {"10", {}, 10, false, {10}, 1, 1, false, {}, {}},
        {"6 shown by the panel",
         [](SceneEvents& t) {
             t.back.m_arItemMenus.push_back({L"key", L"", 0, 0});
         },
         6,
         false,
         {6},
         1,
         1,
         true,
         {L"RunAction a_close_pmenu_key 0", L"RunAction a_add_predmet_key 0", L"ShowItemMenu key 0 0 p_menu 1"},
         {}},
        {"12 ended by a skip",
         [](SceneEvents& t) { t.back.m_sHintObject = L"s_box"; },
         12,
         false,
         {12},
         0,
         0,
         true,
         {},
         {L"ClearDisplayQueue", L"CloseMessageBox", L"SetShown 0"}},
        {"12 ended", [](SceneEvents& t) { t.back.m_sHintObject = L"s_box"; }, 12, false, {12}, 0, 0, false, {}, {}},
        {"other code", {}, 5, false, {5}, 0, 0, false, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        back.OpenBack(&episode, nullptr);
        back.m_arDelayedActions.clear();
        logic.hasPanel = true;
        logic.panel.itemMenuStarts = true;
        episode.calls.clear();
        hintMenu->calls.clear();
        if (c.setup)
        {
            c.setup(*this);
        }
        back.PushEvent(c.code, c.skip);
        EXPECT_EQ(c.events, back.m_arEvents);
        EXPECT_EQ(c.busy, back.m_iBusyCount);
        EXPECT_EQ(c.lock, back.m_iLock);
        EXPECT_EQ(c.busy == 0 && c.events.empty(), back.IsIdle());
        EXPECT_EQ(c.events.empty() ? 0 : c.code, back.GetCurrentEvent());
        back.PopEvent(c.endSkip);
        EXPECT_TRUE(back.m_arEvents.empty());
        EXPECT_EQ(0, back.m_iBusyCount);
        EXPECT_EQ(0, back.m_iLock);
        EXPECT_TRUE(back.IsIdle());
        EXPECT_TRUE(back.m_sHintObject.empty());
        EXPECT_EQ(c.calls, episode.calls);
        EXPECT_EQ(c.hintCalls, hintMenu->calls);
    }
}

// The hint message's event plays its sound through the game sound layer, which names a sound that no list defines.
TEST_F(SceneEvents, HintMessageEventPlaysItsSound)
{
    qorcore::InitAllDebugSystemForConsole();
    qorplatform::CAudioPlatformNull audio;
    qorplatform::SetAudioPlatform(&audio);
    qorsound::CBaseInitParamSoundSystem params;
    params.SetMaxIndexVolume(5);
    ASSERT_TRUE(qorsound::CGlobalSoundSystemGetInstance2()->Init(&params));
    qorsound::CGlobalSoundSystemGetInstance2()->StopWorkLoop();
    std::string text;
    {
        qortest::LogCapture log;
        back.PushEvent(12, false);
        text = log.Text();
    }
    qorgame::GlobalGameSoundSystemDestroy();
    qorsound::GlobalSoundSystemDestroy();
    qorplatform::SetAudioPlatform(nullptr);
    EXPECT_NE(std::string::npos, text.find("Play sound. No find sound I_Poyavlenie_hinta")) << text;
    EXPECT_EQ((std::vector<int32_t>{12}), back.m_arEvents);
    // It holds the queue but counts nothing busy.
    EXPECT_FALSE(back.IsIdle());
    EXPECT_TRUE(back.IsNotBusy());
}

TEST_F(SceneEvents, DelayedActionsRunAfterTheirDelaysOneAfterAnother)
{
    back.AddDelayedAction(500, L"a_one");
    back.AddDelayedAction(1000, L"a_two");
    std::string ran;
    std::string busy;
    for (int frame = 0; frame < 8; ++frame)
    {
        const size_t before = episode.calls.size();
        back.UpdateDelayedActions(0.25f);
        ran += episode.calls.size() == before ? '.' : (episode.calls.back() == L"RunAction a_one 0" ? '1' : '2');
        busy += static_cast<char>('0' + back.m_iBusyCount);
    }
    // 0.5 s after they were queued, and 1.0 s after the first ran.
    EXPECT_EQ(".1...2..", ran);
    EXPECT_EQ("11111000", busy);
    EXPECT_TRUE(back.IsIdle());
    EXPECT_EQ(0, back.m_iLock);

    // A flush makes every queued delay due at the next update.
    back.AddDelayedAction(5000, L"a_three");
    back.FlushDelayedActions();
    back.UpdateDelayedActions(0.0f);
    EXPECT_EQ(L"RunAction a_three 0", episode.calls.back());
    EXPECT_TRUE(back.IsIdle());
}

TEST_F(SceneEvents, SkippedDelayedActionJoinsPendingTimedActions)
{
    const struct Case
    {
        const char* what;
        bool timedPending;
        bool flushed;
        bool appended;
    } cases[] = {
        {"time left, timed actions pending", true, false, true},
        {"nothing timed pending", false, false, false},
        {"no time left", true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        back.OpenBack(&episode, nullptr);
        episode.calls.clear();
        back.m_arRunStack = {L"a_outer", L"a_running"};
        if (c.timedPending)
        {
            back.m_arTimedActions.push_back(EvtTimed(L"a_pending", 2.0f));
        }
        back.AddDelayedAction(500, L"a_later");
        if (c.flushed)
        {
            back.FlushDelayedActions();
        }
        back.PopEvent(true);
        EXPECT_TRUE(back.IsIdle());
        if (c.appended)
        {
            EXPECT_TRUE(episode.calls.empty());
            ASSERT_EQ(2u, back.m_arTimedActions.size());
            const STimedAction& added = back.m_arTimedActions[1];
            EXPECT_EQ(qorgame::LOGIC_VERB_RUN, added.action.verb);
            EXPECT_EQ(kEvtTestTypeAction, added.action.type);
            EXPECT_EQ(L"a_later", added.action.par1);
            EXPECT_EQ(0.0f, added.action.delay);
            EXPECT_TRUE(added.action.par2.empty());
            EXPECT_EQ(L"a_running", added.actionName);
        }
        else
        {
            EXPECT_EQ((EvtJournal{L"RunAction a_later 2"}), episode.calls);
            EXPECT_EQ(c.timedPending ? 1u : 0u, back.m_arTimedActions.size());
        }
    }
}

// The camera zoom on a hint: frames of 0.5 s at zoom speed 1 (in after one frame, out after two); 'c' is a click
// before the frame's update, which sets the zoom-out going as the pointer dispatch does.
TEST_F(SceneEvents, ZoomOnAHintHoldsFiveSecondsUnlessClicked)
{
    const struct Case
    {
        const char* clicks;
        const char* heads;
    } cases[] = {
        // In (1 frame), noticed (1), held 5 s (10), out (2), ended.
        {"................", "88888888888888.."},
        {"...c............", "88888..........."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.clicks);
        back.OpenBack(&episode, nullptr);
        back.PushEvent(8, false);
        ASSERT_TRUE(back.StartZoom(qorgame::Vec3f(100.0f, 0.0f, 50.0f), 2.0f, 2.0f, 1.0f, false));
        back.m_iZoomHintState = 1;
        std::string heads;
        for (const char* click = c.clicks; *click != '\0'; ++click)
        {
            if (*click == 'c' && back.m_iZoomHintState == 2)
            {
                back.m_iZoomHintState = -1;
                back.ZoomOut();
            }
            back.UpdateZoomHint(0.5f);
            heads += Head();
            EXPECT_EQ(back.m_arEvents.empty(), back.IsIdle()) << heads;
            EXPECT_EQ(back.m_arEvents.empty() ? 0 : 1, back.m_iBusyCount) << heads;
        }
        EXPECT_EQ(c.heads, heads);
        EXPECT_EQ(0, back.m_iZoomState);
        EXPECT_EQ(0, back.m_iZoomHintState);
    }
}

// The overlay's fades end events 9 and 10: 4 a second, so two frames of 0.125 s each.
TEST_F(SceneEvents, OverlayEventsEndWithTheirFades)
{
    back.PushEvent(9, false);
    back.PushEvent(10, false);
    std::string heads;
    std::string counts;
    for (int frame = 0; frame < 5; ++frame)
    {
        back.UpdateEventOverlay(0.125f);
        heads += Head();
        counts += static_cast<char>('0' + back.m_iBusyCount);
        counts += static_cast<char>('0' + back.m_iLock);
    }
    EXPECT_EQ("9TT..", heads);
    EXPECT_EQ("1111110000", counts);
    EXPECT_EQ(0, back.m_iEventOverlayState);
}

// Each kind of camera move, run to its end: the move's action runs on the episode and the counts come back.
TEST_F(SceneEvents, CameraMoveKinds)
{
    scenedraw::CDrawnModel box(L"s_box", &journal);
    box.SetPosition3D(qorgame::Vec3f(-200.0f, 0.0f, 100.0f));
    back.AddModel(L"s_box", &box);

    const struct Case
    {
        const char* what;
        SCameraMoveRequest move;
        // Zoom state before the event starts (2: zoomed in on the box).
        int32_t zoomedBefore;
        int32_t zoomStateAfterStart;
        qorgame::Vec3f centreTo;
        float speedAfterStart;
        bool drawFrame;
    } cases[] = {
        {"start to a position",
         {L"start", L"a_moved", L"", {300.0f, 0.0f, -100.0f}, 2.0f, 2.0f, 1.0f, 0},
         0,
         1,
         {300.0f, 0.0f, -100.0f},
         1.0f,
         true},
        {"start to an object",
         {L"start", L"a_moved", L"s_box", {}, 2.0f, 2.0f, 1.0f, 1},
         0,
         1,
         {-200.0f, 0.0f, 100.0f},
         1.0f,
         false},
        // Jumps onto the target and zooms back out at twice the speed.
        {"backward", {L"backward", L"a_moved", L"s_box", {}, 2.0f, 2.0f, 1.0f, 0}, 0, 3, {}, 2.0f, true},
        {"end", {L"end", L"a_moved", L"", {}, 0.0f, 0.0f, 0.0f, 0}, 2, 3, {}, 1.0f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        back.OpenBack(&episode, nullptr);
        episode.calls.clear();
        if (c.zoomedBefore == 2)
        {
            back.m_arEvents = {2};
            ASSERT_TRUE(back.StartZoom(qorgame::Vec3f(), 2.0f, 2.0f, 1.0f, true));
            back.m_iZoomState = 2;
            back.m_arEvents.clear();
        }
        back.m_arCameraMoves.push_back(c.move);
        back.PushEvent(2, false);
        ASSERT_EQ((std::vector<int32_t>{2}), back.m_arEvents);
        EXPECT_EQ(1, back.m_iBusyCount);
        EXPECT_EQ(1, back.m_iLock);
        EXPECT_EQ(c.zoomStateAfterStart, back.m_iZoomState);
        EXPECT_EQ(c.speedAfterStart, back.m_fZoomSpeed);
        EXPECT_EQ(c.drawFrame ? 1 : 0, back.m_bDrawZoomFrame);
        if (c.zoomStateAfterStart == 1)
        {
            EXPECT_EQ(c.centreTo.x, back.m_vZoomCentreTo.x);
            EXPECT_EQ(c.centreTo.z, back.m_vZoomCentreTo.z);
        }
        int frames = 0;
        while (!back.m_arEvents.empty() && frames < 20)
        {
            back.UpdateZoom(0.25f, false);
            ++frames;
        }
        EXPECT_TRUE(back.IsIdle());
        EXPECT_EQ(0, back.m_iLock);
        EXPECT_TRUE(back.m_arCameraMoves.empty());
        EXPECT_EQ((EvtJournal{L"RunAction a_moved 0"}), episode.calls);
    }

    // Backward while a zoom-in runs: the event waits for it.
    back.OpenBack(&episode, nullptr);
    back.m_arEvents = {2};
    ASSERT_TRUE(back.StartZoom(qorgame::Vec3f(), 2.0f, 2.0f, 1.0f, true));
    back.m_arEvents.clear();
    back.m_arCameraMoves.push_back({L"backward", L"", L"s_box", {}, 2.0f, 2.0f, 1.0f, 0});
    back.PushEvent(2, false);
    EXPECT_EQ(1, back.m_iZoomState);
    EXPECT_EQ((std::vector<int32_t>{2}), back.m_arEvents);
    // An end while nothing is zoomed in is refused, so the event does not wait.
    back.OpenBack(&episode, nullptr);
    back.m_arCameraMoves.push_back({L"end", L"", L"", {}, 0.0f, 0.0f, 0.0f, 0});
    back.PushEvent(2, false);
    EXPECT_TRUE(back.IsIdle());
}

// A skip ends the head quickly, and each next head that would wait ends with it, up to an overlay fade; the timed
// actions run at once in between, and the second pop ends the fade's event.
TEST_F(SceneEvents, SkipEventsEndsTheHeadsAndFlushes)
{
    back.ShowItemMenu(L"key", false, 0, 0);
    back.ShowItemMenu(L"coin", false, 0, 0);
    back.AddDelayedAction(1000, L"a_later");
    back.PushEvent(8, false);
    back.PushEvent(9, false);
    back.m_arTimedActions.push_back(EvtTimed(L"a_timed", 3.0f));
    back.m_iDimState = 1;
    episode.calls.clear();
    back.SkipEvents();
    EXPECT_EQ((EvtJournal{L"RunAction a_close_pmenu_key 0", L"RunAction a_add_predmet_key 0",
                       L"ShowItemMenu key 0 0 p_menu 1", L"RunAction a_close_pmenu_coin 0",
                       L"RunAction a_add_predmet_coin 0", L"ShowItemMenu coin 0 0 p_menu 1", L"RunPendingDeletions 2",
                       L"Exec a_later 2", L"RunPendingDeletions 2", L"Exec a_timed 2", L"RunPendingDeletions 2"}),
              episode.calls);
    EXPECT_TRUE(back.IsIdle());
    EXPECT_EQ(0, back.m_iLock);
    EXPECT_EQ(0, back.m_iDimState);
    EXPECT_TRUE(back.m_arTimedActions.empty());
    EXPECT_TRUE(back.m_arItemMenus.empty());
}

// An action that queues a pause naming itself ("Run Pause 1000 a_blink") runs once in a skip, however often it
// queues itself; and a long run of heads that end at once ends in one loop, not one nested call per head.
TEST_F(SceneEvents, SkipRunsASelfQueueingDelayedActionOnceAndEndsLongRunsInALoop)
{
    episode.onRunAction = [this](const std::wstring& name, int32_t)
    {
        if (name == L"a_blink")
        {
            back.AddDelayedAction(1000, L"a_blink");
        }
    };
    back.AddDelayedAction(1000, L"a_blink");
    back.AddDelayedAction(500, L"a_other");
    back.SkipEvents();
    EXPECT_EQ((EvtJournal{L"RunAction a_blink 2", L"RunAction a_other 2", L"RunPendingDeletions 2"}), episode.calls);
    EXPECT_TRUE(back.IsIdle());
    EXPECT_EQ(0, back.m_iLock);
    EXPECT_TRUE(back.m_arDelayedActions.empty());

    // The next skip runs it again, once.
    episode.calls.clear();
    back.AddDelayedAction(1000, L"a_blink");
    back.SkipEvents();
    EXPECT_EQ((EvtJournal{L"RunAction a_blink 2", L"RunPendingDeletions 2"}), episode.calls);
    EXPECT_TRUE(back.IsIdle());

    episode.onRunAction = nullptr;
    back.m_arEvents.assign(40000, 4);
    back.SkipEvents();
    EXPECT_TRUE(back.m_arEvents.empty());
}

TEST_F(SceneEvents, DueTimedActionsRunMostOverdueFirst)
{
    back.m_arTimedActions = {EvtTimed(L"a", 0.3f), EvtTimed(L"b", 0.1f), EvtTimed(L"c", 0.2f), EvtTimed(L"d", 0.1f),
                             EvtTimed(L"e", 0.5f)};
    back.UpdateTimedActions(0.35f);
    EXPECT_EQ((EvtJournal{L"Exec b 0", L"Exec d 0", L"Exec c 0", L"Exec a 0"}), episode.calls);
    ASSERT_EQ(1u, back.m_arTimedActions.size());
    EXPECT_NEAR(0.15f, back.m_arTimedActions[0].action.delay, 1e-6f);
}

// A record 0.05 s late queues another: the overdue time counts for it, so a short delay runs in the same frame.
TEST_F(SceneEvents, OverdueTimeCarriesIntoQueuedRecords)
{
    const struct Case
    {
        float queuedDelay;
        EvtJournal ran;
        float left;
    } cases[] = {
        {0.03f, {L"Exec a_first 0", L"Exec a_second 0"}, 0.0f},
        {0.08f, {L"Exec a_first 0"}, 0.03f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.queuedDelay);
        episode.calls.clear();
        back.m_arTimedActions = {EvtTimed(L"a_first", 0.05f)};
        back.requeue = {{L"a_first", {EvtTimed(L"a_second", c.queuedDelay)}}};
        back.UpdateTimedActions(0.1f);
        EXPECT_EQ(c.ran, episode.calls);
        if (c.left > 0.0f)
        {
            ASSERT_EQ(1u, back.m_arTimedActions.size());
            EXPECT_NEAR(c.left, back.m_arTimedActions[0].action.delay, 1e-6f);
        }
        else
        {
            EXPECT_TRUE(back.m_arTimedActions.empty());
        }
    }
}

// A record that queues itself with a tiny delay after a long frame would be due again in every pass; the frame stops
// at the bound with one report and the record waits for the next frame.
TEST_F(SceneEvents, SelfQueueingRecordStopsAtThePassBound)
{
    back.m_arTimedActions = {EvtTimed(L"a_loop", 0.001f, L"a_owner")};
    back.requeue = {{L"a_loop", {EvtTimed(L"a_loop", 0.001f, L"a_owner")}}};
    qorcore::InitAllDebugSystemForConsole();
    qortest::LogCapture log;
    back.UpdateTimedActions(10.0f);
    const std::string text = log.Text();
    EXPECT_EQ(kTimedActionPassLimit, back.executed);
    ASSERT_EQ(1u, back.m_arTimedActions.size());
    EXPECT_LT(back.m_arTimedActions[0].action.delay, 0.0f);
    const size_t first = text.find("UpdateTimedActions. More than 1000 passes");
    ASSERT_NE(std::string::npos, first) << text;
    EXPECT_EQ(std::string::npos, text.find("UpdateTimedActions.", first + 1)) << text;
    EXPECT_NE(std::string::npos, text.find("BackName = e1back.xml ActionName = a_owner")) << text;
}

TEST_F(SceneEvents, FlushRunsEachNameQuietlyOnceThenAtOnce)
{
    STimedAction visible = EvtTimed(L"s_box", 0.1f, L"", qorgame::LOGIC_VERB_VISIBLE, 1);
    visible.action.time = 0.1f;
    STimedAction actionE = EvtTimed(L"a_x", 0.7f, L"", qorgame::LOGIC_VERB_RUN, 14);
    back.m_arTimedActions = {EvtTimed(L"a_x", 0.5f), EvtTimed(L"a_never", 20000.0f), visible, EvtTimed(L"a_x", 0.2f),
                             actionE};
    back.FlushTimedActions();
    // The delay fields are cleared before the run ("timed" would show a time left).
    EXPECT_EQ((EvtJournal{L"RunPendingDeletions 2", L"Exec s_box 2", L"RunPendingDeletions 2", L"Exec a_x 2",
                       L"RunPendingDeletions 2", L"Exec a_x 8", L"RunPendingDeletions 2", L"Exec a_x 8",
                       L"RunPendingDeletions 2"}),
              episode.calls);
    EXPECT_TRUE(back.m_arTimedActions.empty());
}

TEST_F(SceneEvents, FlushOfActionsQueueingEachOtherEnds)
{
    back.m_arTimedActions = {EvtTimed(L"a_ping", 1.0f)};
    back.requeue = {{L"a_ping", {EvtTimed(L"a_pong", 0.01f)}}, {L"a_pong", {EvtTimed(L"a_ping", 0.01f)}}};
    back.m_pEpisode = nullptr;
    back.FlushTimedActions();
    EXPECT_EQ((EvtJournal{L"Exec a_ping 2", L"Exec a_pong 2", L"Exec a_ping 8"}), episode.calls);
    EXPECT_TRUE(back.m_arTimedActions.empty());
}

TEST_F(SceneEvents, CoverageOfTimedActions)
{
    qorgame::SLogicAction shown;
    shown.verb = qorgame::LOGIC_VERB_VISIBLE;
    shown.type = 1;
    shown.par1 = L"s_box";
    STimedAction shownTimed;
    shownTimed.action = shown;
    shownTimed.action.delay = 1.0f;
    // Equal under fields 1 to 5 (verb, type, par1 to par3); par4 is not compared.
    STimedAction shownPar4 = shownTimed;
    shownPar4.action.par4 = L"other";
    STimedAction shownPar2 = shownTimed;
    shownPar2.action.par2 = L"other";

    const struct Case
    {
        const char* what;
        std::vector<STimedAction> timed;
        bool covered;
        bool collecting;
    } cases[] = {
        {"nothing pending", {}, true, false},
        {"collected by a pending run", {EvtTimed(L"a_collects", 1.0f), shownTimed}, true, true},
        {"collected, other par4", {EvtTimed(L"a_collects", 1.0f), shownPar4}, true, true},
        {"not collected: other par2", {EvtTimed(L"a_collects", 1.0f), shownPar2}, false, true},
        {"a run that collects nothing", {EvtTimed(L"a_empty", 1.0f)}, false, false},
        {"a plain record alone", {shownTimed}, false, false},
        // A record queued by an action that a pending run (itself queued by an action) names.
        {"queued by a pending run",
         {EvtTimed(L"a_collects", 1.0f, L"a_top"), EvtTimed(L"a_y", 1.0f, L"a_collects")},
         true,
         true},
        {"queued by a run without owner",
         {EvtTimed(L"a_collects", 1.0f), EvtTimed(L"a_y", 1.0f, L"a_collects")},
         false,
         true},
    };
    back.collects = {{L"a_collects", {shown}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        back.m_arTimedActions = c.timed;
        EXPECT_EQ(c.collecting, back.HasCollectingRunAction());
        EXPECT_EQ(c.covered, back.AreTimedActionsCovered());
        EXPECT_EQ(c.timed.size(), back.m_arTimedActions.size());
    }
    EXPECT_EQ(0, back.executed);
}

TEST_F(SceneEvents, AppendValueAppends)
{
    std::vector<int32_t> list{1};
    EXPECT_TRUE(back.AppendValue(0, 0, list, 7, 0));
    EXPECT_EQ((std::vector<int32_t>{1, 7}), list);
}

} // namespace
