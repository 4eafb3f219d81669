// The layout of the rich text box: the wrap and adapt-size passes that lay the blocks into lines, the window of
// visible lines, alignment, measuring and scrolling.

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "gui/InitInfoText.h"
#include "guiext/GUIRichTextBox.h"
#include "objects/ObjectRenderSystem.h"
#include "render/RenderTypes.h"

namespace qorgame
{

namespace
{

constexpr uint32_t kCursorFormat = 0x42;

qormath::Rect2<float> WithLayoutSizes(qormath::Rect2<float> r)
{
    r.width = std::fabs(r.right - r.left);
    r.height = std::fabs(r.top - r.bottom);
    return r;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Layout

bool CGUIRichTextBox::ReInit()
{
    m_iLaidOutBlocks = -1;
    if (!CGUIBaseObject::ReInit())
    {
        QOR_LOG_ERROR("", L"ReInit base class.");
        return false;
    }
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem == nullptr || !renderSystem->CreateVertexBuffer(kCursorBytes, kCursorStride, QOR_USAGE_REWRITTEN,
                                                                     kCursorFormat, nullptr, m_CursorBuffer))
    {
        QOR_LOG_ERROR("", L"ReInit. Create vertex buffer for cursor.");
        return false;
    }
    m_Lines.clear();
    m_LineStarts.clear();
    if (!m_Blocks.empty())
    {
        m_Lines.push_back(0);
        m_LineStarts.push_back(SLineStart());
    }
    if (m_bAdaptSize)
    {
        AdaptSizePass();
    }
    else
    {
        WrapPass(0);
    }
    if (!m_Lines.empty())
    {
        RefreshLinesPos();
        RefreshAlign();
    }
    if (m_bEditable)
    {
        RefreshCursor();
    }
    SetAlpha(m_fAlpha);
    m_iLaidOutBlocks = m_bAdaptSize ? -1 : GetBlocksCount();
    return true;
}

bool CGUIRichTextBox::AppendLayout()
{
    // Only where a whole layout would leave every earlier paragraph exactly as it is: the wrap pass over several
    // lines (word cut alone shortens runs for good, and a single line is one paragraph anyway), aligned at the top
    // or the bottom (the vertical centre places every line), after a layout that nothing but this block followed.
    const int32_t count = GetBlocksCount();
    const bool centred = (m_dwOrientation & kTextBottom) == 0 && (m_dwOrientation & kTextVCenter) != 0;
    if (m_bAdaptSize || !m_bMultiline || (m_bWordCut && !m_bWordWrap) || centred || count < 2 ||
        m_iLaidOutBlocks != count - 1 || m_Lines.empty() || m_LineStarts.size() != m_Lines.size() ||
        m_WrapTops.size() != static_cast<size_t>(count - 1) || m_CursorBuffer.Empty())
    {
        return false;
    }
    m_iLaidOutBlocks = -1;
    // What the whole layout does for a block it has not seen: its own re-initialisation and the box's matrices.
    CInlineElement* added = m_Blocks.back();
    added->ReInit();
    added->SetWorldMatrix3D(m_matTemp);
    added->SetWorldMatrix3D(GetTempMatrix3D());

    // The paragraph of the last block laid out: its line, back over the lines that wrapping started (their runs
    // merge again with the line above).
    int32_t from = GetLinesCount() - 1;
    while (from > 0 && m_Lines[from] > 0 && m_Blocks[m_Lines[from] - 1]->GetElementType() == ET_RETURN_CARET)
    {
        --from;
    }
    const int32_t firstBefore = m_iFirstLine;
    const int32_t lastBefore = m_iLastLine;
    m_Lines.resize(static_cast<size_t>(from) + 1);
    m_LineStarts.resize(static_cast<size_t>(from) + 1);
    WrapPass(from);
    RefreshLinesPos();
    if (m_dwOrientation & kTextBottom)
    {
        SetAlignBottom();
    }
    else
    {
        SetAlignTop();
    }
    AlignLines(from);
    // Earlier lines that were shown and are not any more go back to where the wrap pass put them, as after a whole
    // layout (which aligns only the lines it shows).
    for (int32_t line = std::max(firstBefore, 0); line <= lastBefore && line < from; ++line)
    {
        if (line >= m_iFirstLine && line <= m_iLastLine)
        {
            continue;
        }
        const auto [begin, end] = LineBlocks(line);
        for (int32_t i = begin; i < end; ++i)
        {
            m_Blocks[i]->MoveTo(m_Blocks[i]->GetLeft(), m_WrapTops[static_cast<size_t>(i)]);
        }
    }
    if (m_bEditable)
    {
        RefreshCursor();
    }
    // The alpha as SetAlpha gives it, to the blocks laid out again (the others have it already).
    m_fBoxAlpha = std::clamp(m_fMaxAlpha * m_fAlpha, 0.0f, 1.0f);
    for (int32_t i = m_Lines[from]; i < GetBlocksCount(); ++i)
    {
        m_Blocks[i]->SetAlpha(m_fMaxAlpha * m_fAlpha);
        m_Blocks[i]->SetAlpha(m_fBoxAlpha);
    }
    m_iLaidOutBlocks = GetBlocksCount();
    return true;
}

CTextBlockBase* CGUIRichTextBox::TextRun(int32_t index) const
{
    CInlineElement* block = GetBlock(index);
    return block != nullptr && block->GetElementType() == ET_TEXT ? static_cast<CTextBlockBase*>(block) : nullptr;
}

void CGUIRichTextBox::WrapPass(int32_t fromLine)
{
    const float avail = std::fabs(m_Rect.right - m_Rect.left);
    const float left = m_Rect.left;
    const float top = m_Rect.top;
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    float d = 0.0f;
    int32_t i = 0;
    if (fromLine > 0 && fromLine < GetLinesCount())
    {
        y = m_LineStarts[static_cast<size_t>(fromLine)].y;
        d = m_LineStarts[static_cast<size_t>(fromLine)].depth;
        i = m_Lines[static_cast<size_t>(fromLine)];
    }
    else
    {
        fromLine = 0;
    }
    while (i < GetBlocksCount())
    {
        CInlineElement* b = m_Blocks[i];
        b->MoveTo(left + x, top + y);
        m_WrapTops.resize(static_cast<size_t>(GetBlocksCount()));
        m_WrapTops[static_cast<size_t>(i)] = top + y;
        const EElementType type = b->GetElementType();
        const bool last = i == GetBlocksCount() - 1;
        if (m_bMultiline && type == ET_NEW_LINE && !last)
        {
            m_Lines.push_back(i + 1);
            y += h;
            m_LineStarts.push_back(SLineStart{y, d});
            x = w = h = 0.0f;
            ++i;
            continue;
        }
        if (type == ET_RETURN_CARET)
        {
            DeleteBlock(i, false);
            continue;
        }
        if (CTextBlockBase* run = TextRun(i))
        {
            if (CTextBlockBase* next = TextRun(i + 1))
            {
                if (run->Concat(next))
                {
                    DeleteBlock(i + 1, false);
                    continue;
                }
            }
            else if (GetBlock(i + 1) != nullptr && GetBlock(i + 1)->GetElementType() == ET_RETURN_CARET)
            {
                if (CTextBlockBase* after = TextRun(i + 2))
                {
                    if (run->Concat(after))
                    {
                        DeleteBlock(i + 2, false);
                        DeleteBlock(i + 1, false);
                        continue;
                    }
                }
            }
        }
        const qormath::Rect2<float> r = b->Measure(d);
        d += b->GetDepth();
        w += r.width;
        h = std::max(h, r.height);
        x += r.width;
        if (m_bMultiline && type == ET_TEXT)
        {
            auto* run = static_cast<CTextBlockBase*>(b);
            const float limit = avail - (w - r.width);
            if (m_bWordWrap && w > avail)
            {
                int32_t position = run->FindCutPosition(limit);
                // A run that starts its line keeps at least one character there, so every line makes progress
                // (a zero width would otherwise push the same text down without end).
                if (position == 0 && i == m_Lines.back())
                {
                    position = 1;
                }
                std::unique_ptr<CTextBlockBase> tail = position >= 0 ? run->CutAt(position, false) : nullptr;
                const bool wrapped = tail != nullptr;
                if (tail)
                {
                    auto soft = std::make_unique<CReturnCaretBlock>();
                    const Vec3f end = run->GetCursorCoords(run->GetMaxCursorPos());
                    soft->MoveTo(end.x, end.y);
                    InsertBlock(i + 1, std::move(tail), false);
                    InsertBlock(i + 1, std::move(soft), false);
                    m_WrapTops.resize(static_cast<size_t>(GetBlocksCount()));
                    m_WrapTops[static_cast<size_t>(i) + 1] = end.y;
                    m_Lines.push_back(i + 2);
                    ++i;
                }
                y += h;
                if (wrapped)
                {
                    m_LineStarts.push_back(SLineStart{y, d});
                }
                x = w = h = 0.0f;
            }
            else if (m_bWordCut && w > avail)
            {
                run->Cut(limit, true);
                y += h;
                x = w = h = 0.0f;
            }
        }
        ++i;
    }
    // A line can only start at a block that is still there.
    while (!m_Lines.empty() && m_Lines.back() >= GetBlocksCount())
    {
        m_Lines.pop_back();
        m_LineStarts.pop_back();
    }
    m_WrapTops.resize(static_cast<size_t>(GetBlocksCount()));
    for (int32_t line = fromLine; line < GetLinesCount(); ++line)
    {
        const auto [begin, end] = LineBlocks(line);
        float height = 0.0f;
        for (int32_t i = begin; i < end; ++i)
        {
            height = std::max(height, m_Blocks[i]->GetHeight());
        }
        for (int32_t i = begin; i < end; ++i)
        {
            m_Blocks[i]->SetHeight(height);
        }
    }
}

void CGUIRichTextBox::AdaptSizePass()
{
    const float left = m_Rect.left;
    const float top = m_Rect.top;
    float x = 0.0f;
    float y = 0.0f;
    float h = 0.0f;
    float m = 0.0f;
    float d = 0.0f;
    const int32_t n = GetBlocksCount();
    for (int32_t i = 0; i < n; ++i)
    {
        CInlineElement* b = m_Blocks[i];
        const qormath::Rect2<float> r = b->Measure(d);
        d += b->GetDepth();
        b->MoveTo(left + x, top + y + h);
        x += r.width;
        h = std::max(h, r.height);
        if (m_bMultiline && b->GetElementType() == ET_NEW_LINE)
        {
            m = std::max(m, x);
            y += h;
            h = x = 0.0f;
            if (i != n - 1)
            {
                m_Lines.push_back(i + 1);
            }
        }
    }
    m = std::max(m, x);
    y += h;
    m_Rect.width = m;
    m_Rect.height = y;
    m_Rect.right = left + m;
    m_Rect.bottom = top - y;
    m_TextRect = m_Rect;
    m_iFirstLine = 0;
    m_iLastLine = std::max(GetLinesCount() - 1, 0);
    if (m_MaxRect.width < m || m_MaxRect.height < y)
    {
        m_Rect.width = m_MaxRect.width;
        m_Rect.height = m_MaxRect.height;
        m_Rect.right = left + m_MaxRect.width;
        m_Rect.bottom = top - m_MaxRect.height;
        m_bAdaptSize = false;
        ReInit();
        m_bAdaptSize = true;
        Measure();
        m_TextRect = m_Rect;
    }
}

std::pair<int32_t, int32_t> CGUIRichTextBox::LineBlocks(int32_t line) const
{
    const int32_t begin = m_Lines[line];
    const int32_t end = line + 1 < GetLinesCount() ? m_Lines[line + 1] : GetBlocksCount();
    return {begin, end};
}

float CGUIRichTextBox::LineHeight(int32_t line) const
{
    CInlineElement* first = line >= 0 && line < GetLinesCount() ? GetBlock(m_Lines[line]) : nullptr;
    return first != nullptr ? first->GetHeight() : 0.0f;
}

float CGUIRichTextBox::GetFullHeight() const
{
    float full = 0.0f;
    for (int32_t line = 0; line < GetLinesCount(); ++line)
    {
        full += LineHeight(line);
    }
    return full;
}

void CGUIRichTextBox::CorrectVisibleLines()
{
    const int32_t n = GetLinesCount();
    const int32_t d = m_iLastLine - m_iFirstLine;
    if ((m_dwOrientation & kTextBottom) == 0)
    {
        m_iFirstLine = std::max(m_iFirstLine, 0);
        // Kept at 0 or above: a window wider than the content must not start before the first line.
        m_iFirstLine = std::max(std::min(m_iFirstLine, n - d), 0);
        m_iLastLine = std::min(n - 1, m_iFirstLine + d);
    }
    else
    {
        m_iLastLine = std::min(std::max(m_iLastLine, 0), n - 1);
        m_iFirstLine = std::max(m_iLastLine - d, 0);
    }
}

void CGUIRichTextBox::RefreshLinesPos()
{
    if (m_Lines.empty() || m_Blocks.empty())
    {
        return;
    }
    CorrectVisibleLines();
    const float H = std::fabs(m_Rect.top - m_Rect.bottom);
    const int32_t n = GetLinesCount();
    auto start = [&](int32_t line)
    {
        if (line < 0 || line >= n || GetBlock(m_Lines[line]) == nullptr)
        {
            QOR_LOG_ERROR("", L"RTB - Invalid lines");
            return 0.0f;
        }
        return LineHeight(line);
    };
    if ((m_dwOrientation & kTextBottom) == 0)
    {
        float acc = start(m_iFirstLine);
        m_iLastLine = m_iFirstLine;
        while (m_iLastLine < n - 1)
        {
            acc += LineHeight(m_iLastLine + 1);
            if (acc >= H)
            {
                break;
            }
            ++m_iLastLine;
        }
        while (m_iFirstLine > 0)
        {
            acc += LineHeight(m_iFirstLine - 1);
            if (acc >= H)
            {
                break;
            }
            --m_iFirstLine;
        }
    }
    else
    {
        float acc = start(m_iLastLine);
        m_iFirstLine = m_iLastLine;
        while (m_iFirstLine > 0)
        {
            acc += LineHeight(m_iFirstLine - 1);
            if (acc >= H)
            {
                break;
            }
            --m_iFirstLine;
        }
        while (m_iLastLine < n - 1)
        {
            acc += LineHeight(m_iLastLine + 1);
            if (acc >= H)
            {
                break;
            }
            ++m_iLastLine;
        }
    }
}

void CGUIRichTextBox::SetAlignTop()
{
    float y = m_TextRect.top;
    for (int32_t line = m_iFirstLine; line <= m_iLastLine && line < GetLinesCount(); ++line)
    {
        const auto [begin, end] = LineBlocks(line);
        for (int32_t i = begin; i < end; ++i)
        {
            m_Blocks[i]->SetTop(y);
        }
        y -= LineHeight(line);
    }
}

void CGUIRichTextBox::SetAlignBottom()
{
    float y = m_TextRect.bottom;
    for (int32_t line = std::min(m_iLastLine, GetLinesCount() - 1); line >= m_iFirstLine && line >= 0; --line)
    {
        const auto [begin, end] = LineBlocks(line);
        for (int32_t i = begin; i < end; ++i)
        {
            m_Blocks[i]->SetBottom(y);
        }
        y += LineHeight(line);
    }
}

void CGUIRichTextBox::SetAlignVCenter()
{
    const float mid = (m_TextRect.top + m_TextRect.bottom) / 2.0f;
    const int32_t n = GetLinesCount();
    const int32_t half = n / 2;
    float upper = mid;
    float lower = mid;
    int32_t below = half;
    auto setTop = [&](int32_t line, float top)
    {
        const auto [begin, end] = LineBlocks(line);
        for (int32_t i = begin; i < end; ++i)
        {
            m_Blocks[i]->SetTop(top);
        }
    };
    if (n % 2 == 1)
    {
        CInlineElement* b = m_Blocks[m_Lines[half]];
        const float top = mid + b->GetHeight() - b->GetHeightMain() / 2.0f;
        setTop(half, top);
        upper = top;
        lower = mid - b->GetHeightMain() / 2.0f;
        below = half + 1;
    }
    for (int32_t line = below; line < n; ++line)
    {
        setTop(line, lower);
        lower -= LineHeight(line);
    }
    for (int32_t line = half - 1; line >= 0; --line)
    {
        upper += LineHeight(line);
        setTop(line, upper);
    }
}

void CGUIRichTextBox::RefreshAlign()
{
    // Lines outside the window keep what this alignment gave them, which a later append could not know about.
    m_iLaidOutBlocks = -1;
    if (m_Blocks.empty() || m_Lines.empty())
    {
        return;
    }
    if ((m_dwOrientation & kTextBottom) != 0)
    {
        SetAlignBottom();
    }
    else if ((m_dwOrientation & kTextVCenter) != 0)
    {
        SetAlignVCenter();
    }
    else
    {
        SetAlignTop();
    }
    AlignLines(0);
}

void CGUIRichTextBox::AlignLines(int32_t fromLine)
{
    const float textWidth = std::fabs(m_TextRect.right - m_TextRect.left);
    for (int32_t line = fromLine; line < GetLinesCount(); ++line)
    {
        const auto [begin, end] = LineBlocks(line);
        float width = 0.0f;
        for (int32_t i = begin; i < end; ++i)
        {
            width += m_Blocks[i]->GetWidth();
        }
        float x = m_TextRect.left;
        if ((m_dwOrientation & kTextRight) != 0)
        {
            x += textWidth - width;
        }
        else if ((m_dwOrientation & kTextHCenter) != 0)
        {
            x += (textWidth - width) / 2.0f;
        }
        for (int32_t i = begin; i < end; ++i)
        {
            m_Blocks[i]->SetLeft(x);
            x += m_Blocks[i]->GetWidth();
        }
    }
}

qormath::Rect2<float> CGUIRichTextBox::Measure()
{
    if (m_bAdaptSize)
    {
        qormath::Rect2<float> r;
        r.right = -20000.0f;
        r.top = -20000.0f;
        r.left = 20000.0f;
        r.bottom = 20000.0f;
        for (CInlineElement* b : m_Blocks)
        {
            r.right = std::max(r.right, b->GetRight());
            r.top = std::max(r.top, b->GetTop());
            r.left = std::min(r.left, b->GetLeft());
            r.bottom = std::min(r.bottom, b->GetBottom());
        }
        m_Rect.left = r.left;
        m_Rect.top = r.top;
        m_Rect.right = r.right;
        m_Rect.bottom = r.bottom;
        m_Rect.width = r.right - r.left;
        m_Rect.height = r.top - r.bottom;
    }
    m_Rect = WithLayoutSizes(m_Rect);
    return m_Rect;
}

// ---------------------------------------------------------------------------------------------------------------
// Scrolling

int32_t CGUIRichTextBox::Scroll(int32_t lines, bool up, bool enable)
{
    const float full = GetFullHeight();
    const float height = std::fabs(m_Rect.top - m_Rect.bottom);
    const int32_t n = GetLinesCount();
    if (!enable || n == 0 || height > full)
    {
        return 0;
    }
    if ((m_dwOrientation & kTextBottom) != 0)
    {
        m_iLastLine = up ? std::max(m_iLastLine - lines, 0) : std::min(m_iLastLine + lines, n - 1);
    }
    else
    {
        m_iFirstLine = up ? std::max(m_iFirstLine - lines, 0) : std::min(m_iFirstLine + lines, n - 1);
    }
    if (m_iLastLine == n - 1)
    {
        m_dwOrientation = kTextBottom;
    }
    if (m_iFirstLine == 0)
    {
        m_dwOrientation = 0;
    }
    RefreshLinesPos();
    RefreshAlign();
    return 0;
}

int32_t CGUIRichTextBox::Scroll(int32_t percent)
{
    const float full = GetFullHeight();
    const float height = std::fabs(m_Rect.top - m_Rect.bottom);
    const int32_t n = GetLinesCount();
    if (n == 0 || percent < 0 || percent > 100 || height > full)
    {
        return 0;
    }
    if (percent == 0)
    {
        m_iFirstLine = 0;
        m_dwOrientation = 0;
    }
    else if (percent == 100)
    {
        m_dwOrientation = kTextBottom;
        m_iLastLine = n - 1;
    }
    else if ((m_dwOrientation & kTextBottom) != 0)
    {
        const float target = static_cast<float>(100 - percent) * (full - height) / 100.0f;
        float sum = 0.0f;
        int32_t k = 0;
        for (int32_t line = n - 1; line >= 0 && sum < target; --line)
        {
            sum += LineHeight(line);
            ++k;
        }
        m_iLastLine = std::max(n - k - 1, 0);
    }
    else
    {
        const float target = static_cast<float>(percent) * (full - height) / 100.0f;
        float sum = 0.0f;
        int32_t i = 0;
        for (; i < n; ++i)
        {
            sum += LineHeight(i);
            if (sum >= target)
            {
                break;
            }
        }
        m_iFirstLine = std::min(i, n - 1);
    }
    if (m_iLastLine == n - 1)
    {
        m_dwOrientation = kTextBottom;
    }
    if (m_iFirstLine == 0)
    {
        m_dwOrientation = 0;
    }
    RefreshLinesPos();
    RefreshAlign();
    return 0;
}

int32_t CGUIRichTextBox::ScrollUp()
{
    m_dwOrientation = 0;
    m_iFirstLine = 0;
    RefreshLinesPos();
    RefreshAlign();
    return 0;
}

int32_t CGUIRichTextBox::ScrollDown()
{
    m_dwOrientation = kTextBottom;
    m_iLastLine = GetLinesCount() - 1;
    RefreshLinesPos();
    RefreshAlign();
    return 0;
}

int32_t CGUIRichTextBox::GetScrollPercent() const
{
    const float full = GetFullHeight();
    const float height = std::fabs(m_Rect.top - m_Rect.bottom);
    if (m_Lines.empty())
    {
        return 0;
    }
    if (height >= full)
    {
        return 100;
    }
    float before = 0.0f;
    for (int32_t line = 0; line < m_iFirstLine && line < GetLinesCount(); ++line)
    {
        before += LineHeight(line);
    }
    return static_cast<int32_t>(before * 100.0f / (full - height));
}

bool CGUIRichTextBox::CanScroll() const
{
    return GetFullHeight() > std::fabs(m_Rect.top - m_Rect.bottom);
}

} // namespace qorgame
