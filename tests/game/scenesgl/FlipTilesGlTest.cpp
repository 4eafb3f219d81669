// The flip tiles of back 13's hidden-object region 1 drawn on Mesa as the game draws them, inside the whole
// program: the region over its location at the start (every tile on its plain back), part-way through a turn, and
// solved (the octopus whole across the nine fronts), each written as a PNG and probed.

#include <gtest/gtest.h>

#include "scenes/Level_e8B13_hog_reg_1.h"
#include "saves/InfoPlayer.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

const wchar_t* const kTilesGlLocation = L"e8back_13_hog.xml";
// The plain back, the sea behind the octopus at a front's upper left, and the octopus's head.
constexpr uint32_t kPlate = 0xC8B080;
constexpr uint32_t kSea = 0x4A90B0;
constexpr uint32_t kHead = 0x8A3C9C;

class FlipTilesGlTest : public qortest::DemoClassTest<CLevel_e8B13_hog_reg_1, qortest::DemoSceneGlTest>
{
protected:
    CLevel_e8B13_hog_reg_1* Tiles() { return Level(); }
    // A point of a tile, offset from its centre in the region's plane.
    Point TileAt(int32_t tile, float dx, float dz)
    {
        qorgame::Vec3f at = Tiles()->GetTiles()[static_cast<size_t>(tile)].centre;
        at.x += dx;
        at.z += dz;
        return ScenePoint(SceneFile(), at);
    }
};

} // namespace

TEST_F(FlipTilesGlTest, BacksTurnToTheOctopusAsTheGameDrawsThem)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    // The win hands out the first collection item of all, whose tutorial pop-up would dim the solved picture.
    qorgame::GetCurrentPlayer().Difficulty.Tutor = false;
    ASSERT_EQ(Top(), SceneFile());
    CLevel_e8B13_hog_reg_1* tiles = Tiles();
    ASSERT_NE(tiles, nullptr);
    MoveTo(ScenePoint(SceneFile(), {380.0f, 0.0f, -220.0f}));
    Frames(2);
    const qortest::SAppFrame start = Picture("flip-tiles-start.png");
    for (int32_t tile : {0, 4, 8})
    {
        EXPECT_TRUE(Near(Probe(start, TileAt(tile, -20.0f, 0.0f)), ProbeRgb(kPlate), 30)) << "tile " << tile;
    }

    // The wing's scripted solve, whose first click turns the centre. Part-way through that turn its five tiles are
    // narrowed (the turn is about the scene's Z axis): the board shows through the outer part of the centre tile's
    // left half.
    Solve(
        [&](size_t i)
        {
            if (i == 0)
            {
                ASSERT_TRUE(RunUntil(20, [&] { return tiles->GetFlipProgress() >= 0.35f; }));
                ASSERT_TRUE(tiles->IsAnimating());
                const qortest::SAppFrame turning = Picture("flip-tiles-turning.png");
                EXPECT_FALSE(Near(Probe(turning, TileAt(4, -45.0f, 0.0f)), ProbeRgb(kPlate), 30))
                    << "the centre tile turns";
            }
        });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(tiles->IsWon());
    MoveTo(ScenePoint(SceneFile(), {380.0f, 0.0f, -220.0f}));
    Frames(2);
    const qortest::SAppFrame solved = Picture("flip-tiles-solved.png");
    EXPECT_TRUE(Near(Probe(solved, TileAt(0, -45.0f, 45.0f)), ProbeRgb(kSea), 40)) << "the sea at the upper left";
    EXPECT_TRUE(Near(Probe(solved, TileAt(4, 0.0f, 30.0f)), ProbeRgb(kHead), 40)) << "the head in the middle";
    WaitForScene(kTilesGlLocation);
    ExpectNoErrors();
}
