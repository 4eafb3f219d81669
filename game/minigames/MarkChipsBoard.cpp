// The chips on the marks' rules: the field's links, the shuffle, the paths of a held chip, the drag along its axis,
// the drop on the nearest free mark, the skip and the win test.
#include "minigames/MarkChipsBoard.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32_t kMarkRows = 3;
} // namespace

int32_t SMarkChipsBoard::MarkOfPoint(int32_t set, int32_t point)
{
    if (set < 1 || set > kPointSets || point < 0 || point >= kSetSize)
    {
        return -1;
    }
    const int32_t mark = kSetSize * (set - 1) + point;
    return mark < kMarks ? mark : -1;
}

SMarkChipsBoard::SNeighbours SMarkChipsBoard::Neighbours(int32_t mark)
{
    SNeighbours n;
    if (mark < 0 || mark >= kMarks)
    {
        return n;
    }
    if (mark < kMarkRows * kSetSize)
    {
        const int32_t column = mark % kSetSize;
        n.left = column > 0 ? mark - 1 : -1;
        n.right = column < kSetSize - 1 ? mark + 1 : -1;
    }
    for (const auto& col : kColumns)
    {
        for (size_t i = 0; i < col.size(); ++i)
        {
            if (col[i] == mark)
            {
                n.up = i > 0 ? col[i - 1] : -1;
                n.down = i + 1 < col.size() ? col[i + 1] : -1;
            }
        }
    }
    return n;
}

std::array<int32_t, SMarkChipsBoard::kMarks> SMarkChipsBoard::StartLayout()
{
    std::array<int32_t, kMarks> layout{};
    for (int32_t k = 0; k < kMarks; ++k)
    {
        layout[k] = HomeChip(k);
    }
    for (const auto& [a, b] : kShuffle)
    {
        std::swap(layout[a], layout[b]);
    }
    return layout;
}

float SMarkChipsBoard::GlideStep(float distance, float dt)
{
    // The glide runs at a fixed speed, so its progress per second is that speed over its length; a chip let go on
    // the very point of its mark has nowhere to go.
    if (!(distance > 0.0f))
    {
        return 1.0f;
    }
    return dt * kGlideSpeed / distance;
}

void SMarkChipsBoard::ClearHold()
{
    holding = false;
    releasedOnce = false;
    heldChip = -1;
    heldMark = -1;
    axis = kAxisNone;
    pickUp = {};
    offset = {};
    columnPath.clear();
    rowPath.clear();
    minX = maxX = minZ = maxZ = 0.0f;
}

void SMarkChipsBoard::Reset()
{
    marks = StartLayout();
    start = marks;
    pickUpsLeft = kPickUps;
    ClearHold();
}

void SMarkChipsBoard::Reload()
{
    marks = start;
    pickUpsLeft = kPickUps;
    ClearHold();
}

int32_t SMarkChipsBoard::MarkOf(int32_t chip) const
{
    for (int32_t k = 0; k < kMarks; ++k)
    {
        if (marks[k] == chip)
        {
            return k;
        }
    }
    return -1;
}

bool SMarkChipsBoard::PickUp(int32_t chip, const SPoint& cursor, const SPoint& chipPosition)
{
    const int32_t mark = chip >= 0 ? MarkOf(chip) : -1;
    if (holding || mark < 0)
    {
        return false;
    }
    holding = true;
    releasedOnce = false;
    pickUp = cursor;
    offset = {chipPosition.x - cursor.x, chipPosition.y - cursor.y, chipPosition.z - cursor.z};
    heldChip = chip;
    heldMark = mark;
    --pickUpsLeft;
    CollectPaths(mark);
    return true;
}

void SMarkChipsBoard::CollectPaths(int32_t mark)
{
    marks[mark] = -1;
    auto isFree = [&](int32_t m) { return m >= 0 && marks[m] < 0; };

    // A path runs from the farthest free mark one way through the free marks the other way.
    auto walk = [&](int32_t SNeighbours::*back, int32_t SNeighbours::*ahead)
    {
        int32_t first = mark;
        while (isFree(Neighbours(first).*back))
        {
            first = Neighbours(first).*back;
        }
        std::vector<int32_t> path(1, first);
        for (int32_t m = Neighbours(first).*ahead; isFree(m); m = Neighbours(m).*ahead)
        {
            path.push_back(m);
        }
        return path;
    };
    auto span = [&](const std::vector<int32_t>& path, float SPoint::*coordinate, float& lo, float& hi)
    {
        lo = 10000.0f;
        hi = -10000.0f;
        for (const int32_t m : path)
        {
            lo = std::min(lo, positions[m].*coordinate);
            hi = std::max(hi, positions[m].*coordinate);
        }
    };
    columnPath = walk(&SNeighbours::up, &SNeighbours::down);
    rowPath = walk(&SNeighbours::left, &SNeighbours::right);
    span(rowPath, &SPoint::x, minX, maxX);
    span(columnPath, &SPoint::z, minZ, maxZ);
}

