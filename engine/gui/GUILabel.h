#pragma once
// The GUI's static text: a widget that draws one text with its own font into a rectangle, with the alignment,
// colours, effect, wrapping and automatic scaling of a text style record. The text comes from the XML ("Text" with
// "Value") or from the text manager by group and key ("KeyText", "NameText"), and a keyed text is fetched again on
// ReLoadTexts after a language change. A rectangle left out (or all zero) is measured from the trigger, else from
// the model named after the load name with "_T" (else "_t") in the default trigger file. Every font and text call
// uses the widget's text render type and the interface's 3D units. Main thread only.

#include <string>

#include "core/Color.h"
#include "font/Font.h"
#include "gui/GUIBaseObject.h"
#include "gui/InitInfoText.h"

namespace qorcore
{
class CBaseRenderSystem;
}

namespace qorgame
{

class CGUILabel : public CGUIBaseObject
{
public:
    CGUILabel();
    explicit CGUILabel(CGUIBaseObject* parent);
    // The base widget and every field; the font is bound as a copy of the source's.
    CGUILabel(const CGUILabel& other);
    CGUILabel& operator=(const CGUILabel& other);
    ~CGUILabel() override;

protected:
    // The base widget's XML ("Init base class." when it fails), then "Font" and "Text" (see the file comment).
    // False, with "Load label property.", for a null element.
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CGUIBaseObject::LoadProperty;
    void KorectOpornPoint(const Vec3f& v, CGUIBaseObject* parent) override;

public:
    using CGUIBaseObject::KorectOpornPoint;
    using CGUIBaseObject::Load;
    // The font's, then the base widget's.
    bool Load(uint32_t flags) override;
    bool UnLoad(uint32_t flags) override;
    // The file's first "Label" element; false, with "No load xml file %ls", when the file does not load.
    bool Load(const wchar_t* file, uint32_t flags) override;
    // The text (or its wrapped form) into the rectangle; nothing while hidden. False, with "Null memory\n", without
    // a render system; a failed drawing logs "Draw default text." and answers true.
    bool Render() override;
    // As Render, with only the first count characters (a negative count: all).
    virtual bool RenderSymbols(int32_t count);
    // One character of the laid-out text, hidden or not.
    virtual bool RenderSymbol(int32_t index);
    bool ReInit() override;
    bool Release(int32_t mode) override;
    // The children's, then the keyed text fetched again.
    void ReLoadTexts() override;
    // The text rectangle in the coordinate type and transform mode.
    qormath::Rect2<float> GetRectRender(int32_t coordType, int32_t mode) override;

    // The font's automatic scale for the text and rectangle (scale modes 1 and 2 only).
    virtual void CorrectFontScale();
    // The label's font becomes a copy of the given one.
    virtual bool SetFont(const qorcore::CFont& font);
    virtual bool SetEffectText(uint32_t effect);
    // Each component clamped to [0, 1], then scaled to a byte: 1.0 and above give 255.
    virtual bool SetColorText(const SRGBColor& color);
    virtual bool SetColorText(uint32_t color);
    virtual bool SetColorEffectText(const SRGBColor& color);
    virtual bool SetColorEffectText(uint32_t color);
    virtual bool SetOrientationText(uint32_t orientation);
    virtual bool SetEraseRect(bool erase);
    // Wrap type; a type other than 0 takes the string (when given) and wraps the text again.
    virtual bool SetPerenos(int32_t type, const wchar_t* text);
    virtual uint32_t GetEffectText();
    virtual uint32_t GetColorText();
    virtual uint32_t GetColorEffectText();
    virtual uint32_t GetOrientationText();
    virtual bool GetEraseRect();
    virtual int32_t GetTypePerenos();
    virtual bool SetTextScale(int32_t mode, float maxScale, float minScale);
    virtual bool SetTextScale(int32_t mode, float maxScale);
    virtual std::wstring GetText();
    // The wrapped text while wrapping, else the text.
    virtual std::wstring GetTextPerenos();
    virtual bool SetText(float value);
    virtual bool SetText(int32_t value);
    // The text, then the layout (wrapping, or the automatic scale).
    virtual bool SetText(const wchar_t* text);
    virtual bool GetTextLenght(int32_t coordType, float& width, float& height);
    virtual bool GetTextLenght(int32_t renderType, int32_t coordType, float& width, float& height);
    virtual qormath::Rect2<float> GetTextRect(int32_t coordType, int32_t mode);
    virtual bool SetTextRect(const qormath::Rect2<float>& rect);
    virtual Vec3f GetCenter(int32_t coordType, int32_t mode);
    qorcore::CFont& GetFont() { return m_Font; }
    const SInitInfoText& GetInfoText() const { return m_InfoText; }
    const SInitInfoKeyText& GetKeyText() const { return m_KeyText; }

protected:
    // The text drawn: the wrapped form while wrapping.
    const std::wstring& Shown() const { return m_InfoText.m_iPerenos != 0 ? m_sTextPerenos : m_sText; }
    void Wrap();
    void Layout();
    // Binds the world transform of the text; false without a render system.
    bool BindTransform(qorcore::CBaseRenderSystem* renderSystem);
    void MeasureRect(uint32_t flags);

    qorcore::CFont m_Font;
    SInitInfoText m_InfoText;
    std::wstring m_sText;
    std::wstring m_sTextPerenos;
    SInitInfoKeyText m_KeyText;
};

// A colour record as an ARGB word, each component clamped to [0, 1] first.
uint32_t ColorToArgb(const SRGBColor& color);

} // namespace qorgame
