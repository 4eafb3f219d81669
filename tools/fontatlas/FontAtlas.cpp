// fontatlas: renders a chosen set of characters of a TrueType font with FreeType into one glyph texture (a 32-bit
// TGA, white with the glyph coverage in alpha, rows top to bottom) and writes the engine's font metric file beside
// it (root "Font", one "Symbol" per character with its inclusive cell rectangle x, y, w, h).
//
//     fontatlas --font DejaVuSans.ttf --size 16 --name Sans --out DIR [--chars TEXT | --ascii]
//               [--width 256] [--height 256]
//
// Every cell is as wide as the glyph's advance and as high as the font's line (ascender minus descender), the
// glyph drawn at its bearing from the pen on the baseline, so that the engine's pen model (advance = cell width,
// one cell height per line) places it as FreeType would. Ink that falls outside the cell (a negative left bearing,
// say) is cut. Cells are packed in rows with one empty pixel between them. Only characters of the Basic
// Multilingual Plane are accepted, since a metric file keys glyphs by one UTF-16 code unit.
//
// This tool is the only user of FreeType in the project; the engine reads what it writes.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace
{

struct SOptions
{
    std::string font;
    std::string name;
    std::string out;
    int size = 16;
    int width = 256;
    int height = 256;
    std::u32string chars;
};

struct SCell
{
    char32_t code = 0;
    int x = 0, y = 0, w = 0;
};

// UTF-8 to code points; false for malformed text.
bool DecodeUtf8(const std::string& text, std::u32string& out)
{
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        if (lead < 0x80)
        {
            c = lead;
        }
        else if ((lead & 0xE0) == 0xC0)
        {
            c = lead & 0x1F;
            extra = 1;
        }
        else if ((lead & 0xF0) == 0xE0)
        {
            c = lead & 0x0F;
            extra = 2;
        }
        else if ((lead & 0xF8) == 0xF0)
        {
            c = lead & 0x07;
            extra = 3;
        }
        else
        {
            return false;
        }
        if (extra > 0 && i + extra >= text.size())
        {
            return false;
        }
        for (int k = 1; k <= extra; ++k)
        {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
            {
                return false;
            }
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(c);
        i += 1 + extra;
    }
    return true;
}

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

bool ParseInt(const char* text, int low, int high, int& value)
{
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != 0 || parsed < low || parsed > high)
    {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

int Usage()
{
    std::fprintf(stderr, "usage: fontatlas --font FILE.ttf --size PIXELS --name NAME --out DIR"
                         " [--chars TEXT | --ascii] [--width W] [--height H]\n");
    return 2;
}

bool ParseOptions(int argc, char** argv, SOptions& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--ascii")
        {
            for (char32_t c = 32; c < 127; ++c)
            {
                options.chars.push_back(c);
            }
            continue;
        }
        if (i + 1 >= argc)
        {
            return false;
        }
        const char* value = argv[++i];
        if (arg == "--font")
        {
            options.font = value;
        }
        else if (arg == "--name")
        {
            options.name = value;
        }
        else if (arg == "--out")
        {
            options.out = value;
        }
        else if (arg == "--chars")
        {
            if (!DecodeUtf8(value, options.chars))
            {
                std::fprintf(stderr, "fontatlas: --chars is not UTF-8 text\n");
                return false;
            }
        }
        else if (arg == "--size")
        {
            if (!ParseInt(value, 4, 256, options.size))
            {
                return false;
            }
        }
        else if (arg == "--width")
        {
            if (!ParseInt(value, 8, 4096, options.width))
            {
                return false;
            }
        }
        else if (arg == "--height")
        {
            if (!ParseInt(value, 8, 4096, options.height))
            {
                return false;
            }
        }
        else
        {
            return false;
        }
    }
    return !options.font.empty() && !options.name.empty() && !options.out.empty() && !options.chars.empty();
}

// Drops repeated characters, keeping the first.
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

bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return !file.fail();
}

} // namespace

