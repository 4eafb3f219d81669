// The level's runner over groups in the current slot's action tables (modes, Ref, block outcomes, the hook, the
// recursion guard, block names), its executor additions (delays, regions, hints, the back level) and its console
// words.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelActionsFixture.h"
#include "support/LogCapture.h"

namespace
{

using lvlacttest::LevelActionsTest;
using lvlacttest::LvlTestJoin;
using lvlacttest::LvlTestRecord;
using qorgame::SLogicAction;
using qorgame::SLogicActionGroup;
using qorgame::SLogicCondition;
using qorgame::SLogicIf;

constexpr uint32_t kLvlActTestAll = 0xffffffffu;
constexpr int32_t kLvlActTestClose = 9, kLvlActTestRun = 4, kLvlActTestOpen = 1;
constexpr int32_t kLvlActTestRegion = 15, kLvlActTestHint = 44, kLvlActTestBackLevel = 59;

// RefQual against a number: holds while the group's Ref is that number.
SLogicCondition LvlActTestRefIs(int32_t ref)
{
    SLogicCondition condition;
    condition.op = 12;
    condition.kind = 1;
    condition.par_i1 = ref;
    return condition;
}

enum class ELvlActBlock
{
    None,
    Ret0,
    Ret1
};

// A group with one block (holding unless None, answering its Ret) whose record is "blk", and a plain record
// "plain". Blocks of a group with Ref 2 hold on RefQual 2.
SLogicActionGroup LvlActTestGroup(int32_t ref, ELvlActBlock block)
{
    SLogicActionGroup group;
    group.Ref = ref;
    group.Ret = 1;
    SLogicIf only;
    only.conditions = {LvlActTestRefIs(block == ELvlActBlock::None ? 99 : ref)};
    only.actions = {LvlTestRecord(L"blk")};
    only.Ret = block == ELvlActBlock::Ret1 ? 1 : 0;
    group.ifs = {only};
    group.actions = {LvlTestRecord(L"plain")};
    return group;
}

TEST_F(LevelActionsTest, RunnerAnswersByModeRefBlockAndHook)
{
    struct Case
    {
        const char* what;
        int32_t mode;
        // 0: no group of that name.
        int32_t ref;
        ELvlActBlock block;
        bool hook;
        // The match record (mode 1): the group's "plain" or "blk" record, or none.
        const wchar_t* match;
        bool result;
        std::vector<std::wstring> journal;
        int32_t refAfter;
    };
    const std::vector<Case> cases = {
        {"no block, mode 0", 0, 1, ELvlActBlock::None, true, nullptr, true, {L"exec plain 0", L"hook a 0"}, 1},
        {"no block, hook refuses", 0, 1, ELvlActBlock::None, false, nullptr, false, {L"exec plain 0", L"hook a 0"}, 1},
        {"block Ret 1", 0, 1, ELvlActBlock::Ret1, true, nullptr, true, {L"exec blk 0"}, 1},
        {"block Ret 0", 0, 1, ELvlActBlock::Ret0, true, nullptr, false, {L"exec blk 0"}, 1},
        {"mode 4 calls the hook", 4, 1, ELvlActBlock::None, true, nullptr, true, {L"exec plain 4", L"hook a 4"}, 1},
        {"mode 2", 2, 1, ELvlActBlock::None, true, nullptr, true, {L"exec plain 2", L"hook a 2"}, 1},
        {"mode 16 never answers Ret",
         16,
         1,
         ELvlActBlock::None,
         true,
         nullptr,
         false,
         {L"exec plain 16", L"hook a 16"},
         1},
        {"mode 1 without a match", 1, 1, ELvlActBlock::None, true, nullptr, true, {L"hook a 1"}, 1},
        {"mode 1 finds a plain record", 1, 1, ELvlActBlock::None, true, L"plain", true, {}, 1},
        {"mode 1 misses", 1, 1, ELvlActBlock::None, true, L"other", false, {}, 1},
        {"mode 1 finds a block record", 1, 1, ELvlActBlock::Ret0, true, L"blk", true, {}, 1},
        {"no group, mode 0", 0, 0, ELvlActBlock::None, true, nullptr, true, {L"hook a 0"}, 0},
        {"no group, mode 4", 4, 0, ELvlActBlock::None, false, nullptr, false, {L"hook a 4"}, 0},
        {"no group, mode 16", 16, 0, ELvlActBlock::None, true, nullptr, false, {L"hook a 16"}, 0},
        {"no group, mode 1 with a match", 1, 0, ELvlActBlock::None, true, L"plain", true, {L"hook a 1"}, 0},
        {"Ref 2, mode 0", 0, 2, ELvlActBlock::Ret1, true, nullptr, false, {L"exec blk 0"}, 1},
        {"Ref 2, mode 2", 2, 2, ELvlActBlock::Ret1, true, nullptr, false, {L"exec blk 2"}, 1},
        {"Ref 2, mode 4 keeps Ref", 4, 2, ELvlActBlock::Ret1, true, nullptr, false, {L"exec blk 4"}, 2},
        {"Ref 2, mode 1 with its record", 1, 2, ELvlActBlock::Ret1, true, L"blk", true, {}, 2},
        {"Ref 2, mode 1 without a match", 1, 2, ELvlActBlock::Ret1, true, nullptr, false, {}, 2},
        {"Ref 2, no block", 0, 2, ELvlActBlock::None, true, nullptr, false, {}, 1},
    };
    level.spy = true;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        qorgame::GetCurrentPlayer().Clear();
        Journal().clear();
        SLogicActionGroup* group = c.ref > 0 ? &Put(L"a", LvlActTestGroup(c.ref, c.block)) : nullptr;
        level.hookResult = c.hook;
        SLogicAction match = LvlTestRecord(c.match != nullptr ? c.match : L"");
        SLogicAction out;
        EXPECT_EQ(level.RunAction(L"a", c.mode, c.match != nullptr ? &match : nullptr, kLvlActTestAll, &out), c.result);
        EXPECT_EQ(Journal(), c.journal) << LvlTestJoin(Journal());
        EXPECT_TRUE(level.m_arRunStack.empty());
        if (group != nullptr)
        {
            EXPECT_EQ(group->Ref, c.refAfter);
        }
        if (c.match != nullptr && c.result && c.ref > 0)
        {
            EXPECT_EQ(out.par1, c.match);
        }
    }
}

