// The pieces on nine cells of back 9 played headless through the wing's door in slot 29
// (tests/support/DemoSceneFixture.h): a click on a piece not joined to the empty cell, the first slide frame by
// frame, the search's 19 clicks at the cells to the win ("b9_mg" once, then the two completion actions in order), a
// piece moved away and back after the win running nothing again; glows with and without touch; the panel's reload
// and skip; a skip that overtakes a slide and leaves the cells solved. Nothing may log an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "minigames/Level_e8B9_mg.h"
#include "support/DemoClassTest.h"
#include "support/wing/NineCellMoves.h"

namespace
{

// The second action of the win, after the row's completion action.
const wchar_t* const kNineFinal = L"a_final_minigame_e8b9";

class NineCellSceneTest : public qortest::DemoClassTest<CLevel_e8B9_mg>
{
protected:
    CLevel_e8B9_mg* Nine() { return Level(); }
    void OpenNine()
    {
        OpenMiniGame();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Nine(), nullptr);
        ASSERT_EQ(Nine()->GetPieces().size(), 8u);
    }
    Point CellPoint(int32_t cell) { return ScenePoint(SceneFile(), Nine()->CellPosition(cell)); }
    // A click at a cell and the frames a slide takes, shorter than the fixture's click gap (the next press still
    // comes more than 0.3 s later).
    void Tap(int32_t cell)
    {
        Press(CellPoint(cell));
        Release();
        Frames(5);
    }
    // Every piece stands on the cell the graph gives it.
    void ExpectPiecesOnTheirCells()
    {
        const SNineCellGraph& graph = Nine()->GetGraph();
        for (int32_t cell = 0; cell < SNineCellGraph::kCells; ++cell)
        {
            const int32_t piece = graph.pieces[cell];
            if (piece < 0)
            {
                continue;
            }
            EXPECT_NEAR(Nine()->PiecePosition(piece).x, Nine()->CellPosition(cell).x, 1e-3f) << piece;
            EXPECT_NEAR(Nine()->PiecePosition(piece).z, Nine()->CellPosition(cell).z, 1e-3f) << piece;
            const CLevel_e8B9_mg::SPiece& p = Nine()->GetPieces()[piece];
            EXPECT_NEAR(p.shadow->GetPosition3D().x, p.model->GetPosition3D().x, 1e-3f) << "the shadow with it";
        }
    }
    // The completion actions run so far, in order.
    std::vector<std::wstring> Completions()
    {
        std::vector<std::wstring> run = ActionsRun(SceneFile());
        const std::wstring complete = WinAction();
        run.erase(std::remove_if(run.begin(), run.end(),
                                 [&](const std::wstring& name) { return name != complete && name != kNineFinal; }),
                  run.end());
        return run;
    }
};

