// The extras window's unlocks: what the player has earned decides which replays the window offers, the locks show
// how far a collection has come, and a replay is handed to the game through the current profile.

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <iterator>

#include "app/BaseGameApp.h"
#include "core/DebugLog.h"
#include "interface/OkNoticeWindow.h"
#include "menus/ExtrasMenuExt.h"
#include "menus/MenuInput.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"

namespace qorgame
{

// Named so that the window's other source files, built together, keep their own helpers.
namespace unlocks
{
namespace
{

const wchar_t* const kUnlocksSourceName = L"GameSource\\Source\\Interface\\windows\\ExtrasMenuExt";
const wchar_t* const kCautionTitle = L"t_gmsgwnd_title_caution";

// The collection counter that opens a puzzle, the count it needs and the message while it is short.
struct SPuzzleRow
{
    int32_t counter;
    int32_t total;
    const wchar_t* messageKey;
};

constexpr SPuzzleRow kPuzzleRows[] = {
    {1, 8, L"t_gmsgwnd_msg_collect_ItemTypeFirst"},  {2, 7, L"t_gmsgwnd_msg_collect_ItemTypeSecond"},
    {3, 7, L"t_gmsgwnd_msg_collect_ItemTypeThird"},  {4, 8, L"t_gmsgwnd_msg_collect_ItemTypeFourth"},
    {5, 12, L"t_gmsgwnd_msg_collect_ItemTypeFifth"}, {0, 30, L"t_gmsgwnd_msg_collect_ghost"},
};
// The last puzzle shows the two cross-fading morph icons instead of a number icon.
constexpr int32_t kMorphPuzzle = 6;

// The counter rows of the bonus-part page in their order; the book pages have their own row.
struct SCounterRow
{
    int32_t counter;
    int32_t total;
};
constexpr SCounterRow kCounterRows[] = {{1, 8}, {2, 7}, {3, 7}, {4, 8}, {5, 12}, {-1, 10}, {0, 30}};
constexpr size_t kBookPagesRow = 5;

constexpr int32_t kBookPagesNeeded = 10;
// The counter whose done flag stands for all book pages found.
constexpr size_t kBookPagesCounter = 10;
constexpr size_t kCleanedCounter = 9;
constexpr int32_t kReplaySlot = 2;
const wchar_t* const kReplayFirstStep = L"Step_001";
const wchar_t* const kCutsceneTargetPrefix = L"rolik_";
// The numbers the unlock-all command takes from the form's lists.
constexpr int32_t kUnlockMinigamesFrom = 1;
constexpr int32_t kUnlockMinigamesTo = 22;
constexpr int32_t kUnlockCutscenesFrom = 0;
constexpr int32_t kUnlockCutscenesTo = 16;

void Visible(CBaseObject* widget, bool visible)
{
    if (widget != nullptr)
    {
        widget->SetVisible(visible);
    }
}

void Enabled(CGUIBaseObject* widget, bool enabled)
{
    if (widget != nullptr)
    {
        widget->SetEnable(enabled);
    }
}

std::wstring Pair(const wchar_t* format, int32_t value, int32_t total)
{
    wchar_t text[64];
    std::swprintf(text, sizeof(text) / sizeof(text[0]), format, value, total);
    return text;
}

const SAchievementCounter& Counter(size_t index)
{
    return GetCurrentPlayer().AchievementCounters[index];
}

bool CounterOpen(int32_t counter, int32_t total)
{
    const SAchievementCounter& entry = Counter(static_cast<size_t>(counter));
    return entry.Value == total || entry.Reached;
}

// Slot 3's book pages, or slot 0's while slot 3 has none.
int32_t BookPageCount()
{
    const SInfoPlayer& player = GetCurrentPlayer();
    const auto& slot3 = player.Episodes[3].BookPages;
    return static_cast<int32_t>(slot3.empty() ? player.Episodes[0].BookPages.size() : slot3.size());
}

std::wstring NameOf(const std::map<int32_t, std::wstring>& names, int32_t number)
{
    const auto found = names.find(number);
    return found == names.end() ? std::wstring() : found->second;
}

bool Contains(const std::vector<std::wstring>& names, const std::wstring& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The puzzle table's row; null (with a warning) for a number the bonus scenes wrote outside it.
const SPuzzleRow* PuzzleRow(int32_t puzzle)
{
    if (puzzle < 1 || puzzle > static_cast<int32_t>(std::size(kPuzzleRows)))
    {
        QOR_LOG_WARNING_FROM("", kUnlocksSourceName, L"No puzzle %i in the extras window.", puzzle);
        return nullptr;
    }
    return &kPuzzleRows[puzzle - 1];
}

void ShowMessage(const wchar_t* titleKey, const std::wstring& messageKey)
{
    if (g_pGame == nullptr)
    {
        return;
    }
    if (auto box = CGame::GetWindow<CShellGameMessageWindow>(L"GameMsgWindow"))
    {
        box->SetKeys(titleKey, messageKey);
    }
    g_pGame->OpenModalWindow(L"GameMsgWindow", L"");
}

bool SameIgnoringCase(const std::wstring& a, const wchar_t* b)
{
    const std::wstring other(b);
    if (a.size() != other.size())
    {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(other[i])))
        {
            return false;
        }
    }
    return true;
}

} // namespace
} // namespace unlocks

