// One particle of the older system drawn on the offscreen GL context: its quad from the shared vertex buffer, in
// the x/z plane, with the second of two pictures of its texture, blended over the clear colour; the back buffer is
// read back with a tolerance.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/DebugLog.h"
#include "engine/particles/EmiterStateFixture.h"
#include "engine/render/TextureFileSupport.h"
#include "files/BaseGlobalFilesManager.h"
#include "gpu/GpuDevice.h"
#include "particles/BaseParamInitEmiter.h"
#include "particles/ParticleEmiterStateManager.h"
#include "particles/ParticleSystem.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "support/DemoGame.h"
#include "support/GlTestWindow.h"
#include "support/TempDir.h"
#include "window/WindowPlatform.h"

using namespace qorcore;
using namespace qorplatform;

namespace
{

using qortest::SPixel;

class ParticleSystemGl : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qortest::OpenHiddenWindow("Particle test", "particles", 32, 32, s_Window); }
    static void TearDownTestSuite() { qortest::CloseHiddenWindow("Particle test", s_Window); }
    void SetUp() override
    {
        DestroyGlobalDebugLogs();
        InitAllDebugSystemForConsole();
        qortest::MountDemoGame(dir);
        std::filesystem::create_directory(dir / "game/particles");
        rs = CGlobalRenderSystemGetInstance2();
    }
    void TearDown() override
    {
        qorgame::GlobalParticleEmiterStateManagerDestroy();
        GlobalRenderSystemDestroy();
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
        DestroyGlobalDebugLogs();
    }

    static WindowHandle s_Window;
    qortest::TempDir dir;
    CRenderSystemWinClassic* rs = nullptr;
};

WindowHandle ParticleSystemGl::s_Window = WindowHandle::None;

} // namespace

TEST_F(ParticleSystemGl, ParticleQuadLandsInTheXZPlaneWithItsPicture)
{
    // A texture of two pictures, red then green; the particle shows picture 1.
    rendertest::STgaHeader head;
    head.width = 2;
    head.height = 1;
    ASSERT_TRUE(qortest::WriteFileBytes(
        dir / "game/twin.tga", rendertest::Tga(head, rendertest::Px(0, 0, 255, 255) + rendertest::Px(0, 255, 0, 255))));
    ASSERT_TRUE(qortest::WriteFileBytes(
        dir / "game/particles/emiters.xml",
        qortest::EmiterFileText({qortest::EmiterStateText(
            "still", "<Add Name='a' mi='1'><Index beg='1'/></Add><Move><Emiter><Time mi='1'><Add Name='a'/></Time>"
                     "<Loop/></Emiter><Particles><Time mi='10'/></Particles></Move>")})));
    ASSERT_TRUE(qorgame::CGlobalParticleEmiterStateManagerGetInstance()->Load(L"particles\\emiters.xml"));

    SDevInitParams params;
    params.iWidth = 32;
    params.iHeight = 32;
    params.iScreenOrientation = 1;
    ASSERT_TRUE(rs->Init(&s_Window, params));
    rs->SetSyncInterval(false);
    ASSERT_TRUE(rs->LoadRenderSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true));
    rs->SetColorClear(0xFF000040u);

    qorgame::CParticleSystem system;
    ASSERT_TRUE(system.Init(4));
    qorgame::CBaseParamInitEmiter block;
    block.m_StateName = L"still";
    block.m_MaxCount = 1;
    block.m_TextureFile = L"twin.tga";
    block.m_PictureCount = 2;
    block.m_RenderSettingsName = L"MT_PARTICLE_OVERLAY";
    // A quad of 8 x 6 units at x 20, z 10.
    block.m_Position = qorgame::PPVec3(20.0f, 0.0f, 10.0f);
    block.m_QuadRect[0] = -4.0f, block.m_QuadRect[1] = -3.0f, block.m_QuadRect[2] = 4.0f, block.m_QuadRect[3] = 3.0f;
    ASSERT_EQ(system.AddEmiter(&block, 0.0f), 0);
    for (int frame = 0; frame < 3; ++frame)
    {
        ASSERT_EQ(system.Update(0.375f, nullptr), 1);
    }
    ASSERT_EQ(system.GetUsedVertices(), 6);

    // Units as pixels: x to the right, z down the screen, y only the depth.
    qormath::Mat4<float> view;
    view.Identity();
    qormath::Mat4<float> projection;
    projection.m[0][0] = 2.0f / 32.0f;
    projection.m[2][1] = -2.0f / 32.0f;
    projection.m[3][0] = -1.0f;
    projection.m[3][1] = 1.0f;
    projection.m[3][2] = 0.5f;
    projection.m[3][3] = 1.0f;
    rs->Clear();
    ASSERT_EQ(rs->BeginRender(), 1);
    ASSERT_TRUE(rs->SetTransform(2, &view));
    ASSERT_TRUE(rs->SetTransform(3, &projection));
    ASSERT_TRUE(system.Render());
    EXPECT_EQ(rs->GetDevice()->GetLastMessage(), "");
    ASSERT_TRUE(rs->EndRender());

    CGpuTexture2D* back = rs->GetRenderTargetView()->GetTexture();
    const uint32_t width = back->GetDesc().width;
    std::vector<SPixel> pixels(width * back->GetDesc().height);
    ASSERT_EQ(rs->GetDeviceContext()->ReadTexture2D(back, 0, pixels.data(), width * 4), kGpuOk);
    auto at = [&](uint32_t x, uint32_t y) { return pixels[y * width + x]; };
    // Inside the quad (x 16 to 24, z 7 to 13), away from its left edge where the filter reaches into the red picture:
    // the green picture added to the clear colour.
    for (const auto& [x, y] : std::vector<std::pair<uint32_t, uint32_t>>{{21, 8}, {20, 10}, {23, 12}})
    {
        EXPECT_GT(at(x, y).g, 200) << x << "," << y;
        EXPECT_LT(at(x, y).r, 40) << x << "," << y;
    }
    // Around it: the clear colour.
    for (const auto& [x, y] : std::vector<std::pair<uint32_t, uint32_t>>{{14, 10}, {26, 10}, {20, 5}, {20, 15}, {4, 4}})
    {
        EXPECT_LT(at(x, y).g, 10) << x << "," << y;
        EXPECT_NEAR(at(x, y).b, 0x40, 3) << x << "," << y;
    }
    system.Release(0);
}
