#pragma once
// The difficulty choice ("SelectDifficultyWindow"): casual, medium, expert or the player's own custom setting. The
// chosen preset is copied into the profile, where the panel and the scenes read it. Opened from the pause menu it
// changes the running game's difficulty and disappears, and the pause menu comes back however it closes; opened on
// the way to a new game an apply fades the screen to dark and enters the game. Picking custom opens the custom editor
// above it, which edits the custom preset here. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "interface/BaseWindowAnimation.h"
#include "objects/GeometryMath.h"
#include "saves/InfoPlayer.h"
#include "shell/ShellWindows.h"

namespace qorgame
{
class CGUILabel;

// The analytics text of a difficulty record, formatted into the caller's buffer (cut to its size, always ended).
// The number of characters the whole text needs, as snprintf answers.
int FormatDifficultyAnalytics(const SDifficultyInfo& record, char* buffer, size_t size);

class CSelectDifficultyMenu : public CBaseWindowAnimation, public CShellShowTwoFlagsWindow
{
public:
    static constexpr const wchar_t* kWindowName = L"SelectDifficultyWindow";
    static constexpr const wchar_t* kTextGroup = L"k_select_difficulty_menu";
    // Show states.
    static constexpr int32_t kShowStill = 0;
    static constexpr int32_t kShowAppearing = 1;
    static constexpr int32_t kShowDisappearing = -1;
    static constexpr int32_t kShowFadingToDark = -2;
    // Preset indices.
    static constexpr int32_t kCasual = 0;
    static constexpr int32_t kMedium = 1;
    static constexpr int32_t kExpert = 2;
    static constexpr int32_t kCustom = 3;
    static constexpr int32_t kPresetCount = 4;
    static constexpr float kPadPointerHeight = 350.0f;
    static constexpr const wchar_t* kPauseMenu = L"EscWindow";

    // One preset's button: the button and its glow are the form's children; the two labels are clones of the
    // form's label templates, owned here, placed at the button and moved with the window.
    class SButton
    {
    public:
        SButton() = default;
        virtual ~SButton();
        SButton(const SButton&) = delete;
        SButton& operator=(const SButton&) = delete;

        virtual void Init(const std::wstring& name, CGUIBaseObject* button, CGUIBaseObject* glow,
                          CGUIBaseObject* titleTemplate, CGUIBaseObject* textTemplate);
        virtual void SetAlpha(float alpha);
        virtual void SetScale(float scaleX, float scaleZ);
        // Each label at its saved place scaled about the origin, then offset (offsetY is not used).
        virtual void Place(float offsetX, float offsetY, float offsetZ, float scaleX, float scaleZ);
        virtual void Render();
        virtual void ReloadTexts();
        // Each label to the button's current X and Z, then re-laid out.
        virtual void Reposition();
        void ReleaseLabels();
        // The level's title and text, in the current language, on its two labels.
        void ShowLevelTexts();

        CGUIBaseObject* button = nullptr;
        CGUIBaseObject* glow = nullptr;
        std::unique_ptr<CGUILabel> title;
        std::unique_ptr<CGUILabel> text;
        std::wstring name;
    };

    CSelectDifficultyMenu();
    ~CSelectDifficultyMenu() override;

    virtual void UpdateShowAnimation(float dt);
    // Down through the four presets and then "BApply", up the other way; A applies (or opens the editor on custom).
    // B is the base's way out, with Escape.
    virtual void HandleGamepad(float dt, CMouseCursor* cursor);
    // The profile's choice selected (casual when none), the custom preset taken from the profile when it is custom,
    // else reset to the expert values; the appear animation started. True.
    virtual bool Open(bool fromPauseMenu, bool startsGame);
    // Mode 1 on the way to a new game fades to dark; anything else disappears. True.
    virtual bool Close(int32_t mode);
    // Only the selected preset's glow is shown.
    virtual void RefreshSelection();
    virtual void SetCustomPreset(const SDifficultyInfo& preset);
    // The preset of that index; the casual one for an index outside 0 to 3.
    virtual SDifficultyInfo GetPreset(int32_t index);
    // The selection stored into the profile, the panel told, the window closed with mode 1.
    virtual void Apply();
    virtual void ReleaseLabels(int32_t mode);

    int32_t Update(float dt, CMouseCursor* cursor) override;
    bool Render() override;
    bool ReInit() override;
    void ReLoadTexts() override;
    bool Release(int32_t mode) override;

    void Show(bool fromPauseMenu, bool startsGame) override { Open(fromPauseMenu, startsGame); }
    using CBaseWindowAnimation::Show;

    int32_t GetShowState() const { return m_showState; }
    int32_t GetSelected() const { return m_selected; }
    int32_t GetCloseMode() const { return m_closeMode; }
    bool StartsGame() const { return m_startsGame; }
    const Vec3f& GetStartOffset() const { return m_startOffset; }
    const Vec3f& GetEndOffset() const { return m_endOffset; }
    const SButton& GetButton(int32_t index) const { return m_buttons[index]; }
    // The text of the last analytics event (the holder sends nothing).
    const std::string& GetLastAnalytics() const { return m_lastAnalytics; }

protected:
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CBaseWindowAnimation::LoadProperty;

    void ApplyAnimationFrame(float scale, const Vec3f& position, float alpha);
    // Escape and B close without applying, only while the window stands still: in the frame an A or a click on
    // BApply applied, the apply's way out (into a new game, or back to the pause menu with the choice made) stands.
    bool TakesEscape() const override { return m_showState == kShowStill; }
    bool TakesPadBack() const override { return m_showState == kShowStill; }
    void CloseByEscape() override { Close(0); }
    // BApply, then the levels' buttons, read before the base takes Escape.
    void TakeWidgetEvents() override;

    SButton m_buttons[kPresetCount];
    CGUIBaseObject* m_pBApply = nullptr;
    CGUIBaseObject* m_pNameTemplate = nullptr;
    CGUIBaseObject* m_pTextTemplate = nullptr;
    int32_t m_showState = kShowStill;
    float m_showPhase = 0.0f;
    float m_padRepeat = 0.0f;
    Vec3f m_startOffset{0.0f, 0.0f, 0.0f};
    Vec3f m_endOffset{0.0f, 0.0f, 0.0f};
    bool m_startsGame = false;
    bool m_fromPauseMenu = false;
    int32_t m_selected = 0;
    int32_t m_closeMode = 0;
    SDifficultyInfo m_presets[kPresetCount];
    std::string m_lastAnalytics;
};

} // namespace qorgame
