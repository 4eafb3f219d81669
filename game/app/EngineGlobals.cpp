#include "app/EngineGlobals.h"

#include "app/AppConfig.h"
#include "app/AppGlobals.h"
#include "app/EmptyCursor.h"
#include "core/AverageFPS.h"
#include "core/DevicePerformance.h"
#include "input/DeviceBackLightWinClassic.h"

qorgame::CGameLight* g_pGameLight = nullptr;
qorgame::CMouseCursor* g_pMouseCursor = nullptr;
CEmptyCursor* g_pEmptyCursor = nullptr;
qorgame::CMouseCursor* g_pCurrentCursor = nullptr;
qorgame::CCamera* g_pCamera = nullptr;
qorgame::CStaticObject3D* g_pWideBackModel = nullptr;
qorgame::CStaticObject3D* g_pPauseModel = nullptr;
qorgame::CFabrikObject<qorgame::CBaseObject>* g_pFabrikObject = nullptr;

void CreateEngineGlobals()
{
    g_pGameLight = new qorgame::CGameLight();
    g_pMouseCursor = new qorgame::CMouseCursor();
    g_pEmptyCursor = new CEmptyCursor();
    g_pCamera = new qorgame::CCamera();
    g_pCurrentCursor = g_pMouseCursor;
    g_pFabrikObject = new qorgame::CFabrikObject<qorgame::CBaseObject>();
    qorcore::CGlobalAverageFPSGetInstance()->SetDefaultFPS(60);
    qorcore::CGlobalDevicePerformanceGetInstance()->SetActiveDynamicDevicePerformance(true);
    qorcore::CGlobalDeviceBackLightGetInstance()->SetDefTimeLight(20.0f);
    CAppConfig* config = CAppConfig::GetExisting();
    g_sLanguage = config != nullptr ? config->GetDefLanguage() : std::wstring();
}
