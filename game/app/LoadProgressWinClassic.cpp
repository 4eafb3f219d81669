#include "app/LoadProgressWinClassic.h"

#include "app/LoadProgressHost.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "render/RenderSystemWinClassic.h"

CLoadProgressWinClassic::~CLoadProgressWinClassic() = default;

void CLoadProgressWinClassic::DrawScreen()
{
    if (m_pLogo)
    {
        m_pLogo->Render();
        return;
    }
    qorcore::CRenderSystemWinClassic* renderSystem = qorcore::CGlobalRenderSystemGetInstance2();
    renderSystem->SetGlobalZEnable(true, true);
    DrawObjects();
    renderSystem->SetGlobalZEnable(false, false);
    CLoadProgressHost* host = GetLoadProgressHost();
    if (qorgame::CStaticObject3D* mask = host != nullptr ? host->GetScreenEdgeMask() : nullptr)
    {
        mask->Render();
    }
    renderSystem->PopGlobalZEnable();
}

bool CLoadProgressWinClassic::Render(float dt)
{
    qorcore::CRenderSystemWinClassic* renderSystem = qorcore::CGlobalRenderSystemGetInstance2();
    renderSystem->SetTransformIdentity(qorcore::QOR_TS_WORLD);
    if (m_bEmbedded)
    {
        // The game's frame is already begun.
        DrawScreen();
        return true;
    }
    CLoadProgressHost* host = GetLoadProgressHost();
    if (host != nullptr)
    {
        if (qorgame::CMouseCursor* cursor = host->GetCurrentCursor())
        {
            cursor->Update(dt);
        }
        host->ResetDefaultCamera();
    }
    renderSystem->Clear();
    const int32_t begun = renderSystem->BeginRender();
    if (begun > 0)
    {
        DrawScreen();
        renderSystem->EndRender();
    }
    else if (begun < 0)
    {
        return false;
    }
    return true;
}
