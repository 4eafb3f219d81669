// The ball track of back 6: the three layouts, slides, the drag's side, the trace, the route and the roll.
#include "minigames/BallTrackBoard.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
using Start = SBallTrackBoard::SChipLayout;
constexpr int32_t kB = SBallTrackBoard::kBlock;
constexpr int32_t kS = SBallTrackBoard::kStraight;
constexpr int32_t kN = SBallTrackBoard::kBend;

bool BallTrackHasSide(int32_t sideA, int32_t sideB, int32_t side)
{
    return sideA == side || sideB == side;
}

// The two sides in ascending order, so that a shape reads the same whichever side is named first.
void BallTrackSortSides(int32_t sideA, int32_t sideB, int32_t& low, int32_t& high)
{
    low = std::min(sideA, sideB);
    high = std::max(sideA, sideB);
}

qorgame::Vec3f BallTrackPoint(float x, float z)
{
    return qorgame::Vec3f(x, 0.0f, z);
}
} // namespace

// Chip: kind, sides, fixed, start column and row.
const std::array<SBallTrackBoard::Layout, SBallTrackBoard::kLevels> SBallTrackBoard::kLayouts = {{
    {{Start{kN, 0, 3, false, 4, 1}, Start{kS, 1, 3, false, 0, 2}, Start{kN, 1, 2, false, 0, 3},
      Start{kN, 2, 3, false, 0, 0}, Start{kN, 1, 2, false, 2, 1}, Start{kS, 0, 2, false, 1, 3},
      Start{kS, 0, 2, false, 1, 0}, Start{kN, 0, 3, false, 2, 0}, Start{kS, 1, 3, false, 2, 2},
      Start{kN, 0, 1, false, 2, 3}, Start{kN, 0, 3, true, 3, 0}, Start{kS, 1, 3, false, 0, 1},
      Start{kN, 1, 2, false, 4, 2}, Start{kS, 0, 2, false, 3, 1}, Start{kB, 0, 0, true, 1, 2},
      Start{kB, 0, 0, true, 3, 3}}},
    {{Start{kN, 2, 3, false, 0, 2}, Start{kN, 0, 1, false, 1, 3}, Start{kN, 2, 3, false, 0, 0},
      Start{kN, 0, 1, false, 4, 2}, Start{kS, 0, 2, false, 2, 0}, Start{kN, 0, 3, false, 1, 2},
      Start{kS, 1, 3, true, 2, 1}, Start{kS, 1, 3, true, 2, 2}, Start{kN, 1, 2, false, 0, 3},
      Start{kN, 2, 3, false, 4, 1}, Start{kN, 1, 2, false, 0, 1}, Start{kS, 0, 2, false, 2, 3},
      Start{kN, 0, 3, false, 1, 0}, Start{kN, 0, 1, false, 1, 1}, Start{kB, 0, 0, false, 3, 3},
      Start{kB, 0, 0, false, 3, 0}}},
    {{Start{kN, 0, 3, false, 4, 1}, Start{kS, 1, 3, false, 3, 0}, Start{kN, 1, 2, false, 3, 3},
      Start{kN, 2, 3, false, 0, 2}, Start{kN, 0, 1, false, 4, 3}, Start{kN, 0, 3, false, 1, 2},
      Start{kN, 1, 2, false, 4, 2}, Start{kN, 2, 3, false, 3, 2}, Start{kS, 1, 3, true, 3, 1},
      Start{kS, 1, 3, false, 1, 0}, Start{kN, 0, 1, false, 2, 3}, Start{kN, 0, 3, false, 2, 2},
      Start{kS, 1, 3, false, 2, 0}, Start{kN, 1, 2, false, 1, 3}, Start{kB, 0, 0, true, 1, 1},
      Start{kB, 0, 0, true, 2, 1}}},
}};

