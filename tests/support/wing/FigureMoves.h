#pragma once
// The turning figures' moves as a player makes them: the closed shield clicked where it is drawn, and figure i (from
// 0) clicked at its zone, then frames until its turn is over. Shared by the wing's solve and the figures' tests.

#include <string>

#include "minigames/Level_e8B8_mg.h"
#include "support/DemoSceneFixture.h"

namespace figures
{

inline const wchar_t* const kScene = L"e8back_8_mg.xml";

inline void PlayShield(qortest::CDemoSceneDriver& driver)
{
    driver.Click(driver.RecordPoint(kScene, L"e8b8shit_close"));
}

inline void PlayTurn(qortest::CDemoSceneDriver& driver, int32_t i)
{
    auto* panel = dynamic_cast<CLevel_e8B8_mg*>(qortest::CDemoSceneDriver::Scene(kScene));
    ASSERT_NE(panel, nullptr) << "the factory made no figures";
    driver.Click(driver.RecordPoint(kScene, L"t_figura" + std::to_wstring(i + 1)));
    ASSERT_TRUE(driver.RunUntil(20, [&] { return panel->GetTurningIndex() < 0; })) << "figure " << i;
    ASSERT_FALSE(panel->GetPanel().figures[i].IsTurning());
}

} // namespace figures
