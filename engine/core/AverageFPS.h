#pragma once
// Running average of the frame rate over a window of frames, robust against single-frame spikes.

#include <deque>

namespace qorcore
{

class CAverageFPS
{
public:
    explicit CAverageFPS(int windowSize = 30);

    void SetDefaultFPS(int fps);
    // Adds one frame of the given duration in seconds; a duration that is not positive is skipped.
    void PushTimeFrame(float duration);
    int GetAverageFPS() const { return m_iAverage; }
    float GetDeltaAverageFromDefault() const;

    int GetDefaultFPS() const { return m_iDefaultFPS; }
    int GetWindowCount() const { return static_cast<int>(m_Window.size()); }

private:
    int m_iWindowSize;
    int m_iAverage = 60;
    int m_iDefaultFPS = 60;
    std::deque<int> m_Window;
    std::deque<int> m_Pending;
};

// The global instance, made on first call (window 30, average 60, default 60).
CAverageFPS* CGlobalAverageFPSGetInstance();
void GlobalAverageFPSDestroy();

} // namespace qorcore
