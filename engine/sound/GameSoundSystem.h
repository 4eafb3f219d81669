#pragma once
// The game's named sounds: every sound that a sounds XML file defines, kept as a managed record per defining
// file, its platform CSound made on the first request. Play requests collect in a pending set that Update starts
// once a frame on the main thread, most important first and at most one start per channel. Names that no file
// defines are reported once each. Lists load from their XML or from a binary cache in the per-user folder
// "tempdata", which is written after a parse and trusted while it carries the XML's modification time.
//
// Main thread only; the sounds it starts are updated by the sound thread under the sound system's own locks.
// Messages go to the default log channel.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "files/BaseFile.h"
#include "sound/BaseInitParamSoundSystem.h"
#include "sound/SoundTypes.h"

namespace qorsound
{
class CSound;
}

namespace qorgame
{

class CGameSoundSystem
{
public:
    // Called once per record taken from an XML file or a cache.
    using LoadCallback = void (*)();

    struct SManagedSound
    {
        float fVolume = 1.0f;       // 0..1, XML "Volume"
        float fVolumeFactor = 1.0f; // set by SetVolume by name
        std::shared_ptr<qorsound::CSound> pSound;
        int iNumVolume = 0; // volume type, XML "NumVolume"
        int iPrioritet = 0; // XML "Prioritet"
        bool bCached = false;
        // True until the record names a real file (none of the three empty sounds).
        bool bPlaceholder = true;
        bool bStream = false; // from a "Stream" section
        bool bLoadFailed = false;
        bool bLoadAttempted = false;
        std::wstring sLoadFile; // the file with the extension ".ogg"
        std::wstring sFile;     // as written in the XML or the cache
        std::wstring sSource;   // full path of the XML file that defined the record
    };

    struct SPlayRequest
    {
        int iPrioritet = 0;
        std::shared_ptr<qorsound::CSound> pSound;
        float fVolume = 1.0f;
        float fFadeIn = 0.0f;
        bool bRestart = false;
        bool bLoop = false;
    };

    CGameSoundSystem();
    CGameSoundSystem(const CGameSoundSystem&) = delete;
    CGameSoundSystem& operator=(const CGameSoundSystem&) = delete;
    virtual ~CGameSoundSystem();

    // Forwarded to the platform sound singleton (made when missing).
    virtual bool Init(qorsound::CBaseInitParamSoundSystem* params);
    virtual void Frozen();
    virtual void UnFrozen();
    virtual void FrozenVolume();
    virtual void UnFrozenVolume();

    // The volume factor of a named sound (not clamped); applied at once to its sound as factor x own volume.
    virtual void SetVolume(const std::wstring& name, float volume);
    // A type volume of the platform system.
    virtual void SetVolume(int type, float volume);
    // Loads one sounds list by name, from a cache or its XML; false when its definitions are not available.
    // The per-user folder is the resources manager's save path; without one no per-user cache is used.
    virtual bool Load(const wchar_t* name, bool useCache, LoadCallback callback);
    // Drops the records that a list defined; `eraseEmpty` also drops names left without a record.
    virtual bool UnLoadByFileName(const wchar_t* name, bool eraseEmpty);
    virtual void ClearEmptyManagedSounds();
    virtual void Release();

    virtual bool LoadSound(const wchar_t* name, qorsound::CSound* sound, bool cached, bool stream);
    virtual bool CloneSound(qorsound::CSound* target, qorsound::CSound* source);

    // By name. The play operations queue a request for the next Update (false when the name, its sound or its
    // file is missing, or a request for that sound is already pending).
    virtual bool Play(const std::wstring& name, float fadeIn, bool restart);
    virtual bool PlayLoop(const std::wstring& name, float fadeIn, bool restart);
    virtual bool PlayP(const std::wstring& name, int priority, float fadeIn, bool restart);
    virtual bool PlayLoopP(const std::wstring& name, int priority, float fadeIn, bool restart);
    virtual void Stop(const std::wstring& name, float fadeOut);
    virtual bool Pause(const std::wstring& name);
    virtual bool UnPause(const std::wstring& name);
    // An ESource_State; SOURCE_NONE for an unknown name, SOURCE_STOP for a placeholder.
    virtual int IsState(const std::wstring& name);
    virtual bool IsLoop(const std::wstring& name);

