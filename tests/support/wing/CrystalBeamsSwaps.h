#pragma once
// The crystal beams of back 13 played as a player plays them, through either side of the scene fixture: two places
// clicked and the frames their swap takes; the forward order played so (the clue taken first when it is missing, then
// each place in turn given its own glow). Shared by the wing's solve and the headless and the GL tests.

#include <cstdint>
#include <functional>

#include "minigames/Level_e8B13_mg.h"
#include "support/DemoSceneFixture.h"

namespace crystalbeams
{

inline const wchar_t* const kScene = L"e8back_13_mg.xml";
inline const wchar_t* const kClueZone = L"e8b13mg_podskazka";

inline CLevel_e8B13_mg* Crystals()
{
    return dynamic_cast<CLevel_e8B13_mg*>(qortest::CDemoSceneDriver::Scene(kScene));
}

inline void SwapPlaces(qortest::CDemoSceneDriver& driver, int32_t a, int32_t b)
{
    CLevel_e8B13_mg* crystals = Crystals();
    ASSERT_NE(crystals, nullptr) << "the factory made no crystal beams";
    driver.Click(driver.ScenePoint(kScene, crystals->PlacePosition(a)));
    driver.Click(driver.ScenePoint(kScene, crystals->PlacePosition(b)));
    ASSERT_TRUE(driver.RunUntil(20, [&] { return !crystals->IsSwapping(); })) << a << " " << b;
}

// The clue clicked when it is not yet found; then, place by place, the place swapped with the one holding its glow
// (from the start the places 2 and 6, 3 and 4, 4 and 6, 5 and 8). `onStep`, when given, after each swap with its
// number. Stops at a fatal failure.
inline void SolveForward(qortest::CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep = {})
{
    CLevel_e8B13_mg* crystals = Crystals();
    ASSERT_NE(crystals, nullptr) << "the factory made no crystal beams";
    if (qortest::CDemoSceneDriver::Value(L"find", CLevel_e8B13_mg::kClueValue) != 3)
    {
        driver.Click(driver.RecordPoint(kScene, kClueZone));
    }
    size_t step = 0;
    for (int32_t place = 0; place < SCrystalBeamsBoard::kPlaces; ++place)
    {
        const int32_t holder = crystals->GetBoard().PlaceOf(place);
        if (holder == place)
        {
            continue;
        }
        SwapPlaces(driver, place, holder);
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

} // namespace crystalbeams
