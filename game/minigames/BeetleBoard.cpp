// The beetle's rules.
#include "minigames/BeetleBoard.h"

#include <cstddef>

const std::array<SBeetleBoard::Wall, 15> SBeetleBoard::kLeftWalls = {{
    {1, 0, 1, 1},
    {2, 0, 2, 1},
    {3, 0, 3, 1},
    {0, 1, 0, 2},
    {1, 1, 1, 2},
    {2, 1, 2, 2},
    {3, 1, 3, 2},
    {0, 3, 0, 4},
    {2, 3, 2, 4},
    {4, 3, 4, 4},
    {0, 3, 1, 3},
    {2, 3, 3, 3},
    {2, 4, 3, 4},
    {3, 2, 4, 2},
    {1, 2, 2, 2},
}};

const std::array<SBeetleBoard::Wall, 18> SBeetleBoard::kRightWalls = {{
    {1, 0, 1, 1},
    {2, 0, 2, 1},
    {3, 0, 3, 1},
    {0, 2, 0, 3},
    {2, 3, 2, 4},
    {3, 2, 3, 3},
    {4, 1, 4, 2},
    {4, 3, 4, 4},
    {0, 1, 1, 1},
    {2, 1, 3, 1},
    {0, 3, 1, 3},
    {0, 4, 1, 4},
    {1, 3, 2, 3},
    {2, 2, 3, 2},
    {4, 2, 5, 2},
    {4, 3, 5, 3},
    {2, 4, 3, 4},
    {0, 2, -1, 2},
}};

void SBeetleBoard::ResetWallCells()
{
    walls[kLeft].assign(kLeftWalls.begin(), kLeftWalls.end());
    walls[kRight].assign(kRightWalls.begin(), kRightWalls.end());
}

void SBeetleBoard::Reset()
{
    ResetWallCells();
    row = kEntryRow;
    column = kEntryColumn;
}

int32_t SBeetleBoard::FindSlideTarget(const std::vector<Wall>& walls, int32_t row, int32_t column)
{
    for (int32_t c = column; c <= kExitColumn; ++c)
    {
        for (const Wall& w : walls)
        {
            const bool forward = w.r1 == row && w.c1 == c && w.r2 == row && w.c2 == c + 1;
            const bool backward = w.r2 == row && w.c2 == c && w.r1 == row && w.c1 == c + 1;
            if (forward || backward)
            {
                return c;
            }
        }
    }
    return row == kEntryRow ? kExitColumn : kLastIndex;
}

void SBeetleBoard::TurnCell(bool right, int32_t& row, int32_t& column)
{
    const int32_t r = row;
    const int32_t c = column;
    if (right)
    {
        row = kLastIndex - c;
        column = r;
    }
    else
    {
        row = c;
        column = kLastIndex - r;
    }
}

void SBeetleBoard::Turn(bool right)
{
    for (Wall& w : walls[static_cast<std::size_t>(platform)])
    {
        TurnCell(right, w.r1, w.c1);
        TurnCell(right, w.r2, w.c2);
    }
    TurnCell(right, row, column);
}

SBeetleBoard::ERun SBeetleBoard::Run(const std::vector<bool>& program)
{
    row = kEntryRow;
    column = kEntryColumn;
    Slide();
    for (std::size_t step = 0;; ++step)
    {
        if (AtExit())
        {
            if (platform == kLeft)
            {
                platform = kRight;
                Reset();
                return ERun::Crossed;
            }
            return ERun::Won;
        }
        if (step == program.size())
        {
            return ERun::Failed;
        }
        Turn(program[step]);
        Slide();
    }
}