TEST_F(NineCellSceneTest, TheSearchsClicksSolveItAndTheWinRunsOnce)
{
    OpenNine();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B9_mg* nine = Nine();
    ExpectPiecesOnTheirCells();

    // Cell 1 is not joined to the empty cell 3: nothing moves, nothing plays.
    const int32_t slides = SoundCount(L"b9mg_dvigaem");
    Click(CellPoint(0));
    EXPECT_FALSE(nine->IsMoving());
    EXPECT_EQ(SoundCount(L"b9mg_dvigaem"), slides);
    EXPECT_EQ(nine->GetGraph().pieces, SNineCellGraph::kStart);

    // The first click frame by frame: a quarter of a second, linear, the cells taken at its end.
    const int32_t first = ninecell::kStartClicks[0];
    const int32_t piece = nine->GetGraph().pieces[first];
    const int32_t empty = nine->GetGraph().EmptyCell();
    const qorgame::Vec3f from = nine->CellPosition(first);
    const qorgame::Vec3f to = nine->CellPosition(empty);
    Press(CellPoint(first));
    ASSERT_TRUE(nine->IsMoving());
    EXPECT_EQ(nine->GetFromCell(), first);
    EXPECT_EQ(nine->GetToCell(), empty);
    EXPECT_EQ(nine->GetMovingPiece(), piece);
    EXPECT_EQ(SoundCount(L"b9mg_dvigaem"), slides + 1);
    Release();
    EXPECT_NEAR(nine->GetTime(), 0.2f, 1e-4f);
    EXPECT_NEAR(nine->PiecePosition(piece).x, from.x + (to.x - from.x) * 0.2f, 1e-2f);
    EXPECT_EQ(nine->GetGraph().pieces[first], piece) << "the cells change at the end";
    Frames(3);
    ASSERT_TRUE(nine->IsMoving()) << nine->GetTime();
    // 0.25 s in all: the end comes within the next frame or, with the sum of fifths rounding below 1, the one after.
    EXPECT_TRUE(RunUntil(2, [&] { return !nine->IsMoving(); }));
    EXPECT_EQ(nine->GetGraph().pieces[empty], piece);
    EXPECT_EQ(nine->GetFromCell(), -1);
    EXPECT_EQ(nine->GetMovingPiece(), -1);
    ExpectPiecesOnTheirCells();
    Frames(CDemoSceneDriver::kClickGap);

    // The wing's scripted solve clicks the rest (the search's from the layout the first click left).
    ASSERT_TRUE(Completions().empty());
    const auto onStep = [&](size_t)
    {
        if (!nine->GetGraph().IsSolved())
        {
            ASSERT_TRUE(Completions().empty());
        }
    };
    Solve(onStep);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(nine->GetGraph().IsSolved());
    ExpectPiecesOnTheirCells();
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    EXPECT_EQ(Completions(), (std::vector<std::wstring>{WinAction(), kNineFinal}));
    EXPECT_EQ(Gating(), 3) << "the first completion action's value";
    EXPECT_TRUE(Done());

    // Played on at 1, a piece away from its cell and back: nothing runs again.
    SetValue(L"find", GatingName(), 1);
    Tap(1);
    EXPECT_FALSE(nine->GetGraph().IsSolved());
    Tap(SNineCellGraph::kHub);
    EXPECT_TRUE(nine->GetGraph().IsSolved());
    EXPECT_EQ(Completions().size(), 2u);
    EXPECT_EQ(Played().size(), 1u);

    WaitForScene(qortest::demoscene::kWing);
    EXPECT_TRUE(DoorMarked());
    EXPECT_EQ(Completions().size(), 2u);
    ExpectNoErrors();
}

TEST_F(NineCellSceneTest, GlowsFollowThePointerUnlessTouchWhileTapsStillMove)
{
    OpenNine();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B9_mg* nine = Nine();
    // Cell 5 holds piece 2 (index 1), joined to the empty cell 3.
    const int32_t piece = nine->GetGraph().pieces[4];
    MoveTo(CellPoint(4));
    EXPECT_NEAR(nine->GetPieces()[piece].glow, 0.2f, 1e-4f) << "4 a second";
    Frames(3);
    EXPECT_FLOAT_EQ(nine->GetPieces()[piece].glow, CLevel_e8B9_mg::kMaxGlow);
    MoveTo(CellPoint(0));
    EXPECT_NEAR(nine->GetPieces()[piece].glow, 0.2f, 1e-4f);
    MoveTo(CellPoint(4));
    Frames(2);
    // Under touch the glows stay as they are, over a piece and away from it, and a tap still slides.
    SetTouch(true);
    const int32_t other = nine->GetGraph().pieces[0];
    MoveTo(CellPoint(0));
    Frames(3);
    EXPECT_FLOAT_EQ(nine->GetPieces()[piece].glow, CLevel_e8B9_mg::kMaxGlow);
    EXPECT_FLOAT_EQ(nine->GetPieces()[other].glow, 0.0f);
    Tap(4);
    EXPECT_EQ(nine->GetGraph().pieces[2], piece) << "the tap slid piece 2 into cell 3";
    SetTouch(false);
    ExpectNoErrors();
}

