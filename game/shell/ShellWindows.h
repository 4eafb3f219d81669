#pragma once
// What the game object calls on a window when it opens it, and the few other calls it makes on windows by name.
// The menus and pop-ups sit above the shell, so the shell declares one small interface per shape of call; a window
// class implements the ones its name needs. A registered window whose object does not implement the interface of
// its name cannot be opened (the opening fails without a message), just as a window of another class could not.
// CShellStandInWindow implements them all and does nothing, so the game runs before the real windows exist.
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "gui/GUIForm.h"
#include "objects/FabrikObject.h"

namespace qorgame
{
class CMouseCursor;
}
class CDialog;

// "EscWindow", "BeyondWindow", "CongratulationsWindow", "GameMsgWindow", "NoSoundWindow", "ExitWindow",
// "SelectHintWindow", "CustomDifficultyWindow", "CreditsWindow", "BadWindowModeWindow", "WinWindow".
class CShellShowWindow
{
public:
    virtual ~CShellShowWindow() = default;
    virtual void Show() = 0;
};

// "TasksWindow", "GuideWindow", "AchievementWindow", "OptionsWindow" (opened from the pause menu), "PlayWindow"
// (from the extras), "GameStartOverWindow" (the bonus chapter), "ExtrasExtWindow" (in game).
class CShellShowFlagWindow
{
public:
    virtual ~CShellShowFlagWindow() = default;
    virtual void Show(bool flag) = 0;
};

// "SelectDifficultyWindow": opened from the pause menu, opened for a new game.
class CShellShowTwoFlagsWindow
{
public:
    virtual ~CShellShowTwoFlagsWindow() = default;
    virtual void Show(bool fromPauseMenu, bool forNewGame) = 0;
};

// "UserDestroyWindow": the profile whose save file was found damaged.
class CShellShowProfileWindow
{
public:
    virtual ~CShellShowProfileWindow() = default;
    virtual void Show(const std::wstring& profileName) = 0;
};

// "MainMenuWindow": its state, its reopening, its fade-in and its intro.
class CShellMainMenuWindow
{
public:
    virtual ~CShellMainMenuWindow() = default;
    virtual void SetState(int32_t state) = 0;
    virtual void OnReopen() = 0;
    virtual void StartFadeIn() = 0;
    virtual void PrepareIntro() = 0;
    virtual void UpdateIntro(float seconds, qorgame::CMouseCursor* cursor) = 0;
};

// "OptionsWindow": re-reads the screen-mode control when the game resumes with the window open.
class CShellScreenModeWindow
{
public:
    virtual ~CShellScreenModeWindow() = default;
    virtual void RefreshScreenModeControl() = 0;
};

// "AchievementMoveWindow", the new-achievement notice: a queue of achievement numbers, raised one at a time.
class CShellAchievementNoticeWindow
{
public:
    virtual ~CShellAchievementNoticeWindow() = default;
    virtual void Queue(int32_t achievement) = 0;
    // True when a queued achievement was taken from the queue to be shown.
    virtual bool ShowNext() = 0;
    // The in-game panel's pointer test: the pointer is over one of the notice's items (none by default).
    virtual bool IsCursorOverItems(qorgame::CMouseCursor*) { return false; }
};

// "GameMsgWindow": the title key and the message key it shows, set before it is opened.
class CShellGameMessageWindow
{
public:
    virtual ~CShellGameMessageWindow() = default;
    virtual void SetKeys(const std::wstring& titleKey, const std::wstring& messageKey) = 0;
};

// A form that answers every call above and does nothing; it loads its form file as any form does.
class CShellStandInWindow : public qorgame::CGUIForm,
                            public CShellShowWindow,
                            public CShellShowFlagWindow,
                            public CShellShowTwoFlagsWindow,
                            public CShellShowProfileWindow,
                            public CShellMainMenuWindow,
                            public CShellScreenModeWindow,
                            public CShellAchievementNoticeWindow,
                            public CShellGameMessageWindow
{
public:
    void Show() override {}
    void Show(bool) override {}
    void Show(bool, bool) override {}
    void Show(const std::wstring&) override {}
    void SetState(int32_t) override {}
    void OnReopen() override {}
    void StartFadeIn() override {}
    void PrepareIntro() override {}
    void UpdateIntro(float, qorgame::CMouseCursor*) override {}
    void RefreshScreenModeControl() override {}
    void Queue(int32_t) override {}
    bool ShowNext() override { return false; }
    void SetKeys(const std::wstring&, const std::wstring&) override {}
};

