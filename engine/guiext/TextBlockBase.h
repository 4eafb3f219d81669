#pragma once
// The blocks of a rich text box that hold text: the run (CTextBlockBase, one cursor position a character, merged
// with a neighbour of the same style, split for word wrap, shortened with "..." for word cut, edited a character
// at a time), and the three special blocks derived from it: the hard line break (CNewLineBlock, "\r\n"), the soft
// line break that word wrap inserts (CReturnCaretBlock, no text) and the separator (CSplitterBlock, text that is
// never edited, merged or split). Every metric comes from the style's default font; without one a run measures
// as zero, gives its left edge for every cursor position, is never cut and draws nothing. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "gui/InitInfoText.h"
#include "guiext/InlineElement.h"
#include "guiext/TextBlockStyle.h"

namespace qorgame
{

class CTextBlockBase : public CInlineElement
{
public:
    CTextBlockBase();
    // Editable, not selectable, the style copied with its own fonts.
    CTextBlockBase(const wchar_t* text, const CBaseTextBlockStyle& style);
    CTextBlockBase(const CTextBlockBase& other);
    CTextBlockBase& operator=(const CTextBlockBase& other);
    ~CTextBlockBase() override = default;

    CInlineElement* CloneElement() const override { return new CTextBlockBase(*this); }

    const CBaseTextBlockStyle& GetStyle() const { return m_Style; }
    void SetStyle(const CBaseTextBlockStyle& style) { m_Style = style; }
    uint32_t GetOrientationText() const { return m_TextStyle.m_dwOrientation; }
    bool SetOrientationText(uint32_t value);
    bool GetEraseRect() const { return m_TextStyle.m_bEraseRect; }
    bool SetEraseRect(bool value);
    uint32_t GetEffectText() const { return m_TextStyle.m_dwEffect; }
    bool SetEffectText(uint32_t value);
    uint32_t GetColorText() const { return m_TextStyle.m_dwColor; }
    bool SetColorText(uint32_t value);
    uint32_t GetColorEffectText() const { return m_TextStyle.m_dwColorEffect; }
    bool SetColorEffectText(uint32_t value);

    std::wstring GetText() const override { return m_sText; }
    const std::wstring& GetTextStr() const override { return m_sText; }
    int32_t GetTextLength() const override { return static_cast<int32_t>(m_sText.size()); }
    int32_t GetMaxCursorPos() const override { return static_cast<int32_t>(m_sText.size()); }
    void SetText(const std::wstring& text) { m_sText = text; }
    float GetDepth() override;
    Vec3f GetCursorCoords(int32_t position) override;
    float GetHeightMain() override;
    void SetTopMain(float y) override;
    qormath::Rect2<float> Measure(float depth) override;

    // Inserts at the position clamped into [0, length].
    virtual void InsertChar(wchar_t c, int32_t position);
    // With backspace the character before the clamped position, else the one at it; nothing at the ends.
    virtual void DeleteCharCallback(int32_t position, bool backspace);
    using CInlineElement::DeleteCharCallback;
    virtual bool SameStyle(CTextBlockBase* other);
    // Appends the other run's text when SameStyle; the other keeps its text.
    virtual bool Concat(CTextBlockBase* other);
    // Splits where the width limit falls (after the last space that fits, else at the first character that does
    // not fit): see CutAt. Null without a font.
    virtual std::unique_ptr<CTextBlockBase> Cut(float limit, bool ellipsis);
    // Without ellipsis a new run of the characters from the position on (the caller owns it), this run keeping the
    // first ones; with ellipsis the run is cut there and ends in "...", and null comes back. Null, only re-measured,
    // for a position outside [0, length).
    virtual std::unique_ptr<CTextBlockBase> CutAt(int32_t position, bool ellipsis);
    // Where Cut would cut for the limit; -1 without a font.
    int32_t FindCutPosition(float limit);

    int32_t Update(float dt, CMouseCursor* cursor) override;
    bool Render() override;
    using CGUIBaseObject::LoadProperty;
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;

protected:
    // The default font with a manager, or null.
    qorcore::CFont* MeasureFont() const;

    CBaseTextBlockStyle m_Style;
    SInitInfoText m_TextStyle;
    std::wstring m_sText;
};

// A hard line break: one cursor position, "\r\n" as text, zero size, draws nothing, never edited.
class CNewLineBlock : public CTextBlockBase
{
public:
    CNewLineBlock();
    CInlineElement* CloneElement() const override { return new CNewLineBlock(*this); }
    std::wstring GetText() const override { return L"\r\n"; }
    int32_t GetTextLength() const override { return 1; }
    int32_t GetMaxCursorPos() const override { return 1; }
    float GetDepth() override { return 0.0f; }
    Vec3f GetCursorCoords(int32_t) override { return Vec3f(m_Rect.left, 0.0f, m_Rect.top); }
    float GetHeightMain() override { return 0.0f; }
    qormath::Rect2<float> Measure(float depth) override;
    void InsertChar(wchar_t, int32_t) override {}
    void DeleteCharCallback(int32_t, bool) override {}
    bool SameStyle(CTextBlockBase*) override { return false; }
    bool Concat(CTextBlockBase*) override { return false; }
    std::unique_ptr<CTextBlockBase> Cut(float, bool) override { return nullptr; }
    std::unique_ptr<CTextBlockBase> CutAt(int32_t, bool) override { return nullptr; }
    bool Render() override { return true; }
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
};

// A soft line break made by word wrap: one cursor position, no text.
class CReturnCaretBlock : public CNewLineBlock
{
public:
    CReturnCaretBlock();
    CInlineElement* CloneElement() const override { return new CReturnCaretBlock(*this); }
    std::wstring GetText() const override { return L""; }
};

// A separator: its text drawn as a run, one cursor position, never edited, merged or wrapped.
class CSplitterBlock : public CTextBlockBase
{
public:
    CSplitterBlock();
    CSplitterBlock(const wchar_t* text, const CBaseTextBlockStyle& style);
    CInlineElement* CloneElement() const override { return new CSplitterBlock(*this); }
    int32_t GetMaxCursorPos() const override { return 1; }
    Vec3f GetCursorCoords(int32_t) override { return Vec3f(m_Rect.right, 0.0f, m_Rect.top); }
    void SetSelectable(bool) override {}
    void SetEditable(bool) override {}
    void InsertChar(wchar_t, int32_t) override {}
    void DeleteCharCallback(int32_t, bool) override {}
    bool SameStyle(CTextBlockBase*) override { return false; }
    bool Concat(CTextBlockBase*) override { return false; }
    std::unique_ptr<CTextBlockBase> Cut(float, bool) override { return nullptr; }
};

} // namespace qorgame
