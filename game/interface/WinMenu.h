#pragma once
// The end-of-game window ("WinWindow"): the main menu opens it after the main game or the bonus chapter was completed
// for the first time. Opening it marks those completions as seen (counter 1 becomes 2, so it opens once per
// completion), picks the text of the completion ("Text2" for the main game, "Text" for the bonus chapter, which wins
// when both are new) and stores the settings and the profile. OK, pad A or pad B close it; it only scales and fades.
// Main thread only.

#include "interface/OkNoticeWindow.h"
#include "shell/ShellWindows.h"

namespace qorgame
{

class CWinMenu : public COkNoticeWindow, public CShellShowWindow
{
public:
    static constexpr const wchar_t* kWindowName = L"WinWindow";

    CWinMenu() : COkNoticeWindow(kWindowName, NoticeStandingShow()) {}
    ~CWinMenu() override = default;

    // The appear animation with the open sound, the completion counters and texts, then (with the game object) the
    // settings written when they changed and the profile saved when it has a name. True.
    virtual bool Open();
    virtual bool Close() { return OkNoticeClose(); }

    // Hidden: 0. Animating: the animation and the decorations without a cursor, 0. Still: "BOk" takes the cursor;
    // its click, pad A or pad B close; then the widgets with the cursor, whose result is answered.
    int32_t Update(float dt, CMouseCursor* cursor) override;

    // The shell's opening.
    void Show() override { Open(); }
    using CBaseWindowAnimation::Show;

protected:
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override
    {
        return OkNoticeLoadProperty(element, root, flags);
    }
    using CBaseWindowAnimation::LoadProperty;
};

} // namespace qorgame
