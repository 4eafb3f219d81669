// The episode's actions: the runner over modes, run counters, blocks and scenes; the checked runner; the condition
// table; the delayed-action queue with its catch-up, its per-frame bound and the flush; the hook's specials and
// achievements; the panel's action words and the name lists. The executor's table is EpisodExecuteTest.cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "EpisodActionsFixture.h"
#include "core/Random.h"
#include "support/LogCapture.h"

namespace
{

using playtest::ActsJoinLines;
using playtest::EpisodActionsTest;
using playtest::kActsNoFlags;
using playtest::MakeAction;
using playtest::MakeCondition;
using playtest::RunActionAction;
using playtest::TaggedAction;
using qorgame::SLogicAction;
using qorgame::SLogicCondition;
using qorgame::SLogicIf;

using Lines = std::vector<std::wstring>;

// Condition operators.
const int32_t kActsOpVisible = 0;
const int32_t kActsOpOpen = 1;
const int32_t kActsOpDelete = 2;
const int32_t kActsOpExist = 3;
const int32_t kActsOpNoVisible = 4;
const int32_t kActsOpNoOpen = 5;
const int32_t kActsOpNoDelete = 6;
const int32_t kActsOpNoExist = 7;
const int32_t kActsOpCountRestKus = 8;
const int32_t kActsOpCursor = 9;
const int32_t kActsOpUpdate = 10;
const int32_t kActsOpNoUpdate = 11;
const int32_t kActsOpRefQual = 12;
const int32_t kActsOpRefNoQual = 13;
const int32_t kActsOpIsRandomLess = 14;
const int32_t kActsOpCount = 15;
const int32_t kActsOpInSpisok = 17;
const int32_t kActsKindObjTri = 0;
const int32_t kActsKindObj = 1;
const int32_t kActsKindSimple = 2;
const int32_t kActsKindComplex = 3;
const int32_t kActsKindPredmet = 5;

enum class EActsBlock
{
    None,
    Holds,
    Fails,
    Empty,
};

TEST_F(EpisodActionsTest, RunnerTable)
{
    struct Case
    {
        const char* label;
        int32_t mode;
        EActsBlock block;
        int32_t blockRet;
        int32_t groupRet;
        bool known;
        bool scenesRun;
        bool result;
        Lines lines;
    };
    const Lines plain0 = {L"a RunAction g 0", L"b RunAction g 8", L"StopMusic 1 1", L"a RunActionInBack [] sub 0",
                          L"OnAction g 0"};
    const Lines block0 = {L"a RunAction g 0", L"b RunAction g 8", L"StopMusic 2 1"};
    // clang-format off
    const Case cases[] = {
        // Mode 0: the shown scene runs in mode 0, the other in mode 8; then the blocks, the plain actions, the hook.
        {"no block", 0, EActsBlock::None, 0, 1, true, true, true, plain0},
        {"group Ret 0", 0, EActsBlock::None, 0, 0, true, true, false, plain0},
        {"block fails", 0, EActsBlock::Fails, 0, 1, true, true, true, plain0},
        {"block holds Ret 0", 0, EActsBlock::Holds, 0, 1, true, true, false, block0},
        {"block holds Ret 2", 0, EActsBlock::Holds, 2, 1, true, true, true, block0},
        {"empty block holds", 0, EActsBlock::Empty, 0, 1, true, true, false, block0},
        {"a scene refuses", 0, EActsBlock::None, 0, 1, true, false, false, {L"a RunAction g 0"}},
        // Other modes.
        {"mode 4", 4, EActsBlock::None, 0, 1, true, true, true,
         {L"a RunAction g 4", L"b RunAction g 4", L"StopMusic 1 1", L"a RunActionInBack [] sub 4", L"OnAction g 4"}},
        {"mode 2", 2, EActsBlock::None, 0, 1, true, true, true,
         {L"a RunAction g 2", L"b RunAction g 2", L"StopMusic 1 1", L"a RunActionInBack [] sub 2", L"OnAction g 2"}},
        {"mode 1 executes nothing", 1, EActsBlock::None, 0, 1, true, true, true,
         {L"a RunAction g 1", L"b RunAction g 1", L"OnAction g 1"}},
        // Probe: only the Run on Action is followed.
        {"mode 16 scene answers", 16, EActsBlock::None, 0, 1, true, true, true, {L"a RunAction g 16"}},
        {"mode 16 nothing answers", 16, EActsBlock::None, 0, 1, true, false, false,
         {L"a RunAction g 16", L"b RunAction g 16", L"a RunActionInBack [] sub 16", L"OnAction g 16"}},
        {"mode 16 block without a run", 16, EActsBlock::Holds, 1, 1, true, false, false,
         {L"a RunAction g 16", L"b RunAction g 16"}},
        // A name the episode does not hold goes to the scenes, then to the hook.
        {"unknown mode 0", 0, EActsBlock::None, 0, 1, false, true, true,
         {L"a RunAction g 0", L"b RunAction g 8", L"OnAction g 0"}},
        {"unknown mode 8", 8, EActsBlock::None, 0, 1, false, true, true,
         {L"a RunAction g 8", L"b RunAction g 8", L"OnAction g 8"}},
        {"unknown refused", 0, EActsBlock::None, 0, 1, false, false, false, {L"a RunAction g 0"}},
        {"unknown mode 16", 16, EActsBlock::None, 0, 1, false, false, false,
         {L"a RunAction g 16", L"b RunAction g 16", L"OnAction g 16"}},
    };
    // clang-format on
    qortest::CRecordingActionLevel* a = AddEpisodLevel(L"a", true);
    qortest::CRecordingActionLevel* b = AddEpisodLevel(L"b", false);
    Info().SetValue(L"f", L"on", 1);
    for (const Case& c : cases)
    {
        Actions().clear();
        if (c.known)
        {
            qorgame::SLogicActionGroup& group = Group(L"g");
            group.Ret = c.groupRet;
            group.actions = {TaggedAction(1), RunActionAction(L"sub", L"a")};
            if (c.block != EActsBlock::None)
            {
                SLogicIf block;
                block.Ret = c.blockRet;
                block.actions = {TaggedAction(2)};
                if (c.block != EActsBlock::Empty)
                {
                    block.conditions = {MakeCondition(kActsOpOpen, kActsKindSimple, L"f",
                                                      c.block == EActsBlock::Holds ? L"on" : L"off")};
                }
                group.ifs = {block};
            }
        }
        a->runs = c.scenesRun;
        b->runs = c.scenesRun;
        journal.clear();
        EXPECT_EQ(ep->RunAction(L"g", c.mode, nullptr, kActsNoFlags, nullptr), c.result) << c.label;
        EXPECT_EQ(journal, c.lines) << c.label << "\n" << ::testing::PrintToString(ActsJoinLines(journal));
        EXPECT_TRUE(ep->vRunningActions.empty()) << c.label;
        EXPECT_TRUE(ep->vDelayedActions.empty()) << c.label;
    }
}

TEST_F(EpisodActionsTest, RunCounterAnswersOnlyItsBlocksUntilItIsOne)
{
    AddEpisodLevel(L"a", true);
    Info().SetValue(L"f", L"on", 1);
    qorgame::SLogicActionGroup& group = Group(L"g");
    group.Ref = 3;
    group.actions = {TaggedAction(1)};
    SLogicIf counted;
    counted.conditions = {MakeCondition(kActsOpRefQual, kActsKindObj, L"", L"", L"", 3)};
    counted.actions = {TaggedAction(3)};
    SLogicIf full;
    full.conditions = {MakeCondition(kActsOpOpen, kActsKindSimple, L"f", L"on")};
    full.Ret = 1;
    full.actions = {TaggedAction(2)};
    group.ifs = {counted, full};

    // Mode 4 leaves the counter.
    EXPECT_TRUE(ep->RunAction(L"g", 4, nullptr, kActsNoFlags, nullptr));
    EXPECT_EQ(journal, (Lines{L"StopMusic 3 1"}));
    EXPECT_EQ(group.Ref, 3);
    journal.clear();
    EXPECT_TRUE(ep->RunAction(L"g", 0, nullptr, kActsNoFlags, nullptr));
    EXPECT_EQ(journal, (Lines{L"StopMusic 3 1"}));
    EXPECT_EQ(group.Ref, 2);
    // At 2 neither block holds by the counter: nothing runs, the counter still drops.
    journal.clear();
    EXPECT_TRUE(ep->RunAction(L"g", 0, nullptr, kActsNoFlags, nullptr));
    EXPECT_EQ(journal, Lines{});
    EXPECT_EQ(group.Ref, 1);
    // From 1 the group runs in full: scenes, the full block.
    journal.clear();
    EXPECT_TRUE(ep->RunAction(L"g", 0, nullptr, kActsNoFlags, nullptr));
    EXPECT_EQ(journal, (Lines{L"a RunAction g 0", L"StopMusic 2 1"}));
    EXPECT_EQ(group.Ref, 1);
}

TEST_F(EpisodActionsTest, BlocksAfterTheFifteenthShareItsNameAndCarryTheEnclosingName)
{
    qorgame::SLogicActionGroup& group = Group(L"g");
    for (int i = 0; i < 17; ++i)
    {
        SLogicIf block;
        block.conditions = {MakeCondition(kActsOpOpen, kActsKindSimple, L"f", i == 16 ? L"on" : L"off")};
        block.actions = {RunActionAction(L"stack")};
        group.ifs.push_back(block);
    }
    Info().SetValue(L"f", L"on", 1);
    ep->RunAction(L"g", 0, nullptr, kActsNoFlags, nullptr);
    EXPECT_EQ(journal, (Lines{L"stack g g_if15 g stack"}));
}

TEST_F(EpisodActionsTest, RecursionGuardByMode)
{
    struct Case
    {
        int32_t mode;
        bool result;
        bool logged;
    };
    const Case cases[] = {{0, false, true}, {4, false, true}, {2, false, false}, {8, false, false}, {16, true, false}};
    Group(L"g").actions = {TaggedAction(1)};
    for (const Case& c : cases)
    {
        journal.clear();
        ep->vRunningActions = {L"g"};
        qortest::LogCapture log;
        EXPECT_EQ(ep->RunAction(L"g", c.mode, nullptr, kActsNoFlags, nullptr), c.result) << c.mode;
        const bool logged = log.Text().find("Recursive action. EpisodName = ep ActionName = g") != std::string::npos;
        EXPECT_EQ(logged, c.logged) << c.mode;
        EXPECT_EQ(journal, Lines{}) << c.mode;
        EXPECT_EQ(ep->vRunningActions, Lines{L"g"}) << c.mode;
    }
    // The test mode is not guarded.
    journal.clear();
    EXPECT_TRUE(ep->RunAction(L"g", 1, nullptr, kActsNoFlags, nullptr));
    EXPECT_EQ(journal, (Lines{L"OnAction g 1"}));

    // A block already running is not run again, but it is taken: the plain actions and the hook stay out.
    qorgame::SLogicActionGroup& outer = Group(L"h");
    SLogicIf block;
    block.Ret = 1;
    block.actions = {TaggedAction(2)};
    outer.ifs = {block};
    outer.actions = {TaggedAction(1)};
    ep->vRunningActions = {L"h_if1"};
    journal.clear();
    qortest::LogCapture log;
    EXPECT_TRUE(ep->RunAction(L"h", 0, nullptr, kActsNoFlags, nullptr));
    EXPECT_NE(log.Text().find("ActionName = h_if1"), std::string::npos);
    EXPECT_EQ(journal, Lines{});
    EXPECT_EQ(ep->vRunningActions, Lines{L"h_if1"});
    ep->vRunningActions.clear();
    EXPECT_TRUE(ep->vRunningActions.empty());
}

TEST_F(EpisodActionsTest, TestModeWithAMatchRecordCopiesTheMatchingAction)
{
    Group(L"g").actions = {TaggedAction(1), TaggedAction(5)};
    const uint32_t flags = qorgame::LOGIC_FIELD_VERB | qorgame::LOGIC_FIELD_TYPE | qorgame::LOGIC_FIELD_PAR_F1;
    const SLogicAction wanted = TaggedAction(5);
    SLogicAction out;
    EXPECT_TRUE(ep->RunAction(L"g", 1, &wanted, flags, &out));
    EXPECT_EQ(out.par_f1, 5.0f);
    const SLogicAction missing = TaggedAction(7);
    EXPECT_FALSE(ep->RunAction(L"g", 1, &missing, flags, nullptr));
    // A block that holds answers with its first action.
    SLogicIf block;
    block.actions = {TaggedAction(9)};
    Group(L"g").ifs = {block};
    EXPECT_TRUE(ep->RunAction(L"g", 1, &missing, flags, &out));
    EXPECT_EQ(out.par_f1, 9.0f);
    EXPECT_EQ(journal, Lines{});
}

TEST_F(EpisodActionsTest, CheckedRunnerTestsFirstAndNeverRunsTheScenes)
{
    AddEpisodLevel(L"a", true);
    qorgame::SLogicActionGroup& refused = Group(L"c");
    refused.Ret = 0;
    refused.actions = {TaggedAction(1)};
    EXPECT_FALSE(ep->RunActionChecked(L"c", 0, nullptr, kActsNoFlags, nullptr));
    EXPECT_EQ(journal, (Lines{L"OnAction c 1"}));

    journal.clear();
    Group(L"d").actions = {TaggedAction(1)};
    EXPECT_TRUE(ep->RunActionChecked(L"d", 0, nullptr, kActsNoFlags, nullptr));
    EXPECT_EQ(journal, (Lines{L"OnAction d 1", L"StopMusic 1 1", L"OnAction d 0"}));

    // An unknown name: the hook only.
    journal.clear();
    EXPECT_TRUE(ep->RunActionChecked(L"x", 0, nullptr, kActsNoFlags, nullptr));
    EXPECT_EQ(journal, (Lines{L"OnAction x 1", L"OnAction x 0"}));
}

TEST_F(EpisodActionsTest, ConditionTable)
{
    struct Case
    {
        const char* label;
        SLogicCondition condition;
        bool result;
        Lines lines;
        bool objectAnswer = true;
        bool noPanel = false;
    };
    const Case cases[] = {
        // Scene objects: the negative operators answer as the positive ones.
        {"Visible Obj",
         MakeCondition(kActsOpVisible, kActsKindObj, L"o", L"s", L"r"),
         true,
         {L"IsObjectVisible s r o"}},
        {"NoVisible Obj",
         MakeCondition(kActsOpNoVisible, kActsKindObj, L"o", L"s", L"r"),
         true,
         {L"IsObjectVisible s r o"}},
        {"NoVisible Obj hidden",
         MakeCondition(kActsOpNoVisible, kActsKindObj, L"o", L"s"),
         false,
         {L"IsObjectVisible s  o"},
         false},
        {"Visible ObjTri",
         MakeCondition(kActsOpVisible, kActsKindObjTri, L"t", L"s"),
         true,
         {L"IsTriangleVisible s  t"}},
        {"Update ObjTri", MakeCondition(kActsOpUpdate, kActsKindObjTri, L"t", L"s"), true, {L"IsTriangleUpdate s  t"}},
        {"NoUpdate Obj",
         MakeCondition(kActsOpNoUpdate, kActsKindObj, L"o", L"s"),
         false,
         {L"IsObjectUpdate s  o"},
         false},
        // Values: 1 open, 2 visible, 3 done.
        {"Visible simple open", MakeCondition(kActsOpVisible, kActsKindSimple, L"f", L"open"), true, {}},
        {"Visible simple seen", MakeCondition(kActsOpVisible, kActsKindSimple, L"f", L"seen"), true, {}},
        {"Visible simple done", MakeCondition(kActsOpVisible, kActsKindSimple, L"f", L"done"), false, {}},
        {"NoVisible simple done", MakeCondition(kActsOpNoVisible, kActsKindSimple, L"f", L"done"), true, {}},
        {"Open simple seen", MakeCondition(kActsOpOpen, kActsKindSimple, L"f", L"seen"), false, {}},
        {"NoOpen simple seen", MakeCondition(kActsOpNoOpen, kActsKindSimple, L"f", L"seen"), true, {}},
        {"Delete simple done", MakeCondition(kActsOpDelete, kActsKindSimple, L"f", L"done"), true, {}},
        {"NoDelete simple done", MakeCondition(kActsOpNoDelete, kActsKindSimple, L"f", L"done"), false, {}},
        {"Delete simple absent", MakeCondition(kActsOpDelete, kActsKindSimple, L"f", L"none"), false, {}},
        // Tasks and pieces: "kusok" in any letter case asks for the piece.
        {"Visible complex", MakeCondition(kActsOpVisible, kActsKindComplex, L"push", L"box"), true, {}},
        {"NoVisible complex", MakeCondition(kActsOpNoVisible, kActsKindComplex, L"push", L"box"), false, {}},
        {"Open complex", MakeCondition(kActsOpOpen, kActsKindComplex, L"push", L"box"), true, {}},
        {"Open kusok active", MakeCondition(kActsOpOpen, kActsKindComplex, L"push", L"box", L"Kusok", 1), true, {}},
        {"Open KUSOK taken", MakeCondition(kActsOpOpen, kActsKindComplex, L"push", L"box", L"KUSOK", 3), false, {}},
        {"NoOpen kusok taken", MakeCondition(kActsOpNoOpen, kActsKindComplex, L"push", L"box", L"kusok", 3), true, {}},
        {"Delete complex done", MakeCondition(kActsOpDelete, kActsKindComplex, L"push", L"over"), true, {}},
        {"NoDelete complex done", MakeCondition(kActsOpNoDelete, kActsKindComplex, L"push", L"over"), false, {}},
        {"CountRestKus 2", MakeCondition(kActsOpCountRestKus, kActsKindComplex, L"push", L"box", L"", 2), true, {}},
        {"CountRestKus 3", MakeCondition(kActsOpCountRestKus, kActsKindComplex, L"push", L"box", L"", 3), false, {}},
        {"CountRestKus done task",
         MakeCondition(kActsOpCountRestKus, kActsKindComplex, L"push", L"over", L"", 0),
         false,
         {}},
        // Items and the cursor (the panel holds "key").
        {"Exist", MakeCondition(kActsOpExist, kActsKindPredmet, L"key"), true, {}},
        {"NoExist", MakeCondition(kActsOpNoExist, kActsKindPredmet, L"key"), false, {}},
        {"Exist absent", MakeCondition(kActsOpExist, kActsKindPredmet, L"cup"), false, {}},
        {"Count 2", MakeCondition(kActsOpCount, kActsKindPredmet, L"key", L"", L"", 2), true, {}},
        {"Count 1", MakeCondition(kActsOpCount, kActsKindPredmet, L"key", L"", L"", 1), false, {}},
        {"Cursor empty word", MakeCondition(kActsOpCursor, kActsKindPredmet, L""), false, {}},
        {"Cursor Empty", MakeCondition(kActsOpCursor, kActsKindPredmet, L"EMPTY"), false, {}},
        {"Cursor NotEmpty", MakeCondition(kActsOpCursor, kActsKindPredmet, L"notempty"), true, {}},
        {"Cursor name", MakeCondition(kActsOpCursor, kActsKindPredmet, L"key"), true, {}},
        {"Cursor name is exact", MakeCondition(kActsOpCursor, kActsKindPredmet, L"Key"), false, {}},
        {"Cursor without a panel", MakeCondition(kActsOpCursor, kActsKindPredmet, L"cup"), true, {}, true, true},
        // The group's run counter is 2.
        {"RefQual", MakeCondition(kActsOpRefQual, kActsKindPredmet, L"", L"", L"", 2), true, {}},
        {"RefNoQual", MakeCondition(kActsOpRefNoQual, kActsKindObj, L"", L"", L"", 2), false, {}},
        {"RefQual other", MakeCondition(kActsOpRefQual, kActsKindObj, L"", L"", L"", 3), false, {}},
        {"RefNoQual other", MakeCondition(kActsOpRefNoQual, kActsKindPredmet, L"", L"", L"", 3), true, {}},
        // Everything else holds.
        {"IsRandomLess", MakeCondition(kActsOpIsRandomLess, kActsKindObj), true, {}},
        {"InSpisok", MakeCondition(kActsOpInSpisok, kActsKindObj), true, {}},
        {"unknown operator", MakeCondition(qorgame::kLogicUnknownCode, kActsKindObj), true, {}},
        {"Exist on a scene object", MakeCondition(kActsOpExist, kActsKindObj, L"o"), true, {}},
        {"Open on an unknown kind", MakeCondition(kActsOpOpen, qorgame::kLogicUnknownCode, L"f", L"seen"), true, {}},
    };
    Info().SetValue(L"f", L"open", 1);
    Info().SetValue(L"f", L"seen", 2);
    Info().SetValue(L"f", L"done", 3);
    AddTask(L"push", L"box", 3);
    Info().DeactivateKusok(L"push", L"box", 3);
    AddTask(L"push", L"over", 1, 3);
    Slot().Predmets.push_back({L"key", 2, 2});
    panel->heldItem = L"key";
    qorgame::SLogicActionGroup group;
    group.Ref = 2;
    for (const Case& c : cases)
    {
        journal.clear();
        ep->objectAnswer = c.objectAnswer;
        current.logic->m_pGamePanel = c.noPanel ? nullptr : panel;
        EXPECT_EQ(ep->CheckCondition(c.condition, group), c.result) << c.label;
        EXPECT_EQ(journal, c.lines) << c.label;
    }
}

TEST_F(EpisodActionsTest, RunCounterConditionsCompareTheGroupsCounter)
{
    qorgame::SLogicActionGroup group;
    group.Ref = 3;
    const struct
    {
        int32_t op;
        int32_t value;
        bool holds;
    } rows[] = {{kActsOpRefQual, 3, true},    {kActsOpRefQual, 2, false}, {kActsOpRefNoQual, 2, true},
                {kActsOpRefNoQual, 3, false}, {kActsOpOpen, 3, false},    {kActsOpVisible, 2, false}};
    for (const auto& row : rows)
    {
        EXPECT_EQ(ep->CheckRefCondition(MakeCondition(row.op, kActsKindObj, L"", L"", L"", row.value), group), row.holds)
            << row.op << " " << row.value;
    }
}


TEST_F(EpisodActionsTest, DelayedActionRunsWhenItsTimeIsReachedOrAtOnceOffTheQueue)
{
    struct Case
    {
        int32_t mode;
        bool queued;
    };
    const Case cases[] = {{0, true}, {2, true}, {4, false}, {8, false}};
    for (const Case& c : cases)
    {
        journal.clear();
        ep->vDelayedActions.clear();
        SLogicAction action = TaggedAction(1);
        action.time = 2.0f;
        EXPECT_TRUE(ep->ExecuteAction(action, c.mode, true)) << c.mode;
        EXPECT_EQ(ep->vDelayedActions.size(), c.queued ? 1u : 0u) << c.mode;
        EXPECT_EQ(journal.size(), c.queued ? 0u : 1u) << c.mode;
    }
    ep->vDelayedActions.clear();
    journal.clear();
    ep->vRunningActions = {L"outer"};
    SLogicAction action = TaggedAction(1);
    action.time = 2.0f;
    ep->ExecuteAction(action, 0, true);
    ep->vRunningActions.clear();
    ASSERT_EQ(ep->vDelayedActions.size(), 1u);
    EXPECT_EQ(ep->vDelayedActions[0].context, L"outer");
    ep->UpdateDelayedActions(1.5f);
    EXPECT_EQ(journal, Lines{});
    ep->UpdateDelayedActions(0.5f);
    EXPECT_EQ(journal, (Lines{L"StopMusic 1 1"}));
    EXPECT_TRUE(ep->vDelayedActions.empty());

    // The random window: time up to time + time2.
    qorcore::SeedRand(7);
    SLogicAction window = TaggedAction(1);
    window.time = 1.0f;
    window.time2 = 2.0f;
    float low = 10.0f;
    float high = 0.0f;
    for (int i = 0; i < 200; ++i)
    {
        ep->ExecuteAction(window, 0, true);
        low = std::min(low, window.delay);
        high = std::max(high, window.delay);
    }
    EXPECT_GE(low, 1.0f);
    EXPECT_LE(high, 3.0f);
    EXPECT_LT(low, 1.2f);
    EXPECT_GT(high, 2.8f);
}

TEST_F(EpisodActionsTest, DueActionsRunMostOverdueFirstAndCarryTheOvershoot)
{
    Group(L"first").actions = {TaggedAction(9)};
    Group(L"first").actions[0].time = 0.5f;
    SLogicAction later = TaggedAction(8);
    later.delay = 0.8f;
    SLogicAction sooner = RunActionAction(L"first");
    sooner.delay = 0.3f;
    ep->vDelayedActions = {{later, L""}, {sooner, L""}};
    ep->UpdateDelayedActions(1.0f);
    // "first" is 0.7 s overdue and queues its action for 0.5 s: that one is due in the same frame.
    EXPECT_EQ(journal, (Lines{L"OnAction first 0", L"StopMusic 8 1", L"StopMusic 9 1"}));
    EXPECT_TRUE(ep->vDelayedActions.empty());
}

TEST_F(EpisodActionsTest, AnActionQueuingItselfStopsAtTheBoundAndGoesOnNextFrame)
{
    SLogicAction again = RunActionAction(L"loop");
    again.time = 0.000001f;
    Group(L"loop").actions = {again};
    ep->RunAction(L"loop", 0, nullptr, kActsNoFlags, nullptr);
    ASSERT_EQ(ep->vDelayedActions.size(), 1u);
    journal.clear();
    {
        qortest::LogCapture log;
        ep->UpdateDelayedActions(0.1f);
        EXPECT_NE(log.Text().find("Too many delayed actions"), std::string::npos);
    }
    EXPECT_EQ(journal.size(), 1000u);
    ASSERT_EQ(ep->vDelayedActions.size(), 1u);
    EXPECT_LT(ep->vDelayedActions[0].action.delay, 0.0f);
    journal.clear();
    {
        qortest::LogCapture log;
        ep->UpdateDelayedActions(0.0f);
    }
    EXPECT_EQ(journal.size(), 1000u);
    EXPECT_TRUE(ep->vRunningActions.empty());
}

TEST_F(EpisodActionsTest, FlushRunsWhatIsNearDropsWhatIsFarAndDeletesPiecesBetween)
{
    AddEpisodLevel(L"a", false);
    AddTask(L"push", L"box", 1);
    Group(L"r");
    SLogicAction far = TaggedAction(1);
    far.delay = 10000.0f;
    SLogicAction second = RunActionAction(L"r");
    second.delay = 5.0f;
    SLogicAction first = RunActionAction(L"r");
    first.delay = 3.0f;
    SLogicAction piece = MakeAction(qorgame::LOGIC_VERB_DELETE, playtest::kTestTypeKusok, L"push", L"box");
    piece.par_i1 = 1;
    piece.delay = 1.0f;
    piece.time = 1.0f;
    ep->vDelayedActions = {{far, L""}, {second, L""}, {first, L""}, {piece, L""}};
    ep->FlushDelayedActions();
    EXPECT_EQ(journal, (Lines{L"a TakePiece push box 1", L"a SolveComplexObject push box", L"a RunAction r 2",
                              L"OnAction r 2", L"a RunAction r 8", L"OnAction r 8"}))
        << ::testing::PrintToString(ActsJoinLines(journal));
    EXPECT_TRUE(ep->vDelayedActions.empty());
    EXPECT_EQ(Info().GetSadanieState(L"push", L"box"), 3);
}

TEST_F(EpisodActionsTest, FlushOfActionsThatKeepQueueingEachOtherEnds)
{
    // Deleting an "f2phog" value runs its unarm action in mode 0, which queues the deletion again.
    SLogicAction del = MakeAction(qorgame::LOGIC_VERB_DELETE, playtest::kTestTypeSimple, L"f2phog", L"v");
    del.time = 1.0f;
    Group(L"a_unactiv_on_back_v").actions = {del};
    ep->RunAction(L"a_unactiv_on_back_v", 0, nullptr, kActsNoFlags, nullptr);
    ASSERT_EQ(ep->vDelayedActions.size(), 1u);
    qortest::LogCapture log;
    ep->FlushDelayedActions();
    EXPECT_NE(log.Text().find("FlushDelayedActions. Too many delayed actions"), std::string::npos);
    EXPECT_TRUE(ep->vDelayedActions.empty());
}

TEST_F(EpisodActionsTest, HookSpecialsAndLastOfAKindAchievements)
{
    // Names are exact.
    EXPECT_TRUE(ep->OnAction(L"a_openmap", 0));
    EXPECT_FALSE(Slot().MapEnabled);
    EXPECT_TRUE(ep->OnAction(L"a_OpenMap", 0));
    EXPECT_TRUE(ep->OnAction(L"a_OpenDnevnik", 0));
    EXPECT_TRUE(ep->OnAction(L"a_MagicMashine", 0));
    EXPECT_TRUE(Slot().MapEnabled);
    EXPECT_TRUE(Slot().DnevnikEnabled);
    EXPECT_TRUE(qorgame::GetCurrentPlayer().MagicMachineShown);

    struct Case
    {
        const wchar_t* name;
        int32_t slot;
        bool tips;
        int32_t other;
        bool otherSet;
        int32_t skip;
        bool skipSet;
        int32_t set;
        Lines lines;
    };
    const Case cases[] = {
        // The other event came first: this one grants; else it only marks itself.
        {L"a_LastPuzzleInGame", 0, false, 3, true, 0, false, 1, {L"AddAchievement 3"}},
        {L"a_LastPuzzleInGame", 0, false, 3, false, 0, false, 1, {}},
        {L"a_LastPuzzleInGame", 0, false, 3, true, 0, true, -1, {}},
        {L"a_LastPuzzleInGame", 1, false, 1, true, 2, false, 3, {L"AddAchievement 3"}},
        {L"a_LastPuzzleInGame", 1, false, 1, false, 2, false, 3, {}},
        {L"a_LastHogInGame", 0, true, 11, true, 9, false, 10, {L"AddAchievement 5"}},
        {L"a_LastHogInGame", 0, true, 11, false, 9, false, 10, {}},
        {L"a_LastHogInGame", 1, true, 10, true, 8, false, 11, {L"AddAchievement 5"}},
        {L"a_LastHogInGame", 1, true, 10, false, 8, false, 11, {}},
        {L"a_LastHogInGame", 1, true, 10, true, 8, true, -1, {}},
    };
    CInstalledLogicGame game(&journal);
    for (const Case& c : cases)
    {
        qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        player.StepFlags.fill(false);
        player.TipFlags.fill(false);
        player.CurrentEpisode = c.slot;
        bool* flags = c.tips ? player.TipFlags.data() : player.StepFlags.data();
        const size_t count = c.tips ? player.TipFlags.size() : player.StepFlags.size();
        flags[c.other] = c.otherSet;
        flags[c.skip] = c.skipSet;
        journal.clear();
        ep->CBaseEpisod::OnAction(c.name, 0);
        EXPECT_EQ(journal, c.lines) << c.slot << " " << c.other << " " << c.otherSet;
        for (size_t i = 0; i < count; ++i)
        {
            const bool expected = (static_cast<int32_t>(i) == c.other && c.otherSet) ||
                                  (static_cast<int32_t>(i) == c.skip && c.skipSet) || static_cast<int32_t>(i) == c.set;
            EXPECT_EQ(flags[i], expected) << c.slot << " flag " << i;
        }
    }
}

TEST_F(EpisodActionsTest, PanelActionWordsAreSearchedPartWideThenByScene)
{
    qorgame::SLogicActionTables& tables = Info().tables;
    tables.backs[L"s1"].actions[L"gpanel_mc_key_fromscene"];
    tables.backs[L"s0"].regions[L"r"][L"gpanel_mc_key_fromregion"];
    std::wstring name;
    EXPECT_TRUE(ep->GetGamePanelActionName(L"key", name));
    EXPECT_EQ(name, L"fromregion");
    tables.backs[L"s0"].actions[L"gpanel_mc_key_own"];
    EXPECT_TRUE(ep->GetGamePanelActionName(L"key", name));
    EXPECT_EQ(name, L"own");
    tables.actions[L"gpanel_mc_key_part"];
    EXPECT_TRUE(ep->GetGamePanelActionName(L"key", name));
    EXPECT_EQ(name, L"part");
    EXPECT_TRUE(ep->HasGamePanelAction(L"key"));
    EXPECT_TRUE(ep->HasGamePanelAction(L"fromscene"));
    EXPECT_FALSE(ep->HasGamePanelAction(L"lock"));
    EXPECT_FALSE(ep->HasGamePanelAction(L""));
    EXPECT_FALSE(ep->GetGamePanelActionName(L"", name));

    current.logic->m_NameLists[L"one"] = {L"a", L"b"};
    current.logic->m_NameLists[L"two"] = {L"c"};
    EXPECT_TRUE(ep->IsInNameLists(L"c"));
    EXPECT_TRUE(ep->IsInNameLists(L"b"));
    EXPECT_FALSE(ep->IsInNameLists(L"B"));
    EXPECT_FALSE(ep->IsInNameLists(L"one"));
}

TEST_F(EpisodActionsTest, RoutingRunners)
{
    qortest::CRecordingActionLevel* a = AddEpisodLevel(L"a", true);
    qortest::CRecordingActionLevel* b = AddEpisodLevel(L"b", true);
    // The top scene, or true without one.
    EXPECT_TRUE(ep->RunTopLevelAction(L"t", 4, nullptr, kActsNoFlags, nullptr));
    EXPECT_EQ(journal, (Lines{L"b RunAction t 4"}));
    // Every shown scene, then the episode's checked run; a refusal stops it.
    journal.clear();
    Group(L"e");
    EXPECT_TRUE(ep->RunActionEverywhere(L"e"));
    EXPECT_EQ(journal, (Lines{L"a RunAction e 0", L"b RunAction e 0", L"OnAction e 1", L"OnAction e 0"}));
    journal.clear();
    a->runs = false;
    EXPECT_FALSE(ep->RunActionEverywhere(L"e"));
    EXPECT_EQ(journal, (Lines{L"a RunAction e 0"}));
    // The episode's groups or a scene's.
    b->actions = {L"own"};
    EXPECT_TRUE(ep->HasAction(L"e"));
    EXPECT_TRUE(ep->HasAction(L"own"));
    EXPECT_FALSE(ep->HasAction(L"none"));
    ep->vPtrActiveLevels.clear();
    EXPECT_TRUE(ep->RunTopLevelAction(L"t", 0, nullptr, kActsNoFlags, nullptr));
}

} // namespace
