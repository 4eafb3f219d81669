// The rings, swords and crystals' rules.
#include "minigames/RingsSwordsBoard.h"

namespace
{
constexpr int32_t kRingsSlots0[] = {0, 1, 2, 3, 4, 5};
constexpr int32_t kRingsSlots1[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
constexpr int32_t kRingsSlots2[] = {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
constexpr int32_t kSwordSlotsLeft[] = {30, 31, 20, 8, 1, 32, 4, 14, 26, 33, 34};
constexpr int32_t kSwordSlotsRight[] = {35, 36, 28, 16, 5, 32, 2, 10, 22, 37, 38};
} // namespace

std::span<const int32_t> SRingsSwordsBoard::SlotsOf(int32_t element)
{
    switch (element)
    {
        case 0:
            return kRingsSlots0;
        case 1:
            return kRingsSlots1;
        case 2:
            return kRingsSlots2;
        case 3:
            return kSwordSlotsLeft;
        case 4:
            return kSwordSlotsRight;
        default:
            return {};
    }
}

void SRingsSwordsBoard::Reset()
{
    slots.fill(-1);
    for (int32_t crystal = 0; crystal < kCrystals; ++crystal)
    {
        slots[kStartSlots[crystal]] = crystal;
    }
}

void SRingsSwordsBoard::ShiftForward(int32_t element)
{
    const std::span<const int32_t> list = SlotsOf(element);
    if (list.empty())
    {
        return;
    }
    const int32_t last = slots[list.back()];
    for (size_t i = list.size() - 1; i > 0; --i)
    {
        slots[list[i]] = slots[list[i - 1]];
    }
    slots[list.front()] = last;
}

void SRingsSwordsBoard::ShiftBackward(int32_t element)
{
    const std::span<const int32_t> list = SlotsOf(element);
    if (list.empty())
    {
        return;
    }
    const int32_t first = slots[list.front()];
    for (size_t i = 0; i + 1 < list.size(); ++i)
    {
        slots[list[i]] = slots[list[i + 1]];
    }
    slots[list.back()] = first;
}

void SRingsSwordsBoard::Shift(int32_t element, int32_t steps)
{
    for (; steps > 0; --steps)
    {
        ShiftForward(element);
    }
    for (; steps < 0; ++steps)
    {
        ShiftBackward(element);
    }
}

bool SRingsSwordsBoard::IsSolved() const
{
    uint64_t solution = 0;
    for (int32_t slot : kSolutionSlots)
    {
        solution |= uint64_t{1} << slot;
    }
    return Occupancy() == solution;
}

uint64_t SRingsSwordsBoard::Occupancy() const
{
    uint64_t bits = 0;
    for (int32_t slot = 0; slot < kSlots; ++slot)
    {
        if (slots[slot] >= 0)
        {
            bits |= uint64_t{1} << slot;
        }
    }
    return bits;
}
