// The carved figures of back 29 drawn on Mesa as the game draws them, inside the whole program: their door in the
// wing, the start with the ship on the first zone and the demon lying crooked, and the board solved after the
// stand-ups and seven placements, each written as a PNG and probed.

#include <gtest/gtest.h>

#include <iterator>

#include "minigames/Level_e8B29_mg.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"
#include "support/wing/FigurePlacementMoves.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The figures' colours in their pictures.
constexpr uint32_t kShipBlue = 0x3070D0;
constexpr uint32_t kDemonRed = 0xD03028;
constexpr uint32_t kCastleViolet = 0x8048B0;
constexpr uint32_t kColumnGrey = 0xB8B8B0;

class FigurePlacementGlTest : public qortest::DemoClassTest<CLevel_e8B29_mg, qortest::DemoSceneGlTest>
{
protected:
    CLevel_e8B29_mg* Figures() { return Level(); }
    // A point of a figure's body, (dx, dz) from its foot.
    Point Body(int32_t figure, float dx, float dz)
    {
        qorgame::Vec3f at = Figures()->FigurePosition(figure);
        at.x += dx;
        at.z += dz;
        return ScenePoint(SceneFile(), at);
    }
};

} // namespace

TEST_F(FigurePlacementGlTest, StartAndSolvedBoardsArePicturedAsTheGameDrawsThem)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    // The door in niche 28 (column 2, row 2) shows its ship.
    const qortest::SAppFrame wing = Picture("figure-board-door.png");
    EXPECT_TRUE(
        Near(Probe(wing, ScenePoint(qortest::demoscene::kWing, {-380.0f, 0.0f, 142.0f})), ProbeRgb(kShipBlue), 30))
        << "the figures' door";
    OpenDoor(SceneFile());
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B29_mg* figures = Figures();
    ASSERT_NE(figures, nullptr);
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, 330.0f}));
    Frames(4);
    const qortest::SAppFrame start = Picture("figure-board-start.png");
    EXPECT_TRUE(Near(Probe(start, Body(SFigurePlacementBoard::kShip, 0.0f, 16.0f)), ProbeRgb(kShipBlue), 30))
        << "the ship's hull on the first zone";
    // The crooked demon lies at its start point; its standing picture is hidden there.
    qorgame::Vec3f demon = CLevel_e8B29_mg::kStarts[SFigurePlacementBoard::kDemon];
    demon.z += 12.0f;
    EXPECT_TRUE(Near(Probe(start, ScenePoint(SceneFile(), demon)), ProbeRgb(kDemonRed), 30)) << "the lying demon";
    demon.z += 50.0f;
    EXPECT_FALSE(Near(Probe(start, ScenePoint(SceneFile(), demon)), ProbeRgb(kDemonRed), 30))
        << "no standing demon yet";

    // The wing's scripted solve: the crooked figures stood up, then every figure on its zone.
    const size_t standUps = std::size(carvedfigures::kStandUps);
    const auto onStep = [&](size_t i)
    {
        if (i >= standUps)
        {
            const int32_t figure = carvedfigures::kPlacements[i - standUps].figure;
            ASSERT_EQ(Figures()->GetBoard().ZoneOf(figure), figure);
        }
    };
    Solve(onStep);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(figures->GetBoard().IsSolved());
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, 330.0f}));
    Frames(2);
    const qortest::SAppFrame solved = Picture("figure-board-solved.png");
    EXPECT_TRUE(Near(Probe(solved, Body(SFigurePlacementBoard::kCastle, -20.0f, 30.0f)), ProbeRgb(kCastleViolet), 30))
        << "the castle on the last zone";
    EXPECT_TRUE(Near(Probe(solved, Body(SFigurePlacementBoard::kDemon, 0.0f, 20.0f)), ProbeRgb(kDemonRed), 30))
        << "the demon standing on its zone";
    EXPECT_TRUE(Near(Probe(solved, Body(SFigurePlacementBoard::kColumn, 0.0f, 50.0f)), ProbeRgb(kColumnGrey), 30))
        << "the column on the first zone";
    WaitForScene(qortest::demoscene::kWing);
    ExpectNoErrors();
}
