// The mouse's buttons: their state as the window reports it, the frame's lists of buttons by state (up, went down,
// held, held long, went up, double click), the clearing of those states and the press and double-click times.

#include "input/BaseInputMouse.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <mutex>
#include <utility>

#include "core/DebugLog.h"
#include "system/FrameCode.h"

namespace qorcore
{

void CBaseInputMouse::SetStateButton(unsigned char button, int state, bool uncleared)
{
    if (button >= kButtonCount)
    {
        QOR_LOG_ERROR("", L"SetStateButton. Invalid number mouse button\n");
        return;
    }
    if (uncleared)
    {
        m_ClearStates.erase(std::remove(m_ClearStates.begin(), m_ClearStates.end(), std::make_pair(button, state)),
                            m_ClearStates.end());
    }
    switch (state)
    {
        case 1:
            m_arForced[0][button] = 1;
            break;
        case 2:
            m_arForced[1][button] = 1;
            break;
        case 4:
            m_arForced[2][button] = 1;
            break;
        default:
            break;
    }
}

bool CBaseInputMouse::IsButton(unsigned char button, int state)
{
    if (button >= kButtonCount)
    {
        QOR_LOG_ERROR("", L"isButton. Invalid number mouse button\n");
        return false;
    }
    if (IsCleared(button, state))
    {
        return false;
    }
    const bool before = m_arKeysOld[button] != 0;
    const bool now = m_arKeysNew[button] != 0;
    switch (state)
    {
        case 0:
            return !before && !now;
        case 1:
            return m_arForced[0][button] != 0 || (!before && now);
        case 2:
            return m_arForced[1][button] != 0 || (before && now);
        case 3:
            return before && now && m_arTimePressed[button] >= m_fTimePressed;
        case 4:
            return m_arForced[2][button] != 0 || (before && !now);
        case 5:
            for (int i = 0; i < m_arCountButtons[5]; ++i)
            {
                if (m_arListButtons[5][i] == button)
                {
                    return true;
                }
            }
            return false;
        default:
            return false;
    }
}

bool CBaseInputMouse::GetButton(unsigned char* buttons, int length, int state)
{
    if (buttons == nullptr)
    {
        QOR_LOG_ERROR("", L"GetButton. Invalid parameter Keys\n");
        return false;
    }
    if (state < 0 || state >= kListCount || m_arCountButtons[state] == 0 || length <= 0)
    {
        return false;
    }
    std::memcpy(buttons, m_arListButtons[state], static_cast<size_t>(std::min(length, kButtonCount)));
    return true;
}

bool CBaseInputMouse::IsAnyButton()
{
    return m_arCountButtons[0] < 4;
}

void CBaseInputMouse::ClearStateButton(unsigned char button, int state)
{
    m_ClearStates.emplace_back(button, state);
}

void CBaseInputMouse::ClearStateButtons(bool clearEvents)
{
    std::memset(m_arKeysNew, 0, sizeof(m_arKeysNew));
    std::memset(m_arKeysOld, 0, sizeof(m_arKeysOld));
    std::memset(m_arForced, 0, sizeof(m_arForced));
    for (int state = 1; state < kListCount; ++state)
    {
        std::memset(m_arListButtons[state], 0, sizeof(m_arListButtons[state]));
    }
    std::memset(m_arCountButtons, 0, sizeof(m_arCountButtons));
    std::fill(std::begin(m_arTimePressed), std::end(m_arTimePressed), 0.0f);
    std::fill(std::begin(m_arTimeSincePress), std::end(m_arTimeSincePress), 0.0f);
    std::fill(std::begin(m_arDbClick), std::end(m_arDbClick), false);
    m_ClearStates.clear();
    if (clearEvents)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Events.clear();
        m_bEventsQueued.store(false);
    }
}

void CBaseInputMouse::PushAllClearState()
{
    m_bClearAll = true;
}

void CBaseInputMouse::SetTimePressed(float seconds)
{
    m_fTimePressed = seconds;
}

void CBaseInputMouse::SetTimeDbClick(float seconds)
{
    m_fTimeDbClick = seconds;
}

QOR_FRAME_CODE void CBaseInputMouse::UpdateButtons(float dt)
{
    int length[kListCount] = {};
    auto add = [this, &length](int state, int button)
    {
        m_arListButtons[state][length[state]++] = static_cast<unsigned char>(button);
        ++m_arCountButtons[state];
    };
    if ((m_arKeysOld[0] | m_arKeysOld[1] | m_arKeysOld[2] | m_arKeysOld[3] | m_arKeysNew[0] | m_arKeysNew[1] |
         m_arKeysNew[2] | m_arKeysNew[3]) == 0)
    {
        // The usual update, no button down before or now: all four are up, in order, and only their times move.
        for (int button = 0; button < 4; ++button)
        {
            m_arTimeSincePress[button] += dt;
            m_arListButtons[0][button] = static_cast<unsigned char>(button);
        }
        m_arListButtons[0][4] = kListEnd;
        m_arCountButtons[0] = 4;
        for (int state = 1; state < kListCount; ++state)
        {
            m_arListButtons[state][0] = kListEnd;
        }
        return;
    }
    for (int button = 0; button < 4; ++button)
    {
        m_arTimeSincePress[button] += dt;
        const bool before = m_arKeysOld[button] != 0;
        const bool now = m_arKeysNew[button] != 0;
        if (before && !now)
        {
            add(4, button);
        }
        else if (before && now)
        {
            m_arTimePressed[button] += dt;
            if (m_arTimePressed[button] > m_fTimePressed)
            {
                add(3, button);
            }
            add(2, button);
        }
        else if (!before && !now)
        {
            add(0, button);
        }
        else
        {
            add(1, button);
            add(2, button);
            m_arTimePressed[button] = 0.0f;
            if (!m_arDbClick[button])
            {
                m_arDbClick[button] = true;
            }
            else if (m_arTimeSincePress[button] < m_fTimeDbClick)
            {
                add(5, button);
                m_arDbClick[button] = false;
            }
            m_arTimeSincePress[button] = 0.0f;
        }
    }
    for (int state = 0; state < kListCount; ++state)
    {
        m_arListButtons[state][length[state]] = kListEnd;
    }
}

} // namespace qorcore
