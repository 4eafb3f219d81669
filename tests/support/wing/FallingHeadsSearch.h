#pragma once
// The shortest button presses that seat the four heads of a falling-heads layout, found breadth-first over the rules
// (a press that loses a head resets the board, so it is never taken). Buttons are numbered 1 to 8 as in the scene:
// 1 to 4 shift rows 0 to 3 right, 5 to 8 left. Shared by the rules, scene and GL tests.

#include <cstdint>
#include <string>
#include <vector>

#include "minigames/FallingHeadsBoard.h"
#include "support/wing/ShortestMoves.h"

namespace fallingheads
{

inline std::string HeadsKey(const SFallingHeadsBoard& board)
{
    std::string key;
    for (const SFallingHeadsBoard::SPiece& piece : board.pieces)
    {
        key += static_cast<char>(piece.column + 1);
        key += piece.placed ? '1' : '0';
    }
    for (const std::vector<int32_t>& row : board.rows)
    {
        key += '|';
        for (int32_t piece : row)
        {
            key += static_cast<char>(piece + 1);
        }
    }
    return key;
}

// One press on the board as the scene plays it: false when the row cannot move; `lost` when a head fell out.
inline bool Press(SFallingHeadsBoard& board, int32_t button, bool& lost)
{
    const int32_t row = (button - 1) % 4;
    const bool leftward = button > 4;
    lost = false;
    if (!board.CanShift(row, leftward))
    {
        return false;
    }
    board.Shift(row, leftward);
    for (const SFallingHeadsBoard::SDrop& drop : board.Settle(row))
    {
        lost = lost || drop.lost;
    }
    return true;
}

inline std::vector<int32_t> ShortestPresses(int32_t level)
{
    SFallingHeadsBoard start;
    start.Reset(level);
    const auto presses = [](const SFallingHeadsBoard& board, const auto& reach)
    {
        for (int32_t button = 1; button <= 8; ++button)
        {
            SFallingHeadsBoard next = board;
            bool lost = false;
            if (Press(next, button, lost) && !lost)
            {
                reach(button, next);
            }
        }
    };
    return qortest::ShortestMoves<int32_t>(start, HeadsKey, presses,
                                           [](const SFallingHeadsBoard& board) { return board.AllPlaced(); })
        .value_or(std::vector<int32_t>{});
}

} // namespace fallingheads
