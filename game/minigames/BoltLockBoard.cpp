// The bolt lock's rules.
#include "minigames/BoltLockBoard.h"

#include <algorithm>
#include <cmath>

namespace
{
const std::array<std::vector<int32_t>, SBoltLockBoard::kBolts> kBoltFirstRows = {{
    {},
    {11},
    {7, 11},
    {11},
}};
const std::array<std::vector<int32_t>, SBoltLockBoard::kBolts> kBoltSecondRows = {{
    {7, 8, 9, 11, 13, 14, 15},
    {0, 4, 7, 8, 9, 11, 13, 14, 15},
    {7, 8, 9, 11, 13, 14, 15},
    {},
}};
} // namespace

const std::vector<int32_t>& SBoltLockBoard::FirstRow(int32_t bolt)
{
    return kBoltFirstRows[bolt];
}

const std::vector<int32_t>& SBoltLockBoard::SecondRow(int32_t bolt)
{
    return kBoltSecondRows[bolt];
}

void SBoltLockBoard::Reset()
{
    positions = kStartPositions;
    raised = kPegStartRaised;
    for (int32_t bolt = 0; bolt < kBolts; ++bolt)
    {
        secondRowPegs[bolt].clear();
        firstRowPegs[bolt].clear();
    }
    // The start lists in the order the lock was assembled: bolt 3's second row holds peg 1 before peg 6, and so on.
    for (int32_t peg = 0; peg < kPegs; ++peg)
    {
        (raised[peg] ? secondRowPegs : firstRowPegs)[HolderOf(peg)].push_back(peg);
    }
}

bool SBoltLockBoard::HasHole(int32_t bolt, bool secondRow, int32_t slot) const
{
    if (bolt < 0 || bolt >= kBolts)
    {
        return false;
    }
    const std::vector<int32_t>& row = secondRow ? SecondRow(bolt) : FirstRow(bolt);
    return std::find(row.begin(), row.end(), slot - positions[bolt]) != row.end();
}

bool SBoltLockBoard::CanTakePeg(int32_t peg) const
{
    const int32_t gap = kPegGaps[peg];
    return raised[peg] ? HasHole(gap + 1, false, kPegSlots[peg]) : HasHole(gap, true, kPegSlots[peg]);
}

void SBoltLockBoard::SlideRange(int32_t bolt, int32_t& lowest, int32_t& highest) const
{
    lowest = 0;
    highest = kMaxPosition;
    const int32_t position = positions[bolt];
    auto bound = [&](const std::vector<int32_t>& pegs, bool secondRow)
    {
        for (int32_t peg : pegs)
        {
            const int32_t slot = kPegSlots[peg];
            int32_t up = 0;
            for (int32_t s = slot - 1; s >= 0 && HasHole(bolt, secondRow, s); --s)
            {
                ++up;
            }
            int32_t down = 0;
            for (int32_t s = slot + 1; s < kHoleSearchEnd && HasHole(bolt, secondRow, s); ++s)
            {
                ++down;
            }
            highest = std::min(highest, position + up);
            lowest = std::max(lowest, position - down);
        }
    };
    bound(secondRowPegs[bolt], true);
    bound(firstRowPegs[bolt], false);
}

void SBoltLockBoard::PlacePeg(int32_t peg, bool raise)
{
    if (raised[peg] == raise)
    {
        return;
    }
    const int32_t from = HolderOf(peg);
    std::vector<int32_t>& oldList = raised[peg] ? secondRowPegs[from] : firstRowPegs[from];
    oldList.erase(std::remove(oldList.begin(), oldList.end(), peg), oldList.end());
    raised[peg] = raise;
    const int32_t to = HolderOf(peg);
    (raise ? secondRowPegs[to] : firstRowPegs[to]).push_back(peg);
}

bool SBoltLockBoard::IsSolved() const
{
    return positions == kGoalPositions;
}

int32_t SBoltLockBoard::DropSlot(float q)
{
    // A drop measured in slots of no real width (no number, or beyond every slot the board knows) would not fit an
    // int: it lands on slot 0, or on the farthest slot the hole search reaches on its side.
    if (std::isnan(q))
    {
        return 0;
    }
    q = std::clamp(q, -static_cast<float>(kHoleSearchEnd), static_cast<float>(kHoleSearchEnd));
    const float whole = std::trunc(q);
    return static_cast<int32_t>(whole) + static_cast<int32_t>(std::round(q - whole));
}
