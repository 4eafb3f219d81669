#pragma once
// The window layer over SDL2: one SDL window per window, identified by its SDL window id. Full screen is a
// borderless window placed over the display; SDL windows are always client-sized, so outer rectangles are turned
// into client rectangles with the frame the window manager reports for captioned windows (none before it has
// reported one).

#include <atomic>
#include <cstdint>
#include <map>

#include "window/WindowPlatform.h"

struct SDL_Window;
union SDL_Event;

namespace qorplatform
{

class CWindowPlatformSdl : public CWindowPlatform
{
public:
    CWindowPlatformSdl();
    ~CWindowPlatformSdl() override;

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

protected:
    WindowHandle CreateBackendWindow(const std::string& title, uint32_t style, const SRect& outerRect) override;
    bool DestroyBackendWindow(WindowHandle window) override;
    void CollectEvents(EventList& events) override;

private:
    struct SFrame
    {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    struct SState
    {
        SDL_Window* window = nullptr;
        uint32_t style = 0;
        SRect normalRect;
        bool restoreToMaximized = false;
        bool topMost = false;
    };

    bool EnsureVideo();
    SState* Find(WindowHandle window);
    SFrame FrameFor(uint32_t style);
    void LearnFrame(SState& state);
    SRect OuterRectOf(SState& state);
    void RememberNormalRect(SState& state);
    void Translate(const SDL_Event& event, EventList& events);
    // Sends a quit request of the session to the first window, once one exists.
    void SendEndSession(EventList& events);
    // Sends the display change when the desktop's size differs from the last pump's.
    void SendDisplayChange(EventList& events);
    // Keeps the desktop's new size and sends it to the first window (not for the first size seen).
    [[gnu::noinline]] void SendNewDesktopSize(int width, int height, EventList& events);
    // SDL's watch on its event queue: counts the events queued.
    static int CountQueuedEvent(void* counter, SDL_Event* event);

    // Pumps at most between two takes of SDL's queue while its watch counts nothing new.
    static constexpr int kPumpsPerTake = 16;
    // Client rectangle reads at most answered from the last real one while SDL's watch counts nothing new.
    static constexpr int kClientReadsKept = 16;

    bool m_bVideo = false;
    std::map<WindowHandle, SState> m_States;
    // A quit request of the session that no window has been told of yet.
    bool m_bEndSessionPending = false;
    SFrame m_CaptionFrame;
    bool m_bCaptionFrameKnown = false;
    // The desktop size of the last pump (0 before the first), to send a display change when it differs.
    int32_t m_iLastDesktopWidth = 0;
    int32_t m_iLastDesktopHeight = 0;
    // Events SDL queued (its watch counts them, on the queuing thread), the count at the last take of the queue,
    // whether the next pump takes it again, and the pumps since the last take.
    std::atomic<uint32_t> m_EventsQueued{0};
    bool m_bWatchingEvents = false;
    uint32_t m_uEventsTaken = 0;
    bool m_bTakeAgain = true;
    int m_iPumpsWithoutTake = 0;
    // The last real client rectangle read: whether it may be kept, its window, the count before it, the reads
    // answered from it since, and its answer.
    bool m_bClientKept = false;
    WindowHandle m_ClientWindow = WindowHandle::None;
    uint32_t m_uEventsAtClientRead = 0;
    int m_iClientReadsKept = 0;
    SRect m_KeptClient;
};

// The SDL window behind a handle made by the SDL backend; null for any other value.
SDL_Window* SdlWindowFromHandle(WindowHandle window);

} // namespace qorplatform
