// The developer's commands of the logic, active in cheat mode only: hot keys and console words that switch the skip
// modes, move through the step list, restart episodes, grant or clear achievements and toggle two debug displays.

#include "app/AppConfig.h"
#include "app/AppGlobals.h"
#include "app/BaseGameApp.h"
#include "app/EngineGlobals.h"
#include "app/StringPathHelpers.h"
#include "gui/GUIForm.h"
#include "input/BaseInputKeyboard.h"
#include "input/InputKeyboardWinClassic.h"
#include "logic/LogicGlobals.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "window/VirtualKeys.h"

namespace
{

// Key states of the keyboard: pressed in this frame, held since the previous one.
constexpr int kLogicKeyPressed = 1;
constexpr int kLogicKeyHeld = 2;

bool LogicKey(uint8_t key, int state)
{
    return qorcore::CGlobalKeyboardGetInstance()->IsVKey(key, state);
}

// F1 through the application's function-key query (its key groups included); the key itself without an application.
bool LogicF1Held()
{
    if (g_pBaseGameApp != nullptr)
    {
        return g_pBaseGameApp->IsHotkey(L"F1", kLogicKeyHeld);
    }
    return LogicKey(qorplatform::kVkF1, kLogicKeyHeld);
}

bool LogicCheatOn()
{
    CAppConfig* config = CAppConfig::GetExisting();
    return config != nullptr && config->IsCheatOn();
}

// The main cursor becomes the current one again.
void LogicRestoreCursor()
{
    if (g_pMouseCursor == nullptr || g_pCurrentCursor == g_pMouseCursor)
    {
        return;
    }
    g_pCurrentCursor = g_pMouseCursor;
    g_pCurrentCursor->Update(0.0f);
    g_pCurrentCursor->UpdatePosition();
}

void LogicSkipOff()
{
    qorgame::DebugSkipMode = 0;
    LogicRestoreCursor();
}

bool LogicSame(const std::wstring& word, const wchar_t* expected)
{
    return CompareNoCase(word, expected) == 0;
}

bool LogicStepIs(const SLogicStep& step, const wchar_t* command)
{
    return step.Kind == 1 && step.NameState == command;
}

// Kind 1 episode steps, 2 cut-scene steps, any other value every step.
bool LogicStepOfKind(const SLogicStep& step, int32_t kind)
{
    return kind == 1 || kind == 2 ? step.Kind == kind : true;
}

} // namespace

bool CLogic::DebugUpdate()
{
    if (qorgame::DebugSkipMode == 1)
    {
        LogicSkipOff();
    }
    if (!LogicCheatOn())
    {
        return false;
    }
    using namespace qorplatform;
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    if (LogicF1Held() && LogicKey(kVkA + ('U' - 'A'), kLogicKeyPressed))
    {
        player.PartFinished = true;
        if (player.Difficulty.Level == -1)
        {
            player.Difficulty.Level = 0;
        }
    }
    if (LogicKey(kVkEnd, kLogicKeyPressed) && qorgame::DebugSkipMode != 2)
    {
        qorgame::DebugSkipMode = 1;
    }
    const bool modifier = LogicKey(kVkLControl, kLogicKeyHeld) || LogicKey(kVkRControl, kLogicKeyHeld) ||
                          LogicKey(kVkLeft, kLogicKeyHeld);
    if (modifier && LogicKey(kVkRight, kLogicKeyPressed))
    {
        if (qorgame::DebugSkipMode == 2)
        {
            LogicSkipOff();
        }
        else
        {
            if (qorgame::SkipMiniGames || qorgame::SkipHog)
            {
                qorgame::GameSpeed = 90.0f;
            }
            qorgame::DebugSkipMode = LogicKey(kVkA + ('H' - 'A'), kLogicKeyHeld) ? 4 : 2;
        }
    }

    std::wstring command;
    if (GetDebugCommand(command))
    {
        return ExecuteDebugCommand(SplitString(command, L" "));
    }
    std::vector<std::wstring> words = SplitString(PendingCommand, L" ");
    // An empty console line is no command for the episode either.
    if (!words.empty() && m_StepState == 3 && m_pEpisod)
    {
        return m_pEpisod->ExecuteConsoleCommand(words);
    }
    return false;
}

