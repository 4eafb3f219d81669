#pragma once
// The registry of the engine's bitmap fonts: one shared record per font name, with up to 20 languages whose glyphs
// live in one glyph table. Handles (CFont) are bound to a record by name. Registering a font reads its metric file
// (font/FontMetricReader.h) and loads its glyph textures through the render system. Text layout
// (BaseFontManagerLayout.cpp) turns a text into lines of glyphs and fills a handle's glyph buffer with one quad
// per glyph, grouped by texture entry; measuring (BaseFontManagerMeasure.cpp) answers widths, heights, carets and
// hit tests by the same line model.
//
// Positions and sizes come with a render space (0 2D screen pixels, y down; 1 3D, the x-z plane in interface
// units) and a unit kind (0 pixels, 1 interface units y down, 2 interface units y up). Main thread only: the line
// table and the working metrics of the texture entries are shared by all fonts of the manager.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/QorMath.h"
#include "core/Rect2.h"
#include "font/Font.h"
#include "font/FontManagedInfo.h"
#include "font/FontTextMath.h"

namespace qorcore
{

// Text alignment flags; without them text starts at the rectangle's left and top.
constexpr uint32_t FONT_ALIGN_CENTER_X = 0x1;
constexpr uint32_t FONT_ALIGN_RIGHT = 0x2;
constexpr uint32_t FONT_ALIGN_CENTER_Y = 0x4;
constexpr uint32_t FONT_ALIGN_BOTTOM = 0x8;

// Limits of one layout: glyphs in a line and lines in a text (what follows the 99th line feed is ignored).
constexpr int kFontLineGlyphs = 350;
constexpr int kFontLines = 100;

// One line of the line table that layout fills and drawing reads.
struct SFontLineInfo
{
    // The line's characters; whole code points, so a character past 16 bits is looked up again as itself.
    wchar_t m_aCodes[400] = {};
    int32_t m_iCount = 0;
    float m_fX = 0.0f;
    float m_fHeight = 0.0f;
    float m_fInterval = 0.0f;
};

// What a glyph lookup (GetNumberChar) found.
enum EFontCharKind : int32_t
{
    FONT_CHAR_GLYPH = 0,
    FONT_CHAR_RETURN = 1,
    FONT_CHAR_LINE_FEED = 2,
    // No glyph to draw: the font has no record or an empty glyph table. Callers take it as width 0.
    FONT_CHAR_NO_GLYPH = 3,
};

class CBaseFontManager
{
public:
    using InfoPtr = std::shared_ptr<SFontManagedInfo>;

    CBaseFontManager() = default;
    CBaseFontManager(const CBaseFontManager&) = delete;
    CBaseFontManager& operator=(const CBaseFontManager&) = delete;

protected:
    // The slot holding the language, else the first free slot, else -1.
    virtual int32_t GetIndexLanguage(const InfoPtr& info, const std::wstring& language);
    // Every registration ends here.
    virtual bool AddResourceFontProt(const std::wstring& fontName, const std::wstring& texture,
                                     const std::wstring& textureEffect, const std::wstring& metricFile,
                                     const std::wstring& language, float scale, uint32_t flags);
    // Removes the glyphs the language brought and gives back their textures.
    virtual bool DeleteLanguageFontPr(const InfoPtr& info, const std::wstring& language);
    // Lays the text out into the handle's buffers; the rectangles are already in the render space's measure.
    virtual bool RenderTextPr(CFont& font, const qormath::Rect2<float>& rect, const std::wstring& text, bool clip,
                              const qormath::Rect2<float>& clipRect, uint32_t color, uint32_t effectType,
                              uint32_t effectColor, uint32_t flags, int32_t renderType);
    virtual bool GetCenterSymbolPr(CFont& font, const qormath::Rect2<float>& rect, const std::wstring& text, bool clip,
                                   const qormath::Rect2<float>& clipRect, uint32_t flags, int32_t index,
                                   qormath::Vec3<float>& center, int32_t renderType);
    // Adds a copy of the glyph of `sourceCode` under `newCode` (with the language slot given) when the table has
    // the source but not the new code.
    virtual void AddNotExistSymbol(uint16_t newCode, uint16_t sourceCode, const InfoPtr& info, int16_t languageSlot);
    // A valid record exists and has a bound handle; otherwise reported with the caller's name.
    virtual bool IsValidFontPointer(const InfoPtr& info, const char* callerName);
    // The working scales and intervals of every texture entry for this handle in this render space.
    virtual void CalculateTempScaleAndIntervalMetrics(CFont& font, const InfoPtr& info, int32_t renderType);
    // Some texture entry writes right to left.
    virtual bool IsMetricsEnableRTLWriting(const InfoPtr& info);

public:
    // The glyph of a character: FONT_CHAR_GLYPH with `index` set (the glyph itself; for a space character the
    // space glyph; else, logged when `log` is set, U+25A1 or the table's first glyph), FONT_CHAR_RETURN and
    // FONT_CHAR_LINE_FEED for the two line breaks, FONT_CHAR_NO_GLYPH without a record or with an empty table.
    // `index` is changed only with FONT_CHAR_GLYPH.
    virtual int32_t GetNumberChar(wchar_t character, int32_t& index, const InfoPtr& info, bool log);

