#pragma once
// The rings of back 37 played as a player plays them, through either side of the scene fixture: a ring clicked
// inside its zone and the frames until its flash and turn have ended, and the shuffle undone. Shared by the wing's
// solve and the headless and the GL tests.

#include <cstdint>
#include <functional>

#include "minigames/Level_e8B37_mg.h"
#include "objects/StaticObject3D.h"
#include "support/DemoSceneFixture.h"

namespace quarterrings
{

inline const wchar_t* const kScene = L"e8back_37_mg.xml";
// The rings (from 1) that undo the shuffle, each clicked three times.
inline constexpr int32_t kUndo[] = {2, 8, 6, 5, 4, 3, 1, 2, 5, 2, 1};

inline CLevel_e8B37_mg* Board()
{
    return dynamic_cast<CLevel_e8B37_mg*>(qortest::CDemoSceneDriver::Scene(kScene));
}

// A point of ring k's zone (from 1): beside its hub, inside the ring.
inline qortest::CDemoSceneDriver::Point RingOnScreen(qortest::CDemoSceneDriver& driver, int32_t k)
{
    qorgame::Vec3f at = Board()->GetRings()[static_cast<size_t>(k - 1)].centre->GetPosition3D();
    at.x += 24.0f;
    at.z += 24.0f;
    return driver.ScenePoint(kScene, at);
}

inline bool Idle()
{
    return !Board()->IsFlashing() && !Board()->IsTurning();
}

inline void ClickRing(qortest::CDemoSceneDriver& driver, int32_t k)
{
    driver.Click(RingOnScreen(driver, k));
    driver.RunUntil(20, [] { return Idle(); });
}

// The shuffle undone ring by ring; `onStep`, when given, after each click with its number. Stops at a fatal failure.
inline void UndoShuffle(qortest::CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep = {})
{
    size_t step = 0;
    for (const int32_t k : kUndo)
    {
        for (int32_t click = 0; click < 3; ++click)
        {
            ClickRing(driver, k);
            if (onStep)
            {
                onStep(step);
            }
            ++step;
            if (::testing::Test::HasFatalFailure())
            {
                return;
            }
        }
    }
}

} // namespace quarterrings
