#pragma once
// The input layer: the key-state table, the system cursor (position, buttons, show count, shape) and the
// clipboard's text. CInputPlatformSdl reads SDL; CInputPlatformNull is driven by tests. Main thread only.

#include <cstdint>
#include <string>

#include "window/WindowTypes.h"

namespace qorplatform
{

enum class CursorHandle : uintptr_t
{
    None = 0
};

constexpr int kKeyStateTableSize = 256;

class CInputPlatform
{
public:
    CInputPlatform() = default;
    CInputPlatform(const CInputPlatform&) = delete;
    CInputPlatform& operator=(const CInputPlatform&) = delete;
    virtual ~CInputPlatform() = default;

    // Fills the 256-byte table indexed by virtual-key code: kKeyDownBit for keys and mouse buttons that are down
    // (Shift, Control and Alt also under their side-neutral codes), kKeyToggledBit for Caps Lock, Num Lock and
    // Scroll Lock while they are on. False (and a zero table) when the keyboard cannot be read.
    virtual bool GetKeyboardState(uint8_t* table) = 0;
    // GetKeyboardState for a reader that keeps its table between reads. version names the table the reader holds
    // (0: none). While the table would be that one, nothing is written and the answer is false; otherwise the
    // table is filled, version names it (0 when the layer cannot tell tables apart) and the answer is true.
    virtual bool ReadKeyboardStateIfChanged(uint8_t* table, uint32_t& version)
    {
        GetKeyboardState(table);
        version = 0;
        return true;
    }

    // The cursor position in screen pixels.
    virtual bool GetCursorPos(int32_t& x, int32_t& y) = 0;
    // Turns a screen point into a client point of the window.
    virtual bool ScreenToClient(WindowHandle window, int32_t& x, int32_t& y) = 0;
    // GetCursorPos then ScreenToClient (whatever either answers), in one call that a backend may answer more
    // cheaply; the answer is GetCursorPos's.
    virtual bool GetCursorPosInWindow(WindowHandle window, int32_t& x, int32_t& y)
    {
        const bool read = GetCursorPos(x, y);
        ScreenToClient(window, x, y);
        return read;
    }
    // Moves the system cursor to a client point of the window.
    virtual bool SetCursorPosInWindow(WindowHandle window, int32_t x, int32_t y) = 0;
    // Whether a mouse button (kVkLButton, kVkRButton or kVkMButton) is down now, wherever the cursor is.
    virtual bool IsMouseButtonDown(uint8_t button) = 0;

    // Raises (show) or lowers the cursor's show count and returns the new count; the cursor is shown over our
    // windows while the count is 0 or more. The count starts at 0.
    virtual int ShowCursor(bool show) = 0;
    // Whether the cursor is shown; false when that cannot be read.
    virtual bool GetCursorShowing(bool& showing) = 0;
    // The standard arrow cursor (None when the system has none), and making a cursor the current one.
    virtual CursorHandle LoadArrowCursor() = 0;
    virtual void SetCursor(CursorHandle cursor) = 0;

    // The clipboard's text in UTF-8; false when the clipboard cannot be read or holds no text.
    virtual bool GetClipboardText(std::string& text) = 0;
};

// The input layer in use: the one installed with SetInputPlatform, else the SDL backend, made on first use.
CInputPlatform* GetInputPlatform();
// Installs a backend (not owned; null goes back to the SDL backend).
void SetInputPlatform(CInputPlatform* platform);
// Destroys the SDL backend if it was made.
void DestroyInputPlatform();

} // namespace qorplatform
