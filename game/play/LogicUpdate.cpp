// The logic's frame: the developer hook, the fade in and out, the pause while a modal window is open, the play-time
// statistics and the running step; the save of the running game, the application's pause, and the scenes' reset when
// an episode step is finished or undone.

#include <algorithm>

#include "app/EngineGlobals.h"
#include "app/StringPathHelpers.h"
#include "core/DebugLog.h"
#include "logic/LogicGlobals.h"
#include "play/Logic.h"
#include "play/LogicFlow.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "scene/BaseRolik.h"

namespace
{

constexpr uint32_t kLogicUnloadFlags = 0x10001;
constexpr float kLogicHintTimeCap = 20000.0f;
constexpr float kLogicQuickPlayTime = 900.0f;

bool LogicIsEpisodeStep(const SLogicStep& step)
{
    return step.Kind == 1 && CompareNoCase(step.NameState, L"CalculateEpisod") == 0;
}

} // namespace

bool CLogic::Update(float seconds)
{
    if (DebugUpdate())
    {
        return true;
    }
    UpdateFade(seconds);
    if (m_FadeMode == 1)
    {
        return true;
    }
    if (m_FadeMode == 2)
    {
        return false;
    }

    if (CLogicGameLink* game = GetLogicGameLink())
    {
        const bool modal = game->IsModalWindowOpen();
        if (!m_bModalOpen && modal)
        {
            if (!m_bPausedForModal)
            {
                if (m_StepState == 1 && m_pRolik)
                {
                    m_pRolik->Pause();
                }
                else if (m_StepState == 3 && m_pEpisod)
                {
                    m_pEpisod->PauseForMenu();
                }
                m_bPausedForModal = true;
            }
            m_bModalOpen = true;
        }
        else if (m_bModalOpen && !modal)
        {
            if (m_bPausedForModal)
            {
                if (m_StepState == 1 && m_pRolik)
                {
                    m_pRolik->UnPause();
                }
                else if (m_StepState == 3 && m_pEpisod)
                {
                    m_pEpisod->UnPauseForMenu();
                }
                m_bPausedForModal = false;
            }
            m_bModalOpen = false;
        }
    }

    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    if (player.CurrentEpisode == 0)
    {
        player.Time += seconds;
    }
    else if (player.CurrentEpisode == 1)
    {
        player.PartTime += seconds;
    }
    player.HintTimeA = std::min(player.HintTimeA + seconds, kLogicHintTimeCap);
    player.HintTimeB = std::min(player.HintTimeB + seconds, kLogicHintTimeCap);
    // The mini-game clock, which a mini-game's record reads when it ends; its start sets it to 0.
    qorgame::MiniGameTime = std::min(qorgame::MiniGameTime + seconds, kLogicHintTimeCap);
    if (player.QuickPlay && player.Difficulty.Level != 2 && !player.Difficulty.IsExpertEquivalent() &&
        player.Time > kLogicQuickPlayTime)
    {
        player.QuickPlay = false;
    }

    if (m_StepState == 1)
    {
        if (!m_pRolik)
        {
            return true;
        }
        m_pRolik->Update(seconds, g_pCurrentCursor);
        if (!m_pRolik->m_bEnded || !m_pRolik->m_bFadeDone)
        {
            return true;
        }
        m_pRolik->UnLoad(kLogicUnloadFlags);
    }
    else if (m_StepState == 3)
    {
        if (!m_pEpisod)
        {
            QOR_LOG_ERROR("", L"CLogic::Update. Invalid temp episod Number = %ls", m_CurrentEpisodeName.c_str());
            return false;
        }
        if (m_bPausedForModal)
        {
            m_pEpisod->UpdateLevelSounds(seconds);
            return true;
        }
        if (!m_pEpisod->Update(seconds, g_pCurrentCursor))
        {
            return true;
        }
        ReleaseEpisod();
        OnStepPassed(m_CurrentStep);
    }
    else
    {
        return true;
    }

    if (!NextStep())
    {
        StartFadeOut();
    }
    return true;
}

