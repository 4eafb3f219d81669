// The developer console of the game object: the cheat mode's speed keys and the commands of the frame's console
// line (game speed, fast play, the player's markers, the cheat switch and diagnostic logs). The console line is the
// developer's own input; numbers in it are read without exceptions, and a word that is not a number changes
// nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "app/AppGlobals.h"
#include "app/AppScreenEdges.h"
#include "app/BaseGameApp.h"
#include "app/StringPathHelpers.h"
#include "core/DebugLog.h"
#include "core/TextCase.h"
#include "input/InputKeyboardWinClassic.h"
#include "logic/LogicGlobals.h"
#include "play/Logic.h"
#include "resources/BaseResourcesManager.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "sound/GameSoundSystem.h"

namespace
{

// Key codes of the cheat mode's speed keys, held together with F1.
constexpr unsigned char kShellVkPageUp = 0x21;
constexpr unsigned char kShellVkPageDown = 0x22;
constexpr unsigned char kShellVkHome = 0x24;
// One step of the game speed.
constexpr float kShellSpeedStep = 0.33f;

// A whole decimal number: an optional sign and 1 to 18 digits, nothing else. False (and 0) for anything else, so
// junk typed into the console never throws and never overflows.
bool ShellConsoleNumber(const std::wstring& word, int64_t& value)
{
    value = 0;
    size_t at = 0;
    bool negative = false;
    if (at < word.size() && (word[at] == L'-' || word[at] == L'+'))
    {
        negative = word[at] == L'-';
        ++at;
    }
    const size_t digits = word.size() - at;
    if (digits == 0 || digits > 18)
    {
        return false;
    }
    int64_t number = 0;
    for (; at < word.size(); ++at)
    {
        if (word[at] < L'0' || word[at] > L'9')
        {
            return false;
        }
        number = number * 10 + (word[at] - L'0');
    }
    value = negative ? -number : number;
    return true;
}

// The step count of "up.n" and "down.n": a non-negative whole number, else 0.
int64_t ShellConsoleCount(const std::wstring& word)
{
    int64_t value = 0;
    return ShellConsoleNumber(word, value) && value > 0 ? value : 0;
}

// The entry of the marker names that the word picks; false for a word that is not a number or an index outside.
bool ShellConsoleMarkerName(const std::vector<std::wstring>& names, const std::wstring& word, std::wstring& name)
{
    int64_t index = 0;
    if (!ShellConsoleNumber(word, index) || index < 0 || index >= static_cast<int64_t>(names.size()))
    {
        return false;
    }
    name = names[static_cast<size_t>(index)];
    return true;
}

// The cheat switch's lines go out as narrow text.
void ShellConsoleInfoA(const char* text, int line)
{
    qorcore::LockDebugLog("");
    qorcore::InitErrorA("", "%s", text);
    qorcore::ErrorAddFileAndLineA("", __FILE__, line);
    qorcore::AddDebugInfoA("");
    qorcore::UnlockDebugLog("");
}

void ShellConsoleAddMarker(CGame& game, const std::wstring& name)
{
    if (game.AddPlayerMarker(name))
    {
        QOR_LOG_INFO("", L"CGame::CalculateCode. Add marker %ls to player.", name.c_str());
    }
}

void ShellConsoleDelMarker(const std::wstring& name)
{
    if (qorgame::GetCurrentPlayer().DelPlayerMarker(name))
    {
        QOR_LOG_INFO("", L"CGame::CalculateCode. Del marker %ls from player.", name.c_str());
    }
}

void ShellConsoleSlowDown(float steps, float floor)
{
    qorgame::GameSpeed -= steps * kShellSpeedStep;
    if (qorgame::GameSpeed <= 0.0f)
    {
        qorgame::GameSpeed = floor;
    }
}

void ShellConsoleLogicLog()
{
    ShellConsoleInfoA("CGame::CalculateCode. Cheat logiclog.", __LINE__);
    if (g_pCurrentLogic != nullptr)
    {
        QOR_LOG_INFO("", L"CLogic::AddLogInfoActiveLoadEpisodes. Beg.");
        for (int32_t part : g_pCurrentLogic->m_LoadedParts)
        {
            QOR_LOG_INFO("", L"Active episod - %i", part);
        }
        QOR_LOG_INFO("", L"CLogic::AddLogInfoActiveLoadEpisodes. End.");
    }
    if (qorgame::CGameSoundSystem* sounds = GetLogicGameSoundSystem())
    {
        sounds->AddLogInfoLoadFiles();
    }
    if (!qorfile::IsGlobalResourcesManagerEmpty())
    {
        qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
        resources->AddLogInfoLoadResourcesPack();
        resources->AddLogInfoSubFolderResources();
    }
}

} // namespace

