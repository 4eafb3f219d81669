// The heap of back 17: its elements in drawing order, what lies on what, the cover counts, the click rule and the
// removal's path.
#include "minigames/StackedPairsBoard.h"

#include <cmath>

#include "scenes/ScenePuzzleLevel.h"

namespace
{
using Pairs17 = SStackedPairsBoard;

// The first item kind after each wall piece in the drawing order (W8 before kind 1 ... W1 before kind 20).
constexpr int32_t kWallBefore17[Pairs17::kWallPieces + 1] = {0, 20, 17, 15, 14, 11, 9, 5, 1};

constexpr int32_t WallsBefore17(int32_t kind)
{
    int32_t count = 0;
    for (int32_t n = 1; n <= Pairs17::kWallPieces; ++n)
    {
        count += kWallBefore17[n] <= kind ? 1 : 0;
    }
    return count;
}
constexpr int32_t Item17(int32_t kind, int32_t copy)
{
    return 2 * (kind - 1) + (copy - 1) + WallsBefore17(kind);
}
constexpr int32_t Wall17(int32_t n)
{
    return 2 * (kWallBefore17[n] - 1) + (Pairs17::kWallPieces - n);
}

constexpr std::array<Pairs17::SElementId, Pairs17::kElements> MakeIds17()
{
    std::array<Pairs17::SElementId, Pairs17::kElements> ids{};
    for (int32_t n = 1; n <= Pairs17::kWallPieces; ++n)
    {
        ids[Wall17(n)] = {n, 0, 0};
    }
    for (int32_t g = 1; g <= Pairs17::kKinds; ++g)
    {
        ids[Item17(g, 1)] = {0, g, 1};
        ids[Item17(g, 2)] = {0, g, 2};
    }
    return ids;
}

// One row of what lies on what: the element and up to five it lies on directly.
struct SLiesOnRow17
{
    int32_t element;
    int32_t under[5];
};
constexpr int32_t W17(int32_t n)
{
    return Wall17(n);
}
constexpr int32_t I17(int32_t kind, int32_t copy)
{
    return Item17(kind, copy);
}
constexpr int32_t kNone17 = -1;

constexpr SLiesOnRow17 kLiesOnRows17[] = {
    {W17(1), {I17(17, 2), I17(15, 1), I17(14, 1), I17(13, 1), I17(5, 2)}},
    {W17(3), {I17(12, 1), kNone17, kNone17, kNone17, kNone17}},
    {W17(4), {I17(13, 2), I17(10, 2), I17(9, 1), W17(6), I17(12, 2)}},
    {W17(5), {I17(9, 1), I17(8, 2), I17(5, 1), kNone17, kNone17}},
    {W17(6), {I17(4, 1), kNone17, kNone17, kNone17, kNone17}},
    {W17(7), {I17(4, 2), I17(3, 1), kNone17, kNone17, kNone17}},
    {I17(2, 2), {W17(8), kNone17, kNone17, kNone17, kNone17}},
    {I17(3, 2), {I17(2, 1), kNone17, kNone17, kNone17, kNone17}},
    {I17(4, 1), {I17(3, 2), kNone17, kNone17, kNone17, kNone17}},
    {I17(4, 2), {I17(3, 1), kNone17, kNone17, kNone17, kNone17}},
    {I17(5, 1), {W17(7), kNone17, kNone17, kNone17, kNone17}},
    {I17(5, 2), {I17(3, 2), I17(1, 1), kNone17, kNone17, kNone17}},
    {I17(6, 1), {W17(7), kNone17, kNone17, kNone17, kNone17}},
    {I17(6, 2), {I17(2, 2), kNone17, kNone17, kNone17, kNone17}},
    {I17(7, 1), {I17(6, 1), I17(1, 2), kNone17, kNone17, kNone17}},
    {I17(7, 2), {I17(6, 2), kNone17, kNone17, kNone17, kNone17}},
    {I17(8, 1), {I17(1, 1), kNone17, kNone17, kNone17, kNone17}},
    {I17(8, 2), {I17(4, 2), kNone17, kNone17, kNone17, kNone17}},
    {I17(9, 1), {I17(8, 1), I17(4, 2), I17(4, 1), kNone17, kNone17}},
    {I17(9, 2), {I17(8, 2), I17(7, 1), I17(3, 1), kNone17, kNone17}},
    {I17(10, 1), {I17(9, 2), I17(1, 2), kNone17, kNone17, kNone17}},
    {I17(10, 2), {W17(6), kNone17, kNone17, kNone17, kNone17}},
    {I17(11, 1), {I17(10, 1), kNone17, kNone17, kNone17, kNone17}},
    {I17(11, 2), {W17(5), kNone17, kNone17, kNone17, kNone17}},
    {I17(12, 1), {I17(11, 1), I17(7, 2), kNone17, kNone17, kNone17}},
    {I17(12, 2), {I17(11, 2), W17(5), I17(9, 1), I17(5, 2), kNone17}},
    {I17(13, 1), {I17(12, 2), I17(11, 2), W17(5), I17(9, 2), kNone17}},
    {I17(13, 2), {W17(6), I17(2, 1), kNone17, kNone17, kNone17}},
    {I17(14, 1), {W17(4), I17(12, 2), kNone17, kNone17, kNone17}},
    {I17(14, 2), {I17(11, 1), kNone17, kNone17, kNone17, kNone17}},
    {I17(15, 1), {I17(9, 2), I17(5, 1), kNone17, kNone17, kNone17}},
    {I17(15, 2), {I17(14, 1), kNone17, kNone17, kNone17, kNone17}},
    {I17(16, 1), {I17(15, 2), kNone17, kNone17, kNone17, kNone17}},
    {I17(16, 2), {W17(3), I17(14, 2), I17(1, 2), kNone17, kNone17}},
    {I17(17, 1), {I17(16, 2), W17(3), I17(6, 2), kNone17, kNone17}},
    {I17(17, 2), {I17(15, 1), I17(13, 1), kNone17, kNone17, kNone17}},
    {I17(18, 1), {I17(17, 2), I17(16, 2), I17(15, 1), kNone17, kNone17}},
    {I17(18, 2), {I17(16, 1), kNone17, kNone17, kNone17, kNone17}},
    {I17(19, 1), {I17(16, 2), kNone17, kNone17, kNone17, kNone17}},
    {I17(19, 2), {I17(18, 2), kNone17, kNone17, kNone17, kNone17}},
    {I17(20, 1), {W17(1), I17(19, 2), kNone17, kNone17, kNone17}},
    {I17(20, 2), {I17(19, 1), I17(17, 1), I17(16, 2), kNone17, kNone17}},
    {I17(21, 1), {W17(1), kNone17, kNone17, kNone17, kNone17}},
    {I17(21, 2), {W17(3), I17(20, 2), kNone17, kNone17, kNone17}},
    {I17(22, 1), {I17(18, 1), I17(15, 1), kNone17, kNone17, kNone17}},
    {I17(23, 1), {I17(13, 2), kNone17, kNone17, kNone17, kNone17}},
    {I17(23, 2), {I17(7, 2), kNone17, kNone17, kNone17, kNone17}},
    {I17(24, 1), {I17(23, 1), I17(22, 2), I17(14, 1), kNone17, kNone17}},
    {I17(24, 2), {I17(19, 1), I17(18, 1), kNone17, kNone17, kNone17}},
    {I17(25, 1), {I17(21, 1), W17(1), kNone17, kNone17, kNone17}},
    {I17(25, 2), {I17(19, 2), kNone17, kNone17, kNone17, kNone17}},
};

constexpr std::array<std::array<int8_t, 5>, Pairs17::kElements> MakeLiesOn17()
{
    std::array<std::array<int8_t, 5>, Pairs17::kElements> table{};
    for (auto& row : table)
    {
        row = {-1, -1, -1, -1, -1};
    }
    for (const SLiesOnRow17& row : kLiesOnRows17)
    {
        for (int32_t k = 0; k < 5; ++k)
        {
            table[row.element][k] = static_cast<int8_t>(row.under[k]);
        }
    }
    return table;
}
} // namespace