TEST_F(LevelActionsTest, AGroupWithRefTwoRunsItsBlockOnceThenRunsNormally)
{
    level.spy = true;
    SLogicActionGroup& group = Put(L"a", LvlActTestGroup(2, ELvlActBlock::Ret1));
    EXPECT_FALSE(level.RunAction(L"a", 0, nullptr, kLvlActTestAll, nullptr));
    EXPECT_EQ(group.Ref, 1);
    EXPECT_TRUE(level.RunAction(L"a", 0, nullptr, kLvlActTestAll, nullptr));
    EXPECT_EQ(Journal(), (std::vector<std::wstring>{L"exec blk 0", L"exec plain 0", L"hook a 0"}))
        << LvlTestJoin(Journal());
    EXPECT_EQ(group.Ref, 1);
}

TEST_F(LevelActionsTest, RecursionGuardAnswersByModeAndReportsInModesZeroAndFour)
{
    struct Case
    {
        int32_t mode;
        bool withMatch;
        bool result;
        size_t reports;
        bool ran;
    };
    const std::vector<Case> cases = {
        {0, false, false, 1, false},
        {4, false, false, 1, false},
        {2, false, false, 0, false},
        {8, false, false, 0, false},
        {16, false, true, 0, false},
        {1, false, true, 0, true},
        // A match record lets the run through.
        {0, true, true, 0, true},
    };
    level.spy = true;
    Put(L"a", LvlActTestGroup(1, ELvlActBlock::None));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        Journal().clear();
        level.m_arRunStack = {L"a"};
        SLogicAction match = LvlTestRecord(L"plain");
        qortest::LogCapture log;
        EXPECT_EQ(level.RunAction(L"a", c.mode, c.withMatch ? &match : nullptr, kLvlActTestAll, nullptr), c.result);
        const std::string text = log.Text();
        EXPECT_EQ(qortest::CountOf(text, "Recursive action. BackName = e8back_5.xml ActionName = a"), c.reports)
            << text;
        EXPECT_EQ(!Journal().empty(), c.ran) << LvlTestJoin(Journal());
        EXPECT_EQ(level.m_arRunStack, std::vector<std::wstring>{L"a"});
    }
}

