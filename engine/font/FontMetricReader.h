#pragma once
// Reading a font metric file (XML, root "Font"): the root's texture and cell values, and one glyph per "Symbol".
// The registration of a font (CBaseFontManager) reads the root first, loads the textures, then reads the glyphs;
// the two steps are split so that the order of its checks stays that of the registration. Every refusal is logged
// as an error with the registration's message and answers false. Main thread only; no state.
//
// Element and attribute names are matched ignoring case. Numbers are base-10 integers; text that is no number is
// 0, and a number past the 32-bit range is clamped to it. Rectangles are inclusive: a glyph given as x, y, w, h
// is w + 1 pixels wide and h + 1 pixels high.

#include <tinyxml.h>

#include <cstdint>
#include <string>
#include <vector>

#include "font/FontManagedInfo.h"

namespace qorcore
{

// The root's values.
struct SFontMetricHeader
{
    int32_t iWidth = 0;
    int32_t iHeight = 0;
    int32_t iDTop = 0;
    int32_t iDBottom = 0;
    int32_t iIntervalX = 0;
    int32_t iIntervalY = 0;
    int32_t iMaxH = 0;
    bool bRTL = false;
};

// An inclusive rectangle as the file gives it.
struct SFontMetricRect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// The root element "Font" of a loaded document; null when there is none.
const TiXmlElement* FindFontMetricRoot(const TiXmlDocument& document);
// The font name the file gives ("Name", at most 1999 characters). False, with the registration's message, when
// the attribute is missing or empty.
bool ReadFontMetricName(const TiXmlElement* root, std::wstring& name);
// The root's values. False, with the registration's message, when "Width", "Height" or "MaxH" is 0.
bool ReadFontMetricHeader(const TiXmlElement* root, SFontMetricHeader& header);
// A rectangle in either notation: "left", "top", "right", "bottom" when "left" exists, else "x", "y", "w", "h".
SFontMetricRect ReadFontMetricRect(const TiXmlElement* element);
// The glyphs of every "Symbol" with a "Char", in document order, appended to `glyphs` with the language slot and
// texture index given. False when the root has no "Symbol", or when `effectTexture` is set and a symbol has no
// "RectE" (then nothing is appended).
bool ReadFontMetricSymbols(const TiXmlElement* root, const SFontMetricHeader& header, bool effectTexture,
                           int16_t languageSlot, int16_t textureIndex, std::vector<SFontSymbolInfo>& glyphs);

} // namespace qorcore
