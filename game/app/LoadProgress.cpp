#include "app/LoadProgress.h"

#include <algorithm>

#include "app/AppConfig.h"
#include "app/AppGlobals.h"
#include "app/AppSettingsWinClassic.h"
#include "app/BaseGameApp.h"
#include "app/EngineGlobals.h"
#include "app/LoadProgressHost.h"
#include "core/DevicePerformance.h"
#include "objects/StaticObject3D.h"
#include "xml/XmlAccess.h"

std::unique_ptr<CBaseLoadProgress> g_pLoadProgress;

bool IsLoadStopped()
{
    return g_pLoadProgress && g_pLoadProgress->IsStopped();
}

namespace
{

// Load flags of the screen's models.
constexpr uint32_t kModelLoadFlags = 0x10009;

// The application as the loading screen sees it. Before the application object exists (and after it is gone) the
// pump has nothing to run and the application counts as active with its loop running.
class CAppLoadProgressHost : public CLoadProgressHost
{
public:
    void PumpMessages() override
    {
        if (g_pBaseGameApp != nullptr)
        {
            g_pBaseGameApp->PumpMessages();
        }
    }
    bool IsActive() override { return g_pBaseGameApp == nullptr || g_pBaseGameApp->IsActive(); }
    bool IsLoopEnded() override { return g_pBaseGameApp != nullptr && g_pBaseGameApp->IsLoopEnded(); }
    qorgame::CMouseCursor* GetCurrentCursor() override { return g_pCurrentCursor; }
    void ResetDefaultCamera() override { ::ResetDefaultCamera(); }
    qorgame::CStaticObject3D* GetScreenEdgeMask() override { return g_pWideBackModel; }
    std::wstring GetUserFolder() override { return UserFolder; }
    std::wstring GetAppFolder() override { return AppFolder; }
};

CAppLoadProgressHost g_AppHost;

} // namespace

CAppConfig* CreateLoadProgress()
{
    CreateEngineGlobals();
    g_pLoadProgress = std::make_unique<CLoadProgress>();
    SetLoadProgressHost(&g_AppHost);
    return CAppConfig::GetInstance();
}

CLoadProgress::~CLoadProgress()
{
    Release();
}

bool CLoadProgress::LoadObjects()
{
    TiXmlDocumentW document;
    if (!document.LoadFile(kLayoutFile))
    {
        return false;
    }
    const TiXmlElement* models = FirstChildElementUpper(document.RootElement(), "Models");
    if (models == nullptr)
    {
        return true;
    }
    const TiXmlAttribute* meshFileAttribute = FindAttributeUpper(models, "qorm");
    const std::wstring meshFile = meshFileAttribute != nullptr ? ValueUnicode(meshFileAttribute) : std::wstring();
    for (const TiXmlElement* model = IterateChildrenElementUpper(models, "Model", nullptr); model != nullptr;
         model = IterateChildrenElementUpper(models, "Model", model))
    {
        SLoadProgressObject object;
        const TiXmlAttribute* name = FindAttributeUpper(model, "NameCE");
        if (name == nullptr)
        {
            name = FindAttributeUpper(model, "Name");
        }
        const std::wstring modelName = name != nullptr ? ValueUnicode(name) : std::wstring();
        if (!modelName.empty())
        {
            auto loaded = std::make_shared<qorgame::CStaticObject3D>();
            object.m_bLoaded = loaded->LoadModel(meshFile.c_str(), modelName.c_str(), kModelLoadFlags);
            if (object.m_bLoaded)
            {
                object.m_pObject = loaded;
            }
        }
        if (const TiXmlAttribute* alpha = FindAttributeUpper(model, "Alpha"))
        {
            object.m_bBar = IntValue(alpha) != 0;
        }
        if (const TiXmlAttribute* render2D = FindAttributeUpper(model, "Render2D"))
        {
            object.m_bRender2D = IntValue(render2D) != 0;
        }
        if (const TiXmlAttribute* move = FindAttributeUpper(model, "XMove"))
        {
            object.m_fXMove = FloatValue(move);
        }
        if (const TiXmlAttribute* move = FindAttributeUpper(model, "ZMove"))
        {
            object.m_fZMove = FloatValue(move);
        }
        m_listObjects.push_back(object);
    }
    return true;
}

void CLoadProgress::OnBeforeDraw()
{
    m_bRefresh = false;
}

float CLoadProgress::GetBarScale() const
{
    if (m_fFirstProgress >= 99.99f)
    {
        return 0.0f;
    }
    const float scale = 1.0f - (m_fProgress - m_fFirstProgress) / (100.0f - m_fFirstProgress);
    return std::clamp(scale, 0.0f, 1.0f);
}

void CLoadProgress::UpdateObjects()
{
    const float scale = GetBarScale();
    for (SLoadProgressObject& object : m_listObjects)
    {
        if (object.m_bLoaded && object.m_bBar)
        {
            object.m_pObject->SetScaleX(scale);
        }
    }
}

void CLoadProgress::DrawObjects()
{
    for (SLoadProgressObject& object : m_listObjects)
    {
        if (!object.m_bLoaded)
        {
            continue;
        }
        object.m_pObject->SetRender2D(object.m_bRender2D);
        if (object.m_bBar)
        {
            object.m_pObject->RenderTruncateTexture();
        }
        else
        {
            object.m_pObject->Render();
        }
    }
}

void CLoadProgress::End()
{
    CLoadProgressWinClassic::End();
    const float t = m_fTotalTime;
    EPerformanceOfTheDevice level = EPOD_NORMAL;
    if (t > 5.5f)
    {
        level = EPOD_VERY_LOW;
    }
    else if (t > 4.0f)
    {
        level = EPOD_LOW;
    }
    else if (t > 1.5f)
    {
        level = EPOD_AVERAGE;
    }
    qorcore::CDevicePerformance* performance = qorcore::CGlobalDevicePerformanceGetInstance();
    performance->SetPerformance(3, level);
    performance->SetPerformance(1, level);
}
