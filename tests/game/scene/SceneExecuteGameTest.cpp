// The executor's verbs on the game state and the interface: the panel's mode with the mini-game bookkeeping, items
// and the hand, tasks, goals, pages and book pages, map locations and neighbours, help messages, tips, dialogs, the
// magic machine, caught morphs and collection items.

#include <gtest/gtest.h>

#include <algorithm>

#include "SceneStateFixture.h"
#include "app/AppGlobals.h"
#include "effects/Morfing.h"
#include "support/LogCapture.h"
#include "support/SceneLinkFakes.h"

namespace
{

using qorgame::SLogicAction;
using scenestate::StateRecord;

using scenestate::kAdd;
using scenestate::kClose;
using scenestate::kCursor;
using scenestate::kDelete;
using scenestate::kOpen;
using scenestate::kRun;
using scenestate::kStop;
using scenestate::kVisible;

class SceneExecuteGame : public scenestate::SceneStateTest
{
protected:
    // A panel record: the new mode in par1, the mini-game name in par2, par3 "achievement" or not.
    void Panel(int32_t mode, const std::wstring& name = L"", const std::wstring& par3 = L"")
    {
        Run(StateRecord(kVisible, 31, std::to_wstring(mode), name, par3));
    }
};

TEST_F(SceneExecuteGame, MiniGameBookkeepingFollowsThePanelMode)
{
    qorcore::InitAllDebugSystemForConsole();
    logic.panel.mode = 0;
    struct SCase
    {
        const char* what;
        int32_t mode;
        const wchar_t* name;
        const wchar_t* par3;
        float clock;     // the clock when the record runs
        uint8_t skipped; // the skip flag when the record runs
        const wchar_t* miniGameAfter;
        int32_t streakAfter;
        std::vector<std::wstring> achievements;
        int32_t finished; // finished mini-games counted so far
    };
    const SCase cases[] = {
        {"start", 2, L"mg_lock", L"", 0, 0, L"mg_lock", 0, {}, 0},
        {"a fast finish", 0, L"", L"achievement", 59.0f, 0, L"", 1, {L"AddAchievement 1"}, 1},
        {"restart", 11, L"mg_gears", L"", 0, 0, L"mg_gears", 1, {}, 1},
        {"a slow finish", 0, L"", L"achievement", 60.0f, 0, L"", 2, {}, 2},
        {"restart", 2, L"mg_gears", L"", 0, 0, L"mg_gears", 2, {}, 2},
        {"the third in a row", 0, L"", L"achievement", 10.0f, 0, L"", 3, {L"AddAchievement 1", L"AddAchievement 2"}, 3},
        // From 2 to 11: a start with the new name, and at once its finish.
        {"2 to 11", 2, L"mg_a", L"", 0, 0, L"mg_a", 3, {}, 3},
        {"2 to 11", 11, L"mg_b", L"", 5.0f, 0, L"", 3, {L"AddAchievement 2"}, 4},
        // Leaving the mode again finishes a mini-game that has no name: only a warning.
        {"a finish without a name", 0, L"", L"achievement", 5.0f, 0, L"", 3, {}, 4},
        {"start", 11, L"mg_c", L"", 0, 0, L"mg_c", 3, {}, 4},
        {"a skipped finish", 0, L"", L"achievement", 5.0f, 1, L"", 0, {}, 5},
        {"the same mode again", 0, L"", L"", 0, 0, L"", 0, {}, 5},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.mode == 0 || c.mode == logic.panel.mode)
        {
            qorgame::MiniGameTime = c.clock;
            qorgame::MiniGameSkipped = c.skipped;
        }
        else if (logic.panel.mode == 2 || logic.panel.mode == 11)
        {
            // A change between the two mini-game modes: the new start resets the clock before the finish.
            qorgame::MiniGameTime = 99.0f;
        }
        Panel(c.mode, c.name, c.par3);
        EXPECT_EQ(back.m_sMiniGameName, c.miniGameAfter);
        EXPECT_EQ(qorgame::MiniGameStreak, c.streakAfter);
        EXPECT_EQ(scenestate::StateLinesOf(Take(), L"AddAchievement"), c.achievements);
        EXPECT_EQ(Slot().SlotReserved, c.finished);
    }
    EXPECT_EQ(qorgame::MiniGameSkipMark1, 1);
    EXPECT_EQ(qorgame::MiniGameSkipMark2, 1);
    EXPECT_EQ(qorgame::UnsavedChanges, 3);
}

