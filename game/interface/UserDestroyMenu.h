#pragma once
// The profile removal notice ("UserDestroyWindow"): the main menu found a profile whose save files are damaged. It
// shows the profile's name without its extension and, once OK has closed it and its disappear animation has ended,
// the player manager sets that profile's files aside. The shell opens it with the first name of the pending queue,
// and not at all when the queue is empty. It flies in from (124, -36) and out to (-362, -64). Main thread only.

#include <string>

#include "interface/OkNoticeWindow.h"
#include "shell/ShellWindows.h"

namespace qorgame
{

class CUserDestroyMenu : public COkNoticeWindow, public CShellShowProfileWindow
{
public:
    static constexpr const wchar_t* kWindowName = L"UserDestroyWindow";

    CUserDestroyMenu();
    ~CUserDestroyMenu() override = default;

    // The appear animation with the open sound; the label "Name" shows the profile's label. True.
    virtual bool Open(const std::wstring& profileName);
    virtual bool Close() { return OkNoticeClose(); }

    int32_t Update(float dt, CMouseCursor* cursor) override { return OkNoticeUpdate(dt, cursor); }

    // The shell's opening.
    void Show(const std::wstring& profileName) override { Open(profileName); }
    using CBaseWindowAnimation::Show;

    // The part of a profile or file name before its first ".", empty parts dropped ("a.b" and ".a" give "a").
    static std::wstring ProfileLabel(const std::wstring& profileName);

protected:
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override
    {
        return OkNoticeLoadProperty(element, root, flags);
    }
    using CBaseWindowAnimation::LoadProperty;
    // The files of the first queued profile are set aside, when the player manager exists.
    void OnDisappearEnd() override;
};

} // namespace qorgame
