// The debug overlay's info label drawn on the offscreen GL context: anchored to the top-right corner of a view wider
// and taller than the smallest, its text appears there and nowhere else. The frame read back is also written to
// "info-label.png" in the test's working folder, to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/AppGlobals.h"
#include "app/GameApp.h"
#include "gpu/GpuDevice.h"
#include "gui/GUIGlobals.h"
#include "gui/GUILabel.h"
#include "render/RenderSystemWinClassic.h"
#include "support/GlRenderSystem.h"
#include "support/GlTestWindow.h"
#include "support/PngWriter.h"

namespace
{
using qortest::SPixel;

// Half a pixel per interface unit: the 1536 x 864 view on a 768 x 432 window.
constexpr int kWidth = 768;
constexpr int kHeight = 432;

class InfoLabelGl : public qortest::GlRenderSystemTest
{
protected:
    static void SetUpTestSuite() { qortest::OpenHiddenWindow("Info label", "info", kWidth, kHeight, s_Window); }
    static void TearDownTestSuite() { qortest::CloseHiddenWindow("Info label", s_Window); }
    void TearDown() override
    {
        CGameApp::ReleaseInstance();
        qortest::GlRenderSystemTest::TearDown();
    }

    static qorplatform::WindowHandle s_Window;
};

qorplatform::WindowHandle InfoLabelGl::s_Window = qorplatform::WindowHandle::None;
} // namespace

TEST_F(InfoLabelGl, TheFrameRateShowsInTheTopRightCorner)
{
    ASSERT_NO_FATAL_FAILURE(qortest::StartRenderSystem(rs, &s_Window, kWidth, kHeight));
    rs->SetColorClear(0xFF000000u);
    ResetProcessValues();
    FovX = 1536.0f;
    FovY = 864.0f;
    rs->Set2DOrthoInfo(FovX, FovY);
    rs->Set2DSizeInfo(FovX, FovY);
    qorgame::CalculateInterfaceKoef();
    for (const char* file : {"Sans.tga", "Sans.xml"})
    {
        ASSERT_TRUE(qortest::WriteFileBytes(dir / ("game/" + std::string(file)),
                                            qortest::ReadFileBytes(qortest::AtlasDir() + "/" + file)));
    }
    ASSERT_TRUE(rs->AddResourceFont(L"Mono", L"Sans.tga", L"Sans.xml", L"def", 1.0f, 0));
    // Laid out for the smallest view: a white label whose right and top edges are those of the 1366 x 768 view.
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/overlay.xml", R"(<Overlay><Widgets>
  <Label Name="fps"><Font Name="Mono" RenderName="MT_TEXTURE_ALPHA_COLOR_MODULATE"/>
    <Text Value="" HOrientation="RIGHT" VOrientation="TOP" Color="0xFFFFFFFF" fEraseRect="0"><Rect x="383" y="384" w="300" h="60"/>
    </Text></Label>
</Widgets></Overlay>)"));

    g_sUserSettingsPath = dir.Wide("gameini.xml");
    CGameApp* app = CGameApp::GetInstance();
    ASSERT_TRUE(app->LoadInfoLabel(L"overlay.xml"));
    PendingCommand = L"fps on";
    app->ExecuteCommand();
    app->UpdateInfoText();
    ASSERT_EQ(app->GetInfoText().rfind(L"fps 0 / ", 0), 0u);

    rs->Clear();
    ASSERT_EQ(rs->BeginRender(), 1);
    rs->Begin2DDraw3DXZ(false);
    app->RenderInfoLabel();
    rs->End2DDraw3DXZ(false);
    ASSERT_TRUE(rs->EndRender());
    qorplatform::CGpuTexture2D* back = rs->GetRenderTargetView()->GetTexture();
    ASSERT_EQ(back->GetDesc().width, static_cast<uint32_t>(kWidth));
    std::vector<SPixel> pixels(static_cast<size_t>(kWidth) * kHeight);
    ASSERT_EQ(rs->GetDeviceContext()->ReadTexture2D(back, 0, pixels.data(), kWidth * 4), qorplatform::kGpuOk);
    // Blending leaves the target's alpha at the glyphs' coverage; the picture to look at is made opaque.
    EXPECT_TRUE(
        qortest::WritePng("info-label.png", kWidth, kHeight, reinterpret_cast<const uint8_t*>(pixels.data()), true));

    // Text pixels in each region: the label's box is the top-right 150 x 30 pixels.
    auto lit = [&](int x0, int y0, int x1, int y1)
    {
        int count = 0;
        for (int y = y0; y < y1; ++y)
        {
            for (int x = x0; x < x1; ++x)
            {
                const SPixel p = pixels[static_cast<size_t>(y) * kWidth + x];
                count += p.r > 128 && p.g > 128 && p.b > 128 ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_GT(lit(kWidth - 150, 0, kWidth, 12), 20) << "the first line, against the top and the right edge";
    EXPECT_GT(lit(kWidth - 12, 0, kWidth, 12), 0) << "the text ends at the right edge";
    EXPECT_EQ(lit(0, 0, kWidth - 150, kHeight), 0) << "nothing left of the label";
    EXPECT_EQ(lit(kWidth - 150, 30, kWidth, kHeight), 0) << "nothing below it";
    const SPixel centre = pixels[static_cast<size_t>(kHeight / 2) * kWidth + kWidth / 2];
    EXPECT_TRUE(qortest::Near(SPixel{centre.b, centre.g, centre.r, 255}, SPixel{0, 0, 0, 255}, 2));
}
