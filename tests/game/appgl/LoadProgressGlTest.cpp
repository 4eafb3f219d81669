// The loading screen drawing frames of its own on the offscreen GL context: a logo half faded in, then the progress
// picture with its bar cut to half. The frames are read back with a tolerance and written as PNG files beside the
// test program for a person to look at.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "app/LoadProgress.h"
#include "game/app/LoadProgressTestSupport.h"
#include "gpu/GpuDevice.h"
#include "objects/Camera.h"
#include "support/GlRenderSystem.h"
#include "support/GlTestWindow.h"
#include "support/PngWriter.h"

namespace
{

using qortest::SPixel;

constexpr int kSize = 64;

// The screen with its progress open to the test.
class CTestLoadProgress : public CLoadProgress
{
public:
    void Set(float progress, float first)
    {
        m_fProgress = progress;
        m_fFirstProgress = first;
        m_bStarted = true;
    }
};

class LoadProgressGl : public qortest::GlRenderSystemTest
{
protected:
    static void SetUpTestSuite() { qortest::OpenHiddenWindow("Load progress test", "loading", kSize, kSize, s_Window); }
    static void TearDownTestSuite() { qortest::CloseHiddenWindow("Load progress test", s_Window); }

    void SetUp() override
    {
        qortest::GlRenderSystemTest::SetUp();
        std::filesystem::create_directories(dir / "user");
        host.userFolder = dir.Wide("user");
        host.appFolder = dir.Wide("app");
        // The default camera: the interface plane seen from above, one unit a pixel, the origin in the middle.
        host.onResetCamera = [this] {
            camera.SetProjectionType(qorgame::EPT_ORTHOGRAPHIC);
            camera.SetFovX(rs->GetOrthoFovX());
            camera.SetFovY(rs->GetOrthoFovY());
            camera.SetFarDist(1110.0f);
            camera.SetNearDist(0.1f);
            const qormath::Vec3<float> position(0.0f, 1010.0f, 0.0f);
            const qormath::Vec3<float> direction(0.0f, -1.0f, 0.0f);
            const qormath::Vec3<float> up(0.0f, 0.0f, 1.0f);
            camera.SetPosition(&position);
            camera.SetDirection(&direction, &up);
            camera.Update(0.0f, nullptr);
            rs->SetTransform(2, camera.GetViewMatrix());
            rs->SetTransform(3, camera.GetProjectionMatrix(true));
        };
        SetLoadProgressHost(&host);
        ASSERT_NO_FATAL_FAILURE(qortest::StartRenderSystem(rs, &s_Window, kSize, kSize));
        rs->Set2DOrthoInfo(kSize, kSize);
        rs->Set2DSizeInfo(kSize, kSize);
        rs->CalculateInterfaceKoef();
        rs->SetColorClear(0xFF000000u);
    }
    void TearDown() override
    {
        SetLoadProgressHost(nullptr);
        qorcore::GlobalMouseDestroy();
        qorcore::GlobalKeyboardDestroy();
        qorcore::GlobalGamepadDestroy();
        qorfile::GlobalCacheFilesOpenWriteToBufferDestroy();
        qortest::GlRenderSystemTest::TearDown();
    }
    void WriteGameFile(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path path = dir / ("game/" + name);
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(path.string(), bytes));
    }
    // The back buffer as it was presented, also written to `png` beside the test program.
    std::vector<SPixel> ReadBack(const std::string& png)
    {
        qorplatform::CGpuTexture2D* back = rs->GetRenderTargetView()->GetTexture();
        std::vector<SPixel> pixels(static_cast<size_t>(kSize) * kSize);
        EXPECT_EQ(rs->GetDeviceContext()->ReadTexture2D(back, 0, pixels.data(), kSize * 4), qorplatform::kGpuOk);
        EXPECT_TRUE(qortest::WritePng(png, kSize, kSize, reinterpret_cast<const uint8_t*>(pixels.data())));
        return pixels;
    }
    static SPixel At(const std::vector<SPixel>& pixels, int x, int y) { return pixels[y * kSize + x]; }

    qortest::CLoadProgressHostStandIn host;
    qorgame::CCamera camera;
    static qorplatform::WindowHandle s_Window;
};

qorplatform::WindowHandle LoadProgressGl::s_Window = qorplatform::WindowHandle::None;

} // namespace

