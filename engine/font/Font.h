#pragma once
// The handle through which widgets and the game use a font: bound to a registered font by the font manager, it
// carries what is particular to this use (scales, spacing, colours, render settings) and the drawing data of the
// last text laid out with it: the glyph vertex buffer (six "XYZTex1" vertices per glyph, grouped by texture page),
// the glyph count and the page ranges. The font manager writes the fields and the render system's text drawing
// reads them, so they are public. Every setter that changes a layout input sets the dirty flag (m_bChange), so
// the next drawing lays the text out again. Main thread only.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Rect2.h"
#include "font/FontManagedInfo.h"
#include "render/VertexBuffer.h"

namespace qorcore
{

class CBaseFontManager;

// One element of a text split for wrapping.
struct SFontSlovo
{
    enum EType : int32_t
    {
        NEW = -1,
        WORD = 0,
        SPACES = 1,
        LINE_FEED = 2,
        // A place where a line may end, printed as nothing when it does ("\n").
        SOFT_BREAK = 3,
        CARRIAGE_RETURN = 4,
        // A word that holds closing punctuation.
        WORD_CLOSING = 5,
        PREFIX = 6,
        // A space that stands for a line feed inside a paragraph.
        REPLACED_LINE_FEED = 7,
    };

    std::wstring m_sText;
    int32_t m_iType = NEW;
    // 0 until measured.
    float m_fWidth = 0.0f;
};

// Wrap modes of InsertPerenos.
constexpr int32_t FONT_WRAP_NONE = 0;
constexpr int32_t FONT_WRAP_KEEP_LINE_FEEDS = 1;
constexpr int32_t FONT_WRAP_JOIN_LINES = 2;
constexpr int32_t FONT_WRAP_JOIN_LINES_KEEP_SENTENCES = 3;
constexpr int32_t FONT_WRAP_CUT_ANYWHERE = 4;
// Fit modes of InsertPerenos and CorrectFontScale.
constexpr int32_t FONT_FIT_NONE = 0;
constexpr int32_t FONT_FIT_SHRINK = 1;
constexpr int32_t FONT_FIT_SHRINK_OR_GROW = 2;

// The glyphs of one texture page in the glyph buffer.
struct SFontTextureRange
{
    int32_t m_iCountPrimitive = 0;
    int32_t m_iStartVertex = 0;
};

// Overrides of one language.
struct SFontLanguageParameters
{
    std::wstring m_sLanguage;
    float m_fScale = 1.0f;
    int32_t m_iIntervalX = 0;
    int32_t m_iIntervalY = 0;
};

class CFont
{
public:
    CFont();
    // A copy of a bound handle is bound to the same font (through its manager's CloneFont) with its own glyph
    // buffer; a copy of an unbound handle is unbound.
    CFont(const CFont& other);
    // Unbinds this handle, then binds it as a copy of the other. Assigning a handle to itself keeps it.
    CFont& operator=(const CFont& other);
    virtual ~CFont();

    // Unbinds the handle (the manager's DeleteFont with the mode), releases its buffers and goes back to the
    // defaults, except for the dynamic flag, the clip rectangle, the render space and the change counter seen.
    void Release(int32_t mode);
    // True when no font record is bound.
    bool Empty() const { return !m_pInfo; }
    // Two handles bound to the same font.
    bool operator==(const CFont& other) const { return m_pInfo == other.m_pInfo; }
    bool operator!=(const CFont& other) const { return m_pInfo != other.m_pInfo; }

    // Forget the laid-out text and ask the manager's LoadFont or UnLoadFont (flag bit 0: the glyph buffer).
    void Load(uint32_t flags);
    void UnLoad(uint32_t flags);
    // The next drawing lays the text out again.
    bool ReInit();
    void ReLoadTexts();