std::wstring CExtrasMenuExt::LastConsoleCommand() const
{
    return g_pBaseGameApp == nullptr ? std::wstring() : g_pBaseGameApp->GetLastCommand();
}

void CExtrasMenuExt::UpdateCounterText(int32_t row)
{
    if (row < 0 || row >= static_cast<int32_t>(m_bonusParts.size()))
    {
        return;
    }
    std::wstring text;
    if (row < static_cast<int32_t>(std::size(unlocks::kCounterRows)))
    {
        const unlocks::SCounterRow& counter = unlocks::kCounterRows[row];
        int32_t value = 0;
        if (static_cast<size_t>(row) == unlocks::kBookPagesRow)
        {
            value = unlocks::Counter(unlocks::kBookPagesCounter).Reached ? unlocks::kBookPagesNeeded : unlocks::BookPageCount();
        }
        else
        {
            value = unlocks::Counter(static_cast<size_t>(counter.counter)).Value;
        }
        text = unlocks::Pair(L"%i / %i", value, counter.total);
    }
    SBonusPart& part = m_bonusParts[static_cast<size_t>(row)];
    part.counterText = text;
    if (part.label != nullptr)
    {
        SetWindowLabelText(part.label, text.c_str());
    }
}

void CExtrasMenuExt::RefreshCounterTexts()
{
    for (size_t row = 0; row < m_bonusParts.size(); ++row)
    {
        UpdateCounterText(static_cast<int32_t>(row));
    }
}

void CExtrasMenuExt::ShowPuzzleLock(int32_t icon, int32_t counter, int32_t total)
{
    if (unlocks::CounterOpen(counter, total))
    {
        m_lockText.clear();
        return;
    }
    for (CGUIBaseObject* widget : {m_lock, m_lockSubstrates[0], m_lockSubstrates[1], m_lockBackground})
    {
        unlocks::Visible(widget, true);
    }
    if (icon >= 1 && icon <= static_cast<int32_t>(m_puzzleIcons.size()))
    {
        unlocks::Visible(m_puzzleIcons[static_cast<size_t>(icon - 1)], true);
    }
    m_lockText = unlocks::Pair(L"%i/%i", unlocks::Counter(static_cast<size_t>(counter)).Value, total);
    unlocks::Visible(m_lockLabel, true);
    SetWindowLabelText(m_lockLabel, m_lockText.c_str());
}

void CExtrasMenuExt::ShowMorphPuzzleLock()
{
    const unlocks::SPuzzleRow& row = unlocks::kPuzzleRows[unlocks::kMorphPuzzle - 1];
    if (unlocks::CounterOpen(row.counter, row.total))
    {
        m_lockText.clear();
        return;
    }
    for (CGUIBaseObject* widget : {m_lock, m_lockSubstrates[0], m_lockSubstrates[1], m_lockBackground})
    {
        unlocks::Visible(widget, true);
    }
    for (size_t i = 0; i < m_morphIcons.size(); ++i)
    {
        unlocks::Visible(m_morphIcons[i], true);
        if (m_morphIcons[i] != nullptr)
        {
            m_morphIcons[i]->SetAlpha(i == 0 ? 1.0f : 0.0f);
        }
    }
    m_lockText = unlocks::Pair(L"%i/%i", unlocks::Counter(static_cast<size_t>(row.counter)).Value, row.total);
    unlocks::Visible(m_lockLabel, true);
    SetWindowLabelText(m_lockLabel, m_lockText.c_str());
    m_iconFadeOn = true;
    m_iconFade = 0.0f;
}

