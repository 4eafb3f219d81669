#pragma once
// The items sorted between the zones of back 32 played as a player plays them, through either side of the scene
// fixture: an item clicked where it lies, then a point of another zone below its items, and frames until the move
// has ended; every misplaced item moved so. Shared by the wing's solve and the headless and the GL tests.

#include <cstdint>
#include <functional>

#include "minigames/Level_e8B32_mg2.h"
#include "support/DemoSceneFixture.h"

namespace zonesort
{

inline const wchar_t* const kScene = L"e8back_32_mg2.xml";
inline const wchar_t* const kRoom = L"e8back_32.xml";

inline CLevel_e8B32_mg2* Board()
{
    return dynamic_cast<CLevel_e8B32_mg2*>(qortest::CDemoSceneDriver::Scene(kScene));
}

// The item's spot in that zone on the screen.
inline qortest::CDemoSceneDriver::Point ItemOnScreen(qortest::CDemoSceneDriver& driver, int32_t item, int32_t zone)
{
    return driver.ScenePoint(kScene, Board()->GetItems()[static_cast<size_t>(item)].spots[static_cast<size_t>(zone)]);
}

// A point of the zone below its items.
inline qortest::CDemoSceneDriver::Point ZoneOnScreen(qortest::CDemoSceneDriver& driver, int32_t zone)
{
    return driver.ScenePoint(kScene, {-440.0f + 440.0f * static_cast<float>(zone), 0.0f, -225.0f});
}

// The item clicked where it lies, then the zone; frames until the move has ended.
inline void MoveItem(qortest::CDemoSceneDriver& driver, int32_t item, int32_t zone)
{
    CLevel_e8B32_mg2* board = Board();
    driver.Click(ItemOnScreen(driver, item, board->GetBoard().zones[static_cast<size_t>(item)]));
    ASSERT_EQ(board->GetBoard().selected, item);
    driver.Click(ZoneOnScreen(driver, zone));
    driver.RunUntil(20, [&] { return !board->IsMoving(); });
    EXPECT_EQ(board->GetBoard().zones[static_cast<size_t>(item)], zone);
}

// Every item on the wrong side moved home, item 4 (a side item at home in zone 0) to zone 2 instead when `mixed`;
// `onStep`, when given, after each move with its number. Stops at a fatal failure.
inline void Solve(qortest::CDemoSceneDriver& driver, bool mixed, const std::function<void(size_t)>& onStep = {})
{
    size_t step = 0;
    for (int32_t item = 0; item < SZoneSortBoard::kItems; ++item)
    {
        if (!Board()->GetBoard().OnItsSide(item))
        {
            MoveItem(driver, item, mixed && item == 4 ? 2 : SZoneSortBoard::kHomeZones[static_cast<size_t>(item)]);
            if (onStep)
            {
                onStep(step);
            }
            ++step;
            if (::testing::Test::HasFatalFailure())
            {
                return;
            }
        }
    }
}

} // namespace zonesort
