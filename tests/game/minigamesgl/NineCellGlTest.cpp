// The pieces on nine cells of back 9 drawn on Mesa as the game draws them, inside the whole program: the start with
// piece 1 on cell 4 and cell 3 empty, and the pieces home after the search's clicks, each written as a PNG and probed.

#include <gtest/gtest.h>

#include "minigames/Level_e8B9_mg.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// Piece 1's and piece 8's discs, and an empty cell's floor in the pictures.
constexpr uint32_t kPieceOneRed = 0xD04830;
constexpr uint32_t kPieceEightPink = 0xD058A0;
constexpr uint32_t kEmptyCell = 0x4A4034;

class NineCellGlTest : public qortest::DemoClassTest<CLevel_e8B9_mg, qortest::DemoSceneGlTest>
{
protected:
    CLevel_e8B9_mg* Nine() { return Level(); }
    // A point of a cell left of its middle, off the piece's number.
    Point CellDisc(int32_t cell)
    {
        qorgame::Vec3f at = Nine()->CellPosition(cell);
        at.x -= 30.0f;
        return ScenePoint(SceneFile(), at);
    }
};

} // namespace

TEST_F(NineCellGlTest, StartAndSolvedBoardsArePicturedAsTheGameDrawsThem)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B9_mg* nine = Nine();
    ASSERT_NE(nine, nullptr);
    MoveTo(ScenePoint(SceneFile(), {500.0f, 0.0f, 300.0f}));
    Frames(4);
    const qortest::SAppFrame start = Picture("nine-cell-start.png");
    EXPECT_TRUE(Near(Probe(start, CellDisc(3)), ProbeRgb(kPieceOneRed), 30)) << "piece 1 on cell 4";
    EXPECT_TRUE(Near(Probe(start, CellDisc(1)), ProbeRgb(kPieceEightPink), 30)) << "piece 8 on cell 2";
    EXPECT_TRUE(Near(Probe(start, CellDisc(2)), ProbeRgb(kEmptyCell), 30)) << "cell 3 empty";

    Solve();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(nine->GetGraph().IsSolved());
    MoveTo(ScenePoint(SceneFile(), {500.0f, 0.0f, 300.0f}));
    Frames(2);
    const qortest::SAppFrame solved = Picture("nine-cell-solved.png");
    EXPECT_TRUE(Near(Probe(solved, CellDisc(0)), ProbeRgb(kPieceOneRed), 30)) << "piece 1 on cell 1";
    EXPECT_TRUE(Near(Probe(solved, CellDisc(7)), ProbeRgb(kPieceEightPink), 30)) << "piece 8 on cell 8";
    EXPECT_TRUE(Near(Probe(solved, CellDisc(SNineCellGraph::kHub)), ProbeRgb(kEmptyCell), 30)) << "the middle empty";
    WaitForScene(qortest::demoscene::kWing);
    ExpectNoErrors();
}