    void SetScaleX(float scale);
    void SetScaleY(float scale);
    void SetScaleRaster(int32_t mode);
    void SetIntervalX(int32_t interval);
    void SetIntervalY(int32_t interval);
    float GetScaleX() const { return m_fScaleX; }
    float GetScaleY() const { return m_fScaleY; }
    int32_t GetScaleRaster() const { return m_iScaleRaster; }
    int32_t GetIntervalX() const { return m_iIntervalX; }
    int32_t GetIntervalY() const { return m_iIntervalY; }

    // Per-language overrides; a scale at or below 0 is kept as 0.01.
    void SetScaleLanguage(const std::wstring& language, float scale);
    void SetIntervalXLanguage(const std::wstring& language, int32_t interval);
    void SetIntervalYLanguage(const std::wstring& language, int32_t interval);
    // 1.0 and 0 for a language without overrides.
    float GetScaleLanguage(const std::wstring& language) const;
    int32_t GetIntervalXLanguage(const std::wstring& language) const;
    int32_t GetIntervalYLanguage(const std::wstring& language) const;
    void DelLanguageParameters(const std::wstring& language);

    void SetRenderSettingsID(int32_t id) { m_iRenderSettingsID = id; }
    void SetEffectRenderSettingsID(int32_t id) { m_iRenderSettingsEffectID = id; }
    void SetShadowRenderSettingsID(int32_t id) { m_iRenderSettingsShadowID = id; }
    void SetEnableRTLWriting(bool enable) { m_bEnableRTLWriting = enable; }
    bool GetEnableRTLWriting() const { return m_bEnableRTLWriting; }
    // The colour (0xAARRGGBB) and its material: Diffuse and Ambient become the colour, the rest stays.
    void SetColorPr(uint32_t color);
    void SetEffectColorPr(uint32_t color);

    // The manager's glyph queries for this handle; false, 0 or empty when unbound.
    bool IsChar(wchar_t character);
    float GetDeltaDepthSymbol();
    uint32_t GetCountSymbols();
    std::wstring GetSymbols();
    uint32_t GetCountTextures();
    uint32_t GetCountSymbolsTexture(uint32_t texture);
    std::wstring GetSymbolsTexture(uint32_t texture);

    // The manager's measuring for this handle (render space, unit kind first); outputs 0 and results 0 when
    // unbound.
    bool GetTextLength(int32_t renderType, int32_t units, const std::wstring& text, int32_t count, float& width,
                       float& height);
    bool GetTextLength(int32_t renderType, int32_t units, const std::wstring& text, float& width, float& height);
    bool GetTextDepth(const std::wstring& text, int32_t count, float& depth);
    bool GetTextDepth(const std::wstring& text, float& depth);
    bool GetCharLength(int32_t renderType, int32_t units, wchar_t character, float& width, float& height);
    int32_t TestTextWidth(int32_t renderType, int32_t units, const std::wstring& text, float width);
    int32_t TestTextHeight(int32_t renderType, int32_t units, const std::wstring& text, float height);
    float GetXChar(int32_t renderType, int32_t unitIn, int32_t unitOut, const std::wstring& text, int32_t index,
                   float boxWidth, uint32_t flags);
    int32_t GetIndexChar(int32_t renderType, int32_t units, const std::wstring& text, float x, float boxWidth,
                         uint32_t flags);
    float GetYLine(int32_t renderType, int32_t unitIn, int32_t unitOut, const std::wstring& text, int32_t line,
                   float boxHeight, uint32_t flags);
    int32_t GetIndexLine(int32_t renderType, int32_t units, const std::wstring& text, float y, float boxHeight,
                         uint32_t flags);
    float GetIntervalX(int32_t renderType, int32_t units, wchar_t character);
    float GetIntervalX(int32_t renderType, int32_t units, wchar_t first, wchar_t second);
    float GetIntervalY(int32_t renderType, int32_t units, wchar_t character);
    float GetHeightFirstChar(int32_t renderType, int32_t units);
    float GetIntervalXFirstChar(int32_t renderType, int32_t units);
    float GetIntervalYFirstChar(int32_t renderType, int32_t units);