// --- The windows' commands and the window makers.
//
// The commands that the menus' buttons fire are bound by the shell when it creates a window (see RegisterWindows in
// Game.h) and nowhere else; a window implements the interface below that its commands call. Each command finds its
// window by name on every call and does nothing when the game object, the window or the interface is missing.

// "EscWindow", the pause window: closing with a choice (0 resume, 1 then the options, 2 then the difficulty, 3 leave
// for the main menu), or closing and then opening another (0 the guide, 1 the tasks, 2 nothing, 3 the achievements,
// 4 the magic machine's scene).
class CShellPauseWindow
{
public:
    virtual ~CShellPauseWindow() = default;
    virtual void CloseWithChoice(int32_t choice) = 0;
    virtual void CloseAndOpen(int32_t which) = 0;
};

// "ExitWindow" (1 leave the game, 0 stay) and "CustomDifficultyWindow" (1 apply the custom settings, 0 not).
class CShellAnswerWindow
{
public:
    virtual ~CShellAnswerWindow() = default;
    virtual void CloseWithAnswer(int32_t answer) = 0;
};

// "SelectHintWindow": the tutorial help on (casual) or off (expert); the window closes and tells the scene.
class CShellHintModeWindow
{
public:
    virtual ~CShellHintModeWindow() = default;
    virtual void SelectHintMode(bool casual) = 0;
};

// "OptionsWindow": apply and close; close without applying (the shell has already put back the volumes and the
// cursor option of the opening); one step through the language list, kept within its ends.
class CShellOptionsWindow
{
public:
    virtual ~CShellOptionsWindow() = default;
    virtual void Apply() = 0;
    virtual void Cancel() = 0;
    virtual void SelectPreviousLanguage() = 0;
    virtual void SelectNextLanguage() = 0;
};

// The makers of the menus' windows, by registered window name. The code of the menus installs one per window it
// builds (main.cpp calls its installers before the game starts); RegisterWindows takes each row's maker from here,
// else a stand-in (CShellStandInWindow; for "ExitWindow" a plain form that cannot open, so a close request still ends
// the program). A maker creates a new window owned by the caller; it is shared with the window factory.
using CShellWindowMaker = qorgame::CFabrikObjectAbstract<qorgame::CGUIForm>;
using ShellWindowMakerTable = std::map<std::wstring, std::shared_ptr<CShellWindowMaker>>;

ShellWindowMakerTable& GetShellWindowMakers();
// Installs the maker of the window of that name, replacing an earlier one; a null maker removes the entry.
void SetShellWindowMaker(const std::wstring& name, std::shared_ptr<CShellWindowMaker> maker);
// The same with a maker of the class T (a window built with its own defaults).
template <class T> void SetShellWindowMaker(const std::wstring& name)
{
    SetShellWindowMaker(name, std::make_shared<qorgame::CBaseFabrikObject<qorgame::CGUIForm, T>>());
}

// "DialogInterface", the in-game panel's dialogue layer: its look (0 balloon with skip, 1 sliding panel, 2 dark bars,
// 3 bars growing in, 4 bars shrinking away), the cue of the running dialogue every frame (an empty text when none),
// the dialogue handed over when it ends or the player clicks, and whether the player asked to end it (true for one
// update). Updated and drawn by the panel every frame while in use. The stand-in does not answer it: the panel
// skips a dialog window without it.
class CShellDialogWindow
{
public:
    virtual ~CShellDialogWindow() = default;
    virtual void SetLook(int32_t look) = 0;
    virtual void ShowCue(const std::wstring& text, int32_t speaker) = 0;
    virtual void TakeDialog(const std::shared_ptr<CDialog>& dialog) = 0;
    virtual bool IsFinished() = 0;
    virtual int32_t Update(float dt, qorgame::CMouseCursor* cursor) = 0;
    virtual bool Render() = 0;
};
