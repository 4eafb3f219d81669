#pragma once
// What the game object calls on a window when it opens it, and the few other calls it makes on windows by name.
// The menus and pop-ups sit above the shell, so the shell declares one small interface per shape of call; a window
// class implements the ones its name needs. A registered window whose object does not implement the interface of
// its name cannot be opened (the opening fails without a message), just as a window of another class could not.
// CShellStandInWindow implements them all and does nothing, so the game runs before the real windows exist.
// Main thread only.

#include <cstdint>
#include <string>

#include "gui/GUIForm.h"

namespace qorgame
{
class CMouseCursor;
}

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
};

// A form that answers every call above and does nothing; it loads its form file as any form does.
class CShellStandInWindow : public qorgame::CGUIForm,
                            public CShellShowWindow,
                            public CShellShowFlagWindow,
                            public CShellShowTwoFlagsWindow,
                            public CShellShowProfileWindow,
                            public CShellMainMenuWindow,
                            public CShellScreenModeWindow,
                            public CShellAchievementNoticeWindow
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
};
