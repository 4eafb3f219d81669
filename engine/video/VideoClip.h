#pragma once
// One named clip of the video player: the kit's colour clip and optional alpha clip, the play state (stopped,
// paused, looping, frozen, fades), the current frames fetched for the texture copy, and the game sound that plays
// with the picture.
//
// Threads: the main thread calls everything; the video worker calls UpdateTimer's neighbours of a decode pass
// (UpdateSeek, decodeNextFrame, Update, IsStoppedTest and a stop that keeps the worker link). The play-state flags
// are atomic; the clip's mutex guards the current frame pointers and the reset at the end of a stop. The game sound
// layer is main-thread only, so sound requests made on another thread wait in the clip until the player's
// Update hands them over on the main thread.

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/Mutex.h"
#include "theora/TheoraClip.h"

namespace qorvideo
{

class CVideoWorkerThread;

class CVideoClip
{
public:
    explicit CVideoClip(int volumeIndex);
    CVideoClip(const CVideoClip&) = delete;
    CVideoClip& operator=(const CVideoClip&) = delete;
    // Stops (leaving the worker). The owner detaches and destroys the kit clips first.
    ~CVideoClip();

    // Stop (leaving the worker), attach, take the size from the colour clip, stop again.
    void SetPointerClip(qorplatform::CTheoraClip* clip);
    void SetPointerAlphaClip(qorplatform::CTheoraClip* clip, qorplatform::CTheoraClip* alphaClip);
    // Stop (leaving the worker), then detach and answer the kit clip; the caller owns it.
    qorplatform::CTheoraClip* GetPointerClip();
    qorplatform::CTheoraClip* GetPointerAlphaClip();
    bool HasAlphaClip() const { return m_pAlphaClip != nullptr; }
    // The attached colour kit clip, still owned by the player (for reading its state).
    qorplatform::CTheoraClip* PeekClip() const { return m_pClip.load(); }

    void SetSound(const std::wstring& name);
    const std::wstring& GetSound() const { return m_sSound; }

    void Play() { PlayPr(0.0f, false); }
    void Play(float fadeTime) { PlayPr(fadeTime, false); }
    void PlayLoop() { PlayPr(0.0f, true); }
    void PlayLoop(float fadeTime) { PlayPr(fadeTime, true); }
    // Stops at once, leaving the worker.
    void Stop() { StopPr(true); }
    // A fade-out when the time is above 0 (shortened to what is left of the clip), else Stop().
    void Stop(float fadeTime);
    // Stops without touching the worker's list (the worker calls this with its link already cleared).
    void StopKeepWorker() { StopPr(false); }
    void Pause();
    void UnPause();
    void Frozen();
    void UnFrozen();

    bool isStopped();
    bool isPaused() const { return m_bPaused.load(); }
    bool isFrozen() const { return m_bFrozen.load(); }
    bool isLoop() const { return m_bLoop.load(); }
    bool isFading() const { return m_bFading.load(); }
    float GetFadeTime() const { return m_fFadeTime.load(); }
    float GetFadeProgress() const { return m_fFadeProgress.load(); }
    float GetVolume() const { return m_fVolume.load(); }
    void SetVolume(float volume);
    // The volume of the clip's volume index (the player's table entry).
    void SetVolumeIndex(float indexVolume);
    float GetVolumeIndex() const { return m_fIndexVolume.load(); }
    void SetIndexVolume(int index) { m_iVolumeIndex.store(index); }
    int GetIndexVolume() const { return m_iVolumeIndex.load(); }
    float getDuration();
    int getWidth() const { return m_iWidth; }
    int getHeight() const { return m_iHeight; }
    bool getClipRestarted() const { return m_iRestarted.load() > 0; }
    bool getBufferState();
    float GetTimeToDisplay();

    // One frame time of the play state: the kit timer and the fade.
    void UpdateTimer(float frameTime);
    void UpdateSeek();
    // True when a free queue slot was filled.
    bool decodeNextFrame();
    // Fetches the current frames.
    void Update();
    // Shows the first frame, stopped.
    bool decodeFirstFrame();
    // Copies the current frame into a 32-bit image of width x height pixels (rows width x 4 bytes) and pops it.
    void copyBuffer(void* destination, int width, int height, int bytesPerPixel);

    CVideoWorkerThread* GetWorker() const { return m_pWorker.load(); }
    void SetWorker(CVideoWorkerThread* worker) { m_pWorker.store(worker); }

    // Hands the sound requests made off the main thread to the game sound layer (main thread).
    void FlushSoundRequests();

    // Whether anyone sees the picture. An owner that draws the clip reports each draw (MarkShown, main thread);
    // once it has, the player's once-a-frame check (CheckShown) holds a clip that went undrawn for two checks in a
    // row while it loops without a sound and without a fade: its timer stands and nothing is decoded or fetched,
    // as if paused, though it answers as playing. A clip that ends by itself or plays a sound is never held (a
    // caller may wait for its end, and its sound keeps its time); a clip no owner ever reported is never held.
    void MarkShown();
    void CheckShown();
    bool isHeld() const { return m_bHeld.load(); }

private:
    enum class ESoundOp
    {
        Stop,
        SetVolume,
        Play,
        Pause,
        UnPause,
    };
    struct SSoundRequest
    {
        ESoundOp op;
        std::wstring name;
        float value;
        bool flag;
    };

    void PlayPr(float fadeTime, bool loop);
    void StopPr(bool leaveWorker);
    void ApplyGain(float factor);
    // The kit clip is at the end of its stream and no ready frame waits.
    bool IsFinished();
    void Sound(ESoundOp op, float value, bool flag);
    void Sound(ESoundOp op, const std::wstring& name, float value, bool flag);

    std::atomic<qorplatform::CTheoraClip*> m_pClip{nullptr};
    std::atomic<qorplatform::CTheoraClip*> m_pAlphaClip{nullptr};
    int m_iWidth = 0;
    int m_iHeight = 0;
    std::atomic<bool> m_bStopped{true};
    std::atomic<bool> m_bPaused{false};
    std::atomic<bool> m_bLoop{false};
    std::atomic<float> m_fTimeToDisplay{0.0f};
    std::atomic<float> m_fIndexVolume{1.0f};
    std::atomic<float> m_fVolume{1.0f};
    std::atomic<int> m_iVolumeIndex;
    std::atomic<float> m_fFadeTime{0.0f};
    std::atomic<bool> m_bFadeIn{false};
    std::atomic<bool> m_bFading{false};
    std::atomic<float> m_fFadeProgress{0.0f};
    // Guarded by m_mutex.
    qorplatform::STheoraFrame* m_pCurrentFrame = nullptr;
    qorplatform::STheoraFrame* m_pCurrentAlphaFrame = nullptr;
    std::atomic<int> m_iRestarted{0};
    std::atomic<bool> m_bFrozen{false};
    std::wstring m_sSound;
    std::atomic<CVideoWorkerThread*> m_pWorker{nullptr};
    qorcore::CMutex m_mutex;
    std::thread::id m_mainThread;
    std::mutex m_soundLock;
    std::vector<SSoundRequest> m_soundRequests;
    // Written by the main thread; the worker reads m_bHeld.
    std::atomic<bool> m_bHeld{false};
    bool m_bShowReported = false;
    bool m_bShownSinceCheck = false;
    int m_iUnshownChecks = 0;
};

} // namespace qorvideo
