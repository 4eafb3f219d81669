// The action runner of a scene over actions built in memory: blocks and their conditions, the Ref countdown, the
// hook, the run modes, the recursion guard and the run stack, which every run must leave empty.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "SceneObjectsFixture.h"
#include "core/DebugLog.h"
#include "core/Random.h"
#include "logic/LogicAction.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseBack.h"
#include "support/LogCapture.h"
#include "support/SceneLinkFakes.h"

namespace
{

using qorgame::SLogicAction;
using qorgame::SLogicActionGroup;
using qorgame::SLogicCondition;
using qorgame::SLogicIf;

constexpr uint32_t kRunnerTestAllFields = 0xffffffffu;
constexpr int32_t kRunnerTestTypeAction = 13;
constexpr int32_t kRunnerTestTypeObj = 1;

// Condition operators and kinds the tests use.
constexpr int32_t kCondVisible = 0, kCondOpen = 1, kCondDelete = 2, kCondExist = 3, kCondNoVisible = 4, kCondNoOpen = 5,
                  kCondNoDelete = 6, kCondNoExist = 7, kCondCountRestKus = 8, kCondCursor = 9, kCondUpdate = 10,
                  kCondNoUpdate = 11, kCondRefQual = 12, kCondRefNoQual = 13, kCondIsRandomLess = 14, kCondCount = 15,
                  kCondDayMode = 16, kCondInSpisok = 17, kCondNoInSpisok = 18;
constexpr int32_t kKindObjTri = 0, kKindObj = 1, kKindSimple = 2, kKindComplex = 3, kKindBeginAction = 4,
                  kKindPredmet = 5;

SLogicAction RunnerTestRecord(const std::wstring& par1, int32_t verb = qorgame::LOGIC_VERB_VISIBLE,
                              int32_t type = kRunnerTestTypeObj)
{
    SLogicAction record;
    record.verb = verb;
    record.type = type;
    record.par1 = par1;
    return record;
}

SLogicAction RunnerTestRunAction(const std::wstring& name)
{
    return RunnerTestRecord(name, qorgame::LOGIC_VERB_RUN, kRunnerTestTypeAction);
}

SLogicCondition RunnerTestCondition(int32_t op, int32_t kind = kKindObj, int32_t number = 0,
                                    const std::wstring& par1 = L"", const std::wstring& par2 = L"",
                                    const std::wstring& par3 = L"")
{
    SLogicCondition condition;
    condition.op = op;
    condition.kind = kind;
    condition.par_i1 = number;
    condition.par1 = par1;
    condition.par2 = par2;
    condition.par3 = par3;
    return condition;
}

// Conditions that always hold and never hold for an action whose Ref is 1.
SLogicCondition RunnerTestHolds()
{
    return RunnerTestCondition(kCondDayMode);
}
SLogicCondition RunnerTestFails()
{
    return RunnerTestCondition(kCondRefQual, kKindObj, 99);
}

SLogicIf RunnerTestBlock(std::vector<SLogicCondition> conditions, std::vector<SLogicAction> records, int32_t ret = 0,
                         int32_t isOr = 0)
{
    SLogicIf block;
    block.isOr = isOr;
    block.conditions = std::move(conditions);
    block.actions = std::move(records);
    block.Ret = ret;
    return block;
}

// A scene that serves its actions from memory and writes one journal line for each record handed to the executor
// ("exec p1 0") and each hook call ("hook a 0"). A Run-Action record runs that action here, as the executor's
// second dispatch does; in collect mode it answers whether that run gave 1.
class CRunnerTestBack : public CBaseBack
{
public:
    CRunnerTestBack() { SetName(L"e8back_5.xml"); }

    bool FindAction(const std::wstring& name, SLogicActionGroup*& out) override
    {
        auto it = actions.find(name);
        out = it != actions.end() ? &it->second : nullptr;
        return out != nullptr;
    }
    bool OnAction(const std::wstring& name, int32_t mode) override
    {
        journal.push_back(L"hook " + name + L" " + std::to_wstring(mode));
        if (name == hookRunsAgain && hookDepth == 0)
        {
            ++hookDepth;
            const int32_t inner = RunActionPr(name, hookRunMode, nullptr, kRunnerTestAllFields, nullptr);
            journal.push_back(L"inner " + std::to_wstring(inner));
            --hookDepth;
        }
        auto it = hookAnswers.find(name);
        return it == hookAnswers.end() || it->second;
    }
    bool ExecuteAction(SLogicAction& action, int32_t mode, bool rollDelay) override
    {
        journal.push_back(L"exec " + action.par1 + L" " + std::to_wstring(mode));
        if (action.verb == qorgame::LOGIC_VERB_RUN && action.type == kRunnerTestTypeAction)
        {
            const int32_t result = RunActionPr(action.par1, mode, nullptr, kRunnerTestAllFields, nullptr);
            return mode == 16 ? result == 1 : true;
        }
        return mode != 16;
    }
    bool RunActionBlock(SLogicIf& block, SLogicActionGroup& action, const std::wstring& blockName, int32_t& result,
                        int32_t mode, const SLogicAction* match, uint32_t mask, SLogicAction* out) override
    {
        blockNames.push_back(blockName);
        return CBaseBack::RunActionBlock(block, action, blockName, result, mode, match, mask, out);
    }