void CExtrasMenuExt::ShowLockDisplay(int32_t page)
{
    const SInfoPlayer& player = GetCurrentPlayer();
    switch (page)
    {
        case kPageVideo:
        case kPageMinigames:
        {
            const bool locked = page == kPageVideo
                                    ? !unlocks::Contains(player.PlayedRoliki, unlocks::NameOf(m_cutscenes, m_currentVideo))
                                    : !unlocks::Contains(player.PlayedMiniGames, unlocks::NameOf(m_minigames, m_currentMinigame));
            unlocks::Visible(m_lock, locked);
            unlocks::Visible(m_lockBackground, locked);
            break;
        }
        case kPagePuzzles:
        {
            for (CGUIBaseObject* widget :
                 {m_lock, m_lockBackground, m_lockSubstrates[0], m_lockSubstrates[1], m_lockLabel})
            {
                unlocks::Visible(widget, false);
            }
            for (CGUIBaseObject* icon : m_puzzleIcons)
            {
                unlocks::Visible(icon, false);
            }
            for (CGUIBaseObject* icon : m_morphIcons)
            {
                unlocks::Visible(icon, false);
            }
            const unlocks::SPuzzleRow* row = unlocks::PuzzleRow(m_currentPuzzle);
            if (row == nullptr)
            {
                m_lockText.clear();
            }
            else if (m_currentPuzzle == unlocks::kMorphPuzzle)
            {
                ShowMorphPuzzleLock();
            }
            else
            {
                ShowPuzzleLock(m_currentPuzzle, row->counter, row->total);
            }
            break;
        }
        case kPageMachine:
        {
            // Opening the page allows the step back from level 1 already when one level is left to win.
            ApplyLevelRules();
            unlocks::Enabled(m_previous, !(player.ExtrasCounter < kMachineLevelCount - 1 && m_machineLevel == 1));
            const int32_t pages = unlocks::BookPageCount();
            if (!unlocks::Counter(unlocks::kBookPagesCounter).Reached && pages < unlocks::kBookPagesNeeded)
            {
                for (CGUIBaseObject* widget :
                     {m_lock, m_lockBackground, m_machineIcon, m_lockSubstrates[0], m_lockSubstrates[1]})
                {
                    unlocks::Visible(widget, true);
                }
                m_lockText = unlocks::Pair(L"%i/%i", pages, unlocks::kBookPagesNeeded);
                unlocks::Visible(m_lockLabel, true);
                SetWindowLabelText(m_lockLabel, m_lockText.c_str());
            }
            else
            {
                m_lockText.clear();
            }
            break;
        }
        default:
            break;
    }
}

void CExtrasMenuExt::ApplyLevelRules()
{
    // The bonus scenes write the level too; one outside the machine's pictures starts again at the first.
    if (m_machineLevel < 1 || m_machineLevel > kMachineLevelCount)
    {
        QOR_LOG_WARNING_FROM("", unlocks::kUnlocksSourceName, L"No machine level %i in the extras window; level 1 taken.",
                             m_machineLevel);
        m_machineLevel = 1;
    }
    const int32_t won = GetCurrentPlayer().ExtrasCounter;
    unlocks::Enabled(m_previous, !(won < kMachineLevelCount && m_machineLevel == 1));
    unlocks::Enabled(m_next, !(m_machineLevel > won));
}

void CExtrasMenuExt::StepMachineLevel(bool forward)
{
    if (m_machineLevel < 1 || m_machineLevel > kMachineLevelCount)
    {
        QOR_LOG_WARNING_FROM("", unlocks::kUnlocksSourceName, L"No machine level %i in the extras window; level 1 taken.",
                             m_machineLevel);
        m_machineLevel = 1;
    }
    const int32_t won = GetCurrentPlayer().ExtrasCounter;
    unlocks::Enabled(m_previous, true);
    unlocks::Enabled(m_next, true);
    if (forward)
    {
        m_machineLevel = m_machineLevel + 1 > kMachineLevelCount ? 1 : m_machineLevel + 1;
        unlocks::Enabled(m_next, !(m_machineLevel > won));
    }
    else
    {
        m_machineLevel -= 1;
        unlocks::Enabled(m_previous, !(m_machineLevel < 2 && won < kMachineLevelCount));
        if (m_machineLevel < 1)
        {
            m_machineLevel = kMachineLevelCount;
        }
    }
    SetPageLabel(m_machineLevel, kMachineLevelCount);
    SetMachinePicture();
}

void CExtrasMenuExt::StartReplay(const std::wstring& target)
{
    auto window = CGame::GetWindow<CExtrasMenuExt>(kWindowName);
    if (!window)
    {
        return;
    }
    SInfoPlayer& player = GetCurrentPlayer();
    player.CurrentEpisode = unlocks::kReplaySlot;
    player.Episodes[unlocks::kReplaySlot].StepName = unlocks::kReplayFirstStep;
    player.TempEpisodeName = target;
    window->Close(1);
}

