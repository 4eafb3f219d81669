#pragma once
// The footprints in the sand of back 28 played as a player plays them, through either side of the scene fixture: a
// move of the route (a direction and a number of cells) clicked at the cell it ends on, then frames until the figure
// has walked there. Shared by the wing's solve and the sand's tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>

#include "minigames/Level_e8B28_mg.h"
#include "support/DemoSceneFixture.h"

namespace footprints
{

using Move = std::pair<int32_t, int32_t>;

inline const wchar_t* const kScene = L"e8back_28_mg.xml";

inline CLevel_e8B28_mg* Field()
{
    return dynamic_cast<CLevel_e8B28_mg*>(qortest::CDemoSceneDriver::Scene(kScene));
}

// The cell the move's steps reach from `cell`; -1 when the walk leaves the field.
inline int32_t Walk(int32_t cell, const Move& move)
{
    for (int32_t i = 0; i < move.second && cell >= 0; ++i)
    {
        cell = CLevel_e8B28_mg::Neighbour(cell, move.first);
    }
    return cell;
}

inline qortest::CDemoSceneDriver::Point CellPoint(qortest::CDemoSceneDriver& driver, int32_t cell)
{
    return driver.ScenePoint(kScene, Field()->GetCells()[static_cast<size_t>(cell)].m_zone->GetPosition3D());
}

// The move clicked and walked to its end.
inline void Go(qortest::CDemoSceneDriver& driver, const Move& move)
{
    CLevel_e8B28_mg* field = Field();
    ASSERT_NE(field, nullptr) << "the factory made no sand field";
    const int32_t target = Walk(field->GetCurrentCell(), move);
    ASSERT_GE(target, 0);
    driver.Click(CellPoint(driver, target));
    ASSERT_TRUE(driver.RunUntil(200, [field] { return !field->IsWalking(); }));
    ASSERT_EQ(field->GetCurrentCell(), target);
}

// The route's moves from `first` to its end, `onStep` (when given) after each with the move's index.
inline void PlayRoute(qortest::CDemoSceneDriver& driver, size_t first, const std::function<void(size_t)>& onStep = {})
{
    for (size_t i = first; i < CLevel_e8B28_mg::kRoute.size(); ++i)
    {
        Go(driver, CLevel_e8B28_mg::kRoute[i]);
        if (::testing::Test::HasFatalFailure())
        {
            return;
        }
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

} // namespace footprints
