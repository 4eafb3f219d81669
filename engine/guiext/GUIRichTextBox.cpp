#include "guiext/GUIRichTextBox.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/DebugLog.h"
#include "gui/InitInfoText.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/TriggerMouse3D.h"
#include "render/RenderTypes.h"
#include "xml/TiXmlDocumentW.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlName.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

constexpr uint32_t kCursorFormat = 0x42;

qormath::Rect2<float> WithSizes(qormath::Rect2<float> r)
{
    r.width = std::fabs(r.right - r.left);
    r.height = std::fabs(r.top - r.bottom);
    return r;
}

qormath::Rect2<float> DefaultMaxRect()
{
    qormath::Rect2<float> r;
    r.left = -512.0f;
    r.top = -384.0f;
    r.right = 512.0f;
    r.bottom = 384.0f;
    r.width = 1024.0f;
    r.height = 768.0f;
    return r;
}

} // namespace

CGUIRichTextBox::CGUIRichTextBox(CGUIBaseObject* parent) : CGUIBaseObject(parent), m_MaxRect(DefaultMaxRect())
{
    m_CursorShape.right = 1.0f;
    m_CursorShape.bottom = 6.0f;
    m_CursorShape.width = 1.0f;
    m_CursorShape.height = 6.0f;
    LookUpCursorIds();
    SetAlpha(1.0f);
}

CGUIRichTextBox::CGUIRichTextBox(const CGUIRichTextBox& other)
    : CGUIBaseObject(other), m_DefStyle(other.m_DefStyle), m_Rect(WithSizes(other.m_Rect)),
      m_TextRect(WithSizes(other.m_TextRect)), m_MaxRect(WithSizes(other.m_MaxRect)), m_bMultiline(other.m_bMultiline),
      m_bWordWrap(other.m_bWordWrap), m_bWordCut(other.m_bWordCut), m_bAdaptSize(other.m_bAdaptSize),
      m_bEditable(other.m_bEditable), m_fBoxAlpha(other.m_fBoxAlpha), m_iFirstLine(other.m_iFirstLine),
      m_iLastLine(other.m_iLastLine), m_dwOrientation(other.m_dwOrientation), m_CursorShape(other.m_CursorShape),
      m_dwShownColor(other.m_dwShownColor), m_dwHiddenColor(other.m_dwHiddenColor),
      m_fBlinkPeriod(other.m_fBlinkPeriod), m_iRenderSettings(other.m_iRenderSettings),
      m_iDeclaration(other.m_iDeclaration), m_iCursorBlock(0), m_iCursorPos(0), m_iCursorLine(0),
      m_iPositions(other.m_iPositions), m_bRefreshGeometry(false), m_bRefreshColor(false), m_bShown(false),
      m_iMaxChars(other.m_iMaxChars)
{
    std::copy(std::begin(other.m_Vertices), std::end(other.m_Vertices), std::begin(m_Vertices));
    // The copy holds blocks of its own, so its lines never refer to blocks it does not have.
    for (CInlineElement* block : other.m_Blocks)
    {
        AppendBlock(std::unique_ptr<CInlineElement>(block->CloneElement()), false);
    }
    ReInit();
}

CGUIRichTextBox::~CGUIRichTextBox()
{
    m_Blocks.clear();
    m_Children.clear();
    m_mapChildren.clear();
    m_CursorBuffer.Release();
}

CGUIRichTextBox* CGUIRichTextBox::Clone() const
{
    return new CGUIRichTextBox(*this);
}

