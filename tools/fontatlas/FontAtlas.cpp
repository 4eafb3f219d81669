#include "FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/ToolSupport.h"

namespace qorfontatlas
{

namespace
{

struct SCell
{
    char32_t code = 0;
    int x = 0, y = 0, w = 0;
};

std::string EncodeUtf8(char32_t c)
{
    std::string s;
    if (c < 0x80)
    {
        s.push_back(static_cast<char>(c));
    }
    else if (c < 0x800)
    {
        s.push_back(static_cast<char>(0xC0 | (c >> 6)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else
    {
        s.push_back(static_cast<char>(0xE0 | (c >> 12)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return s;
}

// A character as an XML attribute value.
std::string AttributeText(char32_t c)
{
    switch (c)
    {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '"':
            return "&quot;";
        default:
            break;
    }
    if (c < 0x20)
    {
        return "&#" + std::to_string(static_cast<unsigned>(c)) + ";";
    }
    return EncodeUtf8(c);
}

std::string XmlEscape(const std::string& text)
{
    std::string out;
    for (char c : text)
    {
        switch (c)
        {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

std::u32string Unique(const std::u32string& chars)
{
    std::u32string out;
    for (char32_t c : chars)
    {
        if (out.find(c) == std::u32string::npos)
        {
            out.push_back(c);
        }
    }
    return out;
}

std::string Hex(char32_t c)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

} // namespace

std::u32string AsciiCharacters()
{
    std::u32string chars;
    for (char32_t c = 32; c < 127; ++c)
    {
        chars.push_back(c);
    }
    return chars;
}

bool MakeFontAtlas(const SFontAtlasDesc& desc, std::string& tga, std::string& metrics, std::string& error)
{
    const std::u32string chars = Unique(desc.chars);
    if (chars.empty())
    {
        error = "font " + desc.name + " has no characters";
        return false;
    }
    for (char32_t c : chars)
    {
        if (c > 0xFFFF || (c >= 0xD800 && c <= 0xDFFF))
        {
            error = Hex(c) + " is outside the Basic Multilingual Plane";
            return false;
        }
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0)
    {
        error = "FreeType does not start";
        return false;
    }
    if (FT_New_Face(library, desc.font.c_str(), 0, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(desc.size)) != 0)
    {
        error = "cannot open " + desc.font + " at " + std::to_string(desc.size) + " pixels";
        if (face != nullptr)
        {
            FT_Done_Face(face);
        }
        FT_Done_FreeType(library);
        return false;
    }
    const int ascender = static_cast<int>((face->size->metrics.ascender + 32) >> 6);
    const int descender = static_cast<int>((face->size->metrics.descender - 32) / 64);
    const int lineHeight = ascender - descender;

    // White pixels whose alpha is the coverage: B, G, R, A, top row first.
    std::vector<uint8_t> pixels(static_cast<size_t>(desc.width) * desc.height * 4, 0);
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    }
    std::vector<SCell> cells;
    int penX = 0;
    int penY = 0;
    bool ok = true;
    for (char32_t c : chars)
    {
        // A character the face lacks would come out as its empty "missing" box; refuse it instead.
        if (FT_Get_Char_Index(face, c) == 0 || FT_Load_Char(face, c, FT_LOAD_RENDER) != 0)
        {
            error = Hex(c) + " cannot be rendered from " + desc.font;
            ok = false;
            break;
        }
        const FT_GlyphSlot glyph = face->glyph;
        const int advance = std::max(1, static_cast<int>((glyph->advance.x + 32) >> 6));
        if (penX + advance > desc.width)
        {
            penX = 0;
            penY += lineHeight + 1;
        }
        if (advance > desc.width || penY + lineHeight > desc.height)
        {
            error = "the glyphs of " + desc.name + " do not fit " + std::to_string(desc.width) + " x " +
                    std::to_string(desc.height) + " pixels";
            ok = false;
            break;
        }
        const FT_Bitmap& bitmap = glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row)
        {
            const int y = ascender - glyph->bitmap_top + static_cast<int>(row);
            if (y < 0 || y >= lineHeight)
            {
                continue;
            }
            for (unsigned column = 0; column < bitmap.width; ++column)
            {
                const int x = glyph->bitmap_left + static_cast<int>(column);
                if (x < 0 || x >= advance)
                {
                    continue;
                }
                const uint8_t coverage = bitmap.buffer[row * bitmap.pitch + column];
                const size_t at = (static_cast<size_t>(penY + y) * desc.width + penX + x) * 4;
                pixels[at + 3] = std::max(pixels[at + 3], coverage);
            }
        }
        cells.push_back({c, penX, penY, advance});
        penX += advance + 1;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (!ok)
    {
        return false;
    }

    tga.assign(18, '\0');
    tga[2] = 2;
    tga[12] = static_cast<char>(desc.width & 0xFF);
    tga[13] = static_cast<char>(desc.width >> 8);
    tga[14] = static_cast<char>(desc.height & 0xFF);
    tga[15] = static_cast<char>(desc.height >> 8);
    tga[16] = 32;
    tga[17] = 0x28;
    tga.append(reinterpret_cast<const char*>(pixels.data()), pixels.size());

    metrics = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Font Name=\"" + XmlEscape(desc.name) + "\" Width=\"" +
              std::to_string(desc.width) + "\" Height=\"" + std::to_string(desc.height) + "\" MaxH=\"" +
              std::to_string(lineHeight) + "\" DTop=\"0\" DBottom=\"0\" IntervalX=\"0\" IntervalY=\"0\">\n";
    for (const SCell& cell : cells)
    {
        metrics += "  <Symbol Char=\"" + AttributeText(cell.code) + "\" x=\"" + std::to_string(cell.x) + "\" y=\"" +
                   std::to_string(cell.y) + "\" w=\"" + std::to_string(cell.w - 1) + "\" h=\"" +
                   std::to_string(lineHeight - 1) + "\"/>\n";
    }
    metrics += "</Font>\n";
    return true;
}

bool WriteFontAtlas(const SFontAtlasDesc& desc, const std::string& folder, std::string& error)
{
    std::string tga;
    std::string metrics;
    if (!MakeFontAtlas(desc, tga, metrics, error))
    {
        return false;
    }
    const std::string base = folder + "/" + desc.name;
    if (!qortools::WriteFileReplacing(base + ".tga", tga) || !qortools::WriteFileReplacing(base + ".xml", metrics))
    {
        error = "cannot write " + base + ".tga and " + base + ".xml";
        return false;
    }
    return true;
}

} // namespace qorfontatlas