    virtual bool IsErrorInitSystem();
    // Starts the pending requests (main thread, once a frame).
    virtual bool Update();
    virtual float GetTimeSoundPlay(const std::wstring& name);
    // Replaces the extension of the last path component by ".ogg" (appends it when there is none).
    virtual void TestSoundsFormat(std::wstring& name);
    virtual void StartWorkLoop();
    virtual void StopWorkLoop();
    virtual void AddLogInfoLoadFiles();

    // For tests.
    size_t GetCountPending() const { return m_pending.size(); }
    const std::vector<std::shared_ptr<SManagedSound>>* GetRecords(const std::wstring& name) const;

protected:
    virtual bool PlaySoundW(const std::shared_ptr<qorsound::CSound>& sound, float volume, float fadeIn, bool restart,
                            int priority, bool loop);
    virtual void AddLogErrorNotFindSound(const std::wstring& name, const wchar_t* context);
    virtual std::shared_ptr<SManagedSound> GetPointerSound(const std::wstring& name, const wchar_t* context,
                                                           bool flush);
    virtual bool SaveSoundsToBin(const std::wstring& xmlPath, const std::shared_ptr<qorfile::CBaseFile>& file);
    virtual bool LoadSoundsFromBin(const std::wstring& xmlPath, const std::shared_ptr<qorfile::CBaseFile>& file,
                                   LoadCallback callback);
    virtual bool LoadSoundsFromXml(const std::wstring& xmlPath, LoadCallback callback);
    virtual bool EraseSoundFromSetPlay(const std::shared_ptr<qorsound::CSound>& sound, bool playNow);

private:
    struct SByPriority
    {
        bool operator()(const SPlayRequest& a, const SPlayRequest& b) const { return a.iPrioritet < b.iPrioritet; }
    };

    // The platform system exists and its output works.
    bool IsPlatformReady();
    bool PlayNamed(const std::wstring& name, const wchar_t* context, bool usePriority, int priority, float fadeIn,
                   bool restart, bool loop);
    // Restarts (when asked) and starts one request; true when the sound started.
    bool StartRequest(const SPlayRequest& request);
    // Adds a record read from a cache: replaces the same source's record (moving it to the end) or appends.
    void InsertCachedRecord(const std::wstring& name, const std::shared_ptr<SManagedSound>& record);
    // Reads one cache; true when its records were taken.
    bool ReadCache(const std::wstring& cachePath, const std::wstring& xmlPath, bool useCache, LoadCallback callback);
    // Writes the cache of one XML into a file that replaces the old cache only when complete.
    bool WriteCache(const std::wstring& cachePath, const std::wstring& xmlPath);

    std::map<std::wstring, std::vector<std::shared_ptr<SManagedSound>>> m_sounds;
    std::set<std::wstring> m_reportedMissing;
    std::multiset<SPlayRequest, SByPriority> m_pending;
};

// The one game sound system, made on the first call.
CGameSoundSystem* CGlobalGameSoundSystemGetInstance();
// Whether it exists, without making it.
bool IsGlobalGameSoundSystemCreated();
void GlobalGameSoundSystemDestroy();

// Told every play the game asks for by name (Play, PlayLoop and their priority forms), whether or not a sound
// output exists to play it; the scene tests learn from it which sounds a scene played. The program installs none.
using GameSoundPlayObserver = void (*)(const std::wstring& name, bool loop);
// Installs the observer (null removes it).
void SetGameSoundPlayObserver(GameSoundPlayObserver observer);

} // namespace qorgame
