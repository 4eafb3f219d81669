#pragma once
// Bitmap fonts in the engine's form, rendered from a TrueType font with FreeType: one glyph texture (a 32-bit TGA,
// white with the glyph coverage in alpha, rows top to bottom) and the font metric file beside it (root "Font", one
// "Symbol" per character with its inclusive cell rectangle x, y, w, h).
//
// Every cell is as wide as the glyph's advance and as high as the font's line (ascender minus descender), the glyph
// drawn at its bearing from the pen on the baseline, so that the engine's pen model (advance = cell width, one cell
// height per line) places it as FreeType would. Ink that falls outside the cell (a negative left bearing, say) is
// cut. Cells are packed in rows with one empty pixel between them. Only characters of the Basic Multilingual Plane
// are accepted, since a metric file keys glyphs by one UTF-16 code unit.
//
// This library is the only user of FreeType besides the picture writer's text; the engine reads what it writes.

#include <string>

namespace qorfontatlas
{

struct SFontAtlasDesc
{
    // The TrueType file.
    std::string font;
    // The written files are "<name>.tga" and "<name>.xml"; a plain name.
    std::string name;
    int size = 16;
    int width = 256;
    int height = 256;
    // In order; repeats are dropped, the first kept.
    std::u32string chars;
};

// The printable ASCII characters, space to tilde.
std::u32string AsciiCharacters();
// The texture's and the metric file's bytes; false with a message (the font does not open, a character is outside
// the Basic Multilingual Plane or has no glyph, the glyphs do not fit the texture).
bool MakeFontAtlas(const SFontAtlasDesc& desc, std::string& tga, std::string& metrics, std::string& error);
// Makes the font and writes both files into `folder`, each to a temporary name renamed into place.
bool WriteFontAtlas(const SFontAtlasDesc& desc, const std::string& folder, std::string& error);

} // namespace qorfontatlas
