#include "support/NullRender.h"

namespace qorfuzz
{

namespace
{
CNullRender* g_current = nullptr;

qorcore::CRenderSystemLink* CurrentLink()
{
    return g_current;
}
} // namespace

CNullRender::CNullRender()
{
    qorplatform::SGpuSwapChainDesc desc;
    desc.width = 16;
    desc.height = 16;
    m_platform.CreateDeviceAndSwapChain(qorplatform::EGpuDriverType::Hardware, desc, m_swapChain, m_device, m_context);
    g_current = this;
    qorcore::SetRenderSystemLinkAccessor(&CurrentLink);
    qorplatform::SetGpuPlatform(&m_platform);
}

CNullRender::~CNullRender()
{
    qorcore::SetRenderSystemLinkAccessor(nullptr);
    qorplatform::SetGpuPlatform(nullptr);
    g_current = nullptr;
}

} // namespace qorfuzz
