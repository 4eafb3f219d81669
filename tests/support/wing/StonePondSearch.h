#pragma once
// A breadth-first search over the pond's boards, shared by the rules tables and the scripted solve: every legal
// throw of a board, and the shortest throw list that brings the bottle onto a finish cell.

#include <cstddef>
#include <cstdint>
#include <map>
#include <queue>
#include <utility>
#include <vector>

#include "minigames/StonePondBoard.h"

namespace stonepond
{

struct SThrow
{
    int32_t column = 0;
    int32_t row = 0;
    bool operator==(const SThrow&) const = default;
};

inline std::vector<SThrow> LegalThrows(const SStonePondBoard& board)
{
    std::vector<SThrow> throws;
    for (int32_t row = 0; row < SStonePondBoard::kRows; ++row)
    {
        for (int32_t column = 0; column < SStonePondBoard::kColumns; ++column)
        {
            if (board.CanThrow(column, row))
            {
                throws.push_back({column, row});
            }
        }
    }
    return throws;
}

// The floaters' cells and under-codes: all that changes between boards.
inline std::vector<int32_t> Key(const SStonePondBoard& board)
{
    std::vector<int32_t> key;
    for (const SStonePondBoard::Element& e : board.elements)
    {
        key.push_back(e.cell * 1000 + e.under);
    }
    return key;
}

// The bottle's distance from the nearest finish cell: the fewest one-cell steps (axes and diagonals) around the
// hummocks and stones.
inline int32_t BottleDistance(const SStonePondBoard& board)
{
    static const std::vector<int32_t> distances = [] {
        std::vector<int32_t> d(SStonePondBoard::kCells, 1000);
        std::queue<int32_t> open;
        for (int32_t cell = 0; cell < SStonePondBoard::kCells; ++cell)
        {
            if (SStonePondBoard::kStartLayout[cell] == SStonePondBoard::kFinish)
            {
                d[cell] = 0;
                open.push(cell);
            }
        }
        while (!open.empty())
        {
            const int32_t cell = open.front();
            open.pop();
            for (int32_t dr = -1; dr <= 1; ++dr)
            {
                for (int32_t dc = -1; dc <= 1; ++dc)
                {
                    const int32_t c = SStonePondBoard::ColumnOf(cell) + dc;
                    const int32_t r = SStonePondBoard::RowOf(cell) + dr;
                    if (!SStonePondBoard::Inside(c, r))
                    {
                        continue;
                    }
                    const int32_t next = SStonePondBoard::CellOf(c, r);
                    const int32_t code = SStonePondBoard::kStartLayout[next];
                    if (code != SStonePondBoard::kHummock && code != SStonePondBoard::kStone && d[next] > d[cell] + 1)
                    {
                        d[next] = d[cell] + 1;
                        open.push(next);
                    }
                }
            }
        }
        return d;
    }();
    return distances[board.elements[board.bottle].cell];
}

// A throw list to a won board, found best first (throws so far plus three times the bottle's distance): the space of
// reed placements is too large to search whole. Empty with found false when none turns up within maxBoards.
inline std::vector<SThrow> FindSolution(const SStonePondBoard& start, bool* found, std::size_t maxBoards = 400000)
{
    struct SOpen
    {
        int32_t cost;
        int32_t throws;
        std::vector<int32_t> key;
        SStonePondBoard board;
        bool operator<(const SOpen& other) const { return cost > other.cost; }
    };
    std::map<std::vector<int32_t>, std::pair<std::vector<int32_t>, SThrow>> from;
    std::priority_queue<SOpen> open;
    const std::vector<int32_t> startKey = Key(start);
    from[startKey] = {{}, {}};
    open.push({3 * BottleDistance(start), 0, startKey, start});
    *found = false;
    while (!open.empty() && from.size() < maxBoards)
    {
        const SOpen item = open.top();
        open.pop();
        if (item.board.IsWon())
        {
            std::vector<SThrow> path;
            for (std::vector<int32_t> at = item.key; at != startKey; at = from[at].first)
            {
                path.insert(path.begin(), from[at].second);
            }
            *found = true;
            return path;
        }
        for (const SThrow& t : LegalThrows(item.board))
        {
            SStonePondBoard next = item.board;
            next.Throw(t.column, t.row);
            std::vector<int32_t> nextKey = Key(next);
            if (from.emplace(nextKey, std::make_pair(item.key, t)).second)
            {
                open.push({item.throws + 1 + 3 * BottleDistance(next), item.throws + 1, std::move(nextKey), next});
            }
        }
    }
    return {};
}

} // namespace stonepond