bool CLogic::GetDebugCommand(std::wstring& out)
{
    using namespace qorplatform;
    if (LogicF1Held() || LogicKey(kVkRControl, kLogicKeyHeld))
    {
        const bool plus = LogicKey(kVkAdd, kLogicKeyPressed);
        const bool minus = LogicKey(kVkSubtract, kLogicKeyPressed);
        const bool episodes = LogicKey(kVkA + ('E' - 'A'), kLogicKeyHeld);
        const bool roliki = LogicKey(kVkA + ('R' - 'A'), kLogicKeyHeld);
        // The rows with a held letter go before the bare numpad keys, which would otherwise always answer first.
        const struct
        {
            bool keys;
            const wchar_t* command;
        } rows[] = {
            {episodes && plus, L"next episod"},
            {roliki && plus, L"next rolik"},
            {episodes && minus, L"prew episod"},
            {roliki && minus, L"prew rolik"},
            {plus, L"next"},
            {minus, L"prew"},
            {LogicKey(kVkNumpad0, kLogicKeyPressed), L"beg"},
            {LogicKey(kVkA + ('L' - 'A'), kLogicKeyPressed), L"reload"},
        };
        for (const auto& row : rows)
        {
            if (row.keys)
            {
                out = row.command;
                return true;
            }
        }
    }
    if (PendingCommand.empty())
    {
        return false;
    }
    for (const wchar_t* word : {L"next", L"prew", L"beg", L"reload", L"next episod", L"next rolik", L"prew episod",
                                L"prew rolik", L"allach", L"delach", L"achreset"})
    {
        if (LogicSame(PendingCommand, word))
        {
            out = PendingCommand;
            return true;
        }
    }
    return false;
}

bool CLogic::ExecuteDebugCommand(const std::vector<std::wstring>& words)
{
    if (words.empty())
    {
        return false;
    }
    const std::wstring& word = words[0];
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    int32_t& mode = qorgame::DebugSkipMode;

    if (LogicSame(word, L"skip"))
    {
        mode == 2 ? LogicSkipOff() : void(mode = 2);
    }
    else if (LogicSame(word, L"skipmg") || LogicSame(word, L"skiphog"))
    {
        qorgame::GameSpeed = 1.0f;
        bool& skip = LogicSame(word, L"skipmg") ? qorgame::SkipMiniGames : qorgame::SkipHog;
        skip = !skip;
        LogicSkipOff();
    }
    else if (LogicSame(word, L"skiphlp"))
    {
        if (mode != 2 && mode != 4)
        {
            qorgame::GameSpeed = 80.0f;
            mode = 4;
        }
        else
        {
            LogicSkipOff();
        }
    }
    else if (LogicSame(word, L"skiprolik"))
    {
        mode == 5 ? LogicSkipOff() : void(mode = 5);
    }
    else if (LogicSame(word, L"next") || LogicSame(word, L"prew"))
    {
        const int32_t direction = LogicSame(word, L"next") ? 1 : -1;
        if (words.size() == 1)
        {
            MoveStep(0, direction);
        }
        else if (LogicSame(words[1], L"episod"))
        {
            MoveStep(1, direction);
        }
        else if (LogicSame(words[1], L"rolik"))
        {
            MoveStep(2, direction);
        }
    }
    else if (LogicSame(word, L"beg"))
    {
        player.AchievementCounters.fill(qorgame::SAchievementCounter());
        MoveStep(0, 0);
    }
    else if (LogicSame(word, L"episod") || LogicSame(word, L"rolik"))
    {
        if (words.size() == 2)
        {
            JumpToStep(LogicSame(word, L"episod") ? 1 : 2, words[1]);
        }
    }
    else if (LogicSame(word, L"allach"))
    {
        player.Achievements.clear();
        if (CLogicGameLink* game = GetLogicGameLink())
        {
            const auto window = std::dynamic_pointer_cast<CLogicAchievementListLink>(game->GetWindow(L"AchievementWindow"));
            const int32_t count = window ? window->GetAchievementCount() : 0;
            for (int32_t id = 1; id <= count; ++id)
            {
                game->AddAchievement(id);
            }
        }
    }
    else if (LogicSame(word, L"delach"))
    {
        player.Achievements.clear();
    }
    else if (LogicSame(word, L"reload"))
    {
        ReleaseEpisod();
        m_pRolik.reset();
        if (const std::shared_ptr<CLogicMapLink> map = m_pMap)
        {
            map->RestoreSosedLinks(player.GetCurrentEpisode().SosedList);
            map->Refresh();
        }
        player.ResetCurrentEpisode();
        RestartEpisod();
    }
    else if (LogicSame(word, L"logs"))
    {
        m_bLogTextsForSound = !m_bLogTextsForSound;
    }
    else if (LogicSame(word, L"map"))
    {
        if (const std::shared_ptr<CLogicMapLink> map = m_pMap)
        {
            map->ToggleDebugDisplay();
        }
    }
    return true;
}

