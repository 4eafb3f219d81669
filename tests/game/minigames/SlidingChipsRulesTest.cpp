// The sliding chips' rules without a scene: the board's tables, where a slide stops (walls, edges, chips, the two
// cells of row 2), the drag's threshold and direction, the computer's schedule and its choice of target, and a
// completing slide.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "minigames/SlidingChipsBoard.h"
#include "support/wing/SlidingChipsSolution.h"

namespace
{

using ChipsBoard = SSlidingChipsBoard;
using ChipsComputerMove = ChipsBoard::ComputerMove;

// The home arrangement with the given chips moved: (chip, square) pairs.
ChipsBoard ChipsHomesWith(const std::vector<std::pair<int32_t, int32_t>>& moved)
{
    ChipsBoard board;
    board.squares = ChipsBoard::kHomeArrangement;
    for (const auto& [chip, square] : moved)
    {
        board.squares[static_cast<std::size_t>(board.SquareOf(chip))] = ChipsBoard::kNone;
        board.squares[static_cast<std::size_t>(square)] = chip;
    }
    return board;
}

TEST(SlidingChipsRulesTest, TablesDescribeOneBoard)
{
    std::set<int32_t> zones;
    std::array<int32_t, 5> homeCells{};
    for (int32_t s = 0; s < ChipsBoard::kSquares; ++s)
    {
        if (ChipsBoard::IsWall(s))
        {
            EXPECT_EQ(ChipsBoard::kHomeArrangement[static_cast<std::size_t>(s)], ChipsBoard::kNone) << s;
            EXPECT_EQ(ChipsBoard::kStartArrangement[static_cast<std::size_t>(s)], ChipsBoard::kNone) << s;
            EXPECT_EQ(ChipsBoard::CellOf(s), ChipsBoard::kNone) << s;
            continue;
        }
        zones.insert(ChipsBoard::kBoard[static_cast<std::size_t>(s)].zone);
        ++homeCells[static_cast<std::size_t>(ChipsBoard::kBoard[static_cast<std::size_t>(s)].homeColour)];
    }
    EXPECT_EQ(zones.size(), 28u);
    EXPECT_EQ(*zones.begin(), 1);
    EXPECT_EQ(*zones.rbegin(), 28);
    EXPECT_EQ(homeCells, (std::array<int32_t, 5>{8, 5, 5, 5, 5}));
    // Cells run along the rows: row 2's two cells are 13 and 14, the last cell is the bottom right square.
    EXPECT_EQ(ChipsBoard::CellOf(16), 13);
    EXPECT_EQ(ChipsBoard::CellOf(18), 14);
    EXPECT_EQ(ChipsBoard::CellOf(7), 6);
    EXPECT_EQ(ChipsBoard::CellOf(34), 27);

    std::set<int32_t> started;
    for (const int32_t chip : ChipsBoard::kStartArrangement)
    {
        if (chip != ChipsBoard::kNone)
        {
            started.insert(chip);
        }
    }
    EXPECT_EQ(started.size(), 20u);
    ChipsBoard homes = ChipsHomesWith({});
    EXPECT_TRUE(homes.IsSolved());
    EXPECT_FALSE(ChipsBoard{}.IsSolved());
    EXPECT_EQ(ChipsBoard::ColourOf(12), ChipsBoard::kYellow);
    EXPECT_EQ(ChipsBoard::ColourOf(17), ChipsBoard::kRed);
    EXPECT_EQ(ChipsBoard::HomeSquareOf(14), 30);
}

TEST(SlidingChipsRulesTest, SlidesStopAtWallsEdgesAndChips)
{
    struct Case
    {
        const char* what;
        int32_t chip;
        int32_t direction;
        int32_t limit;
        int32_t to;
    };
    // From the start arrangement.
    const Case cases[] = {
        {"down onto a wall", 15, ChipsBoard::kDown, 7, 8},
        {"right up to a chip", 16, ChipsBoard::kRight, 7, 11},
        {"the limit", 16, ChipsBoard::kRight, 1, 8},
        {"left edge", 14, ChipsBoard::kLeft, 7, 0},
        {"top edge", 14, ChipsBoard::kUp, 7, 0},
        {"right edge does not wrap into the next row", 13, ChipsBoard::kRight, 7, 6},
        {"bottom edge", 6, ChipsBoard::kDown, 7, 30},
        {"row 2 up past the top row's free cell to the edge", 11, ChipsBoard::kUp, 7, 4},
        {"row 2 down to a chip", 11, ChipsBoard::kDown, 7, 25},
        {"row 2 left is a wall", 11, ChipsBoard::kLeft, 7, 18},
        {"row 2 right is a wall", 10, ChipsBoard::kRight, 7, 16},
        {"up from row 2 to a chip", 10, ChipsBoard::kUp, 7, 9},
        {"blocked below by a chip", 10, ChipsBoard::kDown, 7, 16},
    };
    const ChipsBoard board;
    for (const Case& c : cases)
    {
        const auto [from, to] = board.FindMove(c.chip, c.direction, c.limit);
        EXPECT_EQ(from, board.SquareOf(c.chip)) << c.what;
        EXPECT_EQ(to, c.to) << c.what;
    }
    EXPECT_FALSE(board.CanMove(14));
    EXPECT_FALSE(board.CanMove(3));
    EXPECT_TRUE(board.CanMove(15));
    EXPECT_FALSE(board.CanMove(ChipsBoard::kNone));

    ChipsBoard slid;
    EXPECT_EQ(slid.Slide(16, ChipsBoard::kRight), std::make_pair(7, 11));
    EXPECT_EQ(slid.squares[7], ChipsBoard::kNone);
    EXPECT_EQ(slid.squares[11], 16);
    // The same chip again, in another direction: up into the empty top-row cell.
    EXPECT_EQ(slid.Slide(16, ChipsBoard::kUp), std::make_pair(11, 4));
    EXPECT_EQ(slid.Slide(16, ChipsBoard::kUp), std::make_pair(4, 4));
}

TEST(SlidingChipsRulesTest, DragsSlideOnlyBeyondTwentyFiveUnitsAlongTheDominantAxis)
{
    struct Case
    {
        float dx;
        float dz;
        int32_t direction;
    };
    const Case cases[] = {
        {25.0f, 0.0f, 0},
        {0.0f, -25.0f, 0},
        {17.0f, 18.0f, 0},
        {25.01f, 0.0f, ChipsBoard::kRight},
        {-30.0f, 5.0f, ChipsBoard::kLeft},
        {3.0f, 30.0f, ChipsBoard::kUp},
        {0.0f, -30.0f, ChipsBoard::kDown},
        {20.0f, 20.0f, ChipsBoard::kUp},
        {-20.0f, -20.0f, ChipsBoard::kDown},
        {18.0f, 17.9f, ChipsBoard::kRight},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ChipsBoard::DragDirection(c.dx, c.dz), c.direction) << c.dx << " " << c.dz;
    }
}

