#pragma once
// The platform managers over the recording GPU layer: a stand-in render system that hands out a recording device
// and notes which constant buffers were marked stale, and a shader folder with the vertex-declaration files.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "files/BaseGlobalFilesManager.h"
#include "gpu/GpuPlatformNull.h"
#include "gpu/GpuVertexDeclarations.h"
#include "render/RenderSystemLink.h"
#include "resources/BaseResourcesManager.h"
#include "support/TempDir.h"

namespace rendertest
{

class CNullRenderLink : public qorcore::CRenderSystemLink
{
public:
    CNullRenderLink() { NewDevice(); }

    // A device as after a loss and re-creation.
    void NewDevice()
    {
        qorplatform::SGpuSwapChainDesc desc;
        desc.width = 16;
        desc.height = 16;
        platform.CreateDeviceAndSwapChain(qorplatform::EGpuDriverType::Hardware, desc, swapChain, device, context);
    }

    qorplatform::CGpuDevice* GetDevice() override { return bNoDevice ? nullptr : device.get(); }
    qorplatform::CGpuContext* GetDeviceContext() override { return bNoDevice ? nullptr : context.get(); }
    void SetConstantBufferStale(int32_t position) override { stale.push_back(position); }

    std::vector<std::string>& Calls() { return platform.journal->calls; }

    static CNullRenderLink* s_pCurrent;
    static qorcore::CRenderSystemLink* Accessor() { return s_pCurrent; }

    qorplatform::CGpuPlatformNull platform;
    std::shared_ptr<qorplatform::CGpuSwapChain> swapChain;
    std::shared_ptr<qorplatform::CGpuDevice> device;
    std::shared_ptr<qorplatform::CGpuContext> context;
    std::vector<int32_t> stale;
    bool bNoDevice = false;
};

inline CNullRenderLink* CNullRenderLink::s_pCurrent = nullptr;

class GpuManagerTest : public LoggedTest
{
protected:
    void SetUp() override
    {
        LoggedTest::SetUp();
        link = std::make_unique<CNullRenderLink>();
        CNullRenderLink::s_pCurrent = link.get();
        qorcore::SetRenderSystemLinkAccessor(&CNullRenderLink::Accessor);
        qorplatform::SetGpuPlatform(&link->platform);
    }
    void TearDown() override
    {
        qorcore::SetRenderSystemLinkAccessor(nullptr);
        qorplatform::SetGpuPlatform(nullptr);
        CNullRenderLink::s_pCurrent = nullptr;
        link.reset();
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
        LoggedTest::TearDown();
    }

    // Writes "VD_" + name + ".cso" for every declaration except `skip` into a folder registered for shaders.
    void WriteDeclarationShaders(const std::string& skip = std::string())
    {
        std::filesystem::create_directories(dir / "shaders");
        for (const qorplatform::SGpuVertexDeclaration& declaration : qorplatform::GetGpuVertexDeclarations())
        {
            if (declaration.name != skip)
            {
                qortest::WriteFileBytes(dir / ("shaders/VD_" + declaration.name + ".cso"),
                                        "// inputs of " + declaration.name + "\n");
            }
        }
        qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(dir.Wide("shaders").c_str(),
                                                                           qorfile::RESOURCE_SHADERS);
    }

    qortest::TempDir dir;
    std::unique_ptr<CNullRenderLink> link;
};

} // namespace rendertest
