// The episode's sounds: the forwarders of its three sound managers, the stop and pause families, the music with its
// fades and its repeat rule, and the looped sounds whose loudness follows the active scenes.

#include <algorithm>
#include <cmath>

#include "play/BaseEpisod.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "scene/BaseRolik.h"
#include "sound/GManagerAmbientSound.h"
#include "sound/GManagerSound.h"
#include "sound/GameSoundSystem.h"

namespace
{

// A track that stopped playing waits this long before a scene entry may start it again.
const float kSoundsMusicRepeat = 210.0f;
// Below this a looped sound counts as silent.
const float kSoundsSilent = 0.01f;

qorgame::SEpisodeSaveInfo& SoundsSlot()
{
    return qorgame::GetCurrentPlayer().GetCurrentEpisode();
}

// The sound system reports 0 or 1 for a source that plays.
bool SoundsIsPlaying(qorgame::CGameSoundSystem& sounds, const std::wstring& name)
{
    const int state = sounds.IsState(name);
    return state == 0 || state == 1;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// The three managers.

void CBaseEpisod::AddSound(const std::wstring& name, float volume, float fadeIn, bool restart)
{
    if (pSoundGroup)
    {
        pSoundGroup->AddSound(name, volume, fadeIn, restart);
    }
}

void CBaseEpisod::AddAmbientSound(const std::wstring& name, float volume, float delay, bool random, float fadeIn,
                                  float fadeOut)
{
    if (pAmbientSounds)
    {
        pAmbientSounds->AddSound(name, volume, delay, random, fadeIn, fadeOut);
    }
}

void CBaseEpisod::AddGlobalAmbientSound(const std::wstring& name, float volume, float delay, bool random, float fadeIn,
                                        float fadeOut)
{
    if (pGlobalAmbientSounds)
    {
        pGlobalAmbientSounds->AddSound(name, volume, delay, random, fadeIn, fadeOut);
    }
}

void CBaseEpisod::UpdateSounds()
{
    if (pSoundGroup)
    {
        pSoundGroup->UpdateSounds();
    }
}

void CBaseEpisod::UpdateAmbientSounds(float seconds)
{
    if (pAmbientSounds)
    {
        pAmbientSounds->UpdateSounds(seconds);
    }
}

void CBaseEpisod::UpdateGlobalAmbientSounds(float seconds)
{
    if (pGlobalAmbientSounds)
    {
        pGlobalAmbientSounds->UpdateSounds(seconds);
    }
}

void CBaseEpisod::StartAmbientSounds()
{
    if (pAmbientSounds)
    {
        pAmbientSounds->StartSounds();
    }
}

void CBaseEpisod::StartGlobalAmbientSounds()
{
    if (pGlobalAmbientSounds)
    {
        pGlobalAmbientSounds->StartSounds();
    }
}

void CBaseEpisod::DelAmbientSound(const std::wstring& name, float fade)
{
    if (pAmbientSounds)
    {
        pAmbientSounds->DelSound(name, fade);
    }
}

void CBaseEpisod::DelGlobalAmbientSound(const std::wstring& name, float fade)
{
    if (pGlobalAmbientSounds)
    {
        pGlobalAmbientSounds->DelSound(name, fade);
    }
}

void CBaseEpisod::PauseSounds()
{
    if (pSoundGroup)
    {
        pSoundGroup->PauseSounds();
    }
}

void CBaseEpisod::UnPauseSounds()
{
    if (pSoundGroup)
    {
        pSoundGroup->UnPauseSounds();
    }
}

void CBaseEpisod::StopSounds(float fade)
{
    if (pSoundGroup)
    {
        pSoundGroup->StopSounds(fade);
    }
}

void CBaseEpisod::PauseAmbientSounds()
{
    if (pAmbientSounds)
    {
        pAmbientSounds->PauseSounds();
    }
}

void CBaseEpisod::UnPauseAmbientSounds()
{
    if (pAmbientSounds)
    {
        pAmbientSounds->UnPauseSounds();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Stop and pause families.

void CBaseEpisod::StopLoopSounds(float fade)
{
    qorgame::CGameSoundSystem* sounds = GetLogicGameSoundSystem();
    if (sounds == nullptr)
    {
        return;
    }
    for (const SLoopSound& loop : vLoopSounds)
    {
        if (SoundsIsPlaying(*sounds, loop.name))
        {
            sounds->Stop(loop.name, fade);
        }
    }
}

void CBaseEpisod::StopAmbientSounds()
{
    if (pAmbientSounds)
    {
        pAmbientSounds->StopSounds(false);
    }
    StopLoopSounds(1.0f);
}

void CBaseEpisod::StopAmbientSoundsFade()
{
    if (pAmbientSounds)
    {
        pAmbientSounds->StopSounds(true);
    }
    StopLoopSounds(1.0f);
}

void CBaseEpisod::StopGlobalAmbientSounds()
{
    if (pGlobalAmbientSounds)
    {
        pGlobalAmbientSounds->StopSounds(false);
    }
    StopMusic(1.0f, false);
}

void CBaseEpisod::StopGlobalAmbientSoundsFade()
{
    if (pGlobalAmbientSounds)
    {
        pGlobalAmbientSounds->StopSounds(true);
    }
    StopMusic(1.0f, false);
}

void CBaseEpisod::CloseMiniGameRecords()
{
    for (auto it = vPtrActiveLevels.rbegin(); it != vPtrActiveLevels.rend(); ++it)
    {
        if (*it != nullptr)
        {
            (*it)->CloseMiniGameRecord();
        }
    }
}

void CBaseEpisod::StopAllSounds()
{
    for (auto it = vPtrActiveLevels.rbegin(); it != vPtrActiveLevels.rend(); ++it)
    {
        if (CBaseLevel* level = *it)
        {
            level->FadeOutAmbientSounds();
            level->FadeOutSecondAmbientSounds();
            level->StopSounds();
        }
    }
    if (pAmbientSounds)
    {
        pAmbientSounds->StopSounds(true);
    }
    if (pGlobalAmbientSounds)
    {
        pGlobalAmbientSounds->StopSounds(true);
    }
    if (pSoundGroup)
    {
        pSoundGroup->StopSounds(0.5f);
    }
    StopMusic(1.0f, false);
    StopLoopSounds(1.0f);
}

void CBaseEpisod::Pause()
{
    for (auto it = vPtrActiveLevels.rbegin(); it != vPtrActiveLevels.rend(); ++it)
    {
        if (CBaseLevel* level = *it)
        {
            level->PauseSounds();
            level->PauseVideos();
            level->StopSounds();
        }
    }
    PauseSounds();
}

void CBaseEpisod::UnPause()
{
    for (auto it = vPtrActiveLevels.rbegin(); it != vPtrActiveLevels.rend(); ++it)
    {
        if (CBaseLevel* level = *it)
        {
            level->UnPauseSounds();
            level->UnPauseVideos();
        }
    }
    UnPauseSounds();
}

void CBaseEpisod::PauseForMenu()
{
    Pause();
}

void CBaseEpisod::UnPauseForMenu()
{
    UnPause();
}

void CBaseEpisod::UpdateLevelSounds(float seconds)
{
    if (iState != 1 && iState != 16)
    {
        return;
    }
    UpdateGlobalAmbientSounds(seconds);
    UpdateAmbientSounds(seconds);
    for (auto it = vPtrActiveLevels.rbegin(); it != vPtrActiveLevels.rend(); ++it)
    {
        if (CBaseLevel* level = *it)
        {
            level->UpdateSceneSounds(seconds);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Music.

void CBaseEpisod::AddMusic(const std::wstring& name)
{
    vMusicTracks.push_back(name);
}

void CBaseEpisod::PlayMusic(const std::wstring& name)
{
    qorgame::SEpisodeSaveInfo& slot = SoundsSlot();
    qorgame::CGameSoundSystem* sounds = GetLogicGameSoundSystem();
    if (slot.MusicIndex >= 0 && static_cast<size_t>(slot.MusicIndex) < vMusicTracks.size() && sounds != nullptr)
    {
        sounds->Stop(vMusicTracks[static_cast<size_t>(slot.MusicIndex)], 3.0f);
    }
    for (size_t index = 0; index < vMusicTracks.size(); ++index)
    {
        if (vMusicTracks[index] != name)
        {
            continue;
        }
        if (sounds != nullptr)
        {
            sounds->SetVolume(name, 1.0f);
            sounds->Play(name, 0.0f, true);
        }
        slot.MusicIndex = static_cast<int32_t>(index);
        slot.MusicTime = kSoundsMusicRepeat;
        fMusicVolume = 1.0f;
        fMusicTargetVolume = 1.0f;
        fMusicFadeTime = 1.0f;
        fMusicFadeElapsed = 1.0f;
        slot.MusicVolume = 1.0f;
    }
}

void CBaseEpisod::StopMusic(float fade, bool forget)
{
    qorgame::SEpisodeSaveInfo& slot = SoundsSlot();
    if (slot.MusicIndex < 0 || static_cast<size_t>(slot.MusicIndex) >= vMusicTracks.size())
    {
        return;
    }
    if (qorgame::CGameSoundSystem* sounds = GetLogicGameSoundSystem())
    {
        sounds->Stop(vMusicTracks[static_cast<size_t>(slot.MusicIndex)], fade);
    }
    if (forget)
    {
        slot.MusicIndex = -1;
    }
}

void CBaseEpisod::SetMusicVolume(float volume, float time)
{
    if (time < 0.01f)
    {
        time = 1.0f;
    }
    // A fade that is still running hands over the volume it has reached.
    const float reached = fMusicFadeTime > 0.0f ? std::min(1.0f, fMusicFadeElapsed / fMusicFadeTime) : 1.0f;
    fMusicVolume = (1.0f - reached) * fMusicVolume + reached * fMusicTargetVolume;
    fMusicTargetVolume = volume;
    fMusicFadeTime = time;
    fMusicFadeElapsed = 0.0f;
    SoundsSlot().MusicVolume = volume;
}

void CBaseEpisod::UpdateMusic(float seconds)
{
    fMusicFadeElapsed = std::min(fMusicFadeElapsed + seconds, fMusicFadeTime);
    const float progress = fMusicFadeTime > 0.0f ? std::min(1.0f, fMusicFadeElapsed / fMusicFadeTime) : 1.0f;
    const float volume = (1.0f - progress) * fMusicVolume + progress * fMusicTargetVolume;

    qorgame::SEpisodeSaveInfo& slot = SoundsSlot();
    if (slot.MusicIndex < 0 || static_cast<size_t>(slot.MusicIndex) >= vMusicTracks.size())
    {
        return;
    }
    qorgame::CGameSoundSystem* sounds = GetLogicGameSoundSystem();
    if (sounds == nullptr)
    {
        return;
    }
    const std::wstring& track = vMusicTracks[static_cast<size_t>(slot.MusicIndex)];
    if (SoundsIsPlaying(*sounds, track))
    {
        sounds->SetVolume(track, volume);
        return;
    }
    slot.MusicTime -= seconds;
    if (slot.MusicTime >= 0.0f || iState != 2)
    {
        return;
    }
    // The track comes back only when the player enters a scene from which there is still a hint to reach.
    CBaseLevel* base = GetBaseLevel();
    const std::shared_ptr<CLogicMapLink> map = g_pCurrentLogic != nullptr ? g_pCurrentLogic->m_pMap : nullptr;
    if (base == nullptr || !map || !map->HasReachableHintLocation(base->GetName()))
    {
        return;
    }
    slot.MusicTime = kSoundsMusicRepeat;
    sounds->SetVolume(track, volume);
    sounds->Play(track, 0.0f, true);
}

// ---------------------------------------------------------------------------------------------------------------
// Looped sounds.

void CBaseEpisod::AddLoopSound(const std::wstring& name)
{
    const bool known = std::any_of(vLoopSounds.begin(), vLoopSounds.end(),
                                   [&name](const SLoopSound& loop) { return loop.name == name; });
    if (!known)
    {
        SLoopSound loop;
        loop.name = name;
        vLoopSounds.push_back(loop);
    }
}

void CBaseEpisod::SetLevelLoopSoundVolume(const std::wstring& sound, float volume, const std::wstring& scene)
{
    if (CBaseLevel* level = FindLevel(scene))
    {
        level->SetNamedValue(sound, volume);
    }
}

void CBaseEpisod::DelLevelLoopSound(const std::wstring& sound, const std::wstring& scene)
{
    if (CBaseLevel* level = FindLevel(scene))
    {
        level->RemoveNamedValue(sound);
    }
}

void CBaseEpisod::UpdateLoopSounds(float seconds)
{
    qorgame::CGameSoundSystem* sounds = GetLogicGameSoundSystem();
    for (SLoopSound& loop : vLoopSounds)
    {
        // The highest active scene that uses the sound decides its loudness.
        float target = 0.0f;
        for (CBaseLevel* level : vPtrActiveLevels)
        {
            if (level == nullptr)
            {
                continue;
            }
            const float wanted = level->GetNamedValue(loop.name);
            if (wanted >= 0.0f && wanted <= 1.0f)
            {
                target = wanted;
            }
        }
        if (pOpenLevel != nullptr)
        {
            const int32_t type = pOpenLevel->GetRegionType();
            if ((type == 0 || type == 3) && pOpenLevel->GetNamedValue(loop.name) < kSoundsSilent)
            {
                target = 0.0f;
            }
        }
        if (pTempRolik)
        {
            target *= pTempRolik->m_VolumeAmbienBack;
        }
        target = std::max(target, 0.0f);

        const bool playing = sounds != nullptr && SoundsIsPlaying(*sounds, loop.name);
        if (std::fabs(target - loop.targetVolume) > kSoundsSilent)
        {
            loop.progress = 0.0f;
            loop.startVolume = playing ? loop.volume : 0.0f;
            loop.targetVolume = target;
        }
        // Fading out takes half a second, fading in a whole one.
        loop.progress += loop.startVolume > loop.targetVolume ? 2.0f * seconds : seconds;
        if (loop.progress > 1.0f)
        {
            loop.progress = 1.0f;
            loop.startVolume = loop.targetVolume;
        }
        float current = (1.0f - loop.progress) * loop.startVolume + loop.progress * loop.targetVolume;
        if (current > kSoundsSilent)
        {
            if (sounds != nullptr)
            {
                sounds->SetVolume(loop.name, current);
                if (!playing)
                {
                    sounds->PlayLoop(loop.name, 0.0f, true);
                }
            }
        }
        else
        {
            if (playing)
            {
                sounds->Stop(loop.name, 0.1f);
            }
            current = 0.0f;
        }
        loop.volume = current;
    }
}
