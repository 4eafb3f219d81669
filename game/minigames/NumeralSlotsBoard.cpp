#include "minigames/NumeralSlotsBoard.h"

#include <algorithm>

namespace
{
// Places 1.. of slots 1 to 12: I, II, III, IV, V, VI, VII, VIII, IX, X, XI, XII read from the last place back.
const std::vector<int32_t> kNumeralRows[SNumeralSlotsBoard::kSlots] = {
    {1}, {1, 1}, {1, 1, 1}, {5, 1}, {5}, {1, 5}, {1, 1, 5}, {1, 1, 1, 5}, {10, 1}, {10}, {1, 10}, {1, 1, 10},
};
} // namespace

std::vector<int32_t> SNumeralSlotsBoard::RequiredRow(int32_t slot)
{
    if (slot < 1 || slot > kSlots)
    {
        return {};
    }
    return kNumeralRows[slot - 1];
}

int32_t SNumeralSlotsBoard::PileOf(int32_t value)
{
    for (int32_t pile = 0; pile < kPiles; ++pile)
    {
        if (kPileValues[static_cast<size_t>(pile)] == value)
        {
            return pile;
        }
    }
    return -1;
}

std::vector<int32_t> SNumeralSlotsBoard::Build(const std::array<int32_t, kSlots>& pointCounts)
{
    std::vector<int32_t> shortSlots;
    for (int32_t slot = 1; slot <= kSlots; ++slot)
    {
        const std::vector<int32_t> row = RequiredRow(slot);
        const int32_t points = std::max(pointCounts[static_cast<size_t>(slot - 1)], 0);
        std::vector<SPlace>& places = slots[static_cast<size_t>(slot - 1)];
        places.clear();
        if (points > 0)
        {
            // The entry, then only as many places as the row has values: a point past the row would be a place
            // nothing satisfies.
            const int32_t kept = std::min(points - 1, static_cast<int32_t>(row.size()));
            places.resize(static_cast<size_t>(kept + 1));
            for (int32_t p = 1; p <= kept; ++p)
            {
                places[static_cast<size_t>(p)].required = row[static_cast<size_t>(p - 1)];
            }
        }
        if (points - 1 < static_cast<int32_t>(row.size()))
        {
            shortSlots.push_back(slot);
        }
    }
    Reset();
    return shortSlots;
}

void SNumeralSlotsBoard::Reset()
{
    pileCounts = kPileSizes;
    letters.fill(SLetter());
    for (std::vector<SPlace>& places : slots)
    {
        for (SPlace& place : places)
        {
            place.occupant = -1;
        }
    }
}

int32_t SNumeralSlotsBoard::Take(int32_t pile)
{
    if (pile < 0 || pile >= kPiles || pileCounts[static_cast<size_t>(pile)] <= 0)
    {
        return -1;
    }
    for (int32_t i = 0; i < kLetters; ++i)
    {
        SLetter& letter = letters[static_cast<size_t>(i)];
        if (!letter.inUse)
        {
            letter.value = kPileValues[static_cast<size_t>(pile)];
            letter.inUse = true;
            letter.placed = false;
            --pileCounts[static_cast<size_t>(pile)];
            return i;
        }
    }
    return -1;
}

int32_t SNumeralSlotsBoard::LowestOccupied(int32_t slot) const
{
    if (slot < 1 || slot > kSlots)
    {
        return -1;
    }
    const std::vector<SPlace>& places = slots[static_cast<size_t>(slot - 1)];
    for (size_t p = 1; p < places.size(); ++p)
    {
        if (places[p].occupant >= 0)
        {
            return static_cast<int32_t>(p);
        }
    }
    return -1;
}

int32_t SNumeralSlotsBoard::HighestFree(int32_t slot) const
{
    if (slot < 1 || slot > kSlots)
    {
        return -1;
    }
    const std::vector<SPlace>& places = slots[static_cast<size_t>(slot - 1)];
    for (size_t p = places.size(); p > 1; --p)
    {
        if (places[p - 1].occupant < 0)
        {
            return static_cast<int32_t>(p - 1);
        }
    }
    return -1;
}

int32_t SNumeralSlotsBoard::Lift(int32_t slot)
{
    const int32_t place = LowestOccupied(slot);
    if (place < 0)
    {
        return -1;
    }
    SPlace& at = slots[static_cast<size_t>(slot - 1)][static_cast<size_t>(place)];
    const int32_t letter = at.occupant;
    at.occupant = -1;
    letters[static_cast<size_t>(letter)].placed = false;
    return letter;
}

int32_t SNumeralSlotsBoard::Drop(int32_t slot, int32_t letter)
{
    const int32_t place = HighestFree(slot);
    if (place < 0 || letter < 0 || letter >= kLetters)
    {
        return -1;
    }
    slots[static_cast<size_t>(slot - 1)][static_cast<size_t>(place)].occupant = letter;
    return place;
}

void SNumeralSlotsBoard::SendHome(int32_t letter)
{
    if (letter < 0 || letter >= kLetters)
    {
        return;
    }
    SLetter& l = letters[static_cast<size_t>(letter)];
    const int32_t pile = PileOf(l.value);
    if (l.inUse && pile >= 0)
    {
        ++pileCounts[static_cast<size_t>(pile)];
    }
    l = SLetter();
}

bool SNumeralSlotsBoard::IsFull() const
{
    for (const std::vector<SPlace>& places : slots)
    {
        for (size_t p = 1; p < places.size(); ++p)
        {
            if (places[p].occupant < 0)
            {
                return false;
            }
        }
    }
    return true;
}

bool SNumeralSlotsBoard::IsSolved() const
{
    if (!IsFull())
    {
        return false;
    }
    for (const std::vector<SPlace>& places : slots)
    {
        for (size_t p = 1; p < places.size(); ++p)
        {
            if (letters[static_cast<size_t>(places[p].occupant)].value != places[p].required)
            {
                return false;
            }
        }
    }
    return true;
}

std::array<std::array<int32_t, 2>, SNumeralSlotsBoard::kLetters> SNumeralSlotsBoard::Solve()
{
    std::array<std::array<int32_t, 2>, kLetters> where{};
    for (std::array<int32_t, 2>& w : where)
    {
        w = {-1, -1};
    }
    for (std::vector<SPlace>& places : slots)
    {
        for (SPlace& place : places)
        {
            place.occupant = -1;
        }
    }
    pileCounts = kPileSizes;
    int32_t next = 0;
    for (int32_t slot = 1; slot <= kSlots && next < kLetters; ++slot)
    {
        std::vector<SPlace>& places = slots[static_cast<size_t>(slot - 1)];
        for (size_t p = 1; p < places.size() && next < kLetters; ++p, ++next)
        {
            SLetter& letter = letters[static_cast<size_t>(next)];
            letter.value = places[p].required;
            letter.inUse = true;
            letter.placed = true;
            places[p].occupant = next;
            where[static_cast<size_t>(next)] = {slot, static_cast<int32_t>(p)};
            const int32_t pile = PileOf(letter.value);
            if (pile >= 0)
            {
                --pileCounts[static_cast<size_t>(pile)];
            }
        }
    }
    // A letter without a place (a short point set) waits on its pile.
    for (int32_t i = next; i < kLetters; ++i)
    {
        letters[static_cast<size_t>(i)] = SLetter();
    }
    return where;
}
