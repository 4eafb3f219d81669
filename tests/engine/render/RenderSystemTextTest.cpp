#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RenderSystemTestSupport.h"

using namespace qorcore;
using rendertest::LogCapture;
using rstest::Journal;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{

// "Hello" laid out over two pages: three glyphs on page 0 (vertices 0 to 17), two on page 1 (vertices 18 to 29);
// page 1 also has an effect texture.
class RenderSystemText : public rstest::RenderSystemTest
{
protected:
    void SetUp() override
    {
        rstest::RenderSystemTest::SetUp();
        Start();
        Fonts().AddFont(L"Arial", *System().Textures(), 2, {1});
        ASSERT_TRUE(System().CreateFontW(m_Font, L"Arial", false, 16, 1));
        m_Font.m_iRenderSettingsID = 7;
        m_Font.m_iRenderSettingsEffectID = 8;
        m_Font.m_iRenderSettingsShadowID = 9;
        m_Font.m_Material.diffuse = SRGBColor(1.0f, 1.0f, 1.0f, 1.0f);
        m_Font.m_MaterialEffect.diffuse = SRGBColor(0.0f, 0.0f, 0.0f, 1.0f);
        Fonts().m_Layout.iGlyphs = 5;
        Fonts().m_Layout.Ranges = {{6, 0}, {4, 18}};
        qormath::Mat4<float> world;
        world.Identity();
        world.m[3][0] = 100.0f;
        world.m[3][1] = 50.0f;
        world.m[3][2] = 10.0f;
        System().SetTransform(QOR_TS_WORLD, &world);
        Take();
    }
    void TearDown() override
    {
        m_Font.Release(0);
        rstest::RenderSystemTest::TearDown();
    }

    rstest::CRecordingFontManager& Fonts() { return *System().Fonts(); }

    bool Text(int32_t renderType, uint32_t effect, float alpha = 1.0f)
    {
        return System().RenderText(m_Font, renderType, 0, 10.0f, 20.0f, L"Hello", 0xFF112233u, effect, 0xFF445566u,
                                   alpha);
    }
    bool Symbol(int32_t index, int32_t renderType, uint32_t effect)
    {
        return System().RenderSymbol(index, m_Font, renderType, 0, 10.0f, 20.0f, L"Hello", 0xFF112233u, effect,
                                     0xFF445566u, 1.0f);
    }

    // The journal without the layout line.
    Journal Drawing()
    {
        Journal journal = Take();
        EXPECT_FALSE(journal.empty());
        if (!journal.empty())
        {
            EXPECT_EQ(journal[0].rfind("layout", 0), 0u) << journal[0];
            journal.erase(journal.begin());
        }
        return journal;
    }

    CFont m_Font;
};

const Journal kTextPass = {"material", "settings 7 s0 a0 c1", "texture 0 glyph0", "stream 0 +0",
                           "draw 0 6", "texture 0 glyph1",    "stream 0 +0",      "draw 18 4"};

Journal Concat(std::initializer_list<Journal> parts)
{
    Journal all;
    for (const Journal& part : parts)
    {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

} // namespace

TEST_F(RenderSystemText, PlainTextDrawsPageByPageInTheTwoDMode)
{
    ASSERT_TRUE(Text(0, 0));
    EXPECT_EQ(Drawing(), Concat({{"declaration XYZTex1"}, kTextPass}));
    EXPECT_THAT(System().m_Levels2D, ElementsAre(1, 1));
    EXPECT_EQ(System().m_i2DLevel, 0);
    EXPECT_FLOAT_EQ(System().m_Materials.back().diffuse.r, 1.0f);
}

TEST_F(RenderSystemText, ShadowPassIsDrawnOffsetByOnePixelFirst)
{
    ASSERT_TRUE(Text(0, 1));
    const Journal shadow = {"settings 9 s0 a0 c1", "material",    "texture 0 glyph0", "stream 0 +0", "draw 0 6",
                            "texture 0 glyph1",    "stream 0 +0", "draw 18 4"};
    EXPECT_EQ(Drawing(), Concat({{"declaration XYZTex1"}, shadow, kTextPass}));
    ASSERT_EQ(System().m_Worlds.size(), 4u);
    EXPECT_FLOAT_EQ(System().m_Worlds[0].m[3][0], 101.0f);
    EXPECT_FLOAT_EQ(System().m_Worlds[0].m[3][1], 51.0f);
    EXPECT_FLOAT_EQ(System().m_Worlds[2].m[3][0], 100.0f);
    EXPECT_FLOAT_EQ(System().m_Worlds[2].m[3][1], 50.0f);
    EXPECT_FLOAT_EQ(System().m_Materials[0].diffuse.r, 0.0f);
}

TEST_F(RenderSystemText, EffectPassUsesOnlyThePagesWithAnEffectTexture)
{
    ASSERT_TRUE(Text(0, 2));
    EXPECT_EQ(Drawing(), Concat({{"declaration XYZTex1", "material", "settings 8 s0 a0 c1", "texture 0 effect1",
                                  "stream 0 +0", "draw 18 4"},
                                 kTextPass}));
}

TEST_F(RenderSystemText, ThreeDTextLiesBelowItsShadowAndIsLiftedByItsDepth)
{
    System().Begin2DDraw(false);
    ASSERT_TRUE(Text(1, 1));
    EXPECT_EQ(System().m_i2DLevel, 0);
    ASSERT_EQ(System().m_Worlds.size(), 4u);
    // The shadow: one unit right and one unit down the XZ plane.
    EXPECT_FLOAT_EQ(System().m_Worlds[0].m[3][0], 101.0f);
    EXPECT_FLOAT_EQ(System().m_Worlds[0].m[3][1], 50.0f);
    EXPECT_FLOAT_EQ(System().m_Worlds[0].m[3][2], 9.0f);
    // The text: lifted by 0.001 for each of the five glyphs.
    EXPECT_FLOAT_EQ(System().m_Worlds[2].m[3][0], 100.0f);
    EXPECT_FLOAT_EQ(System().m_Worlds[2].m[3][1], 50.005f);
    EXPECT_FLOAT_EQ(System().m_Worlds[2].m[3][2], 10.0f);
    EXPECT_FLOAT_EQ(System().m_mWorld.m[3][1], 50.0f);
    EXPECT_THAT(System().m_Levels2D, ElementsAre(0, 0, 0, 0));
}

TEST_F(RenderSystemText, AlphaBelowOneReplacesTheAlphaOfBothColours)
{
    const struct
    {
        float alpha;
        const char* colours;
    } cases[] = {{0.5f, "color 7F112233 effect 0 7F445566"},
                 {1.2f, "color FF112233 effect 0 FF445566"},
                 {-1.0f, "color 00112233 effect 0 00445566"}};
    for (const auto& c : cases)
    {
        Take();
        Text(0, 0, c.alpha);
        EXPECT_THAT(Take()[0], HasSubstr(c.colours)) << c.alpha;
    }
}

TEST_F(RenderSystemText, TheFiveFormsOfRenderText)
{
    qormath::Rect2<float> rect;
    rect.left = 1.0f;
    rect.top = 2.0f;
    rect.right = 3.0f;
    rect.bottom = 4.0f;
    qormath::Rect2<float> clip;
    clip.left = 5.0f;
    clip.right = 6.0f;
    struct Case
    {
        std::function<bool()> call;
        const char* layout;
    };
    auto& s = System();
    const Case cases[] = {
        {[&] { return s.RenderText(m_Font, 0, 1, 10.0f, 20.0f, L"Hi", 0xFFu, 1, 0xEEu, 1.0f); },
         "layout rt0 ct1 10,20-1010,820 clip0 10,1010 color 000000FF effect 1 000000EE f0"},
        {[&] { return s.RenderText(m_Font, 0, 0, rect, L"Hi", clip, 0xFFu, 4, 1.0f); },
         "layout rt0 ct0 1,2-3,4 clip1 5,6 color 000000FF effect 0 00000000 f4"},
        {[&] { return s.RenderText(m_Font, 0, 0, rect, L"Hi", clip, 0xFFu, 2, 0xEEu, 4, 1.0f); },
         "layout rt0 ct0 1,2-3,4 clip1 5,6 color 000000FF effect 2 000000EE f4"},
        {[&] { return s.RenderText(m_Font, 1, 2, rect, L"Hi", true, 0xFFu, 4, 1.0f); },
         "layout rt1 ct2 1,2-3,4 clip1 1,3 color 000000FF effect 0 00000000 f4"},
        {[&] { return s.RenderText(m_Font, 1, 2, rect, L"Hi", false, 0xFFu, 1, 0xEEu, 4, 1.0f); },
         "layout rt1 ct2 1,2-3,4 clip0 1,3 color 000000FF effect 1 000000EE f4"},
    };
    for (const Case& c : cases)
    {
        Take();
        EXPECT_TRUE(c.call());
        EXPECT_EQ(Take()[0], c.layout);
    }
}

TEST_F(RenderSystemText, TextFailures)
{
    // No glyphs laid out: nothing to draw.
    Fonts().m_Layout.iGlyphs = 0;
    EXPECT_TRUE(Text(0, 0));
    EXPECT_EQ(Take().size(), 1u);
    Fonts().m_Layout.iGlyphs = 5;

    {
        Fonts().m_Layout.bOk = false;
        LogCapture log;
        EXPECT_FALSE(Text(0, 0));
        EXPECT_THAT(log.Text(), HasSubstr("Draw text for font manager"));
        Fonts().m_Layout.bOk = true;
    }
    {
        CFont unbound;
        LogCapture log;
        EXPECT_FALSE(System().RenderText(unbound, 0, 0, 0.0f, 0.0f, L"x", 0, 0, 0, 1.0f));
        EXPECT_THAT(log.Text(), HasSubstr("Null memory"));
    }
    {
        System().Textures()->m_bFailBind = true;
        LogCapture log;
        Take();
        EXPECT_FALSE(Text(0, 0));
        EXPECT_THAT(log.Text(), HasSubstr("Bind texture font"));
        // The first failing page ends the call.
        EXPECT_EQ(Drawing(), (Journal{"declaration XYZTex1", "material", "settings 7 s0 a0 c1", "texture 0 glyph0"}));
        System().Textures()->m_bFailBind = false;
    }
    {
        m_Font.m_iRenderSettingsID = 99;
        LogCapture log;
        EXPECT_FALSE(Text(0, 0));
        EXPECT_THAT(log.Text(), HasSubstr("Bind font render setings"));
    }
}

TEST_F(RenderSystemText, GlyphOutlinesAreDrawnFirstWhileTheyExist)
{
    m_Font.m_pVertexBufferRect = std::make_shared<CVertexBuffer>();
    ASSERT_TRUE(System().CreateVertexBuffer(16 * 72, 12, QOR_USAGE_REWRITTEN, 2, nullptr, *m_Font.m_pVertexBufferRect));
    Take();
    ASSERT_TRUE(Text(0, 0));
    EXPECT_EQ(Drawing(), Concat({{"material", "settings 0 s0 a0 c1", "declaration XYZ", "stream 0 +0", "draw 0 10",
                                  "declaration XYZTex1"},
                                 kTextPass}));
    EXPECT_FLOAT_EQ(System().m_Materials[0].diffuse.a, 0.4f);
}

TEST_F(RenderSystemText, ASingleGlyphIsDrawnFromItsPageAtItsOffset)
{
    ASSERT_TRUE(Symbol(4, 0, 0));
    EXPECT_EQ(Drawing(), (Journal{"declaration XYZTex1", "material", "settings 7 s0 a0 c1", "texture 0 glyph1",
                                  "stream 0 +480", "draw 0 2"}));
    EXPECT_EQ(System().m_i2DLevel, 0);

    // An index at the text's length draws nothing and lays nothing out.
    EXPECT_FALSE(Symbol(5, 0, 0));
    EXPECT_FALSE(Symbol(-1, 0, 0));
    EXPECT_TRUE(Take().empty());
}

TEST_F(RenderSystemText, AShadowedGlyphIsOffsetAndTheWorldComesBack)
{
    ASSERT_TRUE(Symbol(1, 0, 1));
    EXPECT_EQ(Drawing(), (Journal{"declaration XYZTex1", "settings 9 s0 a0 c1", "material", "texture 0 glyph0",
                                  "stream 0 +120", "draw 0 2", "material", "settings 7 s0 a0 c1", "texture 0 glyph0",
                                  "stream 0 +120", "draw 0 2"}));
    ASSERT_EQ(System().m_Worlds.size(), 2u);
    EXPECT_FLOAT_EQ(System().m_Worlds[0].m[3][0], 101.0f);
    EXPECT_FLOAT_EQ(System().m_Worlds[0].m[3][1], 51.0f);
    EXPECT_FLOAT_EQ(System().m_mWorld.m[3][0], 100.0f);
    EXPECT_FLOAT_EQ(System().m_mWorld.m[3][1], 50.0f);

    // In 3D the shadow glyph moves down both y and z.
    System().m_Worlds.clear();
    ASSERT_TRUE(Symbol(1, 1, 1));
    EXPECT_FLOAT_EQ(System().m_Worlds[0].m[3][1], 49.0f);
    EXPECT_FLOAT_EQ(System().m_Worlds[0].m[3][2], 9.0f);
}

TEST_F(RenderSystemText, AnEffectGlyphNeedsAnEffectTextureOnItsPage)
{
    ASSERT_TRUE(Symbol(0, 0, 2));
    EXPECT_EQ(Drawing(), (Journal{"declaration XYZTex1", "material", "settings 8 s0 a0 c1", "material",
                                  "settings 7 s0 a0 c1", "texture 0 glyph0", "stream 0 +0", "draw 0 2"}));
    ASSERT_TRUE(Symbol(3, 0, 2));
    EXPECT_EQ(Drawing(), (Journal{"declaration XYZTex1", "material", "settings 8 s0 a0 c1", "texture 0 effect1",
                                  "stream 0 +360", "draw 0 2", "material", "settings 7 s0 a0 c1", "texture 0 glyph1",
                                  "stream 0 +360", "draw 0 2"}));
}
