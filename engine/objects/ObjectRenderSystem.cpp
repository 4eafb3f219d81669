#include "objects/ObjectRenderSystem.h"

#include "render/RenderSystemWinClassic.h"

namespace qorgame
{

qorcore::CBaseRenderSystem* GetObjectRenderSystem()
{
    qorcore::CBaseRenderSystem* renderSystem = qorcore::GetRenderSystem();
    return renderSystem != nullptr ? renderSystem : qorcore::CGlobalRenderSystemGetInstance();
}

} // namespace qorgame
