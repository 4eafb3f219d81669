// The episode's frame update: time for the scenes, the cut-scene, the diary and the map by state; the actions the
// game slot keeps waiting; the checkpoint saves; the end of the episode. A state change is only requested here (or
// applied at once where the state cannot wait for the drawing); the drawing's NextState applies the rest.

#include <algorithm>

#include "app/AppConfig.h"
#include "app/QORCustomer.h"
#include "app/StringPathHelpers.h"
#include "files/BaseGlobalFilesManager.h"
#include "input/DeviceBackLightWinClassic.h"
#include "logic/LogicGlobals.h"
#include "play/BaseEpisod.h"
#include "play/BaseEpisodReach.h"
#include "saves/BasePlayers.h"
#include "scene/BaseRolik.h"

namespace episodframe
{

using namespace episodreach;

// The device stays lit for this long after the episode starts or a cut-scene ends.
constexpr float kBackLightSeconds = 10.0f;
// What the scenes unload with when the episode lets them go.
constexpr uint32_t kEpisodUnloadFlags = 0x10001;
// Hint codes that restart the hint recharge (0x1000000, "nothing in this region", does not).
constexpr int32_t kHintFoundBits = 0x2FFFFF;

bool IsReplaySlot()
{
    const int32_t slot = qorgame::GetCurrentPlayer().CurrentEpisode;
    return slot == 3 || slot == 4;
}

// Runs the slot's waiting action of that field once, then empties the field.
void RunWaitingAction(CBaseEpisod& episode, std::wstring qorgame::SEpisodeSaveInfo::*field)
{
    const std::wstring name = Slot().*field;
    if (!name.empty())
    {
        episode.RunAction(name, 0, nullptr, kNoMatchFlags, nullptr);
        Slot().*field = std::wstring();
    }
}

// The help-message window, bound to the episode, shows the next queued message.
void ShowNextHelpMessage(CBaseEpisod& episode)
{
    const std::shared_ptr<CLogicHelpMessageWindowLink> help = HelpWindow();
    if (help)
    {
        help->SetEpisod(&episode);
        help->ShowNextMessage();
    }
}

// The third waiting action, unless help messages wait: they are shown instead and the action is dropped.
void RunWaitingActionOrHelp(CBaseEpisod& episode)
{
    if (!Slot().HelpMessages.empty())
    {
        ShowNextHelpMessage(episode);
        Slot().WaitingAction3.clear();
    }
    else
    {
        RunWaitingAction(episode, &qorgame::SEpisodeSaveInfo::WaitingAction3);
    }
}

void UpdateEpisodSounds(CBaseEpisod& episode, float seconds)
{
    episode.UpdateAmbientSounds(seconds);
    episode.UpdateGlobalAmbientSounds(seconds);
    episode.UpdateSounds();
}

// A waiting cut-scene starts at once; true when it did.
bool StartWaitingCutScene(CBaseEpisod& episode)
{
    if (!episode.pTempRolik)
    {
        return false;
    }
    episode.iNextState = 4;
    episode.NextState();
    return true;
}

// A big region below a region keeps living while the region above it opens, plays or closes.
void UpdateBigRegionsUnderRegions(CBaseEpisod& episode, float seconds, qorgame::CMouseCursor* cursor)
{
    const std::vector<CBaseLevel*> active = episode.vPtrActiveLevels;
    for (size_t i = active.size(); i-- > 2;)
    {
        if (active[i] != nullptr && active[i - 1] != nullptr && active[i]->GetRegionType() == 1 &&
            active[i - 1]->GetRegionType() == 5)
        {
            active[i - 1]->UpdateUnderlying(seconds, cursor, true);
        }
    }
}

void UpdateBaseUnderneath(CBaseEpisod& episode, float seconds, qorgame::CMouseCursor* cursor)
{
    if (CBaseLevel* base = BaseOf(episode.vPtrActiveLevels))
    {
        base->UpdateUnderlying(seconds, cursor, true);
    }
}

// The logic's episode prepares the slot for a save.
void FlushLogicEpisode()
{
    if (g_pCurrentLogic != nullptr && g_pCurrentLogic->m_pEpisod)
    {
        g_pCurrentLogic->m_pEpisod->FlushForSave();
    }
}

// The slot remembers the logic's running step, so a later game resumes there.
void StoreCurrentStep()
{
    if (g_pCurrentLogic == nullptr)
    {
        return;
    }
    const int32_t step = g_pCurrentLogic->m_CurrentStep;
    if (step >= 0 && static_cast<size_t>(step) < g_pCurrentLogic->m_Steps.size())
    {
        Slot().StepName = g_pCurrentLogic->m_Steps[static_cast<size_t>(step)].NameStep;
    }
}

void CopyBookAndNeighbours(const qorgame::SEpisodeSaveInfo& from, qorgame::SEpisodeSaveInfo& to)
{
    to.BookPages = from.BookPages;
    to.BookPage = from.BookPage;
    to.SosedList = from.SosedList;
}

// State 1's end of the episode: the sounds stop, the first two episodes of a part keep their book for the replays
// of the extras, "end_episod" runs and the scenes are left.
void EndEpisode(CBaseEpisod& episode)
{
    episode.StopAmbientSounds();
    episode.StopGlobalAmbientSounds();
    episode.StopSounds(0.5f);

    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    if (episode.strEpisodName == L"1" || episode.strEpisodName == L"2")
    {
        const bool first = episode.strEpisodName == L"1";
        (first ? player.StoreSlot0AsSlot3 : player.StoreSlot1AsSlot4) = true;
        FlushLogicEpisode();
        StoreCurrentStep();
        episode.SaveCheckpoint();
        if (first)
        {
            CopyBookAndNeighbours(player.Episodes[0], player.Episodes[3]);
        }
        else
        {
            CopyBookAndNeighbours(player.Episodes[3], player.Episodes[4]);
        }
    }

    episode.RunAction(L"end_episod", 0, nullptr, kNoMatchFlags, nullptr);
    episode.iNextState = 3;
    episode.iAfterState = 0;
    if (const std::shared_ptr<CLogicGamePanelLink> panel = Panel())
    {
        panel->ClearHeldItem(0);
    }
    episode.NextState();
}

void UpdatePlaying(CBaseEpisod& episode, float seconds, qorgame::CMouseCursor* cursor)
{
    UpdateEpisodSounds(episode, seconds);
    CBaseLevel* base = BaseOf(episode.vPtrActiveLevels);
    if (base == nullptr || StartWaitingCutScene(episode))
    {
        return;
    }
    RunWaitingAction(episode, &qorgame::SEpisodeSaveInfo::WaitingAction1);
    RunWaitingAction(episode, &qorgame::SEpisodeSaveInfo::WaitingAction2);
    CAppConfig* config = CAppConfig::GetExisting();
    const bool cheat = config != nullptr && config->IsCheatOn();
    if (cheat && qorgame::DebugSkipMode == 2)
    {
        RunWaitingActionOrHelp(episode);
    }
    else
    {
        RunWaitingAction(episode, &qorgame::SEpisodeSaveInfo::WaitingAction3);
    }

    const int32_t result = base->UpdateActive(seconds, cursor, false);
    episode.ProcessDelKusok(0);
    episode.bChanged = false;
    if (result == 0 && episode.CanFinishEpisode())
    {
        EndEpisode(episode);
    }
}

void UpdateEntering(CBaseEpisod& episode, float seconds, qorgame::CMouseCursor* cursor)
{
    RunWaitingAction(episode, &qorgame::SEpisodeSaveInfo::WaitingAction1);
    RunWaitingAction(episode, &qorgame::SEpisodeSaveInfo::WaitingAction2);
    RunWaitingActionOrHelp(episode);

    CBaseLevel* top = TopOf(episode.vPtrActiveLevels);
    if (top != nullptr)
    {
        top->UpdateWhileCovered(seconds, cursor);
    }
    if (!episode.UpdateBlack(seconds))
    {
        if (episode.iNextState == 3)
        {
            episode.NextState();
        }
        else
        {
            // Applied by the drawing's NextState at the end of this frame, so the start runs once.
            episode.iNextState = 1;
            episode.RunAction(L"a_start_level", 0, nullptr, kNoMatchFlags, nullptr);
        }
        // The scenes reachable from here are prepared in advance.
        top = TopOf(episode.vPtrActiveLevels);
        if (top != nullptr)
        {
            for (CBaseLevel* linked : top->GetLinkedScenes())
            {
                if (linked != nullptr)
                {
                    linked->StartBack(0);
                }
            }
        }
    }
    StartWaitingCutScene(episode);
    UpdateEpisodSounds(episode, seconds);
}

void UpdateLeaving(CBaseEpisod& episode, float seconds, qorgame::CMouseCursor* cursor)
{
    if (CBaseLevel* top = TopOf(episode.vPtrActiveLevels))
    {
        top->UpdateInactive(seconds, cursor);
    }
    UpdateEpisodSounds(episode, seconds);
    if (episode.UpdateBlack(seconds))
    {
        return;
    }
    if (!qorgame::GetCurrentPlayer().Name.empty())
    {
        if (g_pCurrentLogic != nullptr && g_pCurrentLogic->m_StepState == 3)
        {
            FlushLogicEpisode();
        }
        StoreCurrentStep();
        if (qorgame::SaveRequested || qorgame::UnsavedChanges >= 3)
        {
            qorgame::SaveRequested = false;
            qorgame::UnsavedChanges = 0;
            episode.SaveCheckpoint();
        }
    }
    // A copy: a scene's close notice may reach back into the episode.
    const std::vector<CBaseLevel*> active = episode.vPtrActiveLevels;
    for (auto it = active.rbegin(); it != active.rend(); ++it)
    {
        if (*it != nullptr)
        {
            (*it)->StopSounds();
            (*it)->CloseBack(episode.strEpisodName);
            (*it)->UnLoad(kEpisodUnloadFlags);
        }
    }
    episode.iNextState = episode.pTempRolik ? 4 : episode.iAfterState;
    episode.iAfterState = 0;
    episode.vPtrActiveLevels.clear();
    episode.NextState();
}

// The rate marker: an empty file in the player save folder, which the application reads later.
void CreateRateMarker()
{
    qorgame::CBasePlayers* players = qorgame::GetPlayersManager();
    const std::wstring path = JoinPath3(players->GetSaveFolder(), std::wstring(), L"app_rate_game.info");
    qorfile::CBaseGlobalFilesManager* files = qorfile::CGlobalFilesManagerGetInstance();
    qorgame::FilePtr file = files->Open(path.c_str(), qorfile::FILE_OPEN_WRITE, qorfile::RESOURCE_TYPE_ALL);
    if (file)
    {
        files->Close(file, false);
    }
}

void UpdateCutScene(CBaseEpisod& episode, float seconds, qorgame::CMouseCursor* cursor)
{
    episode.UpdateBlack(seconds);
    // Held for the frame: the episode lets it go below.
    const std::shared_ptr<CBaseRolik> rolik = episode.pTempRolik;
    if (!rolik)
    {
        return;
    }
    rolik->Update(seconds, cursor);
    if (!rolik->m_bEnded || !rolik->m_bFadeDone)
    {
        return;
    }
    g_fEpisodeBackLightTime = 0.0f;
    const bool last = rolik->IsLastRolik();
    const bool rate = rolik->IsRateRolik();

    episode.pOpenLevel = episode.FindLevel(Slot().LogicInfo.currentBack);
    if (episode.pOpenLevel != nullptr)
    {
        episode.iAfterState = 0;
        episode.iNextState = 2;
    }
    else
    {
        episode.iNextState = 0;
    }
    rolik->UnLoad(kEpisodUnloadFlags);
    Slot().WaitingAction1 = L"a_end_rolik_" + std::wstring(rolik->GetName());
    Slot().TempRolikName.clear();
    rolik->UnLoad(kEpisodUnloadFlags);
    episode.pTempRolik.reset();

    if (CBaseLevel* base = BaseOf(episode.vPtrActiveLevels))
    {
        base->StartAmbientSounds();
        base->StartSecondAmbientSounds();
    }
    episode.StartAmbientSounds();
    episode.StartGlobalAmbientSounds();

    if (last)
    {
        qorgame::GetCurrentPlayer().GameCompleted = true;
        QORCustomer::GetInstance()->MarkProgress();
        FlushLogicEpisode();
        StoreCurrentStep();
        // The game's final cut-scene is a checkpoint: the completion is written now.
        episode.SaveCheckpoint();
    }
    else if (rate && GetLogicGameLink() != nullptr && qorgame::GetPlayersManager() != nullptr &&
             qorgame::DebugSkipMode == 0)
    {
        CreateRateMarker();
    }
}

// States 7 to 9 and 12 to 14: the diary or the map over the covered scenes.
void UpdateWindowState(CBaseEpisod& episode, float seconds, qorgame::CMouseCursor* cursor)
{
    episode.UpdateAmbientSounds(seconds);
    episode.UpdateGlobalAmbientSounds(seconds);
    if (CBaseLevel* base = BaseOf(episode.vPtrActiveLevels))
    {
        base->UpdateSceneSounds(seconds);
    }
    const std::shared_ptr<CLogicDnevnikLink> diary = Diary();
    const std::shared_ptr<CLogicMapLink> map = Map();
    const int32_t backToScenes = episode.vPtrActiveLevels.size() > 1 ? 16 : 1;
    switch (episode.iState)
    {
        case 7:
            if (diary && diary->UpdateFade(seconds))
            {
                episode.iNextState = 8;
            }
            break;
        case 8:
            if (diary && diary->Update(seconds, cursor) != 0)
            {
                episode.iNextState = 9;
                episode.NextState();
            }
            break;
        case 9:
            if (diary && diary->UpdateFade(seconds))
            {
                episode.iNextState = backToScenes;
                if (episode.iWindowAfterClose == 12)
                {
                    episode.OpenMap();
                }
                else
                {
                    episode.UnPause();
                }
            }
            break;
        case 12:
            if (map && map->UpdateOpening(seconds) != 0)
            {
                episode.iNextState = 13;
            }
            break;
        case 13:
            if (map && map->Update(seconds, cursor) != 0)
            {
                episode.iNextState = 14;
                episode.NextState();
            }
            break;
        case 14:
            if (map)
            {
                const int32_t closed = map->UpdateClosing(seconds);
                if (closed == 1 || closed == 2)
                {
                    episode.iNextState = backToScenes;
                    CBaseEpisod* bound = map->GetEpisod();
                    const std::wstring action = map->GetChosenAction();
                    if (bound != nullptr && action.size() > 1)
                    {
                        bound->RunAction(action, 0, nullptr, kNoMatchFlags, nullptr);
                        map->ClearChosenAction();
                    }
                    if (episode.iWindowAfterClose == 7)
                    {
                        episode.OpenDiary();
                    }
                    else
                    {
                        episode.UnPause();
                    }
                }
            }
            break;
        default:
            break;
    }
    if (const std::shared_ptr<CScenePanelLink> panel = ScenePanel())
    {
        panel->Update(seconds, cursor);
    }
}

void UpdateRegionOpening(CBaseEpisod& episode, float seconds, qorgame::CMouseCursor* cursor)
{
    UpdateBaseUnderneath(episode, seconds, cursor);
    UpdateBigRegionsUnderRegions(episode, seconds, cursor);
    CBaseLevel* top = TopOf(episode.vPtrActiveLevels);
    if (top != nullptr && !top->UpdateRegionOpening(seconds, cursor))
    {
        episode.iNextState = 16;
    }
    StartWaitingCutScene(episode);
    UpdateEpisodSounds(episode, seconds);
}

bool IsClosingRegion(CBaseLevel* level)
{
    const int32_t state = level->GetRegionState();
    return state == 3 || state == 4;
}

void UpdateRegionPlaying(CBaseEpisod& episode, float seconds, qorgame::CMouseCursor* cursor)
{
    UpdateEpisodSounds(episode, seconds);
    UpdateBaseUnderneath(episode, seconds, cursor);
    StartWaitingCutScene(episode);
    UpdateBigRegionsUnderRegions(episode, seconds, cursor);

    CBaseLevel* top = TopOf(episode.vPtrActiveLevels);
    if (top != nullptr)
    {
        const int32_t result = top->UpdateActive(seconds, cursor, false);
        if (top->GetRegionState() == 1)
        {
            episode.ProcessDelKusok(0);
            episode.bChanged = false;
            const std::shared_ptr<CSceneMapLink> sceneMap = SceneMap();
            // Done here and nothing else reachable from it: the region closes by itself.
            if (result == 3 && sceneMap && !sceneMap->HasReachableActiveLocation(top->GetName()))
            {
                if (const std::shared_ptr<CScenePanelLink> panel = ScenePanel())
                {
                    panel->ClearHintPointers();
                }
                top->SetRegionState(4);
                top->StartRegionClosing(1.0f);
            }
        }
    }
    if (episode.iNextState == 3)
    {
        episode.NextState();
    }
    else if (top != nullptr && IsClosingRegion(top) && episode.iNextState != 15)
    {
        episode.iNextState = 17;
        episode.NextState();
    }
}

// The hint recharge of the panel's mode starts again.
void RestartHintRecharge()
{
    const std::shared_ptr<CScenePanelLink> panel = ScenePanel();
    if (!panel)
    {
        return;
    }
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    switch (panel->GetPanelMode())
    {
        case 0:
        case 12:
            player.HintRecharge[0] = 0.0f;
            break;
        case 1:
        case 4:
        case 5:
        case 6:
        case 10:
            player.HintRecharge[1] = 0.0f;
            break;
        default:
            break;
    }
}

int32_t RegionDoneHintMask()
{
    return IsReplaySlot() ? 0x3000004 : 0x00FFFFFF;
}

// The top scene after a change of the stack becomes the game's current scene and starts updating.
void OnNewTopScene(CBaseEpisod& episode)
{
    if (const std::shared_ptr<CLogicGamePanelLink> panel = Panel())
    {
        panel->OnRegionClose();
    }
    if (CBaseLevel* top = TopOf(episode.vPtrActiveLevels))
    {
        top->PublishSceneName();
        top->RunActionPr(L"a_start_update", 0, nullptr, kNoMatchFlags, nullptr);
    }
}

void RemoveActive(CBaseEpisod& episode, size_t index)
{
    episode.vPtrActiveLevels.erase(episode.vPtrActiveLevels.begin() + static_cast<std::ptrdiff_t>(index));
}

void UpdateRegionClosing(CBaseEpisod& episode, float seconds, qorgame::CMouseCursor* cursor)
{
    UpdateEpisodSounds(episode, seconds);
    UpdateBaseUnderneath(episode, seconds, cursor);
    UpdateBigRegionsUnderRegions(episode, seconds, cursor);

    std::vector<CBaseLevel*>& active = episode.vPtrActiveLevels;
    size_t closing = 0;
    for (size_t i = active.size(); i-- > 1;)
    {
        if (active[i] != nullptr && IsClosingRegion(active[i]))
        {
            closing = i;
            break;
        }
    }
    if (closing == 0)
    {
        if (!StartWaitingCutScene(episode) && episode.iNextState != 3)
        {
            if (active.size() < 2)
            {
                if (episode.iWindowAfterClose == 12)
                {
                    episode.iNextState = 12;
                    episode.iWindowAfterClose = 0;
                }
                else
                {
                    episode.iNextState = 1;
                }
            }
            else
            {
                episode.iNextState = 16;
            }
            if (CBaseLevel* top = TopOf(active))
            {
                top->PublishSceneName();
            }
        }
        return;
    }

    CBaseLevel* region = active[closing];
    if (region->UpdateRegionClosing(seconds))
    {
        return;
    }
    region->CloseBack(episode.strEpisodName);
    region->UnLoad(kEpisodUnloadFlags);
    RemoveActive(episode, closing);
    OnNewTopScene(episode);
    if (episode.iNextState == 3)
    {
        return;
    }
    if (active.size() < 2)
    {
        episode.iNextState = 1;
        if (episode.bRegionDone)
        {
            episode.NextState();
            if ((episode.FindHint(RegionDoneHintMask()) & kHintFoundBits) != 0)
            {
                RestartHintRecharge();
            }
        }
    }
    else if (!episode.bRegionDone)
    {
        episode.iNextState = 16;
    }
    else
    {
        // The search needs a playing state; it runs as in state 16 and the state stays unless something was found.
        const int32_t state = episode.iState;
        episode.iState = 16;
        if ((episode.FindHint(RegionDoneHintMask()) & kHintFoundBits) != 0)
        {
            RestartHintRecharge();
            episode.iNextState = 16;
            episode.NextState();
        }
        else
        {
            episode.iState = state;
        }
    }
}

void UpdateGlobalRegionReplacing(CBaseEpisod& episode, float seconds, qorgame::CMouseCursor* cursor)
{
    UpdateEpisodSounds(episode, seconds);
    UpdateBaseUnderneath(episode, seconds, cursor);

    std::vector<CBaseLevel*>& active = episode.vPtrActiveLevels;
    auto findGlobal = [&active]() -> size_t
    {
        for (size_t i = active.size(); i-- > 1;)
        {
            if (active[i] != nullptr && active[i]->GetRegionType() == 2)
            {
                return i;
            }
        }
        return 0;
    };
    const size_t global = findGlobal();
    if (global != 0)
    {
        CBaseLevel* region = active[global];
        if (!IsClosingRegion(region))
        {
            region->StartRegionClosing(0.0f);
        }
        if (!region->UpdateRegionClosing(seconds))
        {
            region->StopSounds();
            region->CloseBack(episode.strEpisodName);
            region->UnLoad(kEpisodUnloadFlags);
            RemoveActive(episode, global);
            OnNewTopScene(episode);
        }
    }
    if (findGlobal() == 0)
    {
        episode.iState = active.size() != 1 ? 16 : 1;
        // Performs the region opening that waited for the old one to go.
        episode.NextState();
        if (CBaseLevel* top = TopOf(active))
        {
            top->PublishSceneName();
        }
    }
}

} // namespace episodframe

