// The action runner: finds a named action of the scene, walks its "if" blocks, evaluates their conditions, guards
// against an action that runs itself and hands each record to ExecuteAction. The run stack (m_arRunStack) names what
// is running; every push is undone on every way out, so a run leaves the stack as it found it.

#include <algorithm>
#include <optional>
#include <string>

#include "core/DebugLog.h"
#include "core/Random.h"
#include "logic/LogicInfo.h"
#include "logic/LogicVocabulary.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseBack.h"
#include "scene/SceneActionObserver.h"

namespace
{

const wchar_t* const kRunnerSourceName = L"GameSource\\Source\\Levels\\BaseBack";

// Run modes.
constexpr int32_t kRunnerModeRun = 0;
constexpr int32_t kRunnerModeQuery = 1;
constexpr int32_t kRunnerModeQuiet = 2;
constexpr int32_t kRunnerModeCheck = 4;
constexpr int32_t kRunnerModeAtOnce = 8;
constexpr int32_t kRunnerModeCollect = 16;

// The blocks past the fifteenth all share the fifteenth's name.
constexpr size_t kRunnerMaxBlockNumber = 15;

// Target types of a Run record that runs another action.
constexpr int32_t kRunnerTypeAction = 13;
constexpr int32_t kRunnerTypeActionE = 14;

// Condition operators.
enum ERunnerConditionOp : int32_t
{
    RUNNER_COND_VISIBLE = 0,
    RUNNER_COND_OPEN = 1,
    RUNNER_COND_DELETE = 2,
    RUNNER_COND_EXIST = 3,
    RUNNER_COND_NO_VISIBLE = 4,
    RUNNER_COND_NO_OPEN = 5,
    RUNNER_COND_NO_DELETE = 6,
    RUNNER_COND_NO_EXIST = 7,
    RUNNER_COND_COUNT_REST_KUS = 8,
    RUNNER_COND_CURSOR = 9,
    RUNNER_COND_UPDATE = 10,
    RUNNER_COND_NO_UPDATE = 11,
    RUNNER_COND_REF_QUAL = 12,
    RUNNER_COND_REF_NO_QUAL = 13,
    RUNNER_COND_IS_RANDOM_LESS = 14,
    RUNNER_COND_COUNT = 15,
    RUNNER_COND_DAY_MODE = 16,
    RUNNER_COND_IN_SPISOK = 17,
    RUNNER_COND_NO_IN_SPISOK = 18,
};

// Condition object types.
enum ERunnerConditionKind : int32_t
{
    RUNNER_KIND_OBJ_TRI = 0,
    RUNNER_KIND_OBJ = 1,
    RUNNER_KIND_SADANIE_SIMPLE = 2,
    RUNNER_KIND_SADANIE_COMPLEX = 3,
    RUNNER_KIND_PREDMET = 5,
};

// The panel mode while the hidden-object use form is open.
constexpr int32_t kRunnerPanelModeHpush = 6;

// A name on the run stack for as long as the entry lives.
class CRunnerStackEntry
{
public:
    CRunnerStackEntry(std::vector<std::wstring>& stack, const std::wstring& name) : m_stack(stack)
    {
        m_stack.push_back(name);
    }
    ~CRunnerStackEntry() { m_stack.pop_back(); }
    CRunnerStackEntry(const CRunnerStackEntry&) = delete;
    CRunnerStackEntry& operator=(const CRunnerStackEntry&) = delete;

private:
    std::vector<std::wstring>& m_stack;
};

bool RunnerIsRunActionRecord(const qorgame::SLogicAction& record)
{
    return record.verb == qorgame::LOGIC_VERB_RUN &&
           (record.type == kRunnerTypeAction || record.type == kRunnerTypeActionE);
}

// The records of a list in collect mode: everything else first, then the records that run other actions, whose
// answers tell whether a nested run met an action that was already running.
bool RunnerCollect(CBaseBack& back, std::vector<qorgame::SLogicAction>& records)
{
    for (qorgame::SLogicAction& record : records)
    {
        if (!RunnerIsRunActionRecord(record))
        {
            back.ExecuteAction(record, kRunnerModeCollect, true);
        }
    }
    bool nested = false;
    for (qorgame::SLogicAction& record : records)
    {
        if (RunnerIsRunActionRecord(record) && back.ExecuteAction(record, kRunnerModeCollect, true))
        {
            nested = true;
        }
    }
    return nested;
}

// The first record equal to match under the mask, copied to out when given.
bool RunnerFindMatch(const std::vector<qorgame::SLogicAction>& records, const qorgame::SLogicAction& match,
                     uint32_t mask, qorgame::SLogicAction* out)
{
    for (const qorgame::SLogicAction& record : records)
    {
        if (record.IsEqual(match, mask))
        {
            if (out != nullptr)
            {
                *out = record;
            }
            return true;
        }
    }
    return false;
}

std::wstring RunnerBlockName(const std::wstring& name, size_t index)
{
    return name + L"_if" + std::to_wstring(std::min(index + 1, kRunnerMaxBlockNumber));
}

void RunnerReportRecursion(CBaseBack& back, const std::wstring& name)
{
    QOR_LOG_ERROR_FROM("", kRunnerSourceName, L"Recursive action. BackName = %ls ActionName = %ls", back.GetName(),
                       name.c_str());
}

// Whether a block that is already running stops quietly.
bool RunnerIsQuietMode(int32_t mode)
{
    return mode == kRunnerModeQuiet || mode == kRunnerModeAtOnce || mode == kRunnerModeCollect;
}

// The records of a taken block, once its recursion check has passed; the block name lies under the action's name
// while they run, so the top of the stack still names the action.
void RunnerRunBlockRecords(CBaseBack& back, qorgame::SLogicIf& block, const std::wstring& blockName, int32_t& result,
                           int32_t mode)
{
    const std::wstring top = back.m_arRunStack.empty() ? std::wstring() : back.m_arRunStack.back();
    CRunnerStackEntry blockEntry(back.m_arRunStack, blockName);
    std::optional<CRunnerStackEntry> topEntry;
    if (!top.empty())
    {
        topEntry.emplace(back.m_arRunStack, top);
    }
    if (mode == kRunnerModeCollect)
    {
        result = RunnerCollect(back, block.actions) ? 1 : 0;
        return;
    }
    for (qorgame::SLogicAction& record : block.actions)
    {
        back.ExecuteAction(record, mode, true);
    }
}

qorgame::SLogicInfo& RunnerLogicInfo()
{
    return qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo;
}

// The logic value exists and its state is (or is not) 3.
bool RunnerValueIs(const std::wstring& group, const std::wstring& name, bool solved)
{
    qorgame::SLogicValue* value = nullptr;
    if (!RunnerLogicInfo().FindValue(group, name, value) || value == nullptr)
    {
        return false;
    }
    return (value->value == 3) == solved;
}

// An answer of the named-object questions: -1 when the episode is needed and missing.
constexpr int32_t kRunnerNoAnswer = -1;

int32_t RunnerAnswer(bool value)
{
    return value ? 1 : 0;
}

} // namespace

