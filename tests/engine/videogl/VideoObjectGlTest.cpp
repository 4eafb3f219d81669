// A video scene object drawn through the platform render system on the offscreen GL context: a 32x16 clip whose
// frames are solid red, then solid blue, shown on its rectangle in the XZ plane, the back buffer read back and
// compared with a tolerance, frame by frame as the player hands the frames over; and a frame split into a top and
// a bottom colour, which must keep its top at the top.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/DebugLog.h"
#include "core/DevicePerformance.h"
#include "files/BaseGlobalFilesManager.h"
#include "gpu/GpuDevice.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "support/DemoGame.h"
#include "support/GlRenderSystem.h"
#include "support/TempDir.h"
#include "TheoraEncoder.h"
#include "video/VideoObject3D.h"
#include "video/VideoPlayer.h"
#include "window/WindowPlatform.h"

using namespace qorcore;
using namespace qorplatform;

namespace
{

struct SPixel
{
    uint8_t b, g, r, a;
};

bool Near(int a, int b)
{
    return a - b <= 6 && b - a <= 6;
}

int64_t Procedure(WindowHandle, const SWindowMessage&)
{
    return 0;
}

class VideoGl : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        CWindowPlatform* platform = GetWindowPlatform();
        platform->AddWindowClass(SWindowClass{"Video test", 0, &Procedure});
        s_Window = platform->NewWindow("Video test", "video", kStylePopup, SRect{0, 0, 32, 32}, WindowHandle::None);
        ASSERT_NE(s_Window, WindowHandle::None);
    }
    static void TearDownTestSuite()
    {
        GetWindowPlatform()->DeleteWindow(s_Window);
        GetWindowPlatform()->RemoveWindowClass("Video test");
        DestroyGpuPlatform();
        DestroyWindowPlatform();
    }
    void SetUp() override
    {
        DestroyGlobalDebugLogs();
        InitAllDebugSystemForConsole();
        std::filesystem::create_directories(dir / "game");
        std::filesystem::create_directory_symlink(qortest::DemoDataDir(), dir / "game/data");
        qorclipwriter::STheoraFixture fixture;
        fixture.width = 32;
        fixture.height = 16;
        fixture.frames = 4;
        fixture.fpsNumerator = 10;
        fixture.colours = {{255, 0, 0}, {0, 0, 255}};
        qortest::WriteFileBytes(dir / "game/solid.ogv", qorclipwriter::EncodeOggTheora(fixture));
        qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
        resources->PushFolderResources(dir.Wide("game").c_str(), qorfile::RESOURCE_ALL);
        resources->PushFolderResources(dir.Wide("game/data/shaders").c_str(), qorfile::RESOURCE_SHADERS);
        CGlobalDevicePerformanceGetInstance()->SetPerformanceFromCheat(2);
        rs = CGlobalRenderSystemGetInstance2();
        player = qorvideo::CGlobalVideoSystemGetInstance();
        ASSERT_TRUE(player->Init());
    }
    void TearDown() override
    {
        qorvideo::GlobalVideoSystemDestroy();
        GlobalRenderSystemDestroy();
        GlobalDevicePerformanceDestroy();
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
        DestroyGlobalDebugLogs();
    }

    // Draws the object: x across and z up the screen, one unit a pixel, the origin in the middle.
    std::vector<SPixel> Draw(qorgame::CVideoObject3D& object)
    {
        EXPECT_EQ(qortest::BeginTopDownFrame(rs, 32.0f), 1);
        EXPECT_TRUE(object.Render());
        EXPECT_EQ(rs->GetDevice()->GetLastMessage(), "");
        EXPECT_TRUE(rs->EndRender());
        CGpuTexture2D* back = rs->GetRenderTargetView()->GetTexture();
        const uint32_t width = back->GetDesc().width;
        std::vector<SPixel> pixels(width * back->GetDesc().height);
        EXPECT_EQ(rs->GetDeviceContext()->ReadTexture2D(back, 0, pixels.data(), width * 4), kGpuOk);
        return pixels;
    }

    static WindowHandle s_Window;
    qortest::TempDir dir;
    CRenderSystemWinClassic* rs = nullptr;
    qorvideo::CVideoPlayer* player = nullptr;
};

