#include "minigames/ButterflyBoard.h"

void SButterflyBoard::Reset()
{
    cells = kStartCells;
    directions = kStartDirections;
}

int32_t SButterflyBoard::At(const SButterflyCell& cell) const
{
    for (int32_t i = 0; i < kButterflies; ++i)
    {
        if (cells[i] == cell)
        {
            return i;
        }
    }
    return -1;
}

SButterflyCell SButterflyBoard::Step(const SButterflyCell& cell, int32_t direction)
{
    switch (direction)
    {
        case 0:
            return {cell.column + 1, cell.row};
        case 1:
            return {cell.column, cell.row - 1};
        case 2:
            return {cell.column - 1, cell.row};
        default:
            return {cell.column, cell.row + 1};
    }
}

bool SButterflyBoard::IsTurnCell(const SButterflyCell& cell)
{
    for (const SButterflyCell& turn : kTurnCells)
    {
        if (turn == cell)
        {
            return true;
        }
    }
    return false;
}

bool SButterflyBoard::Push(int32_t butterfly, std::array<int32_t, kButterflies>* line, int32_t* lineLength,
                           int32_t* turning)
{
    if (butterfly < 0 || butterfly >= kButterflies)
    {
        return false;
    }
    const int32_t direction = directions[butterfly];
    std::array<int32_t, kButterflies> members{};
    int32_t count = 0;
    SButterflyCell cell = cells[butterfly];
    // Four butterflies make a line of at most four; the loop ends at the first empty cell.
    for (int32_t found = At(cell); found >= 0 && count < kButterflies; found = At(cell))
    {
        const bool atEdge = (direction == 2 && cell.column <= 0) || (direction == 0 && cell.column + 1 >= kColumns) ||
                            (direction == 1 && cell.row <= 0) || (direction == 3 && cell.row + 1 >= kRows);
        if (atEdge)
        {
            return false;
        }
        members[count++] = found;
        cell = Step(cell, direction);
    }
    int32_t turner = -1;
    for (int32_t k = 0; k < count; ++k)
    {
        cells[members[k]] = Step(cells[members[k]], direction);
    }
    for (int32_t k = 0; k < count; ++k)
    {
        if (IsTurnCell(cells[members[k]]))
        {
            turner = members[k];
        }
    }
    if (line != nullptr)
    {
        *line = members;
    }
    if (lineLength != nullptr)
    {
        *lineLength = count;
    }
    if (turning != nullptr)
    {
        *turning = turner;
    }
    return true;
}

void SButterflyBoard::TurnAround(int32_t butterfly)
{
    if (butterfly >= 0 && butterfly < kButterflies)
    {
        directions[butterfly] = Opposite(directions[butterfly]);
    }
}

bool SButterflyBoard::Click(int32_t butterfly)
{
    int32_t turning = -1;
    if (!Push(butterfly, nullptr, nullptr, &turning))
    {
        return false;
    }
    TurnAround(turning);
    return true;
}

bool SButterflyBoard::IsSolved() const
{
    return cells == kTargetCells;
}
