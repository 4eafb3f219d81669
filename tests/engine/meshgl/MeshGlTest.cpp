// A model written by the mesh writer, loaded through the render system's mesh manager and drawn with its material
// and its file's transform on the offscreen GL context; the back buffer is read back with a tolerance.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MeshWriter.h"
#include "core/DebugLog.h"
#include "files/BaseGlobalFilesManager.h"
#include "gpu/GpuDevice.h"
#include "mesh/Mesh.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "support/GlTestWindow.h"
#include "support/DemoGame.h"
#include "support/TempDir.h"
#include "window/WindowPlatform.h"

using namespace qorcore;
using namespace qorplatform;

namespace
{

using qortest::SPixel;

// A square of 8 x 8 pixels at the origin, moved 16 pixels right and 4 down by its transform.
std::string SquareFile()
{
    qormeshwriter::SModelDesc square;
    square.name = "Square";
    square.positions = {0, 0, 0.5f, 8, 0, 0.5f, 0, 8, 0.5f, 8, 0, 0.5f, 8, 8, 0.5f, 0, 8, 0.5f};
    for (int i = 0; i < 6; ++i)
    {
        square.normals.insert(square.normals.end(), {0.0f, 0.0f, -1.0f});
    }
    square.transform[12] = 16.0f;
    square.transform[13] = 4.0f;
    qormeshwriter::ComputeBox(square);
    return qormeshwriter::WriteMeshFile(qormeshwriter::EMeshFormat::Model, {square});
}

// Two 32 x 32 squares that fill the target, one sub-mesh each, both with an opaque red diffuse colour: "Red" also
// has a red ambient colour, "RedDiffuse" keeps the writer's white ambient.
std::string RedFile()
{
    std::vector<qormeshwriter::SModelDesc> models;
    for (const char* name : {"Red", "RedDiffuse"})
    {
        qormeshwriter::SModelDesc square;
        square.name = name;
        square.positions = {0, 0, 0.5f, 32, 0, 0.5f, 0, 32, 0.5f, 32, 0, 0.5f, 32, 32, 0.5f, 0, 32, 0.5f};
        for (int i = 0; i < 6; ++i)
        {
            square.normals.insert(square.normals.end(), {0.0f, 0.0f, -1.0f});
        }
        qormeshwriter::SSubMeshDesc sub;
        sub.triangles = 2;
        const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
        std::copy(red, red + 4, sub.diffuse);
        if (std::string(name) == "Red")
        {
            std::copy(red, red + 4, sub.ambient);
        }
        square.subMeshes.push_back(sub);
        qormeshwriter::ComputeBox(square);
        models.push_back(square);
    }
    return qormeshwriter::WriteMeshFile(qormeshwriter::EMeshFormat::Model, models);
}

class MeshGl : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qortest::OpenHiddenWindow("Mesh test", "mesh", 32, 32, s_Window); }
    static void TearDownTestSuite() { qortest::CloseHiddenWindow("Mesh test", s_Window); }
    void SetUp() override
    {
        DestroyGlobalDebugLogs();
        InitAllDebugSystemForConsole();
        qortest::MountDemoGame(dir);
        qortest::WriteFileBytes(dir / "game/square.qorm", SquareFile());
        qortest::WriteFileBytes(dir / "game/red.qorm", RedFile());
        rs = CGlobalRenderSystemGetInstance2();
    }
    void TearDown() override
    {
        GlobalRenderSystemDestroy();
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
        DestroyGlobalDebugLogs();
    }

    static WindowHandle s_Window;
    qortest::TempDir dir;
    CRenderSystemWinClassic* rs = nullptr;
};

WindowHandle MeshGl::s_Window = WindowHandle::None;

} // namespace