TEST_F(LevelActionsTest, TheSixteenthBlockRunsUnderTheFifteenthsName)
{
    SLogicActionGroup group;
    for (int i = 0; i < 15; ++i)
    {
        SLogicIf failing;
        failing.conditions = {LvlActTestRefIs(99)};
        group.ifs.push_back(failing);
    }
    SLogicIf last;
    last.conditions = {LvlActTestRefIs(1)};
    // Its record asks for "a_if15" while it runs.
    SLogicAction reenter = LvlTestRecord(L"reenter");
    reenter.par2 = L"a_if15";
    last.actions = {reenter};
    last.Ret = 1;
    group.ifs.push_back(last);
    Put(L"a", group);
    level.spy = true;

    {
        qortest::LogCapture log;
        EXPECT_TRUE(level.RunAction(L"a", 0, nullptr, kLvlActTestAll, nullptr));
        const std::string text = log.Text();
        EXPECT_EQ(qortest::CountOf(text, "Recursive action. BackName = e8back_5.xml ActionName = a_if15"), 1u) << text;
        EXPECT_EQ(Journal(), std::vector<std::wstring>{L"exec reenter 0"}) << LvlTestJoin(Journal());
    }

    // While the fifteenth block's name runs, the sixteenth is the same name and does not run.
    Journal().clear();
    level.m_arRunStack = {L"a_if15"};
    qortest::LogCapture log;
    level.RunAction(L"a", 0, nullptr, kLvlActTestAll, nullptr);
    EXPECT_EQ(qortest::CountOf(log.Text(), "ActionName = a_if15"), 1u);
    EXPECT_TRUE(Journal().empty()) << LvlTestJoin(Journal());
}

TEST_F(LevelActionsTest, ScopedRunnersRunOnlyWithoutATarget)
{
    level.spy = true;
    Put(L"a", LvlActTestGroup(1, ELvlActBlock::None));
    EXPECT_TRUE(level.RunActionInBack(nullptr, L"a", 0, nullptr, kLvlActTestAll, nullptr));
    EXPECT_TRUE(level.RunActionInBack(L"", L"a", 0, nullptr, kLvlActTestAll, nullptr));
    EXPECT_FALSE(level.RunActionInBack(L"reg_1", L"a", 0, nullptr, kLvlActTestAll, nullptr));
    EXPECT_EQ(Journal().size(), 4u) << LvlTestJoin(Journal());
    Journal().clear();
    EXPECT_TRUE(level.RunActionInBackPr(L"", L"a", 0, nullptr, kLvlActTestAll, nullptr));
    EXPECT_FALSE(level.RunActionInBackPr(L"reg_1", L"a", 0, nullptr, kLvlActTestAll, nullptr));
    EXPECT_EQ(Journal(), (std::vector<std::wstring>{L"exec plain 0", L"hook a 0"})) << LvlTestJoin(Journal());
}

