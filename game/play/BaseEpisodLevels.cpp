// Finding and opening scenes: the scene of a name, opening one in place of the active scenes or on top of them as a
// region, closing the regions, the per-scene forwarders of the object operations, and the task-visibility broadcasts.

#include <cwchar>
#include <iterator>

#include "app/StringPathHelpers.h"
#include "core/DebugLog.h"
#include "logic/LogicGlobals.h"
#include "play/BaseEpisod.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "sound/GameSoundSystem.h"

namespace
{

const uint32_t kLevelsNoMatchFlags = 0xffffffffu;

// Region types: 2 a global region, 3 a global back scene.
const int32_t kLevelsGlobalRegion = 2;
const int32_t kLevelsGlobalBack = 3;

// Requested states: 2 enter a scene, 3 close the active ones first, 15 open a region, 17 close the regions, 18 a
// global region replaces another.
const int32_t kLevelsStateEnter = 2;
const int32_t kLevelsStateClose = 3;
const int32_t kLevelsStateRegionOpen = 15;
const int32_t kLevelsStateRegionClose = 17;
const int32_t kLevelsStateRegionReplace = 18;

bool LevelsIsCamera(const std::wstring& word)
{
    return CompareNoCase(word, L"camera") == 0;
}

// The first of the five transition sounds that is not playing now, played; false when all five play. A name the
// sound system does not know counts as not playing.
bool LevelsPlayTransitionSound()
{
    qorgame::CGameSoundSystem* sounds = GetLogicGameSoundSystem();
    if (sounds == nullptr)
    {
        return false;
    }
    for (int number = 1; number <= 5; ++number)
    {
        wchar_t name[32];
        std::swprintf(name, std::size(name), L"I_Perehod_na_bek_%.2i", number);
        if (sounds->IsState(name) != 0)
        {
            sounds->Play(name, 0.0f, false);
            return true;
        }
    }
    return false;
}

} // namespace

CBaseLevel* CBaseEpisod::FindLevel(const std::wstring& name)
{
    for (CBaseLevel* level : g_arLevels)
    {
        if (level != nullptr && CompareNoCase(level->GetName(), name) == 0)
        {
            return level;
        }
    }
    return nullptr;
}

bool CBaseEpisod::OpenLevel(const std::wstring& name, const std::wstring& word, bool remember)
{
    bTransitionSound = false;
    strReturnLevel.clear();
    pOpenLevel = FindLevel(name);
    bHogMode = false;
    if (pOpenLevel == nullptr)
    {
        QOR_LOG_WARNING("", L"CBaseEpisod::OpenLevel. Not find level name %ls", name.c_str());
        return false;
    }
    if (qorgame::DebugSkipMode == 3)
    {
        qorgame::DebugSkipMode = 0;
    }
    iNextState = vPtrActiveLevels.empty() ? kLevelsStateEnter : kLevelsStateClose;
    iAfterState = kLevelsStateEnter;

    qorgame::SLogicInfo& info = qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo;
    if (remember)
    {
        info.currentBack = pOpenLevel->GetName();
    }
    if (word == L"hog")
    {
        info.hogFlag = true;
    }
    else
    {
        info.hogFlag = false;
        bTransitionSound = LevelsPlayTransitionSound();
    }
    bHogMode = info.hogFlag;

    const std::shared_ptr<CLogicGamePanelLink> panel =
        g_pCurrentLogic != nullptr ? g_pCurrentLogic->m_pGamePanel : nullptr;
    if (panel)
    {
        panel->ClearHeldItem(0);
    }
    pOpenLevel->RunActionPr(L"a_global_ambient", 0, nullptr, kLevelsNoMatchFlags, nullptr);
    return true;
}