// Levels 1 and 3 take the ball in on the right and drop it into the hole on the left; level 2 the other way round.
const std::array<SBallTrackBoard::SLevelInfo, SBallTrackBoard::kLevels> SBallTrackBoard::kLevelInfo = {{
    {4,
     2,
     kRight,
     0,
     1,
     kLeft,
     BallTrackPoint(433.0f, 117.0f),
     BallTrackPoint(436.0f, 339.0f),
     {BallTrackPoint(431.0f, 19.0f), BallTrackPoint(408.0f, -2.0f)},
     {BallTrackPoint(-412.0f, 135.0f), BallTrackPoint(-440.0f, 113.0f), BallTrackPoint(-440.0f, -360.0f)},
     BallTrackPoint(-440.0f, -350.0f)},
    {0,
     2,
     kLeft,
     4,
     1,
     kRight,
     BallTrackPoint(-437.0f, 117.0f),
     BallTrackPoint(-445.0f, 345.0f),
     {BallTrackPoint(-437.0f, 20.0f), BallTrackPoint(-416.0f, -6.0f)},
     {BallTrackPoint(406.0f, 136.0f), BallTrackPoint(432.0f, 110.0f), BallTrackPoint(432.0f, -360.0f)},
     BallTrackPoint(432.0f, -350.0f)},
    {4,
     2,
     kRight,
     0,
     1,
     kLeft,
     BallTrackPoint(433.0f, 117.0f),
     BallTrackPoint(436.0f, 339.0f),
     {BallTrackPoint(431.0f, 19.0f), BallTrackPoint(408.0f, -2.0f)},
     {BallTrackPoint(-412.0f, 135.0f), BallTrackPoint(-440.0f, 113.0f), BallTrackPoint(-440.0f, -360.0f)},
     BallTrackPoint(-440.0f, -350.0f)},
}};

void SBallTrackBoard::Reset(int32_t newLevel)
{
    level = std::clamp(newLevel, 0, kLevels - 1);
    const Layout& layout = kLayouts[static_cast<size_t>(level)];
    for (int32_t i = 0; i < kChips; ++i)
    {
        static_cast<SChipLayout&>(chips[static_cast<size_t>(i)]) = layout[static_cast<size_t>(i)];
    }
    PlaceAtStart();
}

void SBallTrackBoard::PlaceAtStart()
{
    const Layout& layout = kLayouts[static_cast<size_t>(level)];
    for (int32_t i = 0; i < kChips; ++i)
    {
        chips[static_cast<size_t>(i)].column = layout[static_cast<size_t>(i)].column;
        chips[static_cast<size_t>(i)].row = layout[static_cast<size_t>(i)].row;
    }
    UpdateMovable();
}

bool SBallTrackBoard::OnBoard(int32_t column, int32_t row)
{
    return column >= 0 && column < kColumns && row >= 0 && row < kRows;
}

int32_t SBallTrackBoard::ChipAt(int32_t column, int32_t row) const
{
    if (!OnBoard(column, row))
    {
        return -1;
    }
    for (int32_t i = 0; i < kChips; ++i)
    {
        if (chips[static_cast<size_t>(i)].column == column && chips[static_cast<size_t>(i)].row == row)
        {
            return i;
        }
    }
    return -1;
}

void SBallTrackBoard::UpdateMovable()
{
    for (SChip& chip : chips)
    {
        chip.movable = false;
        if (chip.fixed)
        {
            continue;
        }
        for (int32_t side = 0; side < 4 && !chip.movable; ++side)
        {
            int32_t column = chip.column;
            int32_t row = chip.row;
            Neighbour(side, column, row);
            chip.movable = OnBoard(column, row) && ChipAt(column, row) < 0;
        }
    }
}

int32_t SBallTrackBoard::DragSide(float dx, float dz)
{
    if (dx * dx + dz * dz <= kDragThreshold * kDragThreshold)
    {
        return -1;
    }
    // The axes turned by 45 degrees: each quadrant of this angle is one of the four directions on screen.
    constexpr float kPi = std::numbers::pi_v<float>;
    const float a = std::atan2(dx + dz, dz - dx);
    if (a >= 0.0f && a < kPi / 2.0f)
    {
        return kTop;
    }
    if (a >= kPi / 2.0f && a < kPi)
    {
        return kRight;
    }
    if (a >= -kPi / 2.0f && a < 0.0f)
    {
        return kLeft;
    }
    if (a > -kPi && a < -kPi / 2.0f)
    {
        return kBottom;
    }
    return -1;
}

void SBallTrackBoard::Neighbour(int32_t side, int32_t& column, int32_t& row)
{
    switch (side)
    {
        case kLeft:
            --column;
            break;
        case kTop:
            --row;
            break;
        case kRight:
            ++column;
            break;
        default:
            ++row;
            break;
    }
}

bool SBallTrackBoard::CanSlide(int32_t chip, int32_t side, int32_t& column, int32_t& row) const
{
    if (chip < 0 || chip >= kChips || side < 0 || side > 3)
    {
        return false;
    }
    const SChip& c = chips[static_cast<size_t>(chip)];
    if (!c.movable)
    {
        return false;
    }
    column = c.column;
    row = c.row;
    Neighbour(side, column, row);
    return OnBoard(column, row) && ChipAt(column, row) < 0;
}

void SBallTrackBoard::Slide(int32_t chip, int32_t column, int32_t row)
{
    chips[static_cast<size_t>(chip)].column = column;
    chips[static_cast<size_t>(chip)].row = row;
    UpdateMovable();
}

