#include "input/InputPlatformSdl.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

#include "system/FrameCode.h"
#include "window/SdlKeyMap.h"
#include "window/SdlPointer.h"
#include "window/VirtualKeys.h"
#include "window/WindowPlatformSdl.h"

namespace qorplatform
{

namespace
{
// SDL's cursor visibility as the layer last set or read it (-1: not known): one setting for the whole process,
// which only the layer changes, asked every frame.
std::atomic<int> g_cursorShown{-1};
} // namespace

CInputPlatformSdl::CInputPlatformSdl() = default;

CInputPlatformSdl::~CInputPlatformSdl()
{
    if (m_pArrow != nullptr)
    {
        SDL_FreeCursor(m_pArrow);
    }
    if (m_bWatchingEvents)
    {
        SDL_DelEventWatch(&CInputPlatformSdl::CountQueuedEvent, this);
    }
    if (m_bVideo)
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool CInputPlatformSdl::StartVideo()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
    {
        ForgetSdlPointer();
    }
    m_bVideo = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // A video system started anew shows its cursor again.
    g_cursorShown.store(-1, std::memory_order_relaxed);
    if (m_bVideo)
    {
        SDL_AddEventWatch(&CInputPlatformSdl::CountQueuedEvent, this);
        m_bWatchingEvents = true;
    }
    return m_bVideo;
}

int CInputPlatformSdl::CountQueuedEvent(void* layer, SDL_Event* event)
{
    // Called on the thread that queues the event, just before it enters the queue.
    NoteSdlPointerEvent(*event);
    auto* self = static_cast<CInputPlatformSdl*>(layer);
    // SDL has set the key's byte by the time it queues a real press; only those are noted (its repeats and events
    // made up by other sources are not presses).
    if (event->type == SDL_KEYDOWN && event->key.repeat == 0)
    {
        const int code = static_cast<int>(event->key.keysym.scancode);
        int count = 0;
        const Uint8* keys = SDL_GetKeyboardState(&count);
        if (code >= 0 && code < std::min(count, kKnownScancodes) && keys[code] != 0)
        {
            self->m_arPressesNoted[static_cast<size_t>(code / 64)].fetch_or(uint64_t{1} << (code % 64),
                                                                            std::memory_order_relaxed);
            self->m_bPressNoted.store(true, std::memory_order_release);
        }
    }
    self->m_EventsQueued.fetch_add(1, std::memory_order_release);
    return 0;
}

bool CInputPlatformSdl::HasGlobalPointer()
{
    // Asked at every cursor read: the name is compared again only when SDL reports another driver.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != m_pPointerDriver)
    {
        m_pPointerDriver = driver;
        m_bGlobalPointer = driver != nullptr && std::strcmp(driver, "x11") == 0;
    }
    return m_bGlobalPointer;
}

uint32_t CInputPlatformSdl::ReadButtons(int* x, int* y)
{
    if (HasGlobalPointer())
    {
        return SDL_GetGlobalMouseState(x, y);
    }
    // Elsewhere SDL knows the pointer only over its windows: the last position there, made absolute.
    int cx = 0, cy = 0;
    uint32_t buttons = SDL_GetMouseState(&cx, &cy);
    SDL_Window* window = SDL_GetMouseFocus();
    if (window == nullptr)
    {
        window = SDL_GetKeyboardFocus();
    }
    int wx = 0, wy = 0;
    if (window != nullptr)
    {
        SDL_GetWindowPosition(window, &wx, &wy);
    }
    if (x != nullptr)
    {
        *x = cx + wx;
    }
    if (y != nullptr)
    {
        *y = cy + wy;
    }
    return buttons;
}

bool CInputPlatformSdl::GetKeyboardState(uint8_t* table)
{
    if (!EnsureVideo())
    {
        std::memset(table, 0, kKeyStateTableSize);
        return false;
    }
    RefreshKeyboardTable();
    std::memcpy(table, m_arKnownTable.data(), kKeyStateTableSize);
    return true;
}

QOR_FRAME_CODE bool CInputPlatformSdl::ReadKeyboardStateIfChanged(uint8_t* table, uint32_t& version)
{
    // The frame's usual case, kept free of the work below: the caller's table is the kept one and still holds.
    if (m_bVideo && version != 0 && version == m_uKnownTableVersion && KeyTableHolds())
    {
        return false;
    }
    return ReadKeyboardStateAgain(table, version);
}

QOR_FRAME_CODE bool CInputPlatformSdl::ReadKeyboardStateAgain(uint8_t* table, uint32_t& version)
{
    if (!EnsureVideo())
    {
        std::memset(table, 0, kKeyStateTableSize);
        version = 0;
        return true;
    }
    RefreshKeyboardTable();
    if (version != 0 && version == m_uKnownTableVersion)
    {
        return false;
    }
    std::memcpy(table, m_arKnownTable.data(), kKeyStateTableSize);
    version = m_uKnownTableVersion;
    return true;
}

bool CInputPlatformSdl::KeyTableHolds()
{
    // SDL moves its key, button and lock state only while it queues the matching event (a key, a button, the
    // keys let go on focus loss), which its watch counts: while none came, the table made last still holds.
    // Every few asks compare SDL's bytes anyway.
    return m_bKeyStateKnown && m_bWatchingEvents && !m_bTableHoldsShortPress &&
           m_EventsQueued.load(std::memory_order_acquire) == m_uEventsAtKeyRead && ++m_iKeyReadsKept < kKeyReadsKept;
}

void CInputPlatformSdl::RefreshKeyboardTable()
{
    if (KeyTableHolds())
    {
        return;
    }
    // The count is taken before SDL's bytes are read, so an event queued meanwhile makes the next refresh a real
    // one.
    m_uEventsAtKeyRead = m_EventsQueued.load(std::memory_order_acquire);
    m_iKeyReadsKept = 0;
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
    const SDL_Keymod mod = SDL_GetModState();
    // A key pressed since the last read and already let go is read as still down, this once.
    m_bTableHoldsShortPress = false;
    std::array<uint8_t, kKnownScancodes> withPresses;
    if (m_bPressNoted.exchange(false, std::memory_order_acq_rel))
    {
        const int known = std::max(0, std::min(count, kKnownScancodes));
        for (size_t word = 0; word < m_arPressesNoted.size(); ++word)
        {
            const uint64_t noted = m_arPressesNoted[word].exchange(0, std::memory_order_relaxed);
            for (int bit = 0; noted != 0 && bit < 64; ++bit)
            {
                const int code = static_cast<int>(word) * 64 + bit;
                if ((noted & (uint64_t{1} << bit)) == 0 || code >= known || keys[code] != 0)
                {
                    continue;
                }
                if (!m_bTableHoldsShortPress)
                {
                    std::memcpy(withPresses.data(), keys, static_cast<size_t>(known));
                    m_bTableHoldsShortPress = true;
                }
                withPresses[static_cast<size_t>(code)] = 1;
            }
        }
        if (m_bTableHoldsShortPress)
        {
            keys = withPresses.data();
            count = known;
        }
    }
    // Even after an event, SDL's bytes often read what the last table was made from (a mouse move, a window
    // event): the table is made again only when they differ.
    const bool same = m_bKeyStateKnown && count == m_iKnownScancodes && buttons == m_uKnownButtons &&
                      mod == m_iKnownMod &&
                      std::memcmp(keys, m_arKnownScancodes.data(), static_cast<size_t>(count)) == 0;
    if (!same)
    {
        BuildKeyboardTable(keys, count, buttons, mod);
        if (++m_uKnownTableVersion == 0)
        {
            m_uKnownTableVersion = 1;
        }
    }
}

void CInputPlatformSdl::BuildKeyboardTable(const uint8_t* keys, int count, uint32_t buttons, int mod)
{
    static_assert(kKnownScancodes == SDL_NUM_SCANCODES, "the kept scancodes are SDL's whole table");
    count = std::max(0, std::min(count, kKnownScancodes));
    m_iKnownScancodes = count;
    m_uKnownButtons = buttons;
    m_iKnownMod = mod;
    std::memcpy(m_arKnownScancodes.data(), keys, static_cast<size_t>(count));
    m_bKeyStateKnown = true;

    uint8_t* table = m_arKnownTable.data();
    std::memset(table, 0, kKeyStateTableSize);
    MarkHeldScancodes(keys, count, table);
    auto either = [table](uint8_t generic, uint8_t left, uint8_t right)
    {
        if (((table[left] | table[right]) & kKeyDownBit) != 0)
        {
            table[generic] |= kKeyDownBit;
        }
    };
    either(kVkShift, kVkLShift, kVkRShift);
    either(kVkControl, kVkLControl, kVkRControl);
    either(kVkMenu, kVkLMenu, kVkRMenu);

    const struct
    {
        Uint32 mask;
        uint8_t key;
    } mouseKeys[] = {
        {SDL_BUTTON_LMASK, kVkLButton},   {SDL_BUTTON_RMASK, kVkRButton},   {SDL_BUTTON_MMASK, kVkMButton},
        {SDL_BUTTON_X1MASK, kVkXButton1}, {SDL_BUTTON_X2MASK, kVkXButton2},
    };
    for (const auto& m : mouseKeys)
    {
        if ((buttons & m.mask) != 0)
        {
            table[m.key] |= kKeyDownBit;
        }
    }

    if ((mod & KMOD_CAPS) != 0)
    {
        table[kVkCapital] |= kKeyToggledBit;
    }
    if ((mod & KMOD_NUM) != 0)
    {
        table[kVkNumLock] |= kKeyToggledBit;
    }
    if ((mod & KMOD_SCROLL) != 0)
    {
        table[kVkScroll] |= kKeyToggledBit;
    }
}

bool CInputPlatformSdl::GetCursorPos(int32_t& x, int32_t& y)
{
    if (!EnsureVideo())
    {
        return false;
    }
    int cx = 0, cy = 0;
    ReadButtons(&cx, &cy);
    x = cx;
    y = cy;
    return true;
}

bool CInputPlatformSdl::ScreenToClient(WindowHandle window, int32_t& x, int32_t& y)
{
    SDL_Window* sdlWindow = SdlWindowFromHandle(window);
    if (sdlWindow == nullptr)
    {
        return false;
    }
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(sdlWindow, &wx, &wy);
    x -= wx;
    y -= wy;
    return true;
}

QOR_FRAME_CODE bool CInputPlatformSdl::GetCursorPosInWindow(WindowHandle window, int32_t& x, int32_t& y)
{
    if (!EnsureVideo())
    {
        return false;
    }
    // Without a global pointer, SDL's pointer position, its focus and its windows' places move only with events
    // it queues, which its watch counts: while none came, the last read still holds. The count is taken before
    // the read, so an event queued during it makes the next read a real one; every few reads are real anyway.
    const uint32_t queued = m_EventsQueued.load(std::memory_order_acquire);
    if (m_bPointerKept && window == m_PointerWindow && queued == m_uEventsAtPointerRead &&
        ++m_iPointerReadsKept < kPointerReadsKept)
    {
        x = m_iPointerX;
        y = m_iPointerY;
        return true;
    }
    ReadPointerAgain(window, queued, x, y);
    return true;
}

QOR_FRAME_CODE void CInputPlatformSdl::ReadPointerAgain(WindowHandle window, uint32_t queued, int32_t& x, int32_t& y)
{
    const bool byEvents = ReadCursorInWindow(window, x, y);
    m_bPointerKept = m_bWatchingEvents && byEvents;
    m_PointerWindow = window;
    m_uEventsAtPointerRead = queued;
    m_iPointerReadsKept = 0;
    m_iPointerX = x;
    m_iPointerY = y;
}

QOR_FRAME_CODE bool CInputPlatformSdl::ReadCursorInWindow(WindowHandle window, int32_t& x, int32_t& y)
{
    // As GetCursorPos then ScreenToClient, with each window's position asked only where it does not cancel out.
    SDL_Window* target = SdlWindowFromHandle(window);
    int cx = 0, cy = 0, wx = 0, wy = 0;
    if (SdlPointerBeforeFirstMotion(target, cx, cy))
    {
        // SDL's own pointer has no value yet; the screen pointer moves without events, so nothing is kept.
        x = cx;
        y = cy;
        return false;
    }
    SDL_Window* focus = SDL_GetMouseFocus();
    if (focus != nullptr && focus == target)
    {
        // Over this window SDL places the pointer from the motion events it takes in, and its position already is
        // the client point. The global position is not asked here: some servers (XTest input on virtual and remote
        // desktops) move the pointer without updating what SDL's global query answers until a button is pressed.
        SDL_GetMouseState(&cx, &cy);
        x = cx;
        y = cy;
        return true;
    }
    const bool global = HasGlobalPointer();
    if (global)
    {
        SDL_GetGlobalMouseState(&cx, &cy);
    }
    else
    {
        SDL_GetMouseState(&cx, &cy);
        if (focus == nullptr)
        {
            focus = SDL_GetKeyboardFocus();
        }
        if (focus == target)
        {
            x = cx;
            y = cy;
            return true;
        }
        if (focus != nullptr)
        {
            SDL_GetWindowPosition(focus, &wx, &wy);
            cx += wx;
            cy += wy;
        }
    }
    if (target != nullptr)
    {
        SDL_GetWindowPosition(target, &wx, &wy);
        cx -= wx;
        cy -= wy;
    }
    x = cx;
    y = cy;
    // The global position moves without events; the rest only with the events SDL's watch counts.
    return !global;
}

bool CInputPlatformSdl::SetCursorPosInWindow(WindowHandle window, int32_t x, int32_t y)
{
    SDL_Window* sdlWindow = SdlWindowFromHandle(window);
    if (sdlWindow == nullptr)
    {
        return false;
    }
    SDL_WarpMouseInWindow(sdlWindow, x, y);
    m_bPointerKept = false;
    return true;
}

bool CInputPlatformSdl::IsMouseButtonDown(uint8_t button)
{
    if (!EnsureVideo())
    {
        return false;
    }
    Uint32 buttons = ReadButtons(nullptr, nullptr);
    switch (button)
    {
        case kVkLButton:
            return (buttons & SDL_BUTTON_LMASK) != 0;
        case kVkRButton:
            return (buttons & SDL_BUTTON_RMASK) != 0;
        case kVkMButton:
            return (buttons & SDL_BUTTON_MMASK) != 0;
        default:
            return false;
    }
}

int CInputPlatformSdl::ShowCursor(bool show)
{
    m_iShowCount += show ? 1 : -1;
    if (EnsureVideo())
    {
        const int state = m_iShowCount >= 0 ? SDL_ENABLE : SDL_DISABLE;
        g_cursorShown.store(SDL_ShowCursor(state) < 0 ? -1 : state, std::memory_order_relaxed);
    }
    return m_iShowCount;
}

QOR_FRAME_CODE bool CInputPlatformSdl::GetCursorShowing(bool& showing)
{
    if (!EnsureVideo())
    {
        return false;
    }
    int state = g_cursorShown.load(std::memory_order_relaxed);
    if (state < 0)
    {
        state = SDL_ShowCursor(SDL_QUERY);
        if (state < 0)
        {
            return false;
        }
        g_cursorShown.store(state, std::memory_order_relaxed);
    }
    showing = state == SDL_ENABLE;
    return true;
}

CursorHandle CInputPlatformSdl::LoadArrowCursor()
{
    if (m_pArrow == nullptr && EnsureVideo())
    {
        m_pArrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    }
    return m_pArrow == nullptr ? CursorHandle::None : static_cast<CursorHandle>(reinterpret_cast<uintptr_t>(m_pArrow));
}

void CInputPlatformSdl::SetCursor(CursorHandle cursor)
{
    if (cursor != CursorHandle::None && m_pArrow != nullptr &&
        cursor == static_cast<CursorHandle>(reinterpret_cast<uintptr_t>(m_pArrow)))
    {
        SDL_SetCursor(m_pArrow);
    }
}

bool CInputPlatformSdl::GetClipboardText(std::string& text)
{
    text.clear();
    if (!EnsureVideo() || SDL_HasClipboardText() != SDL_TRUE)
    {
        return false;
    }
    char* data = SDL_GetClipboardText();
    if (data == nullptr)
    {
        return false;
    }
    text = data;
    SDL_free(data);
    return !text.empty();
}

} // namespace qorplatform
