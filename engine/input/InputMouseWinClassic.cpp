#include "input/InputMouseWinClassic.h"

#include <cstring>

#include "core/GlobalInstance.h"
#include "input/DeviceBackLightWinClassic.h"
#include "system/FrameCode.h"
#include "window/VirtualKeys.h"
#include "window/WindowPlatform.h"
#include "window/WindowSystemWinClassic.h"

using qorplatform::GetInputPlatform;

namespace qorcore
{

CInputMouseWinClassic::CInputMouseWinClassic()
{
    m_hArrow = GetInputPlatform()->LoadArrowCursor();
    m_bActiveTouch = true;
}

CInputMouseWinClassic::~CInputMouseWinClassic()
{
    // The system cursor is visible again once the game's own cursor is gone, whatever was pushed.
    m_VisibleStack.clear();
    m_bVisibleSystemCursor = true;
    UpdateVisibleSysCursor(false);
    CInputMouseWinClassic::Release();
}

bool CInputMouseWinClassic::Init()
{
    if (!CBaseInputMouse::Init())
    {
        return false;
    }
    m_Timer.ZeroTimer();
    int32_t x = 0, y = 0;
    if (GetInputPlatform()->GetCursorPos(x, y))
    {
        m_vMousePosition.x = static_cast<float>(x);
        m_vMousePosition.y = static_cast<float>(y);
    }
    return true;
}

void CInputMouseWinClassic::SetPosition(const qormath::Vec2<float>& position)
{
    if (position.x != m_vMousePosition.x || position.y != m_vMousePosition.y)
    {
        m_vMousePosition.x = position.x;
        m_vMousePosition.y = position.y;
        GetInputPlatform()->SetCursorPosInWindow(CGlobalWindowSystemGetInstance2()->GetHWND(),
                                                 static_cast<int32_t>(position.x), static_cast<int32_t>(position.y));
    }
    else
    {
        m_vMousePosition.x = position.x;
        m_vMousePosition.y = position.y;
    }
}

void CInputMouseWinClassic::SetPosition(const qormath::Vec3<float>& position)
{
    SetPosition(qormath::Vec2<float>(position.x, position.y));
}

QOR_FRAME_CODE void CInputMouseWinClassic::Update()
{
    if (m_bEventsQueued.load())
    {
        CGlobalDeviceBackLightGetInstance()->On();
    }
    CBaseInputMouse::Update();
    m_bCursorOutside = !IsCursorInWindow();
    UpdateVisibleSysCursor(false);
}

void CInputMouseWinClassic::SetVisibleSystemCursor(bool visible, bool apply)
{
    CBaseInputMouse::SetVisibleSystemCursor(visible, apply);
    UpdateVisibleSysCursor(apply);
}

void CInputMouseWinClassic::RaiseShowCount()
{
    while (GetInputPlatform()->ShowCursor(true) < 0)
    {
    }
}

void CInputMouseWinClassic::LowerShowCount()
{
    while (GetInputPlatform()->ShowCursor(false) >= 0)
    {
    }
}

void CInputMouseWinClassic::ShowSystemCursor(bool show)
{
    bool showing = false;
    if (!GetInputPlatform()->GetCursorShowing(showing))
    {
        return;
    }
    if (show)
    {
        if (!showing)
        {
            RaiseShowCount();
        }
    }
    else if (!m_bCursorOutside && showing)
    {
        LowerShowCount();
    }
}

void CInputMouseWinClassic::SetArrowSystemCursor()
{
    if (m_hArrow != qorplatform::CursorHandle::None)
    {
        GetInputPlatform()->SetCursor(m_hArrow);
    }
}

QOR_FRAME_CODE void CInputMouseWinClassic::UpdateVisibleSysCursor(bool force)
{
    bool showing = false;
    if (!GetInputPlatform()->GetCursorShowing(showing))
    {
        return;
    }
    if (m_bCursorOutside)
    {
        if (!showing)
        {
            RaiseShowCount();
        }
        return;
    }
    if (GetWantedVisibleSystemCursor())
    {
        if (!showing || force)
        {
            RaiseShowCount();
            SetArrowSystemCursor();
        }
    }
    else if (showing)
    {
        LowerShowCount();
    }
}

QOR_FRAME_CODE void CInputMouseWinClassic::PreCallbacksUpdate()
{
    qorplatform::CInputPlatform* platform = GetInputPlatform();
    int32_t x = 0, y = 0;
    platform->GetCursorPosInWindow(CGlobalWindowSystemGetInstance2()->GetHWND(), x, y);

    // The cursor is polled every pass; a move that would change nothing is not queued.
    if (!IsIdleMouseMove(x, y))
    {
        SUpdatePointerInfo move;
        move.id = kPointerMouse;
        move.x = x;
        move.y = y;
        move.flags = 0;
        OnPointer(&move);
    }

    // A button let go outside the window sends no message there; the button's physical state tells. Most frames
    // had none of them down.
    if ((m_arKeysOld[0] | m_arKeysOld[1] | m_arKeysOld[2]) == 0)
    {
        std::memcpy(m_arKeysOld, m_arKeysNew, sizeof(m_arKeysNew));
        return;
    }
    const struct
    {
        int slot;
        int id;
        uint8_t key;
    } buttons[] = {
        {0, kPointerMouse, qorplatform::kVkLButton},
        {1, 1, qorplatform::kVkRButton},
        {2, 2, qorplatform::kVkMButton},
    };
    for (const auto& button : buttons)
    {
        if (m_arKeysOld[button.slot] != 0 && !platform->IsMouseButtonDown(button.key))
        {
            SUpdatePointerInfo release;
            release.id = button.id;
            release.x = x;
            release.y = y;
            release.flags = kPointerRelease;
            OnPointer(&release);
        }
    }
    std::memcpy(m_arKeysOld, m_arKeysNew, sizeof(m_arKeysNew));
}

QOR_FRAME_CODE bool CInputMouseWinClassic::IsCursorInWindow()
{
    // The main window's client rectangle as the window system gives it (empty without a window), asked of the
    // window layer directly: this runs every frame.
    qorplatform::SRect client;
    const qorplatform::WindowHandle window = CGlobalWindowSystemGetInstance2()->GetHWND();
    if (window == qorplatform::WindowHandle::None || !qorplatform::GetWindowPlatform()->GetClientRect(window, client))
    {
        client = qorplatform::SRect{};
    }
    auto x = static_cast<int>(m_vMousePosition.x);
    auto y = static_cast<int>(m_vMousePosition.y);
    return x >= client.left && x <= client.right && y >= client.top && y <= client.bottom;
}

bool CInputMouseWinClassic::Release()
{
    return CBaseInputMouse::Release();
}

namespace
{
CInputMouseWinClassic* g_pMouse = nullptr;
}

QOR_FRAME_CODE CBaseInputMouse* CGlobalMouseGetInstance()
{
    return CGlobalMouseGetInstance2();
}

QOR_FRAME_CODE CInputMouseWinClassic* CGlobalMouseGetInstance2()
{
    return qorcore::GlobalInstance(g_pMouse);
}

void GlobalMouseDestroy()
{
    delete g_pMouse;
    g_pMouse = nullptr;
}

} // namespace qorcore
