#pragma once
// One click of the butterflies: butterfly i (from 0) clicked where its zone stands now, then frames until its move
// and turn are over. Shared by the wing's solve and the butterflies' tests.

#include <string>

#include "minigames/Level_e8B7_mg.h"
#include "support/DemoSceneFixture.h"
#include "support/wing/ButterflySearch.h"

namespace butterflies
{

inline const wchar_t* const kScene = L"e8back_7_mg.xml";

inline void PlayClick(qortest::CDemoSceneDriver& driver, int32_t i)
{
    auto* board = dynamic_cast<CLevel_e8B7_mg*>(qortest::CDemoSceneDriver::Scene(kScene));
    ASSERT_NE(board, nullptr) << "the factory made no butterflies";
    driver.Click(driver.RecordPoint(kScene, L"t_babochka" + std::to_wstring(i + 1)));
    ASSERT_TRUE(driver.RunUntil(
        40, [&] { return !board->IsMoving() && !board->IsTurning() && !board->IsReloading() && !board->IsSkipping(); }))
        << "butterfly " << i;
}

} // namespace butterflies
