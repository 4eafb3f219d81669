// The level's action runner and its executor additions: the scene's groups live in the current game slot's action
// tables; a group runs its "_if" blocks, counts its Ref down and calls the scene's hook; the executor delays records
// in the normal modes and handles regions, hints and the return to the previous scene before the base executor. The
// console words "win" and "add" are added to the scene's command table.

#include <algorithm>
#include <string>

#include "core/DebugLog.h"
#include "core/Random.h"
#include "core/TextCase.h"
#include "logic/LogicActionTables.h"
#include "logic/LogicVocabulary.h"
#include "objects/BaseGeometryObject.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "scene/SceneActionObserver.h"

namespace
{

const wchar_t* const kLvlActSourceName = L"GameSource\\Source\\Levels\\BaseLevel";

constexpr int32_t kLvlActModeRun = 0;
constexpr int32_t kLvlActModeQuery = 1;
constexpr int32_t kLvlActModeQuiet = 2;
constexpr int32_t kLvlActModeCheck = 4;
constexpr int32_t kLvlActModeAtOnce = 8;
constexpr int32_t kLvlActModeCollect = 16;

// Blocks past the fifteenth share its name.
constexpr size_t kLvlActMaxBlockNumber = 15;

// Target types the level handles.
constexpr int32_t kLvlActTypeAction = 13;
constexpr int32_t kLvlActTypeActionE = 14;
constexpr int32_t kLvlActTypeRegion = 15;
constexpr int32_t kLvlActTypeHint = 44;
constexpr int32_t kLvlActTypeBackLevel = 59;

constexpr int32_t kLvlActEventRegionOpening = 4;

// A name on the run stack for as long as the entry lives.
class CLvlActStackEntry
{
public:
    CLvlActStackEntry(std::vector<std::wstring>& stack, const std::wstring& name) : m_stack(stack)
    {
        m_stack.push_back(name);
    }
    ~CLvlActStackEntry() { m_stack.pop_back(); }
    CLvlActStackEntry(const CLvlActStackEntry&) = delete;
    CLvlActStackEntry& operator=(const CLvlActStackEntry&) = delete;

private:
    std::vector<std::wstring>& m_stack;
};

std::wstring LvlActBlockName(const std::wstring& name, size_t index)
{
    return name + L"_if" + std::to_wstring(std::min(index + 1, kLvlActMaxBlockNumber));
}

bool LvlActIsRunAction(const qorgame::SLogicAction& record)
{
    return record.verb == qorgame::LOGIC_VERB_RUN &&
           (record.type == kLvlActTypeAction || record.type == kLvlActTypeActionE);
}

} // namespace

bool CBaseLevel::FindAction(const std::wstring& name, qorgame::SLogicActionGroup*& out)
{
    out = nullptr;
    qorgame::SLogicActionTables& tables = qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.tables;
    const auto back = tables.backs.find(GetName());
    if (back == tables.backs.end())
    {
        return false;
    }
    qorgame::SLogicActionMap::iterator position;
    if (!qorgame::FindActionsByName(back->second.actions, name, position))
    {
        return false;
    }
    out = &position->second;
    return true;
}

bool CBaseLevel::RunActionInBack(const wchar_t* backName, const std::wstring& name, int32_t mode,
                                 const qorgame::SLogicAction* match, uint32_t mask, qorgame::SLogicAction* out)
{
    if (backName != nullptr && backName[0] != L'\0')
    {
        return false;
    }
    return RunAction(name, mode, match, mask, out);
}

bool CBaseLevel::RunActionInBackPr(const wchar_t* backName, const std::wstring& name, int32_t mode,
                                   const qorgame::SLogicAction* match, uint32_t mask, qorgame::SLogicAction* out)
{
    if (backName != nullptr && backName[0] != L'\0')
    {
        return false;
    }
    return RunActionPr(name, mode, match, mask, out) != 0;
}

