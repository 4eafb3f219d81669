#include "font/FontTextMath.h"

#include <cmath>

namespace qorcore
{

float PositionXIn(float x, int32_t renderType, int32_t units, const SUnitFactors& k)
{
    if (renderType == 0)
    {
        return units == 0 ? x : x * k.kw;
    }
    return units == 0 ? x / k.kw : x;
}

float PositionYIn(float y, int32_t renderType, int32_t units, const SUnitFactors& k)
{
    if (renderType == 0)
    {
        return units == 0 ? y : (units == 1 ? y * k.kh : -y * k.kh);
    }
    return units == 0 ? -y / k.kh : (units == 1 ? -y : y);
}

float PositionXOut(float x, int32_t renderType, int32_t units, const SUnitFactors& k)
{
    if (renderType == 0)
    {
        return units == 0 ? x : x / k.kw;
    }
    return units == 0 ? x * k.kw : x;
}

float PositionYOut(float y, int32_t renderType, int32_t units, const SUnitFactors& k)
{
    if (renderType == 0)
    {
        return units == 0 ? y : (units == 1 ? y / k.kh : -y / k.kh);
    }
    return units == 0 ? -y * k.kh : (units == 1 ? -y : y);
}

float SizeXIn(float width, int32_t renderType, int32_t units, const SUnitFactors& k)
{
    if (renderType == 0)
    {
        return units == 0 ? width : width * k.kw;
    }
    return units == 0 ? width / k.kw : width;
}

float SizeYIn(float height, int32_t renderType, int32_t units, const SUnitFactors& k)
{
    if (renderType == 0)
    {
        return units == 0 ? height : height * k.kh;
    }
    return units == 0 ? height / k.kh : height;
}

float SizeXOut(float width, int32_t renderType, int32_t units, const SUnitFactors& k)
{
    if (renderType == 0)
    {
        return units == 0 ? width : width / k.kw;
    }
    return units == 0 ? width * k.kw : width;
}

float SizeYOut(float height, int32_t renderType, int32_t units, const SUnitFactors& k)
{
    if (renderType == 0)
    {
        return units == 0 ? height : height / k.kh;
    }
    return units == 0 ? height * k.kh : height;
}

qormath::Rect2<float> RectIn(const qormath::Rect2<float>& rect, int32_t renderType, int32_t units,
                             const SUnitFactors& k)
{
    qormath::Rect2<float> out = rect;
    out.left = PositionXIn(rect.left, renderType, units, k);
    out.right = PositionXIn(rect.right, renderType, units, k);
    out.top = PositionYIn(rect.top, renderType, units, k);
    out.bottom = PositionYIn(rect.bottom, renderType, units, k);
    const bool scaled = (renderType == 0 && units != 0) || (renderType == 1 && units == 0);
    if (scaled)
    {
        out.width = std::fabs(out.right - out.left);
        out.height = std::fabs(out.bottom - out.top);
        out.factor1 = renderType == 0 ? k.kh : 1.0f / k.kh;
        out.factor2 = renderType == 0 ? k.kw : 1.0f / k.kw;
        out.depth = 0.0f;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------------------------
// Right to left

bool IsStrongRightToLeft(wchar_t c)
{
    return c >= 0x05D0 && c <= 0x05F4;
}

bool IsNeutralPunctuation(wchar_t c)
{
    switch (c)
    {
        case L'!':
        case L'"':
        case L'\'':
        case L'(':
        case L')':
        case L',':
        case L'-':
        case L'.':
        case L':':
        case L';':
        case L'?':
        case L'[':
        case L']':
        case L'`':
        case 0x00AD:
            return true;
        default:
            return c >= 0x2013 && c <= 0x2033;
    }
}

namespace
{

bool IsRightToLeftScript(wchar_t c)
{
    return (c >= 0x05D0 && c <= 0x05F4) || (c >= 0x0600 && c <= 0x06FF) || (c >= 0x074F && c <= 0x077F) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE71 && c <= 0xFEFF);
}

// The first character after `at` that is not neutral punctuation is right to left.
bool NextIsRightToLeft(const std::wstring& text, size_t at)
{
    for (size_t i = at + 1; i < text.size(); ++i)
    {
        const wchar_t c = text[i];
        if (IsNeutralPunctuation(c))
        {
            continue;
        }
        return IsRightToLeftScript(c);
    }
    return false;
}

} // namespace

std::wstring ReorderRightToLeft(const std::wstring& text, std::vector<int32_t>* source)
{
    std::wstring out;
    out.reserve(text.size());
    std::vector<int32_t> from;
    from.reserve(text.size());
    size_t lineStart = 0;
    size_t run = 0;
    int depth = 0;
    bool rtl = false;

    const auto write = [&](wchar_t c, size_t i, bool rightToLeft)
    {
        const size_t at = rightToLeft ? lineStart : lineStart + run;
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), c);
        from.insert(from.begin() + static_cast<std::ptrdiff_t>(at), static_cast<int32_t>(i));
        run = rightToLeft ? 0 : run + 1;
        rtl = rightToLeft;
    };

    for (size_t i = 0; i < text.size(); ++i)
    {
        const wchar_t c = text[i];
        if (c == L'\n')
        {
            out.push_back(c);
            from.push_back(static_cast<int32_t>(i));
            lineStart = out.size();
            run = 0;
            rtl = false;
            continue;
        }
        if (c == L' ')
        {
            write(c, i, rtl || NextIsRightToLeft(text, i));
            rtl = false;
            continue;
        }
        if (c == L'[' && NextIsRightToLeft(text, i))
        {
            write(L']', i, true);
            ++depth;
            continue;
        }
        if (c == L']' && (rtl || depth > 0))
        {
            write(L'[', i, true);
            depth = depth > 0 ? depth - 1 : 0;
            continue;
        }
        if (c == L'(' && NextIsRightToLeft(text, i))
        {
            write(L')', i, true);
            continue;
        }
        if (c == L')' && (rtl || depth > 0))
        {
            write(L'(', i, true);
            continue;
        }
        if (IsStrongRightToLeft(c))
        {
            write(c, i, true);
        }
        else if (IsNeutralPunctuation(c))
        {
            write(c, i, rtl || NextIsRightToLeft(text, i));
        }
        else
        {
            write(c, i, false);
        }
    }
    if (source)
    {
        source->swap(from);
    }
    return out;
}

} // namespace qorcore
