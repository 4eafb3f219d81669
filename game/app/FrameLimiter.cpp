#include "app/FrameLimiter.h"

#include <chrono>
#include <system_error>

#include "app/AppGlobals.h"
#include "core/DebugLog.h"

void FpsTickerThread()
{
    for (uint32_t interval = LimiterInterval.load(); interval != 0; interval = LimiterInterval.load())
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(interval));
        LimiterEvent->Set();
    }
}

void SetFpsLimit(uint32_t fps)
{
    LimiterTimer.ZeroTimer();
    LimiterInterval.store(fps != 0 ? 1000u / fps : 0u);
    if (LimiterInterval.load() == 0)
    {
        if (LimiterThread)
        {
            LimiterThread->join();
            LimiterThread.reset();
        }
        LimiterEvent.reset();
        return;
    }
    if (!LimiterEvent)
    {
        LimiterEvent = std::make_unique<CLimiterEvent>();
    }
    if (!LimiterThread)
    {
        try
        {
            LimiterThread.reset(new std::thread(&FpsTickerThread));
        }
        catch (const std::system_error&)
        {
            QOR_LOG_ERROR("", L"SetFpsLimit. The ticker thread could not be started; frames are not limited.");
            LimiterEvent.reset();
        }
    }
}
