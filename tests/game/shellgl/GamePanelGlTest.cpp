// The in-game panel in its inventory mode with two inventory entries, drawn on the offscreen GL context: the menu
// plate (red) on the left and the hint plate (green, no go-back portal in this scene) on the right, over the blue
// background. Read back at a few pixels with a tolerance; the frame is also written to "game_panel.png" in the
// working folder for a person to look at.

#include <gtest/gtest.h>

#include <vector>

#include "MeshWriter.h"
#include "app/AppGlobals.h"
#include "gpu/GpuDevice.h"
#include "gui/GUIGlobals.h"
#include "input/InputMouseWinClassic.h"
#include "objects/StaticObject3D.h"
#include "shell/GamePanel.h"
#include "support/GlRenderSystem.h"
#include "support/GlTestWindow.h"
#include "support/PointModel.h"
#include "support/SolidTga.h"

namespace
{

using qortest::SPixel;

// A square of the interface plane, half wide about the origin, textured with the whole picture.
qormeshwriter::SModelDesc PanelSquare(const char* name, float half, const char* texture)
{
    return qortest::TexturedRectangle(name, -half, half, -half, half, texture);
}

class GamePanelGl : public qortest::GlRenderSystemTest
{
protected:
    static void SetUpTestSuite() { qortest::OpenHiddenWindow("Game panel test", "panel", 32, 32, s_Window); }
    static void TearDownTestSuite() { qortest::CloseHiddenWindow("Game panel test", s_Window); }
    // The panel made the mouse, which keeps its clock's rate from its making: made here on the real clock, it would
    // read a later program's clock at the wrong rate (clicks a second apart became double clicks).
    void TearDown() override
    {
        qorcore::GlobalMouseDestroy();
        qortest::GlRenderSystemTest::TearDown();
    }

    static qorplatform::WindowHandle s_Window;
};

qorplatform::WindowHandle GamePanelGl::s_Window = qorplatform::WindowHandle::None;

std::unique_ptr<qorgame::CStaticObject3D> PanelModel(const wchar_t* name, float x, float z)
{
    auto model = std::make_unique<qorgame::CStaticObject3D>();
    if (!model->LoadModel(L"panel_gl.qorm", name, 0x10009))
    {
        return nullptr;
    }
    model->SetPosition3D(qorgame::Vec3f(x, 850.0f, z));
    return model;
}

TEST_F(GamePanelGl, InventoryModeDrawsItsPlates)
{
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/red.tga", qortest::SolidTga(4, 4, 0xFFFF0000u)));
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/green.tga", qortest::SolidTga(4, 4, 0xFF00FF00u)));
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/white.tga", qortest::SolidTga(4, 4, 0xFFFFFFFFu)));
    ASSERT_TRUE(qormeshwriter::WriteMeshFileTo(dir / "game/panel_gl.qorm", qormeshwriter::EMeshFormat::Model,
                                               {PanelSquare("Menu", 5.0f, "red.tga"),
                                                PanelSquare("Hint", 5.0f, "green.tga"),
                                                PanelSquare("Entry", 1.0f, "white.tga")}));
    ASSERT_NO_FATAL_FAILURE(qortest::StartRenderSystem(rs, &s_Window, 32, 32));
    rs->SetColorClear(0xFF0000FFu);
    rs->Set2DOrthoInfo(32.0f, 32.0f);
    rs->Set2DSizeInfo(32.0f, 32.0f);
    qorgame::CalculateInterfaceKoef();
    FovX = 1366.0f;
    FovY = 768.0f;

    {
        CGamePanel panel;
        panel.m_pMenuBack = PanelModel(L"Menu", -8.0f, 0.0f);
        panel.m_pHintBack = PanelModel(L"Hint", 8.0f, 0.0f);
        ASSERT_NE(panel.m_pMenuBack, nullptr);
        ASSERT_NE(panel.m_pHintBack, nullptr);
        // Two entries in the strip, which places and draws them itself along the bottom.
        for (int i = 0; i < 2; ++i)
        {
            SPanelItem& item = *panel.m_apItems[static_cast<size_t>(i)];
            item.pModel = PanelModel(L"Entry", -2.0f + 4.0f * static_cast<float>(i), -13.0f);
            item.sName = i == 0 ? L"key" : L"rope";
            item.eState = 1;
            item.nCount = 1;
        }
        panel.m_nItems = 2;
        panel.m_eMode = 0;

        rs->Clear();
        ASSERT_EQ(rs->BeginRender(), 1);
        rs->Begin2DDraw3DXZ(false);
        EXPECT_TRUE(panel.Render());
        rs->End2DDraw3DXZ(false);
        EXPECT_EQ(rs->GetDevice()->GetLastMessage(), "");
        ASSERT_TRUE(rs->EndRender());
    }

    uint32_t width = 0;
    uint32_t height = 0;
    const std::vector<SPixel> pixels = qortest::ReadBackAndSave(rs, "game_panel.png", width, height);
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
    // The menu plate (x -8), the hint plate (x 8), and the background above both (z 12).
    EXPECT_TRUE(qortest::Near(at(8, 16), red, 3)) << text(8, 16);
    EXPECT_TRUE(qortest::Near(at(24, 16), green, 3)) << text(24, 16);
    EXPECT_TRUE(qortest::Near(at(8, 4), blue, 3)) << text(8, 4);
    EXPECT_TRUE(qortest::Near(at(24, 4), blue, 3)) << text(24, 4);
    FovX = FovY = 0.0f;
}

} // namespace
