#pragma once
// The rope of back 41 over its eight slots without a scene: slots at the board's places, rollers of the board's
// types with bare bodies (no model) so that their spin can be read, and a rope without strip models. Used by the
// rope's tests and benchmark.

#include <array>
#include <initializer_list>
#include <memory>

#include "minigames/Level_e8B41_mg.h"
#include "minigames/RollerRope.h"
#include "objects/StaticObject3D.h"

namespace ropeboard
{

struct RopeBoard
{
    std::array<SRopeSlot, CLevel_e8B41_mg::kRollers> slots{};
    std::array<SRopeRoller, CLevel_e8B41_mg::kRollers> rollers{};
    std::array<std::unique_ptr<qorgame::CStaticObject3D>, CLevel_e8B41_mg::kRollers> bodies;
    CRope rope;

    RopeBoard()
    {
        for (size_t i = 0; i < slots.size(); ++i)
        {
            slots[i].m_position = CLevel_e8B41_mg::kSlotPositions[i];
            rollers[i].m_type = CLevel_e8B41_mg::kTypes[i];
            bodies[i] = std::make_unique<qorgame::CStaticObject3D>();
            bodies[i]->SetRender2D(false);
            rollers[i].m_body = bodies[i].get();
        }
        rope.SetSlots(slots.data());
    }
    // Roller k stands in slot k for each slot listed.
    void Fill(std::initializer_list<int> filled)
    {
        for (const int s : filled)
        {
            slots[static_cast<size_t>(s)].m_roller = &rollers[static_cast<size_t>(s)];
            bodies[static_cast<size_t>(s)]->SetPosition3D(slots[static_cast<size_t>(s)].m_position);
        }
    }
};

} // namespace ropeboard
