#pragma once
// The ring buttons of back 15's hidden-object region 9 played as a player plays them: the loose button clicked into
// its socket, a ring's button pressed and its turn waited out. Shared by the wing's solve and the region's tests.

#include <cstdint>
#include <utility>

#include "scenes/Level_e8B15_hog_reg_9.h"
#include "support/DemoSceneFixture.h"

namespace ringbuttons
{

inline const wchar_t* const kRegion = L"e8back_15_hog_reg_9.xml";

inline CLevel_e8B15_hog_reg_9* Rings()
{
    return dynamic_cast<CLevel_e8B15_hog_reg_9*>(qortest::CDemoSceneDriver::Scene(kRegion));
}

inline qortest::CDemoSceneDriver::Point Button(qortest::CDemoSceneDriver& driver, int32_t number)
{
    return driver.RecordPoint(kRegion, CScenePuzzleLevel::FormatName(L"t_e8h15r9_buton_%.2d", number));
}

// The loose button clicked: the missing button placed.
inline void PlaceButton(qortest::CDemoSceneDriver& driver)
{
    driver.Click(driver.RecordPoint(kRegion, L"e8h15_button_zone"));
}

// Button `number` clicked, then frames until its press has ended (at most 2 s).
inline void Press(qortest::CDemoSceneDriver& driver, int32_t number)
{
    driver.Click(Button(driver, number));
    EXPECT_TRUE(driver.RunUntil(40, [] { return Rings() == nullptr || !Rings()->IsTurning(); }));
}

// The forward solution: ring 1 to 7, ring 2 to 6, ring 3 to 5 (button, presses).
inline constexpr std::pair<int32_t, int32_t> kForward[] = {{1, 7}, {2, 6}, {3, 5}};

} // namespace ringbuttons
