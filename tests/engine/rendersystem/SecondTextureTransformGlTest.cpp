// The two-texture setting with stage 1's texture matrix: a quad over the whole target, white on stage 0 and a line
// of opaque texels on stage 1, drawn with the matrix u' = 0.5 u + g at two values of g. The bright band must move
// by 2 x (the change of g) of the quad's width, the way the main menu's logo glint sweeps; each frame is saved as a
// PNG for a person to look at.

#include <gtest/gtest.h>

#include <vector>

#include "render/RenderSystemWinClassic.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"
#include "support/GlRenderSystem.h"
#include "support/GlTestWindow.h"

using namespace qorcore;
using namespace qorplatform;

namespace
{

constexpr int kWidth = 64;
constexpr int kHeight = 16;

class SecondTextureTransformGl : public qortest::GlRenderSystemTest
{
protected:
    static void SetUpTestSuite()
    {
        qortest::OpenHiddenWindow("Second texture test", "second texture", kWidth, kHeight, s_Window);
    }
    static void TearDownTestSuite() { qortest::CloseHiddenWindow("Second texture test", s_Window); }

    void TearDown() override
    {
        quad.Release(1);
        white.Release(1);
        line.Release(1);
        qortest::GlRenderSystemTest::TearDown();
    }

    // The band's centre on the middle row of the frame drawn with that glint value, in pixels from the left.
    float BandCentre(float glint, const char* png)
    {
        rs->SetColorClear(0xFF000000u);
        rs->Clear();
        EXPECT_EQ(rs->BeginRender(), 1);
        rs->Begin2DDraw(false);
        SColorMaterial material;
        material.diffuse = SRGBColor(1, 1, 1, 1);
        material.ambient = SRGBColor(1, 1, 1, 1);
        EXPECT_TRUE(rs->SetMaterial(&material));
        EXPECT_TRUE(rs->BindRenderSettings(rs->GetRenderSettingsID(L"MT_TEXTURE_ALPHA_SECONDTEX_MULTALPHA_SR_SMOOTH"),
                                           0, false, false, false));
        EXPECT_TRUE(rs->BindTexture(0, white));
        EXPECT_TRUE(rs->BindTexture(1, line));
        qormath::Mat4<float> sweep;
        sweep.Identity();
        sweep.m[0][0] = 0.5f;
        sweep.m[2][0] = glint;
        rs->SetEnableTransformTexture(1, true);
        rs->SetTransform(QOR_TS_TEXTURE0 + 1, &sweep);
        EXPECT_TRUE(rs->BindDeclaration(rs->GetDeclarationID(L"XYZNormalTex2")));
        EXPECT_TRUE(rs->SetVertexBuffer(0, quad, 0));
        EXPECT_TRUE(rs->DrawPrimitive(QOR_PT_TRIANGLELIST, 0, 2));
        rs->BindEmptyTexture(1);
        rs->SetTransformIdentity(QOR_TS_TEXTURE0 + 1);
        rs->SetEnableTransformTexture(1, false);
        rs->End2DDraw(false);
        EXPECT_EQ(rs->GetDevice()->GetLastMessage(), "");
        EXPECT_TRUE(rs->EndRender());

        uint32_t width = 0;
        uint32_t height = 0;
        const std::vector<qortest::SPixel> pixels = qortest::ReadBackAndSave(rs, png, width, height);
        float weight = 0.0f;
        float sum = 0.0f;
        for (uint32_t x = 0; x < width && !pixels.empty(); ++x)
        {
            const float value = pixels[(height / 2) * width + x].g;
            weight += value;
            sum += value * (static_cast<float>(x) + 0.5f);
        }
        EXPECT_GT(weight, 0.0f) << "no band drawn";
        return weight > 0.0f ? sum / weight : -1.0f;
    }

    static WindowHandle s_Window;
    CVertexBuffer quad;
    CTexture white;
    CTexture line;
};

WindowHandle SecondTextureTransformGl::s_Window = WindowHandle::None;

TEST_F(SecondTextureTransformGl, TheBandMovesWithTheGlintTime)
{
    ASSERT_NO_FATAL_FAILURE(qortest::StartRenderSystem(rs, &s_Window, kWidth, kHeight));
    // Position, normal, then both texture coordinates: u runs 0 to 1 from left to right on both stages.
    const float w = kWidth;
    const float h = kHeight;
    const float corners[6][10] = {
        {0, 0, 0.5f, 0, 0, -1, 0, 0, 0, 0}, {w, 0, 0.5f, 0, 0, -1, 1, 0, 1, 0}, {0, h, 0.5f, 0, 0, -1, 0, 1, 0, 1},
        {w, 0, 0.5f, 0, 0, -1, 1, 0, 1, 0}, {w, h, 0.5f, 0, 0, -1, 1, 1, 1, 1}, {0, h, 0.5f, 0, 0, -1, 0, 1, 0, 1},
    };
    ASSERT_TRUE(rs->CreateVertexBuffer(sizeof(corners), sizeof(corners[0]), QOR_USAGE_DEFAULT, QOR_FVF_XYZ, corners,
                                       quad));
    const std::vector<uint8_t> whiteTexels(4 * 4 * 4, 0xFF);
    ASSERT_TRUE(rs->CreateTexture(white, 4, 4, QOR_IMAGE_FORMAT_B8G8R8A8, whiteTexels.data(), QOR_USAGE_DEFAULT,
                                  false, false));
    // Opaque in the middle eighth of the line (u' from 0.4375 to 0.5625), transparent elsewhere.
    std::vector<uint8_t> lineTexels(64 * 4 * 4, 0);
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 28; x < 36; ++x)
        {
            lineTexels[static_cast<size_t>((y * 64 + x) * 4 + 3)] = 0xFF;
        }
    }
    ASSERT_TRUE(rs->CreateTexture(line, 64, 4, QOR_IMAGE_FORMAT_B8G8R8A8, lineTexels.data(), QOR_USAGE_DEFAULT, false,
                                  false));

    // u = 2 (u' - g): the band's centre (u' = 0.5) lies at u = 0.6 for g = 0.2 and at u = 0.4 for g = 0.3.
    const float early = BandCentre(0.2f, "second_texture_glint_0_2.png");
    const float late = BandCentre(0.3f, "second_texture_glint_0_3.png");
    EXPECT_NEAR(early, 0.6f * w, 1.5f);
    EXPECT_NEAR(late, 0.4f * w, 1.5f);
    EXPECT_NEAR(early - late, 0.2f * w, 1.0f);
}

} // namespace
