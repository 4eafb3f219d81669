#pragma once
// A fake texture manager over a resources manager whose root is a temporary folder.

#include <filesystem>
#include <memory>
#include <string>

#include "FakeTextureManager.h"
#include "RenderTestSupport.h"
#include "files/BaseGlobalFilesManager.h"
#include "resources/BaseResourcesManager.h"
#include "support/TempDir.h"

namespace rendertest
{

class TextureTest : public LoggedTest
{
protected:
    void SetUp() override
    {
        LoggedTest::SetUp();
        std::filesystem::create_directories(dir / "R");
        resources = qorfile::CGlobalResourcesManagerGetInstance();
        resources->PushFolderResources(dir.Wide("R").c_str(), qorfile::RESOURCE_ALL);
        manager = std::make_unique<CFakeTextureManager>();
    }
    void TearDown() override
    {
        manager.reset();
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
        LoggedTest::TearDown();
    }

    // Makes a file below the root folder "R" of the temporary folder.
    void Make(const std::string& relative, const std::string& content)
    {
        const std::string path = dir / ("R/" + relative);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        qortest::WriteFileBytes(path, content);
        resources->ClearCache();
    }
    // The engine form ('\' separators) of a path below the root folder.
    std::wstring E(const std::string& relative) const
    {
        std::wstring path = dir.Wide("R/" + relative);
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
    std::unique_ptr<CFakeTextureManager> manager;
};

} // namespace rendertest
