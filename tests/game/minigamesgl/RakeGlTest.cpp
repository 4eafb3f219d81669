// The rake and leaf piles of back 20 drawn on Mesa as the game draws it, inside the whole program: the start board
// with the rake over a free cell showing its arrows, a pile raked onto the cloth, and the board cleared by the kept
// strokes with every pile on the cloth, each written as a PNG and probed.

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"
#include "support/wing/RakePlay.h"

namespace
{

using qortest::Probe;
using qortest::SPixel;

class RakeGlTest : public qortest::DemoClassTest<CLevel_e8B20_mg, qortest::DemoSceneGlTest>
{
protected:
    Point Cell(int32_t x, int32_t y) { return rake::CellOnScreen(*this, x, y); }
    // A point of the cell off its centre, where a pile's picture is plain and the cloth's seam is not.
    Point CellSide(int32_t x, int32_t y)
    {
        const qorgame::Vec3f at = SRakeBoard::CellCentre(x, y);
        return ScenePoint(SceneFile(), {at.x - 14.0f, 0.0f, at.z + 4.0f});
    }
    // Above the board's top left corner, so that the rake covers nothing of the board.
    void RakeAway()
    {
        MoveTo(ScenePoint(SceneFile(), {-670.0f, 0.0f, 372.0f}));
        Frames(4);
    }
    static int Warmth(const SPixel& pixel) { return static_cast<int>(pixel.r) - static_cast<int>(pixel.b); }
    static int Sum(const SPixel& pixel) { return pixel.r + pixel.g + pixel.b; }
};

} // namespace

TEST_F(RakeGlTest, TheStartAPileOnTheClothAndTheClearedBoardArePicturedAsTheGameDrawsThem)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B20_mg* game = Level();
    ASSERT_NE(game, nullptr);
    // The rake over (7, 2): pile 2 above can go up, pile 3 on the left is blocked by the obstacle behind it.
    MoveTo(Cell(7, 2));
    Frames(8);
    const qortest::SAppFrame start = Picture("rake-start.png");
    const SPixel cloth = Probe(start, CellSide(6, 5));
    EXPECT_GT(Sum(cloth), 560) << "the pale cloth";
    const SPixel pile = Probe(start, CellSide(11, 4));
    EXPECT_GT(Warmth(pile), 60) << "pile 8's leaves";
    const SPixel earth = Probe(start, CellSide(12, 3));
    // The down arrow stands 62 units below the rake's cell in yellow over the bare earth; the left one, toward the
    // blocked pile 3, is not drawn over that pile.
    const qorgame::Vec3f at = SRakeBoard::CellCentre(7, 2);
    const SPixel down = Probe(start, ScenePoint(SceneFile(), {at.x, 0.0f, at.z - 58.0f}));
    EXPECT_GT(down.r, 150);
    EXPECT_GT(down.g, earth.g + 25) << "the down arrow's yellow";
    EXPECT_LT(down.b, 100);
    const SPixel left = Probe(start, ScenePoint(SceneFile(), {at.x - 58.0f, 0.0f, at.z}));
    EXPECT_LT(left.g, 130) << "no left arrow over pile 3's orange";

    // The wing's scripted solve; its first eleven strokes rake pile 5 onto the cloth, where it settles.
    Solve(
        [&](size_t i)
        {
            if (i != 10)
            {
                return;
            }
            RakeAway();
            Frames(10);
            const qortest::SAppFrame onCloth = Picture("rake-pile-on-cloth.png");
            const SPixel landed = Probe(onCloth, CellSide(6, 5));
            EXPECT_GT(Warmth(landed), 80) << "pile 5's red leaves on the cloth";
            EXPECT_LT(Sum(landed), Sum(cloth) - 150);
        });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(game->GetPiles().empty());
    RakeAway();
    Frames(4);
    const qortest::SAppFrame cleared = Picture("rake-cleared.png");
    const SPixel gone = Probe(cleared, CellSide(11, 4));
    EXPECT_LT(std::abs(Sum(gone) - Sum(earth)), 40) << "pile 8's cell is bare earth";
    EXPECT_GT(Warmth(Probe(cleared, CellSide(6, 5))), 60) << "the piles on the cloth";
    WaitForScene(qortest::demoscene::kWing);
    ExpectNoErrors();
}

// Over the top row the rake's handle reaches past the yard's picture: it is cut at the edge, so the black band of a
// screen taller than the picture stays black above it.
TEST_F(RakeGlTest, TheRakesHandleKeepsOffTheBandAboveTheYard)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    const qorgame::Vec3f at = SRakeBoard::CellCentre(3, 0);
    MoveTo(ScenePoint(SceneFile(), at));
    Frames(8);
    const qortest::SAppFrame top = Picture("rake-top-row.png");
    ASSERT_GT(top.fovY, 768.0f + 40.0f) << "the screen shows no band above the picture";
    const SPixel handle = Probe(top, ScenePoint(SceneFile(), {at.x, 0.0f, 370.0f}));
    const SPixel band = Probe(top, ScenePoint(SceneFile(), {at.x, 0.0f, 410.0f}));
    EXPECT_LT(Sum(band), 12) << "the handle drawn over the band";
    EXPECT_GT(Sum(handle), 12) << "the picture under the handle";
    ExpectNoErrors();
}
