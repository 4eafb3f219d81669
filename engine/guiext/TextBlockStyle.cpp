#include "guiext/TextBlockStyle.h"

#include <tinyxml.h>

#include <cstdlib>
#include <utility>

#include "core/DebugLog.h"
#include "font/Font.h"
#include "gui/InitInfoText.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

qorcore::CFont* CloneFont(const qorcore::CFont* font)
{
    return font != nullptr ? new qorcore::CFont(*font) : nullptr;
}

bool SameFont(const qorcore::CFont* a, const qorcore::CFont* b)
{
    if (a == b)
    {
        return true;
    }
    return a != nullptr && b != nullptr && *a == *b;
}

// Hexadecimal when the second character is a lower-case 'x', else signed decimal.
uint32_t NumberValue(const TiXmlAttribute* attribute)
{
    const char* text = attribute->Value();
    if (text[0] != '\0' && text[1] == 'x')
    {
        return static_cast<uint32_t>(std::strtoul(text, nullptr, 16));
    }
    return static_cast<uint32_t>(std::strtol(text, nullptr, 10));
}

// A font from a font child, or null (and false) when it cannot be created.
bool ReadFont(const TiXmlElement* child, qorcore::CFont*& slot)
{
    auto* font = new qorcore::CFont();
    SInitInfoFont info;
    info.Reset();
    LoadInitInfoFont(info, child);
    if (!CreateFontFromInitInfo(*font, info, 0x2100FF))
    {
        QOR_LOG_ERROR("", L"Init default font.");
        delete font;
        return false;
    }
    delete slot;
    slot = font;
    return true;
}

} // namespace

CBaseTextBlockStyle::CBaseTextBlockStyle(const CBaseTextBlockStyle& other)
    : m_sName(other.m_sName), m_pDefFont(CloneFont(other.m_pDefFont)), m_pSelFont(CloneFont(other.m_pSelFont)),
      m_dwDefColor(other.m_dwDefColor), m_dwSelColor(other.m_dwSelColor),
      m_dwDefEffectColor(other.m_dwDefEffectColor), m_dwSelEffectColor(other.m_dwSelEffectColor),
      m_dwEffectType(other.m_dwEffectType)
{
}

CBaseTextBlockStyle& CBaseTextBlockStyle::operator=(const CBaseTextBlockStyle& other)
{
    if (this != &other)
    {
        CBaseTextBlockStyle copy(other);
        swap(*this, copy);
    }
    return *this;
}

CBaseTextBlockStyle::~CBaseTextBlockStyle()
{
    ReleaseCBaseTextBlockStyle(this, 0);
}

bool CBaseTextBlockStyle::operator==(const CBaseTextBlockStyle& other) const
{
    return m_sName == other.m_sName && m_dwDefColor == other.m_dwDefColor && m_dwSelColor == other.m_dwSelColor &&
           SameFont(m_pDefFont, other.m_pDefFont) && SameFont(m_pSelFont, other.m_pSelFont);
}

void swap(CBaseTextBlockStyle& a, CBaseTextBlockStyle& b) noexcept
{
    using std::swap;
    swap(a.m_sName, b.m_sName);
    swap(a.m_pDefFont, b.m_pDefFont);
    swap(a.m_pSelFont, b.m_pSelFont);
    swap(a.m_dwDefColor, b.m_dwDefColor);
    swap(a.m_dwSelColor, b.m_dwSelColor);
    swap(a.m_dwDefEffectColor, b.m_dwDefEffectColor);
    swap(a.m_dwSelEffectColor, b.m_dwSelEffectColor);
    swap(a.m_dwEffectType, b.m_dwEffectType);
}

bool InitCBaseTextBlockStyle(CBaseTextBlockStyle* style, const TiXmlElement* element)
{
    if (style == nullptr || element == nullptr)
    {
        return false;
    }
    bool result = true;
    const TiXmlAttribute* name = FindAttribute(element, "Name");
    if (name != nullptr)
    {
        style->m_sName = ValueUnicode(name);
    }
    else
    {
        result = false;
    }
    if (const TiXmlElement* font = FirstChildElementUpper(element, "DefFont"))
    {
        result = ReadFont(font, style->m_pDefFont) && result;
    }
    if (const TiXmlElement* font = FirstChildElementUpper(element, "SelFont"))
    {
        result = ReadFont(font, style->m_pSelFont) && result;
    }
    if (const TiXmlElement* color = FirstChildElementUpper(element, "Color"))
    {
        const TiXmlAttribute* def = FindAttributeUpper(color, "DefValue");
        const TiXmlAttribute* sel = FindAttributeUpper(color, "SelValue");
        if (def != nullptr && sel != nullptr)
        {
            style->m_dwDefColor = NumberValue(def);
            style->m_dwSelColor = NumberValue(sel);
            if (const TiXmlAttribute* a = FindAttributeUpper(color, "DefEffectColor"))
            {
                style->m_dwDefEffectColor = NumberValue(a);
            }
            if (const TiXmlAttribute* a = FindAttributeUpper(color, "SelEffectColor"))
            {
                style->m_dwSelEffectColor = NumberValue(a);
            }
            if (const TiXmlAttribute* a = FindAttributeUpper(color, "Effect"))
            {
                style->m_dwEffectType = NumberValue(a);
            }
        }
    }
    return result;
}

bool ReleaseCBaseTextBlockStyle(CBaseTextBlockStyle* style, int32_t flags)
{
    if (style == nullptr)
    {
        return false;
    }
    for (qorcore::CFont** slot : {&style->m_pDefFont, &style->m_pSelFont})
    {
        if (*slot != nullptr)
        {
            (*slot)->Release(flags);
            delete *slot;
            *slot = nullptr;
        }
    }
    style->m_sName.clear();
    return true;
}

} // namespace qorgame
