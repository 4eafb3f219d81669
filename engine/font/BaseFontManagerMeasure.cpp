// Measuring texts with the font manager: widths and heights by the line model of the layout, how much fits, carets
// and hit tests, and the spacing of glyphs. Every operation reorders a right-to-left text first, computes the
// working metrics for its render space and looks glyphs up without a log.

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "font/BaseFontManager.h"

namespace qorcore
{

namespace
{

using SLine = CBaseFontManager::SMeasuredLine;

float TextHeight(const std::vector<SLine>& lines)
{
    float height = 0.0f;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const bool last = i + 1 == lines.size();
        if (last && lines[i].width == 0.0f)
        {
            break;
        }
        height += RoundNonZero(lines[i].drawn);
        if (i > 0)
        {
            height += std::max(lines[i - 1].interval, lines[i].interval);
        }
    }
    return height;
}

} // namespace

CBaseFontManager::SMeasure CBaseFontManager::Measure(const InfoPtr& info, const std::wstring& text, int32_t count)
{
    const SFontTextureInfo* first = FirstGlyphEntry(info);
    const float firstHeight = first ? static_cast<float>(first->m_iMaxH) * first->m_fTempScaleY : 0.0f;
    const float firstInterval = first ? first->m_fTempIntervalY : 0.0f;
    const size_t n = count < 1 ? text.size() : std::min(text.size(), static_cast<size_t>(count));

    SMeasure measure;
    SLine line;
    bool hasGlyph = false;
    float previousGap = 0.0f;
    for (size_t i = 0; i < n; ++i)
    {
        SGlyphMetric metric;
        const int32_t kind = GlyphMetric(info, text[i], false, metric);
        if (kind == FONT_CHAR_GLYPH)
        {
            if (hasGlyph)
            {
                line.width += std::max(previousGap, metric.gapX);
                if (metric.height > line.height)
                {
                    line.interval = line.height + line.interval - metric.height;
                    line.height = metric.height;
                }
                else if (metric.height + metric.intervalY > line.height + line.interval)
                {
                    line.interval = metric.height + metric.intervalY - line.height;
                }
                line.largestInterval = std::max(line.largestInterval, metric.intervalY);
            }
            else
            {
                line.height = metric.height;
                line.interval = metric.intervalY;
                line.largestInterval = metric.intervalY;
            }
            hasGlyph = true;
            previousGap = metric.gapX;
            line.drawn = std::max(line.drawn, metric.height);
            line.width += metric.advance;
            ++line.glyphs;
            continue;
        }
        if (kind != FONT_CHAR_LINE_FEED)
        {
            continue;
        }
        line.drawn = std::max(line.drawn, firstHeight);
        if (!hasGlyph)
        {
            line.interval = firstInterval;
            line.largestInterval = firstInterval;
        }
        line.end = i + 1;
        line.endsWithLineFeed = true;
        measure.lines.push_back(line);
        line = SLine();
        line.first = i + 1;
        hasGlyph = false;
        previousGap = 0.0f;
    }
    if (!hasGlyph)
    {
        if (!measure.lines.empty())
        {
            line.interval = measure.lines.back().interval;
            line.drawn = measure.lines.back().drawn;
        }
        else
        {
            line.interval = firstInterval;
        }
        line.largestInterval = line.interval;
    }
    line.end = n;
    measure.lines.push_back(line);
    for (const SLine& each : measure.lines)
    {
        measure.width = std::max(measure.width, each.width);
    }
    measure.height = TextHeight(measure.lines);
    return measure;
}