bool CBaseBack::IsActionRunning(const std::wstring& name)
{
    return std::find(m_arRunStack.begin(), m_arRunStack.end(), name) != m_arRunStack.end();
}

bool CBaseBack::RunActionInBack(const wchar_t* backName, const std::wstring& name, int32_t mode,
                                const qorgame::SLogicAction* match, uint32_t mask, qorgame::SLogicAction* out)
{
    return m_pParent != nullptr && m_pParent->RunActionInBack(backName, name, mode, match, mask, out);
}

bool CBaseBack::RunAction(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match, uint32_t mask,
                          qorgame::SLogicAction* out)
{
    return RunActionPr(name, mode, match, mask, out) != 0;
}

bool CBaseBack::OnAction(const std::wstring& name, int32_t mode)
{
    return true;
}

bool CBaseBack::FindAction(const std::wstring& name, qorgame::SLogicActionGroup*& out)
{
    out = nullptr;
    return false;
}

bool CBaseBack::RunActionInBackPr(const wchar_t* backName, const std::wstring& name, int32_t mode,
                                  const qorgame::SLogicAction* match, uint32_t mask, qorgame::SLogicAction* out)
{
    return m_pParent != nullptr && m_pParent->RunActionInBackPr(backName, name, mode, match, mask, out);
}

bool CBaseBack::HasAction(const std::wstring& name)
{
    qorgame::SLogicActionGroup* action = nullptr;
    return FindAction(name, action);
}

