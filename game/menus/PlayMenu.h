#pragma once
// The play menu ("PlayWindow"): continue or start the main game, play the bonus part once it is open, or start a
// part over (the two start-over buttons carry the shell's commands). Opened from the extras it offers the two
// collection runs instead. It only fades; choosing a game fades the whole screen to dark over half a second and
// then asks the game object to enter the game. Mouse, Escape and gamepad. Main thread only.

#include <cstdint>

#include "interface/BaseWindowAnimation.h"
#include "shell/ShellWindows.h"

namespace qorgame
{

class CPlayMenu : public CBaseWindowAnimation, public CShellShowFlagWindow
{
public:
    static constexpr const wchar_t* kWindowName = L"PlayWindow";
    // Show states.
    static constexpr int32_t kShowStill = 0;
    static constexpr int32_t kShowAppearing = 1;
    static constexpr int32_t kShowDisappearing = -1;
    static constexpr int32_t kShowFadingToDark = -2;
    // Close modes: just close, enter the game, back to the game's state machine (the main menu).
    static constexpr int32_t kCloseOnly = 0;
    static constexpr int32_t kCloseEnterGame = 1;
    static constexpr int32_t kCloseToMainMenu = 2;
    // The dimmed bonus caption keeps this share of the window's alpha.
    static constexpr float kDimmedCaptionShare = 0.55f;
    static constexpr float kHighlightAlpha = 0.56f;
    // Where the pointer goes when the gamepad takes over.
    static constexpr float kPadPointerHeight = 350.0f;

    CPlayMenu() = default;
    ~CPlayMenu() override = default;

    // One step of the fade: appearing, disappearing (closed by name at its end) or the fade to dark (the game
    // entered at its end). Any other state becomes still.
    virtual void UpdateShowAnimation(float dt);
    // Focus moves between the buttons, A acts on the focused one (B is the base's way out, with Escape).
    virtual void HandleGamepad(float dt, CMouseCursor* cursor);
    // Visible, the buttons of the mode shown (the collection runs when fromExtras), the bonus lock and the start-over
    // buttons from the profile, the appear fade started. True.
    virtual bool Open(bool fromExtras);
    // Mode 1 or 2 fades the screen to dark, anything else fades the window out with the close sound. True.
    virtual bool Close(int32_t mode);

    // Hidden: 0. Cheat mode: U opens the bonus part and reopens the window. Animating: the fade and the decorations
    // without a cursor, 0. Still: the gamepad, the buttons, the widgets and the base's Escape and B; the widgets'
    // result.
    int32_t Update(float dt, CMouseCursor* cursor) override;
    // The dim and the form while visible; true.
    bool Render() override;
    // The child links and the decorations are dropped with the form's children.
    bool Release(int32_t mode) override;
    // Only the window's own flag: the children keep what the mode gave them.
    void SetVisible(bool visible) override;

    // The shell's opening: the flag is true from the extras.
    void Show(bool fromExtras) override { Open(fromExtras); }
    using CBaseWindowAnimation::Show;

    int32_t GetShowState() const { return m_showState; }
    float GetShowPhase() const { return m_showPhase; }
    bool IsFromExtras() const { return m_fromExtras; }
    int32_t GetCloseMode() const { return m_closeMode; }

protected:
    // The base's loading, then the children by name; hidden.
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CBaseWindowAnimation::LoadProperty;
    // Escape and B close the window while it stands still, not in the frame a choice started the way out.
    bool TakesEscape() const override { return m_showState == kShowStill; }
    bool TakesPadBack() const override { return m_showState == kShowStill; }
    void CloseByEscape() override { Close(kCloseOnly); }

    // The main game: through the difficulty choice when a new game waits for it (this window stays still
    // beneath), else slot 0 and the game entered.
    void ChooseMainGame();
    void ChooseBonus();
    // A collection run of slot 3 or 4 from step "Step_002".
    void ChooseCollectionRun(int32_t slot);
    // The extras' two buttons are both there and the main-game run is shown.
    bool CollectionButtonsShown();
    // Focus on `focused` alone among the four buttons of the normal mode.
    void FocusNormal(CGUIBaseObject* focused);

    // Children of the form, not owned; any may be missing.
    CGUIBaseObject* m_pBGame = nullptr;
    CGUIBaseObject* m_pBBonus = nullptr;
    CGUIBaseObject* m_pBGameCollection = nullptr;
    CGUIBaseObject* m_pBBonusCollection = nullptr;
    CGUIBaseObject* m_pBClose = nullptr;
    CGUIBaseObject* m_pBStartNewSE = nullptr;
    CGUIBaseObject* m_pBStartNewCE = nullptr;
    CGUIBaseObject* m_pBonusImage = nullptr;
    CGUIBaseObject* m_pTextBonus = nullptr;
    CGUIBaseObject* m_pTextBonusDis = nullptr;
    int32_t m_showState = kShowStill;
    float m_showPhase = 0.0f;
    bool m_fromExtras = false;
    float m_padRepeat = 0.0f;
    int32_t m_closeMode = kCloseOnly;
};

} // namespace qorgame
