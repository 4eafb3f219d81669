// Ogg Theora clips found as video resources and played by the video player as the game plays them, on the main
// thread: the clip read through the engine's files into the clip kit, started (looping or not), its frames decoded,
// fetched and copied into an image the size of its power-of-two texture, then stopped. The first byte picks
// looping, the alpha form (the same file as its own alpha video), the low-performance thinning and a seek back to
// the first frame; the rest is the file.
#include <cstdint>
#include <string>
#include <vector>

#include "core/DevicePerformance.h"
#include "resources/BaseResourcesManager.h"
#include "support/FuzzSupport.h"
#include "video/VideoPlayer.h"

namespace
{
// Frames of the main loop: enough for a short clip to end or come round.
constexpr int kTheoraFrames = 48;
constexpr float kFrameTime = 0.04f;

int PowerOfTwo(int value)
{
    int side = 1;
    while (side < value)
    {
        side *= 2;
    }
    return side;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const uint8_t pick = input.Byte();
    const bool loop = (pick & 1) != 0;
    const bool alpha = (pick & 2) != 0;
    const bool thin = (pick & 4) != 0;
    const bool firstFrame = (pick & 8) != 0;
    if (qorfuzz::WriteScratch("videos/clip.ogv", input.Rest()).empty())
    {
        return 0;
    }
    {
        // Level 1: no worker thread, the player decodes in its Update as on a slow machine.
        qorcore::CGlobalDevicePerformanceGetInstance()->SetPerformanceFromCheat(2);
        qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(qorfuzz::ScratchPath("videos").c_str(),
                                                                           qorfile::RESOURCE_ALL);
        qorvideo::CVideoPlayer* player = qorvideo::CGlobalVideoSystemGetInstance();
        player->Init();
        const bool made = alpha ? player->createAlphaClip(L"clip.ogv", L"clip.ogv", L"clip")
                                : player->createClip(L"clip.ogv", L"clip");
        if (made)
        {
            if (thin)
            {
                qorvideo::StoreAverageFpsForVideo(5);
            }
            const int width = PowerOfTwo(player->getWidth(L"clip"));
            const int height = PowerOfTwo(player->getHeight(L"clip"));
            std::vector<uint8_t> image(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
            player->getDuration(L"clip");
            if (firstFrame)
            {
                player->decodeFirstFrame(L"clip");
                player->copyBuffer(L"clip", image.data(), width, height, 4);
            }
            if (loop)
            {
                player->PlayLoop(L"clip");
            }
            else
            {
                player->Play(L"clip");
            }
            for (int frame = 0; frame < kTheoraFrames && !player->isStopped(L"clip"); ++frame)
            {
                player->Update(kFrameTime);
                if (thin)
                {
                    qorvideo::StoreAverageFpsForVideo(5);
                }
                player->GetTimeToDisplay(L"clip");
                if (player->getBufferState(L"clip"))
                {
                    player->copyBuffer(L"clip", image.data(), width, height, 4);
                }
            }
            player->Stop(L"clip", 0.5f);
            player->Update(kFrameTime);
            player->Stop(L"clip");
        }
        qorvideo::GlobalVideoSystemDestroy();
        qorvideo::ClearStateLowPerformance();
        qorcore::GlobalDevicePerformanceDestroy();
    }
    qorfuzz::EndInput();
    return 0;
}
