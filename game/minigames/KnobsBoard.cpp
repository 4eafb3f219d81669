// The knobs and chip circles' rules.
#include "minigames/KnobsBoard.h"

namespace
{
constexpr int32_t kKnobsCross0[] = {5, 7, 8, 4};
constexpr int32_t kKnobsCross1[] = {1, 11, 10, 2};
constexpr int32_t kKnobsCircle0[] = {0, 1, 2, 3, 4, 5};
constexpr int32_t kKnobsCircle1[] = {6, 7, 8, 9, 10, 11};
} // namespace

std::span<const int32_t> SKnobsBoard::SlotsOf(int32_t part)
{
    switch (part)
    {
        case 0:
            return kKnobsCross0;
        case 1:
            return kKnobsCross1;
        case 2:
            return kKnobsCircle0;
        case 3:
            return kKnobsCircle1;
        default:
            return {};
    }
}

int32_t SKnobsBoard::CrossSlotAt(int32_t part, int32_t position, int32_t index)
{
    const std::span<const int32_t> list = SlotsOf(part);
    const auto n = static_cast<int32_t>(list.size());
    if (n == 0)
    {
        return -1;
    }
    return list[static_cast<size_t>(((position - index) % n + n) % n)];
}

void SKnobsBoard::Reset()
{
    for (int32_t slot = 0; slot < kSlots; ++slot)
    {
        chipAt[slot] = slot;
    }
    index.fill(0);
}

void SKnobsBoard::Scramble()
{
    for (int32_t part : {3, 2, 1, 0})
    {
        StepForward(part);
    }
}

void SKnobsBoard::RotateForward(int32_t part)
{
    const std::span<const int32_t> s = SlotsOf(part);
    if (s.empty())
    {
        return;
    }
    const int32_t last = chipAt[s.back()];
    for (size_t k = s.size() - 1; k > 0; --k)
    {
        chipAt[s[k]] = chipAt[s[k - 1]];
    }
    chipAt[s.front()] = last;
}

void SKnobsBoard::RotateBack(int32_t part)
{
    const std::span<const int32_t> s = SlotsOf(part);
    if (s.empty())
    {
        return;
    }
    const int32_t first = chipAt[s.front()];
    for (size_t k = 0; k + 1 < s.size(); ++k)
    {
        chipAt[s[k]] = chipAt[s[k + 1]];
    }
    chipAt[s.back()] = first;
}

void SKnobsBoard::StepForward(int32_t part)
{
    if (IsCross(part))
    {
        index[part] = (index[part] + 2) % kCrossIndices;
        RotateForward(part);
        RotateForward(part);
    }
    else
    {
        index[part] = (index[part] + 1) % kCircleIndices;
        RotateForward(part);
    }
}

void SKnobsBoard::StepBack(int32_t part)
{
    if (IsCross(part))
    {
        index[part] = (index[part] + kCrossIndices - 2) % kCrossIndices;
        RotateBack(part);
        RotateBack(part);
    }
    else
    {
        index[part] = (index[part] + kCircleIndices - 1) % kCircleIndices;
        RotateBack(part);
    }
}

bool SKnobsBoard::IsSolved() const
{
    for (int32_t slot = 0; slot < kSlots; ++slot)
    {
        if (!IsHome(slot))
        {
            return false;
        }
    }
    return true;
}
