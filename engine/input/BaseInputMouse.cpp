#include "input/BaseInputMouse.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/DebugLog.h"
#include "system/FrameCode.h"
#include "window/WindowSystemWinClassic.h"

namespace qorcore
{

unsigned char CBaseInputMouse::m_arKeysNew[kButtonCount] = {};
unsigned char CBaseInputMouse::m_arKeysOld[kButtonCount] = {};

namespace
{
bool IsMove(uint8_t flags)
{
    return (flags & (kPointerPress | kPointerRelease | kPointerRelative | kPointerReset)) == 0;
}

// A movement along one axis, cut so that the position stays within [low, high]; on a side where the position
// already lies outside, the movement is dropped.
int ClampMovement(int position, int movement, int low, int high)
{
    if (position + movement < low)
    {
        movement = position < low ? 0 : low - position;
    }
    if (position + movement > high)
    {
        movement = position > high ? 0 : high - position;
    }
    return movement;
}

void ClampToClient(int x, int y, int& mx, int& my)
{
    qormath::Rect2<int> client = CGlobalWindowSystemGetInstance()->GetClientRect();
    mx = ClampMovement(x, mx, client.left, client.right);
    my = ClampMovement(y, my, client.top, client.bottom);
}
} // namespace

CBaseInputMouse::CBaseInputMouse() = default;

CBaseInputMouse::~CBaseInputMouse()
{
    CBaseInputMouse::Release();
}

CBaseInputMouse::SPointer* CBaseInputMouse::FindPointer(int id)
{
    for (SPointer& pointer : m_Pointers)
    {
        if (pointer.id != -1 && pointer.id == id)
        {
            return &pointer;
        }
    }
    return nullptr;
}

void CBaseInputMouse::FreePointer(SPointer& pointer)
{
    if (pointer.id == m_iPrimaryPointer)
    {
        m_iPrimaryPointer = -1;
    }
    pointer.id = -1;
    pointer.prevDown = false;
    pointer.curDown = false;
}

bool CBaseInputMouse::IsCleared(unsigned char button, int state) const
{
    return std::find(m_ClearStates.begin(), m_ClearStates.end(), std::make_pair(button, state)) != m_ClearStates.end();
}

void CBaseInputMouse::CalculateZoomPoint(const int* indices, int count)
{
    float x = 0.0f, y = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        x += static_cast<float>(m_Pointers[indices[i]].x);
        y += static_cast<float>(m_Pointers[indices[i]].y);
    }
    if (count > 0)
    {
        x /= static_cast<float>(count);
        y /= static_cast<float>(count);
    }
    m_vZoomCenter = qormath::Vec3<float>(x, y, 0.0f);
}

float CBaseInputMouse::CalculateArea(const int* indices, int count)
{
    if (count < 2)
    {
        return 0.0f;
    }
    const SPointer& p0 = m_Pointers[indices[0]];
    if (count == 2)
    {
        const SPointer& p1 = m_Pointers[indices[1]];
        auto dx = static_cast<float>(p1.x - p0.x);
        auto dy = static_cast<float>(p1.y - p0.y);
        return std::sqrt(dx * dx + dy * dy);
    }
    float sum = 0.0f;
    for (int i = 1; i <= count - 2; ++i)
    {
        const SPointer& a = m_Pointers[indices[i]];
        const SPointer& b = m_Pointers[indices[i + 1]];
        auto ax = static_cast<float>(a.x - p0.x), ay = static_cast<float>(a.y - p0.y);
        auto bx = static_cast<float>(b.x - p0.x), by = static_cast<float>(b.y - p0.y);
        sum += std::fabs(ax * by - ay * bx) * 0.5f;
    }
    return sum / static_cast<float>(count - 2);
}

bool CBaseInputMouse::Init()
{
    if (!Release())
    {
        QOR_LOG_ERROR("", L"Init. Release mouse input");
        return false;
    }
    m_Timer.ZeroTimer();
    return true;
}

bool CBaseInputMouse::ReInit()
{
    return true;
}

