// Region 9 of back 30 (jointed bodies) played headless: the wing's door into the hub, the region opened as the chain
// opens it (region 6's first solve reported), and heads dragged where they are drawn (JointedBodiesPlay.h). The shortest move list solves it with the
// win told once at the end of the last move, the mouse ignored afterwards, and the report closing the region,
// starting the red clock and handing out the collection item; the grab and drag rules (no movement, short and long
// drags, a held button grabbing again, a blocked target, the hover bound, the lock); followers, the freed tail cell
// and the turns; the class's skip and the panel's reload leaving a playable board, and the panel's skip reporting
// the region solved. Nothing may log an error.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/GeometryMath.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scenes/Level_e8B30_reg_9.h"
#include "support/DemoClassTest.h"
#include "support/wing/JointedBodiesPlay.h"

namespace
{

class JointedBodiesSceneTest : public qortest::DemoClassTest<CLevel_e8B30_reg_9>
{
protected:
    CLevel_e8B30_reg_9* Bodies() { return Level(); }
    Point HeadPoint(CDemoSceneDriver& driver, int32_t body, int32_t head, const qorgame::Vec3f& offset = {})
    {
        return jointedbodies::HeadPoint(driver, body, head, offset);
    }
    // The hub entered and the region opened as the chain opens it, region 6's first solve reported (the row's own
    // way in would wait for the whole chain).
    void OpenByTheChain()
    {
        back30::EnterHub(*this);
        ASSERT_FALSE(HasFatalFailure());
        jointedbodies::OpenRegion(*this);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(Top(), SceneFile());
    }
    int32_t Wins() { return ActionCount(SceneFile(), CLevel_e8B30_reg_9::kWinAction); }
    int32_t Moves() { return SoundCount(jointedbodies::kMoveSound); }
    qorgame::Vec3f CellAt(int32_t cell) { return Bodies()->Cells()[static_cast<size_t>(cell)].triangle->GetPosition3D(); }
    // Every segment's model stands on its cell, and every link midway between its two segments.
    void ExpectBodiesOnTheirCells()
    {
        for (int32_t b = 0; b < SJointedBodiesBoard::kBodies; ++b)
        {
            const std::vector<int32_t>& cells = Bodies()->Board().bodies[static_cast<size_t>(b)];
            const CLevel_e8B30_reg_9::SBody& body = Bodies()->Bodies()[static_cast<size_t>(b)];
            for (size_t j = 0; j < cells.size(); ++j)
            {
                const qorgame::Vec3f at = Bodies()->SegmentPosition(b, static_cast<int32_t>(j));
                EXPECT_FLOAT_EQ(at.x, CellAt(cells[j]).x) << b << "/" << j;
                EXPECT_FLOAT_EQ(at.z, CellAt(cells[j]).z) << b << "/" << j;
                if (j > 0)
                {
                    const qorgame::Vec3f link = body.links[j - 1]->GetPosition3D();
                    EXPECT_FLOAT_EQ(link.x, (CellAt(cells[j - 1]).x + CellAt(cells[j]).x) * 0.5f) << b << "/" << j;
                    EXPECT_FLOAT_EQ(link.z, (CellAt(cells[j - 1]).z + CellAt(cells[j]).z) * 0.5f) << b << "/" << j;
                }
            }
        }
    }
};

TEST(JointedBodiesFades, AHighlightMayPassItsBoundForOneFrame)
{
    struct SFade
    {
        float value;
        bool rising;
        float next;
    };
    const SFade fades[] = {
        {0.9f, true, 1.1f}, {1.1f, true, 1.0f}, {1.0f, true, 1.0f},
        {0.1f, false, -0.1f}, {-0.1f, false, 0.0f}, {0.0f, false, 0.0f},
    };
    for (const SFade& f : fades)
    {
        EXPECT_NEAR(qorgame::FadeLoose(f.value, f.rising, 0.1f * CLevel_e8B30_reg_9::kFadeRate), f.next, 1e-6f)
            << f.value << f.rising;
    }
}

TEST_F(JointedBodiesSceneTest, TheMoveListSolvesItByDragsAndTheWinIsToldOnce)
{
    OpenByTheChain();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B30_reg_9* bodies = Bodies();
    for (const CLevel_e8B30_reg_9::SCell& cell : bodies->Cells())
    {
        ASSERT_NE(cell.triangle, nullptr);
        EXPECT_FLOAT_EQ(cell.triangle->GetPosition3D().y, 0.0f);
    }
    for (const CLevel_e8B30_reg_9::SBody& body : bodies->Bodies())
    {
        for (const auto* list : {&body.shadows, &body.segments, &body.links, &body.linkShadows})
        {
            for (const auto& model : *list)
            {
                ASSERT_NE(model, nullptr);
            }
        }
        ASSERT_NE(body.highlights.front(), nullptr);
        ASSERT_NE(body.highlights.back(), nullptr);
    }
    ExpectBodiesOnTheirCells();
    EXPECT_EQ(Value(L"find", jointedbodies::kLock), 1) << "the open action lets the board take input";

    // The wing's scripted solve: the move list by drags, the win told only at the end of the last move (the solve
    // watches that move), then back at the hub once the region closed.
    Solve(
        [&](size_t i)
        {
            if (i + 1 < jointedbodies::kSolutionLength)
            {
                return;
            }
            ExpectBodiesOnTheirCells();
            EXPECT_EQ(Moves(), static_cast<int32_t>(jointedbodies::kSolutionLength));
            EXPECT_TRUE(ActionRan(SceneFile(), CLevel_e8B30_reg_9::kFinalAction));
            EXPECT_EQ(Value(L"find", jointedbodies::kLock), 3) << "the win's report locks the board";
            EXPECT_EQ(DoneValue(), 1);
            EXPECT_TRUE(ActionRan(jointedbodies::kHub, L"a_active_alpha_chasi_red_e8b30"));
            EXPECT_TRUE(ActionRan(jointedbodies::kHub, L"a_active_count_chasi_red_e8b30"));

            // After the win the mouse is ignored, even with the board taking input again.
            SetValue(L"find", jointedbodies::kLock, 1);
            Press(HeadPoint(*this, 0, 0));
            EXPECT_FALSE(Bodies()->IsDragging());
            MoveTo(HeadPoint(*this, 0, 0, jointedbodies::DirectionStep(2, 40.0f)));
            Release();
            EXPECT_FALSE(Bodies()->IsMoving());
            EXPECT_EQ(Moves(), static_cast<int32_t>(jointedbodies::kSolutionLength));
            SetValue(L"find", jointedbodies::kLock, 3);
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Top(), jointedbodies::kHub);
    EXPECT_TRUE(Done());
    EXPECT_EQ(Wins(), 1);
    EXPECT_EQ(qorgame::GetCurrentPlayer().CollectionItems, std::vector<std::wstring>{L"e8b30_reg9_kollekciya"});
    EXPECT_EQ(qorgame::GetCurrentPlayer().AchievementCounters[1].Value, 1) << "one item of kind 1";
    ExpectNoErrors();
}

TEST_F(JointedBodiesSceneTest, GrabsDragsFollowersTurnsAndTheLock)
{
    OpenByTheChain();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B30_reg_9* bodies = Bodies();
    const auto deg = SJointedBodiesBoard::Degrees;
    const CLevel_e8B30_reg_9::SBody& body0 = bodies->Bodies()[0];

    // The hover answers within 30 units of the head where it is drawn: not 35 units aside, nor 50 above it (where a
    // cursor lowered once more than the region's placement lowers it would find the head).
    struct SHover
    {
        qorgame::Vec3f offset;
        bool lit;
    };
    for (const SHover& hover :
         {SHover{{0.0f, 0.0f, 0.0f}, true}, SHover{{25.0f, 0.0f, 0.0f}, true}, SHover{{0.0f, 0.0f, -25.0f}, true},
          SHover{{35.0f, 0.0f, 0.0f}, false}, SHover{{0.0f, 0.0f, 50.0f}, false}})
    {
        MoveTo(HeadPoint(*this, 3, 0, hover.offset));
        Frame(kFrameSeconds);
        EXPECT_EQ(bodies->Bodies()[3].hovered[0], hover.lit) << hover.offset.x << " " << hover.offset.z;
    }

    // A press and a release without movement: the grab ends, nothing moves.
    Press(HeadPoint(*this, 0, 3));
    EXPECT_TRUE(bodies->IsDragging());
    EXPECT_EQ(bodies->SelectedBody(), 0);
    EXPECT_EQ(bodies->SelectedSegment(), 3);
    EXPECT_EQ(bodies->SelectedCell(), 17);
    Release();
    EXPECT_FALSE(bodies->IsDragging());
    EXPECT_FALSE(bodies->IsMoving());
    Frames(kClickGap);

    // Held: a drag of 15 waits; at 26 the head steps down one cell and the body follows in 0.25 s, turning.
    Press(HeadPoint(*this, 0, 3));
    MoveTo(HeadPoint(*this, 0, 3, jointedbodies::DirectionStep(3, 15.0f)));
    EXPECT_TRUE(bodies->IsDragging());
    EXPECT_FALSE(bodies->IsMoving());
    EXPECT_EQ(Moves(), 0);
    MoveTo(HeadPoint(*this, 0, 3, jointedbodies::DirectionStep(3, 26.0f)));
    ASSERT_TRUE(bodies->IsMoving());
    EXPECT_EQ(Moves(), 1);
    EXPECT_EQ(bodies->Board().bodies[0], (std::vector<int32_t>{15, 16, 17, 29}));
    EXPECT_TRUE(bodies->Board().free[3]) << "the far end's cell is free as the move starts";
    Frame(kFrameSeconds);
    EXPECT_LT(body0.angle[3], deg(90.0f)) << "the head turns towards -z, easing in";
    EXPECT_GT(body0.angle[3], deg(0.0f));
    RunUntil(10, [&] { return !bodies->IsMoving(); });
    ExpectBodiesOnTheirCells();
    EXPECT_EQ(body0.angle[3], deg(0.0f));
    EXPECT_EQ(body0.angle[2], deg(90.0f));
    EXPECT_EQ(body0.angle[1], deg(90.0f));
    EXPECT_EQ(body0.angle[0], SJointedBodiesBoard::FarEndAngle(deg(90.0f))) << "the far end faces away";
    // Still held: grabbed again from where the cursor is, waiting for a fresh drag; a release there ends it.
    EXPECT_TRUE(bodies->IsDragging());
    EXPECT_EQ(bodies->SelectedCell(), 29);
    Frames(3);
    EXPECT_FALSE(bodies->IsMoving());
    Release();
    EXPECT_FALSE(bodies->IsDragging());
    EXPECT_EQ(Moves(), 1);
    Frames(kClickGap);

    // A release after a short drag moves once and ends the grab.
    Press(HeadPoint(*this, 0, 3));
    MoveTo(HeadPoint(*this, 0, 3, jointedbodies::DirectionStep(2, 10.0f)));
    EXPECT_FALSE(bodies->IsMoving());
    Release();
    EXPECT_TRUE(bodies->IsMoving());
    RunUntil(10, [&] { return !bodies->IsMoving(); });
    EXPECT_FALSE(bodies->IsDragging());
    EXPECT_EQ(bodies->Board().bodies[0], (std::vector<int32_t>{16, 17, 29, 30}));
    EXPECT_EQ(Moves(), 2);
    Frames(kClickGap);

    // A drag towards a block: no move, and the grab ends.
    const SJointedBodiesBoard before = bodies->Board();
    Press(HeadPoint(*this, 2, 5));
    MoveTo(HeadPoint(*this, 2, 5, jointedbodies::DirectionStep(2, 26.0f)));
    EXPECT_FALSE(bodies->IsMoving());
    EXPECT_FALSE(bodies->IsDragging());
    Release();
    EXPECT_EQ(bodies->Board().bodies, before.bodies);
    EXPECT_EQ(Moves(), 2);
    Frames(kClickGap);

    // While the lock is not 1 nothing reacts.
    SetValue(L"find", jointedbodies::kLock, 3);
    Press(HeadPoint(*this, 0, 3));
    EXPECT_FALSE(bodies->IsDragging());
    Release();
    SetValue(L"find", jointedbodies::kLock, 1);
    EXPECT_EQ(Wins(), 0);
    ExpectNoErrors();
}

TEST_F(JointedBodiesSceneTest, AfterASkipThePanelsReloadLeavesABoardTheMoveListWins)
{
    OpenByTheChain();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B30_reg_9* bodies = Bodies();
    jointedbodies::DragHead(*this, jointedbodies::kSolution[0]);

    // The class's own skip (the scene's skip action would also report and close the region): the solution shown,
    // every cell marked and covered.
    bodies->OnAction(L"a_skip", 0);
    EXPECT_TRUE(SoundPlayed(L"b30_reg9_skip"));
    EXPECT_TRUE(bodies->IsSkipped());
    EXPECT_EQ(bodies->Board().bodies, SJointedBodiesBoard::SolutionCells());
    ExpectBodiesOnTheirCells();
    for (const CLevel_e8B30_reg_9::SCell& cell : bodies->Cells())
    {
        EXPECT_TRUE(cell.covered);
    }
    Frames(3);
    EXPECT_GT(bodies->Cells()[14].highlightAlpha, 0.0f) << "the marked cells glow in";
    EXPECT_EQ(Wins(), 0) << "the skip runs no win";

    // The panel's reload: the start again, blocks and plain cells as the layout map has them.
    PanelButton(L"reload");
    EXPECT_TRUE(SoundPlayed(L"b30_reg9_reset"));
    EXPECT_FALSE(bodies->IsSkipped());
    EXPECT_EQ(bodies->Board().kind, SJointedBodiesBoard::kLayout);
    EXPECT_EQ(bodies->Board().bodies, SJointedBodiesBoard::StartCells());
    ExpectBodiesOnTheirCells();
    EXPECT_EQ(bodies->Bodies()[0].angle[0], SJointedBodiesBoard::Degrees(270.0f));

    // The wing's scripted solve wins the reloaded board, once.
    Solve();
    ExpectNoErrors();
}

TEST_F(JointedBodiesSceneTest, ThePanelsSkipReportsTheRegionSolved)
{
    OpenByTheChain();
    ASSERT_FALSE(HasFatalFailure());
    WaitForSkip();
    ASSERT_EQ(Top(), SceneFile());
    PanelButton(L"skip");
    EXPECT_TRUE(SoundPlayed(L"b30_reg9_skip"));
    EXPECT_TRUE(Bodies()->IsSkipped());
    EXPECT_EQ(DoneValue(), 1);
    EXPECT_EQ(Value(L"find", jointedbodies::kLock), 3);
    EXPECT_EQ(Wins(), 0);
    RunUntil(80, [&] { return Top() == jointedbodies::kHub; });
    EXPECT_EQ(Top(), jointedbodies::kHub);
    EXPECT_EQ(qorgame::GetCurrentPlayer().CollectionItems, std::vector<std::wstring>{L"e8b30_reg9_kollekciya"});
    // Back at the hub: region 9 has no next region, so the follow-up runs its after action.
    Frame(kFrameSeconds);
    EXPECT_TRUE(ActionRan(jointedbodies::kHub, L"a_after_complite_minigame_e8b30_reg_9"));
    SaveAndResume();
    EXPECT_EQ(DoneValue(), 3);
    EXPECT_EQ(Value(L"collection", L"e8b30_reg9_kollekciya"), 3);
    EXPECT_EQ(Value(L"find", L"first_open_e8b30_reg_9"), 3) << "the chain's opening is kept";
    ExpectNoErrors();
}

} // namespace
