#pragma once
// The demo game's data as the game finds it, for the tests that need its render settings and shaders: a root
// folder "game" holding "data" with links to the demo data's "xml" and "shaders" folders (only those, so that the
// cursors, models and pictures the demo data also holds never answer a test's lookup), mounted for every kind of
// resource, with the shaders folder mounted for shaders. Programs that include this define QOR_DEMO_DATA_DIR.

#include <filesystem>
#include <string>

#include "resources/BaseResourcesManager.h"
#include "support/TempDir.h"

namespace qortest
{

inline void MountDemoGame(const TempDir& dir)
{
    std::filesystem::create_directories(dir / "game/data");
    for (const char* folder : {"xml", "shaders"})
    {
        std::filesystem::create_directory_symlink(std::filesystem::path(QOR_DEMO_DATA_DIR) / folder,
                                                  dir / ("game/data/" + std::string(folder)));
    }
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    resources->PushFolderResources(dir.Wide("game").c_str(), qorfile::RESOURCE_ALL);
    resources->PushFolderResources(dir.Wide("game/data/shaders").c_str(), qorfile::RESOURCE_SHADERS);
}

} // namespace qortest