    // The scene's object queries write "IsObjectVisible box" or "IsObjectVisibleIn sub box" and answer true for
    // the lines in trueQueries.
    bool IsObjectVisible(const std::wstring& name) override { return Query(L"IsObjectVisible " + name); }
    bool IsTriangleVisible(const std::wstring& name) override { return Query(L"IsTriangleVisible " + name); }
    bool IsObjectUpdate(const std::wstring& name) override { return Query(L"IsObjectUpdate " + name); }
    bool IsTriangleUpdate(const std::wstring& name) override { return Query(L"IsTriangleUpdate " + name); }
    bool IsObjectVisibleIn(const wchar_t* sub, const std::wstring& name) override
    {
        return Query(L"IsObjectVisibleIn " + std::wstring(sub) + L" " + name);
    }
    bool IsTriangleVisibleIn(const wchar_t* sub, const std::wstring& name) override
    {
        return Query(L"IsTriangleVisibleIn " + std::wstring(sub) + L" " + name);
    }
    bool IsObjectUpdateIn(const wchar_t* sub, const std::wstring& name) override
    {
        return Query(L"IsObjectUpdateIn " + std::wstring(sub) + L" " + name);
    }
    bool IsTriangleUpdateIn(const wchar_t* sub, const std::wstring& name) override
    {
        return Query(L"IsTriangleUpdateIn " + std::wstring(sub) + L" " + name);
    }
    bool Query(const std::wstring& line)
    {
        journal.push_back(line);
        return std::find(trueQueries.begin(), trueQueries.end(), line) != trueQueries.end();
    }

