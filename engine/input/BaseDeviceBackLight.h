#pragma once
// Keeps a device's display lit for a while after the last input: the keyboard and the mouse call On whenever
// there is input, the main loop calls Update every pass.

#include "core/Timer.h"

namespace qorcore
{

class CBaseDeviceBackLight
{
protected:
    // Asks the platform to keep the display lit.
    virtual void SetDeviceBackLightOn() = 0;

public:
    explicit CBaseDeviceBackLight(float defTimeLight = 20.0f);
    CBaseDeviceBackLight(const CBaseDeviceBackLight&) = delete;
    CBaseDeviceBackLight& operator=(const CBaseDeviceBackLight&) = delete;

    // Negative times are ignored.
    virtual void SetDefTimeLight(float seconds);
    virtual float GetDefTimeLight();
    // Adds the time since the last call; while the time since the last input is within the light time, the
    // display is kept lit.
    virtual void Update();
    // Input arrived: the time since the last input starts again from 0.
    virtual void On();
    virtual ~CBaseDeviceBackLight() = default;

protected:
    CTimerWinClassic* m_pTimer = nullptr; // owned by the subclass that makes it
    float m_fDefTimeLight;
    float m_fTimeFromLastInput = 0.0f;
};

} // namespace qorcore
