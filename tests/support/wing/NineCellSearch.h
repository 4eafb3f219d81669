#pragma once
// A breadth-first search over the nine-cell graph's rules: the shortest list of cells to click, from a layout to the
// solved one. Shared by the rules test, which keeps it in step with the rules, and the scene tests, which click it.

#include <array>
#include <cstdint>
#include <queue>
#include <unordered_map>
#include <vector>

#include "minigames/NineCellGraph.h"

namespace ninecell
{

// The cells to click, in order (each holds a piece joined to the empty cell when its turn comes); empty when the
// layout is solved or cannot be solved.
inline std::vector<int32_t> ShortestClicks(const SNineCellGraph& from)
{
    // A layout as one number, a digit a cell (the empty cell 9).
    const auto key = [](const SNineCellGraph& graph)
    {
        uint64_t k = 0;
        for (int32_t piece : graph.pieces)
        {
            k = k * 10 + static_cast<uint64_t>(piece < 0 ? 9 : piece);
        }
        return k;
    };
    // Each layout reached: the layout it came from and the cell clicked there.
    std::unordered_map<uint64_t, std::pair<SNineCellGraph, int32_t>> cameFrom;
    std::queue<SNineCellGraph> open;
    open.push(from);
    cameFrom.emplace(key(from), std::make_pair(from, -1));
    while (!open.empty())
    {
        const SNineCellGraph graph = open.front();
        open.pop();
        if (graph.IsSolved())
        {
            std::vector<int32_t> clicks;
            for (auto at = cameFrom.find(key(graph)); at->second.second >= 0; at = cameFrom.find(key(at->second.first)))
            {
                clicks.insert(clicks.begin(), at->second.second);
            }
            return clicks;
        }
        for (int32_t cell = 0; cell < SNineCellGraph::kCells; ++cell)
        {
            const int32_t empty = graph.EmptyNeighbour(cell);
            if (empty < 0)
            {
                continue;
            }
            SNineCellGraph next = graph;
            next.Slide(cell, empty);
            if (cameFrom.emplace(key(next), std::make_pair(graph, cell)).second)
            {
                open.push(next);
            }
        }
    }
    return {};
}

// The clicks the search finds from the start (cells from 0), kept here so that the scene tests need not search.
inline const std::vector<int32_t> kStartClicks = {1, 0, 3, 8, 1, 2, 4, 8, 1, 2, 7, 6, 8, 4, 7, 6, 5, 3, 8};

} // namespace ninecell
