#include "sound/GameSoundSystem.h"

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "core/GlobalInstance.h"
#include "core/PathHelpers.h"
#include "resources/BaseResourcesManager.h"
#include "resources/ResourceFileUtils.h"
#include "sound/Sound.h"
#include "sound/SoundSystemWinClassic.h"
#include "system/FrameCode.h"

namespace qorgame
{

using qorsound::CSound;

namespace
{
CGameSoundSystem* g_pGameSoundSystem = nullptr;
GameSoundPlayObserver g_pGameSoundPlayObserver = nullptr;
} // namespace

CGameSoundSystem::CGameSoundSystem() = default;

CGameSoundSystem::~CGameSoundSystem()
{
    m_pending.clear();
    m_sounds.clear();
    m_reportedMissing.clear();
}

bool CGameSoundSystem::IsPlatformReady()
{
    return qorsound::IsGlobalSoundSystemCreated() && !qorsound::CGlobalSoundSystemGetInstance()->IsErrorInitSystem();
}

bool CGameSoundSystem::Init(qorsound::CBaseInitParamSoundSystem* params)
{
    return qorsound::CGlobalSoundSystemGetInstance()->Init(params);
}

void CGameSoundSystem::Frozen()
{
    qorsound::CGlobalSoundSystemGetInstance()->Frozen();
}

void CGameSoundSystem::UnFrozen()
{
    qorsound::CGlobalSoundSystemGetInstance()->UnFrozen();
}

void CGameSoundSystem::FrozenVolume()
{
    qorsound::CGlobalSoundSystemGetInstance()->FrozenVolume();
}

void CGameSoundSystem::UnFrozenVolume()
{
    qorsound::CGlobalSoundSystemGetInstance()->UnFrozenVolume();
}

void CGameSoundSystem::SetVolume(int type, float volume)
{
    qorsound::CGlobalSoundSystemGetInstance()->SetVolume(type, volume);
}

bool CGameSoundSystem::LoadSound(const wchar_t* name, CSound* sound, bool cached, bool stream)
{
    return qorsound::CGlobalSoundSystemGetInstance()->LoadSound(name, sound, cached, stream, false);
}

bool CGameSoundSystem::CloneSound(CSound* target, CSound* source)
{
    return qorsound::CGlobalSoundSystemGetInstance()->CloneSound(target, source);
}

bool CGameSoundSystem::IsErrorInitSystem()
{
    return qorsound::CGlobalSoundSystemGetInstance()->IsErrorInitSystem();
}

void CGameSoundSystem::StartWorkLoop()
{
    qorsound::CGlobalSoundSystemGetInstance()->StartWorkLoop();
}

void CGameSoundSystem::StopWorkLoop()
{
    qorsound::CGlobalSoundSystemGetInstance()->StopWorkLoop();
}

const std::vector<std::shared_ptr<CGameSoundSystem::SManagedSound>>*
CGameSoundSystem::GetRecords(const std::wstring& name) const
{
    auto found = m_sounds.find(name);
    return found == m_sounds.end() ? nullptr : &found->second;
}

void CGameSoundSystem::AddLogErrorNotFindSound(const std::wstring& name, const wchar_t* context)
{
    if (m_reportedMissing.insert(name).second)
    {
        QOR_LOG_ERROR("", L"%ls. No find sound %ls", context, name.c_str());
    }
}

std::shared_ptr<CGameSoundSystem::SManagedSound> CGameSoundSystem::GetPointerSound(const std::wstring& name,
                                                                                   const wchar_t* context, bool flush)
{
    auto found = m_sounds.find(name);
    if (found == m_sounds.end())
    {
        AddLogErrorNotFindSound(name, context);
        return nullptr;
    }
    std::vector<std::shared_ptr<SManagedSound>>& list = found->second;
    while (!list.empty() && !list.back())
    {
        list.pop_back();
    }
    if (list.empty())
    {
        AddLogErrorNotFindSound(name, context);
        return nullptr;
    }
    std::shared_ptr<SManagedSound> record = list.back();
    if (flush && record->pSound)
    {
        EraseSoundFromSetPlay(record->pSound, true);
    }
    if (!record->pSound && !record->bPlaceholder && !record->bLoadFailed && !record->bLoadAttempted)
    {
        if (qorfile::CGlobalResourcesManagerGetInstance()->IsExistResource(record->sLoadFile.c_str(),
                                                                           qorsound::kSoundResourceMask, true))
        {
            auto sound = std::make_shared<CSound>(record->iNumVolume);
            if (qorsound::CGlobalSoundSystemGetInstance()->LoadSound(record->sLoadFile.c_str(), sound.get(),
                                                                     record->bCached, true, record->bStream))
            {
                record->pSound = sound;
            }
            else
            {
                record->bLoadFailed = true;
            }
        }
        record->bLoadAttempted = true;
    }
    return record;
}

bool CGameSoundSystem::PlaySoundW(const std::shared_ptr<CSound>& sound, float volume, float fadeIn, bool restart,
                                  int priority, bool loop)
{
    if (!sound)
    {
        return false;
    }
    for (const SPlayRequest& request : m_pending)
    {
        if (request.pSound == sound)
        {
            return false;
        }
    }
    SPlayRequest request;
    request.iPrioritet = priority;
    request.pSound = sound;
    request.fVolume = volume;
    request.fFadeIn = fadeIn;
    request.bRestart = restart;
    request.bLoop = loop;
    m_pending.insert(request);
    return true;
}

bool CGameSoundSystem::PlayNamed(const std::wstring& name, const wchar_t* context, bool usePriority, int priority,
                                 float fadeIn, bool restart, bool loop)
{
    if (g_pGameSoundPlayObserver != nullptr)
    {
        g_pGameSoundPlayObserver(name, loop);
    }
    if (!IsPlatformReady())
    {
        return false;
    }
    std::shared_ptr<SManagedSound> record = GetPointerSound(name, context, false);
    if (!record || !record->pSound)
    {
        return false;
    }
    return PlaySoundW(record->pSound, record->fVolume * record->fVolumeFactor, fadeIn, restart,
                      usePriority ? priority : record->iPrioritet, loop);
}

bool CGameSoundSystem::Play(const std::wstring& name, float fadeIn, bool restart)
{
    return PlayNamed(name, L"Play sound", false, 0, fadeIn, restart, false);
}

bool CGameSoundSystem::PlayLoop(const std::wstring& name, float fadeIn, bool restart)
{
    return PlayNamed(name, L"Play loop sound", false, 0, fadeIn, restart, true);
}

bool CGameSoundSystem::PlayP(const std::wstring& name, int priority, float fadeIn, bool restart)
{
    return PlayNamed(name, L"Play sound prioritet", true, priority, fadeIn, restart, false);
}

bool CGameSoundSystem::PlayLoopP(const std::wstring& name, int priority, float fadeIn, bool restart)
{
    return PlayNamed(name, L"Play loop sound prioritet", true, priority, fadeIn, restart, true);
}

bool CGameSoundSystem::StartRequest(const SPlayRequest& request)
{
    request.pSound->SetVolume(request.fVolume);
    if (request.bLoop)
    {
        return request.pSound->PlayLoop(request.iPrioritet, request.fFadeIn);
    }
    return request.pSound->Play(request.iPrioritet, request.fFadeIn);
}

QOR_FRAME_CODE bool CGameSoundSystem::Update()
{
    if (m_pending.empty())
    {
        return true;
    }
    const int slots = qorsound::CGlobalSoundSystemGetInstance()->GetNumSources();
    const bool frozen = qorsound::CGlobalSoundSystemGetInstance()->IsFrozen();
    int started = 0;
    for (auto it = m_pending.begin(); it != m_pending.end();)
    {
        if (it->bRestart)
        {
            it->pSound->Stop(0.0f);
        }
        if (frozen && it->iPrioritet < qorsound::kPriorityKeepsPlayingWhenFrozen)
        {
            ++it;
            continue;
        }
        // Beyond one start per channel the request is dropped.
        if (started < slots && StartRequest(*it))
        {
            ++started;
        }
        it = m_pending.erase(it);
    }
    return true;
}

bool CGameSoundSystem::EraseSoundFromSetPlay(const std::shared_ptr<CSound>& sound, bool playNow)
{
    if (!sound)
    {
        return false;
    }
    for (auto it = m_pending.begin(); it != m_pending.end();)
    {
        if (it->pSound != sound)
        {
            ++it;
            continue;
        }
        if (playNow)
        {
            if (it->bRestart)
            {
                it->pSound->Stop(0.0f);
            }
            StartRequest(*it);
        }
        it = m_pending.erase(it);
    }
    return true;
}

void CGameSoundSystem::Stop(const std::wstring& name, float fadeOut)
{
    if (!IsPlatformReady())
    {
        return;
    }
    std::shared_ptr<SManagedSound> record = GetPointerSound(name, L"Stop sound", false);
    if (record && record->pSound)
    {
        record->pSound->Stop(fadeOut);
        EraseSoundFromSetPlay(record->pSound, false);
    }
}

bool CGameSoundSystem::Pause(const std::wstring& name)
{
    if (!IsPlatformReady())
    {
        return false;
    }
    std::shared_ptr<SManagedSound> record = GetPointerSound(name, L"Pause sound", true);
    return record && record->pSound && record->pSound->Pause(true);
}

bool CGameSoundSystem::UnPause(const std::wstring& name)
{
    if (!IsPlatformReady())
    {
        return false;
    }
    std::shared_ptr<SManagedSound> record = GetPointerSound(name, L"UnPause sound", true);
    if (!record || !record->pSound || record->pSound->IsState() != qorsound::SOURCE_PAUSE)
    {
        return false;
    }
    return record->pSound->Pause(false);
}

int CGameSoundSystem::IsState(const std::wstring& name)
{
    if (!IsPlatformReady())
    {
        return qorsound::SOURCE_NONE;
    }
    std::shared_ptr<SManagedSound> record = GetPointerSound(name, L"IsState sound", true);
    if (!record)
    {
        return qorsound::SOURCE_NONE;
    }
    if (record->bPlaceholder)
    {
        return qorsound::SOURCE_STOP;
    }
    if (!record->pSound)
    {
        return qorsound::SOURCE_NONE;
    }
    return record->pSound->IsState();
}

bool CGameSoundSystem::IsLoop(const std::wstring& name)
{
    if (!IsPlatformReady())
    {
        return false;
    }
    std::shared_ptr<SManagedSound> record = GetPointerSound(name, L"IsLoop sound", true);
    return record && record->pSound && record->pSound->IsLoop();
}

void CGameSoundSystem::SetVolume(const std::wstring& name, float volume)
{
    if (!IsPlatformReady())
    {
        return;
    }
    std::shared_ptr<SManagedSound> record = GetPointerSound(name, L"SetVolume sound", true);
    if (!record)
    {
        return;
    }
    if (!std::isfinite(volume))
    {
        QOR_LOG_ERROR("", L"CGameSoundSystem::SetVolume. Volume of sound %ls is not a finite number; 1.0 is used.",
                      name.c_str());
        volume = 1.0f;
    }
    record->fVolumeFactor = volume;
    if (record->pSound)
    {
        record->pSound->SetVolume(volume * record->fVolume);
    }
}

float CGameSoundSystem::GetTimeSoundPlay(const std::wstring& name)
{
    if (!IsPlatformReady())
    {
        return 0.0f;
    }
    std::shared_ptr<SManagedSound> record = GetPointerSound(name, L"GetTimeSoundPlay", true);
    return record && record->pSound ? record->pSound->GetTimePlay() : 0.0f;
}

void CGameSoundSystem::TestSoundsFormat(std::wstring& name)
{
    // Only the last component's extension: a '.' in a folder name is not one.
    size_t dot = name.find_last_of(L'.');
    size_t separator = name.find_last_of(L"\\/");
    if (dot != std::wstring::npos && (separator == std::wstring::npos || dot > separator))
    {
        name.resize(dot);
    }
    name += L".ogg";
}

bool CGameSoundSystem::UnLoadByFileName(const wchar_t* name, bool eraseEmpty)
{
    const std::wstring path =
        qorfile::GetResourceFullPathByName(name != nullptr ? name : L"", qorsound::kSoundResourceMask);
    for (auto it = m_sounds.begin(); it != m_sounds.end();)
    {
        std::vector<std::shared_ptr<SManagedSound>>& list = it->second;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const std::shared_ptr<SManagedSound>& record)
                                  { return !record || record->sSource == path; }),
                   list.end());
        if (eraseEmpty && list.empty())
        {
            it = m_sounds.erase(it);
        }
        else
        {
            ++it;
        }
    }
    return true;
}

