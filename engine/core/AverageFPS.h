#pragma once
// Running average of the frame rate over a window of frames, robust against single-frame spikes.

#include <vector>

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
    int GetWindowCount() const { return m_iCount; }

private:
    // Appends a sample to the window, the oldest leaving once it is full.
    void AddToWindow(int sample);

    static constexpr int kMaxPending = 4;

    int m_iWindowSize;
    int m_iAverage = 60;
    int m_iDefaultFPS = 60;
    // The window as a ring (its oldest at m_iOldest) with the sum of what it holds, so that a frame costs no walk.
    std::vector<int> m_Window;
    int m_iOldest = 0;
    int m_iCount = 0;
    long long m_lSum = 0;
    int m_arPending[kMaxPending] = {};
    int m_iPending = 0;
};

// The global instance, made on first call (window 30, average 60, default 60).
CAverageFPS* CGlobalAverageFPSGetInstance();
void GlobalAverageFPSDestroy();

} // namespace qorcore