bool CBaseEpisod::OpenLevel(const std::wstring& name, const qorgame::Vec3f& target, const std::wstring& entry,
                            const std::wstring& word)
{
    if (iState == kLevelsStateRegionOpen || iState == kLevelsStateRegionClose || iState == kLevelsStateRegionReplace)
    {
        return false;
    }
    pOpenLevel = FindLevel(name);
    if (pOpenLevel != nullptr && pOpenLevel->GetRegionType() == kLevelsGlobalBack)
    {
        GoToLevel(name);
        return false;
    }
    strReturnLevel.clear();
    if (pOpenLevel == nullptr)
    {
        QOR_LOG_WARNING("", L"CBaseEpisod::OpenLevel. Not find level name %ls", name.c_str());
        return false;
    }
    if (qorgame::DebugSkipMode == 3)
    {
        qorgame::DebugSkipMode = 0;
    }
    if (g_pCurrentLogic != nullptr)
    {
        CLogicRegionFormLink* form = g_pCurrentLogic->GetRegionForm(pOpenLevel->GetName(), pOpenLevel->GetFrameName());
        if (form != nullptr)
        {
            pOpenLevel->SetRegionWindow(form, true);
            if (pOpenLevel->GetRegionType() == kLevelsGlobalRegion)
            {
                pOpenLevel->SetWindowAfterPass(false);
            }
        }
    }
    iNextState = kLevelsStateRegionOpen;
    pOpenLevel->SetZoomOrigin(target.x, target.y, target.z);
    pOpenLevel->RunActionPr(L"a_global_ambient", 0, nullptr, kLevelsNoMatchFlags, nullptr);
    pOpenLevel->SetParentRegionName(entry);
    if (!vPtrActiveLevels.empty() && vPtrActiveLevels.front() != nullptr)
    {
        strReturnLevel = vPtrActiveLevels.front()->GetName();
    }

    CBaseLevel* top = vPtrActiveLevels.empty() ? nullptr : vPtrActiveLevels.back();
    if (top != nullptr && top->GetRegionType() == kLevelsGlobalRegion &&
        pOpenLevel->GetRegionType() == kLevelsGlobalRegion)
    {
        iState = kLevelsStateRegionReplace;
    }
    else
    {
        NextState();
    }

    const std::shared_ptr<CLogicGamePanelLink> panel =
        g_pCurrentLogic != nullptr ? g_pCurrentLogic->m_pGamePanel : nullptr;
    if (panel)
    {
        panel->OnRegionOpen();
    }
    return true;
}

void CBaseEpisod::CloseRegions()
{
    iNextState = kLevelsStateRegionClose;
    for (size_t index = vPtrActiveLevels.size(); index > 1; --index)
    {
        CBaseLevel* level = vPtrActiveLevels[index - 1];
        if (level == nullptr)
        {
            continue;
        }
        const int32_t type = level->GetRegionType();
        if (type == 1 || type == 5 || type == kLevelsGlobalRegion)
        {
            level->StartRegionClosing(0.0f);
        }
    }
}

void CBaseEpisod::SetLevelRegionType(const std::wstring& name, int32_t type)
{
    CBaseLevel* level = FindLevel(name);
    if (level != nullptr)
    {
        level->SetRegionType(type);
    }
}

bool CBaseEpisod::IsTransitionSoundPlayed()
{
    return bTransitionSound;
}

void CBaseEpisod::SetTransitionSoundPlayed(bool played)
{
    bTransitionSound = played;
}

void CBaseEpisod::SetObjectUpdate(const std::wstring& scene, const std::wstring& region, const std::wstring& object,
                                  bool flag)
{
    if (CBaseLevel* level = FindLevel(scene))
    {
        level->SetObjectUpdateIn(region.c_str(), object, flag);
    }
}

void CBaseEpisod::SetTriangleUpdate(const std::wstring& scene, const std::wstring& region, const std::wstring& object,
                                    bool flag)
{
    if (CBaseLevel* level = FindLevel(scene))
    {
        level->SetTriangleUpdateIn(region.c_str(), object, flag);
    }
}

void CBaseEpisod::SetObjectRender2D(const std::wstring& scene, const std::wstring& region, const std::wstring& object,
                                    bool flag)
{
    if (CBaseLevel* level = FindLevel(scene))
    {
        level->SetObjectRender2DIn(region.c_str(), object, flag);
    }
}

void CBaseEpisod::SetObjectTopRender(const std::wstring& scene, const std::wstring& region, const std::wstring& object,
                                     int32_t mode)
{
    if (CBaseLevel* level = FindLevel(scene))
    {
        level->SetObjectTopRenderIn(region.c_str(), object, mode);
    }
}

void CBaseEpisod::SetObjectVisible(const std::wstring& scene, const std::wstring& region, const std::wstring& object,
                                   bool shown, const std::wstring& word, bool reset)
{
    if (CBaseLevel* level = FindLevel(scene))
    {
        level->SetObjectVisibleIn(region.c_str(), object, shown, word, reset);
    }
}

