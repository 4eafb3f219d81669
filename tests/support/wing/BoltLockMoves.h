#pragma once
// One move of the bolt lock's search played as a player drags it, at the lock's own records: a bolt from its middle
// by its slots, a peg from its place to its other height. Shared by the wing's solve and the lock's tests.

#include "minigames/Level_e8B1_mg.h"
#include "support/DemoSceneFixture.h"
#include "support/wing/BoltLockSearch.h"

namespace boltlock
{

inline const wchar_t* const kScene = L"e8back_1_mg.xml";

inline void PlayMove(qortest::CDemoSceneDriver& driver, const SMove& move)
{
    auto* lock = dynamic_cast<CLevel_e8B1_mg*>(qortest::CDemoSceneDriver::Scene(kScene));
    ASSERT_NE(lock, nullptr) << "the factory made no bolt lock";
    const auto at = [&](float x, float z) { return driver.ScenePoint(kScene, qorgame::Vec3f(x, 0.0f, z)); };
    if (move.peg)
    {
        const qorgame::Vec3f from = lock->GetPeg(move.index).zone->GetPosition3D();
        const float to = lock->GetPeg(move.index).lowZ + (move.to != 0 ? CLevel_e8B1_mg::kPegLift : 0.0f);
        driver.Drag(at(from.x, from.z), at(from.x, to));
        return;
    }
    const qorgame::Vec3f from = lock->GetBolt(move.index).zone->GetPosition3D();
    const float dx = static_cast<float>(move.to - lock->GetBoard().positions[move.index]) * lock->GetSlotWidth();
    driver.Drag(at(from.x, from.z), at(from.x + dx, from.z));
}

} // namespace boltlock
