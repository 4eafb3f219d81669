// The panel's developer switches and commands, live only in cheat mode: the O key finishes the current
// hidden-object scene, and console words fill the goal list, the book pages and the collection and morphing
// counters so that every side notice can be tried out, hide the panel, speed up the recharge and switch tap-move and
// the frame preview. The console text is the developer's own input: a word that names no command, or a command
// with the wrong number of words, changes nothing. A notice the panel lacks is skipped; the progress still changes.

#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "app/BaseGameApp.h"
#include "app/StringPathHelpers.h"
#include "core/TextCase.h"
#include "input/InputKeyboardWinClassic.h"
#include "play/BaseEpisod.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "shell/Game.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelCompanions.h"
#include "shell/GamePanelFrame.h"

namespace
{

constexpr unsigned char kDevKeyO = 0x4F;
constexpr int kDevKeyPressed = 1;
constexpr int32_t kDevEpisodAtRest = 1;
// The morphing series has 30 objects: one short, so the next find completes it.
constexpr int32_t kDevMorphCounter = 0;
constexpr int32_t kDevMorphAlmostAll = 29;
// The item every test find counts under. "allcoll" leaves its counter one short of the kind's 8 and the other
// series at their totals, so the next test find completes the collection.
constexpr int32_t kDevTestItemKind = 1;
constexpr int32_t kDevMenuItemKind = 6;
constexpr int32_t kDevMenuAchievement = 1;
constexpr int kDevFullBook = 10;

// The number word as typed, padded with zeros in front to three characters; longer words stay as they are.
std::wstring DevNumbered(wchar_t prefix, const std::wstring& number)
{
    const std::wstring padded = number.size() >= 3 ? number : std::wstring(3 - number.size(), L'0') + number;
    return std::wstring(1, prefix) + padded;
}

// The save slot whose book the scenes fill together with the current one (0 with 1, 3 with 4); -1 in the
// mini-game part, which keeps one book only.
int32_t DevPairedBookSlot(int32_t slot)
{
    switch (slot)
    {
    case 0:
        return 1;
    case 1:
        return 0;
    case 3:
        return 4;
    case 4:
        return 3;
    default:
        return -1;
    }
}

void DevFillBook(qorgame::SEpisodeSaveInfo& record)
{
    record.BookPages.clear();
    for (int page = 1; page <= kDevFullBook; ++page)
    {
        wchar_t name[16];
        std::swprintf(name, sizeof(name) / sizeof(name[0]), L"p%.3i", page);
        record.BookPages.push_back(name);
    }
    record.BookPage = static_cast<int32_t>(record.BookPages.size());
}

void DevTellGoal(CGamePanel& panel, const std::wstring& goal, bool isNew)
{
    if (panel.m_pTaskMove)
    {
        panel.m_pTaskMove->Show(goal, isNew);
    }
}

void DevNewGhost(CGamePanel& panel)
{
    if (panel.m_pGhostObjectMove)
    {
        panel.m_pGhostObjectMove->OnObjectFound(panel.m_pEpisode);
    }
}

void DevNewPage(CGamePanel& panel)
{
    if (panel.m_pBookKSMove)
    {
        panel.m_pBookKSMove->Show(panel.m_pEpisode);
    }
}

void DevNewItem(CGamePanel& panel, int32_t kind, const std::wstring& text)
{
    if (panel.m_pCollectionMove)
    {
        panel.m_pCollectionMove->OnItemFound(panel.m_pEpisode, kind, text);
    }
}

void DevSetCounter(qorgame::SInfoPlayer& player, size_t counter, int32_t value)
{
    player.AchievementCounters[counter].Value = value;
}

// The commands of a word and a number; false when the word names none of them.
bool DevRunNumbered(CGamePanel& panel, const std::wstring& word, const std::wstring& number)
{
    qorgame::SEpisodeSaveInfo& record = qorgame::GetCurrentPlayer().GetCurrentEpisode();
    if (word == L"addg")
    {
        const std::wstring goal = DevNumbered(L'g', number);
        record.TaskList.push_back(qorgame::STaskSave{goal, 1});
        DevTellGoal(panel, goal, true);
    }
    else if (word == L"delg")
    {
        DevTellGoal(panel, DevNumbered(L'g', number), false);
    }
    else if (word == L"addks")
    {
        record.BookPages.push_back(DevNumbered(L'p', number));
        record.BookPage = static_cast<int32_t>(record.BookPages.size());
        DevNewPage(panel);
    }
    else
    {
        return false;
    }
    return true;
}

void DevRunWord(CGamePanel& panel, const std::wstring& word)
{
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    if (word == L"addmenu")
    {
        DevNewGhost(panel);
        DevNewPage(panel);
        DevNewItem(panel, kDevTestItemKind, L"Name");
        DevNewItem(panel, kDevMenuItemKind, std::wstring());
        if (g_pGame != nullptr)
        {
            g_pGame->AddAchievement(kDevMenuAchievement);
        }
    }
    else if (word == L"addmorf")
    {
        DevNewGhost(panel);
    }
    else if (word == L"allmorf")
    {
        DevSetCounter(player, kDevMorphCounter, kDevMorphAlmostAll);
        DevNewGhost(panel);
    }
    else if (word == L"addcoll")
    {
        DevNewItem(panel, kDevTestItemKind, L"Name");
    }
    else if (word == L"allcoll")
    {
        const int32_t almostAll[] = {7, 7, 7, 8};
        for (size_t kind = 1; kind <= 4; ++kind)
        {
            DevSetCounter(player, kind, almostAll[kind - 1]);
        }
        for (size_t kind = 6; kind <= 8; ++kind)
        {
            DevSetCounter(player, kind, 0);
        }
        DevNewItem(panel, kDevTestItemKind, L"Name");
    }
    else if (word == L"allks")
    {
        DevFillBook(player.GetCurrentEpisode());
        const int32_t paired = DevPairedBookSlot(player.CurrentEpisode);
        if (paired >= 0)
        {
            DevFillBook(player.Episodes[static_cast<size_t>(paired)]);
        }
    }
    else if (word == L"hint3")
    {
        panel.m_bFastRecharge = panel.m_bFastRecharge != 0 ? 0 : 1;
        panel.ResetRechargeTimes();
    }
    else if (word == L"delcoll")
    {
        for (size_t counter = 0; counter < player.AchievementCounters.size(); ++counter)
        {
            DevSetCounter(player, counter, 0);
        }
        player.CollectionItems.clear();
        player.MorphItems.clear();
    }
    else if (word == L"gpoff")
    {
        panel.SetHiddenByDeveloper(true);
    }
    else if (word == L"gpon")
    {
        panel.SetHiddenByDeveloper(false);
    }
    else if (word == L"tapmove")
    {
        panel.m_bTapMove = panel.m_bTapMove != 0 ? 0 : 1;
        CBaseEpisod* episode = gamepanelframe::Episod(panel.m_pEpisode);
        CBaseLevel* top = episode != nullptr ? episode->GetTopLevel() : nullptr;
        if (top != nullptr && episode->GetState() == kDevEpisodAtRest)
        {
            top->ReInit();
        }
    }
    else if (word == L"frame")
    {
        panel.m_bShowFrameTest = panel.m_bShowFrameTest != 0 ? 0 : 1;
    }
}

} // namespace

