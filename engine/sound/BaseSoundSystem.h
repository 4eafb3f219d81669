#pragma once
// The sound system: sixteen source slots with their channels, per-type volumes, a system-wide freeze and the
// list of sounds that the sound thread advances every 200 ms (streams and fades). Sounds (CSound) are bound to
// files through it and borrow a channel while they play; the system only points to them.
//
// Threads: every public call comes from the main thread; the sound thread runs UpdateActiveSound. Locks, always
// in this order: the sound-loop mutex (the thread's pass), the update mutex (the update list), the source mutex
// (slots and channels). Nobody waits for the sound thread while holding one of them. Flags and volumes that the
// sound thread reads are atomic or read under the source mutex.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "core/Mutex.h"
#include "sound/BaseInitParamSoundSystem.h"
#include "sound/SoundTypes.h"

namespace qorsound
{

class CSound;
class CBaseSoundChannel;

struct SSoundSource
{
    CBaseSoundChannel* pChannel = nullptr; // owned by the system
    int iPrioritet = 10000;
    CSound* pSound = nullptr; // not owned; null when free
    bool bFrozen = false;     // paused by the system's freeze
    bool bFree = true;
};

class CBaseSoundSystem
{
public:
    CBaseSoundSystem();
    CBaseSoundSystem(const CBaseSoundSystem&) = delete;
    CBaseSoundSystem& operator=(const CBaseSoundSystem&) = delete;

    // Counts a further call on an initialised system. Otherwise makes the type volumes and the platform's
    // channels and starts the sound thread; false (with an error) when the parameter is null or the platform
    // cannot start.
    virtual bool Init(CBaseInitParamSoundSystem* params);
    // The sound thread's pass: updates every sound of the update list, dropping those that are done.
    virtual bool UpdateActiveSound();
    // Binds the sound to a file found as a sound resource, streamed or from a shared buffer.
    virtual bool LoadSound(const wchar_t* name, CSound* sound, bool cached, bool stream, bool forceStream);
    // Binds `target` to the file of `source`.
    virtual bool CloneSound(CSound* target, CSound* source);
    // Sets one type's volume (clamped to 0..1) and re-applies it to that type's sounds at once. Ignored while
    // frozen or for a type outside the table.
    virtual void SetVolume(int type, float volume);
    // Pauses every sound of priority below 100 (until UnFrozen) and keeps such sounds from starting.
    virtual void Frozen();
    virtual bool IsFrozen();
    virtual void UnFrozen();
    // The master volume: 0 while volume-frozen, else 1.
    virtual void FrozenVolume();
    virtual bool IsFrozenVolume();
    virtual void UnFrozenVolume();
    virtual void StopAllSounds();
    virtual bool IsErrorInitSystem() { return false; }
    virtual int GetNumSources();
    // Whether sound files with that extension are played.
    virtual bool IsSupportedFormat(const wchar_t* extension) = 0;
    // Starts the sound thread (on an initialised system) and stops it; the stop waits for its pass to end.
    virtual void StartWorkLoop();
    virtual void StopWorkLoop();
    virtual void SetEnabledErrorFindFreeChanel(bool enabled);
    virtual bool GetEnabledErrorFindFreeChanel();
    // Counts down a further Init; at a count of 0 releases the channels, volumes and thread.
    virtual bool Release();
    virtual ~CBaseSoundSystem();

    // Read by sounds and tests.
    int GetCountTypeVolumes();
    float GetTypeVolume(int type);
    float GetMasterVolume() const { return m_fMasterVolume.load(); }
    bool IsInitialised() const { return m_bInit.load(); }
    int GetReferenceCount() const { return m_iRef; }
    int GetCountOpenStreams() const { return m_iCountOpenStream.load(); }
    size_t GetCountSoundsForUpdate();
    // The slot's fields, copied under the source mutex.
    SSoundSource GetSourceInfo(int index);

protected:
    friend class CSound;

    virtual bool InitPlatformPr(CBaseInitParamSoundSystem* params) = 0;
    virtual bool LoadSoundPlatform(const wchar_t* name, CSound* sound, bool cached, bool stream, bool forceStream) = 0;

    virtual int GetSourceState(CSound* sound, bool flag);
    virtual bool CreateSource(CSound* sound, CBaseSoundChannel*& channel, int priority);
    virtual bool GetSource(CSound* sound, CBaseSoundChannel*& channel);
    virtual bool IsSourceFrozen(CSound* sound);
    virtual void SourceUnFrozen(CSound* sound);
    virtual bool DeleteSound(CSound* sound);
    virtual void SetSoundPrioritet(CSound* sound, int priority);
    virtual void SetFrozenSound(CSound* sound);

    // Each waits without limit, whatever time-out it is given, and answers true.
    virtual bool LockUpdateSound(unsigned long timeout);
    virtual void UnlockUpdateSound();
    virtual bool LockSource(unsigned long timeout);
    virtual void UnlockSource();

    virtual void AddSoundForUpdate(CSound* sound);
    virtual void DeleteSoundForUpdate(CSound* sound);

    // Binds a sound to this system with its file; Unbind forgets it. The system unbinds the sounds still bound
    // when it goes, so that none keeps pointing at it.
    void BindSound(CSound* sound, const std::wstring& path, bool streamed);
    void UnbindSound(CSound* sound);
    // The slot that holds the sound, or -1 (under the source mutex).
    int FindSlot(CSound* sound);
    // Destroys the channels and empties the slots.
    virtual void DestroySources();

    int m_iRef = 0;
    bool m_bInitFailed = false;
    std::vector<SSoundSource> m_sources;
    std::vector<CSound*> m_soundsForUpdate;
    qorcore::CMutex m_sourceMutex;
    qorcore::CMutex m_updateMutex;
    std::vector<float> m_typeVolumes;
    std::atomic<bool> m_bFrozen{false};
    std::atomic<bool> m_bFrozenVolume{false};
    std::atomic<float> m_fMasterVolume{1.0f};
    std::atomic<bool> m_bInit{false};
    std::atomic<int> m_iCountOpenStream{0};
    std::atomic<bool> m_bErrorFindFreeChanel{true};
    // Guarded by the update mutex.
    std::vector<CSound*> m_boundSounds;

private:
    void ReleaseAll();
};

// The current system of the sound thread. Tests use them to hold the thread still.
void StartSoundWorkLoop(CBaseSoundSystem* system);
void StopSoundWorkLoop(CBaseSoundSystem* system);
bool IsSoundWorkLoopRunning();

} // namespace qorsound
