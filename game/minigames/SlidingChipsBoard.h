#pragma once
// The rules of the sliding chips of back 35, played against the computer, without a scene: a board of 5 rows by 7
// columns (square = row x 7 + column, row 0 at the top) with seven walls and 28 cells, 20 chips in four colours (1
// blue, 2 green, 3 red, 4 yellow; chips 0 to 4 blue, 5 to 9 green, 10 to 14 yellow, 15 to 19 red), each colour with
// a home corner of five cells. A chip slides in one of four directions (1 up, 2 right, 3 down, 4 left) until a
// wall, the board's edge or another chip stops it. After the player's 5th move, and then after 3, 6, 9, ... further
// ones, the computer sets the chip of its turn into another colour's home (or on a neutral cell). Solved when every
// chip stands in its own home. The scene drives it and animates what it answers; tables and searches test it. Any
// thread; plain values.

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

struct SSlidingChipsBoard
{
    static constexpr int32_t kRows = 5;
    static constexpr int32_t kColumns = 7;
    static constexpr int32_t kSquares = kRows * kColumns;
    static constexpr int32_t kCells = 28;
    static constexpr int32_t kChips = 20;
    static constexpr int32_t kTurns = 20;
    static constexpr int32_t kNone = -1;
    static constexpr int32_t kNeutral = 0;
    static constexpr int32_t kBlue = 1;
    static constexpr int32_t kGreen = 2;
    static constexpr int32_t kRed = 3;
    static constexpr int32_t kYellow = 4;
    static constexpr int32_t kUp = 1;
    static constexpr int32_t kRight = 2;
    static constexpr int32_t kDown = 3;
    static constexpr int32_t kLeft = 4;
    static constexpr int32_t kFirstCountdown = 5;
    // A drag has to pass this distance (scene units) before it slides a chip.
    static constexpr float kDragThreshold = 25.0f;
    // A slide never goes further than the board is wide.
    static constexpr int32_t kSlideLimit = 7;

    // A square: the number of its cell's click zone (0 for a wall) and the colour of the home it belongs to.
    struct Square
    {
        int32_t zone = 0;
        int32_t homeColour = kNeutral;
    };
    static const std::array<Square, kSquares> kBoard;
    // The chip on each square (kNone empty or wall): the homes, which are the solution, and the start.
    static const std::array<int32_t, kSquares> kHomeArrangement;
    static const std::array<int32_t, kSquares> kStartArrangement;
    // The chip of each of the computer's turns, in order.
    static const std::array<int32_t, kTurns> kTurnChips;

    static bool IsWall(int32_t square) { return kBoard[static_cast<std::size_t>(square)].zone == 0; }
    // The cell index of a square (cells counted along the rows), kNone for a wall.
    static int32_t CellOf(int32_t square);
    static int32_t ColourOf(int32_t chip);
    static int32_t HomeSquareOf(int32_t chip);
    // The home colours the computer tries for a chip of that colour, in order; only the first three are searched
    // (the fourth is the chip's own).
    static std::array<int32_t, 4> TargetColours(int32_t colour);
    // The slide direction of a drag by (dx, dz) in the scene's x-z plane, 0 while the drag is not longer than the
    // threshold: the dominant axis, a tie going to the vertical (1 for dz >= 0).
    static int32_t DragDirection(float dx, float dz);

    // The computer's move of one turn: the chip and its squares (kNone each when no move was possible).
    struct ComputerMove
    {
        int32_t chip = kNone;
        int32_t from = kNone;
        int32_t to = kNone;
        bool Moved() const { return to != kNone; }
        bool operator==(const ComputerMove&) const = default;
    };

    std::array<int32_t, kSquares> squares{};
    // The computer's next turn, the player's moves left before it, and how many turns it has had.
    int32_t turn = 0;
    int32_t countdown = kFirstCountdown;
    int32_t round = 0;

    SSlidingChipsBoard() { Reset(); }

    // The start arrangement and the computer's schedule from the beginning.
    void Reset();
    int32_t SquareOf(int32_t chip) const;
    // Where the chip would slide in the direction, walking at most limit squares: (its square, the last free square
    // reached); its square twice when the first step is blocked or the chip is not on the board.
    std::pair<int32_t, int32_t> FindMove(int32_t chip, int32_t direction, int32_t limit) const;
    // Whether the chip has a free neighbour in any direction.
    bool CanMove(int32_t chip) const;
    // Slides the chip (limit kSlideLimit); answers the move (from == to: nothing moved).
    std::pair<int32_t, int32_t> Slide(int32_t chip, int32_t direction);
    bool AtHome(int32_t chip) const;
    bool IsSolved() const;
    // Where the computer's current turn would set its chip, without moving it.
    ComputerMove ChooseComputerMove() const;
    // Counts a completed player slide that did not win: when the countdown runs out, the computer takes its turn
    // (applied to the squares) and the next countdown is three times its turns so far. Answers whether the
    // computer's turn came, and the move through out.
    bool CountPlayerMove(ComputerMove& out);
};
