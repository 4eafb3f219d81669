#pragma once
// One click of the flickering stars: star i (from 0) clicked at its position. Shared by the wing's solve and the
// stars' tests.

#include <cstdint>

#include "minigames/Level_e8B22_mg.h"
#include "support/DemoSceneFixture.h"
#include "support/wing/FlickerStarsSearch.h"

namespace flickerstars
{

inline const wchar_t* const kScene = L"e8back_22_mg.xml";

inline void PlayStar(qortest::CDemoSceneDriver& driver, int32_t star)
{
    auto* stars = dynamic_cast<CLevel_e8B22_mg*>(qortest::CDemoSceneDriver::Scene(kScene));
    ASSERT_NE(stars, nullptr) << "the factory made no stars";
    driver.Click(driver.ScenePoint(kScene, stars->GetStar(star).m_position));
}

} // namespace flickerstars
