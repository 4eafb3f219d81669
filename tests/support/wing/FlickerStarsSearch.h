#pragma once
// A winning list of clicks for the flickering stars, computed from the colour cycle: a colour for every star such
// that the counts are met (a search over the colours each star takes), then each star clicked until it shows its
// colour. The rules tests check it and the scene tests play it.

#include <array>
#include <cstdint>
#include <vector>

#include "minigames/FlickerStarsBoard.h"

namespace flickerstars
{

// The clicks (star indexes, in order) that take `board` to a solved arrangement; empty when none exists.
inline std::vector<int32_t> ClicksToWin(const SFlickerStarsBoard& board)
{
    using Board = SFlickerStarsBoard;
    std::array<int32_t, Board::kStars> goal{};
    std::array<int32_t, Board::kColours> left = {Board::kTargets[0], Board::kTargets[1], Board::kTargets[2],
                                                 Board::kStars - Board::kTargets[0] - Board::kTargets[1] -
                                                     Board::kTargets[2]};
    auto search = [&](auto& self, int32_t star) -> bool
    {
        if (star == Board::kStars)
        {
            return true;
        }
        for (int32_t c = 0; c < Board::kColours; ++c)
        {
            const bool reachable = board.Takes(star, c) || board.colours[static_cast<size_t>(star)] == c;
            if (!reachable || left[static_cast<size_t>(c)] == 0)
            {
                continue;
            }
            --left[static_cast<size_t>(c)];
            goal[static_cast<size_t>(star)] = c;
            if (self(self, star + 1))
            {
                return true;
            }
            ++left[static_cast<size_t>(c)];
        }
        return false;
    };
    if (!search(search, 0))
    {
        return {};
    }
    std::vector<int32_t> clicks;
    SFlickerStarsBoard play = board;
    for (int32_t star = 0; star < Board::kStars; ++star)
    {
        const int32_t want = goal[static_cast<size_t>(star)];
        for (int32_t n = 0; n < Board::kColours && play.colours[static_cast<size_t>(star)] != want; ++n)
        {
            play.Step(star);
            clicks.push_back(star);
        }
    }
    return play.IsSolved() ? clicks : std::vector<int32_t>{};
}

} // namespace flickerstars
