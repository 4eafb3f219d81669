#include "sound/Sound.h"

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "sound/BaseSoundChannel.h"
#include "sound/BaseSoundSystem.h"

namespace qorsound
{

namespace
{
float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// Fade times come from scene data: one that is not finite would keep a fade running forever at a volume that is
// not a number, so it counts as no fade.
float FadeTime(float seconds, const wchar_t* operation, const std::wstring& file)
{
    if (std::isfinite(seconds))
    {
        return seconds;
    }
    QOR_LOG_ERROR("S", L"%ls. Fade time is not a finite number; no fade is used. File: %ls", operation, file.c_str());
    return 0.0f;
}
} // namespace

CSound::CSound() : CSound(0) {}

CSound::CSound(int indexVolume) : m_iIndexVolume(indexVolume) {}

CSound::~CSound()
{
    Release();
}

bool CSound::IsInit()
{
    return m_pSystem != nullptr && !m_pSystem->IsErrorInitSystem() && !m_sFileName.empty();
}

int CSound::IsState()
{
    if (!IsInit())
    {
        return SOURCE_NOT_INIT;
    }
    qorcore::LockGuard<qorcore::CMutex> update(&m_pSystem->m_updateMutex);
    qorcore::LockGuard<qorcore::CMutex> source(&m_pSystem->m_sourceMutex);
    int state = m_pSystem->GetSourceState(this, false);
    if (state == SOURCE_NONE)
    {
        return SOURCE_STOP;
    }
    if (state == SOURCE_PLAY && m_bFadingOut)
    {
        return SOURCE_STOPPING;
    }
    return state;
}

void CSound::SetPrioritet(int priority)
{
    if (!IsInit() || (m_pSystem->IsFrozen() && priority < kPriorityKeepsPlayingWhenFrozen))
    {
        return;
    }
    qorcore::LockGuard<qorcore::CMutex> update(&m_pSystem->m_updateMutex);
    qorcore::LockGuard<qorcore::CMutex> source(&m_pSystem->m_sourceMutex);
    m_iPrioritet = priority;
    m_pSystem->SetSoundPrioritet(this, priority);
}

void CSound::ApplyVolume(CBaseSoundChannel* channel, float factor)
{
    const float volume = m_pSystem->GetMasterVolume() * m_pSystem->GetTypeVolume(m_iIndexVolume) * m_fVolume * factor;
    channel->IsVolumeChanged(volume);
    channel->SetVolume(volume);
}

void CSound::ClearFades()
{
    m_bFadingIn = false;
    m_bFadingOut = false;
    m_fFadeInElapsed = 0.0f;
    m_fFadeOutElapsed = 0.0f;
}

bool CSound::Play(int priority, float fadeIn)
{
    if (!IsInit())
    {
        return true;
    }
    fadeIn = FadeTime(fadeIn, L"CSound::Play", m_sFileName);
    CBaseSoundSystem* system = m_pSystem;
    const bool keepsPlaying = priority >= kPriorityKeepsPlayingWhenFrozen;
    if ((system->IsFrozen() && !keepsPlaying) || m_iIndexVolume < 0 || m_iIndexVolume >= system->GetCountTypeVolumes())
    {
        return true;
    }
    qorcore::LockGuard<qorcore::CMutex> update(&system->m_updateMutex);
    qorcore::LockGuard<qorcore::CMutex> source(&system->m_sourceMutex);
    const int state = system->GetSourceState(this, false);
    if (system->IsFrozen() && !keepsPlaying)
    {
        // The freeze came after the first check.
        if (state == SOURCE_PAUSE)
        {
            system->SetFrozenSound(this);
        }
        return true;
    }
    if (state == SOURCE_PLAY && !m_bFadingOut)
    {
        m_iPrioritet = priority;
        system->SetSoundPrioritet(this, priority);
        return true;
    }

    const bool resuming = state == SOURCE_PAUSE;
    CBaseSoundChannel* channel = nullptr;
    const bool found = resuming ? system->GetSource(this, channel) : system->CreateSource(this, channel, priority);
    if (!found || channel == nullptr)
    {
        if (system->GetEnabledErrorFindFreeChanel())
        {
            QOR_LOG_INFO("S", L"CSound::Play. No find free source.");
        }
        return false;
    }
    m_iPrioritet = priority;
    if (keepsPlaying)
    {
        system->SourceUnFrozen(this);
    }

    if (m_bFadingOut)
    {
        if (resuming)
        {
            // The fade-out goes on after the restart; the paused time does not count.
            m_timer.GetElapsedTime();
        }
        else
        {
            m_bFadingOut = false;
            m_fFadeOutElapsed = 0.0f;
            if (channel->IsPlaying())
            {
                channel->Stop();
            }
        }
    }
    if (channel->IsStopped())
    {
        channel->Stop();
    }

    // A paused channel already holds this sound's file and its queued data: preparing it again would drop
    // what it still has to play, so it is only resumed.
    if (!resuming && !channel->Init(m_sFileName.c_str(), m_bStreamed))
    {
        QOR_LOG_ERROR("S", L"CSound::Play. Init sound chanel for file: %ls", m_sFileName.c_str());
    }
    channel->SetLoop(m_bLoop);

    const bool resumingFadeIn = resuming && m_bFadingIn;
    float factor = 1.0f;
    if (resumingFadeIn)
    {
        factor = m_fFadeInDuration > 0.0f ? m_fFadeInElapsed / m_fFadeInDuration : 1.0f;
    }
    else if (fadeIn != 0.0f)
    {
        factor = 0.0f;
    }
    ApplyVolume(channel, factor);
    channel->Play();

    if (!resumingFadeIn)
    {
        m_fFadeInElapsed = 0.0f;
        m_bFadingIn = fadeIn != 0.0f;
        m_fFadeInDuration = fadeIn;
    }
    m_timer.GetElapsedTime();
    if (m_bFadingIn || m_bFadingOut || m_bStreamed)
    {
        system->AddSoundForUpdate(this);
    }
    else
    {
        system->DeleteSoundForUpdate(this);
    }
    return true;
}

bool CSound::Play(float fadeIn)
{
    return Play(m_iPrioritet, fadeIn);
}

bool CSound::PlayLoop(int priority, float fadeIn)
{
    if (m_pSystem != nullptr && m_pSystem->IsFrozen() && priority < kPriorityKeepsPlayingWhenFrozen)
    {
        return true;
    }
    if (m_pSystem != nullptr)
    {
        qorcore::LockGuard<qorcore::CMutex> update(&m_pSystem->m_updateMutex);
        m_bLoop = true;
    }
    else
    {
        m_bLoop = true;
    }
    return Play(priority, fadeIn);
}

bool CSound::PlayLoop(float fadeIn)
{
    return PlayLoop(m_iPrioritet, fadeIn);
}

bool CSound::Update()
{
    CBaseSoundSystem* system = m_pSystem;
    if (system == nullptr)
    {
        return false;
    }
    if (system->IsFrozen() && m_iPrioritet < kPriorityKeepsPlayingWhenFrozen)
    {
        // The frozen time does not count towards a fade.
        m_timer.GetElapsedTime();
        return true;
    }
    qorcore::LockGuard<qorcore::CMutex> source(&system->m_sourceMutex);
    CBaseSoundChannel* channel = nullptr;
    if (!system->GetSource(this, channel) || channel == nullptr)
    {
        ClearFades();
        return false;
    }
    channel->Update();
    const int state = channel->GetState(false);
    const float elapsed = static_cast<float>(m_timer.GetElapsedTime());
    if (state == SOURCE_PLAY)
    {
        if (m_bFadingOut)
        {
            m_fFadeOutElapsed += elapsed;
            if (m_fFadeOutElapsed >= m_fFadeOutDuration)
            {
                m_bFadingOut = false;
                m_fFadeOutElapsed = 0.0f;
                channel->Stop();
                return false;
            }
            ApplyVolume(channel, 1.0f - m_fFadeOutElapsed / m_fFadeOutDuration);
        }
        else if (m_bFadingIn)
        {
            m_fFadeInElapsed += elapsed;
            if (m_fFadeInElapsed >= m_fFadeInDuration)
            {
                m_fFadeInElapsed = m_fFadeInDuration;
                m_bFadingIn = false;
            }
            ApplyVolume(channel, m_fFadeInDuration > 0.0f ? m_fFadeInElapsed / m_fFadeInDuration : 1.0f);
        }
        // Only streams and running fades need the thread.
        return m_bStreamed || m_bFadingIn || m_bFadingOut;
    }
    if (state == SOURCE_PAUSE)
    {
        return true;
    }
    ClearFades();
    return false;
}

bool CSound::Stop(float fadeOut)
{
    CBaseSoundSystem* system = m_pSystem;
    if (system == nullptr)
    {
        return true;
    }
    fadeOut = FadeTime(fadeOut, L"CSound::Stop", m_sFileName);
    qorcore::LockGuard<qorcore::CMutex> update(&system->m_updateMutex);
    qorcore::LockGuard<qorcore::CMutex> source(&system->m_sourceMutex);
    m_bLoop = false;
    m_timer.GetElapsedTime();
    const int state = system->GetSourceState(this, false);
    if (state == SOURCE_PLAY || state == SOURCE_PAUSE || state == SOURCE_INITIAL)
    {
        CBaseSoundChannel* channel = nullptr;
        if (!system->GetSource(this, channel) || channel == nullptr)
        {
            system->DeleteSoundForUpdate(this);
            return false;
        }
        if (state == SOURCE_PAUSE || fadeOut <= 0.0f)
        {
            system->DeleteSoundForUpdate(this);
            ClearFades();
            channel->Stop();
        }
        else if (state == SOURCE_PLAY && !m_bFadingOut)
        {
            // A fade-out during a fade-in starts from the level the fade-in reached.
            m_fFadeOutElapsed = 0.0f;
            if (m_bFadingIn && m_fFadeInDuration > 0.0f)
            {
                m_fFadeOutElapsed = (1.0f - m_fFadeInElapsed / m_fFadeInDuration) * fadeOut;
            }
            m_bFadingIn = false;
            m_fFadeInElapsed = 0.0f;
            m_bFadingOut = true;
            m_fFadeOutDuration = fadeOut;
            system->AddSoundForUpdate(this);
        }
    }
    if (m_bFadingIn)
    {
        m_bFadingIn = false;
        m_fFadeInElapsed = 0.0f;
        system->DeleteSoundForUpdate(this);
    }
    return true;
}

bool CSound::Pause(bool pause)
{
    CBaseSoundSystem* system = m_pSystem;
    if (system == nullptr)
    {
        return false;
    }
    qorcore::LockGuard<qorcore::CMutex> source(&system->m_sourceMutex);
    CBaseSoundChannel* channel = nullptr;
    if (!system->GetSource(this, channel) || channel == nullptr)
    {
        return false;
    }
    if (pause)
    {
        if (channel->IsPlaying() && !m_bFadingOut)
        {
            channel->Pause();
        }
        else if (channel->IsPaused() && system->IsFrozen())
        {
            // Paused by the caller too: the end of the freeze leaves it paused.
            system->SourceUnFrozen(this);
        }
    }
    else if (channel->IsPaused() && !system->IsSourceFrozen(this))
    {
        channel->Resume();
    }
    return true;
}

void CSound::SetLoop(bool loop)
{
    CBaseSoundSystem* system = m_pSystem;
    if (system == nullptr || (system->IsFrozen() && m_iPrioritet < kPriorityKeepsPlayingWhenFrozen))
    {
        return;
    }
    qorcore::LockGuard<qorcore::CMutex> update(&system->m_updateMutex);
    qorcore::LockGuard<qorcore::CMutex> source(&system->m_sourceMutex);
    m_bLoop = loop;
    CBaseSoundChannel* channel = nullptr;
    if (system->GetSource(this, channel) && channel != nullptr && channel->IsPlaying() && !m_bFadingOut)
    {
        channel->SetLoop(loop);
    }
}

bool CSound::SetVolume(float volume)
{
    CBaseSoundSystem* system = m_pSystem;
    if (system == nullptr || (system->IsFrozen() && m_iPrioritet < kPriorityKeepsPlayingWhenFrozen))
    {
        return true;
    }
    if (!std::isfinite(volume))
    {
        // A clamp lets NaN through, and the output refuses it as a gain.
        QOR_LOG_ERROR("S", L"CSound::SetVolume. Volume is not a finite number; 1.0 is used. File: %ls",
                      m_sFileName.c_str());
        volume = 1.0f;
    }
    qorcore::LockGuard<qorcore::CMutex> update(&system->m_updateMutex);
    qorcore::LockGuard<qorcore::CMutex> source(&system->m_sourceMutex);
    m_fVolume = Clamp01(volume);
    CBaseSoundChannel* channel = nullptr;
    if (!m_bFadingIn && !m_bFadingOut && system->GetSource(this, channel) && channel != nullptr && channel->IsPlaying())
    {
        ApplyVolume(channel, 1.0f);
    }
    return true;
}

float CSound::GetTimePlay()
{
    CBaseSoundSystem* system = m_pSystem;
    if (system == nullptr)
    {
        return 0.0f;
    }
    qorcore::LockGuard<qorcore::CMutex> source(&system->m_sourceMutex);
    CBaseSoundChannel* channel = nullptr;
    if (!system->GetSource(this, channel) || channel == nullptr)
    {
        return 0.0f;
    }
    return channel->GetTimePlay();
}

void CSound::Release()
{
    if (m_pSystem != nullptr && !m_pSystem->DeleteSound(this))
    {
        QOR_LOG_ERROR("S", L"CSound::Release. Release sound.");
    }
    if (m_pSystem != nullptr)
    {
        m_pSystem->UnbindSound(this);
    }
    m_pSystem = nullptr;
    m_iPrioritet = kDefaultSoundPriority;
    m_fVolume = 1.0f;
    m_bLoop = false;
    m_fFadeInDuration = 0.0f;
    m_fFadeOutDuration = 0.0f;
    ClearFades();
    m_bStreamed = false;
    m_sFileName.clear();
}

} // namespace qorsound
