#include "input/InputPlatformNull.h"

#include <cstdint>
#include <cstring>

#include "window/VirtualKeys.h"

namespace qorplatform
{

namespace
{
constexpr CursorHandle kArrow = static_cast<CursorHandle>(1);
}

bool CInputPlatformNull::GetKeyboardState(uint8_t* table)
{
    std::memcpy(table, keys.data(), keys.size());
    return true;
}

bool CInputPlatformNull::ReadKeyboardStateIfChanged(uint8_t* table, uint32_t& version)
{
    if (m_uGivenVersion == 0 || keys != m_GivenKeys)
    {
        m_GivenKeys = keys;
        m_uGivenVersion = m_uGivenVersion == UINT32_MAX ? 1 : m_uGivenVersion + 1;
    }
    if (version != 0 && version == m_uGivenVersion)
    {
        return false;
    }
    std::memcpy(table, keys.data(), keys.size());
    version = m_uGivenVersion;
    return true;
}

bool CInputPlatformNull::GetCursorPos(int32_t& x, int32_t& y)
{
    x = cursorX;
    y = cursorY;
    return true;
}

bool CInputPlatformNull::ScreenToClient(WindowHandle window, int32_t& x, int32_t& y)
{
    if (window == WindowHandle::None)
    {
        return false;
    }
    x -= clientOriginX;
    y -= clientOriginY;
    return true;
}

bool CInputPlatformNull::SetCursorPosInWindow(WindowHandle window, int32_t x, int32_t y)
{
    calls.push_back("SetCursorPos " + std::to_string(x) + " " + std::to_string(y));
    if (window == WindowHandle::None)
    {
        return false;
    }
    cursorX = x + clientOriginX;
    cursorY = y + clientOriginY;
    return true;
}

bool CInputPlatformNull::IsMouseButtonDown(uint8_t button)
{
    switch (button)
    {
        case kVkLButton:
            return leftDown;
        case kVkRButton:
            return rightDown;
        case kVkMButton:
            return middleDown;
        default:
            return false;
    }
}

int CInputPlatformNull::ShowCursor(bool show)
{
    showCount += show ? 1 : -1;
    calls.push_back(show ? "ShowCursor 1" : "ShowCursor 0");
    return showCount;
}

bool CInputPlatformNull::GetCursorShowing(bool& showing)
{
    if (!cursorReadable)
    {
        return false;
    }
    showing = showCount >= 0;
    return true;
}

CursorHandle CInputPlatformNull::LoadArrowCursor()
{
    return hasArrow ? kArrow : CursorHandle::None;
}

void CInputPlatformNull::SetCursor(CursorHandle cursor)
{
    calls.push_back("SetCursor");
    currentCursor = cursor;
}

bool CInputPlatformNull::GetClipboardText(std::string& text)
{
    text.clear();
    if (!clipboardOpens || !clipboardHasText)
    {
        return false;
    }
    text = clipboardText;
    return true;
}

} // namespace qorplatform
