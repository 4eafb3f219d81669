#pragma once
// The rules of the gold chip and the turnstiles of back 25, without a scene: 5 rows of 10 cells holding 25 chips (chip
// 0 the gold one), and on each of the 4 x 9 inner grid points a turnstile with one or two arms, each closing one of
// the four cell edges that meet there. A chip moves one cell up, right, down or left: across an open edge into an
// empty cell; across an arm by turning that turnstile a quarter turn, unless the turn would put an arm onto an edge a
// neighbour's arm holds (bump 64 degrees, 68 units) or sweep an arm through another chip's cell (bump 10 degrees, 16
// units). Solved with the gold chip on cell 29. Directions and arms share one order: up 0, right 1, down 2, left 3.
// Turnstile t (row t / 9, column t mod 9) stands between cells (r, c), (r, c + 1), (r + 1, c + 1) and (r + 1, c),
// its quadrants 0 to 3 in that order; quadrant q lies between the arm directions q - 1 and q. The scene drives it;
// tables and a search test it. Any thread; plain values.

#include <array>
#include <cstdint>

struct STurnstileBoard
{
    static constexpr int32_t kRows = 5;
    static constexpr int32_t kColumns = 10;
    static constexpr int32_t kCells = kRows * kColumns;
    static constexpr int32_t kChips = 25;
    static constexpr int32_t kTurnRows = 4;
    static constexpr int32_t kTurnColumns = 9;
    static constexpr int32_t kTurnstiles = kTurnRows * kTurnColumns;
    static constexpr int32_t kGoldChip = 0;
    static constexpr int32_t kGoalCell = 29;
    static constexpr int32_t kUp = 0;
    static constexpr int32_t kRight = 1;
    static constexpr int32_t kDown = 2;
    static constexpr int32_t kLeft = 3;
    // A drag decides its direction once the pointer is farther than this from where it was pressed.
    static constexpr float kDragThreshold = 15.0f;
    static constexpr float kArmBumpDegrees = 64.0f;
    static constexpr float kArmBumpUnits = 68.0f;
    static constexpr float kChipBumpDegrees = 10.0f;
    static constexpr float kChipBumpUnits = 16.0f;
    // The chip on each cell at the start, -1 for none.
    static constexpr std::array<int32_t, kCells> kStartCells = {
        -1, 1,  -1, 8,  -1, 11, 17, -1, 20, -1, 5,  -1, 6,  -1, -1, 12, -1, 18, -1, 22, 0,  3,  -1, 7,  10,
        -1, 14, -1, 21, -1, -1, 2,  -1, -1, -1, -1, 16, 15, -1, 23, -1, 4,  -1, 9,  -1, 13, -1, 24, 19, -1};
    // Each turnstile's kind: 2 starts with arms up and left, 1 with the up arm only.
    static constexpr std::array<int32_t, kTurnstiles> kKinds = {2, 1, 1, 2, 1, 2, 2, 1, 2, 1, 2, 2, 1, 1, 1, 2, 2, 1,
                                                               1, 1, 2, 2, 1, 2, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2};

    using Arms = std::array<bool, 4>;

    // What a move does.
    enum class EMove
    {
        // No cell in that direction, or none of this cell's chip.
        Invalid,
        // No arm crossed and the target cell is taken: nothing moves.
        Occupied,
        // The chip moves (turning the pushed turnstile, if any).
        Moves,
        // The pushed turnstile cannot turn: chip and turnstile bump and come back.
        Blocked,
    };
    struct SMove
    {
        EMove kind = EMove::Invalid;
        int32_t from = -1;
        int32_t target = -1;
        int32_t direction = -1;
        // The pushed turnstile (-1 none) and its turn: +1 towards the next direction (up to right ...), -1 back.
        int32_t turnstile = -1;
        int32_t turn = 0;
        // For a blocked move: the turnstile's bump angle (degrees, signed as its turn) and the chip's bump.
        float bumpDegrees = 0.0f;
        float bumpUnits = 0.0f;
    };

    std::array<int32_t, kCells> cells{};
    std::array<Arms, kTurnstiles> arms{};

    STurnstileBoard() { Reset(); }

    // The start: the chips on their cells, every turnstile with its kind's arms.
    void Reset();
    // The arms a turnstile of that kind starts with.
    static Arms KindArms(int32_t kind);
    // The value modulo 4 in 0..3, also for negative values.
    static constexpr int32_t Mod4(int32_t value) { return ((value % 4) + 4) % 4; }
    // The direction of a drag by (dx, dz) (z up on the screen): -1 while it is not farther than the threshold;
    // horizontal when |dx| > |dz|, else vertical (a tie counts as vertical).
    static int32_t DragDirection(float dx, float dz);
    // The cell one step from `cell` in that direction; -1 off the board.
    static int32_t Target(int32_t cell, int32_t direction);
    // The turnstile next to t in that direction; -1 off the grid.
    static int32_t Neighbour(int32_t turnstile, int32_t direction);
    // The turnstile's four cells, quadrants 0 to 3.
    static std::array<int32_t, 4> TurnstileCells(int32_t turnstile);
    // The arm a move in that direction into quadrant e crosses and the turn it gives; false when the move crosses
    // none of that turnstile's edges that way.
    static bool CrossedArm(int32_t direction, int32_t quadrant, int32_t& arm, int32_t& turn);
    // The arms after a quarter turn: +1 moves each arm to the next direction, -1 to the previous one.
    static Arms Rotated(const Arms& arms, int32_t turn);

    // The cell holding that chip; -1 when none does.
    int32_t CellOf(int32_t chip) const;
    // What moving the chip on `from` in that direction does.
    SMove Decide(int32_t from, int32_t direction) const;
    // The move's effect: for Moves the chip changes cell and the pushed turnstile turns; nothing otherwise.
    void Apply(const SMove& move);
    bool IsSolved() const { return cells[kGoalCell] == kGoldChip; }
};