void CGame::CalculateCode()
{
    if (qorgame::DebugSkipMode == 1)
    {
        qorgame::DebugSkipMode = 0;
        ActivateGameCursor();
    }

    CAppConfig* config = CAppConfig::GetExisting();
    if (config != nullptr && config->IsCheatOn() && g_pBaseGameApp != nullptr && g_pBaseGameApp->IsHotkey(L"F1", 2))
    {
        qorcore::CBaseInputKeyboard* keyboard = qorcore::CGlobalKeyboardGetInstance();
        if (keyboard->IsVKey(kShellVkPageUp, 1))
        {
            qorgame::GameSpeed += kShellSpeedStep;
        }
        if (keyboard->IsVKey(kShellVkPageDown, 1))
        {
            qorgame::GameSpeed -= kShellSpeedStep;
            if (qorgame::GameSpeed < 0.0f)
            {
                qorgame::GameSpeed = 0.0f;
            }
        }
        if (keyboard->IsVKey(kShellVkHome, 1))
        {
            qorgame::GameSpeed = 1.0f;
        }
    }

    if (PendingCommand.empty())
    {
        return;
    }
    const std::wstring command = PendingCommand;
    const std::wstring lower = qorcore::FoldCase(command);
    const std::vector<std::wstring> words = SplitString(command, L" ");
    const std::vector<std::wstring> steps = SplitString(lower, L".");
    const bool twoWords = words.size() >= 2;
    const bool oneWord = words.size() == 1;
    std::wstring marker;

    if (lower == L"t+" || lower == L"t1")
    {
        qorgame::GameSpeed += kShellSpeedStep;
    }
    else if (lower == L"t-")
    {
        qorgame::GameSpeed -= kShellSpeedStep;
        if (qorgame::GameSpeed < 0.0f)
        {
            qorgame::GameSpeed = 0.0f;
        }
    }
    else if (lower == L"t0")
    {
        qorgame::GameSpeed = 1.0f;
    }
    else if (lower == L"up" || lower == L"u")
    {
        qorgame::GameSpeed += kShellSpeedStep;
    }
    else if (lower == L"down" || lower == L"d")
    {
        ShellConsoleSlowDown(1.0f, 0.01f);
    }
    else if (lower == L"home" || lower == L"h")
    {
        qorgame::GameSpeed = 1.0f;
    }
    else if (lower == L"skip")
    {
        if (qorgame::DebugSkipMode == 2)
        {
            qorgame::DebugSkipMode = 0;
            ActivateGameCursor();
        }
        else
        {
            qorgame::DebugSkipMode = 2;
        }
    }
    else if (twoWords && words[0] == L"adddmark")
    {
        ShellConsoleAddMarker(*this, words[1]);
    }
    else if (twoWords && words[0] == L"adddmarkn")
    {
        if (ShellConsoleMarkerName(m_markerNames, words[1], marker))
        {
            ShellConsoleAddMarker(*this, marker);
        }
    }
    else if (twoWords && words[0] == L"deldmark")
    {
        ShellConsoleDelMarker(words[1]);
    }
    else if (twoWords && words[0] == L"deldmarkn")
    {
        if (ShellConsoleMarkerName(m_markerNames, words[1], marker))
        {
            ShellConsoleDelMarker(marker);
        }
    }
    else if (oneWord && words[0] == L"adddmarkall")
    {
        for (const std::wstring& name : m_markerNames)
        {
            ShellConsoleAddMarker(*this, name);
        }
    }
    else if (oneWord && words[0] == L"deldmarkall")
    {
        for (const std::wstring& name : m_markerNames)
        {
            ShellConsoleDelMarker(name);
        }
    }
    else if (command == L"cheat on")
    {
        if (CAppConfig::GetInstance()->SetCheatOn(true, true))
        {
            ShellConsoleInfoA("CGame::CalculateCode. Cheating is turned on.", __LINE__);
        }
    }
    else if (command == L"cheat off")
    {
        CAppConfig::GetInstance()->SetCheatOn(false, true);
        ShellConsoleInfoA("CGame::CalculateCode. Cheating is turned off.", __LINE__);
    }
    else if (command == L"logiclog")
    {
        ShellConsoleLogicLog();
    }
    else if (steps.size() >= 2 && (steps[0] == L"up" || steps[0] == L"u"))
    {
        const int64_t count = ShellConsoleCount(steps[1]);
        if (count >= 1)
        {
            qorgame::GameSpeed += static_cast<float>(count) * kShellSpeedStep;
        }
    }
    else if (steps.size() >= 2 && (steps[0] == L"down" || steps[0] == L"d"))
    {
        ShellConsoleSlowDown(static_cast<float>(ShellConsoleCount(steps[1])), 0.01f);
    }
}