void CGUIRichTextBox::LookUpCursorIds()
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    m_iRenderSettings = renderSystem != nullptr ? renderSystem->GetRenderSettingsID(L"MT_DIFFUSE_ALPHA_3D_C") : -1;
    if (m_iRenderSettings == -1)
    {
        QOR_LOG_ERROR("", L"No find render seting MT_DIFFUSE_ALPHA_3D_C");
    }
    m_iDeclaration = renderSystem != nullptr ? renderSystem->GetDeclarationID(L"XYZDiffuse") : -1;
    if (m_iDeclaration == -1)
    {
        QOR_LOG_ERROR("", L"No find declaration XYZDiffuse.");
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Loading

bool CGUIRichTextBox::Load(const wchar_t* file, uint32_t flags)
{
    TiXmlDocumentW document;
    if (file == nullptr || !document.LoadFile(file))
    {
        QOR_LOG_ERROR("", L"No load xml file %ls", file != nullptr ? file : L"");
        return false;
    }
    return Load(FirstChildElementUpper(&document, "RichTextBox"), flags);
}

bool CGUIRichTextBox::LoadProperty(TiXmlElement* element, bool, uint32_t flags)
{
    if (element == nullptr)
    {
        QOR_LOG_ERROR("", L"Load label property.");
        return false;
    }
    if (!CGUIBaseObject::LoadProperty(element, false, flags))
    {
        QOR_LOG_ERROR("", L"Init base class.");
        return false;
    }
    if (!InitCBaseTextBlockStyle(&m_DefStyle, FirstChildElementUpper(element, "Style")))
    {
        QOR_LOG_ERROR("", L"Load default style.");
    }
    if (const TiXmlElement* properties = FirstChildElementUpper(element, "Properties"))
    {
        const std::pair<const char*, bool*> flagsRead[] = {{"MultiLine", &m_bMultiline},
                                                           {"WordCut", &m_bWordCut},
                                                           {"WordWrap", &m_bWordWrap},
                                                           {"AdaptSize", &m_bAdaptSize},
                                                           {"Editable", &m_bEditable}};
        for (const auto& [name, field] : flagsRead)
        {
            if (const TiXmlAttribute* a = FindAttributeUpper(properties, name))
            {
                *field = BoolValue(a);
            }
        }
        m_dwOrientation = LoadTextOrientation(properties);
        if (m_bWordCut)
        {
            m_bWordWrap = false;
        }
    }
    if (m_pTrigger)
    {
        const qormath::AABBox3<float> box = m_pTrigger->GetAABBox(0);
        qormath::Rect2<float> r;
        r.left = box.vMin.x;
        r.right = box.vMax.x;
        r.top = box.vMax.z;
        r.bottom = box.vMin.z;
        m_Rect = WithSizes(r);
        m_TextRect = m_Rect;
    }
    if (TiXmlElement* content = FirstChildElementUpper(element, "Content"))
    {
        for (TiXmlElement* child = content->FirstChildElement(); child != nullptr; child = child->NextSiblingElement())
        {
            std::unique_ptr<CInlineElement> block;
            if (qorfile::CXmlName("TextBlock").EqualsNoCase(child->ValueStr()))
            {
                block = std::make_unique<CTextBlockBase>();
            }
            else if (qorfile::CXmlName("NewLineBlock").EqualsNoCase(child->ValueStr()))
            {
                block = std::make_unique<CNewLineBlock>();
            }
            else
            {
                continue;
            }
            block->Load(child, 0u);
            block->SetWorldMatrix3D(GetWorldMatrix3D());
            AppendBlock(std::move(block), true);
        }
    }
    ReInit();
    SetAlpha(m_fAlpha);
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Content

CInlineElement* CGUIRichTextBox::Adopt(std::unique_ptr<CInlineElement> block)
{
    CInlineElement* raw = block.get();
    AddChild(std::unique_ptr<CGUIBaseObject>(block.release()));
    raw->SetHolder(this);
    raw->SetWorldMatrix(m_matTemp2D, 1);
    raw->SetWorldMatrix3D(m_matTemp);
    return raw;
}

bool CGUIRichTextBox::RemoveChildBlock(CInlineElement* block)
{
    auto found = std::find_if(m_Children.begin(), m_Children.end(),
                              [block](const std::unique_ptr<CGUIBaseObject>& c) { return c.get() == block; });
    if (found == m_Children.end())
    {
        return false;
    }
    m_Blocks.erase(std::find(m_Blocks.begin(), m_Blocks.end(), block));
    m_Children.erase(found);
    m_mapChildren.clear();
    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        m_mapChildren[m_Children[i]->GetName()] = static_cast<int32_t>(i);
    }
    return true;
}

CInlineElement* CGUIRichTextBox::AppendBlock(std::unique_ptr<CInlineElement> block, bool relayout)
{
    if (!block)
    {
        return nullptr;
    }
    CInlineElement* raw = Adopt(std::move(block));
    m_Blocks.push_back(raw);
    if (relayout)
    {
        ReInit();
    }
    return raw;
}

CInlineElement* CGUIRichTextBox::InsertBlock(int32_t index, std::unique_ptr<CInlineElement> block, bool relayout)
{
    if (!block)
    {
        return nullptr;
    }
    const int32_t at = std::clamp(index, 0, GetBlocksCount());
    CInlineElement* raw = Adopt(std::move(block));
    m_Blocks.insert(m_Blocks.begin() + at, raw);
    if (relayout)
    {
        ReInit();
    }
    return raw;
}

CInlineElement* CGUIRichTextBox::AppendNewLine(bool relayout)
{
    return AppendBlock(std::make_unique<CNewLineBlock>(), relayout);
}

CInlineElement* CGUIRichTextBox::AppendNewLine()
{
    return AppendNewLine(true);
}

CInlineElement* CGUIRichTextBox::InsertNewLine(int32_t index)
{
    return InsertBlock(index, std::make_unique<CNewLineBlock>(), true);
}

void CGUIRichTextBox::ParseNewLines(const wchar_t* text, std::vector<std::pair<const wchar_t*, size_t>>& segments)
{
    segments.clear();
    if (text == nullptr)
    {
        return;
    }
    const wchar_t* start = text;
    const wchar_t* p = text;
    for (; *p != L'\0'; ++p)
    {
        if (p[0] == L'\r' && p[1] == L'\n')
        {
            segments.emplace_back(start, static_cast<size_t>(p - start));
            start = p + 2;
            ++p;
        }
    }
    segments.emplace_back(start, static_cast<size_t>(p - start));
}

CInlineElement* CGUIRichTextBox::AppendText(const wchar_t* text)
{
    return AppendText(text, m_DefStyle);
}

CInlineElement* CGUIRichTextBox::AppendText(const wchar_t* text, const CBaseTextBlockStyle& style)
{
    std::vector<std::pair<const wchar_t*, size_t>> segments;
    ParseNewLines(text, segments);
    const bool breaks = segments.size() > 1;
    CInlineElement* last = nullptr;
    for (const auto& [start, length] : segments)
    {
        if (length > 0)
        {
            auto run = std::make_unique<CTextBlockBase>(L"", style);
            run->SetText(std::wstring(start, length));
            last = AppendBlock(std::move(run), true);
        }
        if (breaks)
        {
            last = AppendNewLine(true);
        }
    }
    return last;
}

CInlineElement* CGUIRichTextBox::AppendSeparator(const wchar_t* text, const CBaseTextBlockStyle& style)
{
    std::vector<std::pair<const wchar_t*, size_t>> segments;
    ParseNewLines(text, segments);
    CInlineElement* last = nullptr;
    for (const auto& [start, length] : segments)
    {
        if (length > 0)
        {
            auto separator = std::make_unique<CSplitterBlock>(L"", style);
            separator->SetText(std::wstring(start, length));
            last = AppendBlock(std::move(separator), true);
        }
        last = AppendNewLine(true);
    }
    return last;
}

CInlineElement* CGUIRichTextBox::InsertText(int32_t index, const wchar_t* text, const CBaseTextBlockStyle& style)
{
    std::vector<std::pair<const wchar_t*, size_t>> segments;
    ParseNewLines(text, segments);
    const bool breaks = segments.size() > 1;
    int32_t at = std::clamp(index, 0, GetBlocksCount());
    CInlineElement* last = nullptr;
    for (const auto& [start, length] : segments)
    {
        if (length > 0)
        {
            auto run = std::make_unique<CTextBlockBase>(L"", style);
            run->SetText(std::wstring(start, length));
            last = InsertBlock(at++, std::move(run), false);
        }
        if (breaks)
        {
            last = InsertBlock(at++, std::make_unique<CNewLineBlock>(), false);
        }
    }
    ReInit();
    return last;
}

CInlineElement* CGUIRichTextBox::InsertSeparator(int32_t index, const wchar_t* text, const CBaseTextBlockStyle& style)
{
    std::vector<std::pair<const wchar_t*, size_t>> segments;
    ParseNewLines(text, segments);
    int32_t at = std::clamp(index, 0, GetBlocksCount());
    CInlineElement* last = nullptr;
    for (const auto& [start, length] : segments)
    {
        if (length > 0)
        {
            auto separator = std::make_unique<CSplitterBlock>(L"", style);
            separator->SetText(std::wstring(start, length));
            last = InsertBlock(at++, std::move(separator), false);
        }
        last = InsertBlock(at++, std::make_unique<CNewLineBlock>(), false);
    }
    ReInit();
    return last;
}

bool CGUIRichTextBox::DeleteBlock(int32_t index, bool relayout)
{
    if (index < 0 || index >= GetBlocksCount() || m_Blocks[index] == nullptr)
    {
        return false;
    }
    if (!RemoveChildBlock(m_Blocks[index]))
    {
        return false;
    }
    if (relayout)
    {
        ReInit();
    }
    return true;
}

bool CGUIRichTextBox::DeleteBlock(CInlineElement* block, bool relayout)
{
    auto found = std::find(m_Blocks.begin(), m_Blocks.end(), block);
    if (block == nullptr || found == m_Blocks.end())
    {
        return false;
    }
    return DeleteBlock(static_cast<int32_t>(found - m_Blocks.begin()), relayout);
}

void CGUIRichTextBox::Clear()
{
    m_Blocks.clear();
    m_Children.clear();
    m_mapChildren.clear();
    m_Lines.clear();
    m_iFirstLine = 0;
    m_iLastLine = 0;
    m_iCursorPos = 0;
    m_iCursorBlock = 0;
    m_iPositions = 0;
    ReInit();
}

void CGUIRichTextBox::SetText(const wchar_t* text)
{
    Clear();
    AppendText(text, m_DefStyle);
    ReInit();
}

void CGUIRichTextBox::SetText(int32_t value)
{
    SetText(std::to_wstring(value).c_str());
}

void CGUIRichTextBox::SetText(float value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%f", static_cast<double>(value));
    const std::string narrow(buffer);
    SetText(std::wstring(narrow.begin(), narrow.end()).c_str());
}

CInlineElement* CGUIRichTextBox::GetBlock(int32_t index) const
{
    return index >= 0 && index < GetBlocksCount() ? m_Blocks[index] : nullptr;
}

int32_t CGUIRichTextBox::GetLineStart(int32_t line) const
{
    return line >= 0 && line < GetLinesCount() ? m_Lines[line] : -1;
}

void CGUIRichTextBox::SetOnClickBlocks(InlineCallback callback)
{
    for (CInlineElement* block : m_Blocks)
    {
        block->SetOnClick(callback);
    }
}

std::wstring CGUIRichTextBox::GetText() const
{
    std::wstring text;
    for (CInlineElement* block : m_Blocks)
    {
        text += block->GetText();
    }
    return text;
}

int32_t CGUIRichTextBox::GetTextLenght() const
{
    int32_t length = 0;
    for (CInlineElement* block : m_Blocks)
    {
        length += block->GetTextLength();
    }
    return length;
}

bool CGUIRichTextBox::GetTextFromLines(int32_t from, int32_t to, std::wstring& out) const
{
    out.clear();
    if (to < from || from < 0)
    {
        QOR_LOG_ERROR("", L"CGUIRichTextBox::GetTextFromLines wrong arguments from or to!");
        return false;
    }
    if (m_Lines.empty())
    {
        return true;
    }
    const int32_t n = GetLinesCount();
    const int32_t begin = m_Lines[std::min(from, n - 1)];
    const int32_t end = to + 1 < n ? m_Lines[to + 1] : GetBlocksCount();
    for (int32_t i = begin; i < end; ++i)
    {
        out += m_Blocks[i]->GetText();
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Settings

qormath::Rect2<float> CGUIRichTextBox::GetRect() const
{
    return WithSizes(m_Rect);
}

void CGUIRichTextBox::SetRect(const qormath::Rect2<float>& rect)
{
    m_Rect = WithSizes(rect);
    ReInit();
}

qormath::Rect2<float> CGUIRichTextBox::GetMaxRect() const
{
    return WithSizes(m_MaxRect);
}

void CGUIRichTextBox::SetMaxRect(const qormath::Rect2<float>& rect)
{
    m_MaxRect = WithSizes(rect);
    m_Rect.width = std::min(m_Rect.width, m_MaxRect.width);
    m_Rect.height = std::min(m_Rect.height, m_MaxRect.height);
    ReInit();
}

void CGUIRichTextBox::SetMultiline(bool multiline)
{
    m_bMultiline = multiline;
    ReInit();
}

void CGUIRichTextBox::SetWordWrap(bool wrap)
{
    if (m_bWordWrap != wrap)
    {
        m_bWordWrap = wrap;
        ReInit();
    }
}

void CGUIRichTextBox::SetWordCut(bool cut)
{
    if (m_bWordCut != cut)
    {
        m_bWordCut = cut;
        ReInit();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Layout

bool CGUIRichTextBox::ReInit()
{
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
    if (!m_Blocks.empty())
    {
        m_Lines.push_back(0);
    }
    if (m_bAdaptSize)
    {
        AdaptSizePass();
    }
    else
    {
        WrapPass();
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
    return true;
}

CTextBlockBase* CGUIRichTextBox::TextRun(int32_t index) const
{
    CInlineElement* block = GetBlock(index);
    return block != nullptr && block->GetElementType() == ET_TEXT ? static_cast<CTextBlockBase*>(block) : nullptr;
}

void CGUIRichTextBox::WrapPass()
{
    const float avail = std::fabs(m_Rect.right - m_Rect.left);
    const float left = m_Rect.left;
    const float top = m_Rect.top;
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    float d = 0.0f;
    for (int32_t i = 0; i < GetBlocksCount();)
    {
        CInlineElement* b = m_Blocks[i];
        b->MoveTo(left + x, top + y);
        const EElementType type = b->GetElementType();
        const bool last = i == GetBlocksCount() - 1;
        if (m_bMultiline && type == ET_NEW_LINE && !last)
        {
            m_Lines.push_back(i + 1);
            y += h;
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
                if (tail)
                {
                    auto soft = std::make_unique<CReturnCaretBlock>();
                    const Vec3f end = run->GetCursorCoords(run->GetMaxCursorPos());
                    soft->MoveTo(end.x, end.y);
                    InsertBlock(i + 1, std::move(tail), false);
                    InsertBlock(i + 1, std::move(soft), false);
                    m_Lines.push_back(i + 2);
                    ++i;
                }
                y += h;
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
    }
    for (int32_t line = 0; line < GetLinesCount(); ++line)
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
    auto start = [&](int32_t line) {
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
    auto setTop = [&](int32_t line, float top) {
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
    const float textWidth = std::fabs(m_TextRect.right - m_TextRect.left);
    for (int32_t line = 0; line < GetLinesCount(); ++line)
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
    m_Rect = WithSizes(m_Rect);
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

// ---------------------------------------------------------------------------------------------------------------
// Drawing, alpha, matrices

bool CGUIRichTextBox::Render()
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem == nullptr)
    {
        QOR_LOG_ERROR("", L"Null memory\n");
        return false;
    }
    if (m_bVisible && !m_Lines.empty())
    {
        const int32_t n = GetLinesCount();
        const int32_t first = std::clamp(m_iFirstLine, 0, n - 1);
        const int32_t begin = m_Lines[first];
        const int32_t end = m_iLastLine + 1 < n ? m_Lines[std::max(m_iLastLine + 1, 0)] : GetBlocksCount();
        for (int32_t i = begin; i < end; ++i)
        {
            if (!m_Blocks[i]->Render())
            {
                QOR_LOG_ERROR("", L"Draw element.");
            }
        }
    }
    if (m_bFocus && m_bEditable)
    {
        RenderCursor();
    }
    return true;
}

void CGUIRichTextBox::SetAlpha(float alpha)
{
    m_fAlpha = alpha;
    for (const auto& child : m_Children)
    {
        child->SetAlpha(m_fMaxAlpha * alpha);
    }
    m_fBoxAlpha = std::clamp(m_fMaxAlpha * alpha, 0.0f, 1.0f);
    for (CInlineElement* block : m_Blocks)
    {
        block->SetAlpha(m_fBoxAlpha);
    }
}

void CGUIRichTextBox::UpdateTempMatrix()
{
    CGUIBaseObject::UpdateTempMatrix();
    const Mat4f temp = GetTempMatrix3D();
    for (CInlineElement* block : m_Blocks)
    {
        block->SetWorldMatrix3D(temp);
    }
}

} // namespace qorgame
