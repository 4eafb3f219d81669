#include "core/AverageFPS.h"

#include <climits>
#include <cmath>

#include "core/GlobalInstance.h"
#include "system/FrameCode.h"

namespace qorcore
{

CAverageFPS::CAverageFPS(int windowSize)
    : m_iWindowSize(windowSize < 2 ? 2 : windowSize), m_Window(static_cast<size_t>(m_iWindowSize))
{
}

void CAverageFPS::SetDefaultFPS(int fps)
{
    m_iDefaultFPS = fps < 1 ? 1 : fps;
}

namespace
{
// The ring index that many places after the first, both within the window: a wrap, not a division, as this runs
// every frame.
int RingIndex(int first, int offset, int size)
{
    const int index = first + offset;
    return index >= size ? index - size : index;
}
} // namespace

inline void CAverageFPS::AddToWindow(int sample)
{
    if (m_iCount == m_iWindowSize)
    {
        m_lSum -= m_Window[static_cast<size_t>(m_iOldest)];
        m_Window[static_cast<size_t>(m_iOldest)] = sample;
        m_iOldest = RingIndex(m_iOldest, 1, m_iWindowSize);
    }
    else
    {
        m_Window[static_cast<size_t>(RingIndex(m_iOldest, m_iCount, m_iWindowSize))] = sample;
        ++m_iCount;
    }
    m_lSum += sample;
}

QOR_FRAME_CODE void CAverageFPS::PushTimeFrame(float duration)
{
    if (!(duration > 0.0f))
    {
        return;
    }
    float rate = 1.0f / duration;
    int sample = rate >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(rate);

    bool changed = false;
    if (m_iCount == 0)
    {
        AddToWindow(sample);
        changed = true;
    }
    int last = m_Window[static_cast<size_t>(RingIndex(m_iOldest, m_iCount - 1, m_iWindowSize))];
    float ratio = last > 0 ? static_cast<float>(sample) / static_cast<float>(last) : 1.0f;
    if (last > 0 && (ratio < 0.5f || ratio > 2.0f))
    {
        if (m_iPending < kMaxPending)
        {
            m_arPending[m_iPending++] = sample;
        }
        else
        {
            // The fifth outlier in a row: the rate really changed.
            for (int i = 0; i < m_iPending; ++i)
            {
                AddToWindow(m_arPending[i]);
            }
            m_iPending = 0;
            AddToWindow(sample);
            changed = true;
        }
    }
    else
    {
        m_iPending = 0;
        AddToWindow(sample);
        changed = true;
    }

    if (changed)
    {
        float average = static_cast<float>(m_lSum) / static_cast<float>(m_iCount);
        m_iAverage = average >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(average);
    }
}

float CAverageFPS::GetDeltaAverageFromDefault() const
{
    if (m_iDefaultFPS <= 0)
    {
        return 1.0f;
    }
    if (m_iAverage <= 0)
    {
        return 0.00000000001f;
    }
    return static_cast<float>(m_iAverage) / static_cast<float>(m_iDefaultFPS);
}

namespace
{
CAverageFPS* g_pAverageFPS = nullptr;
}

QOR_FRAME_CODE CAverageFPS* CGlobalAverageFPSGetInstance()
{
    return qorcore::GlobalInstance(g_pAverageFPS, 30);
}

void GlobalAverageFPSDestroy()
{
    delete g_pAverageFPS;
    g_pAverageFPS = nullptr;
}

} // namespace qorcore
