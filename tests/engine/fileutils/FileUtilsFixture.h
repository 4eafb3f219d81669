#pragma once
// A data folder in a temporary folder, pushed as the resources manager's only root, with the logs echoed to the
// console so that tests can read the reports.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/DebugLog.h"
#include "files/BaseGlobalFilesManager.h"
#include "resources/BaseResourcesManager.h"
#include "support/TempDir.h"

namespace qortest
{

class FileUtilsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::InitAllDebugSystemForConsole();
        std::filesystem::create_directories(dir / "root");
        manager = qorfile::CGlobalResourcesManagerGetInstance();
        ASSERT_TRUE(manager->PushFolderResources(E("root").c_str(), qorfile::RESOURCE_ALL));
    }
    void TearDown() override
    {
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
        qorfile::GlobalCacheFilesOpenWriteToBufferDestroy();
        qorcore::DestroyGlobalDebugLogs();
    }
    // Makes a file (and its folders) below the temporary folder; returns its path.
    std::string Make(const std::string& relative, const std::string& content)
    {
        std::string path = dir / relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WriteFileBytes(path, content);
        return path;
    }
    // An engine-form path ('\' separators) below the temporary folder.
    std::wstring E(const std::string& relative) const
    {
        std::wstring path = dir.Wide(relative);
        for (wchar_t& c : path)
        {
            if (c == L'/')
            {
                c = L'\\';
            }
        }
        return path;
    }
    // Names of the entries of a folder below the temporary folder.
    std::vector<std::string> List(const std::string& relative) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir / relative))
        {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir;
    qorfile::CBaseResourcesManager* manager = nullptr;
};

struct SZipSource
{
    std::string name;
    std::string data;
    // A damaged entry: stored, with this size recorded instead of its true size (0: an honest deflated entry).
    uint32_t claimedSize = 0;
};

// Writes a zip with the zip library alone, to stand for a pack made elsewhere.
bool WritePlainZip(const std::string& path, const std::vector<SZipSource>& entries);

} // namespace qortest
