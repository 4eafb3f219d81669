#pragma once
// The in-game panel's bonus-game window counting what the panel and the notices ask of it: its frames, its draws,
// its resets and its counter refreshes. Main thread only.

#include <cstdint>

#include "shell/GamePanelCompanions.h"

namespace qortest
{

class CRecordingBonusGame : public CGamePanelStandInBonusGame
{
public:
    int32_t Update(float, qorgame::CMouseCursor*) override
    {
        ++updates;
        return 0;
    }
    bool Render() override
    {
        ++draws;
        return true;
    }
    void Reset() override { ++resets; }
    void RefreshCounters() override { ++refreshes; }

    int updates = 0;
    int draws = 0;
    int resets = 0;
    int refreshes = 0;
};

} // namespace qortest
