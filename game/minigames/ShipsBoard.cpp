// The ships and harbours' rules: the water, the move resolution with its blocking passes, the drag's direction and
// the win test.
#include "minigames/ShipsBoard.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// The first and last x of the water in each row y.
constexpr std::array<std::array<int32_t, 2>, SShipsBoard::kSize> kShipsWaterRows = {
    {{3, 4}, {2, 5}, {1, 6}, {0, 7}, {0, 7}, {1, 6}, {2, 5}, {3, 4}}};
// The zone number of a row's cell at x is this minus x.
constexpr std::array<int32_t, SShipsBoard::kSize> kShipsZoneBase = {5, 8, 13, 20, 28, 35, 40, 43};
} // namespace

bool SShipsBoard::IsWater(int32_t x, int32_t y)
{
    if (x < 0 || y < 0 || x >= kSize || y >= kSize)
    {
        return false;
    }
    return x >= kShipsWaterRows[y][0] && x <= kShipsWaterRows[y][1];
}

int32_t SShipsBoard::ZoneNumber(int32_t x, int32_t y)
{
    return IsWater(x, y) ? kShipsZoneBase[y] - x : 0;
}

int32_t SShipsBoard::DragDirection(float dx, float dz)
{
    constexpr float pi = std::numbers::pi_v<float>;
    const float a = std::atan2(dx - dz, dx + dz);
    float m = -a - pi / 4.0f;
    m -= std::trunc(m / (2.0f * pi)) * 2.0f * pi;
    m -= std::trunc(m / pi) * 2.0f * pi;
    if (m > 0.0f && m <= pi / 2.0f)
    {
        return 2;
    }
    if (m > pi / 2.0f && m <= pi)
    {
        return 3;
    }
    if (m >= -pi / 2.0f && m <= 0.0f)
    {
        return 1;
    }
    return 0;
}

void SShipsBoard::Reset()
{
    ships = kShipStart;
    facings = kShipStartFacing;
    debris = kDebrisStart;
}

bool SShipsBoard::IsHarbour(const SCell& cell) const
{
    return std::find(kHarbours.begin(), kHarbours.end(), cell) != kHarbours.end();
}

std::vector<int32_t> SShipsBoard::Movers(int32_t direction)
{
    const int32_t sx = kSteps[direction][0];
    const int32_t sy = kSteps[direction][1];
    auto target = [&](const SCell& c) { return SCell{c.x + sx, c.y + sy}; };
    auto rockAt = [&](const SCell& c)
    {
        for (int32_t d = 0; d < kDebris; ++d)
        {
            if (!kDebrisMovable[d] && debris[d] == c)
            {
                return true;
            }
        }
        return false;
    };
    auto cellOf = [&](int32_t piece) { return piece < kShips ? ships[piece] : debris[piece - kShips]; };
    std::vector<int32_t> candidates;
    for (int32_t s = 0; s < kShips; ++s)
    {
        const SCell to = target(ships[s]);
        if (IsWater(to.x, to.y) && !rockAt(to))
        {
            facings[s] = direction;
            candidates.push_back(s);
        }
    }
    for (int32_t d = 0; d < kDebris; ++d)
    {
        const SCell to = target(debris[d]);
        if (kDebrisMovable[d] && IsWater(to.x, to.y) && !IsHarbour(to) && !rockAt(to))
        {
            candidates.push_back(kShips + d);
        }
    }
    auto isCandidate = [&](int32_t piece)
    { return std::find(candidates.begin(), candidates.end(), piece) != candidates.end(); };
    // A candidate whose target holds a piece that stays stays too; pass after pass, so chains stop from the front.
    auto sweep = [&](int32_t first, int32_t last)
    {
        bool removed = false;
        for (size_t i = 0; i < candidates.size();)
        {
            const SCell to = target(cellOf(candidates[i]));
            bool blocked = false;
            for (int32_t piece = first; piece < last && !blocked; ++piece)
            {
                blocked = cellOf(piece) == to && !isCandidate(piece);
            }
            if (blocked)
            {
                candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
            }
            else
            {
                ++i;
            }
        }
        return removed;
    };
    for (int32_t pass = 0; pass < kMaxPasses; ++pass)
    {
        const bool byShips = sweep(0, kShips);
        const bool byDebris = sweep(kShips, kShips + kDebris);
        if (!byShips && !byDebris)
        {
            break;
        }
    }
    return candidates;
}

std::vector<int32_t> SShipsBoard::Move(int32_t direction)
{
    const std::vector<int32_t> movers = Movers(direction);
    for (const int32_t piece : movers)
    {
        SCell& cell = piece < kShips ? ships[piece] : debris[piece - kShips];
        cell.x += kSteps[direction][0];
        cell.y += kSteps[direction][1];
    }
    return movers;
}

bool SShipsBoard::IsSolved() const
{
    return ships == kHarbours;
}
