#pragma once
// The swaps that bring a coin square arrangement to a target one, shared by the rules tables and the scripted
// solve: each swap puts the target's coin on the first slot that lacks it, so a permutation of n cycles needs 25 - n
// swaps, the fewest there are.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "minigames/CoinSquareBoard.h"

namespace coinsquare
{

using Arrangement = std::array<int32_t, SCoinSquareBoard::kCoins>;

inline std::vector<std::pair<int32_t, int32_t>> SwapsTo(Arrangement from, const Arrangement& target)
{
    std::vector<std::pair<int32_t, int32_t>> swaps;
    for (int32_t slot = 0; slot < SCoinSquareBoard::kCoins; ++slot)
    {
        if (from[slot] == target[slot])
        {
            continue;
        }
        int32_t other = slot + 1;
        while (from[other] != target[slot])
        {
            ++other;
        }
        std::swap(from[slot], from[other]);
        swaps.emplace_back(slot, other);
    }
    return swaps;
}

} // namespace coinsquare
