#pragma once
// One swap of the coin square clicked as a player clicks it, at the slots' zones: the first coin, the second, then
// frames until the coins have landed. Shared by the wing's solve and the square's tests.

#include "minigames/Level_e8B1_mg2.h"
#include "support/DemoSceneFixture.h"
#include "support/wing/CoinSquareSwaps.h"

namespace coinsquare
{

inline const wchar_t* const kScene = L"e8back_1_mg2.xml";

inline void PlaySwap(qortest::CDemoSceneDriver& driver, int32_t a, int32_t b)
{
    auto* square = dynamic_cast<CLevel_e8B1_mg2*>(qortest::CDemoSceneDriver::Scene(kScene));
    ASSERT_NE(square, nullptr) << "the factory made no coin square";
    driver.Click(driver.RecordPoint(kScene, CLevel_e8B1_mg2::SlotZoneName(a)));
    driver.Click(driver.RecordPoint(kScene, CLevel_e8B1_mg2::SlotZoneName(b)));
    driver.RunUntil(20, [&] { return !square->IsSwapping(); });
}

} // namespace coinsquare
