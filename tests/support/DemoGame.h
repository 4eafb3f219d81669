#pragma once
// The demo game's data as the game finds it, for the tests that need its render settings and shaders: a root
// folder "game" holding "data" with links to the demo data's "xml" and "shaders" folders (only those, so that the
// cursors, models and pictures the demo data also holds never answer a test's lookup), mounted for every kind of
// resource, with the shaders folder mounted for shaders. The demo data folder comes from the environment CTest
// gives every test program (see qor_add_test), so that no compile command holds a path of one clone and a clone
// built beside another finds every object in the compiler cache; a benchmark, started by hand, compiles its demo
// data folder in instead.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "resources/BaseResourcesManager.h"
#include "support/TempDir.h"

namespace qortest
{

// The environment's value of `variable`; empty when it is not set (a test program started outside CTest).
inline std::string PathFromEnvironment(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr ? value : "";
}

// The demo game's data folder (QOR_DEMO_DATA_DIR).
inline std::string DemoDataDir()
{
#ifdef QOR_DEMO_DATA_DIR
    return QOR_DEMO_DATA_DIR;
#else
    return PathFromEnvironment("QOR_DEMO_DATA_DIR");
#endif
}

// The demo data root the build assembles beside the program (QOR_DATA_ROOT; a test program that reads it depends
// on the target qor_demo_data).
inline std::string DataRootDir()
{
    return PathFromEnvironment("QOR_DATA_ROOT");
}

// The folder of the font that tools/fontatlas makes for the font tests (QOR_ATLAS_DIR).
inline std::string AtlasDir()
{
    return PathFromEnvironment("QOR_ATLAS_DIR");
}

inline void MountDemoGame(const TempDir& dir)
{
    std::filesystem::create_directories(dir / "game/data");
    for (const char* folder : {"xml", "shaders"})
    {
        std::filesystem::create_directory_symlink(std::filesystem::path(DemoDataDir()) / folder,
                                                  dir / ("game/data/" + std::string(folder)));
    }
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    resources->PushFolderResources(dir.Wide("game").c_str(), qorfile::RESOURCE_ALL);
    resources->PushFolderResources(dir.Wide("game/data/shaders").c_str(), qorfile::RESOURCE_SHADERS);
}

} // namespace qortest
