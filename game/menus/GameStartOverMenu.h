#pragma once
// The start-over question ("GameStartOverWindow"): should the main game (part 0) or the bonus part (part 1) really
// start from the beginning? Yes wipes that part's saved slot: the main game then goes through the difficulty choice,
// the bonus part fades the screen to dark and is entered at once. No, B and the pad only close it. A plain form with
// its own dim model; it scales and fades with the windows' shared show animation. Main thread only.

#include <cstdint>
#include <memory>

#include "gui/GUIForm.h"
#include "objects/StaticObject3D.h"
#include "shell/ShellWindows.h"

namespace qorgame
{

class CGameStartOverMenu : public CGUIForm, public CShellShowFlagWindow
{
public:
    static constexpr const wchar_t* kWindowName = L"GameStartOverWindow";
    static constexpr const wchar_t* kTextGroup = L"k_game_start_over";
    // Show states.
    static constexpr int32_t kShowStill = 0;
    static constexpr int32_t kShowAppearing = 1;
    static constexpr int32_t kShowDisappearing = -1;
    static constexpr int32_t kShowFadingToDark = -2;
    // Answers.
    static constexpr int32_t kAnswerNone = 0;
    static constexpr int32_t kAnswerYes = 1;
    static constexpr int32_t kAnswerNo = 2;
    static constexpr float kPadPointerHeight = 300.0f;

    CGameStartOverMenu();
    ~CGameStartOverMenu() override;
    CGameStartOverMenu(const CGameStartOverMenu&) = delete;
    CGameStartOverMenu& operator=(const CGameStartOverMenu&) = delete;

    // One step of the show animation: appearing, disappearing (the difficulty choice opened after a yes for the
    // main game, then closed by name) or the fade to dark (the game entered). Any other state becomes still.
    virtual void UpdateShowAnimation(float dt);
    // The question of the part (empty for a part other than 0 or 1), the appear animation started. True.
    virtual bool Open(int32_t part);
    // startGame 1 fades the screen to dark; anything else disappears with the close sound. True.
    virtual bool Close(int32_t startGame);
    // Yes: the part's slot is reset and the window leaves; nothing for a part other than 0 or 1.
    virtual void Confirm();

    // Hidden: 0. Animating: the animation only. Still: the gamepad, the widgets, then yes or no. 0.
    int32_t Update(float dt, CMouseCursor* cursor) override;
    // While visible the dim (when there is one), then the form; true.
    bool Render() override;
    // Deletes the dim and drops the child links, then releases the form.
    bool Release(int32_t mode) override;
    // The form's texts, then the question again in the current language.
    void ReLoadTexts() override;

    // The shell's opening: the flag is true for the bonus part.
    void Show(bool bonusPart) override { Open(bonusPart ? 1 : 0); }

    int32_t GetShowState() const { return m_showState; }
    float GetShowPhase() const { return m_showPhase; }
    int32_t GetAnswer() const { return m_answer; }
    int32_t GetPart() const { return m_part; }
    CStaticObject3D* GetScreenDim() const { return m_screenDim.get(); }

protected:
    // The form, the children, a new dim model (none when it fails to load); hidden.
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CGUIForm::LoadProperty;

    void HandleGamepad(float dt, CMouseCursor* cursor);
    void ShowQuestion();
    void SetAlphaWithDim(float alpha);

    CGUIBaseObject* m_pText = nullptr; // "LText", a child, not owned
    CGUIBaseObject* m_pBYes = nullptr;
    CGUIBaseObject* m_pBNo = nullptr;
    int32_t m_answer = kAnswerNone;
    int32_t m_part = 0;
    int32_t m_showState = kShowStill;
    float m_showPhase = 0.0f;
    std::unique_ptr<CStaticObject3D> m_screenDim;
    float m_padRepeat = 0.0f;
};

} // namespace qorgame
