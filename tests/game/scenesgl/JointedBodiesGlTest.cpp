// Region 9 of back 30 (jointed bodies) drawn by the real renderer: the start (the four bodies among the blocks, the
// marked cells bare) and the board solved by the move list (every marked cell under a segment, glowing). PNGs are
// saved to look at.

#include <gtest/gtest.h>

#include "scenes/Level_e8B30_reg_9.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"
#include "support/wing/JointedBodiesPlay.h"

namespace
{

class JointedBodiesGlTest : public qortest::DemoClassTest<CLevel_e8B30_reg_9, qortest::DemoSceneGlTest>
{
protected:
    // A point of cell `cell` off its centre along the diagonal, clear of a segment's stripe whatever its turn.
    Point OffCentre(int32_t cell)
    {
        qorgame::Vec3f at = Level()->Cells()[static_cast<size_t>(cell)].triangle->GetPosition3D();
        at.x += 14.0f;
        at.z += 14.0f;
        return ScenePoint(SceneFile(), at);
    }
    static int32_t Brightness(const qortest::SPixel& p) { return p.r + p.g + p.b; }
};

} // namespace

TEST_F(JointedBodiesGlTest, StartAndSolvedBoards)
{
    back30::EnterHub(*this);
    ASSERT_FALSE(HasFatalFailure());
    jointedbodies::OpenRegion(*this);
    ASSERT_FALSE(HasFatalFailure());
    MoveTo(ScenePoint(SceneFile(), qorgame::Vec3f(0.0f, 0.0f, -240.0f))); // below the board: no head lit
    Frames(40);
    // Cell 29 is marked and bare at the start; body 0 stands on cell 15.
    const qortest::SAppFrame start = Picture("jointed-bodies-start.png");
    const int32_t bare = Brightness(qortest::Probe(start, OffCentre(29)));
    EXPECT_GT(Brightness(qortest::Probe(start, OffCentre(15))), bare + 100) << "a segment is brighter than a bare cell";

    // The wing's scripted solve; the solved board pictured at its last move, before the region closes.
    Solve(
        [&](size_t i)
        {
            if (i + 1 < jointedbodies::kSolutionLength)
            {
                return;
            }
            ASSERT_TRUE(Level()->IsWon());
            const qortest::SAppFrame solved = Picture("jointed-bodies-solved.png");
            EXPECT_GT(Brightness(qortest::Probe(solved, OffCentre(29))), bare + 100) << "every marked cell is covered";
        });
    ASSERT_FALSE(HasFatalFailure());
    ExpectNoErrors();
}
