// Text layout of the font manager: the working metrics of the texture entries, the layout pass that fills the line
// table, and the drawing pass that writes one quad per glyph into the handle's glyph buffer, grouped by texture
// entry, with a map from each character of the text to its quad.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/DebugLog.h"
#include "core/TextConvert.h"
#include "font/BaseFontManager.h"
#include "render/BaseRenderSystem.h"

namespace qorcore
{

namespace
{

constexpr int32_t kGlyphVertices = 6;
constexpr uint32_t kLayoutGlyphBytes = 120;
constexpr uint32_t kRectBytes = 72;
constexpr uint32_t kRectVertexBytes = 12;
constexpr uint32_t kFvfPosition = 2;
constexpr float kDepthStep = 0.001f;

// Rectangles of the layout key are compared by their integer parts.
bool SameRect(const qormath::Rect2<float>& a, const qormath::Rect2<float>& b)
{
    return std::trunc(a.left) == std::trunc(b.left) && std::trunc(a.top) == std::trunc(b.top) &&
           std::trunc(a.right) == std::trunc(b.right) && std::trunc(a.bottom) == std::trunc(b.bottom) &&
           std::trunc(a.depth) == std::trunc(b.depth);
}

bool SameRectExactly(const qormath::Rect2<float>& a, const qormath::Rect2<float>& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom && a.depth == b.depth;
}

qormath::Rect2<float> KeyRect(const qormath::Rect2<float>& rect)
{
    qormath::Rect2<float> key = rect;
    key.width = std::fabs(rect.right - rect.left);
    key.height = std::fabs(rect.bottom - rect.top);
    return key;
}

bool Within(float value, float a, float b)
{
    return value >= std::min(a, b) && value <= std::max(a, b);
}

struct SVertex
{
    float x, y, z, u, v;
};

// Six vertices of two triangles over a quad, in the order the render system draws them.
void WriteQuad(SVertex* out, float left, float top, float right, float bottom, float depth, bool space3D, float u,
               float v, float du, float dv)
{
    const auto at = [&](float x, float y, float tu, float tv) {
        return space3D ? SVertex{x, depth, y, tu, tv} : SVertex{x, y, 0.0f, tu, tv};
    };
    out[0] = at(left, bottom, u, v + dv);
    out[1] = at(left, top, u, v);
    out[2] = at(right, top, u + du, v);
    out[3] = out[2];
    out[4] = at(right, bottom, u + du, v + dv);
    out[5] = out[0];
}

void WriteRect(float* out, float left, float top, float right, float bottom, float depth, bool space3D)
{
    const auto at = [&](float* p, float x, float y)
    {
        p[0] = x;
        p[1] = space3D ? depth : y;
        p[2] = space3D ? y : 0.0f;
    };
    at(out + 0, left, bottom);
    at(out + 3, left, top);
    at(out + 6, right, top);
    at(out + 9, right, top);
    at(out + 12, right, bottom);
    at(out + 15, left, bottom);
}

} // namespace

// What the layout pass hands to the drawing pass.
struct CBaseFontManager::SLayout
{
    // The text in the order it is laid out, and the index in the caller's text of each of its characters.
    std::wstring text;
    std::vector<int32_t> source;
    // Per line of the line table, the caller's index of each stored character.
    std::vector<int32_t> lineSources[kFontLines];
    int32_t lines = 0;
    std::vector<int32_t> entryCounts;
    int32_t total = 0;
    float height = 0.0f;
};

// ---------------------------------------------------------------------------------------------------------------
// Working metrics

void CBaseFontManager::CalculateTempScaleAndIntervalMetrics(CFont& font, const InfoPtr& info, int32_t renderType)
{
    if (!info)
    {
        return;
    }
    const float language = font.GetScaleLanguage(m_sTempLanguage);
    const bool raster = renderType == 0 && font.m_iScaleRaster != 0;
    const float rx = raster ? m_fKoefScaleRasterX : 1.0f;
    const float ry = raster ? m_fKoefScaleRasterY : 1.0f;
    const float languageX = static_cast<float>(font.GetIntervalXLanguage(m_sTempLanguage));
    const float languageY = static_cast<float>(font.GetIntervalYLanguage(m_sTempLanguage));
    for (SFontTextureInfo& entry : info->m_vTextures)
    {
        entry.m_fTempScaleX = font.m_fKoef * font.m_fScaleX * rx * entry.m_fScale * language;
        entry.m_fTempScaleY = font.m_fKoef * font.m_fScaleY * ry * entry.m_fScale * language;
        if (font.m_iScaleRaster == 2)
        {
            entry.m_fTempScaleX = RoundNonZero(entry.m_fTempScaleX);
            entry.m_fTempScaleY = RoundNonZero(entry.m_fTempScaleY);
        }
        entry.m_fTempIntervalX = RoundNonZero((languageX + static_cast<float>(font.m_iIntervalX) + entry.m_fIntervalX) *
                                              entry.m_fTempScaleX);
        entry.m_fTempIntervalY = RoundNonZero((languageY + static_cast<float>(font.m_iIntervalY) + entry.m_fIntervalY) *
                                              entry.m_fTempScaleY);
    }
}

bool CBaseFontManager::IsMetricsEnableRTLWriting(const InfoPtr& info)
{
    return info && std::any_of(info->m_vTextures.begin(), info->m_vTextures.end(),
                               [](const SFontTextureInfo& entry) { return entry.m_bRTL; });
}

int32_t CBaseFontManager::GlyphMetric(const InfoPtr& info, wchar_t character, bool log, SGlyphMetric& metric)
{
    int32_t index = 0;
    const int32_t kind = GetNumberChar(character, index, info, log);
    if (kind != FONT_CHAR_GLYPH)
    {
        return kind;
    }
    const SFontSymbolInfo& symbol = info->m_vSymbols[static_cast<size_t>(index)];
    if (symbol.m_wTexture < 0 || static_cast<size_t>(symbol.m_wTexture) >= info->m_vTextures.size())
    {
        return FONT_CHAR_NO_GLYPH;
    }
    const SFontTextureInfo& entry = info->m_vTextures[static_cast<size_t>(symbol.m_wTexture)];
    metric.symbol = &symbol;
    metric.entry = &entry;
    metric.texture = symbol.m_wTexture;
    metric.advance = RoundNonZero(entry.m_fTempScaleX * symbol.m_fWidth);
    metric.height = static_cast<float>(entry.m_iMaxH) * entry.m_fTempScaleY;
    metric.gapX = entry.m_fTempIntervalX;
    metric.intervalY = entry.m_fTempIntervalY;
    return FONT_CHAR_GLYPH;
}

const SFontTextureInfo* CBaseFontManager::FirstGlyphEntry(const InfoPtr& info) const
{
    if (!info || info->m_vSymbols.empty())
    {
        return nullptr;
    }
    const int16_t texture = info->m_vSymbols.front().m_wTexture;
    if (texture < 0 || static_cast<size_t>(texture) >= info->m_vTextures.size())
    {
        return nullptr;
    }
    return &info->m_vTextures[static_cast<size_t>(texture)];
}

// ---------------------------------------------------------------------------------------------------------------
// Drawing entry

bool CBaseFontManager::RenderText(CFont& font, int32_t renderType, int32_t coordType, const qormath::Rect2<float>& rect,
                                  const std::wstring& text, bool clip, const qormath::Rect2<float>& clipRect,
                                  uint32_t color, uint32_t effectType, uint32_t effectColor, uint32_t flags)
{
    return RenderTextPr(font, RectIn(rect, renderType, coordType, Factors()), text, clip,
                        RectIn(clipRect, renderType, coordType, Factors()), color, effectType, effectColor, flags,
                        renderType);
}

bool CBaseFontManager::RenderTextPr(CFont& font, const qormath::Rect2<float>& rect, const std::wstring& text, bool clip,
                                    const qormath::Rect2<float>& clipRect, uint32_t color, uint32_t effectType,
                                    uint32_t effectColor, uint32_t flags, int32_t renderType)
{
    // 1. An unchanged text keeps its layout and takes the new colours only.
    const bool sameCounter = !font.m_pInfo || font.m_pInfo->m_iChangeCounter == font.m_iChangeCounter;
    if (!font.m_bChange && sameCounter && font.m_iTypeRender == renderType && SameRect(font.m_rtText, rect) &&
        SameRect(font.m_rtClip, clipRect) && font.m_sText == text && font.m_dwFlags == flags &&
        font.m_dwTypeEffect == effectType && font.m_bClip == clip)
    {
        font.SetColorPr(color);
        font.SetEffectColorPr(effectColor);
        const bool rectSwitch = GetRenderRectCharFont();
        if (!rectSwitch && font.m_pVertexBufferRect)
        {
            font.m_pVertexBufferRect->Release(1);
            font.m_pVertexBufferRect.reset();
        }
        if (!rectSwitch || font.m_pVertexBufferRect)
        {
            return true;
        }
    }

    // 2. The new key. Until the buffers hold the text, the layout stays dirty so that the next call tries again.
    font.m_bChange = true;
    font.m_rtText = KeyRect(rect);
    font.m_rtClip = KeyRect(clipRect);
    font.m_dwFlags = flags;
    font.m_dwTypeEffect = effectType;
    font.m_iTypeRender = renderType;
    font.m_bClip = clip;
    font.SetColorPr(color);
    font.SetEffectColorPr(effectColor);
    font.m_sText = text;
    font.m_vCharQuads.assign(text.size(), -1);

    // 3. The record.
    const InfoPtr info = font.m_pInfo;
    if (!IsValidFontPointer(info, "DrawTextPr."))
    {
        return false;
    }
    font.m_iChangeCounter = info->m_iChangeCounter;
    if (info->m_vSymbols.empty())
    {
        font.m_iCountDrawSymbols = 0;
        return false;
    }

    // 5. Ranges and working metrics; 6. visual order.
    font.m_vTextureRanges.assign(info->m_vTextures.size(), SFontTextureRange());
    CalculateTempScaleAndIntervalMetrics(font, info, renderType);
    SLayout layout;
    if (font.m_bEnableRTLWriting || IsMetricsEnableRTLWriting(info))
    {
        layout.text = ReorderRightToLeft(text, &layout.source);
    }
    else
    {
        layout.text = text;
        layout.source.resize(text.size());
        for (size_t i = 0; i < text.size(); ++i)
        {
            layout.source[i] = static_cast<int32_t>(i);
        }
    }
    if (layout.text.empty())
    {
        font.m_iCountDrawSymbols = 0;
        font.m_bChange = false;
        return true;
    }
    LayoutLines(font, info, layout.text, rect, flags, layout);
    if (layout.total == 0)
    {
        font.m_iCountDrawSymbols = 0;
        font.m_bChange = false;
        return true;
    }
    if (!FillBuffers(font, info, rect, clip, clipRect, flags, renderType, layout))
    {
        return false;
    }
    font.m_bChange = false;
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Layout pass: the line table

bool CBaseFontManager::LayoutLines(CFont& font, const InfoPtr& info, const std::wstring& text,
                                   const qormath::Rect2<float>& rect, uint32_t flags, SLayout& layout)
{
    const float left = rect.left - 1.0f;
    const float right = rect.right + 1.0f;
    const SFontTextureInfo* first = FirstGlyphEntry(info);
    const float firstHeight = first ? static_cast<float>(first->m_iMaxH) * first->m_fTempScaleY : 0.0f;
    const float firstInterval = first ? first->m_fTempIntervalY : 0.0f;
    layout.entryCounts.assign(info->m_vTextures.size(), 0);

    const auto lineX = [&](float width)
    {
        if (flags & FONT_ALIGN_RIGHT)
        {
            return right - width;
        }
        if (flags & FONT_ALIGN_CENTER_X)
        {
            return (right - left - width) / 2.0f + left;
        }
        return left;
    };

    int32_t line = 0;
    float width = 0.0f;
    float height = 0.0f;
    float interval = 0.0f;
    float drawn = 0.0f;
    bool hasGlyph = false;
    float previousGap = 0.0f;
    float previousInterval = 0.0f;
    SFontLineInfo* current = &m_aLines[0];
    current->m_iCount = 0;
    layout.lineSources[0].clear();

    for (size_t i = 0; i < text.size(); ++i)
    {
        const wchar_t c = text[i];
        SGlyphMetric metric;
        const int32_t kind = GlyphMetric(info, c, true, metric);
        if (kind == FONT_CHAR_GLYPH)
        {
            if (hasGlyph)
            {
                width += std::max(previousGap, metric.gapX);
                if (metric.height > height)
                {
                    interval = height + interval - metric.height;
                    height = metric.height;
                }
                else if (metric.height + metric.intervalY > height + interval)
                {
                    interval = metric.height + metric.intervalY - height;
                }
            }
            else
            {
                height = metric.height;
                interval = metric.intervalY;
            }
            hasGlyph = true;
            drawn = std::max(drawn, metric.height);
            previousGap = metric.gapX;
            if (current->m_iCount < kFontLineGlyphs)
            {
                current->m_aCodes[current->m_iCount++] = c;
                layout.lineSources[line].push_back(layout.source[i]);
                ++layout.total;
                ++layout.entryCounts[static_cast<size_t>(metric.texture)];
                width += metric.advance;
            }
            else
            {
                QOR_LOG_ERROR("", L"RenderTextPr. Long draw text!!!");
            }
            continue;
        }
        if (kind != FONT_CHAR_LINE_FEED)
        {
            // A carriage return, or a character without any glyph: nothing to lay out.
            continue;
        }
        drawn = std::max(drawn, firstHeight);
        if (!hasGlyph)
        {
            interval = firstInterval;
        }
        current->m_fX = lineX(width);
        layout.height += RoundNonZero(drawn);
        if (line > 0)
        {
            layout.height += std::max(previousInterval, interval);
        }
        current->m_fInterval = interval;
        current->m_fHeight = drawn;
        current->m_aCodes[current->m_iCount] = 0;
        previousInterval = interval;
        ++line;
        if (line >= kFontLines - 1)
        {
            // What follows the 99th line feed is not drawn.
            break;
        }
        current = &m_aLines[line];
        current->m_iCount = 0;
        layout.lineSources[line].clear();
        width = 0.0f;
        height = 0.0f;
        interval = 0.0f;
        drawn = 0.0f;
        hasGlyph = false;
        previousGap = 0.0f;
    }

    if (line < kFontLines - 1)
    {
        if (hasGlyph)
        {
            current->m_fInterval = interval;
            current->m_fHeight = drawn;
        }
        else if (line > 0)
        {
            current->m_fInterval = m_aLines[line - 1].m_fInterval;
            current->m_fHeight = m_aLines[line - 1].m_fHeight;
        }
        else
        {
            current->m_fInterval = firstInterval;
            current->m_fHeight = 0.0f;
        }
        current->m_aCodes[current->m_iCount] = 0;
        current->m_fX = lineX(width);
        if (width != 0.0f)
        {
            layout.height += RoundNonZero(current->m_fHeight);
            if (line > 0)
            {
                layout.height += std::max(previousInterval, current->m_fInterval);
            }
        }
        layout.lines = line + 1;
    }
    else
    {
        layout.lines = line;
    }
    (void)font;
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Drawing pass: the buffers

bool CBaseFontManager::FillBuffers(CFont& font, const InfoPtr& info, const qormath::Rect2<float>& rect, bool clip,
                                   const qormath::Rect2<float>& clipRect, uint32_t flags, int32_t renderType,
                                   SLayout& layout)
{
    CBaseRenderSystem* renderSystem = GetRenderSystem();
    const bool space3D = renderType == 1;
    const float dir = space3D ? -1.0f : 1.0f;
    const float top = rect.top - 1.0f;
    const float bottom = rect.bottom + 1.0f;
    const float clipLeft = RoundPlain(clipRect.left - 1.0f);
    const float clipTop = RoundPlain(clipRect.top - 1.0f);
    const float clipRight = clipRect.right + 1.0f;
    const float clipBottom = clipRect.bottom + 1.0f;
    const float depth0 = rect.depth == 0.0f ? 1.0f : rect.depth;

    // 8. The first line's top.
    float y0 = top;
    if (flags & FONT_ALIGN_BOTTOM)
    {
        y0 = bottom - layout.height * dir;
    }
    else if (flags & FONT_ALIGN_CENTER_Y)
    {
        y0 = (bottom - top - layout.height * dir) / 2.0f + top;
    }

    // 9, 10. The glyphs that fit the handle, and where each entry's glyphs start.
    const int32_t limit = std::min(layout.total, std::max(font.m_iMaxSymbols, 0));
    const size_t entries = info->m_vTextures.size();
    std::vector<int32_t> running(entries, 0);
    std::vector<float> depth(entries, 0.0f);
    int32_t start = 0;
    for (size_t k = 0; k < entries; ++k)
    {
        font.m_vTextureRanges[k].m_iStartVertex = kGlyphVertices * start;
        font.m_vTextureRanges[k].m_iCountPrimitive = 0;
        running[k] = kGlyphVertices * start;
        depth[k] = k == 0 ? 0.0f : kDepthStep * static_cast<float>(start) + kDepthStep;
        start += layout.entryCounts[k];
    }

    // 11. The buffers.
    float* rectVertices = nullptr;
    if (GetRenderRectCharFont())
    {
        if (!font.m_pVertexBufferRect)
        {
            auto buffer = std::make_shared<CVertexBuffer>();
            const uint64_t bytes = static_cast<uint64_t>(std::max(font.m_iMaxSymbols, 0)) * kRectBytes;
            if (renderSystem && bytes <= UINT32_MAX &&
                renderSystem->CreateVertexBuffer(static_cast<uint32_t>(bytes), kRectVertexBytes, QOR_USAGE_REWRITTEN,
                                                 kFvfPosition, nullptr, *buffer))
            {
                font.m_pVertexBufferRect = buffer;
            }
            else
            {
                QOR_LOG_ERROR("", L"CBaseFontManager::RenderTextPr. Create vertex buffer for render rect.");
            }
        }
        void* data = nullptr;
        if (font.m_pVertexBufferRect)
        {
            const uint32_t bytes = static_cast<uint32_t>(limit) * kRectBytes;
            if (bytes <= font.m_pVertexBufferRect->GetLength() && font.m_pVertexBufferRect->Lock(0, bytes, &data, 0) &&
                data)
            {
                rectVertices = static_cast<float*>(data);
            }
            else
            {
                QOR_LOG_ERROR("", L"CBaseFontManager::RenderTextPr. Lock vertex for render rect.");
            }
        }
    }
    else if (font.m_pVertexBufferRect)
    {
        font.m_pVertexBufferRect->Release(1);
        font.m_pVertexBufferRect.reset();
    }
    void* data = nullptr;
    const uint64_t glyphBytes = static_cast<uint64_t>(limit) * kLayoutGlyphBytes;
    if (font.m_VertexBuffer.Empty() || glyphBytes > font.m_VertexBuffer.GetLength() ||
        !font.m_VertexBuffer.Lock(0, static_cast<uint32_t>(glyphBytes), &data, 0) || !data)
    {
        QOR_LOG_ERROR("", L"RenderTextPr. Lock font buffer.");
        if (rectVertices)
        {
            font.m_pVertexBufferRect->Unlock();
        }
        return false;
    }
    SVertex* vertices = static_cast<SVertex*>(data);
    const int32_t capacity = kGlyphVertices * limit;

    // 12. One quad per glyph, line by line.
    const float addX = renderSystem ? renderSystem->GetPixelAddX() : 0.0f;
    const float pixelY = renderSystem ? renderSystem->GetPixelAddY() : 0.0f;
    const float addY = space3D ? pixelY : -pixelY;
    const float depthStep = space3D ? kDepthStep : 0.0f;
    float y = RoundPlain(y0);
    int32_t drawn = 0;
    for (int32_t j = 0; j < layout.lines && drawn < limit; ++j)
    {
        const SFontLineInfo& line = m_aLines[j];
        float x = RoundPlain(line.m_fX);
        const float h = RoundNonZero(line.m_fHeight) * dir;
        float previousGap = 0.0f;
        for (int32_t n = 0; n < line.m_iCount && drawn < limit; ++n)
        {
            SGlyphMetric metric;
            if (GlyphMetric(info, line.m_aCodes[n], false, metric) != FONT_CHAR_GLYPH)
            {
                continue;
            }
            if (n > 0)
            {
                x += std::max(previousGap, metric.gapX);
            }
            previousGap = metric.gapX;
            const float baseline = y + h;
            const float cellTop = baseline - RoundNonZero(metric.height) * dir;
            const float end = x + metric.advance;
            if (clip && !(Within(cellTop, clipTop, clipBottom) && Within(baseline, clipTop, clipBottom) &&
                          Within(x, clipLeft, clipRight) && Within(end, clipLeft, clipRight)))
            {
                x = end;
                continue;
            }
            const SFontSymbolInfo& g = *metric.symbol;
            const SFontTextureInfo& e = *metric.entry;
            const bool cell = g.m_wNoEffect == 1;
            const float sx = e.m_fTempScaleX;
            const float sy = e.m_fTempScaleY;
            const float offsetX = cell ? g.m_fOffsetX : g.m_fEffectOffsetX;
            const float offsetY = cell ? g.m_fOffsetY : g.m_fEffectOffsetY;
            const float quadWidth = cell ? g.m_fQuadWidth : g.m_fEffectQuadWidth;
            const float quadHeight = cell ? g.m_fQuadHeight : g.m_fEffectQuadHeight;
            const float ql = x + RoundNonZero(sx * offsetX);
            const float qr = ql + RoundNonZero(sx * quadWidth);
            const float base = y + RoundNonZero(line.m_fHeight - metric.height) * dir;
            const float qt = base + RoundNonZero((offsetY - e.m_fDTop) * sy) * dir;
            const float qb = qt + RoundNonZero(sy * quadHeight) * dir;

            const size_t k = static_cast<size_t>(metric.texture);
            const int32_t index = running[k];
            const float d = depth[k] + depth0;
            if (index + kGlyphVertices <= capacity)
            {
                WriteQuad(vertices + index, ql + addX, qt + addY, qr + addX, qb + addY, d, space3D,
                          cell ? g.m_fU : g.m_fEffectU, cell ? g.m_fV : g.m_fEffectV,
                          cell ? g.m_fSizeU : g.m_fEffectSizeU, cell ? g.m_fSizeV : g.m_fEffectSizeV);
                if (rectVertices)
                {
                    WriteRect(rectVertices + static_cast<size_t>(index) * 3, x, base, end,
                              base + RoundNonZero(metric.height) * dir, d - 0.0005f, space3D);
                }
                font.m_vTextureRanges[k].m_iCountPrimitive += 2;
                running[k] += kGlyphVertices;
                const int32_t sourceIndex = layout.lineSources[j][static_cast<size_t>(n)];
                if (sourceIndex >= 0 && static_cast<size_t>(sourceIndex) < font.m_vCharQuads.size())
                {
                    font.m_vCharQuads[static_cast<size_t>(sourceIndex)] = index;
                }
            }
            depth[k] += depthStep;
            ++drawn;
            x = end;
        }
        y += h;
        if (j + 1 < layout.lines)
        {
            y += std::max(line.m_fInterval, m_aLines[j + 1].m_fInterval) * dir;
        }
    }

    // 13.
    bool ok = true;
    if (rectVertices && !font.m_pVertexBufferRect->Unlock())
    {
        QOR_LOG_ERROR("", L"RenderTextPr. Unlock font buffer render rect.");
        ok = false;
    }
    if (!font.m_VertexBuffer.Unlock())
    {
        QOR_LOG_ERROR("", L"RenderTextPr. Unlock font buffer.");
        ok = false;
    }
    font.m_iCountDrawSymbols = std::min(limit, drawn);
    return ok;
}

// ---------------------------------------------------------------------------------------------------------------
// Glyph centre

bool CBaseFontManager::GetCenterSymbol(CFont& font, int32_t renderType, int32_t unitIn, int32_t unitOut,
                                       const qormath::Rect2<float>& rect, const std::wstring& text, bool clip,
                                       const qormath::Rect2<float>& clipRect, uint32_t flags, int32_t index,
                                       qormath::Vec3<float>& center)
{
    if (!GetCenterSymbolPr(font, RectIn(rect, renderType, unitIn, Factors()), text, clip,
                           RectIn(clipRect, renderType, unitIn, Factors()), flags, index, center, renderType))
    {
        return false;
    }
    const qormath::Vec3<float> c = center;
    if (renderType == 0)
    {
        if (unitOut == 1)
        {
            center = qormath::Vec3<float>(c.x / m_fKW, c.y / m_fKH, c.z);
        }
        else if (unitOut == 2)
        {
            center = qormath::Vec3<float>(c.x / m_fKW, c.z, -c.y / m_fKH);
        }
    }
    else if (unitOut == 0)
    {
        center = qormath::Vec3<float>(c.x * m_fKW, -c.z * m_fKH, c.y);
    }
    else if (unitOut == 1)
    {
        center = qormath::Vec3<float>(c.x, -c.z, c.y);
    }
    return true;
}

bool CBaseFontManager::GetCenterSymbolPr(CFont& font, const qormath::Rect2<float>& rect, const std::wstring& text,
                                         bool clip, const qormath::Rect2<float>& clipRect, uint32_t flags,
                                         int32_t index, qormath::Vec3<float>& center, int32_t renderType)
{
    if (index < 0 || static_cast<size_t>(index) >= text.size())
    {
        return false;
    }
    const bool same = !font.m_bChange && SameRectExactly(font.m_rtText, rect) &&
                      SameRectExactly(font.m_rtClip, clipRect) && font.m_sText == text && font.m_dwFlags == flags &&
                      font.m_bClip == clip;
    if (!same)
    {
        if (!RenderTextPr(font, rect, text, clip, clipRect, 0, 0, 0, flags, renderType) || font.m_bChange)
        {
            return false;
        }
    }
    // The quad of the character, found through the map that the drawing pass made: glyphs are grouped by texture
    // entry, and line breaks and missing glyphs have none.
    if (static_cast<size_t>(index) >= font.m_vCharQuads.size() || font.m_vCharQuads[static_cast<size_t>(index)] < 0)
    {
        return false;
    }
    const uint32_t first = static_cast<uint32_t>(font.m_vCharQuads[static_cast<size_t>(index)]);
    void* data = nullptr;
    if (!font.m_VertexBuffer.Lock(first * sizeof(SVertex), kLayoutGlyphBytes, &data, 0) || !data)
    {
        QOR_LOG_ERROR("", L"GetCenterSymbol. Lock font buffer.");
        return false;
    }
    SVertex quad[kGlyphVertices];
    std::memcpy(quad, data, sizeof(quad));
    if (!font.m_VertexBuffer.Unlock())
    {
        QOR_LOG_ERROR("", L"GetCenterSymbol. Unlock font buffer\n");
        return false;
    }
    CBaseRenderSystem* renderSystem = GetRenderSystem();
    const float addX = renderSystem ? renderSystem->GetPixelAddX() : 0.0f;
    const float addY = renderSystem ? renderSystem->GetPixelAddY() : 0.0f;
    const SVertex& p = quad[0];
    const SVertex& q = quad[1];
    const SVertex& s = quad[2];
    center.x = (s.x - p.x) / 2.0f + p.x + addX;
    if (renderType == 0)
    {
        center.y = (p.y - q.y) / 2.0f + q.y - addY;
        center.z = p.z;
    }
    else
    {
        center.y = p.y;
        center.z = (p.z - q.z) / 2.0f + q.z + addY;
    }
    return true;
}

} // namespace qorcore
