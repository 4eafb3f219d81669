#pragma once
// The layer drawn over video cut-scenes and over the main menu's background video, registered as "RolikInterface":
// the video's timed lines in a thought balloon, a skip button, and a dark overlay that fades the screen to black
// over one second when the cut-scene is skipped or ends. It lives for the whole run and is handed from cut-scene
// to cut-scene; each one starts it afresh, feeds it its current line every frame, updates it and draws it.
//
// The closing fade counts from 0 up past 1; once it is above 1 the screen is dark, the balloon closes and the
// cut-scene object may end. The cut-scene object (scene folder) reaches the window through its link, which the
// window answers with GetSceneLink. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "gui/GUIForm.h"
#include "scene/BaseRolik.h"

namespace qorgame
{
class CMislya;
class CMouseCursor;
class CStaticObject3D;
} // namespace qorgame

class CRolikInterfaceMenu : public qorgame::CGUIForm
{
public:
    static constexpr const wchar_t* kDimModelFile = L"dialog_interface.qorm";
    static constexpr const wchar_t* kDimModelName = L"s_globaldark";
    // The skip caption's group when the cut-scene names none.
    static constexpr const wchar_t* kDefaultSkipGroup = L"Video";
    // The caption's key within the group when the cut-scene's own key has no text.
    static constexpr const wchar_t* kFallbackSkipKey = L"skip";
    // The cut-scene-skipped marks of the profile's tip flags: main game, bonus chapter.
    static constexpr size_t kSkippedMarkPart0 = 4;
    static constexpr size_t kSkippedMarkPart1 = 5;

    CRolikInterfaceMenu();
    CRolikInterfaceMenu(const CRolikInterfaceMenu&) = delete;
    CRolikInterfaceMenu& operator=(const CRolikInterfaceMenu&) = delete;
    ~CRolikInterfaceMenu() override;

    using CGUIForm::Load;
    // The form, its skip button, the dim overlay (none when its model does not load), the skip button's place.
    // The form's own result.
    bool Load(const wchar_t* file, uint32_t flags) override;
    // 1 when the cut-scene is to be skipped in this frame (the player's press or the developer skip), else 0. The
    // closing fade advances; while it runs the skip button takes no input.
    int32_t Update(float dt, qorgame::CMouseCursor* cursor) override;
    // The overlay while closing, the skip button, the balloon; true.
    bool Render() override;
    bool ReInit() override;
    // The skip button to its screen edges; true.
    bool ReInitChangeFov() override;
    void ReLoadTexts() override;
    bool Release(int32_t mode) override;

    // The skip caption from the cut-scene's group and key; nothing without a skip button or a key.
    virtual void UpdateSkipCaption();
    // Render without the overlay and without closing the balloon; the fade itself is left as it was. True.
    virtual bool RenderWithoutDim();

    // Prepares the window for a new cut-scene whose skip caption is (group, key).
    void Start(const std::wstring& group, const std::wstring& key);
    // A new line, or an empty text to close the balloon; the same line again changes nothing. A trailer line
    // shows only once the game has been completed.
    void SetText(const std::wstring& text, bool trailer);
    // Starts the closing fade unless it runs already.
    void StartClosing();
    // The screen has gone dark: the closing fade is above 1.
    bool IsDark() const { return m_fFade > 1.0f; }

    // The window as the cut-scene object drives it; it shares the window's life. Null for a null window.
    static std::shared_ptr<CSceneRolikWindowLink> GetSceneLink(const std::shared_ptr<CRolikInterfaceMenu>& window);

    // What the tests read.
    float GetFade() const { return m_fFade; }
    bool IsClosing() const { return m_bClosing; }
    bool IsSkipAllowed() const { return m_bSkipAllowed; }
    const std::wstring& GetCurrentLine() const { return m_sCurrentLine; }
    const std::wstring& GetSkipGroup() const { return m_sSkipGroup; }
    const std::wstring& GetSkipKey() const { return m_sSkipKey; }
    qorgame::CMislya* GetBalloon() const { return m_pBalloon.get(); }
    qorgame::CStaticObject3D* GetDimOverlay() const { return m_pDim.get(); }
    qorgame::CGUIBaseObject* GetSkipButton() const { return m_pSkip; }

protected:
    // The form and the balloon of "Component". The form's own result.
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CGUIForm::LoadProperty;
    // A new, empty balloon and dim overlay; tests put recording ones in their place.
    virtual std::unique_ptr<qorgame::CMislya> NewBalloon();
    virtual std::unique_ptr<qorgame::CStaticObject3D> NewDimOverlay();

private:
    // The cut-scene object's link, mapped onto the window's operations.
    class CSceneLink : public CSceneRolikWindowLink
    {
    public:
        explicit CSceneLink(CRolikInterfaceMenu& window) : m_window(window) {}
        void SetSkipButton(const std::wstring& group, const std::wstring& name) override;
        void SetFadeOpacity(float opacity) override;
        void Open() override;
        void StopSecondary() override;
        void ClearCurrentText() override;
        void SetText(const std::wstring& text) override;
        void SetClosingFade(float value, bool started, bool ready) override;
        float GetClosingFade() override { return m_window.m_fFade; }
        bool IsClosingFadeStarted() override { return m_window.m_bClosing; }
        int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;
        void Render() override;
        void RenderWithoutBlackEnd() override;

    private:
        CRolikInterfaceMenu& m_window;
    };

    bool RenderWithFade(float fade);
    void SetSkipAlpha(float alpha);
    void StopBalloon();
    void MarkSkipped();

    // The form's child "BSkip"; the form owns it.
    qorgame::CGUIBaseObject* m_pSkip = nullptr;
    std::unique_ptr<qorgame::CMislya> m_pBalloon;
    std::unique_ptr<qorgame::CStaticObject3D> m_pDim;
    std::wstring m_sCurrentLine;
    std::wstring m_sSkipGroup;
    std::wstring m_sSkipKey;
    bool m_bTrailer = false;
    bool m_bSkipAllowed = false;
    // The closing fade: 0 when it starts, above 1 once the screen is dark.
    float m_fFade = 1.0f;
    bool m_bClosing = false;
    // Seconds the closing fade takes.
    float m_fFadeTime = 1.0f;
    CSceneLink m_Link;
};

// The registered window as the logic's cut-scene steps start their cut-scenes with; null without a game object or
// that window.
std::shared_ptr<CSceneRolikWindowLink> GetRolikWindowLink();
