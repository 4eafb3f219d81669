#include "sound/BaseSoundSystem.h"

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "sound/BaseSoundChannel.h"
#include "sound/Sound.h"

namespace qorsound
{

namespace
{
using Guard = qorcore::LockGuard<qorcore::CMutex>;

int Reduced(int priority)
{
    return priority >= kPriorityKeepsPlayingWhenFrozen ? priority - kPriorityKeepsPlayingWhenFrozen : priority;
}
} // namespace

CBaseSoundSystem::CBaseSoundSystem() = default;

CBaseSoundSystem::~CBaseSoundSystem()
{
    m_iRef = 0;
    ReleaseAll();
    Guard update(&m_updateMutex);
    for (CSound* sound : m_boundSounds)
    {
        sound->m_pSystem = nullptr;
    }
    m_boundSounds.clear();
}

bool CBaseSoundSystem::Init(CBaseInitParamSoundSystem* params)
{
    if (m_iRef > 0)
    {
        ++m_iRef;
        return true;
    }
    ReleaseAll();
    m_bInitFailed = true;
    if (params == nullptr)
    {
        QOR_LOG_ERROR("S", L"CBaseSoundSystem::Init. null ptr init parameter.");
        return false;
    }
    {
        Guard update(&m_updateMutex);
        Guard source(&m_sourceMutex);
        m_typeVolumes.assign(static_cast<size_t>(std::max(params->GetMaxIndexVolume(), 2)), 1.0f);
        m_soundsForUpdate.reserve(10);
    }
    if (!InitPlatformPr(params))
    {
        QOR_LOG_ERROR("S", L"CBaseSoundSystem::Init. InitPlatformPr.");
        return false;
    }
    m_bInitFailed = false;
    m_bInit.store(true);
    m_iRef = 1;
    StartSoundWorkLoop(this);
    return true;
}

bool CBaseSoundSystem::Release()
{
    if (m_iRef > 0)
    {
        --m_iRef;
        QOR_LOG_ERROR("S", L"CBaseSoundSystem::Release. ref = %i", m_iRef);
        return true;
    }
    ReleaseAll();
    return true;
}

void CBaseSoundSystem::ReleaseAll()
{
    // The thread is stopped before anything it uses goes, and with no lock held.
    StopSoundWorkLoop(this);
    {
        Guard update(&m_updateMutex);
        m_soundsForUpdate.clear();
    }
    DestroySources();
    {
        Guard update(&m_updateMutex);
        Guard source(&m_sourceMutex);
        m_typeVolumes.clear();
    }
    m_bFrozen.store(false);
    m_bFrozenVolume.store(false);
    m_fMasterVolume.store(1.0f);
    m_bInit.store(false);
    m_iCountOpenStream.store(0);
}

void CBaseSoundSystem::DestroySources()
{
    Guard source(&m_sourceMutex);
    for (SSoundSource& slot : m_sources)
    {
        delete slot.pChannel;
        slot.pChannel = nullptr;
    }
    m_sources.clear();
}

bool CBaseSoundSystem::UpdateActiveSound()
{
    Guard update(&m_updateMutex);
    // Updating a sound never adds to or takes from the list; the pass works on a copy all the same.
    const std::vector<CSound*> sounds = m_soundsForUpdate;
    for (CSound* sound : sounds)
    {
        if (sound == nullptr || !sound->Update())
        {
            m_soundsForUpdate.erase(std::remove(m_soundsForUpdate.begin(), m_soundsForUpdate.end(), sound),
                                    m_soundsForUpdate.end());
        }
    }
    return true;
}

void CBaseSoundSystem::BindSound(CSound* sound, const std::wstring& path, bool streamed)
{
    Guard update(&m_updateMutex);
    Guard source(&m_sourceMutex);
    sound->m_pSystem = this;
    sound->m_sFileName = path;
    sound->m_bStreamed = streamed;
    if (std::find(m_boundSounds.begin(), m_boundSounds.end(), sound) == m_boundSounds.end())
    {
        m_boundSounds.push_back(sound);
    }
}

void CBaseSoundSystem::UnbindSound(CSound* sound)
{
    Guard update(&m_updateMutex);
    m_boundSounds.erase(std::remove(m_boundSounds.begin(), m_boundSounds.end(), sound), m_boundSounds.end());
}

bool CBaseSoundSystem::LoadSound(const wchar_t* name, CSound* sound, bool cached, bool stream, bool forceStream)
{
    if (sound == nullptr)
    {
        QOR_LOG_ERROR("S", L"Null memory\n");
        return false;
    }
    sound->Release();
    if (!m_bInit.load())
    {
        return false;
    }
    sound->m_iIndexVolume = std::clamp(sound->m_iIndexVolume, 0, GetCountTypeVolumes() - 1);
    return LoadSoundPlatform(name, sound, cached, stream, forceStream);
}

bool CBaseSoundSystem::CloneSound(CSound* target, CSound* source)
{
    if (target == nullptr || source == nullptr)
    {
        QOR_LOG_ERROR("S", L"Null memory\n");
        return false;
    }
    target->Release();
    if (!m_bInit.load())
    {
        return false;
    }
    target->m_iIndexVolume = source->m_iIndexVolume;
    BindSound(target, source->m_sFileName, source->m_bStreamed);
    return true;
}

int CBaseSoundSystem::GetCountTypeVolumes()
{
    Guard source(&m_sourceMutex);
    return static_cast<int>(m_typeVolumes.size());
}

float CBaseSoundSystem::GetTypeVolume(int type)
{
    Guard source(&m_sourceMutex);
    if (type < 0 || type >= static_cast<int>(m_typeVolumes.size()))
    {
        return 0.0f;
    }
    return m_typeVolumes[static_cast<size_t>(type)];
}

void CBaseSoundSystem::SetVolume(int type, float volume)
{
    if (!m_bInit.load() || m_bFrozen.load())
    {
        return;
    }
    Guard update(&m_updateMutex);
    Guard source(&m_sourceMutex);
    if (type < 0 || type >= static_cast<int>(m_typeVolumes.size()))
    {
        return;
    }
    if (!std::isfinite(volume))
    {
        // Type volumes come from the user's settings; a clamp would let NaN through.
        QOR_LOG_ERROR("S", L"CBaseSoundSystem::SetVolume. Volume of type %d is not a finite number; 1.0 is used.",
                      type);
        volume = 1.0f;
    }
    m_typeVolumes[static_cast<size_t>(type)] = std::clamp(volume, 0.0f, 1.0f);
    for (SSoundSource& slot : m_sources)
    {
        if (slot.pSound != nullptr && slot.pSound->GetIndexVolume() == type)
        {
            slot.pSound->SetVolume(slot.pSound->GetVolume());
        }
    }
}

void CBaseSoundSystem::Frozen()
{
    if (!m_bInit.load() || m_bFrozen.load())
    {
        return;
    }
    Guard source(&m_sourceMutex);
    for (SSoundSource& slot : m_sources)
    {
        if (!slot.bFree && slot.iPrioritet < kPriorityKeepsPlayingWhenFrozen && slot.pChannel->IsPlaying())
        {
            slot.bFrozen = true;
            slot.pChannel->Pause();
        }
    }
    m_bFrozen.store(true);
}

bool CBaseSoundSystem::IsFrozen()
{
    return m_bFrozen.load();
}

void CBaseSoundSystem::UnFrozen()
{
    if (!m_bFrozen.load())
    {
        return;
    }
    Guard source(&m_sourceMutex);
    for (SSoundSource& slot : m_sources)
    {
        if (!slot.bFree && slot.bFrozen)
        {
            if (slot.pChannel->IsPaused())
            {
                slot.pChannel->Resume();
            }
            slot.bFrozen = false;
        }
    }
    m_bFrozen.store(false);
}

void CBaseSoundSystem::FrozenVolume()
{
    m_bFrozenVolume.store(true);
    m_fMasterVolume.store(0.0f);
}

bool CBaseSoundSystem::IsFrozenVolume()
{
    return m_bFrozenVolume.load();
}

void CBaseSoundSystem::UnFrozenVolume()
{
    m_bFrozenVolume.store(false);
    m_fMasterVolume.store(1.0f);
}

void CBaseSoundSystem::StopAllSounds()
{
    if (!m_bInit.load())
    {
        return;
    }
    Guard source(&m_sourceMutex);
    for (SSoundSource& slot : m_sources)
    {
        if (!slot.bFree)
        {
            slot.pChannel->Stop();
            slot.bFrozen = false;
        }
    }
}

int CBaseSoundSystem::GetNumSources()
{
    Guard source(&m_sourceMutex);
    return static_cast<int>(m_sources.size());
}

void CBaseSoundSystem::StartWorkLoop()
{
    if (m_bInit.load())
    {
        StartSoundWorkLoop(this);
    }
}

void CBaseSoundSystem::StopWorkLoop()
{
    StopSoundWorkLoop(this);
}

void CBaseSoundSystem::SetEnabledErrorFindFreeChanel(bool enabled)
{
    m_bErrorFindFreeChanel.store(enabled);
}

bool CBaseSoundSystem::GetEnabledErrorFindFreeChanel()
{
    return m_bErrorFindFreeChanel.load();
}

size_t CBaseSoundSystem::GetCountSoundsForUpdate()
{
    Guard update(&m_updateMutex);
    return m_soundsForUpdate.size();
}

SSoundSource CBaseSoundSystem::GetSourceInfo(int index)
{
    Guard source(&m_sourceMutex);
    if (index < 0 || index >= static_cast<int>(m_sources.size()))
    {
        return SSoundSource{};
    }
    return m_sources[static_cast<size_t>(index)];
}

int CBaseSoundSystem::FindSlot(CSound* sound)
{
    for (size_t i = 0; i < m_sources.size(); ++i)
    {
        if (m_sources[i].pSound == sound && sound != nullptr)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CBaseSoundSystem::GetSourceState(CSound* sound, bool flag)
{
    if (!m_bInit.load())
    {
        return SOURCE_STOP;
    }
    Guard source(&m_sourceMutex);
    const int slot = FindSlot(sound);
    if (slot < 0)
    {
        return SOURCE_NONE;
    }
    return m_sources[static_cast<size_t>(slot)].pChannel->GetState(flag);
}

bool CBaseSoundSystem::CreateSource(CSound* sound, CBaseSoundChannel*& channel, int priority)
{
    channel = nullptr;
    if (!m_bInit.load() || sound == nullptr)
    {
        return false;
    }
    Guard source(&m_sourceMutex);
    const int wanted = Reduced(priority);
    int own = -1;
    int stopped = -1;
    int firstFree = -1;
    int leastImportant = -1;
    for (size_t i = 0; i < m_sources.size(); ++i)
    {
        SSoundSource& slot = m_sources[i];
        const int index = static_cast<int>(i);
        if (own < 0 && slot.pSound == sound)
        {
            own = index;
        }
        if (slot.bFree)
        {
            if (firstFree < 0)
            {
                firstFree = index;
            }
            continue;
        }
        if (stopped < 0 && slot.pChannel->IsStopped())
        {
            stopped = index;
        }
        const int reduced = Reduced(slot.iPrioritet);
        if (reduced > wanted &&
            (leastImportant < 0 || reduced > Reduced(m_sources[static_cast<size_t>(leastImportant)].iPrioritet)))
        {
            leastImportant = index;
        }
    }

    int chosen = -1;
    if (own >= 0)
    {
        chosen = own;
    }
    else if (stopped >= 0)
    {
        chosen = stopped;
    }
    else if (firstFree >= 0)
    {
        chosen = firstFree;
    }
    else
    {
        if (m_bErrorFindFreeChanel.load())
        {
            QOR_LOG_INFO("S", L"No find free channel.");
        }
        chosen = leastImportant;
    }
    if (chosen < 0)
    {
        if (m_bErrorFindFreeChanel.load())
        {
            QOR_LOG_ERROR("S", L"1 No find channel for Sound = %ls", sound->GetFileName().c_str());
        }
        return false;
    }
    SSoundSource& slot = m_sources[static_cast<size_t>(chosen)];
    if (chosen != own)
    {
        slot.pChannel->Stop();
    }
    if (chosen == firstFree && chosen != own && chosen != stopped)
    {
        slot.bFrozen = false;
    }
    slot.pSound = sound;
    slot.iPrioritet = priority;
    slot.bFree = false;
    channel = slot.pChannel;
    return true;
}

bool CBaseSoundSystem::GetSource(CSound* sound, CBaseSoundChannel*& channel)
{
    channel = nullptr;
    if (!m_bInit.load())
    {
        return false;
    }
    Guard source(&m_sourceMutex);
    const int slot = FindSlot(sound);
    if (slot < 0)
    {
        return false;
    }
    channel = m_sources[static_cast<size_t>(slot)].pChannel;
    return true;
}

bool CBaseSoundSystem::IsSourceFrozen(CSound* sound)
{
    if (!m_bInit.load())
    {
        return false;
    }
    Guard source(&m_sourceMutex);
    const int slot = FindSlot(sound);
    return slot >= 0 && m_sources[static_cast<size_t>(slot)].bFrozen;
}

void CBaseSoundSystem::SourceUnFrozen(CSound* sound)
{
    if (!m_bInit.load())
    {
        return;
    }
    Guard source(&m_sourceMutex);
    const int slot = FindSlot(sound);
    if (slot >= 0)
    {
        m_sources[static_cast<size_t>(slot)].bFrozen = false;
    }
}

void CBaseSoundSystem::SetSoundPrioritet(CSound* sound, int priority)
{
    if (!m_bInit.load())
    {
        return;
    }
    Guard source(&m_sourceMutex);
    const int slot = FindSlot(sound);
    if (slot >= 0)
    {
        m_sources[static_cast<size_t>(slot)].iPrioritet = priority;
    }
}

void CBaseSoundSystem::SetFrozenSound(CSound* sound)
{
    if (!m_bInit.load())
    {
        return;
    }
    Guard source(&m_sourceMutex);
    const int slot = FindSlot(sound);
    if (slot < 0)
    {
        return;
    }
    SSoundSource& entry = m_sources[static_cast<size_t>(slot)];
    if (entry.pChannel->IsPlaying())
    {
        entry.bFrozen = true;
        entry.pChannel->Pause();
    }
    else if (entry.pChannel->IsPaused())
    {
        entry.bFrozen = true;
    }
}

bool CBaseSoundSystem::DeleteSound(CSound* sound)
{
    if (sound == nullptr)
    {
        QOR_LOG_ERROR("S", L"CBaseSoundSystem::DeleteSound. Null sound.");
        return false;
    }
    sound->Stop(0.0f);
    Guard update(&m_updateMutex);
    if (sound->IsStreamed())
    {
        if (--m_iCountOpenStream < 0)
        {
            QOR_LOG_ERROR("S", L"CBaseSoundSystem::DeleteSound. CountOpenStream < 0");
            m_iCountOpenStream.store(0);
        }
    }
    {
        Guard source(&m_sourceMutex);
        const int slot = FindSlot(sound);
        if (slot >= 0)
        {
            SSoundSource& entry = m_sources[static_cast<size_t>(slot)];
            entry.pChannel->Stop();
            entry.pSound = nullptr;
            entry.iPrioritet = 1000;
            entry.bFrozen = false;
            entry.bFree = true;
        }
    }
    m_soundsForUpdate.erase(std::remove(m_soundsForUpdate.begin(), m_soundsForUpdate.end(), sound),
                            m_soundsForUpdate.end());
    return true;
}

bool CBaseSoundSystem::LockUpdateSound(unsigned long)
{
    m_updateMutex.Lock(qorcore::kInfinite);
    return true;
}

void CBaseSoundSystem::UnlockUpdateSound()
{
    m_updateMutex.Unlock();
}

bool CBaseSoundSystem::LockSource(unsigned long)
{
    m_sourceMutex.Lock(qorcore::kInfinite);
    return true;
}

void CBaseSoundSystem::UnlockSource()
{
    m_sourceMutex.Unlock();
}

void CBaseSoundSystem::AddSoundForUpdate(CSound* sound)
{
    Guard update(&m_updateMutex);
    if (std::find(m_soundsForUpdate.begin(), m_soundsForUpdate.end(), sound) == m_soundsForUpdate.end())
    {
        m_soundsForUpdate.push_back(sound);
    }
}

void CBaseSoundSystem::DeleteSoundForUpdate(CSound* sound)
{
    Guard update(&m_updateMutex);
    m_soundsForUpdate.erase(std::remove(m_soundsForUpdate.begin(), m_soundsForUpdate.end(), sound),
                            m_soundsForUpdate.end());
}

} // namespace qorsound