const std::array<SStackedPairsBoard::SElementId, SStackedPairsBoard::kElements> SStackedPairsBoard::kIds = MakeIds17();
const std::array<std::array<int8_t, 5>, SStackedPairsBoard::kElements> SStackedPairsBoard::kLiesOn = MakeLiesOn17();

int32_t SStackedPairsBoard::StartCover(int32_t element)
{
    int32_t count = 0;
    for (const auto& row : kLiesOn)
    {
        for (int8_t under : row)
        {
            count += under == element ? 1 : 0;
        }
    }
    return count;
}

int32_t SStackedPairsBoard::WallElement(int32_t wall)
{
    return wall >= 1 && wall <= kWallPieces ? Wall17(wall) : -1;
}

int32_t SStackedPairsBoard::ItemElement(int32_t kind, int32_t copy)
{
    return kind >= 1 && kind <= kKinds && (copy == 1 || copy == 2) ? Item17(kind, copy) : -1;
}

int32_t SStackedPairsBoard::Partner(int32_t element)
{
    const SElementId& id = kIds[element];
    return id.wall != 0 ? -1 : Item17(id.kind, 3 - id.copy);
}

std::wstring SStackedPairsBoard::Name(int32_t element)
{
    const SElementId& id = kIds[element];
    if (id.wall != 0)
    {
        return CScenePuzzleLevel::FormatName(L"s_e8b17kusoksteni1_%i", id.wall);
    }
    return CScenePuzzleLevel::FormatName(L"s_e8b17predmet%i_%i", id.kind, id.copy);
}

