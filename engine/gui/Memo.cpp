#include "gui/Memo.h"

#include <cmath>

#include "font/BaseFontManager.h"
#include "gui/GUIEditBox.h"
#include "objects/BaseGeometryObject.h"

namespace qorgame
{

namespace
{

bool IsSpace(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

} // namespace

CMemo::CMemo()
{
    m_sBuffer.reserve(500);
}

float CMemo::Width(const std::wstring& text)
{
    float width = 0.0f, height = 0.0f;
    if (m_Font.m_pManager != nullptr && !text.empty())
    {
        m_Font.m_pManager->GetTextLength(m_Font, m_iRenderType, kCoordUnits3D, text, width, height);
    }
    return width;
}

void CMemo::Measure()
{
    m_fLineHeight = 0.0f;
    m_iVisibleLines = 0;
    if (m_Font.m_pManager == nullptr)
    {
        return;
    }
    const std::wstring symbols = m_Font.GetSymbols();
    const std::wstring one = symbols.empty() ? std::wstring(L"a") : symbols.substr(0, 1);
    float w = 0.0f, h1 = 0.0f, h2 = 0.0f;
    m_Font.m_pManager->GetTextLength(m_Font, m_iRenderType, kCoordUnits3D, one, w, h1);
    m_Font.m_pManager->GetTextLength(m_Font, m_iRenderType, kCoordUnits3D, one + L"\n" + one, w, h2);
    // The distance from one line to the next, else one line's height.
    m_fLineHeight = h2 - h1 > 0.0f ? h2 - h1 : h1;
    if (m_fLineHeight > 0.0f)
    {
        const float count = std::fabs(m_Rect.height) / m_fLineHeight;
        m_iVisibleLines = count < 1.0e6f ? static_cast<int32_t>(count) : 1000000;
    }
}

void CMemo::InitMemo(const qorcore::CFont& font, const qormath::Rect2<float>& rect, uint32_t orientation,
                     bool scrolling)
{
    ClearMemo();
    if (m_Font != font || m_Font.Empty() != font.Empty())
    {
        m_Font = font;
    }
    m_Rect = rect;
    m_Rect.width = std::fabs(rect.right - rect.left);
    m_Rect.height = std::fabs(rect.top - rect.bottom);
    m_dwOrientation = orientation;
    m_bScrolling = scrolling;
    Measure();
}

void CMemo::ClearMemo()
{
    m_Lines.clear();
    m_sText.clear();
    m_iCursor = 0;
    m_bCursorAtLineEnd = false;
    m_iCursorLine = -1;
    m_iFirstLine = 0;
}

void CMemo::SetMemoFont(const qorcore::CFont& font)
{
    const std::wstring text = GetMemoText();
    InitMemo(font, m_Rect, m_dwOrientation, m_bScrolling);
    SetMemoText(text);
}

void CMemo::SetMemoRect(const qormath::Rect2<float>& rect)
{
    const std::wstring text = GetMemoText();
    InitMemo(m_Font, rect, m_dwOrientation, m_bScrolling);
    SetMemoText(text);
}

void CMemo::SetMemoOrientation(uint32_t orientation)
{
    m_dwOrientation = orientation;
}

void CMemo::LoadMemoFont(uint32_t flags)
{
    if (m_Font.m_pManager != nullptr)
    {
        m_Font.Load(flags);
    }
}

void CMemo::UnLoadMemoFont(uint32_t flags)
{
    if (m_Font.m_pManager != nullptr)
    {
        m_Font.UnLoad(flags);
    }
}

void CMemo::ResetLine(SMemoLine& line)
{
    line.runs.clear();
    line.runs.reserve(20);
    line.cursorFlag = false;
    line.breakKind = 0;
    line.width = 0.0f;
    line.cursorRun = 0;
    line.runSpacing = std::round(static_cast<float>(m_Font.GetIntervalX()));
    line.text.clear();
    line.start = 0;
}

void CMemo::WrapParagraph(const std::wstring& paragraph, int32_t start, bool last)
{
    // The paragraph as runs of words and of spaces.
    std::vector<SMemoRun> runs;
    for (size_t i = 0; i < paragraph.size();)
    {
        SMemoRun run;
        run.kind = IsSpace(paragraph[i]) ? kRunSpace : kRunWord;
        size_t j = i;
        while (j < paragraph.size() && (IsSpace(paragraph[j]) ? kRunSpace : kRunWord) == run.kind)
        {
            ++j;
        }
        run.text = paragraph.substr(i, j - i);
        runs.push_back(std::move(run));
        i = j;
    }
    const float room = m_Rect.width;
    SMemoLine line;
    ResetLine(line);
    line.start = start;
    int32_t position = start;
    auto finish = [&](int32_t breakKind)
    {
        line.breakKind = breakKind;
        line.width = Width(line.text);
        m_Lines.push_back(line);
        ResetLine(line);
        line.start = position;
    };
    for (SMemoRun& run : runs)
    {
        std::wstring rest = run.text;
        while (!rest.empty())
        {
            const std::wstring joined = line.text + rest;
            // Spaces stay at the end of the line they follow; a word that does not fit starts the next line.
            if (run.kind == kRunSpace || Width(joined) <= room)
            {
                line.text += rest;
                position += static_cast<int32_t>(rest.size());
                rest.clear();
                break;
            }
            if (!line.text.empty())
            {
                finish(1);
                continue;
            }
            // A word longer than a whole line: as many characters as fit (at least one).
            size_t fit = 1;
            while (fit < rest.size() && Width(rest.substr(0, fit + 1)) <= room)
            {
                ++fit;
            }
            line.text = rest.substr(0, fit);
            position += static_cast<int32_t>(fit);
            rest.erase(0, fit);
            if (!rest.empty())
            {
                finish(1);
            }
        }
    }
    finish(last ? 0 : 2);
}

void CMemo::Reflow()
{
    m_Lines.clear();
    int32_t start = 0;
    size_t from = 0;
    for (;;)
    {
        const size_t end = m_sText.find(L'\n', from);
        const bool last = end == std::wstring::npos;
        const std::wstring paragraph = m_sText.substr(from, last ? std::wstring::npos : end - from);
        WrapParagraph(paragraph, start, last);
        if (last)
        {
            break;
        }
        start = static_cast<int32_t>(end + 1);
        from = end + 1;
    }
    // Runs of each line, with their measures.
    for (SMemoLine& line : m_Lines)
    {
        for (size_t i = 0; i < line.text.size();)
        {
            SMemoRun run;
            run.kind = IsSpace(line.text[i]) ? kRunSpace : kRunWord;
            size_t j = i;
            while (j < line.text.size() && (IsSpace(line.text[j]) ? kRunSpace : kRunWord) == run.kind)
            {
                ++j;
            }
            run.text = line.text.substr(i, j - i);
            run.length = static_cast<int32_t>(run.text.size());
            run.width = Width(run.text);
            line.runs.push_back(std::move(run));
            i = j;
        }
    }
    MarkCursor();
}

int32_t CMemo::LineEnd(size_t line) const
{
    return m_Lines[line].start + static_cast<int32_t>(m_Lines[line].text.size());
}

int32_t CMemo::LineOfCursor() const
{
    for (size_t i = 0; i < m_Lines.size(); ++i)
    {
        const int32_t end = LineEnd(i);
        if (m_iCursor < m_Lines[i].start)
        {
            continue;
        }
        const bool wraps = m_Lines[i].breakKind == 1;
        if (m_iCursor < end || (m_iCursor == end && (!wraps || m_bCursorAtLineEnd)))
        {
            return static_cast<int32_t>(i);
        }
    }
    return m_Lines.empty() ? -1 : static_cast<int32_t>(m_Lines.size()) - 1;
}

void CMemo::MarkCursor()
{
    m_iCursorLine = LineOfCursor();
    for (size_t i = 0; i < m_Lines.size(); ++i)
    {
        SMemoLine& line = m_Lines[i];
        line.cursorFlag = static_cast<int32_t>(i) == m_iCursorLine;
        line.cursorRun = static_cast<int32_t>(line.runs.size());
        if (!line.cursorFlag)
        {
            continue;
        }
        int32_t offset = m_iCursor - line.start;
        for (size_t r = 0; r < line.runs.size(); ++r)
        {
            if (offset <= line.runs[r].length)
            {
                line.cursorRun = static_cast<int32_t>(r);
                line.runs[r].cursorOffset = offset;
                break;
            }
            offset -= line.runs[r].length;
        }
    }
}

void CMemo::RemoveEmptyLines() {}

void CMemo::FixCursorLine()
{
    m_iCursorLine = -1;
    for (size_t i = 0; i < m_Lines.size(); ++i)
    {
        if (m_Lines[i].cursorFlag && m_iCursorLine == -1)
        {
            m_iCursorLine = static_cast<int32_t>(i);
            continue;
        }
        m_Lines[i].cursorFlag = false;
        m_Lines[i].cursorRun = static_cast<int32_t>(m_Lines[i].runs.size());
    }
}

void CMemo::EnsureCursorLine()
{
    if (m_Lines.empty())
    {
        m_iCursor = 0;
        m_iFirstLine = 0;
        Reflow();
    }
    if (m_iCursorLine < 0 || m_iCursorLine >= GetCountLines())
    {
        MarkCursor();
    }
}

void CMemo::KeepCursorInView()
{
    const int32_t count = GetCountLines();
    if (m_iCursorLine < m_iFirstLine)
    {
        m_iFirstLine = m_iCursorLine;
    }
    else if (m_iCursorLine >= m_iFirstLine + m_iVisibleLines)
    {
        m_iFirstLine = m_iCursorLine - m_iVisibleLines + 1;
    }
    if (m_iFirstLine + m_iVisibleLines > count)
    {
        m_iFirstLine = count - m_iVisibleLines;
    }
    if (m_iFirstLine < 0)
    {
        m_iFirstLine = 0;
    }
}

void CMemo::InsertMemoChar(wchar_t c)
{
    EnsureCursorLine();
    if (c == L'\r')
    {
        c = L'\n';
    }
    if (c == L'\n' && !m_bScrolling && GetCountLines() >= m_iVisibleLines)
    {
        return;
    }
    const std::wstring before = m_sText;
    const int32_t cursorBefore = m_iCursor;
    const bool endBefore = m_bCursorAtLineEnd;
    m_sText.insert(static_cast<size_t>(m_iCursor), 1, c);
    ++m_iCursor;
    m_bCursorAtLineEnd = false;
    Reflow();
    if (!m_bScrolling && GetCountLines() > m_iVisibleLines)
    {
        // The window is all the room there is: the character is taken back.
        m_sText = before;
        m_iCursor = cursorBefore;
        m_bCursorAtLineEnd = endBefore;
        Reflow();
    }
    KeepCursorInView();
}

void CMemo::RemoveChar(bool back)
{
    EnsureCursorLine();
    m_bCursorAtLineEnd = false;
    if (back)
    {
        if (m_iCursor > 0)
        {
            m_sText.erase(static_cast<size_t>(m_iCursor - 1), 1);
            --m_iCursor;
        }
    }
    else if (static_cast<size_t>(m_iCursor) < m_sText.size())
    {
        m_sText.erase(static_cast<size_t>(m_iCursor), 1);
    }
    Reflow();
    KeepCursorInView();
}

void CMemo::MoveCaret(MOVE_CURSOR move)
{
    const int32_t count = GetCountLines();
    auto limitWindow = [&]()
    {
        if (m_iFirstLine > count - m_iVisibleLines)
        {
            m_iFirstLine = count - m_iVisibleLines;
        }
        if (m_iFirstLine < 0)
        {
            m_iFirstLine = 0;
        }
    };
    if (move == MOVE_CURSOR_PAGE_UP || move == MOVE_CURSOR_PAGE_DOWN)
    {
        m_iFirstLine += move == MOVE_CURSOR_PAGE_UP ? -m_iVisibleLines : m_iVisibleLines;
        limitWindow();
        return;
    }
    if (count == 0)
    {
        EnsureCursorLine();
        return;
    }
    const size_t line = static_cast<size_t>(m_iCursorLine < 0 ? 0 : m_iCursorLine);
    switch (move)
    {
        case MOVE_CURSOR_LEFT:
            m_iCursor = m_iCursor > 0 ? m_iCursor - 1 : 0;
            m_bCursorAtLineEnd = false;
            break;
        case MOVE_CURSOR_RIGHT:
            m_iCursor = static_cast<size_t>(m_iCursor) < m_sText.size() ? m_iCursor + 1 : m_iCursor;
            m_bCursorAtLineEnd = false;
            break;
        case MOVE_CURSOR_HOME:
            m_iCursor = m_Lines[line].start;
            m_bCursorAtLineEnd = false;
            break;
        case MOVE_CURSOR_END:
            m_iCursor = LineEnd(line);
            m_bCursorAtLineEnd = true;
            break;
        case MOVE_CURSOR_UP:
            if (line > 0)
            {
                m_iCursor = m_Lines[line - 1].start;
                m_bCursorAtLineEnd = false;
            }
            break;
        case MOVE_CURSOR_DOWN:
            if (line + 1 < m_Lines.size())
            {
                m_iCursor = m_Lines[line + 1].start;
                m_bCursorAtLineEnd = false;
            }
            break;
        default:
            break;
    }
    MarkCursor();
    KeepCursorInView();
}

std::wstring CMemo::GetMemoText()
{
    std::wstring out;
    for (wchar_t c : m_sText)
    {
        if (c == L'\n')
        {
            out += L"\r\n";
        }
        else
        {
            out += c;
        }
    }
    return out;
}

std::wstring CMemo::GetMemoTextOneLine(bool quote)
{
    std::wstring out;
    for (wchar_t c : m_sText)
    {
        if (c == L'\n')
        {
            out += L' ';
        }
        else if (quote && c == L'"')
        {
            out += L"&quot;";
        }
        else
        {
            out += c;
        }
    }
    return out;
}

void CMemo::SetMemoText(const std::wstring& text)
{
    m_sText.clear();
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == L'\r')
        {
            m_sText += L'\n';
            if (i + 1 < text.size() && text[i + 1] == L'\n')
            {
                ++i;
            }
        }
        else
        {
            m_sText += text[i];
        }
    }
    m_iCursor = static_cast<int32_t>(m_sText.size());
    m_bCursorAtLineEnd = false;
    m_iFirstLine = 0;
    Reflow();
    KeepCursorInView();
}

