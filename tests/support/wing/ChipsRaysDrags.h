#pragma once
// The chips and rays played as a player plays them, through either side of the scene fixture: a chip taken where it
// stands and dragged to a track angle, left to slide, and an order in which every chip can be dropped at its home
// with no other chip crowding it there. Shared by the wing's solve and the headless and GL tests.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "minigames/Level_e8B24_mg.h"
#include "support/DemoSceneFixture.h"

namespace chipsrays
{

inline const wchar_t* const kScene = L"e8back_24_mg.xml";

inline CLevel_e8B24_mg* Board()
{
    return dynamic_cast<CLevel_e8B24_mg*>(qortest::CDemoSceneDriver::Scene(kScene));
}

inline qortest::CDemoSceneDriver::Point AngleOnScreen(qortest::CDemoSceneDriver& driver, float angle)
{
    return driver.ScenePoint(kScene, SChipsRaysTrack::PointAt(angle, Board()->GetCenter(), Board()->GetRadius()));
}

inline qortest::CDemoSceneDriver::Point ChipOnScreen(qortest::CDemoSceneDriver& driver, int32_t chip)
{
    return driver.ScenePoint(kScene, CLevel_e8B24_mg::ChipPosition(Board()->GetChips()[static_cast<size_t>(chip)]));
}

// The chip dragged from where it stands to the track's point of that angle, then frames until any slide has ended.
inline void DragChip(qortest::CDemoSceneDriver& driver, int32_t chip, float angle)
{
    driver.Drag(ChipOnScreen(driver, chip), AngleOnScreen(driver, angle));
    driver.RunUntil(20, [] { return !Board()->IsSnapping(); });
}

// Chips in an order that lets each be dropped at its home angle without sliding; empty when there is none.
inline std::vector<int32_t> HomeOrder(const CLevel_e8B24_mg& board)
{
    const std::vector<CLevel_e8B24_mg::SChip>& chips = board.GetChips();
    std::vector<float> at;
    for (const CLevel_e8B24_mg::SChip& chip : chips)
    {
        at.push_back(chip.m_angle);
    }
    std::vector<int32_t> order;
    std::vector<bool> done(at.size(), false);
    while (order.size() < at.size())
    {
        bool found = false;
        for (size_t i = 0; i < at.size() && !found; ++i)
        {
            if (done[i])
            {
                continue;
            }
            found = true;
            for (size_t j = 0; j < at.size(); ++j)
            {
                // A margin over the spacing, for the pointer's whole pixels.
                if (j != i && std::fabs(SChipsRaysTrack::Wrap(chips[i].m_homeAngle - at[j])) <=
                                  SChipsRaysTrack::kMinSpacing + 0.02f)
                {
                    found = false;
                }
            }
            if (found)
            {
                done[i] = true;
                at[i] = chips[i].m_homeAngle;
                order.push_back(static_cast<int32_t>(i));
            }
        }
        if (!found)
        {
            return {};
        }
    }
    return order;
}

} // namespace chipsrays