void CGamePanel::RunDeveloperCommands()
{
    qorcore::CBaseInputKeyboard* keyboard = qorcore::CGlobalKeyboardGetInstance();
    const bool consoleOpen = g_pBaseGameApp != nullptr && g_pBaseGameApp->IsConsoleVisible();
    if (keyboard != nullptr && keyboard->IsVKey(kDevKeyO, kDevKeyPressed) && !consoleOpen)
    {
        CBaseEpisod* episode = gamepanelframe::Episod(m_pEpisode);
        if (CBaseLevel* base = episode != nullptr ? episode->GetBaseLevel() : nullptr)
        {
            m_pEpisode->RunAction(L"end_hog_" + gamepanelframe::SceneName(base), 0, nullptr, 0xffffffffu, nullptr);
        }
    }

    if (PendingCommand.empty())
    {
        return;
    }
    const std::vector<std::wstring> words = SplitString(PendingCommand, L" ");
    if (words.size() == 2 && DevRunNumbered(*this, qorcore::FoldCase(words[0]), words[1]))
    {
        return;
    }
    DevRunWord(*this, qorcore::FoldCase(PendingCommand));
}

void CGamePanel::SetZoneMarkerFlag(bool on)
{
    m_bZoneMarker = on && qorgame::GetCurrentPlayer().Difficulty.ItemGlow ? 1 : 0;
}

void CGamePanel::SetHiddenByDeveloper(bool on)
{
    m_bHiddenByDeveloper = on && gamepanelframe::IsCheatOn() ? 1 : 0;
}

bool CGamePanel::IsHiddenByDeveloper()
{
    return m_bHiddenByDeveloper != 0;
}

bool CGamePanel::IsTapMoveOn()
{
    return m_bTapMove != 0;
}
