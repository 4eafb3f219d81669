#include "objects/ObjectSound.h"

#include "sound/GameSoundSystem.h"

namespace qorgame
{

namespace
{

CObjectSoundPlayer* g_pInstalledPlayer = nullptr;

} // namespace

void SetObjectSoundPlayer(CObjectSoundPlayer* player)
{
    g_pInstalledPlayer = player;
}

void PlayObjectSound(const std::wstring& name)
{
    if (g_pInstalledPlayer != nullptr)
    {
        g_pInstalledPlayer->Play(name);
        return;
    }
    CGlobalGameSoundSystemGetInstance()->Play(name, 0.0f, true);
}

void StopObjectSound(const std::wstring& name)
{
    if (g_pInstalledPlayer != nullptr)
    {
        g_pInstalledPlayer->Stop(name);
        return;
    }
    CGlobalGameSoundSystemGetInstance()->Stop(name, 0.0f);
}

} // namespace qorgame
