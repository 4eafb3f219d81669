#include "audio/AudioPlatform.h"

#include <atomic>
#include <mutex>

#include "audio/AudioPlatformOpenAl.h"

namespace qorplatform
{

namespace
{
// The main thread installs and destroys; channels of the sound thread only read.
std::atomic<CAudioPlatform*> g_installed{nullptr};
std::mutex g_openAlLock;
std::unique_ptr<CAudioPlatform> g_openAl;
} // namespace

CAudioPlatform* GetAudioPlatform()
{
    if (CAudioPlatform* installed = g_installed.load())
    {
        return installed;
    }
    std::lock_guard<std::mutex> lock(g_openAlLock);
    if (!g_openAl)
    {
        g_openAl = std::make_unique<CAudioPlatformOpenAl>();
    }
    return g_openAl.get();
}

void SetAudioPlatform(CAudioPlatform* platform)
{
    g_installed.store(platform);
}

void DestroyAudioPlatform()
{
    std::lock_guard<std::mutex> lock(g_openAlLock);
    g_openAl.reset();
}

} // namespace qorplatform