int32_t CBaseBack::RunActionPr(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match,
                               uint32_t mask, qorgame::SLogicAction* out)
{
    if (CSceneActionObserver* observer = GetSceneActionObserver())
    {
        observer->OnSceneAction(*this, name, mode);
    }
    if (match == nullptr && mode != kRunnerModeQuery && IsActionRunning(name))
    {
        if (mode == kRunnerModeCollect)
        {
            return 1;
        }
        if (!RunnerIsQuietMode(mode))
        {
            RunnerReportRecursion(*this, name);
        }
        return 0;
    }

    qorgame::SLogicActionGroup* action = nullptr;
    if (!FindAction(name, action) || action == nullptr)
    {
        if ((mode == kRunnerModeQuery && match != nullptr) || mode == kRunnerModeCollect)
        {
            return 0;
        }
        if (mode == kRunnerModeCheck)
        {
            return 1;
        }
        CRunnerStackEntry entry(m_arRunStack, name);
        return OnAction(name, mode) ? 1 : 0;
    }

    int32_t result = -1;
    if (action->Ref > 1)
    {
        for (size_t i = 0; i < action->ifs.size(); ++i)
        {
            CRunnerStackEntry entry(m_arRunStack, name);
            if (RunRefActionBlock(action->ifs[i], *action, RunnerBlockName(name, i), result, mode, match, mask, out))
            {
                break;
            }
        }
        switch (mode)
        {
            case kRunnerModeQuery:
                return (match != nullptr && result == 1) ? 1 : 0;
            case kRunnerModeCollect:
                return result == 1 ? 1 : 0;
            case kRunnerModeCheck:
                return 0;
            default:
                --action->Ref;
                return 0;
        }
    }

    for (size_t i = 0; i < action->ifs.size(); ++i)
    {
        CRunnerStackEntry entry(m_arRunStack, name);
        if (RunActionBlock(action->ifs[i], *action, RunnerBlockName(name, i), result, mode, match, mask, out))
        {
            break;
        }
    }
    if (mode == kRunnerModeQuery && match != nullptr && result != -1)
    {
        return result == 1 ? 1 : 0;
    }
    if (mode == kRunnerModeCollect && result == 1)
    {
        return 1;
    }
    if (result == 0)
    {
        return 0;
    }
    if (result != -1)
    {
        return mode == kRunnerModeCollect ? 0 : 1;
    }

    // No block was taken: the plain records, then the hook.
    if (mode == kRunnerModeCollect)
    {
        bool nested = false;
        {
            CRunnerStackEntry entry(m_arRunStack, name);
            nested = RunnerCollect(*this, action->actions);
        }
        if (nested)
        {
            return 1;
        }
    }
    else if (mode == kRunnerModeQuery)
    {
        if (match != nullptr)
        {
            return RunnerFindMatch(action->actions, *match, mask, out) ? 1 : 0;
        }
    }
    else
    {
        CRunnerStackEntry entry(m_arRunStack, name);
        for (qorgame::SLogicAction& record : action->actions)
        {
            ExecuteAction(record, mode, true);
        }
    }

    if (mode != kRunnerModeCheck)
    {
        CRunnerStackEntry entry(m_arRunStack, name);
        if (!OnAction(name, mode))
        {
            return 0;
        }
    }
    if (action->Ret == 0)
    {
        return 0;
    }
    return mode == kRunnerModeCollect ? 0 : 1;
}

bool CBaseBack::RunActionBlock(qorgame::SLogicIf& block, qorgame::SLogicActionGroup& action,
                               const std::wstring& blockName, int32_t& result, int32_t mode,
                               const qorgame::SLogicAction* match, uint32_t mask, qorgame::SLogicAction* out)
{
    if (block.isOr != 0)
    {
        bool any = false;
        for (const qorgame::SLogicCondition& condition : block.conditions)
        {
            if (CheckCondition(condition, action))
            {
                any = true;
                break;
            }
        }
        if (!any)
        {
            return false;
        }
    }
    else
    {
        for (const qorgame::SLogicCondition& condition : block.conditions)
        {
            if (!CheckCondition(condition, action))
            {
                return false;
            }
        }
    }

    result = block.Ret;
    if (IsActionRunning(blockName))
    {
        if (!RunnerIsQuietMode(mode))
        {
            RunnerReportRecursion(*this, blockName);
        }
        return true;
    }
    if (mode == kRunnerModeQuery)
    {
        if (match != nullptr)
        {
            result = RunnerFindMatch(block.actions, *match, mask, out) ? 1 : 0;
        }
        return true;
    }
    RunnerRunBlockRecords(*this, block, blockName, result, mode);
    return true;
}

