#include "input/DeviceBackLightWinClassic.h"

namespace qorcore
{

CDeviceBackLightWinClassic::CDeviceBackLightWinClassic(float defTimeLight) : CBaseDeviceBackLight(defTimeLight)
{
    m_pTimer = new CTimerWinClassic();
}

CDeviceBackLightWinClassic::~CDeviceBackLightWinClassic()
{
    delete m_pTimer;
    m_pTimer = nullptr;
}

void CDeviceBackLightWinClassic::SetDeviceBackLightOn() {}

namespace
{
CDeviceBackLightWinClassic* g_pBackLight = nullptr;
}

CBaseDeviceBackLight* CGlobalDeviceBackLightGetInstance()
{
    return CGlobalDeviceBackLightGetInstance2();
}

CDeviceBackLightWinClassic* CGlobalDeviceBackLightGetInstance2()
{
    if (g_pBackLight == nullptr)
    {
        g_pBackLight = new CDeviceBackLightWinClassic(20.0f);
    }
    return g_pBackLight;
}

void GlobalDeviceBackLightDestroy()
{
    delete g_pBackLight;
    g_pBackLight = nullptr;
}

} // namespace qorcore
