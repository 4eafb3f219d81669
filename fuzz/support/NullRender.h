#pragma once
// The null GPU layer under a render-system link, for targets whose readers make GPU objects (textures, shaders,
// vertex buffers): while one of these lives, the engine's managers find a recording device and context through
// GetRenderSystemLink and the GPU layer in use is the null one. Make one per input: the null layer's journal grows
// with every call.

#include <memory>

#include "gpu/GpuPlatformNull.h"
#include "render/RenderSystemLink.h"

namespace qorfuzz
{

class CNullRender : public qorcore::CRenderSystemLink
{
public:
    CNullRender();
    ~CNullRender() override;
    CNullRender(const CNullRender&) = delete;
    CNullRender& operator=(const CNullRender&) = delete;

    qorplatform::CGpuDevice* GetDevice() override { return m_device.get(); }
    qorplatform::CGpuContext* GetDeviceContext() override { return m_context.get(); }
    void SetConstantBufferStale(int32_t position) override {}

    qorplatform::CGpuPlatformNull m_platform;

private:
    std::shared_ptr<qorplatform::CGpuSwapChain> m_swapChain;
    std::shared_ptr<qorplatform::CGpuDevice> m_device;
    std::shared_ptr<qorplatform::CGpuContext> m_context;
};

} // namespace qorfuzz
