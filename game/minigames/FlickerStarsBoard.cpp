// The flickering stars' rules: the colour cycle, the counts and the reset script.
#include "minigames/FlickerStarsBoard.h"

SFlickerStarsBoard::SFlickerStarsBoard()
{
    for (auto& star : loaded)
    {
        star.fill(true);
    }
    colours.fill(kWhite);
}

bool SFlickerStarsBoard::Takes(int32_t star, int32_t colour) const
{
    const auto s = static_cast<size_t>(star);
    const auto c = static_cast<size_t>(colour);
    return kAllowed[s][c] && loaded[s][c];
}

int32_t SFlickerStarsBoard::NextColour(int32_t star) const
{
    const int32_t current = colours[static_cast<size_t>(star)];
    for (int32_t c = current + 1; c < kColours; ++c)
    {
        if (Takes(star, c))
        {
            return c;
        }
    }
    return LowestColour(star, current);
}

int32_t SFlickerStarsBoard::LowestColour(int32_t star, int32_t fallback) const
{
    for (int32_t c = 0; c < kColours; ++c)
    {
        if (Takes(star, c))
        {
            return c;
        }
    }
    return fallback;
}

int32_t SFlickerStarsBoard::HighestColour(int32_t star, int32_t fallback) const
{
    for (int32_t c = kColours - 1; c >= 0; --c)
    {
        if (Takes(star, c))
        {
            return c;
        }
    }
    return fallback;
}

void SFlickerStarsBoard::Step(int32_t star)
{
    colours[static_cast<size_t>(star)] = NextColour(star);
}

std::array<int32_t, SFlickerStarsBoard::kColours> SFlickerStarsBoard::Counts() const
{
    std::array<int32_t, kColours> counts{};
    for (int32_t colour : colours)
    {
        ++counts[static_cast<size_t>(colour)];
    }
    return counts;
}

bool SFlickerStarsBoard::IsSolved() const
{
    const std::array<int32_t, kColours> counts = Counts();
    return counts[kBlue] == kTargets[kBlue] && counts[kRed] == kTargets[kRed] && counts[kGold] == kTargets[kGold];
}

void SFlickerStarsBoard::Reset(const std::function<void(int32_t)>& afterStep)
{
    for (int32_t star = 0; star < kStars; ++star)
    {
        colours[static_cast<size_t>(star)] = HighestColour(star, colours[static_cast<size_t>(star)]);
    }
    for (int32_t number : kResetScript)
    {
        Step(number - 1);
        if (afterStep)
        {
            afterStep(number - 1);
        }
    }
}
