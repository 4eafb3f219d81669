// Text and single glyphs: the font manager lays the text out into the font's glyph buffer, and the text is drawn
// here page by page (one draw per texture page), after a shadow or effect pass when asked.

#include <algorithm>

#include "core/DebugLog.h"
#include "font/BaseFontManager.h"
#include "font/Font.h"
#include "render/BaseRenderSystem.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"

namespace qorcore
{

namespace
{

constexpr uint32_t kEffectShadow = 1;
constexpr uint32_t kEffectOutline = 2;
// Vertices and bytes of one glyph in the glyph buffer.
constexpr int32_t kGlyphVertices = 6;
constexpr uint32_t kGlyphBytes = 120;

// A layout rectangle from a position: 1000 wide and 800 high.
qormath::Rect2<float> RectAt(float x, float y)
{
    qormath::Rect2<float> rect;
    rect.left = x;
    rect.top = y;
    rect.right = x + 1000.0f;
    rect.bottom = y + 800.0f;
    rect.width = 1000.0f;
    rect.height = 800.0f;
    return rect;
}

uint32_t WithAlpha(uint32_t color, uint32_t alphaByte)
{
    return (color & 0x00FFFFFFu) | (alphaByte << 24);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Pages and glyphs

bool CBaseRenderSystem::DrawFontPages(CFont& font, bool effectTextures)
{
    const std::vector<SFontTextureInfo>& pages = font.m_pInfo->m_vTextures;
    for (size_t i = 0; i < font.m_vTextureRanges.size() && i < pages.size(); ++i)
    {
        const SFontTextureRange& range = font.m_vTextureRanges[i];
        if (range.m_iCountPrimitive == 0)
        {
            continue;
        }
        if (effectTextures)
        {
            // Pages without an effect texture have no effect pass.
            CTexture& texture = font.m_pInfo->m_vTextures[i].m_TextureEffect;
            if (texture.Empty())
            {
                continue;
            }
            if (!BindTexture(0, texture))
            {
                QOR_LOG_ERROR("", L"Bind texture effect font");
                continue;
            }
        }
        else if (!BindTexture(0, font.m_pInfo->m_vTextures[i].m_Texture))
        {
            QOR_LOG_ERROR("", L"Bind texture font");
            return false;
        }
        SetVertexBuffer(0, font.m_VertexBuffer, 0);
        DrawPrimitive(QOR_PT_TRIANGLELIST, static_cast<uint32_t>(std::max(range.m_iStartVertex, 0)),
                      static_cast<uint32_t>(std::max(range.m_iCountPrimitive, 0)));
    }
    return true;
}

bool CBaseRenderSystem::DrawFontGlyph(CFont& font, int32_t index, bool effectTexture)
{
    // The layout maps each character to its quad: glyphs are grouped by texture page, and line breaks, missing or
    // clipped glyphs have none (nothing to draw).
    if (index < 0 || static_cast<size_t>(index) >= font.m_vCharQuads.size() || font.m_vCharQuads[index] < 0)
    {
        return true;
    }
    const int32_t firstVertex = font.m_vCharQuads[index];
    const std::vector<SFontTextureInfo>& pages = font.m_pInfo->m_vTextures;
    for (size_t i = 0; i < font.m_vTextureRanges.size() && i < pages.size(); ++i)
    {
        const SFontTextureRange& range = font.m_vTextureRanges[i];
        if (firstVertex < range.m_iStartVertex || firstVertex >= range.m_iStartVertex + 3 * range.m_iCountPrimitive)
        {
            continue;
        }
        CTexture& texture =
            effectTexture ? font.m_pInfo->m_vTextures[i].m_TextureEffect : font.m_pInfo->m_vTextures[i].m_Texture;
        if (effectTexture && texture.Empty())
        {
            continue;
        }
        if (!BindTexture(0, texture))
        {
            QOR_LOG_ERROR("", L"Bind texture font");
            return false;
        }
        SetVertexBuffer(0, font.m_VertexBuffer, kGlyphBytes / kGlyphVertices * static_cast<uint32_t>(firstVertex));
        DrawPrimitive(QOR_PT_TRIANGLELIST, 0, 2);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Text

bool CBaseRenderSystem::RenderTextPr(CFont& font, int32_t renderType, int32_t coordType,
                                     const qormath::Rect2<float>& rect, const std::wstring& text, bool flag,
                                     const qormath::Rect2<float>& clip, uint32_t color, uint32_t effectType,
                                     uint32_t effectColor, uint32_t fontFlags, float alpha)
{
    if (!m_pFontManager || !font.m_pInfo)
    {
        QOR_LOG_ERROR("", L"Null memory\n");
        return false;
    }
    if (alpha < 1.0f)
    {
        const uint32_t alphaByte = static_cast<uint32_t>(std::max(alpha, 0.0f) * 255.0f);
        color = WithAlpha(color, alphaByte);
        effectColor = WithAlpha(effectColor, alphaByte);
    }
    if (!m_pFontManager->RenderText(font, renderType, coordType, rect, text, flag, clip, color, effectType, effectColor,
                                    fontFlags))
    {
        QOR_LOG_ERROR("", L"Draw text for font manager\n");
        return false;
    }
    float depth = 0.0f;
    if (renderType == 1)
    {
        m_pFontManager->GetTextDepth(font, text, depth);
    }
    if (font.m_iCountDrawSymbols == 0)
    {
        return true;
    }
    if (renderType == 0)
    {
        Begin2DDraw(false);
    }
    else
    {
        End2DDraw(true);
    }

    if (font.m_pVertexBufferRect)
    {
        if (!SetMaterial(&m_DebugMaterial) ||
            !BindRenderSettings(CachedRenderSettingsID(m_iRSRenderRect, L"MT_RENDER_RECT"), 0, false, true, false) ||
            !BindDeclaration(m_iDeclarationXYZ) || !SetVertexBuffer(0, *font.m_pVertexBufferRect, 0) ||
            !DrawPrimitive(QOR_PT_TRIANGLELIST, 0, 2 * static_cast<uint32_t>(std::max(font.m_iCountDrawSymbols, 0))))
        {
            return false;
        }
    }

    if (!BindDeclaration(m_iDeclarationXYZTex1))
    {
        QOR_LOG_ERROR("", L"Bind vertex declaration font");
        return false;
    }

    qormath::Mat4<float> world;
    if (effectType == kEffectShadow)
    {
        GetTransform(QOR_TS_WORLD, &world);
        qormath::Mat4<float> shifted = world;
        shifted.m[3][0] += 1.0f;
        if (renderType == 0)
        {
            shifted.m[3][1] += 1.0f;
        }
        else
        {
            shifted.m[3][2] -= 1.0f;
        }
        SetTransform(QOR_TS_WORLD, &shifted);
        if (!BindRenderSettings(font.m_iRenderSettingsShadowID, 0, false, true, false))
        {
            QOR_LOG_ERROR("", L"Bind font render setings");
            return false;
        }
        SetMaterial(&font.m_MaterialEffect);
        if (!DrawFontPages(font, false))
        {
            return false;
        }
        SetTransform(QOR_TS_WORLD, &world);
    }
    else if (effectType == kEffectOutline)
    {
        SetMaterial(&font.m_MaterialEffect);
        if (!BindRenderSettings(font.m_iRenderSettingsEffectID, 0, false, true, false))
        {
            QOR_LOG_ERROR("", L"Bind font render setings");
            return false;
        }
        DrawFontPages(font, true);
    }

    // 3D text is lifted by its depth above its shadow or effect pass.
    const bool lifted = renderType == 1 && (effectType == kEffectShadow || effectType == kEffectOutline);
    if (lifted)
    {
        GetTransform(QOR_TS_WORLD, &world);
        qormath::Mat4<float> raised = world;
        raised.m[3][1] += depth;
        SetTransform(QOR_TS_WORLD, &raised);
    }

    SetMaterial(&font.m_Material);
    if (!BindRenderSettings(font.m_iRenderSettingsID, 0, false, true, false))
    {
        QOR_LOG_ERROR("", L"Bind font render setings");
        return false;
    }
    if (!DrawFontPages(font, false))
    {
        return false;
    }

    if (lifted)
    {
        SetTransform(QOR_TS_WORLD, &world);
    }
    if (renderType == 0)
    {
        End2DDraw(false);
    }
    return true;
}

bool CBaseRenderSystem::RenderSymbolPr(int32_t index, CFont& font, int32_t renderType, int32_t coordType,
                                       const qormath::Rect2<float>& rect, const std::wstring& text, bool flag,
                                       const qormath::Rect2<float>& clip, uint32_t color, uint32_t effectType,
                                       uint32_t effectColor, uint32_t fontFlags, float alpha)
{
    if (index < 0 || static_cast<size_t>(index) >= text.size())
    {
        return false;
    }
    if (!m_pFontManager || !font.m_pInfo)
    {
        QOR_LOG_ERROR("", L"Null memory\n");
        return false;
    }
    if (alpha < 1.0f)
    {
        const uint32_t alphaByte = static_cast<uint32_t>(std::max(alpha, 0.0f) * 255.0f);
        color = WithAlpha(color, alphaByte);
        effectColor = WithAlpha(effectColor, alphaByte);
    }
    if (!m_pFontManager->RenderText(font, renderType, coordType, rect, text, flag, clip, color, effectType, effectColor,
                                    fontFlags))
    {
        QOR_LOG_ERROR("", L"Draw text for font manager\n");
        return false;
    }
    if (font.m_iCountDrawSymbols == 0)
    {
        return true;
    }
    if (renderType == 0)
    {
        Begin2DDraw(false);
    }
    else
    {
        End2DDraw(false);
    }
    if (!BindDeclaration(m_iDeclarationXYZTex1))
    {
        QOR_LOG_ERROR("", L"Set fvf font");
        return false;
    }

    if (effectType == kEffectShadow)
    {
        qormath::Mat4<float> world;
        GetTransform(QOR_TS_WORLD, &world);
        qormath::Mat4<float> shifted = world;
        shifted.m[3][0] += 1.0f;
        if (renderType == 0)
        {
            shifted.m[3][1] += 1.0f;
        }
        else
        {
            shifted.m[3][1] -= 1.0f;
            shifted.m[3][2] -= 1.0f;
        }
        SetTransform(QOR_TS_WORLD, &shifted);
        if (!BindRenderSettings(font.m_iRenderSettingsShadowID, 0, false, true, false))
        {
            QOR_LOG_ERROR("", L"Bind font render setings");
            return false;
        }
        SetMaterial(&font.m_MaterialEffect);
        if (!DrawFontGlyph(font, index, false))
        {
            return false;
        }
        SetTransform(QOR_TS_WORLD, &world);
    }
    else if (effectType == kEffectOutline)
    {
        SetMaterial(&font.m_MaterialEffect);
        if (!BindRenderSettings(font.m_iRenderSettingsEffectID, 0, false, true, false))
        {
            QOR_LOG_ERROR("", L"Bind font render setings");
            return false;
        }
        if (!DrawFontGlyph(font, index, true))
        {
            return false;
        }
    }

    SetMaterial(&font.m_Material);
    if (!BindRenderSettings(font.m_iRenderSettingsID, 0, false, true, false))
    {
        QOR_LOG_ERROR("", L"Bind font render setings");
        return false;
    }
    if (!DrawFontGlyph(font, index, false))
    {
        return false;
    }
    if (renderType == 0)
    {
        End2DDraw(false);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// The public forms

bool CBaseRenderSystem::RenderText(CFont& font, int32_t renderType, int32_t coordType, float x, float y,
                                   const std::wstring& text, uint32_t color, uint32_t effectType, uint32_t effectColor,
                                   float alpha)
{
    const qormath::Rect2<float> rect = RectAt(x, y);
    return RenderTextPr(font, renderType, coordType, rect, text, false, rect, color, effectType, effectColor, 0, alpha);
}

bool CBaseRenderSystem::RenderText(CFont& font, int32_t renderType, int32_t coordType,
                                   const qormath::Rect2<float>& rect, const std::wstring& text,
                                   const qormath::Rect2<float>& clip, uint32_t color, uint32_t fontFlags, float alpha)
{
    return RenderTextPr(font, renderType, coordType, rect, text, true, clip, color, 0, 0, fontFlags, alpha);
}

bool CBaseRenderSystem::RenderText(CFont& font, int32_t renderType, int32_t coordType,
                                   const qormath::Rect2<float>& rect, const std::wstring& text,
                                   const qormath::Rect2<float>& clip, uint32_t color, uint32_t effectType,
                                   uint32_t effectColor, uint32_t fontFlags, float alpha)
{
    return RenderTextPr(font, renderType, coordType, rect, text, true, clip, color, effectType, effectColor, fontFlags,
                        alpha);
}

bool CBaseRenderSystem::RenderText(CFont& font, int32_t renderType, int32_t coordType,
                                   const qormath::Rect2<float>& rect, const std::wstring& text, bool flag,
                                   uint32_t color, uint32_t fontFlags, float alpha)
{
    return RenderTextPr(font, renderType, coordType, rect, text, flag, rect, color, 0, 0, fontFlags, alpha);
}

bool CBaseRenderSystem::RenderText(CFont& font, int32_t renderType, int32_t coordType,
                                   const qormath::Rect2<float>& rect, const std::wstring& text, bool flag,
                                   uint32_t color, uint32_t effectType, uint32_t effectColor, uint32_t fontFlags,
                                   float alpha)
{
    return RenderTextPr(font, renderType, coordType, rect, text, flag, rect, color, effectType, effectColor, fontFlags,
                        alpha);
}

bool CBaseRenderSystem::RenderSymbol(int32_t index, CFont& font, int32_t renderType, int32_t coordType, float x,
                                     float y, const std::wstring& text, uint32_t color, uint32_t effectType,
                                     uint32_t effectColor, float alpha)
{
    const qormath::Rect2<float> rect = RectAt(x, y);
    return RenderSymbolPr(index, font, renderType, coordType, rect, text, false, rect, color, effectType, effectColor,
                          0, alpha);
}

bool CBaseRenderSystem::RenderSymbol(int32_t index, CFont& font, int32_t renderType, int32_t coordType,
                                     const qormath::Rect2<float>& rect, const std::wstring& text,
                                     const qormath::Rect2<float>& clip, uint32_t color, uint32_t fontFlags, float alpha)
{
    return RenderSymbolPr(index, font, renderType, coordType, rect, text, true, clip, color, 0, 0, fontFlags, alpha);
}

bool CBaseRenderSystem::RenderSymbol(int32_t index, CFont& font, int32_t renderType, int32_t coordType,
                                     const qormath::Rect2<float>& rect, const std::wstring& text,
                                     const qormath::Rect2<float>& clip, uint32_t color, uint32_t effectType,
                                     uint32_t effectColor, uint32_t fontFlags, float alpha)
{
    return RenderSymbolPr(index, font, renderType, coordType, rect, text, true, clip, color, effectType, effectColor,
                          fontFlags, alpha);
}

bool CBaseRenderSystem::RenderSymbol(int32_t index, CFont& font, int32_t renderType, int32_t coordType,
                                     const qormath::Rect2<float>& rect, const std::wstring& text, bool flag,
                                     uint32_t color, uint32_t fontFlags, float alpha)
{
    return RenderSymbolPr(index, font, renderType, coordType, rect, text, flag, rect, color, 0, 0, fontFlags, alpha);
}

bool CBaseRenderSystem::RenderSymbol(int32_t index, CFont& font, int32_t renderType, int32_t coordType,
                                     const qormath::Rect2<float>& rect, const std::wstring& text, bool flag,
                                     uint32_t color, uint32_t effectType, uint32_t effectColor, uint32_t fontFlags,
                                     float alpha)
{
    return RenderSymbolPr(index, font, renderType, coordType, rect, text, flag, rect, color, effectType, effectColor,
                          fontFlags, alpha);
}

} // namespace qorcore
