#pragma once
// The platform render system brought up over the null GPU layer on a made-up window of 32 x 24, for targets whose
// readers go through the render system's managers (meshes and their materials). Make one per input: the null
// layer's journal grows with every call. The GPU layer is put back when it goes.

#include <memory>

#include "gpu/GpuPlatformNull.h"
#include "render/RenderSystemWinClassic.h"

namespace qorfuzz
{

class CNullRenderSystem
{
public:
    CNullRenderSystem()
    {
        qorplatform::SetGpuPlatform(&m_platform);
        m_render = std::make_unique<qorcore::CRenderSystemWinClassic>();
        qorcore::SDevInitParams params;
        params.iWidth = 32;
        params.iHeight = 24;
        params.iScreenOrientation = 1;
        m_bReady = m_render->Init(&m_window, params);
    }
    ~CNullRenderSystem()
    {
        m_render.reset();
        qorplatform::SetGpuPlatform(nullptr);
    }
    CNullRenderSystem(const CNullRenderSystem&) = delete;
    CNullRenderSystem& operator=(const CNullRenderSystem&) = delete;

    // The render system once Init has succeeded, else null.
    qorcore::CRenderSystemWinClassic* Get() { return m_bReady ? m_render.get() : nullptr; }

private:
    qorplatform::CGpuPlatformNull m_platform;
    qorplatform::WindowHandle m_window = static_cast<qorplatform::WindowHandle>(7);
    std::unique_ptr<qorcore::CRenderSystemWinClassic> m_render;
    bool m_bReady = false;
};

} // namespace qorfuzz