void CExtrasMenuExt::StartPuzzleReplay()
{
    StartReplay(unlocks::NameOf(m_puzzles, m_currentPuzzle));
}

void CExtrasMenuExt::StartBonusGameReplay()
{
    StartReplay(m_bonusGameTarget);
}

void CExtrasMenuExt::PlayPuzzleOrWarn(int32_t counter, int32_t total, const std::wstring& titleKey,
                                      const std::wstring& messageKey)
{
    if (unlocks::CounterOpen(counter, total))
    {
        StartPuzzleReplay();
        return;
    }
    unlocks::ShowMessage(titleKey.c_str(), messageKey);
}

void CExtrasMenuExt::PlayBonusGameOrWarn()
{
    const SInfoPlayer& player = GetCurrentPlayer();
    const auto holdsAll = [&](size_t slot) {
        return player.Episodes[slot].BookPages.size() == static_cast<size_t>(unlocks::kBookPagesNeeded);
    };
    if (holdsAll(3) || holdsAll(0) || unlocks::Counter(unlocks::kBookPagesCounter).Reached)
    {
        StartBonusGameReplay();
        return;
    }
    unlocks::ShowMessage(unlocks::kCautionTitle, L"t_gmsgwnd_msg_collect_BonusGame");
}

void CExtrasMenuExt::RunPageAction()
{
    if (g_pGame == nullptr)
    {
        return;
    }
    if (m_actionButton != nullptr)
    {
        m_actionButton->ClearState();
    }
    const SInfoPlayer& player = GetCurrentPlayer();
    switch (m_page)
    {
        case kPageWallpapers:
            SetWallpaper();
            return;
        case kPageConcept:
            SaveConceptFile();
            return;
        case kPageMusic:
            SaveAudioFile();
            return;
        case kPageVideo:
        {
            const std::wstring name = unlocks::NameOf(m_cutscenes, m_currentVideo);
            if (!unlocks::Contains(player.PlayedRoliki, name))
            {
                unlocks::ShowMessage(unlocks::kCautionTitle, L"t_gmsgwnd_msg_video_not_available");
                return;
            }
            StartReplay(unlocks::kCutsceneTargetPrefix + name);
            return;
        }
        case kPageMinigames:
        {
            const std::wstring name = unlocks::NameOf(m_minigames, m_currentMinigame);
            if (!unlocks::Contains(player.PlayedMiniGames, name))
            {
                unlocks::ShowMessage(unlocks::kCautionTitle, L"t_gmsgwnd_msg_mg_after_end_mg");
                return;
            }
            StartReplay(name);
            return;
        }
        case kPagePuzzles:
            if (const unlocks::SPuzzleRow* row = unlocks::PuzzleRow(m_currentPuzzle))
            {
                PlayPuzzleOrWarn(row->counter, row->total, unlocks::kCautionTitle, row->messageKey);
            }
            return;
        case kPageMachine:
            PlayBonusGameOrWarn();
            return;
        case kPageBonusPart:
            if (player.PartFinished)
            {
                g_pGame->OpenModalWindow(L"PlayWindow", kWindowName);
            }
            else
            {
                unlocks::ShowMessage(unlocks::kCautionTitle, L"t_gmsgwnd_msg_complete_se_part");
            }
            return;
        default:
            return;
    }
}

void CExtrasMenuExt::CheckUnlockAll()
{
    if (!MenuCheatOn() || !unlocks::SameIgnoringCase(LastConsoleCommand(), L"open"))
    {
        return;
    }
    SInfoPlayer& player = GetCurrentPlayer();
    for (SAchievementCounter& counter : player.AchievementCounters)
    {
        counter.Reached = true;
    }
    player.AchievementCounters[unlocks::kCleanedCounter].Value = 0;
    player.ExtrasCounter = kMachineLevelCount;
    player.PlayedMiniGames.clear();
    for (int32_t number = unlocks::kUnlockMinigamesFrom; number <= unlocks::kUnlockMinigamesTo; ++number)
    {
        player.PlayedMiniGames.push_back(unlocks::NameOf(m_minigames, number));
    }
    player.PlayedRoliki.clear();
    for (int32_t number = unlocks::kUnlockCutscenesFrom; number <= unlocks::kUnlockCutscenesTo; ++number)
    {
        player.PlayedRoliki.push_back(unlocks::NameOf(m_cutscenes, number));
    }
}

} // namespace qorgame
