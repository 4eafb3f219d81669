// The ray chips' board: layouts, the ray walk, moves and a ray's pose.
#include "scenes/RayChipsBoard.h"

#include <cmath>
#include <string>
#include <utility>

namespace
{
// One layout row a string of twelve codes: "." empty, "Cn" chip n, "Kn" crystal block n, "Bn" plain block n.
SRayChipsBoard::Layout ParseRayChipsLayout(const char* const (&rows)[SRayChipsBoard::kRows])
{
    SRayChipsBoard::Layout layout{};
    for (int32_t row = 0; row < SRayChipsBoard::kRows; ++row)
    {
        const std::string text = rows[row];
        size_t at = 0;
        for (int32_t column = 0; column < SRayChipsBoard::kColumns; ++column)
        {
            while (text[at] == ' ')
            {
                ++at;
            }
            SRayChipsBoard::SCell& cell = layout[static_cast<size_t>(row * SRayChipsBoard::kColumns + column)];
            const char code = text[at++];
            if (code == '.')
            {
                continue;
            }
            size_t used = 0;
            cell.index = std::stoi(text.substr(at), &used);
            at += used;
            cell.kind = code == 'C' ? SRayChipsBoard::kChip
                                    : (code == 'K' ? SRayChipsBoard::kCrystal : SRayChipsBoard::kPlain);
        }
    }
    return layout;
}
} // namespace

const SRayChipsBoard::Layout& SRayChipsBoard::StartLayout()
{
    static const Layout layout = ParseRayChipsLayout({
        ".  K0 B10 .   .   K1 B11 K2 C0  C1 C2 C3",
        "C4 .  .   .   .   B12 .  .  .   B13 K3 .",
        "B14 . .   .   .   B15 .  .  .   .  .  .",
        ".  .  K4  B16 K5  .   .  .  B17 K6 .  .",
        ".  .  .   .   .   .   .  .  .   .  .  .",
        "K7 B18 .  .   .   K8 B19 .  K9  .  .  C5",
    });
    return layout;
}

const SRayChipsBoard::Layout& SRayChipsBoard::SolutionLayout()
{
    static const Layout layout = ParseRayChipsLayout({
        "C0 K0 B10 .   C1 K1 B11 K2 .   .  .  .",
        ".  .  .   .   .  B12 .  .  .   B13 K3 .",
        "B14 . .   .   .  B15 .  .  .   .  .  .",
        "C2 .  K4  B16 K5 C3  .  .  B17 K6 C4 .",
        ".  .  .   .   .  .   .  .  .   .  .  .",
        "K7 B18 .  .   .  K8 B19 C5 K9  .  .  .",
    });
    return layout;
}

void SRayChipsBoard::Reset()
{
    cells = StartLayout();
    UpdateRays();
}

void SRayChipsBoard::ApplySolution()
{
    cells = SolutionLayout();
    UpdateRays();
    lit.fill(true);
}

int32_t SRayChipsBoard::Neighbour(int32_t cell, int32_t direction)
{
    if (cell < 0 || cell >= kCells)
    {
        return -1;
    }
    const int32_t row = cell / kColumns;
    const int32_t column = cell % kColumns;
    switch (direction)
    {
    case 0:
        return row > 0 ? cell - kColumns : -1;
    case 1:
        return column < kColumns - 1 ? cell + 1 : -1;
    case 2:
        return row < kRows - 1 ? cell + kColumns : -1;
    case 3:
        return column > 0 ? cell - 1 : -1;
    default:
        return -1;
    }
}

bool SRayChipsBoard::SendsRay(int32_t chip, int32_t direction)
{
    return chip >= 0 && chip < kChips && direction >= 0 && direction < 4 &&
           kChipSegments[static_cast<size_t>(chip)][static_cast<size_t>(direction)] != -1;
}

void SRayChipsBoard::UpdateRays()
{
    lit.fill(false);
    segmentStop.fill(-1);
    for (int32_t c = 0; c < kCells; ++c)
    {
        const SCell& origin = cells[static_cast<size_t>(c)];
        if (origin.kind != kChip)
        {
            continue;
        }
        for (int32_t d = 0; d < 4; ++d)
        {
            if (!SendsRay(origin.index, d))
            {
                continue;
            }
            for (int32_t walk = Neighbour(c, d); walk != -1; walk = Neighbour(walk, d))
            {
                const SCell& met = cells[static_cast<size_t>(walk)];
                if (met.kind == kCrystal && met.index >= 0 && met.index < kCrystals)
                {
                    lit[static_cast<size_t>(met.index)] = true;
                }
                else if (met.kind == kPlain)
                {
                    segmentStop[static_cast<size_t>(kChipSegments[static_cast<size_t>(origin.index)][static_cast<size_t>(d)])] =
                        met.index;
                    break;
                }
            }
        }
    }
}

bool SRayChipsBoard::AllLit() const
{
    for (const bool one : lit)
    {
        if (!one)
        {
            return false;
        }
    }
    return true;
}

bool SRayChipsBoard::IsFree(int32_t cell) const
{
    return cell >= 0 && cell < kCells && cells[static_cast<size_t>(cell)].kind == kEmpty;
}

int32_t SRayChipsBoard::CellOfChip(int32_t chip) const
{
    for (int32_t c = 0; c < kCells; ++c)
    {
        if (cells[static_cast<size_t>(c)].kind == kChip && cells[static_cast<size_t>(c)].index == chip)
        {
            return c;
        }
    }
    return -1;
}

bool SRayChipsBoard::Move(int32_t origin, int32_t target)
{
    if (origin < 0 || origin >= kCells || cells[static_cast<size_t>(origin)].kind != kChip || !IsFree(target))
    {
        return false;
    }
    std::swap(cells[static_cast<size_t>(origin)], cells[static_cast<size_t>(target)]);
    UpdateRays();
    return true;
}

bool SRayChipsBoard::InsideDragArea(const qorgame::Vec3f& point)
{
    return point.x < kEdgeRight && point.x > kEdgeLeft && point.z < kEdgeUp && point.z > kEdgeDown;
}

qorgame::Vec3f SRayChipsBoard::EdgePoint(const qorgame::Vec3f& start, int32_t direction)
{
    qorgame::Vec3f end = start;
    switch (direction)
    {
    case 0:
        end.z = kEdgeUp;
        break;
    case 1:
        end.x = kEdgeRight;
        break;
    case 2:
        end.z = kEdgeDown;
        break;
    case 3:
        end.x = kEdgeLeft;
        break;
    default:
        break;
    }
    return end;
}

SRayChipsBoard::SSegmentPose SRayChipsBoard::SegmentPose(const qorgame::Vec3f& start, const qorgame::Vec3f& end,
                                                         float modelLength)
{
    qorgame::Vec3f d = {end.x - start.x, end.y - start.y, end.z - start.z};
    const float length = qorgame::VectorLength(d);
    if (length != 0.0f)
    {
        d.x /= length;
        d.z /= length;
    }
    if (d.x == 0.0f && d.z == 0.0f)
    {
        d.x = 1.0f;
    }
    const float quarter = 3.14159265f / 2.0f;
    const float s90 = std::sin(quarter);
    const float c90 = std::cos(quarter);
    SSegmentPose pose;
    pose.position = start;
    pose.direction = {c90 * d.x - s90 * d.z, 0.0f, c90 * d.z + s90 * d.x};
    if (modelLength != 0.0f)
    {
        pose.scaleX = length / modelLength;
        pose.scaled = true;
    }
    return pose;
}