// Validation, visual order and working metrics of every measuring operation.
bool CBaseFontManager::PrepareMeasure(CFont& font, const char* caller, int32_t renderType, const std::wstring& text,
                                      std::wstring& ordered)
{
    if (!IsValidFontPointer(font.m_pInfo, caller))
    {
        return false;
    }
    ordered = IsMetricsEnableRTLWriting(font.m_pInfo) ? ReorderRightToLeft(text) : text;
    CalculateTempScaleAndIntervalMetrics(font, font.m_pInfo, renderType);
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Sizes

bool CBaseFontManager::GetCharLength(CFont& font, int32_t renderType, int32_t units, wchar_t character, float& width,
                                     float& height)
{
    width = 0.0f;
    height = 0.0f;
    std::wstring ordered;
    if (!PrepareMeasure(font, "GetCharLength", renderType, std::wstring(), ordered))
    {
        return false;
    }
    SGlyphMetric metric;
    if (GlyphMetric(font.m_pInfo, character, false, metric) == FONT_CHAR_GLYPH)
    {
        width = SizeXOut(metric.advance, renderType, units, Factors());
        height = SizeYOut(RoundNonZero(metric.height), renderType, units, Factors());
    }
    return true;
}

bool CBaseFontManager::GetTextLength(CFont& font, int32_t renderType, int32_t units, const std::wstring& text,
                                     int32_t count, float& width, float& height)
{
    width = 0.0f;
    height = 0.0f;
    std::wstring ordered;
    if (!PrepareMeasure(font, "GetTextLength", renderType, text, ordered))
    {
        return false;
    }
    if (ordered.empty())
    {
        return true;
    }
    const SMeasure measure = Measure(font.m_pInfo, ordered, count);
    width = SizeXOut(std::max(measure.width, 0.0f), renderType, units, Factors());
    height = SizeYOut(std::max(measure.height, 0.0f), renderType, units, Factors());
    return true;
}

bool CBaseFontManager::GetTextLength(CFont& font, int32_t renderType, int32_t units, const std::wstring& text,
                                     float& width, float& height)
{
    return GetTextLength(font, renderType, units, text, 0, width, height);
}

bool CBaseFontManager::GetTextDepth(CFont& font, const std::wstring& text, int32_t count, float& depth)
{
    depth = 0.0f;
    if (!IsValidFontPointer(font.m_pInfo, "GetTextDepth"))
    {
        return false;
    }
    const size_t n = count < 1 ? text.size() : std::min(text.size(), static_cast<size_t>(count));
    const size_t characters =
        static_cast<size_t>(std::count_if(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n),
                                          [](wchar_t c) { return c != L'\r' && c != L'\n'; }));
    depth = GetDeltaDepthSymbol() * static_cast<float>(characters);
    return true;
}

bool CBaseFontManager::GetTextDepth(CFont& font, const std::wstring& text, float& depth)
{
    return GetTextDepth(font, text, 0, depth);
}

// ---------------------------------------------------------------------------------------------------------------
// What fits

int32_t CBaseFontManager::TestTextWidth(CFont& font, int32_t renderType, int32_t units, const std::wstring& text,
                                        float width)
{
    std::wstring ordered;
    if (!PrepareMeasure(font, "TestTextWidth", renderType, text, ordered))
    {
        return 0;
    }
    const float limit = SizeXIn(width, renderType, units, Factors());
    float position = 0.0f;
    float previousGap = 0.0f;
    for (size_t i = 0; i < ordered.size(); ++i)
    {
        SGlyphMetric metric;
        const int32_t kind = GlyphMetric(font.m_pInfo, ordered[i], false, metric);
        if (kind == FONT_CHAR_LINE_FEED)
        {
            return static_cast<int32_t>(i);
        }
        if (kind != FONT_CHAR_GLYPH)
        {
            continue;
        }
        if (i > 0)
        {
            position += std::max(previousGap, metric.gapX);
        }
        previousGap = metric.gapX;
        position += metric.advance;
        if (position > limit)
        {
            return static_cast<int32_t>(i);
        }
    }
    return static_cast<int32_t>(ordered.size());
}

int32_t CBaseFontManager::TestTextHeight(CFont& font, int32_t renderType, int32_t units, const std::wstring& text,
                                         float height)
{
    std::wstring ordered;
    if (!PrepareMeasure(font, "TestTextHeight", renderType, text, ordered))
    {
        return 0;
    }
    const float limit = SizeYIn(height, renderType, units, Factors());
    const SMeasure measure = Measure(font.m_pInfo, ordered, 0);
    float running = 0.0f;
    int32_t fitted = 0;
    for (size_t i = 0; i < measure.lines.size(); ++i)
    {
        const SLine& line = measure.lines[i];
        const float add =
            RoundNonZero(line.drawn) + (i > 0 ? std::max(measure.lines[i - 1].interval, line.interval) : 0.0f);
        if (line.endsWithLineFeed)
        {
            running += add;
            if (running > limit)
            {
                break;
            }
            fitted += static_cast<int32_t>(line.end - line.first);
        }
        else if (line.end > line.first && running + add <= limit)
        {
            fitted += static_cast<int32_t>(line.end - line.first);
        }
    }
    return fitted;
}

// ---------------------------------------------------------------------------------------------------------------
// Carets and hit tests

