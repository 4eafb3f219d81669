#include "input/BaseInputGamepad.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "core/DebugLog.h"
#include "input/InputMouseWinClassic.h"

namespace qorcore
{

namespace
{
struct SDefaultName
{
    const wchar_t* name;
    unsigned char button;
};

constexpr SDefaultName kDefaultNames[] = {
    {L"A", 1},
    {L"B", 2},
    {L"X", 3},
    {L"Y", 4},
    {L"L_STICK", 5},
    {L"L_STICK_LEFT", 6},
    {L"L_STICK_UP", 7},
    {L"L_STICK_RIGHT", 8},
    {L"L_STICK_DOWN", 9},
    {L"R_STICK", 10},
    {L"R_STICK_LEFT", 11},
    {L"R_STICK_UP", 12},
    {L"R_STICK_RIGHT", 13},
    {L"R_STICK_DOWN", 14},
    {L"L", 15},
    {L"R", 16},
    {L"ZL", 17},
    {L"ZR", 18},
    {L"PLUS", 19},
    {L"MINUS", 20},
    {L"LEFT", 21},
    {L"UP", 22},
    {L"RIGHT", 23},
    {L"DOWN", 24},
};

constexpr float kQuarterPi = 0.785398163f;

bool IsMove(uint8_t flags)
{
    return (flags & 0x0F) == 0;
}

// To the nearest integer, a value exactly halfway going toward zero.
int RoundHalfTowardZero(float value)
{
    float whole = std::trunc(value);
    float fraction = value - whole;
    if (std::fabs(fraction) > 0.5f)
    {
        whole += value > 0.0f ? 1.0f : -1.0f;
    }
    return static_cast<int>(whole);
}
} // namespace

CBaseInputGamepad::CBaseInputGamepad() = default;

bool CBaseInputGamepad::IsValid(unsigned int pad, unsigned char button) const
{
    return pad < m_Pads.size() && button < kButtonCount;
}

bool CBaseInputGamepad::Init(unsigned int pads)
{
    Release();
    m_Pads.assign(pads == 0 ? 1 : pads, SPad{});
    m_iCurrentPad = 0;
    m_fTimePressed = 1.0f;
    return true;
}

bool CBaseInputGamepad::Release()
{
    m_Pads.clear();
    return true;
}

void CBaseInputGamepad::OnButton(const SUpdateGamepadButtonInfo* info)
{
    if (info == nullptr)
    {
        return;
    }
    LockGuard<CMutex> lock(&m_Mutex);
    if (IsMove(info->flags))
    {
        for (auto it = m_Events.rbegin(); it != m_Events.rend(); ++it)
        {
            if (it->button == info->button)
            {
                if (IsMove(it->flags))
                {
                    *it = *info;
                    return;
                }
                break;
            }
        }
    }
    m_Events.push_back(*info);
}

long CBaseInputGamepad::Update(float dt)
{
    // Cleared states last until this update.
    m_ClearStates.clear();

    {
        LockGuard<CMutex> lock(&m_Mutex);
        for (const SUpdateGamepadButtonInfo& info : m_Events)
        {
            if (!IsValid(info.pad, info.button))
            {
                continue;
            }
            SButton& button = m_Pads[info.pad].buttons[info.button];
            if ((info.flags & kGamepadPress) != 0)
            {
                button.curDown = true;
                if (!button.prevDown)
                {
                    button.timePressed = -dt; // 0 once this update has added dt
                }
            }
            if ((info.flags & kGamepadRelease) != 0)
            {
                button.curDown = false;
            }
            button.offsetX = info.x;
            button.offsetY = info.y;
        }
        m_Events.clear();
    }

    for (SPad& pad : m_Pads)
    {
        pad.anyActive = false;
        // A stick is down while any of its four directions is; like a pressed button, it is held from 0.
        const unsigned char sticks[2] = {kLeftStick, kRightStick};
        for (unsigned char stick : sticks)
        {
            SButton& button = pad.buttons[stick];
            bool down = false;
            for (int direction = 1; direction <= 4; ++direction)
            {
                down = down || pad.buttons[stick + direction].curDown;
            }
            if (down && !button.prevDown && !button.curDown)
            {
                button.timePressed = -dt;
            }
            button.curDown = down;
        }
        for (SButton& button : pad.buttons)
        {
            button.forced = 0;
            if (button.curDown)
            {
                button.timePressed += dt;
                pad.anyActive = true;
            }
            else if (button.prevDown)
            {
                pad.anyActive = true;
            }
            else
            {
                button.timePressed = 0.0f;
            }
        }
    }

    if (m_iCurrentPad >= m_Pads.size())
    {
        return 0;
    }
    if (m_bMouseMoveStickL)
    {
        MovePointer(kLeftStick, dt, false);
    }
    if (m_bMouseMoveStickR)
    {
        MovePointer(kRightStick, dt, true);
    }

    if (m_iSimulateClickButton != 0 && !m_bInterfaceControl)
    {
        const SButton& button = m_Pads[m_iCurrentPad].buttons[m_iSimulateClickButton];
        CBaseInputMouse* mouse = CGlobalMouseGetInstance();
        qormath::Vec3<int> position = mouse->GetMousePositioni();
        SUpdatePointerInfo info;
        info.id = kPointerMouse;
        info.x = position.x;
        info.y = position.y;
        if (button.prevDown && !button.curDown)
        {
            info.flags = kPointerRelease | kPointerReset | kPointerFromGamepad;
            mouse->OnPointer(&info);
        }
        if (button.curDown)
        {
            info.flags = kPointerPress | kPointerReset | kPointerFromGamepad;
            mouse->OnPointer(&info);
        }
    }
    return 0;
}

void CBaseInputGamepad::MovePointer(unsigned char stick, float dt, bool right)
{
    const SButton& button = m_Pads[m_iCurrentPad].buttons[stick];
    if (!(button.curDown || button.prevDown) || (button.offsetX == 0.0f && button.offsetY == 0.0f))
    {
        return;
    }
    // Slow at first, faster the longer the stick is held: 3 units per update at 60 updates per second, 28 after
    // two seconds.
    const float t = std::min(button.timePressed, 2.0f);
    const float curve = 1.0f - std::cos(t * kQuarterPi);
    const float factor =
        right ? (dt * 60.0f) * (curve * 25.0f + 2.5f) + 0.5f : (curve * 25.0f + 2.6f) * (dt * 60.0f) + 0.4f;
    SUpdatePointerInfo info;
    info.id = kPointerMouse;
    info.x = RoundHalfTowardZero(factor * button.offsetX);
    info.y = RoundHalfTowardZero(factor * button.offsetY);
    info.flags = right ? (kPointerRelative | kPointerFromGamepad) : kPointerRelative;
    CGlobalMouseGetInstance()->OnPointer(&info);
}

void CBaseInputGamepad::SetTimePressed(float seconds)
{
    m_fTimePressed = seconds;
}

unsigned int CBaseInputGamepad::GetCountGamepad()
{
    return static_cast<unsigned int>(m_Pads.size());
}

void CBaseInputGamepad::SetStateButton(unsigned int pad, unsigned char button, int state, bool uncleared)
{
    if (!IsValid(pad, button))
    {
        return;
    }
    if (uncleared)
    {
        auto triple = std::make_tuple(pad, button, state);
        m_ClearStates.erase(std::remove(m_ClearStates.begin(), m_ClearStates.end(), triple), m_ClearStates.end());
    }
    SButton& record = m_Pads[pad].buttons[button];
    switch (state)
    {
        case 1:
            record.forced = 1;
            break;
        case 2:
            record.forced = 2;
            break;
        case 4:
            record.forced = 3;
            break;
        default:
            break;
    }
}

void CBaseInputGamepad::SetStateButton(unsigned char button, int state, bool uncleared)
{
    SetStateButton(m_iCurrentPad, button, state, uncleared);
}

bool CBaseInputGamepad::IsButton(unsigned int pad, unsigned char button, int state)
{
    if (!IsValid(pad, button))
    {
        return false;
    }
    if (std::find(m_ClearStates.begin(), m_ClearStates.end(), std::make_tuple(pad, button, state)) !=
        m_ClearStates.end())
    {
        return false;
    }
    const SButton& record = m_Pads[pad].buttons[button];
    const bool before = record.prevDown;
    const bool now = record.curDown;
    switch (state)
    {
        case 0:
            return !before && !now;
        case 1:
            return record.forced == 1 || (!before && now);
        case 2:
            return record.forced == 2 || (before && now);
        case 3:
            return before && now && record.timePressed >= m_fTimePressed;
        case 4:
            return record.forced == 3 || (before && !now);
        default:
            return false;
    }
}

bool CBaseInputGamepad::IsButton(unsigned char button, int state)
{
    return IsButton(m_iCurrentPad, button, state);
}

bool CBaseInputGamepad::IsAnyButtonPressed(unsigned int pad)
{
    return pad < m_Pads.size() && m_Pads[pad].anyActive;
}

bool CBaseInputGamepad::IsAnyButtonPressed()
{
    return IsAnyButtonPressed(m_iCurrentPad);
}

qormath::Vec2<float> CBaseInputGamepad::GetOffset(unsigned int pad, unsigned char button)
{
    if (!IsValid(pad, button))
    {
        return qormath::Vec2<float>(0.0f, 0.0f);
    }
    const SButton& record = m_Pads[pad].buttons[button];
    return qormath::Vec2<float>(record.offsetX, record.offsetY);
}

qormath::Vec2<float> CBaseInputGamepad::GetOffset(unsigned char button)
{
    return GetOffset(m_iCurrentPad, button);
}

void CBaseInputGamepad::ClearStateButtons(unsigned int pad, bool clearEvents)
{
    if (pad >= m_Pads.size())
    {
        return;
    }
    SPad& record = m_Pads[pad];
    record.anyActive = false;
    for (SButton& button : record.buttons)
    {
        button = SButton{};
    }
    m_ClearStates.clear();
    if (clearEvents)
    {
        LockGuard<CMutex> lock(&m_Mutex);
        m_Events.clear();
    }
}

void CBaseInputGamepad::ClearStateButtons(bool clearEvents)
{
    for (unsigned int pad = 0; pad < m_Pads.size(); ++pad)
    {
        ClearStateButtons(pad, clearEvents);
    }
}

void CBaseInputGamepad::ClearStateButton(unsigned int pad, unsigned char button, int state)
{
    if (pad < m_Pads.size())
    {
        m_ClearStates.emplace_back(pad, button, state);
    }
}

void CBaseInputGamepad::ClearStateButton(unsigned char button, int state)
{
    ClearStateButton(m_iCurrentPad, button, state);
}

void CBaseInputGamepad::SetEnableMouseMoveStickR(bool enable)
{
    m_bMouseMoveStickR = enable;
}

void CBaseInputGamepad::SetEnableMouseMoveStickL(bool enable)
{
    m_bMouseMoveStickL = enable;
}

bool CBaseInputGamepad::GetEnableMouseMoveStickR()
{
    return m_bMouseMoveStickR;
}

bool CBaseInputGamepad::GetEnableMouseMoveStickL()
{
    return m_bMouseMoveStickL;
}

void CBaseInputGamepad::SetButtonSimulateLeftMouseClick(unsigned char button)
{
    if (button < kButtonCount)
    {
        m_iSimulateClickButton = button;
    }
}

bool CBaseInputGamepad::IsActive(unsigned int pad)
{
    return pad < m_Pads.size() && m_Pads[pad].active;
}

bool CBaseInputGamepad::IsActive()
{
    return IsActive(m_iCurrentPad);
}

void CBaseInputGamepad::SetIsActive(unsigned int pad, bool active)
{
    if (pad < m_Pads.size())
    {
        m_Pads[pad].active = active;
    }
}

void CBaseInputGamepad::SetIsActive(bool active)
{
    SetIsActive(m_iCurrentPad, active);
}

bool CBaseInputGamepad::IsInterfaceControl()
{
    return m_bInterfaceControl;
}

void CBaseInputGamepad::SetIsInterfaceControl(bool control)
{
    m_bInterfaceControl = control;
}

void CBaseInputGamepad::PreCallbacksUpdate()
{
    for (SPad& pad : m_Pads)
    {
        for (SButton& button : pad.buttons)
        {
            button.prevDown = button.curDown;
        }
    }
}

void CBaseInputGamepad::ClearMapNameButtons()
{
    m_NameButtons.clear();
}

bool CBaseInputGamepad::AddNameButton(const wchar_t* name, unsigned char button)
{
    if (name == nullptr)
    {
        return false;
    }
    if (button == 0)
    {
        m_NameButtons.erase(name);
        return true;
    }
    auto it = m_NameButtons.find(name);
    if (it == m_NameButtons.end())
    {
        m_NameButtons.emplace(name, button);
        return true;
    }
    if (it->second == button)
    {
        return true;
    }
    QOR_LOG_WARNING("", L"CBaseInputGamepad::AddNameButton. duplicate name button %ls", name);
    return false;
}

void CBaseInputGamepad::DelNameButton(const wchar_t* name)
{
    if (name != nullptr)
    {
        m_NameButtons.erase(name);
    }
}

unsigned char CBaseInputGamepad::GetDefaultButton(const wchar_t* name)
{
    if (name == nullptr)
    {
        return 0;
    }
    for (const SDefaultName& entry : kDefaultNames)
    {
        if (std::wcscmp(entry.name, name) == 0)
        {
            return entry.button;
        }
    }
    return 0;
}

unsigned char CBaseInputGamepad::GetButton(const wchar_t* name, bool useDefaults)
{
    if (name == nullptr)
    {
        return 0;
    }
    auto it = m_NameButtons.find(name);
    if (it != m_NameButtons.end())
    {
        return it->second;
    }
    return useDefaults ? GetDefaultButton(name) : 0;
}

namespace
{
CBaseInputGamepad* g_pGamepad = nullptr;
}

CBaseInputGamepad* CGlobalGamepadGetInstance()
{
    if (g_pGamepad == nullptr)
    {
        g_pGamepad = new CBaseInputGamepad();
    }
    return g_pGamepad;
}

CBaseInputGamepad* CGlobalGamepadGetInstance2()
{
    return CGlobalGamepadGetInstance();
}

void GlobalGamepadDestroy()
{
    delete g_pGamepad;
    g_pGamepad = nullptr;
}

} // namespace qorcore
