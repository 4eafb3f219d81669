// The episode's actions: the named-action runners with their recursion guard, run counter and "_if" blocks, the
// condition tests, the delayed-action queue, the hook run after every action and the small runners that route a
// name to a scene. The executor that turns one action record into an episode operation is BaseEpisodExecute.cpp.

#include <algorithm>
#include <array>
#include <memory>
#include <cstdio>
#include <iterator>
#include <set>

#include "app/StringPathHelpers.h"
#include "core/DebugLog.h"
#include "play/BaseEpisod.h"
#include "play/BaseEpisodActionsCommon.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"

namespace
{
using namespace episodactions;

// A frame runs at most this many delayed actions, and a flush at most this many: an action that queues itself with
// a delay far below the frame time would otherwise run without end.
const int32_t kActDelayedBound = 1000;

// A flush leaves entries this far off unexecuted.
const float kActFlushHorizon = 10000.0f;

// Condition operators.
enum : int32_t
{
    kActCondVisible = 0,
    kActCondOpen = 1,
    kActCondDelete = 2,
    kActCondExist = 3,
    kActCondNoVisible = 4,
    kActCondNoOpen = 5,
    kActCondNoDelete = 6,
    kActCondNoExist = 7,
    kActCondCountRestKus = 8,
    kActCondCursor = 9,
    kActCondUpdate = 10,
    kActCondNoUpdate = 11,
    kActCondRefQual = 12,
    kActCondRefNoQual = 13,
    kActCondCount = 15,
};

// Condition kinds.
enum : int32_t
{
    kActKindObjTri = 0,
    kActKindObj = 1,
    kActKindSimple = 2,
    kActKindComplex = 3,
    kActKindPredmet = 5,
};

// Block i of a group runs under the group's name and "_if1" .. "_if15"; every block after the fifteenth shares
// "_if15".
std::wstring ActBlockName(const std::wstring& group, size_t index)
{
    return group + L"_if" + std::to_wstring(std::min<size_t>(index, 14) + 1);
}

bool ActIsActive(const CBaseEpisod& episode, const CBaseLevel* level)
{
    return std::find(episode.vPtrActiveLevels.begin(), episode.vPtrActiveLevels.end(), level) !=
           episode.vPtrActiveLevels.end();
}

// Pushes a name on the running list for as long as it lives.
class CActRunning
{
public:
    CActRunning(std::vector<std::wstring>& list, const std::wstring& name) : m_list(list) { m_list.push_back(name); }
    ~CActRunning() { m_list.pop_back(); }
    CActRunning(const CActRunning&) = delete;
    CActRunning& operator=(const CActRunning&) = delete;

private:
    std::vector<std::wstring>& m_list;
};

// What running the episode's scenes decided: go on, or answer at once.
enum class EActScenes
{
    Continue,
    True,
    False,
};

// The episode's scenes run the name: in mode 0 a scene that is not shown runs with mode 8. A refusal answers false
// at once, as does a match found in mode 1; the probe mode answers true at the first scene that reports true.
EActScenes ActRunScenes(CBaseEpisod& episode, const std::wstring& name, int32_t mode,
                        const qorgame::SLogicAction* match, uint32_t flags, qorgame::SLogicAction* out)
{
    // A scene's action may change the list; walk it by index.
    for (size_t i = 0; i < episode.vPtrEpisodeLevels.size(); ++i)
    {
        CBaseLevel* level = episode.vPtrEpisodeLevels[i];
        if (level == nullptr)
        {
            continue;
        }
        if (mode == kEpisodRunProbe)
        {
            if (level->RunAction(name, kEpisodRunProbe, match, flags, out))
            {
                return EActScenes::True;
            }
            continue;
        }
        const int32_t levelMode = mode == kEpisodRunNormal && !ActIsActive(episode, level) ? kEpisodRunOffStack : mode;
        const bool result = level->RunAction(name, levelMode, match, flags, out);
        if (!result)
        {
            return EActScenes::False;
        }
        if (match != nullptr && mode == kEpisodRunTest)
        {
            return EActScenes::True;
        }
    }
    return EActScenes::Continue;
}

// Probe mode: every action that is not a Run on Action or ActionE first, then those; true when one of those did.
bool ActProbeActions(CBaseEpisod& episode, std::vector<qorgame::SLogicAction>& actions)
{
    for (size_t i = 0; i < actions.size(); ++i)
    {
        if (!ActIsRunOnAction(actions[i]))
        {
            episode.ExecuteAction(actions[i], kEpisodRunProbe, true);
        }
    }
    bool any = false;
    for (size_t i = 0; i < actions.size(); ++i)
    {
        if (ActIsRunOnAction(actions[i]) && episode.ExecuteAction(actions[i], kEpisodRunProbe, true))
        {
            any = true;
        }
    }
    return any;
}

// The runner of RunAction (with the scenes) and RunActionChecked (without them).
bool ActRun(CBaseEpisod& episode, const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match,
            uint32_t flags, qorgame::SLogicAction* out, bool withScenes)
{
    if (match == nullptr && mode != kEpisodRunTest && episode.IsActionRunning(name))
    {
        if (mode == kEpisodRunProbe)
        {
            return true;
        }
        if (mode != kEpisodRunFlush && mode != kEpisodRunOffStack)
        {
            QOR_LOG_ERROR("", L"Recursive action. EpisodName = %ls ActionName = %ls", episode.strEpisodName.c_str(),
                          name.c_str());
        }
        return false;
    }

    qorgame::SLogicActionMap& actions = ActSlot().LogicInfo.tables.actions;
    qorgame::SLogicActionMap::iterator found;
    if (!qorgame::FindActionsByName(actions, name, found))
    {
        if (withScenes)
        {
            const EActScenes scenes = ActRunScenes(episode, name, mode, match, flags, out);
            if (scenes != EActScenes::Continue)
            {
                return scenes == EActScenes::True;
            }
        }
        bool hook = false;
        {
            CActRunning running(episode.vRunningActions, name);
            hook = episode.OnAction(name, mode);
        }
        return mode == kEpisodRunProbe ? false : hook;
    }
    qorgame::SLogicActionGroup& group = found->second;

    int32_t result = -1;
    if (group.Ref >= 2)
    {
        // A counted group answers only its run-counter blocks until the counter is down to 1.
        for (size_t i = 0; i < group.ifs.size(); ++i)
        {
            CActRunning running(episode.vRunningActions, name);
            if (episode.RunIfBlockByRef(group.ifs[i], group, ActBlockName(name, i), result, mode, match, flags, out))
            {
                break;
            }
        }
        switch (mode)
        {
            case kEpisodRunTest:
                return match != nullptr && result != -1 ? result == 1 : true;
            case kEpisodRunProbe:
                return result == 1;
            case kEpisodRunKeepCount:
                return true;
            default:
                --group.Ref;
                return true;
        }
    }

    if (withScenes)
    {
        const EActScenes scenes = ActRunScenes(episode, name, mode, match, flags, out);
        if (scenes != EActScenes::Continue)
        {
            return scenes == EActScenes::True;
        }
    }

    for (size_t i = 0; i < group.ifs.size(); ++i)
    {
        CActRunning running(episode.vRunningActions, name);
        if (episode.RunIfBlock(group.ifs[i], group, ActBlockName(name, i), result, mode, match, flags, out))
        {
            break;
        }
    }
    if (mode == kEpisodRunTest && match != nullptr && result != -1)
    {
        return result == 1;
    }
    if (mode == kEpisodRunProbe && result == 1)
    {
        return true;
    }
    if (result == 0)
    {
        return false;
    }
    if (result != -1)
    {
        return mode != kEpisodRunProbe;
    }

    // No block held: the plain actions.
    if (mode == kEpisodRunTest && match != nullptr)
    {
        for (const qorgame::SLogicAction& action : group.actions)
        {
            if (action.IsEqual(*match, flags))
            {
                if (out != nullptr)
                {
                    *out = action;
                }
                return true;
            }
        }
        return false;
    }
    if (mode == kEpisodRunProbe)
    {
        bool any = false;
        {
            CActRunning running(episode.vRunningActions, name);
            any = ActProbeActions(episode, group.actions);
        }
        if (any)
        {
            return true;
        }
    }
    else if (mode != kEpisodRunTest)
    {
        CActRunning running(episode.vRunningActions, name);
        for (size_t i = 0; i < group.actions.size(); ++i)
        {
            episode.ExecuteAction(group.actions[i], mode, true);
        }
    }

    bool hook = false;
    {
        CActRunning running(episode.vRunningActions, name);
        hook = episode.OnAction(name, mode);
    }
    if (!hook)
    {
        return false;
    }
    return mode == kEpisodRunProbe ? false : group.Ret != 0;
}

// The block runners: RunIfBlock tests the conditions, RunIfBlockByRef the run-counter conditions. A block that holds
// stops the caller's search, even when it is already running and so is not run again.
bool ActRunBlock(CBaseEpisod& episode, qorgame::SLogicIf& block, qorgame::SLogicActionGroup& group,
                 const std::wstring& blockName, int32_t& result, int32_t mode, const qorgame::SLogicAction* match,
                 uint32_t flags, qorgame::SLogicAction* out, bool byRef)
{
    // Every condition must hold: the episode does not read the block's "or" switch.
    for (const qorgame::SLogicCondition& condition : block.conditions)
    {
        const bool holds =
            byRef ? episode.CheckRefCondition(condition, group) : episode.CheckCondition(condition, group);
        if (!holds)
        {
            return false;
        }
    }
    result = block.Ret;

    if (episode.IsActionRunning(blockName))
    {
        if (mode != kEpisodRunFlush && mode != kEpisodRunOffStack && mode != kEpisodRunProbe)
        {
            QOR_LOG_ERROR("", L"Recursive action. EpisodName = %ls ActionName = %ls", episode.strEpisodName.c_str(),
                          blockName.c_str());
        }
        return true;
    }

    if (mode == kEpisodRunTest)
    {
        if (match != nullptr)
        {
            result = 0;
            if (byRef)
            {
                for (const qorgame::SLogicAction& action : block.actions)
                {
                    if (action.IsEqual(*match, flags))
                    {
                        result = 1;
                        if (out != nullptr)
                        {
                            *out = action;
                        }
                        break;
                    }
                }
            }
            else if (!block.actions.empty())
            {
                result = 1;
                if (out != nullptr)
                {
                    *out = block.actions.front();
                }
            }
        }
        return true;
    }

    // Delayed actions the block queues carry the enclosing action's name, so it is pushed again above the block.
    const std::wstring context = episode.vRunningActions.empty() ? std::wstring() : episode.vRunningActions.back();
    CActRunning blockRunning(episode.vRunningActions, blockName);
    std::unique_ptr<CActRunning> contextRunning;
    if (!context.empty())
    {
        contextRunning = std::make_unique<CActRunning>(episode.vRunningActions, context);
    }
    if (mode == kEpisodRunProbe)
    {
        result = ActProbeActions(episode, block.actions) ? 1 : 0;
    }
    else
    {
        for (size_t i = 0; i < block.actions.size(); ++i)
        {
            episode.ExecuteAction(block.actions[i], mode, true);
        }
    }
    return true;
}

// One of the two "last of its kind in the game" flag triples: in slot 0 the event sets `first` unless `skip` is
// set, in slot 1 `second` unless `skipOther` is set; whichever event comes second grants the achievement.
template <size_t N>
void ActLastInGame(std::array<bool, N>& flags, size_t skip0, size_t set0, size_t other0, size_t skip1, size_t set1,
                   size_t other1, int32_t achievement)
{
    const int32_t slot = qorgame::GetCurrentPlayer().CurrentEpisode;
    size_t skip = skip0;
    size_t set = set0;
    size_t other = other0;
    if (slot == 1)
    {
        skip = skip1;
        set = set1;
        other = other1;
    }
    else if (slot != 0)
    {
        return;
    }
    if (flags[skip])
    {
        return;
    }
    flags[set] = true;
    CLogicGameLink* game = GetLogicGameLink();
    if (flags[other] && game != nullptr)
    {
        game->AddAchievement(achievement);
    }
}

} // namespace

