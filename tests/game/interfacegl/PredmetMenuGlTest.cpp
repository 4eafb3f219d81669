// The found-object counter standing still, drawn on the offscreen GL context: the form's red background, the
// picked-up item's green model over it at the object place and the white count over the model, read back at a few
// pixels with a tolerance. The frame is also written to "predmet_menu.png" in the working folder for a person to
// look at.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MeshWriter.h"
#include "gpu/GpuDevice.h"
#include "gui/GUIGlobals.h"
#include "gui/GUILabel.h"
#include "interface/PredmetMenu.h"
#include "mesh/MeshManagedInfo.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "support/GlRenderSystem.h"
#include "support/GlTestWindow.h"
#include "support/PointModel.h"
#include "support/SolidTga.h"

namespace
{

using qortest::SPixel;

constexpr int kSize = 128;

class PredmetMenuGl : public qortest::GlRenderSystemTest
{
protected:
    static void SetUpTestSuite() { qortest::OpenHiddenWindow("Counter test", "counter", kSize, kSize, s_Window); }
    static void TearDownTestSuite() { qortest::CloseHiddenWindow("Counter test", s_Window); }

    static qorplatform::WindowHandle s_Window;
};

qorplatform::WindowHandle PredmetMenuGl::s_Window = qorplatform::WindowHandle::None;

TEST_F(PredmetMenuGl, ItemAndCountOverTheBackground)
{
    const uint32_t flags = qorcore::MESH_LOAD_VERTEX | qorcore::MESH_LOAD_TEXTURE;
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/red.tga", qortest::SolidTga(4, 4, 0xFFFF0000u)));
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/green.tga", qortest::SolidTga(4, 4, 0xFF00FF00u)));
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/black.tga", qortest::SolidTga(4, 4, 0xFF000000u)));
    for (const char* file : {"Sans.tga", "Sans.xml"})
    {
        ASSERT_TRUE(qortest::WriteFileBytes(dir / ("game/" + std::string(file)),
                                            qortest::ReadFileBytes(qortest::AtlasDir() + "/" + file)));
    }
    ASSERT_TRUE(
        qormeshwriter::WriteMeshFileTo(dir / "game/i_game_panel.qorm", qormeshwriter::EMeshFormat::Model,
                                       {qortest::TexturedRectangle("S_ScreenAlpha", -64, 64, -64, 64, "black.tga")}));
    ASSERT_TRUE(qormeshwriter::WriteMeshFileTo(dir / "game/skins.qorm", qormeshwriter::EMeshFormat::Model,
                                               {qortest::TexturedRectangle("back", -50, 50, -150, -50, "red.tga")}));
    ASSERT_TRUE(qormeshwriter::WriteMeshFileTo(dir / "game/items.qorm", qormeshwriter::EMeshFormat::Model,
                                               {qortest::TexturedRectangle("S_key", -30, 30, -30, 30, "green.tga")}));
    // The object place 100 units below the centre, 2 units towards the viewer: the standing counter lifts the form
    // and the model by 100, so the background's model is laid out 100 units below its form.
    qormeshwriter::SModelDesc place = qortest::TexturedRectangle("objectplace_t", -1, 1, -1, 1, "");
    place.indices = {0, 1, 2};
    place.transform[13] = 2.0f;
    place.transform[14] = -100.0f;
    ASSERT_TRUE(qormeshwriter::WriteMeshFileTo(dir / "game/objects_found_window.QORT",
                                               qormeshwriter::EMeshFormat::Triangles, {place}));
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/counter.xml", R"(<Form Name="counter">
  <BaseProperty Default_FileName_Model="skins.qorm"/>
  <Component>
    <Background Name="back" LoadName="back"/>
    <Label Name="LTextCountPredmets"><Font Name="Mono" RenderName="MT_TEXTURE_ALPHA_COLOR_MODULATE"/>
      <Text Value="" HOrientation="CENTER" VOrientation="CENTER" Color="0xFFFFFFFF" fEraseRect="0"><Rect x="-40" y="20" w="80" h="40"/></Text></Label>
  </Component>
</Form>)"));
    ASSERT_NO_FATAL_FAILURE(qortest::StartRenderSystem(rs, &s_Window, kSize, kSize));
    rs->SetColorClear(0xFF0000FFu);
    rs->Set2DOrthoInfo(static_cast<float>(kSize), static_cast<float>(kSize));
    rs->Set2DSizeInfo(static_cast<float>(kSize), static_cast<float>(kSize));
    qorgame::CalculateInterfaceKoef();
    ASSERT_TRUE(rs->AddResourceFont(L"Mono", L"Sans.tga", L"Sans.xml", L"def", 1.0f, 0));

    CLogic logic;
    g_pCurrentLogic = &logic;
    qorgame::GetCurrentPlayer() = qorgame::SInfoPlayer();
    auto model = std::make_shared<qorcore::CMesh>();
    ASSERT_TRUE(rs->LoadMesh(L"items.qorm", *model, std::wstring(L"S_key"), flags));
    logic.m_PredmetsPush[L"key"].Model = model;
    logic.m_PredmetsPush[L"key"].TextPanel = L"Key";
    qorgame::GetCurrentPlayer().AddPredmet(L"key", 1, 3);
    {
        qorgame::CPredmetMenu window;
        ASSERT_TRUE(window.Load(L"counter.xml", flags));
        ASSERT_NE(window.GetCountLabel(), nullptr);
        ASSERT_TRUE(window.SetPredmet(L"key", 3));
        while (window.GetShowState() != qorgame::CPredmetMenu::kStill)
        {
            window.Update(0.05f, nullptr);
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
        const std::vector<SPixel> pixels = qortest::ReadBackAndSave(rs, "predmet_menu.png", width, height);
        ASSERT_FALSE(pixels.empty());
        auto at = [&](int x, int y)
        {
            SPixel p = pixels[static_cast<size_t>(y) * width + static_cast<size_t>(x)];
            p.a = 0;
            return p;
        };
        auto text = [&](int x0, int y0, int x1, int y1)
        {
            int count = 0;
            for (int y = y0; y < y1; ++y)
            {
                for (int x = x0; x < x1; ++x)
                {
                    const SPixel p = at(x, y);
                    count += p.r > 160 && p.g > 160 && p.b > 160 ? 1 : 0;
                }
            }
            return count;
        };
        // Pixels are blue, green, red: the clear colour outside, the red background around the model, the green
        // model around the count, and the white count ("3") drawn over the model at the centre.
        EXPECT_TRUE(qortest::Near(at(4, 4), SPixel{255, 0, 0, 0}, 8))
            << int(at(4, 4).b) << " " << int(at(4, 4).g) << " " << int(at(4, 4).r);
        EXPECT_TRUE(qortest::Near(at(20, 64), SPixel{0, 0, 255, 0}, 8))
            << int(at(20, 64).b) << " " << int(at(20, 64).g) << " " << int(at(20, 64).r);
        EXPECT_TRUE(qortest::Near(at(40, 40), SPixel{0, 255, 0, 0}, 8))
            << int(at(40, 40).b) << " " << int(at(40, 40).g) << " " << int(at(40, 40).r);
        EXPECT_GT(text(50, 50, 78, 78), 10) << "the count over the model";
        EXPECT_EQ(text(0, 0, kSize, 30), 0) << "no text above it";
        window.ReleaseWindow(0);
    }
    logic.Clear();
    g_pCurrentLogic = nullptr;
    qorgame::GetCurrentPlayer() = qorgame::SInfoPlayer();
}

} // namespace
