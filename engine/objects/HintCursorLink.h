#pragma once
// What the hint cursor asks of the GUI widgets, which build on the game objects and so cannot be included here:
// building a font from a "Font" element and reading the colours and effect of a "Text" element, as the widgets read
// their own. The widgets' folder installs its readers when the engine library loads; without them no hint style
// gets a font (each is logged and dropped). Tests may install a stand-in. Main thread only.

#include <cstdint>

class TiXmlElement;

namespace qorcore
{
class CFont;
}

namespace qorgame
{

// The part of the widgets' text style that a hint uses: ARGB colours (alpha in the top byte) and the effect.
struct SHintTextStyle
{
    uint32_t m_dwColor = 0xFFFFFFFF;
    uint32_t m_dwColorEffect = 0xFFFFFFFF;
    uint32_t m_dwEffect = 0;
};

class CHintCursorLink
{
public:
    virtual ~CHintCursorLink() = default;
    // The font the element describes, made with the load flags; false when it cannot be made.
    virtual bool CreateFont(const TiXmlElement* fontElement, qorcore::CFont& font, uint32_t flags) = 0;
    // Fills the style from a text element (null gives the defaults of the widgets).
    virtual void LoadTextStyle(const TiXmlElement* textElement, SHintTextStyle& style) = 0;
};

// Not owned; null removes it.
void SetHintCursorLink(CHintCursorLink* link);
CHintCursorLink* GetHintCursorLink();

} // namespace qorgame
