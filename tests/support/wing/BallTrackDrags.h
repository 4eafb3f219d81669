#pragma once
// The ball track played as a player plays it, through either side of the scene fixture: a chip taken on its cell and
// dragged 60 units toward a side, then frames until its slide (and any roll it starts) has ended; a level's stored
// slides played so. Shared by the wing's solve and the headless and GL tests.

#include <gtest/gtest.h>

#include <cstdint>

#include "support/wing/BallTrackSlides.h"
#include "minigames/Level_e8B6_mg2.h"
#include "support/DemoSceneFixture.h"

namespace balltrack
{

inline const wchar_t* const kScene = L"e8back_6_mg2.xml";
inline const wchar_t* const kActive = L"active_mg2_e8b6mg2";

inline CLevel_e8B6_mg2* Track()
{
    return dynamic_cast<CLevel_e8B6_mg2*>(qortest::CDemoSceneDriver::Scene(kScene));
}

// The screen point `units` from a cell's centre toward a side (0 left, 1 up, 2 right, 3 down; -1 the centre).
inline qortest::CDemoSceneDriver::Point CellOnScreen(qortest::CDemoSceneDriver& driver, int32_t column, int32_t row,
                                                     int32_t side = -1, float units = 0.0f)
{
    qorgame::Vec3f at = SBallTrackBoard::CellCentre(column, row);
    at.x += side == SBallTrackBoard::kRight ? units : side == SBallTrackBoard::kLeft ? -units : 0.0f;
    at.z += side == SBallTrackBoard::kTop ? units : side == SBallTrackBoard::kBottom ? -units : 0.0f;
    return driver.ScenePoint(kScene, at);
}

// The chip on the cell dragged `units` toward the side; frames until nothing moves but a rolling ball.
inline void DragChip(qortest::CDemoSceneDriver& driver, int32_t column, int32_t row, int32_t side, float units = 60.0f)
{
    driver.Drag(CellOnScreen(driver, column, row), CellOnScreen(driver, column, row, side, units), 4);
    driver.RunUntil(40, [] { return !Track()->IsSliding() && !Track()->IsDragging(); });
}

// Frames until the entering ball has landed and the chips may be taken.
inline void WaitForBall(qortest::CDemoSceneDriver& driver)
{
    driver.RunUntil(40, [] { return Track() != nullptr && !Track()->IsBallEntering(); });
}

// The level's stored slides from `first` up to (not including) `last`.
inline void DragSlides(qortest::CDemoSceneDriver& driver, int32_t level, size_t first, size_t last)
{
    const std::vector<SSlide>& slides = kSlides[static_cast<size_t>(level)];
    for (size_t i = first; i < last && i < slides.size(); ++i)
    {
        DragChip(driver, slides[i].column, slides[i].row, slides[i].side);
    }
}

// Frames until the layout `level` is shown and settled, not yet finished.
inline void WaitForLevel(qortest::CDemoSceneDriver& driver, int32_t level)
{
    driver.RunUntil(120,
                    [level] { return Track() != nullptr && Track()->GetLevel() == level && !Track()->IsFinished(); });
    driver.WaitForScene(kScene);
    ASSERT_NE(Track(), nullptr);
    ASSERT_EQ(Track()->GetLevel(), level);
}

} // namespace balltrack
