#pragma once
// The message box ("GameMsgWindow"): a title and a message from the text manager and one OK button. Other windows
// set the text names, optionally a folder of the documents to show once the box closes, and open it modally; the
// caller gets no answer. OK, Escape and pad B close it, and so does the cheat skip mode as soon as it stands. It
// only scales and fades. Main thread only.

#include <cstdint>
#include <string>

#include "interface/BaseWindowAnimation.h"
#include "shell/ShellWindows.h"

namespace qorgame
{

class CGameMsgWnd : public CBaseWindowAnimation, public CShellShowWindow, public CShellGameMessageWindow
{
public:
    static constexpr const wchar_t* kWindowName = L"GameMsgWindow";
    // Show states.
    static constexpr int32_t kShowClosed = -1;
    static constexpr int32_t kShowAppearing = 1;
    static constexpr int32_t kShowShown = 2;
    static constexpr int32_t kShowDisappearing = 3;

    CGameMsgWnd() = default;
    ~CGameMsgWnd() override = default;

    // One step of the show animation; at the end of the disappear animation the box hides and asks the game
    // object to close "GameMsgWindow". A state other than appearing or disappearing becomes shown.
    virtual void UpdateShowAnimation(float dt);
    // States cleared, the stored texts shown, the appear animation started with the open sound. True.
    virtual bool Open();
    // Stores the group and the two text names and shows the texts at once where the labels exist.
    virtual void SetMessage(const std::wstring& group, const std::wstring& title, const std::wstring& message);
    // The same in the form's default text group.
    void SetMessage(const std::wstring& title, const std::wstring& message);
    // The panel's setter: the two-name form.
    void SetKeys(const std::wstring& titleKey, const std::wstring& messageKey) override { SetMessage(titleKey, messageKey); }
    // A folder to show when the box closes (null: none). Only a folder of the documents is shown; anything else
    // is refused with a logged error when the box closes.
    virtual void SetOpenOnClose(const wchar_t* path);
    // The disappear animation starts with the close sound; the folder to show, if any, is asked for now and
    // forgotten. True.
    virtual bool Close();

    // Hidden: 0. Appearing: the animation and the decorations without a cursor. Shown: the OK button takes the
    // cursor and its click, or the skip mode, closes; then the widgets with the cursor, whose result is answered, and
    // the base's Escape and pad B. Disappearing: the animation only. 0 but for the shown frame.
    int32_t Update(float dt, CMouseCursor* cursor) override;
    // The form's texts, then the stored texts again in the current language.
    void ReLoadTexts() override;

    // The shell's opening.
    void Show() override { Open(); }
    using CBaseWindowAnimation::Show;

    int32_t GetShowState() const { return m_showState; }
    float GetShowPhase() const { return m_showPhase; }
    const std::wstring& GetOpenOnClose() const { return m_link; }

protected:
    // The base's loading, the title and message labels and the OK button; hidden; no folder to show.
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CBaseWindowAnimation::LoadProperty;
    void ShowTexts();
    // Escape and pad B close the box while it is shown.
    bool TakesEscape() const override { return m_showState == kShowShown; }
    bool TakesPadBack() const override { return m_showState == kShowShown; }
    void CloseByEscape() override { Close(); }

    CGUIBaseObject* m_pTitle = nullptr;   // "GameMsgWnd_LTitleWnd", a child, not owned
    CGUIBaseObject* m_pMessage = nullptr; // "GameMsgWnd_LGameMsg"
    CGUIBaseObject* m_pBtOk = nullptr;    // "GameMsgWnd_BtOk"
    std::wstring m_group;
    std::wstring m_title;
    std::wstring m_message;
    std::wstring m_link;
    int32_t m_showState = kShowClosed;
    float m_showPhase = 0.0f;
};

} // namespace qorgame
