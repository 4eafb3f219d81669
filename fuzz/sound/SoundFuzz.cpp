// Ogg Vorbis sound files, found through the resources manager in a sound folder as the game finds them, bound to
// sounds of the sound system over the recording audio layer: once decoded whole into a shared buffer and played,
// once streamed block by block and refilled as the sound thread does while the voice plays its blocks. The first
// byte of the input picks the extension's case and whether the stream loops; the rest is the file.
#include <cstdint>
#include <string>

#include "audio/AudioPlatformNull.h"
#include "sound/Sound.h"
#include "sound/SoundSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "support/FuzzSupport.h"

namespace
{
// Refill passes of a stream: enough for a looping stream to come round more than once.
constexpr int kStreamPasses = 8;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const uint8_t pick = input.Byte();
    const std::string name = (pick & 1) ? "sound.OGG" : "sound.ogg";
    const bool loop = (pick & 2) != 0;
    if (qorfuzz::WriteScratch("sounds/" + name, input.Rest()).empty())
    {
        return 0;
    }
    const std::wstring wideName(name.begin(), name.end());
    {
        qorplatform::CAudioPlatformNull audio;
        qorplatform::SetAudioPlatform(&audio);
        qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(qorfuzz::ScratchPath("sounds").c_str(),
                                                                           qorfile::RESOURCE_ALL);
        qorsound::CSoundSystemWinClassic* system = qorsound::CGlobalSoundSystemGetInstance2();
        qorsound::CBaseInitParamSoundSystem params;
        if (system->Init(&params))
        {
            system->StopWorkLoop();
            qorsound::CSound buffered;
            if (system->LoadSound(wideName.c_str(), &buffered, false, false, false))
            {
                buffered.Play(10, 0.0f);
                audio.PlayAll(1);
                buffered.IsState();
            }
            qorsound::CSound streamed;
            if (system->LoadSound(wideName.c_str(), &streamed, false, true, true))
            {
                if (loop)
                {
                    streamed.PlayLoop(10, 0.0f);
                }
                else
                {
                    streamed.Play(10, 0.0f);
                }
                for (int pass = 0; pass < kStreamPasses; ++pass)
                {
                    audio.PlayAll(1);
                    system->UpdateActiveSound();
                }
                streamed.GetTimePlay();
                streamed.Stop(0.0f);
            }
        }
        qorsound::GlobalSoundSystemDestroy();
        qorplatform::SetAudioPlatform(nullptr);
    }
    qorfuzz::EndInput();
    return 0;
}
