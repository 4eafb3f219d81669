#pragma once
// The rules of the rings of back 37, without a scene: ten rings in two rows of five, each holding four parts in its
// slots (0 left, 1 above, 2 right, 3 below); neighbouring rings share the part where they meet (slot 2 of a ring is
// slot 0 of the next in its row, slot 3 of a first-row ring slot 1 of the ring below it), 27 parts in all. A quarter
// turn carries the part of slot s to slot s - 1 (slot 0 to slot 3) and the neighbours' lists follow. A ring is
// solved when each slot holds its own part. Rings and parts count from 0 here. The scene drives it; tables test it.
// Any thread; plain values.

#include <array>
#include <cstddef>
#include <cstdint>

struct SQuarterRingsBoard
{
    static constexpr int32_t kRings = 10;
    static constexpr int32_t kParts = 27;
    static constexpr int32_t kSlots = 4;
    static constexpr int32_t kRowLength = 5;
    using Lists = std::array<std::array<int32_t, kSlots>, kRings>;
    // The part (from 0) that belongs in each slot of each ring.
    static const Lists kSolved;
    // The rings (from 0) the shuffle turns a quarter each, in order.
    static constexpr std::array<int32_t, 11> kShuffle = {0, 1, 4, 1, 0, 2, 3, 4, 5, 7, 1};

    // Every list the solved one; nothing in place until CheckWin.
    void Reset();
    // The quarter turn of a ring's list, then its neighbours' lists.
    void Turn(int32_t ring);
    // The neighbours' slots that the turned ring shares, set from its list.
    void SyncNeighbours(int32_t ring);
    // Recomputes the parts' in-place flags and the rings' solved flags; whether every ring is solved.
    bool CheckWin();

    Lists current{};
    std::array<bool, kParts> inPlace{};
    std::array<bool, kRings> solved{};
};
