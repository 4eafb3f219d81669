#pragma once
// Slide lists that take the ball track's three layouts from the start to a complete track: each slide the cell of
// the chip that moves and the side it leaves through (0 left, 1 up, 2 right, 3 down). Level 1's list is the
// shortest, found again by the breadth-first search below; levels 2 and 3 were found by a best-first search (slides
// taken minus three times the chips the ball passes from either end), too slow to run in the tests, and are kept
// here. The scene tests play them as drags.

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_set>
#include <vector>

#include "minigames/BallTrackBoard.h"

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

// The board's cells by what they hold (chips of one shape and fixedness are alike to the trace).
inline std::string BallTrackKey(const SBallTrackBoard& board)
{
    std::string key(SBallTrackBoard::kColumns * SBallTrackBoard::kRows, '\0');
    for (const SBallTrackBoard::SChip& chip : board.chips)
    {
        const int32_t low = std::min(chip.sideA, chip.sideB);
        const int32_t high = std::max(chip.sideA, chip.sideB);
        key[static_cast<size_t>(chip.row * SBallTrackBoard::kColumns + chip.column)] =
            static_cast<char>(1 + chip.kind * 32 + low * 8 + high * 2 + (chip.fixed ? 1 : 0));
    }
    return key;
}

// The shortest slide list from the level's start to a complete track (breadth-first); empty when none is found
// within the state limit.
inline std::vector<SSlide> ShortestSlides(int32_t level, size_t stateLimit = 1000000)
{
    struct SNode
    {
        SBallTrackBoard board;
        std::vector<SSlide> slides;
    };
    SNode start;
    start.board.Reset(level);
    std::deque<SNode> open{start};
    std::unordered_set<std::string> seen{BallTrackKey(start.board)};
    std::vector<int32_t> track;
    while (!open.empty() && seen.size() < stateLimit)
    {
        SNode node = std::move(open.front());
        open.pop_front();
        for (int32_t chip = 0; chip < SBallTrackBoard::kChips; ++chip)
        {
            for (int32_t side = 0; side < 4; ++side)
            {
                int32_t column = 0;
                int32_t row = 0;
                if (!node.board.CanSlide(chip, side, column, row))
                {
                    continue;
                }
                SNode next = node;
                const SBallTrackBoard::SChip& from = node.board.chips[static_cast<size_t>(chip)];
                next.slides.push_back({from.column, from.row, side});
                next.board.Slide(chip, column, row);
                if (next.board.Trace(track))
                {
                    return next.slides;
                }
                if (seen.insert(BallTrackKey(next.board)).second)
                {
                    open.push_back(std::move(next));
                }
            }
        }
    }
    return {};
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
