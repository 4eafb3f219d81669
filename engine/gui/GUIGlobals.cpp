#include "gui/GUIGlobals.h"

#include "objects/ObjectRenderSystem.h"

namespace qorgame
{

namespace
{
float g_fKW = 1.0f;
float g_fKH = 1.0f;
bool g_bRenderRectTextLabel = false;
bool g_bRenderRectTrigger = false;
} // namespace

void CalculateInterfaceKoef()
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem == nullptr)
    {
        g_fKW = 1.0f;
        g_fKH = 1.0f;
        return;
    }
    renderSystem->CalculateInterfaceKoef();
    g_fKW = renderSystem->GetKW();
    g_fKH = renderSystem->GetKH();
}

float GetKW()
{
    return g_fKW;
}

float GetKH()
{
    return g_fKH;
}

void SetRenderRectTextLabel(bool on)
{
    g_bRenderRectTextLabel = on;
}

bool GetRenderRectTextLabel()
{
    return g_bRenderRectTextLabel;
}

void SetRenderRectTrigger(bool on)
{
    g_bRenderRectTrigger = on;
}

bool GetRenderRectTrigger()
{
    return g_bRenderRectTrigger;
}

} // namespace qorgame
