#pragma once
// The registry of the engine's bitmap fonts: one shared record per font name, with up to 20 languages whose glyphs
// live in one glyph table. Handles (CFont) are bound to a record by name. Registering a font reads its metric file
// and text layout fills a handle's glyph buffer; neither is part of the engine yet, so those operations report it
// and fail. Everything else of the registry works on the records that exist.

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
    // A valid record exists and has a bound handle; otherwise reported with the caller's name.
    virtual bool IsValidFontPointer(const InfoPtr& info, const char* callerName);

public:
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
    // Fonts leave the registry only with Release: reported, false.
    virtual bool DeleteResourceFont(const std::wstring& fontName);
    virtual bool DeleteLanguageFont(const std::wstring& fontName, const std::wstring& language);
    virtual bool DeleteLanguageFontAll(const std::wstring& language);
    // Binds the handle to a registered font; with flag bit 0 its glyph buffer of `maxSymbols` glyphs is made.
    virtual bool CreateFontW(CFont& font, const std::wstring& fontName, bool dynamic, uint32_t maxSymbols,
                             uint32_t flags);
    // Unbinds the handle; its vertex buffers are left to it.
    virtual bool DeleteFont(CFont& font, int32_t mode);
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
    virtual ~CBaseFontManager();

    const std::wstring& GetTempLanguage() const { return m_sTempLanguage; }
    float GetKW() const { return m_fKW; }
    float GetKH() const { return m_fKH; }
    const std::list<InfoPtr>& GetListFonts() const { return m_listFonts; }

protected:
    // Applies a texture request to both textures of every page of the font.
    void ForEachTexture(const InfoPtr& info, bool load, uint32_t flags);
    bool ReportNotAvailable(const char* operation);

    std::map<std::wstring, InfoPtr> m_mapFonts;
    std::list<InfoPtr> m_listFonts;
    float m_fKoefScaleRasterX = 1.0f;
    float m_fKoefScaleRasterY = 1.0f;
    float m_fKW = 1.0f;
    float m_fKH = 1.0f;
    std::wstring m_sTempLanguage;
};

} // namespace qorcore
