#include "minigames/RakeBoard.h"

// Written column by column; the columns read top to bottom. Row by row the board reads:
//   20 20 25 61 20 20  0  0 26  0 24 20 20
//   20 20 28  0  0  0  1  2  0  4  0 20 20
//    0  0  0  0  0 31  3  0  0  0  0  0 27
//    0  6  7  0  0 20  0  0  0 23  0  0  0
//    0  5  0  0  0  0  0  0 41 20  0  8  0
//   21  0  0 20 20 20 71 20 20 20 22  0  0
const SRakeBoard::Cells SRakeBoard::kStart = {{
    {20, 20, 0, 0, 0, 21},
    {20, 20, 0, 6, 5, 0},
    {25, 28, 0, 7, 0, 0},
    {61, 0, 0, 0, 0, 20},
    {20, 0, 0, 0, 0, 20},
    {20, 0, 31, 20, 0, 20},
    {0, 1, 3, 0, 0, 71},
    {0, 2, 0, 0, 0, 20},
    {26, 0, 0, 0, 41, 20},
    {0, 4, 0, 23, 20, 20},
    {24, 0, 0, 0, 0, 22},
    {20, 20, 0, 0, 8, 0},
    {20, 20, 27, 0, 0, 0},
}};

int32_t SRakeBoard::At(int32_t x, int32_t y) const
{
    return OnBoard(x, y) ? cells[static_cast<size_t>(x)][static_cast<size_t>(y)] : kWall;
}

bool SRakeBoard::IsFree(int32_t x, int32_t y) const
{
    if (!OnBoard(x, y))
    {
        return false;
    }
    const int32_t value = At(x, y);
    return value == kEmpty || value == kCloth;
}

qorgame::Vec3f SRakeBoard::CellCentre(int32_t x, int32_t y)
{
    return qorgame::Vec3f(kLeft + (static_cast<float>(x) + 0.5f) * kCellSize, 0.0f,
                          kTop - (static_cast<float>(y) + 0.5f) * kCellSize);
}

bool SRakeBoard::CellAt(const qorgame::Vec3f& point, int32_t& x, int32_t& y)
{
    if (!(point.x > kLeft && point.x < kRight && point.z > kBottom && point.z < kTop))
    {
        return false;
    }
    x = static_cast<int32_t>((point.x - kLeft) / kCellSize);
    y = static_cast<int32_t>((point.z - kTop) / -kCellSize);
    // A point a rounding error short of the far bound would divide to the count itself.
    x = x < kCols ? x : kCols - 1;
    y = y < kRows ? y : kRows - 1;
    return true;
}

bool SRakeBoard::ArrowEnabled(int32_t x, int32_t y, int32_t direction) const
{
    if (x == kNoCell || direction < 0 || direction >= kDirections)
    {
        return false;
    }
    const int32_t nx = x + kStepX[static_cast<size_t>(direction)];
    const int32_t ny = y + kStepY[static_cast<size_t>(direction)];
    if (IsFree(nx, ny))
    {
        return true;
    }
    return OnBoard(nx, ny) && IsPile(At(nx, ny)) &&
           IsFree(nx + kStepX[static_cast<size_t>(direction)], ny + kStepY[static_cast<size_t>(direction)]);
}

std::array<bool, SRakeBoard::kDirections> SRakeBoard::Arrows(int32_t x, int32_t y) const
{
    std::array<bool, kDirections> arrows{};
    for (int32_t d = 0; d < kDirections; ++d)
    {
        arrows[static_cast<size_t>(d)] = ArrowEnabled(x, y, d);
    }
    return arrows;
}

std::vector<SRakeBoard::SPush> SRakeBoard::Stroke(int32_t x, int32_t y, const std::array<bool, kDirections>& arrows)
{
    std::vector<SPush> pushes;
    for (int32_t d = 0; d < kDirections; ++d)
    {
        const int32_t sx = kStepX[static_cast<size_t>(d)];
        const int32_t sy = kStepY[static_cast<size_t>(d)];
        const int32_t nx = x + sx;
        const int32_t ny = y + sy;
        // The arrows were taken when the rake came to this cell; a pile that has left the neighbour since moves none.
        if (!arrows[static_cast<size_t>(d)] || !OnBoard(nx, ny) || IsFree(nx, ny) || !IsPile(At(nx, ny)))
        {
            continue;
        }
        const int32_t value = At(nx, ny);
        const bool onCloth = At(nx + sx, ny + sy) == kCloth;
        cells[static_cast<size_t>(nx)][static_cast<size_t>(ny)] = kEmpty;
        if (!onCloth)
        {
            cells[static_cast<size_t>(nx + sx)][static_cast<size_t>(ny + sy)] = value;
        }
        pushes.push_back(SPush{d, nx, ny, nx + sx, ny + sy, value, onCloth});
    }
    return pushes;
}

int32_t SRakeBoard::PilesLeft() const
{
    int32_t count = 0;
    for (const auto& column : cells)
    {
        for (const int32_t value : column)
        {
            count += IsPile(value) ? 1 : 0;
        }
    }
    return count;
}
