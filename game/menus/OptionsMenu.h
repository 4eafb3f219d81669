#pragma once
// The options window ("OptionsWindow"): four volume sliders that act while they move (on the sounds and on the
// videos), the system cursor, full screen or window, the interface language (two arrows with the language's icon,
// and a list of language pictures) and the way to the credits. Volumes and the cursor option act at once and Cancel
// puts them back; full screen and language act only on Apply, and the screen mode changes only after the window
// has gone, so the window is never drawn into a device being re-created. Opened from the pause menu, the pause menu
// comes back when it closes. The buttons' commands are bound by the shell; this window answers them. Mouse, Escape
// and gamepad. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "interface/BaseWindowAnimation.h"
#include "objects/GeometryMath.h"
#include "render/BaseRenderSystem.h"
#include "shell/ShellWindows.h"

namespace qorgame
{
class CGUICheckBox;
class CGUIListBox;
class CGUISlayder;

// Whether Apply's parameters need the screen made again: a switch between window and full screen, or full screen
// at another size. A window of another size never does (the window follows the desktop on its own).
bool OptionsScreenChangeNeeded(const qorcore::SDevInitParams& current, const qorcore::SDevInitParams& wanted);
// The render system's orientation into the parameters; a portrait one (neither bit 0 nor bit 2) turns the size.
void OptionsTurnForOrientation(qorcore::SDevInitParams& params, uint32_t orientation);
// A configured language code goes into a texture's file name: one with a path separator or a ".." is refused.
bool OptionsLanguageCodeUsable(const std::wstring& code);

class COptionsMenu : public CBaseWindowAnimation,
                     public CShellShowFlagWindow,
                     public CShellOptionsWindow,
                     public CShellScreenModeWindow
{
public:
    static constexpr const wchar_t* kWindowName = L"OptionsWindow";
    // Show states.
    static constexpr int32_t kShowStill = 0;
    static constexpr int32_t kShowAppearing = 1;
    static constexpr int32_t kShowDisappearing = -1;
    // Close actions.
    static constexpr int32_t kCloseCancel = 0;
    static constexpr int32_t kCloseApply = 1;
    // Volume types of the sound and video services.
    static constexpr int kVolumeSound = 0;
    static constexpr int kVolumeMusic = 1;
    static constexpr int kVolumeEffect = 2;
    static constexpr int kVolumeVoiceover = 3;
    // The locked full-screen box is drawn at half alpha.
    static constexpr float kLockedBoxAlpha = 0.5f;
    // The key that cancels besides Escape (no desktop keyboard sends it).
    static constexpr uint8_t kCancelKeyExtra = 210;

    COptionsMenu() = default;
    ~COptionsMenu() override;
    COptionsMenu(const COptionsMenu&) = delete;
    COptionsMenu& operator=(const COptionsMenu&) = delete;

    // One step of the appear or disappear animation; the end of the disappear animation gives the pause menu back
    // (when opened from it), closes the window and, after Apply, changes the screen mode.
    virtual void UpdateShowAnimation(float dt);
    // Focus down the sliders, the two language arrows together and the bottom row Apply, Credits, Cancel; A acts
    // on the focused button (B is the base's way out, with Escape). Runs while the window animates too, but starts no
    // command then.
    virtual void HandleGamepad(float dt, CMouseCursor* cursor);
    // Each arrow enabled while there is a language on its side.
    virtual void UpdateLanguageArrows();
    // Without a windowed mode the box is locked checked; otherwise it shows the chosen flag.
    virtual void UpdateFullScreenBox();
    // Starts the disappear animation and writes the four live volumes into the user settings. True.
    virtual bool Close(int32_t action);

    // fromPauseMenu 1: opened from the pause menu. True.
    virtual bool Open(int32_t fromPauseMenu);
    // The shell's refresh when the application comes back while the window is open.
    void UnPause() override;
    // The language of the arrows becomes the current one (none when it is not configured).
    void SelectCurrentLanguage();

    int32_t Update(float dt, CMouseCursor* cursor) override;
    bool Render() override;
    bool ReInit() override;
    bool Release(int32_t mode) override;

    // The shell's interfaces.
    void Show(bool fromPauseMenu) override { Open(fromPauseMenu ? 1 : 0); }
    using CBaseWindowAnimation::Show;
    void Apply() override;
    // The window's share of Cancel; the shell has put the volumes and the cursor option back already.
    void Cancel() override;
    void SelectPreviousLanguage() override;
    void SelectNextLanguage() override;
    void RefreshScreenModeControl() override { UnPause(); }

    int32_t GetShowState() const { return m_showState; }
    int32_t GetCloseAction() const { return m_closeAction; }
    int32_t GetOpenedFrom() const { return m_openedFrom; }
    const Vec3f& GetOpenFrom() const { return m_openFrom; }
    const Vec3f& GetCloseTo() const { return m_closeTo; }
    const std::vector<std::wstring>& GetLanguages() const { return m_languages; }
    int32_t GetLanguageIndex() const { return m_languageIndex; }
    // The position in the languages of each line of the language list.
    const std::vector<int32_t>& GetLanguageLines() const { return m_languageLines; }
    CStaticObject3D* GetLanguageIcon(size_t index) const
    {
        return index < m_languageIcons.size() ? m_languageIcons[index].get() : nullptr;
    }

protected:
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CBaseWindowAnimation::LoadProperty;
    // Escape and B run the Cancel command ("OptionsBCCancel") while the window stands still; so does the extra cancel
    // key. A cancel puts back what the sliders and boxes changed, so nothing reads them after it in that frame.
    bool TakesEscape() const override { return m_showState == kShowStill; }
    bool TakesPadBack() const override { return m_showState == kShowStill; }
    void CloseByEscape() override;

    // What reaches the application; tests put recorders in their place.
    virtual void SwitchLanguage(const std::wstring& code);
    virtual bool HasApplication();
    // Completes the parameters for their mode and makes the window and the device again.
    virtual void ReInitScreen(qorcore::SDevInitParams& params);

    // The screen-mode change at the end of the disappear animation after Apply; true when it ran.
    bool ChangeScreenMode();
    void ApplyAnimationFrame(float scale, const Vec3f& position, float alpha);
    // The live volumes from the sliders, each change applied at once.
    void ReadSliders();
    void RunCommand(const wchar_t* command);

    int32_t m_showState = kShowStill;
    float m_showPhase = 0.0f;
    CGUISlayder* m_musicSlider = nullptr;
    CGUISlayder* m_soundSlider = nullptr;
    CGUISlayder* m_effectSlider = nullptr;
    CGUISlayder* m_voiceSlider = nullptr;
    std::vector<std::unique_ptr<CStaticObject3D>> m_languageIcons;
    CGUIBaseObject* m_applyButton = nullptr;
    CGUIBaseObject* m_cancelButton = nullptr;
    CGUIBaseObject* m_creditsButton = nullptr;
    float m_repeatTimer = 0.0f;
    std::vector<CGUISlayder*> m_sliderChain;
    Vec3f m_openFrom{0.0f, 0.0f, 0.0f};
    Vec3f m_closeTo{0.0f, 0.0f, 0.0f};
    int32_t m_closeAction = kCloseCancel;
    int32_t m_openedFrom = 0;
    CGUIBaseObject* m_langMinusButton = nullptr;
    CGUIBaseObject* m_langPlusButton = nullptr;
    CGUICheckBox* m_fullScreenBox = nullptr;
    CGUICheckBox* m_cursorBox = nullptr;
    CGUIListBox* m_languageList = nullptr;
    std::vector<std::wstring> m_languages;
    int32_t m_languageIndex = -1;
    // The list shows only the languages that have a picture, so its lines are mapped to the languages.
    std::vector<int32_t> m_languageLines;
};

} // namespace qorgame
