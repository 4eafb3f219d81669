#include "minigames/CrystalBeamsBoard.h"

#include <cmath>
#include <utility>

bool SCrystalBeamsBoard::Swap(int32_t placeA, int32_t placeB)
{
    if (placeA < 0 || placeA >= kPlaces || placeB < 0 || placeB >= kPlaces || placeA == placeB)
    {
        return false;
    }
    std::swap(glowOnPlace[static_cast<size_t>(placeA)], glowOnPlace[static_cast<size_t>(placeB)]);
    return true;
}

bool SCrystalBeamsBoard::IsSolved() const
{
    const bool ascending = glowOnPlace[0] == 0;
    for (int32_t k = 0; k < kPlaces; ++k)
    {
        const int32_t wanted = ascending ? k : kPlaces - 1 - k;
        if (glowOnPlace[static_cast<size_t>(k)] != wanted)
        {
            return false;
        }
    }
    return true;
}

int32_t SCrystalBeamsBoard::PlaceOf(int32_t glow) const
{
    for (int32_t k = 0; k < kPlaces; ++k)
    {
        if (glowOnPlace[static_cast<size_t>(k)] == glow)
        {
            return k;
        }
    }
    return -1;
}

std::wstring SCrystalBeamsBoard::ZoneName(int32_t place)
{
    if (place < 0 || place >= kPlaces)
    {
        return std::wstring();
    }
    const int32_t crystal = kPlaceCrystals[static_cast<size_t>(place)];
    return (crystal <= 14 ? L"tm_e8b13_mg_kristal" : L"tm_e8b13_mg_krista") + std::to_wstring(crystal);
}

SCrystalBeamsBoard::SBeamPlacement SCrystalBeamsBoard::PlaceBeam(const qorgame::Vec3f& start, const qorgame::Vec3f& end,
                                                                 float baseLength)
{
    SBeamPlacement placement;
    const qorgame::Vec3f from(start.x, 0.0f, start.z);
    qorgame::Vec3f d(end.x - start.x, 0.0f, end.z - start.z);
    const float length = qorgame::VectorLength(d);
    // A model without extent in x cannot be stretched to a length: it keeps its own size.
    placement.scaleX = baseLength != 0.0f ? length / baseLength : 1.0f;
    if (length > 0.0f)
    {
        d = qorgame::Vec3f(d.x / length, 0.0f, d.z / length);
    }
    if (d.x == 0.0f && d.z == 0.0f)
    {
        d.x = 1.0f;
    }
    placement.position = from;
    // The model's x axis runs along the beam: its direction is the beam turned a quarter about the vertical.
    placement.direction = qorgame::Vec3f(-d.z, 0.0f, d.x);
    return placement;
}

bool SCrystalBeamsBoard::IsOpen(int32_t activeValue, int32_t clueValue, int32_t swapsWithoutClue)
{
    return activeValue == 1 || (clueValue == 1 && swapsWithoutClue < 2);
}
