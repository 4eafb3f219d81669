// The rings of back 37 drawn on Mesa as the game draws it, inside the whole program: the shuffled start with its
// parts on the rings' slots, and the solved board with every ring glowing and every part selected, each written as a
// PNG and probed.

#include <gtest/gtest.h>

#include "minigames/Level_e8B37_mg.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"
#include "support/wing/QuarterRingsClicks.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The ring's bronze, its full glow over it, and the parts' selection ring in the pictures.
constexpr uint32_t kRingColour = 0x9A7A48;
constexpr uint32_t kSelectColour = 0xFFE060;

class QuarterRingsGlTest : public qortest::DemoClassTest<CLevel_e8B37_mg, qortest::DemoSceneGlTest>
{
protected:
    // A point on ring k's circle (from 1), half-way between two slots.
    Point OnRing(int32_t k)
    {
        qorgame::Vec3f at = Level()->GetRings()[static_cast<size_t>(k - 1)].centre->GetPosition3D();
        at.x += 59.0f * 0.7071f;
        at.z += 59.0f * 0.7071f;
        return ScenePoint(SceneFile(), at);
    }
    // A point of part n's selection ring (from 1), right of its centre.
    Point SelectionOf(int32_t n)
    {
        qorgame::Vec3f at = Level()->GetParts()[static_cast<size_t>(n - 1)].model->GetPosition3D();
        at.x += 22.0f;
        return ScenePoint(SceneFile(), at);
    }
};

} // namespace

TEST_F(QuarterRingsGlTest, TheShuffledStartAndTheSolvedRingsArePicturedAsTheGameDrawsThem)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B37_mg* board = Level();
    ASSERT_NE(board, nullptr);
    MoveTo(ScenePoint(SceneFile(), {600.0f, 0.0f, -300.0f}));
    Frames(20);
    const qortest::SAppFrame start = Picture("quarter-rings-start.png");
    // Ring 10 is untouched by the shuffle and shows its bronze; ring 1's part 1 is out of place: no selection.
    EXPECT_TRUE(Near(Probe(start, OnRing(1)), ProbeRgb(kRingColour), 40)) << "ring 1";
    EXPECT_FALSE(Near(Probe(start, SelectionOf(1)), ProbeRgb(kSelectColour), 60)) << "part 1 out of place";

    Solve();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(board->GetBoard().current, SQuarterRingsBoard::kSolved);
    MoveTo(ScenePoint(SceneFile(), {600.0f, 0.0f, -300.0f}));
    Frames(14);
    const qortest::SAppFrame solved = Picture("quarter-rings-solved.png");
    for (int32_t n = 1; n <= SQuarterRingsBoard::kParts; ++n)
    {
        EXPECT_TRUE(Near(Probe(solved, SelectionOf(n)), ProbeRgb(kSelectColour), 50)) << "part " << n;
    }
    EXPECT_FALSE(Near(Probe(solved, OnRing(1)), ProbeRgb(kRingColour), 20)) << "ring 1 glows";
    WaitForScene(qortest::demoscene::kWing);
    ExpectNoErrors();
}
