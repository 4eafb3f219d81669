#pragma once
// The platform render system over the recording GPU layer, with the demo game's data mounted so that it finds its
// shaders and settings: no GL context, so the tests keep leak detection. Its 2D area has pixel factors that differ
// in x and y, so that a swapped factor or a missing origin shift shows.

#include <gtest/gtest.h>

#include <memory>

#include "core/DebugLog.h"
#include "files/BaseGlobalFilesManager.h"
#include "gpu/GpuPlatformNull.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "support/DemoGame.h"
#include "support/TempDir.h"

namespace qortest
{

// What the fixtures that bring the platform render system up without a GL context share: the console log, the demo
// game mounted and the recording GPU layer installed. A derived fixture makes its render system after SetUp and lets
// it go before TearDown.
class NullGpuDemoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::DestroyGlobalDebugLogs();
        qorcore::InitAllDebugSystemForConsole();
        MountDemoGame(dir);
        qorplatform::SetGpuPlatform(&platform);
    }
    void TearDown() override
    {
        qorplatform::SetGpuPlatform(nullptr);
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
        qorcore::DestroyGlobalDebugLogs();
    }

    TempDir dir;
    qorplatform::CGpuPlatformNull platform;
    qorplatform::WindowHandle window = static_cast<qorplatform::WindowHandle>(7);
};

// The design area 800 x 600 inside an orthographic area of 1000 x 750 on a 1500 x 900 display: 1.5 pixels a unit
// across, 1.2 down.
class RenderSystemTest : public NullGpuDemoTest
{
protected:
    static constexpr float kSize2DX = 800.0f;
    static constexpr float kSize2DY = 600.0f;
    static constexpr float kOrthoX = 1000.0f;
    static constexpr float kOrthoY = 750.0f;
    static constexpr int32_t kModeWidth = 1500;
    static constexpr int32_t kModeHeight = 900;

    void SetUp() override
    {
        NullGpuDemoTest::SetUp();
        rs = MakeRenderSystem();
        qorcore::SDevInitParams params;
        params.iWidth = kModeWidth;
        params.iHeight = kModeHeight;
        params.iScreenOrientation = 1;
        ASSERT_TRUE(rs->Init(&window, params));
        rs->Set2DOrthoInfo(kOrthoX, kOrthoY);
        rs->Set2DSizeInfo(kSize2DX, kSize2DY);
        rs->CalculateInterfaceKoef();
        ASSERT_FLOAT_EQ(rs->GetKW(), 1.5f);
        ASSERT_FLOAT_EQ(rs->GetKH(), 1.2f);
    }
    // The render system the test brings up (a recording one in the tests of drawing objects).
    virtual std::unique_ptr<qorcore::CRenderSystemWinClassic> MakeRenderSystem()
    {
        return std::make_unique<qorcore::CRenderSystemWinClassic>();
    }
    void TearDown() override
    {
        rs.reset();
        NullGpuDemoTest::TearDown();
    }

    std::unique_ptr<qorcore::CRenderSystemWinClassic> rs;
};

} // namespace qortest
