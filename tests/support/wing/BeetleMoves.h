#pragma once
// The beetle's programs and buttons as a player uses them: the shortest program of each platform (true a right
// turn; BeetleRulesTest finds them by search), a button clicked at its zone (the press has ended after the click's
// gap), and a program entered turn by turn. Shared by the wing's solve and the beetle's tests.

#include <cstdint>
#include <vector>

#include "minigames/Level_e8B23_mg.h"
#include "support/DemoSceneFixture.h"

namespace beetle
{

inline const wchar_t* const kScene = L"e8back_23_mg.xml";

inline const std::vector<bool> kLeftProgram = {true, false, false, false, true, true, false, false, true};
inline const std::vector<bool> kRightProgram = {false, true, true, true, true, true, true, false};

// `button` is CLevel_e8B23_mg's kLeftButton, kRightButton or kLaunchButton.
inline void PressButton(qortest::CDemoSceneDriver& driver, int32_t button)
{
    static const wchar_t* const kZones[] = {L"tm_e8b23knopka_left", L"tm_e8b23knopka_right", L"tm_e8b23knopka_restart"};
    driver.Click(driver.RecordPoint(kScene, kZones[button]));
}

inline void EnterProgram(qortest::CDemoSceneDriver& driver, const std::vector<bool>& program)
{
    for (bool right : program)
    {
        PressButton(driver, right ? CLevel_e8B23_mg::kRightButton : CLevel_e8B23_mg::kLeftButton);
    }
}

} // namespace beetle