float CBaseFontManager::GetXChar(CFont& font, int32_t renderType, int32_t unitIn, int32_t unitOut,
                                 const std::wstring& text, int32_t index, float boxWidth, uint32_t flags)
{
    std::wstring ordered;
    if (!PrepareMeasure(font, "GetXChar", renderType, text, ordered))
    {
        return 0.0f;
    }
    const float box = SizeXIn(boxWidth, renderType, unitIn, Factors());
    float x = 0.0f;
    float lineWidth = 0.0f;
    if (ordered.empty())
    {
        x = (flags & FONT_ALIGN_CENTER_X) ? box / 2.0f : ((flags & FONT_ALIGN_RIGHT) ? box : 0.0f);
        return PositionXOut(x, renderType, unitOut, Factors());
    }
    const SMeasure measure = Measure(font.m_pInfo, ordered, 0);
    if (index < 0)
    {
        lineWidth = measure.lines.front().width;
    }
    else
    {
        // The line that holds the character (the last line for an index past the text), measured up to it.
        const size_t at = std::min(static_cast<size_t>(index), ordered.size() - 1);
        const SLine* holder = &measure.lines.back();
        for (const SLine& line : measure.lines)
        {
            if (at >= line.first && at < line.end)
            {
                holder = &line;
                break;
            }
        }
        lineWidth = holder->width;
        const size_t upTo = static_cast<size_t>(index) >= ordered.size() ? holder->end : at + 1;
        const std::wstring part = ordered.substr(holder->first, upTo - holder->first);
        x = Measure(font.m_pInfo, part, 0).lines.front().width;
    }
    if (flags & FONT_ALIGN_CENTER_X)
    {
        x = std::clamp(box / 2.0f - lineWidth / 2.0f + x, 0.0f, std::max(box, 0.0f));
    }
    else if (flags & FONT_ALIGN_RIGHT)
    {
        x = std::max(x + box - lineWidth, 0.0f);
    }
    return PositionXOut(x, renderType, unitOut, Factors());
}

int32_t CBaseFontManager::GetIndexChar(CFont& font, int32_t renderType, int32_t units, const std::wstring& text,
                                       float x, float boxWidth, uint32_t flags)
{
    std::wstring ordered;
    if (!PrepareMeasure(font, "GetIndexChar", renderType, text, ordered))
    {
        return 0;
    }
    if (ordered.empty())
    {
        return -1;
    }
    const float position = PositionXIn(x, renderType, units, Factors());
    const float box = SizeXIn(boxWidth, renderType, units, Factors());
    const size_t lineEnd = std::min(ordered.find_first_of(L"\r\n"), ordered.size());
    const float width = Measure(font.m_pInfo, ordered.substr(0, lineEnd), 0).width;
    float start = 0.0f;
    if (flags & FONT_ALIGN_CENTER_X)
    {
        start = box / 2.0f - width / 2.0f;
    }
    else if (flags & FONT_ALIGN_RIGHT)
    {
        start = box - width;
    }
    start = RoundPlain(start);
    if (!(position > start))
    {
        return -1;
    }
    float pen = start;
    float previousGap = 0.0f;
    int32_t n = 0;
    for (wchar_t c : ordered)
    {
        SGlyphMetric metric;
        const int32_t kind = GlyphMetric(font.m_pInfo, c, false, metric);
        if (kind == FONT_CHAR_LINE_FEED)
        {
            return n;
        }
        if (kind != FONT_CHAR_GLYPH)
        {
            continue;
        }
        const float cell = (n > 0 ? std::max(previousGap, metric.gapX) : 0.0f) + metric.advance;
        previousGap = metric.gapX;
        const float middle = pen + cell / 2.0f;
        const float right = pen + cell;
        if (middle >= 0.0f && position < middle)
        {
            return n - 1;
        }
        if (right >= 0.0f && position < right)
        {
            return n;
        }
        if (pen > box)
        {
            return n;
        }
        pen = right;
        ++n;
    }
    return n;
}

namespace
{

// The top of the text in its box; the centring flag wins over the bottom one.
float VerticalStart(float height, float box, uint32_t flags)
{
    if (flags & FONT_ALIGN_CENTER_Y)
    {
        return box / 2.0f - height / 2.0f;
    }
    if (flags & FONT_ALIGN_BOTTOM)
    {
        return box - height;
    }
    return 0.0f;
}

// The bottom of every line from the start, lines separated by the larger of their largest intervals.
std::vector<float> LineBottoms(const CBaseFontManager::SMeasure& measure, float start)
{
    std::vector<float> bottoms;
    float y = start;
    for (size_t i = 0; i < measure.lines.size(); ++i)
    {
        if (i > 0)
        {
            y += std::max(measure.lines[i - 1].largestInterval, measure.lines[i].largestInterval);
        }
        y += RoundNonZero(measure.lines[i].drawn);
        bottoms.push_back(y);
    }
    return bottoms;
}

} // namespace

