#pragma once
// The rules of the beetle of back 23, without a scene: two square platforms of 5 x 5 cells with walls between some
// neighbouring cells (the right platform's may lie on its rim, rows -1 and 5). The beetle enters the current
// platform at row 2, column -1, and slides toward higher columns until a wall between two cells of its row stops it,
// or out at column 5 when it slides along row 2. A program of up to 11 quarter turns runs slide, turn, slide, ...:
// each turn carries every wall cell and the beetle's cell (r, c) to (4 - c, r) for a right turn and (c, 4 - r) for
// a left one. The left platform's exit puts the beetle on the right platform; the right one's exit wins. The scene
// drives it (slides, turns and exits one step at a time); tables and searches test it. Any thread; plain values.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct SBeetleBoard
{
    static constexpr int32_t kLastIndex = 4;
    static constexpr int32_t kCapacity = 11;
    static constexpr int32_t kEntryRow = 2;
    static constexpr int32_t kEntryColumn = -1;
    static constexpr int32_t kExitColumn = 5;
    static constexpr int32_t kLeft = 0;
    static constexpr int32_t kRight = 1;

    // The two cells a wall separates, as (row, column) pairs.
    struct Wall
    {
        int32_t r1 = 0;
        int32_t c1 = 0;
        int32_t r2 = 0;
        int32_t c2 = 0;
        bool operator==(const Wall&) const = default;
    };
    static const std::array<Wall, 15> kLeftWalls;
    static const std::array<Wall, 18> kRightWalls;

    enum class ERun
    {
        // The program ended without an exit; the scene resets after a pause.
        Failed,
        // The left platform's exit: the beetle stands at the right platform's entry, the walls restored.
        Crossed,
        Won,
    };

    std::array<std::vector<Wall>, 2> walls;
    int32_t platform = kLeft;
    int32_t row = kEntryRow;
    int32_t column = kEntryColumn;

    SBeetleBoard() { ResetWallCells(); }

    // Both platforms' walls at their start cells.
    void ResetWallCells();
    // The walls restored and the beetle at the entry of the current platform, which stays.
    void Reset();
    // The column where a beetle sliding from (row, column) stops: the first column c' >= column up to 5 that a
    // wall separates from c' + 1 in that row; without one, 5 in row 2 (the exit) and 4 in any other row.
    static int32_t FindSlideTarget(const std::vector<Wall>& walls, int32_t row, int32_t column);
    static void TurnCell(bool right, int32_t& row, int32_t& column);
    // The current platform's walls and the beetle turned a quarter.
    void Turn(bool right);
    void Slide() { column = FindSlideTarget(walls[static_cast<std::size_t>(platform)], row, column); }
    bool AtExit() const { return row == kEntryRow && column == kExitColumn; }
    // A whole run of the program (true a right turn) from the entry of the current platform.
    ERun Run(const std::vector<bool>& program);
};
