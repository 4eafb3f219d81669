#pragma once
// Slide lists that take the ball track's three layouts from the start to a complete track: each slide the cell of
// the chip that moves and the side it leaves through (0 left, 1 up, 2 right, 3 down). Level 1's list is the
// shortest, found again by the breadth-first search below; levels 2 and 3 were found by a best-first search (slides
// taken minus three times the chips the ball passes from either end), too slow to run in the tests, and are kept
// here. The scene tests play them as drags.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "minigames/BallTrackBoard.h"
#include "support/wing/ShortestMoves.h"

namespace balltrack
{

struct SSlide
{
    int32_t column;
    int32_t row;
    int32_t side;
};

inline const std::array<std::vector<SSlide>, SBallTrackBoard::kLevels> kSlides = {{
    {{0, 1, 2},
     {2, 2, 2},
     {0, 0, 3},
     {1, 0, 0},
     {2, 0, 0},
     {2, 1, 1},
     {1, 1, 2},
     {0, 1, 2},
     {2, 1, 3},
     {1, 1, 2},
     {1, 0, 3},
     {1, 1, 0}},
    {{3, 0, 3}, {2, 0, 2}, {1, 0, 2}, {1, 1, 1}, {0, 1, 2}, {0, 0, 3}, {1, 0, 0}, {1, 1, 1}, {0, 1, 2}, {0, 2, 1},
     {1, 2, 0}, {1, 3, 1}, {2, 3, 0}, {3, 3, 1}, {4, 2, 3}, {4, 3, 0}, {3, 3, 0}, {3, 0, 2}, {4, 1, 3}, {4, 0, 3},
     {2, 0, 2}, {1, 0, 2}, {3, 0, 2}, {2, 0, 2}, {1, 1, 1}, {1, 0, 2}, {3, 2, 3}, {3, 1, 3}, {3, 0, 3}, {4, 0, 0}},
    {{0, 2, 3}, {1, 2, 0}, {0, 2, 1}, {2, 2, 0}, {2, 3, 1}, {3, 3, 0}, {4, 3, 0}, {4, 2, 3},
     {3, 2, 2}, {0, 3, 1}, {1, 3, 0}, {1, 2, 3}, {0, 2, 2}, {0, 3, 1}, {2, 2, 2}, {1, 2, 2},
     {1, 3, 1}, {2, 3, 0}, {3, 3, 0}, {1, 3, 0}, {2, 3, 0}, {4, 3, 0}, {4, 2, 3}, {4, 1, 3},
     {3, 3, 0}, {3, 2, 3}, {4, 2, 0}, {4, 3, 1}, {3, 3, 2}, {2, 3, 2}, {1, 3, 2}, {0, 3, 2}},
}};

// The board's movable chips by the cells they stand on, three bits a cell: chips of one shape are alike to the
// trace, so a cell holds its chip's place (1 to 7) in the table of the shapes met, 0 when it is empty. The fixed
// chips never leave their cells and are left out. A number rather than a text: the search names a million boards.
class CBallTrackKeys
{
public:
    uint64_t operator()(const SBallTrackBoard& board)
    {
        uint64_t key = 0;
        for (const SBallTrackBoard::SChip& chip : board.chips)
        {
            if (chip.fixed)
            {
                continue;
            }
            const int32_t shape =
                chip.kind * 16 + std::min(chip.sideA, chip.sideB) * 4 + std::max(chip.sideA, chip.sideB);
            auto at = std::find(shapes.begin(), shapes.end(), shape);
            if (at == shapes.end())
            {
                shapes.push_back(shape);
                at = std::prev(shapes.end());
                // Checked as a shape is first met, not for every chip of every board the search names.
                EXPECT_LE(shapes.size(), 7u) << "more movable shapes than a key's three bits a cell hold";
            }
            const uint64_t index = static_cast<uint64_t>(at - shapes.begin()) + 1;
            key |= index << (3 * (chip.row * SBallTrackBoard::kColumns + chip.column));
        }
        return key;
    }

private:
    std::vector<int32_t> shapes;
};

// The shortest slide list from the level's start to a complete track (breadth-first); empty when none is found
// within the state limit.
inline std::vector<SSlide> ShortestSlides(int32_t level, size_t stateLimit = 1000000)
{
    SBallTrackBoard start;
    start.Reset(level);
    const auto slides = [](const SBallTrackBoard& board, const auto& reach)
    {
        for (int32_t chip = 0; chip < SBallTrackBoard::kChips; ++chip)
        {
            for (int32_t side = 0; side < 4; ++side)
            {
                int32_t column = 0;
                int32_t row = 0;
                if (board.CanSlide(chip, side, column, row))
                {
                    const SBallTrackBoard::SChip& from = board.chips[static_cast<size_t>(chip)];
                    SBallTrackBoard next = board;
                    next.Slide(chip, column, row);
                    reach(SSlide{from.column, from.row, side}, next);
                }
            }
        }
    };
    std::vector<int32_t> track;
    const auto complete = [&track](const SBallTrackBoard& board) { return board.Trace(track); };
    return qortest::ShortestMoves<SSlide>(start, CBallTrackKeys(), slides, complete, stateLimit)
        .value_or(std::vector<SSlide>{});
}

// Plays slides on the board; false at the first one the rules refuse.
inline bool PlaySlides(SBallTrackBoard& board, const std::vector<SSlide>& slides, size_t count)
{
    for (size_t i = 0; i < count && i < slides.size(); ++i)
    {
        const SSlide& slide = slides[i];
        int32_t column = 0;
        int32_t row = 0;
        if (!board.CanSlide(board.ChipAt(slide.column, slide.row), slide.side, column, row))
        {
            return false;
        }
        board.Slide(board.ChipAt(slide.column, slide.row), column, row);
    }
    return true;
}

} // namespace balltrack
