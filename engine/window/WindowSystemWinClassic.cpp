#include "window/WindowSystemWinClassic.h"

#include <cstdlib>

#include "core/DebugLog.h"
#include "core/GlobalInstance.h"
#include "core/TextConvert.h"
#include "system/FrameCode.h"

using qorplatform::CWindowPlatform;
using qorplatform::GetWindowPlatform;
using qorplatform::SRect;
using qorplatform::SWindowMessage;
using qorplatform::SWindowPlacement;
using qorplatform::WindowHandle;

namespace qorcore
{

qorplatform::SWindowClass CWindowSystemWinClassic::m_ClassEx;
qorplatform::WindowProcedure CWindowSystemWinClassic::m_HWndProc = nullptr;
WindowHandle CWindowSystemWinClassic::m_Hwnd = WindowHandle::None;
bool CWindowSystemWinClassic::m_bRegClass = false;
std::wstring CWindowSystemWinClassic::m_sWName;

namespace
{
const wchar_t kClassNameW[] = L"QOR Class name";

qormath::Rect2<int> ToRect2(const SRect& r)
{
    qormath::Rect2<int> rect;
    rect.left = r.left;
    rect.top = r.top;
    rect.right = r.right;
    rect.bottom = r.bottom;
    rect.width = std::abs(r.right - r.left);
    rect.height = std::abs(r.bottom - r.top);
    rect.factor1 = 1;
    rect.factor2 = 1;
    rect.depth = 0;
    return rect;
}
} // namespace

CWindowSystemWinClassic::CWindowSystemWinClassic() = default;

CWindowSystemWinClassic::~CWindowSystemWinClassic()
{
    CWindowPlatform* platform = GetWindowPlatform();
    if (m_Hwnd != WindowHandle::None)
    {
        if (!platform->DeleteWindow(m_Hwnd))
        {
            QOR_LOG_ERROR("", L"CWindowSystemWinClassic::~CWindowSystemWinClassic. Destroy window %ls",
                          m_sWName.c_str());
        }
    }
    // Destroying the window cleared the registered flag; the class itself is still registered and has to go too,
    // or a later window system could never register it again.
    if (m_bRegClass || platform->HasWindowClass(kClassName))
    {
        if (!platform->RemoveWindowClass(kClassName))
        {
            QOR_LOG_ERROR("", L"CWindowSystemWinClassic::~CWindowSystemWinClassic.  UnregisterClass.");
        }
    }
    m_bRegClass = false;
    m_Hwnd = WindowHandle::None;
}

qormath::Rect2<int> CWindowSystemWinClassic::GetClientRect()
{
    SRect rect;
    if (m_Hwnd != WindowHandle::None && !GetWindowPlatform()->GetClientRect(m_Hwnd, rect))
    {
        rect = SRect{};
    }
    return ToRect2(rect);
}

qormath::Rect2<int> CWindowSystemWinClassic::GetWindowRect()
{
    SRect rect;
    if (m_Hwnd != WindowHandle::None && !GetWindowPlatform()->GetWindowRect(m_Hwnd, rect))
    {
        rect = SRect{};
    }
    return ToRect2(rect);
}

bool CWindowSystemWinClassic::InitializeClassex(uint32_t icon)
{
    m_ClassEx = qorplatform::SWindowClass{};
    m_ClassEx.name = kClassName;
    m_ClassEx.style = qorplatform::kClassStyleDoubleClicks;
    m_ClassEx.procedure = &CWindowSystemWinClassic::WndProc;
    m_ClassEx.icon = icon;
    m_ClassEx.cursor = qorplatform::kArrowCursorId;
    if (!GetWindowPlatform()->AddWindowClass(m_ClassEx))
    {
        QOR_LOG_ERROR("", L"CWindowSystemWinClassic::InitializeClassex. Register class window %ls", kClassNameW);
        return false;
    }
    m_bRegClass = true;
    return true;
}

SRect CWindowSystemWinClassic::InitializeRectWindow(int width, int height, bool fullScreen, bool log)
{
    if (log)
    {
        QOR_LOG_INFO("",
                     L"CWindowSystemWinClassic::InitializeRectWindow. rDesktop left = %i top = %i right = %i "
                     L"bottom = %i",
                     m_rDesktop.left, m_rDesktop.top, m_rDesktop.right, m_rDesktop.bottom);
    }
    // Integer division truncates toward zero, as the placement always did.
    int cx = (m_rDesktop.right - m_rDesktop.left) / 2 + m_rDesktop.left;
    int cy = (m_rDesktop.bottom - m_rDesktop.top) / 2 + m_rDesktop.top;
    SRect rect;
    if (fullScreen)
    {
        rect = SRect{0, 0, m_iWidth, m_iHeight};
    }
    else
    {
        rect = SRect{0, 0, width, height};
        GetWindowPlatform()->OuterRectForClient(rect, GetWindowStylePr(false));
        int outerWidth = rect.right - rect.left;
        int outerHeight = rect.bottom - rect.top;
        rect.left = cx - outerWidth / 2;
        rect.top = cy - outerHeight / 2;
        rect.right = rect.left + outerWidth;
        rect.bottom = rect.top + outerHeight;
        if (log)
        {
            QOR_LOG_INFO("", L"CWindowSystemWinClassic::InitializeRectWindow. rect_tray cx = %i cy = %i", cx, cy);
        }
    }
    if (log)
    {
        QOR_LOG_INFO("",
                     L"CWindowSystemWinClassic::InitializeRectWindow. WinRect left = %i top = %i right = %i "
                     L"bottom = %i",
                     rect.left, rect.top, rect.right, rect.bottom);
    }
    return rect;
}

bool CWindowSystemWinClassic::InitializeWindow(const SRect& rect, uint32_t style, WindowHandle parent)
{
    WindowHandle window = GetWindowPlatform()->NewWindow(kClassName, WideToUtf8String(m_sWName), style, rect, parent);
    if (window == WindowHandle::None)
    {
        QOR_LOG_ERROR("", L"CWindowSystemWinClassic::InitializeWindow. Create window %ls", m_sWName.c_str());
        return false;
    }
    m_Hwnd = window;
    return true;
}

uint32_t CWindowSystemWinClassic::GetWindowStylePr(bool fullScreen)
{
    return fullScreen ? (qorplatform::kStylePopup | qorplatform::kStyleVisible)
                      : (qorplatform::kStyleCaption | qorplatform::kStyleSysMenu | qorplatform::kStyleMinimizeBox);
}

bool CWindowSystemWinClassic::Init(const wchar_t* title, uint32_t icon, int width, int height, bool fullScreen,
                                   qorplatform::WindowProcedure procedure, WindowHandle parent)
{
    m_HWndProc = procedure;
    m_bFullScreen = fullScreen;
    // Kept whole: a title of any length is used as given.
    m_sWName = title != nullptr ? title : L"";

    if (!InitializeClassex(icon))
    {
        QOR_LOG_ERROR("", L"CWindowSystemWinClassic::Init. Init class window Vandrel class");
        return false;
    }
    if (!ReInit(width, height, fullScreen, true, parent))
    {
        QOR_LOG_ERROR("", L"ReInit. Init rect window %ls", m_sWName.c_str());
        return false;
    }
    GetWindowPlatform()->PrepareMessageQueue();
    return true;
}

bool CWindowSystemWinClassic::ReInit(int width, int height, bool fullScreen, bool /*flag*/, WindowHandle parent)
{
    CWindowPlatform* platform = GetWindowPlatform();
    m_iWidth = width;
    m_iHeight = height;
    QOR_LOG_INFO("", L"CWindowSystemWinClassic::ReInit. Beg");

    SRect rect = InitializeRectWindow(width, height, fullScreen, true);

    bool created = false;
    if (m_Hwnd == WindowHandle::None)
    {
        if (!InitializeWindow(rect, GetWindowStylePr(false), parent))
        {
            QOR_LOG_ERROR("", L"CWindowSystemWinClassic::ReInit. Init window %ls", m_sWName.c_str());
            return false;
        }
        uint32_t digitizer = platform->GetTouchCapabilities();
        if ((digitizer & qorplatform::kDigitizerMultiInput) != 0)
        {
            QOR_LOG_INFO("", L"CWindowSystemWinClassic::ReInit. Multitouch found!!!");
        }
        if ((digitizer & qorplatform::kDigitizerIntegratedTouch) != 0)
        {
            QOR_LOG_INFO("", L"CWindowSystemWinClassic::ReInit. Integrated touch found!!!");
        }
        if ((digitizer & (qorplatform::kDigitizerMultiInput | qorplatform::kDigitizerIntegratedTouch)) == 0)
        {
            QOR_LOG_INFO("", L"CWindowSystemWinClassic::ReInit. Integrated touch not found!!!");
        }
        created = true;
    }

    if (fullScreen)
    {
        if (created || !m_bFullScreen)
        {
            platform->GetPlacement(m_Hwnd, m_SavedPlacement);
            m_bSavedTopMost = (platform->GetExtendedStyle(m_Hwnd) & qorplatform::kExStyleTopMost) != 0;
            m_dwSavedStyle = platform->GetStyle(m_Hwnd) & kClearMinMaxMask;
        }
        platform->SetStyle(m_Hwnd, qorplatform::kStylePopup);
        SWindowPlacement placement;
        if (platform->GetPlacement(m_Hwnd, placement) &&
            (placement.flags & qorplatform::kPlacementRestoreToMaximized) != 0)
        {
            placement.flags &= ~qorplatform::kPlacementRestoreToMaximized;
            placement.showCommand = qorplatform::kShowRestore;
            platform->SetPlacement(m_Hwnd, placement);
        }
        platform->Place(m_Hwnd, qorplatform::EZOrder::Top, rect, qorplatform::kPlaceFrameChanged);
    }
    else
    {
        if (!created && m_bFullScreen)
        {
            platform->SetStyle(m_Hwnd, m_dwSavedStyle);
            platform->SetPlacement(m_Hwnd, m_SavedPlacement);
            platform->Place(m_Hwnd, m_bSavedTopMost ? qorplatform::EZOrder::TopMost : qorplatform::EZOrder::NotTopMost,
                            SRect{},
                            qorplatform::kPlaceNoSize | qorplatform::kPlaceNoMove | qorplatform::kPlaceNoRedraw);
        }
        if (platform->IsMinimized(m_Hwnd))
        {
            platform->Show(m_Hwnd, qorplatform::kShowRestore);
        }
        if (platform->IsMaximized(m_Hwnd))
        {
            platform->Show(m_Hwnd, qorplatform::kShowRestore);
        }
        platform->Place(m_Hwnd, qorplatform::EZOrder::Top, rect,
                        qorplatform::kPlaceNoMove | qorplatform::kPlaceNoZOrder);
    }

    m_bFullScreen = fullScreen;
    if (!platform->IsVisible(m_Hwnd))
    {
        platform->Show(m_Hwnd, qorplatform::kShowShow);
    }
    return true;
}

QOR_FRAME_CODE void CWindowSystemWinClassic::CorrectSizeWindow(int /*width*/, int /*height*/, bool /*flag*/) {}

void CWindowSystemWinClassic::SetSizeDesktop(int width, int height, const SRect& desktop)
{
    m_iDesktopWidth = width;
    m_iDesktopHeight = height;
    m_rDesktop = desktop;
}

int CWindowSystemWinClassic::GetWidthDesktop()
{
    return m_iDesktopWidth;
}

int CWindowSystemWinClassic::GetHeightDesktop()
{
    return m_iDesktopHeight;
}

bool CWindowSystemWinClassic::ShowWindow()
{
    if (m_Hwnd == WindowHandle::None)
    {
        return true;
    }
    CWindowPlatform* platform = GetWindowPlatform();
    platform->Show(m_Hwnd, qorplatform::kShowNormal);
    if (!platform->Repaint(m_Hwnd))
    {
        QOR_LOG_ERROR("", L"CWindowSystemWinClassic::ShowWindow. Update window %ls", m_sWName.c_str());
        return false;
    }
    return true;
}

QOR_FRAME_CODE WindowHandle CWindowSystemWinClassic::GetHWND()
{
    return m_Hwnd;
}

bool CWindowSystemWinClassic::IsFullScreen()
{
    return m_bFullScreen;
}

bool CWindowSystemWinClassic::IsActive()
{
    return m_Hwnd != WindowHandle::None && GetWindowPlatform()->GetActiveWindow() == m_Hwnd;
}

bool CWindowSystemWinClassic::IsFocus()
{
    return m_Hwnd != WindowHandle::None && GetWindowPlatform()->GetFocusWindow() == m_Hwnd;
}

int64_t CWindowSystemWinClassic::WndProc(WindowHandle window, const SWindowMessage& message)
{
    if (window == m_Hwnd && message.code == qorplatform::kMsgDestroy)
    {
        m_Hwnd = WindowHandle::None;
        m_bRegClass = false;
    }
    if (m_HWndProc != nullptr)
    {
        return m_HWndProc(window, message);
    }
    return qorplatform::DefaultWindowProcedure(window, message);
}

namespace
{
CWindowSystemWinClassic* g_pWindowSystem = nullptr;
}

CBaseWindowSystem* CGlobalWindowSystemGetInstance()
{
    return CGlobalWindowSystemGetInstance2();
}

QOR_FRAME_CODE CWindowSystemWinClassic* CGlobalWindowSystemGetInstance2()
{
    return qorcore::GlobalInstance(g_pWindowSystem);
}

void GlobalWindowSystemDestroy()
{
    delete g_pWindowSystem;
    g_pWindowSystem = nullptr;
}

} // namespace qorcore