SMarkChipsBoard::SPoint SMarkChipsBoard::PathPoint(const std::vector<int32_t>& path, float s) const
{
    const int32_t n = static_cast<int32_t>(path.size());
    if (s >= static_cast<float>(n - 1))
    {
        return positions[path[n - 1]];
    }
    const int32_t i = static_cast<int32_t>(std::floor(s));
    const float f = s - static_cast<float>(i);
    const SPoint& a = positions[path[i]];
    const SPoint& b = positions[path[i + 1]];
    return {qorgame::LerpValue(a.x, b.x, f), qorgame::LerpValue(a.y, b.y, f), qorgame::LerpValue(a.z, b.z, f)};
}

bool SMarkChipsBoard::Drag(const SPoint& cursor, SPoint& position)
{
    if (!holding)
    {
        return false;
    }
    if (axis == kAxisNone)
    {
        const float dx = cursor.x - pickUp.x;
        const float dz = cursor.z - pickUp.z;
        if (dx * dx + dz * dz <= kAxisThresholdSq)
        {
            return false;
        }
        axis = std::fabs(dx) >= std::fabs(dz) ? kAxisRow : kAxisColumn;
    }
    const bool column = axis == kAxisColumn;
    const std::vector<int32_t>& path = column ? columnPath : rowPath;
    const float lo = column ? minZ : minX;
    const float hi = column ? maxZ : maxX;
    // A path of one mark, or one whose marks all lie on one spot (a point set that did not load), gives the chip
    // nowhere to slide.
    if (path.size() < 2 || !(hi > lo))
    {
        position = positions[heldMark];
        return true;
    }
    const float target = column ? cursor.z + offset.z : cursor.x + offset.x;
    const float f = std::clamp((target - lo) / (hi - lo), 0.0f, 1.0f);
    const float last = static_cast<float>(path.size() - 1);
    position = PathPoint(path, column ? last * (1.0f - f) : last * f);
    return true;
}

int32_t SMarkChipsBoard::Release(const SPoint& cursor, const SPoint& chipPosition)
{
    if (!holding)
    {
        return -1;
    }
    const float dx = cursor.x - pickUp.x;
    const float dy = cursor.y - pickUp.y;
    const float dz = cursor.z - pickUp.z;
    if (dx * dx + dy * dy + dz * dz <= kKeepThresholdSq && !releasedOnce)
    {
        releasedOnce = true;
        return -1;
    }
    const std::vector<int32_t>& path = axis == kAxisRow ? rowPath : columnPath;
    int32_t best = heldMark;
    float bestDistance = 0.0f;
    bool found = false;
    for (const int32_t m : path)
    {
        if (marks[m] >= 0)
        {
            continue;
        }
        const float d = qorgame::FlatDistanceSquared(positions[m].Vec(), chipPosition.Vec());
        if (!found || d < bestDistance)
        {
            best = m;
            bestDistance = d;
            found = true;
        }
    }
    marks[best] = heldChip;
    ClearHold();
    return best;
}

bool SMarkChipsBoard::IsSolved() const
{
    for (int32_t k = 0; k < kMarks; ++k)
    {
        if (marks[k] != HomeChip(k))
        {
            return false;
        }
    }
    return true;
}

std::vector<int32_t> SMarkChipsBoard::Skip()
{
    std::vector<int32_t> moved;
    for (int32_t k = 0; k < kMarks; ++k)
    {
        const int32_t home = HomeChip(k);
        if (marks[k] == home || home < 0)
        {
            continue;
        }
        for (int32_t j = k + 1; j < kMarks; ++j)
        {
            if (marks[j] == home)
            {
                for (const int32_t chip : {marks[k], home})
                {
                    if (chip >= 0 && std::find(moved.begin(), moved.end(), chip) == moved.end())
                    {
                        moved.push_back(chip);
                    }
                }
                std::swap(marks[k], marks[j]);
                break;
            }
        }
    }
    return moved;
}
