#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RenderSystemTestSupport.h"

using namespace qorcore;
using rendertest::LogCapture;
using rstest::CFakeRenderSystem;
using rstest::Journal;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace
{

// The positions in a buffer of "XYZ" vertices.
std::vector<float> DrawnFloats(const CVertexBuffer& buffer)
{
    const std::vector<uint8_t> bytes = rendertest::CFakeVertexBufferManager::Bytes(buffer);
    std::vector<float> values(bytes.size() / sizeof(float));
    std::memcpy(values.data(), bytes.data(), values.size() * sizeof(float));
    return values;
}

class RenderSystemDraw : public rstest::RenderSystemTest
{
protected:
    void SetUp() override
    {
        rstest::RenderSystemTest::SetUp();
        Start();
    }

    // A material drawn with "MT_MATERIAL" (6) and "XYZNormal_Tex1" (3), smoothing 3, clamped, with textures.
    void FillMaterial(CMaterial& material, const std::vector<std::string>& textures)
    {
        material.m_D3DMaterial.diffuse = SRGBColor(1.0f, 0.5f, 0.25f, 1.0f);
        material.m_D3DMaterial.ambient = SRGBColor(0.2f, 0.2f, 0.2f, 1.0f);
        material.m_iRenderSettings = 6;
        material.m_iDeclaration = 3;
        material.m_dwTypeSmooth = 3;
        material.m_bTextureClamp = true;
        material.m_listTexture.resize(textures.size());
        for (size_t i = 0; i < textures.size(); ++i)
        {
            System().Textures()->Make(material.m_listTexture[i], textures[i]);
        }
    }

    // A model of two sub-meshes (4 and 2 triangles) with an empty slot between them, each with a position and a
    // texture-coordinate buffer; the first is textured "wood" and "mask".
    void MakeModel(CMesh& mesh)
    {
        auto info = std::make_shared<SMeshManagedInfo>();
        const int32_t counts[2] = {4, 2};
        for (int i = 0; i < 2; ++i)
        {
            auto sub = std::make_shared<CSubMesh>();
            FillMaterial(sub->m_Material,
                         i == 0 ? std::vector<std::string>{"wood", "mask"} : std::vector<std::string>{"bark"});
            sub->m_iCountPrimitive = counts[i];
            sub->m_iCountVertex = 3 * counts[i];
            sub->m_listVertexBuffer.resize(2);
            System().CreateVertexBuffer(24 * 3 * counts[i], 24, QOR_USAGE_DEFAULT, 0x12, nullptr,
                                        sub->m_listVertexBuffer[0]);
            System().CreateVertexBuffer(8 * 3 * counts[i], 8, QOR_USAGE_DEFAULT, 0x100, nullptr,
                                        sub->m_listVertexBuffer[1]);
            info->m_listSubMesh.push_back(sub);
            if (i == 0)
            {
                info->m_listSubMesh.push_back(nullptr);
            }
        }
        System().Meshes()->Bind(mesh, info);
        mesh.SetRender2D(-1);
    }

    std::shared_ptr<CSubMesh> Sub(CMesh& mesh, int index)
    {
        return dynamic_cast<SMeshManagedInfo*>(mesh.GetMeshInfo().get())->m_listSubMesh[index];
    }
};

} // namespace

