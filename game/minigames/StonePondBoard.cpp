// The pond's rules.
#include "minigames/StonePondBoard.h"

#include <cstddef>

const std::array<int32_t, SStonePondBoard::kCells> SStonePondBoard::kStartLayout = {
    0,  32, 0,  0,  0,  0,   21,  22,  0,  0,  0,  0,  0,  //
    0,  21, 0,  32, 0,  0,   0,   0,   31, 32, 0,  1,  0,  //
    31, 0,  0,  22, 0,  0,   0,   0,   23, 0,  22, 0,  0,  //
    0,  0,  0,  0,  23, 31,  32,  0,   0,  0,  0,  0,  0,  //
    31, 0,  31, 0,  31, 0,   31,  31,  32, 0,  0,  0,  31, //
    0,  0,  0,  0,  0,  100, 100, 100, 32, 0,  0,  32, 31, //
};

namespace
{
struct SStonePondRay
{
    int32_t dc;
    int32_t dr;
    int32_t reach;
};
constexpr SStonePondRay kStonePondRays[8] = {
    {-1, 0, 2}, {1, 0, 2}, {0, -1, 2}, {0, 1, 2}, {-1, -1, 1}, {-1, 1, 1}, {1, -1, 1}, {1, 1, 1},
};
} // namespace

void SStonePondBoard::Reset(const std::array<int32_t, kCells>& start)
{
    layout = start;
    elements.clear();
    bottle = -1;
    for (int32_t cell = 0; cell < kCells; ++cell)
    {
        const int32_t code = layout[cell];
        if (!IsElementCode(code))
        {
            continue;
        }
        Element element;
        element.code = code;
        element.cell = cell;
        if (code == kBottle)
        {
            bottle = static_cast<int32_t>(elements.size());
        }
        elements.push_back(element);
    }
}

bool SStonePondBoard::CellAt(float x, float z, int32_t& column, int32_t& row)
{
    const float right = kOriginX + kWidth;
    const float bottom = kOriginZ - kHeight;
    if (!(x > kOriginX && x < right && z < kOriginZ && z > bottom))
    {
        return false;
    }
    column = static_cast<int32_t>((x - kOriginX) / kCellSize);
    row = static_cast<int32_t>((z - kOriginZ) / -kCellSize);
    // Single precision can round a point just inside the far border onto the next cell.
    if (column >= kColumns)
    {
        column = kColumns - 1;
    }
    if (row >= kRows)
    {
        row = kRows - 1;
    }
    return true;
}

int32_t SStonePondBoard::ElementAt(int32_t cell) const
{
    for (std::size_t i = 0; i < elements.size(); ++i)
    {
        if (elements[i].cell == cell)
        {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

bool SStonePondBoard::CanThrow(int32_t column, int32_t row) const
{
    if (!Inside(column, row))
    {
        return false;
    }
    const int32_t cell = CellOf(column, row);
    return ElementAt(cell) < 0 && IsWaterCode(layout[cell]);
}

std::vector<SStonePondBoard::Move> SStonePondBoard::PushWave(int32_t column, int32_t row)
{
    std::vector<Move> moves;
    auto start = [&](int32_t element, int32_t target, int32_t under)
    {
        Element& e = elements[element];
        if (e.target >= 0)
        {
            return;
        }
        e.target = target;
        e.targetUnder = under;
        moves.push_back(Move{element, target, under});
    };
    for (const SStonePondRay& ray : kStonePondRays)
    {
        auto inside = [&](int32_t n) { return Inside(column + n * ray.dc, row + n * ray.dr); };
        auto cellAt = [&](int32_t n) { return CellOf(column + n * ray.dc, row + n * ray.dr); };
        int32_t pushed = -1;
        for (int32_t k = ray.reach; k >= 1; --k)
        {
            if (!inside(k + 1))
            {
                continue;
            }
            const int32_t e = ElementAt(cellAt(k));
            if (e < 0 || !IsFloaterCode(elements[e].code))
            {
                continue;
            }
            const int32_t far = ray.reach + 1;
            if (inside(far) && pushed < 0 && ElementAt(cellAt(far)) < 0)
            {
                const bool blocked = ElementAt(cellAt(ray.reach)) != e && !IsWaterCode(layout[cellAt(ray.reach)]);
                if (!blocked && IsWaterCode(layout[cellAt(far)]))
                {
                    start(e, cellAt(far), layout[cellAt(far)]);
                    pushed = e;
                    continue;
                }
            }
            if (k != 1)
            {
                continue;
            }
            const int32_t s = cellAt(ray.reach);
            const int32_t onS = ElementAt(s);
            if (pushed < 0 && onS < 0 && IsWaterCode(layout[s]))
            {
                start(e, s, layout[s]);
            }
            else if (pushed >= 0 && onS >= 0)
            {
                start(e, s, elements[pushed].under);
            }
        }
    }
    return moves;
}

void SStonePondBoard::Arrive(int32_t element)
{
    Element& e = elements[element];
    if (e.target < 0)
    {
        return;
    }
    const int32_t from = e.cell;
    e.cell = e.target;
    e.target = -1;
    // The floater that followed another one cell may arrive first; the cell it entered then keeps its code.
    if (ElementAt(from) < 0)
    {
        layout[from] = e.under;
    }
    layout[e.cell] = e.code;
    e.under = e.targetUnder;
}

void SStonePondBoard::Throw(int32_t column, int32_t row)
{
    for (const Move& move : PushWave(column, row))
    {
        Arrive(move.element);
    }
}

bool SStonePondBoard::IsWon() const
{
    return bottle >= 0 && elements[bottle].target < 0 && elements[bottle].under == kFinish;
}