bool SBallTrackBoard::Pass(int32_t kind, int32_t sideA, int32_t sideB, int32_t entry, int32_t& exit)
{
    if (kind == kBlock || !BallTrackHasSide(sideA, sideB, entry))
    {
        return false;
    }
    const int32_t other = entry == sideA ? sideB : sideA;
    if (kind == kStraight && other != Opposite(entry))
    {
        return false;
    }
    exit = other;
    return true;
}

bool SBallTrackBoard::Trace(std::vector<int32_t>& track, int32_t chipCount) const
{
    track.clear();
    const SLevelInfo& info = kLevelInfo[static_cast<size_t>(level)];
    const int32_t entryChip = ChipAt(info.entryColumn, info.entryRow);
    const int32_t exitChip = ChipAt(info.exitColumn, info.exitRow);
    if (entryChip < 0 || exitChip < 0)
    {
        return false;
    }
    const SChip& first = chips[static_cast<size_t>(entryChip)];
    const SChip& last = chips[static_cast<size_t>(exitChip)];
    if (!BallTrackHasSide(first.sideA, first.sideB, info.entrySide) ||
        !BallTrackHasSide(last.sideA, last.sideB, info.exitSide))
    {
        return false;
    }
    int32_t chip = entryChip;
    int32_t entry = info.entrySide;
    int32_t steps = 1;
    for (;;)
    {
        track.push_back(chip);
        const SChip& c = chips[static_cast<size_t>(chip)];
        int32_t exit = 0;
        if (!Pass(c.kind, c.sideA, c.sideB, entry, exit))
        {
            return false;
        }
        int32_t column = c.column;
        int32_t row = c.row;
        Neighbour(exit, column, row);
        const int32_t next = ChipAt(column, row);
        if (next < 0)
        {
            return false;
        }
        entry = Opposite(exit);
        if (next == exitChip)
        {
            int32_t out = 0;
            if (!Pass(last.kind, last.sideA, last.sideB, entry, out) ||
                !BallTrackHasSide(last.sideA, last.sideB, info.exitSide))
            {
                return false;
            }
            track.push_back(next);
            return true;
        }
        if (++steps > 2 * chipCount)
        {
            return false;
        }
        chip = next;
    }
}

qorgame::Vec3f SBallTrackBoard::CellCentre(int32_t column, int32_t row)
{
    constexpr float kFirstX = -292.0f;
    constexpr float kFirstZ = 283.0f;
    constexpr float kLastX = 287.0f;
    constexpr float kLastZ = -150.0f;
    return qorgame::Vec3f(kFirstX + (kLastX - kFirstX) * static_cast<float>(column) / static_cast<float>(kColumns - 1),
                          0.0f, kFirstZ - (kFirstZ - kLastZ) * static_cast<float>(row) / static_cast<float>(kRows - 1));
}

std::vector<qorgame::Vec3f> SBallTrackBoard::ShapePoints(int32_t kind, int32_t sideA, int32_t sideB)
{
    int32_t low = 0;
    int32_t high = 0;
    BallTrackSortSides(sideA, sideB, low, high);
    if (kind == kStraight)
    {
        if (low == kLeft && high == kRight)
        {
            return {BallTrackPoint(-362.0f, 282.0f), BallTrackPoint(-227.0f, 282.0f)};
        }
        return {BallTrackPoint(-291.0f, 352.0f), BallTrackPoint(-291.0f, 218.0f)};
    }
    if (kind != kBend)
    {
        return {};
    }
    if (low == kLeft && high == kBottom)
    {
        return {BallTrackPoint(-364.0f, 282.0f), BallTrackPoint(-320.0f, 280.0f), BallTrackPoint(-297.0f, 256.0f),
                BallTrackPoint(-291.0f, 217.0f)};
    }
    if (low == kLeft && high == kTop)
    {
        return {BallTrackPoint(-364.0f, 282.0f), BallTrackPoint(-323.0f, 282.0f), BallTrackPoint(-298.0f, 309.0f),
                BallTrackPoint(-291.0f, 354.0f)};
    }
    if (low == kRight && high == kBottom)
    {
        return {BallTrackPoint(-291.0f, 218.0f), BallTrackPoint(-292.0f, 263.0f), BallTrackPoint(-272.0f, 282.0f),
                BallTrackPoint(-225.0f, 282.0f)};
    }
    return {BallTrackPoint(-291.0f, 354.0f), BallTrackPoint(-294.0f, 311.0f), BallTrackPoint(-269.0f, 287.0f),
            BallTrackPoint(-225.0f, 282.0f)};
}

