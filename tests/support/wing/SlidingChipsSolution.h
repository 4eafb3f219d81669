#pragma once
// A move list that solves the sliding chips from the start, the computer's moves included: (chip, direction) pairs,
// direction 1 up, 2 right, 3 down, 4 left. Found once by a weighted best-first search over the rules within each of
// the computer's intervals (cost: the moves so far plus twice an estimate in which each chip away from home counts 1
// plus half its row-and-column distance to the nearest cell of its home); an interval that could not be solved
// played the most promising line found, filled up greedily. Kept as a table. The last slide completes the homes
// within an interval, so no computer move follows it.

#include <array>
#include <cstdint>

namespace slidingchips
{
struct SSlide
{
    int32_t chip;
    int32_t direction;
};

inline constexpr std::array<SSlide, 130> kSolution = {{
    {11, 3}, {11, 4}, {9, 1},  {16, 2}, {16, 3}, {15, 3}, {15, 2}, {15, 3}, {15, 2}, {15, 3}, {15, 2}, {17, 3}, {17, 2},
    {17, 3}, {5, 2},  {10, 1}, {6, 1},  {6, 2},  {0, 1},  {0, 4},  {10, 3}, {1, 2},  {1, 1},  {11, 4}, {10, 2}, {2, 2},
    {10, 3}, {11, 3}, {10, 4}, {14, 2}, {14, 3}, {1, 4},  {2, 1},  {14, 2}, {14, 3}, {5, 3},  {6, 4},  {19, 4}, {19, 3},
    {12, 3}, {12, 4}, {19, 2}, {12, 3}, {13, 4}, {13, 3}, {13, 4}, {13, 3}, {6, 2},  {9, 2},  {5, 1},  {8, 4},  {15, 3},
    {17, 2}, {8, 1},  {17, 4}, {15, 1}, {3, 4},  {15, 3}, {17, 2}, {3, 1},  {19, 2}, {19, 3}, {8, 4},  {3, 1},  {3, 4},
    {2, 4},  {3, 1},  {8, 2},  {6, 2},  {16, 3}, {5, 2},  {8, 1},  {16, 4}, {16, 3}, {18, 4}, {18, 3}, {6, 2},  {15, 2},
    {17, 3}, {16, 2}, {18, 3}, {2, 2},  {2, 3},  {3, 4},  {3, 2},  {3, 4},  {3, 2},  {3, 4},  {3, 2},  {10, 3}, {4, 2},
    {1, 1},  {10, 4}, {14, 4}, {12, 2}, {13, 3}, {4, 2},  {4, 1},  {1, 2},  {1, 1},  {12, 4}, {0, 1},  {2, 4},  {11, 3},
    {3, 4},  {4, 1},  {1, 1},  {5, 3},  {8, 2},  {8, 4},  {8, 2},  {8, 4},  {8, 2},  {2, 3},  {8, 4},  {2, 1},  {1, 2},
    {11, 2}, {11, 3}, {1, 4},  {2, 4},  {11, 4}, {18, 4}, {16, 4}, {7, 4},  {7, 1},  {16, 2}, {18, 2}, {8, 2},  {7, 1},
}};
} // namespace slidingchips
