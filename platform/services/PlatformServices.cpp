#include "services/PlatformServices.h"

#include "audio/AudioPlatform.h"
#include "gpu/GpuDevice.h"
#include "input/InputPlatform.h"
#include "shell/ShellPlatform.h"
#include "window/WindowPlatform.h"

namespace qorplatform
{

void CreatePlatformServices()
{
    GetWindowPlatform();
    GetInputPlatform();
    GetGpuPlatform();
    GetAudioPlatform();
    GetShellPlatform();
}

void DestroyPlatformServices()
{
    DestroyShellPlatform();
    DestroyAudioPlatform();
    DestroyGpuPlatform();
    DestroyInputPlatform();
    DestroyWindowPlatform();
}

} // namespace qorplatform
