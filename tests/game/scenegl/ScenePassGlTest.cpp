// A small scene drawn by its render passes on the offscreen GL context: two overlapping textured squares, the red
// one in pass 0 and the blue one in pass 1 half faded out, read back at a few pixels with a tolerance. The frame is
// also written to "scene_passes.png" in the working folder for a person to look at.

#include <gtest/gtest.h>

#include <vector>

#include "MeshWriter.h"
#include "gpu/GpuDevice.h"
#include "objects/StaticObject3D.h"
#include "scene/BaseBack.h"
#include "scene/BaseLevel.h"
#include "support/GlRenderSystem.h"
#include "support/GlTestWindow.h"
#include "support/SceneLinkFakes.h"
#include "support/SolidTga.h"

namespace
{

using qortest::SPixel;

// A TGA of 4 x 4 pixels of one colour (0xAARRGGBB).
std::string SolidTga(uint32_t argb)
{
    return qortest::SolidTga(4, 4, argb);
}

// A square in the XZ plane from (x0, z0) to (x0 + size, z0 + size), textured with the whole picture.
qormeshwriter::SModelDesc Square(const char* name, float x0, float z0, const char* texture, float size = 16.0f)
{
    qormeshwriter::SModelDesc model;
    model.name = name;
    const float x1 = x0 + size;
    const float z1 = z0 + size;
    model.positions = {x0, 0, z0, x1, 0, z0, x0, 0, z1, x1, 0, z0, x1, 0, z1, x0, 0, z1};
    model.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
    model.texCoords = {0, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0};
    qormeshwriter::SSubMeshDesc sub;
    sub.triangles = 2;
    sub.texture = texture;
    model.subMeshes = {sub};
    qormeshwriter::ComputeBox(model);
    return model;
}

// A model that notes the materials of its sub-meshes at the moment it draws.
class CMaterialProbe : public qorgame::CStaticObject3D
{
public:
    bool Render() override
    {
        drawn.clear();
        for (int32_t s = 0; s < GetMesh().GetCountSubMeshes(); ++s)
        {
            drawn.push_back(GetMesh().GetD3DMaterial(s));
        }
        return CStaticObject3D::Render();
    }

    std::vector<SColorMaterial> drawn;
};

// The scene's table over models the test owns.
class CSquaresBack : public CBaseBack
{
public:
    ~CSquaresBack() override
    {
        for (SBackObject& record : m_arObjects)
        {
            record.m_pModel = nullptr;
        }
    }
};

// A region scene over models the test owns.
class CSquaresLevel : public CBaseLevel
{
public:
    ~CSquaresLevel() override
    {
        for (SBackObject& record : m_arObjects)
        {
            record.m_pModel = nullptr;
        }
    }
};

class ScenePassGl : public qortest::GlRenderSystemTest
{
protected:
    static void SetUpTestSuite() { qortest::OpenHiddenWindow("Scene pass test", "scene", 32, 32, s_Window); }
    static void TearDownTestSuite() { qortest::CloseHiddenWindow("Scene pass test", s_Window); }

    static qorplatform::WindowHandle s_Window;
};

qorplatform::WindowHandle ScenePassGl::s_Window = qorplatform::WindowHandle::None;

} // namespace