TEST_F(SceneExecuteGame, MiniGameStartResetsTheClockAndAFinishReportsIt)
{
    qorcore::InitAllDebugSystemForConsole();
    qorgame::MiniGameTime = 12.0f;
    qorgame::MiniGameSkipped = 1;
    Panel(11, L"mg_clock");
    EXPECT_EQ(qorgame::MiniGameTime, 0.0f);
    EXPECT_EQ(qorgame::MiniGameSkipped, 0);

    qorgame::MiniGameTime = 83.9f;
    Panel(0, L"ignored");
    ASSERT_EQ(logic.analytics.size(), 1u);
    EXPECT_EQ(logic.analytics[0], "Name|e3back_7.xml|Text|mg_clock|Time|83");
    EXPECT_EQ(qorgame::UnsavedChanges, 3);

    // Each name goes out as UTF-8 of at most 250 bytes, never cut inside a character.
    back.SetName((std::wstring(249, L'a') + L"\u00e9x").c_str());
    Panel(2, std::wstring(300, L'\u00fc'));
    qorgame::MiniGameTime = 1.0f;
    Panel(0);
    ASSERT_EQ(logic.analytics.size(), 2u);
    std::string umlauts;
    for (int i = 0; i < 125; ++i)
    {
        umlauts += "\xc3\xbc";
    }
    EXPECT_EQ(logic.analytics[1], "Name|" + std::string(249, 'a') + "|Text|" + umlauts + "|Time|1");
}

TEST_F(SceneExecuteGame, FinishWithoutANameOnlyWarns)
{
    qorcore::InitAllDebugSystemForConsole();
    logic.panel.mode = 2;
    qorgame::MiniGameTime = 5.0f;
    qortest::LogCapture log;
    Panel(0, L"", L"achievement");
    const std::string text = log.Text();
    EXPECT_NE(text.find("Finished MiniGame without name at Location e3back_7.xml"), std::string::npos) << text;
    EXPECT_EQ(qorgame::UnsavedChanges, 0);
    EXPECT_EQ(qorgame::MiniGameStreak, 0);
    EXPECT_EQ(Slot().SlotReserved, 0);
    EXPECT_TRUE(logic.analytics.empty());
    EXPECT_TRUE(scenestate::StateLinesOf(Take(), L"AddAchievement").empty());
}

TEST_F(SceneExecuteGame, PanelMode3ScrollsAndFitsUnlessTheScrollIsLocked)
{
    const float savedFovY = FovY;
    struct SCase
    {
        float fovY;
        uint8_t locked;
        int32_t mode;
        std::vector<std::wstring> lines;
    };
    const SCase cases[] = {
        {768.0f, 0, 3, {L"SetVerticalScroll 0.85 1"}},
        {700.0f, 0, 3, {L"SetVerticalScroll 0.85 1", L"FitToScreenHeight 740 1"}},
        {700.0f, 1, 3, {}},
        {700.0f, 0, 4, {}},
    };
    for (const SCase& c : cases)
    {
        FovY = c.fovY;
        back.m_bScrollLock = c.locked;
        Panel(c.mode, L"p2");
        const std::vector<std::wstring> journal = Take();
        std::vector<std::wstring> lines = scenestate::StateLinesOf(journal, L"SetVerticalScroll");
        for (const std::wstring& line : scenestate::StateLinesOf(journal, L"FitToScreenHeight"))
        {
            lines.push_back(line);
        }
        EXPECT_EQ(lines, c.lines) << c.fovY << " " << int(c.locked) << " " << c.mode;
    }
    FovY = savedFovY;
    // Without a panel nothing happens.
    logic.hasPanel = false;
    Panel(2, L"mg_none");
    EXPECT_TRUE(back.m_sMiniGameName.empty());
}

