#pragma once

#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace qortest
{
// The least data root start-up goes through: the demo's render settings and shaders (linked, not copied), one cursor
// of one picture, and the loading screen's layout (no models) with one logo. `root` is the program's folder.
inline bool WriteMinimalDataRoot(const std::filesystem::path& root, const std::filesystem::path& demoDataDir)
{
    std::filesystem::create_directories(root / "data/cursors");
    for (const char* folder : {"xml", "shaders"})
    {
        std::filesystem::create_directory_symlink(demoDataDir / folder, root / "data" / folder);
    }
    std::string tga(18, '\0');
    tga[2] = 2;
    tga[12] = 4;
    tga[14] = 4;
    tga[16] = 32;
    tga[17] = 0x28;
    tga.append(64, '\x7F');
    std::filesystem::create_directories(root / "data/interface/windows");
    std::filesystem::create_directories(root / "dataunpack/logo");
    return WriteFileBytes(root / "data/cursors/cursors.xml",
                          "<Cursors><GameCursor Name=\"cur_def\"><Cursor><Texture "
                          "File=\"data\\cursors\\cur_def.tga\"/></Cursor></GameCursor></Cursors>") &&
           WriteFileBytes(root / "data/cursors/cur_def.tga", tga) &&
           WriteFileBytes(root / "data/interface/windows/loadprogress.xml", "<LoadProgress/>") &&
           WriteFileBytes(root / "dataunpack/logo/logo001.tga", tga);
}
} // namespace qortest
