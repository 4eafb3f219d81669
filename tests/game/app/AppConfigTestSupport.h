#pragma once
// A data root in a temporary folder, pushed into the resources manager, where tests write configuration files,
// language folders and packs; the logs go to the console so that tests read the reports.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/AppConfig.h"
#include "core/DebugLog.h"
#include "files/BaseGlobalFilesManager.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "support/TempDir.h"
#include "text/TextManager.h"

namespace apptest
{

class DataRootTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::InitAllDebugSystemForConsole();
        std::filesystem::create_directories(dir / "root");
        resources = qorfile::CGlobalResourcesManagerGetInstance();
        ASSERT_TRUE(resources->PushFolderResources(E("root").c_str(), qorfile::RESOURCE_ALL));
    }
    void TearDown() override
    {
        qorcore::GlobalRenderSystemDestroy();
        qorgame::GlobalTextManagerDestroy();
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
        qorfile::GlobalCacheFilesOpenWriteToBufferDestroy();
        qorcore::DestroyGlobalDebugLogs();
    }
    // Writes a file (and its folders) below the data root.
    void Make(const std::string& relative, const std::string& content = "x")
    {
        const std::string path = dir / ("root/" + relative);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(path, content));
    }
    void MakeFolder(const std::string& relative) { std::filesystem::create_directories(dir / ("root/" + relative)); }
    // Writes "dataunpack\<name>" with a `Config` root around the children and loads it.
    bool LoadConfig(CBaseAppConfig& config, const std::string& name, const std::string& children, bool clear)
    {
        Make("dataunpack/" + name, "<?xml version=\"1.0\" ?>\n<Config>\n" + children + "\n</Config>\n");
        const std::wstring file = L"dataunpack\\" + std::wstring(name.begin(), name.end());
        return config.Load(file.c_str(), clear);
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

    qortest::TempDir dir;
    qorfile::CBaseResourcesManager* resources = nullptr;
};

} // namespace apptest
