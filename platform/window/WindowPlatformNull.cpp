#include "window/WindowPlatformNull.h"

#include <cstdio>

namespace qorplatform
{

namespace
{
constexpr uint32_t kStateBits = kStyleVisible | kStyleMinimize | kStyleMaximize;

std::string Hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "0x%X", value);
    return text;
}

std::string RectText(const SRect& r)
{
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
           std::to_string(r.bottom);
}
} // namespace

bool CWindowPlatformNull::AddWindowClass(const SWindowClass& windowClass)
{
    calls.push_back("AddWindowClass " + windowClass.name);
    return !failAddClass && CWindowPlatform::AddWindowClass(windowClass);
}

bool CWindowPlatformNull::RemoveWindowClass(const std::string& name)
{
    calls.push_back("RemoveWindowClass " + name);
    return !failRemoveClass && CWindowPlatform::RemoveWindowClass(name);
}

void CWindowPlatformNull::PrepareMessageQueue()
{
    ++prepareCount;
}

CWindowPlatformNull::SWindowRecord* CWindowPlatformNull::Record(WindowHandle window)
{
    auto it = m_Records.find(window);
    return it == m_Records.end() ? nullptr : &it->second;
}

CWindowPlatformNull::SFrame CWindowPlatformNull::FrameFor(uint32_t style) const
{
    bool captioned = (style & kStylePopup) == 0 && (style & kStyleCaption) == kStyleCaption;
    return captioned ? captionFrame : SFrame{};
}

WindowHandle CWindowPlatformNull::CreateBackendWindow(const std::string& title, uint32_t style, const SRect& outerRect)
{
    calls.push_back("NewWindow " + Hex(style) + " " + RectText(outerRect));
    if (failNewWindow)
    {
        return WindowHandle::None;
    }
    auto handle = static_cast<WindowHandle>(m_NextId++);
    SWindowRecord record;
    record.title = title;
    record.style = style & ~kStateBits;
    record.visible = (style & kStyleVisible) != 0;
    record.rect = outerRect;
    record.normalRect = outerRect;
    m_Records[handle] = record;
    return handle;
}

bool CWindowPlatformNull::DestroyBackendWindow(WindowHandle window)
{
    calls.push_back("DeleteWindow");
    if (failDeleteWindow || m_Records.erase(window) == 0)
    {
        return false;
    }
    if (activeWindow == window)
    {
        activeWindow = WindowHandle::None;
    }
    if (focusWindow == window)
    {
        focusWindow = WindowHandle::None;
    }
    return true;
}

void CWindowPlatformNull::Inject(WindowHandle window, const SWindowMessage& message)
{
    m_Injected.emplace_back(window, message);
}

void CWindowPlatformNull::CollectEvents(EventList& events)
{
    events.insert(events.end(), m_Injected.begin(), m_Injected.end());
    m_Injected.clear();
}

uint32_t CWindowPlatformNull::GetStyle(WindowHandle window)
{
    SWindowRecord* record = Record(window);
    if (record == nullptr)
    {
        return 0;
    }
    return record->style | (record->visible ? kStyleVisible : 0) | (record->minimized ? kStyleMinimize : 0) |
           (record->maximized ? kStyleMaximize : 0);
}

bool CWindowPlatformNull::SetStyle(WindowHandle window, uint32_t style)
{
    calls.push_back("SetStyle " + Hex(style));
    SWindowRecord* record = Record(window);
    if (record == nullptr)
    {
        return false;
    }
    record->style = style & ~kStateBits;
    return true;
}

uint32_t CWindowPlatformNull::GetExtendedStyle(WindowHandle window)
{
    SWindowRecord* record = Record(window);
    return record != nullptr && record->topMost ? kExStyleTopMost : 0;
}

bool CWindowPlatformNull::GetPlacement(WindowHandle window, SWindowPlacement& placement)
{
    SWindowRecord* record = Record(window);
    if (record == nullptr)
    {
        return false;
    }
    placement.flags = record->restoreToMaximized ? kPlacementRestoreToMaximized : 0;
    placement.showCommand = record->minimized ? kShowMinimized : record->maximized ? kShowMaximized : kShowNormal;
    placement.normalRect = record->normalRect;
    return true;
}

bool CWindowPlatformNull::SetPlacement(WindowHandle window, const SWindowPlacement& placement)
{
    calls.push_back("SetPlacement " + std::to_string(placement.showCommand) + " " + Hex(placement.flags) + " " +
                    RectText(placement.normalRect));
    SWindowRecord* record = Record(window);
    if (record == nullptr)
    {
        return false;
    }
    record->restoreToMaximized = (placement.flags & kPlacementRestoreToMaximized) != 0;
    record->normalRect = placement.normalRect;
    record->minimized = placement.showCommand == kShowMinimized;
    record->maximized = placement.showCommand == kShowMaximized;
    record->visible = placement.showCommand != kShowHide;
    record->rect = record->maximized ? maximizedRect : placement.normalRect;
    return true;
}

