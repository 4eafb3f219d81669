#pragma once
// The push button: a background widget with a caption. The caption has a font, a text style and a rectangle per
// visual state (Default, Active, Down, Disable, Focus; a state without its own takes the Default's), read from the
// "Property" element's "Font" and "Text" (each with optional state children) or measured from the models named
// after the load name ("_tdef_T"/"_tdef_t", "_tsel_...", "_tdown_...", "_tdis_...", "_tfoc_..."). The caption is laid
// out (wrapped or scaled to fit) once per change, at the next draw, and drawn over the skin. Every style and font
// setter makes the next draw use the change. Main thread only.

#include <memory>
#include <string>

#include "gui/GUIBackground.h"
#include "gui/InitInfoText.h"

namespace qorcore
{
class CFont;
class CBaseRenderSystem;
} // namespace qorcore

namespace qorgame
{

enum ETypeText : int32_t
{
    TYPE_TEXT_DEFAULT = 0,
    TYPE_TEXT_ACTIVE = 1,
    TYPE_TEXT_DOWN = 2,
    TYPE_TEXT_DISABLE = 3,
    TYPE_TEXT_FOCUS = 4,
};

// What one state draws: the font and style in force (not owned), the text to draw (the caption or the state's
// wrapped text), an overriding rectangle (null: the style's) and the font scale the layout found.
struct SButtonRenderInfo
{
    qorcore::CFont* pFont = nullptr;
    SInitInfoText* pStyle = nullptr;
    const std::wstring* pText = nullptr;
    qormath::Rect2<float>* pRect = nullptr;
    float fScaleX = 1.0f;
    float fScaleY = 1.0f;
};

class CGUIButton : public CGUIBackground
{
public:
    static constexpr int kCountStates = 5;

    CGUIButton();
    explicit CGUIButton(CGUIBaseObject* parent);
    ~CGUIButton() override;

    // The state's font becomes a copy of the given one.
    virtual bool SetFont(ETypeText state, const qorcore::CFont& font);
    // The state's style (made from the Default's when missing) takes the value.
    virtual bool SetEffectText(ETypeText state, uint32_t effect);
    virtual bool SetColorText(ETypeText state, uint32_t color);
    virtual bool SetColorEffectText(ETypeText state, uint32_t color);
    virtual bool SetOrientationText(ETypeText state, uint32_t orientation);
    virtual bool SetEraseRect(ETypeText state, bool erase);
    // The state's value, else the Default's, else 0.
    virtual uint32_t GetEffectText(ETypeText state);
    virtual uint32_t GetColorText(ETypeText state);
    virtual uint32_t GetColorEffectText(ETypeText state);
    virtual uint32_t GetOrientationText(ETypeText state);
    virtual bool GetEraseRect(ETypeText state);
    // The state's font, else the Default's; null without either.
    virtual qorcore::CFont* GetFont(ETypeText state);
    // The state's rectangle, else its style's, else the Default style's, in the coordinate type and mode.
    virtual qormath::Rect2<float> GetTextRect(int32_t coordType, ETypeText state, int32_t mode);
    virtual std::wstring GetText();
    // The caption; laid out at the next draw.
    virtual bool SetText(const wchar_t* text);

    using CGUIBackground::Load;
    bool Load(uint32_t flags) override;
    bool UnLoad(uint32_t flags) override;
    // The file's first "Button" element; false, with "No load xml file %ls", when the file does not load.
    bool Load(const wchar_t* file, uint32_t flags) override;
    // The skin and children, then the caption of the state.
    bool Render() override;
    bool ReInit() override;
    bool Release(int32_t mode) override;
    void ReLoadTexts() override;

    const SButtonRenderInfo* GetRenderInfo(ETypeText state) const { return m_pRenderInfo[state].get(); }

    // The cloning factory builds its copies with these.
    friend class QORFactory;

protected:
    // Copies take deep copies of the fonts, styles, wrapped texts and rectangles.
    CGUIButton(const CGUIButton& other);
    CGUIButton& operator=(const CGUIButton& other);

    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CGUIBackground::LoadProperty;
    void KorectOpornPoint(const Vec3f& v, CGUIBaseObject* parent) override;
    using CGUIBackground::KorectOpornPoint;

    // Rebuilds the render entries when asked to.
    virtual void UpdateRenderInfo();
    // Lays the caption out for each state when asked to.
    virtual void UpdateTextInfo();

    // The style of the state, made from the Default's (or a new one) when missing.
    SInitInfoText& StyleFor(ETypeText state);
    void FreeStates();
    // The model of a state's caption rectangle: the load name with the state's first suffix when the trigger file
    // holds it, else with the second; empty without a load name.
    std::wstring StateModel(int state);
    bool BindTransform(qorcore::CBaseRenderSystem* renderSystem);

    std::unique_ptr<qorcore::CFont> m_pFonts[kCountStates];
    std::unique_ptr<SInitInfoText> m_pStyles[kCountStates];
    std::unique_ptr<std::wstring> m_pTextPerenos[kCountStates];
    std::unique_ptr<SButtonRenderInfo> m_pRenderInfo[kCountStates];
    std::unique_ptr<qormath::Rect2<float>> m_pRects[kCountStates];
    bool m_bUpdateRenderInfo = false;
    bool m_bUpdateTextInfo = false;
    std::wstring m_sText;
    SInitInfoKeyText m_KeyText;
};

} // namespace qorgame
