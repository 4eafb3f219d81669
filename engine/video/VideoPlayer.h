#pragma once
// The video player: named Ogg Theora clips made through the kit from files found by the engine's files layer,
// their play state, fades, volumes and freezing, and the decode work (on the video worker when it runs, else on
// the main thread in Update). A clip has no sound track of its own; a named game sound plays with it.
//
// Main thread only, except the decode passes of the worker (VideoWorkerThread.h).
//
// Files shared with the worker: a clip's data source holds its own file object (its own stream or zip member
// handle, each with its own lock), so the worker's reads and seeks touch no state of another file. The files
// manager's list of open files is touched only by Open and Close, which the main thread calls (clip creation and
// removal); the manager guards that list with its own mutex anyway. The resources manager's lookups run at clip
// creation, on the main thread, never during a pass.

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "theora/TheoraClipManager.h"
#include "video/VideoClip.h"
#include "video/VideoWorkerThread.h"

namespace qorvideo
{

class CVideoPlayer
{
public:
    CVideoPlayer();
    CVideoPlayer(const CVideoPlayer&) = delete;
    CVideoPlayer& operator=(const CVideoPlayer&) = delete;
    virtual ~CVideoPlayer();

    // Release, then a kit manager with a 6-frame queue a clip and no audio output.
    virtual bool Init();
    // Always 0. First the clips' shown checks; then nothing while frozen; the worker's timers while it runs, else the
    // main-thread decode pass.
    virtual long Update(float frameTime);
    virtual void StartWorkLoop();
    virtual void StopWorkLoop();
    // Removes every clip and the kit manager; the worker thread is left as it is.
    virtual void Release();

    // A clip from a video file, stored under `name` (the file name when null); false for a taken name, no kit
    // manager, or a file the kit cannot read.
    bool createClip(const wchar_t* file, const wchar_t* name);
    // A clip with an alpha video (its first byte a pixel is the opacity); logs a warning on each failure.
    bool createAlphaClip(const wchar_t* file, const wchar_t* alphaFile, const wchar_t* name);
    void removeClip(const std::wstring& name);

    void Play(const std::wstring& name);
    void Play(const std::wstring& name, const std::wstring& sound);
    void Play(const std::wstring& name, float fadeTime);
    void Play(const std::wstring& name, float fadeTime, const std::wstring& sound);
    void PlayLoop(const std::wstring& name);
    void PlayLoop(const std::wstring& name, const std::wstring& sound);
    void PlayLoop(const std::wstring& name, float fadeTime);
    void PlayLoop(const std::wstring& name, float fadeTime, const std::wstring& sound);
    void Pause(const std::wstring& name);
    void UnPause(const std::wstring& name);
    void Stop(const std::wstring& name);
    void Stop(const std::wstring& name, float fadeTime);
    void SetVolume(const std::wstring& name, float volume);
    void SetIndexVolume(const std::wstring& name, int index);
    float GetVolume(const std::wstring& name);
    int getWidth(const std::wstring& name);
    int getHeight(const std::wstring& name);
    float getDuration(const std::wstring& name);
    float GetTimeToDisplay(const std::wstring& name);
    void SetTimeToDisplay(const std::wstring& name, float time) {}
    bool getClipRestarted(const std::wstring& name);
    bool getBufferState(const std::wstring& name);
    bool isStopped(const std::wstring& name);
    bool isPaused(const std::wstring& name);
    bool decodeFirstFrame(const std::wstring& name);
    void copyBuffer(const std::wstring& name, void* destination, int width, int height, int bytesPerPixel);
    // The clip's owner drew it this frame (CVideoClip::MarkShown); Update's check holds looping clips nobody draws.
    void MarkShown(const std::wstring& name);

    // The volume of a volume index for every clip of that index.
    void SetVolume(int index, float volume);
    void SetDefaultVolumeIndex(int index);
    int GetDefaultVolumeIndex() const { return m_iDefaultVolumeIndex; }
    float GetIndexVolumeValue(int index);
    size_t GetVolumeTableSize() const { return m_volumes.size(); }
    void Frozen();
    void UnFrozen();
    bool IsFrozen() const { return m_bFrozen; }

    CVideoClip* searchMap(const std::wstring& name);
    CVideoWorkerThread* GetWorker() { return m_pWorker.get(); }
    qorplatform::CTheoraClipManager* GetKitManager() { return m_pManager.get(); }
    size_t GetCountClips() const { return m_clips.size(); }

private:
    void inflateVolumeSoundVector(int index);
    // A kit clip of a file, or null.
    qorplatform::CTheoraClip* MakeKitClip(const wchar_t* file, int mode);
    void DestroyClip(CVideoClip* clip);
    void Start(const std::wstring& name, float fadeTime, const std::wstring& sound, bool loop);
    void MainThreadPass(float frameTime);

    std::unique_ptr<qorplatform::CTheoraClipManager> m_pManager;
    std::unique_ptr<CVideoWorkerThread> m_pWorker;
    std::map<std::u16string, std::unique_ptr<CVideoClip>> m_clips;
    bool m_bFrozen = false;
    std::vector<float> m_volumes;
    int m_iDefaultVolumeIndex = 1;
};

CVideoPlayer* CGlobalVideoSystemGetInstance();
void GlobalVideoSystemDestroy();

} // namespace qorvideo