TEST_F(RenderSystemDraw, BindMaterialScalesAlphaAndBindsInOrder)
{
    struct Case
    {
        const char* name;
        float diffuseAlpha;
        float alpha;
        bool bindSettings, bindTextures, setMaterial, useTypeSmooth, useClamp;
        Journal want;
        float wantAlpha;
    };
    const Case cases[] = {
        {"half alpha",
         1.0f,
         0.5f,
         true,
         true,
         true,
         true,
         true,
         {"declaration XYZNormal_Tex1", "material", "settings 6 s3 a1 c1", "texture 0 wood", "texture 1 mask"},
         0.5f},
        {"no alpha", 1.0f, -1.0f, true, false, true, true, true,
         Journal{"declaration XYZNormal_Tex1", "material", "settings 6 s3 a0 c1"}, 1.0f},
        {"alpha that stays opaque", 1.0f, 2.0f, true, false, true, false, false,
         Journal{"declaration XYZNormal_Tex1", "material", "settings 6 s0 a0 c0"}, 1.0f},
        {"translucent material", 0.5f, -1.0f, true, false, true, true, true,
         Journal{"declaration XYZNormal_Tex1", "material", "settings 6 s3 a1 c1"}, 0.5f},
        {"alpha switch instead of settings", 1.0f, 0.5f, false, false, true, true, true,
         Journal{"declaration XYZNormal_Tex1", "material", "alpha 1"}, 0.5f},
        {"no material: opaque", 1.0f, 0.5f, false, false, false, true, true,
         Journal{"declaration XYZNormal_Tex1", "alpha 0"}, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMaterial material;
        FillMaterial(material, {"wood", "mask"});
        material.m_D3DMaterial.diffuse.a = c.diffuseAlpha;
        System().m_Materials.clear();
        Take();
        EXPECT_TRUE(System().BindMaterial(material, c.alpha, c.bindSettings, c.bindTextures, c.setMaterial,
                                          c.useTypeSmooth, c.useClamp));
        EXPECT_EQ(Take(), c.want);
        if (c.setMaterial)
        {
            ASSERT_EQ(System().m_Materials.size(), 1u);
            EXPECT_FLOAT_EQ(System().m_Materials[0].diffuse.a, c.wantAlpha);
            EXPECT_FLOAT_EQ(System().m_Materials[0].ambient.a, c.alpha >= 0 && c.alpha < 1 ? c.alpha : 1.0f);
            EXPECT_FLOAT_EQ(System().m_Materials[0].diffuse.g, 0.5f);
        }
    }
}

TEST_F(RenderSystemDraw, BindMaterialWithExplicitSmoothingAndTextureTrouble)
{
    CMaterial material;
    FillMaterial(material, {});
    EXPECT_TRUE(System().BindMaterial(material, 7u, -1.0f, true, true, false, false));
    EXPECT_EQ(Take(), (Journal{"declaration XYZNormal_Tex1", "settings 6 s7 a0 c0", "empty texture 0"}));

    // A texture that fails to bind is reported and the next one is still tried.
    FillMaterial(material, {"wood", "mask"});
    System().Textures()->m_bFailBind = true;
    LogCapture log;
    EXPECT_TRUE(System().BindMaterial(material, -1.0f, false, true, false, false, false));
    const std::string text = log.Text();
    EXPECT_EQ(Take(), (Journal{"declaration XYZNormal_Tex1", "alpha 0", "texture 0 wood", "texture 1 mask"}));
    EXPECT_THAT(text, HasSubstr("BindMaterial. Bind texture."));

    material.m_listTexture.clear();
    LogCapture emptyLog;
    System().BindMaterial(material, -1.0f, false, true, false, false, false);
    EXPECT_THAT(emptyLog.Text(), HasSubstr("BindMaterial. Bind empty texture."));
}

TEST_F(RenderSystemDraw, RenderMeshDrawsEverySubMeshCountRenderTimes)
{
    CMesh mesh;
    MakeModel(mesh);
    mesh.SetCountRender(3);
    mesh.SetAlphaAll(0.5f);
    System().Begin2DDraw(false);
    Take();
    ASSERT_TRUE(System().RenderMesh(mesh, false));
    EXPECT_EQ(System().m_i2DLevel, 0);
    EXPECT_EQ(Take(), (Journal{"declaration XYZNormal_Tex1", "material", "settings 6 s3 a1 c1", "texture 0 wood",
                               "texture 1 mask", "stream 0 +0", "stream 1 +0", "draw 0 4", "draw 0 4", "draw 0 4",
                               "declaration XYZNormal_Tex1", "material", "settings 6 s3 a1 c1", "texture 0 bark",
                               "stream 0 +0", "stream 1 +0", "draw 0 2", "draw 0 2", "draw 0 2"}));
    EXPECT_FLOAT_EQ(System().m_Materials[0].diffuse.a, 0.5f);

    // Plain: the geometry only.
    ASSERT_TRUE(System().RenderMesh(mesh, true));
    EXPECT_EQ(Take(), (Journal{"stream 0 +0", "stream 1 +0", "draw 0 4", "draw 0 4", "draw 0 4", "stream 0 +0",
                               "stream 1 +0", "draw 0 2", "draw 0 2", "draw 0 2"}));
}

TEST_F(RenderSystemDraw, TheHandlesDrawingModeChoosesTheSmoothing)
{
    CMesh mesh;
    MakeModel(mesh);
    const struct
    {
        int32_t render2D;
        const char* settings;
    } cases[] = {{1, "settings 6 s0 a0 c1"}, {0, "settings 6 s4 a0 c1"}, {-1, "settings 6 s3 a0 c1"}};
    for (const auto& c : cases)
    {
        mesh.SetRender2D(c.render2D);
        Take();
        System().RenderMesh(mesh, false);
        EXPECT_EQ(Take()[2], c.settings) << c.render2D;
    }
    // RenderMeshEx without its smoothing switch binds none.
    System().RenderMeshEx(mesh, true, false, false, false, false);
    EXPECT_EQ(Take()[1], "settings 6 s0 a0 c0");
}

TEST_F(RenderSystemDraw, RenderMeshFailures)
{
    CMesh never;
    LogCapture quiet;
    EXPECT_FALSE(System().RenderMesh(never, false));
    EXPECT_FALSE(System().RenderMeshEx(never, true, true, true, true, true));
    EXPECT_EQ(quiet.Text(), "");

    CMesh mesh;
    MakeModel(mesh);
    System().VertexBuffers()->m_bFailStreams = true;
    {
        LogCapture log;
        EXPECT_FALSE(System().RenderMesh(mesh, false));
        EXPECT_THAT(log.Text(), HasSubstr("File name models\\tree.qorm, model name Tree"));
    }
    {
        LogCapture log;
        EXPECT_FALSE(System().RenderMesh(mesh, true));
        EXPECT_FALSE(System().RenderMeshEx(mesh, true, true, true, true, true));
        EXPECT_EQ(log.Text(), "");
    }

    CFakeRenderSystem bare(&m_Journal);
    LogCapture log;
    EXPECT_FALSE(bare.RenderMesh(mesh, false));
    EXPECT_FALSE(bare.RenderMeshEx(mesh, true, true, true, true, true));
    CMeshTri triangles;
    EXPECT_FALSE(bare.RenderMesh(triangles));
    const std::string text = log.Text();
    EXPECT_THAT(text, HasSubstr("RenderMesh. Null mesh manager!!!"));
    EXPECT_THAT(text, HasSubstr("RenderMeshEx. Null vertex buffers manager!!!"));
}

TEST_F(RenderSystemDraw, SpecialModesBindTheirSettingsOnce)
{
    CMesh mesh;
    MakeModel(mesh);
    const SRGBColor tint(0.1f, 0.2f, 0.3f, 0.9f);
    struct Case
    {
        const char* name;
        std::function<bool()> call;
        bool colour;
        const char* settings;
    };
    CFakeRenderSystem& s = System();
    const Case cases[] = {
        {"RenderAsOverlay", [&] { return s.RenderAsOverlay(mesh, 0.5f, tint); }, true, "settings 1 s3 a0 c1"},
        {"RenderAsOverlayZ", [&] { return s.RenderAsOverlayZ(mesh, 0.5f, tint); }, true, "settings 2 s3 a0 c1"},
        {"RenderShadow", [&] { return s.RenderShadow(mesh, 0.5f, tint); }, true, "settings 3 s3 a0 c1"},
        {"RenderTruncateDiffuse", [&] { return s.RenderTruncateDiffuse(mesh); }, false, "settings 5 s3 a0 c1"},
        {"RenderTruncateTexture", [&] { return s.RenderTruncateTexture(mesh); }, false, "settings 4 s3 a0 c1"},
        // The overlay reads the smoothing switch the other way round.
        {"RenderAsOverlayEx", [&] { return s.RenderAsOverlayEx(mesh, 0.5f, tint, true, true, true, true, true); }, true,
         "settings 1 s0 a0 c1"},
        {"RenderShadowEx", [&] { return s.RenderShadowEx(mesh, 0.5f, tint, true, true, true, true, true); }, true,
         "settings 3 s3 a0 c1"},
        {"RenderAsOverlayZEx no smoothing or clamp",
         [&] { return s.RenderAsOverlayZEx(mesh, 0.5f, tint, true, true, true, false, false); }, true,
         "settings 2 s0 a0 c0"},
        {"RenderTruncateTextureEx", [&] { return s.RenderTruncateTextureEx(mesh, true, true, false, true, true); },
         false, "settings 4 s3 a0 c1"},
        {"RenderShadowEx without settings",
         [&] { return s.RenderShadowEx(mesh, 0.5f, tint, false, true, true, true, true); }, true, nullptr},
        {"RenderTruncateDiffuseEx without settings",
         [&] { return s.RenderTruncateDiffuseEx(mesh, false, true, true, true, true); }, false, nullptr},
    };
    for (int round = 0; round < 2; ++round)
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            Take();
            ASSERT_TRUE(c.call());
            const Journal journal = Take();
            size_t at = 0;
            if (c.colour)
            {
                ASSERT_EQ(journal[at++], "material");
            }
            if (c.settings)
            {
                EXPECT_EQ(journal[at++], c.settings);
            }
            EXPECT_EQ(journal[at], "declaration XYZNormal_Tex1");
        }
    }
    EXPECT_THAT(System().Settings()->m_Lookups,
                ElementsAre("MT_TEXTURE_ALPHA_OVERLAY2_SR_SMOOTH", "MT_TEXTURE_ALPHA_OVERLAY2_Z_SR_SMOOTH",
                            "MT_TEXTURE_ALPHA_COLOR_MODULATE_SR_SMOOTH", "MT_TRUNCATE_ALPHA", "MT_TRUNCATE_ALPHA2"));
}