TEST_F(SceneExecuteGame, AddPredmetByItsMenuWord)
{
    scenestate::CStateBack& scene = back;
    class CAt : public qorgame::CBaseGeometryObject
    {
    public:
        explicit CAt(float x) { SetPosition3D(qorgame::Vec3f(x, 0.0f, 5.0f)); }
        bool Render() override { return true; }
        int32_t Update(float, qorgame::CMouseCursor*) override { return 0; }
    };
    CAt model(10.0f);
    CAt mesh(20.0f);
    scene.Add(L"s_box", L"t_box", &model, nullptr);
    scene.Add(L"", L"t_shelf", nullptr, &mesh);
    struct SCase
    {
        const wchar_t* par2;
        const wchar_t* par3;
        int32_t mode;
        bool known;
        std::vector<std::wstring> calls;
        std::vector<std::wstring> panel;
    };
    const SCase cases[] = {
        {L"predmet_menu", L"", 0, true, {L"AddPredmet key 2 3", L"ShowItemMenu key 2 3 predmet_menu 0"}, {}},
        {L"predmet_menu", L"", 8, true, {L"AddPredmet key 2 3", L"ShowItemMenu key 2 3 predmet_menu 1"}, {}},
        {L"predmet_menu", L"", 0, false, {L"AddPredmet key 2 3"}, {}},
        {L"after_hog", L"", 0, true, {L"AddPendingGift key 2 3"}, {}},
        {L"after_back", L"", 0, true, {L"AddPendingGift key 2 3"}, {}},
        {L"hog_panel", L"", 0, true, {}, {L"AddHogPushPredmet key 1 (0,0,0)"}},
        {L"hog_panel", L"s_box", 0, true, {}, {L"AddHogPushPredmet key 1 (10,0,5)"}},
        {L"hog_panel", L"t_shelf", 0, true, {}, {L"AddHogPushPredmet key 1 (20,0,5)"}},
        {L"hog_panel", L"s_none", 0, true, {}, {L"AddHogPushPredmet key 1 (0,0,0)"}},
        {L"hog2_panel", L"", 0, true, {}, {L"AddHog2PushPredmet key 0 (0,0,0)"}},
        {L"hog2_panel", L"s_box", 0, true, {}, {L"AddHog2PushPredmet key 1 (10,0,5)"}},
        {L"hog2_panel", L"s_none", 0, true, {}, {}},
        {L"inventory", L"", 2, true, {L"AddPredmet key 2 3", L"ShowItemMenu key 2 3 inventory 1"}, {}},
        {L"inventory", L"", 0, false, {L"AddPredmet key 2 3"}, {}},
    };
    for (const SCase& c : cases)
    {
        qorgame::SaveRequested = false;
        episode.addPredmetResult = c.known;
        SLogicAction action = StateRecord(kAdd, 9, L"key", c.par2, c.par3);
        action.par_i1 = 2;
        action.par_i2 = 3;
        Run(action, c.mode);
        const std::wstring row = std::wstring(c.par2) + L" " + c.par3 + L" " + std::to_wstring(c.mode);
        EXPECT_EQ(TakeCalls(), c.calls) << std::string(row.begin(), row.end());
        EXPECT_EQ(Take(), c.panel) << std::string(row.begin(), row.end());
        EXPECT_EQ(qorgame::SaveRequested, std::wstring(c.par2) == L"predmet_menu");
    }
    for (SBackObject& record : scene.m_arObjects)
    {
        record.m_pModel = record.m_pTriangle = nullptr;
    }
}

