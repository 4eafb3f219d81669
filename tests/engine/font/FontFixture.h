#pragma once
// Fonts made by the tests and the fuzz seeds: glyph textures (32-bit TGA bytes) and font metric files (XML text).
// A font is a record with defaults; a fixed-width font of any characters is one line.

#include <cstdint>
#include <string>
#include <vector>

#include "core/TextConvert.h"
#include "support/SolidTga.h"

namespace fonttest
{

// A TGA of w x h pixels, 32 bits, rows top to bottom, every pixel the colour `argb` (0xAARRGGBB).
inline std::string Tga(int w, int h, uint32_t argb = 0xFFFFFFFFu)
{
    return qortest::SolidTga(w, h, argb);
}

// One glyph cell given as x, y, w, h (so w + 1 by h + 1 pixels).
struct SGlyph
{
    wchar_t code = L'a';
    int x = 0, y = 0, w = 7, h = 7;
    // Extra XML inside the "Symbol" element (a "RectE", say).
    std::string inner;
};

struct SMetric
{
    std::string name = "Mono";
    int width = 256, height = 256, maxH = 8;
    // Further root attributes as XML text (` DTop="2" Ivrit="true"`).
    std::string attributes;
    std::vector<SGlyph> glyphs;
};

// The metric file of a font.
inline std::string MetricXml(const SMetric& m)
{
    std::string xml = "<Font Name=\"" + m.name + "\" Width=\"" + std::to_string(m.width) + "\" Height=\"" +
                      std::to_string(m.height) + "\" MaxH=\"" + std::to_string(m.maxH) + "\"" + m.attributes + ">\n";
    for (const SGlyph& g : m.glyphs)
    {
        std::string character;
        if (g.code == L'"')
        {
            character = "&quot;";
        }
        else if (g.code == L'&')
        {
            character = "&amp;";
        }
        else if (g.code == L'<')
        {
            character = "&lt;";
        }
        else
        {
            character = qorcore::WideToUtf8String(std::wstring(1, g.code));
        }
        xml += " <Symbol Char=\"" + character + "\" x=\"" + std::to_string(g.x) + "\" y=\"" + std::to_string(g.y) +
               "\" w=\"" + std::to_string(g.w) + "\" h=\"" + std::to_string(g.h) + "\">" + g.inner + "</Symbol>\n";
    }
    return xml + "</Font>\n";
}

// A font whose every character is `cellWidth` pixels wide and `maxH` high, cells laid out in rows of 16 on a
// 256 x 256 texture.
inline SMetric FixedWidthFont(const std::wstring& characters, int cellWidth = 8, int maxH = 8)
{
    SMetric m;
    m.maxH = maxH;
    int i = 0;
    for (wchar_t c : characters)
    {
        m.glyphs.push_back({c, (i % 16) * 16, (i / 16) * 16, cellWidth - 1, maxH - 1, {}});
        ++i;
    }
    return m;
}

} // namespace fonttest
