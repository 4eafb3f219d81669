// The chip board and ball run of back 15's hidden-object region 6 drawn on Mesa inside the whole program, over its
// location: the board before the start (no start chip, no ball), the ball on its way, the ball under the bridge
// that masks it, and the ball at the goal, each written as a PNG and probed.

#include <gtest/gtest.h>

#include "saves/InfoPlayer.h"
#include "scenes/Level_e8B15_hog_reg_6.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

const wchar_t* const kBoardLocation = L"e8back_15_hog.xml";
// A chip's face, the ball's and the bridge's wood.
constexpr uint32_t kChipFace = 0xA08050;
constexpr uint32_t kBallFace = 0xD8DCE4;
constexpr uint32_t kBridge = 0x6A4A2A;

class BallRunGlTest : public qortest::DemoClassTest<CLevel_e8B15_hog_reg_6, qortest::DemoSceneGlTest>
{
protected:
    CLevel_e8B15_hog_reg_6* Board() { return Level(); }
    float Travel() { return *Board()->GetBall()->travel->m_current; }
    // A point of the ball's face off its highlight and between the glint's rays, where it stands now.
    Point BallFace()
    {
        const qorgame::Vec3f at = Board()->GetBall()->model->GetPosition3D();
        return ScenePoint(SceneFile(), {at.x + 6.0f, 0.0f, at.z - 6.0f});
    }
    // A corner of cell (column, row) clear of any track.
    Point CellCorner(int32_t column, int32_t row)
    {
        const qorgame::Vec3f centre = chipball::CellCentre(column * chipball::kRows + row);
        return ScenePoint(SceneFile(), {centre.x - 38.0f, 0.0f, centre.z + 38.0f});
    }
};

} // namespace

TEST_F(BallRunGlTest, TheBoardTheRollingBallTheBallUnderTheBridgeAndTheGoalArePictured)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    // The first collection item's tutorial window would stop the game until dismissed; these pictures are the
    // region's.
    qorgame::GetCurrentPlayer().Difficulty.Tutor = false;
    ASSERT_NE(Board(), nullptr);
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, 290.0f}));
    Frames(4);
    const qortest::SAppFrame start = Picture("b15r6-start.png");
    EXPECT_FALSE(Near(Probe(start, CellCorner(0, 0)), ProbeRgb(kChipFace), 30)) << "no start chip at the value 0";
    EXPECT_FALSE(Near(Probe(start, BallFace()), ProbeRgb(kBallFace), 40)) << "no ball at the value 0";
    EXPECT_TRUE(Near(Probe(start, CellCorner(1, 0)), ProbeRgb(kChipFace), 30)) << "a track chip";

    // The wing's scripted solve: the start chip's place clicked; the ball pictured on its way and under the bridge.
    Solve(
        [&](size_t)
        {
            MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, 290.0f}));
            ASSERT_TRUE(RunUntil(60, [&] { return Travel() >= 40.0f; }));
            const qortest::SAppFrame rolling = Picture("b15r6-rolling.png");
            EXPECT_TRUE(Near(Probe(rolling, BallFace()), ProbeRgb(kBallFace), 40)) << "the ball on its way";
            EXPECT_TRUE(Near(Probe(rolling, CellCorner(0, 0)), ProbeRgb(kChipFace), 30)) << "the start chip";

            ASSERT_TRUE(RunUntil(60, [&] { return Travel() >= 97.0f; }));
            const qortest::SAppFrame hidden = Picture("b15r6-under-bridge.png");
            EXPECT_TRUE(Near(Probe(hidden, BallFace()), ProbeRgb(kBridge), 30)) << "the bridge hides the ball";
        });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil(60, [&] { return !Board()->IsRolling(); }));
    const qortest::SAppFrame goal = Picture("b15r6-goal.png");
    EXPECT_TRUE(Near(Probe(goal, BallFace()), ProbeRgb(kBallFace), 40)) << "the ball at the goal";
    ASSERT_TRUE(RunUntil(80, [&] { return Top() == kBoardLocation && RegionState(SceneFile()) != 1; }))
        << "the region closes";
    Frames(10);
    ExpectNoErrors();
}
