#pragma once
// A breadth-first search over the bolt lock's positions, shared by the rules tables and the scripted solve: the
// legal moves of a board (a bolt slid to any other position of its range, a peg across when a hole faces it), and
// the shortest way to the solved board. Bolts and pegs count from 0.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "minigames/BoltLockBoard.h"
#include "support/wing/ShortestMoves.h"

namespace boltlock
{

struct SMove
{
    bool peg = false;
    int32_t index = 0;
    // A bolt's new position; a peg's new place (1 raised, 0 lowered).
    int32_t to = 0;
    bool operator==(const SMove&) const = default;
};

inline std::string MoveName(const SMove& move)
{
    if (move.peg)
    {
        return (move.to != 0 ? "raise peg " : "lower peg ") + std::to_string(move.index + 1);
    }
    return "bolt " + std::to_string(move.index + 1) + " to " + std::to_string(move.to);
}

inline std::vector<SMove> LegalMoves(const SBoltLockBoard& board)
{
    std::vector<SMove> moves;
    for (int32_t bolt = 0; bolt < SBoltLockBoard::kBolts; ++bolt)
    {
        int32_t lowest = 0;
        int32_t highest = 0;
        board.SlideRange(bolt, lowest, highest);
        for (int32_t p = lowest; p <= highest; ++p)
        {
            if (p != board.positions[bolt])
            {
                moves.push_back({false, bolt, p});
            }
        }
    }
    for (int32_t peg = 0; peg < SBoltLockBoard::kPegs; ++peg)
    {
        if (board.CanTakePeg(peg))
        {
            moves.push_back({true, peg, board.raised[peg] ? 0 : 1});
        }
    }
    return moves;
}

inline void Apply(SBoltLockBoard& board, const SMove& move)
{
    if (move.peg)
    {
        board.PlacePeg(move.index, move.to != 0);
    }
    else
    {
        board.positions[move.index] = move.to;
    }
}

inline uint32_t Key(const SBoltLockBoard& board)
{
    uint32_t key = 0;
    for (int32_t p : board.positions)
    {
        key = key * 12 + static_cast<uint32_t>(p);
    }
    for (bool r : board.raised)
    {
        key = key * 2 + (r ? 1 : 0);
    }
    return key;
}

// The moves of a shortest solution from the board; empty when it is solved or cannot be solved (`found` tells).
inline std::vector<SMove> ShortestSolution(const SBoltLockBoard& start, bool* found = nullptr)
{
    const auto moves = [](const SBoltLockBoard& board, const auto& reach)
    {
        for (const SMove& move : LegalMoves(board))
        {
            SBoltLockBoard next = board;
            Apply(next, move);
            reach(move, next);
        }
    };
    std::optional<std::vector<SMove>> path =
        qortest::ShortestMoves<SMove>(start, Key, moves, [](const SBoltLockBoard& board) { return board.IsSolved(); });
    if (found != nullptr)
    {
        *found = path.has_value();
    }
    return path.value_or(std::vector<SMove>{});
}

} // namespace boltlock