int main(int argc, char** argv)
{
    SOptions options;
    if (!ParseOptions(argc, argv, options))
    {
        return Usage();
    }
    options.chars = Unique(options.chars);
    for (char32_t c : options.chars)
    {
        if (c > 0xFFFF || (c >= 0xD800 && c <= 0xDFFF))
        {
            std::fprintf(stderr, "fontatlas: U+%X is outside the Basic Multilingual Plane\n", static_cast<unsigned>(c));
            return 1;
        }
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0)
    {
        std::fprintf(stderr, "fontatlas: FreeType does not start\n");
        return 1;
    }
    if (FT_New_Face(library, options.font.c_str(), 0, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(options.size)) != 0)
    {
        std::fprintf(stderr, "fontatlas: cannot open %s at %d pixels\n", options.font.c_str(), options.size);
        FT_Done_FreeType(library);
        return 1;
    }
    const int ascender = static_cast<int>((face->size->metrics.ascender + 32) >> 6);
    const int descender = static_cast<int>((face->size->metrics.descender - 32) / 64);
    const int lineHeight = ascender - descender;

    // White pixels whose alpha is the coverage: B, G, R, A, top row first.
    std::vector<uint8_t> pixels(static_cast<size_t>(options.width) * options.height * 4, 0);
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    }
    std::vector<SCell> cells;
    int penX = 0;
    int penY = 0;
    int status = 0;
    for (char32_t c : options.chars)
    {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0)
        {
            std::fprintf(stderr, "fontatlas: U+%04X cannot be rendered\n", static_cast<unsigned>(c));
            status = 1;
            break;
        }
        const FT_GlyphSlot glyph = face->glyph;
        const int advance = std::max(1, static_cast<int>((glyph->advance.x + 32) >> 6));
        if (penX + advance > options.width)
        {
            penX = 0;
            penY += lineHeight + 1;
        }
        if (advance > options.width || penY + lineHeight > options.height)
        {
            std::fprintf(stderr, "fontatlas: the glyphs do not fit %d x %d pixels\n", options.width, options.height);
            status = 1;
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
                const size_t at = (static_cast<size_t>(penY + y) * options.width + penX + x) * 4;
                pixels[at + 3] = std::max(pixels[at + 3], coverage);
            }
        }
        cells.push_back({c, penX, penY, advance});
        penX += advance + 1;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (status != 0)
    {
        return status;
    }

    std::string tga(18, '\0');
    tga[2] = 2;
    tga[12] = static_cast<char>(options.width & 0xFF);
    tga[13] = static_cast<char>(options.width >> 8);
    tga[14] = static_cast<char>(options.height & 0xFF);
    tga[15] = static_cast<char>(options.height >> 8);
    tga[16] = 32;
    tga[17] = 0x28;
    tga.append(reinterpret_cast<const char*>(pixels.data()), pixels.size());

    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Font Name=\"" + XmlEscape(options.name) +
                      "\" Width=\"" + std::to_string(options.width) + "\" Height=\"" + std::to_string(options.height) +
                      "\" MaxH=\"" + std::to_string(lineHeight) +
                      "\" DTop=\"0\" DBottom=\"0\" IntervalX=\"0\" IntervalY=\"0\">\n";
    for (const SCell& cell : cells)
    {
        xml += "  <Symbol Char=\"" + AttributeText(cell.code) + "\" x=\"" + std::to_string(cell.x) + "\" y=\"" +
               std::to_string(cell.y) + "\" w=\"" + std::to_string(cell.w - 1) + "\" h=\"" +
               std::to_string(lineHeight - 1) + "\"/>\n";
    }
    xml += "</Font>\n";

    const std::string base = options.out + "/" + options.name;
    if (!WriteFile(base + ".tga", tga) || !WriteFile(base + ".xml", xml))
    {
        std::fprintf(stderr, "fontatlas: cannot write %s.tga and %s.xml\n", base.c_str(), base.c_str());
        return 1;
    }
    return 0;
}
