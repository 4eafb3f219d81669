#pragma once
// The render system the game objects convert units with and hand lights to: the one alive (the process's
// singleton, or one a test made itself), else the singleton, made on this first use. Main thread.

#include "render/BaseRenderSystem.h"

namespace qorgame
{

qorcore::CBaseRenderSystem* GetObjectRenderSystem();

} // namespace qorgame
