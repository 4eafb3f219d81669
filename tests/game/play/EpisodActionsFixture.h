#pragma once
// What the tests of the episode's actions and tasks share: the episode fixture with an episode that runs its own
// actions (its hook and its object queries also write journal lines), recording scenes that are part of the episode
// (shown or not), a recording game object, and small builders of action records.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EpisodTestFixture.h"
#include "logic/LogicAction.h"
#include "logic/LogicGlobals.h"
#include "support/EpisodFakes.h"
#include "support/PlayLinkFakes.h"

namespace playtest
{

// The hook writes "OnAction <name> <mode>" (and, for the name "stack", the running names: "stack g g_if15 g
// stack"); the object queries write "IsObjectVisible <scene> <region> <object>" and the like and answer
// `objectAnswer`.
class CActionsTestEpisod : public qortest::CRecordingActionsEpisod
{
public:
    using CRecordingActionsEpisod::CRecordingActionsEpisod;

    bool OnAction(const std::wstring& name, int32_t mode) override
    {
        if (name == L"stack")
        {
            std::wstring line = L"stack";
            for (const std::wstring& running : vRunningActions)
            {
                line += L" " + running;
            }
            Write(line);
        }
        else
        {
            Write(L"OnAction " + name + L" " + std::to_wstring(mode));
        }
        return CBaseEpisod::OnAction(name, mode) && hookAnswer;
    }
    bool IsObjectVisible(const std::wstring& scene, const std::wstring& region, const std::wstring& object) override
    {
        return Query(L"IsObjectVisible", scene, region, object);
    }
    bool IsTriangleVisible(const std::wstring& scene, const std::wstring& region, const std::wstring& object) override
    {
        return Query(L"IsTriangleVisible", scene, region, object);
    }
    bool IsObjectUpdate(const std::wstring& scene, const std::wstring& region, const std::wstring& object) override
    {
        return Query(L"IsObjectUpdate", scene, region, object);
    }
    bool IsTriangleUpdate(const std::wstring& scene, const std::wstring& region, const std::wstring& object) override
    {
        return Query(L"IsTriangleUpdate", scene, region, object);
    }

    bool hookAnswer = true;
    bool objectAnswer = true;

private:
    bool Query(const wchar_t* call, const std::wstring& scene, const std::wstring& region, const std::wstring& object)
    {
        Write(std::wstring(call) + L" " + scene + L" " + region + L" " + object);
        return objectAnswer;
    }
};

// The runners' flags that match every action.
constexpr uint32_t kActsNoFlags = 0xffffffffu;

// Journal lines one a line, for a readable failure.
inline std::wstring ActsJoinLines(const std::vector<std::wstring>& lines)
{
    std::wstring text;
    for (const std::wstring& line : lines)
    {
        text += line + L"\n";
    }
    return text;
}

inline qorgame::SLogicAction MakeAction(int32_t verb, int32_t type, const std::wstring& par1 = L"",
                                        const std::wstring& par2 = L"", const std::wstring& par3 = L"")
{
    qorgame::SLogicAction action;
    action.verb = verb;
    action.type = type;
    action.par1 = par1;
    action.par2 = par2;
    action.par3 = par3;
    return action;
}

// Target types and condition codes the tests name.
constexpr int32_t kTestTypeObjTri = 0;
constexpr int32_t kTestTypeObj = 1;
constexpr int32_t kTestTypeSimple = 2;
constexpr int32_t kTestTypeComplex = 3;
constexpr int32_t kTestTypePredmet = 9;
constexpr int32_t kTestTypeLevel = 12;
constexpr int32_t kTestTypeAction = 13;
constexpr int32_t kTestTypeActionE = 14;
constexpr int32_t kTestTypeMusic = 36;
constexpr int32_t kTestTypeKusok = 38;

// "Stop Music" with the fade as a tag: it writes "StopMusic <tag> 1".
inline qorgame::SLogicAction TaggedAction(float tag)
{
    qorgame::SLogicAction action = MakeAction(qorgame::LOGIC_VERB_STOP, kTestTypeMusic);
    action.par_f1 = tag;
    return action;
}

// "Run Action <name>" on a scene ("" the episode).
inline qorgame::SLogicAction RunActionAction(const std::wstring& name, const std::wstring& scene = L"")
{
    return MakeAction(qorgame::LOGIC_VERB_RUN, kTestTypeAction, name, scene);
}

inline qorgame::SLogicCondition MakeCondition(int32_t op, int32_t kind, const std::wstring& par1 = L"",
                                              const std::wstring& par2 = L"", const std::wstring& par3 = L"",
                                              int32_t parI1 = 0)
{
    qorgame::SLogicCondition condition;
    condition.op = op;
    condition.kind = kind;
    condition.par1 = par1;
    condition.par2 = par2;
    condition.par3 = par3;
    condition.par_i1 = parI1;
    return condition;
}

class EpisodActionsTest : public EpisodTest
{
protected:
    void SetUp() override
    {
        EpisodTest::SetUp();
        ep = std::make_unique<CActionsTestEpisod>(&journal);
        ep->strEpisodName = L"ep";
        qorgame::HogListLines = 6;
        qorgame::HogItemCount = 15;
        qorgame::UnsavedChanges = 0;
        qorgame::SaveRequested = false;
    }
    void TearDown() override
    {
        ep.reset();
        qorgame::HogListLines = 6;
        qorgame::HogItemCount = 15;
        qorgame::UnsavedChanges = 0;
        qorgame::SaveRequested = false;
        EpisodTest::TearDown();
    }

    // A scene of the logic's list and of the episode; `shown` also puts it on the active stack.
    qortest::CRecordingActionLevel* AddEpisodLevel(const wchar_t* name, bool shown)
    {
        auto* level = new qortest::CRecordingActionLevel(name, &journal);
        g_arLevels.push_back(level);
        ep->vPtrEpisodeLevels.push_back(level);
        if (shown)
        {
            ep->vPtrActiveLevels.push_back(level);
        }
        return level;
    }
    qorgame::SLogicActionGroup& Group(const std::wstring& name)
    {
        qorgame::SLogicActionGroup& group = Actions()[name];
        group.Name = name;
        return group;
    }
    qorgame::SLogicActionMap& Actions() { return Slot().LogicInfo.tables.actions; }
    qorgame::SLogicInfo& Info() { return Slot().LogicInfo; }
    // A task of pieces 1 to count, all active.
    void AddTask(const std::wstring& group, const std::wstring& name, int32_t count, int32_t state = 1)
    {
        qorgame::SLogicSadanie task;
        task.Name = name;
        task.state = state;
        for (int32_t number = 1; number <= count; ++number)
        {
            qorgame::SLogicSadanieKusok piece;
            piece.number = number;
            piece.active = true;
            task.kuski.push_back(piece);
        }
        Info().AddSadanie(group, task);
    }
    qorgame::SLogicSadanie* Task(const std::wstring& group, const std::wstring& name)
    {
        qorgame::SLogicSadanie* task = nullptr;
        return Info().FindSadanie(group, name, task) ? task : nullptr;
    }

    std::unique_ptr<CActionsTestEpisod> ep;
};

} // namespace playtest
