#pragma once
// A breadth-first search over the butterflies' boards, shared by the rules tables and the scripted solve: the
// clicks (butterfly indices from 0) that lead from a board to the solved one by the fewest clicks.

#include <cstdint>
#include <optional>
#include <vector>

#include "minigames/ButterflyBoard.h"
#include "support/wing/ShortestMoves.h"

namespace butterflies
{

// A board packed into one number: per butterfly 4 bits column, 3 bits row, 2 bits direction.
inline uint64_t Key(const SButterflyBoard& board)
{
    uint64_t key = 0;
    for (int32_t i = 0; i < SButterflyBoard::kButterflies; ++i)
    {
        key = (key << 9U) | (static_cast<uint64_t>(board.cells[i].column) << 5U) |
              (static_cast<uint64_t>(board.cells[i].row) << 2U) | static_cast<uint64_t>(board.directions[i]);
    }
    return key;
}

// The shortest click list to the solved board; `found` false (and an empty list) when none is reachable.
inline std::vector<int32_t> ShortestSolution(const SButterflyBoard& start, bool* found)
{
    const auto clicks = [](const SButterflyBoard& board, const auto& reach)
    {
        for (int32_t i = 0; i < SButterflyBoard::kButterflies; ++i)
        {
            SButterflyBoard next = board;
            if (next.Click(i))
            {
                reach(i, next);
            }
        }
    };
    std::optional<std::vector<int32_t>> path = qortest::ShortestMoves<int32_t>(
        start, Key, clicks, [](const SButterflyBoard& board) { return board.IsSolved(); });
    *found = path.has_value();
    return path.value_or(std::vector<int32_t>{});
}

// The shortest click list from the start placement, as the search finds it (ButterflyRulesTest keeps the two in
// step); the scripted solves click it without searching again, which takes seconds under the sanitizers.
inline const std::vector<int32_t>& StartSolution()
{
    static const std::vector<int32_t> clicks = {1, 2, 0, 3, 3, 1, 1, 1, 1, 1, 1, 1, 0, 2, 0, 2, 2, 3, 1};
    return clicks;
}

} // namespace butterflies
