// The extras window's unlocks under a profile taken from the form's bytes: collection counters and their done
// flags, the watched and won lists (names from the form's own lists or made up), the book pages of slots 0 and 3,
// the bonus levels won and the finished story. Every page is opened, stepped both ways and its action button
// pressed (the cautions reach the registry's recording message box; the window itself stands outside the registry,
// so a replay is asked of no window), the window shown again and the unlock check run; the profile's fields are
// emptied again after.
#include <cstdint>
#include <string>

#include "menus/ExtrasMenuExt.h"
#include "saves/InfoPlayer.h"

void ExerciseExtrasUnlocks(qorgame::CExtrasMenuExt& window, const std::string& form)
{
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    auto byte = [&](size_t i) { return i < form.size() ? static_cast<uint8_t>(form[form.size() - 1 - i]) : 0; };
    for (size_t k = 0; k < player.AchievementCounters.size(); ++k)
    {
        player.AchievementCounters[k].Value = static_cast<int8_t>(byte(k));
        player.AchievementCounters[k].Reached = (byte(k + 11) & 1) != 0;
    }
    player.ExtrasCounter = static_cast<int8_t>(byte(22));
    player.PartFinished = (byte(23) & 1) != 0;
    player.Episodes[0].BookPages.assign(byte(24) % 13, L"page");
    player.Episodes[3].BookPages.assign(byte(25) % 13, L"page");
    player.PlayedRoliki.clear();
    player.PlayedMiniGames.clear();
    for (size_t i = 0; i < 8; ++i)
    {
        const int32_t number = byte(26 + i) % 24;
        const auto& cutscenes = window.GetCutscenes();
        const auto& minigames = window.GetMinigames();
        const auto cutscene = cutscenes.find(number);
        const auto minigame = minigames.find(number);
        player.PlayedRoliki.push_back(cutscene != cutscenes.end() ? cutscene->second : std::to_wstring(number));
        player.PlayedMiniGames.push_back(minigame != minigames.end() ? minigame->second : L"");
    }
    for (int32_t page = qorgame::CExtrasMenuExt::kFirstPage; page <= qorgame::CExtrasMenuExt::kLastPage; ++page)
    {
        window.OpenPage(page);
        const int steps = 1 + byte(34 + static_cast<size_t>(page)) % 4;
        for (int i = 0; i < steps; ++i)
        {
            window.StepCurrentPage((i & 1) == 0);
            window.RunPageAction();
        }
        window.SetVisible(true);
        window.RunPageAction();
    }
    window.CheckUnlockAll();
    window.ReLoadTexts();
    player.AchievementCounters = {};
    player.ExtrasCounter = 0;
    player.PartFinished = false;
    player.Episodes[0].BookPages.clear();
    player.Episodes[3].BookPages.clear();
    player.PlayedRoliki.clear();
    player.PlayedMiniGames.clear();
}
