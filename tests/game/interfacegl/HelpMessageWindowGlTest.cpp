// The help message window faded in, drawn on the offscreen GL context: the character's portrait (its picture put on
// the red frame model) left of the panel's green background, read back at a few pixels with a tolerance. The frame
// is also written to "help_message_window.png" in the working folder for a person to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "MeshWriter.h"
#include "app/AppGlobals.h"
#include "gpu/GpuDevice.h"
#include "gui/GUIGlobals.h"
#include "interface/HelpMessageWindow.h"
#include "mesh/MeshManagedInfo.h"
#include "play/BaseEpisod.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "support/GlRenderSystem.h"
#include "support/GlTestWindow.h"
#include "support/PointModel.h"
#include "support/SolidTga.h"

namespace
{

using qortest::SPixel;

// A rectangle of the interface plane, facing the viewer, textured with the whole picture.
qormeshwriter::SModelDesc HelpRectangle(const char* name, float left, float right, float bottom, float top,
                                        const char* texture)
{
    return qortest::TexturedRectangle(name, left, right, bottom, top, texture);
}

class HelpMessageWindowGl : public qortest::GlRenderSystemTest
{
protected:
    static void SetUpTestSuite() { qortest::OpenHiddenWindow("Help test", "help", 32, 32, s_Window); }
    static void TearDownTestSuite() { qortest::CloseHiddenWindow("Help test", s_Window); }

    static qorplatform::WindowHandle s_Window;
};

qorplatform::WindowHandle HelpMessageWindowGl::s_Window = qorplatform::WindowHandle::None;

TEST_F(HelpMessageWindowGl, PortraitBesideThePanel)
{
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/red.tga", qortest::SolidTga(4, 4, 0xFFFF0000u)));
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/green.tga", qortest::SolidTga(4, 4, 0xFF00FF00u)));
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/help_text_07.tga", qortest::SolidTga(4, 4, 0xFFFFFF00u)));
    ASSERT_TRUE(qormeshwriter::WriteMeshFileTo(
        dir / "game/help_text.qorm", qormeshwriter::EMeshFormat::Model,
        {HelpRectangle("ico_01", -14, -2, -6, 6, "red.tga"), HelpRectangle("Window_01", 2, 14, -10, 10, "green.tga")}));
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/help.xml", R"(<Form Name="help">
  <BaseProperty Default_FileName_Model="help_text.qorm"/>
  <Component><Background Name="Window_01" LoadName="Window_01"/></Component>
</Form>)"));
    std::filesystem::create_directories(dir / "game/dataepisode_08_01/data/text/help_message");
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/dataepisode_08_01/data/text/help_message/character_list.xml",
                                        R"(<CharacterList><Character Name="Ann" ID="7"/></CharacterList>)"));
    ASSERT_NO_FATAL_FAILURE(qortest::StartRenderSystem(rs, &s_Window, 32, 32));
    rs->SetColorClear(0xFF0000FFu);
    rs->Set2DOrthoInfo(32.0f, 32.0f);
    rs->Set2DSizeInfo(32.0f, 32.0f);
    qorgame::CalculateInterfaceKoef();

    // A screen of just the interface's size: the pieces keep their places at the edges.
    FovX = MinViewWidth;
    FovY = MinViewHeight;

    CLogic logic;
    logic.m_GamePart = 1;
    g_pCurrentLogic = &logic;
    CBaseEpisod episode;
    {
        CHelpMessageWindow window;
        ASSERT_TRUE(window.LoadForm(L"help.xml", qorcore::MESH_LOAD_VERTEX | qorcore::MESH_LOAD_TEXTURE));
        ASSERT_NE(window.GetIcon(), nullptr);
        window.ShowMessage(&episode, L"Ann", L"hello", L"", L"", L"", 0.0f, false);
        while (window.GetFadeState() != 0)
        {
            window.Update(0.1f, nullptr);
        }

        rs->Clear();
        ASSERT_EQ(rs->BeginRender(), 1);
        rs->Begin2DDraw3DXZ(false);
        EXPECT_TRUE(window.Render());
        rs->End2DDraw3DXZ(false);
        EXPECT_EQ(rs->GetDevice()->GetLastMessage(), "");
        ASSERT_TRUE(rs->EndRender());

        uint32_t width = 0;
        uint32_t height = 0;
        const std::vector<SPixel> pixels = qortest::ReadBackAndSave(rs, "help_message_window.png", width, height);
        ASSERT_FALSE(pixels.empty());
        auto at = [&](int x, int y)
        {
            SPixel p = pixels[static_cast<size_t>(y) * width + static_cast<size_t>(x)];
            p.a = 0;
            return p;
        };
        // Pixels are blue, green, red: the portrait's picture (yellow) on the frame left of the centre, the green
        // background right of it, the clear colour above them.
        EXPECT_TRUE(qortest::Near(at(8, 16), SPixel{0, 255, 255, 0}, 8))
            << int(at(8, 16).r) << " " << int(at(8, 16).g) << " " << int(at(8, 16).b);
        EXPECT_TRUE(qortest::Near(at(24, 16), SPixel{0, 255, 0, 0}, 8))
            << int(at(24, 16).r) << " " << int(at(24, 16).g) << " " << int(at(24, 16).b);
        EXPECT_TRUE(qortest::Near(at(8, 2), SPixel{255, 0, 0, 0}, 8))
            << int(at(8, 2).r) << " " << int(at(8, 2).g) << " " << int(at(8, 2).b);
        window.Release(0);
    }
    g_pCurrentLogic = nullptr;
    FovX = 0.0f;
    FovY = 0.0f;
}

} // namespace
