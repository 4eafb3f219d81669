// The lizard trap of back 24 drawn on Mesa as the game draws it, inside the whole program: the start of level 1
// with its stones and the lizard on its cell, and the third catch with the cones set round the caught lizard and the
// three feathers in their slots, each written as a PNG and probed.

#include <gtest/gtest.h>

#include "support/wing/LizardTrapSearch.h"
#include "minigames/Level_e8B24_mg3.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The lizard's body, a stone's face, the floor, a slot's feather and an empty slot in the pictures.
constexpr uint32_t kBodyColour = 0x6E9A3C;
constexpr uint32_t kStoneColour = 0x6C665C;
constexpr uint32_t kFloorColour = 0x54442E;
constexpr uint32_t kSlotColour = 0xFFF4D0;
constexpr uint32_t kSlotEmpty = 0x1A140C;
constexpr float kSlots[] = {-616.0f, -564.0f, -519.0f};

class LizardTrapGlTest : public qortest::DemoClassTest<CLevel_e8B24_mg3, qortest::DemoSceneGlTest>
{
protected:
    Point At(float x, float z) { return ScenePoint(SceneFile(), {x, 0.0f, z}); }
    // The lizard's body beside the feather on its back (lying along x or z as the lizard faces).
    Point Body(const CLevel_e8B24_mg3& trap, bool across)
    {
        const qorgame::Vec3f centre = CLizardTrapBoard::CellCentre(trap.GetBoard().LizardCell());
        return across ? At(centre.x + 7.0f, centre.z) : At(centre.x, centre.z + 7.0f);
    }
    // A slot's feather, off its stem.
    Point Slot(float x) { return At(x + 5.0f, 260.0f); }
};

} // namespace

TEST_F(LizardTrapGlTest, StartAndTheThirdCatchArePicturedAsTheGameDrawsThem)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B24_mg3* trap = Level();
    ASSERT_NE(trap, nullptr);
    MoveTo(At(0.0f, -320.0f));
    Frames(4);
    const qortest::SAppFrame start = Picture("lizard-trap-start.png");
    EXPECT_TRUE(Near(Probe(start, Body(*trap, false)), ProbeRgb(kBodyColour), 40)) << "the lizard";
    // The stone on (0, 1) covers (0, 1) to (1, 2): its face left of its middle.
    const qorgame::Vec3f stone = CLizardTrapBoard::CellCentre({0, 1});
    EXPECT_TRUE(Near(Probe(start, At(stone.x + 30.0f, stone.z - 30.0f)), ProbeRgb(kStoneColour), 40)) << "a stone";
    for (const float x : kSlots)
    {
        EXPECT_TRUE(Near(Probe(start, Slot(x)), ProbeRgb(kSlotEmpty), 40)) << "an empty slot at " << x;
    }

    // The wing's scripted solve; the picture after its third catch, while its feather flies: the cones still round
    // the caught lizard, two feathers in place.
    const auto onStep = [&](size_t catches)
    {
        if (catches != 2)
        {
            return;
        }
        MoveTo(At(0.0f, -320.0f));
        Frames(4);
        const qortest::SAppFrame caught = Picture("lizard-trap-third-catch.png");
        EXPECT_TRUE(Near(Probe(caught, Body(*trap, true)), ProbeRgb(kBodyColour), 40)) << "the caught lizard";
        for (int32_t i = 0; i < 2; ++i)
        {
            EXPECT_TRUE(Near(Probe(caught, Slot(kSlots[i])), ProbeRgb(kSlotColour), 40)) << "slot " << i + 1;
        }
        EXPECT_TRUE(Near(Probe(caught, Slot(kSlots[2])), ProbeRgb(kSlotEmpty), 40)) << "slot 3 waits";
        int32_t standing = 0;
        for (int32_t c = 0; c < CLizardTrapBoard::kCones; ++c)
        {
            const SLizardElement& cone = trap->GetBoard().Cone(c);
            if (cone.turnsLeft > 0)
            {
                ++standing;
                const qorgame::Vec3f at = CLizardTrapBoard::CellCentre(cone.cell);
                EXPECT_FALSE(Near(Probe(caught, At(at.x, at.z - 20.0f)), ProbeRgb(kFloorColour), 30)) << "cone " << c;
            }
        }
        EXPECT_GE(standing, 1);
    };
    Solve(onStep);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil(120, [&] { return trap->GetProgress().m_Filled == 3; }));
    Frames(8);
    EXPECT_FLOAT_EQ(trap->GetProgress().m_Segments[2].m_Model->GetAlpha(), 1.0f);
    WaitForScene(qortest::demoscene::kWing);
    ExpectNoErrors();
}