    std::vector<std::wstring> trueQueries;
    std::map<std::wstring, SLogicActionGroup> actions;
    std::map<std::wstring, bool> hookAnswers;
    // The hook of that action runs it once more, in that mode.
    std::wstring hookRunsAgain;
    int32_t hookRunMode = 0;
    int hookDepth = 0;
    std::vector<std::wstring> journal;
    std::vector<std::wstring> blockNames;
};

SLogicActionGroup RunnerTestGroup(const std::wstring& name, std::vector<SLogicIf> blocks,
                                  std::vector<SLogicAction> records, int32_t ret = 1, int32_t ref = 1)
{
    SLogicActionGroup group;
    group.Name = name;
    group.ifs = std::move(blocks);
    group.actions = std::move(records);
    group.Ret = ret;
    group.Ref = ref;
    return group;
}

std::string RunnerTestText(const std::vector<std::wstring>& lines)
{
    std::string text;
    for (const std::wstring& line : lines)
    {
        text += std::string(line.begin(), line.end()) + " | ";
    }
    return text;
}

class SceneActionRunner : public scenetest::FreshProfile
{
protected:
    static void SetUpTestSuite() { qorcore::InitAllDebugSystemForConsole(); }
};

TEST_F(SceneActionRunner, RunsBlocksRecordsAndHookByTheRulesOfTheAction)
{
    struct SCase
    {
        const char* what;
        std::function<void(CRunnerTestBack&)> setUp;
        int32_t mode;
        // One result per run of "a".
        std::vector<int32_t> results;
        std::vector<std::wstring> journal;
    };
    const std::vector<SCase> cases = {
        {"a first block that holds runs alone and consumes the event",
         [](CRunnerTestBack& b)
         {
             b.actions[L"a"] = RunnerTestGroup(
                 L"a", {RunnerTestBlock({RunnerTestHolds()}, {RunnerTestRecord(L"b1")}), RunnerTestBlock({}, {})},
                 {RunnerTestRecord(L"p1")});
         },
         0,
         {0},
         {L"exec b1 0"}},
        {"a block with Ret 1 lets the caller go on",
         [](CRunnerTestBack& b)
         {
             b.actions[L"a"] = RunnerTestGroup(
                 L"a", {RunnerTestBlock({RunnerTestHolds()}, {RunnerTestRecord(L"b1")}, 1)}, {RunnerTestRecord(L"p1")});
         },
         0,
         {1},
         {L"exec b1 0"}},
        {"without blocks the plain records run in order, then the hook",
         [](CRunnerTestBack& b) {
             b.actions[L"a"] = RunnerTestGroup(L"a", {}, {RunnerTestRecord(L"p1"), RunnerTestRecord(L"p2")});
         },
         0,
         {1},
         {L"exec p1 0", L"exec p2 0", L"hook a 0"}},
        {"a hook that says false consumes the event",
         [](CRunnerTestBack& b)
         {
             b.actions[L"a"] = RunnerTestGroup(L"a", {}, {RunnerTestRecord(L"p1")});
             b.hookAnswers[L"a"] = false;
         },
         2,
         {0},
         {L"exec p1 2", L"hook a 2"}},
        {"an action with Ret 0 consumes the event after its hook",
         [](CRunnerTestBack& b) { b.actions[L"a"] = RunnerTestGroup(L"a", {}, {RunnerTestRecord(L"p1")}, 0); },
         8,
         {0},
         {L"exec p1 8", L"hook a 8"}},
        {"a failing block falls through to the plain path",
         [](CRunnerTestBack& b)
         {
             b.actions[L"a"] = RunnerTestGroup(
                 L"a", {RunnerTestBlock({RunnerTestHolds(), RunnerTestFails()}, {RunnerTestRecord(L"b1")})},
                 {RunnerTestRecord(L"p1")});
         },
         0,
         {1},
         {L"exec p1 0", L"hook a 0"}},
        {"an \"or\" block without conditions is never taken, an \"and\" block without conditions always",
         [](CRunnerTestBack& b)
         {
             b.actions[L"a"] = RunnerTestGroup(L"a",
                                               {RunnerTestBlock({}, {RunnerTestRecord(L"or")}, 1, 1),
                                                RunnerTestBlock({}, {RunnerTestRecord(L"and")}, 0, 0)},
                                               {RunnerTestRecord(L"p1")});
         },
         0,
         {0},
         {L"exec and 0"}},
        {"an \"or\" block is taken at the first condition that holds",
         [](CRunnerTestBack& b)
         {
             b.actions[L"a"] = RunnerTestGroup(
                 L"a", {RunnerTestBlock({RunnerTestFails(), RunnerTestHolds()}, {RunnerTestRecord(L"b1")}, 0, 1)},
                 {RunnerTestRecord(L"p1")});
         },
         0,
         {0},
         {L"exec b1 0"}},
        {"Ref 3 takes its RefQual blocks on 3 and 2, then the ordinary path",
         [](CRunnerTestBack& b)
         {
             b.actions[L"a"] = RunnerTestGroup(
                 L"a",
                 {RunnerTestBlock({RunnerTestCondition(kCondRefQual, kKindObj, 3)}, {RunnerTestRecord(L"b1")}, 1),
                  RunnerTestBlock({RunnerTestCondition(kCondRefQual, kKindObj, 2)}, {RunnerTestRecord(L"b2")}, 1)},
                 {RunnerTestRecord(L"p1")}, 1, 3);
         },
         0,
         {0, 0, 1, 1},
         {L"exec b1 0", L"exec b2 0", L"exec p1 0", L"hook a 0", L"exec p1 0", L"hook a 0"}},
        {"the check mode runs no hook and leaves Ref alone",
         [](CRunnerTestBack& b)
         {
             b.actions[L"a"] = RunnerTestGroup(
                 L"a", {RunnerTestBlock({RunnerTestCondition(kCondRefQual, kKindObj, 2)}, {RunnerTestRecord(L"b1")})},
                 {RunnerTestRecord(L"p1")}, 1, 2);
         },
         4,
         {0, 0},
         {L"exec b1 4", L"exec b1 4"}},
        {"collecting hands the other records first, then the runs of actions, and gives 0",
         [](CRunnerTestBack& b)
         {
             b.actions[L"a"] = RunnerTestGroup(
                 L"a", {}, {RunnerTestRunAction(L"missing"), RunnerTestRecord(L"p1"), RunnerTestRecord(L"p2")});
         },
         16,
         {0},
         {L"exec p1 16", L"exec p2 16", L"exec missing 16", L"hook a 16"}},
        {"a collected block answers 1 only when a nested run gave 1",
         [](CRunnerTestBack& b)
         {
             b.actions[L"a"] = RunnerTestGroup(
                 L"a", {RunnerTestBlock({}, {RunnerTestRunAction(L"a"), RunnerTestRecord(L"b1")}, 0)}, {});
         },
         16,
         {1},
         {L"exec b1 16", L"exec a 16"}},
        {"a missing action goes to the hook when running",
         [](CRunnerTestBack& b) { b.hookAnswers[L"a"] = false; },
         0,
         {0},
         {L"hook a 0"}},
        {"a missing action goes to the hook in a query without a match record",
         [](CRunnerTestBack&) {},
         1,
         {1},
         {L"hook a 1"}},
        {"a missing action in check mode lets the caller go on", [](CRunnerTestBack&) {}, 4, {1}, {}},
        {"a missing action in collect mode gives 0", [](CRunnerTestBack&) {}, 16, {0}, {}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        CRunnerTestBack back;
        c.setUp(back);
        std::vector<int32_t> results;
        for (size_t i = 0; i < c.results.size(); ++i)
        {
            results.push_back(back.RunActionPr(L"a", c.mode, nullptr, kRunnerTestAllFields, nullptr));
            EXPECT_TRUE(back.m_arRunStack.empty());
        }
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(back.journal, c.journal) << RunnerTestText(back.journal);
    }
}

TEST_F(SceneActionRunner, QueryFindsTheFirstEqualRecordAndCopiesIt)
{
    CRunnerTestBack back;
    SLogicAction first = RunnerTestRecord(L"wrong");
    SLogicAction second = RunnerTestRecord(L"key", qorgame::LOGIC_VERB_DELETE, 9);
    second.par_i1 = 1;
    SLogicAction third = RunnerTestRecord(L"later", qorgame::LOGIC_VERB_DELETE, 9);
    back.actions[L"a"] = RunnerTestGroup(L"a", {}, {first, second, third});
    back.actions[L"b"] = RunnerTestGroup(L"b", {RunnerTestBlock({RunnerTestHolds()}, {first}, 1)}, {second});

    SLogicAction match = RunnerTestRecord(L"", qorgame::LOGIC_VERB_DELETE, 9);
    const uint32_t mask = qorgame::LOGIC_FIELD_VERB | qorgame::LOGIC_FIELD_TYPE;
    SLogicAction out;
    EXPECT_EQ(back.RunActionPr(L"a", 1, &match, mask, &out), 1);
    EXPECT_EQ(out.par1, L"key");
    EXPECT_EQ(out.par_i1, 1);
    // A taken block answers from its own records only: the plain record that would match is not looked at.
    EXPECT_EQ(back.RunActionPr(L"b", 1, &match, mask, nullptr), 0);
    match.verb = qorgame::LOGIC_VERB_OPEN;
    EXPECT_EQ(back.RunActionPr(L"a", 1, &match, mask, &out), 0);
    EXPECT_EQ(back.RunActionPr(L"missing", 1, &match, mask, &out), 0);
    EXPECT_TRUE(back.journal.empty()) << RunnerTestText(back.journal);
    EXPECT_TRUE(back.m_arRunStack.empty());
    EXPECT_TRUE(back.RunAction(L"missing", 0, nullptr, kRunnerTestAllFields, nullptr));
}

TEST_F(SceneActionRunner, SeventeenthBlockIsNamedLikeTheFifteenth)
{
    CRunnerTestBack back;
    std::vector<SLogicIf> blocks(17, RunnerTestBlock({RunnerTestFails()}, {}));
    back.actions[L"a"] = RunnerTestGroup(L"a", blocks, {});
    back.RunActionPr(L"a", 0, nullptr, kRunnerTestAllFields, nullptr);
    ASSERT_EQ(back.blockNames.size(), 17u);
    EXPECT_EQ(back.blockNames[0], L"a_if1");
    EXPECT_EQ(back.blockNames[13], L"a_if14");
    EXPECT_EQ(back.blockNames[14], L"a_if15");
    EXPECT_EQ(back.blockNames[15], L"a_if15");
    EXPECT_EQ(back.blockNames[16], L"a_if15");
}

TEST_F(SceneActionRunner, RecursionStopsAtTheSecondLevelAndTheOuterRunGoesOn)
{
    struct SCase
    {
        int32_t mode;
        int32_t result;
        size_t reports;
        std::vector<std::wstring> journal;
    };
    const std::vector<SCase> cases = {
        {0, 1, 1, {L"exec p1 0", L"exec a 0", L"exec p2 0", L"hook a 0"}},
        {2, 1, 0, {L"exec p1 2", L"exec a 2", L"exec p2 2", L"hook a 2"}},
        {8, 1, 0, {L"exec p1 8", L"exec a 8", L"exec p2 8", L"hook a 8"}},
        // Collecting counts the recursion as success: the action answers 1 without its hook.
        {16, 1, 0, {L"exec p1 16", L"exec p2 16", L"exec a 16"}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.mode);
        CRunnerTestBack back;
        back.actions[L"a"] =
            RunnerTestGroup(L"a", {}, {RunnerTestRecord(L"p1"), RunnerTestRunAction(L"a"), RunnerTestRecord(L"p2")});
        qortest::LogCapture log;
        EXPECT_EQ(back.RunActionPr(L"a", c.mode, nullptr, kRunnerTestAllFields, nullptr), c.result);
        const std::string text = log.Text();
        EXPECT_EQ(qortest::CountOf(text, "Recursive action. BackName = e8back_5.xml ActionName = a"), c.reports)
            << text;
        EXPECT_EQ(back.journal, c.journal) << RunnerTestText(back.journal);
        EXPECT_TRUE(back.m_arRunStack.empty());
    }
}

TEST_F(SceneActionRunner, HookThatRunsItsActionAgainIsGuardedExceptInQueries)
{
    struct SCase
    {
        int32_t mode;
        // The inner run of the action from its hook.
        int32_t inner;
        size_t reports;
        std::vector<std::wstring> journal;
    };
    const std::vector<SCase> cases = {
        {0, 0, 1, {L"exec p1 0", L"hook a 0", L"inner 0"}},
        {2, 0, 0, {L"exec p1 0", L"hook a 0", L"inner 0"}},
        {16, 1, 0, {L"exec p1 0", L"hook a 0", L"inner 1"}},
        // A query is not guarded: the inner run goes through to the hook again.
        {1, 1, 0, {L"exec p1 0", L"hook a 0", L"hook a 1", L"inner 1"}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.mode);
        CRunnerTestBack back;
        back.actions[L"a"] = RunnerTestGroup(L"a", {}, {RunnerTestRecord(L"p1")});
        back.hookRunsAgain = L"a";
        back.hookRunMode = c.mode;
        qortest::LogCapture log;
        EXPECT_EQ(back.RunActionPr(L"a", 0, nullptr, kRunnerTestAllFields, nullptr), 1);
        EXPECT_EQ(qortest::CountOf(log.Text(), "Recursive action."), c.reports);
        EXPECT_EQ(back.journal, c.journal) << RunnerTestText(back.journal);
        EXPECT_TRUE(back.m_arRunStack.empty());
    }
}

TEST_F(SceneActionRunner, BlockRunnersCheckTheirBlockNameInEveryMode)
{
    for (const int32_t mode : {0, 1, 2, 4, 8, 16})
    {
        SCOPED_TRACE(mode);
        for (const bool ref : {false, true})
        {
            CRunnerTestBack back;
            SLogicActionGroup group = RunnerTestGroup(L"a", {}, {}, 1, ref ? 2 : 1);
            SLogicIf block = RunnerTestBlock({}, {RunnerTestRecord(L"b1")}, 1);
            back.m_arRunStack = {L"a_if1", L"a"};
            int32_t result = 7;
            qortest::LogCapture log;
            const bool taken =
                ref ? back.RunRefActionBlock(block, group, L"a_if1", result, mode, nullptr, kRunnerTestAllFields,
                                             nullptr)
                    : back.RunActionBlock(block, group, L"a_if1", result, mode, nullptr, kRunnerTestAllFields, nullptr);
            EXPECT_TRUE(taken);
            // The plain block takes its Ret before the check; the Ref block leaves the result alone.
            EXPECT_EQ(result, ref ? 7 : 1);
            const bool reported = mode == 0 || mode == 1 || mode == 4;
            EXPECT_EQ(qortest::CountOf(log.Text(), "Recursive action. BackName = e8back_5.xml ActionName = a_if1"),
                      reported ? 1u : 0u);
            EXPECT_TRUE(back.journal.empty()) << RunnerTestText(back.journal);
            EXPECT_EQ(back.m_arRunStack, (std::vector<std::wstring>{L"a_if1", L"a"}));
        }
    }
}

TEST_F(SceneActionRunner, BlockRecordsRunWithTheActionOnTopAndTheBlockBelowIt)
{
    // A record that looks at the stack while the block runs.
    class CStackBack : public CRunnerTestBack
    {
    public:
        bool ExecuteAction(SLogicAction& action, int32_t mode, bool rollDelay) override
        {
            seen = m_arRunStack;
            return true;
        }
        std::vector<std::wstring> seen;
    };
    CStackBack back;
    back.actions[L"a"] = RunnerTestGroup(L"a", {RunnerTestBlock({}, {RunnerTestRecord(L"b1")})}, {});
    EXPECT_EQ(back.RunActionPr(L"a", 0, nullptr, kRunnerTestAllFields, nullptr), 0);
    EXPECT_EQ(back.seen, (std::vector<std::wstring>{L"a", L"a_if1", L"a"}));
    EXPECT_TRUE(back.m_arRunStack.empty());
}

TEST_F(SceneActionRunner, ForwardingFormsGoToTheParent)
{
    CRunnerTestBack parent;
    parent.actions[L"a"] = RunnerTestGroup(L"a", {}, {}, 0);
    CRunnerTestBack child;
    EXPECT_FALSE(child.RunActionInBack(L"", L"a", 0, nullptr, kRunnerTestAllFields, nullptr));
    EXPECT_FALSE(child.RunActionInBackPr(L"", L"a", 0, nullptr, kRunnerTestAllFields, nullptr));
    child.m_pParent = &parent;
    // The base parent forwards again and has no parent of its own.
    EXPECT_FALSE(child.RunActionInBack(L"", L"a", 0, nullptr, kRunnerTestAllFields, nullptr));
    EXPECT_TRUE(parent.journal.empty());
    EXPECT_FALSE(child.HasAction(L"a"));
    EXPECT_TRUE(parent.HasAction(L"a"));
    CBaseBack plain;
    EXPECT_FALSE(plain.HasAction(L"a"));
    EXPECT_TRUE(plain.OnAction(L"a", 0));
    EXPECT_EQ(plain.RunActionPr(L"a", 0, nullptr, kRunnerTestAllFields, nullptr), 1);
}

TEST_F(SceneActionRunner, ConditionsAskTheSceneTheEpisodeThePanelAndTheProfile)
{
    struct SEnv
    {
        CRunnerTestBack back;
        CRecordingSceneEpisode episode;
        CRecordingSceneLogic logic;
    };
    struct SCase
    {
        const char* what;
        SLogicCondition condition;
        std::function<void(SEnv&)> setUp;
        bool expected;
        // A line the scene or the episode must have been asked; empty: none checked.
        std::wstring asked;
    };
    auto onEpisode = [](SEnv& e) { e.back.m_pEpisode = &e.episode; };
    auto sceneSays = [](const std::wstring& line) { return [line](SEnv& e) { e.back.trueQueries.push_back(line); }; };
    auto episodeSays = [](const std::wstring& line)
    {
        return [line](SEnv& e)
        {
            e.back.m_pEpisode = &e.episode;
            e.episode.trueAnswers.insert(line);
        };
    };
    auto holds = [](SEnv& e)
    {
        qorgame::GetCurrentPlayer().AddPredmet(L"key", 1, 1);
        e.logic.panel.heldItem = L"key";
    };
    auto hpush = [](int32_t find)
    {
        return [find](SEnv& e)
        {
            e.logic.panel.mode = 6;
            qorgame::SLogicInfo& logic = qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo;
            logic.SetValue(L"hpush", L"key", 1);
            logic.SetValue(L"find", L"key", find);
        };
    };
    auto none = [](SEnv&) {};
    const std::vector<SCase> cases = {
        {"Visible on a model of this scene", RunnerTestCondition(kCondVisible, kKindObj, 0, L"box"),
         sceneSays(L"IsObjectVisible box"), true, L"IsObjectVisible box"},
        {"NoVisible on a visible model", RunnerTestCondition(kCondNoVisible, kKindObj, 0, L"box"),
         sceneSays(L"IsObjectVisible box"), false, L"IsObjectVisible box"},
        {"NoVisible on a pick mesh of a sub-scene",
         RunnerTestCondition(kCondNoVisible, kKindObjTri, 0, L"t_box", L"", L"sub"), none, true,
         L"IsTriangleVisibleIn sub t_box"},
        {"Visible on a model of another scene",
         RunnerTestCondition(kCondVisible, kKindObj, 0, L"box", L"e8back_2.xml", L"sub"),
         episodeSays(L"IsObjectVisibleInScene e8back_2.xml 'sub' box"), true,
         L"IsObjectVisibleInScene e8back_2.xml 'sub' box"},
        {"NoVisible on another scene without an episode",
         RunnerTestCondition(kCondNoVisible, kKindObjTri, 0, L"t_box", L"e8back_2.xml"), none, false, L""},
        {"NoUpdate on a pick mesh of another scene without an episode",
         RunnerTestCondition(kCondNoUpdate, kKindObjTri, 0, L"t_box", L"e8back_2.xml"), none, false, L""},
        {"Update on a pick mesh", RunnerTestCondition(kCondUpdate, kKindObjTri, 0, L"t_box"),
         sceneSays(L"IsTriangleUpdate t_box"), true, L"IsTriangleUpdate t_box"},
        {"NoUpdate on a model of a sub-scene", RunnerTestCondition(kCondNoUpdate, kKindObj, 0, L"box", L"", L"sub"),
         sceneSays(L"IsObjectUpdateIn sub box"), false, L"IsObjectUpdateIn sub box"},
        {"NoUpdate on another scene's model", RunnerTestCondition(kCondNoUpdate, kKindObj, 0, L"box", L"e2"), onEpisode,
         true, L"IsObjectUpdateInScene e2 '' box"},
        {"Visible on an item", RunnerTestCondition(kCondVisible, kKindPredmet, 0, L"key"), none, true, L""},
        {"NoVisible on an item", RunnerTestCondition(kCondNoVisible, kKindPredmet, 0, L"key"), none, true, L""},
        {"Visible on a simple task", RunnerTestCondition(kCondVisible, kKindSimple, 0, L"task", L"push"),
         episodeSays(L"IsSimpleTaskVisible push task"), true, L"IsSimpleTaskVisible push task"},
        {"NoVisible on a complex task", RunnerTestCondition(kCondNoVisible, kKindComplex, 0, L"task", L"hog"),
         onEpisode, true, L"IsComplexTaskVisible hog task"},
        {"Open on a simple task without an episode", RunnerTestCondition(kCondOpen, kKindSimple, 0, L"task"), none,
         false, L""},
        {"NoOpen on a simple task without an episode", RunnerTestCondition(kCondNoOpen, kKindSimple, 0, L"task"), none,
         false, L""},
        {"Open on a piece", RunnerTestCondition(kCondOpen, kKindComplex, 2, L"task", L"hog", L"KUSOK"),
         episodeSays(L"IsPieceOpen hog task 2"), true, L"IsPieceOpen hog task 2"},
        {"NoOpen on a complex task", RunnerTestCondition(kCondNoOpen, kKindComplex, 2, L"task", L"hog"),
         episodeSays(L"IsComplexTaskOpen hog task"), false, L"IsComplexTaskOpen hog task"},
        {"Delete on a simple task", RunnerTestCondition(kCondDelete, kKindSimple, 0, L"task", L"push"),
         episodeSays(L"IsSimpleTaskDone push task"), true, L"IsSimpleTaskDone push task"},
        {"NoDelete on a complex task", RunnerTestCondition(kCondNoDelete, kKindComplex, 0, L"task", L"hog"), onEpisode,
         true, L"IsComplexTaskDone hog task"},
        {"CountRestKus", RunnerTestCondition(kCondCountRestKus, kKindComplex, 3, L"task", L"hog"),
         episodeSays(L"CountRestPieces hog task 3"), true, L"CountRestPieces hog task 3"},
        {"InSpisok", RunnerTestCondition(kCondInSpisok, kKindComplex, 0, L"task", L"hog"),
         episodeSays(L"IsInTaskList hog task"), true, L"IsInTaskList hog task"},
        {"NoInSpisok", RunnerTestCondition(kCondNoInSpisok, kKindComplex, 0, L"task", L"hog"),
         episodeSays(L"IsInTaskList hog task"), false, L"IsInTaskList hog task"},
        {"NoInSpisok without an episode", RunnerTestCondition(kCondNoInSpisok, kKindComplex, 0, L"task"), none, false,
         L""},
        {"Exist on a held item", RunnerTestCondition(kCondExist, kKindPredmet, 0, L"key"), holds, true, L""},
        {"NoExist on a held item", RunnerTestCondition(kCondNoExist, kKindPredmet, 0, L"key"), holds, false, L""},
        {"Exist on an item not held", RunnerTestCondition(kCondExist, kKindPredmet, 0, L"key"), none, false, L""},
        {"Exist in the hidden-object form, found and not used",
         RunnerTestCondition(kCondExist, kKindPredmet, 1, L"key"), hpush(3), true, L""},
        {"Exist in the hidden-object form, not found", RunnerTestCondition(kCondExist, kKindPredmet, 1, L"key"),
         hpush(1), false, L""},
        {"NoExist in the hidden-object form, not found", RunnerTestCondition(kCondNoExist, kKindPredmet, 1, L"key"),
         hpush(1), true, L""},
        {"NoExist in the hidden-object form, found", RunnerTestCondition(kCondNoExist, kKindPredmet, 1, L"key"),
         hpush(3), false, L""},
        {"Exist with par_i1 0 ignores the form", RunnerTestCondition(kCondExist, kKindPredmet, 0, L"key"), hpush(3),
         false, L""},
        {"Count equal", RunnerTestCondition(kCondCount, kKindPredmet, 1, L"key"), holds, true, L""},
        {"Count different", RunnerTestCondition(kCondCount, kKindPredmet, 2, L"key"), holds, false, L""},
        {"Cursor without a panel", RunnerTestCondition(kCondCursor, kKindPredmet, 0, L"lamp"),
         [](SEnv& e) { e.logic.hasPanel = false; }, true, L""},
        {"Cursor Empty with an empty hand", RunnerTestCondition(kCondCursor, kKindPredmet, 0, L"empty"), none, true,
         L""},
        {"Cursor with no name and a full hand", RunnerTestCondition(kCondCursor, kKindPredmet, 0, L""), holds, false,
         L""},
        {"Cursor NotEmpty with a full hand", RunnerTestCondition(kCondCursor, kKindPredmet, 0, L"NOTEMPTY"), holds,
         true, L""},
        {"Cursor NotEmpty with an empty hand", RunnerTestCondition(kCondCursor, kKindPredmet, 0, L"NotEmpty"), none,
         false, L""},
        {"Cursor on the held item", RunnerTestCondition(kCondCursor, kKindPredmet, 0, L"key"), holds, true, L""},
        {"Cursor on another item", RunnerTestCondition(kCondCursor, kKindPredmet, 0, L"lamp"), holds, false, L""},
        {"RefQual on the action's Ref", RunnerTestCondition(kCondRefQual, kKindBeginAction, 1), none, true, L""},
        {"RefNoQual on the action's Ref", RunnerTestCondition(kCondRefNoQual, kKindBeginAction, 1), none, false, L""},
        {"DayMode", RunnerTestCondition(kCondDayMode, kKindObj), none, true, L""},
        {"Exist on a model is a pair no rule names", RunnerTestCondition(kCondExist, kKindObj, 0, L"box"), none, true,
         L""},
        {"NoExist on a task is a pair no rule names", RunnerTestCondition(kCondNoExist, kKindComplex, 0, L"t"), none,
         true, L""},
        {"NoOpen on an item is a pair no rule names", RunnerTestCondition(kCondNoOpen, kKindPredmet, 0, L"key"), none,
         true, L""},
        {"an operator above 18", RunnerTestCondition(19, kKindObj, 0, L"box"), none, true, L""},
        {"an unknown operator", RunnerTestCondition(qorgame::kLogicUnknownCode, kKindObj, 0, L"box"), none, true, L""},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        qorgame::GetCurrentPlayer().Clear();
        SEnv env;
        c.setUp(env);
        SLogicActionGroup group = RunnerTestGroup(L"a", {}, {});
        EXPECT_EQ(env.back.CheckCondition(c.condition, group), c.expected);
        if (!c.asked.empty())
        {
            const bool asked =
                std::find(env.back.journal.begin(), env.back.journal.end(), c.asked) != env.back.journal.end() ||
                std::find(env.episode.calls.begin(), env.episode.calls.end(), c.asked) != env.episode.calls.end();
            EXPECT_TRUE(asked) << RunnerTestText(env.back.journal) << RunnerTestText(env.episode.calls);
        }
    }
}

TEST_F(SceneActionRunner, IsRandomLessDrawsFromTheEngineGenerator)
{
    CRunnerTestBack back;
    SLogicActionGroup group = RunnerTestGroup(L"a", {}, {});
    for (const int32_t percent : {-5, 0, 1, 30, 50, 99, 100})
    {
        for (unsigned seed = 1; seed < 40; ++seed)
        {
            qorcore::SeedRand(seed);
            const double r = qorcore::Rand() / 32767.0;
            const double limit = percent > 0 ? percent / 100.0 : 0.5;
            qorcore::SeedRand(seed);
            EXPECT_EQ(back.CheckCondition(RunnerTestCondition(kCondIsRandomLess, kKindObj, percent), group), r < limit)
                << percent << " " << seed;
        }
    }
    // The check draws exactly one number.
    qorcore::SeedRand(7);
    back.CheckCondition(RunnerTestCondition(kCondIsRandomLess, kKindObj, 50), group);
    const int next = qorcore::Rand();
    qorcore::SeedRand(7);
    qorcore::Rand();
    EXPECT_EQ(qorcore::Rand(), next);
}

} // namespace