bool CBaseBack::RunRefActionBlock(qorgame::SLogicIf& block, qorgame::SLogicActionGroup& action,
                                  const std::wstring& blockName, int32_t& result, int32_t mode,
                                  const qorgame::SLogicAction* match, uint32_t mask, qorgame::SLogicAction* out)
{
    for (const qorgame::SLogicCondition& condition : block.conditions)
    {
        if (!CheckRefCondition(condition, action))
        {
            return false;
        }
    }
    if (IsActionRunning(blockName))
    {
        if (!RunnerIsQuietMode(mode))
        {
            RunnerReportRecursion(*this, blockName);
        }
        return true;
    }
    result = block.Ret;
    if (mode == kRunnerModeQuery)
    {
        if (match != nullptr)
        {
            result = RunnerFindMatch(block.actions, *match, mask, out) ? 1 : 0;
        }
        return true;
    }
    RunnerRunBlockRecords(*this, block, blockName, result, mode);
    return true;
}

bool CBaseBack::CheckRefCondition(const qorgame::SLogicCondition& condition, qorgame::SLogicActionGroup& action)
{
    if (condition.op == RUNNER_COND_REF_QUAL)
    {
        return action.Ref == condition.par_i1;
    }
    if (condition.op == RUNNER_COND_REF_NO_QUAL)
    {
        return action.Ref != condition.par_i1;
    }
    return false;
}

