#pragma once
// The rules of the lizard trap of back 24, without a scene: a board of 14 x 6 cells with blocks (one cell or two by
// two), eight wall cells in the corners, four cones and the lizard. A click on a free cell ages the cones (the one
// that expired last in list order, or at the first click the fourth, is set down on the cell for three turns) and
// the lizard steps towards the nearest goal no cone guards, by a shortest path; without one it takes a random free
// neighbour, and without a free neighbour it is caught. The scene keeps the pictures; tables test the rules. Any
// thread; plain values.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "objects/GeometryMath.h"

struct SLizardCell
{
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const SLizardCell&) const = default;
};

// One element of the board. Cones stand on their cell only while they have turns left.
struct SLizardElement
{
    enum EType : int32_t
    {
        kCone = 0,
        kLizard = 1,
        kBlock = 2,
        kLargeBlock = 3,
        kWall = 4,
    };
    SLizardCell cell;
    int32_t type = kWall;
    // Cones only: turns the cone still stands; -1 or below off the board.
    int32_t turnsLeft = -1;

    bool IsAt(const SLizardCell& at) const;
};

// One level: blocks by their (top-left) cell, the lizard's possible start cells and its goals, in table order.
struct SLizardLevel
{
    std::vector<SLizardCell> largeBlocks;
    std::vector<SLizardCell> smallBlocks;
    std::vector<SLizardCell> startCells;
    std::vector<SLizardCell> goalCells;
};

class CLizardTrapBoard
{
public:
    static constexpr int32_t kColumns = 14;
    static constexpr int32_t kRows = 6;
    static constexpr int32_t kCones = 4;
    static constexpr int32_t kLevels = 3;
    // The turns a cone stands once set down.
    static constexpr int32_t kConeTurns = 3;
    static constexpr float kCellSize = 93.0f;
    static constexpr float kOriginX = -606.0f;
    static constexpr float kOriginZ = 293.0f;
    // Directions of a step: 0 none, 1 up (towards row 0), 2 left, 3 down, 4 right; 5 is the caught lizard's.
    static constexpr int32_t kUp = 1;
    static constexpr int32_t kLeft = 2;
    static constexpr int32_t kDown = 3;
    static constexpr int32_t kRight = 4;
    static constexpr int32_t kCaught = 5;

    // The level built for that many feathers collected: 0 level 1, 1 level 2, any other count level 3.
    static const SLizardLevel& LevelFor(int32_t feathers);
    static const std::array<SLizardCell, 8>& WallCells();
    // The centre of the cell in scene units (y 0).
    static qorgame::Vec3f CellCentre(const SLizardCell& cell);
    // The cell under a scene point (x and z; the borders strict, a point on a line between two cells in the one of
    // the larger number); (-1, -1) outside the board.
    static SLizardCell PointerCell(float x, float z);
    static bool OnBoard(const SLizardCell& cell);
    // The cell one step in the direction (1 to 4); the cell itself for another value.
    static SLizardCell Neighbour(const SLizardCell& cell, int32_t direction);

    // The elements of the level: large then small blocks, the walls, the four cones off the board at (0, 0), the
    // lizard at (0, 0).
    void Build(const SLizardLevel& level);
    // The lizard moved to the start cell drawn (draw() mod 32767 mod count) among the level's free start cells; it
    // stays where it is when none is free. The draw is taken only when there is a choice to make.
    void PlaceLizard(const SLizardLevel& level, const std::function<int32_t()>& draw);

    // Whether any element stands on the cell.
    bool IsOccupied(const SLizardCell& cell) const;
    // Whether a cone with turns left stands on the cell.
    bool IsActiveTrapAt(const SLizardCell& cell) const;

    // The cones age, one turn each, in list order. The result lists the cones now at 0 turns or more, whose change
    // starts; `placed` the one set down on the cell with three turns (the last one that went off the board), or -1.
    struct SAgeing
    {
        std::vector<int32_t> changed;
        int32_t placed = -1;
    };
    SAgeing AgeAndPlace(const SLizardCell& cell);

    // A shortest path on the four-neighbour grid (A*, step 10, estimate 10 x Manhattan, neighbours left, right, up,
    // down, ties in insertion order), the goal first and `from` last; empty when the goal cannot be reached.
    std::vector<SLizardCell> FindPath(const SLizardCell& from, const SLizardCell& to) const;
    // The lizard's next step from its cell: towards the first goal, nearest first (ties in table order), that is not
    // its own cell, has no cone with turns left on it or its eight neighbours and a path of two cells or more; else
    // a free neighbour drawn (right, left, down, up listed; draw() mod 32767 mod count); else kCaught.
    int32_t ChooseStep(const std::vector<SLizardCell>& goals, const std::function<int32_t()>& draw) const;

    std::vector<SLizardElement>& Elements() { return m_elements; }
    const std::vector<SLizardElement>& Elements() const { return m_elements; }
    // Indices of the cones in the element list, in order; and of the lizard (-1 before Build).
    const std::vector<int32_t>& Cones() const { return m_cones; }
    SLizardElement& Cone(int32_t i) { return m_elements[static_cast<size_t>(m_cones[static_cast<size_t>(i)])]; }
    const SLizardElement& Cone(int32_t i) const
    {
        return m_elements[static_cast<size_t>(m_cones[static_cast<size_t>(i)])];
    }
    SLizardCell LizardCell() const;
    void SetLizardCell(const SLizardCell& cell);

private:
    std::vector<SLizardElement> m_elements;
    std::vector<int32_t> m_cones;
    int32_t m_lizard = -1;
};
