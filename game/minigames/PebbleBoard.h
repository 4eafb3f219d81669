#pragma once
// The rules of the turning pebble board of back 35, without a scene: a round board of 6 x 6 cells (the four corners
// are not part of it) with six pebbles (colour ids 1 to 6) and two fixed blocks. The board is read through one of
// four turned views; after each quarter turn every pebble falls "down" in the view as far as it can, and a pebble
// resting in one of the two middle cells of the bottom view row leaves through the exit below it into the left or
// the right channel. A channel is a row of seven slots; a pebble runs along it until just after the slot of its own
// colour, or up to the first held slot. Solved when each coloured slot holds its own pebble and every plain stretch
// is free. The scene drives it (turns, falls and channel walks are reported so it can animate them); tables and a
// search test it. Any thread; plain values.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct SPebbleBoard
{
    static constexpr int32_t kSide = 6;
    static constexpr int32_t kCells = kSide * kSide;
    static constexpr int32_t kCorner = -2;
    static constexpr int32_t kBlock = -1;
    static constexpr int32_t kEmpty = 0;
    static constexpr int32_t kPebbles = 6;
    static constexpr int32_t kSlots = 7;
    static constexpr int32_t kLeftChannel = 0;
    static constexpr int32_t kRightChannel = 1;
    // The view columns of the two exits in the bottom view row.
    static constexpr int32_t kLeftExitColumn = 2;
    static constexpr int32_t kRightExitColumn = 3;
    // A turn after the left arrow counts the orientation up, after the right arrow down.
    static constexpr int32_t kTurnLeft = 1;
    static constexpr int32_t kTurnRight = -1;

    static constexpr std::array<int32_t, kCells> kStartCells = {
        -2, 5,  0, 0, 4,  -2, //
        0,  2,  0, 0, 3,  0,  //
        0,  6,  0, 0, -1, 0,  //
        0,  1,  0, 0, 0,  0,  //
        0,  -1, 0, 0, 0,  0,  //
        -2, 0,  0, 0, 0,  -2,
    };

    // A channel slot: the colour id of the pebble it belongs to (0 a plain stretch) and its point in the scene
    // (y is 0).
    struct Slot
    {
        int32_t colour = 0;
        float x = 0.0f;
        float z = 0.0f;
    };
    // Left and right channel, each in the order in which a pebble passes its slots.
    static const std::array<std::array<Slot, kSlots>, 2> kChannels;

    // One pebble's move in a fall: from its view cell down to the target row (equal rows: it did not fall), then,
    // when it entered a channel, the slots it walked in order (the last one holds it).
    struct Move
    {
        int32_t pebble = 0;
        int32_t column = 0;
        int32_t fromRow = 0;
        int32_t toRow = 0;
        int32_t channel = -1;
        std::vector<int32_t> slots;
        bool Fell() const { return toRow != fromRow; }
        bool operator==(const Move&) const = default;
    };

    std::array<int32_t, kCells> cells = kStartCells;
    int32_t orientation = 0;
    // For each channel, the pebble in each slot (0 free).
    std::array<std::array<int32_t, kSlots>, 2> channels{};

    // The start board, orientation 0, both channels free.
    void Reset();
    bool CellsAtStart() const { return cells == kStartCells; }
    // The cell index that view column a, view row b names in orientation o (a and b 0 to 5).
    static int32_t CellIndex(int32_t o, int32_t a, int32_t b);
    // The board-space row and column of a cell index.
    static int32_t RowOf(int32_t index) { return index / kSide; }
    static int32_t ColumnOf(int32_t index) { return index % kSide; }
    int32_t ViewCell(int32_t a, int32_t b) const
    {
        return cells[static_cast<std::size_t>(CellIndex(orientation, a, b))];
    }
    // The orientation after a finished quarter turn (kTurnLeft or kTurnRight), wrapping within 0 to 3.
    void Turn(int32_t direction);
    // Every pebble falls in the current view, bottom row first and, within a row, from the last column; pebbles
    // resting on an exit cell enter its channel. Answers the moves (pebbles that neither fell nor entered are left
    // out).
    std::vector<Move> Fall();
    // The pebble walks the channel from its first slot: each free slot is passed, up to and including the slot of
    // its own colour, stopping before the first held slot. Answers the slots walked; empty (and nothing held) when
    // the first slot is held. The last slot walked holds the pebble.
    std::vector<int32_t> EnterChannel(int32_t channel, int32_t pebble);
    // Both channels freed, then pebbles 1, 2, 3 enter the left one and 6, 5, 4 the right one, each walk answered
    // in that order (rows and column 0: no fall). The cells stay.
    std::vector<Move> RouteAll();
    void FreeChannel(int32_t channel) { channels[static_cast<std::size_t>(channel)].fill(0); }
    bool ChannelComplete(int32_t channel) const;
    bool IsSolved() const { return ChannelComplete(kLeftChannel) && ChannelComplete(kRightChannel); }
    // Whether the pebble is still on the board (its id is in a cell).
    bool OnBoard(int32_t pebble) const;
    // A click as the player sees it: a quarter turn, then the fall.
    std::vector<Move> Click(int32_t direction)
    {
        Turn(direction);
        return Fall();
    }
};
