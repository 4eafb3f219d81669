// The butterflies' scene without scene data (its models and zones absent, which it must survive): the search's
// solution played as clicks through the move and turn tweens in 0.05 s frames, the win once with "b7_mg" once,
// reload ignored during its own tween and taking over a move or a turn, skip on the targets at angle 0 whatever the
// gating value says, and nothing stepping without a cursor or while the gating value is not 1.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/Level_e8B7_mg.h"
#include "objects/MouseCursor.h"
#include "saves/InfoPlayer.h"
#include "support/LogCapture.h"
#include "support/SceneLinkFakes.h"
#include "support/wing/ButterflySearch.h"

namespace
{

class ButterflySceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorgame::GetCurrentPlayer().PlayedMiniGames.clear();
        SetGate(1);
        qortest::LogCapture log;
        game.OnAction(L"a_back_start", 0);
    }
    void TearDown() override { qorgame::GetCurrentPlayer().PlayedMiniGames.clear(); }
    static void SetGate(int32_t value)
    {
        qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.SetValue(L"find", L"active_mg_e8b7mg", value);
    }
    void Frames(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 0.05f)
        {
            game.UpdateScene(0.05f, &cursor);
            sawTurn = sawTurn || game.IsTurning();
        }
    }
    bool Busy() const { return game.IsMoving() || game.IsTurning() || game.IsReloading() || game.IsSkipping(); }

    CRecordingSceneLogic logic;
    qorgame::CMouseCursor cursor;
    CLevel_e8B7_mg game;
    bool sawTurn = false;
};

TEST_F(ButterflySceneTest, SolutionPlaysThroughTheTweensAndWinsOnce)
{
    bool found = false;
    const std::vector<int32_t> clicks = butterflies::ShortestSolution(SButterflyBoard{}, &found);
    ASSERT_TRUE(found);
    for (size_t i = 0; i < clicks.size(); ++i)
    {
        ASSERT_FALSE(game.IsFinished()) << "finished before click " << i;
        game.TryMove(clicks[i]);
        ASSERT_TRUE(game.IsMoving()) << "click " << i << " not taken";
        // A move and a possible turn take two thirds of a second at most.
        Frames(0.75f);
        ASSERT_FALSE(Busy()) << "click " << i;
    }
    EXPECT_TRUE(sawTurn) << "the solution turns a butterfly on an edge cell";
    EXPECT_TRUE(game.GetBoard().IsSolved());
    EXPECT_TRUE(game.IsFinished());
    EXPECT_TRUE(game.IsWinLatched());
    EXPECT_EQ(qorgame::GetCurrentPlayer().PlayedMiniGames, (std::vector<std::wstring>{L"b7_mg"}));

    // Finished: no click is taken until a reload; a reload after the win lets it be won again without a second
    // win action (the latch) or a second replay entry.
    game.TryMove(clicks[0]);
    Frames(0.1f);
    game.OnAction(L"a_reload_minigame", 0);
    EXPECT_TRUE(game.IsReloading());
    EXPECT_FALSE(game.IsFinished());
    Frames(0.4f);
    EXPECT_FALSE(Busy());
    EXPECT_EQ(game.GetBoard().cells, SButterflyBoard::kStartCells);
    EXPECT_EQ(game.GetBoard().directions, SButterflyBoard::kStartDirections);
    for (int32_t i = 0; i < SButterflyBoard::kButterflies; ++i)
    {
        EXPECT_FLOAT_EQ(game.GetButterfly(i).angle, CLevel_e8B7_mg::kStartAngles[i]) << i;
    }
    for (int32_t click : clicks)
    {
        game.TryMove(click);
        Frames(0.75f);
    }
    EXPECT_TRUE(game.IsFinished());
    EXPECT_EQ(qorgame::GetCurrentPlayer().PlayedMiniGames.size(), 1U);
}

TEST_F(ButterflySceneTest, ReloadAndSkipTimelines)
{
    // Reload during a move takes over at once; a second reload during its own tween does not restart it.
    game.TryMove(1);
    Frames(0.1f);
    ASSERT_TRUE(game.IsMoving());
    game.OnAction(L"a_reload_minigame", 0);
    EXPECT_FALSE(game.IsMoving());
    EXPECT_TRUE(game.IsReloading());
    EXPECT_EQ(game.GetBoard().cells, SButterflyBoard::kStartCells);
    Frames(0.2f);
    game.OnAction(L"a_reload_minigame", 0);
    Frames(0.15f);
    EXPECT_FALSE(game.IsReloading()) << "the second reload restarted the tween";

    // Nothing steps while the gating value is not 1, or without a cursor.
    SetGate(0);
    game.TryMove(1);
    Frames(1.0f);
    EXPECT_TRUE(game.IsMoving());
    SetGate(1);
    game.UpdateScene(1.0f, nullptr);
    EXPECT_TRUE(game.IsMoving());
    Frames(0.75f);
    EXPECT_FALSE(Busy());

    // Skip runs whatever the gating value says and ends finished with every butterfly at angle 0; twice, one entry.
    SetGate(0);
    game.OnAction(L"a_skip", 0);
    EXPECT_TRUE(game.IsSkipping());
    Frames(0.4f);
    EXPECT_FALSE(game.IsSkipping());
    EXPECT_TRUE(game.IsFinished());
    for (int32_t i = 0; i < SButterflyBoard::kButterflies; ++i)
    {
        EXPECT_FLOAT_EQ(game.GetButterfly(i).angle, 0.0f) << i;
    }
    game.OnAction(L"a_skip", 0);
    Frames(0.4f);
    EXPECT_EQ(qorgame::GetCurrentPlayer().PlayedMiniGames, (std::vector<std::wstring>{L"b7_mg"}));
    EXPECT_FALSE(game.IsWinLatched()) << "a skip runs no win action";
}

TEST_F(ButterflySceneTest, ReloadTakesOverATurn)
{
    const std::vector<int32_t>& clicks = butterflies::StartSolution();
    ASSERT_FALSE(clicks.empty());
    // The solution's clicks until one ends on a turn cell; the reload then takes over the turn midway.
    for (int32_t click : clicks)
    {
        game.TryMove(click);
        for (int32_t f = 0; f < 20 && game.IsMoving(); ++f)
        {
            game.UpdateScene(0.05f, &cursor);
        }
        if (game.IsTurning())
        {
            break;
        }
    }
    ASSERT_TRUE(game.IsTurning()) << "the solution turns a butterfly";
    const int32_t turning = game.GetTurningButterfly();
    game.UpdateScene(0.1f, &cursor);
    ASSERT_TRUE(game.IsTurning());
    game.OnAction(L"a_reload_minigame", 0);
    EXPECT_FALSE(game.IsTurning());
    EXPECT_TRUE(game.IsReloading());
    Frames(0.4f);
    EXPECT_FALSE(Busy());
    EXPECT_EQ(game.GetBoard().cells, SButterflyBoard::kStartCells);
    EXPECT_EQ(game.GetBoard().directions, SButterflyBoard::kStartDirections) << "the turn's reversal never came";
    EXPECT_FLOAT_EQ(game.GetButterfly(turning).angle, CLevel_e8B7_mg::kStartAngles[turning]);
}

} // namespace
