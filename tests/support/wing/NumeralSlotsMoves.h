#pragma once
// The numeral slots of back 2 played as a player plays them, through either side of the scene fixture: a letter
// taken from its pile by a click and dropped into a slot by a second click, then frames until it has flown in; the
// slots spelt in order, each from its last place back to place 1 (a drop fills the highest free place first). Shared
// by the wing's solve and the numerals' tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "minigames/Level_e8B2_mg.h"
#include "support/DemoSceneFixture.h"

namespace numeralslots
{

inline const wchar_t* const kScene = L"e8back_2_mg.xml";
inline const wchar_t* const kPileZones[] = {L"tm_e8b2_mg_i", L"tm_e8b2_mg_a", L"tm_e8b2_mg_x"};

inline CLevel_e8B2_mg* Numerals()
{
    return dynamic_cast<CLevel_e8B2_mg*>(qortest::CDemoSceneDriver::Scene(kScene));
}

inline qortest::CDemoSceneDriver::Point PilePoint(qortest::CDemoSceneDriver& driver, int32_t pile)
{
    return driver.RecordPoint(kScene, kPileZones[pile]);
}

inline qortest::CDemoSceneDriver::Point SlotPoint(qortest::CDemoSceneDriver& driver, int32_t slot)
{
    return driver.RecordPoint(kScene, L"tm_e8b2_mg_" + std::to_wstring(slot));
}

inline bool Idle()
{
    CLevel_e8B2_mg* n = Numerals();
    return !n->IsFlyingIn() && !n->IsLifting() && !n->IsReturning() && !n->IsSkipping();
}

// A letter taken from the pile and dropped into the slot: two clicks and the fly-in.
inline void Fill(qortest::CDemoSceneDriver& driver, int32_t pile, int32_t slot)
{
    driver.Click(PilePoint(driver, pile));
    ASSERT_TRUE(Numerals()->IsDragging()) << "nothing taken from pile " << pile;
    driver.Click(SlotPoint(driver, slot));
    ASSERT_TRUE(driver.RunUntil(10, [] { return Idle(); })) << slot;
}

} // namespace numeralslots
