// The per-draw chain over the recording GPU layer with the demo settings: which constant buffers a draw writes and
// binds, what the buffers hold, the primitive counts, and meshes drawn blended.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>

#include "RecordingRenderSystem.h"
#include "mesh/Mesh.h"
#include "mesh/MeshManagedInfo.h"
#include "mesh/SubMesh.h"
#include "render/Light.h"
#include "render/VertexBuffer.h"
#include "support/TempDir.h"
#include "support/TwoWindingQuads.h"

using namespace qorcore;
using namespace qorplatform;
using rsrec::LogCapture;

namespace
{

class RenderSystemDrawChain : public rsrec::RecordingRenderSystemTest
{
protected:
    void SetUp() override
    {
        RecordingRenderSystemTest::SetUp();
        ASSERT_TRUE(rs->Init(Window(), params));
        ASSERT_TRUE(rs->LoadRenderSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true));
        const float corners[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
        ASSERT_TRUE(rs->CreateVertexBuffer(sizeof(corners), 12, QOR_USAGE_DEFAULT, QOR_FVF_XYZ, corners, triangle));
        for (int32_t position = 0; position < kConstantBufferCount; ++position)
        {
            constantIds.insert(rs->GetConstantBuffer(position)->GetId());
        }
    }
    void TearDown() override
    {
        triangle.Release(1);
        RecordingRenderSystemTest::TearDown();
    }

    void Draw(const wchar_t* setting)
    {
        ASSERT_TRUE(rs->BindRenderSettings(rs->GetRenderSettingsID(setting), 0, false, false, false));
        ASSERT_TRUE(rs->BindDeclaration(rs->GetDeclarationID(L"XYZ")));
        ASSERT_TRUE(rs->SetVertexBuffer(0, triangle, 0));
        ASSERT_TRUE(rs->DrawPrimitive(QOR_PT_TRIANGLELIST, 0, 1));
    }

    // Writes of constant buffers (vertex buffers are written through the same call) and binds of any, since `from`.
    size_t ConstantWrites(size_t from)
    {
        size_t count = 0;
        for (size_t i = from; i < Gpu().size(); ++i)
        {
            unsigned long long id = 0;
            if (std::sscanf(Gpu()[i].c_str(), "UpdateSubresource buffer %llu", &id) == 1 &&
                constantIds.count(static_cast<uint64_t>(id)) != 0)
            {
                ++count;
            }
        }
        return count;
    }
    size_t ConstantBinds(size_t from)
    {
        return CountGpu("VSSetConstantBuffers", from) + CountGpu("PSSetConstantBuffers", from);
    }

    // The floats a buffer holds after it is written anew.
    std::vector<float> Contents(int32_t position)
    {
        rs->SetConstantBufferStale(position);
        EXPECT_TRUE(rs->UpdateShaderConstBuffer(0, 9, position < 8 ? position + 1 : position + 12, false));
        const auto* buffer = dynamic_cast<CGpuBufferNull*>(rs->GetConstantBuffer(position));
        std::vector<float> values(buffer->data.size() / 4);
        std::memcpy(values.data(), buffer->data.data(), buffer->data.size());
        return values;
    }

