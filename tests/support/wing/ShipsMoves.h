#pragma once
// One drag of the ships' board in a direction, from the middle of the sea as a player drags it, then frames until the
// move shown has ended; the green ship taken from the panel's strip and placed on its mooring. Shared by the wing's
// solve and the ships' tests.

#include "minigames/Level_e8B5_mg.h"
#include "support/DemoSceneFixture.h"
#include "support/WingDoors.h"
#include "support/wing/ShipsDrags.h"

namespace shipsearch
{

inline const wchar_t* const kScene = L"e8back_5_mg.xml";
// The green ship, the wing's zone where it lies, and its mooring's zone in the scene (the "push" group's).
inline const wchar_t* const kItem = L"e8b5chastmg";
inline const wchar_t* const kWingItemZone = L"e8b5chastmg_zone";
inline const wchar_t* const kMooring = L"e8b5chastmg";

// Whether the strip gave the ship into the hand; the mooring clicked either way.
inline bool PlaceShip(qortest::CDemoSceneDriver& driver)
{
    const bool taken = qortest::TakeFromStrip(driver, kItem);
    driver.Click(driver.RecordPoint(kScene, kMooring));
    return taken;
}

inline void PlayDrag(qortest::CDemoSceneDriver& driver, int32_t direction)
{
    auto* ships = dynamic_cast<CLevel_e8B5_mg*>(qortest::CDemoSceneDriver::Scene(kScene));
    ASSERT_NE(ships, nullptr) << "the factory made no ships";
    const qorgame::Vec3f from(-40.0f, 0.0f, 0.0f);
    const qorgame::Vec3f to(from.x + kDragVectors[direction][0], 0.0f, from.z + kDragVectors[direction][1]);
    driver.Drag(driver.ScenePoint(kScene, from), driver.ScenePoint(kScene, to));
    driver.RunUntil(20, [&] { return !ships->IsAnimating(); });
}

} // namespace shipsearch
