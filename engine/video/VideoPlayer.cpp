#include "video/VideoPlayer.h"

#include <cmath>
#include <optional>

#include "core/AverageFPS.h"
#include "core/DebugLog.h"
#include "core/GlobalInstance.h"
#include "core/Timer.h"
#include "system/FrameCode.h"
#include "video/TheoraFileDataSource.h"

namespace qorvideo
{

namespace
{
constexpr int kQueueLength = 6;
constexpr double kDecodeAheadLimit = 0.02;

CVideoPlayer* g_player = nullptr;

// Clip names are ordered as UTF-16 code units, as the game's data expects.
std::u16string Key(const std::wstring& name)
{
    std::u16string key;
    key.reserve(name.size());
    for (wchar_t c : name)
    {
        const uint32_t code = static_cast<uint32_t>(c);
        if (code >= 0x10000 && code <= 0x10FFFF)
        {
            key.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            key.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        }
        else
        {
            key.push_back(static_cast<char16_t>(code));
        }
    }
    return key;
}

// Volumes and fade times come from scene data and the user's settings: one that is not a finite number counts as
// missing and gets its default, since the clip would hand it to its sound as a gain or fade for ever.
float FiniteOr(float value, float fallback, const wchar_t* operation, const wchar_t* what)
{
    if (std::isfinite(value))
    {
        return value;
    }
    QOR_LOG_ERROR("V", L"CVideoPlayer::%ls. %ls is not a finite number; %g is used.", operation, what,
                  static_cast<double>(fallback));
    return fallback;
}
} // namespace

CVideoPlayer::CVideoPlayer() : m_pWorker(std::make_unique<CVideoWorkerThread>()), m_volumes(2, 1.0f) {}

CVideoPlayer::~CVideoPlayer()
{
    Release();
    m_pWorker->RequestStop();
    m_pWorker->ReleaseThread();
    m_pWorker.reset();
}

bool CVideoPlayer::Init()
{
    Release();
    m_pManager = std::make_unique<qorplatform::CTheoraClipManager>(kQueueLength, GetStateLowPerformanceFlag());
    return true;
}

void CVideoPlayer::DestroyClip(CVideoClip* clip)
{
    m_pWorker->RemoveClip(clip);
    clip->Stop();
    qorplatform::CTheoraClip* colour = clip->GetPointerClip();
    qorplatform::CTheoraClip* alpha = clip->GetPointerAlphaClip();
    if (m_pManager)
    {
        m_pManager->destroyVideoClip(colour);
        m_pManager->destroyVideoClip(alpha);
    }
    clip->FlushSoundRequests();
}

void CVideoPlayer::Release()
{
    if (m_pManager)
    {
        for (auto& entry : m_clips)
        {
            DestroyClip(entry.second.get());
        }
        m_clips.clear();
        m_pManager.reset();
    }
    m_clips.clear();
}

qorplatform::CTheoraClip* CVideoPlayer::MakeKitClip(const wchar_t* file, int mode)
{
    if (!m_pManager || file == nullptr)
    {
        return nullptr;
    }
    auto source = std::make_unique<TheoraFileDataSource>(file);
    if (!source->IsOpen())
    {
        return nullptr;
    }
    return m_pManager->createVideoClip(std::move(source), mode);
}

CVideoClip* CVideoPlayer::searchMap(const std::wstring& name)
{
    auto it = m_clips.find(Key(name));
    return it != m_clips.end() ? it->second.get() : nullptr;
}

void CVideoPlayer::inflateVolumeSoundVector(int index)
{
    if (index >= 0 && static_cast<size_t>(index) >= m_volumes.size())
    {
        m_volumes.resize(static_cast<size_t>(index) + 1, 1.0f);
    }
}

float CVideoPlayer::GetIndexVolumeValue(int index)
{
    inflateVolumeSoundVector(index);
    return index >= 0 ? m_volumes[static_cast<size_t>(index)] : 1.0f;
}

bool CVideoPlayer::createClip(const wchar_t* file, const wchar_t* name)
{
    if (file == nullptr)
    {
        return false;
    }
    const std::wstring clipName = name != nullptr ? name : file;
    if (searchMap(clipName) != nullptr || !m_pManager)
    {
        return false;
    }
    qorplatform::CTheoraClip* kitClip = MakeKitClip(file, qorplatform::kTheoraOutputBgrx);
    if (kitClip == nullptr)
    {
        return false;
    }
    auto clip = std::make_unique<CVideoClip>(m_iDefaultVolumeIndex);
    clip->SetVolumeIndex(GetIndexVolumeValue(m_iDefaultVolumeIndex));
    clip->SetPointerClip(kitClip);
    clip->SetVolumeIndex(GetIndexVolumeValue(m_iDefaultVolumeIndex));
    m_clips[Key(clipName)] = std::move(clip);
    return true;
}

bool CVideoPlayer::createAlphaClip(const wchar_t* file, const wchar_t* alphaFile, const wchar_t* name)
{
    if (file == nullptr)
    {
        return false;
    }
    const std::wstring clipName = name != nullptr ? name : file;
    if (searchMap(clipName) != nullptr)
    {
        return false;
    }
    auto clip = std::make_unique<CVideoClip>(0);
    if (m_pManager)
    {
        qorplatform::CTheoraClip* colour = MakeKitClip(file, qorplatform::kTheoraOutputBgrx);
        if (colour == nullptr)
        {
            QOR_LOG_WARNING("", L"CLIP CREATION PROBLEMS (FILE NOT FOUND?)");
            return false;
        }
        qorplatform::CTheoraClip* alpha = MakeKitClip(alphaFile, qorplatform::kTheoraOutputRgb);
        if (alpha == nullptr)
        {
            m_pManager->destroyVideoClip(colour);
            QOR_LOG_WARNING("", L"ALPHA CLIP CREATION PROBLEMS (FILE NOT FOUND?)");
            return false;
        }
        if (colour->getHeight() != alpha->getHeight())
        {
            m_pManager->destroyVideoClip(colour);
            m_pManager->destroyVideoClip(alpha);
            QOR_LOG_WARNING("", L"ALPHA CLIP HEIGHT MISMATCH");
            return false;
        }
        if (colour->getWidth() != alpha->getWidth())
        {
            m_pManager->destroyVideoClip(colour);
            m_pManager->destroyVideoClip(alpha);
            QOR_LOG_WARNING("", L"ALPHA CLIP WIDTH MISMATCH");
            return false;
        }
        clip->SetPointerAlphaClip(colour, alpha);
    }
    clip->SetVolumeIndex(1.0f);
    m_clips[Key(clipName)] = std::move(clip);
    return true;
}

void CVideoPlayer::removeClip(const std::wstring& name)
{
    auto it = m_clips.find(Key(name));
    if (it == m_clips.end())
    {
        return;
    }
    DestroyClip(it->second.get());
    m_clips.erase(it);
}

void CVideoPlayer::Start(const std::wstring& name, float fadeTime, const std::wstring& sound, bool loop)
{
    fadeTime = FiniteOr(fadeTime, 0.0f, L"Play", L"Fade time");
    CVideoClip* clip = searchMap(name);
    if (clip == nullptr)
    {
        return;
    }
    clip->SetSound(sound);
    if (loop)
    {
        clip->PlayLoop(fadeTime);
    }
    else
    {
        clip->Play(fadeTime);
    }
    m_pWorker->AddClip(clip);
}

void CVideoPlayer::Play(const std::wstring& name)
{
    Start(name, 0.0f, std::wstring(), false);
}

void CVideoPlayer::Play(const std::wstring& name, const std::wstring& sound)
{
    Start(name, 0.0f, sound, false);
}

void CVideoPlayer::Play(const std::wstring& name, float fadeTime)
{
    Start(name, fadeTime, std::wstring(), false);
}

void CVideoPlayer::Play(const std::wstring& name, float fadeTime, const std::wstring& sound)
{
    Start(name, fadeTime, sound, false);
}

void CVideoPlayer::PlayLoop(const std::wstring& name)
{
    Start(name, 0.0f, std::wstring(), true);
}

void CVideoPlayer::PlayLoop(const std::wstring& name, const std::wstring& sound)
{
    Start(name, 0.0f, sound, true);
}

void CVideoPlayer::PlayLoop(const std::wstring& name, float fadeTime)
{
    Start(name, fadeTime, std::wstring(), true);
}

void CVideoPlayer::PlayLoop(const std::wstring& name, float fadeTime, const std::wstring& sound)
{
    Start(name, fadeTime, sound, true);
}

void CVideoPlayer::Pause(const std::wstring& name)
{
    if (CVideoClip* clip = searchMap(name))
    {
        clip->Pause();
    }
}

void CVideoPlayer::UnPause(const std::wstring& name)
{
    if (CVideoClip* clip = searchMap(name))
    {
        clip->UnPause();
        m_pWorker->AddClip(clip);
    }
}

void CVideoPlayer::Stop(const std::wstring& name)
{
    if (CVideoClip* clip = searchMap(name))
    {
        clip->Stop();
    }
}

void CVideoPlayer::Stop(const std::wstring& name, float fadeTime)
{
    if (CVideoClip* clip = searchMap(name))
    {
        clip->Stop(fadeTime);
    }
}

void CVideoPlayer::SetVolume(const std::wstring& name, float volume)
{
    volume = FiniteOr(volume, 1.0f, L"SetVolume", L"Volume");
    if (CVideoClip* clip = searchMap(name))
    {
        clip->SetVolume(volume);
    }
}

void CVideoPlayer::SetIndexVolume(const std::wstring& name, int index)
{
    inflateVolumeSoundVector(index);
    if (CVideoClip* clip = searchMap(name))
    {
        clip->SetIndexVolume(index);
        clip->SetVolumeIndex(GetIndexVolumeValue(index));
    }
}

float CVideoPlayer::GetVolume(const std::wstring& name)
{
    CVideoClip* clip = searchMap(name);
    return clip != nullptr ? clip->GetVolume() : 0.0f;
}

int CVideoPlayer::getWidth(const std::wstring& name)
{
    CVideoClip* clip = searchMap(name);
    return clip != nullptr ? clip->getWidth() : 0;
}

int CVideoPlayer::getHeight(const std::wstring& name)
{
    CVideoClip* clip = searchMap(name);
    return clip != nullptr ? clip->getHeight() : 0;
}

float CVideoPlayer::getDuration(const std::wstring& name)
{
    CVideoClip* clip = searchMap(name);
    return clip != nullptr ? clip->getDuration() : 0.0f;
}

float CVideoPlayer::GetTimeToDisplay(const std::wstring& name)
{
    CVideoClip* clip = searchMap(name);
    return clip != nullptr ? clip->GetTimeToDisplay() : 0.0f;
}

bool CVideoPlayer::getClipRestarted(const std::wstring& name)
{
    CVideoClip* clip = searchMap(name);
    return clip != nullptr && clip->getClipRestarted();
}

bool CVideoPlayer::getBufferState(const std::wstring& name)
{
    CVideoClip* clip = searchMap(name);
    return clip != nullptr && clip->getBufferState();
}

bool CVideoPlayer::isStopped(const std::wstring& name)
{
    CVideoClip* clip = searchMap(name);
    return clip == nullptr || clip->isStopped();
}

bool CVideoPlayer::isPaused(const std::wstring& name)
{
    CVideoClip* clip = searchMap(name);
    return clip != nullptr && clip->isPaused();
}

bool CVideoPlayer::decodeFirstFrame(const std::wstring& name)
{
    CVideoClip* clip = searchMap(name);
    return clip != nullptr && clip->decodeFirstFrame();
}

void CVideoPlayer::copyBuffer(const std::wstring& name, void* destination, int width, int height, int bytesPerPixel)
{
    if (CVideoClip* clip = searchMap(name))
    {
        clip->copyBuffer(destination, width, height, bytesPerPixel);
    }
}

void CVideoPlayer::MarkShown(const std::wstring& name)
{
    if (CVideoClip* clip = searchMap(name))
    {
        clip->MarkShown();
    }
}

void CVideoPlayer::SetVolume(int index, float volume)
{
    if (index < 0)
    {
        return;
    }
    volume = FiniteOr(volume, 1.0f, L"SetVolume", L"Volume");
    inflateVolumeSoundVector(index);
    m_volumes[static_cast<size_t>(index)] = volume;
    for (auto& entry : m_clips)
    {
        if (entry.second->GetIndexVolume() == index)
        {
            entry.second->SetVolumeIndex(volume);
        }
    }
}

void CVideoPlayer::SetDefaultVolumeIndex(int index)
{
    if (index < 0)
    {
        return;
    }
    inflateVolumeSoundVector(index);
    m_iDefaultVolumeIndex = index;
}

void CVideoPlayer::Frozen()
{
    m_bFrozen = true;
    for (auto& entry : m_clips)
    {
        entry.second->Frozen();
    }
}

void CVideoPlayer::UnFrozen()
{
    m_bFrozen = false;
    for (auto& entry : m_clips)
    {
        entry.second->UnFrozen();
    }
}

void CVideoPlayer::StartWorkLoop()
{
    if (m_pManager)
    {
        m_pWorker->StartIfNeeded();
    }
}

void CVideoPlayer::StopWorkLoop()
{
    if (m_pManager)
    {
        m_pWorker->RequestStop();
    }
}

QOR_FRAME_CODE long CVideoPlayer::Update(float frameTime)
{
    StoreAverageFpsForVideo(qorcore::CGlobalAverageFPSGetInstance()->GetAverageFPS());
    for (auto& entry : m_clips)
    {
        entry.second->CheckShown();
    }
    if (!m_bFrozen)
    {
        if (m_pWorker->IsRun())
        {
            m_pWorker->UpdateTimers(frameTime);
        }
        else
        {
            MainThreadPass(frameTime);
        }
    }
    // Sound requests that a worker pass made (a clip that ended, a loop that came round).
    for (auto& entry : m_clips)
    {
        entry.second->FlushSoundRequests();
    }
    return 0;
}

QOR_FRAME_CODE void CVideoPlayer::MainThreadPass(float frameTime)
{
    // The decoding is timed from the first clip that plays: a frame without one reads no clock.
    std::optional<qorcore::CTimerWinClassic> timer;
    bool active = false;
    for (auto& entry : m_clips)
    {
        CVideoClip* clip = entry.second.get();
        if (clip->isPaused() || clip->isHeld() || clip->isStopped())
        {
            continue;
        }
        if (!timer)
        {
            timer.emplace();
        }
        clip->UpdateTimer(frameTime);
        clip->UpdateSeek();
        clip->decodeNextFrame();
        clip->Update();
        active = true;
    }
    if (!active)
    {
        ClearStateLowPerformance();
        return;
    }
    UpdateStateLowPerformance();
    const double elapsed = timer->GetAbsoluteTime();
    if (elapsed < kDecodeAheadLimit)
    {
        for (auto& entry : m_clips)
        {
            CVideoClip* clip = entry.second.get();
            if (!clip->isPaused() && !clip->isHeld() && !clip->isStopped())
            {
                clip->decodeNextFrame();
            }
        }
    }
}

QOR_FRAME_CODE CVideoPlayer* CGlobalVideoSystemGetInstance()
{
    return qorcore::GlobalInstance(g_player);
}

void GlobalVideoSystemDestroy()
{
    delete g_player;
    g_player = nullptr;
}

} // namespace qorvideo
