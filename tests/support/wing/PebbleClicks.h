#pragma once
// The turning pebble board of back 35 played as a player plays it, through either side of the scene fixture: an
// arrow clicked where the scene draws it, then frames until the turn, the fall and the runs are over; the eight
// clicks that run every pebble home played so. Shared by the wing's solve and the headless and the GL tests.

#include <array>
#include <cstdint>
#include <functional>

#include "minigames/Level_e8B35_mg.h"
#include "support/DemoSceneFixture.h"

namespace pebbles
{

inline const wchar_t* const kScene = L"e8back_35_mg.xml";
// The arrows' zones, by CLevel_e8B35_mg's arrow numbers.
inline const wchar_t* const kArrowZones[] = {L"tm_e8b35strelka_left", L"tm_e8b35strelka_right"};
// Left, right, left, right, left, right, right, left: every pebble on its slot.
inline constexpr std::array<int32_t, 8> kClicks = {CLevel_e8B35_mg::kLeftArrow,  CLevel_e8B35_mg::kRightArrow,
                                                   CLevel_e8B35_mg::kLeftArrow,  CLevel_e8B35_mg::kRightArrow,
                                                   CLevel_e8B35_mg::kLeftArrow,  CLevel_e8B35_mg::kRightArrow,
                                                   CLevel_e8B35_mg::kRightArrow, CLevel_e8B35_mg::kLeftArrow};

inline CLevel_e8B35_mg* Board()
{
    return dynamic_cast<CLevel_e8B35_mg*>(qortest::CDemoSceneDriver::Scene(kScene));
}

inline bool Busy()
{
    CLevel_e8B35_mg* board = Board();
    return !board->AtRest() || board->IsTurnPending() || board->AnyPebbleMoving();
}

inline void ClickArrow(qortest::CDemoSceneDriver& driver, int32_t side)
{
    ASSERT_NE(Board(), nullptr) << "the factory made no pebble board";
    driver.Click(driver.RecordPoint(kScene, kArrowZones[side]));
    ASSERT_TRUE(driver.RunUntil(60, [] { return !Busy(); })) << "arrow " << side;
}

// The eight clicks; `onStep`, when given, after each with its number. Stops at a fatal failure.
inline void PlayClicks(qortest::CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep = {})
{
    for (size_t k = 0; k < kClicks.size(); ++k)
    {
        ClickArrow(driver, kClicks[k]);
        if (onStep && !::testing::Test::HasFatalFailure())
        {
            onStep(k);
        }
        if (::testing::Test::HasFatalFailure())
        {
            return;
        }
    }
}

} // namespace pebbles
