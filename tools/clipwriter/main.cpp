// Encodes the clips of a recipe (see ClipWriterXml.h). Usage: clipwriter <recipe.clips.xml> <folder> <font folder>
#include <clocale>
#include <cstdio>
#include <string>

#include "ClipWriterXml.h"

int main(int argc, char** argv)
{
    std::setlocale(LC_CTYPE, "C.UTF-8");
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: clipwriter <recipe.clips.xml> <folder> <font folder>\n");
        return 2;
    }
    std::string error;
    if (!qorclipwriter::WriteClipsFromXml(argv[1], argv[2], argv[3], error))
    {
        std::fprintf(stderr, "clipwriter: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}
