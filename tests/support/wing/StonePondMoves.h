#pragma once
// The pond's kept throw list (the one the search finds; StonePondRulesTest keeps the two in step) and one throw
// clicked at its cell's scene point, then frames until the stone, the ripples and the floaters have come to rest.
// Shared by the wing's solve and the pond's tests.

#include <vector>

#include "minigames/Level_e8B21_mg.h"
#include "support/DemoSceneFixture.h"
#include "support/wing/StonePondSearch.h"

namespace stonepond
{

inline const wchar_t* const kScene = L"e8back_21_mg.xml";

inline const std::vector<SThrow> kThrows = {{12, 1}, {11, 0}, {10, 1}, {9, 4}, {9, 2}, {8, 2},
                                            {4, 5},  {6, 1},  {3, 0},  {3, 2}, {4, 3}};

inline void PlayThrow(qortest::CDemoSceneDriver& driver, const SThrow& t)
{
    auto* pond = dynamic_cast<CLevel_e8B21_mg*>(qortest::CDemoSceneDriver::Scene(kScene));
    ASSERT_NE(pond, nullptr) << "the factory made no pond";
    driver.Click(driver.ScenePoint(kScene, CLevel_e8B21_mg::CellCentre(t.column, t.row)));
    ASSERT_TRUE(driver.RunUntil(200, [&] { return !pond->IsBusy(); }))
        << "the throw at (" << t.column << ", " << t.row << ") did not come to rest";
}

} // namespace stonepond
