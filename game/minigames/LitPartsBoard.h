#pragma once
// The rules of the lit parts of back 19, without a scene: 29 parts, each lit or unlit; a click switches one part;
// the puzzle is solved when exactly the 13 parts of a fixed pattern are lit. While the gating value is not 1 only two
// clicks are taken per set-up. Of several parts under the pointer the one nearest to it wins, the lower index on a
// tie. Parts are counted from 0 (part i is the scene's s_chastmg_<i + 1>). Any thread; plain values.

#include <array>
#include <cstdint>
#include <optional>

struct SLitPartsBoard
{
    static constexpr int32_t kParts = 29;
    static constexpr int32_t kPatternSize = 13;
    // The pattern's parts, in the order the scene keeps them; only membership counts.
    static constexpr std::array<int32_t, kPatternSize> kPattern = {1, 8, 6, 3, 28, 24, 22, 10, 14, 17, 26, 19, 16};
    // Clicks taken per set-up while the gating value is not 1.
    static constexpr int32_t kLimitedClicks = 2;

    std::array<bool, kParts> lit{};
    // Clicks taken since the last set-up.
    int32_t clicks = 0;

    // Every part unlit, no click counted.
    void Reset();
    static bool InPattern(int32_t part);
    // Whether a click is taken at that gating value; a taken click is counted.
    bool TakeClick(int32_t gatingValue);
    // Exactly the pattern's parts are lit.
    bool IsSolved() const;
    // The pattern lit, every other part unlit.
    void ShowPattern();

    // Of the parts under the pointer (a distance where the part is hit, none where not), the nearest; the lower
    // index on a tie; -1 when none is hit.
    static int32_t Nearest(const std::array<std::optional<float>, kParts>& hits);
};
