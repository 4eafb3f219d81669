// Achievements and their progress counters, the player's markers, and writing the settings.

#include <algorithm>
#include <array>
#include <limits>

#include "app/UserSettingsXml.h"
#include "core/DebugLog.h"
#include "saves/BasePlayers.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "shell/ShellWindows.h"

namespace
{

// The achievement each progress counter awards; -1 for the magic-machine counter, which awards none.
constexpr std::array<int32_t, qorgame::kAchievementCounterCount> kShellCounterAchievements = {4,  6,  7,  8,  9, 10,
                                                                                              24, 26, 25, -1, 22};
// The counter of the book pages, which compares the game part's page list with the target, not its count.
constexpr int32_t kShellBookPageCounter = 10;

} // namespace

void CGame::AddAchievement(int32_t id)
{
    std::vector<int32_t>& achievements = qorgame::GetCurrentPlayer().Achievements;
    if (std::find(achievements.begin(), achievements.end(), id) != achievements.end())
    {
        return;
    }
    achievements.push_back(id);
    if (auto notice = std::dynamic_pointer_cast<CShellAchievementNoticeWindow>(GetWindow(L"AchievementMoveWindow")))
    {
        notice->Queue(id);
    }
}

void CGame::AddAchievementProgress(int32_t counter, int32_t target)
{
    if (g_pGame == nullptr || counter < 0 || counter >= static_cast<int32_t>(kShellCounterAchievements.size()))
    {
        return;
    }
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    qorgame::SAchievementCounter& record = player.AchievementCounters[static_cast<size_t>(counter)];
    if (record.Value == std::numeric_limits<int32_t>::max())
    {
        // Only a damaged or edited profile holds it (no count of the game comes near); it stays, and the game plays on.
        const uint32_t bit = 1u << static_cast<uint32_t>(counter);
        if ((g_pGame->m_fullCountersReported & bit) == 0)
        {
            g_pGame->m_fullCountersReported |= bit;
            QOR_LOG_WARNING("", L"CGame::AddAchievementProgress. Counter %d holds %d, the most it can count; kept",
                            counter, record.Value);
        }
    }
    else
    {
        ++record.Value;
    }
    const int32_t achievement = kShellCounterAchievements[static_cast<size_t>(counter)];
    bool reached = false;
    if (counter == kShellBookPageCounter)
    {
        reached = static_cast<int64_t>(player.GetCurrentEpisode().BookPages.size()) == target;
    }
    else
    {
        reached = target != 0 && record.Value == target;
    }
    if (!reached || achievement < 0)
    {
        return;
    }
    record.Reached = true;
    g_pGame->AddAchievement(achievement);
}

bool CGame::AddPlayerMarker(const std::wstring& name)
{
    std::list<std::wstring>& markers = qorgame::GetCurrentPlayer().Markers;
    if (std::find(markers.begin(), markers.end(), name) != markers.end())
    {
        return false;
    }
    markers.push_back(name);
    return true;
}

void CGame::SaveConfig()
{
    const qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    CUserSettingsXml settings;
    settings.SetGameFloat(L"SoundVolume", g_fSoundVolume);
    settings.SetGameFloat(L"MusikVolume", g_fMusikVolume);
    settings.SetGameFloat(L"EffectVolume", g_fEffectVolume);
    settings.SetGameFloat(L"VoiceoverVolume", g_fVoiceoverVolume);
    settings.SetString(L"Game", L"PlayerName", player.Name, true);
    settings.SetInt(L"Game", L"CursorWindows", player.CursorWindows, true);
}

void CGame::SaveSettingsIfChanged()
{
    if (!m_settingsChanged)
    {
        return;
    }
    SaveConfig();
    m_settingsChanged = false;
    qorgame::CBasePlayers* players = qorgame::GetPlayersManager();
    if (players != nullptr && !qorgame::GetCurrentPlayer().Name.empty())
    {
        players->SetOptionsInfoPlayer();
    }
}
