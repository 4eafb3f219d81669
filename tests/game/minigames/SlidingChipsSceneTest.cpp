// The sliding chips' scene without scene data (its models and zones absent, which it must survive): slides through
// the quarter-second animation, the input gates freezing them, the computer's hop after the player's 5th move, the
// skip that shows the homes and stops the input until a reload, and the value 3 on entry showing the homes with no
// input and no reload.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/Level_e8B35_mg2.h"
#include "objects/MouseCursor.h"
#include "saves/InfoPlayer.h"
#include "support/LogCapture.h"
#include "support/SceneLinkFakes.h"
#include "support/wing/SlidingChipsSolution.h"

namespace
{

using Chips = SSlidingChipsBoard;

class SlidingChipsSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorgame::GetCurrentPlayer().PlayedMiniGames.clear();
        logic.panel.mode = CLevel_e8B35_mg2::kPanelModeMiniGame;
        Start(1);
    }
    void TearDown() override { qorgame::GetCurrentPlayer().PlayedMiniGames.clear(); }
    static void SetGate(int32_t value)
    {
        qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.SetValue(L"find", L"active_mg2_e8b35mg2", value);
    }
    void Start(int32_t value)
    {
        SetGate(value);
        qortest::LogCapture log;
        game.OnAction(L"a_back_start", 0);
    }
    void Frames(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 0.05f)
        {
            game.UpdateScene(0.05f, &cursor);
        }
    }
    bool AllChipsShowHome() const
    {
        for (int32_t chip = 0; chip < Chips::kChips; ++chip)
        {
            if (!game.GetChip(chip).m_atHome)
            {
                return false;
            }
        }
        return true;
    }

    CRecordingSceneLogic logic;
    qorgame::CMouseCursor cursor;
    CLevel_e8B35_mg2 game;
};

TEST_F(SlidingChipsSceneTest, SlidesRunOnlyThroughTheOpenGate)
{
    EXPECT_EQ(game.GetBoard().squares, Chips::kStartArrangement);
    // The start has no chip in its own home (yellow 12 and 13 stand in the green one).
    for (int32_t chip = 0; chip < Chips::kChips; ++chip)
    {
        EXPECT_FALSE(game.GetChip(chip).m_atHome) << chip;
    }
    ASSERT_TRUE(game.SlideChip(16, Chips::kRight));
    EXPECT_FALSE(game.SlideChip(15, Chips::kDown)) << "a second slide while one runs";
    EXPECT_EQ(game.GetBoard().squares[11], 16);

    // Shut gates freeze the slide: the value, then the panel's mode.
    SetGate(0);
    Frames(0.5f);
    EXPECT_TRUE(game.IsPlayerMoving());
    SetGate(1);
    logic.panel.mode = 1;
    Frames(0.5f);
    EXPECT_TRUE(game.IsPlayerMoving());
    logic.panel.mode = CLevel_e8B35_mg2::kPanelModeMiniGame;
    game.UpdateScene(0.5f, nullptr);
    EXPECT_TRUE(game.IsPlayerMoving()) << "no step without a cursor";
    Frames(0.25f);
    EXPECT_FALSE(game.IsPlayerMoving());
    EXPECT_EQ(game.GetBoard().countdown, 4);
    EXPECT_FALSE(game.SlideChip(14, Chips::kUp)) << "a blocked slide starts nothing";
    EXPECT_FALSE(game.IsPlayerMoving());
}

TEST_F(SlidingChipsSceneTest, TheKeptMoveListWinsOnceWithoutAComputerMoveAfterIt)
{
    int32_t hops = 0;
    for (std::size_t i = 0; i < slidingchips::kSolution.size(); ++i)
    {
        ASSERT_FALSE(game.IsWon()) << i;
        ASSERT_TRUE(game.SlideChip(slidingchips::kSolution[i].chip, slidingchips::kSolution[i].direction)) << i;
        Frames(0.3f);
        ASSERT_FALSE(game.IsPlayerMoving()) << i;
        if (game.IsComputerMoving())
        {
            ++hops;
            Frames(0.3f);
            ASSERT_FALSE(game.IsComputerMoving()) << i;
        }
    }
    EXPECT_EQ(hops, 9);
    EXPECT_TRUE(game.IsWon());
    EXPECT_TRUE(game.IsWinLatched());
    EXPECT_EQ(game.GetComputerChip(), -1);
    EXPECT_TRUE(AllChipsShowHome());
    EXPECT_EQ(qorgame::GetCurrentPlayer().PlayedMiniGames, (std::vector<std::wstring>{L"b35_mg2"}));

    // Won: the reload is refused and no slide is taken.
    const auto squares = game.GetBoard().squares;
    game.OnAction(L"a_reload_minigame", 0);
    EXPECT_EQ(game.GetBoard().squares, squares);
    EXPECT_FALSE(game.SlideChip(slidingchips::kSolution[0].chip, slidingchips::kSolution[0].direction));
}

