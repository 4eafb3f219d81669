// Writes mesh files from an XML description (see MeshWriterXml.h). Usage: meshwriter <description.xml> <folder>
#include <clocale>
#include <cstdio>
#include <string>

#include "MeshWriterXml.h"

int main(int argc, char** argv)
{
    std::setlocale(LC_CTYPE, "C.UTF-8");
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: meshwriter <description.xml> <folder>\n");
        return 2;
    }
    std::string error;
    if (!qormeshwriter::WriteMeshesFromXml(argv[1], argv[2], error))
    {
        std::fprintf(stderr, "meshwriter: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}
