// The 24 registered menu windows: their table, the makers that the menus install, the stand-ins for the windows not
// built yet, and the commands that creating a window binds in the engine's command registry (here and only here;
// the windows implement the shell's interfaces that the commands call).

#include "core/DebugLog.h"
#include "objects/ScriptFunctions.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "shell/ShellWindows.h"
#include "sound/SoundSystemWinClassic.h"
#include "video/VideoPlayer.h"

namespace
{

// --- The commands. Each looks its window up on every call and does nothing without it.

void ShellCmdPause(bool close, int32_t value)
{
    if (auto window = CGame::GetWindow<CShellPauseWindow>(L"EscWindow"))
    {
        if (close)
        {
            window->CloseWithChoice(value);
        }
        else
        {
            window->CloseAndOpen(value);
        }
    }
}

void ShellCmdEscBCContinue(void*)
{
    ShellCmdPause(true, 0);
}
void ShellCmdEscBCOptions(void*)
{
    ShellCmdPause(true, 1);
}
void ShellCmdEscBCSelectDifficulty(void*)
{
    ShellCmdPause(true, 2);
}
void ShellCmdEscBCExit(void*)
{
    ShellCmdPause(true, 3);
}
void ShellCmdEscBCStrategy(void*)
{
    ShellCmdPause(false, 0);
}
void ShellCmdEscBCTasks(void*)
{
    ShellCmdPause(false, 1);
}
void ShellCmdEscBCCollection(void*)
{
    ShellCmdPause(false, 2);
}
void ShellCmdEscBCAchievements(void*)
{
    ShellCmdPause(false, 3);
}
void ShellCmdEscBCMagicMachine(void*)
{
    ShellCmdPause(false, 4);
}

void ShellCmdHintMode(bool casual)
{
    if (auto window = CGame::GetWindow<CShellHintModeWindow>(L"SelectHintWindow"))
    {
        window->SelectHintMode(casual);
    }
}

void ShellCmdBCasualClick(void*)
{
    ShellCmdHintMode(true);
}
void ShellCmdBExpertClick(void*)
{
    ShellCmdHintMode(false);
}

// Opens a window modally from the window whose button fired, when that window exists.
void ShellCmdOpenFrom(const wchar_t* from, const wchar_t* name, const wchar_t* parameter)
{
    if (g_pGame != nullptr && g_pGame->GetWindow(from))
    {
        g_pGame->OpenModalWindow(name, parameter);
    }
}

void ShellCmdPMStartNewGameSE(void*)
{
    ShellCmdOpenFrom(L"PlayWindow", L"GameStartOverWindow", L"0");
}
void ShellCmdPMStartNewGameCE(void*)
{
    ShellCmdOpenFrom(L"PlayWindow", L"GameStartOverWindow", L"1");
}

void ShellCmdAnswer(const wchar_t* name, int32_t answer)
{
    if (auto window = CGame::GetWindow<CShellAnswerWindow>(name))
    {
        window->CloseWithAnswer(answer);
    }
}

void ShellCmdCustomDifficultyApply(void*)
{
    ShellCmdAnswer(L"CustomDifficultyWindow", 1);
}
void ShellCmdCustomDifficultyClose(void*)
{
    ShellCmdAnswer(L"CustomDifficultyWindow", 0);
}
void ShellCmdExitBCYes(void*)
{
    ShellCmdAnswer(L"ExitWindow", 1);
}
void ShellCmdExitBCNo(void*)
{
    ShellCmdAnswer(L"ExitWindow", 0);
}

std::shared_ptr<CShellOptionsWindow> ShellCmdOptions()
{
    return CGame::GetWindow<CShellOptionsWindow>(L"OptionsWindow");
}

void ShellCmdOptionsBCApply(void*)
{
    if (auto window = ShellCmdOptions())
    {
        window->Apply();
    }
}
// The volumes and the cursor option of the opening come back even when the window cannot be asked.
void ShellCmdOptionsBCCancel(void*)
{
    if (g_pGame == nullptr)
    {
        return;
    }
    g_pGame->RestoreOptionsAtOpening();
    if (auto window = ShellCmdOptions())
    {
        window->Cancel();
    }
}
void ShellCmdOptionsBCCredits(void*)
{
    ShellCmdOpenFrom(L"OptionsWindow", L"CreditsWindow", L"");
}
void ShellCmdOptionsBCLangLeft(void*)
{
    if (auto window = ShellCmdOptions())
    {
        window->SelectPreviousLanguage();
    }
}
void ShellCmdOptionsBCLangRight(void*)
{
    if (auto window = ShellCmdOptions())
    {
        window->SelectNextLanguage();
    }
}
void ShellCmdOptionsCheckFullClickDisable(void*)
{
    ShellCmdOpenFrom(L"OptionsWindow", L"BadWindowModeWindow", L"");
}
void ShellCmdOptionsCheckStoreClickDisable(void*) {}

struct SShellCommand
{
    const wchar_t* name;
    qorgame::CScriptFunctions::Function function;
};

const SShellCommand kShellEscCommands[] = {
    {L"EscBCContinue", &ShellCmdEscBCContinue},
    {L"EscBCOptions", &ShellCmdEscBCOptions},
    {L"EscBCSelectDifficulty", &ShellCmdEscBCSelectDifficulty},
    {L"EscBCExit", &ShellCmdEscBCExit},
    {L"EscBCStrategy", &ShellCmdEscBCStrategy},
    {L"EscBCTasks", &ShellCmdEscBCTasks},
    {L"EscBCCollection", &ShellCmdEscBCCollection},
    {L"EscBCAchievements", &ShellCmdEscBCAchievements},
    {L"EscBCMagicMachine", &ShellCmdEscBCMagicMachine},
};
const SShellCommand kShellHintCommands[] = {
    {L"BCasualClick", &ShellCmdBCasualClick},
    {L"BExpertClick", &ShellCmdBExpertClick},
};
const SShellCommand kShellPlayCommands[] = {
    {L"PMStartNewGameSE", &ShellCmdPMStartNewGameSE},
    {L"PMStartNewGameCE", &ShellCmdPMStartNewGameCE},
};
const SShellCommand kShellCustomDifficultyCommands[] = {
    {L"CustomDifficultyApply", &ShellCmdCustomDifficultyApply},
    {L"CustomDifficultyClose", &ShellCmdCustomDifficultyClose},
};
const SShellCommand kShellExitCommands[] = {
    {L"ExitBCYes", &ShellCmdExitBCYes},
    {L"ExitBCNo", &ShellCmdExitBCNo},
};
const SShellCommand kShellOptionsCommands[] = {
    {L"OptionsBCApply", &ShellCmdOptionsBCApply},
    {L"OptionsBCCancel", &ShellCmdOptionsBCCancel},
    {L"OptionsBCCredits", &ShellCmdOptionsBCCredits},
    {L"OptionsBCLangLeft", &ShellCmdOptionsBCLangLeft},
    {L"OptionsBCLangRight", &ShellCmdOptionsBCLangRight},
    {L"OptionsCheckFullClickDisable", &ShellCmdOptionsCheckFullClickDisable},
    {L"OptionsCheckStoreClickDisable", &ShellCmdOptionsCheckStoreClickDisable},
};

// --- The table.

struct SShellWindowRow
{
    const wchar_t* name;
    // Below "data\".
    const wchar_t* path;
    const SShellCommand* commands;
    size_t commandCount;
};

template <size_t N>
constexpr SShellWindowRow ShellRow(const wchar_t* name, const wchar_t* path, const SShellCommand (&commands)[N])
{
    return {name, path, commands, N};
}

// In registration order, which is also the order the windows are made and loaded in.
const SShellWindowRow kShellWindowRows[] = {
    {L"MainMenuWindow", L"interface\\mainmenu\\mainmenu.xml", nullptr, 0},
    ShellRow(L"OptionsWindow", L"interface\\windows\\optionsmenu.xml", kShellOptionsCommands),
    {L"BadWindowModeWindow", L"interface\\windows\\badwindowmode.xml", nullptr, 0},
    {L"CreditsWindow", L"interface\\windows\\creditsmenu.xml", nullptr, 0},
    ShellRow(L"ExitWindow", L"interface\\windows\\exitmenu.xml", kShellExitCommands),
    {L"UserDestroyWindow", L"interface\\windows\\userdestroymenu.xml", nullptr, 0},
    {L"NoSoundWindow", L"interface\\windows\\nosound.xml", nullptr, 0},
    {L"SelectDifficultyWindow", L"interface\\windows\\selectdifficultymenu.xml", nullptr, 0},
    ShellRow(L"CustomDifficultyWindow", L"interface\\windows\\customdifficultymenu.xml",
             kShellCustomDifficultyCommands),
    {L"WinWindow", L"interface\\windows\\winmenu.xml", nullptr, 0},
    ShellRow(L"PlayWindow", L"interface\\windows\\playmenu.xml", kShellPlayCommands),
    {L"ExtrasExtWindow", L"interface\\windows\\extrasmenuext.xml", nullptr, 0},
    {L"GuideWindow", L"interface\\windows\\guidewnd.xml", nullptr, 0},
    ShellRow(L"SelectHintWindow", L"interface\\windows\\selecthintmenu.xml", kShellHintCommands),
    ShellRow(L"EscWindow", L"interface\\windows\\escmenu.xml", kShellEscCommands),
    {L"TasksWindow", L"interface\\windows\\taskmenu.xml", nullptr, 0},
    {L"AchievementWindow", L"interface\\windows\\achievementmenu.xml", nullptr, 0},
    {L"AchievementMoveWindow", L"interface\\sidebarwindow\\achievementmovemenu.xml", nullptr, 0},
    {L"DialogInterface", L"interface\\text\\dialoginterface.xml", nullptr, 0},
    {L"RolikInterface", L"interface\\text\\rolikinterfacemenu.xml", nullptr, 0},
    {L"BeyondWindow", L"interface\\windows\\beyondmenu.xml", nullptr, 0},
    {L"GameMsgWindow", L"interface\\windows\\gamemessagewindow.xml", nullptr, 0},
    {L"CongratulationsWindow", L"interface\\windows\\congratulationsmenu.xml", nullptr, 0},
    {L"GameStartOverWindow", L"interface\\windows\\gamestartovermenu.xml", nullptr, 0},
};

// A row's maker: the window's own maker, then its row's commands bound for each window made.
class CShellWindowRowMaker : public CShellWindowMaker
{
public:
    CShellWindowRowMaker(std::shared_ptr<CShellWindowMaker> maker, const SShellWindowRow& row)
        : m_maker(std::move(maker)), m_row(row)
    {
    }
    qorgame::CGUIForm* Create() override
    {
        qorgame::CGUIForm* window = m_maker->Create();
        if (window == nullptr)
        {
            return nullptr;
        }
        qorgame::CScriptFunctions* commands = qorgame::CGlobalScriptSystemGetInstance();
        for (size_t i = 0; i < m_row.commandCount; ++i)
        {
            commands->AddCommand(m_row.commands[i].name, m_row.commands[i].function);
        }
        return window;
    }

private:
    std::shared_ptr<CShellWindowMaker> m_maker;
    SShellWindowRow m_row;
};

// The maker of a row whose window no menu has installed: the stand-in, or for the exit window a plain form, which
// cannot be opened, so that a close request finds no window to show and the program closes.
std::shared_ptr<CShellWindowMaker> ShellStandInMaker(const std::wstring& name)
{
    if (name == L"ExitWindow")
    {
        return std::make_shared<qorgame::CBaseFabrikObject<qorgame::CGUIForm, qorgame::CGUIForm>>();
    }
    return std::make_shared<qorgame::CBaseFabrikObject<qorgame::CGUIForm, CShellStandInWindow>>();
}

} // namespace

