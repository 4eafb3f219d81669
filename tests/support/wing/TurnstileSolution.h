#pragma once
// The stored moves from the start to the win of the turnstiles (TurnstileSearch.h's best-first search with the
// gold chip's route cost at weight 1 found these 28): each a chip's cell and a direction (up 0, right 1, down 2,
// left 3). The scene tests play them as drags.

#include <array>

#include "support/wing/TurnstileSearch.h"

namespace turnstiles
{

inline constexpr std::array<SStep, 28> kSolution = {{
    {12, 0}, {28, 2}, {31, 3}, {21, 2}, {20, 1}, {26, 1}, {27, 1}, {28, 0}, {24, 2}, {23, 1},
    {43, 1}, {34, 3}, {24, 2}, {33, 3}, {32, 0}, {22, 0}, {21, 1}, {22, 1}, {45, 1}, {36, 3},
    {35, 0}, {25, 2}, {23, 1}, {24, 1}, {25, 1}, {26, 1}, {27, 1}, {28, 1},
}};

} // namespace turnstiles
