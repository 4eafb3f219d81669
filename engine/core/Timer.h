#pragma once
// High-resolution stopwatches over a monotonic counter.

#include <cstdint>

namespace qorcore
{

// The counter that every timer reads. Tests may replace it to drive time by hand; null restores the
// monotonic clock. Timers take the frequency when they are constructed.
using TimeCounterFunction = int64_t (*)();
void SetTimeCounter(TimeCounterFunction counter, int64_t ticksPerSecond);
int64_t ReadTimeCounter();
int64_t GetTimeCounterFrequency();

// While one lives, the counter read on its thread is the reading taken when it was made: the services updated in
// one go at the start of a frame see the same moment and the clock is read once for all of them. Other threads
// read the counter as usual; a hold made inside another keeps the outer reading.
class CTimeCounterHold
{
public:
    CTimeCounterHold();
    ~CTimeCounterHold();
    CTimeCounterHold(const CTimeCounterHold&) = delete;
    CTimeCounterHold& operator=(const CTimeCounterHold&) = delete;

private:
    int64_t m_Reading;
    const int64_t* m_pOuter;
};

class CBaseTimer
{
public:
    // Seconds since the last reading; the current counter becomes the last reading. Never negative.
    virtual double GetElapsedTime() = 0;
    // Seconds since the start reading; changes nothing.
    virtual double GetAbsoluteTime() = 0;
    // Start and last reading become the current counter.
    virtual void ZeroTimer() = 0;
    virtual ~CBaseTimer() = default;

protected:
    int64_t m_LastReading = 0;
    int64_t m_StartReading = 0;
};

class CTimerWinClassic : public CBaseTimer
{
public:
    CTimerWinClassic();
    double GetElapsedTime() override;
    double GetAbsoluteTime() override;
    void ZeroTimer() override;

private:
    double m_dSecondsPerTick;
};

} // namespace qorcore