TEST_F(SceneExecuteGame, HandAndInventoryThroughThePanel)
{
    SLogicAction action = StateRecord(kDelete, 9, L"key");
    action.par_i1 = 2;
    Run(action);
    action = StateRecord(kCursor, 9, L"CLEAR");
    action.par_i1 = 1;
    Run(action);
    action.par1 = L"key";
    Run(action);
    action = StateRecord(kCursor, 23, L"use");
    action.par_i1 = 1;
    Run(action);
    action = StateRecord(kCursor, 24);
    action.par_i1 = 2;
    Run(action);
    action.par1 = L"rope";
    Run(action);
    EXPECT_EQ(Take(), (std::vector<std::wstring>{L"RemovePredmet key 2", L"ClearHeldItem 1", L"SetItemType use",
                                                 L"SetZoneMarkerFlag 1", L"ClearHeldItem 2", L"PutItemInHand rope"}));

    Run(StateRecord(kAdd, 60, L"lever", L"zone", L"use", L"handle"));
    Run(StateRecord(kDelete, 60, L"lever", L"zone", L"use", L"handle"));
    EXPECT_EQ(TakeCalls(), (std::vector<std::wstring>{L"AddInteractivePredmet lever handle zone use",
                                                      L"DeleteInteractivePredmet lever handle zone use"}));

    Run(StateRecord(kAdd, 48, L"coin_1"));
    Run(StateRecord(kAdd, 48, L"coin_1"));
    EXPECT_EQ(qorgame::GetCurrentPlayer().CollectionItems, std::vector<std::wstring>{L"coin_1"});
}

