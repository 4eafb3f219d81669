#pragma once
// The rules of the falling heads of back 6, without a scene: four rows of pieces, four stone heads standing on the top
// row and 19 blocks, on 11 or 10 columns; eight buttons each shift one row a column left or right (refused when a
// piece would leave the board). After a shift the heads of the moved row and of every row above it settle, nearest
// row first: a head with a piece right below stays; one with a piece further down drops onto it; one with nothing
// below drops out of the board, into its statue body when it stands in the body's column, else it is lost (the board
// resets). Solved with the four heads in their bodies. Three layouts (levels 0 to 2). Pieces are numbered heads 0 to
// 3, then blocks 4 to 22; row 0 is the top row. The scene drives it; tables and a search test it. Any thread; plain
// values.

#include <array>
#include <cstdint>
#include <vector>

struct SFallingHeadsBoard
{
    static constexpr int32_t kHeads = 4;
    static constexpr int32_t kBlocks = 19;
    static constexpr int32_t kPieces = kHeads + kBlocks;
    static constexpr int32_t kRows = 4;
    static constexpr int32_t kLevels = 3;
    static constexpr float kOriginZ = 298.0f;
    static constexpr float kRowStep = (-13.0f - 298.0f) / static_cast<float>(kRows - 1);
    // A head lost below the board ends its drop this many rows below row 0.
    static constexpr int32_t kLostRow = 7;

    struct SLayout
    {
        int32_t columns;
        float originX;
        float width;
        std::array<int32_t, kHeads> headColumns;
        std::array<int32_t, kHeads> bodyColumns;
        std::array<std::vector<int32_t>, kRows> blockColumns;
    };
    static const std::array<SLayout, kLevels> kLayouts;

    struct SPiece
    {
        int32_t column = 0;
        bool placed = false;
        bool operator==(const SPiece&) const = default;
    };

    // One head's move in a settling: to a row (it lands on a piece of the row below), into its body, or lost.
    struct SDrop
    {
        int32_t head = 0;
        int32_t column = 0;
        // The row it lands in; -1 when it leaves the board.
        int32_t toRow = -1;
        bool placed = false;
        bool lost = false;
    };

    int32_t level = 0;
    int32_t columns = 11;
    float originX = -532.0f;
    float columnStep = 103.4f;
    std::array<SPiece, kPieces> pieces{};
    // The pieces of each row in the order they came into it.
    std::array<std::vector<int32_t>, kRows> rows;

    // The level chosen by the two level values: 2 when the third's is 1, else 1 when the second's is, else 0.
    static int32_t LevelOf(int32_t secondValue, int32_t thirdValue);
    // The level's columns, origin and step; row 0 gets the four heads, then every row its blocks, in the listed order.
    void Reset(int32_t newLevel);
    static bool IsHead(int32_t piece) { return piece < kHeads; }
    int32_t BodyColumn(int32_t head) const;
    // The x of a column and the z of a row.
    float ColumnX(int32_t column) const { return originX + static_cast<float>(column) * columnStep; }
    static float RowZ(int32_t row) { return kOriginZ + static_cast<float>(row) * kRowStep; }
    // The row holding a piece; -1 for a placed head.
    int32_t RowOf(int32_t piece) const;
    // Whether any piece of the row stands in the column.
    bool Holds(int32_t row, int32_t column) const;
    // Whether every piece of the row may move a column that way.
    bool CanShift(int32_t row, bool leftward) const;
    // Moves every piece of the row a column that way (after CanShift).
    void Shift(int32_t row, bool leftward);
    // Settles the heads of the moved row and of every row above it, the moved row first, each row's pieces in list
    // order (walking a copy of the row while heads leave it). Returns the heads that moved, in that order.
    std::vector<SDrop> Settle(int32_t movedRow);
    bool AllPlaced() const;
};
