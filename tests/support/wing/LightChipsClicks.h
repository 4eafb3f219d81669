#pragma once
// The light chips played as a player plays them, through either side of the scene fixture: a chip clicked at its
// centre and the frames until its turn and the light's growth have ended, and the scramble undone chip by chip.
// Shared by the wing's solve and the headless and the GL tests.

#include <algorithm>
#include <cstdint>
#include <functional>

#include "minigames/Level_e8B36_mg.h"
#include "support/DemoSceneFixture.h"

namespace lightchips
{

inline const wchar_t* const kScene = L"e8back_36_mg.xml";
// The scrambled chips, each turned on until its lines match again.
inline constexpr int32_t kUndo[] = {6, 12, 11, 14, 24, 5, 8, 1, 3, 9, 22};

inline CLevel_e8B36_mg* Board()
{
    return dynamic_cast<CLevel_e8B36_mg*>(qortest::CDemoSceneDriver::Scene(kScene));
}

inline qortest::CDemoSceneDriver::Point ChipOnScreen(qortest::CDemoSceneDriver& driver, int32_t chip)
{
    return driver.ScenePoint(kScene, Board()->ChipCentre(chip));
}

inline bool Idle()
{
    return !Board()->IsTurning() && !Board()->IsGrowing();
}

// The chip clicked, then frames until nothing turns or grows.
inline void ClickChip(qortest::CDemoSceneDriver& driver, int32_t chip)
{
    driver.Click(ChipOnScreen(driver, chip));
    driver.RunUntil(20, [] { return Idle(); });
}

// The scramble's turns undone: each scrambled chip clicked until it has turned a full round; `onStep`, when given,
// after each click with its number. Stops at a fatal failure.
inline void UndoScramble(qortest::CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep = {})
{
    size_t step = 0;
    for (const int32_t chip : kUndo)
    {
        const auto turned = std::count(SLightChipsBoard::kScramble.begin(), SLightChipsBoard::kScramble.end(), chip);
        for (auto k = turned; k < 6; ++k)
        {
            ClickChip(driver, chip);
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

} // namespace lightchips
