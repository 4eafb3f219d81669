#include "guiext/TextBlockBase.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cwctype>

#include "core/DebugLog.h"
#include "font/BaseFontManager.h"
#include "font/Font.h"
#include "objects/ObjectInput.h"
#include "objects/ObjectRenderSystem.h"
#include "text/TextManager.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

constexpr int32_t kUnits3D = 2;

bool IsSpace(wchar_t c)
{
    return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
           c == 0x3000 || std::iswspace(static_cast<wint_t>(c)) != 0;
}

} // namespace

CTextBlockBase::CTextBlockBase()
{
    m_eType = ET_TEXT;
    m_bEditable = true;
}

CTextBlockBase::CTextBlockBase(const wchar_t* text, const CBaseTextBlockStyle& style) : CTextBlockBase()
{
    m_Style = style;
    m_sText = text != nullptr ? text : L"";
}

CTextBlockBase::CTextBlockBase(const CTextBlockBase& other) : CInlineElement(other)
{
    m_Style = other.m_Style;
    m_TextStyle = other.m_TextStyle;
    m_sText = other.m_sText;
}

CTextBlockBase& CTextBlockBase::operator=(const CTextBlockBase& other)
{
    if (this != &other)
    {
        CInlineElement::operator=(other);
        m_Style = other.m_Style;
        m_TextStyle = other.m_TextStyle;
        m_sText = other.m_sText;
    }
    return *this;
}

bool CTextBlockBase::SetOrientationText(uint32_t value)
{
    m_TextStyle.m_dwOrientation = value;
    return true;
}

bool CTextBlockBase::SetEraseRect(bool value)
{
    m_TextStyle.m_bEraseRect = value;
    return true;
}

bool CTextBlockBase::SetEffectText(uint32_t value)
{
    m_TextStyle.m_dwEffect = value;
    return true;
}

bool CTextBlockBase::SetColorText(uint32_t value)
{
    m_TextStyle.m_dwColor = value;
    return true;
}

bool CTextBlockBase::SetColorEffectText(uint32_t value)
{
    m_TextStyle.m_dwColorEffect = value;
    return true;
}

qorcore::CFont* CTextBlockBase::MeasureFont() const
{
    qorcore::CFont* font = m_Style.m_pDefFont;
    return font != nullptr && font->m_pManager != nullptr ? font : nullptr;
}

float CTextBlockBase::GetDepth()
{
    qorcore::CFont* font = MeasureFont();
    if (font == nullptr)
    {
        return 0.0f;
    }
    float depth = 0.0f;
    font->m_pManager->GetTextDepth(*font, m_sText, depth);
    return depth + font->m_pManager->GetDeltaDepthSymbol();
}

Vec3f CTextBlockBase::GetCursorCoords(int32_t position)
{
    const int32_t k = std::clamp(position, 0, GetTextLength());
    float x = m_Rect.left;
    qorcore::CFont* font = MeasureFont();
    if (font != nullptr && k > 0)
    {
        float w = 0.0f;
        float h = 0.0f;
        font->m_pManager->GetTextLength(*font, m_iTypeTextRender, kUnits3D, m_sText, k, w, h);
        x += w;
    }
    return Vec3f(x, 0.0f, m_Rect.top);
}

float CTextBlockBase::GetHeightMain()
{
    qorcore::CFont* font = MeasureFont();
    if (font == nullptr)
    {
        return 0.0f;
    }
    float w = 0.0f;
    float h = 0.0f;
    font->m_pManager->GetTextLength(*font, m_iTypeTextRender, kUnits3D, m_sText, w, h);
    return h;
}

void CTextBlockBase::SetTopMain(float y)
{
    const float height = GetHeight();
    m_Rect.bottom = y - GetHeightMain();
    m_Rect.top = m_Rect.bottom + height;
}

qormath::Rect2<float> CTextBlockBase::Measure(float depth)
{
    float w = 0.0f;
    float h = 0.0f;
    float iy = 0.0f;
    if (qorcore::CFont* font = MeasureFont())
    {
        font->m_pManager->GetTextLength(*font, m_iTypeTextRender, kUnits3D, m_sText, w, h);
        if (!m_sText.empty())
        {
            iy = font->m_pManager->GetIntervalY(*font, m_iTypeTextRender, kUnits3D, m_sText[0]);
        }
    }
    m_Rect.width = w;
    m_Rect.height = h + iy;
    m_Rect.right = m_Rect.left + w;
    m_Rect.bottom = m_Rect.top - (h + iy);
    m_Rect.depth = depth;
    return m_Rect;
}

void CTextBlockBase::InsertChar(wchar_t c, int32_t position)
{
    const int32_t k = std::clamp(position, 0, GetTextLength());
    m_sText.insert(m_sText.begin() + k, c);
}

