// The ball track of back 6 played headless through the wing's door in slot 26 (DemoSceneFixture.h): the ball falls in,
// the stored slides of each layout complete its track and the ball rolls along the lead-in, the chips and the
// lead-out into its hole; each win starts the next layout from its values, the third sets the value 3, marks and
// closes the door and records the replay id once; a save and resume between layouts starts the saved one. Short,
// blocked and off-board drags, a fixed chip, a drag ended outside the window, the reload (refused while the ball
// rolls), the skip on the first and on the last layout, and the extras' replay. Nothing may log an error.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/wing/BallTrackDrags.h"
#include "minigames/Level_e8B6_mg2.h"
#include "shell/GamePanel.h"
#include "support/DemoClassTest.h"

namespace
{

class BallTrackSceneTest : public qortest::DemoClassTest<CLevel_e8B6_mg2>
{
protected:
    CLevel_e8B6_mg2* Track() { return Level(); }
    void OpenTrack()
    {
        OpenClientWindow();
        OpenMiniGame();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Track(), nullptr) << "the factory made no ball track";
    }
    // Frames until the scene has started again on `level` (the win's delayed reopening).
    void WaitForLevel(int32_t level) { balltrack::WaitForLevel(*this, level); }
    // The ball's route: from where it waits through the level's lead-in, the chips, the lead-out.
    void ExpectRoute(int32_t level)
    {
        const SBallTrackBoard::SLevelInfo& info = SBallTrackBoard::kLevelInfo[static_cast<size_t>(level)];
        const std::vector<qorgame::Vec3f>& route = Track()->GetRoute();
        ASSERT_GT(route.size(), 6u);
        EXPECT_NEAR(route[0].x, info.ballPlace.x, 1e-3f);
        EXPECT_NEAR(route[0].z, info.ballPlace.z, 1e-3f);
        EXPECT_EQ(route[1].x, info.leadIn[0].x);
        EXPECT_EQ(route[2].z, info.leadIn[1].z);
        for (size_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ(route[route.size() - 3 + i].x, info.leadOut[i].x) << i;
            EXPECT_EQ(route[route.size() - 3 + i].z, info.leadOut[i].z) << i;
        }
        // The first chip's points start at the board's edge beside the lead-in.
        EXPECT_NEAR(route[3].z, SBallTrackBoard::CellCentre(0, info.entryRow).z, 3.0f);
    }
};

TEST_F(BallTrackSceneTest, ThreeLayoutsSolvedThroughTheWingWithASaveBetween)
{
    OpenTrack();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B6_mg2* track = Track();
    EXPECT_EQ(track->GetLevel(), 0);
    // The door let the ball fall in: its sound, its action clearing the value, the ball landing at its place.
    EXPECT_TRUE(track->IsBallEntering());
    EXPECT_TRUE(SoundPlayed(L"b6mg2_sharik_padaet"));
    EXPECT_TRUE(ActionRan(SceneFile(), L"a_delete_first_move_e8b6mg2"));
    EXPECT_EQ(Value(L"find", L"first_moving_ball_e8b6mg2"), 3);
    balltrack::WaitForBall(*this);
    EXPECT_FLOAT_EQ(track->BallPosition().x, 433.0f);
    EXPECT_FLOAT_EQ(track->BallPosition().z, 117.0f);
    for (const CLevel_e8B6_mg2::SChip& chip : track->GetChips())
    {
        ASSERT_TRUE(chip.model && chip.underlay && chip.pickMesh);
    }

    // The wing's scripted solve, its slides numbered across the three layouts; saved on the second layout.
    const size_t last = balltrack::kSlides[0].size() - 1;
    const size_t secondLast = last + balltrack::kSlides[1].size();
    const size_t thirdLast = secondLast + balltrack::kSlides[2].size();
    const auto onStep = [&](size_t i)
    {
        if (i + 1 == last)
        {
            EXPECT_FALSE(track->IsRolling());
            EXPECT_EQ(SoundCount(L"b6mg2_dvigaem"), static_cast<int32_t>(last));
        }
        else if (i == last)
        {
            ASSERT_TRUE(track->IsRolling());
            EXPECT_TRUE(SoundPlayed(L"b6mg2_sharik_katitsya"));
            ExpectRoute(0);
            RunUntil(200, [&] { return track->IsFinished(); });
            EXPECT_TRUE(SoundPlayed(L"b6mg2_sharik_upal_v_dyrku"));
            EXPECT_EQ(WinsRun(), 1);
            EXPECT_TRUE(Played().empty()) << "the replay id only on the last layout";
            const qorgame::Vec3f hole = track->BallPosition();
            EXPECT_FLOAT_EQ(hole.x, -440.0f);
            EXPECT_FLOAT_EQ(hole.z, -360.0f);

            WaitForLevel(1);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(Value(L"find", L"e8back_6_mg2_current_level_02"), 1);
            EXPECT_TRUE(ActionRan(SceneFile(), L"a_delete_second_move_e8b6mg2"));
            // Saved on the second layout, resumed on it.
            SaveAndResume();
            ASSERT_FALSE(HasFatalFailure());
            if (Shown() == qortest::demoscene::kWing)
            {
                OpenDoor(SceneFile());
                ASSERT_FALSE(HasFatalFailure());
            }
            ASSERT_EQ(Shown(), SceneFile());
            ASSERT_NE(Track(), nullptr);
            EXPECT_EQ(Track()->GetLevel(), 1);
        }
        else if (i == secondLast)
        {
            RunUntil(200, [&] { return Track()->IsFinished(); });
            ASSERT_TRUE(Track()->IsFinished());
            EXPECT_FLOAT_EQ(Track()->BallPosition().x, 432.0f);
            EXPECT_TRUE(Played().empty());
        }
        else if (i == thirdLast)
        {
            ExpectRoute(2);
        }
    };
    Solve(onStep);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Track()->IsFinished());
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(Done());
    EXPECT_TRUE(DoorMarked());
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

