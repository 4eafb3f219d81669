// A window on the animated base halfway through its appear animation, drawn on the offscreen GL context: a black
// dim model over the whole frame at 0.35 and the form's one red background at 0.5 alpha and 0.6 of its size, read
// back at a few pixels with a tolerance. The frame is also written to "base_window.png" in the working folder for a
// person to look at.

#include <gtest/gtest.h>

#include <vector>

#include "MeshWriter.h"
#include "gpu/GpuDevice.h"
#include "gui/GUIGlobals.h"
#include "interface/BaseWindowAnimation.h"
#include "interface/ShowAnimation.h"
#include "mesh/MeshManagedInfo.h"
#include "support/GlRenderSystem.h"
#include "support/GlTestWindow.h"
#include "support/PointModel.h"
#include "support/SolidTga.h"

namespace
{

using qortest::SPixel;

// A TGA of 4 x 4 pixels of one colour (0xAARRGGBB).
std::string WindowSolidTga(uint32_t argb)
{
    return qortest::SolidTga(4, 4, argb);
}

// A square of the interface plane from -half to half on both axes, one winding, textured with the whole picture.
qormeshwriter::SModelDesc WindowSquare(const char* name, float half, const char* texture)
{
    return qortest::TexturedRectangle(name, -half, half, -half, half, texture);
}

class BaseWindowGl : public qortest::GlRenderSystemTest
{
protected:
    static void SetUpTestSuite() { qortest::OpenHiddenWindow("Window test", "window", 32, 32, s_Window); }
    static void TearDownTestSuite() { qortest::CloseHiddenWindow("Window test", s_Window); }

    static qorplatform::WindowHandle s_Window;
};

qorplatform::WindowHandle BaseWindowGl::s_Window = qorplatform::WindowHandle::None;

TEST_F(BaseWindowGl, HalfwayThroughAppearingOverItsDim)
{
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/red.tga", WindowSolidTga(0xFFFF0000u)));
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/black.tga", WindowSolidTga(0xFF000000u)));
    ASSERT_TRUE(qormeshwriter::WriteMeshFileTo(dir / "game/i_game_panel.qorm", qormeshwriter::EMeshFormat::Model,
                                               {WindowSquare("S_ScreenAlpha", 16.0f, "black.tga")}));
    ASSERT_TRUE(qormeshwriter::WriteMeshFileTo(dir / "game/skins.qorm", qormeshwriter::EMeshFormat::Model,
                                               {WindowSquare("back", 8.0f, "red.tga")}));
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/window.xml", R"(<Form Name="window">
  <BaseProperty Default_FileName_Model="skins.qorm"/>
  <Component><Background Name="back" LoadName="back"/></Component>
</Form>)"));
    ASSERT_NO_FATAL_FAILURE(qortest::StartRenderSystem(rs, &s_Window, 32, 32));
    rs->SetColorClear(0xFF0000FFu);
    rs->Set2DOrthoInfo(32.0f, 32.0f);
    rs->Set2DSizeInfo(32.0f, 32.0f);
    qorgame::CalculateInterfaceKoef();

    qorgame::CBaseWindowAnimation window;
    ASSERT_TRUE(window.Load(L"window.xml", qorcore::MESH_LOAD_VERTEX | qorcore::MESH_LOAD_TEXTURE));
    ASSERT_NE(window.GetScreenDim(), nullptr);
    window.SetVisible(true);
    const qorgame::SShowAnimationStep step =
        qorgame::StepAppear(qorgame::SShowAnimationConstants{}, 3.14159265f / 2.0f, 0.0f);
    ASSERT_NEAR(step.alpha, 0.5f, 1e-5f);
    ASSERT_NEAR(step.scale, 0.6f, 1e-5f);
    window.SetAlpha(step.alpha);
    window.SetScaleX(step.scale);
    window.SetScaleZ(step.scale);

    rs->Clear();
    ASSERT_EQ(rs->BeginRender(), 1);
    rs->Begin2DDraw3DXZ(false);
    EXPECT_TRUE(window.Render());
    rs->End2DDraw3DXZ(false);
    EXPECT_EQ(rs->GetDevice()->GetLastMessage(), "");
    ASSERT_TRUE(rs->EndRender());

    uint32_t width = 0;
    uint32_t height = 0;
    const std::vector<SPixel> pixels = qortest::ReadBackAndSave(rs, "base_window.png", width, height);
    ASSERT_FALSE(pixels.empty());
    auto at = [&](int x, int y)
    {
        SPixel p = pixels[static_cast<size_t>(y) * width + static_cast<size_t>(x)];
        p.a = 0;
        return p;
    };
    // Blue under the dim at 0.35: 255 x 0.65; red at 0.5 over that inside the shrunk background (4.8 a side of the
    // centre), the dim alone outside it (the full-size background would reach 8).
    EXPECT_TRUE(qortest::Near(at(16, 16), SPixel{83, 0, 128, 0}, 8)) << int(at(16, 16).r) << " " << int(at(16, 16).g)
                                                                     << " " << int(at(16, 16).b);
    EXPECT_TRUE(qortest::Near(at(22, 16), SPixel{166, 0, 0, 0}, 8)) << int(at(22, 16).r) << " " << int(at(22, 16).b);
    EXPECT_TRUE(qortest::Near(at(2, 2), SPixel{166, 0, 0, 0}, 8)) << int(at(2, 2).r) << " " << int(at(2, 2).b);
    window.Release(0);
}

} // namespace