TEST_F(LevelActionsTest, DelayedRecordsQueueInModeZeroAndRunAtOnceInModeFour)
{
    level.m_bIsRegion = true;
    level.m_arRunStack = {L"outer", L"inner"};
    SLogicAction close = LvlTestRecord(L"", kLvlActTestClose, kLvlActTestRegion);
    close.time = 1.0f;
    close.time2 = 0.0f;

    EXPECT_TRUE(level.ExecuteAction(close, 0, true));
    ASSERT_EQ(level.m_arTimedActions.size(), 1u);
    EXPECT_FLOAT_EQ(level.m_arTimedActions[0].action.delay, 1.0f);
    EXPECT_EQ(level.m_arTimedActions[0].actionName, L"inner");
    EXPECT_TRUE(Journal().empty()) << LvlTestJoin(Journal());

    EXPECT_TRUE(level.ExecuteAction(close, 4, true));
    EXPECT_EQ(level.m_arTimedActions.size(), 1u);
    EXPECT_EQ(Journal(), (std::vector<std::wstring>{L"StartRegionClosing", L"HideHints"})) << LvlTestJoin(Journal());

    // A random part stays within time .. time + time2, whatever the seed.
    level.m_arTimedActions.clear();
    SLogicAction waiting = LvlTestRecord(L"x");
    waiting.time = 0.5f;
    waiting.time2 = 2.0f;
    for (unsigned seed = 0; seed < 50; ++seed)
    {
        qorcore::SeedRand(seed);
        level.ExecuteAction(waiting, 0, true);
        const float delay = level.m_arTimedActions.back().action.delay;
        EXPECT_GE(delay, 0.5f);
        EXPECT_LE(delay, 2.5f);
    }
}

TEST_F(LevelActionsTest, CloseRegionClosesThisRegionOrEveryOpenOne)
{
    struct Case
    {
        const wchar_t* par1;
        bool region;
        bool dragged;
        std::vector<std::wstring> journal;
        std::vector<std::wstring> episodeCalls;
    };
    const std::vector<Case> cases = {
        {L"all_open_reg", true, false, {L"HideHints"}, {L"CloseRegions"}},
        {L"", true, true, {L"StartRegionClosing", L"ReturnHandItem 1", L"HideHints"}, {}},
        {L"", false, false, {L"HideHints"}, {}},
    };
    for (const Case& c : cases)
    {
        Journal().clear();
        episode.calls.clear();
        level.m_bIsRegion = c.region;
        panel.itemDragged = c.dragged;
        SLogicAction close = LvlTestRecord(c.par1, kLvlActTestClose, kLvlActTestRegion);
        EXPECT_TRUE(level.ExecuteAction(close, 0, false));
        EXPECT_EQ(Journal(), c.journal) << LvlTestJoin(Journal());
        EXPECT_EQ(episode.calls, c.episodeCalls) << LvlTestJoin(episode.calls);
    }
}

TEST_F(LevelActionsTest, RunHintPointsAtTheModelElseTheZone)
{
    level.AddRecord(L"s_lamp", L"t_lamp");
    level.AddRecord(L"s_box", L"t_box");
    struct Case
    {
        const wchar_t* name;
        std::vector<std::wstring> journal;
        bool closesTop;
    };
    const std::vector<Case> cases = {
        {L"s_box", {L"ResetHintEffects", L"PointHintAt s_box 0"}, true},
        {L"t_lamp", {L"ResetHintEffects", L"PointHintAt s_lamp 0"}, true},
        {L"nothing", {L"ResetHintEffects"}, false},
    };
    for (const Case& c : cases)
    {
        Journal().clear();
        episode.calls.clear();
        SLogicAction hint = LvlTestRecord(c.name, kLvlActTestRun, kLvlActTestHint);
        EXPECT_TRUE(level.ExecuteAction(hint, 4, false));
        EXPECT_EQ(Journal(), c.journal) << LvlTestJoin(Journal());
        EXPECT_EQ(episode.calls.size(), c.closesTop ? 1u : 0u);
    }
}

