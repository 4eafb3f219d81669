#pragma once
// The screen layer of in-game dialogues and of the panel's short staged scenes, registered as "DialogInterface".
// The in-game panel opens it in one of six modes and drives it every frame:
//   0 the spoken line in a thought balloon above the bottom edge, with a skip button;
//   1 a panel sliding up from the bottom edge, its skip button fading in with it;
//   2 dark bars at the top and bottom, shown at once;
//   3 the bars growing in over a second; 4 the bars shrinking away over a second;
//   5 the skip button alone.
// The form's children "BSkip", "BottomSubstrate", "Bottom" and "Top" are only templates: the window clones them
// and updates and draws the clones alone, so the form file can lay them out once and the window can move, scale
// and fade them freely. The skip button takes one press per opening. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "gui/GUIForm.h"
#include "shell/ShellWindows.h"

class CDialog;

namespace qorgame
{
class CMislya;
class CMouseCursor;
} // namespace qorgame

class CDialogInterface : public qorgame::CGUIForm, public CShellDialogWindow
{
public:
    // Interface units of the base layout the balloon is placed in.
    static constexpr int32_t kBaseWidth = 1366;
    static constexpr int32_t kBaseHeight = 768;
    // The bar and slide offsets stop growing past this interface height.
    static constexpr float kMaxInterfaceHeight = 1024.0f;

    CDialogInterface();
    CDialogInterface(const CDialogInterface&) = delete;
    CDialogInterface& operator=(const CDialogInterface&) = delete;
    ~CDialogInterface() override;

    using CGUIForm::Load;
    int32_t Update(float dt, qorgame::CMouseCursor* cursor) override;
    bool Render() override;
    bool ReInit() override;
    // Puts the slide panel and the bars at the edges of the current interface size and the skip buttons at their
    // screen edges; true.
    bool ReInitChangeFov() override;
    void ReLoadTexts() override;
    bool UnLoad(uint32_t flags) override;
    bool Release(int32_t mode) override;

    // A fade step of a subtitle panel the window never switches on: nothing.
    virtual void UpdateTextPanel(float dt);
    // Opens the window in a mode (0 to 5, see above); true.
    virtual bool Open(int32_t mode);
    // The skip button was pressed in the last update.
    virtual bool IsSkipped();
    // Hides the window at once; true.
    virtual bool Close();
    // Mode 0 only: a new line opens the balloon with it, an empty one closes the balloon; the same line again
    // changes nothing, so it can be fed every frame.
    virtual void SetText(const std::wstring& text, int32_t speaker);
    // Closes the balloon quickly when the dialogue is between lines (its line pause is 0).
    virtual void EndLine(const std::shared_ptr<CDialog>& dialog);

    // The panel's link.
    void SetLook(int32_t look) override { Open(look); }
    void ShowCue(const std::wstring& text, int32_t speaker) override { SetText(text, speaker); }
    void TakeDialog(const std::shared_ptr<CDialog>& dialog) override { EndLine(dialog); }
    bool IsFinished() override { return IsSkipped(); }

    // What the tests read.
    int32_t GetMode() const { return m_iMode; }
    const std::wstring& GetCurrentLine() const { return m_sCurrentLine; }
    int32_t GetSpeaker() const { return m_iSpeaker; }
    bool IsSkipUsed() const { return m_bSkipUsed; }
    float GetBottomSize() const { return m_fBottomSize; }
    float GetTopSize() const { return m_fTopSize; }
    float GetSlideHeight() const { return m_fSlideHeight; }
    qorgame::CMislya* GetBalloon() const { return m_pBalloon.get(); }
    qorgame::CGUIBaseObject* GetSkipButtonA() const { return m_pSkipA.get(); }
    qorgame::CGUIBaseObject* GetSkipButtonB() const { return m_pSkipB.get(); }
    qorgame::CGUIBaseObject* GetSlidePanel() const { return m_pSlide.get(); }
    qorgame::CGUIBaseObject* GetBottomBar() const { return m_pBottom.get(); }
    qorgame::CGUIBaseObject* GetTopBar() const { return m_pTop.get(); }

protected:
    // The form, the clones of its template children, the bar sizes and the balloon of "Component"; hidden after.
    // The form's own result.
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CGUIForm::LoadProperty;
    // A new, empty balloon; tests put a recording one in its place.
    virtual std::unique_ptr<qorgame::CMislya> NewBalloon();

private:
    void ReleaseParts();

    std::unique_ptr<qorgame::CMislya> m_pBalloon;
    // Skip button of modes 0 and 5, and of mode 1.
    std::unique_ptr<qorgame::CGUIBaseObject> m_pSkipA;
    std::unique_ptr<qorgame::CGUIBaseObject> m_pSkipB;
    // The form's own "BSkip", the source of the clones' caption; the form owns it.
    qorgame::CGUIBaseObject* m_pSkipChild = nullptr;
    std::unique_ptr<qorgame::CGUIBaseObject> m_pSlide;
    float m_fSlideHeight = 0.0f;
    qormath::Vec3<float> m_vSlideBase;
    float m_fSlidePhase = 0.0f;
    float m_fSlideSpeed = 1.0f;
    std::unique_ptr<qorgame::CGUIBaseObject> m_pBottom;
    std::unique_ptr<qorgame::CGUIBaseObject> m_pTop;
    // Z scales of the open bars.
    float m_fBottomSize = 0.0f;
    float m_fTopSize = 0.0f;
    float m_fBarPhase = 0.0f;
    float m_fBarSpeed = 1.0f;
    int32_t m_iMode = 0;
    std::wstring m_sCurrentLine;
    int32_t m_iSpeaker = 0;
    bool m_bSkipPressed = false;
    bool m_bSkipUsed = false;
    float m_fSkipAlpha = 1.0f;
};