bool CBaseEpisod::IsActionRunning(const std::wstring& name)
{
    return std::find(vRunningActions.begin(), vRunningActions.end(), name) != vRunningActions.end();
}

bool CBaseEpisod::RunAction(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match, uint32_t flags,
                            qorgame::SLogicAction* out)
{
    return ActRun(*this, name, mode, match, flags, out, true);
}

bool CBaseEpisod::RunActionChecked(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match,
                                   uint32_t flags, qorgame::SLogicAction* out)
{
    if (mode != kEpisodRunTest && !RunActionChecked(name, kEpisodRunTest, nullptr, kActNoMatchFlags, nullptr))
    {
        return false;
    }
    return ActRun(*this, name, mode, match, flags, out, false);
}

bool CBaseEpisod::RunIfBlock(qorgame::SLogicIf& block, qorgame::SLogicActionGroup& group, const std::wstring& blockName,
                             int32_t& result, int32_t mode, const qorgame::SLogicAction* match, uint32_t flags,
                             qorgame::SLogicAction* out)
{
    return ActRunBlock(*this, block, group, blockName, result, mode, match, flags, out, false);
}

bool CBaseEpisod::RunIfBlockByRef(qorgame::SLogicIf& block, qorgame::SLogicActionGroup& group,
                                  const std::wstring& blockName, int32_t& result, int32_t mode,
                                  const qorgame::SLogicAction* match, uint32_t flags, qorgame::SLogicAction* out)
{
    return ActRunBlock(*this, block, group, blockName, result, mode, match, flags, out, true);
}