bool CBaseLevel::RunAction(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match, uint32_t mask,
                           qorgame::SLogicAction* out)
{
    if (CSceneActionObserver* observer = GetSceneActionObserver())
    {
        observer->OnSceneAction(*this, name, mode);
    }
    if (match == nullptr && mode != kLvlActModeQuery && IsActionRunning(name))
    {
        if (mode == kLvlActModeCollect)
        {
            return true;
        }
        if (mode != kLvlActModeQuiet && mode != kLvlActModeAtOnce)
        {
            QOR_LOG_ERROR_FROM("", kLvlActSourceName, L"Recursive action. BackName = %ls ActionName = %ls", GetName(),
                               name.c_str());
        }
        return false;
    }

    qorgame::SLogicActionGroup* group = nullptr;
    if (!FindAction(name, group) || group == nullptr)
    {
        bool hook = false;
        {
            CLvlActStackEntry entry(m_arRunStack, name);
            hook = OnAction(name, mode);
        }
        return mode == kLvlActModeCollect ? false : hook;
    }

    int32_t result = -1;
    if (group->Ref >= 2)
    {
        for (size_t i = 0; i < group->ifs.size(); ++i)
        {
            CLvlActStackEntry entry(m_arRunStack, name);
            if (RunRefActionBlock(group->ifs[i], *group, LvlActBlockName(name, i), result, mode, match, mask, out))
            {
                break;
            }
        }
        switch (mode)
        {
            case kLvlActModeQuery:
                return match != nullptr && result == 1;
            case kLvlActModeCollect:
                return result == 1;
            case kLvlActModeCheck:
                return false;
            default:
                --group->Ref;
                return false;
        }
    }

    for (size_t i = 0; i < group->ifs.size(); ++i)
    {
        CLvlActStackEntry entry(m_arRunStack, name);
        if (RunActionBlock(group->ifs[i], *group, LvlActBlockName(name, i), result, mode, match, mask, out))
        {
            break;
        }
    }
    if (mode == kLvlActModeQuery && match != nullptr && result != -1)
    {
        return result == 1;
    }
    if (mode == kLvlActModeCollect && result == 1)
    {
        return true;
    }
    if (result == 0)
    {
        return false;
    }
    if (result != -1)
    {
        return mode != kLvlActModeCollect;
    }

    // No block held: the group's plain records, then the hook.
    if (mode == kLvlActModeQuery)
    {
        if (match != nullptr)
        {
            for (const qorgame::SLogicAction& record : group->actions)
            {
                if (record.IsEqual(*match, mask))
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
    }
    else if (mode == kLvlActModeCollect)
    {
        bool nested = false;
        {
            CLvlActStackEntry entry(m_arRunStack, name);
            for (qorgame::SLogicAction& record : group->actions)
            {
                if (!LvlActIsRunAction(record))
                {
                    ExecuteAction(record, mode, true);
                }
            }
            for (qorgame::SLogicAction& record : group->actions)
            {
                if (LvlActIsRunAction(record) && ExecuteAction(record, mode, true))
                {
                    nested = true;
                }
            }
        }
        if (nested)
        {
            return true;
        }
    }
    else
    {
        CLvlActStackEntry entry(m_arRunStack, name);
        for (qorgame::SLogicAction& record : group->actions)
        {
            ExecuteAction(record, mode, true);
        }
    }

    bool hook = false;
    {
        CLvlActStackEntry entry(m_arRunStack, name);
        hook = OnAction(name, mode);
    }
    if (!hook)
    {
        return false;
    }
    return group->Ret != 0 && mode != kLvlActModeCollect;
}

bool CBaseLevel::ExecuteAction(qorgame::SLogicAction& action, int32_t mode, bool rollDelay)
{
    if (mode != kLvlActModeRun && mode != kLvlActModeCheck)
    {
        return CBaseBack::ExecuteAction(action, mode, rollDelay);
    }
    if (rollDelay)
    {
        const double part = static_cast<double>(qorcore::Rand()) / static_cast<double>(qorcore::kRandMax);
        action.delay = static_cast<float>(part * action.time2 + action.time);
    }
    if (mode == kLvlActModeRun && action.delay > 0.0f)
    {
        STimedAction timed;
        timed.action = action;
        timed.actionName = m_arRunStack.empty() ? std::wstring() : m_arRunStack.back();
        m_arTimedActions.push_back(std::move(timed));
        return true;
    }

    CScenePanelLink* panel = GetSceneGamePanel();
    if (action.verb == qorgame::LOGIC_VERB_CLOSE && action.type == kLvlActTypeRegion)
    {
        if (action.par1 == L"all_open_reg")
        {
            if (m_pEpisode != nullptr)
            {
                m_pEpisode->CloseRegions();
            }
        }
        else if (m_bIsRegion)
        {
            StartRegionClosing(0.0f);
        }
        if (panel != nullptr)
        {
            if (panel->IsItemDragged())
            {
                panel->ReturnHandItem(true);
            }
            panel->HideHints();
        }
    }
    else if (action.verb == qorgame::LOGIC_VERB_RUN && action.type == kLvlActTypeHint)
    {
        if (panel != nullptr)
        {
            panel->ResetHintEffects();
        }
        int32_t index = FindObjectIndex(action.par1, true);
        if (index == -1)
        {
            index = FindTriangleIndex(action.par1, true);
        }
        if (index != -1)
        {
            if (m_pEpisode != nullptr)
            {
                m_pEpisode->CloseTopRegion();
            }
            PointHintAt(index, nullptr, 0, true);
        }
    }
    else if (action.verb == qorgame::LOGIC_VERB_RUN && action.type == kLvlActTypeRegion)
    {
        if (mode == kLvlActModeCheck)
        {
            m_sRunRegionName = action.par1;
            return true;
        }
        if (action.par3 == L"global")
        {
            if (m_pEpisode != nullptr)
            {
                m_pEpisode->OpenRegion(action.par1, Vec3f(0.0f, 0.0f, 0.0f), m_sRunRegionName, std::wstring());
            }
        }
        else
        {
            if (!action.par2.empty())
            {
                m_sOpeningRegion = action.par2;
            }
            if (m_pEpisode != nullptr)
            {
                Vec3f point(0.0f, 0.0f, 0.0f);
                const auto regions = m_mapInfo.find(L"region");
                if (regions != m_mapInfo.end())
                {
                    for (const SInfoObject& entry : regions->second)
                    {
                        if (entry.name != m_sOpeningRegion || entry.ind < 0 ||
                            static_cast<size_t>(entry.ind) >= m_arObjects.size())
                        {
                            continue;
                        }
                        if (auto* zone = dynamic_cast<qorgame::CBaseGeometryObject*>(
                                m_arObjects[static_cast<size_t>(entry.ind)].m_pTriangle))
                        {
                            point = zone->GetPosition3D();
                        }
                        break;
                    }
                }
                if (m_pEpisode->OpenRegion(action.par1, point, m_sOpeningRegion, std::wstring()))
                {
                    PushEvent(kLvlActEventRegionOpening, false);
                }
            }
        }
    }
    else if (action.verb == qorgame::LOGIC_VERB_OPEN && action.type == kLvlActTypeBackLevel)
    {
        if (m_pEpisode != nullptr && m_bHasReturnTarget && !m_sReturnTarget.empty() && g_pBackArrowZone != nullptr)
        {
            m_pEpisode->OpenLevel(m_sReturnTarget, std::wstring(), true);
        }
    }
    // The delay was drawn above: the base must not draw it again and queue a record the level has carried out.
    return CBaseBack::ExecuteAction(action, mode, false);
}

bool CBaseLevel::RunConsoleCommand(const std::vector<std::wstring>& words)
{
    if (!words.empty())
    {
        const std::wstring word = qorcore::FoldCase(words[0]);
        if (word == L"win")
        {
            return RunDeveloperCommand(L"win");
        }
        if (word == L"add")
        {
            AddSceneItems();
        }
    }
    return CBaseBack::RunConsoleCommand(words);
}
