// The sliding chips' track: steps and whole slides.
#include "scenes/IceSlideBoard.h"

#include <utility>

int32_t SIceSlideBoard::CellOfChip(int32_t chip) const
{
    for (int32_t c = 0; c < kCells; ++c)
    {
        if (cells[static_cast<size_t>(c)] == chip)
        {
            return c;
        }
    }
    return -1;
}

int32_t SIceSlideBoard::NextStep(int32_t cell, int32_t direction) const
{
    if (cell < 0 || cell >= kCells || direction < 0 || direction > 3)
    {
        return -1;
    }
    const int32_t next = kLinks[static_cast<size_t>(cell)][static_cast<size_t>(direction)];
    return next != -1 && cells[static_cast<size_t>(next)] == kFree ? next : -1;
}

void SIceSlideBoard::Step(int32_t from, int32_t to)
{
    std::swap(cells[static_cast<size_t>(from)], cells[static_cast<size_t>(to)]);
}

std::vector<int32_t> SIceSlideBoard::Slide(int32_t cell, int32_t direction)
{
    std::vector<int32_t> path;
    if (cell < 0 || cell >= kCells || cells[static_cast<size_t>(cell)] == kFree)
    {
        return path;
    }
    // Sixteen cells bound any slide; the track has no loop in one direction, but a bad table must not hang.
    for (int32_t next = NextStep(cell, direction); next != -1 && path.size() < kCells;
         next = NextStep(cell, direction))
    {
        Step(cell, next);
        path.push_back(next);
        cell = next;
    }
    return path;
}
