#pragma once
// The record of one registered font, shared by the font manager's registry and every handle bound to the font:
// its glyph table (sorted by character code), its glyph textures with the metric values that came with them, and
// the languages that brought its glyphs.

#include <cstdint>
#include <string>
#include <vector>

#include "render/Texture.h"

namespace qorcore
{

// One glyph. Texture coordinates are fractions of the glyph texture; sizes and offsets are texture pixels.
struct SFontSymbolInfo
{
    float m_fU = 0.0f;
    float m_fV = 0.0f;
    float m_fOffsetX = 0.0f;
    float m_fOffsetY = 0.0f;
    float m_fSizeU = 0.0f;
    float m_fSizeV = 0.0f;
    float m_fWidth = 0.0f;
    float m_fHeight = 0.0f;
    float m_fQuadWidth = 0.0f;
    float m_fQuadHeight = 0.0f;
    float m_fEffectU = 0.0f;
    float m_fEffectV = 0.0f;
    float m_fEffectOffsetX = 0.0f;
    float m_fEffectOffsetY = 0.0f;
    float m_fEffectSizeU = 0.0f;
    float m_fEffectSizeV = 0.0f;
    float m_fEffectWidth = 0.0f;
    float m_fEffectHeight = 0.0f;
    float m_fEffectQuadWidth = 0.0f;
    float m_fEffectQuadHeight = 0.0f;
    // 1 when the glyph has no effect rectangle.
    uint16_t m_wNoEffect = 1;
    uint16_t m_wCode = 0;
    // The language slot that brought the glyph.
    int16_t m_wLanguage = 0;
    // The glyph's entry in the texture table.
    int16_t m_wTexture = 0;
};

// One glyph texture (a page of the font) with its metric values and the working values of the last layout.
struct SFontTextureInfo
{
    int32_t m_iMaxH = 0;
    float m_fDTop = 0.0f;
    float m_fDBottom = 0.0f;
    float m_fIntervalX = 0.0f;
    float m_fIntervalY = 0.0f;
    float m_fScale = 1.0f;
    bool m_bRTL = false;
    CTexture m_Texture;
    // Empty when the font has no effect texture.
    CTexture m_TextureEffect;
    float m_fTempScaleX = 1.0f;
    float m_fTempScaleY = 1.0f;
    float m_fTempIntervalX = 1.0f;
    float m_fTempIntervalY = 1.0f;
};

constexpr int kFontLanguages = 20;
// The change counter restarts after this.
constexpr int32_t kFontChangeCounterLimit = 20000;

struct SFontManagedInfo
{
    std::wstring m_sName;
    std::vector<SFontSymbolInfo> m_vSymbols;
    // An entry is never removed, only emptied (and then reused).
    std::vector<SFontTextureInfo> m_vTextures;
    float m_fMaxHeight = 0.0f;
    // An empty name is a free slot.
    std::wstring m_aLanguages[kFontLanguages];
    // Raised when a language is deleted, so that handles notice their layout is stale.
    int32_t m_iChangeCounter = 0;
    // Handles bound to the font.
    int32_t m_iRefCount = 0;
};

} // namespace qorcore