TEST_F(RenderSystemDraw, SpecialModesPassTheirFlagsToTheMeshDraw)
{
    CMesh mesh;
    MakeModel(mesh);
    // The overlay draws with the material's textures but neither its colours nor its settings.
    System().RenderAsOverlay(mesh, 0.5f);
    Journal journal = Take();
    EXPECT_EQ(Journal(journal.begin(), journal.begin() + 6),
              (Journal{"material", "settings 1 s3 a0 c1", "declaration XYZNormal_Tex1", "alpha 0", "texture 0 wood",
                       "texture 1 mask"}));
    // The truncations draw with the material's colours.
    System().RenderTruncateTexture(mesh);
    journal = Take();
    EXPECT_EQ(Journal(journal.begin(), journal.begin() + 4),
              (Journal{"settings 4 s3 a0 c1", "declaration XYZNormal_Tex1", "material", "alpha 0"}));
    // A flat colour keeps the colour material and binds the mesh's own settings.
    System().RenderColor(mesh, 0.5f, SRGBColor(1.0f, 0.0f, 0.0f, 1.0f));
    journal = Take();
    EXPECT_EQ(Journal(journal.begin(), journal.begin() + 3),
              (Journal{"material", "declaration XYZNormal_Tex1", "settings 6 s3 a0 c1"}));
    System().RenderColorEx(mesh, SRGBColor(1.0f, 0.0f, 0.0f, 1.0f), false, false, false, false, false);
    journal = Take();
    EXPECT_EQ(Journal(journal.begin(), journal.begin() + 3),
              (Journal{"declaration XYZNormal_Tex1", "alpha 0", "stream 0 +0"}));
}