TEST_F(SlidingChipsSceneTest, TheComputerHopsAfterTheFifthMove)
{
    const std::pair<int32_t, int32_t> slides[] = {
        {16, Chips::kRight}, {15, Chips::kDown}, {14, Chips::kRight}, {17, Chips::kDown}, {14, Chips::kRight}};
    Chips expected = game.GetBoard();
    for (std::size_t i = 0; i < std::size(slides); ++i)
    {
        expected.Slide(slides[i].first, slides[i].second);
        ASSERT_TRUE(game.SlideChip(slides[i].first, slides[i].second)) << i;
        Frames(0.3f);
        EXPECT_FALSE(game.IsPlayerMoving()) << i;
        EXPECT_EQ(game.IsComputerMoving(), i == 4) << i;
    }
    Chips::ComputerMove move;
    for (int32_t i = 0; i < 5; ++i)
    {
        expected.CountPlayerMove(move);
    }
    ASSERT_TRUE(move.Moved());
    EXPECT_EQ(move.chip, 0);
    EXPECT_EQ(game.GetComputerChip(), 0);
    EXPECT_FALSE(game.SlideChip(13, Chips::kLeft)) << "no slide while the computer hops";
    Frames(0.3f);
    EXPECT_FALSE(game.IsComputerMoving());
    EXPECT_EQ(game.GetComputerChip(), -1);
    EXPECT_EQ(game.GetBoard().squares, expected.squares);
    EXPECT_EQ(game.GetBoard().countdown, 3);
    EXPECT_FALSE(game.GetChip(0).m_atHome);
    EXPECT_FALSE(game.IsWon());
}

TEST_F(SlidingChipsSceneTest, SkipShowsTheHomesAndStopsInputUntilAReload)
{
    ASSERT_TRUE(game.SlideChip(16, Chips::kRight));
    game.OnAction(L"a_skip", 0);
    EXPECT_FALSE(game.IsPlayerMoving()) << "the skip ends a running slide";
    EXPECT_TRUE(game.IsSkipped());
    EXPECT_TRUE(AllChipsShowHome());
    EXPECT_EQ(game.GetBoard().squares[11], 16) << "the squares keep the arrangement";
    EXPECT_EQ(qorgame::GetCurrentPlayer().PlayedMiniGames, (std::vector<std::wstring>{L"b35_mg2"}));
    EXPECT_FALSE(game.SlideChip(15, Chips::kDown));
    Frames(0.5f);
    EXPECT_FALSE(game.IsWon());
    EXPECT_FALSE(game.IsWinLatched()) << "the skip runs no win action";

    game.OnAction(L"a_reload_minigame", 0);
    EXPECT_FALSE(game.IsSkipped());
    EXPECT_EQ(game.GetBoard().squares, Chips::kStartArrangement);
    EXPECT_FALSE(game.GetChip(12).m_atHome);
    EXPECT_TRUE(game.SlideChip(15, Chips::kDown));
    Frames(0.3f);
    EXPECT_EQ(game.GetBoard().countdown, 4);
}

TEST_F(SlidingChipsSceneTest, SolvedValueOnEntryShowsTheHomesWithoutInputOrReload)
{
    Start(3);
    EXPECT_TRUE(game.IsWon());
    EXPECT_TRUE(AllChipsShowHome());
    EXPECT_FALSE(game.SlideChip(15, Chips::kDown));
    game.OnAction(L"a_reload_minigame", 0);
    EXPECT_TRUE(AllChipsShowHome()) << "the reload is refused once won";
    EXPECT_FALSE(game.IsWinLatched());
    EXPECT_TRUE(qorgame::GetCurrentPlayer().PlayedMiniGames.empty());

    // A new start with the value 1 plays again.
    Start(1);
    EXPECT_FALSE(game.IsWon());
    EXPECT_TRUE(game.SlideChip(15, Chips::kDown));
}

} // namespace
