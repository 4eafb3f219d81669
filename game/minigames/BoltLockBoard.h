#pragma once
// The rules of the bolt lock, without a scene: four bolts slide along their slots 0 to 11, six pegs sit in the
// three gaps between neighbouring bolts, each in a hole of one of the two bolts that border its gap (raised: in the
// upper bolt's second hole row; lowered: in the lower bolt's first hole row), which bounds how far that bolt can
// slide. A peg changes bolt only where the other bolt has a hole at the peg's slot. The lock opens with bolts 1 and
// 3 at slot 0 and bolts 2 and 4 at slot 11. Bolts and pegs are counted from 0 here (bolt 0 is the scene's bolt 1).
// The scene drives it; tables and searches test it. Any thread; plain values.

#include <array>
#include <cstdint>
#include <vector>

struct SBoltLockBoard
{
    static constexpr int32_t kBolts = 4;
    static constexpr int32_t kPegs = 6;
    static constexpr int32_t kMaxPosition = 11;
    // The hole search looks no further than these slots.
    static constexpr int32_t kHoleSearchEnd = 40;
    static constexpr std::array<int32_t, kBolts> kStartPositions = {4, 0, 0, 4};
    static constexpr std::array<int32_t, kBolts> kGoalPositions = {0, kMaxPosition, 0, kMaxPosition};
    // The pegs' slots, and their gaps (gap g lies between bolts g and g + 1).
    static constexpr std::array<int32_t, kPegs> kPegSlots = {11, 11, 11, 15, 15, 15};
    static constexpr std::array<int32_t, kPegs> kPegGaps = {2, 1, 0, 0, 1, 2};
    static constexpr std::array<bool, kPegs> kPegStartRaised = {true, true, false, true, true, true};

    // The hole rows of a bolt, as slots relative to its position (a hole of the row at r lies at position + r).
    static const std::vector<int32_t>& FirstRow(int32_t bolt);
    static const std::vector<int32_t>& SecondRow(int32_t bolt);

    std::array<int32_t, kBolts> positions = kStartPositions;
    std::array<bool, kPegs> raised = kPegStartRaised;
    // The pegs each bolt holds, in the order they came to it (the scene's hover order).
    std::array<std::vector<int32_t>, kBolts> secondRowPegs;
    std::array<std::vector<int32_t>, kBolts> firstRowPegs;

    SBoltLockBoard() { Reset(); }

    // The start placement.
    void Reset();
    // The bolt that holds the peg now: its gap's upper bolt when raised, the lower one when lowered.
    int32_t HolderOf(int32_t peg) const { return raised[peg] ? kPegGaps[peg] : kPegGaps[peg] + 1; }
    // Whether the bolt has a hole of that row at the absolute slot.
    bool HasHole(int32_t bolt, bool secondRow, int32_t slot) const;
    // Whether the bolt across the peg's gap has a hole facing it, so that the peg may be taken.
    bool CanTakePeg(int32_t peg) const;
    // The positions the bolt may slide to, given the pegs it holds.
    void SlideRange(int32_t bolt, int32_t& lowest, int32_t& highest) const;
    // The peg dropped at its lowered (false) or raised (true) place: a raised peg lowered moves from the upper
    // bolt's second row to the lower bolt's first row, and the reverse; a peg dropped in its own place stays.
    void PlacePeg(int32_t peg, bool raise);
    bool IsSolved() const;

    // The slot a bolt dropped at q slot widths from slot 0 lands on: the whole part (cut towards zero) plus the
    // fraction taken to the nearest whole number, halves away from zero.
    static int32_t DropSlot(float q);
};
