#include "core/DevicePerformance.h"

#include "core/AverageFPS.h"
#include "core/GlobalInstance.h"
#include "system/FrameCode.h"

namespace qorcore
{

CDevicePerformance::CDevicePerformance() = default;

void CDevicePerformance::SetPerformance(int kind, EPerformanceOfTheDevice level)
{
    switch (kind)
    {
        case 1:
            m_StaticLevel = level;
            break;
        case 2:
            m_DynamicLevel = level;
            break;
        case 3:
            m_SavedLevel = level;
            break;
        default:
            break;
    }
}

EPerformanceOfTheDevice CDevicePerformance::GetPerformance(int kind) const
{
    if (m_iForcedMode == 1)
    {
        return EPOD_HIGH;
    }
    if (m_iForcedMode == 2)
    {
        return EPOD_VERY_LOW;
    }
    if (m_iForcedMode != 0)
    {
        return m_StaticLevel;
    }
    if (kind == 3)
    {
        return m_bDynamicModeActive ? m_SavedLevel : m_StaticLevel;
    }
    if (kind == 2)
    {
        return (m_DynamicLevel >= EPOD_VERY_LOW && m_DynamicLevel <= EPOD_HIGH) ? m_DynamicLevel : EPOD_NONE;
    }
    return m_StaticLevel;
}

void CDevicePerformance::SaveLastPerformanceDynamic()
{
    m_SavedLevel = GetPerformance(2);
}

QOR_FRAME_CODE void CDevicePerformance::Update()
{
    CAverageFPS* fps = CGlobalAverageFPSGetInstance();
    const int defaultFps = fps->GetDefaultFPS();

    // Raise by stability: five steady frames near the default rate raise the level, then a cooling-down period.
    if (m_iRaiseCount < 5)
    {
        if (m_iStabilityCount >= 5)
        {
            m_iStabilityCount = -1;
            if (m_DynamicLevel < EPOD_HIGH)
            {
                m_DynamicLevel = static_cast<EPerformanceOfTheDevice>(m_DynamicLevel + 1);
                m_iLastStep = 1;
                m_AdjustTimer.ZeroTimer();
                ++m_iRaiseCount;
            }
        }
        else if (m_iStabilityCount < 0)
        {
            if (m_StabilityTimer.GetAbsoluteTime() > 15.0)
            {
                m_StabilityTimer.ZeroTimer();
                ++m_iStabilityCount;
            }
        }
        else if (m_iLastStep != 0)
        {
            m_iStabilityCount = 0;
        }
        else if (m_StabilityTimer.GetAbsoluteTime() > 1.0)
        {
            int average = fps->GetAverageFPS();
            if (defaultFps <= 0)
            {
                ++m_iStabilityCount;
            }
            else if (average > 0)
            {
                float ratio = static_cast<float>(average) / static_cast<float>(defaultFps);
                if (ratio > 0.95f && ratio < 1.05f)
                {
                    ++m_iStabilityCount;
                }
            }
        }
    }

    if (m_AdjustTimer.GetAbsoluteTime() <= 0.3)
    {
        return;
    }
    m_AdjustTimer.ZeroTimer();
    if (defaultFps <= 0)
    {
        m_iLastStep = 0;
        return;
    }
    int average = fps->GetAverageFPS();
    float ratio = static_cast<float>(average) / static_cast<float>(defaultFps);
    if (average <= 0 || ratio < 0.85f)
    {
        ++m_iLowCount;
        if (!m_bParticleDownEvent && m_DynamicLevel <= m_StaticLevel && m_iLowCount >= 3)
        {
            m_bParticleDownEvent = true;
        }
        if (m_iLowCount > 3)
        {
            m_iLowCount = 3;
        }
        if (m_DynamicLevel <= EPOD_VERY_LOW)
        {
            return;
        }
        --m_iStabilityCount;
        m_DynamicLevel = static_cast<EPerformanceOfTheDevice>(m_DynamicLevel - 1);
        m_iLastStep = -1;
    }
    else if (ratio > 1.5f)
    {
        if (m_DynamicLevel >= EPOD_HIGH)
        {
            return;
        }
        m_DynamicLevel = static_cast<EPerformanceOfTheDevice>(m_DynamicLevel + 1);
        m_iLastStep = 1;
        ++m_iRaiseCount;
    }
    else
    {
        m_iLastStep = 0;
    }
}

namespace
{
CDevicePerformance* g_pDevicePerformance = nullptr;
}

QOR_FRAME_CODE CDevicePerformance* CGlobalDevicePerformanceGetInstance()
{
    return qorcore::GlobalInstance(g_pDevicePerformance);
}

void GlobalDevicePerformanceDestroy()
{
    delete g_pDevicePerformance;
    g_pDevicePerformance = nullptr;
}

} // namespace qorcore
