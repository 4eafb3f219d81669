#pragma once
// The shortest solution of the sliding chips of region 6 of back 30 (22 slides, found once by a search from both
// ends and kept here): the cell of the pulled chip and the direction, 0 left, 1 up, 2 right, 3 down. Shared by the
// rules' table and the scripted runs.

#include <cstdint>
#include <utility>

inline constexpr std::pair<int32_t, int32_t> kIceSlideSolution[] = {
    {3, 3}, {0, 2}, {4, 2}, {5, 1}, {1, 2},  {9, 3},  {10, 2}, {11, 1}, {4, 2}, {3, 3}, {2, 3},
    {3, 0}, {15, 0}, {12, 3}, {4, 2}, {11, 3}, {12, 2}, {5, 1}, {8, 0}, {6, 1}, {5, 0}, {4, 3},
};