void CTextBlockBase::DeleteCharCallback(int32_t position, bool backspace)
{
    const int32_t k = std::clamp(position, 0, GetTextLength());
    if (backspace)
    {
        if (k > 0)
        {
            m_sText.erase(m_sText.begin() + (k - 1));
        }
    }
    else if (k < GetTextLength())
    {
        m_sText.erase(m_sText.begin() + k);
    }
}

bool CTextBlockBase::SameStyle(CTextBlockBase* other)
{
    return other != nullptr && m_bEditable == other->m_bEditable && m_bSelectable == other->m_bSelectable &&
           m_pOnClick == other->m_pOnClick && m_pOnSelect == other->m_pOnSelect && m_Style == other->m_Style;
}

bool CTextBlockBase::Concat(CTextBlockBase* other)
{
    if (!SameStyle(other))
    {
        return false;
    }
    m_sText += other->m_sText;
    return true;
}

int32_t CTextBlockBase::FindCutPosition(float limit)
{
    qorcore::CFont* font = MeasureFont();
    if (font == nullptr)
    {
        return -1;
    }
    qorcore::CBaseFontManager* manager = font->m_pManager;
    const int32_t length = GetTextLength();
    float s = 0.0f;
    int32_t lastSpace = -1;
    int32_t i = 0;
    for (; i < length; ++i)
    {
        float w = 0.0f;
        float h = 0.0f;
        manager->GetCharLength(*font, m_iTypeTextRender, kUnits3D, m_sText[i], w, h);
        s += w;
        if (s > limit)
        {
            break;
        }
        if (i > 0)
        {
            s += manager->GetIntervalX(*font, m_iTypeTextRender, kUnits3D, m_sText[i - 1], m_sText[i]);
        }
        if (IsSpace(m_sText[i]))
        {
            lastSpace = i + 1;
        }
    }
    return (lastSpace >= 0 && lastSpace < length - 1) ? lastSpace : i;
}

std::unique_ptr<CTextBlockBase> CTextBlockBase::Cut(float limit, bool ellipsis)
{
    const int32_t position = FindCutPosition(limit);
    if (position < 0)
    {
        return nullptr;
    }
    return CutAt(position, ellipsis);
}

std::unique_ptr<CTextBlockBase> CTextBlockBase::CutAt(int32_t position, bool ellipsis)
{
    std::unique_ptr<CTextBlockBase> tail;
    if (position >= 0 && position < GetTextLength())
    {
        if (!ellipsis)
        {
            tail = std::make_unique<CTextBlockBase>(*this);
            tail->m_sText = m_sText.substr(static_cast<size_t>(position));
            tail->SetWorldMatrix3D(GetWorldMatrix3D());
            m_sText.resize(static_cast<size_t>(position));
        }
        else
        {
            m_sText.resize(static_cast<size_t>(position));
            if (qorcore::CFont* font = MeasureFont())
            {
                qorcore::CBaseFontManager* manager = font->m_pManager;
                float w = 0.0f;
                float h = 0.0f;
                manager->GetCharLength(*font, m_iTypeTextRender, kUnits3D, L'.', w, h);
                const float e = 3.0f * std::trunc(w + manager->GetIntervalX(*font, m_iTypeTextRender, kUnits3D, L'.'));
                float removed = 0.0f;
                while (e > 0.0f && !m_sText.empty() && removed < e)
                {
                    const wchar_t last = m_sText.back();
                    m_sText.pop_back();
                    manager->GetCharLength(*font, m_iTypeTextRender, kUnits3D, last, w, h);
                    removed += std::trunc(w + manager->GetIntervalX(*font, m_iTypeTextRender, kUnits3D, last));
                }
                m_sText += L"...";
            }
        }
    }
    Measure(m_Rect.depth);
    return tail;
}

int32_t CTextBlockBase::Update(float, CMouseCursor* cursor)
{
    m_bHovered = false;
    if (!m_bSelectable)
    {
        return 0;
    }
    float x = 0.0f;
    float z = 0.0f;
    if (!GetMouseInterfacePoint(cursor, x, z))
    {
        return 0;
    }
    // The rectangle lies in the block's text frame; the point is taken into it by the frame's translation, so
    // hovering matches what is drawn.
    const float lx = std::trunc(x - m_matTemp.m[3][0]);
    const float lz = std::trunc(z - m_matTemp.m[3][2]);
    m_bHovered = m_Rect.left <= lx && lx <= m_Rect.right && m_Rect.bottom <= lz && lz <= m_Rect.top;
    if (m_bHovered)
    {
        qorcore::CBaseInputMouse* mouse = GetObjectMouse();
        if (mouse->IsButton(0, 4))
        {
            ClickCallback(this, nullptr);
        }
        if (mouse->IsButton(1, 4))
        {
            RightClickCallback(this, nullptr);
        }
    }
    return 0;
}