ShellWindowMakerTable& GetShellWindowMakers()
{
    static ShellWindowMakerTable makers;
    return makers;
}

void SetShellWindowMaker(const std::wstring& name, std::shared_ptr<CShellWindowMaker> maker)
{
    if (maker)
    {
        GetShellWindowMakers()[name] = std::move(maker);
    }
    else
    {
        GetShellWindowMakers().erase(name);
    }
}

bool CGame::RegisterWindow(const std::wstring& name, const std::wstring& path,
                           std::shared_ptr<qorgame::CFabrikObjectAbstract<qorgame::CGUIForm>> maker)
{
    if (name.empty())
    {
        return false;
    }
    if (m_windowFactory.IsRegistered(name))
    {
        QOR_LOG_ERROR("", L"CGame::RegisterWindow. Register window name - %ls", name.c_str());
        return false;
    }
    if (!m_windowFactory.RegisterMaker(name, std::move(maker)))
    {
        return false;
    }
    return RegisterWindowPr(name, path, 0x90009, 0, 0);
}

bool CGame::RegisterWindows()
{
    if (g_pCurrentLogic == nullptr)
    {
        return false;
    }
    const ShellWindowMakerTable& installed = GetShellWindowMakers();
    for (const SShellWindowRow& row : kShellWindowRows)
    {
        const auto found = installed.find(row.name);
        std::shared_ptr<CShellWindowMaker> maker =
            found != installed.end() && found->second ? found->second : ShellStandInMaker(row.name);
        if (row.commandCount != 0)
        {
            maker = std::make_shared<CShellWindowRowMaker>(std::move(maker), row);
        }
        std::wstring path;
        g_pCurrentLogic->GetResourcePath(path, 0, row.path, 1, false);
        RegisterWindow(row.name, path, std::move(maker));
    }
    return true;
}

