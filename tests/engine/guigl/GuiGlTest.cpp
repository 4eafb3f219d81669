// A form with one button, loaded from XML and drawn on the offscreen GL context: the button's two skins are flat
// rectangles in different places, and the back buffer read back shows the skin change when a scripted pointer moves
// over the button. A focused edit box shows its caret in the caret's colour.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "MeshWriter.h"
#include "core/DebugLog.h"
#include "engine/objects/ScriptedMouse.h"
#include "files/BaseGlobalFilesManager.h"
#include "gpu/GpuDevice.h"
#include "engine/font/FontFixture.h"
#include "font/BaseFontManager.h"
#include "gui/GUIButton.h"
#include "gui/GUIEditBox.h"
#include "objects/StaticObject3D.h"
#include "gui/GUIForm.h"
#include "gui/GUIGlobals.h"
#include "mesh/MeshManagedInfo.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "support/DemoGame.h"
#include "support/GlRenderSystem.h"
#include "support/GlTestWindow.h"
#include "support/TempDir.h"
#include "window/WindowPlatform.h"

using namespace qorcore;
using namespace qorplatform;

namespace
{

using qortest::SPixel;

// A rectangle of the interface plane from x0 to x1 across and -8 to 8 up, both windings, opaque white: the two
// skins are told apart by where they lie (the Default one left of the centre, the Active one right of it).
qormeshwriter::SModelDesc Square(const std::string& name, float x0, float x1)
{
    qormeshwriter::SModelDesc square;
    square.name = name;
    const float quad[6][3] = {{x0, 0, -8}, {x1, 0, -8}, {x1, 0, 8}, {x0, 0, -8}, {x1, 0, 8}, {x0, 0, 8}};
    for (int pass = 0; pass < 2; ++pass)
    {
        for (int i = 0; i < 6; ++i)
        {
            const float* v = quad[pass == 0 ? i : 5 - i];
            square.positions.insert(square.positions.end(), {v[0], v[1], v[2]});
            square.normals.insert(square.normals.end(), {0.0f, -1.0f, 0.0f});
        }
    }
    qormeshwriter::SSubMeshDesc sub;
    sub.triangles = 4;
    square.subMeshes.push_back(sub);
    qormeshwriter::ComputeBox(square);
    return square;
}

class GuiGl : public qortest::GlRenderSystemTest
{
protected:
    static void SetUpTestSuite() { qortest::OpenHiddenWindow("Gui test", "gui", 32, 32, s_Window); }
    static void TearDownTestSuite() { qortest::CloseHiddenWindow("Gui test", s_Window); }
    void SetUp() override
    {
        qortest::GlRenderSystemTest::SetUp();
        qortest::WriteFileBytes(dir / "game/skins.qorm",
                                qormeshwriter::WriteMeshFile(qormeshwriter::EMeshFormat::Model,
                                                             {Square("ok_def", -8, 0), Square("ok_sel", 0, 8)}));
        qortest::WriteFileBytes(dir / "game/window.xml", R"(<Form Name="window">
  <BaseProperty Default_FileName_Model="skins.qorm"/>
  <Component>
    <Button Name="ok" LoadName="ok">
      <BaseProperty><TriggerMouse3D><Rect x="-8" y="8" w="16" h="16"/></TriggerMouse3D></BaseProperty>
    </Button>
  </Component>
</Form>)");
    }
    void TearDown() override { qortest::GlRenderSystemTest::TearDown(); }

    std::vector<SPixel> Frame(qorgame::CGUIForm& form)
    {
        rs->Clear();
        EXPECT_EQ(rs->BeginRender(), 1);
        // The interface plane seen from above: x to the right, z up, y the depth.
        rs->Begin2DDraw3DXZ(false);
        form.Render();
        rs->End2DDraw3DXZ(false);
        EXPECT_TRUE(rs->EndRender());
        CGpuTexture2D* back = rs->GetRenderTargetView()->GetTexture();
        std::vector<SPixel> pixels(back->GetDesc().width * back->GetDesc().height);
        EXPECT_EQ(rs->GetDeviceContext()->ReadTexture2D(back, 0, pixels.data(), back->GetDesc().width * 4), kGpuOk);
        return pixels;
    }

