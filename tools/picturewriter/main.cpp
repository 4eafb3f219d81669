// Draws the pictures of a recipe (see PictureWriterXml.h). Usage: picturewriter <recipe.pictures.xml> <folder>
// <font folder>
#include <clocale>
#include <cstdio>
#include <string>

#include "PictureWriterXml.h"

int main(int argc, char** argv)
{
    std::setlocale(LC_CTYPE, "C.UTF-8");
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: picturewriter <recipe.pictures.xml> <folder> <font folder>\n");
        return 2;
    }
    std::string error;
    if (!qorpicturewriter::WritePicturesFromXml(argv[1], argv[2], argv[3], error))
    {
        std::fprintf(stderr, "picturewriter: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}