bool CBaseEpisod::Update(float seconds, qorgame::CMouseCursor* cursor)
{
    g_fEpisodeBackLightTime += seconds;
    if (g_fEpisodeBackLightTime < episodframe::kBackLightSeconds)
    {
        qorcore::CGlobalDeviceBackLightGetInstance2()->On();
    }
    UpdateDelayedActions(seconds);
    UpdateLoopSounds(seconds);
    UpdateMusic(seconds);

    switch (iState)
    {
        case 0:
            return true;
        case 1:
            episodframe::UpdatePlaying(*this, seconds, cursor);
            break;
        case 2:
            episodframe::UpdateEntering(*this, seconds, cursor);
            break;
        case 3:
            episodframe::UpdateLeaving(*this, seconds, cursor);
            break;
        case 4:
            episodframe::UpdateCutScene(*this, seconds, cursor);
            break;
        case 7:
        case 8:
        case 9:
        case 12:
        case 13:
        case 14:
            episodframe::UpdateWindowState(*this, seconds, cursor);
            break;
        case 15:
            episodframe::UpdateRegionOpening(*this, seconds, cursor);
            break;
        case 16:
            episodframe::UpdateRegionPlaying(*this, seconds, cursor);
            break;
        case 17:
            episodframe::UpdateRegionClosing(*this, seconds, cursor);
            break;
        case 18:
            episodframe::UpdateGlobalRegionReplacing(*this, seconds, cursor);
            break;
        default:
            break;
    }
    return false;
}

bool CBaseEpisod::CanFinishEpisode()
{
    if (episodframe::IsReplaySlot() || episodreach::Slot().LogicInfo.episodeEnd >= 1)
    {
        return false;
    }
    return IsNoLevelPending() && Reserved3();
}

bool CBaseEpisod::IsNoLevelPending()
{
    const auto& counters = episodreach::Slot().LogicInfo.backCounters;
    for (CBaseLevel* level : vPtrEpisodeLevels)
    {
        if (level == nullptr)
        {
            continue;
        }
        // Scenes join the episode by their counter's name in any letter case; the counter is found the same way.
        const std::wstring name = level->GetName();
        auto found = counters.find(name);
        if (found == counters.end())
        {
            found = std::find_if(counters.begin(), counters.end(),
                                 [&name](const auto& entry) { return CompareNoCase(entry.first, name) == 0; });
        }
        if (found != counters.end() && found->second.End > 0)
        {
            return false;
        }
    }
    return true;
}