TEST_F(BallTrackSceneTest, DragsThatMoveNothingAndTheReload)
{
    OpenTrack();
    ASSERT_FALSE(HasFatalFailure());
    balltrack::WaitForBall(*this);
    CLevel_e8B6_mg2* track = Track();
    const SBallTrackBoard start = track->GetBoard();
    const auto unchanged = [&]
    {
        for (int32_t i = 0; i < SBallTrackBoard::kChips; ++i)
        {
            if (track->GetBoard().chips[static_cast<size_t>(i)].column != start.chips[static_cast<size_t>(i)].column ||
                track->GetBoard().chips[static_cast<size_t>(i)].row != start.chips[static_cast<size_t>(i)].row)
            {
                return false;
            }
        }
        return true;
    };
    // Chip 12 on (4, 2): 40 units move nothing and the release ends the drag.
    Press(balltrack::CellOnScreen(*this, 4, 2));
    EXPECT_TRUE(track->IsDragging());
    MoveTo(balltrack::CellOnScreen(*this, 4, 2, SBallTrackBoard::kBottom, 38.0f));
    Frames(2);
    EXPECT_TRUE(track->IsDragging());
    Release();
    Frames(2);
    EXPECT_FALSE(track->IsDragging());
    EXPECT_TRUE(unchanged());
    // Toward the taken (4, 1) and off the board: the drag ends, nothing moves, no sound.
    balltrack::DragChip(*this, 4, 2, SBallTrackBoard::kTop);
    balltrack::DragChip(*this, 4, 2, SBallTrackBoard::kRight);
    EXPECT_TRUE(unchanged());
    EXPECT_EQ(SoundCount(L"b6mg2_dvigaem"), 0);
    // The fixed chip on (3, 0) beside the empty (4, 0) is never taken.
    Press(balltrack::CellOnScreen(*this, 3, 0));
    EXPECT_FALSE(track->IsDragging());
    Release();
    Frames(8);
    // A drag that leaves the window lets go of the chip.
    Press(balltrack::CellOnScreen(*this, 4, 2));
    ASSERT_TRUE(track->IsDragging());
    MoveTo({-5.0f, 300.0f});
    Frames(2);
    EXPECT_FALSE(track->IsDragging());
    Release();
    Frames(8);
    EXPECT_TRUE(unchanged());
    // A slide, then the reload puts every chip back.
    balltrack::DragChip(*this, 4, 2, SBallTrackBoard::kBottom);
    EXPECT_EQ(track->GetBoard().ChipAt(4, 3), 12);
    PanelButton(L"reload");
    EXPECT_TRUE(SoundPlayed(L"b6mg2_reset"));
    EXPECT_TRUE(unchanged());
    EXPECT_FLOAT_EQ(track->ChipPosition(12).z, SBallTrackBoard::CellCentre(4, 2).z);
    // While the ball rolls the reload is refused.
    balltrack::DragSlides(*this, 0, 0, balltrack::kSlides[0].size());
    ASSERT_TRUE(track->IsRolling());
    const int32_t resets = SoundCount(L"b6mg2_reset");
    PanelButton(L"reload");
    EXPECT_EQ(SoundCount(L"b6mg2_reset"), resets);
    EXPECT_TRUE(track->IsRolling() || track->IsFinished());
    RunUntil(200, [&] { return track->IsFinished(); });
    EXPECT_EQ(WinsRun(), 1);
    ExpectNoErrors();
}

