#include "PlankPalletsBoard.h"

#include <algorithm>
#include <cmath>

#include "objects/GeometryMath.h"

using qorgame::Vec3f;

namespace
{

bool ValidPalletLevel(int32_t pallet, int32_t level)
{
    return pallet >= 0 && pallet < SPlankPallets::kPallets && level >= 0 && level < SPlankPallets::kPallets;
}

} // namespace

Vec3f SPlankPallets::PalletOffset(int32_t pallet, int32_t level)
{
    if (!ValidPalletLevel(pallet, level))
    {
        return Vec3f(0.0f, 0.0f, 0.0f);
    }
    const std::array<float, 3>& a = kPalletOffsets[static_cast<size_t>(pallet)][static_cast<size_t>(level)];
    return Vec3f(a[0], a[1], a[2]);
}

Vec3f SPlankPallets::CellPoint(int32_t pallet, int32_t level, int32_t cell)
{
    const Vec3f a = PalletOffset(pallet, level);
    return Vec3f(kRowX + kCellPitch * static_cast<float>(cell) + a.x, a.y, kRowZ + a.z);
}

std::vector<Vec3f> SPlankPallets::CellRow(int32_t pallet, int32_t level)
{
    std::vector<Vec3f> row;
    row.reserve(kCells);
    for (int32_t k = 0; k < kCells; ++k)
    {
        row.push_back(CellPoint(pallet, level, k));
    }
    return row;
}

int32_t SPlankPallets::StartLevel(bool read, int32_t saved)
{
    return read && (saved == 1 || saved == 2) ? saved : 0;
}

Vec3f SPlankPallets::HomePoint(int32_t plank)
{
    const size_t place = static_cast<size_t>(std::max(0, plank)) % kHomeRow.size();
    return Vec3f(kHomeRow[place], 0.0f, kHomeZ);
}

Vec3f SPlankPallets::TargetPoint(int32_t plank, int32_t level)
{
    if (plank < 0 || plank >= kPlanks)
    {
        return Vec3f(0.0f, 0.0f, 0.0f);
    }
    const SPlankRow& entry = kPlankTable[static_cast<size_t>(plank)];
    Vec3f p = CellPoint(entry.pallet, level, entry.target);
    if (entry.pallet == 0 && level == 1)
    {
        p.x *= 0.5f;
    }
    else if (entry.pallet == 1 && level == 2)
    {
        p.x *= 0.6f;
    }
    return p;
}

float SPlankPallets::FinishedScale(int32_t pallet)
{
    return pallet == 0 ? 0.5f : 0.6f;
}

Vec3f SPlankPallets::ClosedUpPoint(int32_t level, int32_t cell, float scale)
{
    const float x0 = level == 0 ? -300.0f : -349.0f;
    const float z0 = level == 0 ? -25.0f : -12.7f;
    return Vec3f(x0 + static_cast<float>(cell) * kCellPitch * scale, 0.0f, z0);
}

float SPlankPallets::StageStartScale(int32_t pallet, int32_t level)
{
    if (!ValidPalletLevel(pallet, level))
    {
        return 1.0f;
    }
    const float own = kPalletScales[static_cast<size_t>(pallet)][static_cast<size_t>(level)];
    if (pallet != level + 1 || level + 1 >= kPallets)
    {
        return own;
    }
    // The pallet below, at the level this one comes in at: the new pallet starts at the size that pallet would
    // give it, and shrinks to its table size with the rest.
    const float below = kPalletScales[static_cast<size_t>(pallet - 1)][static_cast<size_t>(level + 1)];
    return below > 0.0f ? own * own / below : own;
}

int32_t SPlankPallets::NearestCell(const std::vector<Vec3f>& row, const Vec3f& p)
{
    int32_t best = -1;
    float bestDistance = 0.0f;
    for (size_t k = 0; k < row.size(); ++k)
    {
        const float d = qorgame::FlatDistanceSquared(row[k], p);
        // Strictly nearer only: of two cells at one distance the first (lower) one stays.
        if (best < 0 || d < bestDistance)
        {
            best = static_cast<int32_t>(k);
            bestDistance = d;
        }
    }
    return best;
}

int32_t SPlankPallets::DropCell(const std::vector<Vec3f>& row, const Vec3f& p, int32_t width)
{
    const int32_t nearest = NearestCell(row, p);
    return nearest < 0 ? -1 : std::min(nearest, kCells - width);
}

int32_t SPlankPallets::CellIndexOf(const std::vector<Vec3f>& row, const Vec3f& p)
{
    for (size_t k = 0; k < row.size(); ++k)
    {
        if (qorgame::FlatDistanceSquared(row[k], p) < 1.0f)
        {
            return static_cast<int32_t>(k);
        }
    }
    return -1;
}

bool SPlankPallets::InSideBounds(const Vec3f& p, int32_t width)
{
    return p.x > kDropLeft && p.x < kDropRight - static_cast<float>(width - 1) * kCellPitch;
}

bool SPlankPallets::InDropBounds(const Vec3f& p, int32_t width)
{
    return InSideBounds(p, width) && p.z < kDropFront;
}

float SPlankPallets::SlideSpeed(const Vec3f& from, const Vec3f& to)
{
    const float d = qorgame::FlatDistance(from, to);
    // A plank already on its cell point has nowhere to slide: the caller ends the slide at once rather than divide.
    return d > 0.0f ? kSlideSpeed / d : 0.0f;
}

float SPlankPallets::ArcLift(float t, float length)
{
    return (t - t * t) * length * kArc;
}

bool SPlankPallets::FitsAt(uint32_t feet, int32_t width, int32_t cell) const
{
    if (cell < 0 || width < 1 || width > kMaxWidth || cell + width > kCells)
    {
        return false;
    }
    for (int32_t i = 0; i < width; ++i)
    {
        if ((feet & (1u << i)) != 0 && occupied[static_cast<size_t>(cell + i)])
        {
            return false;
        }
    }
    return true;
}

void SPlankPallets::MarkCells(uint32_t feet, int32_t cell, bool covered)
{
    for (int32_t i = 0; i < kMaxWidth; ++i)
    {
        const int32_t c = cell + i;
        if ((feet & (1u << i)) != 0 && c >= 0 && c < kCells)
        {
            occupied[static_cast<size_t>(c)] = covered;
        }
    }
}

bool SPlankPallets::AllCovered() const
{
    return std::all_of(occupied.begin(), occupied.end(), [](bool c) { return c; });
}

int32_t SPlankPallets::RefillChoice(const std::vector<SLoosePlank>& planks, const Vec3f& takenAt,
                                    const std::vector<Vec3f>& row, int32_t& cell) const
{
    cell = -1;
    const float reach = kRefillReach * kRefillReach;
    for (size_t i = 0; i < planks.size(); ++i)
    {
        const SLoosePlank& p = planks[i];
        if (!p.loose)
        {
            continue;
        }
        const float dz = p.position.z - takenAt.z;
        const int32_t s = DropCell(row, p.position, p.width);
        if (dz * dz <= reach && InSideBounds(p.position, p.width) && FitsAt(p.feet, p.width, s))
        {
            cell = s;
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}
