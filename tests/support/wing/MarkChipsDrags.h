#pragma once
// The chips on the marks played as a player plays them, through either side of the scene fixture: a chip pressed on
// its mark, dragged to another mark of its row or column and let go there, then frames until it has settled; the
// stored move list played so. Shared by the wing's solve and the headless and the GL tests.

#include <cstdint>
#include <functional>

#include "minigames/Level_e8B32_mg.h"
#include "support/DemoSceneFixture.h"
#include "support/wing/MarkChipsSolution.h"

namespace markchips
{

inline const wchar_t* const kScene = L"e8back_32_mg.xml";

inline CLevel_e8B32_mg* Board()
{
    return dynamic_cast<CLevel_e8B32_mg*>(qortest::CDemoSceneDriver::Scene(kScene));
}

inline qortest::CDemoSceneDriver::Point MarkOnScreen(qortest::CDemoSceneDriver& driver, int32_t mark)
{
    return driver.ScenePoint(kScene, Board()->MarkPosition(mark));
}

// The chip on `from` dragged onto `to`; frames until every chip is still.
inline void PlayMove(qortest::CDemoSceneDriver& driver, int32_t from, int32_t to)
{
    driver.Drag(MarkOnScreen(driver, from), MarkOnScreen(driver, to), 8);
    driver.RunUntil(40, [] { return Board()->IsSettled(); });
}

// The stored moves from `first` up to (not including) `last`; `onStep`, when given, after each with its number. Stops
// at a fatal failure or once the board is no longer shown.
inline void PlayMoves(qortest::CDemoSceneDriver& driver, size_t first, size_t last,
                      const std::function<void(size_t)>& onStep = {})
{
    for (size_t i = first; i < last && i < kSolution.size(); ++i)
    {
        PlayMove(driver, kSolution[i].from, kSolution[i].to);
        if (onStep)
        {
            onStep(i);
        }
        if (::testing::Test::HasFatalFailure() || driver.Shown() != kScene)
        {
            return;
        }
    }
}

} // namespace markchips
