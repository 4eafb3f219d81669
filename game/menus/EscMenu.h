#pragma once
// The pause menu ("EscWindow"): continue, options, difficulty, the strategy guide, tasks, achievements, the magic
// machine's scene or back to the main menu. It never opens another window while it is on screen: every choice first
// plays the shrink, and only when that has ended does the menu open the chosen window (modally, with "EscWindow" as
// its parameter, so that it gives the pause menu back when it closes) or carry out the action, and then close.
// The buttons' commands are bound by the shell and reach the menu through its pause interface. Main thread only.

#include <cstdint>
#include <vector>

#include "interface/BaseWindowAnimation.h"
#include "shell/ShellWindows.h"

namespace qorgame
{

class CEscMenu : public CBaseWindowAnimation, public CShellShowWindow, public CShellPauseWindow
{
public:
    static constexpr const wchar_t* kWindowName = L"EscWindow";
    // Show states.
    static constexpr int32_t kShowStill = 0;
    static constexpr int32_t kShowAppearing = 1;
    static constexpr int32_t kShowDisappearing = -1;
    // Close actions: resume, then the options, then the difficulty choice, back to the main menu; -1 hands over to
    // the follow-up.
    static constexpr int32_t kCloseContinue = 0;
    static constexpr int32_t kCloseOptions = 1;
    static constexpr int32_t kCloseDifficulty = 2;
    static constexpr int32_t kCloseExit = 3;
    static constexpr int32_t kCloseFollowUp = -1;
    // Follow-ups: the guide, the tasks, nothing (the collection), the achievements, the magic machine's scene.
    static constexpr int32_t kFollowGuide = 0;
    static constexpr int32_t kFollowTasks = 1;
    static constexpr int32_t kFollowCollection = 2;
    static constexpr int32_t kFollowAchievements = 3;
    static constexpr int32_t kFollowMagicMachine = 4;
    static constexpr int32_t kFollowNone = -1;
    static constexpr const wchar_t* kMagicMachineScene = L"e8back_mm.xml";
    // Where the pointer goes when the gamepad takes over.
    static constexpr float kPadPointerHeight = 350.0f;

    using FocusGrid = std::vector<std::vector<CGUIBaseObject*>>;

    CEscMenu() = default;
    ~CEscMenu() override = default;

    // One step of the grow or the shrink; the end of the shrink runs the chosen follow-up and closes the window.
    virtual void UpdateShowAnimation(float dt);
    // Directions move the focus over the grid (held ones repeat), A releases the focused widgets, button 5 leaves
    // gamepad mode. B is the base's way out, with Escape.
    virtual void HandleGamepad(float dt, CMouseCursor* cursor);
    // Placed at the grow's start, the open sound, decorations on, dim and form clear, no close action. True.
    virtual bool Open();
    // State cleared, back at the origin, still. True.
    virtual bool Reset();
    // The shrink starts with the close sound; the action runs when it has ended. True.
    virtual bool Close(int32_t closeAction);
    // Remembers the follow-up and closes with -1.
    void CloseAndOpen(int32_t followUp) override;

    // Animating: the animation and the decorations without a cursor, 0. Still: the gamepad, then the widgets and the
    // base's Escape and B; the widgets' result.
    int32_t Update(float dt, CMouseCursor* cursor) override;
    // The dim and the form while visible; true.
    bool Render() override;

    // The shell's opening.
    void Show() override { Open(); }
    using CBaseWindowAnimation::Show;
    // The shell's closing with a choice.
    void CloseWithChoice(int32_t choice) override { Close(choice); }

    int32_t GetShowState() const { return m_showState; }
    float GetShowPhase() const { return m_showPhase; }
    int32_t GetFollowUp() const { return m_followUp; }
    int32_t GetCloseAction() const { return m_closeAction; }
    bool GetGamepadMode() const { return m_gamepadMode != 0; }
    float GetRepeatTimer() const { return m_repeatTimer; }

protected:
    // The base's loading; still.
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CBaseWindowAnimation::LoadProperty;

    // Escape and B go back to the game (the shell's "EscBCContinue") while the menu stands still.
    bool TakesEscape() const override { return m_showState == kShowStill; }
    bool TakesPadBack() const override { return m_showState == kShowStill; }
    void CloseByEscape() override;
    // The follow-up or the action, then the window closes. Windows open and close only with a game object.
    void RunEndSteps();
    // The focus moves by the steps over the grid.
    void MoveFocus(int32_t rowStep, int32_t columnStep);

    int32_t m_showState = kShowStill;
    float m_showPhase = 0.0f;
    int32_t m_followUp = kFollowNone;
    // Widgets of the form, not owned. Nothing enters them: the menu's buttons are not chosen by the gamepad.
    FocusGrid m_focusGrid;
    float m_repeatTimer = 0.0f;
    uint8_t m_gamepadMode = 0;
    int32_t m_closeAction = kCloseContinue;
};

} // namespace qorgame
