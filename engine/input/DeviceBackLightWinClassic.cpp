#include "input/DeviceBackLightWinClassic.h"

#include "core/GlobalInstance.h"
#include "system/FrameCode.h"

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

QOR_FRAME_CODE CBaseDeviceBackLight* CGlobalDeviceBackLightGetInstance()
{
    return CGlobalDeviceBackLightGetInstance2();
}

QOR_FRAME_CODE CDeviceBackLightWinClassic* CGlobalDeviceBackLightGetInstance2()
{
    return qorcore::GlobalInstance(g_pBackLight, 20.0f);
}

void GlobalDeviceBackLightDestroy()
{
    delete g_pBackLight;
    g_pBackLight = nullptr;
}

} // namespace qorcore
