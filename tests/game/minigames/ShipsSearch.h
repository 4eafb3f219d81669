#pragma once
// An A* search over the ships' boards, run once to find the drag list the tests keep (support/wing/ShipsDrags.h): the boards
// reachable from the start run to many millions, so a breadth-first search does not reach the solved one.
//
// A board is the cells of the four ships and the three loose pieces of debris (facings never change a move).
// Every drag moves a ship at most one cell, so the largest of the ships' water distances to their harbours (around
// the rocks, which never move) never overestimates the drags still needed: with it A* finds a shortest list. The
// weight lets a caller trade that for speed (weight 1 keeps the list shortest).

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <queue>
#include <unordered_map>
#include <vector>

#include "minigames/ShipsBoard.h"

namespace shipsearch
{

inline uint64_t Key(const SShipsBoard& board)
{
    uint64_t key = 0;
    for (const SShipsBoard::SCell& c : board.ships)
    {
        key = key << 6 | static_cast<uint64_t>(c.y * SShipsBoard::kSize + c.x);
    }
    for (int32_t d = 0; d < SShipsBoard::kDebris; ++d)
    {
        if (SShipsBoard::kDebrisMovable[d])
        {
            key = key << 6 | static_cast<uint64_t>(board.debris[d].y * SShipsBoard::kSize + board.debris[d].x);
        }
    }
    return key;
}

// The fewest one-cell steps over water without rocks from every position to the harbour of each colour.
inline const std::array<std::array<int32_t, 64>, SShipsBoard::kShips>& HarbourDistances()
{
    static const auto distances = [] {
        std::array<std::array<int32_t, 64>, SShipsBoard::kShips> d{};
        auto open = [](int32_t x, int32_t y) {
            if (!SShipsBoard::IsWater(x, y))
            {
                return false;
            }
            for (int32_t r = 0; r < SShipsBoard::kDebris; ++r)
            {
                if (!SShipsBoard::kDebrisMovable[r] && SShipsBoard::kDebrisStart[r] == SShipsBoard::SCell{x, y})
                {
                    return false;
                }
            }
            return true;
        };
        for (int32_t s = 0; s < SShipsBoard::kShips; ++s)
        {
            d[s].fill(1000);
            std::queue<SShipsBoard::SCell> queue;
            const SShipsBoard::SCell harbour = SShipsBoard::kHarbours[s];
            d[s][harbour.y * SShipsBoard::kSize + harbour.x] = 0;
            queue.push(harbour);
            while (!queue.empty())
            {
                const SShipsBoard::SCell c = queue.front();
                queue.pop();
                for (const auto& step : SShipsBoard::kSteps)
                {
                    const int32_t x = c.x + step[0];
                    const int32_t y = c.y + step[1];
                    if (open(x, y) && d[s][y * SShipsBoard::kSize + x] == 1000)
                    {
                        d[s][y * SShipsBoard::kSize + x] = d[s][c.y * SShipsBoard::kSize + c.x] + 1;
                        queue.push({x, y});
                    }
                }
            }
        }
        return d;
    }();
    return distances;
}

inline int32_t Estimate(const SShipsBoard& board)
{
    int32_t most = 0;
    for (int32_t s = 0; s < SShipsBoard::kShips; ++s)
    {
        most = std::max(most, HarbourDistances()[s][board.ships[s].y * SShipsBoard::kSize + board.ships[s].x]);
    }
    return most;
}

// The directions of a drag list from `start` to a solved board; empty with found false when none turns up within
// maxBoards boards.
inline std::vector<int32_t> FindSolution(const SShipsBoard& start, bool* found, int32_t weight = 1,
                                         std::size_t maxBoards = 20000000)
{
    struct SOpen
    {
        int32_t cost;
        int32_t moves;
        uint64_t key;
        bool operator<(const SOpen& other) const
        {
            return cost != other.cost ? cost > other.cost : moves < other.moves;
        }
    };
    struct SSeen
    {
        uint64_t parent;
        int32_t direction;
        int32_t moves;
        SShipsBoard board;
    };
    std::unordered_map<uint64_t, SSeen> seen;
    std::priority_queue<SOpen> open;
    const uint64_t startKey = Key(start);
    seen.emplace(startKey, SSeen{startKey, -1, 0, start});
    open.push({weight * Estimate(start), 0, startKey});
    *found = false;
    while (!open.empty() && seen.size() < maxBoards)
    {
        const SOpen item = open.top();
        open.pop();
        const SSeen& at = seen.at(item.key);
        if (item.moves > at.moves)
        {
            continue;
        }
        if (at.board.IsSolved())
        {
            std::vector<int32_t> path;
            for (uint64_t key = item.key; key != startKey;)
            {
                const SSeen& s = seen.at(key);
                path.insert(path.begin(), s.direction);
                key = s.parent;
            }
            *found = true;
            return path;
        }
        const SShipsBoard board = at.board;
        for (int32_t direction = 0; direction < 4; ++direction)
        {
            SShipsBoard next = board;
            if (next.Move(direction).empty())
            {
                continue;
            }
            const uint64_t nextKey = Key(next);
            auto it = seen.find(nextKey);
            if (it != seen.end() && it->second.moves <= item.moves + 1)
            {
                continue;
            }
            seen[nextKey] = SSeen{item.key, direction, item.moves + 1, next};
            open.push({item.moves + 1 + weight * Estimate(next), item.moves + 1, nextKey});
        }
    }
    return {};
}

} // namespace shipsearch