bool CBaseEpisod::CheckRefCondition(const qorgame::SLogicCondition& condition, qorgame::SLogicActionGroup& group)
{
    if (condition.op == kActCondRefQual)
    {
        return group.Ref == condition.par_i1;
    }
    if (condition.op == kActCondRefNoQual)
    {
        return group.Ref != condition.par_i1;
    }
    return false;
}

bool CBaseEpisod::CheckCondition(const qorgame::SLogicCondition& condition, qorgame::SLogicActionGroup& group)
{
    const qorgame::SLogicCondition& c = condition;
    switch (c.op)
    {
        case kActCondVisible:
        case kActCondNoVisible:
        {
            // The negative operator on scene objects answers as the positive one does.
            const bool negate = c.op == kActCondNoVisible;
            switch (c.kind)
            {
                case kActKindObjTri:
                    return IsTriangleVisible(c.par2, c.par3, c.par1);
                case kActKindObj:
                    return IsObjectVisible(c.par2, c.par3, c.par1);
                case kActKindSimple:
                    return IsSimpleVisible(c.par1, c.par2) != negate;
                case kActKindComplex:
                    return IsComplexVisible(c.par1, c.par2) != negate;
                default:
                    return true;
            }
        }
        case kActCondOpen:
        case kActCondNoOpen:
        {
            const bool negate = c.op == kActCondNoOpen;
            if (c.kind == kActKindSimple)
            {
                return IsSimpleOpen(c.par1, c.par2) != negate;
            }
            if (c.kind == kActKindComplex)
            {
                const bool open =
                    ActNoCase(c.par3, L"kusok") ? IsKusokOpen(c.par1, c.par2, c.par_i1) : IsComplexOpen(c.par1, c.par2);
                return open != negate;
            }
            return true;
        }
        case kActCondDelete:
        case kActCondNoDelete:
        {
            const bool negate = c.op == kActCondNoDelete;
            if (c.kind == kActKindSimple)
            {
                return IsSimpleDone(c.par1, c.par2) != negate;
            }
            if (c.kind == kActKindComplex)
            {
                return IsComplexDone(c.par1, c.par2) != negate;
            }
            return true;
        }
        case kActCondExist:
        case kActCondNoExist:
            if (c.kind == kActKindPredmet)
            {
                return qorgame::GetCurrentPlayer().HasPredmet(c.par1) != (c.op == kActCondNoExist);
            }
            return true;
        case kActCondCountRestKus:
            return c.kind == kActKindComplex ? CountRestKus(c.par1, c.par2, c.par_i1) : true;
        case kActCondCursor:
        {
            if (c.kind != kActKindPredmet)
            {
                return true;
            }
            const std::shared_ptr<CLogicGamePanelLink> panel = ActPanel();
            if (!panel)
            {
                return true;
            }
            if (c.par1.empty() || ActNoCase(c.par1, L"Empty"))
            {
                return panel->IsHandEmpty();
            }
            if (ActNoCase(c.par1, L"NotEmpty"))
            {
                return !panel->IsHandEmpty();
            }
            return panel->GetHeldItem() == c.par1;
        }
        case kActCondUpdate:
        case kActCondNoUpdate:
            if (c.kind == kActKindObjTri)
            {
                return IsTriangleUpdate(c.par2, c.par3, c.par1);
            }
            if (c.kind == kActKindObj)
            {
                return IsObjectUpdate(c.par2, c.par3, c.par1);
            }
            return true;
        case kActCondRefQual:
            return group.Ref == c.par_i1;
        case kActCondRefNoQual:
            return group.Ref != c.par_i1;
        case kActCondCount:
            if (c.kind == kActKindPredmet)
            {
                return qorgame::GetCurrentPlayer().GetPredmetCount(c.par1) == c.par_i1;
            }
            return true;
        default:
            return true;
    }
}