    // Wrapping (FontWrap.cpp). The text with line feeds inserted so that its lines fit the box's width (`box.width`),
    // each continuation line starting with `prefix`; with fit mode 1 or 2 the handle's scales change until the
    // wrapped text fits the box. Widths are measured in the render space and unit kind given.
    std::wstring InsertPerenos(int32_t renderType, int32_t units, const std::wstring& text,
                               const qormath::Rect2<float>& box, int32_t wrapMode, const std::wstring& prefix,
                               int32_t fitMode, float minScale, float maxScale);
    // The same without the text's trailing line feeds, into a box 0, 0 to width, 1000.
    std::wstring InsertPerenos(int32_t renderType, int32_t units, const std::wstring& text, float width,
                               int32_t wrapMode, const std::wstring& prefix, int32_t fitMode, float minScale,
                               float maxScale);
    // Sets the handle's scales so that the unwrapped text fits the box (fit mode 1 or 2).
    void CorrectFontScale(int32_t renderType, int32_t units, const std::wstring& text, const qormath::Rect2<float>& box,
                          int32_t fitMode, float minScale, float maxScale);
    // The text split into measured words, spaces, line breaks and places where a line may end.
    std::list<std::shared_ptr<SFontSlovo>> FindSlovaPr(const std::wstring& text, int32_t renderType, int32_t units);

protected:
    std::wstring InsertPerenosPr(int32_t renderType, int32_t units, const std::wstring& text,
                                 const qormath::Rect2<float>& box, int32_t wrapMode, const std::wstring& prefix,
                                 int32_t fitMode, float minScale, float maxScale);
    // Wrapping without fitting.
    std::wstring InsertPerenosPr(int32_t renderType, int32_t units, const std::wstring& text,
                                 const qormath::Rect2<float>& box, int32_t wrapMode, const std::wstring& prefix);

public:
    std::wstring m_sFontName;
    std::shared_ptr<SFontManagedInfo> m_pInfo;
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    float m_fKoef = 1.0f;
    int32_t m_iIntervalX = 1;
    int32_t m_iIntervalY = 1;
    CVertexBuffer m_VertexBuffer;
    // The glyph outlines ("XYZ" vertices, six per glyph), present only while the glyph-rectangle switch is on.
    std::shared_ptr<CVertexBuffer> m_pVertexBufferRect;
    bool m_bDynamic = false;
    int32_t m_iMaxSymbols = 0;
    int32_t m_iCountDrawSymbols = 0;
    float m_fMaxHeight = 0.0f;
    CBaseFontManager* m_pManager = nullptr;
    qormath::Rect2<float> m_rtText;
    qormath::Rect2<float> m_rtClip;
    std::wstring m_sText;
    uint32_t m_dwColor = 0xFFFFFFFFu;
    uint32_t m_dwColorEffect = 0xFFFFFFFFu;
    uint32_t m_dwTypeEffect = 0;
    uint32_t m_dwFlags = 0;
    int32_t m_iTypeRender = 0;
    bool m_bClip = false;
    SColorMaterial m_Material;
    SColorMaterial m_MaterialEffect;
    int32_t m_iRenderSettingsID = -1;
    int32_t m_iRenderSettingsEffectID = -1;
    int32_t m_iRenderSettingsShadowID = -1;
    // The next drawing lays the text out again.
    bool m_bChange = true;
    int32_t m_iScaleRaster = 1;
    bool m_bEnableRTLWriting = false;
    int32_t m_iChangeCounter = 0;
    // One range per texture page of the font.
    std::vector<SFontTextureRange> m_vTextureRanges;
    std::vector<SFontLanguageParameters> m_vLanguageParameters;
    // The first vertex of each character's quad in the glyph buffer, by the character's index in the text of the
    // last layout; -1 for a character that draws nothing (a line break, a missing or clipped glyph, no room).
    std::vector<int32_t> m_vCharQuads;

private:
    SFontLanguageParameters* FindLanguage(const std::wstring& language);
    const SFontLanguageParameters* FindLanguage(const std::wstring& language) const;
};

} // namespace qorcore