TEST_F(RenderSystemDraw, ColourMaterialsOfTheSpecialModes)
{
    CMesh mesh;
    MakeModel(mesh);
    const SRGBColor tint(0.1f, 0.2f, 0.3f, 0.9f);
    System().m_Materials.clear();
    System().RenderShadow(mesh, 0.5f, tint);
    System().RenderAsOverlay(mesh, 0.25f);
    System().RenderColor(mesh, tint);
    ASSERT_EQ(System().m_Materials.size(), 3u);
    const SColorMaterial& shadow = System().m_Materials[0];
    EXPECT_FLOAT_EQ(shadow.diffuse.b, 0.3f);
    EXPECT_FLOAT_EQ(shadow.diffuse.a, 0.5f);
    EXPECT_FLOAT_EQ(shadow.ambient.a, 0.5f);
    EXPECT_FLOAT_EQ(shadow.specular.a, 1.0f);
    EXPECT_FLOAT_EQ(shadow.emissive.a, 0.0f);
    const SColorMaterial& overlay = System().m_Materials[1];
    EXPECT_FLOAT_EQ(overlay.diffuse.r, 1.0f);
    EXPECT_FLOAT_EQ(overlay.diffuse.a, 0.25f);
    const SColorMaterial& flat = System().m_Materials[2];
    EXPECT_FLOAT_EQ(flat.specular.a, 0.9f);
    EXPECT_FLOAT_EQ(flat.diffuse.a, 0.9f);

    // Without a mesh manager the modes refuse at once; the colour forms without alpha still set their colour.
    CFakeRenderSystem bare(&m_Journal);
    Take();
    EXPECT_FALSE(bare.RenderShadow(mesh, 0.5f));
    EXPECT_FALSE(bare.RenderTruncateTextureEx(mesh, true, true, true, true, true));
    EXPECT_FALSE(bare.RenderColor(mesh, 0.5f, tint));
    EXPECT_TRUE(Take().empty());
    LogCapture log;
    EXPECT_FALSE(bare.RenderColor(mesh, tint));
    EXPECT_EQ(Take(), Journal{"material"});
}