TEST_F(LoadProgressGl, ALogoHalfFadedInOverBlack)
{
    // A white logo of 32 x 16 pixels in the middle of the screen.
    WriteGameFile("DataUnpack/Logo/logo001.tga", loadprogresstest::Picture(32, 16, false));
    WriteGameFile("data/interface/windows/loadprogress.xml", "<LoadProgress/>");
    CLoadProgress screen;
    ASSERT_TRUE(screen.Init(false, L"DataUnpack/Logo", CAppConfig::GetInstance()));
    ASSERT_NE(screen.GetLogo(), nullptr);
    // Half way up in opacity: (t / 0.5)^2 = 0.5.
    ASSERT_TRUE(screen.GetLogo()->Update(0.35355339f));
    ASSERT_NEAR(screen.GetLogo()->GetAlpha(), 0.5f, 1e-4);
    ASSERT_TRUE(screen.Render(0.0f));
    EXPECT_EQ(host.cameraResets, 1);
    const std::vector<SPixel> pixels = ReadBack("loadprogress-logo.png");
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{32, 32}, {17, 25}, {46, 38}})
    {
        SPixel p = At(pixels, x, y);
        p.a = 0;
        EXPECT_TRUE(qortest::Near(p, SPixel{128, 128, 128, 0}, 3)) << x << "," << y;
    }
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{14, 32}, {50, 32}, {32, 22}, {32, 42}})
    {
        SPixel p = At(pixels, x, y);
        p.a = 0;
        EXPECT_TRUE(qortest::Near(p, SPixel{0, 0, 0, 0}, 3)) << x << "," << y;
    }
    CAppConfig::ReleaseInstance();
}

TEST_F(LoadProgressGl, TheProgressPictureWithItsBarCutToHalf)
{
    // A blue background over the whole screen and a red bar across the middle, from x -24 to 24, whose geometry ends
    // at its origin on the right, so that it shrinks towards its right end.
    WriteGameFile("lp_back.tga", loadprogresstest::Picture(8, 8, false, {0, 0, 1, 1}));
    WriteGameFile("lp_bar.tga", loadprogresstest::Picture(8, 8, false, {1, 0, 0, 1}));
    qormeshwriter::SModelDesc bar = loadprogresstest::Rectangle("bar", -48, -8, 0, 8, 1, "lp_bar.tga");
    bar.transform[12] = 24.0f;
    qormeshwriter::ComputeBox(bar);
    WriteGameFile("data/interface/windows/screen.qorm",
                  qormeshwriter::WriteMeshFile(qormeshwriter::EMeshFormat::Model,
                                               {loadprogresstest::Rectangle("back", -32, -32, 32, 32, 0, "lp_back.tga"),
                                                bar}));
    WriteGameFile("data/interface/windows/loadprogress.xml", R"(<LoadProgress>
  <Models qorm="data\interface\windows\screen.qorm"><Model Name="back"/><Model Name="bar" Alpha="1"/></Models>
</LoadProgress>)");
    CTestLoadProgress screen;
    ASSERT_TRUE(screen.Init(false, nullptr, nullptr));
    ASSERT_EQ(screen.GetObjects().size(), 2u);
    ASSERT_TRUE(screen.GetObjects()[1].m_bLoaded);
    screen.Set(50.0f, 0.0f);
    screen.UpdateObjects();
    ASSERT_TRUE(screen.Render(0.0f));
    const std::vector<SPixel> pixels = ReadBack("loadprogress-bar.png");
    // Screen y runs down, the plane's z up: the bar's band is rows 24 to 39.
    const struct
    {
        int x, y;
        SPixel expected;
        const char* what;
    } probes[] = {
        {40, 32, {0, 0, 255, 0}, "the half of the bar left"},
        {52, 30, {0, 0, 255, 0}, "near the bar's right end"},
        {20, 32, {255, 0, 0, 0}, "the half of the bar cut away"},
        {4, 32, {255, 0, 0, 0}, "left of the bar"},
        {40, 10, {255, 0, 0, 0}, "above the bar"},
        {40, 52, {255, 0, 0, 0}, "below the bar"},
    };
    for (const auto& probe : probes)
    {
        SPixel p = At(pixels, probe.x, probe.y);
        p.a = 0;
        EXPECT_TRUE(qortest::Near(p, probe.expected, 3)) << probe.what << " at " << probe.x << "," << probe.y;
    }
}
