#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#include "gpu/GpuGl.h"
#include "system/FrameCode.h"
#include "window/WindowPlatformSdl.h"

namespace qorplatform
{

namespace
{
std::unique_ptr<CGpuPlatformGl> g_GlPlatform;
CGpuPlatform* g_Installed = nullptr;

// A display refreshes at some rate even where SDL cannot tell it (virtual servers such as Xvfb report 0): such a mode
// is listed at the common 60 Hz, so that the desktop's mode counts as available. Full screen is a desktop-size
// window, so the rate is never asked of the display.
constexpr uint32_t kUnknownRefreshRate = 60;

// The modes of one SDL display. SDL gives whole hertz; they become a rate of n / 1.
class CGpuOutputSdl : public CGpuOutput
{
public:
    explicit CGpuOutputSdl(int display) : m_iDisplay(display) {}

    GpuResult GetDisplayModeList(EGpuFormat format, uint32_t flags, uint32_t& count, SGpuModeDesc* modes) override
    {
        const int available = SDL_GetNumDisplayModes(m_iDisplay);
        if (available < 0)
        {
            return kGpuErrorNotCurrentlyAvailable;
        }
        if (modes == nullptr)
        {
            count = static_cast<uint32_t>(available);
            return kGpuOk;
        }
        const uint32_t room = count;
        count = 0;
        for (int i = 0; i < available; ++i)
        {
            if (count == room)
            {
                return kGpuErrorMoreData;
            }
            SDL_DisplayMode mode;
            if (SDL_GetDisplayMode(m_iDisplay, i, &mode) != 0)
            {
                continue;
            }
            SGpuModeDesc& desc = modes[count++];
            desc = SGpuModeDesc();
            desc.width = static_cast<uint32_t>(std::max(0, mode.w));
            desc.height = static_cast<uint32_t>(std::max(0, mode.h));
            desc.refreshNumerator =
                mode.refresh_rate > 0 ? static_cast<uint32_t>(mode.refresh_rate) : kUnknownRefreshRate;
            desc.refreshDenominator = 1;
            desc.format = format;
            desc.scaling = kGpuModeScalingUnspecified;
        }
        return kGpuOk;
    }

private:
    int m_iDisplay;
};

class CGpuAdapterSdl : public CGpuAdapter
{
public:
    CGpuAdapterSdl() : m_bVideo(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
    ~CGpuAdapterSdl() override
    {
        if (m_bVideo)
        {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    GpuResult EnumOutputs(uint32_t index, std::shared_ptr<CGpuOutput>& output) override
    {
        output.reset();
        if (!m_bVideo || static_cast<int>(index) >= SDL_GetNumVideoDisplays())
        {
            return kGpuErrorNotFound;
        }
        output = std::make_shared<CGpuOutputSdl>(static_cast<int>(index));
        return kGpuOk;
    }

private:
    bool m_bVideo;
};
} // namespace

GpuResult CGpuPlatformGl::EnumAdapters(uint32_t index, std::shared_ptr<CGpuAdapter>& adapter)
{
    adapter.reset();
    if (index != 0)
    {
        return kGpuErrorNotFound;
    }
    adapter = std::make_shared<CGpuAdapterSdl>();
    return kGpuOk;
}

GpuResult CGpuPlatformGl::CreateDeviceAndSwapChain(EGpuDriverType driverType, const SGpuSwapChainDesc& desc,
                                                   std::shared_ptr<CGpuSwapChain>& swapChain,
                                                   std::shared_ptr<CGpuDevice>& device,
                                                   std::shared_ptr<CGpuContext>& context)
{
    swapChain.reset();
    device.reset();
    context.reset();
    if (desc.format != EGpuFormat::B8G8R8A8Unorm && desc.format != EGpuFormat::B8G8R8X8Unorm)
    {
        return kGpuErrorInvalidArg;
    }
    SDL_Window* window = SdlWindowFromHandle(desc.window);
    if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) == 0)
    {
        return kGpuErrorInvalidArg;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    SDL_GLContext glContext = SDL_GL_CreateContext(window);
    if (glContext == nullptr)
    {
        return kGpuErrorUnsupported;
    }
    // From here the core owns the context.
    auto core = std::make_shared<CGlCore>(glContext, desc.window);
    if (!core->Init())
    {
        return kGpuErrorUnsupported;
    }
    if (driverType == EGpuDriverType::Hardware && core->IsSoftwareRenderer())
    {
        return kGpuErrorUnsupported;
    }
    auto glContextObject = std::make_shared<CGpuContextGl>(core);
    glContextObject->ApplyDefaults();
    auto glDevice = std::make_shared<CGpuDeviceGl>(core, glContextObject, driverType);
    auto glSwapChain = std::make_shared<CGpuSwapChainGl>(core, glContextObject, glDevice, desc);
    GpuResult result = glSwapChain->CreateBackBuffer();
    if (GpuFailed(result))
    {
        return result;
    }
    swapChain = glSwapChain;
    device = glDevice;
    context = glContextObject;
    return kGpuOk;
}

bool GlSwapKeepsBackBuffer(bool doubleBuffered, const char* videoDriver, const char* renderer)
{
    if (!doubleBuffered)
    {
        return true;
    }
    // The software rasterisers' X11 surface draws into memory of the driver's own and presents by copying it into
    // the window, so the back buffer is never exchanged; elsewhere (Wayland's rotating buffers, hardware flips) a
    // swap may hand back an older or undefined buffer.
    if (videoDriver == nullptr || renderer == nullptr || std::strcmp(videoDriver, "x11") != 0)
    {
        return false;
    }
    return std::strncmp(renderer, "llvmpipe", 8) == 0 || std::strncmp(renderer, "softpipe", 8) == 0;
}

CGpuSwapChainGl::CGpuSwapChainGl(GlCorePtr core, std::shared_ptr<CGpuContextGl> context,
                                 std::shared_ptr<CGpuDeviceGl> device, const SGpuSwapChainDesc& desc)
    : m_pCore(std::move(core)), m_pContext(std::move(context)), m_pDevice(std::move(device)), m_Desc(desc)
{
    m_bWindowHasBits = m_pCore->CanDrawToWindow();
    int doubleBuffered = 1;
    const bool known = SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &doubleBuffered) == 0;
    m_pCore->bSwapKeepsWindow =
        known && GlSwapKeepsBackBuffer(doubleBuffered != 0, SDL_GetCurrentVideoDriver(),
                                       reinterpret_cast<const char*>(m_pCore->gl.glGetString(GL_RENDERER)));
}

GpuResult CGpuSwapChainGl::CreateBackBuffer()
{
    m_pBackBuffer.reset();
    if (m_Desc.width == 0 || m_Desc.height == 0)
    {
        int width = 0, height = 0;
        SDL_Window* window = SdlWindowFromHandle(m_Desc.window);
        if (window != nullptr)
        {
            SDL_GL_GetDrawableSize(window, &width, &height);
        }
        if (m_Desc.width == 0)
        {
            m_Desc.width = static_cast<uint32_t>(std::max(1, width));
        }
        if (m_Desc.height == 0)
        {
            m_Desc.height = static_cast<uint32_t>(std::max(1, height));
        }
    }
    SGpuTexture2DDesc texture;
    texture.width = m_Desc.width;
    texture.height = m_Desc.height;
    texture.mipLevels = 1;
    texture.format = m_Desc.format;
    texture.bindFlags = kGpuBindRenderTarget | kGpuBindShaderResource;
    GpuResult result = m_pDevice->MakeTexture(texture, nullptr, m_pBackBuffer);
    if (GpuFailed(result))
    {
        return result;
    }
    // Frames go straight into the window when it is the back buffer's size and has its bits; otherwise into the
    // texture, copied (and scaled) to the window at present.
    int width = 0, height = 0;
    SDL_Window* window = SdlWindowFromHandle(m_Desc.window);
    if (window != nullptr)
    {
        SDL_GL_GetDrawableSize(window, &width, &height);
    }
    const bool direct = m_bWindowHasBits && static_cast<uint32_t>(width) == m_Desc.width &&
                        static_cast<uint32_t>(height) == m_Desc.height;
    m_pCore->windowColor = direct ? static_cast<CGpuTexture2DGl*>(m_pBackBuffer.get())->name : 0;
    m_pCore->windowDepth = 0;
    return kGpuOk;
}

QOR_FRAME_CODE GpuResult CGpuSwapChainGl::Present(uint32_t syncInterval, uint32_t flags)
{
    if (m_pCore->bLost)
    {
        return kGpuErrorDeviceRemoved;
    }
    if ((flags & kGpuPresentTest) != 0)
    {
        return kGpuOk;
    }
    SDL_Window* window = SdlWindowFromHandle(m_Desc.window);
    if (window == nullptr || !m_pCore->MakeCurrent() || !m_pBackBuffer)
    {
        return kGpuErrorInvalidCall;
    }
    const int sync = syncInterval > 0 ? 1 : 0;
    if (sync != m_iSyncInterval)
    {
        // A driver that cannot change it keeps its own; presenting works either way.
        SDL_GL_SetSwapInterval(sync);
        m_iSyncInterval = sync;
    }
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    auto* backBuffer = static_cast<CGpuTexture2DGl*>(m_pBackBuffer.get());
    if (backBuffer->name != m_pCore->windowColor)
    {
        m_pContext->BlitToWindow(backBuffer, width, height);
    }
    else if (!m_pCore->bSwapKeepsWindow)
    {
        // The frame is in the window's back buffer, which the swap shows and leaves undefined: read-backs until the
        // next frame draws find a copy in the texture. A present with nothing drawn since shows that copy again.
        const GLint w = static_cast<GLint>(m_Desc.width);
        const GLint h = static_cast<GLint>(m_Desc.height);
        if (m_pCore->bPresentedKept)
        {
            m_pCore->RestorePresented(w, h);
        }
        else
        {
            m_pCore->KeepPresented(w, h);
        }
    }
    SDL_GL_SwapWindow(window);
    return kGpuOk;
}

GpuResult CGpuSwapChainGl::GetBuffer(uint32_t index, std::shared_ptr<CGpuTexture2D>& texture)
{
    texture.reset();
    if (index != 0 || !m_pBackBuffer)
    {
        return kGpuErrorInvalidArg;
    }
    texture = m_pBackBuffer;
    return kGpuOk;
}

GpuResult CGpuSwapChainGl::ResizeBuffers(uint32_t bufferCount, uint32_t width, uint32_t height, EGpuFormat format,
                                         uint32_t flags)
{
    if (m_pCore->bLost)
    {
        return kGpuErrorDeviceRemoved;
    }
    if (!m_pCore->MakeCurrent())
    {
        return kGpuErrorInvalidCall;
    }
    if (format != EGpuFormat::Unknown && format != EGpuFormat::B8G8R8A8Unorm && format != EGpuFormat::B8G8R8X8Unorm)
    {
        return kGpuErrorInvalidArg;
    }
    SGpuSwapChainDesc previous = m_Desc;
    if (bufferCount != 0)
    {
        m_Desc.bufferCount = bufferCount;
    }
    if (format != EGpuFormat::Unknown)
    {
        m_Desc.format = format;
    }
    m_Desc.width = width;
    m_Desc.height = height;
    m_Desc.flags = flags;
    GpuResult result = CreateBackBuffer();
    if (GpuFailed(result))
    {
        m_Desc = previous;
        CreateBackBuffer();
    }
    return result;
}

GpuResult CGpuSwapChainGl::GetDesc(SGpuSwapChainDesc& desc)
{
    desc = m_Desc;
    return kGpuOk;
}

CGpuPlatform* GetGpuPlatform()
{
    if (g_Installed != nullptr)
    {
        return g_Installed;
    }
    if (!g_GlPlatform)
    {
        g_GlPlatform = std::make_unique<CGpuPlatformGl>();
    }
    return g_GlPlatform.get();
}

void SetGpuPlatform(CGpuPlatform* platform)
{
    g_Installed = platform;
}

void DestroyGpuPlatform()
{
    g_GlPlatform.reset();
}

} // namespace qorplatform