void CLogic::MoveStep(int32_t kind, int32_t direction)
{
    StopStep();
    const int32_t count = static_cast<int32_t>(m_Steps.size());
    const int32_t current = m_CurrentStep;
    int32_t found = -1;
    if (direction > 0)
    {
        for (int32_t i = current + 1; i < count && found < 0; ++i)
        {
            const SLogicStep& step = m_Steps[static_cast<size_t>(i)];
            if (LogicStepOfKind(step, kind) && !LogicStepIs(step, L"CalculateEpisod"))
            {
                found = i;
            }
        }
        if (found < 0)
        {
            return;
        }
        for (int32_t i = std::max(current, 0); i < found; ++i)
        {
            OnStepPassed(i);
        }
    }
    else
    {
        if (direction < 0 && current < 1)
        {
            return;
        }
        // Backwards the start of the current episode is passed over once, so the search ends at the previous
        // episode or at an earlier cut-scene or map step; direction 0 stops at the current episode's start.
        bool startPassed = direction == 0;
        for (int32_t i = std::min(direction < 0 ? current - 1 : current, count - 1); i >= 0 && found < 0; --i)
        {
            const SLogicStep& step = m_Steps[static_cast<size_t>(i)];
            if (LogicStepIs(step, L"CalculateEpisod"))
            {
                continue;
            }
            if (!startPassed && LogicStepIs(step, L"InitEpisod"))
            {
                startPassed = true;
                continue;
            }
            if (LogicStepOfKind(step, kind))
            {
                found = i;
            }
        }
        if (found < 0)
        {
            return;
        }
        for (int32_t i = std::min(current, count - 1); i >= found; --i)
        {
            OnStepReverted(i);
        }
    }
    qorgame::GetCurrentPlayer().GetCurrentEpisode().Predmets.clear();
    m_CurrentStep = found;
    StartStep();
}

void CLogic::JumpToStep(int32_t kind, const std::wstring& name)
{
    StopStep();
    int32_t found = -1;
    for (size_t i = 0; i < m_Steps.size() && found < 0; ++i)
    {
        const SLogicStep& step = m_Steps[i];
        const bool wanted = kind == 1 ? LogicStepIs(step, L"InitEpisod") : kind == 2 && step.Kind == 2;
        if (wanted && CompareNoCase(step.Value, name) == 0)
        {
            found = static_cast<int32_t>(i);
        }
    }
    if (found < 0)
    {
        return;
    }
    ResetEpisodeState();
    for (int32_t i = 0; i < found; ++i)
    {
        OnStepPassed(i);
    }
    qorgame::GetCurrentPlayer().GetCurrentEpisode().Predmets.clear();
    m_CurrentStep = found;
    StartStep();
}

void CLogic::RestartEpisod()
{
    const int32_t current = m_CurrentStep;
    if (current < 1 || current >= static_cast<int32_t>(m_Steps.size()))
    {
        return;
    }
    if (m_Steps[static_cast<size_t>(current)].Kind != 1)
    {
        MoveStep(0, 0);
        return;
    }
    StopStep();
    int32_t found = -1;
    for (int32_t i = current; i >= 0 && found < 0; --i)
    {
        const SLogicStep& step = m_Steps[static_cast<size_t>(i)];
        if (step.Kind == 1 && step.NameState != L"CalculateEpisod")
        {
            found = i;
        }
    }
    if (found < 0)
    {
        return;
    }
    for (int32_t i = current; i >= found; --i)
    {
        OnStepReverted(i);
    }
    qorgame::GetCurrentPlayer().GetCurrentEpisode().Predmets.clear();
    m_CurrentStep = found;
    std::wstring path;
    GetResourcePath(path, 0, L"logic\\logic.xml", 2, false);
    LoadEpisodes(path, IsAssetsTreeLayout());
    StartStep();
}
