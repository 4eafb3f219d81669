#pragma once
// The display-mode notice ("BadWindowModeWindow"): the display mode the player asked for cannot be used (the
// options' disabled full-screen check box, or a switch the frame could not make). OK closes it. It flies in from
// (124, -36) and out to (-362, -64). Main thread only.

#include "interface/OkNoticeWindow.h"
#include "shell/ShellWindows.h"

namespace qorgame
{

class CBadWindowModeMenu : public COkNoticeWindow, public CShellShowWindow
{
public:
    static constexpr const wchar_t* kWindowName = L"BadWindowModeWindow";

    CBadWindowModeMenu() : COkNoticeWindow(kWindowName, NoticeFlyingShow(124.0f, -36.0f, -362.0f, -64.0f)) {}
    ~CBadWindowModeMenu() override = default;

    // The appear animation with the open sound. True.
    virtual bool Open()
    {
        OkNoticeOpen();
        return true;
    }
    virtual bool Close() { return OkNoticeClose(); }

    int32_t Update(float dt, CMouseCursor* cursor) override { return OkNoticeUpdate(dt, cursor); }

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