TEST_F(BallTrackSceneTest, TheSkipFromThePanelFliesTheBallIntoTheHoleAndGoesOnToTheNextLayout)
{
    OpenTrack();
    ASSERT_FALSE(HasFatalFailure());
    balltrack::WaitForBall(*this);
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(SoundPlayed(L"b6mg2_skip"));
    EXPECT_TRUE(Track()->IsSkipping() || Track()->IsFinished());
    EXPECT_FLOAT_EQ(Track()->GetBallTarget().x, -440.0f);
    EXPECT_FLOAT_EQ(Track()->GetBallTarget().z, -350.0f);
    RunUntil(20, [&] { return Track()->IsFinished(); });
    EXPECT_FLOAT_EQ(Track()->BallPosition().x, -440.0f);
    EXPECT_EQ(WinsRun(), 0);
    EXPECT_TRUE(Played().empty());
    // A skip before the last layout goes on to the next one, as a win does; the door stays open.
    RunUntil(80, [&] { return Track() != nullptr && Track()->GetLevel() == 1 && Settled(SceneFile()); });
    ASSERT_NE(Track(), nullptr);
    EXPECT_EQ(Track()->GetLevel(), 1) << "the second layout";
    EXPECT_EQ(Gating(), 1);
    EXPECT_FALSE(DoorMarked());

    ExpectNoErrors();
}

TEST_F(BallTrackSceneTest, TheLayoutComesFromItsValuesAndTheLastSkipRecordsTheReplayOnce)
{
    OpenTrack();
    ASSERT_FALSE(HasFatalFailure());
    balltrack::WaitForBall(*this);
    // The second layout: the ball waits on the left and the skip flies it to the right; no replay id.
    SetValue(L"find", L"e8back_6_mg2_current_level_02", 1);
    ASSERT_TRUE(RunAction(SceneFile(), L"a_back_start"));
    ASSERT_EQ(Track()->GetLevel(), 1);
    EXPECT_FLOAT_EQ(Track()->BallPosition().x, -437.0f);
    EXPECT_FALSE(Track()->IsBallEntering()) << "no entry value for the second layout";
    ASSERT_TRUE(RunAction(SceneFile(), L"a_skip"));
    EXPECT_FLOAT_EQ(Track()->GetBallTarget().x, 432.0f);
    EXPECT_FLOAT_EQ(Track()->GetBallTarget().z, -350.0f);
    RunUntil(10, [&] { return Track()->IsFinished(); });
    EXPECT_FLOAT_EQ(Track()->BallPosition().x, 432.0f);
    EXPECT_TRUE(Played().empty());
    // The third layout (its value read last): two skips record the replay id once.
    SetValue(L"find", L"e8back_6_mg2_current_level_03", 1);
    ASSERT_TRUE(RunAction(SceneFile(), L"a_back_start"));
    ASSERT_EQ(Track()->GetLevel(), 2);
    EXPECT_FALSE(Track()->IsFinished());
    ASSERT_TRUE(RunAction(SceneFile(), L"a_skip"));
    ASSERT_TRUE(RunAction(SceneFile(), L"a_skip"));
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    EXPECT_FLOAT_EQ(Track()->GetBallTarget().x, -440.0f);
    RunUntil(10, [&] { return Track()->IsFinished(); });
    EXPECT_EQ(WinsRun(), 0);
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    ExpectNoErrors();
}

TEST_F(BallTrackSceneTest, TheExtrasReplayPlaysTheThreeLayouts)
{
    OpenTrack();
    ASSERT_FALSE(HasFatalFailure());
    ReplayFromExtras(ReplayId());
    ASSERT_FALSE(HasFatalFailure());
    WaitForScene(SceneFile());
    ASSERT_NE(Track(), nullptr);
    EXPECT_EQ(Gating(), 1);
    EXPECT_EQ(Track()->GetLevel(), 0);
    Solve();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Track()->IsFinished());
    RunUntil(100, [&] { return !game.states.empty(); });
    EXPECT_EQ(game.states, std::vector<int32_t>{9});
    EXPECT_EQ(qorgame::GetCurrentPlayer().PlayedMiniGames, std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

} // namespace
