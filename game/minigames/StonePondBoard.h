#pragma once
// The rules of the pond of back 21, without a scene: a grid of 13 columns by 6 rows of water, hummocks, stones and
// floaters (the bottle and three kinds of reed). A stone thrown into a free water cell sends a wave that pushes the
// floaters near the impact outward: along the axes up to two cells, on the diagonals one, only onto free water. The
// puzzle is solved when everything has settled with the bottle on one of the finish cells of the bottom row. The
// scene drives it (moves start at the landing and end one by one); tables and searches test it. Any thread; plain
// values.

#include <array>
#include <cstdint>
#include <vector>

struct SStonePondBoard
{
    static constexpr int32_t kColumns = 13;
    static constexpr int32_t kRows = 6;
    static constexpr int32_t kCells = kColumns * kRows;
    static constexpr float kCellSize = 97.3f;
    // The grid's corner: columns grow toward +x, rows toward -z.
    static constexpr float kOriginX = -636.0f;
    static constexpr float kOriginZ = 355.0f;
    // The grid's extent as the pointer test takes it (not 13 and 6 cell sizes summed in single precision).
    static constexpr float kWidth = 1264.9f;
    static constexpr float kHeight = 583.8f;

    // Cell codes.
    static constexpr int32_t kWater = 0;
    static constexpr int32_t kBottle = 1;
    static constexpr int32_t kReed1 = 21;
    static constexpr int32_t kReed2 = 22;
    static constexpr int32_t kReed3 = 23;
    static constexpr int32_t kHummock = 31;
    static constexpr int32_t kStone = 32;
    static constexpr int32_t kFinish = 100;

    // Row by row, column 0 first.
    static const std::array<int32_t, kCells> kStartLayout;

    // An element standing on the board: a floater (codes 1 to 29) or a fixed hummock or stone.
    struct Element
    {
        int32_t code = 0;
        // The cell it is registered on; a moving floater keeps its old cell until it arrives.
        int32_t cell = 0;
        // The code of the water under a floater (0 or 100).
        int32_t under = kWater;
        // While it moves: its target and the target's under-code.
        int32_t target = -1;
        int32_t targetUnder = kWater;
    };
    struct Move
    {
        // Index into elements.
        int32_t element = 0;
        int32_t target = 0;
        int32_t under = kWater;
    };

    std::array<int32_t, kCells> layout = kStartLayout;
    // In board order (row by row); the floaters and the fixed pieces alike.
    std::vector<Element> elements;
    // -1 without a bottle on the board.
    int32_t bottle = -1;

    SStonePondBoard() { Reset(); }

    // The start board, or another layout of the same codes.
    void Reset() { Reset(kStartLayout); }
    void Reset(const std::array<int32_t, kCells>& start);

    static bool IsFloaterCode(int32_t code) { return code >= 1 && code <= 29; }
    static bool IsWaterCode(int32_t code) { return code == kWater || code == kFinish; }
    static bool IsElementCode(int32_t code) { return code != kWater && code != 20 && code != 30 && code != kFinish; }
    static int32_t CellOf(int32_t column, int32_t row) { return column + kColumns * row; }
    static int32_t ColumnOf(int32_t cell) { return cell % kColumns; }
    static int32_t RowOf(int32_t cell) { return cell / kColumns; }
    static bool Inside(int32_t column, int32_t row) { return column >= 0 && column < kColumns && row >= 0 && row < kRows; }
    // The centre of a cell in the scene's plane (y 0).
    static float CentreX(int32_t column) { return kOriginX + (static_cast<float>(column) + 0.5f) * kCellSize; }
    static float CentreZ(int32_t row) { return kOriginZ - (static_cast<float>(row) + 0.5f) * kCellSize; }
    // The cell under a scene point; false off the grid (whose borders belong to no cell).
    static bool CellAt(float x, float z, int32_t& column, int32_t& row);

    // The element registered on the cell; -1 for none.
    int32_t ElementAt(int32_t cell) const;
    // Whether a stone may be thrown there: inside, no element on it, water or finish.
    bool CanThrow(int32_t column, int32_t row) const;
    // The wave of a stone landing on (column, row): the floaters it starts, in the order it starts them. Each is
    // marked moving (its target stored); a floater already moving is not started again.
    std::vector<Move> PushWave(int32_t column, int32_t row);
    // A moving floater arrives: its old cell shows the water it stood on (unless another floater has arrived there
    // already), its new cell its own code, and it takes the target's under-code.
    void Arrive(int32_t element);
    // PushWave and every arrival in the order started: the board once everything has settled.
    void Throw(int32_t column, int32_t row);
    // The bottle rests on a finish cell.
    bool IsWon() const;
};
