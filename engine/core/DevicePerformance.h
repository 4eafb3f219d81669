#pragma once
// Performance levels of the device: a static level set by the game, a dynamic level moved by the frame rate.

#include "core/Timer.h"

enum EPerformanceOfTheDevice
{
    EPOD_NONE = 0,
    EPOD_VERY_LOW = 1,
    EPOD_LOW = 2,
    EPOD_AVERAGE = 3,
    EPOD_NORMAL = 4,
    EPOD_HIGH = 5,
};

namespace qorcore
{

class CDevicePerformance
{
public:
    CDevicePerformance();

    // Kind 1 static, 2 dynamic, 3 saved; other kinds are ignored.
    void SetPerformance(int kind, EPerformanceOfTheDevice level);
    EPerformanceOfTheDevice GetPerformance(int kind) const;
    void SaveLastPerformanceDynamic();
    void SetActiveDynamicDevicePerformance(bool active) { m_bDynamicModeActive = active; }
    bool GetActiveDynamicDevicePerformance() const { return m_bDynamicModeActive; }
    void SetActiveVeryLowPerformanceParticle(bool active) { m_bVeryLowParticle = active; }
    bool IsEventDownPerformanceParticle() const { return m_bVeryLowParticle || m_bParticleDownEvent; }
    // 0 none, 1 everything reports 5, 2 everything reports 1, other values report the static level.
    void SetPerformanceFromCheat(int mode) { m_iForcedMode = mode; }
    // Once per frame, after the frame was pushed into the global frame-rate average.
    void Update();

private:
    EPerformanceOfTheDevice m_StaticLevel = EPOD_HIGH;
    EPerformanceOfTheDevice m_SavedLevel = EPOD_HIGH;
    EPerformanceOfTheDevice m_DynamicLevel = EPOD_HIGH;
    int m_iLastStep = 0;
    int m_iForcedMode = 0;
    CTimerWinClassic m_AdjustTimer;
    CTimerWinClassic m_StabilityTimer;
    int m_iStabilityCount = 0;
    int m_iRaiseCount = 0;
    bool m_bParticleDownEvent = false;
    int m_iLowCount = 0;
    bool m_bVeryLowParticle = false;
    bool m_bDynamicModeActive = false;
};

CDevicePerformance* CGlobalDevicePerformanceGetInstance();
void GlobalDevicePerformanceDestroy();

} // namespace qorcore
