// The light path of back 40 drawn on Mesa as the game draws it, inside the whole program: the start board with only
// its first cell lit, the board halfway with its gold rays and the swords that came out, and the solved board with
// every cell glowing red under its lights, each written as a PNG and probed.

#include <gtest/gtest.h>

#include <vector>

#include "minigames/Level_e8B40_mg.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"
#include "support/wing/LightPathMoves.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::SPixel;

class LightPathGlTest : public qortest::DemoClassTest<CLevel_e8B40_mg, qortest::DemoSceneGlTest>
{
protected:
    const CLevel_e8B40_mg::SCell& Cell(int32_t i) { return Level()->GetCells()[static_cast<size_t>(i)]; }
    // A point on a cell's stone, between its gem and its rim.
    Point Stone(int32_t i)
    {
        const qorgame::Vec3f at = Cell(i).GetCellPosition();
        return ScenePoint(SceneFile(), {at.x + 30.0f, 0.0f, at.z - 20.0f});
    }
    // The midpoint of the way between two cells.
    Point Between(int32_t a, int32_t b)
    {
        const qorgame::Vec3f p = Cell(a).GetCellPosition();
        const qorgame::Vec3f c = Cell(b).GetCellPosition();
        return ScenePoint(SceneFile(), {(p.x + c.x) / 2.0f, 0.0f, (p.z + c.z) / 2.0f});
    }
    static int Warmth(const SPixel& pixel) { return static_cast<int>(pixel.r) - static_cast<int>(pixel.b); }
    static int Sum(const SPixel& pixel) { return pixel.r + pixel.g + pixel.b; }
};

} // namespace

TEST_F(LightPathGlTest, TheStartTheRaysAndSwordsHalfwayAndTheSolvedBoardArePicturedAsTheGameDrawsThem)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B40_mg* board = Level();
    ASSERT_NE(board, nullptr);
    // Off the board, so that no cell is hovered.
    MoveTo(ScenePoint(SceneFile(), {620.0f, 0.0f, -340.0f}));
    Frames(8);
    const qortest::SAppFrame start = Picture("light-path-start.png");
    // The lit first cell glows warm and red; a cell far from it is its plain grey stone.
    const SPixel lit = Probe(start, Stone(0));
    const SPixel dark = Probe(start, Stone(14));
    EXPECT_GT(Warmth(lit), Warmth(dark) + 40) << "the lit cell's red glow";
    EXPECT_LT(Warmth(dark), 30) << "an unlit cell is grey";
    // No ray yet between cells 4 and 5.
    const SPixel emptyWay = Probe(start, Between(3, 4));

    // The wing's scripted solve, pictured halfway along: rays 0-1, 1-2, 2-3, 3-4, 4-9, 9-14, 14-13, 13-8 drawn; swords
    // 0, 2, 3, 5 out.
    Solve(
        [&](size_t i)
        {
            if (i != 7)
            {
                return;
            }
            MoveTo(ScenePoint(SceneFile(), {620.0f, 0.0f, -340.0f}));
            Frames(6);
            const qortest::SAppFrame halfway = Picture("light-path-halfway.png");
            const SPixel ray = Probe(halfway, Between(3, 4));
            EXPECT_GT(Sum(ray), Sum(emptyWay) + 150) << "the gold ray between cells 4 and 5";
            EXPECT_GT(Warmth(ray), 20) << "gold, not grey";
            // Sword 5's blade crosses the way from cell 10 down to cell 15 (links 24 and 25): steel, brighter
            // than the floor.
            const SPixel blade = Probe(halfway, ScenePoint(SceneFile(), {479.0f, 0.0f, -59.0f}));
            EXPECT_TRUE(Near(blade, qortest::ProbeRgb(0xB8BEC8), 50) || Near(blade, qortest::ProbeRgb(0xE8ECF2), 50))
                << "sword 6's blade";
        });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(board->IsFinished());
    Frames(3);
    const qortest::SAppFrame solved = Picture("light-path-solved.png");
    for (int32_t i = 0; i < SLightPathBoard::kCells; ++i)
    {
        EXPECT_GT(Warmth(Probe(solved, Stone(i))), Warmth(dark) + 25) << "cell " << i + 1 << " glows";
    }
    WaitForScene(qortest::demoscene::kWing);
    ExpectNoErrors();
}
