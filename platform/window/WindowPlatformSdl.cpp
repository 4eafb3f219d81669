#include "window/WindowPlatformSdl.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "system/FrameCode.h"
#include "window/SdlKeyMap.h"
#include "window/SdlPointer.h"
#include "window/SessionWatch.h"
#include "window/VirtualKeys.h"

namespace qorplatform
{

namespace
{
constexpr uint32_t kStateBits = kStyleVisible | kStyleMinimize | kStyleMaximize;

bool IsCaptioned(uint32_t style)
{
    return (style & kStylePopup) == 0 && (style & kStyleCaption) == kStyleCaption;
}

WindowHandle HandleFromId(Uint32 id)
{
    return static_cast<WindowHandle>(id);
}

SWindowMessage MakeMessage(uint32_t code)
{
    SWindowMessage message;
    message.code = code;
    return message;
}
} // namespace

CWindowPlatformSdl::CWindowPlatformSdl() = default;

CWindowPlatformSdl::~CWindowPlatformSdl()
{
    for (auto& entry : m_States)
    {
        SDL_DestroyWindow(entry.second.window);
    }
    m_States.clear();
    if (m_bWatchingEvents)
    {
        SDL_DelEventWatch(&CWindowPlatformSdl::CountQueuedEvent, &m_EventsQueued);
    }
    // SDL puts back the display handlers it found when its video ends, so the watches end first.
    UnwatchHangup();
    UnwatchDisplayLoss();
    if (m_bVideo)
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool CWindowPlatformSdl::EnsureVideo()
{
    if (!m_bVideo)
    {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        {
            ForgetSdlPointer();
        }
        // SDL's quit event then comes only from the session (its handlers of the terminate and interrupt signals,
        // which only raise a flag), never from closing the last window, so the two stay apart: a close asks the
        // player, the session's quit does not.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        // The hang-up signal quits as the two signals SDL catches do, and from the same moment: SDL catches them from
        // the first step of its video start, which can take seconds (a slow or loaded display), so the watch starts
        // before it.
        WatchHangup();
        m_bVideo = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!m_bVideo)
        {
            UnwatchHangup();
        }
        if (m_bVideo)
        {
            SDL_AddEventWatch(&CWindowPlatformSdl::CountQueuedEvent, &m_EventsQueued);
            m_bWatchingEvents = true;
            // Xlib's own answer to a lost display is exit(): the program's end instead (see SessionWatch.h).
            const char* driver = SDL_GetCurrentVideoDriver();
            if (driver != nullptr && std::strcmp(driver, "x11") == 0)
            {
                WatchDisplayLoss();
            }
        }
    }
    return m_bVideo;
}

int CWindowPlatformSdl::CountQueuedEvent(void* counter, SDL_Event* event)
{
    // Called on the thread that queues the event, just before it enters the queue.
    NoteSdlPointerEvent(*event);
    static_cast<std::atomic<uint32_t>*>(counter)->fetch_add(1, std::memory_order_release);
    return 0;
}

CWindowPlatformSdl::SState* CWindowPlatformSdl::Find(WindowHandle window)
{
    auto it = m_States.find(window);
    return it == m_States.end() ? nullptr : &it->second;
}

CWindowPlatformSdl::SFrame CWindowPlatformSdl::FrameFor(uint32_t style)
{
    return IsCaptioned(style) ? m_CaptionFrame : SFrame{};
}

void CWindowPlatformSdl::LearnFrame(SState& state)
{
    if ((SDL_GetWindowFlags(state.window) & SDL_WINDOW_BORDERLESS) != 0)
    {
        return;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(state.window, &top, &left, &bottom, &right) == 0 && (top | left | bottom | right) != 0)
    {
        m_CaptionFrame = SFrame{left, top, right, bottom};
        m_bCaptionFrameKnown = true;
    }
}

SRect CWindowPlatformSdl::OuterRectOf(SState& state)
{
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(state.window, &x, &y);
    SDL_GetWindowSize(state.window, &w, &h);
    SFrame frame = FrameFor(state.style);
    return SRect{x - frame.left, y - frame.top, x + w + frame.right, y + h + frame.bottom};
}

void CWindowPlatformSdl::RememberNormalRect(SState& state)
{
    if ((SDL_GetWindowFlags(state.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) == 0)
    {
        state.normalRect = OuterRectOf(state);
    }
}

WindowHandle CWindowPlatformSdl::CreateBackendWindow(const std::string& title, uint32_t style, const SRect& outerRect)
{
    m_bClientKept = false;
    if (!EnsureVideo())
    {
        return WindowHandle::None;
    }
    SFrame frame = FrameFor(style);
    int width = std::max(1, outerRect.Width() - frame.left - frame.right);
    int height = std::max(1, outerRect.Height() - frame.top - frame.bottom);
    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= (style & kStyleVisible) != 0 ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (!IsCaptioned(style))
    {
        flags |= SDL_WINDOW_BORDERLESS;
    }
    if ((style & kStyleMinimize) != 0)
    {
        flags |= SDL_WINDOW_MINIMIZED;
    }
    if ((style & kStyleMaximize) != 0)
    {
        flags |= SDL_WINDOW_MAXIMIZED;
    }
    // The window's framebuffer gets the bits of the GPU layer's back buffer (alpha, 24-bit depth, stencil), so
    // that frames can be drawn straight into it; a display without such a mode gets SDL's defaults.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), outerRect.left + frame.left, outerRect.top + frame.top, width, height, flags);
    if (window == nullptr)
    {
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        window = SDL_CreateWindow(title.c_str(), outerRect.left + frame.left, outerRect.top + frame.top, width, height,
                                  flags);
    }
    if (window == nullptr)
    {
        return WindowHandle::None;
    }
    WindowHandle handle = HandleFromId(SDL_GetWindowID(window));
    SState state;
    state.window = window;
    state.style = style & ~kStateBits;
    state.normalRect = outerRect;
    m_States[handle] = state;
    return handle;
}

bool CWindowPlatformSdl::DestroyBackendWindow(WindowHandle window)
{
    m_bClientKept = false;
    SState* state = Find(window);
    if (state == nullptr)
    {
        return false;
    }
    SDL_DestroyWindow(state->window);
    m_States.erase(window);
    return true;
}

void CWindowPlatformSdl::PrepareMessageQueue()
{
    if (EnsureVideo())
    {
        SDL_PumpEvents();
    }
}

uint32_t CWindowPlatformSdl::GetStyle(WindowHandle window)
{
    SState* state = Find(window);
    if (state == nullptr)
    {
        return 0;
    }
    Uint32 flags = SDL_GetWindowFlags(state->window);
    uint32_t style = state->style;
    if ((flags & SDL_WINDOW_SHOWN) != 0 && (flags & SDL_WINDOW_HIDDEN) == 0)
    {
        style |= kStyleVisible;
    }
    if ((flags & SDL_WINDOW_MINIMIZED) != 0)
    {
        style |= kStyleMinimize;
    }
    if ((flags & SDL_WINDOW_MAXIMIZED) != 0)
    {
        style |= kStyleMaximize;
    }
    return style;
}

bool CWindowPlatformSdl::SetStyle(WindowHandle window, uint32_t style)
{
    m_bClientKept = false;
    SState* state = Find(window);
    if (state == nullptr)
    {
        return false;
    }
    state->style = style & ~kStateBits;
    SDL_SetWindowBordered(state->window, IsCaptioned(style) ? SDL_TRUE : SDL_FALSE);
    return true;
}

uint32_t CWindowPlatformSdl::GetExtendedStyle(WindowHandle window)
{
    SState* state = Find(window);
    if (state == nullptr)
    {
        return 0;
    }
    // What was asked: not every video driver can keep a window above the others.
    return state->topMost ? kExStyleTopMost : 0;
}

bool CWindowPlatformSdl::GetPlacement(WindowHandle window, SWindowPlacement& placement)
{
    SState* state = Find(window);
    if (state == nullptr)
    {
        return false;
    }
    RememberNormalRect(*state);
    Uint32 flags = SDL_GetWindowFlags(state->window);
    placement.flags = state->restoreToMaximized ? kPlacementRestoreToMaximized : 0;
    placement.showCommand = (flags & SDL_WINDOW_MINIMIZED) != 0   ? kShowMinimized
                            : (flags & SDL_WINDOW_MAXIMIZED) != 0 ? kShowMaximized
                                                                  : kShowNormal;
    placement.normalRect = state->normalRect;
    return true;
}

bool CWindowPlatformSdl::SetPlacement(WindowHandle window, const SWindowPlacement& placement)
{
    m_bClientKept = false;
    SState* state = Find(window);
    if (state == nullptr)
    {
        return false;
    }
    state->restoreToMaximized = (placement.flags & kPlacementRestoreToMaximized) != 0;
    state->normalRect = placement.normalRect;
    Uint32 flags = SDL_GetWindowFlags(state->window);
    if ((flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0 && placement.showCommand != kShowMinimized &&
        placement.showCommand != kShowMaximized)
    {
        SDL_RestoreWindow(state->window);
    }
    SFrame frame = FrameFor(state->style);
    const SRect& rect = placement.normalRect;
    SDL_SetWindowPosition(state->window, rect.left + frame.left, rect.top + frame.top);
    SDL_SetWindowSize(state->window, std::max(1, rect.Width() - frame.left - frame.right),
                      std::max(1, rect.Height() - frame.top - frame.bottom));
    switch (placement.showCommand)
    {
        case kShowHide:
            SDL_HideWindow(state->window);
            break;
        case kShowMinimized:
            SDL_MinimizeWindow(state->window);
            break;
        case kShowMaximized:
            SDL_ShowWindow(state->window);
            SDL_MaximizeWindow(state->window);
            break;
        default:
            SDL_ShowWindow(state->window);
            break;
    }
    return true;
}

bool CWindowPlatformSdl::Place(WindowHandle window, EZOrder order, const SRect& outerRect, uint32_t flags)
{
    m_bClientKept = false;
    SState* state = Find(window);
    if (state == nullptr)
    {
        return false;
    }
    if ((flags & kPlaceNoZOrder) == 0)
    {
        switch (order)
        {
            case EZOrder::TopMost:
                state->topMost = true;
                SDL_SetWindowAlwaysOnTop(state->window, SDL_TRUE);
                break;
            case EZOrder::NotTopMost:
                state->topMost = false;
                SDL_SetWindowAlwaysOnTop(state->window, SDL_FALSE);
                break;
            case EZOrder::Top:
                SDL_RaiseWindow(state->window);
                break;
        }
    }
    SFrame frame = FrameFor(state->style);
    if ((flags & kPlaceNoMove) == 0)
    {
        SDL_SetWindowPosition(state->window, outerRect.left + frame.left, outerRect.top + frame.top);
    }
    if ((flags & kPlaceNoSize) == 0)
    {
        SDL_SetWindowSize(state->window, std::max(1, outerRect.Width() - frame.left - frame.right),
                          std::max(1, outerRect.Height() - frame.top - frame.bottom));
    }
    RememberNormalRect(*state);
    return true;
}

bool CWindowPlatformSdl::Show(WindowHandle window, int command)
{
    m_bClientKept = false;
    SState* state = Find(window);
    if (state == nullptr)
    {
        return false;
    }
    Uint32 flags = SDL_GetWindowFlags(state->window);
    switch (command)
    {
        case kShowHide:
            SDL_HideWindow(state->window);
            break;
        case kShowMinimized:
            state->restoreToMaximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
            SDL_ShowWindow(state->window);
            SDL_MinimizeWindow(state->window);
            break;
        case kShowMaximized:
            SDL_ShowWindow(state->window);
            SDL_MaximizeWindow(state->window);
            break;
        case kShowNormal:
        case kShowRestore:
            SDL_ShowWindow(state->window);
            if ((flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0)
            {
                SDL_RestoreWindow(state->window);
            }
            if ((flags & SDL_WINDOW_MINIMIZED) != 0)
            {
                state->restoreToMaximized = false;
            }
            break;
        default:
            // Showing a window also makes it the one the user works with.
            SDL_ShowWindow(state->window);
            SDL_RaiseWindow(state->window);
            break;
    }
    return true;
}

bool CWindowPlatformSdl::Repaint(WindowHandle window)
{
    return Find(window) != nullptr;
}

bool CWindowPlatformSdl::IsVisible(WindowHandle window)
{
    return (GetStyle(window) & kStyleVisible) != 0;
}

bool CWindowPlatformSdl::IsMinimized(WindowHandle window)
{
    return (GetStyle(window) & kStyleMinimize) != 0;
}

bool CWindowPlatformSdl::IsMaximized(WindowHandle window)
{
    return (GetStyle(window) & kStyleMaximize) != 0;
}

bool CWindowPlatformSdl::OuterRectForClient(SRect& rect, uint32_t style)
{
    SFrame frame = FrameFor(style);
    rect.left -= frame.left;
    rect.top -= frame.top;
    rect.right += frame.right;
    rect.bottom += frame.bottom;
    return true;
}

QOR_FRAME_CODE bool CWindowPlatformSdl::GetClientRect(WindowHandle window, SRect& rect)
{
    // Asked every frame. A window's size moves only with the events SDL queues, which its watch counts, and with
    // this layer's own calls, which forget the kept answer: while neither came, the last answer holds. The count
    // is taken before the read, so an event queued during it makes the next read a real one; every few reads are
    // real anyway.
    const uint32_t queued = m_EventsQueued.load(std::memory_order_acquire);
    if (m_bClientKept && window == m_ClientWindow && queued == m_uEventsAtClientRead &&
        ++m_iClientReadsKept < kClientReadsKept)
    {
        rect = m_KeptClient;
        return true;
    }
    SState* state = Find(window);
    if (state == nullptr)
    {
        m_bClientKept = false;
        return false;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(state->window, &w, &h);
    rect = SRect{0, 0, w, h};
    m_bClientKept = m_bWatchingEvents;
    m_ClientWindow = window;
    m_uEventsAtClientRead = queued;
    m_iClientReadsKept = 0;
    m_KeptClient = rect;
    return true;
}

bool CWindowPlatformSdl::GetWindowRect(WindowHandle window, SRect& rect)
{
    SState* state = Find(window);
    if (state == nullptr)
    {
        return false;
    }
    LearnFrame(*state);
    rect = OuterRectOf(*state);
    return true;
}

WindowHandle CWindowPlatformSdl::GetActiveWindow()
{
    for (auto& entry : m_States)
    {
        if ((SDL_GetWindowFlags(entry.second.window) & SDL_WINDOW_INPUT_FOCUS) != 0)
        {
            return entry.first;
        }
    }
    return WindowHandle::None;
}

WindowHandle CWindowPlatformSdl::GetFocusWindow()
{
    if (!m_bVideo)
    {
        return WindowHandle::None;
    }
    SDL_Window* focus = SDL_GetKeyboardFocus();
    if (focus == nullptr)
    {
        return WindowHandle::None;
    }
    WindowHandle handle = HandleFromId(SDL_GetWindowID(focus));
    return Find(handle) != nullptr ? handle : WindowHandle::None;
}

uint32_t CWindowPlatformSdl::GetTouchCapabilities()
{
    if (!EnsureVideo())
    {
        return 0;
    }
    uint32_t caps = 0;
    int count = SDL_GetNumTouchDevices();
    for (int i = 0; i < count; ++i)
    {
        // Touch pads move the pointer and are no touch screen; SDL reports every touch screen as multi-touch.
        if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT)
        {
            caps |= kDigitizerIntegratedTouch | kDigitizerMultiInput;
        }
    }
    return caps;
}

QOR_FRAME_CODE void CWindowPlatformSdl::CollectEvents(EventList& events)
{
    if (!m_bVideo)
    {
        return;
    }
    // One pump, then the queue taken in batches: polling one event at a time makes SDL push and take back an
    // end-of-poll marker (a timestamp, the queue's lock twice) every frame, even when nothing is waiting.
    SDL_PumpEvents();
    if (TakeHangup())
    {
        m_bEndSessionPending = true;
    }
    // The queue is taken only when something entered it since the last take, as SDL's watch on the queue counts.
    // Another thread's event is counted just before it is queued, so a take that saw the count move is done once
    // more at the next pump; and every few pumps the queue is taken anyway, for an event queued past the watch.
    const uint32_t queued = m_EventsQueued.load(std::memory_order_acquire);
    const bool moved = queued != m_uEventsTaken;
    if (m_bWatchingEvents && !moved && !m_bTakeAgain && ++m_iPumpsWithoutTake < kPumpsPerTake)
    {
        SendDisplayChange(events);
        SendEndSession(events);
        return;
    }
    m_bTakeAgain = moved;
    m_uEventsTaken = queued;
    m_iPumpsWithoutTake = 0;
    constexpr int kBatch = 16;
    SDL_Event batch[kBatch];
    for (;;)
    {
        const int taken = SDL_PeepEvents(batch, kBatch, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        for (int i = 0; i < taken; ++i)
        {
            Translate(batch[i], events);
        }
        if (taken < kBatch)
        {
            break;
        }
    }
    SendDisplayChange(events);
    SendEndSession(events);
}

void CWindowPlatformSdl::SendEndSession(EventList& events)
{
    if (m_bEndSessionPending && !m_States.empty())
    {
        m_bEndSessionPending = false;
        events.emplace_back(m_States.begin()->first, MakeMessage(kMsgEndSession));
    }
}

QOR_FRAME_CODE void CWindowPlatformSdl::SendDisplayChange(EventList& events)
{
    // SDL has no event for a change of the desktop's resolution: its size is compared at each pump (a cheap
    // query) and a change is sent to the first window.
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && (mode.w != m_iLastDesktopWidth || mode.h != m_iLastDesktopHeight))
    {
        SendNewDesktopSize(mode.w, mode.h, events);
    }
}

void CWindowPlatformSdl::SendNewDesktopSize(int width, int height, EventList& events)
{
    const bool seen = m_iLastDesktopWidth != 0 || m_iLastDesktopHeight != 0;
    if (seen && !m_States.empty())
    {
        SWindowMessage change = MakeMessage(kMsgDisplayChange);
        change.width = width;
        change.height = height;
        events.emplace_back(m_States.begin()->first, change);
    }
    m_iLastDesktopWidth = width;
    m_iLastDesktopHeight = height;
}

void CWindowPlatformSdl::Translate(const SDL_Event& event, EventList& events)
{
    auto push = [&events](WindowHandle handle, const SWindowMessage& message) { events.emplace_back(handle, message); };
    switch (event.type)
    {
        case SDL_WINDOWEVENT:
        {
            WindowHandle handle = HandleFromId(event.window.windowID);
            SState* state = Find(handle);
            if (state == nullptr)
            {
                return;
            }
            LearnFrame(*state);
            switch (event.window.event)
            {
                case SDL_WINDOWEVENT_EXPOSED:
                    push(handle, MakeMessage(kMsgPaint));
                    break;
                case SDL_WINDOWEVENT_MOVED:
                {
                    RememberNormalRect(*state);
                    SWindowMessage message = MakeMessage(kMsgMove);
                    message.x = event.window.data1;
                    message.y = event.window.data2;
                    push(handle, message);
                    break;
                }
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESTORED:
                {
                    RememberNormalRect(*state);
                    SWindowMessage message = MakeMessage(kMsgSize);
                    Uint32 flags = SDL_GetWindowFlags(state->window);
                    message.param = (flags & SDL_WINDOW_MAXIMIZED) != 0 ? kSizeMaximized : kSizeRestored;
                    SDL_GetWindowSize(state->window, &message.width, &message.height);
                    push(handle, message);
                    break;
                }
                case SDL_WINDOWEVENT_MINIMIZED:
                {
                    SWindowMessage message = MakeMessage(kMsgSize);
                    message.param = kSizeMinimized;
                    push(handle, message);
                    break;
                }
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                {
                    SWindowMessage message = MakeMessage(kMsgActivateApp);
                    message.param = 1;
                    push(handle, message);
                    message.code = kMsgActivate;
                    push(handle, message);
                    push(handle, MakeMessage(kMsgSetFocus));
                    break;
                }
                case SDL_WINDOWEVENT_FOCUS_LOST:
                {
                    SWindowMessage message = MakeMessage(kMsgActivate);
                    message.param = 0;
                    push(handle, message);
                    message.code = kMsgActivateApp;
                    push(handle, message);
                    push(handle, MakeMessage(kMsgKillFocus));
                    break;
                }
                case SDL_WINDOWEVENT_CLOSE:
                    push(handle, MakeMessage(kMsgClose));
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_QUIT:
            // The session's quit request (see EnsureVideo), told to the first window; one that comes before any
            // window waits for it.
            m_bEndSessionPending = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        {
            WindowHandle handle = HandleFromId(event.key.windowID);
            if (Find(handle) == nullptr)
            {
                return;
            }
            uint8_t key = VirtualKeyFromScancode(event.key.keysym.scancode);
            if (key == 0)
            {
                return;
            }
            Uint16 mod = event.key.keysym.mod;
            bool alt = (mod & KMOD_ALT) != 0;
            bool ctrl = (mod & KMOD_CTRL) != 0;
            bool down = event.type == SDL_KEYDOWN;
            // Alt combinations (without Ctrl, which with Alt is AltGr on many layouts) and F10 are system keys.
            // Key messages name Shift, Control and Alt without their side, as the game's procedure expects.
            switch (key)
            {
                case kVkLShift:
                case kVkRShift:
                    key = kVkShift;
                    break;
                case kVkLControl:
                case kVkRControl:
                    key = kVkControl;
                    break;
                case kVkLMenu:
                case kVkRMenu:
                    key = kVkMenu;
                    break;
                default:
                    break;
            }
            bool system = (alt && !ctrl) || key == kVkF10 || key == kVkMenu;
            SWindowMessage message =
                MakeMessage(system ? (down ? kMsgSysKeyDown : kMsgSysKeyUp) : (down ? kMsgKeyDown : kMsgKeyUp));
            message.key = key;
            push(handle, message);
            if (!down)
            {
                return;
            }
            if (system)
            {
                wchar_t c = AltCharacterFromKeycode(event.key.keysym.sym, (mod & KMOD_SHIFT) != 0);
                if (alt && c != 0)
                {
                    SWindowMessage sysChar = MakeMessage(kMsgSysChar);
                    sysChar.character = c;
                    push(handle, sysChar);
                }
                return;
            }
            // Keys whose characters text input does not deliver.
            wchar_t c = 0;
            switch (key)
            {
                case kVkBack:
                    c = 8;
                    break;
                case kVkTab:
                    c = ctrl ? 0 : 9;
                    break;
                case kVkReturn:
                    c = ctrl ? 10 : 13;
                    break;
                case kVkEscape:
                    c = 27;
                    break;
                default:
                    break;
            }
            if (c != 0)
            {
                SWindowMessage charMessage = MakeMessage(kMsgChar);
                charMessage.character = c;
                push(handle, charMessage);
            }
            break;
        }
        case SDL_TEXTINPUT:
        {
            WindowHandle handle = HandleFromId(event.text.windowID);
            if (Find(handle) == nullptr)
            {
                return;
            }
            SDL_Keymod mod = SDL_GetModState();
            if ((mod & KMOD_ALT) != 0 && (mod & KMOD_CTRL) == 0)
            {
                return; // typed with Alt: delivered as a system character
            }
            const char* utf32 = SDL_BYTEORDER == SDL_LIL_ENDIAN ? "UTF-32LE" : "UTF-32BE";
            Uint32* codePoints = reinterpret_cast<Uint32*>(
                SDL_iconv_string(utf32, "UTF-8", event.text.text, std::strlen(event.text.text) + 1));
            if (codePoints == nullptr)
            {
                return;
            }
            for (Uint32* p = codePoints; *p != 0; ++p)
            {
                SWindowMessage message = MakeMessage(kMsgChar);
                message.character = static_cast<wchar_t>(*p);
                push(handle, message);
            }
            SDL_free(codePoints);
            break;
        }
        case SDL_MOUSEMOTION:
        {
            WindowHandle handle = HandleFromId(event.motion.windowID);
            if (Find(handle) == nullptr)
            {
                return;
            }
            SWindowMessage message = MakeMessage(kMsgMouseMove);
            message.x = event.motion.x;
            message.y = event.motion.y;
            push(handle, message);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        {
            WindowHandle handle = HandleFromId(event.button.windowID);
            if (Find(handle) == nullptr)
            {
                return;
            }
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            uint32_t code = 0;
            switch (event.button.button)
            {
                case SDL_BUTTON_LEFT:
                    code = down ? kMsgLButtonDown : kMsgLButtonUp;
                    break;
                case SDL_BUTTON_RIGHT:
                    code = down ? kMsgRButtonDown : kMsgRButtonUp;
                    break;
                case SDL_BUTTON_MIDDLE:
                    code = down ? kMsgMButtonDown : kMsgMButtonUp;
                    break;
                default:
                    return;
            }
            SWindowMessage message = MakeMessage(code);
            message.x = event.button.x;
            message.y = event.button.y;
            // Before SDL's first motion event the button carries SDL's unplaced (0, 0), not the pointer's place.
            int x = 0, y = 0;
            if (SdlPointerBeforeFirstMotion(Find(handle)->window, x, y))
            {
                message.x = x;
                message.y = y;
            }
            push(handle, message);
            break;
        }
        case SDL_MOUSEWHEEL:
        {
            WindowHandle handle = HandleFromId(event.wheel.windowID);
            if (Find(handle) == nullptr)
            {
                return;
            }
            float notches = event.wheel.preciseY;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            {
                notches = -notches;
            }
            auto delta = static_cast<int32_t>(std::lround(notches * static_cast<float>(kWheelDelta)));
            if (delta == 0)
            {
                return;
            }
            SWindowMessage message = MakeMessage(kMsgMouseWheel);
            message.wheelDelta = delta;
            message.x = event.wheel.mouseX;
            message.y = event.wheel.mouseY;
            push(handle, message);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        {
            WindowHandle handle = HandleFromId(event.tfinger.windowID);
            if (Find(handle) == nullptr)
            {
                handle = GetFocusWindow();
            }
            SState* state = Find(handle);
            if (state == nullptr)
            {
                return;
            }
            int w = 0, h = 0;
            SDL_GetWindowSize(state->window, &w, &h);
            SWindowMessage message = MakeMessage(kMsgTouch);
            message.touchId = event.tfinger.fingerId;
            message.x = static_cast<int32_t>(std::lround(event.tfinger.x * static_cast<float>(w)));
            message.y = static_cast<int32_t>(std::lround(event.tfinger.y * static_cast<float>(h)));
            message.flags = event.type == SDL_FINGERDOWN ? kTouchDown
                            : event.type == SDL_FINGERUP ? kTouchUp
                                                         : kTouchMove;
            push(handle, message);
            break;
        }
        default:
            break;
    }
}

bool CWindowPlatformSdl::GetDesktopSize(int32_t& width, int32_t& height)
{
    width = 0;
    height = 0;
    SDL_DisplayMode mode;
    if (!EnsureVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0)
    {
        return false;
    }
    width = mode.w;
    height = mode.h;
    return true;
}

void CWindowPlatformSdl::GetDpiScale(float& x, float& y)
{
    float diagonal = 0.0f, horizontal = 0.0f, vertical = 0.0f;
    if (!EnsureVideo() || SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) != 0)
    {
        horizontal = 0.0f;
        vertical = 0.0f;
    }
    x = horizontal > 0.0f ? horizontal / 96.0f : 1.0f;
    y = vertical > 0.0f ? vertical / 96.0f : 1.0f;
}

bool CWindowPlatformSdl::GetWorkArea(SRect& area)
{
    area = SRect{};
    SDL_Rect bounds;
    if (!EnsureVideo() || SDL_GetDisplayUsableBounds(0, &bounds) != 0)
    {
        return false;
    }
    area = SRect{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
    return true;
}

SWindowFrame CWindowPlatformSdl::GetCaptionFrame()
{
    if (!m_bCaptionFrameKnown)
    {
        return kDefaultCaptionFrame;
    }
    return SWindowFrame{m_CaptionFrame.left, m_CaptionFrame.top, m_CaptionFrame.right, m_CaptionFrame.bottom};
}

QOR_FRAME_CODE SDL_Window* SdlWindowFromHandle(WindowHandle window)
{
    auto id = static_cast<uintptr_t>(window);
    if (id == 0 || id > 0xFFFFFFFFu || SDL_WasInit(SDL_INIT_VIDEO) == 0)
    {
        return nullptr;
    }
    return SDL_GetWindowFromID(static_cast<Uint32>(id));
}

} // namespace qorplatform
