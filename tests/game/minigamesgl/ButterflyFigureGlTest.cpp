// The butterflies of back 7 and the turning figures of back 8 drawn on Mesa as the game draws them, inside the whole
// program, each written as a PNG and probed: the butterflies at their start and on their targets after the search's
// clicks (a moved butterfly's body where its flower was, the cell it left bare); the figures behind the closed
// shield, up behind the open one (the window's light over them without hard edges), and with the pattern down.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/Level_e8B7_mg.h"
#include "minigames/Level_e8B8_mg.h"
#include "shell/GamePanel.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The butterflies' body, the board's light cell, butterfly 1's flower; the figures' shield, an up tile and the
// pressed picture's dark over it.
constexpr uint32_t kBody = 0x2A2018;
constexpr uint32_t kButterflyLightCell = 0x6A9A4A;
constexpr uint32_t kShield = 0x6A4828;
constexpr uint32_t kTile = 0xA89888;

// The two classes' pictures, each through its own row. The wing entered, the class's door opened, its gating value
// 1 and the panel in its mini-game mode.
template <class TLevel>
class ButterflyFigureGlClassTest : public qortest::DemoClassTest<TLevel, qortest::DemoSceneGlTest>
{
protected:
    void OpenMiniGame()
    {
        this->OpenClass();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        EXPECT_EQ(this->Gating(), 1) << "the door's gating value";
        CGamePanel* panel = GetLogicGamePanel();
        ASSERT_NE(panel, nullptr) << "no game panel";
        EXPECT_EQ(panel->m_eMode, 2) << "the panel's mini-game mode";
    }
};

class ButterflyGlTest : public ButterflyFigureGlClassTest<CLevel_e8B7_mg>
{
protected:
    Point Cell(int32_t column, int32_t row)
    {
        return ScenePoint(SceneFile(), CLevel_e8B7_mg::CellCentre({column, row}));
    }
};

class FigureGlTest : public ButterflyFigureGlClassTest<CLevel_e8B8_mg>
{
protected:
    // A point of figure i's tile (from 0) beside its carved star.
    Point Tile(int32_t i)
    {
        return ScenePoint(SceneFile(), {-390.0f + 130.0f * static_cast<float>(i % 7) + 36.0f, 0.0f,
                                        190.0f - 150.0f * static_cast<float>(i / 7) - 44.0f});
    }
};

} // namespace

TEST_F(ButterflyGlTest, ButterfliesAtTheStartAndOnTheirTargets)
{
    OpenMiniGame();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Level(), nullptr);
    Frames(4);
    const qortest::SAppFrame start = Picture("butterflies-start.png");
    // Butterfly 1 on (8, 2); (7, 2) bare, a light cell.
    EXPECT_TRUE(Near(Probe(start, Cell(8, 2)), ProbeRgb(kBody), 24)) << "butterfly 1 at its start";
    EXPECT_TRUE(Near(Probe(start, Cell(7, 3)), ProbeRgb(kButterflyLightCell), 24)) << "a bare cell";

    // The wing's scripted solve.
    Solve();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ActionRan(SceneFile(), WinAction())) << "the board was not won";
    MoveTo({1300, 60});
    const qortest::SAppFrame solved = Picture("butterflies-solved.png");
    for (const SButterflyCell& target : SButterflyBoard::kTargetCells)
    {
        EXPECT_TRUE(Near(Probe(solved, Cell(target.column, target.row)), ProbeRgb(kBody), 24))
            << "a butterfly on (" << target.column << ", " << target.row << ")";
    }
    EXPECT_FALSE(Near(Probe(solved, Cell(8, 2)), ProbeRgb(kBody), 60)) << "butterfly 1 left its start";
    ExpectNoErrors();
}

TEST_F(FigureGlTest, FiguresBehindTheShieldUpAndThePatternDown)
{
    OpenMiniGame();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Level(), nullptr);
    Frames(4);
    const qortest::SAppFrame closed = Picture("figures-shield.png");
    EXPECT_TRUE(Near(Probe(closed, Tile(0)), ProbeRgb(kShield), 30)) << "the shield covers the figures";

    Click(RecordPoint(SceneFile(), L"e8b8shit_close"));
    ASSERT_TRUE(CLevel_e8B8_mg::IsShieldOpen());
    MoveTo({1300, 60});
    Frames(4);
    const qortest::SAppFrame open = Picture("figures-start.png");
    EXPECT_TRUE(Near(Probe(open, Tile(0)), ProbeRgb(kTile), 30)) << "figure 1 up";
    // The window's light falls on the figures as a haze: no straight side of a ray steps across a flat tile (the
    // rays' sides crossed the second, fourth and sixth columns' tiles as pale bands). The tiles' flat part below
    // their stars, in every column.
    for (int32_t column = 0; column < 7; ++column)
    {
        const float middle = -390.0f + 130.0f * static_cast<float>(column);
        const Point from = ScenePoint(SceneFile(), {middle - 40.0f, 0.0f, 152.0f});
        const Point to = ScenePoint(SceneFile(), {middle + 40.0f, 0.0f, 136.0f});
        EXPECT_LT(qortest::HardestColumnStep(open, from.first, from.second, to.first, to.second, 3), 20.0)
            << "a hard edge across the tile of column " << column + 1;
    }

    // The wing's scripted solve, the shield already open.
    Solve();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ActionRan(SceneFile(), WinAction())) << "the pattern was not won";
    MoveTo({1300, 60});
    Frames(6);
    const qortest::SAppFrame solved = Picture("figures-solved.png");
    const qortest::SPixel down = Probe(solved, Tile(0));
    EXPECT_LT(static_cast<int>(down.r), 100) << "figure 1 pressed down: dark";
    EXPECT_TRUE(Near(Probe(solved, Tile(2)), ProbeRgb(kTile), 30)) << "figure 3 stays up";
    ExpectNoErrors();
}