TEST_F(SceneExecuteGame, TaskVerbsReachTheEpisode)
{
    struct SCase
    {
        int32_t verb;
        int32_t type;
        int32_t number;
        const wchar_t* call;
    };
    const SCase cases[] = {
        {kOpen, 2, 4, L"AddSimpleTask find key 'tip_key' 'camera' 0 4"},
        {kOpen, 3, 1, L"AddComplexObject find key 'tip_key' 'camera' 0 1"},
        {kOpen, 3, 2, L"AddComplexObject find key 'tip_key' 'camera' 0 0"},
        {qorgame::LOGIC_VERB_OPEN_ALWAYS_PICK, 2, 0, L"AddSimpleTask find key 'tip_key' 'camera' 1 0"},
        {qorgame::LOGIC_VERB_OPEN_ALWAYS_PICK, 3, 1, L"AddComplexObject find key 'tip_key' 'camera' 1 1"},
        {kDelete, 2, 0, L"DeleteSimpleTask find key"},
        {kDelete, 3, 0, L"DeleteComplexTask find key"},
        {kDelete, 38, 5, L"DeleteComplexPiece find key 5"},
        {qorgame::LOGIC_VERB_SET_TEXT_TIPS, 2, 0, L"SetSimpleTaskTips find key tip_key"},
        {qorgame::LOGIC_VERB_SET_TEXT_TIPS, 3, 0, L"SetComplexTaskTips find key tip_key"},
        {qorgame::LOGIC_VERB_SET_TEXT_TIPS, 38, 6, L"SetPieceTips find key 6 tip_key"},
        {kOpen, 38, 1, nullptr},
    };
    for (const SCase& c : cases)
    {
        SLogicAction action = StateRecord(c.verb, c.type, L"find", L"key", L"camera");
        action.key_tips = L"tip_key";
        action.par_i1 = c.number;
        Run(action);
        EXPECT_EQ(TakeCalls(), c.call ? std::vector<std::wstring>{c.call} : std::vector<std::wstring>{})
            << c.verb << " " << c.type;
    }
    back.m_pEpisode = nullptr;
    Run(StateRecord(kDelete, 2, L"find", L"key"));
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(SceneExecuteGame, GoalsOpenOnceAndCloseWithTheirNotices)
{
    SLogicAction open = StateRecord(kOpen, 45, L"goal_door");
    open.par_i1 = 1;
    Run(open);
    Run(open);
    open.par2 = L"find_key";
    Run(open);
    Run(open);
    open.par1 = L"goal_gate";
    open.par2 = L"find_key";
    open.par_i1 = 0;
    Run(open);
    EXPECT_EQ(Slot().TaskList, (std::vector<qorgame::STaskSave>{{L"goal_door", 1}}));
    EXPECT_EQ(Slot().TaskGroups[L"goal_door"], (std::vector<qorgame::STaskSave>{{L"find_key", 1}}));
    EXPECT_EQ(Take(), (std::vector<std::wstring>{L"TaskNotice goal_door 1", L"TaskNotice find_key 1"}));

    // Without par2 the sub-goals of that name under every goal are done too.
    SLogicAction done = StateRecord(kDelete, 45, L"find_key");
    done.par_i1 = 1;
    Run(done);
    EXPECT_EQ(Slot().TaskGroups[L"goal_door"][0].Value, 2);
    EXPECT_EQ(Slot().TaskGroups[L"goal_gate"][0].Value, 2);
    EXPECT_EQ(Take(), (std::vector<std::wstring>{L"TaskNotice find_key 0", L"TaskNotice find_key 0"}));

    // With par2 only that goal's sub-goal; a done entry shows no second notice.
    Slot().TaskGroups[L"goal_gate"][0].Value = 1;
    Slot().TaskGroups[L"goal_door"][0].Value = 1;
    done = StateRecord(kDelete, 45, L"goal_door", L"find_key");
    done.par_i1 = 1;
    Run(done);
    Run(done);
    EXPECT_EQ(Slot().TaskList[0].Value, 2);
    EXPECT_EQ(Slot().TaskGroups[L"goal_door"][0].Value, 2);
    EXPECT_EQ(Slot().TaskGroups[L"goal_gate"][0].Value, 1);
    EXPECT_EQ(Take(), (std::vector<std::wstring>{L"TaskNotice goal_door 0", L"TaskNotice find_key 0"}));

    Run(StateRecord(kOpen, 45, L"clear"));
    EXPECT_TRUE(Slot().TaskList.empty());
    EXPECT_FALSE(Slot().TaskGroups.empty());
}

TEST_F(SceneExecuteGame, DiaryPagesAndBookPagesBySlotPair)
{
    Run(StateRecord(kOpen, 34, L"page_1"));
    Run(StateRecord(kOpen, 34, L"page_2"));
    Run(StateRecord(kOpen, 34, L"page_1"));
    EXPECT_EQ(Slot().DnevnikPages, (std::vector<std::wstring>{L"page_1", L"page_2"}));
    EXPECT_EQ(Slot().DnevnikPage, 2);
    EXPECT_EQ(Take(), (std::vector<std::wstring>{L"StartNewPage", L"StartNewPage", L"StartNewPage"}));
    Run(StateRecord(kOpen, 34, L"clear"));
    EXPECT_TRUE(Slot().DnevnikPages.empty());

    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    struct SCase
    {
        int32_t part;
        std::vector<size_t> filled;
    };
    const SCase cases[] = {{0, {0, 1}}, {1, {0, 1}}, {2, {}}, {3, {3, 4}}, {4, {3, 4}}};
    for (const SCase& c : cases)
    {
        for (qorgame::SEpisodeSaveInfo& slot : player.Episodes)
        {
            slot.BookPages.clear();
        }
        player.CurrentEpisode = c.part;
        SLogicAction page = StateRecord(kOpen, 53, L"book_3", L"a", L"b", L"c");
        page.par_i2 = 1;
        Run(page);
        Run(page);
        for (size_t i = 0; i < player.Episodes.size(); ++i)
        {
            const bool filled = std::find(c.filled.begin(), c.filled.end(), i) != c.filled.end();
            EXPECT_EQ(player.Episodes[i].BookPages,
                      filled ? std::vector<std::wstring>{L"book_3"} : std::vector<std::wstring>{})
                << c.part << " " << i;
            player.Episodes[i].BookPages.push_back(L"old");
        }
        Run(StateRecord(kOpen, 53, L"clear"));
        for (size_t i = 0; i < player.Episodes.size(); ++i)
        {
            const bool filled = std::find(c.filled.begin(), c.filled.end(), i) != c.filled.end();
            EXPECT_EQ(player.Episodes[i].BookPages.empty(), filled) << c.part << " " << i;
        }
    }
    player.CurrentEpisode = 0;
    EXPECT_TRUE(Take().empty());

    // par_i2 0 shows the notice, started first when a page came with it.
    SLogicAction page = StateRecord(kOpen, 53, L"book_4", L"x", L"y", L"z");
    Run(page);
    page.par1.clear();
    page.par_i1 = 1;
    Run(page);
    EXPECT_EQ(Take(),
              (std::vector<std::wstring>{L"BookNotice Start", L"BookNotice Show 1 x y z", L"BookNotice Show 0 x y z"}));
}

TEST_F(SceneExecuteGame, MapLocationsAndNeighbours)
{
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    SLogicAction open = StateRecord(kOpen, 35, L"loc_mill");
    open.par_i1 = 2;
    Run(open);
    EXPECT_EQ(player.GetCurrentEpisode().MapLevels, (std::vector<qorgame::SMapLevel>{{L"loc_mill", 5}}));
    open.par_i1 = 1;
    Run(open);
    open.par_i1 = 0;
    open.par1 = L"loc_well";
    Run(open);
    Run(StateRecord(kClose, 35, L"loc_mill"));
    EXPECT_EQ(player.GetCurrentEpisode().MapLevels,
              (std::vector<qorgame::SMapLevel>{{L"loc_mill", 3}, {L"loc_well", 1}}));
    Run(StateRecord(kDelete, 35, L"loc_mill"));
    EXPECT_EQ(player.GetCurrentEpisode().MapLevels, (std::vector<qorgame::SMapLevel>{{L"loc_well", 1}}));
    EXPECT_EQ(scenestate::StateLinesOf(Take(), L"RefreshMarks").size(), 5u);

    Run(StateRecord(kOpen, 64, L"mill", L"well", L"road"));
    Run(StateRecord(kOpen, 64, L"mill", L"well"));
    Run(StateRecord(kDelete, 64, L"mill", L"well", L"road"));
    logic.map.accept = false;
    Run(StateRecord(kOpen, 64, L"mill", L"barn", L"road"));
    EXPECT_EQ(Slot().SosedList,
              (std::vector<qorgame::SSosedInfo>{{L"mill", L"well", L"road", 1}, {L"mill", L"well", L"road", 0}}));
    EXPECT_EQ(Take(), (std::vector<std::wstring>{L"AcceptSosed mill well road", L"AcceptSosedRemoval mill well",
                                                 L"AcceptSosed mill barn road"}));

    Run(StateRecord(kAdd, 68, L"region_a", L"back_a"));
    logic.map.accept = true;
    Run(StateRecord(kAdd, 68, L"region_b", L"back_b"));
    Run(StateRecord(kAdd, 68, L"region_c"));
    EXPECT_EQ(player.ParrentList, (std::vector<qorgame::SParrentPair>{{L"region_b", L"back_b"}}));

    SLogicAction achievement = StateRecord(kOpen, 47);
    achievement.par_i1 = 7;
    Run(achievement);
    logic.hasWindows = false;
    Run(achievement);
    EXPECT_EQ(scenestate::StateLinesOf(Take(), L"AddAchievement"), std::vector<std::wstring>{L"AddAchievement 7"});
}

TEST_F(SceneExecuteGame, HelpMessagesEndTheHelpSkipAndLockTips)
{
    SLogicAction help = StateRecord(kVisible, 54, L"msg", L"grp", L"dlg", L"p4", L"p5");
    help.par_f1 = 6.0f;
    help.par_i1 = 1;
    qorgame::DebugSkipMode = 4;
    qorgame::GameSpeed = 8.0f;
    Run(help);
    EXPECT_EQ(qorgame::DebugSkipMode, 0);
    EXPECT_EQ(qorgame::GameSpeed, 1.0f);
    EXPECT_EQ(back.m_bTipLock, 1);
    EXPECT_EQ(Take(), (std::vector<std::wstring>{L"ShowMessage msg grp dlg p4 p5 6 1", L"ClearTip 1"}));

    // The message already shown is not shown again, but the tip lock follows the record.
    logic.helpWindow.showing = L"msg|grp|dlg";
    back.m_bTipLock = 0;
    qorgame::DebugSkipMode = 4;
    help.par_i3 = 1;
    Run(help);
    EXPECT_EQ(qorgame::DebugSkipMode, 4);
    EXPECT_EQ(back.m_bTipLock, 1);
    EXPECT_TRUE(Take().empty());
    logic.helpWindow.showing.clear();
    Run(help);
    EXPECT_EQ(Take(), (std::vector<std::wstring>{L"ShowMessage msg grp dlg p4 p5 6 0", L"ClearTip 1"}));

    // Another skip mode stays.
    qorgame::DebugSkipMode = 2;
    Run(StateRecord(kAdd, 5, L"dialog_1.xml"));
    EXPECT_EQ(qorgame::DebugSkipMode, 2);
    Run(StateRecord(kRun, 5));
    Run(StateRecord(kStop, 5));
    EXPECT_EQ(Take(), (std::vector<std::wstring>{L"StartDialog dialog_1.xml", L"RunDialog", L"StopDialog"}));

    Run(StateRecord(kStop, 54));
    EXPECT_EQ(back.m_bTipLock, 0);
    back.m_bTipLock = 1;
    Run(StateRecord(kStop, 63));
    EXPECT_EQ(back.m_bTipLock, 0);
    EXPECT_EQ(Take(), (std::vector<std::wstring>{L"CloseMessage 0", L"StopChain"}));
}

TEST_F(SceneExecuteGame, HelpChainsStartOncePerGamePart)
{
    logic.helpChains = {L"chain_intro"};
    SLogicAction chain = StateRecord(kVisible, 63, L"chain_intro");
    qorgame::DebugSkipMode = 4;
    Run(chain);
    Run(chain);
    EXPECT_EQ(Slot().HelpMessages, std::vector<std::wstring>{L"chain_intro"});
    EXPECT_EQ(qorgame::DebugSkipMode, 0);
    EXPECT_EQ(Take(), (std::vector<std::wstring>{L"StartChain chain_intro", L"ClearTip 1"}));

    // An unknown chain, an empty name or one on show changes nothing, not even the tip lock.
    chain.par_i1 = 1;
    for (const wchar_t* name : {L"chain_other", L""})
    {
        chain.par1 = name;
        Run(chain);
    }
    chain.par1 = L"chain_intro";
    logic.helpWindow.showing = L"chain_intro||";
    Run(chain);
    EXPECT_EQ(back.m_bTipLock, 0);
    EXPECT_TRUE(Take().empty());
    logic.helpWindow.showing.clear();
    Run(chain);
    EXPECT_EQ(back.m_bTipLock, 1);
}

TEST_F(SceneExecuteGame, TopTextShowsAndClearsTips)
{
    Run(StateRecord(kVisible, 25));
    Run(StateRecord(kVisible, 25, L"tip_door"));
    Run(StateRecord(kVisible, 25, L"tip_door", L"grp"));
    Run(StateRecord(kVisible, 25, L"tip_door", L"grp", L"dlg"));
    EXPECT_EQ(Take(), (std::vector<std::wstring>{L"ClearTip 1", L"ShowTips tip_door", L"ShowTextTip tip_door grp ''",
                                                 L"ShowTextTip tip_door grp 'dlg'"}));
}

TEST_F(SceneExecuteGame, MagicMachineInItsThreeForms)
{
    qorgame::GetCurrentPlayer().CollectionItems = {L"gem"};
    struct SCase
    {
        const wchar_t* par1;
        const wchar_t* par3;
        const wchar_t* par4;
        const wchar_t* par5;
        const wchar_t* scene;
        const wchar_t* episode;
    };
    const SCase cases[] = {
        {L"ring", L"", L"", L"", L"SetObjectVisible S_ring 1 'glint' 1", nullptr},
        {L"gem", L"", L"", L"", L"SetObjectVisible S_gem 0 '' 1", nullptr},
        {L"ring", L"", L"region_1", L"m_ring", L"SetObjectVisibleIn region_1 m_ring 1 'glint' 1", nullptr},
        {L"gem", L"e3back_2.xml", L"region_1", L"", nullptr,
         L"SetObjectVisibleInScene e3back_2.xml 'region_1' S_gem 0 '' 1"},
        {L"ring", L"e3back_2.xml", L"", L"", nullptr, L"SetObjectVisibleInScene e3back_2.xml '' S_ring 1 'glint' 1"},
    };
    for (const SCase& c : cases)
    {
        SLogicAction action = StateRecord(kVisible, 56, c.par1, L"glint", c.par3, c.par4, c.par5);
        action.par_i1 = 1;
        action.par_i2 = 1;
        Run(action);
        EXPECT_EQ(Take(), c.scene ? std::vector<std::wstring>{c.scene} : std::vector<std::wstring>{});
        EXPECT_EQ(TakeCalls(), c.episode ? std::vector<std::wstring>{c.episode} : std::vector<std::wstring>{});
    }
}

TEST_F(SceneExecuteGame, CaughtMorphsAndCollectionItemsFlyToTheirNotices)
{
    class CRecordingMorph : public CMorfing
    {
    public:
        void StartCatchAnimation() override { ++caught; }
        int caught = 0;
    };
    CRecordingMorph morph;
    morph.SetPosition3D(qorgame::Vec3f(3.0f, 0.0f, 4.0f));
    back.Add(L"m_cat", L"t_cat", &morph);

    SLogicAction morf = StateRecord(kStop, 37, L"m_cat");
    Run(morf);
    morf.par1 = L"m_none";
    Run(morf);
    morf.par_i2 = -1;
    morf.par_i3 = -1;
    back.m_bMorphCaught = 0;
    Run(morf);
    EXPECT_EQ(back.m_bMorphCaught, 0);
    EXPECT_EQ(morph.caught, 1);

    SLogicAction item = StateRecord(kStop, 48, L"m_cat");
    item.par_i1 = 4;
    Run(item);
    item.par2 = L"coins";
    item.par1 = L"m_none";
    item.par_i2 = -1;
    Run(item);
    EXPECT_EQ(back.m_bCollectionCaught, 1);
    EXPECT_EQ(Take(), (std::vector<std::wstring>{L"GhostNotice FlyFrom (3,0,4)", L"GhostNotice Start",
                                                 L"GhostNotice FlyFrom (0,0,0)", L"GhostNotice Start",
                                                 L"CollectionNotice FlyFrom (3,0,4)", L"CollectionNotice Start 4 m_cat",
                                                 L"CollectionNotice Start 4 coins"}));
    // The glow keeps the found object to draw it; none when the scene has no such object.
    EXPECT_EQ(logic.ghostMove.objects, (std::vector<qorgame::CBaseObject*>{&morph, nullptr}));
    EXPECT_EQ(logic.collectionMove.objects, (std::vector<qorgame::CBaseObject*>{&morph}));

    // Without the notice windows nothing is caught.
    logic.hasWindows = false;
    back.m_bMorphCaught = back.m_bCollectionCaught = 0;
    Run(StateRecord(kStop, 37, L"m_cat"));
    Run(StateRecord(kStop, 48, L"m_cat"));
    EXPECT_EQ(back.m_bMorphCaught + back.m_bCollectionCaught, 0);
    EXPECT_EQ(morph.caught, 1);
}

} // namespace
