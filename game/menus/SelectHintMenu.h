#pragma once
// The tutorial's hint-mode question ("SelectHintWindow"): casual keeps the tutorial messages on, expert switches them
// off. The answer goes into the profile's difficulty record, the panel takes the record again and the tutorial scene
// drops the question's trigger and reloads its hints. The two answer buttons fire the shell's commands, which reach
// this window by name. Main thread only.

#include <cstdint>

#include "interface/BaseWindowAnimation.h"
#include "shell/ShellWindows.h"

namespace qorgame
{

class CSelectHintMenu : public CBaseWindowAnimation, public CShellShowWindow, public CShellHintModeWindow
{
public:
    static constexpr const wchar_t* kWindowName = L"SelectHintWindow";
    static constexpr const wchar_t* kDropTriggerAction = L"a_delete_select_hint_menu_e8tutorial";
    static constexpr const wchar_t* kReloadHintsAction = L"a_reload_hint_e8b1tutorial";
    static constexpr int32_t kShowStill = 0;
    static constexpr int32_t kShowAppearing = 1;
    static constexpr int32_t kShowDisappearing = -1;
    static constexpr float kPadPointerHeight = 350.0f;

    CSelectHintMenu() = default;
    ~CSelectHintMenu() override = default;

    virtual void UpdateShowAnimation(float dt);
    // A direction takes interface control and moves the pointer, in every frame one is taken.
    virtual void HandleGamepad(float dt, CMouseCursor* cursor);
    // Slides in from above the screen's centre. True.
    virtual bool Open();
    // Leaves toward the left from full size, whatever the appear animation had reached. True.
    virtual bool Close();

    // Hidden: 0. Animating: the animation only, no cursor. Still: the skip mode answers expert at once; otherwise
    // the widgets and the gamepad.
    int32_t Update(float dt, CMouseCursor* cursor) override;

    void Show() override { Open(); }
    using CBaseWindowAnimation::Show;
    // The answer: the tutorial byte written, this window closing, the panel told, the scene's two actions run.
    void SelectHintMode(bool casual) override;

    int32_t GetShowState() const { return m_showState; }

protected:
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CBaseWindowAnimation::LoadProperty;

    int32_t m_showState = kShowStill;
    float m_showPhase = 0.0f;
};

} // namespace qorgame