int32_t CMemo::GetCountLines()
{
    return static_cast<int32_t>(m_Lines.size());
}

int32_t CMemo::GetCountVisibleLines()
{
    return m_iVisibleLines;
}

std::wstring CMemo::GetVisibleText()
{
    m_sBuffer.clear();
    const int32_t last =
        GetCountLines() < m_iFirstLine + m_iVisibleLines ? GetCountLines() : m_iFirstLine + m_iVisibleLines;
    for (int32_t i = m_iFirstLine; i < last; ++i)
    {
        m_sBuffer += m_Lines[static_cast<size_t>(i)].text;
        m_sBuffer += L'\n';
    }
    return m_sBuffer;
}

void CMemo::SetFirstLine(int32_t line)
{
    m_iFirstLine = line;
    if (m_iFirstLine + m_iVisibleLines > GetCountLines())
    {
        m_iFirstLine = GetCountLines() - m_iVisibleLines;
    }
    if (m_iFirstLine < 0)
    {
        m_iFirstLine = 0;
    }
}

int32_t CMemo::GetFirstLine()
{
    return m_iFirstLine;
}

bool CMemo::IsCursorLineVisible()
{
    return m_iCursorLine >= m_iFirstLine && m_iCursorLine < m_iFirstLine + m_iVisibleLines;
}

