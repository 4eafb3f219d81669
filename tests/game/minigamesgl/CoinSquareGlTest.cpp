// The coin square of back 1 drawn on Mesa as the game draws it, inside the whole program: the start, a coin moved
// by a swap clicked with the pointer, the square solved by the fewest swaps with its glows and lights, and the
// wing's second door marked solved, each written as a PNG and probed.

#include <gtest/gtest.h>

#include "minigames/Level_e8B1_mg2.h"
#include "objects/TriangleObject3D.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"
#include "support/wing/CoinSquareMoves.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The coins' colours in their pictures.
constexpr uint32_t kCoinBlue = 0x3060D0;
constexpr uint32_t kCoinGreen = 0x30A040;
constexpr uint32_t kCoinYellow = 0xE0C020;

class CoinSquareGlTest : public qortest::DemoClassTest<CLevel_e8B1_mg2, qortest::DemoSceneGlTest>
{
protected:
    CLevel_e8B1_mg2* Square() { return Level(); }
    // A point of the coin on the slot left of its value's digits.
    Point CoinFace(int32_t slot)
    {
        const qorgame::Vec3f at = Square()->GetSlotZone(slot)->GetPosition3D();
        return ScenePoint(SceneFile(), qorgame::Vec3f(at.x - 18.0f, 0.0f, at.z));
    }
    // The pointer off the square, until the hover highlight has faded.
    void PointerAway()
    {
        MoveTo(ScenePoint(SceneFile(), qorgame::Vec3f(0.0f, 0.0f, -320.0f)));
        Frames(8);
    }
};

} // namespace

TEST_F(CoinSquareGlTest, StartASwapTheSolvedSquareAndTheMarkedDoorArePicturedAsTheGameDrawsThem)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Square(), nullptr);
    Frames(4);
    const qortest::SAppFrame start = Picture("coin-square-start.png");
    EXPECT_TRUE(Near(Probe(start, CoinFace(0)), ProbeRgb(kCoinBlue), 20)) << "blue 1 on slot 0";
    EXPECT_TRUE(Near(Probe(start, CoinFace(5)), ProbeRgb(kCoinGreen), 20)) << "green 1 on slot 5";

    coinsquare::PlaySwap(*this, 0, 5);
    PointerAway();
    const qortest::SAppFrame swapped = Picture("coin-square-swapped.png");
    EXPECT_TRUE(Near(Probe(swapped, CoinFace(0)), ProbeRgb(kCoinGreen), 20)) << "green 1 moved to slot 0";
    EXPECT_TRUE(Near(Probe(swapped, CoinFace(5)), ProbeRgb(kCoinBlue), 20)) << "blue 1 moved to slot 5";

    // The wing's scripted solve, from the square as the swap left it.
    Solve();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Square()->GetBoard().IsSolved());
    PointerAway();
    const qortest::SAppFrame solved = Picture("coin-square-solved.png");
    EXPECT_TRUE(Near(Probe(solved, CoinFace(5)), ProbeRgb(kCoinYellow), 24)) << "yellow 2 on slot 5";
    EXPECT_TRUE(Near(Probe(solved, CoinFace(12)), ProbeRgb(kCoinBlue), 24)) << "blue 25 in the middle";
    // The first row's light beside it, lit green (its halo, around a white middle).
    const qortest::SPixel light = Probe(solved, ScenePoint(SceneFile(), {-220.0f, 0.0f, 200.0f}));
    EXPECT_GT(light.g, light.r + 40) << "row 0's light";

    WaitForScene(qortest::demoscene::kWing);
    Frames(4);
    const qortest::SAppFrame wing = Picture("coin-square-door-solved.png");
    const qortest::SPixel mark = Probe(wing, ScenePoint(qortest::demoscene::kWing, {-438.0f, 0.0f, 334.0f}));
    EXPECT_GT(mark.g, mark.r + 40) << "the green solved mark on the door";
    EXPECT_GT(mark.g, mark.b + 40);
    ExpectNoErrors();
}
