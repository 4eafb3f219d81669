#include "font/FontMetricReader.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "core/DebugLog.h"
#include "xml/XmlAccess.h"

namespace qorcore
{

namespace
{

// A base-10 integer; no number is 0 and a number past the 32-bit range is clamped to it.
int32_t ReadInt(const TiXmlAttribute* attribute, int32_t fallback)
{
    if (!attribute)
    {
        return fallback;
    }
    const char* text = attribute->Value();
    if (!text)
    {
        return 0;
    }
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text)
    {
        return 0;
    }
    if (value > std::numeric_limits<int32_t>::max())
    {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min())
    {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

int32_t ReadInt(const TiXmlElement* element, const char* name, int32_t fallback = 0)
{
    return ReadInt(FindAttributeUpper(element, name), fallback);
}

// Inclusive: one more pixel than the difference of the edges.
float PixelSpan(int32_t from, int32_t to)
{
    const int64_t span = static_cast<int64_t>(to) - static_cast<int64_t>(from);
    return static_cast<float>((span < 0 ? -span : span) + 1);
}

// The first UTF-16 code unit of the value: a character past the Basic Multilingual Plane gives its high surrogate.
uint16_t FirstCodeUnit(const std::wstring& text)
{
    if (text.empty())
    {
        return 0;
    }
    const uint32_t c = static_cast<uint32_t>(text[0]);
    if (c >= 0x10000u && c <= 0x10FFFFu)
    {
        return static_cast<uint16_t>(0xD800u + ((c - 0x10000u) >> 10));
    }
    return static_cast<uint16_t>(c);
}

} // namespace

const TiXmlElement* FindFontMetricRoot(const TiXmlDocument& document)
{
    for (const TiXmlElement* e = document.FirstChildElement(); e; e = e->NextSiblingElement())
    {
        if (qorfile::CXmlName("Font").EqualsNoCase(e->ValueStr()))
        {
            return e;
        }
    }
    return nullptr;
}

bool ReadFontMetricName(const TiXmlElement* root, std::wstring& name)
{
    const std::optional<std::wstring> value = AttributeUpper(root, L"Name");
    if (!value)
    {
        QOR_LOG_ERROR("", L"CBaseFontManager. No find attribute Name.");
        return false;
    }
    if (value->empty())
    {
        QOR_LOG_ERROR("", L"CBaseFontManager. Empty font name.");
        return false;
    }
    name = *value;
    return true;
}

bool ReadFontMetricHeader(const TiXmlElement* root, SFontMetricHeader& header)
{
    header.iWidth = ReadInt(root, "Width");
    header.iHeight = ReadInt(root, "Height");
    header.iDTop = ReadInt(root, "DTop");
    header.iDBottom = ReadInt(root, "DBottom");
    header.iIntervalX = ReadInt(root, "IntervalX");
    header.iIntervalY = ReadInt(root, "IntervalY");
    const TiXmlAttribute* ivrit = FindAttributeUpper(root, "Ivrit");
    header.bRTL = ivrit && BoolValue(ivrit);
    if (!header.bRTL)
    {
        const TiXmlAttribute* rtl = FindAttributeUpper(root, "EnableRTLWriting");
        header.bRTL = rtl && BoolValue(rtl);
    }
    if (header.iWidth == 0 || header.iHeight == 0)
    {
        QOR_LOG_ERROR("", L"CBaseFontManager. Invalid parameters texture font.");
        return false;
    }
    header.iMaxH = ReadInt(root, "MaxH");
    if (header.iMaxH == 0)
    {
        QOR_LOG_ERROR("", L"CBaseFontManager. Height font == 0");
        return false;
    }
    return true;
}

SFontMetricRect ReadFontMetricRect(const TiXmlElement* element)
{
    SFontMetricRect rect;
    if (FindAttributeUpper(element, "left"))
    {
        rect.left = ReadInt(element, "left");
        rect.top = ReadInt(element, "top");
        rect.right = ReadInt(element, "right");
        rect.bottom = ReadInt(element, "bottom");
        return rect;
    }
    rect.left = ReadInt(element, "x");
    rect.top = ReadInt(element, "y");
    // Without a size the far edge is 0, not the near one.
    const TiXmlAttribute* w = FindAttributeUpper(element, "w");
    const TiXmlAttribute* h = FindAttributeUpper(element, "h");
    const auto clampSum = [](int64_t sum)
    {
        if (sum > std::numeric_limits<int32_t>::max())
        {
            return std::numeric_limits<int32_t>::max();
        }
        if (sum < std::numeric_limits<int32_t>::min())
        {
            return std::numeric_limits<int32_t>::min();
        }
        return static_cast<int32_t>(sum);
    };
    rect.right = w ? clampSum(static_cast<int64_t>(rect.left) + ReadInt(w, 0)) : 0;
    rect.bottom = h ? clampSum(static_cast<int64_t>(rect.top) + ReadInt(h, 0)) : 0;
    return rect;
}

bool ReadFontMetricSymbols(const TiXmlElement* root, const SFontMetricHeader& header, bool effectTexture,
                           int16_t languageSlot, int16_t textureIndex, std::vector<SFontSymbolInfo>& glyphs)
{
    if (!FirstChildElementUpper(root, "Symbol"))
    {
        QOR_LOG_ERROR("", L"CBaseFontManager. No find teg Symbol.");
        return false;
    }
    const float width = static_cast<float>(header.iWidth);
    const float height = static_cast<float>(header.iHeight);
    std::vector<SFontSymbolInfo> pending;
    for (const TiXmlElement* e = nullptr; (e = IterateChildrenElementUpper(root, "Symbol", e));)
    {
        const std::optional<std::wstring> character = AttributeUpper(e, L"Char");
        if (!character)
        {
            continue;
        }
        SFontSymbolInfo glyph;
        glyph.m_wCode = FirstCodeUnit(*character);
        glyph.m_wLanguage = languageSlot;
        glyph.m_wTexture = textureIndex;

        const TiXmlElement* rectElement = FirstChildElementUpper(e, "Rect");
        const SFontMetricRect cell = ReadFontMetricRect(rectElement ? rectElement : e);
        const float cellWidth = PixelSpan(cell.left, cell.right);
        const float cellHeight = PixelSpan(cell.top, cell.bottom);
        glyph.m_fU = static_cast<float>(cell.left) / width;
        glyph.m_fV = static_cast<float>(cell.top) / height;
        glyph.m_fSizeU = cellWidth / width;
        glyph.m_fSizeV = cellHeight / height;
        glyph.m_fWidth = cellWidth;
        glyph.m_fHeight = cellHeight;
        glyph.m_fQuadWidth = cellWidth;
        glyph.m_fQuadHeight = cellHeight;

        const TiXmlElement* effectElement = FirstChildElementUpper(e, "RectE");
        if (effectElement)
        {
            const SFontMetricRect effect = ReadFontMetricRect(effectElement);
            const float effectWidth = PixelSpan(effect.left, effect.right);
            const float effectHeight = PixelSpan(effect.top, effect.bottom);
            glyph.m_fEffectU = static_cast<float>(static_cast<int64_t>(cell.left) + effect.left) / width;
            glyph.m_fEffectV = static_cast<float>(static_cast<int64_t>(cell.top) + effect.top) / height;
            glyph.m_fEffectOffsetX = static_cast<float>(effect.left);
            glyph.m_fEffectOffsetY = static_cast<float>(effect.top);
            glyph.m_fEffectSizeU = effectWidth / width;
            glyph.m_fEffectSizeV = effectHeight / height;
            glyph.m_fEffectWidth = effectWidth;
            glyph.m_fEffectHeight = effectHeight;
            glyph.m_fEffectQuadWidth = effectWidth;
            glyph.m_fEffectQuadHeight = effectHeight;
            glyph.m_wNoEffect = 0;
        }
        else if (effectTexture)
        {
            QOR_LOG_ERROR("", L"CBaseFontManager. No find teg Rect effect for Symbol.");
            return false;
        }
        else
        {
            glyph.m_wNoEffect = 1;
        }
        pending.push_back(glyph);
    }
    glyphs.insert(glyphs.end(), pending.begin(), pending.end());
    return true;
}

} // namespace qorcore
