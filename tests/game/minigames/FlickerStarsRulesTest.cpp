// The flickering stars' rules without a scene: the colour cycles, the reset script's arrangement and that no step
// of it wins, the win by counts alone, a star without models, and a winning list of clicks from the reset.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "minigames/FlickerStarsBoard.h"
#include "support/wing/FlickerStarsSearch.h"

namespace
{

using Board = SFlickerStarsBoard;

TEST(FlickerStarsRulesTest, EachStarCyclesThroughTheColoursItTakes)
{
    struct Case
    {
        int32_t number;
        int32_t from;
        std::vector<int32_t> next;
    };
    for (const Case& c : std::vector<Case>{
             {12, Board::kWhite, {Board::kBlue, Board::kWhite, Board::kBlue}},
             {3, Board::kBlue, {Board::kRed, Board::kGold, Board::kBlue, Board::kRed}},
             {1, Board::kRed, {Board::kGold, Board::kWhite, Board::kRed}},
             {9, Board::kWhite, {Board::kBlue, Board::kRed, Board::kWhite}},
             // A colour the star cannot take is left for the next one it can.
             {2, Board::kBlue, {Board::kGold, Board::kWhite, Board::kGold}},
         })
    {
        Board board;
        board.colours[static_cast<size_t>(c.number - 1)] = c.from;
        for (int32_t expected : c.next)
        {
            board.Step(c.number - 1);
            EXPECT_EQ(board.colours[static_cast<size_t>(c.number - 1)], expected) << "star " << c.number;
        }
    }
    // Every star takes white and two or three colours in all.
    for (int32_t star = 0; star < Board::kStars; ++star)
    {
        const auto& allowed = Board::kAllowed[static_cast<size_t>(star)];
        const auto count = std::count(allowed.begin(), allowed.end(), true);
        EXPECT_TRUE(count == 2 || count == 3) << star + 1;
    }
}

TEST(FlickerStarsRulesTest, TheResetScriptsArrangementNeverWinsOnTheWay)
{
    Board board;
    board.colours.fill(Board::kBlue);
    int32_t steps = 0;
    board.Reset(
        [&](int32_t)
        {
            ++steps;
            EXPECT_FALSE(board.IsSolved()) << "step " << steps;
        });
    EXPECT_EQ(steps, 21);
    const std::array<int32_t, Board::kStars> expected = {
        Board::kRed, Board::kGold, Board::kGold, Board::kGold, Board::kRed,   Board::kRed, Board::kRed,
        Board::kRed, Board::kRed,  Board::kGold, Board::kRed,  Board::kWhite, Board::kRed, Board::kGold,
        Board::kRed, Board::kGold, Board::kRed,  Board::kRed,  Board::kRed,   Board::kBlue};
    EXPECT_EQ(board.colours, expected);
    EXPECT_EQ(board.Counts(), (std::array<int32_t, 4>{1, 12, 6, 1}));
    // A second reset gives the same arrangement, whatever the stars showed.
    board.colours.fill(Board::kWhite);
    board.Reset();
    EXPECT_EQ(board.colours, expected);
}

TEST(FlickerStarsRulesTest, CountsAloneWinAndTheSearchsClicksReachThem)
{
    Board board;
    board.Reset();
    const std::vector<int32_t> clicks = flickerstars::ClicksToWin(board);
    ASSERT_FALSE(clicks.empty());
    for (size_t i = 0; i < clicks.size(); ++i)
    {
        EXPECT_FALSE(board.IsSolved()) << "before click " << i;
        board.Step(clicks[i]);
    }
    EXPECT_TRUE(board.IsSolved());
    EXPECT_EQ(board.Counts(), (std::array<int32_t, 4>{4, 7, 5, 4}));
    // Two stars that both take blue and red swap their colours: still solved.
    Board swapped = board;
    const auto star9 = static_cast<size_t>(8);
    const auto star13 = static_cast<size_t>(12);
    swapped.colours[star9] = board.colours[star13];
    swapped.colours[star13] = board.colours[star9];
    EXPECT_TRUE(swapped.IsSolved());
    // One star more or less of a colour is no win.
    for (int32_t star = 0; star < Board::kStars; ++star)
    {
        Board other = board;
        other.Step(star);
        if (other.colours != board.colours)
        {
            EXPECT_FALSE(other.IsSolved()) << star + 1;
        }
    }
}

TEST(FlickerStarsRulesTest, AMissingModelIsNotTakenAndAStarWithoutModelsKeepsItsColour)
{
    Board board;
    // Star 3 without its red model cycles blue, gold.
    board.loaded[2][Board::kRed] = false;
    board.colours[2] = Board::kBlue;
    board.Step(2);
    EXPECT_EQ(board.colours[2], Board::kGold);
    board.Step(2);
    EXPECT_EQ(board.colours[2], Board::kBlue);
    // Star 5 without any model keeps what it shows, through clicks and the reset.
    board.loaded[4].fill(false);
    board.colours[4] = Board::kRed;
    board.Step(4);
    EXPECT_EQ(board.colours[4], Board::kRed);
    EXPECT_EQ(board.HighestColour(4, -1), -1);
    board.Reset();
    EXPECT_EQ(board.colours[4], Board::kRed) << "the script steps star 5 too";
}

} // namespace
