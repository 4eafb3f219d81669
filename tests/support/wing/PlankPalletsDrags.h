#pragma once
// The plank pallets played as a player plays them, through either side of the scene fixture: a plank taken where a
// press takes it and dragged so that its first foot ends on a point, then frames until the slides end; a stage solved
// so, plank by plank in the list's order. Shared by the headless and the GL tests.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "minigames/Level_e8B4_mg.h"
#include "objects/TriangleObject3D.h"
#include "support/DemoSceneFixture.h"

namespace pallets
{

inline const wchar_t* const kScene = L"e8back_4_mg.xml";

inline CLevel_e8B4_mg* Board()
{
    return dynamic_cast<CLevel_e8B4_mg*>(qortest::CDemoSceneDriver::Scene(kScene));
}

// A point of the plank's board where a press takes it: the first plank of the list (loose ones before placed ones)
// that picks the point is this one.
inline qorgame::Vec3f GrabPoint(const std::shared_ptr<CLevel_e8B4_mg::Plank>& plank)
{
    CLevel_e8B4_mg::Pallet* pallet = Board()->GetPallet();
    const qorgame::Vec3f at = CLevel_e8B4_mg::PlankPosition(*plank);
    const bool loose = plank->m_Slot == -1;
    for (int32_t step = 0; step < 4 * plank->m_Width; ++step)
    {
        const qorgame::Vec3f p(at.x + 18.0f * static_cast<float>(step) * 0.85f, 0.0f, at.z);
        for (const auto& other : pallet->m_Planks)
        {
            if ((other->m_Slot == -1) != loose || !other->m_PickMesh || !other->m_PickMesh->PickOrthoPointY(p, 0))
            {
                continue;
            }
            if (other == plank)
            {
                return p;
            }
            break;
        }
    }
    ADD_FAILURE() << "no point takes the plank";
    return at;
}

// The plank taken where it shows and dragged so that its first foot ends at `to`; frames until the slides end.
inline void DragPlankTo(qortest::CDemoSceneDriver& driver, const std::shared_ptr<CLevel_e8B4_mg::Plank>& plank,
                        const qorgame::Vec3f& to)
{
    const qorgame::Vec3f grab = GrabPoint(plank);
    const qorgame::Vec3f at = CLevel_e8B4_mg::PlankPosition(*plank);
    const qorgame::Vec3f drop(grab.x + to.x - at.x, 0.0f, grab.z + to.z - at.z);
    driver.Drag(driver.ScenePoint(kScene, grab), driver.ScenePoint(kScene, drop), 6);
    driver.RunUntil(60, [] { return !Board()->IsSliding(); });
}

// Every plank of the stage dragged onto its cell in the solution, in the list's order at the start.
inline void SolveStage(qortest::CDemoSceneDriver& driver)
{
    CLevel_e8B4_mg* board = Board();
    const std::vector<std::shared_ptr<CLevel_e8B4_mg::Plank>> planks = board->GetPallet()->m_Planks;
    const int32_t level = board->GetLevel();
    for (const auto& plank : planks)
    {
        const int32_t cell = SPlankPallets::kPlankTable[static_cast<size_t>(plank->m_iEntry)].target;
        DragPlankTo(driver, plank, board->GetSlots()[static_cast<size_t>(cell)]);
        EXPECT_EQ(plank->m_Slot, cell) << level << " " << plank->m_iEntry;
    }
}

// Frames until the next stage takes input.
inline void WaitForPlay(qortest::CDemoSceneDriver& driver)
{
    driver.RunUntil(80, [] { return Board()->IsPlaying() && !Board()->IsFadingIn(); });
    ASSERT_TRUE(Board()->IsPlaying());
}

} // namespace pallets
