#pragma once
// What the two information pop-ups share: a title and a text from the text manager, each of its own group, and the
// OK button "BOk". The caller sets the text names (in the pop-up's default group, or with groups of its own) and
// opens the window modally; the texts are read when it opens and again after a language change. OK, pad A, pad B
// or the cheat skip mode close it, all only beside the button. They only scale and fade. Main thread only.

#include <string>

#include "interface/OkNoticeWindow.h"
#include "shell/ShellWindows.h"

namespace qorgame
{

class CInfoPopupWindow : public COkNoticeWindow, public CShellShowWindow
{
public:
    // States cleared, the appear animation with the open sound, the stored texts shown. True.
    virtual bool Open();
    // Both text names in the pop-up's default group; shown at the next opening or language change.
    virtual void SetText(const std::wstring& title, const std::wstring& text);
    // The title and the text, each with its group; shown at the next opening or language change.
    virtual void SetTexts(const std::wstring& titleGroup, const std::wstring& title, const std::wstring& textGroup,
                          const std::wstring& text);
    virtual bool Close() { return OkNoticeClose(); }

    // Hidden: 0. Animating: the animation and the decorations without a cursor, 0. Still: "BOk" takes the cursor;
    // its click, the skip mode, pad A or pad B close; then the widgets with the cursor, whose result is answered.
    int32_t Update(float dt, CMouseCursor* cursor) override { return InfoPopupUpdate(dt, cursor); }
    // The form's texts, then the stored texts in the current language.
    void ReLoadTexts() override;

    // The shell's opening.
    void Show() override { Open(); }
    using CBaseWindowAnimation::Show;

    const std::wstring& GetDefaultGroup() const { return m_defaultGroup; }

protected:
    CInfoPopupWindow(const wchar_t* windowName, const wchar_t* defaultGroup);

    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override
    {
        return InfoPopupLoadProperty(element, root, flags);
    }
    using CBaseWindowAnimation::LoadProperty;
    // The base's loading, "BOk", "Title" and "Text", still, hidden.
    bool InfoPopupLoadProperty(TiXmlElement* element, bool root, uint32_t flags);
    int32_t InfoPopupUpdate(float dt, CMouseCursor* cursor);
    void ShowTexts();

    std::wstring m_defaultGroup;
    CGUIBaseObject* m_pTitle = nullptr; // "Title", a child, not owned
    CGUIBaseObject* m_pText = nullptr;  // "Text"
    std::wstring m_titleGroup;
    std::wstring m_titleName;
    std::wstring m_textGroup;
    std::wstring m_textName;
};

} // namespace qorgame
