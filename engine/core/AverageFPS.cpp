#include "core/AverageFPS.h"

#include <climits>
#include <cmath>

namespace qorcore
{

CAverageFPS::CAverageFPS(int windowSize) : m_iWindowSize(windowSize < 2 ? 2 : windowSize) {}

void CAverageFPS::SetDefaultFPS(int fps)
{
    m_iDefaultFPS = fps < 1 ? 1 : fps;
}

void CAverageFPS::PushTimeFrame(float duration)
{
    if (!(duration > 0.0f))
    {
        return;
    }
    float rate = 1.0f / duration;
    int sample = rate >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(rate);

    bool changed = false;
    if (m_Window.empty())
    {
        m_Window.push_back(sample);
        changed = true;
    }
    int last = m_Window.back();
    float ratio = last > 0 ? static_cast<float>(sample) / static_cast<float>(last) : 1.0f;
    if (last > 0 && (ratio < 0.5f || ratio > 2.0f))
    {
        if (m_Pending.size() < 4)
        {
            m_Pending.push_back(sample);
        }
        else
        {
            // The fifth outlier in a row: the rate really changed.
            m_Window.insert(m_Window.end(), m_Pending.begin(), m_Pending.end());
            m_Pending.clear();
            m_Window.push_back(sample);
            changed = true;
        }
    }
    else
    {
        m_Pending.clear();
        m_Window.push_back(sample);
        changed = true;
    }

    while (static_cast<int>(m_Window.size()) > m_iWindowSize)
    {
        m_Window.pop_front();
    }

    if (changed && !m_Window.empty())
    {
        long long sum = 0;
        for (int s : m_Window)
        {
            sum += s;
        }
        float average = static_cast<float>(sum) / static_cast<float>(m_Window.size());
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

CAverageFPS* CGlobalAverageFPSGetInstance()
{
    if (g_pAverageFPS == nullptr)
    {
        g_pAverageFPS = new CAverageFPS(30);
    }
    return g_pAverageFPS;
}

void GlobalAverageFPSDestroy()
{
    delete g_pAverageFPS;
    g_pAverageFPS = nullptr;
}

} // namespace qorcore
