// The turnstiles' rules without a scene: the start, the drag's direction, the crossed-arm table, the arms' quarter
// turn, the turn test on small boards (a neighbour's arm, a chip in the way, the moving chip's own cell, the turn back
// from the up arm that needs a non-negative modulo), armless steps, the goal, and the stored move list to the win.

#include <gtest/gtest.h>

#include <vector>

#include "support/wing/TurnstileSearch.h"
#include "support/wing/TurnstileSolution.h"
#include "minigames/TurnstileBoard.h"

namespace
{

using TsBoard = STurnstileBoard;
using TsMove = STurnstileBoard::EMove;

// A board without chips and arms.
TsBoard EmptyTurnstileBoard()
{
    TsBoard board;
    board.cells.fill(-1);
    for (TsBoard::Arms& arms : board.arms)
    {
        arms = {false, false, false, false};
    }
    return board;
}

TEST(TurnstileRules, StartDirectionsTargetsAndTheQuarterTurn)
{
    const TsBoard board;
    EXPECT_EQ(board.CellOf(TsBoard::kGoldChip), 20);
    EXPECT_FALSE(board.IsSolved());
    int32_t chips = 0;
    for (const int32_t chip : board.cells)
    {
        chips += chip >= 0 ? 1 : 0;
    }
    EXPECT_EQ(chips, TsBoard::kChips);
    EXPECT_EQ(board.arms[0], (TsBoard::Arms{true, false, false, true}));
    EXPECT_EQ(board.arms[1], (TsBoard::Arms{true, false, false, false}));

    struct SDrag
    {
        float dx;
        float dz;
        int32_t direction;
    };
    for (const SDrag& d : {SDrag{15.0f, 0.0f, -1}, SDrag{15.1f, 0.0f, TsBoard::kRight}, SDrag{-15.1f, 0.0f, TsBoard::kLeft},
                           SDrag{0.0f, 15.1f, TsBoard::kUp}, SDrag{0.0f, -15.1f, TsBoard::kDown},
                           SDrag{10.0f, 10.0f, -1}, SDrag{12.0f, 12.0f, TsBoard::kUp}, SDrag{-12.0f, -12.0f, TsBoard::kDown},
                           SDrag{20.0f, -19.0f, TsBoard::kRight}, SDrag{-19.0f, 20.0f, TsBoard::kUp}})
    {
        EXPECT_EQ(TsBoard::DragDirection(d.dx, d.dz), d.direction) << d.dx << " " << d.dz;
    }
    struct STarget
    {
        int32_t cell;
        int32_t direction;
        int32_t target;
    };
    for (const STarget& t : {STarget{20, TsBoard::kRight, 21}, STarget{9, TsBoard::kRight, -1}, STarget{10, TsBoard::kLeft, -1},
                             STarget{3, TsBoard::kUp, -1}, STarget{45, TsBoard::kDown, -1}, STarget{29, TsBoard::kUp, 19},
                             STarget{29, TsBoard::kDown, 39}, STarget{11, TsBoard::kLeft, 10}})
    {
        EXPECT_EQ(TsBoard::Target(t.cell, t.direction), t.target) << t.cell << " " << t.direction;
    }
    EXPECT_EQ(TsBoard::Mod4(-1), 3);
    EXPECT_EQ(TsBoard::Mod4(-5), 3);
    EXPECT_EQ(TsBoard::Mod4(4), 0);
    // A turn forward moves each arm to the next direction (up to right, left to up), a turn back to the previous.
    EXPECT_EQ(TsBoard::Rotated({true, false, false, true}, +1), (TsBoard::Arms{true, true, false, false}));
    EXPECT_EQ(TsBoard::Rotated({true, false, false, true}, -1), (TsBoard::Arms{false, false, true, true}));
    EXPECT_EQ(TsBoard::Rotated({true, false, false, false}, +1), (TsBoard::Arms{false, true, false, false}));
    EXPECT_EQ(TsBoard::TurnstileCells(10), (std::array<int32_t, 4>{11, 12, 22, 21}));
    EXPECT_EQ(TsBoard::Neighbour(0, TsBoard::kUp), -1);
    EXPECT_EQ(TsBoard::Neighbour(8, TsBoard::kRight), -1);
    EXPECT_EQ(TsBoard::Neighbour(27, TsBoard::kDown), -1);
    EXPECT_EQ(TsBoard::Neighbour(9, TsBoard::kLeft), -1);
    EXPECT_EQ(TsBoard::Neighbour(10, TsBoard::kDown), 19);
}

TEST(TurnstileRules, TheCrossedArmTable)
{
    struct SCross
    {
        int32_t direction;
        int32_t quadrant;
        int32_t arm;
        int32_t turn;
    };
    const SCross crossings[] = {
        {TsBoard::kDown, 3, TsBoard::kLeft, -1}, {TsBoard::kDown, 2, TsBoard::kRight, +1}, {TsBoard::kUp, 0, TsBoard::kLeft, +1},
        {TsBoard::kUp, 1, TsBoard::kRight, -1},  {TsBoard::kLeft, 3, TsBoard::kDown, +1}, {TsBoard::kLeft, 0, TsBoard::kUp, -1},
        {TsBoard::kRight, 1, TsBoard::kUp, +1},  {TsBoard::kRight, 2, TsBoard::kDown, -1},
    };
    for (const SCross& c : crossings)
    {
        int32_t arm = -1;
        int32_t turn = 0;
        ASSERT_TRUE(TsBoard::CrossedArm(c.direction, c.quadrant, arm, turn)) << c.direction << " " << c.quadrant;
        EXPECT_EQ(arm, c.arm);
        EXPECT_EQ(turn, c.turn);
        // The crossed arm ends pointing the way the chip moves.
        EXPECT_EQ(TsBoard::Mod4(arm + turn), c.direction);
    }
    int32_t arm = -1;
    int32_t turn = 0;
    for (const int32_t quadrant : {0, 1})
    {
        EXPECT_FALSE(TsBoard::CrossedArm(TsBoard::kDown, quadrant, arm, turn));
    }
    EXPECT_FALSE(TsBoard::CrossedArm(TsBoard::kRight, 0, arm, turn));
}

TEST(TurnstileRules, TheTurnTestOnSmallBoards)
{
    struct SCase
    {
        const char* what;
        std::vector<int32_t> chipCells;
        std::vector<std::pair<int32_t, int32_t>> arms;
        int32_t from;
        int32_t direction;
        TsMove kind;
        int32_t turnstile;
        float bumpDegrees;
        float bumpUnits;
    };
    const std::vector<SCase> cases = {
        {"a free step", {20}, {}, 20, TsBoard::kRight, TsMove::Moves, -1, 0.0f, 0.0f},
        {"an armless edge into a taken cell", {20, 21}, {}, 20, TsBoard::kRight, TsMove::Occupied, -1, 0.0f, 0.0f},
        {"the up arm pushed right", {20}, {{18, TsBoard::kUp}}, 20, TsBoard::kRight, TsMove::Moves, 18, 0.0f, 0.0f},
        {"the own cell does not block the left arm", {20}, {{18, TsBoard::kUp}, {18, TsBoard::kLeft}}, 20, TsBoard::kRight,
         TsMove::Moves, 18, 0.0f, 0.0f},
        {"a chip in the swept cell", {20, 21}, {{18, TsBoard::kUp}}, 20, TsBoard::kRight, TsMove::Blocked, 18, -10.0f, 16.0f},
        {"the neighbour's arm on the landing edge", {20}, {{18, TsBoard::kUp}, {19, TsBoard::kLeft}}, 20, TsBoard::kRight,
         TsMove::Blocked, 18, -64.0f, 68.0f},
        // The up arm turned back (k 0, turn -1) lands on the left edge, which the left neighbour's right arm holds.
        {"the up arm turned back", {22}, {{19, TsBoard::kUp}, {18, TsBoard::kRight}}, 22, TsBoard::kLeft, TsMove::Blocked, 19,
         64.0f, 68.0f},
        {"the up arm turned back, free", {22}, {{19, TsBoard::kUp}}, 22, TsBoard::kLeft, TsMove::Moves, 19, 0.0f, 0.0f},
        {"an arm block and then a chip: the chip's bump", {22, 32}, {{19, TsBoard::kUp}, {19, TsBoard::kDown},
                                                                    {18, TsBoard::kRight}},
         22, TsBoard::kLeft, TsMove::Blocked, 19, 10.0f, 16.0f},
        {"off the board", {29}, {}, 29, TsBoard::kRight, TsMove::Invalid, -1, 0.0f, 0.0f},
    };
    for (const SCase& c : cases)
    {
        TsBoard board = EmptyTurnstileBoard();
        for (size_t i = 0; i < c.chipCells.size(); ++i)
        {
            board.cells[static_cast<size_t>(c.chipCells[i])] = static_cast<int32_t>(i);
        }
        for (const auto& [t, arm] : c.arms)
        {
            board.arms[static_cast<size_t>(t)][static_cast<size_t>(arm)] = true;
        }
        const TsBoard::SMove move = board.Decide(c.from, c.direction);
        EXPECT_EQ(move.kind, c.kind) << c.what;
        EXPECT_EQ(move.turnstile, c.turnstile) << c.what;
        EXPECT_FLOAT_EQ(move.bumpDegrees, c.bumpDegrees) << c.what;
        EXPECT_FLOAT_EQ(move.bumpUnits, c.bumpUnits) << c.what;
        const TsBoard before = board;
        board.Apply(move);
        if (c.kind != TsMove::Moves)
        {
            EXPECT_EQ(board.cells, before.cells) << c.what;
            EXPECT_EQ(board.arms, before.arms) << c.what;
            continue;
        }
        EXPECT_EQ(board.cells[static_cast<size_t>(move.target)], 0) << c.what;
        EXPECT_EQ(board.cells[static_cast<size_t>(c.from)], -1) << c.what;
        if (move.turnstile >= 0)
        {
            EXPECT_EQ(board.arms[static_cast<size_t>(move.turnstile)],
                      TsBoard::Rotated(before.arms[static_cast<size_t>(move.turnstile)], move.turn))
                << c.what;
        }
    }
}

TEST(TurnstileRules, OnlyTheGoldChipOnCell29Wins)
{
    TsBoard board = EmptyTurnstileBoard();
    board.cells[29] = 5;
    EXPECT_FALSE(board.IsSolved());
    board.cells[29] = TsBoard::kGoldChip;
    EXPECT_TRUE(board.IsSolved());
}

TEST(TurnstileRules, TheStoredMovesWinFromTheStart)
{
    TsBoard board;
    for (const turnstiles::SStep& step : turnstiles::kSolution)
    {
        ASSERT_FALSE(board.IsSolved());
        const TsBoard::SMove move = board.Decide(step.cell, step.direction);
        ASSERT_EQ(move.kind, TsMove::Moves) << step.cell << " " << step.direction;
        board.Apply(move);
    }
    EXPECT_TRUE(board.IsSolved());
    // The search finds the last moves again from four moves before the win.
    TsBoard near;
    for (size_t i = 0; i + 4 < turnstiles::kSolution.size(); ++i)
    {
        near.Apply(near.Decide(turnstiles::kSolution[i].cell, turnstiles::kSolution[i].direction));
    }
    const std::vector<turnstiles::SStep> rest = turnstiles::Search(near, 1, 200000);
    ASSERT_FALSE(rest.empty());
    EXPECT_LE(rest.size(), 4u);
    for (const turnstiles::SStep& step : rest)
    {
        near.Apply(near.Decide(step.cell, step.direction));
    }
    EXPECT_TRUE(near.IsSolved());
}

} // namespace
