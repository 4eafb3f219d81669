#include "video/VideoClip.h"

#include <algorithm>

#include "sound/GameSoundSystem.h"
#include "video/VideoWorkerThread.h"

namespace qorvideo
{

namespace
{
// The sound layer's fade for a clip that stops.
constexpr float kSoundStopFade = 2.0f;
// Checks a drawn clip may go undrawn before it is held: one frame's grace for an owner drawn after the check.
constexpr int kUnshownChecksToHold = 2;

float NonNegative(float value)
{
    return value < 0.0f ? 0.0f : value;
}
} // namespace

CVideoClip::CVideoClip(int volumeIndex) : m_iVolumeIndex(volumeIndex), m_mainThread(std::this_thread::get_id()) {}

CVideoClip::~CVideoClip()
{
    StopPr(true);
}

void CVideoClip::Sound(ESoundOp op, float value, bool flag)
{
    std::wstring name;
    {
        std::lock_guard<std::mutex> lock(m_soundLock);
        name = m_sSound;
    }
    if (!name.empty())
    {
        Sound(op, name, value, flag);
    }
}

void CVideoClip::Sound(ESoundOp op, const std::wstring& name, float value, bool flag)
{
    if (std::this_thread::get_id() != m_mainThread)
    {
        std::lock_guard<std::mutex> lock(m_soundLock);
        m_soundRequests.push_back({op, name, value, flag});
        return;
    }
    // Without a sound layer no clip sound can be playing; a late stop (at shut-down) must not make one.
    if (op == ESoundOp::Stop && !qorgame::IsGlobalGameSoundSystemCreated())
    {
        return;
    }
    qorgame::CGameSoundSystem* sound = qorgame::CGlobalGameSoundSystemGetInstance();
    switch (op)
    {
        case ESoundOp::Stop:
            sound->Stop(name, value);
            break;
        case ESoundOp::SetVolume:
            sound->SetVolume(name, value);
            break;
        case ESoundOp::Play:
            sound->Play(name, value, flag);
            break;
        case ESoundOp::Pause:
            sound->Pause(name);
            break;
        case ESoundOp::UnPause:
            sound->UnPause(name);
            break;
    }
}

void CVideoClip::FlushSoundRequests()
{
    std::vector<SSoundRequest> requests;
    {
        std::lock_guard<std::mutex> lock(m_soundLock);
        requests.swap(m_soundRequests);
    }
    for (const SSoundRequest& request : requests)
    {
        Sound(request.op, request.name, request.value, request.flag);
    }
}

void CVideoClip::SetPointerClip(qorplatform::CTheoraClip* clip)
{
    SetPointerAlphaClip(clip, nullptr);
}

void CVideoClip::SetPointerAlphaClip(qorplatform::CTheoraClip* clip, qorplatform::CTheoraClip* alphaClip)
{
    StopPr(true);
    m_pClip.store(clip);
    m_pAlphaClip.store(alphaClip);
    m_iWidth = clip != nullptr ? clip->getWidth() : 0;
    m_iHeight = clip != nullptr ? clip->getHeight() : 0;
    StopPr(true);
}

qorplatform::CTheoraClip* CVideoClip::GetPointerClip()
{
    StopPr(true);
    return m_pClip.exchange(nullptr);
}

qorplatform::CTheoraClip* CVideoClip::GetPointerAlphaClip()
{
    StopPr(true);
    return m_pAlphaClip.exchange(nullptr);
}

void CVideoClip::SetSound(const std::wstring& name)
{
    std::wstring old;
    {
        std::lock_guard<std::mutex> lock(m_soundLock);
        old = m_sSound;
    }
    if (!old.empty())
    {
        Sound(ESoundOp::Stop, old, 0.0f, false);
    }
    std::lock_guard<std::mutex> lock(m_soundLock);
    m_sSound = name;
}

void CVideoClip::ApplyGain(float factor)
{
    qorplatform::CTheoraClip* clip = m_pClip.load();
    if (clip != nullptr)
    {
        clip->setAudioGain(NonNegative(m_fVolume.load() * m_fIndexVolume.load() * factor));
    }
}

void CVideoClip::SetVolume(float volume)
{
    m_fVolume.store(volume);
    ApplyGain(1.0f);
    Sound(ESoundOp::SetVolume, volume, false);
}

void CVideoClip::SetVolumeIndex(float indexVolume)
{
    m_fIndexVolume.store(indexVolume);
    ApplyGain(1.0f);
}

float CVideoClip::getDuration()
{
    qorplatform::CTheoraClip* clip = m_pClip.load();
    return clip != nullptr ? clip->getDuration() : 0.0f;
}

bool CVideoClip::IsFinished()
{
    qorplatform::CTheoraClip* clip = m_pClip.load();
    if (clip == nullptr || !clip->isEndOfStream())
    {
        return false;
    }
    std::lock_guard<std::recursive_mutex> lock(clip->getFrameQueue().GetMutex());
    qorplatform::STheoraFrame* head = clip->getFrameQueue().GetFirstFrame();
    return head == nullptr || !head->bReady;
}

bool CVideoClip::isStopped()
{
    if (m_pClip.load() == nullptr)
    {
        return m_bStopped.load();
    }
    return m_bStopped.load() || IsFinished();
}

void CVideoClip::PlayPr(float fadeTime, bool loop)
{
    StopPr(true);
    qorplatform::CTheoraClip* clip = m_pClip.load();
    if (clip == nullptr)
    {
        return;
    }
    if (fadeTime > 0.0f)
    {
        m_bFadeIn.store(true);
        m_bFading.store(true);
        m_fFadeProgress.store(0.0f);
        m_fFadeTime.store(fadeTime);
        clip->setAudioGain(0.0f);
    }
    else
    {
        ApplyGain(1.0f);
    }
    m_bLoop.store(loop);
    clip->setLooping(loop);
    if (loop)
    {
        clip->setEndOfStream(false);
    }
    clip->restart(m_pAlphaClip.load());
    clip->setRestarted(false);
    Sound(ESoundOp::Stop, 0.0f, false);
    Sound(ESoundOp::SetVolume, m_fVolume.load(), false);
    Sound(ESoundOp::Play, fadeTime, true);
    if (!m_bFrozen.load())
    {
        clip->play();
    }
    m_bStopped.store(false);
    m_bPaused.store(false);
}

void CVideoClip::StopPr(bool leaveWorker)
{
    CVideoWorkerThread* worker = m_pWorker.load();
    if (leaveWorker && worker != nullptr)
    {
        worker->RemoveClip(this);
    }
    qorcore::LockGuard<qorcore::CMutex> guard(&m_mutex);
    qorplatform::CTheoraClip* clip = m_pClip.load();
    if (clip != nullptr)
    {
        clip->stop();
        qorplatform::CTheoraClip* alpha = clip->getLinkedAlpha();
        clip->unlinkAlpha();
        clip->getFrameQueue().Clear();
        if (alpha != nullptr)
        {
            alpha->getFrameQueue().Clear();
        }
    }
    Sound(ESoundOp::Stop, kSoundStopFade, false);
    m_bStopped.store(true);
    m_bPaused.store(false);
    m_bLoop.store(false);
    m_fTimeToDisplay.store(0.0f);
    m_pCurrentFrame = nullptr;
    m_pCurrentAlphaFrame = nullptr;
    m_bFadeIn.store(false);
    m_bFading.store(false);
    m_fFadeTime.store(0.0f);
    m_fFadeProgress.store(0.0f);
    m_iRestarted.store(0);
    m_bHeld.store(false);
    m_iUnshownChecks = 0;
}

void CVideoClip::Stop(float fadeTime)
{
    qorplatform::CTheoraClip* clip = m_pClip.load();
    if (fadeTime > 0.0f && clip != nullptr)
    {
        m_bFadeIn.store(false);
        m_fFadeProgress.store(0.0f);
        m_fFadeTime.store(std::min(fadeTime, clip->getDuration() - clip->getTime()));
        m_bFading.store(true);
        Sound(ESoundOp::Stop, fadeTime, false);
        return;
    }
    StopPr(true);
}

void CVideoClip::Pause()
{
    if (IsFinished())
    {
        StopPr(false);
    }
    if (m_bStopped.load())
    {
        return;
    }
    qorplatform::CTheoraClip* clip = m_pClip.load();
    if (clip != nullptr)
    {
        clip->pause();
    }
    Sound(ESoundOp::Pause, 0.0f, false);
    m_bPaused.store(true);
}

void CVideoClip::UnPause()
{
    if (m_bStopped.load() || !m_bPaused.load())
    {
        return;
    }
    if (!m_bFrozen.load())
    {
        qorplatform::CTheoraClip* clip = m_pClip.load();
        if (clip != nullptr)
        {
            clip->play();
        }
        Sound(ESoundOp::UnPause, 0.0f, false);
    }
    m_bPaused.store(false);
}

void CVideoClip::Frozen()
{
    if (m_bFrozen.load())
    {
        return;
    }
    qorplatform::CTheoraClip* clip = m_pClip.load();
    if (clip != nullptr)
    {
        if (IsFinished())
        {
            StopPr(false);
        }
        clip->pause();
    }
    m_bFrozen.store(true);
}

void CVideoClip::UnFrozen()
{
    if (!m_bFrozen.load())
    {
        return;
    }
    if (!m_bPaused.load() && !m_bStopped.load())
    {
        qorplatform::CTheoraClip* clip = m_pClip.load();
        if (clip != nullptr)
        {
            clip->play();
        }
        Sound(ESoundOp::Play, 0.0f, false);
    }
    m_bFrozen.store(false);
}

void CVideoClip::UpdateTimer(float frameTime)
{
    if (m_bPaused.load() || m_bStopped.load() || m_bFrozen.load() || m_bHeld.load())
    {
        return;
    }
    qorplatform::CTheoraClip* clip = m_pClip.load();
    if (clip != nullptr && m_bLoop.load() &&
        clip->getFrameQueue().GetReadyCount() < clip->getFrameQueue().GetCapacity())
    {
        return;
    }
    if (clip != nullptr)
    {
        clip->updateTimer(frameTime);
    }
    if (m_bFading.load() && clip != nullptr)
    {
        const float fadeTime = m_fFadeTime.load();
        float progress = m_fFadeProgress.load() + (fadeTime > 0.0f ? frameTime / fadeTime : 1.0f);
        if (progress >= 1.0f)
        {
            progress = 1.0f;
            m_bFading.store(false);
        }
        m_fFadeProgress.store(progress);
        if (m_bFadeIn.load())
        {
            ApplyGain(progress);
        }
        else
        {
            ApplyGain(1.0f - progress);
            if (progress == 1.0f)
            {
                StopPr(true);
            }
        }
    }
}

void CVideoClip::UpdateSeek()
{
    qorplatform::CTheoraClip* clip = m_pClip.load();
    if (clip != nullptr)
    {
        clip->updateSeek();
    }
}

bool CVideoClip::decodeNextFrame()
{
    qorplatform::CTheoraClip* clip = m_pClip.load();
    if (clip == nullptr)
    {
        return false;
    }
    // True only when a frame was queued: a clip at the end of its stream must not keep the worker from sleeping.
    if (clip->getFrameQueue().GetReadyCount() < clip->getFrameQueue().GetCapacity())
    {
        return clip->decodeNextFrame();
    }
    return false;
}

void CVideoClip::Update()
{
    qorplatform::CTheoraClip* clip = m_pClip.load();
    if (m_bFrozen.load() || m_bStopped.load() || m_bPaused.load() || m_bHeld.load() || clip == nullptr)
    {
        return;
    }
    m_iRestarted.store(0);
    if (IsFinished())
    {
        StopPr(false);
    }
    else
    {
        qorcore::LockGuard<qorcore::CMutex> guard(&m_mutex);
        qorplatform::STheoraFrame* frame = nullptr;
        qorplatform::STheoraFrame* alpha = nullptr;
        clip->getCurrentFrames(frame, alpha);
        m_pCurrentFrame = frame;
        m_pCurrentAlphaFrame = alpha;
        if (frame != nullptr && alpha != nullptr)
        {
            m_fTimeToDisplay.store(frame->fTimeToDisplay);
        }
    }
    if (clip->isRestarted())
    {
        clip->setRestarted(false);
        m_iRestarted.store(1);
        Sound(ESoundOp::Play, 0.0f, true);
    }
}

bool CVideoClip::getBufferState()
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_mutex);
    if (m_pCurrentFrame == nullptr)
    {
        return false;
    }
    return m_pAlphaClip.load() == nullptr || m_pCurrentAlphaFrame != nullptr;
}

