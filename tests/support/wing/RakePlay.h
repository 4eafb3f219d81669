#pragma once
// The rake played as a player plays it, through either side of the scene fixture: the pointer released at a cell's
// centre, then frames until the stroke has ended. Shared by the wing's solve and the headless and the GL tests.

#include <cstdint>
#include <functional>

#include "minigames/Level_e8B20_mg.h"
#include "support/DemoSceneFixture.h"
#include "support/wing/RakeSolution.h"

namespace rake
{

inline const wchar_t* const kScene = L"e8back_20_mg.xml";
// The demo's own value that the door sets (the class reads none).
inline const wchar_t* const kValue = L"active_mg_e8b20mg";

inline CLevel_e8B20_mg* Scene()
{
    return dynamic_cast<CLevel_e8B20_mg*>(qortest::CDemoSceneDriver::Scene(kScene));
}

inline qortest::CDemoSceneDriver::Point CellOnScreen(qortest::CDemoSceneDriver& driver, int32_t x, int32_t y)
{
    return driver.ScenePoint(kScene, SRakeBoard::CellCentre(x, y));
}

// Frames until the stroke has ended.
inline void Settle(qortest::CDemoSceneDriver& driver)
{
    driver.RunUntil(40, [] { return !Scene()->IsPushing(); });
}

inline void Stroke(qortest::CDemoSceneDriver& driver, int32_t x, int32_t y)
{
    driver.Click(CellOnScreen(driver, x, y));
    Settle(driver);
}

// The kept solution's strokes [first, last); `onStep`, when given, after each with its number. Stops at a fatal
// failure.
inline void Strokes(qortest::CDemoSceneDriver& driver, size_t first, size_t last,
                    const std::function<void(size_t)>& onStep = {})
{
    for (size_t i = first; i < last && i < kRakeSolution.size(); ++i)
    {
        Stroke(driver, kRakeSolution[i].x, kRakeSolution[i].y);
        if (onStep)
        {
            onStep(i);
        }
        if (::testing::Test::HasFatalFailure())
        {
            return;
        }
    }
}

} // namespace rake
