#include "objects/ObjectInput.h"

#include "input/InputMouseWinClassic.h"

namespace qorgame
{

namespace
{

qorcore::CBaseInputMouse* g_pInstalledMouse = nullptr;

} // namespace

qorcore::CBaseInputMouse* GetObjectMouse()
{
    return g_pInstalledMouse != nullptr ? g_pInstalledMouse : qorcore::CGlobalMouseGetInstance();
}

void SetObjectMouse(qorcore::CBaseInputMouse* mouse)
{
    g_pInstalledMouse = mouse;
}

} // namespace qorgame