bool CTextBlockBase::Render()
{
    if (!m_bVisible)
    {
        return true;
    }
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem == nullptr)
    {
        QOR_LOG_ERROR("", L"Null memory\n");
        return false;
    }
    const bool selected = m_bSelectable && m_bHovered;
    uint32_t color = selected ? m_Style.m_dwSelColor : m_Style.m_dwDefColor;
    uint32_t effectColor = selected ? m_Style.m_dwSelEffectColor : m_Style.m_dwDefEffectColor;
    qorcore::CFont* font = (selected && m_Style.m_pSelFont != nullptr) ? m_Style.m_pSelFont : m_Style.m_pDefFont;
    if (font == nullptr)
    {
        return true;
    }
    const uint32_t alpha = static_cast<uint32_t>(std::max(m_fElementAlpha, 0.0f) * 255.0f) & 0xFF;
    color = (color & 0x00FFFFFF) | (alpha << 24);
    effectColor = (effectColor & 0x00FFFFFF) | (alpha << 24);
    if (m_iTypeTextRender == 1)
    {
        renderSystem->SetTransform3DWorld2D(&m_matTemp, false);
    }
    else
    {
        renderSystem->SetTransform2DWorld2D(&m_matTemp2D, false);
    }
    if (!renderSystem->RenderText(*font, m_iTypeTextRender, kUnits3D, m_Rect, m_sText, false, color,
                                  m_Style.m_dwEffectType, effectColor, 8, 1.0f))
    {
        QOR_LOG_ERROR("", L"Draw text.");
        return false;
    }
    return true;
}

bool CTextBlockBase::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    if (element == nullptr)
    {
        QOR_LOG_ERROR("", L"Load text block properties.");
        return false;
    }
    if (!CGUIBaseObject::LoadProperty(element, false, flags))
    {
        QOR_LOG_ERROR("", L"Init base class.");
        return false;
    }
    if (!InitCBaseTextBlockStyle(&m_Style, FirstChildElementUpper(element, "Style")))
    {
        QOR_LOG_ERROR("", L"Load default style.");
    }
    const TiXmlElement* text = FirstChildElementUpper(element, "Text");
    SInitInfoText record;
    if (text != nullptr)
    {
        const TiXmlAttribute* key = FindAttributeUpper(text, "KeyText");
        const TiXmlAttribute* name = FindAttributeUpper(text, "NameText");
        const TiXmlAttribute* value = FindAttributeUpper(text, "Value");
        std::wstring keyText = key != nullptr ? ValueUnicode(key) : L"";
        const std::wstring nameText = name != nullptr ? ValueUnicode(name) : L"";
        m_sText = value != nullptr ? ValueUnicode(value) : L"";
        LoadInitInfoText(record, text);
        if (m_sText.empty() && !nameText.empty())
        {
            if (keyText.empty())
            {
                keyText = GetDefaultKeyText();
            }
            m_sText = CGlobalTextManagerGetInstance()->GetText(keyText, nameText);
        }
    }
    else
    {
        LoadInitInfoText(record, nullptr);
    }
    m_TextStyle = record;
    if (root)
    {
        KorectOpornPoint(Vec3f(), this);
    }
    return true;
}

CNewLineBlock::CNewLineBlock()
{
    m_eType = ET_NEW_LINE;
    m_bEditable = false;
    m_sText = L"\r\n";
}

qormath::Rect2<float> CNewLineBlock::Measure(float depth)
{
    m_Rect.width = 0.0f;
    m_Rect.height = 0.0f;
    m_Rect.right = m_Rect.left;
    m_Rect.bottom = m_Rect.top;
    m_Rect.depth = depth;
    return m_Rect;
}

bool CNewLineBlock::LoadProperty(TiXmlElement* element, bool, uint32_t)
{
    if (element == nullptr)
    {
        QOR_LOG_ERROR("", L"Load text block properties.");
        return false;
    }
    return true;
}

CReturnCaretBlock::CReturnCaretBlock()
{
    m_eType = ET_RETURN_CARET;
    m_sText = L"\r";
}

CSplitterBlock::CSplitterBlock()
{
    m_eType = ET_SPLITTER;
    m_bEditable = false;
    m_bSelectable = false;
}

CSplitterBlock::CSplitterBlock(const wchar_t* text, const CBaseTextBlockStyle& style) : CTextBlockBase(text, style)
{
    m_eType = ET_SPLITTER;
    m_bEditable = false;
    m_bSelectable = false;
}

} // namespace qorgame
