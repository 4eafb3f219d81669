#include "core/Timer.h"

#include <atomic>
#include <chrono>

#include "system/FrameCode.h"

namespace qorcore
{

namespace
{
QOR_FRAME_CODE int64_t SteadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::atomic<TimeCounterFunction> g_counter{&SteadyNanoseconds};
std::atomic<int64_t> g_frequency{1000000000};
// The reading of the innermost hold on this thread, null when none. Every clock reading looks here: the engine
// library is linked with the program, never loaded later, so the variable can live in the static TLS block
// and be reached without a lookup call.
__attribute__((tls_model("initial-exec"))) thread_local const int64_t* t_pHeldReading = nullptr;
} // namespace

QOR_FRAME_CODE CTimeCounterHold::CTimeCounterHold() : m_Reading(ReadTimeCounter()), m_pOuter(t_pHeldReading)
{
    if (m_pOuter == nullptr)
    {
        t_pHeldReading = &m_Reading;
    }
}

QOR_FRAME_CODE CTimeCounterHold::~CTimeCounterHold()
{
    if (m_pOuter == nullptr)
    {
        t_pHeldReading = nullptr;
    }
}

void SetTimeCounter(TimeCounterFunction counter, int64_t ticksPerSecond)
{
    if (counter == nullptr || ticksPerSecond <= 0)
    {
        g_counter.store(&SteadyNanoseconds);
        g_frequency.store(1000000000);
        return;
    }
    g_frequency.store(ticksPerSecond);
    g_counter.store(counter);
}

QOR_FRAME_CODE int64_t ReadTimeCounter()
{
    if (const int64_t* held = t_pHeldReading)
    {
        return *held;
    }
    return g_counter.load()();
}

int64_t GetTimeCounterFrequency()
{
    return g_frequency.load();
}

CTimerWinClassic::CTimerWinClassic() : m_dSecondsPerTick(1.0 / static_cast<double>(GetTimeCounterFrequency()))
{
    m_StartReading = m_LastReading = ReadTimeCounter();
}

QOR_FRAME_CODE double CTimerWinClassic::GetElapsedTime()
{
    int64_t now = ReadTimeCounter();
    int64_t delta = now - m_LastReading;
    m_LastReading = now;
    return delta > 0 ? static_cast<double>(delta) * m_dSecondsPerTick : 0.0;
}

QOR_FRAME_CODE double CTimerWinClassic::GetAbsoluteTime()
{
    int64_t delta = ReadTimeCounter() - m_StartReading;
    return delta > 0 ? static_cast<double>(delta) * m_dSecondsPerTick : 0.0;
}

void CTimerWinClassic::ZeroTimer()
{
    m_StartReading = m_LastReading = ReadTimeCounter();
}

} // namespace qorcore
