// Sounds lists of the game sound layer: the first byte picks the reader. Even: the input is a sounds XML, loaded
// with the per-user cache as the game loads it (parsed, its cache written), then loaded again by a fresh layer
// from that cache. Odd: the input is a binary cache shipped beside a small valid XML, read without a time check.
// Each loaded name is then looked up and played through one frame, over the recording audio layer.
#include <cstdint>
#include <string>

#include "audio/AudioPlatformNull.h"
#include "resources/BaseResourcesManager.h"
#include "sound/GameSoundSystem.h"
#include "sound/SoundSystemWinClassic.h"
#include "support/FuzzSupport.h"

namespace
{
const char kSmallList[] = "<GameSounds><Sounds><Sound Name=\"a\" File=\"a.ogg\"/></Sounds></GameSounds>";

void PlayEverything(qorgame::CGameSoundSystem* sounds, const std::wstring& list)
{
    for (const wchar_t* name : {L"a", L"b", L"music", L"n"})
    {
        sounds->Play(name, 0.0f, false);
        sounds->IsState(name);
    }
    sounds->Update();
    sounds->UnLoadByFileName(list.c_str(), true);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const bool cache = (input.Byte() & 1) != 0;
    const std::string rest = input.Rest();
    const bool written = cache ? !qorfuzz::WriteScratch("data/sounds.xml", kSmallList).empty() &&
                                     !qorfuzz::WriteScratch("data/sounds.dat", rest).empty()
                               : !qorfuzz::WriteScratch("data/sounds.xml", rest).empty();
    if (!written)
    {
        return 0;
    }
    {
        qorplatform::CAudioPlatformNull audio;
        qorplatform::SetAudioPlatform(&audio);
        qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
        resources->PushFolderResources(qorfuzz::ScratchPath("data").c_str(), qorfile::RESOURCE_ALL);
        resources->SetRootSavePath(qorfuzz::ScratchPath("user").c_str());
        qorsound::CBaseInitParamSoundSystem params;
        params.SetMaxIndexVolume(5);
        qorgame::CGameSoundSystem* sounds = qorgame::CGlobalGameSoundSystemGetInstance();
        if (sounds->Init(&params))
        {
            sounds->StopWorkLoop();
        }
        if (cache)
        {
            sounds->Load(L"sounds.xml", false, nullptr);
        }
        else
        {
            sounds->Load(L"sounds.xml", true, nullptr);
            qorgame::GlobalGameSoundSystemDestroy();
            sounds = qorgame::CGlobalGameSoundSystemGetInstance();
            sounds->Load(L"sounds.xml", true, nullptr);
        }
        PlayEverything(sounds, L"sounds.xml");
        qorgame::GlobalGameSoundSystemDestroy();
        qorsound::GlobalSoundSystemDestroy();
        qorplatform::SetAudioPlatform(nullptr);
    }
    qorfuzz::EndInput();
    return 0;
}