TEST_F(ScenePassGl, TheTopPassDrawsAHalfFadedSquareOverThePlainOne)
{
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/red.tga", SolidTga(0xFFFF0000u)));
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/blue.tga", SolidTga(0xFF0000FFu)));
    ASSERT_TRUE(qormeshwriter::WriteMeshFileTo(
        dir / "game/squares.qorm", qormeshwriter::EMeshFormat::Model,
        {Square("Red", -12.0f, -8.0f, "red.tga"), Square("Blue", -4.0f, -8.0f, "blue.tga")}));
    ASSERT_NO_FATAL_FAILURE(qortest::StartRenderSystem(rs, &s_Window, 32, 32));
    rs->SetColorClear(0xFF000000u);

    qorgame::CStaticObject3D red;
    qorgame::CStaticObject3D blue;
    const uint32_t flags = qorcore::MESH_LOAD_VERTEX | qorcore::MESH_LOAD_TEXTURE;
    ASSERT_TRUE(red.LoadModel(L"squares.qorm", L"Red", flags));
    ASSERT_TRUE(blue.LoadModel(L"squares.qorm", L"Blue", flags));
    red.SetRender2D(false);
    blue.SetRender2D(false);

    // Blue is listed first but lies in the top pass; a fade-out halfway leaves it at alpha 0.5.
    CSquaresBack back;
    SBackObject top;
    top.m_sNameModel = L"Blue";
    top.m_pModel = &blue;
    top.m_iTopRender = 2;
    back.m_arObjects.push_back(top);
    SBackObject plain;
    plain.m_sNameModel = L"Red";
    plain.m_pModel = &red;
    back.m_arObjects.push_back(plain);
    back.StartFade(0, L"alpha-_2");
    back.UpdateFades(1.0f, 1.0f);

    ASSERT_EQ(qortest::BeginTopDownFrame(rs, 32.0f), 1);
    back.ClearDrawnAttachments();
    back.RenderPass(0);
    back.RenderPass(1);
    EXPECT_EQ(rs->GetDevice()->GetLastMessage(), "");
    ASSERT_TRUE(rs->EndRender());

    uint32_t width = 0;
    uint32_t height = 0;
    const std::vector<SPixel> pixels = qortest::ReadBackAndSave(rs, "scene_passes.png", width, height);
    ASSERT_FALSE(pixels.empty());
    auto at = [&](int x, int z)
    {
        SPixel p = pixels[static_cast<size_t>(16 - z) * width + static_cast<size_t>(16 + x)];
        p.a = 0;
        return p;
    };
    // Red alone, red under half blue, half blue over the black clear colour, and the clear colour outside.
    EXPECT_TRUE(qortest::Near(at(-10, 0), SPixel{0, 0, 255, 0}, 8));
    EXPECT_TRUE(qortest::Near(at(0, 0), SPixel{128, 0, 128, 0}, 8));
    EXPECT_TRUE(qortest::Near(at(8, 0), SPixel{128, 0, 0, 0}, 8));
    EXPECT_TRUE(qortest::Near(at(0, 12), SPixel{0, 0, 0, 0}, 8));
    red.Release(1);
    blue.Release(1);
}

TEST_F(ScenePassGl, TheSelectedModelDrawsInTheSelectionMaterialAndGetsItsOwnBack)
{
    qormeshwriter::SModelDesc model = Square("Two", -8.0f, -8.0f, "");
    model.subMeshes = {{}, {}};
    model.subMeshes[0].triangles = 1;
    model.subMeshes[1].triangles = 1;
    model.subMeshes[0].diffuse[1] = 0.25f;
    model.subMeshes[1].diffuse[2] = 0.5f;
    ASSERT_TRUE(qormeshwriter::WriteMeshFileTo(dir / "game/two.qorm", qormeshwriter::EMeshFormat::Model, {model}));
    ASSERT_NO_FATAL_FAILURE(qortest::StartRenderSystem(rs, &s_Window, 32, 32));
    CMaterialProbe probe;
    ASSERT_TRUE(probe.LoadModel(L"two.qorm", L"Two", qorcore::MESH_LOAD_VERTEX | qorcore::MESH_COLOR_FILE));
    ASSERT_EQ(probe.GetMesh().GetCountSubMeshes(), 2);
    const SColorMaterial own0 = probe.GetMesh().GetD3DMaterial(0);
    const SColorMaterial own1 = probe.GetMesh().GetD3DMaterial(1);
    ASSERT_FLOAT_EQ(own0.diffuse.g, 0.25f);

    CSquaresBack back;
    SBackObject record;
    record.m_pModel = &probe;
    back.m_arObjects.push_back(record);
    back.m_iSelectedModel = 0;
    ASSERT_EQ(rs->BeginRender(), 1);
    back.RenderPass(0);
    ASSERT_TRUE(rs->EndRender());
    ASSERT_EQ(probe.drawn.size(), 2u);
    for (const SColorMaterial& drawn : probe.drawn)
    {
        EXPECT_FLOAT_EQ(drawn.diffuse.r, 1.0f);
        EXPECT_FLOAT_EQ(drawn.diffuse.g, 0.0f);
        EXPECT_FLOAT_EQ(drawn.ambient.r, 1.0f);
        EXPECT_FLOAT_EQ(drawn.diffuse.a, 1.0f);
    }
    EXPECT_FLOAT_EQ(probe.GetMesh().GetD3DMaterial(0).diffuse.g, own0.diffuse.g);
    EXPECT_FLOAT_EQ(probe.GetMesh().GetD3DMaterial(1).diffuse.b, own1.diffuse.b);
    EXPECT_FLOAT_EQ(probe.GetMesh().GetD3DMaterial(1).diffuse.r, own1.diffuse.r);

    // Not selected: drawn in its own colours.
    back.m_iSelectedModel = -1;
    ASSERT_EQ(rs->BeginRender(), 1);
    back.RenderPass(0);
    ASSERT_TRUE(rs->EndRender());
    ASSERT_EQ(probe.drawn.size(), 2u);
    EXPECT_FLOAT_EQ(probe.drawn[0].diffuse.g, 0.25f);
    probe.Release(1);
}

