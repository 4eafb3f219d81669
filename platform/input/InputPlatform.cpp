#include "input/InputPlatform.h"

#include <memory>

#include "input/InputPlatformSdl.h"
#include "system/FrameCode.h"

namespace qorplatform
{

namespace
{
CInputPlatform* g_installed = nullptr;
std::unique_ptr<CInputPlatform> g_sdl;

// Out of line: the getter runs several times a frame, the making once.
[[gnu::noinline, gnu::cold]] CInputPlatform* MakeSdlInputPlatform()
{
    g_sdl = std::make_unique<CInputPlatformSdl>();
    return g_sdl.get();
}
} // namespace

QOR_FRAME_CODE CInputPlatform* GetInputPlatform()
{
    if (g_installed != nullptr)
    {
        return g_installed;
    }
    CInputPlatform* sdl = g_sdl.get();
    return sdl != nullptr ? sdl : MakeSdlInputPlatform();
}

void SetInputPlatform(CInputPlatform* platform)
{
    g_installed = platform;
}

void DestroyInputPlatform()
{
    g_sdl.reset();
}

} // namespace qorplatform
