// The episode's states and transitions: the black cover, the requested state change and what each state does when
// it begins, the active-scene stack and its queries, the diary and map requests, the return to an earlier scene,
// the application pause, and the episode's stop and release.

#include <memory>
#include <vector>

#include "app/EngineGlobals.h"
#include "app/StringPathHelpers.h"
#include "core/DebugLog.h"
#include "core/DevicePerformance.h"
#include "gui/GUIForm.h"
#include "objects/StaticObject3D.h"
#include "play/BaseEpisod.h"
#include "play/Logic.h"
#include "render/BaseRenderSystem.h"
#include "saves/BasePlayers.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "scene/BaseRolik.h"
#include "scene/SceneLinks.h"
#include "sound/GManagerAmbientSound.h"
#include "sound/GManagerSound.h"
#include "sound/GameSoundSystem.h"
#include "video/VideoObject3D.h"

int32_t g_iMapOpenCount = 0;

namespace
{

const uint32_t kStatesNoMatchFlags = 0xffffffffu;
// Unload flags that drop a scene's or a cut-scene's textures too.
const uint32_t kStatesUnloadTextures = 0x10001u;
// Seconds the cover takes from clear to black or back: speed 2.0 opacity per second.
const float kStatesCoverSpeed = 2.0f;

// Region types.
const int32_t kStatesPlainScene = 0;
const int32_t kStatesGlobalRegion = 2;
const int32_t kStatesGlobalBack = 3;

qorgame::SEpisodeSaveInfo& StatesSlot()
{
    return qorgame::GetCurrentPlayer().GetCurrentEpisode();
}

std::shared_ptr<CLogicGamePanelLink> StatesPanel()
{
    return g_pCurrentLogic != nullptr ? g_pCurrentLogic->m_pGamePanel : nullptr;
}

std::shared_ptr<CLogicMapLink> StatesMap()
{
    return g_pCurrentLogic != nullptr ? g_pCurrentLogic->m_pMap : nullptr;
}

std::shared_ptr<CLogicDnevnikLink> StatesDiary()
{
    return g_pCurrentLogic != nullptr ? g_pCurrentLogic->m_pDnevnik : nullptr;
}

std::shared_ptr<CLogicHelpMessageWindowLink> StatesHelp()
{
    return g_pCurrentLogic != nullptr ? g_pCurrentLogic->m_pHelpMessageWindow : nullptr;
}

void StatesSavePerformance()
{
    if (qorcore::CDevicePerformance* performance = qorcore::CGlobalDevicePerformanceGetInstance())
    {
        performance->SaveLastPerformanceDynamic();
    }
}

// The diary's and the map's page set: slots 0 and 3 play the main game, 1 and 4 the bonus chapter; the extras (2)
// choose none.
int32_t StatesPageSet()
{
    const int32_t slot = qorgame::GetCurrentPlayer().CurrentEpisode;
    if (slot == 0 || slot == 3)
    {
        return 0;
    }
    if (slot == 1 || slot == 4)
    {
        return 1;
    }
    return -1;
}

// The map learns which scenes hang off the scene just started; the scene keeps the list for its hints.
void StatesStoreReachable(const std::shared_ptr<CLogicMapLink>& map, CBaseLevel* level)
{
    if (!map)
    {
        return;
    }
    std::vector<CBaseLevel*> reachable;
    map->CollectReachableScenes(level->GetName(), reachable);
    level->SetLinkedScenes(reachable);
}

void StatesStartFailed(CBaseLevel* level)
{
    QOR_LOG_ERROR("", L"Start level %ls", level->GetName());
    level->UnLoad(kStatesUnloadTextures);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// The black cover.

void CBaseEpisod::StartBlack(float speed)
{
    fBlackSpeed = speed;
    iBlackDirection = -1;
    fBlackAlpha = 1.0f;
    if (pPanelModel != nullptr)
    {
        pPanelModel->SetAlpha(1.0f);
    }
}

void CBaseEpisod::StartBlackIn(float speed)
{
    fBlackSpeed = speed;
    iBlackDirection = 1;
    fBlackAlpha = 0.0f;
    if (pPanelModel != nullptr)
    {
        pPanelModel->SetAlpha(0.0f);
    }
    if (qorgame::CGameSoundSystem* sounds = GetLogicGameSoundSystem())
    {
        sounds->Stop(L"I_Kollektciya_open", 0.0f);
    }
}

bool CBaseEpisod::UpdateBlack(float seconds)
{
    if (iBlackDirection == 0)
    {
        return false;
    }
    bool running = true;
    if (iBlackDirection > 0)
    {
        fBlackAlpha += seconds * fBlackSpeed;
        if (fBlackAlpha >= 1.0f)
        {
            fBlackAlpha = 1.0f;
            iBlackDirection = 0;
            running = false;
        }
    }
    else
    {
        fBlackAlpha -= seconds * fBlackSpeed;
        if (fBlackAlpha <= 0.0f)
        {
            fBlackAlpha = 0.0f;
            iBlackDirection = 0;
            running = false;
        }
    }
    if (pPanelModel != nullptr)
    {
        pPanelModel->SetAlpha(fBlackAlpha);
    }
    return running;
}

void CBaseEpisod::RenderBlack()
{
    if (iBlackDirection != 0 && pPanelModel != nullptr)
    {
        pPanelModel->Render();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The requested state change.

void CBaseEpisod::SaveCheckpoint()
{
    if (CLogicGameLink* game = GetLogicGameLink())
    {
        if (game->IsSettingsChanged())
        {
            game->SaveConfig();
            game->SetSettingsChanged(false);
        }
    }
    qorgame::CBasePlayers* players = qorgame::GetPlayersManager();
    if (players != nullptr && !qorgame::GetCurrentPlayer().Name.empty())
    {
        players->SaveCurrentPlayer(true);
    }
}

bool CBaseEpisod::NextState()
{
    if (iState == 18 || iState == iNextState)
    {
        return false;
    }
    // Held for the whole change: a step below may make the logic drop its windows.
    const std::shared_ptr<CLogicGamePanelLink> panel = StatesPanel();
    const std::shared_ptr<CLogicMapLink> map = StatesMap();
    const std::shared_ptr<CLogicDnevnikLink> diary = StatesDiary();
    const std::shared_ptr<CLogicHelpMessageWindowLink> help = StatesHelp();
    qorgame::SEpisodeSaveInfo& slot = StatesSlot();

    switch (iNextState)
    {
        case 2:
        {
            StatesSavePerformance();
            vPtrActiveLevels.clear();
            // A missing scene is not pushed, so the stack never holds a null entry.
            if (pOpenLevel != nullptr)
            {
                vPtrActiveLevels.push_back(pOpenLevel);
            }
            pTempRolik.reset();
            ClearVisitedNames();
            CBaseLevel* top = GetTopLevel();
            if (top == nullptr)
            {
                iNextState = 0;
                iState = 0;
                return true;
            }
            iState = 2;
            top->Load(1);
            const int32_t flags = bHogMode ? 9 : 1;
            ResetItemLevels();
            bool started = false;
            if (!strReturnLevel.empty())
            {
                started = top->BeginSceneWithReturn(strReturnLevel, flags);
                strReturnLevel.clear();
            }
            else
            {
                started = top->StartBack(flags);
                if (map)
                {
                    map->StoreCurrentLocation(top->m_sXmlPath);
                }
            }
            if (!started)
            {
                StatesStartFailed(top);
                iState = 0;
                return true;
            }
            // A cut-scene asked for while the scene started plays first; the items and the waiting cut-scene wait for
            // the next entry.
            if (iNextState != 4)
            {
                std::vector<qorgame::SPendingPredmet> offered;
                std::vector<qorgame::SPendingPredmet>& pending = slot.PendingPredmets;
                for (auto it = pending.begin(); it != pending.end();)
                {
                    if (it->SceneName.empty() || CompareNoCase(it->SceneName, top->GetName()) == 0)
                    {
                        offered.push_back(*it);
                        it = pending.erase(it);
                    }
                    else
                    {
                        ++it;
                    }
                }
                for (const qorgame::SPendingPredmet& item : offered)
                {
                    if (AddPredmet(item.Name, item.Value1, item.Value2))
                    {
                        ShowAddedPredmet(item.Name, item.Value1, item.Value2, L"predmet_menu", false);
                    }
                }
                if (!slot.TempRolikName.empty())
                {
                    const std::wstring waiting = slot.TempRolikName;
                    SetTempRolik(waiting, false, false);
                }
            }
            StartBlack(kStatesCoverSpeed);
            StatesStoreReachable(map, top);
            return true;
        }
        case 3:
            StartBlackIn(kStatesCoverSpeed);
            for (auto it = vPtrActiveLevels.rbegin(); it != vPtrActiveLevels.rend(); ++it)
            {
                CBaseLevel* level = *it;
                if (level == nullptr)
                {
                    continue;
                }
                level->StopAmbientSounds();
                level->StopSecondAmbientSounds();
                if (level->GetRegionType() == kStatesPlainScene)
                {
                    level->RunActionPr(L"a_back_end", 0, nullptr, kStatesNoMatchFlags, nullptr);
                }
                // A mini-game still open as its scene is left (a region with a mini-game's face, which runs no
                // "a_back_end", or a scene whose leaving action does not end it) is recorded as left here, where it
                // was played, rather than warned about at the unload and finished nameless by the next scene.
                level->CloseMiniGameRecord();
            }
            if (map)
            {
                map->SetSelectedLocation(-1);
            }
            if (panel)
            {
                panel->FinishSlideItems();
            }
            break;
        case 4:
            if (pTempRolik)
            {
                return StartRolikState(help);
            }
            break;
        case 7:
            if (diary)
            {
                const int32_t pageSet = StatesPageSet();
                if (pageSet >= 0)
                {
                    diary->SetPageSet(pageSet);
                }
                diary->Open(this);
            }
            break;
        case 12:
            if (map)
            {
                ++g_iMapOpenCount;
                if (qorgame::CGameSoundSystem* sounds = GetLogicGameSoundSystem())
                {
                    sounds->Play(L"I_Perehod_na_kartu", 0.0f, false);
                }
                map->SetHighlightTimes(-1.0f);
                map->SetEpisod(this);
                map->UpdateLocations(this);
                map->Open(StatesPageSet());
            }
            break;
        case 15:
        {
            // The held item belongs to the panel's scene side.
            if (const std::shared_ptr<CScenePanelLink> scenePanel = std::dynamic_pointer_cast<CScenePanelLink>(panel))
            {
                if (!scenePanel->IsHandEmpty())
                {
                    scenePanel->ReturnHandItem(true);
                }
            }
            StatesSavePerformance();
            if (pOpenLevel != nullptr)
            {
                vPtrActiveLevels.push_back(pOpenLevel);
            }
            ClearVisitedNames();
            CBaseLevel* top = pOpenLevel != nullptr ? GetTopLevel() : nullptr;
            if (top == nullptr)
            {
                break;
            }
            iState = 15;
            top->Load(1);
            bool started = false;
            if (!strReturnLevel.empty() && top->GetRegionType() == kStatesGlobalRegion)
            {
                started = top->BeginSceneWithReturn(strReturnLevel, 1);
                strReturnLevel.clear();
            }
            else
            {
                started = top->StartBack(1);
                if (map)
                {
                    map->StoreCurrentLocation(top->m_sXmlPath);
                }
            }
            if (!started)
            {
                StatesStartFailed(top);
                iState = 0;
                return true;
            }
            StatesStoreReachable(map, top);
            return true;
        }
        default:
            break;
    }
    iState = iNextState;
    return true;
}

bool CBaseEpisod::StartRolikState(const std::shared_ptr<CLogicHelpMessageWindowLink>& help)
{
    qorgame::SEpisodeSaveInfo& slot = StatesSlot();
    const std::wstring name = pTempRolik->GetName() != nullptr ? pTempRolik->GetName() : L"";
    QOR_LOG_INFO("", L"CutSceneBug: NextState - Start");
    for (auto it = vPtrActiveLevels.rbegin(); it != vPtrActiveLevels.rend(); ++it)
    {
        if (*it != nullptr)
        {
            (*it)->CloseBack(strEpisodName);
            (*it)->UnLoad(kStatesUnloadTextures);
        }
    }
    strReturnLevel.clear();
    QOR_LOG_INFO("", L"CutSceneBug: NextState - vPtrActiveLevels.back()->UnLoad(QOR_LM_TEXTURES)");

    if (pTempRolik->m_bLoad)
    {
        QOR_LOG_INFO("", L"CutSceneBug: NextState - pTempRolik->IsLoad()");
        pTempRolik->Load(kStatesUnloadTextures);
    }
    else if (!pTempRolik->LoadFromXML(kStatesUnloadTextures))
    {
        // A clip that cannot load would never report its end and hold the episode here: it counts as skipped, and
        // the next state change goes on as after the end of a cut-scene.
        QOR_LOG_ERROR("", L"Load rolik %ls", name.c_str());
        pTempRolik.reset();
        slot.WaitingAction1 = L"a_end_rolik_" + name;
        slot.TempRolikName.clear();
        pOpenLevel = FindLevel(slot.LogicInfo.currentBack);
        if (pOpenLevel != nullptr)
        {
            iAfterState = 0;
            iNextState = 2;
        }
        else
        {
            iNextState = 0;
        }
        iState = 4;
        return true;
    }
    else
    {
        QOR_LOG_INFO("", L"CutSceneBug: NextState - pTempRolik->LoadFromXML is OK");
    }
    if (pTempRolik->HideOnLevel)
    {
        QOR_LOG_INFO("", L"CutSceneBug: NextState - HideOnLevel");
    }
    StartBlack(kStatesCoverSpeed);
    QOR_LOG_INFO("", L"CutSceneBug: NextState - StartBlack(2.0f)");

    const bool playMusic = pTempRolik->m_bPlayMusic;
    if (CBaseLevel* top = GetTopLevel())
    {
        top->StopAmbientSounds();
        if (!playMusic)
        {
            top->StopSecondAmbientSounds();
        }
    }
    if (pAmbientSounds)
    {
        pAmbientSounds->StopSounds(false);
    }
    if (pGlobalAmbientSounds && !playMusic)
    {
        pGlobalAmbientSounds->StopSounds(false);
    }
    if (pSoundGroup)
    {
        pSoundGroup->StopSounds(0.5f);
    }
    if (!playMusic)
    {
        StopMusic(3.0f, false);
    }
    slot.TempRolikName = name;

    SaveCheckpoint();
    QOR_LOG_INFO("", L"CutSceneBug: NextState - BaseP->SetInfoPlayer(TempPlayer)");
    if (help)
    {
        help->Hide();
    }
    // The window through the logic's creator, as the logic's cut-scene steps take it (the shell's cut-scene window
    // is a form whose drawing answers a result, so it hands out its link apart); else a registered window that is
    // the link itself.
    std::shared_ptr<CSceneRolikWindowLink> window;
    if (GetLogicCreators().rolikWindow != nullptr)
    {
        window = GetLogicCreators().rolikWindow();
    }
    else if (CLogicGameLink* game = GetLogicGameLink())
    {
        window = std::dynamic_pointer_cast<CSceneRolikWindowLink>(game->GetWindow(L"RolikInterface"));
    }
    if (!pTempRolik->Start(window))
    {
        QOR_LOG_ERROR("", L"Start rolik %ls", name.c_str());
        QOR_LOG_INFO("", L"CutSceneBug: NextState - Start rolik %ls", name.c_str());
        iState = 0;
        return true;
    }
    iState = 4;
    return true;
}

void CBaseEpisod::SetTempRolik(const std::wstring& name, bool unused, bool music)
{
    pTempRolik.reset();
    pTempRolik = g_pCurrentLogic != nullptr ? g_pCurrentLogic->FindRolik(name) : nullptr;
    if (pTempRolik)
    {
        pTempRolik->m_bPlayMusic = music;
        StatesSlot().TempRolikName = pTempRolik->GetName() != nullptr ? pTempRolik->GetName() : name;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// State queries.

bool CBaseEpisod::IsLevelState()
{
    return iState == 1 || iState == 2 || iState == 3 || iState == 7 || iState == 8 || iState == 9 ||
           (iState >= 12 && iState <= 24);
}

bool CBaseEpisod::IsDiaryState()
{
    return iState >= 7 && iState <= 9;
}

bool CBaseEpisod::IsMapState()
{
    return iState >= 12 && iState <= 14;
}

bool CBaseEpisod::IsState19to21()
{
    return iState >= 19 && iState <= 21;
}

bool CBaseEpisod::IsState22to24()
{
    return iState >= 22 && iState <= 24;
}

bool CBaseEpisod::IsPlayState()
{
    return iState == 1 || iState == 16;
}

// ---------------------------------------------------------------------------------------------------------------
// The active-scene stack.

CBaseLevel* CBaseEpisod::FindTopRegionLevel()
{
    if (vPtrActiveLevels.empty())
    {
        return nullptr;
    }
    for (size_t index = vPtrActiveLevels.size() - 1; index >= 1; --index)
    {
        CBaseLevel* level = vPtrActiveLevels[index];
        if (level != nullptr && level->GetRegionState() == 1)
        {
            return level;
        }
    }
    return vPtrActiveLevels.front();
}

CBaseLevel* CBaseEpisod::GetTopLevel()
{
    return vPtrActiveLevels.empty() ? nullptr : vPtrActiveLevels.back();
}

CBaseLevel* CBaseEpisod::GetBaseLevel()
{
    return vPtrActiveLevels.empty() ? nullptr : vPtrActiveLevels.front();
}

CBaseLevel* CBaseEpisod::FindActiveLevel(const std::wstring& name)
{
    const int32_t index = GetActiveLevelIndex(name);
    return index >= 0 ? vPtrActiveLevels[static_cast<size_t>(index)] : nullptr;
}

int32_t CBaseEpisod::GetActiveLevelIndex(const std::wstring& name)
{
    for (size_t index = 0; index < vPtrActiveLevels.size(); ++index)
    {
        CBaseLevel* level = vPtrActiveLevels[index];
        if (level != nullptr && CompareNoCase(level->GetName(), name) == 0)
        {
            return static_cast<int32_t>(index);
        }
    }
    return -1;
}

int32_t CBaseEpisod::GetActiveLevelsCount()
{
    return static_cast<int32_t>(vPtrActiveLevels.size());
}

void CBaseEpisod::ClearVisitedNames()
{
    vVisitedNames.clear();
    iVisitedCount = 0;
}

bool CBaseEpisod::IsTopGlobalLevel(const std::wstring& name)
{
    CBaseLevel* top = GetTopLevel();
    return top != nullptr && top->GetRegionType() == kStatesGlobalRegion && CompareNoCase(top->GetName(), name) == 0;
}

bool CBaseEpisod::IsTopLevelGlobal()
{
    CBaseLevel* top = GetTopLevel();
    return top != nullptr && top->GetRegionType() == kStatesGlobalRegion;
}

bool CBaseEpisod::IsTopLevelRegion()
{
    CBaseLevel* top = GetTopLevel();
    if (top == nullptr)
    {
        return false;
    }
    const int32_t type = top->GetRegionType();
    return type == 1 || type == 5 || type == 4 || type == 6;
}

bool CBaseEpisod::IsLevelActive(const std::wstring& name)
{
    for (CBaseLevel* level : vPtrActiveLevels)
    {
        if (level != nullptr && name == level->GetName())
        {
            return true;
        }
    }
    return false;
}

bool CBaseEpisod::IsBaseLevel(const std::wstring& name)
{
    CBaseLevel* base = GetBaseLevel();
    return base != nullptr && name == base->GetName();
}

bool CBaseEpisod::BaseLevelHasStartPoint()
{
    CBaseLevel* base = GetBaseLevel();
    return base != nullptr && base->HasReturnTarget();
}

void CBaseEpisod::ResetLevelInput(const std::wstring& name)
{
    CBaseLevel* level = FindLevel(name);
    if (level == nullptr || level == GetTopLevel())
    {
        return;
    }
    // The cursor record, the hover selection and the pressed records.
    level->m_iPanelCursorObject = -1;
    level->m_iSelectedModel = -1;
    level->m_iSelectedTriangle = -1;
    level->m_arPressedObjects.clear();
}

// ---------------------------------------------------------------------------------------------------------------
// The diary, the map and the way back.

void CBaseEpisod::OpenDiary()
{
    iWindowAfterClose = 0;
    Pause();
    iNextState = 7;
}

void CBaseEpisod::CloseDiary()
{
    if (const std::shared_ptr<CLogicDnevnikLink> diary = StatesDiary())
    {
        diary->Close();
    }
    iNextState = 9;
    NextState();
}

void CBaseEpisod::OpenMap()
{
    iWindowAfterClose = 0;
    Pause();
    iNextState = 12;
    // A region still open or closing is left first; the map follows once it has gone.
    if (iState == 16 || iState == 17)
    {
        iWindowAfterClose = 12;
    }
}

void CBaseEpisod::CloseMap()
{
    if (const std::shared_ptr<CLogicMapLink> map = StatesMap())
    {
        map->Close();
    }
    iNextState = 14;
    NextState();
}

void CBaseEpisod::CloseTopRegion()
{
    if (iState == 15 || iState == 18 || iState == 17)
    {
        return;
    }
    CBaseLevel* top = GetTopLevel();
    if (top == nullptr || top->GetRegionType() != kStatesGlobalRegion)
    {
        return;
    }
    top->StartRegionClosing(0.0f);
    iState = 17;
}

bool CBaseEpisod::CloseLevel()
{
    if (iState == 15 || iState == 18)
    {
        return false;
    }
    CBaseLevel* base = GetBaseLevel();
    if (base != nullptr && base->GetRegionType() == kStatesGlobalBack)
    {
        // A global back scene is left by going back to the scene it was entered from.
        if (iState == 3 || !base->HasReturnTarget())
        {
            return false;
        }
        return OpenLevel(base->GetReturnTarget(), std::wstring(), true);
    }
    CBaseLevel* top = GetTopLevel();
    if (top == nullptr || iState == 17)
    {
        return false;
    }
    top->StartRegionClosing(0.0f);
    iState = 17;
    return true;
}

bool CBaseEpisod::GoToLevel(const std::wstring& name)
{
    if (iState == 15 || iState == 17 || iState == 18)
    {
        return false;
    }
    CBaseLevel* top = GetTopLevel();
    if (top == nullptr)
    {
        return false;
    }
    const std::wstring returnName =
        top->HasReturnTarget() ? top->GetReturnTarget() : std::wstring(GetBaseLevel()->GetName());
    const bool opened = OpenLevel(name, std::wstring(), false);
    strReturnLevel = returnName;
    return opened;
}

bool CBaseEpisod::CanOpenMenu()
{
    if (const std::shared_ptr<CLogicGamePanelLink> panel = StatesPanel())
    {
        if (!panel->AllowsMenu())
        {
            return false;
        }
    }
    if (!vDelayedActions.empty() || !vDelKusok.empty())
    {
        return false;
    }
    const bool menuState = iState == 1 || (iState >= 7 && iState <= 9) || (iState >= 12 && iState <= 14) ||
                           iState == 16 || (iState >= 19 && iState <= 24);
    if (!menuState)
    {
        return false;
    }
    if (IsLevelState())
    {
        CBaseLevel* base = GetBaseLevel();
        if (base != nullptr && !base->IsIdle())
        {
            return false;
        }
    }
    return true;
}

void CBaseEpisod::FlushForSave()
{
    if (const std::shared_ptr<CLogicGamePanelLink> panel = StatesPanel())
    {
        panel->FinishSlideItems();
    }
    // Twice in a scene state: the close actions of the first pass may queue delayed actions of their own.
    const bool sceneState = IsLevelState();
    if (sceneState)
    {
        FlushDelayedActions();
        NotifyActiveLevelsClose();
    }
    FlushDelayedActions();
    if (sceneState)
    {
        NotifyActiveLevelsClose();
    }
}

void CBaseEpisod::NotifyActiveLevelsClose()
{
    for (auto it = vPtrActiveLevels.rbegin(); it != vPtrActiveLevels.rend(); ++it)
    {
        if (*it != nullptr)
        {
            (*it)->CloseBack(strEpisodName);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Application pause, stop and release.

void CBaseEpisod::OnPause(bool flush)
{
    pPausedLevel = nullptr;
    if (iState == 1 || iState == 16)
    {
        const std::shared_ptr<CScenePanelLink> panel = std::dynamic_pointer_cast<CScenePanelLink>(StatesPanel());
        const int32_t mode = panel ? panel->GetPanelMode() : 0;
        const bool panelForbids = mode == 2 || mode == 11 || mode == 12;
        bool restart = false;
        for (auto it = vPtrActiveLevels.rbegin(); it != vPtrActiveLevels.rend(); ++it)
        {
            CBaseLevel* level = *it;
            if (level == nullptr)
            {
                continue;
            }
            if (!panelForbids && level->MustRestartOnPause())
            {
                restart = true;
            }
            level->OnPauseBack();
        }
        if (restart)
        {
            pPausedLevel = GetBaseLevel();
        }
    }
    if (flush)
    {
        FlushForSave();
    }
}

void CBaseEpisod::OnUnPause(bool restart)
{
    if (iState == 1 || iState == 16)
    {
        CBaseLevel* base = GetBaseLevel();
        if (restart && base != nullptr && base == pPausedLevel)
        {
            base->Load(1);
            if (base->StartBack(17))
            {
                base->UpdateActive(1.5f, g_pCurrentCursor, false);
                base->OnUnPauseBack();
            }
            else
            {
                QOR_LOG_ERROR("", L"Start level unpause %ls", base->GetName());
                base->UnLoad(kStatesUnloadTextures);
                iState = 0;
            }
        }
        else if (base != nullptr)
        {
            base->OnUnPauseBack();
        }
    }
    pPausedLevel = nullptr;
}

void CBaseEpisod::Stop()
{
    if (IsLevelState())
    {
        for (auto it = vPtrActiveLevels.rbegin(); it != vPtrActiveLevels.rend(); ++it)
        {
            CBaseLevel* level = *it;
            if (level == nullptr)
            {
                continue;
            }
            const int32_t type = level->GetRegionType();
            if (type > 0 && type != kStatesGlobalBack)
            {
                level->StopSecondAmbientSounds();
            }
            level->StopAmbientSounds();
            level->StopSecondAmbientSounds();
            level->UnLoad(kStatesUnloadTextures);
        }
        vPtrActiveLevels.clear();
    }
    else if (iState == 4 && pTempRolik)
    {
        if (pTempRolik->Video)
        {
            pTempRolik->Video->Stop(0);
        }
        pTempRolik->UnLoad(kStatesUnloadTextures);
        if (qorcore::CBaseRenderSystem* render = qorcore::GetRenderSystem())
        {
            render->SetColorClear(SRGBColor(0.0f, 0.0f, 0.0f, 1.0f));
        }
        pTempRolik.reset();
    }
    if (pSoundGroup)
    {
        pSoundGroup->StopSounds(0.0f);
    }
    if (pAmbientSounds)
    {
        pAmbientSounds->StopSounds(false);
    }
    if (pGlobalAmbientSounds)
    {
        pGlobalAmbientSounds->StopSounds(false);
    }
    StopMusic(1.0f, false);
    StopLoopSounds(1.0f);
}

void CBaseEpisod::Release()
{
    StopMusic(1.0f, false);
    StopLoopSounds(1.0f);
    if (iState == 3 || IsLevelState())
    {
        for (auto it = vPtrActiveLevels.rbegin(); it != vPtrActiveLevels.rend(); ++it)
        {
            CBaseLevel* level = *it;
            if (level == nullptr)
            {
                continue;
            }
            level->UnLoad(kStatesUnloadTextures);
            level->StopAmbientSounds();
            level->StopSecondAmbientSounds();
            level->StopSounds();
        }
    }
    else if (iState == 4 && pTempRolik)
    {
        // The clip goes with the unload, so it is stopped first.
        if (pTempRolik->Video)
        {
            pTempRolik->Video->Stop(0);
        }
        pTempRolik->UnLoad(kStatesUnloadTextures);
    }
    pSoundGroup.reset();
    pAmbientSounds.reset();
    pGlobalAmbientSounds.reset();
}

bool CBaseEpisod::DrawsHeldItem()
{
    return false;
}