void CGameSoundSystem::ClearEmptyManagedSounds()
{
    for (auto it = m_sounds.begin(); it != m_sounds.end();)
    {
        it = it->second.empty() ? m_sounds.erase(it) : std::next(it);
    }
}

void CGameSoundSystem::Release()
{
    m_sounds.clear();
    m_pending.clear();
}

void CGameSoundSystem::AddLogInfoLoadFiles()
{
    std::set<std::wstring> sources;
    for (const auto& entry : m_sounds)
    {
        for (const std::shared_ptr<SManagedSound>& record : entry.second)
        {
            if (record)
            {
                sources.insert(record->sSource);
            }
        }
    }
    QOR_LOG_INFO("", L"CGameSoundSystem::AddLogInfoLoadFiles. Beg.");
    for (const std::wstring& source : sources)
    {
        QOR_LOG_INFO("", L"Load sounds xml - %ls", source.c_str());
    }
    QOR_LOG_INFO("", L"CGameSoundSystem::AddLogInfoLoadFiles. End.");
}

QOR_FRAME_CODE CGameSoundSystem* CGlobalGameSoundSystemGetInstance()
{
    return qorcore::GlobalInstance(g_pGameSoundSystem);
}

void SetGameSoundPlayObserver(GameSoundPlayObserver observer)
{
    g_pGameSoundPlayObserver = observer;
}

bool IsGlobalGameSoundSystemCreated()
{
    return g_pGameSoundSystem != nullptr;
}

void GlobalGameSoundSystemDestroy()
{
    delete g_pGameSoundSystem;
    g_pGameSoundSystem = nullptr;
}

} // namespace qorgame
