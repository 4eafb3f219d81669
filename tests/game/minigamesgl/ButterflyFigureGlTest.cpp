// The butterflies of back 7 and the turning figures of back 8 drawn on Mesa as the game draws them, inside the whole
// program, each written as a PNG and probed: the butterflies at their start and on their targets after the search's
// clicks (a moved butterfly's body where its flower was, the cell it left bare); the figures behind the closed
// shield, up behind the open one, and with the pattern down.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/Level_e8B7_mg.h"
#include "minigames/Level_e8B8_mg.h"
#include "support/DemoSceneGlFixture.h"
#include "support/WingDoors.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

const wchar_t* const kButterflyScene = L"e8back_7_mg.xml";
const wchar_t* const kFigureScene = L"e8back_8_mg.xml";
// The butterflies' body, the board's light cell, butterfly 1's flower; the figures' shield, an up tile and the
// pressed picture's dark over it.
constexpr uint32_t kBody = 0x2A2018;
constexpr uint32_t kButterflyLightCell = 0x6A9A4A;
constexpr uint32_t kShield = 0x6A4828;
constexpr uint32_t kTile = 0xA89888;

class ButterflyFigureGlTest : public qortest::DemoSceneGlTest
{
protected:
    CLevel_e8B7_mg* Butterflies() { return dynamic_cast<CLevel_e8B7_mg*>(Scene(kButterflyScene)); }
    CLevel_e8B8_mg* Figures() { return dynamic_cast<CLevel_e8B8_mg*>(Scene(kFigureScene)); }
    Point Cell(int32_t column, int32_t row)
    {
        return ScenePoint(kButterflyScene, CLevel_e8B7_mg::CellCentre({column, row}));
    }
    // A point of figure i's tile (from 0) beside its carved star.
    Point Tile(int32_t i)
    {
        return ScenePoint(kFigureScene, {-390.0f + 130.0f * static_cast<float>(i % 7) + 36.0f, 0.0f,
                                         190.0f - 150.0f * static_cast<float>(i / 7) - 44.0f});
    }
};

} // namespace

TEST_F(ButterflyFigureGlTest, ButterfliesAtTheStartAndOnTheirTargets)
{
    EnterMiniGame(kButterflyScene, L"active_mg_e8b7mg");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Butterflies(), nullptr);
    Frames(4);
    const qortest::SAppFrame start = Picture("butterflies-start.png");
    // Butterfly 1 on (8, 2); (7, 2) bare, a light cell.
    EXPECT_TRUE(Near(Probe(start, Cell(8, 2)), ProbeRgb(kBody), 24)) << "butterfly 1 at its start";
    EXPECT_TRUE(Near(Probe(start, Cell(7, 3)), ProbeRgb(kButterflyLightCell), 24)) << "a bare cell";

    // The wing's scripted solve.
    qortest::WingDoor(L"CLevel_e8B7_mg").solve(*this, nullptr);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ActionRan(kButterflyScene, L"a_win_mg_e8b7mg")) << "the board was not won";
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

TEST_F(ButterflyFigureGlTest, FiguresBehindTheShieldUpAndThePatternDown)
{
    EnterMiniGame(kFigureScene, L"active_mg_e8b8mg");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Figures(), nullptr);
    Frames(4);
    const qortest::SAppFrame closed = Picture("figures-shield.png");
    EXPECT_TRUE(Near(Probe(closed, Tile(0)), ProbeRgb(kShield), 30)) << "the shield covers the figures";

    Click(RecordPoint(kFigureScene, L"e8b8shit_close"));
    ASSERT_TRUE(CLevel_e8B8_mg::IsShieldOpen());
    MoveTo({1300, 60});
    Frames(4);
    const qortest::SAppFrame open = Picture("figures-start.png");
    EXPECT_TRUE(Near(Probe(open, Tile(0)), ProbeRgb(kTile), 30)) << "figure 1 up";

    // The wing's scripted solve, the shield already open.
    qortest::WingDoor(L"CLevel_e8B8_mg").solve(*this, nullptr);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ActionRan(kFigureScene, L"a_win_mg_e8b8mg")) << "the pattern was not won";
    MoveTo({1300, 60});
    Frames(6);
    const qortest::SAppFrame solved = Picture("figures-solved.png");
    const qortest::SPixel down = Probe(solved, Tile(0));
    EXPECT_LT(static_cast<int>(down.r), 100) << "figure 1 pressed down: dark";
    EXPECT_TRUE(Near(Probe(solved, Tile(2)), ProbeRgb(kTile), 30)) << "figure 3 stays up";
    ExpectNoErrors();
}
