#pragma once
// One of the sound system's sixteen playback channels: the base keeps the channel number, the last applied
// volume and two one-second timers; CSoundChannelWinClassic plays on the audio layer. A channel is used under
// the sound system's source mutex, by the main thread and the sound thread.

#include <string>

#include "core/Timer.h"

namespace qorsound
{

class CBaseSoundChannel
{
public:
    explicit CBaseSoundChannel(int number);
    CBaseSoundChannel(const CBaseSoundChannel&) = delete;
    CBaseSoundChannel& operator=(const CBaseSoundChannel&) = delete;

    // Stores the volume as requested; true (storing it as applied) when nothing was applied yet or it differs
    // from the applied volume by 0.02 or more.
    virtual bool IsVolumeChanged(float volume);
    // True, restarting the count, once more than a second has passed on the timer.
    virtual bool IsFirstTimerElapsed();
    virtual bool IsSecondTimerElapsed();

    // Prepares the channel for a file, streamed or from the system's buffer; false when it cannot.
    virtual bool Init(const wchar_t* path, bool stream) = 0;
    virtual void SetLoop(bool loop) = 0;
    virtual bool Play() = 0;
    virtual void Stop() = 0;
    virtual void SetVolume(float volume) = 0;
    virtual bool IsVolumeFading() { return false; }
    virtual bool IsStopped() = 0;
    virtual bool IsPaused() = 0;
    virtual bool IsPlaying() = 0;
    // The channel state as an ESource_State (a channel never prepared answers SOURCE_NONE).
    virtual int GetState(bool flag) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual float GetPitch() { return 0.0f; }
    virtual float GetPan() { return 0.0f; }
    // Seconds played since the start, while playing or paused; 0 otherwise.
    virtual float GetTimePlay() = 0;
    // Refills a stream; called by the sound thread.
    virtual void Update() = 0;
    virtual ~CBaseSoundChannel() = default;

    int GetNumber() const { return m_iNumber; }

protected:
    int m_iNumber;
    float m_fAppliedVolume = -1.0f;
    float m_fRequestedVolume = -1.0f;
    qorcore::CTimerWinClassic m_firstTimer;
    double m_dFirstElapsed = 0.0;
    qorcore::CTimerWinClassic m_secondTimer;
    double m_dSecondElapsed = 0.0;
};

} // namespace qorsound
