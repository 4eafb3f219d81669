#include "input/BaseDeviceBackLight.h"

#include "system/FrameCode.h"

namespace qorcore
{

CBaseDeviceBackLight::CBaseDeviceBackLight(float defTimeLight) : m_fDefTimeLight(defTimeLight) {}

void CBaseDeviceBackLight::SetDefTimeLight(float seconds)
{
    if (seconds >= 0.0f)
    {
        m_fDefTimeLight = seconds;
    }
}

float CBaseDeviceBackLight::GetDefTimeLight()
{
    return m_fDefTimeLight;
}

QOR_FRAME_CODE void CBaseDeviceBackLight::Update()
{
    if (m_pTimer != nullptr)
    {
        m_fTimeFromLastInput += static_cast<float>(m_pTimer->GetElapsedTime());
    }
    if (m_fTimeFromLastInput <= m_fDefTimeLight)
    {
        SetDeviceBackLightOn();
    }
}

void CBaseDeviceBackLight::On()
{
    m_fTimeFromLastInput = 0.0f;
    if (m_pTimer != nullptr)
    {
        m_pTimer->ZeroTimer();
    }
}

} // namespace qorcore