bool CBaseBack::CheckCondition(const qorgame::SLogicCondition& condition, qorgame::SLogicActionGroup& action)
{
    const std::wstring& par1 = condition.par1;
    const std::wstring& par2 = condition.par2;
    const std::wstring& par3 = condition.par3;

    // The named model or triangle record: of this scene, of one of its sub-scenes, or of another scene.
    auto askObject = [&](bool triangle, bool update) -> int32_t
    {
        if (!par2.empty())
        {
            if (m_pEpisode == nullptr)
            {
                return kRunnerNoAnswer;
            }
            if (update)
            {
                return RunnerAnswer(triangle ? m_pEpisode->IsTriangleUpdateInScene(par2, par3, par1)
                                             : m_pEpisode->IsObjectUpdateInScene(par2, par3, par1));
            }
            return RunnerAnswer(triangle ? m_pEpisode->IsTriangleVisibleInScene(par2, par3, par1)
                                         : m_pEpisode->IsObjectVisibleInScene(par2, par3, par1));
        }
        if (!par3.empty())
        {
            if (update)
            {
                return RunnerAnswer(triangle ? IsTriangleUpdateIn(par3.c_str(), par1)
                                             : IsObjectUpdateIn(par3.c_str(), par1));
            }
            return RunnerAnswer(triangle ? IsTriangleVisibleIn(par3.c_str(), par1)
                                         : IsObjectVisibleIn(par3.c_str(), par1));
        }
        if (update)
        {
            return RunnerAnswer(triangle ? IsTriangleUpdate(par1) : IsObjectUpdate(par1));
        }
        return RunnerAnswer(triangle ? IsTriangleVisible(par1) : IsObjectVisible(par1));
    };
    // A task question of the episode (task par1 of par2).
    auto askEpisode = [&](bool (CSceneEpisodeLink::*query)(const std::wstring&, const std::wstring&)) -> int32_t
    {
        if (m_pEpisode == nullptr)
        {
            return kRunnerNoAnswer;
        }
        return RunnerAnswer((m_pEpisode->*query)(par2, par1));
    };
    // The answer of a plain operator, or of a "No" operator negated; a missing episode is false either way.
    auto answer = [](int32_t value, bool negate) -> bool
    {
        if (value == kRunnerNoAnswer)
        {
            return false;
        }
        return negate ? value == 0 : value != 0;
    };

    const int32_t kind = condition.kind;
    switch (condition.op)
    {
        case RUNNER_COND_VISIBLE:
        case RUNNER_COND_NO_VISIBLE:
        {
            const bool negate = condition.op == RUNNER_COND_NO_VISIBLE;
            switch (kind)
            {
                case RUNNER_KIND_OBJ_TRI:
                    return answer(askObject(true, false), negate);
                case RUNNER_KIND_OBJ:
                    return answer(askObject(false, false), negate);
                case RUNNER_KIND_SADANIE_SIMPLE:
                    return answer(askEpisode(&CSceneEpisodeLink::IsSimpleTaskVisible), negate);
                case RUNNER_KIND_SADANIE_COMPLEX:
                    return answer(askEpisode(&CSceneEpisodeLink::IsComplexTaskVisible), negate);
                default:
                    return true;
            }
        }
        case RUNNER_COND_OPEN:
        case RUNNER_COND_NO_OPEN:
        {
            const bool negate = condition.op == RUNNER_COND_NO_OPEN;
            if (kind == RUNNER_KIND_SADANIE_SIMPLE)
            {
                return answer(askEpisode(&CSceneEpisodeLink::IsSimpleTaskOpen), negate);
            }
            if (kind == RUNNER_KIND_SADANIE_COMPLEX)
            {
                if (qorgame::EqualsAsciiNoCase(par3.c_str(), L"Kusok"))
                {
                    if (m_pEpisode == nullptr)
                    {
                        return false;
                    }
                    return answer(RunnerAnswer(m_pEpisode->IsPieceOpen(par2, par1, condition.par_i1)), negate);
                }
                return answer(askEpisode(&CSceneEpisodeLink::IsComplexTaskOpen), negate);
            }
            return true;
        }
        case RUNNER_COND_DELETE:
        case RUNNER_COND_NO_DELETE:
        {
            const bool negate = condition.op == RUNNER_COND_NO_DELETE;
            if (kind == RUNNER_KIND_SADANIE_SIMPLE)
            {
                return answer(askEpisode(&CSceneEpisodeLink::IsSimpleTaskDone), negate);
            }
            if (kind == RUNNER_KIND_SADANIE_COMPLEX)
            {
                return answer(askEpisode(&CSceneEpisodeLink::IsComplexTaskDone), negate);
            }
            return true;
        }
        case RUNNER_COND_EXIST:
        case RUNNER_COND_NO_EXIST:
        {
            if (kind != RUNNER_KIND_PREDMET)
            {
                return true;
            }
            const bool exist = condition.op == RUNNER_COND_EXIST;
            CScenePanelLink* panel = condition.par_i1 == 1 ? GetSceneGamePanel() : nullptr;
            if (panel != nullptr && panel->GetPanelMode() == kRunnerPanelModeHpush)
            {
                // While the hidden-object use form is open, the item counts as held once it was found and not yet used.
                if (exist)
                {
                    return RunnerValueIs(L"hpush", par1, false) && RunnerValueIs(L"find", par1, true);
                }
                return RunnerValueIs(L"find", par1, false);
            }
            const bool held = qorgame::GetCurrentPlayer().HasPredmet(par1);
            return exist ? held : !held;
        }
        case RUNNER_COND_COUNT_REST_KUS:
            if (kind != RUNNER_KIND_SADANIE_COMPLEX)
            {
                return true;
            }
            return m_pEpisode != nullptr && m_pEpisode->CountRestPieces(par2, par1, condition.par_i1);
        case RUNNER_COND_CURSOR:
        {
            if (kind != RUNNER_KIND_PREDMET)
            {
                return true;
            }
            CScenePanelLink* panel = GetSceneGamePanel();
            if (panel == nullptr)
            {
                return true;
            }
            if (par1.empty() || qorgame::EqualsAsciiNoCase(par1.c_str(), L"Empty"))
            {
                return panel->IsHandEmpty();
            }
            if (qorgame::EqualsAsciiNoCase(par1.c_str(), L"NotEmpty"))
            {
                return !panel->IsHandEmpty();
            }
            return panel->GetHeldItem() == par1;
        }
        case RUNNER_COND_UPDATE:
        case RUNNER_COND_NO_UPDATE:
        {
            const bool negate = condition.op == RUNNER_COND_NO_UPDATE;
            if (kind == RUNNER_KIND_OBJ_TRI)
            {
                return answer(askObject(true, true), negate);
            }
            if (kind == RUNNER_KIND_OBJ)
            {
                return answer(askObject(false, true), negate);
            }
            return true;
        }
        case RUNNER_COND_REF_QUAL:
            return action.Ref == condition.par_i1;
        case RUNNER_COND_REF_NO_QUAL:
            return action.Ref != condition.par_i1;
        case RUNNER_COND_IS_RANDOM_LESS:
        {
            const double r = static_cast<double>(qorcore::Rand()) / static_cast<double>(qorcore::kRandMax);
            const double limit = condition.par_i1 > 0 ? condition.par_i1 / 100.0 : 0.5;
            return r < limit;
        }
        case RUNNER_COND_COUNT:
            if (kind != RUNNER_KIND_PREDMET)
            {
                return true;
            }
            return qorgame::GetCurrentPlayer().GetPredmetCount(par1) == condition.par_i1;
        case RUNNER_COND_IN_SPISOK:
        case RUNNER_COND_NO_IN_SPISOK:
            if (kind != RUNNER_KIND_SADANIE_COMPLEX)
            {
                return true;
            }
            return answer(askEpisode(&CSceneEpisodeLink::IsInTaskList), condition.op == RUNNER_COND_NO_IN_SPISOK);
        default:
            // DayMode, and every operator the vocabulary does not know.
            return true;
    }
}
