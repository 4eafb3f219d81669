// The episode's hint dispatcher with its inventory searches, the small queries and forwards other parts make to the
// top scene through the episode, and the developer console's entry into the episode.

#include <algorithm>

#include "core/DevicePerformance.h"
#include "core/TextCase.h"
#include "play/BaseEpisod.h"
#include "play/BaseEpisodReach.h"

namespace episodhints
{

using namespace episodreach;

// Hint codes made here; the scenes' own codes pass through unchanged.
constexpr int32_t kHintPendingItems = 0x800000;
constexpr int32_t kHintNoneInRegion = 0x1000000;
constexpr int32_t kHintItemElsewhere = 2048;
// The request bit that asks for a probe: report, show nothing.
constexpr int32_t kHintProbe = 0x10000000;
// The codes of a scene's third search that mean an item has a use there.
constexpr int32_t kHintItemUseBits = 0xFEFFF;

bool IsProbe(int32_t mask)
{
    return (mask & kHintProbe) != 0;
}

// The scene an inventory item is meant for, from the logic's table of scene items; empty when the table does not
// hold the item.
bool ItemTargetScene(const std::wstring& item, std::wstring& scene)
{
    if (g_pCurrentLogic == nullptr)
    {
        return false;
    }
    const auto found = g_pCurrentLogic->m_PredmetsBack.find(item);
    if (found == g_pCurrentLogic->m_PredmetsBack.end())
    {
        return false;
    }
    scene = found->second.BackName;
    return true;
}

} // namespace episodhints

int32_t CBaseEpisod::FindHint(int32_t mask)
{
    bRegionDone = false;
    if (iState != 1 && iState != 16)
    {
        return 0;
    }
    const std::shared_ptr<CLogicGamePanelLink> panel = episodreach::Panel();
    const std::shared_ptr<CScenePanelLink> scenePanel = episodreach::ScenePanel();
    const std::shared_ptr<CLogicMapLink> map = episodreach::Map();
    CBaseLevel* top = episodreach::TopOf(vPtrActiveLevels);
    const bool probe = episodhints::IsProbe(mask);

    // Items waiting for the inventory come first: they are handed over when their scene is entered.
    if (!episodreach::Slot().PendingPredmets.empty())
    {
        return episodhints::kHintPendingItems;
    }
    if (top == nullptr)
    {
        return 0;
    }
    const bool regionOnTop = vPtrActiveLevels.size() > 1;
    if (regionOnTop && top->GetRegionState() != 1)
    {
        return episodhints::kHintNoneInRegion;
    }

    int32_t code = top->ProcessHint(mask);
    if (code != 0)
    {
        if (!probe && panel)
        {
            panel->ClearHeldItem(0);
        }
        return code;
    }
    code = top->FindLevelHint(mask);
    if (code != 0)
    {
        return code;
    }
    code = FindHintUseItem(mask);
    if (code != 0)
    {
        return code;
    }
    if (!probe && panel)
    {
        panel->ClearHeldItem(0);
    }
    code = top->FindHeldItemHint(mask);
    if (code != 0)
    {
        return code;
    }

    if (regionOnTop)
    {
        if (map && map->HasPortalLink(top->GetName()))
        {
            code = top->FindExitHint(mask);
            if (code != 0)
            {
                return code;
            }
        }
        // Nothing left to do here: the region closes even for a probe, so the frame update can search again below.
        top->StartRegionClosing(0.0f);
        bRegionDone = true;
        return episodhints::kHintNoneInRegion;
    }
    if (scenePanel && scenePanel->GetPanelMode() == 0)
    {
        code = FindHintItemTarget(mask);
        if (code != 0)
        {
            return code;
        }
    }
    return top->FindExitHint(mask);
}