int32_t SStackedPairsBoard::FindByName(const std::wstring& name)
{
    for (int32_t i = 0; i < kElements; ++i)
    {
        if (Name(i) == name)
        {
            return i;
        }
    }
    return -1;
}

void SStackedPairsBoard::Reset()
{
    for (int32_t i = 0; i < kElements; ++i)
    {
        states[i] = kCovered;
        covers[i] = StartCover(i);
    }
    selected = -1;
    Refresh();
}

bool SStackedPairsBoard::Uncover(int32_t element)
{
    if (element >= 0 && element < kElements)
    {
        for (int8_t under : kLiesOn[element])
        {
            if (under >= 0)
            {
                --covers[under];
            }
        }
    }
    Refresh();
    return IsCleared();
}

void SStackedPairsBoard::Refresh()
{
    for (int32_t i = 0; i < kElements; ++i)
    {
        if (states[i] == kCovered && covers[i] <= 0)
        {
            states[i] = kFree;
        }
    }
}

bool SStackedPairsBoard::IsCleared() const
{
    for (int32_t state : states)
    {
        if (state != kRemoved)
        {
            return false;
        }
    }
    return true;
}

SStackedPairsBoard::EClick SStackedPairsBoard::ClickOn(int32_t element) const
{
    if (states[element] == kRemoved)
    {
        return EClick::None;
    }
    if (states[element] == kCovered)
    {
        return EClick::Flash;
    }
    const int32_t partner = Partner(element);
    if (partner < 0)
    {
        return EClick::RemoveWall;
    }
    if (selected == partner)
    {
        return EClick::RemovePair;
    }
    if (selected >= 0 && selected != element)
    {
        return EClick::Wrong;
    }
    return selected == element ? EClick::Deselect : EClick::Select;
}

int32_t SStackedPairsBoard::NextGreedy() const
{
    for (int32_t i = 0; i < kElements; ++i)
    {
        if (states[i] != kFree)
        {
            continue;
        }
        const int32_t partner = Partner(i);
        if (partner < 0 || states[partner] == kFree)
        {
            return i;
        }
    }
    return -1;
}

SStackedPairsBoard::SFlight SStackedPairsBoard::FlightCurve(const qorgame::Vec3f& start, const qorgame::Vec3f& end)
{
    SFlight curve;
    const float x0 = start.x;
    const float z0 = start.z;
    const float x1 = end.x;
    const float z1 = end.z;
    if (x0 == x1)
    {
        curve.straight = true;
        return curve;
    }
    // Lagrange's form through the three points, gathered into powers of x.
    const float xm = 0.5f * (x0 + x1);
    const float d0 = (x0 - xm) * (x0 - x1);
    const float dm = (xm - x0) * (xm - x1);
    const float d1 = (x1 - x0) * (x1 - xm);
    const float k0 = z0 / d0;
    const float km = kFlightTop / dm;
    const float k1 = z1 / d1;
    curve.a = k0 + km + k1;
    curve.b = -(k0 * (xm + x1) + km * (x0 + x1) + k1 * (x0 + xm));
    curve.c = k0 * xm * x1 + km * x0 * x1 + k1 * x0 * xm;
    return curve;
}

qorgame::Vec3f SStackedPairsBoard::FlightPoint(const SFlight& curve, const qorgame::Vec3f& start,
                                               const qorgame::Vec3f& end, float t)
{
    const float x = qorgame::LerpValue(end.x, start.x, t);
    const float z = curve.straight ? qorgame::LerpValue(end.z, start.z, t) : curve.a * x * x + curve.b * x + curve.c;
    return {x, 0.0f, z};
}

float SStackedPairsBoard::StepFlash(float flash, bool selected, bool fading, float dt)
{
    if (flash == 0.0f)
    {
        return 0.0f;
    }
    const float next = flash - ((selected || fading) ? kSelectedFlashFall : kFlashFall) * dt;
    if (next > 0.0f)
    {
        return next;
    }
    return selected ? next + kFlashStart : 0.0f;
}

float SStackedPairsBoard::OverlayAlpha(float flash)
{
    constexpr float kPi = 3.14159265f;
    return 0.5f - 0.5f * std::cos(kPi * flash);
}
