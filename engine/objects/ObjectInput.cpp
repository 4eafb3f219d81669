#include "objects/ObjectInput.h"

#include "input/InputMouseWinClassic.h"
#include "objects/MouseCursor.h"
#include "window/WindowSystemWinClassic.h"

namespace qorgame
{

namespace
{

qorcore::CBaseInputMouse* g_pInstalledMouse = nullptr;
bool g_bClientRectInstalled = false;
qormath::Rect2<int> g_InstalledClientRect;

} // namespace

qorcore::CBaseInputMouse* GetObjectMouse()
{
    return g_pInstalledMouse != nullptr ? g_pInstalledMouse : qorcore::CGlobalMouseGetInstance();
}

void SetObjectMouse(qorcore::CBaseInputMouse* mouse)
{
    g_pInstalledMouse = mouse;
}

qormath::Vec2<float> GetCursorPosition(CMouseCursor* cursor)
{
    if (cursor != nullptr)
    {
        return cursor->GetPosition2D(true);
    }
    const qormath::Vec3<float> mouse = GetObjectMouse()->GetMousePositionf();
    return qormath::Vec2<float>(mouse.x, mouse.y);
}

qormath::Rect2<int> GetObjectClientRect()
{
    return g_bClientRectInstalled ? g_InstalledClientRect : qorcore::CGlobalWindowSystemGetInstance2()->GetClientRect();
}

void SetObjectClientRect(const qormath::Rect2<int>* rect)
{
    g_bClientRectInstalled = rect != nullptr;
    if (rect != nullptr)
    {
        g_InstalledClientRect = *rect;
    }
}

} // namespace qorgame
