// The turning pebble board's scene without scene data (its models and zones absent, which it must survive): the
// eight-click solution played through the quarter turns and the pebbles' runs in 0.05 s frames, clicks refused while
// the board turns or a pebble runs, the exact rest angles, the win once with "b35_mg" once, reload after the win
// leaving the board inactive, and the skip ending in the ordinary win from a board that can no longer be solved.

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "minigames/Level_e8B35_mg.h"
#include "objects/MouseCursor.h"
#include "saves/InfoPlayer.h"
#include "support/LogCapture.h"
#include "support/SceneLinkFakes.h"

namespace
{

constexpr float kPebbleSceneHalfPi = std::numbers::pi_v<float> / 2.0f;

class PebbleSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorgame::GetCurrentPlayer().PlayedMiniGames.clear();
        qortest::LogCapture log;
        game.OnAction(L"a_back_start", 0);
    }
    void TearDown() override { qorgame::GetCurrentPlayer().PlayedMiniGames.clear(); }
    bool Busy() const { return !game.AtRest() || game.IsTurnPending() || game.AnyPebbleMoving(); }
    // Frames until the board and every pebble stand still (and one more, for the check); false after 5 s.
    bool Settle()
    {
        for (int32_t f = 0; f < 100; ++f)
        {
            game.UpdateScene(0.05f, &cursor);
            if (!Busy())
            {
                game.UpdateScene(0.05f, &cursor);
                return true;
            }
        }
        return false;
    }
    void ExpectAt(int32_t colour, float x, float z)
    {
        const qorgame::Vec3f p = game.GetPebble(colour).position;
        EXPECT_FLOAT_EQ(p.x, x) << colour;
        EXPECT_FLOAT_EQ(p.z, z) << colour;
    }

    CRecordingSceneLogic logic;
    qorgame::CMouseCursor cursor;
    CLevel_e8B35_mg game;
};

TEST_F(PebbleSceneTest, EightClicksRunThePebblesHomeAndWinOnce)
{
    ASSERT_TRUE(game.IsActive());
    // Without a board model the cells stand at their board-space points: pebble 5 in row 0, column 1.
    ExpectAt(5, -102.0f, 170.0f);

    const int32_t L = CLevel_e8B35_mg::kLeftArrow;
    const int32_t R = CLevel_e8B35_mg::kRightArrow;
    const std::vector<int32_t> clicks = {L, R, L, R, L, R, R, L};
    bool refusedWhileRunning = false;
    for (std::size_t i = 0; i < clicks.size(); ++i)
    {
        ASSERT_FALSE(game.IsWinLatched()) << i;
        ASSERT_TRUE(game.ClickArrow(clicks[i])) << i;
        EXPECT_FALSE(game.ClickArrow(clicks[i])) << "a second click before the turn starts, " << i;
        game.UpdateScene(0.05f, &cursor);
        EXPECT_FALSE(game.AtRest()) << i;
        EXPECT_FALSE(game.ClickArrow(L)) << "a click while turning, " << i;
        for (int32_t f = 0; f < 20 && (game.IsTurnPending() || !game.AtRest()); ++f)
        {
            game.UpdateScene(0.05f, &cursor);
        }
        // The turn stops exactly on the target view's angle.
        EXPECT_EQ(game.GetAngle(), static_cast<float>(game.GetTargetView()) * kPebbleSceneHalfPi) << i;
        if (game.AnyPebbleMoving())
        {
            EXPECT_FALSE(game.ClickArrow(R)) << "a click while a pebble runs, " << i;
            refusedWhileRunning = true;
        }
        ASSERT_TRUE(Settle()) << i;
        if (i == 0)
        {
            EXPECT_EQ(game.GetTargetView(), 3);
            EXPECT_EQ(game.GetBoard().orientation, 1);
            ExpectAt(1, -373.0f, -197.0f);
        }
    }
    EXPECT_TRUE(refusedWhileRunning);
    EXPECT_TRUE(game.GetBoard().IsSolved());
    EXPECT_TRUE(game.IsWinLatched());
    EXPECT_FALSE(game.IsActive());
    EXPECT_EQ(qorgame::GetCurrentPlayer().PlayedMiniGames, (std::vector<std::wstring>{L"b35_mg"}));
    ExpectAt(1, -373.0f, -197.0f);
    ExpectAt(2, -305.0f, -197.0f);
    ExpectAt(3, -237.0f, -197.0f);
    ExpectAt(4, 239.0f, -197.0f);
    ExpectAt(5, 307.0f, -197.0f);
    ExpectAt(6, 375.0f, -197.0f);

    // A reload after the win puts the pebbles back but leaves the board inactive.
    game.OnAction(L"a_reload_minigame", 0);
    EXPECT_TRUE(game.GetBoard().CellsAtStart());
    EXPECT_FALSE(game.IsActive());
    EXPECT_FALSE(game.ClickArrow(L));
    ExpectAt(5, -102.0f, 170.0f);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(qorgame::GetCurrentPlayer().PlayedMiniGames.size(), 1u);
}

TEST_F(PebbleSceneTest, SkipRoutesThePebblesAndEndsInTheOrdinaryWin)
{
    // One right click leaves a board no click can solve.
    ASSERT_TRUE(game.ClickArrow(CLevel_e8B35_mg::kRightArrow));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(game.GetBoard().channels[SPebbleBoard::kRightChannel][6], 1);
    EXPECT_FALSE(game.IsWinLatched());

    game.OnAction(L"a_skip", 0);
    EXPECT_EQ(game.GetAngle(), 0.0f);
    EXPECT_TRUE(game.IsCheckPending());
    EXPECT_TRUE(game.AnyPebbleMoving());
    EXPECT_EQ(qorgame::GetCurrentPlayer().PlayedMiniGames, (std::vector<std::wstring>{L"b35_mg"}));
    EXPECT_FALSE(game.IsWinLatched()) << "no win while the pebbles run";
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(game.IsWinLatched());
    EXPECT_FALSE(game.IsActive());
    ExpectAt(1, -373.0f, -197.0f);
    ExpectAt(4, 239.0f, -197.0f);
    ExpectAt(6, 375.0f, -197.0f);
    EXPECT_EQ(qorgame::GetCurrentPlayer().PlayedMiniGames, (std::vector<std::wstring>{L"b35_mg"}));
}

TEST_F(PebbleSceneTest, NothingTurnsWithoutACursorButRunningPebblesArrive)
{
    ASSERT_TRUE(game.ClickArrow(CLevel_e8B35_mg::kLeftArrow));
    // Without a cursor the turn still runs and the pebbles fall and arrive; only the check waits for a cursor.
    for (int32_t f = 0; f < 40; ++f)
    {
        game.UpdateScene(0.05f, nullptr);
    }
    EXPECT_FALSE(Busy());
    EXPECT_TRUE(game.IsCheckPending());
    ExpectAt(1, -373.0f, -197.0f);
    game.UpdateScene(0.05f, &cursor);
    EXPECT_FALSE(game.IsCheckPending());
    EXPECT_TRUE(game.IsActive());
}

} // namespace
