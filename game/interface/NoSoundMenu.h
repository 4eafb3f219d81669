#pragma once
// The no-sound notice ("NoSoundWindow"): the main menu found that the sound system did not start. OK closes it; it
// only scales and fades. Main thread only.

#include "interface/OkNoticeWindow.h"
#include "shell/ShellWindows.h"

namespace qorgame
{

class CNoSoundMenu : public COkNoticeWindow, public CShellShowWindow
{
public:
    static constexpr const wchar_t* kWindowName = L"NoSoundWindow";

    CNoSoundMenu() : COkNoticeWindow(kWindowName, NoticeStandingShow()) {}
    ~CNoSoundMenu() override = default;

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
