// fontatlas: bitmap fonts in the engine's form (see FontAtlas.h).
//
//     fontatlas <list.fonts.xml> <folder> <font folder>     every font of a font list (see FontAtlasXml.h)
//     fontatlas --font DejaVuSans.ttf --size 16 --name Sans --out DIR [--chars TEXT | --ascii]
//               [--width 256] [--height 256]                one font
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FontAtlasXml.h"
#include "common/ToolSupport.h"

namespace
{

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
    std::fprintf(stderr, "usage: fontatlas <list.fonts.xml> <folder> <font folder>\n"
                         "       fontatlas --font FILE.ttf --size PIXELS --name NAME --out DIR"
                         " [--chars TEXT | --ascii] [--width W] [--height H]\n");
    return 2;
}

bool ParseOptions(int argc, char** argv, qorfontatlas::SFontAtlasDesc& desc, std::string& out)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--ascii")
        {
            desc.chars += qorfontatlas::AsciiCharacters();
            continue;
        }
        if (i + 1 >= argc)
        {
            return false;
        }
        const char* value = argv[++i];
        if (arg == "--font")
        {
            desc.font = value;
        }
        else if (arg == "--name")
        {
            desc.name = value;
        }
        else if (arg == "--out")
        {
            out = value;
        }
        else if (arg == "--chars")
        {
            if (!qortools::DecodeUtf8(value, desc.chars))
            {
                std::fprintf(stderr, "fontatlas: --chars is not UTF-8 text\n");
                return false;
            }
        }
        else if (arg == "--size")
        {
            if (!ParseInt(value, 4, 256, desc.size))
            {
                return false;
            }
        }
        else if (arg == "--width")
        {
            if (!ParseInt(value, 8, 4096, desc.width))
            {
                return false;
            }
        }
        else if (arg == "--height")
        {
            if (!ParseInt(value, 8, 4096, desc.height))
            {
                return false;
            }
        }
        else
        {
            return false;
        }
    }
    return !desc.font.empty() && !desc.name.empty() && !out.empty() && !desc.chars.empty();
}

} // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_CTYPE, "C.UTF-8");
    std::string error;
    if (argc == 4 && std::string(argv[1]).rfind("--", 0) != 0)
    {
        if (!qorfontatlas::WriteFontsFromXml(argv[1], argv[2], argv[3], error))
        {
            std::fprintf(stderr, "fontatlas: %s: %s\n", argv[1], error.c_str());
            return 1;
        }
        return 0;
    }
    qorfontatlas::SFontAtlasDesc desc;
    std::string out;
    if (!ParseOptions(argc, argv, desc, out))
    {
        return Usage();
    }
    if (!qorfontatlas::WriteFontAtlas(desc, out, error))
    {
        std::fprintf(stderr, "fontatlas: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
