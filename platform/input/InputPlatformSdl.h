#pragma once
// The input layer over SDL2. The show count is kept here, since SDL's cursor visibility is a plain switch.

#include <array>
#include <atomic>
#include <cstdint>

#include "input/InputPlatform.h"

struct SDL_Cursor;
union SDL_Event;

namespace qorplatform
{

class CInputPlatformSdl : public CInputPlatform
{
public:
    CInputPlatformSdl();
    ~CInputPlatformSdl() override;

    bool GetKeyboardState(uint8_t* table) override;
    bool ReadKeyboardStateIfChanged(uint8_t* table, uint32_t& version) override;
    bool GetCursorPos(int32_t& x, int32_t& y) override;
    bool ScreenToClient(WindowHandle window, int32_t& x, int32_t& y) override;
    bool GetCursorPosInWindow(WindowHandle window, int32_t& x, int32_t& y) override;
    bool SetCursorPosInWindow(WindowHandle window, int32_t x, int32_t y) override;
    bool IsMouseButtonDown(uint8_t button) override;
    int ShowCursor(bool show) override;
    bool GetCursorShowing(bool& showing) override;
    CursorHandle LoadArrowCursor() override;
    void SetCursor(CursorHandle cursor) override;
    bool GetClipboardText(std::string& text) override;

private:
    // SDL's scancode count (SDL_NUM_SCANCODES), without its header here.
    static constexpr int kKnownScancodes = 512;

    // Asked by every call: the started case stays inline.
    bool EnsureVideo() { return m_bVideo || StartVideo(); }
    [[gnu::noinline]] bool StartVideo();
    // Whether SDL can read the pointer outside our windows with this video driver.
    bool HasGlobalPointer();
    uint32_t ReadButtons(int* x, int* y);
    // The pointer's client point in the window, asked of SDL; true when that answer moves only with the events
    // SDL queues (so it may be kept while none came), false when it came from the global pointer.
    bool ReadCursorInWindow(WindowHandle window, int32_t& x, int32_t& y);
    // A real pointer read for GetCursorPosInWindow, kept with the watch's count taken before it.
    [[gnu::noinline]] void ReadPointerAgain(WindowHandle window, uint32_t queued, int32_t& x, int32_t& y);
    // SDL's watch on its event queue: counts the events queued and notes the keys that went down.
    static int CountQueuedEvent(void* layer, SDL_Event* event);

    // Reads at most that answer from the last real one while SDL's watch counts no new event.
    static constexpr int kPointerReadsKept = 16;
    // Whether the kept key table still holds without a look at SDL's state (counts as one ask).
    bool KeyTableHolds();
    // Makes the kept key table anew when SDL's key, button or lock state moved since it was made.
    void RefreshKeyboardTable();
    // ReadKeyboardStateIfChanged past its quick answer.
    [[gnu::noinline]] bool ReadKeyboardStateAgain(uint8_t* table, uint32_t& version);
    // Refreshes answered from the kept table at most while SDL's watch counts no new event.
    static constexpr int kKeyReadsKept = 16;
    // Makes the key table from SDL's scancodes, buttons and lock keys, and keeps both for the next read.
    void BuildKeyboardTable(const uint8_t* keys, int count, uint32_t buttons, int mod);

    bool m_bVideo = false;
    // The driver name HasGlobalPointer last looked at (SDL's own constant string) and its answer.
    const char* m_pPointerDriver = nullptr;
    bool m_bGlobalPointer = false;
    int m_iShowCount = 0;
    SDL_Cursor* m_pArrow = nullptr;
    // The SDL state the last key table was made from, and that table.
    bool m_bKeyStateKnown = false;
    int m_iKnownScancodes = 0;
    uint32_t m_uKnownButtons = 0;
    int m_iKnownMod = 0;
    std::array<uint8_t, kKnownScancodes> m_arKnownScancodes{};
    std::array<uint8_t, kKeyStateTableSize> m_arKnownTable{};
    // The kept table's number: a new one each time it is made (never 0).
    uint32_t m_uKnownTableVersion = 0;
    // The watch's count before the last comparison of SDL's bytes, and the refreshes answered without one since.
    uint32_t m_uEventsAtKeyRead = 0;
    int m_iKeyReadsKept = 0;
    // Events SDL queued (its watch counts them), and the last real pointer read: the count before it, its window,
    // its answer, whether it may be kept, and the reads answered from it since.
    std::atomic<uint32_t> m_EventsQueued{0};
    // Scancodes whose press SDL queued since the last look at SDL's bytes (one bit each; the flag says whether any
    // is noted). A key pressed and let go between two reads shows as down in the table of the first of them and up
    // in the next, so a press shorter than a frame still reaches the keyboard once.
    std::array<std::atomic<uint64_t>, kKnownScancodes / 64> m_arPressesNoted{};
    std::atomic<bool> m_bPressNoted{false};
    // The kept table shows such a press: the next read makes the table anew, with the key up.
    bool m_bTableHoldsShortPress = false;
    bool m_bWatchingEvents = false;
    bool m_bPointerKept = false;
    uint32_t m_uEventsAtPointerRead = 0;
    WindowHandle m_PointerWindow = WindowHandle::None;
    int32_t m_iPointerX = 0;
    int32_t m_iPointerY = 0;
    int m_iPointerReadsKept = 0;
};

} // namespace qorplatform