    // The interface factors back to 1 and no temporary language.
    virtual bool Init();
    virtual bool PreReInit();
    virtual bool ReInit();
    virtual bool AddResourceFont(const std::wstring& fontName, const std::wstring& texture,
                                 const std::wstring& metricFile, const std::wstring& language, float scale,
                                 uint32_t flags);
    virtual bool AddResourceFont(const std::wstring& texture, const std::wstring& metricFile,
                                 const std::wstring& language, float scale, uint32_t flags);
    virtual bool AddResourceFontEffect(const std::wstring& fontName, const std::wstring& texture,
                                       const std::wstring& textureEffect, const std::wstring& metricFile,
                                       const std::wstring& language, float scale, uint32_t flags);
    virtual bool AddResourceFontEffect(const std::wstring& texture, const std::wstring& textureEffect,
                                       const std::wstring& metricFile, const std::wstring& language, float scale,
                                       uint32_t flags);
    // Fonts leave the registry through DeleteFreePointer and Release only: reported, false.
    virtual bool DeleteResourceFont(const std::wstring& fontName);
    virtual bool DeleteLanguageFont(const std::wstring& fontName, const std::wstring& language);
    virtual bool DeleteLanguageFontAll(const std::wstring& language);
    // Binds the handle to a registered font; with flag bit 0 its glyph buffer of `maxSymbols` glyphs is made.
    virtual bool CreateFontW(CFont& font, const std::wstring& fontName, bool dynamic, uint32_t maxSymbols,
                             uint32_t flags);
    // Binds `target` to the font of `source`, copying its settings, and makes its own glyph buffer.
    virtual bool CloneFont(const CFont& source, CFont& target);
    // Unbinds the handle; its vertex buffers are left to it.
    virtual bool DeleteFont(CFont& font, int32_t mode);
    // Drops registered fonts that no handle is bound to.
    virtual bool DeleteFreePointer();
    // The font has a glyph for the character (a space character: the space glyph).
    virtual bool IsCharFont(CFont& font, wchar_t character);
    // Lays the text out into the handle's buffers (true: they hold it). An unchanged text with the same rectangle,
    // flags and handle state only takes the new colours. A layout that could not fill the buffers stays dirty and
    // is done again on the next call.
    virtual bool RenderText(CFont& font, int32_t renderType, int32_t coordType, const qormath::Rect2<float>& rect,
                            const std::wstring& text, bool clip, const qormath::Rect2<float>& clipRect, uint32_t color,
                            uint32_t effectType, uint32_t effectColor, uint32_t flags);
    // The centre of the quad of the character at `index` (in `unitOut`); false for a character that draws
    // nothing (a line break, a clipped glyph, one past the buffer).
    virtual bool GetCenterSymbol(CFont& font, int32_t renderType, int32_t unitIn, int32_t unitOut,
                                 const qormath::Rect2<float>& rect, const std::wstring& text, bool clip,
                                 const qormath::Rect2<float>& clipRect, uint32_t flags, int32_t index,
                                 qormath::Vec3<float>& center);
    // Width (advance) and height of one character; 0 and 0 for a line break or a character without a glyph.
    virtual bool GetCharLength(CFont& font, int32_t renderType, int32_t units, wchar_t character, float& width,
                               float& height);
    // Widest line and height of the first `count` characters (all of them when `count` is below 1).
    virtual bool GetTextLength(CFont& font, int32_t renderType, int32_t units, const std::wstring& text, int32_t count,
                               float& width, float& height);
    virtual bool GetTextLength(CFont& font, int32_t renderType, int32_t units, const std::wstring& text, float& width,
                               float& height);
    // The depth of 3D text: a step for every character that is not a line break.
    virtual bool GetTextDepth(CFont& font, const std::wstring& text, int32_t count, float& depth);
    virtual bool GetTextDepth(CFont& font, const std::wstring& text, float& depth);
    // Characters of the first line that fit the width; characters of the whole lines that fit the height.
    virtual int32_t TestTextWidth(CFont& font, int32_t renderType, int32_t units, const std::wstring& text,
                                  float width);
    virtual int32_t TestTextHeight(CFont& font, int32_t renderType, int32_t units, const std::wstring& text,
                                   float height);
    // Caret and hit tests in a box of the given size; the centring flags win over right and bottom here.
    virtual float GetXChar(CFont& font, int32_t renderType, int32_t unitIn, int32_t unitOut, const std::wstring& text,
                           int32_t index, float boxWidth, uint32_t flags);
    virtual int32_t GetIndexChar(CFont& font, int32_t renderType, int32_t units, const std::wstring& text, float x,
                                 float boxWidth, uint32_t flags);
    virtual float GetYLine(CFont& font, int32_t renderType, int32_t unitIn, int32_t unitOut, const std::wstring& text,
                           int32_t line, float boxHeight, uint32_t flags);
    virtual int32_t GetIndexLine(CFont& font, int32_t renderType, int32_t units, const std::wstring& text, float y,
                                 float boxHeight, uint32_t flags);
    virtual float GetIntervalX(CFont& font, int32_t renderType, int32_t units, wchar_t first, wchar_t second);
    virtual float GetIntervalX(CFont& font, int32_t renderType, int32_t units, wchar_t character);
    virtual float GetIntervalY(CFont& font, int32_t renderType, int32_t units, wchar_t character);
    virtual float GetHeightFirstChar(CFont& font, int32_t renderType, int32_t units);
    virtual float GetIntervalXFirstChar(CFont& font, int32_t renderType, int32_t units);
    virtual float GetIntervalYFirstChar(CFont& font, int32_t renderType, int32_t units);
    // With flag bit 0: make the handle's glyph buffer when it has none, or release its buffers.
    virtual void LoadFont(CFont& font, uint32_t flags);
    virtual void UnLoadFont(CFont& font, uint32_t flags);
    virtual void LoadTexturesFont(const std::wstring& fontName, uint32_t flags);
    virtual void UnLoadTexturesFont(const std::wstring& fontName, uint32_t flags);
    virtual void LoadAllTexturesFonts(uint32_t flags);
    virtual void UnLoadAllTexturesFonts(uint32_t flags);
    // Gives back every font's textures and empties the registry; fonts still bound are reported.
    virtual bool Release(int32_t mode);
    virtual uint32_t GetCountFonts();
    // The raster factors and the unit factors from the render system, after the interface factors changed.
    virtual void CalculateKoef();
    virtual float GetKoefScaleRasterX();
    virtual float GetKoefScaleRasterY();
    virtual float GetDeltaDepthSymbol();
    virtual void SetTempLanguage(const std::wstring& language);
    // The glyph inventory of a bound font: 0 or empty (reported) for an unbound one or a texture index out of range.
    virtual uint32_t GetCountSymbols(CFont& font);
    virtual std::wstring GetSymbols(CFont& font);
    virtual uint32_t GetCountTextures(CFont& font);
    virtual uint32_t GetCountSymbolsTexture(CFont& font, uint32_t texture);
    virtual std::wstring GetSymbolsTexture(CFont& font, uint32_t texture);
    virtual ~CBaseFontManager();

