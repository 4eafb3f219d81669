// The nine-cell graph's rules: joins, the empty cell, slides and the win.
#include "minigames/NineCellGraph.h"

const std::array<std::vector<int32_t>, SNineCellGraph::kCells> SNineCellGraph::kJoins = {{
    {1, 3, 5},
    {0, 8, 2},
    {1, 4, 7},
    {0, 8, 5},
    {8, 2, 7},
    {0, 3, 6},
    {5, 8, 7},
    {6, 4, 2},
    {3, 1, 4, 6},
}};

void SNineCellGraph::Solve()
{
    for (int32_t cell = 0; cell < kCells; ++cell)
    {
        pieces[cell] = GoalOf(cell);
    }
}

bool SNineCellGraph::IsSolved() const
{
    for (int32_t cell = 0; cell < kCells; ++cell)
    {
        if (pieces[cell] != GoalOf(cell))
        {
            return false;
        }
    }
    return true;
}

int32_t SNineCellGraph::EmptyCell() const
{
    for (int32_t cell = 0; cell < kCells; ++cell)
    {
        if (pieces[cell] < 0)
        {
            return cell;
        }
    }
    return -1;
}

int32_t SNineCellGraph::EmptyNeighbour(int32_t cell) const
{
    if (cell < 0 || cell >= kCells || pieces[cell] < 0)
    {
        return -1;
    }
    for (int32_t joined : kJoins[cell])
    {
        if (pieces[joined] < 0)
        {
            return joined;
        }
    }
    return -1;
}

void SNineCellGraph::Slide(int32_t from, int32_t to)
{
    pieces[to] = pieces[from];
    pieces[from] = -1;
}
