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
    // Appending one block after another would lay the whole box out each time, quadratic in the blocks: only the
    // paragraph the block joins is laid out again where that gives the same result.
    if (relayout && !AppendLayout())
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
    m_iLaidOutBlocks = -1;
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
    m_iLaidOutBlocks = -1;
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
