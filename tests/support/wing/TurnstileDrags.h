#pragma once
// The turnstiles played as a player plays them, through either side of the scene fixture: a chip taken on its cell
// and dragged 40 units one way, then frames until its move (or bump) has ended. The wing's solve plays the stored moves
// so; shared with the headless and the GL tests.

#include <cstdint>

#include "support/wing/TurnstileSolution.h"
#include "minigames/Level_e8B25_mg.h"
#include "support/DemoSceneFixture.h"

namespace turnstiles
{

inline const wchar_t* const kScene = L"e8back_25_mg.xml";

inline CLevel_e8B25_mg* Board()
{
    return dynamic_cast<CLevel_e8B25_mg*>(qortest::CDemoSceneDriver::Scene(kScene));
}

// The screen point of a board point `units` from a cell's centre in that direction.
inline qortest::CDemoSceneDriver::Point CellOnScreen(qortest::CDemoSceneDriver& driver, int32_t cell,
                                                       int32_t direction = -1, float units = 0.0f)
{
    qorgame::Vec3f at = CLevel_e8B25_mg::CellCentre(cell);
    at.x += direction == STurnstileBoard::kRight ? units : direction == STurnstileBoard::kLeft ? -units : 0.0f;
    at.z += direction == STurnstileBoard::kUp ? units : direction == STurnstileBoard::kDown ? -units : 0.0f;
    return driver.ScenePoint(kScene, at);
}

// The chip on `cell` dragged 40 units that way; frames until its move has ended.
inline void DragMove(qortest::CDemoSceneDriver& driver, int32_t cell, int32_t direction)
{
    driver.Drag(CellOnScreen(driver, cell), CellOnScreen(driver, cell, direction, 40.0f), 4);
    driver.RunUntil(40, [] { return !Board()->IsMoving() && !Board()->IsDragging(); });
}

} // namespace turnstiles