float CVideoClip::GetTimeToDisplay()
{
    qorplatform::CTheoraClip* clip = m_pClip.load();
    if (clip == nullptr)
    {
        return m_fTimeToDisplay.load();
    }
    // The fetched frames become the current ones, so that no frame the copy may still use is left dangling.
    qorcore::LockGuard<qorcore::CMutex> guard(&m_mutex);
    qorplatform::STheoraFrame* frame = nullptr;
    qorplatform::STheoraFrame* alpha = nullptr;
    if (!m_bStopped.load() && clip->getCurrentFrames(frame, alpha))
    {
        m_pCurrentFrame = frame;
        m_pCurrentAlphaFrame = alpha;
        m_fTimeToDisplay.store(frame->fTimeToDisplay);
    }
    return m_fTimeToDisplay.load();
}

bool CVideoClip::decodeFirstFrame()
{
    StopPr(true);
    CVideoWorkerThread* worker = m_pWorker.load();
    if (worker != nullptr)
    {
        worker->RemoveClip(this);
    }
    qorplatform::CTheoraClip* clip = m_pClip.load();
    qorplatform::CTheoraClip* alphaClip = m_pAlphaClip.load();
    if (clip == nullptr)
    {
        return false;
    }
    qorcore::LockGuard<qorcore::CMutex> guard(&m_mutex);
    clip->restart(alphaClip);
    clip->decodeNextFrame();
    qorplatform::STheoraFrame* frame = nullptr;
    qorplatform::STheoraFrame* alpha = nullptr;
    clip->getCurrentFrames(frame, alpha);
    m_pCurrentFrame = frame;
    m_pCurrentAlphaFrame = alpha;
    return frame != nullptr && (alphaClip == nullptr || alpha != nullptr);
}

