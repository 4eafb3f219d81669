#pragma once
// A resources manager over folders made in a temporary folder.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/DebugLog.h"
#include "files/BaseGlobalFilesManager.h"
#include "resources/BaseResourcesManager.h"
#include "support/TempDir.h"

namespace qortest
{

class ResourcesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::InitAllDebugSystemForConsole();
        manager = qorfile::CGlobalResourcesManagerGetInstance();
    }
    void TearDown() override
    {
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
        qorcore::DestroyGlobalDebugLogs();
    }
    // Makes a file (and its folders) below the temporary folder; returns its absolute path.
    std::string Make(const std::string& relative, const std::string& content = "x")
    {
        std::string path = dir / relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WriteFileBytes(path, content);
        return path;
    }
    std::wstring W(const std::string& relative) const { return dir.Wide(relative); }
    // The full path a lookup resolves to, or "-" when it finds nothing.
    std::wstring Resolve(const std::wstring& name, uint32_t mask = qorfile::RESOURCE_ALL, bool packs = true)
    {
        void* handle = manager->GetResource(name.c_str(), mask, packs);
        if (handle == nullptr)
        {
            return L"-";
        }
        std::wstring path = manager->GetResourceFullPath(handle);
        manager->CloseResource(handle);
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

    TempDir dir;
    qorfile::CBaseResourcesManager* manager = nullptr;
};

} // namespace qortest
