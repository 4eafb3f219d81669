#pragma once
// The light path solved over its rules: every game that lights all cells (a depth-first search over the moves the
// board allows), and the one the scene tests play, which brings out every sword, the last at the winning move.

#include <cstdint>
#include <vector>

#include "minigames/LightPathBoard.h"

namespace lightpath
{

// The cells clicked, in order, from the start on cell 0.
inline const std::vector<int32_t> kSolution = {1, 2, 3, 4, 9, 14, 13, 8, 2, 7, 12, 11, 10, 5, 6};

inline void SearchFrom(const SLightPathBoard& board, std::vector<int32_t>& path,
                       std::vector<std::vector<int32_t>>& found)
{
    if (board.AllVisited())
    {
        found.push_back(path);
        return;
    }
    for (int32_t cell = 0; cell < SLightPathBoard::kCells; ++cell)
    {
        SLightPathBoard next = board;
        int32_t sword = -1;
        if (next.Play(cell, sword))
        {
            path.push_back(cell);
            SearchFrom(next, path, found);
            path.pop_back();
        }
    }
}

// Every move sequence that lights all cells.
inline std::vector<std::vector<int32_t>> Solutions()
{
    std::vector<std::vector<int32_t>> found;
    std::vector<int32_t> path;
    SearchFrom(SLightPathBoard(), path, found);
    return found;
}

} // namespace lightpath