void CVideoClip::copyBuffer(void* destination, int width, int height, int bytesPerPixel)
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_mutex);
    qorplatform::CTheoraClip* clip = m_pClip.load();
    if (clip == nullptr || m_pCurrentFrame == nullptr)
    {
        return;
    }
    uint8_t* out = static_cast<uint8_t*>(destination);
    const int copyWidth = std::min(std::max(width, 0), m_iWidth);
    const int copyHeight = std::min(std::max(height, 0), m_iHeight);
    const size_t destinationRow = static_cast<size_t>(std::max(width, 0)) * 4;
    if (m_pCurrentAlphaFrame != nullptr)
    {
        if (out != nullptr && !m_pCurrentFrame->pixels.empty() && !m_pCurrentAlphaFrame->pixels.empty())
        {
            for (int y = 0; y < copyHeight; ++y)
            {
                const uint8_t* colour = m_pCurrentFrame->pixels.data() + static_cast<size_t>(y) * m_iWidth * 4;
                const uint8_t* alpha = m_pCurrentAlphaFrame->pixels.data() + static_cast<size_t>(y) * m_iWidth * 3;
                uint8_t* row = out + static_cast<size_t>(y) * destinationRow;
                for (int x = 0; x < copyWidth; ++x)
                {
                    row[x * 4 + 0] = colour[x * 4 + 0];
                    row[x * 4 + 1] = colour[x * 4 + 1];
                    row[x * 4 + 2] = colour[x * 4 + 2];
                    row[x * 4 + 3] = static_cast<uint8_t>(colour[x * 4 + 3] & alpha[x * 3]);
                }
            }
        }
        m_pCurrentFrame = nullptr;
        m_pCurrentAlphaFrame = nullptr;
        clip->popFrame();
        return;
    }
    if (out != nullptr && !m_pCurrentFrame->pixels.empty())
    {
        std::fill(out, out + destinationRow * static_cast<size_t>(std::max(height, 0)), uint8_t{0});
        for (int y = 0; y < copyHeight; ++y)
        {
            std::copy_n(m_pCurrentFrame->pixels.data() + static_cast<size_t>(y) * m_iWidth * 4,
                        static_cast<size_t>(copyWidth) * 4, out + static_cast<size_t>(y) * destinationRow);
        }
    }
    clip->popFrame();
    m_pCurrentFrame = nullptr;
}

void CVideoClip::MarkShown()
{
    m_bShowReported = true;
    m_bShownSinceCheck = true;
    m_iUnshownChecks = 0;
    m_bHeld.store(false);
}

void CVideoClip::CheckShown()
{
    if (!m_bShowReported)
    {
        return;
    }
    if (m_bShownSinceCheck)
    {
        m_bShownSinceCheck = false;
        m_iUnshownChecks = 0;
    }
    else if (m_iUnshownChecks < kUnshownChecksToHold)
    {
        ++m_iUnshownChecks;
    }
    bool silent;
    {
        std::lock_guard<std::mutex> lock(m_soundLock);
        silent = m_sSound.empty();
    }
    m_bHeld.store(m_iUnshownChecks >= kUnshownChecksToHold && silent && m_bLoop.load() && !m_bFading.load() &&
                  !m_bStopped.load());
}

} // namespace qorvideo
