#pragma once
// A solution of the rake and leaf piles of back 20 from the start: the rake's cell of each of 51 strokes, found once
// by a weighted best-first search over the rules (the search takes minutes, so the list is kept).

#include <array>
#include <cstdint>

struct SRakeStroke
{
    int32_t x;
    int32_t y;
};

inline constexpr std::array<SRakeStroke, 51> kRakeSolution = {{
    {7, 0}, {9, 0},  {0, 4}, {1, 4}, {0, 2}, {2, 4}, {1, 2},  {3, 4}, {2, 2}, {4, 4}, {6, 3}, {1, 4}, {2, 4},
    {3, 4}, {4, 4},  {6, 3}, {7, 1}, {6, 1}, {3, 1}, {6, 2},  {8, 3}, {10, 2}, {7, 4}, {6, 2}, {9, 2}, {6, 3},
    {7, 1}, {8, 3},  {6, 2}, {6, 3}, {4, 4}, {4, 1}, {4, 2},  {6, 3}, {6, 0}, {6, 1}, {6, 2}, {6, 3}, {3, 4},
    {4, 4}, {6, 3},  {11, 5}, {12, 3}, {10, 4}, {11, 2}, {10, 2}, {9, 2}, {7, 1}, {8, 3}, {6, 2}, {6, 3},
}};