TEST_F(LevelActionsTest, RunRegionRecordsOpensGlobalOrOpensFromTheClickedRegion)
{
    const int32_t zone = level.AddRecord(L"s_box", L"t_box", 10.0f, 20.0f);
    level.m_mapInfo[L"region"].push_back({L"box", zone, -1});

    SLogicAction run = LvlTestRecord(L"reg_box.xml", kLvlActTestRun, kLvlActTestRegion);
    run.par2 = L"box";
    EXPECT_TRUE(level.ExecuteAction(run, 4, false));
    EXPECT_EQ(level.m_sRunRegionName, L"reg_box.xml");
    EXPECT_TRUE(episode.calls.empty());
    EXPECT_TRUE(level.m_sOpeningRegion.empty());

    run.par3 = L"global";
    level.ExecuteAction(run, 0, false);
    run.par3 = L"";
    level.ExecuteAction(run, 0, false);
    EXPECT_EQ(level.m_sOpeningRegion, L"box");
    episode.openRegionResult = false;
    level.ExecuteAction(run, 0, false);
    EXPECT_EQ(episode.calls, (std::vector<std::wstring>{L"OpenRegion reg_box.xml (0,0,0) reg_box.xml ''",
                                                        L"OpenRegion reg_box.xml (10,0,20) box ''",
                                                        L"OpenRegion reg_box.xml (10,0,20) box ''"}))
        << LvlTestJoin(episode.calls);
    // Only the opening that succeeded starts the region's opening event.
    EXPECT_EQ(Journal(), std::vector<std::wstring>{L"PushEvent 4"}) << LvlTestJoin(Journal());
}

TEST_F(LevelActionsTest, OpenBackLevelOpensTheReturnTargetOnlyWithABackArrow)
{
    const int32_t arrow = level.AddRecord(L"s_back", L"t_back");
    SLogicAction open = LvlTestRecord(L"", kLvlActTestOpen, kLvlActTestBackLevel);
    level.m_bHasReturnTarget = true;
    level.m_sReturnTarget = L"e8back_1.xml";
    level.ExecuteAction(open, 0, false);
    EXPECT_TRUE(episode.calls.empty());

    g_pBackArrowZone =
        static_cast<qorgame::CTriangleObject3D*>(level.m_arObjects[static_cast<size_t>(arrow)].m_pTriangle);
    level.ExecuteAction(open, 0, false);
    EXPECT_EQ(episode.calls, std::vector<std::wstring>{L"OpenLevel e8back_1.xml  1"});
    g_pBackArrowZone = nullptr;
}

TEST_F(LevelActionsTest, CommandWordsInAnyCase)
{
    struct Case
    {
        std::vector<std::wstring> words;
        bool result;
        std::vector<std::wstring> journal;
    };
    const std::vector<Case> cases = {
        // "win" is the developer command, which the plain level does not know.
        {{L"WiN"}, false, {L"RunDeveloperCommand win"}},
        {{L"aDd"}, false, {L"AddSceneItems"}},
        {{L"HIDE"}, true, {}},
        {{L"other"}, false, {}},
    };
    for (const Case& c : cases)
    {
        Journal().clear();
        EXPECT_EQ(level.RunConsoleCommand(c.words), c.result);
        EXPECT_EQ(Journal(), c.journal) << LvlTestJoin(Journal());
    }
    g_bRenderOnlyStateOne = 0;

    // The developer words of the level.
    struct Word
    {
        const wchar_t* word;
        bool result;
    };
    for (const Word& w : {Word{L"Hide", true}, Word{L"RACTZON", true}, Word{L"ractzOFF", true}, Word{L"FiNd", true},
                          Word{L"win", false}, Word{L"add", false}})
    {
        EXPECT_EQ(level.RunDeveloperCommand(w.word), w.result);
    }
    EXPECT_EQ(g_bRenderOnlyStateOne, 1);
    EXPECT_EQ(level.m_bShowAllTriangles, 0);
    EXPECT_EQ(level.m_bPickFindObjects, 1);
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), L"RunDeleteHpushActions"), Journal().end());
    g_bRenderOnlyStateOne = 0;
}

} // namespace
