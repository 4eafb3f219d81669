// The turning pebble board's rules without a scene: the turned views, falls stopped by blocks, corners and pebbles,
// the channel walk, the first clicks from the start, and a breadth-first search over whole clicks for the shortest
// solution.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <queue>
#include <set>
#include <tuple>
#include <vector>

#include "minigames/PebbleBoard.h"

namespace
{

using PebbleMove = SPebbleBoard::Move;
constexpr int32_t kPebbleLeft = SPebbleBoard::kTurnLeft;
constexpr int32_t kPebbleRight = SPebbleBoard::kTurnRight;

// A board with only its corners, so each case places what it needs.
SPebbleBoard EmptyPebbleBoard()
{
    SPebbleBoard board;
    board.cells.fill(SPebbleBoard::kEmpty);
    for (const int32_t corner : {0, 5, 30, 35})
    {
        board.cells[static_cast<std::size_t>(corner)] = SPebbleBoard::kCorner;
    }
    return board;
}

using PebbleState = std::tuple<std::array<int32_t, SPebbleBoard::kCells>, int32_t,
                               std::array<std::array<int32_t, SPebbleBoard::kSlots>, 2>>;

PebbleState PebbleStateOf(const SPebbleBoard& board)
{
    return {board.cells, board.orientation, board.channels};
}

// Every click sequence by breadth: the first shortest that solves the board (left before right), or empty when no
// reachable state is solved.
std::vector<int32_t> ShortestPebbleSolution(const SPebbleBoard& start)
{
    std::set<PebbleState> seen{PebbleStateOf(start)};
    std::queue<std::pair<SPebbleBoard, std::vector<int32_t>>> open;
    open.push({start, {}});
    while (!open.empty())
    {
        auto [board, clicks] = open.front();
        open.pop();
        for (const int32_t direction : {kPebbleLeft, kPebbleRight})
        {
            SPebbleBoard next = board;
            next.Click(direction);
            std::vector<int32_t> path = clicks;
            path.push_back(direction);
            if (next.IsSolved())
            {
                return path;
            }
            if (seen.insert(PebbleStateOf(next)).second)
            {
                open.push({next, path});
            }
        }
    }
    return {};
}

TEST(PebbleBoardRulesTest, TurnedViewsNameTheCellsOfAQuarterTurn)
{
    struct Case
    {
        int32_t o;
        int32_t a;
        int32_t b;
        int32_t index;
    };
    const Case cases[] = {
        {0, 0, 0, 0},  {0, 5, 0, 5},  {0, 2, 5, 32}, {1, 0, 0, 30}, {1, 5, 0, 0},
        {1, 2, 5, 23}, {2, 0, 0, 35}, {2, 2, 5, 3},  {3, 0, 0, 5},  {3, 3, 5, 18},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(SPebbleBoard::CellIndex(c.o, c.a, c.b), c.index) << c.o << " " << c.a << " " << c.b;
    }
    // Each view covers every cell once, and each orientation is the one before it turned a quarter.
    for (int32_t o = 0; o < 4; ++o)
    {
        std::set<int32_t> covered;
        for (int32_t a = 0; a < 6; ++a)
        {
            for (int32_t b = 0; b < 6; ++b)
            {
                covered.insert(SPebbleBoard::CellIndex(o, a, b));
                EXPECT_EQ(SPebbleBoard::CellIndex((o + 1) % 4, a, b), SPebbleBoard::CellIndex(o, b, 5 - a));
            }
        }
        EXPECT_EQ(covered.size(), 36u) << o;
    }
    SPebbleBoard board;
    board.Turn(kPebbleRight);
    EXPECT_EQ(board.orientation, 3);
    board.Turn(kPebbleLeft);
    board.Turn(kPebbleLeft);
    EXPECT_EQ(board.orientation, 1);
}

TEST(PebbleBoardRulesTest, FallsStopAtBlocksCornersAndPebbles)
{
    struct Place
    {
        int32_t a;
        int32_t b;
        int32_t value;
    };
    struct Case
    {
        const char* what;
        int32_t orientation;
        std::vector<Place> places;
        std::vector<PebbleMove> moves;
    };
    const std::vector<Case> cases = {
        {"block", 0, {{1, 4, -1}, {1, 0, 2}}, {{2, 1, 0, 3, -1, {}}}},
        {"corner", 0, {{0, 1, 3}}, {{3, 0, 1, 4, -1, {}}}},
        {"pebble below, bottom first", 0, {{4, 0, 5}, {4, 2, 6}}, {{6, 4, 2, 5, -1, {}}, {5, 4, 0, 4, -1, {}}}},
        {"resting on a corner", 0, {{5, 4, 1}}, {}},
        {"turned view", 2, {{1, 0, 4}}, {{4, 1, 0, 5, -1, {}}}},
    };
    for (const Case& c : cases)
    {
        SPebbleBoard board = EmptyPebbleBoard();
        board.orientation = c.orientation;
        for (const Place& p : c.places)
        {
            board.cells[static_cast<std::size_t>(SPebbleBoard::CellIndex(c.orientation, p.a, p.b))] = p.value;
        }
        EXPECT_EQ(board.Fall(), c.moves) << c.what;
        for (const PebbleMove& m : c.moves)
        {
            EXPECT_EQ(board.ViewCell(m.column, m.toRow), m.pebble) << c.what;
            EXPECT_EQ(board.ViewCell(m.column, m.fromRow), SPebbleBoard::kEmpty) << c.what;
        }
    }
}

TEST(PebbleBoardRulesTest, ChannelWalkStopsAfterItsOwnSlotOrAtAHeldOne)
{
    struct Case
    {
        const char* what;
        std::array<int32_t, SPebbleBoard::kSlots> held;
        int32_t pebble;
        std::vector<int32_t> walked;
    };
    const Case cases[] = {
        {"own slot last", {}, 1, {0, 1, 2, 3, 4, 5, 6}},
        {"stops after its own slot", {}, 3, {0, 1, 2, 3, 4}},
        {"no slot of its colour: to the end", {}, 5, {0, 1, 2, 3, 4, 5, 6}},
        {"held slot before its own", {0, 0, 0, 0, 0, 2, 0}, 1, {0, 1, 2, 3, 4}},
        {"first slot held: refused", {4, 0, 0, 0, 0, 0, 0}, 1, {}},
    };
    for (const Case& c : cases)
    {
        SPebbleBoard board;
        board.channels[SPebbleBoard::kLeftChannel] = c.held;
        EXPECT_EQ(board.EnterChannel(SPebbleBoard::kLeftChannel, c.pebble), c.walked) << c.what;
        std::array<int32_t, SPebbleBoard::kSlots> expected = c.held;
        if (!c.walked.empty())
        {
            expected[static_cast<std::size_t>(c.walked.back())] = c.pebble;
        }
        EXPECT_EQ(board.channels[SPebbleBoard::kLeftChannel], expected) << c.what;
    }

    // A pebble that can't enter stays on its exit cell and keeps blocking it; once the slot frees, the next fall
    // lets it in even without moving.
    SPebbleBoard board = EmptyPebbleBoard();
    board.cells[static_cast<std::size_t>(SPebbleBoard::CellIndex(0, 2, 5))] = 6;
    board.channels[SPebbleBoard::kLeftChannel][0] = 4;
    EXPECT_TRUE(board.Fall().empty());
    EXPECT_EQ(board.ViewCell(2, 5), 6);
    board.FreeChannel(SPebbleBoard::kLeftChannel);
    const std::vector<PebbleMove> moves = board.Fall();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FALSE(moves[0].Fell());
    EXPECT_EQ(moves[0].channel, SPebbleBoard::kLeftChannel);
    EXPECT_EQ(board.ViewCell(2, 5), SPebbleBoard::kEmpty);
    EXPECT_FALSE(board.OnBoard(6));
}

TEST(PebbleBoardRulesTest, FirstClickFromTheStart)
{
    SPebbleBoard left;
    const std::vector<PebbleMove> moves = left.Click(kPebbleLeft);
    EXPECT_EQ(left.orientation, 1);
    EXPECT_EQ(left.channels[SPebbleBoard::kLeftChannel], (std::array<int32_t, 7>{0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(left.channels[SPebbleBoard::kRightChannel], (std::array<int32_t, 7>{}));
    EXPECT_FALSE(left.OnBoard(1));
    // Pebble 1 is the only one to leave the board, after falling to the left exit.
    std::vector<PebbleMove> entered;
    for (const PebbleMove& m : moves)
    {
        if (m.channel >= 0)
        {
            entered.push_back(m);
        }
    }
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].pebble, 1);
    EXPECT_TRUE(entered[0].Fell());
    EXPECT_EQ(entered[0].column, SPebbleBoard::kLeftExitColumn);
    EXPECT_EQ(entered[0].slots, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ShortestPebbleSolution(left).size(), 7u);

    // A right click sends pebble 6 to the left channel's end and pebble 1 to the right one's: no way on from there.
    SPebbleBoard right;
    right.Click(kPebbleRight);
    EXPECT_EQ(right.channels[SPebbleBoard::kLeftChannel][6], 6);
    EXPECT_EQ(right.channels[SPebbleBoard::kRightChannel][6], 1);
    EXPECT_TRUE(ShortestPebbleSolution(right).empty());
}

TEST(PebbleBoardRulesTest, EightClicksAreTheShortestSolution)
{
    const std::vector<int32_t> listed = {kPebbleLeft, kPebbleRight, kPebbleLeft,  kPebbleRight,
                                         kPebbleLeft, kPebbleRight, kPebbleRight, kPebbleLeft};
    EXPECT_EQ(ShortestPebbleSolution(SPebbleBoard{}).size(), listed.size());

    SPebbleBoard board;
    for (std::size_t i = 0; i < listed.size(); ++i)
    {
        EXPECT_FALSE(board.IsSolved()) << i;
        board.Click(listed[i]);
    }
    EXPECT_TRUE(board.IsSolved());
    for (int32_t pebble = 1; pebble <= SPebbleBoard::kPebbles; ++pebble)
    {
        EXPECT_FALSE(board.OnBoard(pebble)) << pebble;
    }
    EXPECT_FALSE(board.CellsAtStart());
    board.Reset();
    EXPECT_TRUE(board.CellsAtStart());
    EXPECT_FALSE(board.IsSolved());
}

TEST(PebbleBoardRulesTest, RoutingAllFillsEveryColouredSlotOnly)
{
    SPebbleBoard board;
    board.channels[SPebbleBoard::kLeftChannel][0] = 6;
    const std::vector<PebbleMove> walks = board.RouteAll();
    EXPECT_TRUE(board.IsSolved());
    ASSERT_EQ(walks.size(), 6u);
    EXPECT_EQ(walks[1].pebble, 2);
    EXPECT_EQ(walks[1].slots, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(walks[5].pebble, 4);
    EXPECT_EQ(walks[5].channel, SPebbleBoard::kRightChannel);
    EXPECT_EQ(walks[5].slots, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(board.channels[SPebbleBoard::kRightChannel], (std::array<int32_t, 7>{0, 0, 0, 0, 4, 5, 6}));
    // The cells are left as they were.
    EXPECT_TRUE(board.CellsAtStart());
    // A pebble on a plain stretch spoils a channel even with every coloured slot right.
    board.channels[SPebbleBoard::kRightChannel][1] = 2;
    EXPECT_FALSE(board.ChannelComplete(SPebbleBoard::kRightChannel));
    EXPECT_TRUE(board.ChannelComplete(SPebbleBoard::kLeftChannel));
}

} // namespace