TEST_F(NineCellSceneTest, ReloadAndSkipFromThePanel)
{
    OpenNine();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B9_mg* nine = Nine();
    Tap(4);
    ASSERT_NE(nine->GetGraph().pieces, SNineCellGraph::kStart);
    PanelButton(L"reload");
    EXPECT_TRUE(SoundPlayed(L"b9mg_reset"));
    EXPECT_EQ(nine->GetGraph().pieces, SNineCellGraph::kStart);
    ExpectPiecesOnTheirCells();

    WaitForSkip();
    PanelButton(L"skip");
    ASSERT_TRUE(RunUntil(20, [&] { return !nine->IsSkipping(); }));
    EXPECT_TRUE(nine->GetGraph().IsSolved());
    ExpectPiecesOnTheirCells();
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_TRUE(Completions().empty()) << "the skip runs no completion action";
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    EXPECT_EQ(Played().size(), 1u);
    ExpectNoErrors();
}

TEST_F(NineCellSceneTest, ASkipOvertakesASlideAndLeavesTheCellsSolved)
{
    OpenNine();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B9_mg* nine = Nine();
    const int32_t piece = nine->GetGraph().pieces[4];
    Press(CellPoint(4));
    ASSERT_TRUE(nine->IsMoving());
    ASSERT_TRUE(RunAction(SceneFile(), L"a_skip"));
    Release();
    // The arc: each piece above the straight line by 1.2 |d| t (1 - t).
    ASSERT_TRUE(nine->IsSkipping());
    const float t = nine->GetTime();
    ASSERT_GT(t, 0.0f);
    ASSERT_LT(t, 1.0f);
    const CLevel_e8B9_mg::SPiece& p = nine->GetPieces()[0];
    const qorgame::Vec3f d = qorgame::Sub(p.target, p.start);
    const float lift = CLevel_e8B9_mg::kSkipArc * qorgame::VectorLength(d) * t * (1.0f - t);
    EXPECT_NEAR(nine->PiecePosition(0).z, p.start.z + d.z * t + lift, 1e-2f);
    EXPECT_NEAR(nine->PiecePosition(0).x, p.start.x + d.x * t, 1e-2f);
    ASSERT_TRUE(RunUntil(20, [&] { return !nine->IsSkipping(); }));
    // The slide it overtook has ended with it, and the cells hold what the pieces show.
    EXPECT_FALSE(nine->IsMoving());
    EXPECT_EQ(nine->GetMovingPiece(), -1);
    EXPECT_EQ(nine->GetFromCell(), -1);
    EXPECT_TRUE(nine->GetGraph().IsSolved());
    EXPECT_NEAR(nine->PiecePosition(piece).x, nine->CellPosition(piece).x, 1e-3f);
    ExpectPiecesOnTheirCells();
    EXPECT_TRUE(Completions().empty());
    // A click then moves the piece of the clicked cell from where it stands: cell 2's piece into the middle.
    SetValue(L"find", GatingName(), 1);
    Tap(1);
    SetValue(L"find", GatingName(), 1);
    ASSERT_TRUE(RunUntil(10, [&] { return !nine->IsMoving(); }));
    EXPECT_EQ(nine->GetGraph().pieces[SNineCellGraph::kHub], 1);
    ExpectPiecesOnTheirCells();
    EXPECT_TRUE(Completions().empty());
    ExpectNoErrors();
}

TEST_F(NineCellSceneTest, TheExtrasReplayIsSolvedAndEnds)
{
    OpenNine();
    ASSERT_FALSE(HasFatalFailure());
    ReplayFromExtras(ReplayId());
    ASSERT_FALSE(HasFatalFailure());
    WaitForScene(SceneFile());
    CLevel_e8B9_mg* nine = Nine();
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(Gating(), 1);
    Solve();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(nine->GetGraph().IsSolved());
    EXPECT_EQ(Completions(), (std::vector<std::wstring>{WinAction(), kNineFinal}));
    RunUntil(100, [&] { return !game.states.empty(); });
    EXPECT_EQ(game.states, std::vector<int32_t>{9});
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

} // namespace
