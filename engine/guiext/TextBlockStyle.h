#pragma once
// The style of a rich-text run: a name, an owned default font (drawing in the normal state and all measuring), an
// owned selected font (drawing a hovered selectable run), normal and hovered text and effect colours and the effect
// selector. A plain value: copies get fonts of their own, cloned by the source font's manager; assignment is
// copy-and-swap. Two styles are equal when names, the two text colours and the two fonts (same pointer, or fonts of
// the same managed font) agree; effect colours and the effect type take no part. Main thread only.

#include <cstdint>
#include <string>

class TiXmlElement;

namespace qorcore
{
class CFont;
}

namespace qorgame
{

class CBaseTextBlockStyle
{
public:
    CBaseTextBlockStyle() = default;
    CBaseTextBlockStyle(const CBaseTextBlockStyle& other);
    CBaseTextBlockStyle& operator=(const CBaseTextBlockStyle& other);
    ~CBaseTextBlockStyle();

    bool operator==(const CBaseTextBlockStyle& other) const;
    bool operator!=(const CBaseTextBlockStyle& other) const { return !(*this == other); }

    const std::wstring& GetName() const { return m_sName; }
    qorcore::CFont* GetDefFont() const { return m_pDefFont; }
    qorcore::CFont* GetSelFont() const { return m_pSelFont; }
    uint32_t GetDefColor() const { return m_dwDefColor; }
    uint32_t GetSelColor() const { return m_dwSelColor; }
    uint32_t GetDefEffectColor() const { return m_dwDefEffectColor; }
    uint32_t GetSelEffectColor() const { return m_dwSelEffectColor; }
    uint32_t GetEffectType() const { return m_dwEffectType; }

    std::wstring m_sName;
    // Owned; null when the style has none.
    qorcore::CFont* m_pDefFont = nullptr;
    qorcore::CFont* m_pSelFont = nullptr;
    uint32_t m_dwDefColor = 0xFF000000;
    uint32_t m_dwSelColor = 0xFF000000;
    uint32_t m_dwDefEffectColor = 0xFF000000;
    uint32_t m_dwSelEffectColor = 0xFF000000;
    uint32_t m_dwEffectType = 0;
};

// Exchanges every field, font pointers included.
void swap(CBaseTextBlockStyle& a, CBaseTextBlockStyle& b) noexcept;

// Reads "Name" (exact case), "DefFont", "SelFont" and "Color" into the style. False when the name is missing or a
// font cannot be created ("Init default font.", that slot left empty); everything else is still read. A null
// style or element gives false and changes nothing.
bool InitCBaseTextBlockStyle(CBaseTextBlockStyle* style, const TiXmlElement* element);
// Releases and deletes both fonts and empties the name; true.
bool ReleaseCBaseTextBlockStyle(CBaseTextBlockStyle* style, int32_t flags);

} // namespace qorgame
