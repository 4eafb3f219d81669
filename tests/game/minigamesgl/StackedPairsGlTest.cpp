// The stacked pairs of back 17 drawn on Mesa as the game draws them, inside the whole program: their door in the wing,
// the start (the heap over the grass, wall piece 2 fallen on the ground) and the heap cleared by the greedy clicks
// (every wall piece on the ground under the front grass, the items flown off), each written as a PNG and probed.

#include <gtest/gtest.h>

#include "minigames/Level_e8B17_mg.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;
using Pairs17Gl = SStackedPairsBoard;

// The door's red disc, the stone's face, item kind 25's violet and a blade of the front grass in the pictures.
constexpr uint32_t kDoorRed = 0xD04030;
constexpr uint32_t kStoneFace = 0x9A9288;
constexpr uint32_t kKind25Violet = 0x9050C0;
constexpr uint32_t kGrassBlade = 0x3E7A2C;

class StackedPairsGlTest : public qortest::DemoClassTest<CLevel_e8B17_mg, qortest::DemoSceneGlTest>
{
protected:
    CLevel_e8B17_mg* Pairs() { return Level(); }
    // A point of a fallen wall piece's face, above the front grass's blades.
    Point FallenFace(int32_t wall)
    {
        qorgame::Vec3f at = Pairs()->GetElements()[Pairs17Gl::WallElement(wall)].flightEnd;
        at.x += 6.0f;
        at.z += 26.0f;
        return ScenePoint(SceneFile(), at);
    }
};

} // namespace

TEST_F(StackedPairsGlTest, StartAndClearedHeapsArePicturedAsTheGameDrawsThem)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    // The door in niche 33 (column 7, row 2) shows its red disc.
    const qortest::SAppFrame wing = Picture("stacked-pairs-door.png");
    EXPECT_TRUE(Near(Probe(wing, ScenePoint(qortest::demoscene::kWing, {80.0f, 0.0f, 148.0f})), ProbeRgb(kDoorRed), 30))
        << "the pairs' door";
    // The wing pictured before the row's door opens the class.
    Row().open(*this);
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B17_mg* pairs = Pairs();
    ASSERT_NE(pairs, nullptr);
    MoveTo(ScenePoint(SceneFile(), {600.0f, 0.0f, 340.0f}));
    Frames(4);
    const qortest::SAppFrame start = Picture("stacked-pairs-start.png");
    const int32_t top = Pairs17Gl::ItemElement(25, 2);
    EXPECT_TRUE(
        Near(Probe(start, ScenePoint(SceneFile(), pairs->GetElements()[top].flightStart)), ProbeRgb(kKind25Violet), 30))
        << "the last item drawn, on top of the heap";
    EXPECT_TRUE(Near(Probe(start, FallenFace(Pairs17Gl::kFallenAtStart)), ProbeRgb(kStoneFace), 30))
        << "wall piece 2 lies fallen at the start";
    EXPECT_FALSE(Near(Probe(start, FallenFace(1)), ProbeRgb(kStoneFace), 30)) << "wall piece 1 still in the heap";

    Solve();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(pairs->GetBoard().IsCleared());
    MoveTo(ScenePoint(SceneFile(), {600.0f, 0.0f, 340.0f}));
    Frames(2);
    const qortest::SAppFrame cleared = Picture("stacked-pairs-cleared.png");
    for (int32_t wall = 1; wall <= Pairs17Gl::kWallPieces; ++wall)
    {
        EXPECT_TRUE(Near(Probe(cleared, FallenFace(wall)), ProbeRgb(kStoneFace), 30)) << "wall piece " << wall;
    }
    // Wall piece 1 lies under the front grass: a blade of grass stands over its face.
    EXPECT_TRUE(Near(Probe(cleared, ScenePoint(SceneFile(), {-625.0f, 0.0f, -300.0f})), ProbeRgb(kGrassBlade), 30))
        << "the grass drawn over the fallen stone";
    EXPECT_FALSE(Near(Probe(cleared, ScenePoint(SceneFile(), pairs->GetElements()[top].flightStart)),
                      ProbeRgb(kKind25Violet), 30))
        << "the heap is gone";
    WaitForScene(qortest::demoscene::kWing);
    ExpectNoErrors();
}
