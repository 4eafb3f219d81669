#include "sound/GManagerAmbientSound.h"

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "core/Random.h"
#include "sound/GameSoundSystem.h"
#include "sound/SoundSystemWinClassic.h"

namespace qorgame
{

namespace
{
constexpr float kShortestDelay = 0.1f;

// Volumes and times come from scene data: one that is not finite counts as missing and gets its default.
float FiniteOr(float value, float fallback, const wchar_t* what, const std::wstring& name)
{
    if (std::isfinite(value))
    {
        return value;
    }
    QOR_LOG_ERROR("", L"CGManagerAmbientSound::AddSound. %ls of sound %ls is not a finite number; %g is used.", what,
                  name.c_str(), static_cast<double>(fallback));
    return fallback;
}
} // namespace

CGManagerAmbientSound::~CGManagerAmbientSound()
{
    CGManagerAmbientSound::Clear();
}

void CGManagerAmbientSound::Start(const SAmbientSound& sound)
{
    CGameSoundSystem* system = CGlobalGameSoundSystemGetInstance();
    system->SetVolume(sound.sName, sound.fVolume);
    system->PlayLoop(sound.sName, sound.fFadeIn, true);
}

float CGManagerAmbientSound::NewCountdown(const SAmbientSound& sound)
{
    if (sound.bRandom)
    {
        return sound.fDelay * (static_cast<float>(qorcore::Rand()) / static_cast<float>(qorcore::kRandMax));
    }
    return sound.fDelay;
}

void CGManagerAmbientSound::AddSound(const std::wstring& name, float volume, float delay, bool random, float fadeIn,
                                     float fadeOut)
{
    volume = FiniteOr(volume, 1.0f, L"Volume", name);
    delay = FiniteOr(delay, kShortestDelay, L"Delay", name);
    fadeIn = FiniteOr(fadeIn, 0.0f, L"Fade-in", name);
    fadeOut = FiniteOr(fadeOut, 0.0f, L"Fade-out", name);
    if (delay <= 0.0f)
    {
        delay = kShortestDelay;
    }
    auto found =
        std::find_if(m_sounds.begin(), m_sounds.end(), [&](const SAmbientSound& s) { return s.sName == name; });
    SAmbientSound* entry = nullptr;
    if (found != m_sounds.end())
    {
        CGlobalGameSoundSystemGetInstance()->Stop(name, 0.0f);
        entry = &*found;
    }
    else
    {
        m_sounds.push_back(SAmbientSound{});
        entry = &m_sounds.back();
        entry->sName = name;
    }
    entry->fDelay = delay;
    entry->bRandom = random;
    entry->fFadeIn = fadeIn;
    entry->fFadeOut = fadeOut;
    entry->fVolume = volume;
    entry->bLooped = true;
    entry->fCountdown = delay;
    Start(*entry);
}

void CGManagerAmbientSound::StartSounds()
{
    for (SAmbientSound& sound : m_sounds)
    {
        if (sound.bLooped)
        {
            Start(sound);
        }
        else
        {
            CGlobalGameSoundSystemGetInstance()->Stop(sound.sName, 0.0f);
            sound.fCountdown = NewCountdown(sound);
        }
    }
}

void CGManagerAmbientSound::UpdateSounds(float elapsed)
{
    if (!qorsound::IsGlobalSoundSystemCreated())
    {
        return;
    }
    CGameSoundSystem* system = CGlobalGameSoundSystemGetInstance();
    for (SAmbientSound& sound : m_sounds)
    {
        if (sound.bLooped)
        {
            continue;
        }
        if (sound.fCountdown > 0.0f)
        {
            sound.fCountdown -= elapsed;
            if (sound.fCountdown <= 0.0f)
            {
                sound.fCountdown = 0.0f;
                system->SetVolume(sound.sName, sound.fVolume);
                system->Play(sound.sName, sound.fFadeIn, true);
            }
        }
        else if (system->IsState(sound.sName) == qorsound::SOURCE_STOP)
        {
            sound.fCountdown = NewCountdown(sound);
        }
    }
}

void CGManagerAmbientSound::DelSound(const std::wstring& name, float fadeOut)
{
    auto found =
        std::find_if(m_sounds.begin(), m_sounds.end(), [&](const SAmbientSound& s) { return s.sName == name; });
    if (found != m_sounds.end())
    {
        CGlobalGameSoundSystemGetInstance()->Stop(name, fadeOut);
        m_sounds.erase(found);
    }
}

void CGManagerAmbientSound::PauseSounds()
{
    for (const SAmbientSound& sound : m_sounds)
    {
        if (IsActive(sound))
        {
            CGlobalGameSoundSystemGetInstance()->Pause(sound.sName);
        }
    }
}

void CGManagerAmbientSound::UnPauseSounds()
{
    for (const SAmbientSound& sound : m_sounds)
    {
        CGlobalGameSoundSystemGetInstance()->UnPause(sound.sName);
    }
}

void CGManagerAmbientSound::StopSounds(bool useFade)
{
    for (const SAmbientSound& sound : m_sounds)
    {
        if (IsActive(sound))
        {
            CGlobalGameSoundSystemGetInstance()->Stop(sound.sName, useFade ? sound.fFadeOut : 0.0f);
        }
    }
}

void CGManagerAmbientSound::Clear()
{
    if (m_sounds.empty())
    {
        return;
    }
    StopSounds(false);
    m_sounds.clear();
}

void CGManagerAmbientSound::Release()
{
    Clear();
}

} // namespace qorgame
