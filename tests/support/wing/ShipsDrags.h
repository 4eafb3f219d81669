#pragma once
// The drag list that solves the ships and harbours from the start: 20 drags, the fewest there are (found once by
// the A* search of tests/game/minigames/ShipsSearch.h, which the rules test can run again, and kept here, since the search takes seconds
// in a release build and far longer under the sanitizers). Directions as SShipsBoard's: 0 (x, y + 1), 1 (x - 1, y),
// 2 (x, y - 1), 3 (x + 1, y).

#include <array>
#include <cstdint>

namespace shipsearch
{
inline constexpr std::array<int32_t, 20> kSolutionDrags = {3, 1, 0, 0, 1, 0, 1, 1, 2, 2, 2, 3, 2, 3, 0, 0, 0, 0, 3, 1};
// A drag the scene reads as each direction, in scene units (x, z): past the threshold, along the quadrant's middle.
inline constexpr std::array<std::array<float, 2>, 4> kDragVectors = {{{70.0f, -70.0f}, {70.0f, 70.0f},
                                                                      {-70.0f, 70.0f}, {-70.0f, -70.0f}}};
} // namespace shipsearch
