// Mixes the sounds of a recipe (see SoundWriterXml.h). Usage: soundwriter <recipe.audio.xml> <folder>
#include <cstdio>
#include <string>

#include "SoundWriterXml.h"

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: soundwriter <recipe.audio.xml> <folder>\n");
        return 2;
    }
    std::string error;
    if (!qorsoundwriter::WriteSoundsFromXml(argv[1], argv[2], error))
    {
        std::fprintf(stderr, "soundwriter: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}
