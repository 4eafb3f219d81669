#pragma once
// What the small one-click windows on the animated base share: the show animation with the window's offsets and
// its registered name, the state codes (1 appearing, 0 still, -1 disappearing), the OK button "BOk" and the shared
// bodies of loading, closing and the per-frame update. A window gives its name and offsets, and what happens when
// its disappear animation ends. Main thread only.

#include <cstdint>
#include <string>

#include "interface/BaseWindowAnimation.h"
#include "interface/ShowAnimation.h"

namespace qorgame
{

class COkNoticeWindow : public CBaseWindowAnimation
{
public:
    static constexpr int32_t kShowStill = 0;
    static constexpr int32_t kShowAppearing = 1;
    static constexpr int32_t kShowDisappearing = -1;

    // One step of the show animation. Appearing: at its end the window stands still and the feathers are released.
    // Disappearing: at its end the window hides, runs its end action and asks the game object to close its name.
    // Any other state becomes still.
    virtual void UpdateShowAnimation(float dt);

    const std::wstring& GetWindowName() const { return m_windowName; }
    int32_t GetShowState() const { return m_showState; }
    float GetShowPhase() const { return m_showPhase; }

protected:
    COkNoticeWindow(const wchar_t* windowName, const SShowAnimationConstants& show);

    // The base's loading, the child "BOk", state still, hidden; the base's result.
    bool OkNoticeLoadProperty(TiXmlElement* element, bool root, uint32_t flags);
    // The common opening: states cleared, phase 0, appearing, the open sound, visible, the first step (which
    // places a moving window at its start offset), decorations started, alpha 0.
    void OkNoticeOpen();
    // The disappear animation starts: states cleared, phase 0, the close sound, decorations stopped. True.
    bool OkNoticeClose();
    // Hidden: 0. Animating: the animation and the decorations without a cursor, 0. Still: "BOk" takes the cursor
    // and its click closes the window; then the widgets with the cursor, whose result is answered.
    int32_t OkNoticeUpdate(float dt, CMouseCursor* cursor);
    // While appearing or disappearing: one animation step and the decorations without a cursor (the buttons get
    // no input); true when the frame was taken so.
    bool UpdateWhileAnimating(float dt);
    // "BOk" took the cursor this frame and reported a click (its state is cleared).
    bool UpdateOkButton(float dt, CMouseCursor* cursor);
    // Runs when the disappear animation has ended, after the window hid and before it is closed by name.
    virtual void OnDisappearEnd() {}

    std::wstring m_windowName;
    SShowAnimationConstants m_showConstants;
    CGUIBaseObject* m_pBOk = nullptr; // a child of the form, not owned
    int32_t m_showState = kShowStill;
    float m_showPhase = 0.0f;

private:
    void ApplyShowStep(const SShowAnimationStep& step);
};

// The keys and pad buttons the message windows answer, and the game shell's cheat skip mode.
bool WindowEscapePressed();             // Escape went down this frame
bool WindowPadReleased(uint8_t button); // kWindowPadAccept (A), kWindowPadBack (B)
constexpr uint8_t kWindowPadAccept = 1;
constexpr uint8_t kWindowPadBack = 2;
bool WindowSkipMode();                  // the cheat skip mode value is not 0
// Plays one of the window sounds through the game's sound system.
void PlayWindowSound(const wchar_t* name);
// The label's text; nothing for a null label.
void SetWindowLabelText(CGUIBaseObject* label, const wchar_t* text);
// The text of a group and a name from the text manager, empty when the manager has none.
std::wstring WindowText(const std::wstring& group, const std::wstring& name);

// Constants of a window that only scales and fades.
SShowAnimationConstants NoticeStandingShow();
// Constants of a window that flies in from `start` and out to `end` (X and Z of the interface plane).
SShowAnimationConstants NoticeFlyingShow(float startX, float startZ, float endX, float endZ);

} // namespace qorgame
