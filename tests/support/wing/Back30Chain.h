#pragma once
// Back 30's hub and its chain of regions 7, 8 and 6 played as a player plays them, through either side of the scene
// fixture: the wing's door into the hub, a region opened from its pedestal's zone, its board solved with the mouse
// (region 7's chips by drags and select-clicks, region 8's chips clicked, region 6's chips pulled), and the frames
// until the region has closed and the hub, with the player back, has followed the win up. Shared by the wing's rows
// of the hub and its regions (tests/support/wing/WingScenesB.cpp) and the region tests, headless and GL.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/wing/IceSlideSolution.h"
#include "objects/MouseCursor.h"
#include "scenes/Level_e8B30_reg_6.h"
#include "scenes/Level_e8B30_reg_7.h"
#include "scenes/Level_e8B30_reg_8.h"
#include "support/DemoSceneFixture.h"
#include "support/WingDoors.h"

namespace back30
{

using Point = qortest::CDemoSceneDriver::Point;

inline const wchar_t* const kHub = L"e8back_30.xml";
inline const wchar_t* const kRegion7 = L"e8back_30_reg_7.xml";
inline const wchar_t* const kRegion8 = L"e8back_30_reg_8.xml";
inline const wchar_t* const kRegion6 = L"e8back_30_reg_6.xml";
inline const wchar_t* const kZone7 = L"e8b30_reg_7_zone";
inline const wchar_t* const kZone8 = L"e8b30_reg_8_zone";
inline const wchar_t* const kZone6 = L"e8b30_reg_6_zone";

// Region 7: each chip's start cell and solution cell (cell = row x 12 + column), dragged or else selected with a
// click and placed with a second. Chip 5 stays on the bottom row, where a dragged chip (50 below the cursor) would
// leave the drag area: clicked.
struct SRayChipMove
{
    int32_t chip;
    int32_t from;
    int32_t to;
    bool drag;
};
inline const std::vector<SRayChipMove> kRaySolution = {
    {0, 8, 0, true}, {1, 9, 4, false}, {2, 10, 36, true}, {3, 11, 41, false}, {4, 12, 46, true}, {5, 71, 67, false},
};
// Region 8: the triangles whose clicks light every chip from the start shuffle.
inline const std::vector<int32_t> kLightsSolution = {2, 4, 23, 28, 36};

inline CLevel_e8B30_reg_7* RayChips()
{
    return dynamic_cast<CLevel_e8B30_reg_7*>(qortest::CDemoSceneDriver::Scene(kRegion7));
}
inline CLevel_e8B30_reg_8* LinkedLights()
{
    return dynamic_cast<CLevel_e8B30_reg_8*>(qortest::CDemoSceneDriver::Scene(kRegion8));
}

// Into the wing and through the door into the hub; the tutor option off, since the first collection item of all
// opens the tutorial's pop-up, a menu window the fixture's shell does not register (fatal failures when not).
inline void EnterHub(qortest::CDemoSceneDriver& driver)
{
    driver.EnterWing();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    qorgame::GetCurrentPlayer().Difficulty.Tutor = false;
    driver.OpenDoor(kHub);
}

inline qortest::CDemoSceneDriver::Point RayCell(qortest::CDemoSceneDriver& driver, int32_t cell)
{
    return driver.RecordPoint(kRegion7, CScenePuzzleLevel::FormatName(L"t_kletka_%.2d", cell + 1));
}

// One chip of region 7 moved, then the frames until its move has ended.
inline void MoveRayChip(qortest::CDemoSceneDriver& driver, const SRayChipMove& move)
{
    if (move.drag)
    {
        driver.Drag(RayCell(driver, move.from), RayCell(driver, move.to));
    }
    else
    {
        driver.Click(RayCell(driver, move.from));
        EXPECT_TRUE(RayChips()->IsSelected()) << move.chip;
        driver.Click(RayCell(driver, move.to));
    }
    driver.RunUntil(30, [&] { return !RayChips()->IsMoving(); });
    EXPECT_FALSE(RayChips()->IsMoving());
    EXPECT_EQ(RayChips()->Board().CellOfChip(move.chip), move.to) << move.chip;
}

// Frames until the region has closed over the hub, then two more for the hub's follow-up.
inline void BackAtHub(qortest::CDemoSceneDriver& driver)
{
    driver.RunUntil(80, [&] { return driver.Top() == kHub; });
    ASSERT_EQ(driver.Top(), kHub) << "the region did not close";
    driver.Frames(2);
}

// A region of the chain opened from the hub's zone and solved by the wing's row of its class, which ends back at the
// hub once the hub has followed the win up (the next region of the chain opened).
inline void SolveFromHub(qortest::CDemoSceneDriver& driver, const wchar_t* zone, const wchar_t* region,
                         const wchar_t* className)
{
    ASSERT_EQ(driver.OpenRegion(kHub, zone), region);
    qortest::WingDoor(className).solve(driver, {});
}

inline void SolveRegion7(qortest::CDemoSceneDriver& driver)
{
    SolveFromHub(driver, kZone7, kRegion7, L"CLevel_e8B30_reg_7");
}

// A click on region 8's triangle, then the frames until every fade has settled.
inline void ClickLight(qortest::CDemoSceneDriver& driver, int32_t triangle)
{
    driver.Click(driver.RecordPoint(kRegion8, CScenePuzzleLevel::FormatName(L"t_kletka_%.2d", triangle)));
    driver.RunUntil(20, [&] { return !LinkedLights()->IsAnimating(); });
    EXPECT_FALSE(LinkedLights()->IsAnimating()) << triangle;
}

inline void SolveRegion8(qortest::CDemoSceneDriver& driver)
{
    SolveFromHub(driver, kZone8, kRegion8, L"CLevel_e8B30_reg_8");
}

inline CLevel_e8B30_reg_6* SlidingChips()
{
    return dynamic_cast<CLevel_e8B30_reg_6*>(qortest::CDemoSceneDriver::Scene(kRegion6));
}

inline qortest::CDemoSceneDriver::Point SlideCell(qortest::CDemoSceneDriver& driver, int32_t cell)
{
    return driver.RecordPoint(kRegion6, CScenePuzzleLevel::FormatName(L"t_kletka%.1d", cell + 1));
}

// The screen point `pixels` away from `at` in the pull direction (0 left, 1 up, 2 right, 3 down).
inline qortest::CDemoSceneDriver::Point PullPoint(qortest::CDemoSceneDriver::Point at, int32_t direction,
                                                  int32_t pixels)
{
    static constexpr int32_t kStep[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    return {at.first + kStep[direction][0] * pixels, at.second + kStep[direction][1] * pixels};
}

// The chip on the cell pressed, pulled 40 pixels in the direction and let go; then the frames until its slide has
// ended and the click gap.
inline void PullChip(qortest::CDemoSceneDriver& driver, int32_t cell, int32_t direction)
{
    const qortest::CDemoSceneDriver::Point at = SlideCell(driver, cell);
    driver.Press(at);
    driver.MoveTo(PullPoint(at, direction, 40));
    driver.Release();
    driver.RunUntil(60, [&] { return !SlidingChips()->IsMoving(); });
    EXPECT_FALSE(SlidingChips()->IsMoving()) << cell;
    driver.Frames(qortest::CDemoSceneDriver::kClickGap);
}

inline void SolveRegion6(qortest::CDemoSceneDriver& driver)
{
    SolveFromHub(driver, kZone6, kRegion6, L"CLevel_e8B30_reg_6");
}

} // namespace back30