TEST_F(RenderSystemDraw, TriangleSetsDrawThroughTheirPositionBuffer)
{
    CMeshTri triangles;
    qormath::Rect2<float> rect;
    rect.left = 0.0f;
    rect.top = 1.0f;
    rect.right = 2.0f;
    rect.bottom = -1.0f;
    ASSERT_TRUE(System().CreateMesh(triangles, rect));
    Take();
    System().Begin2DDraw(false);
    ASSERT_TRUE(System().RenderMesh(triangles));
    EXPECT_EQ(System().m_i2DLevel, 0);
    EXPECT_EQ(Take(), (Journal{"settings 0 s0 a0 c1", "declaration XYZ", "stream 0 +0", "draw 0 2"}));
    EXPECT_THAT(System().VertexBuffers()->m_Creates, ElementsAre("72/12 usage 2 fvf 2 pooled"));
    auto* info = dynamic_cast<SMeshTriManagedInfo*>(triangles.GetMeshInfo().get());
    ASSERT_NE(info->m_pBufferForRender, nullptr);
    EXPECT_THAT(DrawnFloats(*info->m_pBufferForRender),
                ElementsAre(0, 0, 1, 0, 0, -1, 2, 0, 1, 2, 0, 1, 0, 0, -1, 2, 0, -1));

    // The buffer is built once; a colour draw sets its material first.
    ASSERT_TRUE(System().RenderColorEx(triangles, SRGBColor(1, 0, 0, 1), false));
    EXPECT_EQ(Take(), (Journal{"material", "declaration XYZ", "stream 0 +0", "draw 0 2"}));
    EXPECT_EQ(System().VertexBuffers()->m_Creates.size(), 1u);

    // A set with nothing to draw succeeds without drawing; an unbound handle fails.
    CMeshTri empty;
    ASSERT_TRUE(System().CreateMesh(empty));
    EXPECT_TRUE(System().RenderMesh(empty));
    CMeshTri unbound;
    LogCapture log;
    EXPECT_FALSE(System().RenderMesh(unbound));
    EXPECT_THAT(log.Text(), HasSubstr("GetMeshTriManagedInfoPointerForRender. Invalid pointer mesh info."));
    EXPECT_TRUE(Take().empty());
}

TEST_F(RenderSystemDraw, RectanglesConvertTheirCorners)
{
    struct Case
    {
        int32_t renderType, coordType;
        std::vector<float> first;
    };
    const Case cases[] = {
        {0, 0, {10, 20, 0}},           {0, 1, {18.75f, 28.125f, 0}},
        {0, 2, {18.75f, -28.125f, 0}}, {1, 0, {10 / 1.875f, 0, -20 / 1.40625f}},
        {1, 1, {10, 0, -20}},          {1, 2, {10, 0, 20}},
    };
    System().CalculateInterfaceKoef();
    qormath::Rect2<float> rect;
    rect.left = 10.0f;
    rect.top = 20.0f;
    rect.right = 30.0f;
    rect.bottom = 40.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.renderType) + "/" + std::to_string(c.coordType));
        System().m_Levels2D.clear();
        Take();
        ASSERT_TRUE(System().RenderRect(c.renderType, c.coordType, rect, true, true));
        EXPECT_EQ(Take(), (Journal{"material", "settings 0 s0 a0 c1", "declaration XYZ", "stream 0 +0", "draw 0 2"}));
        EXPECT_THAT(System().m_Levels2D, ElementsAre(c.renderType == 0 ? 1 : 0));
        EXPECT_EQ(System().m_i2DLevel, 0);
        const std::vector<float> v = DrawnFloats(*System().m_pRenderRectBuffer);
        ASSERT_EQ(v.size(), 18u);
        EXPECT_THAT(std::vector<float>(v.begin(), v.begin() + 3), ElementsAreArray(c.first));
    }
    // The six corners, in the plane of the render type.
    EXPECT_THAT(DrawnFloats(*System().m_pRenderRectBuffer),
                ElementsAre(10, 0, 20, 30, 0, 20, 10, 0, 40, 30, 0, 20, 30, 0, 40, 10, 0, 40));
    EXPECT_EQ(System().m_DebugMaterial.diffuse.a, System().m_Materials.back().diffuse.a);
    EXPECT_FLOAT_EQ(System().m_Materials.back().diffuse.a, 0.4f);

    // Another render type writes and draws nothing; one shared buffer serves every call.
    EXPECT_TRUE(System().RenderRect(2, 0, rect, true, true));
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(System().VertexBuffers()->m_Creates.size(), 1u);
    // Neither material nor settings when not asked.
    System().RenderRect(1, 2, rect, false, false);
    EXPECT_EQ(Take(), (Journal{"declaration XYZ", "stream 0 +0", "draw 0 2"}));
}