    static WindowHandle s_Window;
};

WindowHandle GuiGl::s_Window = WindowHandle::None;

TEST_F(GuiGl, TheButtonsSkinChangesUnderThePointer)
{
    ASSERT_NO_FATAL_FAILURE(qortest::StartRenderSystem(rs, &s_Window, 32, 32));
    rs->SetColorClear(0xFF0000FFu);
    rs->Set2DOrthoInfo(32.0f, 32.0f);
    rs->Set2DSizeInfo(32.0f, 32.0f);
    qorgame::CalculateInterfaceKoef();

    qorgame::CGUIForm form;
    // The file's colours kept: its opaque white, so the squares show whatever the blending.
    ASSERT_TRUE(form.Load(L"window.xml", MESH_LOAD_VERTEX | MESH_COLOR_FILE));
    auto* button = dynamic_cast<qorgame::CGUIButton*>(form.GetChild(L"ok"));
    ASSERT_NE(button, nullptr);
    for (qorgame::ETypeTexture type : {qorgame::TT_DEFAULT, qorgame::TT_ACTIVE})
    {
        ASSERT_NE(button->GetModel(type, false), nullptr);
    }
    objtest::CScriptedMouse mouse;
    auto at = [](const std::vector<SPixel>& pixels, int x, int y) { return pixels[y * 32 + x]; };

    auto drawn = [](SPixel p) { return p.r > 200 && p.g > 200; };
    auto clear = [](SPixel p) { return p.b > 200 && p.r < 50 && p.g < 50; };

    // Away from the button: the Default skin, left of the centre.
    mouse.position = qormath::Vec3<float>(1, 1, 0);
    form.Update(0.016f, nullptr);
    std::vector<SPixel> away = Frame(form);
    EXPECT_TRUE(drawn(at(away, 12, 16)));
    EXPECT_TRUE(clear(at(away, 20, 16)));
    EXPECT_TRUE(clear(at(away, 2, 2)));

    // Over it: the Active skin, right of the centre.
    mouse.position = qormath::Vec3<float>(16, 16, 0);
    form.Update(0.016f, nullptr);
    EXPECT_TRUE(button->GetActive());
    std::vector<SPixel> over = Frame(form);
    EXPECT_TRUE(clear(at(over, 12, 16)));
    EXPECT_TRUE(drawn(at(over, 20, 16)));
    EXPECT_TRUE(clear(at(over, 2, 2)));
    form.Release(0);
}

TEST_F(GuiGl, AFocusedEditBoxShowsItsCaret)
{
    ASSERT_NO_FATAL_FAILURE(qortest::StartRenderSystem(rs, &s_Window, 32, 32));
    rs->SetColorClear(0xFF0000FFu);
    rs->Set2DOrthoInfo(32.0f, 32.0f);
    rs->Set2DSizeInfo(32.0f, 32.0f);
    qorgame::CalculateInterfaceKoef();
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/mono.tga", fonttest::Tga(64, 64)));
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/mono.xml", fonttest::MetricXml(fonttest::FixedWidthFont(L"ab"))));
    ASSERT_TRUE(rs->GetFontManager()->AddResourceFont(L"", L"mono.tga", L"mono.xml", L"en", 1.0f, 0));
    // The text area from x -14, one character 8 wide: the caret after "a" stands at x -6, 3 wide and 12 high about
    // the middle, so pixels 10 to 12 across and 10 to 21 down; green in its first (disable) phase, red after it.
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/edit.xml", R"(<Form Name="window"><Component>
  <EditBox Name="edit"><BaseProperty><TriggerMouse3D><Rect x="-16" y="8" w="32" h="16"/></TriggerMouse3D>
  </BaseProperty><Property><Font Name="Mono" Dynamic="true" RenderName="MT_TEXTURE_ALPHA_COLOR_MODULATE"/><Text Value="a"><Default HOrientation="LEFT" Color="0xFFFFFFFF">
  <Rect x="-14" y="8" w="28" h="16"/></Default></Text><Cursor ColorEnable="0xFFFF0000" ColorDisable="0xFF00FF00"
  TimeEnable="0.5" TimeDisable="0.5"><Rect x="0" y="6" w="3" h="12"/></Cursor></Property></EditBox>
</Component></Form>)"));

    qorgame::CGUIForm form;
    ASSERT_TRUE(form.Load(L"edit.xml", 1u)); // 1: with the GPU resources (the glyph buffer)
    auto* edit = dynamic_cast<qorgame::CGUIEditBox*>(form.GetChild(L"edit"));
    ASSERT_NE(edit, nullptr);
    objtest::CScriptedMouse mouse;
    mouse.position = qormath::Vec3<float>(1, 1, 0);
    edit->SetFocus(true);
    auto count = [](const std::vector<SPixel>& pixels, auto test)
    {
        int n = 0;
        for (int y = 10; y < 22; ++y)
        {
            for (int x = 10; x < 13; ++x)
            {
                n += test(pixels[y * 32 + x]) ? 1 : 0;
            }
        }
        return n;
    };
    auto green = [](SPixel p) { return p.g > 200 && p.r < 60 && p.b < 60; };
    auto red = [](SPixel p) { return p.r > 200 && p.g < 60 && p.b < 60; };

    form.Update(0.016f, nullptr);
    const std::vector<SPixel> first = Frame(form);
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](SPixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }))
        << "the text is drawn too";
    EXPECT_EQ(count(first, green), 36) << "the whole caret in its first colour";
    form.Update(0.5f, nullptr);
    const std::vector<SPixel> second = Frame(form);
    EXPECT_EQ(count(second, red), 36) << "and in the other after its phase";
    // Without the focus no caret.
    edit->SetFocus(false);
    form.Update(0.016f, nullptr);
    const std::vector<SPixel> unfocused = Frame(form);
    EXPECT_EQ(count(unfocused, green) + count(unfocused, red), 0);
    form.Release(0);
}

} // namespace
