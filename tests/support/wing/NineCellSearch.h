#pragma once
// A breadth-first search over the nine-cell graph's rules: the shortest list of cells to click, from a layout to the
// solved one. Shared by the rules test, which keeps it in step with the rules, and the scene tests, which click it.

#include <array>
#include <cstdint>
#include <vector>

#include "minigames/NineCellGraph.h"
#include "support/wing/ShortestMoves.h"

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
    const auto slides = [](const SNineCellGraph& graph, const auto& reach)
    {
        for (int32_t cell = 0; cell < SNineCellGraph::kCells; ++cell)
        {
            const int32_t empty = graph.EmptyNeighbour(cell);
            if (empty >= 0)
            {
                SNineCellGraph next = graph;
                next.Slide(cell, empty);
                reach(cell, next);
            }
        }
    };
    return qortest::ShortestMoves<int32_t>(from, key, slides,
                                           [](const SNineCellGraph& graph) { return graph.IsSolved(); })
        .value_or(std::vector<int32_t>{});
}

// The clicks the search finds from the start (cells from 0), kept here so that the scene tests need not search.
inline const std::vector<int32_t> kStartClicks = {1, 0, 3, 8, 1, 2, 4, 8, 1, 2, 7, 6, 8, 4, 7, 6, 5, 3, 8};

} // namespace ninecell
