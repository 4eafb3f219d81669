// The ball track of back 6 drawn on Mesa as the game draws it, inside the whole program: the first layout at its
// start (a movable chip's rim and groove, a fixed block, an empty well), the ball past the board on its lead-out
// after the stored slides, and the solved board, its empty wells and the ball gone into its hole; each written as a PNG
// and probed.

#include <gtest/gtest.h>

#include "support/wing/BallTrackDrags.h"
#include "minigames/Level_e8B6_mg2.h"
#include "sound/GameSoundSystem.h"
#include "sound/SoundTypes.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The pictures' colours: a movable chip's rim, a groove, a fixed block's face, an empty well, the ball.
constexpr uint32_t kTrackRim = 0xB08850;
constexpr uint32_t kTrackGroove = 0x3A2A1A;
constexpr uint32_t kTrackFixedBlock = 0x4A5058;
constexpr uint32_t kTrackWell = 0x3A2E22;
constexpr uint32_t kTrackBall = 0xC8D0D8;

class BallTrackGlTest : public qortest::DemoClassTest<CLevel_e8B6_mg2, qortest::DemoSceneGlTest>
{
protected:
    Point At(const qorgame::Vec3f& point) { return ScenePoint(SceneFile(), point); }
    Point CellAt(int32_t column, int32_t row, float dx, float dz)
    {
        const qorgame::Vec3f centre = SBallTrackBoard::CellCentre(column, row);
        return At({centre.x + dx, 0.0f, centre.z + dz});
    }
};

} // namespace

TEST_F(BallTrackGlTest, StartTheRollingBallAndTheSolvedBoardArePicturedAsTheGameDrawsThem)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B6_mg2* track = Level();
    ASSERT_NE(track, nullptr);
    balltrack::WaitForBall(*this);
    MoveTo(At({0.0f, 0.0f, -330.0f}));
    Frames(4);
    const qortest::SAppFrame start = Picture("balltrack-start.png");
    // Chip 12 on (4, 2), a bend from the top to the right: its rim at the left edge, its groove on the way out right.
    EXPECT_TRUE(Near(Probe(start, CellAt(4, 2, -67.0f, 0.0f)), ProbeRgb(kTrackRim), 30)) << "rim";
    EXPECT_TRUE(Near(Probe(start, CellAt(4, 2, 50.0f, 0.0f)), ProbeRgb(kTrackGroove), 30)) << "groove";
    EXPECT_TRUE(Near(Probe(start, CellAt(1, 2, 25.0f, 25.0f)), ProbeRgb(kTrackFixedBlock), 30)) << "fixed block";
    EXPECT_TRUE(Near(Probe(start, CellAt(4, 3, 10.0f, 10.0f)), ProbeRgb(kTrackWell), 30)) << "empty well";
    EXPECT_TRUE(Near(Probe(start, At(track->BallPosition())), ProbeRgb(kTrackBall), 30)) << "the waiting ball";

    balltrack::DragSlides(*this, 0, 0, balltrack::kSlides[0].size());
    ASSERT_TRUE(track->IsRolling());
    qorgame::CGameSoundSystem* sounds = qorgame::CGlobalGameSoundSystemGetInstance();
    ASSERT_NE(sounds, nullptr);
    Frames(1);
    EXPECT_EQ(sounds->IsState(CLevel_e8B6_mg2::kRollSound), qorsound::SOURCE_PLAY) << "the roll sounds while it runs";
    // The ball on its way down to the hole, left of the board.
    RunUntil(200, [&] { return track->BallPosition().x == -440.0f && track->BallPosition().z < -100.0f; });
    ASSERT_FALSE(track->IsFinished());
    const qorgame::Vec3f ball = track->BallPosition();
    const qortest::SAppFrame rolling = Picture("balltrack-rolling.png");
    EXPECT_TRUE(Near(Probe(rolling, At(ball)), ProbeRgb(kTrackBall), 30)) << "the ball past the board";

    RunUntil(100, [&] { return track->IsFinished(); });
    EXPECT_NE(sounds->IsState(CLevel_e8B6_mg2::kRollSound), qorsound::SOURCE_PLAY) << "the roll's loop ends with it";
    const qortest::SAppFrame solved = Picture("balltrack-solved.png");
    EXPECT_FALSE(Near(Probe(solved, At(track->BallPosition())), ProbeRgb(kTrackBall), 30)) << "the ball is in";
    // Every cell the slides left empty shows its well.
    for (int32_t column = 0; column < SBallTrackBoard::kColumns; ++column)
    {
        for (int32_t row = 0; row < SBallTrackBoard::kRows; ++row)
        {
            if (track->GetBoard().ChipAt(column, row) < 0)
            {
                EXPECT_TRUE(Near(Probe(solved, CellAt(column, row, 10.0f, 10.0f)), ProbeRgb(kTrackWell), 30))
                    << column << "," << row;
            }
        }
    }
    ExpectNoErrors();
}