int32_t CBaseEpisod::FindHintUseItem(int32_t mask)
{
    const std::shared_ptr<CScenePanelLink> panel = episodreach::ScenePanel();
    if (g_pCurrentLogic == nullptr || !panel || panel->GetHeldItem().empty())
    {
        return 0;
    }
    CBaseLevel* base = episodreach::BaseOf(vPtrActiveLevels);
    // A copy: a search may change the inventory.
    const std::vector<qorgame::SPredmetSave> items = episodreach::Slot().Predmets;
    for (const qorgame::SPredmetSave& item : items)
    {
        std::wstring target;
        if (!episodhints::ItemTargetScene(item.Name, target))
        {
            continue;
        }
        const auto scene = std::find_if(vPtrEpisodeLevels.begin(), vPtrEpisodeLevels.end(),
                                        [&](CBaseLevel* level)
                                        { return level != nullptr && level != base && level->GetName() == target; });
        if (scene == vPtrEpisodeLevels.end() || (*scene)->FindLevelHint(mask | episodhints::kHintProbe) == 0)
        {
            continue;
        }
        if (!episodhints::IsProbe(mask))
        {
            panel->ClearHintPointers();
            panel->ShowInventoryHint(item.Name);
        }
        return episodhints::kHintItemElsewhere;
    }
    return 0;
}

int32_t CBaseEpisod::FindHintItemTarget(int32_t mask)
{
    if (g_pCurrentLogic == nullptr)
    {
        return 0;
    }
    const std::shared_ptr<CScenePanelLink> panel = episodreach::ScenePanel();
    CBaseLevel* base = episodreach::BaseOf(vPtrActiveLevels);
    const std::vector<qorgame::SPredmetSave> items = episodreach::Slot().Predmets;
    for (const qorgame::SPredmetSave& item : items)
    {
        std::wstring target;
        if (!episodhints::ItemTargetScene(item.Name, target))
        {
            continue;
        }
        const auto scene = std::find_if(vPtrEpisodeLevels.begin(), vPtrEpisodeLevels.end(),
                                        [&](CBaseLevel* level)
                                        { return level != nullptr && level != base && level->GetName() == target; });
        if (scene == vPtrEpisodeLevels.end() ||
            ((*scene)->FindHeldItemHint(mask | episodhints::kHintProbe) & episodhints::kHintItemUseBits) == 0)
        {
            continue;
        }
        if (!episodhints::IsProbe(mask) && panel)
        {
            panel->ClearHintPointers();
            panel->ShowInventoryHint(item.Name);
        }
        return episodhints::kHintItemElsewhere;
    }
    return 0;
}

int32_t CBaseEpisod::CanUseItem(const std::wstring& item)
{
    std::wstring target;
    if (!episodhints::ItemTargetScene(item, target))
    {
        return 0;
    }
    // The base scene is asked too: the item may be meant for the scene the player stands in.
    for (CBaseLevel* level : vPtrEpisodeLevels)
    {
        if (level != nullptr && level->GetName() == target)
        {
            return (level->FindHeldItemHint(0x10FFFFFF) & episodhints::kHintItemUseBits) != 0
                       ? episodhints::kHintItemElsewhere
                       : 0;
        }
    }
    return 0;
}

bool CBaseEpisod::ClickHintOnPanel()
{
    CBaseLevel* top = episodreach::TopOf(vPtrActiveLevels);
    if (iState != 1 || top == nullptr || !top->m_arEvents.empty() || top->m_iLock != 0)
    {
        return false;
    }
    RunAction(L"a_gp_click_hint", 0, nullptr, episodreach::kNoMatchFlags, nullptr);
    return true;
}

int32_t CBaseEpisod::ClickHint()
{
    CBaseLevel* top = episodreach::TopOf(vPtrActiveLevels);
    return top != nullptr ? top->RunActionPr(L"a_click_hint", 0, nullptr, episodreach::kNoMatchFlags, nullptr) : 0;
}

void CBaseEpisod::ClearPanelItem(const std::wstring& item)
{
    if (iState != 2 && iState != 3 && !IsLevelState())
    {
        return;
    }
    // The scene's own notice of the cleared item has no behaviour in any scene class of this game.
    RunActionEverywhere(L"gpanel_clear_p_" + item);
}

