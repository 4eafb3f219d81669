#pragma once
// A clip's clock: the time of the picture shown, moved by the frame time while playing. Written by the thread
// that drives the clip and read by the decoding thread, so every field is atomic.

#include <atomic>

namespace qorplatform
{

class CTheoraTimer
{
public:
    float getTime() const { return m_time.load(); }
    void setTime(float time) { m_time.store(time); }
    // Adds the step while playing.
    void update(float step)
    {
        if (!m_paused.load())
        {
            m_time.store(m_time.load() + step);
        }
    }
    void play() { m_paused.store(false); }
    void pause() { m_paused.store(true); }
    bool isPaused() const { return m_paused.load(); }
    // Paused at time 0.
    void stop()
    {
        m_paused.store(true);
        m_time.store(0.0f);
    }
    // Asks the clip to move to a time; the clip carries it out in its next seek step.
    void seek(float time)
    {
        m_seekTime.store(time);
        m_seekPending.store(true);
    }
    // True (and the time) once for each seek asked.
    bool takeSeek(float& time)
    {
        if (!m_seekPending.exchange(false))
        {
            return false;
        }
        time = m_seekTime.load();
        return true;
    }

private:
    std::atomic<float> m_time{0.0f};
    std::atomic<float> m_seekTime{0.0f};
    std::atomic<bool> m_paused{true};
    std::atomic<bool> m_seekPending{false};
};

} // namespace qorplatform
