// The widget's frame: input turned into event bits, the bits of the children taken in, the handlers run in their
// fixed order, the focus moved; and the setters of commands, sounds and gamepad buttons.

#include <cwchar>

#include "core/DebugLog.h"
#include "gui/GUIBaseObject.h"
#include "input/BaseInputGamepad.h"
#include "objects/ObjectInput.h"
#include "objects/ObjectSound.h"
#include "objects/ScriptFunctions.h"
#include "objects/TriggerMouse3D.h"

namespace qorgame
{

namespace
{

// The gamepad button was released in this frame.
bool GamepadReleased(unsigned char button)
{
    return button != 0 && qorcore::CGlobalGamepadGetInstance()->IsButton(button, 4);
}

int EventIndex(uint32_t code)
{
    for (int i = 0; i < GUI_EVENT_COUNT; ++i)
    {
        if (CGUIBaseObject::kEventCodes[i] == code)
        {
            return i;
        }
    }
    return -1;
}

constexpr unsigned char kGamepadButtons = 25;

} // namespace

int32_t CGUIBaseObject::Update(float dt, CMouseCursor* cursor)
{
    m_dwEvent = 0;
    m_dwReportedEvent = 0;
    m_bActive = false;
    m_bDown = false;
    if (!m_bVisible)
    {
        return 0;
    }
    uint32_t childBits = 0;
    for (const auto& child : m_Children)
    {
        child->Update(dt, cursor);
        childBits |= child->m_dwReportedEvent;
    }
    childBits &= ~kGuiUnreported;
    const qormath::Vec2<float> point = GetCursorPosition(cursor);
    Vec3f position(point.x, point.y, 0.0f);

    if (!m_bEnable)
    {
        if (m_pTrigger)
        {
            m_pTrigger->HandleMouse(position);
            m_dwEvent = (m_pTrigger->GetEvent() & kGuiMouseClick) != 0 ? kGuiMouseClickDisable : 0;
        }
        if (GamepadReleased(m_iGPClickButton))
        {
            m_dwEvent |= kGuiMouseClickDisable;
        }
        m_dwEvent |= childBits;
        if ((m_dwEvent & kGuiConsumed) == 0 && (m_dwEvent & kGuiMouseClickDisable) != 0)
        {
            MouseClickDisable(this, cursor);
        }
        m_dwEvent &= ~kGuiUnreported;
        m_dwReportedEvent = m_dwEvent;
        if (m_bNotify && m_dwEvent != 0)
        {
            m_dwReportedEvent |= kGuiConsumed;
        }
        return 0;
    }

    const bool focusedBefore = m_bFocus;
    if (m_pTrigger)
    {
        m_pTrigger->HandleMouse(position);
        m_dwEvent = m_pTrigger->GetEvent();
    }
    if (GamepadReleased(m_iGPClickButton))
    {
        m_dwEvent |= kGuiMouseClick;
    }
    if (GamepadReleased(m_iGPUpButton))
    {
        m_dwEvent |= kGuiMouseUp;
    }
    m_dwEvent = static_cast<uint32_t>(HandleKeyboard()) | childBits | m_dwEvent;

    if ((m_dwEvent & kGuiConsumed) == 0)
    {
        if ((m_dwEvent & kGuiMouseMove) != 0)
        {
            m_bActive = true;
            MouseMove(this, cursor);
        }
        if ((m_dwEvent & kGuiMouseClick) != 0)
        {
            MouseClick(this, cursor);
        }
        if ((m_dwEvent & kGuiMousePressed) != 0)
        {
            m_bDown = true;
            MousePressed(this, cursor);
        }
        if ((m_dwEvent & kGuiMousePressedTime) != 0)
        {
            MousePressedTime(this, cursor);
        }
        if ((m_dwEvent & kGuiMouseUp) != 0)
        {
            MouseUp(this, cursor);
        }
        if ((m_dwEvent & kGuiMouseRUp) != 0)
        {
            MouseRUp(this, cursor);
        }
        if ((m_dwEvent & kGuiMouseDBClick) != 0)
        {
            MouseDBClick(this, cursor);
        }
        if ((m_dwEvent & kGuiMouseClickNoClient) != 0)
        {
            SetFocusPr(false);
            MouseClickNoClient(this, cursor);
        }
    }
    if ((m_dwEvent & (kGuiMouseClick | kGuiMouseDBClick)) != 0)
    {
        SetFocusPr(true);
    }
    if ((m_dwEvent & kGuiFocusRequest) != 0)
    {
        SetFocusPr(true);
    }
    m_dwEvent &= ~kGuiUnreported;
    m_dwReportedEvent = m_dwEvent;
    if (m_bNotify && m_dwEvent != 0)
    {
        m_dwReportedEvent |= kGuiConsumed;
    }
    if (focusedBefore && !m_bFocus)
    {
        NoFocus(this, cursor);
    }
    return 0;
}

int32_t CGUIBaseObject::HandleKeyboard()
{
    return 0;
}

void CGUIBaseObject::RunEvent(int index, const std::wstring* sound, const CBaseObject* object,
                              const CMouseCursor* cursor)
{
    if (sound != nullptr && !sound->empty())
    {
        PlayObjectSound(*sound);
    }
    if (!m_sCommands[index].empty())
    {
        CGlobalScriptSystemGetInstance()->ExecuteCommand(m_sCommands[index].c_str(), object);
    }
    m_Events[index](object, cursor);
}

void CGUIBaseObject::MouseMove(const CBaseObject* object, const CMouseCursor* cursor)
{
    RunEvent(GUI_EVENT_MOUSE_MOVE, nullptr, object, cursor);
}

void CGUIBaseObject::MouseClick(const CBaseObject* object, const CMouseCursor* cursor)
{
    RunEvent(GUI_EVENT_MOUSE_CLICK, &m_sSoundClick, object, cursor);
}

void CGUIBaseObject::MouseUp(const CBaseObject* object, const CMouseCursor* cursor)
{
    RunEvent(GUI_EVENT_MOUSE_UP, &m_sSoundUp, object, cursor);
}

void CGUIBaseObject::MousePressed(const CBaseObject* object, const CMouseCursor* cursor)
{
    RunEvent(GUI_EVENT_MOUSE_PRESSED, nullptr, object, cursor);
}

void CGUIBaseObject::MousePressedTime(const CBaseObject* object, const CMouseCursor* cursor)
{
    RunEvent(GUI_EVENT_MOUSE_PRESSED_TIME, nullptr, object, cursor);
}

void CGUIBaseObject::MouseDBClick(const CBaseObject* object, const CMouseCursor* cursor)
{
    RunEvent(GUI_EVENT_MOUSE_DBCLICK, &m_sSoundDBClick, object, cursor);
}

void CGUIBaseObject::MouseClickNoClient(const CBaseObject* object, const CMouseCursor* cursor)
{
    RunEvent(GUI_EVENT_MOUSE_CLICK_NO_CLIENT, nullptr, object, cursor);
}

void CGUIBaseObject::NoFocus(const CBaseObject* object, const CMouseCursor* cursor)
{
    RunEvent(GUI_EVENT_NO_FOCUS, nullptr, object, cursor);
}

void CGUIBaseObject::SelChange(const CBaseObject* object, const CMouseCursor* cursor)
{
    RunEvent(GUI_EVENT_SEL_CHANGE, nullptr, object, cursor);
}

void CGUIBaseObject::ButDelete(const CBaseObject* object, const CMouseCursor*, int n)
{
    if (!m_sCommands[GUI_EVENT_BUT_DELETE].empty())
    {
        CGlobalScriptSystemGetInstance()->ExecuteCommand(m_sCommands[GUI_EVENT_BUT_DELETE].c_str(), object, n);
    }
}

void CGUIBaseObject::MouseClickDisable(const CBaseObject* object, const CMouseCursor* cursor)
{
    RunEvent(GUI_EVENT_MOUSE_CLICK_DISABLE, nullptr, object, cursor);
}

void CGUIBaseObject::MouseRUp(const CBaseObject* object, const CMouseCursor* cursor)
{
    RunEvent(GUI_EVENT_MOUSE_RUP, nullptr, object, cursor);
}

void CGUIBaseObject::CheckChange(const CBaseObject* object, const CMouseCursor* cursor)
{
    RunEvent(GUI_EVENT_CHECK_CHANGE, nullptr, object, cursor);
}

void CGUIBaseObject::MouseDown(const CBaseObject* object, const CMouseCursor* cursor)
{
    MouseClick(object, cursor);
}

bool CGUIBaseObject::SetCommand(uint32_t code, const wchar_t* name)
{
    const int index = EventIndex(code);
    if (index < 0)
    {
        return false;
    }
    m_sCommands[index] = name != nullptr ? name : L"";
    return true;
}

bool CGUIBaseObject::SetSound(uint32_t code, const wchar_t* name)
{
    std::wstring* slot = nullptr;
    switch (code)
    {
        case kGuiMouseClick:
            slot = &m_sSoundClick;
            break;
        case kGuiMouseUp:
        case kGuiMouseRUp:
            slot = &m_sSoundUp;
            break;
        case kGuiMouseDBClick:
            slot = &m_sSoundDBClick;
            break;
        default:
            return false;
    }
    if (!slot->empty())
    {
        StopObjectSound(*slot);
    }
    *slot = name != nullptr ? name : L"";
    return true;
}

bool CGUIBaseObject::SetGPButtonEmulateMouseClick(unsigned char code)
{
    if (code >= kGamepadButtons)
    {
        return false;
    }
    m_iGPClickButton = code;
    return true;
}

bool CGUIBaseObject::SetGPButtonEmulateMouseClick(const wchar_t* name)
{
    const unsigned char code = name != nullptr ? qorcore::CGlobalGamepadGetInstance()->GetButton(name, true) : 0;
    if (code == 0)
    {
        QOR_LOG_ERROR("", L"CGUIBaseObject::SetGPButtonEmulateMouseClick. Not find gamepad button %ls",
                      name != nullptr ? name : L"");
        return false;
    }
    m_iGPClickButton = code;
    return true;
}

bool CGUIBaseObject::SetGPButtonEmulateMouseUp(unsigned char code)
{
    if (code >= kGamepadButtons)
    {
        return false;
    }
    m_iGPUpButton = code;
    return true;
}

bool CGUIBaseObject::SetGPButtonEmulateMouseUp(const wchar_t* name)
{
    const unsigned char code = name != nullptr ? qorcore::CGlobalGamepadGetInstance()->GetButton(name, true) : 0;
    if (code == 0)
    {
        QOR_LOG_ERROR("", L"CGUIBaseObject::SetGPButtonEmulateMouseUp. Not find gamepad button %ls",
                      name != nullptr ? name : L"");
        return false;
    }
    m_iGPUpButton = code;
    return true;
}

} // namespace qorgame
