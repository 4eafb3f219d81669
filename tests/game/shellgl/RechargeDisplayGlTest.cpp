// The hint and skip recharge display at half charge, drawn on the offscreen GL context: a red loader bar and a green
// mask 5 units in front of it, moved aside by half the fill width. With the depth test the display switches on, the
// mask hides the part of the bar behind it although the bar is drawn after it. Read back at a few pixels with a
// tolerance; the frame is also written to "recharge_display.png" in the working folder for a person to look at.

#include <gtest/gtest.h>

#include <vector>

#include "MeshWriter.h"
#include "app/AppGlobals.h"
#include "gpu/GpuDevice.h"
#include "gui/GUIGlobals.h"
#include "mesh/MeshManagedInfo.h"
#include "objects/StaticObject3D.h"
#include "shell/GamePanelAnim.h"
#include "support/GlRenderSystem.h"
#include "support/GlTestWindow.h"
#include "support/PointModel.h"
#include "support/SolidTga.h"

namespace
{

using qortest::SPixel;

// A rectangle of the interface plane, halfX by halfZ about the origin, textured with the whole picture.
qormeshwriter::SModelDesc RechargeRect(const char* name, float halfX, float halfZ, const char* texture)
{
    return qortest::TexturedRectangle(name, -halfX, halfX, -halfZ, halfZ, texture);
}

class RechargeDisplayGl : public qortest::GlRenderSystemTest
{
protected:
    static void SetUpTestSuite() { qortest::OpenHiddenWindow("Recharge test", "recharge", 32, 32, s_Window); }
    static void TearDownTestSuite() { qortest::CloseHiddenWindow("Recharge test", s_Window); }

    static qorplatform::WindowHandle s_Window;
};

qorplatform::WindowHandle RechargeDisplayGl::s_Window = qorplatform::WindowHandle::None;

TEST_F(RechargeDisplayGl, TheMaskInFrontHidesTheCoveredBar)
{
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/red.tga", qortest::SolidTga(4, 4, 0xFFFF0000u)));
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/green.tga", qortest::SolidTga(4, 4, 0xFF00FF00u)));
    ASSERT_TRUE(qormeshwriter::WriteMeshFileTo(
        dir / "game/i_game_panel.qorm", qormeshwriter::EMeshFormat::Model,
        {RechargeRect("S_SkipLoader", 12.0f, 4.0f, "red.tga"), RechargeRect("S_SkipAlpha", 12.0f, 6.0f, "green.tga")}));
    ASSERT_NO_FATAL_FAILURE(qortest::StartRenderSystem(rs, &s_Window, 32, 32));
    rs->SetColorClear(0xFF0000FFu);
    rs->Set2DOrthoInfo(32.0f, 32.0f);
    rs->Set2DSizeInfo(32.0f, 32.0f);
    qorgame::CalculateInterfaceKoef();
    FovX = 1366.0f;
    FovY = 768.0f;

    CGamePanelAnim::SHintSkip skip;
    skip.Init(0x10009, {L"", L"", L"", L"S_SkipLoader", L"S_SkipAlpha", L""}, 24.0f);
    ASSERT_NE(skip.Model(CGamePanelAnim::SHintSkip::kBar), nullptr);
    ASSERT_NE(skip.Model(CGamePanelAnim::SHintSkip::kMask), nullptr);
    skip.SetDepth(850.0f);
    skip.Layout(1.0f, -1.0f);
    // Half charged: the mask has moved right by half the fill width, from 0 to 12.
    skip.SetFill(0.5f);

    rs->Clear();
    ASSERT_EQ(rs->BeginRender(), 1);
    rs->Begin2DDraw3DXZ(false);
    skip.Render(true, nullptr, 10.0f, 5.0f);
    rs->End2DDraw3DXZ(false);
    EXPECT_EQ(rs->GetDevice()->GetLastMessage(), "");
    ASSERT_TRUE(rs->EndRender());

    uint32_t width = 0;
    uint32_t height = 0;
    const std::vector<SPixel> pixels = qortest::ReadBackAndSave(rs, "recharge_display.png", width, height);
    ASSERT_FALSE(pixels.empty());
    auto at = [&](int x, int y)
    {
        SPixel p = pixels[static_cast<size_t>(y) * width + static_cast<size_t>(x)];
        p.a = 0;
        return p;
    };
    auto text = [&](int x, int y)
    {
        const SPixel p = at(x, y);
        return std::to_string(p.r) + " " + std::to_string(p.g) + " " + std::to_string(p.b) + " (r g b)";
    };
    // Pixels are read back as blue, green, red, alpha.
    const SPixel red{0, 0, 255, 0}, green{0, 255, 0, 0}, blue{255, 0, 0, 0};
    // The uncovered left half of the bar (x -8), the covered right half (x 6), the mask beside the bar (x 4, z 5),
    // and the background above everything (z 12) and left of the bar (x -14).
    EXPECT_TRUE(qortest::Near(at(8, 16), red, 3)) << text(8, 16);
    EXPECT_TRUE(qortest::Near(at(22, 16), green, 3)) << text(22, 16);
    EXPECT_TRUE(qortest::Near(at(20, 11), green, 3)) << text(20, 11);
    EXPECT_TRUE(qortest::Near(at(8, 4), blue, 3)) << text(8, 4);
    EXPECT_TRUE(qortest::Near(at(1, 16), blue, 3)) << text(1, 16);
    FovX = FovY = 0.0f;
}

} // namespace
