#pragma once
// The title screen and main menu ("MainMenuWindow"). After loading it shows a start screen that waits for a click or
// a key, then plays the intro video with its voice-over and timed caption lines, then cross-fades into the animated
// scene with the logo, its glint, the greeting and the menu buttons. Back from the game it appears at once and fades
// the game's dark overlay out. It binds its own button commands when it is made. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/GUIForm.h"
#include "render/Texture.h"
#include "shell/ShellWindows.h"
#include "text/TextManager.h"

class TiXmlElement;
class CRolikInterfaceMenu;

namespace qorgame
{
class CMainMenuAnim;
class CStaticObject3D;
class CVideoObject3D;

class CMainMenu : public CGUIForm, public CShellMainMenuWindow
{
public:
    static constexpr const wchar_t* kWindowName = L"MainMenuWindow";
    // States: constructed, start screen, start screen fading, intro, cross-fade, scene starting, menu.
    static constexpr int32_t kStateConstructed = -1;
    static constexpr int32_t kStateStartScreen = 0;
    static constexpr int32_t kStateStartFading = 2;
    static constexpr int32_t kStateIntro = 3;
    static constexpr int32_t kStateCrossFade = 4;
    static constexpr int32_t kStateSceneStarting = 5;
    static constexpr int32_t kStateMenu = 6;
    // The intro's timeline in seconds from the click that ended the start screen.
    static constexpr float kIntroVideoStart = 0.83f;
    static constexpr float kIntroFadeStart = 4.93f;
    static constexpr float kIntroEnd = 5.93f;
    static constexpr float kIntroSkipTo = 6.93f;
    // The key that asks to leave the game from the menu.
    static constexpr uint8_t kExitKey = 210;

    // A start-screen piece; the two moves are read and kept, nothing uses them.
    struct SLoaderComponent
    {
        std::unique_ptr<CStaticObject3D> model;
        bool textScale = false;
        float zMove = 1.0f;
        float xMove = 0.0f;
    };
    // One caption line of the intro, shown while time1 < t < time2.
    struct SRolikText
    {
        std::wstring text;
        SInitInfoKeyText key;
        float time1 = 0.0f;
        float time2 = 0.0f;
        bool endFlag = false;
    };

    // Binds the nine commands of the menu's buttons.
    CMainMenu();
    ~CMainMenu() override;

    // The form, the two intro clips, the logo and its glint, the glint's line texture (its absence fails the load,
    // logged) and the scene; then Init.
    bool Load(const wchar_t* path, uint32_t flags) override;
    using CGUIForm::Load;
    bool Load(uint32_t flags) override;
    bool UnLoad(uint32_t flags) override;
    bool Render() override;
    int32_t Update(float dt, CMouseCursor* cursor) override;
    bool Release(int32_t flags) override;
    void ReLoadTexts() override;
    // The buttons and the player's name go to the bottom edge of the screen.
    virtual void Init();

    virtual void UpdateGamepad(float dt, CMouseCursor* cursor);
    void PrepareIntro() override;
    void UpdateIntro(float dt, CMouseCursor* cursor) override;
    virtual void UpdateButtonFloat(float dt);
    virtual void FloatButton(const wchar_t* name, float dt);
    virtual void PauseSceneVideos();
    virtual void ResumeSceneVideos();
    void SetState(int32_t state) override { m_state = state; }
    void OnReopen() override;
    virtual void UpdateGreeting();
    virtual void ForwardConsoleCommand();
    virtual void SendSceneCommand(const std::vector<std::wstring>& words);
    virtual bool GetConsoleCommand(std::wstring& out);
    void StartFadeIn() override;
    virtual void UpdateFade(float dt);

    // "MainBCPlay": a first start names the profile, then the difficulty choice or the play menu.
    static void Play();

    int32_t GetState() const { return m_state; }
    float GetIntroTime() const { return m_introTime; }
    float GetGlintTime() const { return m_glintTime; }
    int32_t GetCurrentText() const { return m_currentText; }
    int32_t GetFadeState() const { return m_fadeState; }
    float GetFadeValue() const { return m_fadeValue; }
    const std::vector<SRolikText>& GetCaptionLines() const { return m_videoTexts; }
    const std::vector<SLoaderComponent>& GetComponents() const { return m_components; }
    const std::wstring& GetVoiceoverName() const { return m_voiceoverName; }
    CVideoObject3D* GetVideo() const { return m_video; }
    CMainMenuAnim* GetScene() const { return m_scene.get(); }

protected:
    // The start-screen pieces and the intro's voice-over and caption lines, after the base form's widgets.
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CGUIForm::LoadProperty;

    // Where the scene and the videos come from; the tests give recording ones.
    virtual std::unique_ptr<CMainMenuAnim> NewScene();
    virtual std::unique_ptr<CVideoObject3D> NewVideo();

    // The caption window by name, held while the menu is open.
    void TakeCaptionWindow();
    // The scene is advanced one second, its click handling switched on, and the buttons float.
    void AdvanceSceneOneSecond(float dt, CMouseCursor* cursor);
    void SkipIntro(float dt, CMouseCursor* cursor);
    void EndIntro();
    void UpdateCaption(float dt, CMouseCursor* cursor);
    void DrawComponent(SLoaderComponent& component, float alpha);
    void RenderLogo();
    void DeleteVideos();

    std::vector<SLoaderComponent> m_components;
    std::vector<SRolikText> m_videoTexts;
    int32_t m_currentText = -1;
    std::wstring m_voiceoverName;
    bool m_showComponents = true;
    std::unique_ptr<CStaticObject3D> m_logo;
    std::unique_ptr<CStaticObject3D> m_logoGlint;
    // One of the two below, not owned separately.
    CVideoObject3D* m_video = nullptr;
    std::unique_ptr<CVideoObject3D> m_videoBig;
    std::unique_ptr<CVideoObject3D> m_videoSmall;
    bool m_skipLatch = false;
    float m_introTime = 0.0f;
    float m_componentsTime = 0.0f;
    float m_glintTime = 0.0f;
    qorcore::CTexture m_startLine;
    int32_t m_state = kStateConstructed;
    std::unique_ptr<CMainMenuAnim> m_scene;
    // Focus targets of the gamepad; left empty, so a direction only hands the pad interface control.
    std::array<CGUIBaseObject*, 3> m_padFocus{};
    float m_padRepeat = 0.0f;
    std::shared_ptr<CRolikInterfaceMenu> m_captionWindow;
    int32_t m_fadeState = 0;
    float m_fadeValue = 0.0f;
};

} // namespace qorgame
