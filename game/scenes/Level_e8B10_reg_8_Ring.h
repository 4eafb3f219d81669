#pragma once
// One turning ring of region 8 of back 10 (the scene "e8back_10_reg_8.xml"): where it stands, how far it is dragged
// off that stand, where the player took hold of it, and the pieces it turns. The scene has three rings, held in a
// fixed array of these records; the scene class that plays them is not built yet (its factory row stays a plain
// scene), so only the record lives here. Main thread only.

#include <array>
#include <cstdint>
#include <vector>

namespace qorgame
{
class CBaseGeometryObject;
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

struct SLevel_e8B10_reg_8_Ring
{
    // Eighteen stands a turn, 20 degrees apart: the ring is drawn at (step + fraction) x 20 degrees.
    static constexpr int32_t kStepsPerTurn = 18;
    static constexpr float kStepDegrees = 20.0f;
    static constexpr size_t kRings = 3;

    // The stand, 0 to 17.
    int32_t step = 0;
    // The offset from the stand in steps: within -0.5 to 0.5 while dragged, eased back to 0 once let go.
    float fraction = 0.0f;
    // The ring's angle plus the cursor's polar angle about the rings' centre when taken, in (-pi, pi] radians.
    float grabAngle = 0.0f;
    // The player drags this ring.
    bool held = false;
    // The ring's model ("s_krug%i"); the scene owns it.
    qorgame::CStaticObject3D* model = nullptr;
    // The shadow pieces that turn with the ring (the scene's objects named "s_tenkrug..."); the scene owns them.
    std::vector<qorgame::CBaseGeometryObject*> shadows;
    // The ring's click mesh ("tm_e8b10r8krug%i"); the scene owns it.
    qorgame::CTriangleObject3D* clickTriangle = nullptr;
};

// The scene's three rings.
using Level_e8B10_reg_8_Rings = std::array<SLevel_e8B10_reg_8_Ring, SLevel_e8B10_reg_8_Ring::kRings>;
