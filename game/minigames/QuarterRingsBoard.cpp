// The rings' rules: the solved lists, the quarter turn with its neighbours and the win test.
#include "minigames/QuarterRingsBoard.h"

#include <algorithm>

const SQuarterRingsBoard::Lists SQuarterRingsBoard::kSolved = {{{0, 1, 2, 3},
                                                                 {2, 4, 5, 6},
                                                                 {5, 7, 8, 9},
                                                                 {8, 10, 11, 12},
                                                                 {11, 13, 14, 15},
                                                                 {16, 3, 18, 17},
                                                                 {18, 6, 20, 19},
                                                                 {20, 9, 22, 21},
                                                                 {22, 12, 24, 23},
                                                                 {24, 15, 26, 25}}};

void SQuarterRingsBoard::Reset()
{
    current = kSolved;
    inPlace.fill(false);
    solved.fill(false);
}

void SQuarterRingsBoard::Turn(int32_t ring)
{
    std::array<int32_t, kSlots>& list = current[static_cast<size_t>(ring)];
    std::rotate(list.begin(), list.begin() + 1, list.end());
    SyncNeighbours(ring);
}

void SQuarterRingsBoard::SyncNeighbours(int32_t ring)
{
    const std::array<int32_t, kSlots>& list = current[static_cast<size_t>(ring)];
    const bool firstRow = ring < kRowLength;
    const int32_t column = ring % kRowLength;
    if (column != 0)
    {
        current[static_cast<size_t>(ring - 1)][2] = list[0];
    }
    if (!firstRow)
    {
        current[static_cast<size_t>(ring - kRowLength)][3] = list[1];
    }
    if (column != kRowLength - 1)
    {
        current[static_cast<size_t>(ring + 1)][0] = list[2];
    }
    if (firstRow)
    {
        current[static_cast<size_t>(ring + kRowLength)][1] = list[3];
    }
}

bool SQuarterRingsBoard::CheckWin()
{
    bool all = true;
    // Ring by ring, as the shared parts' flags are taken over by the later ring.
    for (int32_t ring = 0; ring < kRings; ++ring)
    {
        const std::array<int32_t, kSlots>& home = kSolved[static_cast<size_t>(ring)];
        for (const int32_t part : home)
        {
            inPlace[static_cast<size_t>(part)] = false;
        }
        bool match = true;
        for (int32_t slot = 0; slot < kSlots; ++slot)
        {
            if (current[static_cast<size_t>(ring)][static_cast<size_t>(slot)] == home[static_cast<size_t>(slot)])
            {
                inPlace[static_cast<size_t>(home[static_cast<size_t>(slot)])] = true;
            }
            else
            {
                match = false;
            }
        }
        solved[static_cast<size_t>(ring)] = match;
        all = all && match;
    }
    return all;
}
