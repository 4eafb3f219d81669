#include "window/WindowPlatform.h"

#include <algorithm>
#include <memory>

#include "system/FrameCode.h"
#include "window/WindowPlatformSdl.h"

namespace qorplatform
{

bool CWindowPlatform::AddWindowClass(const SWindowClass& windowClass)
{
    if (windowClass.name.empty() || windowClass.procedure == nullptr || m_Classes.count(windowClass.name) != 0)
    {
        return false;
    }
    m_Classes.emplace(windowClass.name, windowClass);
    return true;
}

bool CWindowPlatform::RemoveWindowClass(const std::string& name)
{
    auto it = m_Classes.find(name);
    if (it == m_Classes.end())
    {
        return false;
    }
    for (const SWindowEntry& entry : m_Windows)
    {
        if (entry.className == name)
        {
            return false;
        }
    }
    m_Classes.erase(it);
    return true;
}

bool CWindowPlatform::HasWindowClass(const std::string& name) const
{
    return m_Classes.count(name) != 0;
}

WindowHandle CWindowPlatform::NewWindow(const std::string& className, const std::string& title, uint32_t style,
                                        const SRect& outerRect, WindowHandle /*parent*/)
{
    auto it = m_Classes.find(className);
    if (it == m_Classes.end())
    {
        return WindowHandle::None;
    }
    WindowHandle handle = CreateBackendWindow(title, style, outerRect);
    if (handle == WindowHandle::None)
    {
        return WindowHandle::None;
    }
    m_Windows.push_back(SWindowEntry{handle, className, it->second.procedure});
    return handle;
}

bool CWindowPlatform::DeleteWindow(WindowHandle window)
{
    if (FindEntry(window) == nullptr)
    {
        return false;
    }
    SWindowMessage destroy;
    destroy.code = kMsgDestroy;
    Send(window, destroy);
    // The procedure may have deleted the window itself while handling the message.
    auto it = std::find_if(m_Windows.begin(), m_Windows.end(),
                           [window](const SWindowEntry& entry) { return entry.handle == window; });
    if (it == m_Windows.end())
    {
        return true;
    }
    bool destroyed = DestroyBackendWindow(window);
    if (destroyed)
    {
        m_Windows.erase(std::find_if(m_Windows.begin(), m_Windows.end(),
                                     [window](const SWindowEntry& entry) { return entry.handle == window; }));
    }
    return destroyed;
}

bool CWindowPlatform::IsWindow(WindowHandle window) const
{
    return FindEntry(window) != nullptr;
}

std::vector<WindowHandle> CWindowPlatform::GetWindows() const
{
    std::vector<WindowHandle> result;
    for (const SWindowEntry& entry : m_Windows)
    {
        result.push_back(entry.handle);
    }
    return result;
}

int64_t CWindowPlatform::Send(WindowHandle window, const SWindowMessage& message)
{
    const SWindowEntry* entry = FindEntry(window);
    if (entry == nullptr)
    {
        return 0;
    }
    // Copied first: the procedure may delete the window, and the entry with it.
    WindowProcedure procedure = entry->procedure;
    return procedure(window, message);
}

bool CWindowPlatform::Post(WindowHandle window, const SWindowMessage& message)
{
    if (FindEntry(window) == nullptr)
    {
        return false;
    }
    m_Posted.emplace_back(window, message);
    return true;
}

QOR_FRAME_CODE int CWindowPlatform::PumpMessages()
{
    int delivered = 0;
    // Only what is posted before the pump starts goes out now; messages posted by procedures wait for the next
    // pump, so a procedure that posts in reply cannot keep the loop running.
    // The queue is almost always empty, and asking a deque for its size costs more than asking whether it is.
    size_t posted = m_Posted.empty() ? 0 : m_Posted.size();
    for (size_t i = 0; i < posted && !m_Posted.empty(); ++i)
    {
        std::pair<WindowHandle, SWindowMessage> item = m_Posted.front();
        m_Posted.pop_front();
        if (IsWindow(item.first))
        {
            Send(item.first, item.second);
            ++delivered;
        }
    }
    EventList events;
    CollectEvents(events);
    for (const auto& event : events)
    {
        if (IsWindow(event.first))
        {
            Send(event.first, event.second);
            ++delivered;
        }
    }
    return delivered;
}

const CWindowPlatform::SWindowEntry* CWindowPlatform::FindEntry(WindowHandle window) const
{
    if (window == WindowHandle::None)
    {
        return nullptr;
    }
    for (const SWindowEntry& entry : m_Windows)
    {
        if (entry.handle == window)
        {
            return &entry;
        }
    }
    return nullptr;
}

int64_t DefaultWindowProcedure(WindowHandle window, const SWindowMessage& message)
{
    CWindowPlatform* platform = GetWindowPlatform();
    switch (message.code)
    {
        case kMsgClose:
            platform->DeleteWindow(window);
            break;
        case kMsgSysChar:
        {
            SWindowMessage command;
            command.code = kMsgSysCommand;
            command.param = kSysCommandKeyMenu;
            command.character = message.character;
            platform->Send(window, command);
            break;
        }
        default:
            break;
    }
    return 0;
}

namespace
{
CWindowPlatform* g_installed = nullptr;
std::unique_ptr<CWindowPlatform> g_sdl;

// Out of line: the getter runs several times a frame, the making once.
[[gnu::noinline, gnu::cold]] CWindowPlatform* MakeSdlWindowPlatform()
{
    g_sdl = std::make_unique<CWindowPlatformSdl>();
    return g_sdl.get();
}
} // namespace

QOR_FRAME_CODE CWindowPlatform* GetWindowPlatform()
{
    if (g_installed != nullptr)
    {
        return g_installed;
    }
    CWindowPlatform* sdl = g_sdl.get();
    return sdl != nullptr ? sdl : MakeSdlWindowPlatform();
}

void SetWindowPlatform(CWindowPlatform* platform)
{
    g_installed = platform;
}

void DestroyWindowPlatform()
{
    g_sdl.reset();
}

} // namespace qorplatform
