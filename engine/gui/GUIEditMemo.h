#pragma once
// The multi-line text entry: an edit box (font, styles, caret, XML) whose text lives in a CMemo, shown through a
// window of lines in the Default style's rectangle. Typed characters go in at the cursor (only the font-glyph
// test of the edit box applies), Return starts a new line, Up and Down move between lines, Backspace and Delete
// join lines at their ends. Escape drops the focus; the edit box's five commands are not run. A slider child
// ("Slayder") shows and sets the first visible line. The caret is placed and drawn as the edit box's. Main thread
// only.

#include "gui/GUIEditBox.h"
#include "gui/Memo.h"

namespace qorgame
{

class CGUISlayder;

class CGUIEditMemo : public CGUIEditBox
{
public:
    CGUIEditMemo();
    explicit CGUIEditMemo(CGUIBaseObject* parent);
    // The edit box part, then the model (its font a copy); a copy has no children, so no scroll bar.
    CGUIEditMemo(const CGUIEditMemo& other);
    CGUIEditMemo& operator=(const CGUIEditMemo& other);
    ~CGUIEditMemo() override;

    // The display text = the window's lines; the scroll bar follows the window.
    virtual void UpdateMemo();
    virtual void CorectMemoFirstLine(int32_t line);
    // The model laid out again with the font, the Default rectangle and orientation, keeping its text.
    virtual void ReInitMemo();
    virtual std::wstring GetTextOneLine(bool quote);

    std::wstring GetText() override;
    bool SetText(const wchar_t* text) override;
    bool SetFont(const qorcore::CFont& font) override;
    bool SetOrientationText(ETypeText state, uint32_t value) override;
    void SetFocus(bool focus) override;
    using CGUIEditBox::Load;
    // The file's first "EditMemo" element; false, with "No load xml file %ls", when it does not load.
    bool Load(const wchar_t* file, uint32_t flags) override;
    bool Load(uint32_t flags) override;
    bool UnLoad(uint32_t flags) override;
    bool ReInit() override;
    bool Release(int32_t mode) override;
    int32_t Update(float dt, CMouseCursor* cursor) override;
    bool Render() override;

    CMemo& GetMemo() { return m_Memo; }

protected:
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CGUIEditBox::LoadProperty;
    int32_t HandleKeyboard() override;
    void MoveCursor(MOVE_CURSOR move) override;
    void DeleteChar(bool back) override;
    void AddChar(wchar_t c) override;
    void UpdateCursor(float dt) override;
    bool UpdateEdit(float dt) override;
    void CorectText() override;

    float ScrollBarPoint() const;
    void SetScrollBarPoint(float point);

    CMemo m_Memo;
    CGUISlayder* m_pScrollBar = nullptr;
    CGUIBaseObject* m_pPlus = nullptr;
    CGUIBaseObject* m_pMinus = nullptr;
};

} // namespace qorgame
