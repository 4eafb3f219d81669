#pragma once
// The flute of back 27 played as a player plays it, through either side of the scene fixture: a mouth clicked on its
// zone, then frames until its note is judged (the tile has lit and, for a wrong note, the row has faded). Shared by
// the wing's solve and the flute's tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "minigames/Level_e8B27_mg.h"
#include "support/DemoSceneFixture.h"

namespace flute
{

inline const wchar_t* const kScene = L"e8back_27_mg.xml";
// The mouths that light the tiles from left to right.
inline constexpr int32_t kRightOrder[] = {5, 7, 2, 3, 6, 4, 1};

inline CLevel_e8B27_mg* Flute()
{
    return dynamic_cast<CLevel_e8B27_mg*>(qortest::CDemoSceneDriver::Scene(kScene));
}

inline std::wstring MouthZone(int32_t mouth)
{
    return L"t_e8b37fleyta_eff" + std::to_wstring(mouth);
}

// The mouth clicked; frames until its note is judged.
inline void PlayNote(qortest::CDemoSceneDriver& driver, int32_t mouth)
{
    CLevel_e8B27_mg* flute = Flute();
    ASSERT_NE(flute, nullptr) << "the factory made no flute";
    driver.Click(driver.RecordPoint(kScene, MouthZone(mouth)));
    ASSERT_TRUE(driver.RunUntil(40, [flute] { return !flute->IsPending() && !flute->IsFading(); })) << mouth;
}

} // namespace flute