void CMemo::GetCursorPoint(float& x, float& y)
{
    x = 0.0f;
    y = 0.0f;
    if (m_iCursorLine < 0 || m_iCursorLine >= GetCountLines())
    {
        return;
    }
    const SMemoLine& line = m_Lines[static_cast<size_t>(m_iCursorLine)];
    const float full = Width(line.text);
    const float before = Width(line.text.substr(0, static_cast<size_t>(m_iCursor - line.start)));
    x = before;
    if ((m_dwOrientation & 2) != 0)
    {
        x = m_Rect.width - full + before;
    }
    else if ((m_dwOrientation & 1) != 0)
    {
        x = (m_Rect.width - full) * 0.5f + before;
    }
    y = -static_cast<float>(m_iCursorLine - m_iFirstLine) * m_fLineHeight;
}

void CMemo::SetCursorFromPoint(float x, float y)
{
    EnsureCursorLine();
    if (m_fLineHeight <= 0.0f)
    {
        return;
    }
    const float row = std::trunc(-y / m_fLineHeight);
    int32_t line = m_iFirstLine + (row > 0.0f ? static_cast<int32_t>(std::fmin(row, 1.0e6f)) : 0);
    const int32_t lastShown = std::min(GetCountLines(), m_iFirstLine + m_iVisibleLines) - 1;
    line = line > lastShown ? lastShown : line;
    line = line < 0 ? 0 : line;
    const SMemoLine& target = m_Lines[static_cast<size_t>(line)];
    int32_t index = m_Font.m_pManager != nullptr
                        ? m_Font.m_pManager->GetIndexChar(m_Font, m_iRenderType, kCoordUnits3D, target.text, x,
                                                          m_Rect.width, m_dwOrientation)
                        : 0;
    index = index + 1 > static_cast<int32_t>(target.text.size()) ? static_cast<int32_t>(target.text.size()) : index + 1;
    index = index < 0 ? 0 : index;
    m_iCursor = target.start + index;
    m_bCursorAtLineEnd = index == static_cast<int32_t>(target.text.size());
    MarkCursor();
    KeepCursorInView();
}

} // namespace qorgame
