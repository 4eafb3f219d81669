#pragma once
// One Theora clip of the kit: the Ogg container read from a data source (streams that are not Theora are
// skipped), frames decoded one at a time into the clip's frame queue and converted to the clip's output mode, a
// timer that decides which queued frame is current, looping, restart, seek and the link of an alpha clip (a
// second clip whose first byte a pixel is the opacity of the colour clip's pixel at the same time).
//
// Threads: a clip is decoded by one thread at a time (the video worker, or the main thread while no worker runs);
// the frame queue has its own mutex for the thread that shows frames; the flags read by both are atomic. Restart,
// seek and destruction must not run while another thread decodes the clip (the player takes the clip out of the
// worker's list first).

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "theora/TheoraDataSource.h"
#include "theora/TheoraFrameQueue.h"
#include "theora/TheoraOutputMode.h"
#include "theora/TheoraTimer.h"

namespace qorplatform
{

class CTheoraClip
{
public:
    // Reads the headers of `source` (owned). Check IsValid afterwards: a source without a readable Theora stream
    // gives an invalid clip. `lowPerformance` (may be null, not owned) thins decoding while it reads true.
    CTheoraClip(std::unique_ptr<TheoraDataSource> source, int outputMode, int queueLength,
                const std::atomic<bool>* lowPerformance);
    CTheoraClip(const CTheoraClip&) = delete;
    CTheoraClip& operator=(const CTheoraClip&) = delete;
    ~CTheoraClip();

    bool IsValid() const { return m_bValid; }
    // Why the clip is invalid, for reports.
    const std::string& GetError() const { return m_error; }
    std::wstring GetName() const;

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    // Seconds from the first frame's start to the last frame's end.
    float getDuration() const { return m_duration; }
    float getFps() const { return m_fps; }
    int getOutputMode() const { return m_outputMode; }
    int getBytesPerPixel() const;

    CTheoraFrameQueue& getFrameQueue() { return *m_queue; }
    CTheoraTimer& getTimer() { return m_timer; }

    // Timer operations; a linked alpha clip follows.
    void updateTimer(float step);
    void play();
    void pause();
    void stop();
    bool isPaused() const { return m_timer.isPaused(); }
    float getTime() const { return m_timer.getTime(); }
    void seek(float time) { m_timer.seek(time); }

    // Back to time 0 with an empty queue, the end of the stream cleared and the thinning sum at 0. A non-null
    // `alpha` becomes linked (same queue length, no looping, follows this clip's timer operations).
    void restart(CTheoraClip* alpha);
    // Drops the link to the alpha clip.
    void unlinkAlpha() { m_pAlpha.store(nullptr); }
    CTheoraClip* getLinkedAlpha() const { return m_pAlpha.load(); }
    // Carries out a pending seek of the timer (this clip and the linked alpha clip).
    void updateSeek();

    // Decodes the next frame into a free slot: true when a frame was queued. Frames behind the timer and frames
    // thinned away are skipped; at the end of the stream a looping clip rewinds and counts an iteration.
    bool decodeNextFrame();
    // The current colour frame (and the linked alpha clip's frame of the same time), or false with both null.
    bool getCurrentFrames(STheoraFrame*& frame, STheoraFrame*& alphaFrame);
    // Frees the head frame and the linked alpha frames up to its time.
    void popFrame();

    bool isEndOfStream() const { return m_bEndOfStream.load(); }
    void setEndOfStream(bool value) { m_bEndOfStream.store(value); }
    bool isLooping() const { return m_bLooping.load(); }
    void setLooping(bool value) { m_bLooping.store(value); }
    bool isRestarted() const { return m_bRestarted.load(); }
    void setRestarted(bool value) { m_bRestarted.store(value); }
    float getAudioGain() const { return m_audioGain.load(); }
    void setAudioGain(float gain) { m_audioGain.store(gain); }

private:
    struct SDecoder;

    bool ReadHeaders();
    void MeasureDuration();
    // Feeds the next page of the source into the sync layer; false at the end of the data.
    bool FeedPage();
    // The next Theora data packet; false at the end of the stream (or when the data is broken beyond reading).
    bool NextPacket();
    void RewindStream();
    void Fail(const char* why);
    // Decodes (and, unless `skipPicture`, converts) the packet in hand into `frame`; false on a decode error.
    bool DecodePacket(STheoraFrame* frame, bool skipPicture);
    // Called on the alpha clip after the colour clip queued a frame of (time, iteration).
    void DecodeLinked(float time, unsigned iteration);
    // Drops the head frames older than (time, iteration) by more than the tolerance.
    void DropOlderThan(float time, unsigned iteration);
    float FrameTime(int64_t frameIndex) const;

    std::unique_ptr<TheoraDataSource> m_pSource;
    std::unique_ptr<SDecoder> m_pDecoder;
    std::unique_ptr<CTheoraFrameQueue> m_queue;
    CTheoraTimer m_timer;
    const std::atomic<bool>* m_pLowPerformance;
    // Written by the thread that starts and stops the clip, read by the decoding thread.
    std::atomic<CTheoraClip*> m_pAlpha{nullptr};
    std::string m_error;
    int m_outputMode;
    int m_width = 0;
    int m_height = 0;
    float m_fps = 0.0f;
    float m_frameInterval = 0.0f;
    float m_duration = 0.0f;
    bool m_bValid = false;
    // Decoding side (the decoding thread only).
    int64_t m_nextFrameIndex = 0;
    unsigned m_decodeIteration = 0;
    float m_thinning = 0.0f;
    // Showing side: the iteration of the timer's time and the time of the last popped frame.
    unsigned m_timerIteration = 0;
    float m_lastPoppedTime = -1.0f;
    unsigned m_lastReturnedIteration = 0;
    std::atomic<bool> m_bEndOfStream{false};
    std::atomic<bool> m_bLooping{false};
    std::atomic<bool> m_bRestarted{false};
    std::atomic<float> m_audioGain{1.0f};
};

} // namespace qorplatform
