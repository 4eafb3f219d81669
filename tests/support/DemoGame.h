#pragma once
// The demo game's data as the game finds it, for the tests that need its render settings and shaders: a root
// folder "game" holding "data" (a link to the demo data), mounted for every kind of resource, with the shaders
// folder mounted for shaders. Programs that include this define QOR_DEMO_DATA_DIR.

#include <filesystem>

#include "resources/BaseResourcesManager.h"
#include "support/TempDir.h"

namespace qortest
{

inline void MountDemoGame(const TempDir& dir)
{
    std::filesystem::create_directories(dir / "game");
    std::filesystem::create_directory_symlink(QOR_DEMO_DATA_DIR, dir / "game/data");
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    resources->PushFolderResources(dir.Wide("game").c_str(), qorfile::RESOURCE_ALL);
    resources->PushFolderResources(dir.Wide("game/data/shaders").c_str(), qorfile::RESOURCE_SHADERS);
}

} // namespace qortest
