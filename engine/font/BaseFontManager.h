#pragma once
// The registry of the engine's bitmap fonts: one shared record per font name, with up to 20 languages whose glyphs
// live in one glyph table. Handles (CFont) are bound to a record by name. Registering a font reads its metric file
// (font/FontMetricReader.h) and loads its glyph textures through the render system. Text layout fills a handle's
// glyph buffer; it is not part of the engine yet, so RenderText and GetCenterSymbol report it and fail.
// Main thread only.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "core/QorMath.h"
#include "core/Rect2.h"
#include "font/Font.h"
#include "font/FontManagedInfo.h"

namespace qorcore
{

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
    // Adds a copy of the glyph of `sourceCode` under `newCode` (with the language slot given) when the table has
    // the source but not the new code.
    virtual void AddNotExistSymbol(uint16_t newCode, uint16_t sourceCode, const InfoPtr& info, int16_t languageSlot);
    // A valid record exists and has a bound handle; otherwise reported with the caller's name.
    virtual bool IsValidFontPointer(const InfoPtr& info, const char* callerName);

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
    // Lays the text out into the handle's buffers.
    virtual bool RenderText(CFont& font, int32_t renderType, int32_t coordType, const qormath::Rect2<float>& rect,
                            const std::wstring& text, bool clip, const qormath::Rect2<float>& clipRect, uint32_t color,
                            uint32_t effectType, uint32_t effectColor, uint32_t flags);
    virtual bool GetCenterSymbol(CFont& font, int32_t renderType, int32_t unitIn, int32_t unitOut,
                                 const qormath::Rect2<float>& rect, const std::wstring& text, bool clip,
                                 const qormath::Rect2<float>& clipRect, uint32_t flags, int32_t index,
                                 qormath::Vec3<float>& center);
    // The depth of 3D text: a step for every character that is not a line break.
    virtual bool GetTextDepth(CFont& font, const std::wstring& text, float& depth);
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
    // Makes the handle's glyph buffer (its symbol limit of glyphs); false when it cannot be made.
    bool CreateGlyphBuffer(CFont& font);
    bool ReportNotAvailable(const char* operation);

    std::map<std::wstring, InfoPtr> m_mapFonts;
    std::list<InfoPtr> m_listFonts;
    float m_fKoefScaleRasterX = 1.0f;
    float m_fKoefScaleRasterY = 1.0f;
    float m_fKW = 1.0f;
    float m_fKH = 1.0f;
    std::wstring m_sTempLanguage;
};

// Sorts the glyph table by code, keeping the order of equal codes.
void SortSymbols(SFontManagedInfo& info);

} // namespace qorcore
