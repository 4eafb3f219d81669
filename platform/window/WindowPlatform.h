#pragma once
// The window layer: window classes, top-level windows with their style, placement and stacking, and the
// message pump that delivers the system's events to each window's procedure as SWindowMessage records.
//
// CWindowPlatform keeps what every backend shares (the class registry, the window procedures, posted messages and
// the pump loop); a backend supplies the windows themselves and the events. The SDL backend is the real one;
// CWindowPlatformNull records what it is asked to do, so engine tests need no display. Everything here runs on the
// thread that pumps the messages.

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "window/WindowTypes.h"

namespace qorplatform
{

class CWindowPlatform
{
public:
    CWindowPlatform() = default;
    CWindowPlatform(const CWindowPlatform&) = delete;
    CWindowPlatform& operator=(const CWindowPlatform&) = delete;
    virtual ~CWindowPlatform() = default;

    // Window classes. Adding fails for an empty or taken name or a missing procedure; removing fails for an
    // unknown name or while a window of the class exists.
    virtual bool AddWindowClass(const SWindowClass& windowClass);
    virtual bool RemoveWindowClass(const std::string& name);
    bool HasWindowClass(const std::string& name) const;

    // Creates a window of a registered class with its outer rectangle in screen pixels (title in UTF-8); None
    // on failure. The parent is accepted for callers that pass one; top-level windows here have none.
    WindowHandle NewWindow(const std::string& className, const std::string& title, uint32_t style,
                           const SRect& outerRect, WindowHandle parent);
    // Sends kMsgDestroy to the window's procedure, then destroys the window. False for an unknown window.
    bool DeleteWindow(WindowHandle window);
    bool IsWindow(WindowHandle window) const;
    // Every window that exists, in creation order.
    std::vector<WindowHandle> GetWindows() const;

    // Calls the window's procedure now and returns its result (0 for an unknown window).
    int64_t Send(WindowHandle window, const SWindowMessage& message);
    // Queues the message for the next PumpMessages. False for an unknown window.
    bool Post(WindowHandle window, const SWindowMessage& message);
    // Delivers the posted messages, then every pending event of the system, each through Send. Returns the
    // number delivered. Messages for windows that are gone by then are dropped.
    int PumpMessages();
    // Makes sure the event source of the calling thread is running, without taking anything from it.
    virtual void PrepareMessageQueue() = 0;

    // Style bits, including kStyleVisible, kStyleMinimize and kStyleMaximize for the window's state. Setting a
    // style changes the frame; the state bits in the argument are ignored.
    virtual uint32_t GetStyle(WindowHandle window) = 0;
    virtual bool SetStyle(WindowHandle window, uint32_t style) = 0;
    virtual uint32_t GetExtendedStyle(WindowHandle window) = 0;

    virtual bool GetPlacement(WindowHandle window, SWindowPlacement& placement) = 0;
    virtual bool SetPlacement(WindowHandle window, const SWindowPlacement& placement) = 0;
    // Moves, sizes and restacks the window; flags kPlace* leave parts alone. The rectangle is the outer one.
    virtual bool Place(WindowHandle window, EZOrder order, const SRect& outerRect, uint32_t flags) = 0;
    // kShow* commands.
    virtual bool Show(WindowHandle window, int command) = 0;
    // Brings the window's contents up to date.
    virtual bool Repaint(WindowHandle window) = 0;
    virtual bool IsVisible(WindowHandle window) = 0;
    virtual bool IsMinimized(WindowHandle window) = 0;
    virtual bool IsMaximized(WindowHandle window) = 0;

    // Grows a client rectangle to the outer rectangle of a window with the given style.
    virtual bool OuterRectForClient(SRect& rect, uint32_t style) = 0;
    // The client area, (0, 0, width, height).
    virtual bool GetClientRect(WindowHandle window, SRect& rect) = 0;
    // The outer rectangle in screen pixels.
    virtual bool GetWindowRect(WindowHandle window, SRect& rect) = 0;
    // The window that the user works with, and the one with the keyboard focus; None when neither is ours.
    virtual WindowHandle GetActiveWindow() = 0;
    virtual WindowHandle GetFocusWindow() = 0;
    // kDigitizer* bits of the touch screens present.
    virtual uint32_t GetTouchCapabilities() = 0;

    // The primary display as the game sizes its window for it. The desktop size in pixels: false (and zeros)
    // when the system cannot be asked.
    virtual bool GetDesktopSize(int32_t& width, int32_t& height) = 0;
    // The display's DPI divided by 96, across and down; 1 where the system reports none or one not above 0.
    virtual void GetDpiScale(float& x, float& y) = 0;
    // The usable bounds (the desktop less panels and docks) in screen pixels: false (and an empty rectangle) when
    // the system cannot be asked.
    virtual bool GetWorkArea(SRect& area) = 0;
    // The frame of a captioned window as the window manager last reported it; kDefaultCaptionFrame until then.
    virtual SWindowFrame GetCaptionFrame() = 0;

protected:
    using EventList = std::vector<std::pair<WindowHandle, SWindowMessage>>;

    virtual WindowHandle CreateBackendWindow(const std::string& title, uint32_t style, const SRect& outerRect) = 0;
    virtual bool DestroyBackendWindow(WindowHandle window) = 0;
    // Appends the events that the system has for our windows, in order.
    virtual void CollectEvents(EventList& events) = 0;

private:
    struct SWindowEntry
    {
        WindowHandle handle;
        std::string className;
        WindowProcedure procedure;
    };
    const SWindowEntry* FindEntry(WindowHandle window) const;

    std::map<std::string, SWindowClass> m_Classes;
    std::vector<SWindowEntry> m_Windows;
    std::deque<std::pair<WindowHandle, SWindowMessage>> m_Posted;
};

// What a window does with a message that its procedure leaves alone: a close request destroys the window, and a
// key typed with Alt becomes the system command kSysCommandKeyMenu with that character. Returns 0.
int64_t DefaultWindowProcedure(WindowHandle window, const SWindowMessage& message);

// The program's end when the connection to the display is lost for good (the display server ended, or it closed
// the program's connection), on the SDL backend's x11 driver. The handler runs once, on the thread that was using
// the display, which can no longer draw or pump: it saves what it can without the window system and logs why the
// program ends. The process then ends at once with kDisplayLostExitCode, without the release (which would need the
// display). Not owned; null: only the end, with a line on the standard error.
using DisplayLostHandler = void (*)();
void SetDisplayLostHandler(DisplayLostHandler handler);
constexpr int kDisplayLostExitCode = 1;

// The window layer in use: the one installed with SetWindowPlatform, else the SDL backend, made on first use.
CWindowPlatform* GetWindowPlatform();
// Installs a backend (not owned; null goes back to the SDL backend).
void SetWindowPlatform(CWindowPlatform* platform);
// Destroys the SDL backend if it was made.
void DestroyWindowPlatform();

} // namespace qorplatform
