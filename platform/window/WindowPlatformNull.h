#pragma once
// A window layer without a display: windows are records, every request is written to a call log, and the
// tests decide what the system reports (frames, active window, touch screens, failures, pending events).

#include <map>
#include <string>
#include <vector>

#include "window/WindowPlatform.h"

namespace qorplatform
{

class CWindowPlatformNull : public CWindowPlatform
{
public:
    struct SWindowRecord
    {
        std::string title;
        uint32_t style = 0; // without the state bits
        bool visible = false;
        bool minimized = false;
        bool maximized = false;
        bool topMost = false;
        SRect rect; // outer rectangle
        SRect normalRect;
        bool restoreToMaximized = false;
    };

    bool AddWindowClass(const SWindowClass& windowClass) override;
    bool RemoveWindowClass(const std::string& name) override;
    void PrepareMessageQueue() override;
    uint32_t GetStyle(WindowHandle window) override;
    bool SetStyle(WindowHandle window, uint32_t style) override;
    uint32_t GetExtendedStyle(WindowHandle window) override;
    bool GetPlacement(WindowHandle window, SWindowPlacement& placement) override;
    bool SetPlacement(WindowHandle window, const SWindowPlacement& placement) override;
    bool Place(WindowHandle window, EZOrder order, const SRect& outerRect, uint32_t flags) override;
    bool Show(WindowHandle window, int command) override;
    bool Repaint(WindowHandle window) override;
    bool IsVisible(WindowHandle window) override;
    bool IsMinimized(WindowHandle window) override;
    bool IsMaximized(WindowHandle window) override;
    bool OuterRectForClient(SRect& rect, uint32_t style) override;
    bool GetClientRect(WindowHandle window, SRect& rect) override;
    bool GetWindowRect(WindowHandle window, SRect& rect) override;
    WindowHandle GetActiveWindow() override;
    WindowHandle GetFocusWindow() override;
    uint32_t GetTouchCapabilities() override;
    bool GetDesktopSize(int32_t& width, int32_t& height) override;
    void GetDpiScale(float& x, float& y) override;
    bool GetWorkArea(SRect& area) override;
    SWindowFrame GetCaptionFrame() override;

    // What the tests set.
    struct SFrame
    {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    SFrame captionFrame{3, 26, 3, 3}; // frame of captioned windows
    SRect maximizedRect{0, 0, 1920, 1040};
    WindowHandle activeWindow = WindowHandle::None;
    WindowHandle focusWindow = WindowHandle::None;
    uint32_t touchCapabilities = 0;
    // The desktop; a failed query answers zeros.
    int32_t desktopWidth = 1920;
    int32_t desktopHeight = 1080;
    float dpiScaleX = 1.0f;
    float dpiScaleY = 1.0f;
    SRect workArea{0, 0, 1920, 1040};
    bool failDesktopQuery = false;
    bool failAddClass = false;
    bool failRemoveClass = false;
    bool failNewWindow = false;
    bool failDeleteWindow = false;
    bool failRepaint = false;
    // Delivered by the next PumpMessages after the posted messages, then forgotten.
    void Inject(WindowHandle window, const SWindowMessage& message);

    // What the tests read: one line per request ("Show 5", "SetStyle 0x80000000", ...).
    std::vector<std::string> calls;
    SWindowRecord* Record(WindowHandle window);
    int prepareCount = 0;

protected:
    WindowHandle CreateBackendWindow(const std::string& title, uint32_t style, const SRect& outerRect) override;
    bool DestroyBackendWindow(WindowHandle window) override;
    void CollectEvents(EventList& events) override;

private:
    SFrame FrameFor(uint32_t style) const;

    std::map<WindowHandle, SWindowRecord> m_Records;
    uintptr_t m_NextId = 1;
    EventList m_Injected;
};

} // namespace qorplatform