void CLogic::UpdateFade(float seconds)
{
    if (m_FadeMode == 1)
    {
        m_Fade += seconds;
        if (m_Fade >= 1.0f)
        {
            m_Fade = 1.0f;
            m_FadeMode = 2;
            if (m_pEpisod)
            {
                m_pEpisod->StopAllSounds();
                // A mini-game left for the menus is recorded as left, before the save; Continue starts it anew.
                m_pEpisod->CloseMiniGameRecords();
            }
            qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
            if (CLogicGameLink* game = GetLogicGameLink())
            {
                // The extras' slots come back to the main menu with the extras open.
                const bool extras = player.CurrentEpisode >= 2 && player.CurrentEpisode <= 4;
                game->PushState(extras ? 9 : 4);
            }
            player.ActivePackages.clear();
            SaveGame();
            m_bGameRunning = false;
        }
        LogicSetDimOverlay(m_Fade);
    }
    else if (m_FadeMode == -1)
    {
        m_Fade -= seconds;
        if (m_Fade <= 0.0f)
        {
            m_Fade = 0.0f;
            m_FadeMode = 0;
        }
        LogicSetDimOverlay(m_Fade);
    }
}

bool CLogic::RequestBackToMainMenu()
{
    StartFadeOut();
    return true;
}

void CLogic::SaveGame()
{
    if (!m_bGameRunning)
    {
        return;
    }
    if (m_pEpisod)
    {
        m_pEpisod->FlushForSave();
    }
    WriteProgress();
    if (m_StepState == 3 && m_pEpisod)
    {
        m_pEpisod->Stop();
    }
}

void CLogic::WriteProgress()
{
    if (!m_bGameRunning)
    {
        return;
    }
    if (m_CurrentStep >= 0 && m_CurrentStep < static_cast<int32_t>(m_Steps.size()))
    {
        qorgame::GetCurrentPlayer().GetCurrentEpisode().StepName = m_Steps[static_cast<size_t>(m_CurrentStep)].NameStep;
    }
    LogicWriteProfile();
}

void CLogic::OnAppPause()
{
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    if (player.Name.empty() || !m_bGameRunning)
    {
        return;
    }
    if (m_StepState == 3 && m_pEpisod)
    {
        m_pEpisod->OnPause(false);
    }
    if (m_CurrentStep >= 0 && m_CurrentStep < static_cast<int32_t>(m_Steps.size()))
    {
        player.GetCurrentEpisode().StepName = m_Steps[static_cast<size_t>(m_CurrentStep)].NameStep;
    }
}

void CLogic::GetEpisodeLevelNames(const std::wstring& episode, std::list<std::wstring>& out)
{
    out.clear();
    const auto found = m_Episodes.find(episode);
    if (found == m_Episodes.end() || !found->second)
    {
        return;
    }
    for (const auto& entry : found->second->Logic.backCounters)
    {
        out.push_back(entry.first);
    }
}

void CLogic::OnStepPassed(int32_t step)
{
    if (step < 0 || step >= static_cast<int32_t>(m_Steps.size()) || !LogicIsEpisodeStep(m_Steps[step]))
    {
        return;
    }
    std::list<std::wstring> names;
    GetEpisodeLevelNames(m_Steps[static_cast<size_t>(step)].Value, names);
    for (const std::wstring& name : names)
    {
        for (CBaseLevel* level : g_arLevels)
        {
            if (level != nullptr && name == level->GetName())
            {
                // A finished episode's scenes start clean when they are visited again.
                level->DeleteOwnSaveInfo(0);
                break;
            }
        }
    }
}

void CLogic::OnStepReverted(int32_t step)
{
    // An undone step forgets the same saved state as a finished one.
    OnStepPassed(step);
}
