// A form with one button, loaded from XML and drawn on the offscreen GL context: the button's two skins are flat
// rectangles in different places, and the back buffer read back shows the skin change when a scripted pointer moves
// over the button.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "MeshWriter.h"
#include "core/DebugLog.h"
#include "engine/objects/ScriptedMouse.h"
#include "files/BaseGlobalFilesManager.h"
#include "gpu/GpuDevice.h"
#include "gui/GUIButton.h"
#include "objects/StaticObject3D.h"
#include "gui/GUIForm.h"
#include "gui/GUIGlobals.h"
#include "mesh/MeshManagedInfo.h"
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

class GuiGl : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qortest::OpenHiddenWindow("Gui test", "gui", 32, 32, s_Window); }
    static void TearDownTestSuite() { qortest::CloseHiddenWindow("Gui test", s_Window); }
    void SetUp() override
    {
        DestroyGlobalDebugLogs();
        InitAllDebugSystemForConsole();
        qortest::MountDemoGame(dir);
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
        rs = CGlobalRenderSystemGetInstance2();
    }
    void TearDown() override
    {
        GlobalRenderSystemDestroy();
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
        DestroyGlobalDebugLogs();
    }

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
    qortest::TempDir dir;
    CRenderSystemWinClassic* rs = nullptr;
};

WindowHandle GuiGl::s_Window = WindowHandle::None;

TEST_F(GuiGl, TheButtonsSkinChangesUnderThePointer)
{
    SDevInitParams params;
    params.iWidth = 32;
    params.iHeight = 32;
    params.iScreenOrientation = 1;
    ASSERT_TRUE(rs->Init(&s_Window, params));
    rs->SetSyncInterval(false);
    ASSERT_TRUE(rs->LoadRenderSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true));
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

} // namespace