float CBaseFontManager::GetYLine(CFont& font, int32_t renderType, int32_t unitIn, int32_t unitOut,
                                 const std::wstring& text, int32_t line, float boxHeight, uint32_t flags)
{
    std::wstring ordered;
    if (!PrepareMeasure(font, "GetYLine", renderType, text, ordered))
    {
        return 0.0f;
    }
    const float box = SizeYIn(boxHeight, renderType, unitIn, Factors());
    const SMeasure measure = Measure(font.m_pInfo, ordered, 0);
    const float start = VerticalStart(measure.height, box, flags);
    float y = start;
    if (line >= 0 && !ordered.empty())
    {
        const std::vector<float> bottoms = LineBottoms(measure, start);
        if (static_cast<size_t>(line) < bottoms.size())
        {
            y = bottoms[static_cast<size_t>(line)];
        }
        else
        {
            // Past the end: below the last line that has glyphs.
            for (size_t i = bottoms.size(); i-- > 0;)
            {
                if (measure.lines[i].glyphs > 0)
                {
                    y = bottoms[i];
                    break;
                }
            }
        }
    }
    return PositionYOut(y, renderType, unitOut, Factors());
}

int32_t CBaseFontManager::GetIndexLine(CFont& font, int32_t renderType, int32_t units, const std::wstring& text,
                                       float y, float boxHeight, uint32_t flags)
{
    std::wstring ordered;
    if (!PrepareMeasure(font, "GetIndexLine", renderType, text, ordered))
    {
        return 0;
    }
    const float position = PositionYIn(y, renderType, units, Factors());
    const float box = SizeYIn(boxHeight, renderType, units, Factors());
    const SMeasure measure = Measure(font.m_pInfo, ordered, 0);
    const float start = VerticalStart(measure.height, box, flags);
    if (position < start)
    {
        return -1;
    }
    const std::vector<float> bottoms = LineBottoms(measure, start);
    for (size_t i = 0; i < bottoms.size(); ++i)
    {
        if ((bottoms[i] >= 0.0f && bottoms[i] > position) || bottoms[i] > box)
        {
            return static_cast<int32_t>(i);
        }
    }
    return static_cast<int32_t>(bottoms.size()) - 1;
}

// ---------------------------------------------------------------------------------------------------------------
// Spacing

float CBaseFontManager::GetIntervalX(CFont& font, int32_t renderType, int32_t units, wchar_t character)
{
    std::wstring ordered;
    if (!PrepareMeasure(font, "GetInervalX", renderType, std::wstring(), ordered))
    {
        return 0.0f;
    }
    SGlyphMetric metric;
    if (GlyphMetric(font.m_pInfo, character, false, metric) != FONT_CHAR_GLYPH)
    {
        return 0.0f;
    }
    return SizeXOut(metric.gapX, renderType, units, Factors());
}

float CBaseFontManager::GetIntervalX(CFont& font, int32_t renderType, int32_t units, wchar_t first, wchar_t second)
{
    return std::max(GetIntervalX(font, renderType, units, first), GetIntervalX(font, renderType, units, second));
}

float CBaseFontManager::GetIntervalY(CFont& font, int32_t renderType, int32_t units, wchar_t character)
{
    std::wstring ordered;
    if (!PrepareMeasure(font, "GetInervalY", renderType, std::wstring(), ordered))
    {
        return 0.0f;
    }
    SGlyphMetric metric;
    if (GlyphMetric(font.m_pInfo, character, false, metric) != FONT_CHAR_GLYPH)
    {
        return 0.0f;
    }
    return SizeYOut(metric.intervalY, renderType, units, Factors());
}

float CBaseFontManager::GetHeightFirstChar(CFont& font, int32_t renderType, int32_t units)
{
    std::wstring ordered;
    if (!PrepareMeasure(font, "GetHeightFirstChar", renderType, std::wstring(), ordered))
    {
        return 0.0f;
    }
    const SFontTextureInfo* first = FirstGlyphEntry(font.m_pInfo);
    return first ? SizeYOut(static_cast<float>(first->m_iMaxH) * first->m_fTempScaleY, renderType, units, Factors())
                 : 0.0f;
}

float CBaseFontManager::GetIntervalXFirstChar(CFont& font, int32_t renderType, int32_t units)
{
    std::wstring ordered;
    if (!PrepareMeasure(font, "GetIntervalXFirstChar", renderType, std::wstring(), ordered))
    {
        return 0.0f;
    }
    const SFontTextureInfo* first = FirstGlyphEntry(font.m_pInfo);
    return first ? SizeXOut(first->m_fTempIntervalX, renderType, units, Factors()) : 0.0f;
}

float CBaseFontManager::GetIntervalYFirstChar(CFont& font, int32_t renderType, int32_t units)
{
    std::wstring ordered;
    if (!PrepareMeasure(font, "GetIntervalYFirstChar", renderType, std::wstring(), ordered))
    {
        return 0.0f;
    }
    const SFontTextureInfo* first = FirstGlyphEntry(font.m_pInfo);
    return first ? SizeYOut(first->m_fTempIntervalY, renderType, units, Factors()) : 0.0f;
}

} // namespace qorcore
