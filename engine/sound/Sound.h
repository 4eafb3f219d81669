#pragma once
// One sound bound to one file: its priority, loop flag, volume, volume type and fades. Binding, cloning and
// releasing go through the sound system, which lends the sound a channel while it plays and advances it every
// 200 ms on the sound thread while it fades or streams. The effective volume of its channel is always
// master x type x own x fade. Owned by its creator; destroying it unbinds it and frees its slot.
//
// Main-thread calls take the system's update mutex before its source mutex; Update runs on the sound thread
// with the update mutex already held. Fields the sound thread reads are written with both held.

#include <string>

#include "core/Timer.h"
#include "sound/SoundTypes.h"

namespace qorsound
{

class CBaseSoundSystem;
class CBaseSoundChannel;

class CSound
{
public:
    CSound();
    explicit CSound(int indexVolume);
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;

    // Bound to a working system, with a file.
    virtual bool IsInit();
    // An ESource_State: SOURCE_NOT_INIT when not IsInit; a sound without a channel is SOURCE_STOP; a playing
    // sound that fades out is SOURCE_STOPPING.
    virtual int IsState();
    virtual const std::wstring& GetFileName() const { return m_sFileName; }
    virtual void SetPrioritet(int priority);
    // Starts the sound on a channel (fading in over `fadeIn` seconds). False only when no channel can be had;
    // an ignored request (not bound, frozen below priority 100) answers true.
    virtual bool Play(int priority, float fadeIn);
    virtual bool Play(float fadeIn);
    virtual bool PlayLoop(int priority, float fadeIn);
    virtual bool PlayLoop(float fadeIn);
    // Stops at once, or fades out over `fadeOut` seconds.
    virtual bool Stop(float fadeOut);
    // Pauses (true) or resumes (false).
    virtual bool Pause(bool pause);
    // The sound thread's step; false when the sound no longer needs it.
    virtual bool Update();
    virtual bool IsLoop() const { return m_bLoop; }
    virtual void SetLoop(bool loop);
    virtual bool SetVolume(float volume);
    virtual float GetVolume() const { return m_fVolume; }
    virtual float GetTimePlay();
    virtual int GetIndexVolume() const { return m_iIndexVolume; }
    // Unbinds the sound from its system and resets it.
    virtual void Release();
    virtual ~CSound();

    int GetPrioritet() const { return m_iPrioritet; }
    bool IsStreamed() const { return m_bStreamed; }
    bool IsFadingIn() const { return m_bFadingIn; }
    bool IsFadingOut() const { return m_bFadingOut; }
    CBaseSoundSystem* GetSystem() const { return m_pSystem; }

private:
    friend class CBaseSoundSystem;

    // Sets the channel's volume to master x type x own x factor.
    void ApplyVolume(CBaseSoundChannel* channel, float factor);
    void ClearFades();

    CBaseSoundSystem* m_pSystem = nullptr;
    bool m_bStreamed = false;
    int m_iPrioritet = kDefaultSoundPriority;
    bool m_bLoop = false;
    float m_fVolume = 1.0f;
    int m_iIndexVolume = 0;
    bool m_bFadingOut = false;
    float m_fFadeOutElapsed = 0.0f;
    float m_fFadeOutDuration = 0.0f;
    bool m_bFadingIn = false;
    float m_fFadeInElapsed = 0.0f;
    float m_fFadeInDuration = 0.0f;
    qorcore::CTimerWinClassic m_timer;
    std::wstring m_sFileName;
};

} // namespace qorsound