namespace
{
// A shape's index in the model table: block, straight across, straight up, bends 0-3, 0-1, 2-3 and the other.
int32_t BallTrackShapeIndex(int32_t kind, int32_t sideA, int32_t sideB)
{
    int32_t low = 0;
    int32_t high = 0;
    BallTrackSortSides(sideA, sideB, low, high);
    if (kind == SBallTrackBoard::kStraight)
    {
        return low == SBallTrackBoard::kLeft && high == SBallTrackBoard::kRight ? 1 : 2;
    }
    if (kind != SBallTrackBoard::kBend)
    {
        return 0;
    }
    if (low == SBallTrackBoard::kLeft && high == SBallTrackBoard::kBottom)
    {
        return 3;
    }
    if (low == SBallTrackBoard::kLeft && high == SBallTrackBoard::kTop)
    {
        return 4;
    }
    if (low == SBallTrackBoard::kRight && high == SBallTrackBoard::kBottom)
    {
        return 5;
    }
    return 6;
}

// Per shape: movable top, movable lower, fixed top, fixed lower.
constexpr std::array<std::array<const wchar_t*, 4>, 7> kBallTrackModels = {{
    {L"s_fishka_dvijetsya_1", nullptr, L"s_fishka1", nullptr},
    {L"s_fishka_dvijetsya_8", L"s_fishka_dvijetsya_8mebel", L"s_fishka6", L"s_fishka6mebel"},
    {L"s_fishka_dvijetsya_4", L"s_fishka_dvijetsya_4mebel", L"s_fishka4", L"s_fishka4mebel"},
    {L"s_fishka_dvijetsya_10", L"s_fishka_dvijetsya_10tn", L"s_fishka8", L"s_fishka8mebel"},
    {L"s_fishka_dvijetsya_3", L"s_fishka_dvijetsya_3mebel", L"s_fishka5", L"s_fishka5ten"},
    {L"s_fishka_dvijetsya_9", L"s_fishka_dvijetsya_9mebel", L"s_fishka7", L"s_fishka7mebel"},
    {L"s_fishka_dvijetsya_2", L"s_fishka_dvijetsya_2mebel", L"s_fishka2", L"s_fishka2mebel"},
}};
} // namespace

const wchar_t* SBallTrackBoard::TopModel(int32_t kind, int32_t sideA, int32_t sideB, bool fixed)
{
    return kBallTrackModels[static_cast<size_t>(BallTrackShapeIndex(kind, sideA, sideB))][fixed ? 2 : 0];
}

const wchar_t* SBallTrackBoard::LowerModel(int32_t kind, int32_t sideA, int32_t sideB, bool fixed)
{
    return kBallTrackModels[static_cast<size_t>(BallTrackShapeIndex(kind, sideA, sideB))][fixed ? 3 : 1];
}

void SBallTrackBoard::AppendChipPoints(std::vector<qorgame::Vec3f>& route, const std::vector<qorgame::Vec3f>& points)
{
    if (points.empty())
    {
        return;
    }
    if (route.empty())
    {
        route.insert(route.end(), points.begin(), points.end());
        return;
    }
    const qorgame::Vec3f& at = route.back();
    const float toFirst = qorgame::VectorLength(qorgame::Sub(points.front(), at));
    const float toLast = qorgame::VectorLength(qorgame::Sub(points.back(), at));
    if (toLast > toFirst)
    {
        // The chip's first point joins the route already, so its last point is left to the next chip's first.
        route.insert(route.end(), points.begin(), points.end() - 1);
    }
    else
    {
        route.insert(route.end(), points.rbegin(), points.rend());
    }
}

SBallTrackBoard::ERoll SBallTrackBoard::Roll(const std::vector<qorgame::Vec3f>& route, float speed, float dt,
                                             int32_t& segment, float& time, qorgame::Vec3f& ball)
{
    const int32_t points = static_cast<int32_t>(route.size());
    const bool valid = segment >= 0 && segment + 1 < points;
    if (valid)
    {
        const qorgame::Vec3f& from = route[static_cast<size_t>(segment)];
        const qorgame::Vec3f& to = route[static_cast<size_t>(segment + 1)];
        const float length = qorgame::VectorLength(qorgame::Sub(to, from));
        // Two equal route points (a chip without its model takes the reference cell's points) are passed at once.
        time = length > 0.0f ? time + dt * 7.0f * (speed / length) : 1.0f;
        if (time < 1.0f)
        {
            ball = qorgame::Lerp(from, to, time);
            return ERoll::Rolling;
        }
        ball = to;
    }
    else
    {
        time += dt * 7.0f;
        if (time < 1.0f)
        {
            return ERoll::Rolling;
        }
    }
    ++segment;
    time = 0.0f;
    if (segment > points - 1)
    {
        return ERoll::Done;
    }
    return segment == points - 1 ? ERoll::InHole : ERoll::Rolling;
}
