// The crystal beams of back 13 drawn on Mesa as the game draws them, inside the whole program: their door in the
// wing, the start arrangement with its beams lit, and the board solved (the clue taken, the four swaps of the
// forward order) during the closing pause, each written as a PNG and probed.

#include <gtest/gtest.h>

#include "minigames/Level_e8B13_mg.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The blue ring's colour and the glow's white core, in their pictures.
constexpr uint32_t kRingBlue = 0x5090FF;
constexpr uint32_t kGlowCore = 0xFFFFFF;
constexpr uint32_t kDoorGlow = 0xFFF4C0;

class CrystalBeamsGlTest : public qortest::DemoClassTest<CLevel_e8B13_mg, qortest::DemoSceneGlTest>
{
protected:
    CLevel_e8B13_mg* Crystals() { return Level(); }
    // The middle of the straight line between two places.
    Point Between(int32_t a, int32_t b)
    {
        const qorgame::Vec3f p = Crystals()->PlacePosition(a);
        const qorgame::Vec3f q = Crystals()->PlacePosition(b);
        return ScenePoint(SceneFile(), {(p.x + q.x) * 0.5f, 0.0f, (p.z + q.z) * 0.5f});
    }
};

} // namespace

TEST_F(CrystalBeamsGlTest, StartAndSolvedBoardsArePicturedAsTheGameDrawsThem)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    // The door in niche 31 (column 5, row 2) shows a glow in the middle of its ring.
    const qortest::SAppFrame wing = Picture("crystal-beams-door.png");
    EXPECT_TRUE(
        Near(Probe(wing, ScenePoint(qortest::demoscene::kWing, {-92.0f, 0.0f, 147.0f})), ProbeRgb(kDoorGlow), 30))
        << "the crystal beams' door";
    OpenDoor(SceneFile());
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B13_mg* crystals = Crystals();
    ASSERT_NE(crystals, nullptr);
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, 40.0f}));
    Frames(4);
    const qortest::SAppFrame start = Picture("crystal-beams-start.png");
    EXPECT_TRUE(Near(Probe(start, ScenePoint(SceneFile(), crystals->PlacePosition(0))), ProbeRgb(kGlowCore), 30))
        << "a glow on the first crystal";
    EXPECT_TRUE(Near(Probe(start, Between(0, 1)), ProbeRgb(kRingBlue), 40)) << "glows 0 and 1 joined in blue";
    EXPECT_FALSE(Near(Probe(start, Between(2, 3)), ProbeRgb(kRingBlue), 40)) << "glows 4 and 6 are not joined";

    // The wing's scripted solve: the clue, then the forward order.
    Solve();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(crystals->GetBoard().IsSolved());
    ASSERT_TRUE(crystals->IsSolved()) << "the closing pause";
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, 40.0f}));
    Frames(2);
    const qortest::SAppFrame solved = Picture("crystal-beams-solved.png");
    for (int32_t place = 0; place < SCrystalBeamsBoard::kPlaces; ++place)
    {
        EXPECT_TRUE(Near(Probe(solved, Between(place, (place + 1) % 9)), ProbeRgb(kRingBlue), 40))
            << "the blue ring between places " << place << " and " << (place + 1) % 9;
    }
    WaitForScene(qortest::demoscene::kWing);
    ExpectNoErrors();
}
