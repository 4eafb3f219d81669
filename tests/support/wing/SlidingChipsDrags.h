#pragma once
// The sliding chips of back 35 played as a player plays them, through either side of the scene fixture: a chip
// dragged 40 units from its cell the way of a direction (past the 25 that start a slide, short of a second slide),
// then frames until its slide and any hop of the computer that follows are over; the kept move list played so.
// Shared by the wing's solve and the headless and the GL tests.

#include <cstdint>
#include <functional>

#include "minigames/Level_e8B35_mg2.h"
#include "support/DemoSceneFixture.h"
#include "support/wing/SlidingChipsSolution.h"

namespace slidingchips
{

inline const wchar_t* const kScene = L"e8back_35_mg2.xml";

inline CLevel_e8B35_mg2* Board()
{
    return dynamic_cast<CLevel_e8B35_mg2*>(qortest::CDemoSceneDriver::Scene(kScene));
}

inline void DragChip(qortest::CDemoSceneDriver& driver, int32_t chip, int32_t direction)
{
    CLevel_e8B35_mg2* board = Board();
    ASSERT_NE(board, nullptr) << "the factory made no sliding chips";
    const qorgame::Vec3f at = board->GetChip(chip).m_position;
    qorgame::Vec3f to = at;
    to.z += direction == SSlidingChipsBoard::kUp ? 40.0f : direction == SSlidingChipsBoard::kDown ? -40.0f : 0.0f;
    to.x += direction == SSlidingChipsBoard::kRight ? 40.0f : direction == SSlidingChipsBoard::kLeft ? -40.0f : 0.0f;
    driver.Drag(driver.ScenePoint(kScene, at), driver.ScenePoint(kScene, to));
    ASSERT_TRUE(driver.RunUntil(40, [&] { return !board->IsPlayerMoving() && !board->IsComputerMoving(); }))
        << "chip " << chip;
}

// The kept moves dragged in turn; `onStep`, when given, after each with its number. Stops at a fatal failure.
inline void PlaySolution(qortest::CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep = {})
{
    for (size_t i = 0; i < kSolution.size(); ++i)
    {
        DragChip(driver, kSolution[i].chip, kSolution[i].direction);
        if (onStep && !::testing::Test::HasFatalFailure())
        {
            onStep(i);
        }
        if (::testing::Test::HasFatalFailure())
        {
            return;
        }
    }
}

} // namespace slidingchips
