#pragma once
// The desktop's back-light keeper: it measures time like every keeper, and a desktop display needs no request.

#include "input/BaseDeviceBackLight.h"

namespace qorcore
{

class CDeviceBackLightWinClassic : public CBaseDeviceBackLight
{
public:
    explicit CDeviceBackLightWinClassic(float defTimeLight = 20.0f);
    ~CDeviceBackLightWinClassic() override;

protected:
    void SetDeviceBackLightOn() override;
};

CBaseDeviceBackLight* CGlobalDeviceBackLightGetInstance();
CDeviceBackLightWinClassic* CGlobalDeviceBackLightGetInstance2();
void GlobalDeviceBackLightDestroy();

} // namespace qorcore