TEST_F(RenderSystemDraw, BoxOutlines)
{
    qormath::AABBox3<float> box;
    box.vMin = qormath::Vec3<float>(1, 2, 3);
    box.vMax = qormath::Vec3<float>(4, 5, 6);
    ASSERT_TRUE(System().RenderAABBoxXY(1, box, false, false));
    const std::vector<float> xy = DrawnFloats(*System().m_pRenderRectBuffer);
    EXPECT_THAT(std::vector<float>(xy.begin(), xy.begin() + 6), ElementsAre(1, 0, 2, 4, 0, 2));
    ASSERT_TRUE(System().RenderAABBoxYZ(1, box, false, false));
    EXPECT_EQ(DrawnFloats(*System().m_pRenderRectBuffer), xy);
    ASSERT_TRUE(System().RenderAABBoxXZ(1, box, false, false));
    const std::vector<float> xz = DrawnFloats(*System().m_pRenderRectBuffer);
    EXPECT_THAT(std::vector<float>(xz.begin(), xz.begin() + 9), ElementsAre(1, 0, 6, 4, 0, 6, 1, 0, 3));
}

TEST_F(RenderSystemDraw, ARectangleWithoutItsBufferReportsAndFails)
{
    System().VertexBuffers()->m_bFailCreate = true;
    LogCapture log;
    EXPECT_FALSE(System().RenderRect(0, 0, qormath::Rect2<float>(), true, true));
    EXPECT_THAT(log.Text(), HasSubstr("CBaseRenderSystem. RenderRect. Create vertex buffer for render rect."));
    EXPECT_EQ(System().m_pRenderRectBuffer, nullptr);
    EXPECT_TRUE(Take().empty());
}

TEST_F(RenderSystemDraw, ScreenshotsReportWhetherTheFileWasWritten)
{
    CTexture texture;
    EXPECT_TRUE(System().CreateScreenShot(L"shot.jpg", 2, texture));
    EXPECT_EQ(Take(), (Journal{"read back 2", "save shot.jpg type 2 quality 100"}));

    System().Textures()->m_bSaveOk = false;
    EXPECT_FALSE(System().CreateScreenShot(L"shot.jpg", 2, texture));
    Take();
    System().Textures()->m_bSaveOk = true;

    // The temporary texture goes back to its manager.
    EXPECT_TRUE(System().CreateScreenShot(L"shot.tga", 1));
    EXPECT_EQ(Take(), (Journal{"read back 1", "save shot.tga type 1 quality 100", "delete texture 1"}));

    System().m_bShotOk = false;
    EXPECT_FALSE(System().CreateScreenShot(L"shot.tga", 1));
    EXPECT_EQ(Take(), Journal{"read back 1"});
    System().m_bShotOk = true;
    System().m_bShotFills = false;
    CTexture bare;
    EXPECT_FALSE(System().CreateScreenShot(L"shot.tga", 1, bare));
    EXPECT_EQ(Take(), Journal{"read back 1"});
}

TEST_F(RenderSystemDraw, BlendingIsThePlatformsAndDrawsNothingHere)
{
    CMesh first;
    CMesh second;
    EXPECT_TRUE(System().RenderBlendingMesh(first, second, 0.5f));
    EXPECT_TRUE(Take().empty());
}
