#pragma once
// One press of the knobs board: its button clicked where the scene's record is, then frames until its part has
// turned. Shared by the wing's solve and the board's tests.

#include <cstdint>
#include <iterator>

#include "minigames/Level_e8B10_mg2.h"
#include "support/DemoSceneFixture.h"

namespace knobs
{

inline const wchar_t* const kScene = L"e8back_10_mg2.xml";
// The buttons' zones, in part order: cross 0, cross 1 (the arrow), circle 0, circle 1.
inline const wchar_t* const kButtons[] = {L"tm_krutilka3", L"tm_strelkaselect", L"tm_krutilka1", L"tm_krutilka2"};
// The presses that undo the scramble: both crosses back, then both circles.
inline constexpr int32_t kSolution[] = {0, 1, 2, 3};

inline void PlayPress(qortest::CDemoSceneDriver& driver, int32_t part)
{
    auto* board = dynamic_cast<CLevel_e8B10_mg2*>(qortest::CDemoSceneDriver::Scene(kScene));
    ASSERT_NE(board, nullptr) << "the factory made no knobs board";
    driver.Press(driver.RecordPoint(kScene, kButtons[part]));
    driver.Release();
    driver.RunUntil(40, [&] { return board->GetTurning() == nullptr; });
    driver.Frames(qortest::CDemoSceneDriver::kClickGap);
}

} // namespace knobs