void CBaseEpisod::SetTriangleVisible(const std::wstring& scene, const std::wstring& region, const std::wstring& object,
                                     bool shown)
{
    if (CBaseLevel* level = FindLevel(scene))
    {
        level->SetTriangleVisibleIn(region.c_str(), object, shown);
    }
}

void CBaseEpisod::SetObjectVisibleMask(const std::wstring& scene, const std::wstring& region, const std::wstring& mask,
                                       bool shown, const std::wstring& word, bool flag, int32_t first, int32_t last)
{
    if (CBaseLevel* level = FindLevel(scene))
    {
        level->SetObjectVisibleMaskIn(region.c_str(), mask, shown, word, flag, first, last);
    }
}

void CBaseEpisod::SetTriangleVisibleMask(const std::wstring& scene, const std::wstring& region,
                                         const std::wstring& mask, bool shown, int32_t first, int32_t last)
{
    if (CBaseLevel* level = FindLevel(scene))
    {
        level->SetTriangleVisibleMaskIn(region.c_str(), mask, shown, first, last);
    }
}

bool CBaseEpisod::IsObjectUpdate(const std::wstring& scene, const std::wstring& region, const std::wstring& object)
{
    CBaseLevel* level = FindLevel(scene);
    return level != nullptr && level->IsObjectUpdateIn(region.c_str(), object);
}

bool CBaseEpisod::IsTriangleUpdate(const std::wstring& scene, const std::wstring& region, const std::wstring& object)
{
    CBaseLevel* level = FindLevel(scene);
    return level != nullptr && level->IsTriangleUpdateIn(region.c_str(), object);
}

bool CBaseEpisod::IsObjectVisible(const std::wstring& scene, const std::wstring& region, const std::wstring& object)
{
    CBaseLevel* level = FindLevel(scene);
    return level != nullptr && level->IsObjectVisibleIn(region.c_str(), object);
}

bool CBaseEpisod::IsTriangleVisible(const std::wstring& scene, const std::wstring& region, const std::wstring& object)
{
    CBaseLevel* level = FindLevel(scene);
    return level != nullptr && level->IsTriangleVisibleIn(region.c_str(), object);
}

void CBaseEpisod::DecLevelBeg(const std::wstring& scene, const std::wstring& region)
{
    if (CBaseLevel* level = FindLevel(scene))
    {
        level->DecBeginCount(region);
    }
}

void CBaseEpisod::DecLevelEnd(const std::wstring& scene, const std::wstring& region)
{
    if (CBaseLevel* level = FindLevel(scene))
    {
        level->DecActiveCount(region);
    }
}

void CBaseEpisod::SetSimpleTaskVisible(const std::wstring& group, const std::wstring& name, bool shown,
                                       const std::wstring& word, bool flag)
{
    // A camera move belongs to the scene the player looks at; the others only show or hide the object.
    const bool cameraOnBase = LevelsIsCamera(word) && IsLevelState();
    CBaseLevel* base = vPtrActiveLevels.empty() ? nullptr : vPtrActiveLevels.front();
    for (CBaseLevel* level : vPtrEpisodeLevels)
    {
        if (level == nullptr)
        {
            continue;
        }
        level->SetSimpleTaskVisible(group, name, shown,
                                    cameraOnBase ? std::wstring(level == base ? L"camera" : L"") : word, flag);
    }
}

void CBaseEpisod::SetComplexTaskVisible(const std::wstring& group, const std::wstring& name, bool shown,
                                        const std::wstring& word, bool flag)
{
    const bool cameraOnBase = LevelsIsCamera(word) && IsLevelState();
    CBaseLevel* base = vPtrActiveLevels.empty() ? nullptr : vPtrActiveLevels.front();
    for (CBaseLevel* level : vPtrEpisodeLevels)
    {
        if (level == nullptr)
        {
            continue;
        }
        level->SetComplexTaskVisible(group, name, shown,
                                     cameraOnBase ? std::wstring(level == base ? L"camera" : L"") : word, flag);
    }
}

void CBaseEpisod::SetBaseLevelObjectUpdate(const std::wstring& object, bool flag)
{
    CBaseLevel* base = vPtrActiveLevels.empty() ? nullptr : vPtrActiveLevels.front();
    if (base == nullptr)
    {
        return;
    }
    base->SetObjectAndTriangleUpdate(object, flag);
    for (CBaseLevel* linked : base->GetLinkedScenes())
    {
        if (linked != nullptr)
        {
            linked->SetObjectAndTriangleUpdate(object, flag);
        }
    }
}
