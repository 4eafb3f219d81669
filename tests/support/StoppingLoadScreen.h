#pragma once
// A loading screen that counts its steps and stops the load at step `stopAt` (never when 0) as a close does: it
// aborts, so that step and every later one answer false and the screen says the load was stopped.

#include "app/BaseLoadProgress.h"

namespace qortest
{

class CStoppingLoadScreen : public CBaseLoadProgress
{
public:
    explicit CStoppingLoadScreen(int stopAt = 0) : stopAt(stopAt) {}
    bool Step() override
    {
        ++steps;
        if (stopAt != 0 && steps >= stopAt)
        {
            Abort();
        }
        return !IsStopped();
    }
    void RequestRefresh() override { ++refreshes; }

    int stopAt;
    int steps = 0;
    int refreshes = 0;
};

} // namespace qortest
