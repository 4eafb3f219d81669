#pragma once
// The rich text box: a widget whose content is an ordered list of blocks (runs of styled text, hard and soft line
// breaks, separators), every one also an owned child of the widget. Each change of content or layout setting lays
// the blocks out into lines: inside the rectangle, with word wrap (a run that overflows is split and a soft line
// break inserted) or word cut (the run is shortened to end in "..."), or in adapt-size mode on a rectangle that
// grows to the content up to a maximum rectangle. A window of lines that fits the height is kept, aligned, drawn
// and scrolled by lines or by percent. An editable box takes focus on a left press inside it, then reads typed
// characters and the editing keys each frame and draws a blinking cursor (GUIRichTextBoxEdit.cpp).
//
// Text handed out is a copy the caller owns. Clone makes a deep copy with blocks of its own. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/GUIBaseObject.h"
#include "gui/GUIMoveCursor.h"
#include "guiext/TextBlockBase.h"
#include "guiext/TextBlockStyle.h"
#include "render/VertexBuffer.h"

namespace qorgame
{

class CGUIRichTextBox : public CGUIBaseObject
{
public:
    static constexpr float kBlinkPeriod = 0.7f;
    static constexpr uint32_t kCursorBytes = 112;
    static constexpr uint32_t kCursorStride = 28;

    explicit CGUIRichTextBox(CGUIBaseObject* parent = nullptr);
    ~CGUIRichTextBox() override;
    CGUIRichTextBox& operator=(const CGUIRichTextBox&) = delete;

    // A new box with the settings, the default style and a deep copy of every block, laid out; the caller owns it.
    virtual CGUIRichTextBox* Clone() const;

    virtual int32_t GetMaxCharsCount() const { return m_iMaxChars; }
    virtual bool GetEditable() const { return m_bEditable; }
    virtual bool GetWordWrap() const { return m_bWordWrap; }
    virtual bool GetWordCut() const { return m_bWordCut; }
    virtual bool GetMultiline() const { return m_bMultiline; }
    virtual bool GetAdaptSize() const { return m_bAdaptSize; }
    virtual void SetMaxCharsCount(int32_t count) { m_iMaxChars = count; }
    virtual void SetEditable(bool editable) { m_bEditable = editable; }
    virtual void SetWordWrap(bool wrap);
    virtual void SetWordCut(bool cut);
    virtual void SetMultiline(bool multiline);
    virtual void SetAdaptSize(bool adapt) { m_bAdaptSize = adapt; }
    virtual qormath::Rect2<float> GetRect() const;
    virtual void SetRect(const qormath::Rect2<float>& rect);
    virtual qormath::Rect2<float> GetMaxRect() const;
    virtual void SetMaxRect(const qormath::Rect2<float>& rect);
    // Every block's text: "\r\n" for a hard line break, nothing for a soft one.
    virtual std::wstring GetText() const;
    virtual std::wstring GetTextRep() const { return GetText(); }
    virtual int32_t GetTextLenght() const;
    virtual void SetText(float value);
    virtual void SetText(int32_t value);
    virtual void SetText(const wchar_t* text);
    virtual float GetAplha() const { return m_fBoxAlpha; }

    const CBaseTextBlockStyle& GetDefStyle() const { return m_DefStyle; }
    void SetDefStyle(const CBaseTextBlockStyle& style) { m_DefStyle = style; }
    uint32_t GetTextOrientation() const { return m_dwOrientation; }
    void SetOrientation(uint32_t flags)
    {
        m_dwOrientation = flags;
        m_iLaidOutBlocks = -1;
    }
    void AddOrientation(uint32_t flags)
    {
        m_dwOrientation |= flags;
        m_iLaidOutBlocks = -1;
    }
    qormath::Rect2<float> GetTextRect() const { return m_TextRect; }

    // Content. The text forms split at each "\r\n"; every non-empty segment becomes a block; they return the last
    // block made (null when none).
    CInlineElement* AppendText(const wchar_t* text, const CBaseTextBlockStyle& style);
    CInlineElement* AppendText(const wchar_t* text);
    CInlineElement* AppendSeparator(const wchar_t* text, const CBaseTextBlockStyle& style);
    CInlineElement* AppendNewLine();
    CInlineElement* InsertNewLine(int32_t index);
    // The segments go in order from the index on, a hard line break after each when the text held "\r\n".
    CInlineElement* InsertText(int32_t index, const wchar_t* text, const CBaseTextBlockStyle& style);
    CInlineElement* InsertSeparator(int32_t index, const wchar_t* text, const CBaseTextBlockStyle& style);
    bool DeleteBlock(int32_t index, bool relayout);
    bool DeleteBlock(CInlineElement* block, bool relayout);
    void Clear();
    CInlineElement* GetBlock(int32_t index) const;
    int32_t GetBlocksCount() const { return static_cast<int32_t>(m_Blocks.size()); }
    int32_t GetLinesCount() const { return static_cast<int32_t>(m_Lines.size()); }
    int32_t GetVisibleLinesCount() const { return m_iLastLine - m_iFirstLine + 1; }
    int32_t GetFirstVisibleLine() const { return m_iFirstLine; }
    int32_t GetLastVisibleLine() const { return m_iLastLine; }
    // The index of the first block of a line; -1 out of range.
    int32_t GetLineStart(int32_t line) const;
    void SetOnClickBlocks(InlineCallback callback);
    CGUIBaseObject* GetParent() { return m_pParent; }

    // The text of lines from..to into out. False, logged, when to < from or from < 0; an empty text without lines.
    bool GetTextFromLines(int32_t from, int32_t to, std::wstring& out) const;