bool CBaseEpisod::ExecuteConsoleCommand(std::vector<std::wstring>& words)
{
    for (std::wstring& word : words)
    {
        word = qorcore::FoldCase(word);
    }
    for (const std::wstring& word : words)
    {
        const int performance = word == L"plow" ? 2 : word == L"phigh" ? 1 : word == L"poff" ? 0 : -1;
        if (performance >= 0)
        {
            qorcore::CGlobalDevicePerformanceGetInstance()->SetPerformanceFromCheat(performance);
        }
    }
    if (words.size() >= 3)
    {
        RunAction(words[0] + L"_" + words[1] + L"_" + words[2], 0, nullptr, episodreach::kNoMatchFlags, nullptr);
    }
    // An empty line names no action.
    if (!words.empty())
    {
        RunAction(L"a_open_back_" + words[0], 0, nullptr, episodreach::kNoMatchFlags, nullptr);
        RunAction(words[0], 0, nullptr, episodreach::kNoMatchFlags, nullptr);
    }

    if (iState == 1 || iState == 16)
    {
        CBaseLevel* top = episodreach::TopOf(vPtrActiveLevels);
        if (top != nullptr && top->GetRegionType() == 2)
        {
            return top->RunConsoleCommand(words);
        }
        CBaseLevel* base = episodreach::BaseOf(vPtrActiveLevels);
        if (base != nullptr && base->GetRegionType() == 0)
        {
            for (CBaseLevel* linked : base->GetLinkedScenes())
            {
                if (linked != nullptr)
                {
                    linked->RunConsoleCommand(words);
                }
            }
            return base->RunConsoleCommand(words);
        }
        return false;
    }
    if (iState == 8)
    {
        const std::shared_ptr<CLogicDnevnikLink> diary = episodreach::Diary();
        return diary && diary->ExecuteCommand(words);
    }
    return false;
}

bool CBaseEpisod::IsTopLevelUnlocked()
{
    CBaseLevel* top = episodreach::TopOf(vPtrActiveLevels);
    return (iState == 1 || iState == 16) && top != nullptr && top->m_iLock == 0;
}

bool CBaseEpisod::ForwardTopLevelQuery(int32_t first, int32_t second)
{
    CBaseLevel* top = episodreach::TopOf(vPtrActiveLevels);
    const bool asked = iState == 1 || iState == 2 || iState == 3 || iState == 16;
    return asked && top != nullptr && top->ReservedQueryFalse2(first, second);
}

bool CBaseEpisod::IsTopLevelEvent6()
{
    CBaseLevel* top = episodreach::TopOf(vPtrActiveLevels);
    return top != nullptr && top->IsEventCode6();
}

bool CBaseEpisod::IsTopLevelEvent13()
{
    CBaseLevel* top = episodreach::TopOf(vPtrActiveLevels);
    return top != nullptr && top->IsEventCode13();
}

int32_t CBaseEpisod::GetTopLevelEvent()
{
    CBaseLevel* top = episodreach::TopOf(vPtrActiveLevels);
    return top != nullptr ? top->GetCurrentEvent() : 0;
}

void CBaseEpisod::GetTopGlobalLevelMatrix(qorgame::Mat4f& out)
{
    CBaseLevel* top = episodreach::TopOf(vPtrActiveLevels);
    out = top != nullptr && top->GetRegionType() == 2 ? top->GetWorldMatrix() : qorgame::IdentityMatrix();
}

bool CBaseEpisod::IsObjectActiveNearby(const std::wstring& object)
{
    CBaseLevel* base = episodreach::BaseOf(vPtrActiveLevels);
    if (base == nullptr)
    {
        return false;
    }
    if (base->IsObjectActive(object))
    {
        return true;
    }
    for (CBaseLevel* linked : base->GetLinkedScenes())
    {
        if (linked != nullptr && linked->IsObjectActive(object))
        {
            return true;
        }
    }
    return false;
}
