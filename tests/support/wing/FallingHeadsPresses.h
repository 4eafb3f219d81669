#pragma once
// The falling heads played as a player plays them, through either side of the scene fixture: a button's zone clicked,
// then frames until the shift, the drop and any reset have ended; a layout's shortest presses played so. Shared by the
// wing's solve and the headless and GL tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/wing/FallingHeadsSearch.h"
#include "minigames/Level_e8B6_mg.h"
#include "support/DemoSceneFixture.h"

namespace fallingheads
{

inline const wchar_t* const kScene = L"e8back_6_mg.xml";
inline const wchar_t* const kActive = L"active_mg_e8b6mg";

inline CLevel_e8B6_mg* Heads()
{
    return dynamic_cast<CLevel_e8B6_mg*>(qortest::CDemoSceneDriver::Scene(kScene));
}

inline bool Busy()
{
    CLevel_e8B6_mg* heads = Heads();
    return heads->IsShifting() || heads->IsDropping() || heads->IsResetting() || heads->IsSkipping();
}

// Button `button` (1 to 8) clicked on its zone; frames until nothing moves.
inline void PressButton(qortest::CDemoSceneDriver& driver, int32_t button)
{
    driver.Click(driver.RecordPoint(kScene, L"tm_e8b6mgs_knopka" + std::to_wstring(button)));
    driver.RunUntil(60, [] { return !Busy(); });
}

// The layout's shortest presses, then frames until the last drop has ended.
inline void SolveLayout(qortest::CDemoSceneDriver& driver, int32_t level)
{
    for (int32_t button : ShortestPresses(level))
    {
        PressButton(driver, button);
    }
}

// Frames until the layout `level` is shown and settled, not yet finished.
inline void WaitForLayout(qortest::CDemoSceneDriver& driver, int32_t level)
{
    driver.RunUntil(120, [level]
                    { return Heads() != nullptr && Heads()->GetBoard().level == level && !Heads()->IsFinished(); });
    driver.WaitForScene(kScene);
    ASSERT_NE(Heads(), nullptr);
    ASSERT_EQ(Heads()->GetBoard().level, level);
}

} // namespace fallingheads
