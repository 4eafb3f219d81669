#pragma once
// A best-first search over the turnstile rules (STurnstileBoard): from a board, the moves (a chip's cell and a
// direction) that bring the gold chip to its goal cell. Blue chips are alike, so boards that differ only in which
// blue chip stands where count as one. The order is the gold chip's distance to the goal, weighted over the moves
// made; the search gives up after a number of boards. Used once to find the stored move list, and to check it.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <queue>
#include <unordered_map>
#include <vector>

#include "minigames/TurnstileBoard.h"

namespace turnstiles
{

struct SStep
{
    int32_t cell;
    int32_t direction;
};

// The board packed: two bits a cell (0 empty, 1 blue, 2 gold), four bits a turnstile.
struct SKey
{
    std::array<uint64_t, 4> words{};
    bool operator==(const SKey& other) const { return words == other.words; }
};
struct SKeyHash
{
    size_t operator()(const SKey& key) const
    {
        uint64_t h = 1469598103934665603ull;
        for (const uint64_t w : key.words)
        {
            h = (h ^ w) * 1099511628211ull;
        }
        return static_cast<size_t>(h);
    }
};

inline SKey KeyOf(const STurnstileBoard& board)
{
    SKey key;
    int32_t bit = 0;
    auto put = [&](uint64_t value, int32_t bits)
    {
        key.words[static_cast<size_t>(bit / 64)] |= value << (bit % 64);
        bit += bits;
    };
    for (const int32_t chip : board.cells)
    {
        put(chip < 0 ? 0u : chip == STurnstileBoard::kGoldChip ? 2u : 1u, 2);
    }
    for (const STurnstileBoard::Arms& arms : board.arms)
    {
        put((arms[0] ? 1u : 0u) | (arms[1] ? 2u : 0u) | (arms[2] ? 4u : 0u) | (arms[3] ? 8u : 0u), 4);
    }
    return key;
}

inline int32_t GoldDistance(const STurnstileBoard& board)
{
    const int32_t cell = board.CellOf(STurnstileBoard::kGoldChip);
    return std::abs(cell / 10 - STurnstileBoard::kGoalCell / 10) + std::abs(cell % 10 - STurnstileBoard::kGoalCell % 10);
}

// The cost of one step of the gold chip from `from` in that direction on this board, as the search estimates it: 1,
// and for an arm in the way 1 more plus 2 for each arm or chip that would stop its turn, or for a taken cell without
// an arm 3 more. -1 off the board.
inline int32_t StepCost(const STurnstileBoard& board, int32_t from, int32_t direction)
{
    const int32_t target = STurnstileBoard::Target(from, direction);
    if (target < 0)
    {
        return -1;
    }
    const int32_t row = from / 10;
    const int32_t column = from % 10;
    for (int32_t r = row - 1; r <= row; ++r)
    {
        for (int32_t c = column - 1; c <= column; ++c)
        {
            if (r < 0 || c < 0 || r >= STurnstileBoard::kTurnRows || c >= STurnstileBoard::kTurnColumns)
            {
                continue;
            }
            const int32_t t = r * STurnstileBoard::kTurnColumns + c;
            const std::array<int32_t, 4> quadrants = STurnstileBoard::TurnstileCells(t);
            int32_t e = -1;
            for (int32_t q = 0; q < 4; ++q)
            {
                if (quadrants[static_cast<size_t>(q)] == target)
                {
                    e = q;
                }
            }
            int32_t arm = -1;
            int32_t turn = 0;
            if (e < 0 || !STurnstileBoard::CrossedArm(direction, e, arm, turn) ||
                !board.arms[static_cast<size_t>(t)][static_cast<size_t>(arm)])
            {
                continue;
            }
            int32_t blockers = 0;
            for (int32_t k = 0; k < 4; ++k)
            {
                if (!board.arms[static_cast<size_t>(t)][static_cast<size_t>(k)])
                {
                    continue;
                }
                const int32_t n = STurnstileBoard::Neighbour(t, STurnstileBoard::Mod4(k + turn));
                if (n >= 0 && board.arms[static_cast<size_t>(n)][static_cast<size_t>(STurnstileBoard::Mod4(k - turn))])
                {
                    ++blockers;
                }
                const int32_t swept = quadrants[static_cast<size_t>(STurnstileBoard::Mod4(turn > 0 ? k + 1 : k))];
                if (swept != from && board.cells[static_cast<size_t>(swept)] >= 0)
                {
                    ++blockers;
                }
            }
            return 2 + 2 * blockers;
        }
    }
    return board.cells[static_cast<size_t>(target)] >= 0 ? 4 : 1;
}

// The cheapest way of the gold chip to the goal on this board, by the step costs (Dijkstra over the 50 cells).
inline int32_t GoldCost(const STurnstileBoard& board)
{
    std::array<int32_t, STurnstileBoard::kCells> best{};
    best.fill(1 << 30);
    std::array<bool, STurnstileBoard::kCells> done{};
    best[static_cast<size_t>(board.CellOf(STurnstileBoard::kGoldChip))] = 0;
    for (;;)
    {
        int32_t at = -1;
        for (int32_t cell = 0; cell < STurnstileBoard::kCells; ++cell)
        {
            if (!done[static_cast<size_t>(cell)] && (at < 0 || best[static_cast<size_t>(cell)] < best[static_cast<size_t>(at)]))
            {
                at = cell;
            }
        }
        if (at < 0 || at == STurnstileBoard::kGoalCell)
        {
            return best[STurnstileBoard::kGoalCell];
        }
        done[static_cast<size_t>(at)] = true;
        for (int32_t direction = 0; direction < 4; ++direction)
        {
            const int32_t cost = StepCost(board, at, direction);
            const int32_t target = STurnstileBoard::Target(at, direction);
            if (cost > 0 && best[static_cast<size_t>(at)] + cost < best[static_cast<size_t>(target)])
            {
                best[static_cast<size_t>(target)] = best[static_cast<size_t>(at)] + cost;
            }
        }
    }
}

// The moves from `start` to the win; empty when none was found within `limit` boards.
inline std::vector<SStep> Search(const STurnstileBoard& start, int32_t weight, size_t limit)
{
    struct SNode
    {
        STurnstileBoard board;
        int32_t parent;
        SStep step;
        int32_t moves;
    };
    std::vector<SNode> nodes;
    std::unordered_map<SKey, int32_t, SKeyHash> seen;
    using Entry = std::pair<int64_t, int32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    nodes.push_back({start, -1, {-1, -1}, 0});
    seen.emplace(KeyOf(start), 0);
    open.emplace(0, 0);
    int64_t order = 0;
    while (!open.empty() && nodes.size() < limit)
    {
        const int32_t index = open.top().second;
        open.pop();
        if (nodes[static_cast<size_t>(index)].board.IsSolved())
        {
            std::vector<SStep> steps;
            for (int32_t at = index; nodes[static_cast<size_t>(at)].parent >= 0; at = nodes[static_cast<size_t>(at)].parent)
            {
                steps.insert(steps.begin(), nodes[static_cast<size_t>(at)].step);
            }
            return steps;
        }
        for (int32_t cell = 0; cell < STurnstileBoard::kCells; ++cell)
        {
            if (nodes[static_cast<size_t>(index)].board.cells[static_cast<size_t>(cell)] < 0)
            {
                continue;
            }
            for (int32_t direction = 0; direction < 4; ++direction)
            {
                const STurnstileBoard& board = nodes[static_cast<size_t>(index)].board;
                const STurnstileBoard::SMove move = board.Decide(cell, direction);
                if (move.kind != STurnstileBoard::EMove::Moves)
                {
                    continue;
                }
                STurnstileBoard next = board;
                next.Apply(move);
                if (!seen.emplace(KeyOf(next), static_cast<int32_t>(nodes.size())).second)
                {
                    continue;
                }
                const int32_t moves = nodes[static_cast<size_t>(index)].moves + 1;
                // Ties go to the board found first.
                const int64_t priority = (static_cast<int64_t>(moves + weight * GoldCost(next)) << 32) + ++order;
                nodes.push_back({next, index, {cell, direction}, moves});
                open.emplace(priority, static_cast<int32_t>(nodes.size() - 1));
            }
        }
    }
    return {};
}

} // namespace turnstiles