WindowHandle VideoGl::s_Window = WindowHandle::None;

} // namespace

TEST_F(VideoGl, SolidFramesReadBackInTheirColours)
{
    SDevInitParams params;
    params.iWidth = 32;
    params.iHeight = 32;
    params.iScreenOrientation = 1;
    ASSERT_TRUE(rs->Init(&s_Window, params));
    rs->SetSyncInterval(false);
    rs->Set2DOrthoInfo(32.0f, 32.0f);
    ASSERT_TRUE(rs->LoadRenderSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true));
    rs->SetColorClear(0xFF00FF00u); // green: neither of the clip's colours

    qorgame::CVideoObject3D object;
    ASSERT_TRUE(object.CreateClip(0, 0, L"solid", L"solid.ogv", nullptr));
    ASSERT_EQ(object.GetTexture().GetWidth(), 32);

    struct Expect
    {
        int r, g, b;
    };
    // The first frame (shown at creation), then the second after 0.1 s of play.
    const Expect frames[] = {{255, 0, 0}, {0, 0, 255}};
    object.Play(0.0f);
    for (int f = 0; f < 2; ++f)
    {
        player->Update(f == 0 ? 0.0f : 0.1f);
        object.Update(0.0f, nullptr);
        const std::vector<SPixel> pixels = Draw(object);
        auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 32 + x]; };
        // The rectangle covers rows 8 to 23 across the whole width.
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{1, 9}, {16, 16}, {30, 22}})
        {
            const SPixel p = at(x, y);
            EXPECT_TRUE(Near(p.r, frames[f].r) && Near(p.g, frames[f].g) && Near(p.b, frames[f].b))
                << "frame " << f << " at " << x << "," << y << ": " << int(p.r) << "," << int(p.g) << "," << int(p.b);
        }
        // Above and below it: the clear colour.
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{16, 3}, {16, 28}})
        {
            EXPECT_GT(at(x, y).g, 250) << "frame " << f << " at " << x << "," << y;
        }
    }
    object.Release(0);
}

TEST_F(VideoGl, TheTopOfTheFrameStaysOnTop)
{
    qorclipwriter::STheoraFixture fixture;
    fixture.width = 32;
    fixture.height = 16;
    fixture.frames = 2;
    fixture.fpsNumerator = 10;
    fixture.colours = {{255, 0, 0}, {0, 0, 255}};
    fixture.splitTopBottom = true;
    qortest::WriteFileBytes(dir / "game/split.ogv", qorclipwriter::EncodeOggTheora(fixture));
    SDevInitParams params;
    params.iWidth = 32;
    params.iHeight = 32;
    params.iScreenOrientation = 1;
    ASSERT_TRUE(rs->Init(&s_Window, params));
    rs->SetSyncInterval(false);
    rs->Set2DOrthoInfo(32.0f, 32.0f);
    ASSERT_TRUE(rs->LoadRenderSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true));
    rs->SetColorClear(0xFF00FF00u);

    qorgame::CVideoObject3D object;
    ASSERT_TRUE(object.CreateClip(0, 0, L"split", L"split.ogv", nullptr));
    const std::vector<SPixel> pixels = Draw(object);
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 32 + x]; };
    // Rows 8 to 15 of the back buffer show the frame's top (red), rows 16 to 23 its bottom (blue); the rows next
    // to the middle carry the colour bleeding of the halved chroma.
    for (int x : {2, 16, 29})
    {
        EXPECT_GT(at(x, 10).r, 240) << x;
        EXPECT_LT(at(x, 10).b, 16) << x;
        EXPECT_GT(at(x, 21).b, 240) << x;
        EXPECT_LT(at(x, 21).r, 16) << x;
    }
    object.Release(0);
}