    int32_t Scroll(int32_t lines, bool up, bool enable);
    int32_t Scroll(int32_t percent);
    int32_t ScrollUp();
    int32_t ScrollDown();
    int32_t GetScrollPercent() const;
    bool CanScroll() const;
    qormath::Rect2<float> Measure();
    void CorrectVisibleLines();
    void RefreshLinesPos();
    void RefreshAlign();

    // Editing and the cursor.
    int32_t GetCursorPos() const { return m_iCursorPos; }
    void SetCursorPos(int32_t position);
    void SetFocusedBlock(int32_t index);
    int32_t GetCursorBlock() const { return m_iCursorBlock; }
    int32_t GetCursorPositions() const { return m_iPositions; }
    bool GetCursorShown() const { return m_bShown; }
    bool GetHovered() const { return m_bHovered; }
    // The four vertices (x, y, z, r, g, b, a) of the cursor quad.
    const float* GetCursorVertices() const { return m_Vertices; }

    bool Render() override;
    int32_t Update(float dt, CMouseCursor* cursor) override;
    bool ReInit() override;
    bool Release(int32_t) override { return true; }
    void SetAlpha(float alpha) override;
    void UpdateTempMatrix() override;
    void SetFocus(bool focus) override;
    using CGUIBaseObject::Load;
    bool Load(const wchar_t* file, uint32_t flags) override;
    using CGUIBaseObject::LoadProperty;
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;

protected:
    CGUIRichTextBox(const CGUIRichTextBox& other);

    CInlineElement* AppendBlock(std::unique_ptr<CInlineElement> block, bool relayout);
    CInlineElement* InsertBlock(int32_t index, std::unique_ptr<CInlineElement> block, bool relayout);
    CInlineElement* AppendNewLine(bool relayout);
    static void ParseNewLines(const wchar_t* text, std::vector<std::pair<const wchar_t*, size_t>>& segments);
    float GetFullHeight() const;

    void UpdateInput(float dt, CMouseCursor* cursor);
    void ProcessKeyS(int state);
    void InsertSymbol(wchar_t c);
    void DeleteChar(bool backspace);
    void MoveCursor(MOVE_CURSOR type);
    void RefreshCursor();
    CInlineElement* InsertDefTextBlockToCurrentPos();
    // Enter: a hard line break at the cursor, or null (nothing inserted, nothing left behind) when the cursor is
    // not inside an editable run.
    CInlineElement* InsertNewLineAtCursor();
    void UpdateCursor(float dt);
    bool RenderCursor();

private:
    // Gives a block its place among the children, its holder and the box's text matrices.
    CInlineElement* Adopt(std::unique_ptr<CInlineElement> block);
    // Takes a block out of the child list (and the name map); the block is deleted.
    bool RemoveChildBlock(CInlineElement* block);
    // Lays the blocks out from the start of a line on (the lines before it stay as they are).
    void WrapPass(int32_t fromLine);
    // The layout after one block was appended to a laid-out box: only the paragraph the block joins is laid out
    // again, with the same result as a whole layout. False (nothing done) when the box must be laid out whole.
    bool AppendLayout();
    void AdaptSizePass();
    // The horizontal alignment of the lines from one on.
    void AlignLines(int32_t fromLine);
    void SetAlignTop();
    void SetAlignBottom();
    void SetAlignVCenter();
    float LineHeight(int32_t line) const;
    // The blocks [begin, end) of a line.
    std::pair<int32_t, int32_t> LineBlocks(int32_t line) const;
    CTextBlockBase* TextRun(int32_t index) const;
    int32_t PositionsBefore(int32_t block) const;
    int32_t CursorOffset() const;
    void LookUpCursorIds();

    CBaseTextBlockStyle m_DefStyle;
    qormath::Rect2<float> m_Rect;
    qormath::Rect2<float> m_TextRect;
    qormath::Rect2<float> m_MaxRect;
    bool m_bMultiline = false;
    bool m_bWordWrap = false;
    bool m_bWordCut = false;
    bool m_bAdaptSize = false;
    bool m_bEditable = true;
    float m_fBoxAlpha = 1.0f;
    std::vector<int32_t> m_Lines;
    // Where the wrap pass started each line (its running height and depth there), the top it gave each block, and
    // the block count when it last ended with nothing changed since but appends (-1: lay out whole next time).
    struct SLineStart
    {
        float y = 0.0f;
        float depth = 0.0f;
    };
    std::vector<SLineStart> m_LineStarts;
    std::vector<float> m_WrapTops;
    int32_t m_iLaidOutBlocks = -1;
    std::vector<CInlineElement*> m_Blocks;
    int32_t m_iFirstLine = 0;
    int32_t m_iLastLine = 0;
    uint32_t m_dwOrientation = 0;

    qormath::Rect2<float> m_CursorShape;
    uint32_t m_dwShownColor = 0xFFFFFFFF;
    uint32_t m_dwHiddenColor = 0x00000000;
    float m_fBlinkPeriod = kBlinkPeriod;
    float m_Vertices[28] = {};
    qorcore::CVertexBuffer m_CursorBuffer;
    int32_t m_iRenderSettings = -1;
    int32_t m_iDeclaration = -1;
    int32_t m_iCursorBlock = -1;
    int32_t m_iCursorPos = 0;
    int32_t m_iCursorLine = 0;
    int32_t m_iPositions = 0;
    bool m_bRefreshGeometry = true;
    bool m_bRefreshColor = true;
    float m_fBlinkTimer = 0.0f;
    bool m_bShown = false;
    bool m_bHovered = false;
    int32_t m_iMaxChars = 0xFFFFF;
};

} // namespace qorgame