void CBaseEpisod::UpdateDelayedActions(float seconds)
{
    int32_t budget = kActDelayedBound;
    float step = seconds;
    for (;;)
    {
        // The due entries, most overdue first (equal delays in queue order).
        std::vector<SDelayedAction> due;
        for (size_t i = 0; i < vDelayedActions.size();)
        {
            vDelayedActions[i].action.delay -= step;
            if (vDelayedActions[i].action.delay > 0.0f)
            {
                ++i;
                continue;
            }
            const float delay = vDelayedActions[i].action.delay;
            auto place = std::find_if(due.begin(), due.end(),
                                      [delay](const SDelayedAction& entry) { return entry.action.delay > delay; });
            due.insert(place, std::move(vDelayedActions[i]));
            vDelayedActions.erase(vDelayedActions.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (due.empty())
        {
            return;
        }

        bool appended = false;
        for (size_t i = 0; i < due.size(); ++i)
        {
            if (budget <= 0)
            {
                // The rest keep their overdue time and run next frame, ahead of what is queued now.
                vDelayedActions.insert(vDelayedActions.begin(), std::make_move_iterator(due.begin() + i),
                                       std::make_move_iterator(due.end()));
                QOR_LOG_ERROR("", L"UpdateDelayedActions. Too many delayed actions in one frame. EpisodName = %ls",
                              strEpisodName.c_str());
                return;
            }
            --budget;
            const size_t before = vDelayedActions.size();
            ExecuteAction(due[i].action, kEpisodRunNormal, false);
            // Time the frame overshot is not lost: what this entry queued starts that much earlier.
            for (size_t j = before; j < vDelayedActions.size(); ++j)
            {
                vDelayedActions[j].action.delay += due[i].action.delay;
                appended = true;
            }
        }
        if (!appended)
        {
            return;
        }
        // Entries already due run in the same frame.
        step = 0.0f;
    }
}

void CBaseEpisod::FlushDelayedActions()
{
    ProcessDelKusok(kEpisodRunFlush);
    std::set<std::wstring> runNames;
    int32_t budget = kActDelayedBound;
    while (!vDelayedActions.empty())
    {
        size_t next = vDelayedActions.size();
        for (size_t i = 0; i < vDelayedActions.size(); ++i)
        {
            const float delay = vDelayedActions[i].action.delay;
            if (delay < kActFlushHorizon &&
                (next == vDelayedActions.size() || delay < vDelayedActions[next].action.delay))
            {
                next = i;
            }
        }
        if (next == vDelayedActions.size())
        {
            break;
        }
        if (budget <= 0)
        {
            // Actions that keep queueing each other would flush without end; what is left is dropped, as the far
            // entries are.
            QOR_LOG_ERROR("", L"FlushDelayedActions. Too many delayed actions. EpisodName = %ls",
                          strEpisodName.c_str());
            break;
        }
        --budget;
        qorgame::SLogicAction action = vDelayedActions[next].action;
        action.delay = 0.0f;
        action.time = 0.0f;
        action.time2 = 0.0f;
        vDelayedActions.erase(vDelayedActions.begin() + static_cast<std::ptrdiff_t>(next));
        int32_t mode = kEpisodRunFlush;
        // The same named action met again runs as for a scene off the stack, so it does not queue itself anew.
        if (ActIsRunOnAction(action) && !runNames.insert(action.par1).second)
        {
            mode = kEpisodRunOffStack;
        }
        ExecuteAction(action, mode, false);
        ProcessDelKusok(kEpisodRunFlush);
    }
    vDelayedActions.clear();
}

bool CBaseEpisod::OnAction(const std::wstring& name, int32_t mode)
{
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    if (name == L"a_OpenMap")
    {
        ActSlot().MapEnabled = true;
    }
    else if (name == L"a_OpenDnevnik")
    {
        ActSlot().DnevnikEnabled = true;
    }
    else if (name == L"a_MagicMashine")
    {
        player.MagicMachineShown = true;
    }
    else if (name == L"a_LastPuzzleInGame")
    {
        ActLastInGame(player.StepFlags, 0, 1, 3, 2, 3, 1, 3);
    }
    else if (name == L"a_LastHogInGame")
    {
        ActLastInGame(player.TipFlags, 9, 10, 11, 8, 11, 10, 5);
    }
    return true;
}

bool CBaseEpisod::RunLevelAction(const std::wstring& scene, const std::wstring& region, const std::wstring& name,
                                 int32_t mode, const qorgame::SLogicAction* match, uint32_t flags,
                                 qorgame::SLogicAction* out)
{
    // "global" names the episode's own actions and is compared exactly: any other spelling is a scene name.
    if (scene.empty() || scene == L"global")
    {
        return RunAction(name, mode, match, flags, out);
    }
    CBaseLevel* level = FindLevel(scene);
    if (level == nullptr)
    {
        return false;
    }
    const int32_t levelMode = mode == kEpisodRunNormal && !ActIsActive(*this, level) ? kEpisodRunOffStack : mode;
    return level->RunActionInBack(region.c_str(), name, levelMode, match, flags, out);
}

bool CBaseEpisod::RunLevelActionChecked(const std::wstring& scene, const std::wstring& region, const std::wstring& name,
                                        int32_t mode, const qorgame::SLogicAction* match, uint32_t flags,
                                        qorgame::SLogicAction* out)
{
    if (scene.empty() || scene == L"global")
    {
        return RunActionChecked(name, mode, match, flags, out);
    }
    CBaseLevel* level = FindLevel(scene);
    if (level == nullptr)
    {
        return false;
    }
    const int32_t levelMode = mode == kEpisodRunNormal && !ActIsActive(*this, level) ? kEpisodRunOffStack : mode;
    return level->RunActionInBackPr(region.c_str(), name, levelMode, match, flags, out);
}

bool CBaseEpisod::RunActionEverywhere(const std::wstring& name)
{
    for (size_t i = 0; i < vPtrActiveLevels.size(); ++i)
    {
        CBaseLevel* level = vPtrActiveLevels[i];
        if (level != nullptr && !level->RunAction(name, kEpisodRunNormal, nullptr, kActNoMatchFlags, nullptr))
        {
            return false;
        }
    }
    return RunActionChecked(name, kEpisodRunNormal, nullptr, kActNoMatchFlags, nullptr);
}

bool CBaseEpisod::RunTopLevelAction(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match,
                                    uint32_t flags, qorgame::SLogicAction* out)
{
    CBaseLevel* top = vPtrActiveLevels.empty() ? nullptr : vPtrActiveLevels.back();
    if (top == nullptr)
    {
        return true;
    }
    return top->RunAction(name, mode, match, flags, out);
}

bool CBaseEpisod::HasAction(const std::wstring& name)
{
    const qorgame::SLogicActionMap& actions = ActSlot().LogicInfo.tables.actions;
    if (actions.find(name) != actions.end())
    {
        return true;
    }
    for (CBaseLevel* level : vPtrEpisodeLevels)
    {
        if (level != nullptr && level->HasAction(name))
        {
            return true;
        }
    }
    return false;
}

bool CBaseEpisod::HasGamePanelAction(const std::wstring& word)
{
    if (word.empty())
    {
        return false;
    }
    // The part-wide groups first, then each scene's own groups and its regions', in key order.
    const qorgame::SLogicActionTables& tables = ActSlot().LogicInfo.tables;
    if (qorgame::FindGamePanelAction(tables.actions, word.c_str()))
    {
        return true;
    }
    for (const auto& back : tables.backs)
    {
        if (qorgame::FindGamePanelAction(back.second.actions, word.c_str()))
        {
            return true;
        }
        for (const auto& region : back.second.regions)
        {
            if (qorgame::FindGamePanelAction(region.second, word.c_str()))
            {
                return true;
            }
        }
    }
    return false;
}

bool CBaseEpisod::GetGamePanelActionName(const std::wstring& word, std::wstring& out)
{
    if (word.empty())
    {
        return false;
    }
    // Searched in the order of HasGamePanelAction.
    const qorgame::SLogicActionTables& tables = ActSlot().LogicInfo.tables;
    if (qorgame::GetGamePanelActionName(tables.actions, word, out))
    {
        return true;
    }
    for (const auto& back : tables.backs)
    {
        if (qorgame::GetGamePanelActionName(back.second.actions, word, out))
        {
            return true;
        }
        for (const auto& region : back.second.regions)
        {
            if (qorgame::GetGamePanelActionName(region.second, word, out))
            {
                return true;
            }
        }
    }
    return false;
}

bool CBaseEpisod::IsInNameLists(const std::wstring& name)
{
    if (g_pCurrentLogic == nullptr)
    {
        return false;
    }
    for (const auto& entry : g_pCurrentLogic->m_NameLists)
    {
        if (std::find(entry.second.begin(), entry.second.end(), name) != entry.second.end())
        {
            return true;
        }
    }
    return false;
}
