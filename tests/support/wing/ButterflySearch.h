#pragma once
// A breadth-first search over the butterflies' boards, shared by the rules tables and the scripted solve: the
// clicks (butterfly indices from 0) that lead from a board to the solved one by the fewest clicks.

#include <cstdint>
#include <queue>
#include <unordered_map>
#include <vector>

#include "minigames/ButterflyBoard.h"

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
    struct SVisit
    {
        uint64_t parent;
        int32_t click;
    };
    std::unordered_map<uint64_t, SVisit> seen;
    std::unordered_map<uint64_t, SButterflyBoard> boards;
    std::queue<uint64_t> open;
    const uint64_t startKey = Key(start);
    seen[startKey] = {startKey, -1};
    boards[startKey] = start;
    open.push(startKey);
    *found = false;
    while (!open.empty())
    {
        const uint64_t key = open.front();
        open.pop();
        const SButterflyBoard board = boards[key];
        if (board.IsSolved())
        {
            std::vector<int32_t> clicks;
            for (uint64_t at = key; at != startKey; at = seen[at].parent)
            {
                clicks.insert(clicks.begin(), seen[at].click);
            }
            *found = true;
            return clicks;
        }
        for (int32_t i = 0; i < SButterflyBoard::kButterflies; ++i)
        {
            SButterflyBoard next = board;
            if (next.Click(i) && seen.emplace(Key(next), SVisit{key, i}).second)
            {
                boards[Key(next)] = next;
                open.push(Key(next));
            }
        }
    }
    return {};
}

// The shortest click list from the start placement, as the search finds it (ButterflyRulesTest keeps the two in
// step); the scripted solves click it without searching again, which takes seconds under the sanitizers.
inline const std::vector<int32_t>& StartSolution()
{
    static const std::vector<int32_t> clicks = {1, 2, 0, 3, 3, 1, 1, 1, 1, 1, 1, 1, 0, 2, 0, 2, 2, 3, 1};
    return clicks;
}

} // namespace butterflies
