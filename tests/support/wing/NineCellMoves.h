#pragma once
// The nine-cell board of back 9 played as a player plays it, through either side of the scene fixture: a cell
// clicked and frames until its piece has slid. Shared by the wing's solve and the board's tests.

#include <gtest/gtest.h>

#include <cstdint>

#include "minigames/Level_e8B9_mg.h"
#include "support/DemoSceneFixture.h"
#include "support/wing/NineCellSearch.h"

namespace ninecell
{

inline const wchar_t* const kScene = L"e8back_9_mg.xml";

inline CLevel_e8B9_mg* Nine()
{
    return dynamic_cast<CLevel_e8B9_mg*>(qortest::CDemoSceneDriver::Scene(kScene));
}

// The cell clicked at its middle; frames until the slide has ended.
inline void ClickCell(qortest::CDemoSceneDriver& driver, int32_t cell)
{
    CLevel_e8B9_mg* nine = Nine();
    ASSERT_NE(nine, nullptr) << "the factory made no nine-cell board";
    driver.Click(driver.ScenePoint(kScene, nine->CellPosition(cell)));
    ASSERT_TRUE(driver.RunUntil(10, [nine] { return !nine->IsMoving(); })) << cell;
}

} // namespace ninecell
