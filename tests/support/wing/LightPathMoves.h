#pragma once
// The light path played as a player plays it, through either side of the scene fixture: a cell clicked where it is
// drawn, then frames until its ray, its sword and any failure have ended. Shared by the wing's solve and the
// headless and the GL tests.

#include <cstdint>
#include <functional>
#include <vector>

#include "minigames/Level_e8B40_mg.h"
#include "support/DemoSceneFixture.h"

namespace lightpath
{

inline const wchar_t* const kScene = L"e8back_40_mg.xml";

inline CLevel_e8B40_mg* Scene()
{
    return dynamic_cast<CLevel_e8B40_mg*>(qortest::CDemoSceneDriver::Scene(kScene));
}

inline qortest::CDemoSceneDriver::Point CellOnScreen(qortest::CDemoSceneDriver& driver, int32_t cell)
{
    return driver.ScenePoint(kScene, Scene()->GetCells()[static_cast<size_t>(cell)].GetCellPosition());
}

// Frames until no ray grows, no sword moves and no failure runs.
inline void Settle(qortest::CDemoSceneDriver& driver)
{
    driver.RunUntil(40, []
                    { return !Scene()->IsRayGrowing() && !Scene()->IsSwordMoving() && !Scene()->IsFailing(); });
}

inline void ClickCell(qortest::CDemoSceneDriver& driver, int32_t cell)
{
    driver.Click(CellOnScreen(driver, cell));
    Settle(driver);
}

// The cells clicked in turn; `onStep`, when given, after each with its number. Stops at a fatal failure.
inline void ClickCells(qortest::CDemoSceneDriver& driver, const std::vector<int32_t>& cells,
                       const std::function<void(size_t)>& onStep = {})
{
    for (size_t i = 0; i < cells.size(); ++i)
    {
        ClickCell(driver, cells[i]);
        if (onStep)
        {
            onStep(i);
        }
        if (::testing::Test::HasFatalFailure())
        {
            return;
        }
    }
}

} // namespace lightpath