    CVertexBuffer triangle;
    std::set<uint64_t> constantIds;
};

::testing::AssertionResult FloatsNear(const std::vector<float>& actual, const std::vector<float>& expected)
{
    if (actual.size() < expected.size())
    {
        return ::testing::AssertionFailure() << "only " << actual.size() << " floats";
    }
    for (size_t i = 0; i < expected.size(); ++i)
    {
        if (std::abs(actual[i] - expected[i]) > 1e-5f)
        {
            return ::testing::AssertionFailure()
                   << "float " << i << " is " << actual[i] << ", expected " << expected[i];
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(RenderSystemDrawChain, AConstantBufferIsWrittenOncePerChangeAndBoundOnlyWhereTheSlotTableDiffers)
{
    qormath::Mat4<float> moved;
    moved.Identity();
    moved.m[3][0] = 5.0f;
    SColorMaterial material;
    material.diffuse = SRGBColor(0.5f, 0.5f, 0.5f, 1.0f);
    material.ambient = SRGBColor(0.5f, 0.5f, 0.5f, 1.0f);
    CLight light;
    struct SStep
    {
        const char* what;
        std::function<void()> before;
        const wchar_t* setting;
        size_t writes;
        size_t binds;
    };
    const SStep steps[] = {
        {"first draw: MulWorldProjView and MaterialGlobal", [] {}, L"MT_RENDER_RECT", 2, 2},
        {"the same draw again", [] {}, L"MT_RENDER_RECT", 0, 0},
        {"a new world", [&] { rs->SetTransform(QOR_TS_WORLD, &moved); }, L"MT_RENDER_RECT", 1, 1},
        {"a new material", [&] { rs->SetMaterial(&material); }, L"MT_RENDER_RECT", 1, 1},
        {"a new global ambient", [&] { rs->SetGlobalAmbient(SRGBColor(0.5f, 0.5f, 0.5f, 1.0f)); }, L"MT_RENDER_RECT", 1,
         1},
        {"a new frame refreshes matrices and material", [&] { rs->Clear(); }, L"MT_RENDER_RECT", 2, 2},
        {"another shader with the same slots", [] {}, L"MT_TEXTURE_ALPHA_OVERLAY2", 0, 0},
        {"a light and a lit shader: MatrixWorld, MaterialLightAndGlobal, LightDirection",
         [&]
         {
             ASSERT_TRUE(rs->CreateLight(light));
             light.SetType(QOR_LIGHT_DIRECTIONAL);
             ASSERT_TRUE(light.Enable(true));
         },
         L"MT_DIFFUSE_SOLID", 3, 3},
        {"back to the unlit shader, whose slots kept their buffers", [] {}, L"MT_RENDER_RECT", 0, 0},
    };
    for (const SStep& step : steps)
    {
        step.before();
        const size_t from = Gpu().size();
        Draw(step.setting);
        EXPECT_EQ(ConstantWrites(from), step.writes) << step.what;
        EXPECT_EQ(ConstantBinds(from), step.binds) << step.what;
    }
    EXPECT_EQ(rs->GetBoundConstantBuffer(0, 0), 1);
    EXPECT_EQ(rs->GetBoundConstantBuffer(0, 1), 3);
    EXPECT_EQ(rs->GetBoundConstantBuffer(0, 2), 4);
    EXPECT_EQ(rs->GetBoundConstantBuffer(1, 0), -1);
    light.Release();
}

TEST_F(RenderSystemDrawChain, WithinAFrameContentsEqualToTheLastWriteAreNotWrittenAgain)
{
    SColorMaterial material;
    material.diffuse = SRGBColor(0.5f, 0.5f, 0.5f, 1.0f);
    material.ambient = SRGBColor(0.5f, 0.5f, 0.5f, 1.0f);
    SColorMaterial other = material;
    other.diffuse.a = 0.25f;
    struct SStep
    {
        const char* what;
        std::function<void()> before;
        size_t writes;
    };
    const SStep steps[] = {
        {"first draw", [&] { rs->SetMaterial(&material); }, 2},
        {"the same material set again", [&] { rs->SetMaterial(&material); }, 0},
        {"a 2D bracket that ends where it began",
         [&]
         {
             rs->Begin2DDraw(false);
             rs->End2DDraw(false);
         },
         0},
        {"another material", [&] { rs->SetMaterial(&other); }, 1},
        {"back to the first", [&] { rs->SetMaterial(&material); }, 1},
        {"a new frame writes again", [&] { rs->Clear(); }, 2},
    };
    for (const SStep& step : steps)
    {
        step.before();
        const size_t from = Gpu().size();
        Draw(L"MT_RENDER_RECT");
        EXPECT_EQ(ConstantWrites(from), step.writes) << step.what;
    }
}

TEST_F(RenderSystemDrawChain, NamesIndicesAndSlotsOutsideTheTablesAreRefused)
{
    const struct
    {
        const wchar_t* name;
        int32_t index;
    } names[] = {{L"MulWorldProjView", 1},   {L"Helpers", 8},           {L"helpers", -1}, {L"TransformTexture1", 20},
                 {L"TransformTexture8", 27}, {L"TransformTexture9", -1}};
    for (const auto& entry : names)
    {
        EXPECT_EQ(rs->GetIndexConstanBufferForName(entry.name), entry.index);
    }
    const size_t from = Gpu().size();
    EXPECT_FALSE(rs->UpdateShaderConstBuffer(0, 0, 0, true));
    EXPECT_FALSE(rs->UpdateShaderConstBuffer(0, 0, 9, true));
    EXPECT_FALSE(rs->UpdateShaderConstBuffer(0, 0, 28, true));
    EXPECT_FALSE(rs->UpdateShaderConstBuffer(0, 10, 1, true));
    EXPECT_FALSE(rs->UpdateShaderConstBuffer(2, 0, 1, true));
    EXPECT_EQ(Gpu().size(), from) << "nothing written or bound";

    EXPECT_TRUE(rs->UpdateShaderConstBuffer(1, 9, 21, false));
    EXPECT_EQ(rs->GetBoundConstantBuffer(1, 9), 21);
    const size_t again = Gpu().size();
    EXPECT_TRUE(rs->UpdateShaderConstBuffer(1, 9, 21, false));
    EXPECT_EQ(ConstantBinds(again), 0u);
    EXPECT_TRUE(rs->UpdateShaderConstBuffer(1, 9, 21, true));
    EXPECT_EQ(ConstantBinds(again), 1u) << "forced";
}

TEST_F(RenderSystemDrawChain, ATextureMatrixMarksTheBuffersThatHoldItsStageAndEnablingATransformIsUploaded)
{
    for (int32_t index = 20; index <= 27; ++index)
    {
        rs->UpdateShaderConstBuffer(0, 9, index, false);
    }
    qormath::Mat4<float> scroll;
    scroll.Identity();
    scroll.m[2][0] = 0.25f;
    rs->SetTransform(QOR_TS_TEXTURE0 + 2, &scroll);
    Draw(L"MT_RENDER_RECT");
    for (int32_t k = 0; k < 8; ++k)
    {
        EXPECT_EQ(rs->IsConstantBufferStale(kConstantBufferTransformTexture + k), k >= 2)
            << "TransformTexture" << k + 1;
    }

    // A shader that reads the first stage's transform: switching it on alone must reach the shader.
    Draw(L"MT_LUCHI_PIL");
    size_t from = Gpu().size();
    Draw(L"MT_LUCHI_PIL");
    EXPECT_EQ(ConstantWrites(from), 0u);
    rs->SetEnableTransformTexture(0, true);
    from = Gpu().size();
    Draw(L"MT_LUCHI_PIL");
    EXPECT_EQ(ConstantWrites(from), 1u);
    const auto* buffer = dynamic_cast<CGpuBufferNull*>(rs->GetConstantBuffer(kConstantBufferTransformTexture));
    float flag = 0.0f;
    std::memcpy(&flag, buffer->data.data() + 64, 4);
    EXPECT_EQ(flag, 1.0f);

    // Switching it off resets the stage's matrix.
    rs->SetTransform(QOR_TS_TEXTURE0, &scroll);
    rs->SetEnableTransformTexture(0, false);
    Draw(L"MT_LUCHI_PIL");
    EXPECT_TRUE(FloatsNear(Contents(kConstantBufferTransformTexture),
                           {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
}

TEST_F(RenderSystemDrawChain, AMaterialChangeMarksEveryBufferThatCarriesMaterialValues)
{
    Draw(L"MT_RENDER_RECT");
    for (int32_t index : {4, 5, 6})
    {
        rs->UpdateShaderConstBuffer(0, 9, index, false);
    }
    SColorMaterial faded;
    faded.diffuse = SRGBColor(1, 1, 1, 0.25f);
    rs->SetMaterial(&faded);
    Draw(L"MT_RENDER_RECT");
    EXPECT_TRUE(rs->IsConstantBufferStale(kConstantBufferMaterialLight)) << "it holds the diffuse alpha";
    EXPECT_TRUE(rs->IsConstantBufferStale(kConstantBufferMaterialLightAndGlobal));
    EXPECT_FALSE(rs->IsConstantBufferStale(kConstantBufferMaterialGlobal)) << "written by the draw";

    // Null is the white material; the render system's own record changes nothing.
    rs->SetMaterial(nullptr);
    EXPECT_FLOAT_EQ(rs->GetMaterial().specular.g, 1.0f);
    EXPECT_FLOAT_EQ(rs->GetMaterial().diffuse.a, 1.0f);
    Draw(L"MT_RENDER_RECT");
    const size_t from = Gpu().size();
    rs->SetMaterial(&rs->GetMaterial());
    Draw(L"MT_RENDER_RECT");
    EXPECT_EQ(ConstantWrites(from), 0u);
}

TEST_F(RenderSystemDrawChain, LightConstantsWithNoLightADirectionalLightAndAPointLight)
{
    rs->SetGlobalAmbient(SRGBColor(0.5f, 0.5f, 0.5f, 1.0f));
    SColorMaterial material;
    material.diffuse = SRGBColor(0.5f, 0.25f, 1.0f, 0.8f);
    material.ambient = SRGBColor(0.2f, 0.4f, 0.6f, 1.0f);
    rs->SetMaterial(&material);
    const std::vector<float> lit = {0.5f, 0.5f, 0.5f, 0.8f, 0.1f, 0.2f, 0.3f, 0.8f};
    const std::vector<float> litAndGlobal = {0.25f, 0.125f, 0.5f, 0.8f, 0.6f * 0.2f, 0.7f * 0.4f, 0.8f * 0.6f, 0.8f};
    const struct
    {
        const char* what;
        int32_t type;
        std::vector<float> materialLight;
        std::vector<float> materialLightAndGlobal;
        std::vector<float> direction;
    } cases[] = {
        {"no light", -1, {1, 1, 1, 0.8f, 1, 1, 1, 0.8f}, {0, 0, 0, 0.8f, 0.1f, 0.2f, 0.3f, 0.8f}, {0, 0, 0, 0}},
        {"directional", QOR_LIGHT_DIRECTIONAL, lit, litAndGlobal, {0, -1, 0, 0}},
        {"point", 1, lit, litAndGlobal, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        CLight light;
        if (c.type >= 0)
        {
            ASSERT_TRUE(rs->CreateLight(light));
            light.SetType(static_cast<ED3D_LIGHT_TYPE>(c.type));
            light.SetDiffuse(SRGBColor(0.5f, 0.5f, 0.5f, 1.0f));
            light.SetAmbient(SRGBColor(0.1f, 0.2f, 0.3f, 1.0f));
            light.SetDirection(qormath::Vec3<float>(0.0f, -1.0f, 0.0f));
            ASSERT_TRUE(light.Enable(true));
        }
        Draw(L"MT_RENDER_RECT");
        EXPECT_TRUE(FloatsNear(Contents(kConstantBufferMaterialLight), c.materialLight)) << c.what;
        EXPECT_TRUE(FloatsNear(Contents(kConstantBufferMaterialLightAndGlobal), c.materialLightAndGlobal)) << c.what;
        EXPECT_TRUE(FloatsNear(Contents(kConstantBufferLightDirection), c.direction)) << c.what;
        EXPECT_TRUE(FloatsNear(Contents(kConstantBufferMaterialGlobal), {0.1f, 0.2f, 0.3f, 0.8f})) << c.what;
        light.Release();
    }
}

TEST_F(RenderSystemDrawChain, MatrixBuffersHoldTheProductAndTheTransposedMatrices)
{
    qormath::Mat4<float> world;
    world.Identity();
    world.m[3][0] = 2.0f;
    qormath::Mat4<float> view;
    view.Identity();
    view.m[0][0] = 3.0f;
    qormath::Mat4<float> projection;
    projection.Identity();
    projection.m[1][1] = 0.5f;
    rs->SetTransform(QOR_TS_WORLD, &world);
    rs->SetTransform(QOR_TS_VIEW, &view);
    rs->SetTransform(QOR_TS_PROJECTION, &projection);
    Draw(L"MT_RENDER_RECT");
    // World x View x Projection has x scale 3, y scale 0.5 and x translation 6; transposed, the translation is
    // the fourth float of the first row.
    EXPECT_TRUE(
        FloatsNear(Contents(kConstantBufferMulWorldProjView), {3, 0, 0, 6, 0, 0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    const std::vector<float> all = Contents(kConstantBufferMatrixWorldProjView);
    EXPECT_FLOAT_EQ(all[3], 2.0f);
    EXPECT_FLOAT_EQ(all[16], 3.0f);
    EXPECT_FLOAT_EQ(all[32 + 5], 0.5f);
}

TEST_F(RenderSystemDrawChain, PrimitiveCountsTopologiesAndEmptyDraws)
{
    size_t from = Gpu().size();
    EXPECT_TRUE(rs->DrawPrimitive(QOR_PT_TRIANGLELIST, 0, 0));
    EXPECT_EQ(Gpu().size(), from) << "no call at all, not even the chain";

    const struct
    {
        int32_t type;
        const char* draw;
    } cases[] = {{1, "Draw 5 3"}, {2, "Draw 10 3"}, {3, "Draw 6 3"}, {4, "Draw 15 3"}, {5, "Draw 7 3"}};
    for (const auto& c : cases)
    {
        from = Gpu().size();
        EXPECT_TRUE(rs->DrawPrimitive(static_cast<ED3D_PRIMITIVETYPE>(c.type), 3, 5));
        EXPECT_EQ(CountGpu(c.draw, from), 1u) << c.type;
        EXPECT_EQ(CountGpu("IASetPrimitiveTopology " + std::to_string(c.type), from), 1u) << c.type;
        from = Gpu().size();
        EXPECT_TRUE(rs->DrawPrimitive(static_cast<ED3D_PRIMITIVETYPE>(c.type), 3, 5));
        EXPECT_EQ(CountGpu("IASetPrimitiveTopology", from), 0u) << "unchanged topology " << c.type;
    }
    from = Gpu().size();
    EXPECT_TRUE(rs->DrawPrimitive(static_cast<ED3D_PRIMITIVETYPE>(6), 0, 5));
    EXPECT_EQ(CountGpu("Draw ", from), 0u);
    EXPECT_EQ(CountGpu("IASetPrimitiveTopology", from), 0u);
}

TEST_F(RenderSystemDrawChain, ADrawBlendedBySourceAlphaAtMaterialAlphaZeroBindsItsStateButDrawsNoPixel)
{
    struct Case
    {
        const char* name;
        const wchar_t* setting;
        bool alphaFlag;
        bool blendOff;
        float alpha;
        bool drawn;
    };
    const Case cases[] = {
        // Blended by source alpha: nothing to draw at alpha 0 only.
        {"alpha material at 0", L"MT_TEXTURE_ALPHA", false, false, 0.0f, false},
        {"colour material at 0", L"MT_DIFFUSE_ALPHA", false, false, 0.0f, false},
        {"alpha material at the least alpha", L"MT_TEXTURE_ALPHA", false, false, 0.004f, true},
        {"alpha material at a negative alpha", L"MT_TEXTURE_ALPHA", false, false, -0.5f, true},
        // Added onto the target by source alpha: the same.
        {"added material at 0", L"MT_TEXTURE_ALPHA_OVERLAY2", false, false, 0.0f, false},
        {"added material at the least alpha", L"MT_TEXTURE_ALPHA_OVERLAY2", false, false, 0.004f, true},
        // Not blended: its pixels are written whatever the alpha.
        {"solid material at 0", L"MT_TEXTURE_SOLID", false, false, 0.0f, true},
        {"alpha material with blending off", L"MT_TEXTURE_ALPHA", false, true, 0.0f, true},
        // The alpha flag blends a solid material by source alpha (with its alpha-colour pixel shader).
        {"solid material with the alpha flag at 0", L"MT_TEXTURE_SOLID", true, false, 0.0f, false},
    };
    CBaseRenderSettingsManager* settings = rs->GetRenderSettingsManager();
    for (const Case& c : cases)
    {
        SColorMaterial material;
        material.diffuse = SRGBColor(1.0f, 1.0f, 1.0f, c.alpha);
        material.ambient = material.diffuse;
        ASSERT_TRUE(rs->SetMaterial(&material));
        settings->SetGlobalBlendEnable(!c.blendOff, false);
        const size_t from = Gpu().size();
        ASSERT_TRUE(rs->BindRenderSettings(rs->GetRenderSettingsID(c.setting), 0, c.alphaFlag, false, false));
        ASSERT_TRUE(rs->BindDeclaration(rs->GetDeclarationID(L"XYZ")));
        ASSERT_TRUE(rs->SetVertexBuffer(0, triangle, 0));
        EXPECT_TRUE(rs->DrawPrimitive(QOR_PT_TRIANGLELIST, 0, 1)) << c.name;
        EXPECT_EQ(CountGpu("Draw ", from), c.drawn ? 1u : 0u) << c.name;
    }
    settings->SetGlobalBlendEnable(true, false);
}

// A draw whose every pixel is opaque (material alpha 1, no colour per vertex, textures of alpha 255 alone) is made
// with the blending over the target put off, which writes the same picture; any other draw keeps the settings'
// blend, and the next draw that is not opaque gets it back. Whether the bound state blends is read through the
// settings manager, as the draw reads it.
TEST_F(RenderSystemDrawChain, AnOpaqueDrawOverTheTargetIsMadeWithoutBlending)
{
    const uint32_t solid[4] = {0xFF102030u, 0xFF405060u, 0xFF708090u, 0xFFA0B0C0u};
    const uint32_t seeThrough[4] = {0xFF102030u, 0x80405060u, 0xFF708090u, 0xFFA0B0C0u};
    CTexture opaque;
    CTexture translucent;
    ASSERT_TRUE(rs->CreateTexture(opaque, 2, 2, QOR_IMAGE_FORMAT_B8G8R8A8, solid, QOR_USAGE_DEFAULT, false, false));
    ASSERT_TRUE(
        rs->CreateTexture(translucent, 2, 2, QOR_IMAGE_FORMAT_B8G8R8A8, seeThrough, QOR_USAGE_DEFAULT, false, false));
    CBaseRenderSettingsManager* settings = rs->GetRenderSettingsManager();
    const auto draw = [&](const wchar_t* setting, CTexture* texture, float alpha)
    {
        SColorMaterial material;
        material.diffuse = SRGBColor(1.0f, 1.0f, 1.0f, alpha);
        material.ambient = material.diffuse;
        EXPECT_TRUE(rs->SetMaterial(&material));
        EXPECT_TRUE(texture != nullptr ? rs->BindTexture(0, *texture) : rs->BindEmptyTexture(0));
        EXPECT_TRUE(rs->BindRenderSettings(rs->GetRenderSettingsID(setting), 0, false, false, false));
        EXPECT_TRUE(rs->BindDeclaration(rs->GetDeclarationID(L"XYZ")));
        EXPECT_TRUE(rs->SetVertexBuffer(0, triangle, 0));
        const size_t from = Gpu().size();
        EXPECT_TRUE(rs->DrawPrimitive(QOR_PT_TRIANGLELIST, 0, 1));
        EXPECT_EQ(CountGpu("Draw ", from), 1u);
        return settings->IsBoundBlendBySourceAlpha();
    };
    struct Case
    {
        const char* name;
        const wchar_t* setting;
        CTexture* texture;
        float alpha;
        bool blended;
    };
    const Case cases[] = {
        {"opaque texture at alpha 1", L"MT_TEXTURE_ALPHA", &opaque, 1.0f, false},
        {"opaque texture at alpha 0.5", L"MT_TEXTURE_ALPHA", &opaque, 0.5f, true},
        {"the same again at alpha 1", L"MT_TEXTURE_ALPHA", &opaque, 1.0f, false},
        {"a texel of alpha 128", L"MT_TEXTURE_ALPHA", &translucent, 1.0f, true},
        {"added onto the target", L"MT_TEXTURE_ALPHA_OVERLAY2", &opaque, 1.0f, true},
        {"a colour per vertex", L"MT_PARTICLE_TEX_COLOR", &opaque, 1.0f, true},
        {"the material's colour alone", L"MT_DIFFUSE_ALPHA", &opaque, 1.0f, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(draw(c.setting, c.texture, c.alpha), c.blended) << c.name;
    }

    // Pixels written since: the texture with a texel below alpha 255 is blended again.
    void* bits = nullptr;
    ASSERT_TRUE(opaque.Lock(&bits, 0));
    static_cast<uint8_t*>(bits)[3] = 0x40;
    ASSERT_TRUE(opaque.Unlock());
    EXPECT_TRUE(draw(L"MT_TEXTURE_ALPHA", &opaque, 1.0f)) << "after the texel was written";
    opaque.Release(1);
    translucent.Release(1);
}

// A quad carrying both windings (its second half the first's triangles the other way round) drawn with nothing culled
// (the demo settings cull nothing): both windings reach the same pixels, and with no depth test (the game's global
// switch off) the second decides their colour, so the second alone is drawn, lit or not (lit, the two differ: their
// normals face apart). Blended, the first alone is drawn with the blend by the source's alpha taken twice (see the
// next test). Under the settings' depth test (less or equal), which can tell the two windings' depths apart, and for
// a buffer that is not such a pair or has been written since, the draw is whole.
TEST_F(RenderSystemDrawChain, ATwoSidedQuadIsDrawnOnceByTheWindingWhosePixelsStay)
{
    // Corners 0 1 2 3: triangles (0 1 2) (0 2 3), then (2 1 0) and (3 2 0) for the other side.
    const float c[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const int order[12] = {0, 1, 2, 0, 2, 3, 2, 1, 0, 3, 2, 0};
    // The same with the last triangle turned once round its corners (still the other way round), and one whose
    // second half repeats the first the same way round (a quad drawn twice on purpose).
    const int rotated[12] = {0, 1, 2, 0, 2, 3, 2, 1, 0, 2, 0, 3};
    const int repeated[12] = {0, 1, 2, 0, 2, 3, 0, 1, 2, 0, 2, 3};
    const auto make = [&](const int* corners, CVertexBuffer& buffer)
    {
        float vertices[12][3];
        for (int v = 0; v < 12; ++v)
        {
            std::memcpy(vertices[v], c[corners[v]], sizeof(vertices[v]));
        }
        ASSERT_TRUE(rs->CreateVertexBuffer(sizeof(vertices), 12, QOR_USAGE_DEFAULT, QOR_FVF_XYZ, vertices, buffer));
    };
    CVertexBuffer twoSided, turned, twice, written;
    make(order, twoSided);
    make(rotated, turned);
    make(repeated, twice);
    make(order, written);
    void* data = nullptr;
    ASSERT_TRUE(written.Lock(&data, 0));
    ASSERT_TRUE(written.Unlock());

    const auto draw = [&](const wchar_t* setting, bool alphaFlag, CVertexBuffer& buffer, uint32_t first)
    {
        const size_t from = Gpu().size();
        EXPECT_TRUE(rs->BindRenderSettings(rs->GetRenderSettingsID(setting), 0, alphaFlag, false, false));
        EXPECT_TRUE(rs->BindDeclaration(rs->GetDeclarationID(L"XYZ")));
        EXPECT_TRUE(rs->SetVertexBuffer(0, buffer, 0));
        EXPECT_TRUE(rs->DrawPrimitive(QOR_PT_TRIANGLELIST, first, first == 0 ? 4 : 1));
        return from;
    };
    struct Case
    {
        const char* name;
        CVertexBuffer* buffer;
        const wchar_t* setting;
        bool alphaFlag;
        uint32_t first;
        const char* draw;
    };
    const Case cases[] = {
        {"solid", &twoSided, L"MT_TEXTURE_SOLID", false, 0, "Draw 6 6"},
        {"the other side's corners turned round", &turned, L"MT_TEXTURE_SOLID", false, 0, "Draw 6 6"},
        {"blended", &twoSided, L"MT_TEXTURE_ALPHA", false, 0, "Draw 6 0"},
        {"blended by the alpha flag", &twoSided, L"MT_TEXTURE_SOLID", true, 0, "Draw 6 0"},
        {"part of the buffer", &twoSided, L"MT_TEXTURE_SOLID", false, 3, "Draw 3 3"},
        {"the same way round twice", &twice, L"MT_TEXTURE_SOLID", false, 0, "Draw 12 0"},
        {"written since it was made", &written, L"MT_TEXTURE_SOLID", false, 0, "Draw 12 0"},
        {"written since, blended", &written, L"MT_TEXTURE_ALPHA", false, 0, "Draw 12 0"},
        {"alpha tested", &twoSided, L"MT_TRUNCATE_ALPHA2", false, 0, "Draw 12 0"},
    };
    for (const bool depth : {false, true})
    {
        rs->SetGlobalZEnable(depth, true);
        for (const Case& k : cases)
        {
            const std::string made = depth && k.first == 0 ? "Draw 12 0" : k.draw;
            const size_t from = draw(k.setting, k.alphaFlag, *k.buffer, k.first);
            EXPECT_EQ(CountGpu(made, from), 1u) << k.name << ", depth test " << depth;
        }
        rs->PopGlobalZEnable();
    }

    // Lit, with no depth test: still the second winding; with the depth test on, whole.
    CLight light;
    ASSERT_TRUE(rs->CreateLight(light));
    light.SetType(QOR_LIGHT_DIRECTIONAL);
    light.SetDirection(qormath::Vec3<float>(0.0f, -1.0f, 0.0f));
    ASSERT_TRUE(light.Enable(true));
    for (const bool depth : {true, false})
    {
        rs->SetGlobalZEnable(depth, false);
        draw(L"MT_TEXTURE_ALPHA", false, twoSided, 0);
        EXPECT_EQ(CountGpu(depth ? "Draw 12 0" : "Draw 6 6", draw(L"MT_TEXTURE_SOLID", false, twoSided, 0)), 1u)
            << "lit, depth " << depth;
    }
    rs->SetGlobalZEnable(true, false);
    light.Release();
    for (CVertexBuffer* buffer : {&twoSided, &turned, &twice, &written})
    {
        buffer->Release(1);
    }
}

// Blended over the target by the source's alpha, unlit, nothing culled, under no depth test or one that passes every
// pixel and writes none: the first winding is drawn with the blend by the source's alpha taken twice (bound for the
// draw, the settings' blend bound again after it). Both windings are drawn under a depth test that can fail (it can
// tell the two windings' depths apart) or that writes depth (the first winding would leave its own), when culling is
// on, lit (the two windings' colours differ), added (DestBlend One), or when two triangles of a winding can meet over
// a pixel: they overlap, or they do not lie in one plane.
TEST_F(RenderSystemDrawChain, ABlendedTwoSidedQuadIsDrawnOnceWhereOneBlendGivesTheTwoBlendsColour)
{
    qortest::TempDir dir;
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "two.xml", qortest::TwoWindingMaterialsXml()));
    ASSERT_TRUE(rs->LoadRenderSettingsFromXml(dir.Wide("two.xml").c_str(), false));
    using qortest::SQuadCorners;
    const SQuadCorners square{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}};
    const SQuadCorners beside{{{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}}};
    const SQuadCorners over{{{0.5f, 0.5f, 0}, {1.5f, 0.5f, 0}, {1.5f, 1.5f, 0}, {0.5f, 1.5f, 0}}};
    const SQuadCorners raised{{{1, 0, 0.5f}, {2, 0, 0.5f}, {2, 1, 0.5f}, {1, 1, 0.5f}}};
    // Beside the square but a hair across its edge: the rasteriser's grid may give the line's pixels to both.
    const SQuadCorners hairAcross{{{0.99999994f, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0.99999994f, 1, 0}}};
    struct SBuffer
    {
        std::vector<SQuadCorners> quads;
        CVertexBuffer buffer;
    };
    SBuffer one{{square}}, sideBySide{{square, beside}}, overlapping{{square, over}}, stepped{{square, raised}},
        nearlyBeside{{square, hairAcross}};
    for (SBuffer* b : {&one, &sideBySide, &overlapping, &stepped, &nearlyBeside})
    {
        const std::vector<float> vertices = qortest::TwoWindingQuads(b->quads);
        ASSERT_TRUE(rs->CreateVertexBuffer(static_cast<uint32_t>(vertices.size() * 4), 12, QOR_USAGE_DEFAULT,
                                           QOR_FVF_XYZ, vertices.data(), b->buffer));
    }
    SColorMaterial material;
    material.diffuse = SRGBColor(1.0f, 0.5f, 0.25f, 0.5f);
    material.ambient = material.diffuse;
    ASSERT_TRUE(rs->SetMaterial(&material));
    // The draw made, and whether a blend state was bound for it alone (just before it and again just after it).
    const auto draw = [&](const wchar_t* setting, SBuffer& b, bool& swapped)
    {
        EXPECT_TRUE(rs->BindRenderSettings(rs->GetRenderSettingsID(setting), 0, false, false, false));
        EXPECT_TRUE(rs->BindDeclaration(rs->GetDeclarationID(L"XYZ")));
        EXPECT_TRUE(rs->SetVertexBuffer(0, b.buffer, 0));
        const size_t before = Gpu().size();
        EXPECT_TRUE(rs->DrawPrimitive(QOR_PT_TRIANGLELIST, 0, static_cast<uint32_t>(b.quads.size() * 4)));
        const auto blend = [&](size_t i) { return Gpu()[i].rfind("OMSetBlendState", 0) == 0; };
        for (size_t i = before; i < Gpu().size(); ++i)
        {
            if (Gpu()[i].rfind("Draw ", 0) == 0)
            {
                swapped = i > before && i + 1 < Gpu().size() && blend(i - 1) && blend(i + 1);
                return Gpu()[i];
            }
        }
        return std::string();
    };
    struct SCase
    {
        const char* name;
        const wchar_t* setting;
        SBuffer* buffer;
        const char* made;
        bool twice;
    };
    const SCase cases[] = {
        {"depth not written", L"TW_OVER", &one, "Draw 12 0", false},
        {"no depth test", L"TW_OVER_NO_DEPTH", &one, "Draw 6 0", true},
        {"depth always, not written", L"TW_OVER_ALWAYS", &one, "Draw 6 0", true},
        {"depth written, always", L"TW_OVER_ALWAYS_WRITTEN", &one, "Draw 12 0", false},
        {"depth written, less or equal", L"TW_OVER_DEPTH_WRITTEN", &one, "Draw 12 0", false},
        {"depth written, strict", L"TW_OVER_STRICT", &one, "Draw 12 0", false},
        {"two quads side by side", L"TW_OVER_NO_DEPTH", &sideBySide, "Draw 12 0", true},
        {"culled", L"TW_OVER_CULLED", &one, "Draw 12 0", false},
        {"added", L"TW_ADDED", &one, "Draw 12 0", false},
        {"two quads over one another", L"TW_OVER_NO_DEPTH", &overlapping, "Draw 24 0", false},
        {"two quads in two planes", L"TW_OVER_NO_DEPTH", &stepped, "Draw 24 0", false},
        {"two quads a hair across each other", L"TW_OVER_NO_DEPTH", &nearlyBeside, "Draw 24 0", false},
        {"two quads over one another, strict", L"TW_OVER_STRICT", &overlapping, "Draw 24 0", false},
    };
    // The game culls nothing; the settings' cull mode counts only with the global switch on.
    rs->SetGlobalCullModeEnable(true, true);
    for (const SCase& k : cases)
    {
        bool swapped = false;
        EXPECT_EQ(draw(k.setting, *k.buffer, swapped), k.made) << k.name;
        EXPECT_EQ(swapped, k.twice) << k.name;
    }
    rs->PopGlobalCullModeEnable();

    // The lit material with no light on draws unlit: one winding. With a light whose diffuse shows, both; with a
    // light of black diffuse (the game's), the colour is the ambient's whichever way the normal faces: one. With the
    // game's global depth switch off.
    rs->SetGlobalZEnable(false, true);
    bool swapped = false;
    EXPECT_EQ(draw(L"TW_OVER_LIT", one, swapped), "Draw 6 0");
    EXPECT_TRUE(swapped);
    CLight light;
    ASSERT_TRUE(rs->CreateLight(light));
    light.SetType(QOR_LIGHT_DIRECTIONAL);
    light.SetDirection(qormath::Vec3<float>(0.0f, 0.0f, 1.0f));
    light.SetDiffuse(SRGBColor(0.0f, 0.0f, 0.5f, 1.0f));
    ASSERT_TRUE(light.Enable(true));
    // The shaders are chosen again when the settings change.
    draw(L"TW_OVER", one, swapped);
    EXPECT_EQ(draw(L"TW_OVER_LIT", one, swapped), "Draw 12 0");
    EXPECT_FALSE(swapped);
    light.SetDiffuse(SRGBColor(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(draw(L"TW_OVER_LIT", one, swapped), "Draw 6 0");
    EXPECT_TRUE(swapped);
    light.Release();
    rs->PopGlobalZEnable();
    for (SBuffer* b : {&one, &sideBySide, &overlapping, &stepped, &nearlyBeside})
    {
        b->buffer.Release(1);
    }
}

TEST_F(RenderSystemDrawChain, ABlendedMeshDrawsEachMatchingPairFromTwoStreams)
{
    CMesh first;
    CMesh second;
    qormath::Rect2<float> rect;
    rect.right = 1.0f;
    rect.bottom = -1.0f;
    ASSERT_TRUE(rs->CreateMesh(first, rect));
    ASSERT_TRUE(rs->CreateMesh(second, rect));
    SMeshManagedInfo* a = rs->GetMeshManager()->GetMeshManagedInfoPointer(first.GetMeshInfo());
    SMeshManagedInfo* b = rs->GetMeshManager()->GetMeshManagedInfoPointer(second.GetMeshInfo());
    ASSERT_TRUE(a != nullptr && b != nullptr);
    a->m_listSubMesh[0]->m_Material.m_iRenderSettings = rs->GetRenderSettingsID(L"MT_RENDER_RECT");
    // A colour that shows: blended by source alpha, a draw at alpha 0 draws no pixel.
    a->m_listSubMesh[0]->m_Material.SetDiffuseColor(SRGBColor(1.0f, 1.0f, 1.0f, 1.0f));
    size_t from = Gpu().size();
    EXPECT_TRUE(rs->RenderBlendingMesh(first, second, 0.25f));
    EXPECT_EQ(CountGpu("Draw 6 0", from), 1u);
    EXPECT_EQ(CountGpu("IASetVertexBuffers 0 ", from), 1u);
    EXPECT_EQ(CountGpu("IASetVertexBuffers 1 ", from), 1u);
    EXPECT_FALSE(rs->GetRenderSettingsManager()->GetEnableVertexBlend()) << "restored";

    // One pair that does not match among matching ones: the others are drawn and the result is false.
    a->m_listSubMesh.push_back(a->m_listSubMesh[0]);
    auto odd = std::make_shared<CSubMesh>();
    odd->m_iCountVertex = 5;
    b->m_listSubMesh.push_back(odd);
    from = Gpu().size();
    {
        LogCapture log;
        EXPECT_FALSE(rs->RenderBlendingMesh(first, second, 0.5f));
        EXPECT_NE(log.Text().find("CRenderSystemWinClassic::RenderBlendingMesh. Invalid count vertex sub mesh."),
                  std::string::npos);
    }
    EXPECT_EQ(CountGpu("Draw 6 0", from), 1u);

    // Different sub-mesh counts draw nothing.
    b->m_listSubMesh.pop_back();
    from = Gpu().size();
    {
        LogCapture log;
        EXPECT_FALSE(rs->RenderBlendingMesh(first, second, 0.5f));
        EXPECT_NE(log.Text().find("CRenderSystemWinClassic::RenderBlendingMesh. Invalid size sub mesh."),
                  std::string::npos);
    }
    EXPECT_EQ(CountGpu("Draw ", from), 0u);
    a->m_listSubMesh.pop_back();
    first.Release(1);
    second.Release(1);
}

TEST_F(RenderSystemDrawChain, ASettingsFileSlotPastTheRememberedOnesIsRefusedAtLoad)
{
    qortest::WriteFileBytes(dir / "game/slots.xml",
                            "<Render><Shaders><Vertex><Shaders Name=\"Tex\"><Shader File=\"disablelight\">"
                            "<Constant Number=\"9\" Name=\"MulWorldProjView\"/>"
                            "<Constant Number=\"10\" Name=\"MaterialGlobal\"/>"
                            "</Shader></Shaders></Vertex></Shaders></Render>");
    LogCapture log;
    ASSERT_TRUE(rs->LoadRenderSettingsFromXml(L"slots.xml", true));
    EXPECT_NE(log.Text().find("LoadVertexShaders. Invalid number slot constant shader name Tex in shader disablelight"),
              std::string::npos);
    auto* settings = dynamic_cast<CRenderSettingsManagerWinClassic*>(rs->GetRenderSettingsManager());
    const SVertexShaderGroup* group = settings->FindVertexShaderGroup(L"Tex");
    ASSERT_TRUE(group != nullptr && group->Shaders[VS_DISABLELIGHT]);
    const std::vector<SShaderConstantSlot>& slots = group->Shaders[VS_DISABLELIGHT]->ConstantSlots;
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0].iSlot, 9);
    EXPECT_EQ(slots[0].iIndex, 1);
}
