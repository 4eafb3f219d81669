#pragma once
// What the tests of the logic's readers share: a scratch data root "game" mounted for every kind of resource, the
// console log, files written below the root by their resource names, and a loading screen whose step answers as
// told.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/BaseLoadProgress.h"
#include "app/LoadProgress.h"
#include "core/DebugLog.h"
#include "files/BaseGlobalFilesManager.h"
#include "play/Logic.h"
#include "resources/BaseResourcesManager.h"
#include "support/StoppingLoadScreen.h"
#include "support/TempDir.h"

namespace playtest
{

// The disk path of a resource name below `root` ('\' becomes '/').
inline std::string LogicFilesDiskPath(const std::string& root, std::string name)
{
    for (char& c : name)
    {
        c = c == '\\' ? '/' : c;
    }
    return root + "/" + name;
}

inline bool LogicFilesWrite(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return qortest::WriteFileBytes(path, text);
}

class LogicFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::DestroyGlobalDebugLogs();
        qorcore::InitAllDebugSystemForConsole();
        std::filesystem::create_directories(dir / "game");
        qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(dir.Wide("game").c_str(),
                                                                           qorfile::RESOURCE_ALL);
        logic.m_GamePart = 1;
    }
    void TearDown() override
    {
        g_pLoadProgress.reset();
        logic.Clear();
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
        qorcore::DestroyGlobalDebugLogs();
    }
    // A file of the data root by its resource name.
    void Write(const std::string& name, const std::string& text)
    {
        ASSERT_TRUE(LogicFilesWrite(Disk(name), text)) << name;
    }
    std::string Disk(const std::string& name) const { return LogicFilesDiskPath(dir / "game", name); }

    qortest::TempDir dir;
    CLogic logic;
};

} // namespace playtest