// A region's view zoomed past its frame: the frame's picture, a 12 x 8 window left of the middle, does not zoom, and
// what the region draws outside it leaves the parent's pixels as they were. Without a frame picture nothing clips.
TEST_F(ScenePassGl, AZoomedRegionDrawsOnlyInsideItsFrame)
{
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/red.tga", SolidTga(0xFFFF0000u)));
    qormeshwriter::SModelDesc frameModel = Square("Frame", -10.0f, -4.0f, "red.tga");
    frameModel.positions = {-10, 0, -4, 2, 0, -4, -10, 0, 4, 2, 0, -4, 2, 0, 4, -10, 0, 4};
    qormeshwriter::ComputeBox(frameModel);
    ASSERT_TRUE(qormeshwriter::WriteMeshFileTo(dir / "game/region.qorm", qormeshwriter::EMeshFormat::Model,
                                               {Square("View", -8.0f, -8.0f, "red.tga"), frameModel}));
    ASSERT_NO_FATAL_FAILURE(qortest::StartRenderSystem(rs, &s_Window, 32, 32));
    rs->SetColorClear(0xFF000000u);
    const uint32_t flags = qorcore::MESH_LOAD_VERTEX | qorcore::MESH_LOAD_TEXTURE;
    qorgame::CStaticObject3D view;
    qorgame::CStaticObject3D frame;
    ASSERT_TRUE(view.LoadModel(L"region.qorm", L"View", flags));
    ASSERT_TRUE(frame.LoadModel(L"region.qorm", L"Frame", flags));
    view.SetRender2D(false);
    frame.SetRender2D(false);
    // Zoomed three times: the 16 x 16 view covers the whole target.
    qorgame::Mat4f zoom;
    zoom.Identity();
    zoom.m[0][0] = 3.0f;
    zoom.m[2][2] = 3.0f;
    view.SetWorldMatrix3D(zoom);

    for (const bool framed : {true, false})
    {
        SCOPED_TRACE(framed ? "framed" : "no frame picture");
        std::vector<std::wstring> journal;
        CRecordingSceneRegionWindow window(journal);
        if (framed)
        {
            window.childModels[L"S_Frame"] = &frame;
        }
        CSquaresLevel level;
        level.m_bIsRegion = true;
        level.m_pRegionWindow = &window;
        SBackObject record;
        record.m_sNameModel = L"View";
        record.m_pModel = &view;
        level.m_arObjects.push_back(record);

        ASSERT_EQ(qortest::BeginTopDownFrame(rs, 32.0f), 1);
        EXPECT_TRUE(level.Render());
        EXPECT_EQ(rs->GetDevice()->GetLastMessage(), "");
        ASSERT_TRUE(rs->EndRender());
        uint32_t width = 0;
        uint32_t height = 0;
        const std::vector<SPixel> pixels =
            qortest::ReadBackAndSave(rs, framed ? "region_framed.png" : "region_unframed.png", width, height);
        ASSERT_FALSE(pixels.empty());
        auto at = [&](int x, int z)
        {
            SPixel p = pixels[static_cast<size_t>(16 - z) * width + static_cast<size_t>(16 + x)];
            p.a = 0;
            return p;
        };
        const SPixel red{0, 0, 255, 0};
        const SPixel clear{0, 0, 0, 0};
        EXPECT_TRUE(qortest::Near(at(-4, 0), red, 8)) << "inside the frame";
        EXPECT_TRUE(qortest::Near(at(-9, 3), red, 8)) << "inside, by its corner";
        for (const auto& [x, z] : {std::pair{6, 0}, {-4, 10}, {-4, -10}, {-14, 0}, {-11, 5}})
        {
            EXPECT_TRUE(qortest::Near(at(x, z), framed ? clear : red, 8)) << "outside the frame at " << x << ", " << z;
        }
    }
    // The clip ends with the region's pass: a later draw covers the whole target again.
    ASSERT_EQ(qortest::BeginTopDownFrame(rs, 32.0f), 1);
    view.Render();
    ASSERT_TRUE(rs->EndRender());
    uint32_t width = 0;
    uint32_t height = 0;
    const std::vector<SPixel> after = qortest::ReadBackAndSave(rs, "region_after.png", width, height);
    ASSERT_FALSE(after.empty());
    EXPECT_TRUE(qortest::Near(after[2 * width + 30], SPixel{0, 0, 255, after[2 * width + 30].a}, 8));
    view.Release(1);
    frame.Release(1);
}