TEST(SlidingChipsRulesTest, ComputerMovesAfterWideningIntervals)
{
    ChipsBoard board;
    std::vector<int32_t> turnsAfter;
    std::vector<ChipsComputerMove> computerMoves;
    for (int32_t move = 1; move <= 40; ++move)
    {
        ChipsComputerMove computer;
        if (board.CountPlayerMove(computer))
        {
            turnsAfter.push_back(move);
            computerMoves.push_back(computer);
        }
    }
    EXPECT_EQ(turnsAfter, (std::vector<int32_t>{5, 8, 14, 23, 35}));
    EXPECT_EQ(board.turn, 5);
    EXPECT_EQ(board.round, 5);
    EXPECT_EQ(board.countdown, 3 * 5 - 5);
    // The first turns take chips 0, 15, 5, 10, 1 and never set one into its own home.
    ASSERT_EQ(computerMoves.size(), 5u);
    const int32_t chips[] = {0, 15, 5, 10, 1};
    for (std::size_t i = 0; i < computerMoves.size(); ++i)
    {
        EXPECT_EQ(computerMoves[i].chip, chips[i]) << i;
        EXPECT_NE(ChipsBoard::kBoard[static_cast<std::size_t>(computerMoves[i].to)].homeColour,
                  ChipsBoard::ColourOf(chips[i]))
            << i;
        EXPECT_EQ(board.squares[static_cast<std::size_t>(computerMoves[i].from)] == chips[i], false) << i;
    }
    // The turn index wraps after the 20th turn.
    board.turn = ChipsBoard::kTurns - 1;
    board.countdown = 1;
    ChipsComputerMove last;
    EXPECT_TRUE(board.CountPlayerMove(last));
    EXPECT_EQ(last.chip, 14);
    EXPECT_EQ(board.turn, 0);
}

TEST(SlidingChipsRulesTest, ComputerTakesTheLastFreeCellOfTheLastTargetHomeWithOne)
{
    struct Case
    {
        const char* what;
        ChipsBoard board;
        ChipsComputerMove move;
    };
    const Case cases[] = {
        // Blue tries red, yellow, green: at the start only green has a free cell.
        {"first turn from the start", ChipsBoard{}, {0, 26, 4}},
        {"red, yellow and green full: the last free neutral cell", ChipsHomesWith({{0, 9}}), {0, 9, 25}},
        {"red and yellow free: yellow", ChipsHomesWith({{0, 9}, {10, 10}, {15, 11}}), {0, 9, 21}},
        {"green free too: green", ChipsHomesWith({{0, 9}, {10, 10}, {15, 11}, {5, 16}}), {0, 9, 4}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.board.ChooseComputerMove(), c.move) << c.what;
    }
    // No free cell anywhere the chip may go: the turn passes without a move.
    ChipsBoard full = ChipsHomesWith({{0, 9}});
    for (const int32_t square : {10, 11, 16, 18, 23, 24, 25})
    {
        full.squares[static_cast<std::size_t>(square)] = 100 + square;
    }
    EXPECT_FALSE(full.ChooseComputerMove().Moved());
}

TEST(SlidingChipsRulesTest, ACompletingSlideSolvesTheBoard)
{
    ChipsBoard board = ChipsHomesWith({{2, 9}});
    EXPECT_FALSE(board.IsSolved());
    EXPECT_FALSE(board.AtHome(2));
    EXPECT_EQ(board.Slide(2, ChipsBoard::kUp), std::make_pair(9, 2));
    EXPECT_TRUE(board.AtHome(2));
    EXPECT_TRUE(board.IsSolved());
}

TEST(SlidingChipsRulesTest, TheKeptMoveListSolvesAgainstTheComputer)
{
    ChipsBoard board;
    int32_t computerTurns = 0;
    for (std::size_t i = 0; i < slidingchips::kSolution.size(); ++i)
    {
        const slidingchips::SSlide& slide = slidingchips::kSolution[i];
        const auto [from, to] = board.Slide(slide.chip, slide.direction);
        ASSERT_NE(from, to) << "move " << i << " is blocked";
        if (board.IsSolved())
        {
            ASSERT_EQ(i + 1, slidingchips::kSolution.size()) << "solved before the list's end";
            break;
        }
        ChipsComputerMove computer;
        if (board.CountPlayerMove(computer))
        {
            ++computerTurns;
        }
    }
    EXPECT_TRUE(board.IsSolved());
    // Intervals 5, 3, 6, ..., 27: nine computer turns before the solving one.
    EXPECT_EQ(computerTurns, 9);
}

} // namespace
