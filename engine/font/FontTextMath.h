#pragma once
// The small arithmetic that text layout, measuring and wrapping share: the two pixel roundings, the conversions of
// positions and sizes between unit kinds and the internal measure of a render space, and the reordering of a
// right-to-left line into visual order. No state; any thread.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Rect2.h"

namespace qorcore
{

// The integer part, one more away from zero when the fraction is above one half (exactly one half goes toward
// zero). Stays a float, so no value is out of range.
inline float RoundPlain(float value)
{
    const float whole = std::trunc(value);
    const float fraction = value - whole;
    if (fraction > 0.5f)
    {
        return whole + 1.0f;
    }
    if (fraction < -0.5f)
    {
        return whole - 1.0f;
    }
    return whole;
}

// Plain rounding, except that a value that is not 0 never rounds to 0: it becomes 1 with its sign.
inline float RoundNonZero(float value)
{
    const float rounded = RoundPlain(value);
    if (rounded == 0.0f && value != 0.0f)
    {
        return value > 0.0f ? 1.0f : -1.0f;
    }
    return rounded;
}

// Pixels per interface unit of the manager.
struct SUnitFactors
{
    float kw = 1.0f;
    float kh = 1.0f;
};

// A given x or y into the render space's internal measure, and back.
float PositionXIn(float x, int32_t renderType, int32_t units, const SUnitFactors& k);
float PositionYIn(float y, int32_t renderType, int32_t units, const SUnitFactors& k);
float PositionXOut(float x, int32_t renderType, int32_t units, const SUnitFactors& k);
float PositionYOut(float y, int32_t renderType, int32_t units, const SUnitFactors& k);
// Sizes convert as positions do, without the sign.
float SizeXIn(float width, int32_t renderType, int32_t units, const SUnitFactors& k);
float SizeYIn(float height, int32_t renderType, int32_t units, const SUnitFactors& k);
float SizeXOut(float width, int32_t renderType, int32_t units, const SUnitFactors& k);
float SizeYOut(float height, int32_t renderType, int32_t units, const SUnitFactors& k);
// A layout rectangle into the internal measure. A conversion by the unit factors recomputes width and height,
// keeps the factors used (vertical first) and clears the depth; one that only negates y leaves those alone.
qormath::Rect2<float> RectIn(const qormath::Rect2<float>& rect, int32_t renderType, int32_t units,
                             const SUnitFactors& k);

// Right-to-left letters and the characters that take the direction of their neighbours.
bool IsStrongRightToLeft(wchar_t c);
bool IsNeutralPunctuation(wchar_t c);
// A text of a right-to-left font in visual order, line by line; `source[i]` is the index in `text` of the
// character that lands at position i.
std::wstring ReorderRightToLeft(const std::wstring& text, std::vector<int32_t>* source = nullptr);

} // namespace qorcore
