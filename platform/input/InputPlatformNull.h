#pragma once
// An input layer without devices: tests set the key table, the cursor, the buttons and the clipboard, and read
// what was asked of the cursor from the call log.

#include <array>
#include <string>
#include <vector>

#include "input/InputPlatform.h"

namespace qorplatform
{

class CInputPlatformNull : public CInputPlatform
{
public:
    bool GetKeyboardState(uint8_t* table) override;
    bool ReadKeyboardStateIfChanged(uint8_t* table, uint32_t& version) override;
    bool GetCursorPos(int32_t& x, int32_t& y) override;
    bool ScreenToClient(WindowHandle window, int32_t& x, int32_t& y) override;
    bool SetCursorPosInWindow(WindowHandle window, int32_t x, int32_t y) override;
    bool IsMouseButtonDown(uint8_t button) override;
    int ShowCursor(bool show) override;
    bool GetCursorShowing(bool& showing) override;
    CursorHandle LoadArrowCursor() override;
    void SetCursor(CursorHandle cursor) override;
    bool GetClipboardText(std::string& text) override;

    // What the tests set.
    std::array<uint8_t, kKeyStateTableSize> keys{};
    int32_t cursorX = 0, cursorY = 0; // screen pixels
    int32_t clientOriginX = 0, clientOriginY = 0;
    bool leftDown = false, rightDown = false, middleDown = false;
    bool cursorReadable = true;
    bool hasArrow = true;
    bool clipboardOpens = true;
    bool clipboardHasText = false;
    std::string clipboardText;

    // What the tests read.
    int showCount = 0;
    CursorHandle currentCursor = CursorHandle::None;
    std::vector<std::string> calls;

private:
    // The table the last versioned read gave, and its number.
    std::array<uint8_t, kKeyStateTableSize> m_GivenKeys{};
    uint32_t m_uGivenVersion = 0;
};

} // namespace qorplatform