TEST_F(MeshGl, AModelFromAFileLandsWhereItsTransformSays)
{
    SDevInitParams params;
    params.iWidth = 32;
    params.iHeight = 32;
    params.iScreenOrientation = 1;
    ASSERT_TRUE(rs->Init(&s_Window, params));
    rs->SetSyncInterval(false);
    ASSERT_TRUE(rs->LoadRenderSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true));
    rs->SetColorClear(0xFF0040FFu);

    CMesh mesh;
    ASSERT_TRUE(rs->LoadMesh(L"square.qorm", mesh, L"Square", MESH_LOAD_VERTEX));
    ASSERT_EQ(mesh.GetCountSubMeshes(), 1);
    EXPECT_EQ(mesh.GetRenderSettings(0), rs->GetRenderSettingsID(L"MT_DIFFUSE_ALPHA"));

    // Pixels as units: x to the right, y down, the file's transform as the world.
    qormath::Mat4<float> view;
    view.Identity();
    qormath::Mat4<float> projection;
    projection.Identity();
    projection.m[0][0] = 2.0f / 32.0f;
    projection.m[1][1] = -2.0f / 32.0f;
    projection.m[3][0] = -1.0f;
    projection.m[3][1] = 1.0f;
    qormath::Mat4<float> world = mesh.GetTransform();
    rs->Clear();
    ASSERT_EQ(rs->BeginRender(), 1);
    ASSERT_TRUE(rs->SetTransform(2, &view));
    ASSERT_TRUE(rs->SetTransform(3, &projection));
    ASSERT_TRUE(rs->SetTransform(256, &world));
    // Opaque white, so the square shows whatever the blending.
    ASSERT_TRUE(mesh.SetAlphaMaterialAll(1.0f));
    ASSERT_TRUE(rs->RenderMesh(mesh, false));
    EXPECT_EQ(rs->GetDevice()->GetLastMessage(), "");
    ASSERT_TRUE(rs->EndRender());

    CGpuTexture2D* back = rs->GetRenderTargetView()->GetTexture();
    const uint32_t width = back->GetDesc().width;
    std::vector<SPixel> pixels(width * back->GetDesc().height);
    ASSERT_EQ(rs->GetDeviceContext()->ReadTexture2D(back, 0, pixels.data(), width * 4), kGpuOk);
    auto at = [&](uint32_t x, uint32_t y) { return pixels[y * width + x]; };
    auto isClear = [](SPixel p) { return p.b > 250 && p.g > 60 && p.g < 68 && p.r < 4; };
    // Inside the moved square: drawn (the clear colour has no red).
    for (const auto& [x, y] : std::vector<std::pair<uint32_t, uint32_t>>{{16, 4}, {20, 8}, {23, 11}})
    {
        EXPECT_GT(at(x, y).r, 128) << x << "," << y;
        EXPECT_FALSE(isClear(at(x, y))) << x << "," << y;
    }
    // Where the square would be without its transform, and around the moved one: the clear colour.
    for (const auto& [x, y] : std::vector<std::pair<uint32_t, uint32_t>>{{4, 8}, {15, 8}, {24, 8}, {20, 3}, {20, 12}})
    {
        EXPECT_TRUE(isClear(at(x, y))) << x << "," << y << " r " << int(at(x, y).r);
    }
    mesh.Release(1);
}

// The colour a model's file gives its sub-mesh reaches the pixels only when the load keeps the file's colours, and an
// unlit draw takes it from the ambient colour (times the global ambient), not from the diffuse one.
TEST_F(MeshGl, AFileColourReachesThePixelsThroughTheAmbientWhenKept)
{
    SDevInitParams params;
    params.iWidth = 32;
    params.iHeight = 32;
    params.iScreenOrientation = 1;
    ASSERT_TRUE(rs->Init(&s_Window, params));
    rs->SetSyncInterval(false);
    ASSERT_TRUE(rs->LoadRenderSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true));
    rs->SetColorClear(0xFF0040FFu);
    qormath::Mat4<float> identity;
    identity.Identity();
    qormath::Mat4<float> projection;
    projection.Identity();
    projection.m[0][0] = 2.0f / 32.0f;
    projection.m[1][1] = -2.0f / 32.0f;
    projection.m[3][0] = -1.0f;
    projection.m[3][1] = 1.0f;

    const struct
    {
        const char* what;
        const wchar_t* model;
        uint32_t flags;
        float alpha;  // of the loaded diffuse colour
        SPixel pixel; // b, g, r; alpha not compared
    } cases[] = {
        {"file colours", L"Red", MESH_LOAD_VERTEX | MESH_COLOR_FILE, 1.0f, {0, 0, 255, 0}},
        {"red diffuse, white ambient", L"RedDiffuse", MESH_LOAD_VERTEX | MESH_COLOR_FILE, 1.0f, {255, 255, 255, 0}},
        // Without the file's colours an untextured sub-mesh is white with alpha 0, and a material that is not
        // opaque blends even under a solid setting: nothing shows over the clear colour.
        {"colours not kept", L"Red", MESH_LOAD_VERTEX, 0.0f, {255, 64, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CMesh mesh;
        ASSERT_TRUE(rs->LoadMesh(L"red.qorm", mesh, c.model, c.flags));
        ASSERT_EQ(mesh.GetCountSubMeshes(), 1);
        EXPECT_EQ(mesh.GetRenderSettings(0), rs->GetRenderSettingsID(L"MT_DIFFUSE_SOLID"));
        EXPECT_EQ(mesh.GetD3DMaterial(0).diffuse.a, c.alpha);
        rs->Clear();
        ASSERT_EQ(rs->BeginRender(), 1);
        ASSERT_TRUE(rs->SetTransform(2, &identity));
        ASSERT_TRUE(rs->SetTransform(3, &projection));
        ASSERT_TRUE(rs->SetTransform(256, &identity));
        ASSERT_TRUE(rs->RenderMesh(mesh, false));
        EXPECT_EQ(rs->GetDevice()->GetLastMessage(), "");
        ASSERT_TRUE(rs->EndRender());
        CGpuTexture2D* back = rs->GetRenderTargetView()->GetTexture();
        const uint32_t width = back->GetDesc().width;
        std::vector<SPixel> pixels(width * back->GetDesc().height);
        ASSERT_EQ(rs->GetDeviceContext()->ReadTexture2D(back, 0, pixels.data(), width * 4), kGpuOk);
        SPixel centre = pixels[16 * width + 16];
        centre.a = 0;
        EXPECT_TRUE(qortest::Near(centre, c.pixel, 4));
        mesh.Release(1);
    }
}
