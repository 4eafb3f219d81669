#include "input/InputPlatform.h"

#include <memory>

#include "input/InputPlatformSdl.h"

namespace qorplatform
{

namespace
{
CInputPlatform* g_installed = nullptr;
std::unique_ptr<CInputPlatform> g_sdl;
} // namespace

CInputPlatform* GetInputPlatform()
{
    if (g_installed != nullptr)
    {
        return g_installed;
    }
    if (!g_sdl)
    {
        g_sdl = std::make_unique<CInputPlatformSdl>();
    }
    return g_sdl.get();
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
