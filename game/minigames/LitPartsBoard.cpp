// The lit parts' rules: the click allowance, the pattern test and the nearest hit part.
#include "minigames/LitPartsBoard.h"

#include <algorithm>

void SLitPartsBoard::Reset()
{
    lit.fill(false);
    clicks = 0;
}

bool SLitPartsBoard::InPattern(int32_t part)
{
    return std::find(kPattern.begin(), kPattern.end(), part) != kPattern.end();
}

bool SLitPartsBoard::TakeClick(int32_t gatingValue)
{
    if (gatingValue != 1 && clicks >= kLimitedClicks)
    {
        return false;
    }
    ++clicks;
    return true;
}

bool SLitPartsBoard::IsSolved() const
{
    for (int32_t part = 0; part < kParts; ++part)
    {
        if (lit[static_cast<size_t>(part)] != InPattern(part))
        {
            return false;
        }
    }
    return true;
}

void SLitPartsBoard::ShowPattern()
{
    for (int32_t part = 0; part < kParts; ++part)
    {
        lit[static_cast<size_t>(part)] = InPattern(part);
    }
}

int32_t SLitPartsBoard::Nearest(const std::array<std::optional<float>, kParts>& hits)
{
    // Farther than any point of the scene; a hit beyond it is not taken.
    float best = 1e8f;
    int32_t nearest = -1;
    for (int32_t part = 0; part < kParts; ++part)
    {
        const std::optional<float>& d = hits[static_cast<size_t>(part)];
        if (d && *d < best)
        {
            best = *d;
            nearest = part;
        }
    }
    return nearest;
}
