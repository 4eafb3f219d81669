#include "render/RenderSystemLink.h"

namespace qorcore
{

namespace
{
RenderSystemLinkAccessor g_Accessor = nullptr;
}

void SetRenderSystemLinkAccessor(RenderSystemLinkAccessor accessor)
{
    g_Accessor = accessor;
}

CRenderSystemLink* GetRenderSystemLink()
{
    return g_Accessor != nullptr ? g_Accessor() : nullptr;
}

} // namespace qorcore