void CBaseInputMouse::OnPointer(const SUpdatePointerInfo* info)
{
    if (info == nullptr)
    {
        return;
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (IsMove(info->flags))
    {
        // A burst of moves between two updates collapses into the newest one.
        for (auto it = m_Events.rbegin(); it != m_Events.rend(); ++it)
        {
            if (it->id == info->id)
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
    m_bEventsQueued.store(true);
}

QOR_FRAME_CODE bool CBaseInputMouse::IsIdleMouseMove(int x, int y)
{
    // Such a move would make the mouse's record, take it as the primary pointer, copy its position and its zero
    // movement, set slot 0 from its released state and free it again: all already so.
    return !m_bEventsQueued.load() && m_iPrimaryPointer == -1 && !m_bActiveTouch && m_arKeysNew[0] == 0 &&
           m_vMousePosition.x == static_cast<float>(x) && m_vMousePosition.y == static_cast<float>(y) &&
           (m_bPointersIdle || FindPointer(kPointerMouse) == nullptr);
}

bool CBaseInputMouse::ArePointersAtRest() const
{
    for (const SPointer& pointer : m_Pointers)
    {
        if (pointer.id != -1 || pointer.age != 0 || pointer.dx != 0 || pointer.dy != 0 || pointer.changed ||
            pointer.prevDown || pointer.curDown)
        {
            return false;
        }
    }
    return true;
}

void CBaseInputMouse::SetStatePointer(const SUpdatePointerInfo& info)
{
    const bool pressOrRelease = (info.flags & (kPointerPress | kPointerRelease)) != 0;
    const bool release = (info.flags & kPointerRelease) != 0;
    const bool reset = (info.flags & kPointerReset) != 0;
    const bool relative = (info.flags & kPointerRelative) != 0;
    const bool contactMove = IsMove(info.flags) && info.id != kPointerMouse;

    SPointer* pointer = nullptr;
    SPointer* freePointer = nullptr;
    for (SPointer& p : m_Pointers)
    {
        if (p.id == info.id)
        {
            pointer = &p;
            break;
        }
        if (p.id == -1 && freePointer == nullptr)
        {
            freePointer = &p;
        }
    }

    if (pointer != nullptr)
    {
        if (pressOrRelease)
        {
            pointer->changed = true;
        }
        pointer->age = 1;
        if (!reset)
        {
            if (relative)
            {
                int mx = info.x, my = info.y;
                ClampToClient(pointer->x, pointer->y, mx, my);
                pointer->dx += mx;
                pointer->dy += my;
                pointer->x += mx;
                pointer->y += my;
            }
            else
            {
                pointer->dx += info.x - pointer->x;
                pointer->dy += info.y - pointer->y;
                pointer->x = info.x;
                pointer->y = info.y;
            }
        }
    }
    else
    {
        if (freePointer == nullptr)
        {
            return; // an eleventh contact
        }
        pointer = freePointer;
        pointer->id = info.id;
        pointer->changed = pressOrRelease;
        pointer->prevDown = false;
        const int mouseX = static_cast<int>(m_vMousePosition.x);
        const int mouseY = static_cast<int>(m_vMousePosition.y);
        if (reset)
        {
            pointer->x = pointer->y = pointer->dx = pointer->dy = 0;
            if (info.id == kPointerMouse)
            {
                pointer->x = mouseX;
                pointer->y = mouseY;
            }
        }
        else if (relative)
        {
            int startX = info.id == kPointerMouse ? mouseX : 0;
            int startY = info.id == kPointerMouse ? mouseY : 0;
            int mx = info.x, my = info.y;
            ClampToClient(startX, startY, mx, my);
            pointer->dx = mx;
            pointer->dy = my;
            pointer->x = startX + mx;
            pointer->y = startY + my;
        }
        else
        {
            pointer->x = info.x;
            pointer->y = info.y;
            pointer->dx = 0;
            pointer->dy = 0;
            if (info.id == kPointerMouse)
            {
                pointer->dx = info.x - mouseX;
                pointer->dy = info.y - mouseY;
            }
        }
    }

    if (pressOrRelease)
    {
        pointer->curDown = !release;
    }
    else if (contactMove)
    {
        pointer->prevDown = true;
        pointer->curDown = true;
    }
}

bool CBaseInputMouse::IsZoom()
{
    return m_bZoom;
}

qormath::Vec3<float> CBaseInputMouse::GetZoomCenter()
{
    return m_vZoomCenter;
}

float CBaseInputMouse::GetZoom()
{
    return m_fZoom;
}

float CBaseInputMouse::GetDeltaZoom()
{
    return m_bZoom ? m_fZoom - m_fPrevZoom : 0.0f;
}

void CBaseInputMouse::ClearZoom()
{
    m_bZoom = false;
    m_fZoom = 1.0f;
    m_fPrevZoom = 1.0f;
}

qormath::Vec3<float> CBaseInputMouse::GetMousePosition()
{
    return m_vMousePosition;
}

qormath::Vec3<float> CBaseInputMouse::GetDeltaMouseMove()
{
    return m_vMouseMove;
}

qormath::Vec3<float> CBaseInputMouse::GetMousePositionf()
{
    return m_vMousePosition;
}

qormath::Vec3<int> CBaseInputMouse::GetMousePositioni()
{
    return qormath::Vec3<int>(static_cast<int>(m_vMousePosition.x), static_cast<int>(m_vMousePosition.y),
                              static_cast<int>(m_vMousePosition.z));
}

qormath::Vec3<float> CBaseInputMouse::GetTouchPositionf(int id)
{
    SPointer* pointer = FindPointer(id);
    if (pointer == nullptr)
    {
        return qormath::Vec3<float>();
    }
    return qormath::Vec3<float>(static_cast<float>(pointer->x), static_cast<float>(pointer->y), 0.0f);
}

qormath::Vec3<int> CBaseInputMouse::GetTouchPositioni(int id)
{
    SPointer* pointer = FindPointer(id);
    if (pointer == nullptr)
    {
        return qormath::Vec3<int>();
    }
    return qormath::Vec3<int>(pointer->x, pointer->y, 0);
}

int CBaseInputMouse::GetNumTouches()
{
    int count = 0;
    for (const SPointer& pointer : m_Pointers)
    {
        if (pointer.id != -1 && pointer.curDown)
        {
            ++count;
        }
    }
    return count;
}

int CBaseInputMouse::GetActiveNumTouches()
{
    int count = 0;
    for (const SPointer& pointer : m_Pointers)
    {
        if (pointer.id != -1)
        {
            ++count;
        }
    }
    return count;
}

unsigned int CBaseInputMouse::GetIdTouch(int index)
{
    int seen = 0;
    for (const SPointer& pointer : m_Pointers)
    {
        if (pointer.id != -1)
        {
            if (seen == index)
            {
                return static_cast<unsigned int>(pointer.id);
            }
            ++seen;
        }
    }
    return 0xFFFFFFFFu;
}

bool CBaseInputMouse::IsStateTouch(unsigned char state, int id)
{
    SPointer* pointer = FindPointer(id);
    if (pointer == nullptr)
    {
        return false;
    }
    switch (state)
    {
        case 1:
            return !pointer->prevDown && pointer->curDown;
        case 2:
            return pointer->prevDown && pointer->curDown;
        case 4:
            return pointer->prevDown && !pointer->curDown;
        default:
            return false;
    }
}

qormath::Vec3<float> CBaseInputMouse::GetTouchPosition(int id)
{
    return GetTouchPositionf(id);
}

qormath::Vec3<float> CBaseInputMouse::GetDeltaTouchMove(int id)
{
    SPointer* pointer = FindPointer(id);
    if (pointer == nullptr)
    {
        return qormath::Vec3<float>();
    }
    return qormath::Vec3<float>(static_cast<float>(pointer->dx), static_cast<float>(pointer->dy), 0.0f);
}

bool CBaseInputMouse::IsTouchMove(int id)
{
    SPointer* pointer = FindPointer(id);
    return pointer != nullptr && (pointer->dx != 0 || pointer->dy != 0);
}

float CBaseInputMouse::GetRadiusTouchPick()
{
    return m_fRadiusTouchPick;
}

void CBaseInputMouse::SetRadiusTouchPick(float radius, bool save)
{
    if (save)
    {
        m_RadiusStack.push_back(m_fRadiusTouchPick);
    }
    m_fRadiusTouchPick = radius;
}

void CBaseInputMouse::PopRadiusTouchPick()
{
    if (!m_RadiusStack.empty())
    {
        m_fRadiusTouchPick = m_RadiusStack.back();
        m_RadiusStack.pop_back();
    }
}

bool CBaseInputMouse::IsMouseMove()
{
    return m_vMouseMove.x != 0.0f || m_vMouseMove.y != 0.0f || m_vMouseMove.z != 0.0f;
}

QOR_FRAME_CODE bool CBaseInputMouse::IsActiveTouch()
{
    return m_bActiveTouch || m_bEmulationTouch;
}

void CBaseInputMouse::SetEmulationActiveTouch(bool emulation)
{
    m_bEmulationTouch = emulation;
}

bool CBaseInputMouse::IsEmulationActiveTouch()
{
    return m_bEmulationTouch;
}

void CBaseInputMouse::ClearInActiveTouch()
{
    for (SPointer& pointer : m_Pointers)
    {
        if (pointer.id != -1 && pointer.age < -1)
        {
            FreePointer(pointer);
        }
    }
}

bool CBaseInputMouse::IsActiveGamepad()
{
    return m_bActiveGamepad;
}

void CBaseInputMouse::ZeroMousePosition()
{
    m_vMousePosition = qormath::Vec3<float>();
}

QOR_FRAME_CODE void CBaseInputMouse::Update()
{
    m_vMouseMove = qormath::Vec3<float>();
    // Read once: an event queued from now on waits for the next update, whichever passes this one takes.
    const bool queued = m_bEventsQueued.load();
    // With every pointer free and at rest and nothing queued, the pointer passes below would change nothing.
    const bool pointersIdle = m_bPointersIdle && !queued;
    for (int i = 0; !pointersIdle && i < kPointerCount; ++i)
    {
        SPointer& pointer = m_Pointers[i];
        if (pointer.id != -1)
        {
            --pointer.age;
        }
        else
        {
            pointer.age = 0;
        }
        pointer.prevDown = pointer.curDown;
        pointer.changed = false;
        pointer.dx = 0;
        pointer.dy = 0;
    }

    if (queued)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_Events.empty())
        {
            if (m_iPrimaryPointer == -1 && m_Events.front().id >= kPointerMouse)
            {
                m_iPrimaryPointer = m_Events.front().id;
            }
            bool buttonHadEvent[kButtonCount] = {};
            size_t walked = 0;
            for (; walked < m_Events.size(); ++walked)
            {
                const SUpdatePointerInfo info = m_Events[walked];
                // A pointer or button takes one press or release per update; the rest waits, in order.
                if (info.id >= kPointerMouse)
                {
                    SPointer* pointer = FindPointer(info.id);
                    if (pointer != nullptr && pointer->changed)
                    {
                        break;
                    }
                }
                else if (info.id >= 0)
                {
                    if (buttonHadEvent[info.id])
                    {
                        break;
                    }
                }

                const bool fromTouch = (info.flags & kPointerFromTouch) != 0;
                const bool fromGamepad = (info.flags & kPointerFromGamepad) != 0;
                if (fromTouch)
                {
                    m_bActiveTouch = true;
                    m_iCountNotTouch = 0;
                    m_bActiveGamepad = false;
                }
                else if (m_bActiveTouch)
                {
                    if (++m_iCountNotTouch >= 3)
                    {
                        m_bActiveTouch = false;
                        m_iCountNotTouch = 0;
                    }
                }
                if (fromGamepad)
                {
                    m_bActiveGamepad = true;
                }

                if (info.id >= kPointerMouse)
                {
                    SetStatePointer(info);
                }
                else if (info.id >= 0)
                {
                    buttonHadEvent[info.id] = true;
                    if (info.id == kPointerWheel)
                    {
                        m_vMouseMove.z += static_cast<float>(info.x);
                    }
                    else
                    {
                        if ((info.flags & kPointerPress) != 0)
                        {
                            m_arKeysNew[info.id] = 0xFF;
                        }
                        if ((info.flags & kPointerRelease) != 0)
                        {
                            m_arKeysNew[info.id] = 0;
                        }
                        if (!fromTouch)
                        {
                            m_bActiveTouch = false;
                            m_iCountNotTouch = 0;
                        }
                        if (!fromGamepad)
                        {
                            m_bActiveGamepad = false;
                            m_iCountNotTouch = 0;
                        }
                    }
                }
            }
            const bool all = walked == m_Events.size();
            m_Events.erase(m_Events.begin(), m_Events.begin() + static_cast<long>(walked));
            if (all)
            {
                for (SPointer& pointer : m_Pointers)
                {
                    if (pointer.id != -1 && pointer.age <= -10)
                    {
                        FreePointer(pointer);
                    }
                }
            }
        }
        m_bEventsQueued.store(!m_Events.empty());
    }

    if (pointersIdle)
    {
        // No contact is down: the zoom ends, as its update would find.
        m_fZoomArea = 0.0f;
        m_fZoom = m_fPrevZoom = 1.0f;
        m_bZoom = false;
    }
    else
    {
        UpdateZoom();
    }

    for (int i = 0; !pointersIdle && i < kPointerCount; ++i)
    {
        const SPointer& pointer = m_Pointers[i];
        if (pointer.id != -1 && pointer.id == m_iPrimaryPointer)
        {
            m_vMouseMove.x = static_cast<float>(pointer.dx);
            m_vMouseMove.y = static_cast<float>(pointer.dy);
            m_vMousePosition.x = static_cast<float>(pointer.x);
            m_vMousePosition.y = static_cast<float>(pointer.y);
            m_arKeysNew[0] = pointer.curDown ? 1 : 0;
            break;
        }
    }
    if (!pointersIdle)
    {
        for (SPointer& pointer : m_Pointers)
        {
            if (pointer.id != -1 && !pointer.curDown && !pointer.prevDown)
            {
                FreePointer(pointer);
            }
        }
        m_bPointersIdle = ArePointersAtRest();
    }

    std::memset(m_arForced, 0, sizeof(m_arForced));
    m_ClearStates.clear();
    std::memset(m_arCountButtons, 0, sizeof(m_arCountButtons));
    auto dt = static_cast<float>(m_Timer.GetElapsedTime());
    UpdateButtons(dt);

    if (m_bClearAll)
    {
        ClearStateButtons(true);
        m_bClearAll = false;
    }
}

void CBaseInputMouse::UpdateZoom()
{
    int downBefore[kPointerCount], held[kPointerCount], downNow[kPointerCount];
    int countBefore = 0, countHeld = 0, countNow = 0;
    for (int i = 0; i < kPointerCount; ++i)
    {
        const SPointer& pointer = m_Pointers[i];
        if (pointer.id == -1)
        {
            continue;
        }
        if (pointer.prevDown)
        {
            downBefore[countBefore++] = i;
        }
        if (pointer.prevDown && pointer.curDown)
        {
            held[countHeld++] = i;
        }
        if (pointer.curDown)
        {
            downNow[countNow++] = i;
        }
    }

    if (countNow < 2)
    {
        m_fZoomArea = 0.0f;
        m_fZoom = m_fPrevZoom = 1.0f;
        m_bZoom = false;
        return;
    }
    if (!m_bZoom)
    {
        CalculateZoomPoint(downNow, countNow);
        m_fZoom = m_fPrevZoom = 1.0f;
        m_fZoomArea = CalculateArea(downNow, countNow);
        m_bZoom = m_fZoomArea > 0.1f;
        return;
    }

    m_fPrevZoom = m_fZoom;
    bool ended = false;
    if (countHeld < countBefore)
    {
        // A contact lifted: the zoom so far is kept and the reference re-based on the contacts still down.
        m_fZoom = CalculateArea(downBefore, countBefore) / m_fZoomArea;
        if (m_fZoom == 0.0f)
        {
            ended = true;
        }
        else
        {
            m_fZoomArea = CalculateArea(held, countHeld) / m_fZoom;
            ended = m_fZoomArea <= 0.1f;
        }
    }
    else
    {
        m_fZoom = CalculateArea(held, countHeld) / m_fZoomArea;
    }
    if (!ended)
    {
        if (countHeld < countNow)
        {
            // A contact added: re-based on every contact down now.
            if (m_fZoom == 0.0f)
            {
                ended = true;
            }
            else
            {
                m_fZoomArea = CalculateArea(downNow, countNow) / m_fZoom;
                CalculateZoomPoint(downNow, countNow);
                ended = m_fZoomArea <= 0.1f;
            }
        }
        else
        {
            CalculateZoomPoint(held, countHeld);
        }
    }
    if (ended)
    {
        m_fZoomArea = 0.0f;
        m_fZoom = m_fPrevZoom = 1.0f;
        m_bZoom = false;
    }
}

void CBaseInputMouse::SetVisibleSystemCursor(bool visible, bool /*apply*/)
{
    m_bVisibleSystemCursor = visible;
}

bool CBaseInputMouse::GetVisibleSystemCursor()
{
    return m_bVisibleSystemCursor;
}

QOR_FRAME_CODE bool CBaseInputMouse::GetWantedVisibleSystemCursor() const
{
    return m_VisibleStack.empty() ? m_bVisibleSystemCursor : m_VisibleStack.back();
}

void CBaseInputMouse::PushStackVisibleSystemCursor(bool visible, bool apply)
{
    m_VisibleStack.push_back(visible);
    if (apply)
    {
        SetVisibleSystemCursor(m_bVisibleSystemCursor, true);
    }
}

void CBaseInputMouse::PopStackVisibleSystemCursor(bool apply)
{
    // Popping more than was pushed changes nothing.
    if (m_VisibleStack.empty())
    {
        return;
    }
    m_VisibleStack.pop_back();
    if (apply)
    {
        SetVisibleSystemCursor(m_bVisibleSystemCursor, true);
    }
}

void CBaseInputMouse::ClearStackVisibleSystemCursor()
{
    m_VisibleStack.clear();
    SetVisibleSystemCursor(m_bVisibleSystemCursor, true);
}

void CBaseInputMouse::ShowSystemCursor(bool /*show*/) {}

void CBaseInputMouse::SetArrowSystemCursor() {}

void CBaseInputMouse::PreCallbacksUpdate()
{
    std::memcpy(m_arKeysOld, m_arKeysNew, sizeof(m_arKeysNew));
}

bool CBaseInputMouse::Release()
{
    m_fTimePressed = 1.0f;
    m_fTimeDbClick = 0.3f;
    std::memset(m_arKeysNew, 0, sizeof(m_arKeysNew));
    std::memset(m_arKeysOld, 0, sizeof(m_arKeysOld));
    std::memset(m_arForced, 0, sizeof(m_arForced));
    std::memset(m_arListButtons, 0, sizeof(m_arListButtons));
    std::memset(m_arCountButtons, 0, sizeof(m_arCountButtons));
    std::fill(std::begin(m_arTimePressed), std::end(m_arTimePressed), 0.0f);
    std::fill(std::begin(m_arTimeSincePress), std::end(m_arTimeSincePress), 0.0f);
    std::fill(std::begin(m_arDbClick), std::end(m_arDbClick), false);
    m_ClearStates.clear();
    for (SPointer& pointer : m_Pointers)
    {
        pointer.id = -1;
        pointer.prevDown = false;
        pointer.curDown = false;
    }
    m_bPointersIdle = false;
    m_RadiusStack.clear();
    m_VisibleStack.clear();
    return true;
}

} // namespace qorcore