void CGame::SaveOptionsAtOpening()
{
    m_optionsAtOpening.saved = true;
    m_optionsAtOpening.soundVolume = g_fSoundVolume;
    m_optionsAtOpening.musikVolume = g_fMusikVolume;
    m_optionsAtOpening.effectVolume = g_fEffectVolume;
    m_optionsAtOpening.voiceoverVolume = g_fVoiceoverVolume;
    m_optionsAtOpening.cursorWindows = qorgame::GetCurrentPlayer().CursorWindows;
}

void CGame::RestoreOptionsAtOpening()
{
    if (!m_optionsAtOpening.saved)
    {
        return;
    }
    g_fSoundVolume = m_optionsAtOpening.soundVolume;
    g_fMusikVolume = m_optionsAtOpening.musikVolume;
    g_fEffectVolume = m_optionsAtOpening.effectVolume;
    g_fVoiceoverVolume = m_optionsAtOpening.voiceoverVolume;
    qorgame::GetCurrentPlayer().CursorWindows = m_optionsAtOpening.cursorWindows;
    qorsound::CBaseSoundSystem* sound = qorsound::CGlobalSoundSystemGetInstance();
    sound->SetVolume(0, g_fSoundVolume);
    sound->SetVolume(2, g_fEffectVolume);
    sound->SetVolume(1, g_fMusikVolume);
    sound->SetVolume(3, g_fVoiceoverVolume);
    if (qorvideo::CVideoPlayer* video = qorvideo::CGlobalVideoSystemGetInstance())
    {
        video->SetVolume(0, g_fSoundVolume);
        video->SetVolume(2, g_fEffectVolume);
        video->SetVolume(1, g_fMusikVolume);
        video->SetVolume(3, g_fVoiceoverVolume);
    }
}
