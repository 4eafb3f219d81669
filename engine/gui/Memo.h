#pragma once
// The text model of the multi-line memo: the text as paragraphs (ended by line breaks), laid out into lines that
// fit the model rectangle's width, one line holding the cursor, shown through a window of consecutive lines.
// Lines are made of runs: kind 0 a word, kind 1 the spaces between words, each with its text, length in cursor
// positions and width measured with the model's font. Every edit changes the text at the cursor and lays the
// paragraphs out again (a word moves to the next line when it no longer fits; a word longer than a line is cut);
// a line that continues on the next has break kind 1, a line ended by a line break kind 2, the last line 0.
// The window shows as many lines as the rectangle's height holds; with scrolling not allowed the text never grows
// past that count. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Rect2.h"
#include "font/Font.h"

namespace qorgame
{

enum MOVE_CURSOR : int32_t;

struct SMemoRun
{
    uint32_t kind = 0;
    std::wstring text;
    int32_t cursorOffset = 0;
    int32_t length = 0;
    float width = 0.0f;
};

struct SMemoLine
{
    std::vector<SMemoRun> runs;
    // The run holding the cursor; the run count means the end of the line.
    int32_t cursorRun = 0;
    // 0 plain (the last line), 1 continues on the next line, 2 ends with a line break.
    int32_t breakKind = 0;
    float width = 0.0f;
    float runSpacing = 0.0f;
    bool cursorFlag = false;
    std::wstring text;
    // Where the line starts in the text (paragraphs joined by '\n').
    int32_t start = 0;
};

class CMemo
{
public:
    static constexpr uint32_t kRunWord = 0;
    static constexpr uint32_t kRunSpace = 1;

    CMemo();
    CMemo(const CMemo& other) = default;
    CMemo& operator=(const CMemo& other) = default;
    virtual ~CMemo() = default;

    // Lays the text out into lines again, keeping the cursor where it stands in the text.
    virtual void Reflow();
    // Nothing to do: the layout makes no empty line other than an empty paragraph.
    virtual void RemoveEmptyLines();
    // Cursor line = the first line with the cursor flag; the others lose it.
    virtual void FixCursorLine();
    // Empties the line.
    virtual void ResetLine(SMemoLine& line);
    // A line feed starts a new paragraph; any other character goes in at the cursor, which moves past it.
    virtual void InsertMemoChar(wchar_t c);
    // Backspace removes the character before the cursor (at a paragraph's start: joins it to the one above);
    // Delete the character at the cursor (at a paragraph's end: joins the next one).
    virtual void RemoveChar(bool back);
    // With no lines, one empty line holding the cursor.
    virtual void EnsureCursorLine();
    // The cursor to the point (relative to the rectangle's top-left corner, z up): the line under it, the
    // position after the character under it.
    virtual void SetCursorFromPoint(float x, float y);
    // The caret point relative to the rectangle's top-left corner: x along the line, y the top of the line (0 or
    // below).
    virtual void GetCursorPoint(float& x, float& y);
    virtual void MoveCaret(MOVE_CURSOR move);
    // The text with "\r\n" after each line ended by a line break.
    virtual std::wstring GetMemoText();
    // Paragraphs at "\n", "\r\n" or "\r".
    virtual void SetMemoText(const std::wstring& text);
    // As GetMemoText with a space for each line break; with quote, '"' written as "&quot;".
    virtual std::wstring GetMemoTextOneLine(bool quote);
    virtual void SetMemoFont(const qorcore::CFont& font);
    virtual void SetMemoOrientation(uint32_t orientation);
    virtual void SetMemoRect(const qormath::Rect2<float>& rect);
    // Clears the model and takes the four settings; the window's size follows from the rectangle.
    virtual void InitMemo(const qorcore::CFont& font, const qormath::Rect2<float>& rect, uint32_t orientation,
                          bool scrolling);
    virtual int32_t GetCountLines();
    virtual int32_t GetCountVisibleLines();
    // The lines of the window, each followed by "\n".
    virtual std::wstring GetVisibleText();
    virtual void SetFirstLine(int32_t line);
    virtual int32_t GetFirstLine();
    // No lines, no cursor, no window; the settings stay.
    virtual void ClearMemo();
    // The cursor line lies inside the window.
    virtual bool IsCursorLineVisible();
    virtual void LoadMemoFont(uint32_t flags);
    virtual void UnLoadMemoFont(uint32_t flags);

    // The text render type the measures use.
    void SetRenderType(int32_t type) { m_iRenderType = type; }
    int32_t GetCursorLine() const { return m_iCursorLine; }
    int32_t GetCursor() const { return m_iCursor; }
    const std::vector<SMemoLine>& GetLines() const { return m_Lines; }
    bool GetScrolling() const { return m_bScrolling; }
    float GetLineHeight() const { return m_fLineHeight; }

protected:
    float Width(const std::wstring& text);
    // The lines of one paragraph from its start in the text.
    void WrapParagraph(const std::wstring& paragraph, int32_t start, bool last);
    // The line holding the cursor index (the later line at a wrap, unless the cursor keeps to a line's end).
    int32_t LineOfCursor() const;
    void MarkCursor();
    void KeepCursorInView();
    int32_t LineEnd(size_t line) const;
    void Measure();

    qorcore::CFont m_Font;
    qormath::Rect2<float> m_Rect;
    uint32_t m_dwOrientation = 0;
    std::vector<SMemoLine> m_Lines;
    int32_t m_iCursorLine = -1;
    int32_t m_iVisibleLines = 0;
    int32_t m_iFirstLine = 0;
    bool m_bScrolling = false;
    std::wstring m_sBuffer;

    // The text itself (paragraphs joined by '\n') and the cursor in it.
    std::wstring m_sText;
    int32_t m_iCursor = 0;
    // The cursor stands at the end of its line rather than at the start of the next (after End, or Right into a
    // wrapped line's end).
    bool m_bCursorAtLineEnd = false;
    int32_t m_iRenderType = 0;
    float m_fLineHeight = 0.0f;
};

} // namespace qorgame