    const std::wstring& GetTempLanguage() const { return m_sTempLanguage; }
    float GetKW() const { return m_fKW; }
    float GetKH() const { return m_fKH; }
    const std::list<InfoPtr>& GetListFonts() const { return m_listFonts; }

protected:
    // Applies a texture request to both textures of every page of the font.
    void ForEachTexture(const InfoPtr& info, bool load, uint32_t flags);
    // A character's glyph with its working metrics (CalculateTempScaleAndIntervalMetrics first): the kind of
    // GetNumberChar; a glyph whose texture index is not an entry counts as no glyph.
    struct SGlyphMetric
    {
        const SFontSymbolInfo* symbol = nullptr;
        const SFontTextureInfo* entry = nullptr;
        int32_t texture = 0;
        // Advance, cell height, spacing to the neighbours and line interval.
        float advance = 0.0f;
        float height = 0.0f;
        float gapX = 0.0f;
        float intervalY = 0.0f;
    };
    int32_t GlyphMetric(const InfoPtr& info, wchar_t character, bool log, SGlyphMetric& metric);
    // The entry of the glyph table's first glyph (its cell height ends a line with a line feed); null when none.
    const SFontTextureInfo* FirstGlyphEntry(const InfoPtr& info) const;
    SUnitFactors Factors() const { return SUnitFactors{m_fKW, m_fKH}; }

public:
    // The lines of a text by the layout's line model, for measuring.
    struct SMeasuredLine
    {
        float width = 0.0f;
        float height = 0.0f;
        float interval = 0.0f;
        // The drawn height: the tallest glyph, and with a line feed also the first glyph's entry.
        float drawn = 0.0f;
        // The largest interval of the line's glyphs (the first entry's interval for a line without glyphs).
        float largestInterval = 0.0f;
        int32_t glyphs = 0;
        // The line's characters, its line feed included.
        size_t first = 0;
        size_t end = 0;
        bool endsWithLineFeed = false;
    };
    struct SMeasure
    {
        std::vector<SMeasuredLine> lines;
        float width = 0.0f;
        float height = 0.0f;
    };

protected:
    SMeasure Measure(const InfoPtr& info, const std::wstring& text, int32_t count);
    // Validation with the caller's name, the text in visual order and the working metrics of the render space.
    bool PrepareMeasure(CFont& font, const char* caller, int32_t renderType, const std::wstring& text,
                        std::wstring& ordered);
    // Makes the handle's glyph buffer (its symbol limit of glyphs); false when it cannot be made.
    bool CreateGlyphBuffer(CFont& font);
    // The layout passes of RenderTextPr.
    struct SLayout;
    bool LayoutLines(CFont& font, const InfoPtr& info, const std::wstring& text, const qormath::Rect2<float>& rect,
                     uint32_t flags, SLayout& layout);
    bool FillBuffers(CFont& font, const InfoPtr& info, const qormath::Rect2<float>& rect, bool clip,
                     const qormath::Rect2<float>& clipRect, uint32_t flags, int32_t renderType, SLayout& layout);

    std::map<std::wstring, InfoPtr> m_mapFonts;
    std::list<InfoPtr> m_listFonts;
    SFontLineInfo m_aLines[kFontLines];
    float m_fKoefScaleRasterX = 1.0f;
    float m_fKoefScaleRasterY = 1.0f;
    float m_fKW = 1.0f;
    float m_fKH = 1.0f;
    std::wstring m_sTempLanguage;
};

// Sorts the glyph table by code, keeping the order of equal codes.
void SortSymbols(SFontManagedInfo& info);

} // namespace qorcore