bool CWindowPlatformNull::Place(WindowHandle window, EZOrder order, const SRect& outerRect, uint32_t flags)
{
    calls.push_back("Place " + std::to_string(static_cast<int>(order)) + " " + RectText(outerRect) + " " + Hex(flags));
    SWindowRecord* record = Record(window);
    if (record == nullptr)
    {
        return false;
    }
    if ((flags & kPlaceNoZOrder) == 0)
    {
        if (order == EZOrder::TopMost)
        {
            record->topMost = true;
        }
        else if (order == EZOrder::NotTopMost)
        {
            record->topMost = false;
        }
    }
    if ((flags & kPlaceNoMove) == 0)
    {
        int w = record->rect.Width(), h = record->rect.Height();
        record->rect = SRect{outerRect.left, outerRect.top, outerRect.left + w, outerRect.top + h};
    }
    if ((flags & kPlaceNoSize) == 0)
    {
        record->rect.right = record->rect.left + outerRect.Width();
        record->rect.bottom = record->rect.top + outerRect.Height();
    }
    if (!record->minimized && !record->maximized)
    {
        record->normalRect = record->rect;
    }
    return true;
}

bool CWindowPlatformNull::Show(WindowHandle window, int command)
{
    calls.push_back("Show " + std::to_string(command));
    SWindowRecord* record = Record(window);
    if (record == nullptr)
    {
        return false;
    }
    switch (command)
    {
        case kShowHide:
            record->visible = false;
            break;
        case kShowMinimized:
            record->restoreToMaximized = record->maximized;
            record->visible = true;
            record->minimized = true;
            record->maximized = false;
            break;
        case kShowMaximized:
            record->visible = true;
            record->minimized = false;
            record->maximized = true;
            record->rect = maximizedRect;
            break;
        case kShowNormal:
        case kShowRestore:
            record->visible = true;
            if (record->minimized && record->restoreToMaximized)
            {
                record->minimized = false;
                record->maximized = true;
                record->restoreToMaximized = false;
                record->rect = maximizedRect;
            }
            else if (record->minimized || record->maximized)
            {
                record->minimized = false;
                record->maximized = false;
                record->rect = record->normalRect;
            }
            break;
        default:
            record->visible = true;
            break;
    }
    return true;
}

bool CWindowPlatformNull::Repaint(WindowHandle window)
{
    calls.push_back("Repaint");
    return !failRepaint && Record(window) != nullptr;
}

bool CWindowPlatformNull::IsVisible(WindowHandle window)
{
    SWindowRecord* record = Record(window);
    return record != nullptr && record->visible;
}

bool CWindowPlatformNull::IsMinimized(WindowHandle window)
{
    SWindowRecord* record = Record(window);
    return record != nullptr && record->minimized;
}

bool CWindowPlatformNull::IsMaximized(WindowHandle window)
{
    SWindowRecord* record = Record(window);
    return record != nullptr && record->maximized;
}

bool CWindowPlatformNull::OuterRectForClient(SRect& rect, uint32_t style)
{
    SFrame frame = FrameFor(style);
    rect.left -= frame.left;
    rect.top -= frame.top;
    rect.right += frame.right;
    rect.bottom += frame.bottom;
    return true;
}

bool CWindowPlatformNull::GetClientRect(WindowHandle window, SRect& rect)
{
    SWindowRecord* record = Record(window);
    if (record == nullptr)
    {
        return false;
    }
    SFrame frame = FrameFor(record->style);
    rect =
        SRect{0, 0, record->rect.Width() - frame.left - frame.right, record->rect.Height() - frame.top - frame.bottom};
    return true;
}

bool CWindowPlatformNull::GetWindowRect(WindowHandle window, SRect& rect)
{
    SWindowRecord* record = Record(window);
    if (record == nullptr)
    {
        return false;
    }
    rect = record->rect;
    return true;
}

WindowHandle CWindowPlatformNull::GetActiveWindow()
{
    return activeWindow;
}

WindowHandle CWindowPlatformNull::GetFocusWindow()
{
    return focusWindow;
}

uint32_t CWindowPlatformNull::GetTouchCapabilities()
{
    return touchCapabilities;
}

bool CWindowPlatformNull::GetDesktopSize(int32_t& width, int32_t& height)
{
    width = failDesktopQuery ? 0 : desktopWidth;
    height = failDesktopQuery ? 0 : desktopHeight;
    return !failDesktopQuery;
}

void CWindowPlatformNull::GetDpiScale(float& x, float& y)
{
    x = dpiScaleX > 0.0f ? dpiScaleX : 1.0f;
    y = dpiScaleY > 0.0f ? dpiScaleY : 1.0f;
}

bool CWindowPlatformNull::GetWorkArea(SRect& area)
{
    area = failDesktopQuery ? SRect{} : workArea;
    return !failDesktopQuery;
}

SWindowFrame CWindowPlatformNull::GetCaptionFrame()
{
    return SWindowFrame{captionFrame.left, captionFrame.top, captionFrame.right, captionFrame.bottom};
}

} // namespace qorplatform
