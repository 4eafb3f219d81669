// The start-up logos over the recording GPU layer: which pictures a folder gives, the fades on a scripted run of
// time steps, the click that skips, the quad at the picture's size, and the errors that leave the screen without
// logos.

#include <gtest/gtest.h>

#include <string>

#include "LoadProgressTestSupport.h"
#include "app/BaseLogoApp.h"
#include "app/LoadProgress.h"
#include "app/AppConfig.h"
#include "support/LogCapture.h"

namespace
{

class BaseLogoApp : public loadprogresstest::LoadProgressTest
{
protected:
    void SetUp() override
    {
        LoadProgressTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartRenderSystem());
        // Different sizes, so that each logo's quad shows which picture it is.
        WriteGameFile("DataUnpack/Logo/logo001.jpg", loadprogresstest::Picture(40, 20, true));
        WriteGameFile("DataUnpack/Logo/logo002.tga", loadprogresstest::Picture(20, 12, false));
        WriteGameFile("DataUnpack/Logo/logo004.jpg", loadprogresstest::Picture(8, 8, true));
    }
    // A left click seen by the mouse's next update.
    static void Click()
    {
        qorcore::SUpdatePointerInfo press{0, 10, 10, qorcore::kPointerPress};
        qorcore::CGlobalMouseGetInstance2()->OnPointer(&press);
        qorcore::CGlobalMouseGetInstance2()->Update();
    }
    // The button up again and seen so by two updates: no press is left to report.
    static void NoClick()
    {
        qorcore::SUpdatePointerInfo release{0, 10, 10, qorcore::kPointerRelease};
        qorcore::CGlobalMouseGetInstance2()->OnPointer(&release);
        qorcore::CGlobalMouseGetInstance2()->Update();
        qorcore::CGlobalMouseGetInstance2()->Update();
        ASSERT_FALSE(qorcore::CGlobalMouseGetInstance2()->IsButton(0, 1));
    }
};

} // namespace

TEST_F(BaseLogoApp, TheFolderGivesItsPicturesUpToTheFirstGap)
{
    CBaseLogoApp logos(0.5f, 2.0f, 0.5f, false);
    ASSERT_TRUE(logos.Load(L"DataUnpack/Logo"));
    ASSERT_EQ(logos.GetCountLogos(), 2u);
    EXPECT_FLOAT_EQ(logos.GetLogo(0).m_fWidth, 40.0f);
    EXPECT_FLOAT_EQ(logos.GetLogo(1).m_fWidth, 20.0f);

    // The quad lies in the interface plane at the picture's size; its far texture coordinates are where the picture
    // ends inside the texture that holds it.
    const SLogoTexture& first = logos.GetLogo(0);
    const float u = first.m_fMaxU;
    const float v = first.m_fMaxV;
    const float expected[4][9] = {{-20, 0, -10, 1, 1, 1, 1, 0, v},
                                  {20, 0, -10, 1, 1, 1, 1, u, v},
                                  {-20, 0, 10, 1, 1, 1, 1, 0, 0},
                                  {20, 0, 10, 1, 1, 1, 1, u, 0}};
    for (int i = 0; i < 4; ++i)
    {
        for (int f = 0; f < 9; ++f)
        {
            EXPECT_FLOAT_EQ(logos.GetVertices()[i * 9 + f], expected[i][f]) << "vertex " << i << " field " << f;
        }
    }
    EXPECT_GT(u, 0.0f);
    EXPECT_LE(u, 1.0f);
    EXPECT_FLOAT_EQ(u, 40.0f / static_cast<float>(const_cast<SLogoTexture&>(first).m_texture.GetWidth()));
    EXPECT_FLOAT_EQ(v, 20.0f / static_cast<float>(const_cast<SLogoTexture&>(first).m_texture.GetHeight()));

    // An empty folder loads and is done at once.
    CBaseLogoApp none(0.5f, 2.0f, 0.5f, false);
    ASSERT_TRUE(none.Load(L"DataUnpack/Empty"));
    EXPECT_EQ(none.GetCountLogos(), 0u);
    EXPECT_FALSE(none.Update(0.1f));
    EXPECT_FALSE(none.Render());
}

// A step that ends a phase counts whole in the next one too.
TEST_F(BaseLogoApp, EachLogoFadesInStaysAndFadesOut)
{
    const struct
    {
        float dt;
        int phase;
        float alpha;
        int index;
        bool result;
    } steps[] = {
        {0.25f, 1, 0.25f, 0, true},    // a quarter of the way in: (0.25 / 0.5)^2
        {0.2f, 1, 0.81f, 0, true},     // 0.45 s
        {0.1f, 0, 1.0f, 0, true},      // the fade-in ends; 0.1 s of hold already
        {1.85f, 0, 1.0f, 0, true},     // 1.95 s of hold
        {0.06f, -1, 0.9856f, 0, true}, // 2.01 s ends the hold; 0.06 s of fade-out
        {0.19f, -1, 0.75f, 0, true},   // 0.25 s of fade-out: 1 - (0.25 / 0.5)^2
        {0.3f, 1, 0.0f, 1, true},      // the next logo begins
        {0.5f, 0, 1.0f, 1, true},
        {2.0f, 1, 0.0f, 2, false}, // hold and fade-out end in one step: every logo is done
        {0.1f, 1, 0.0f, 2, false},
    };
    CBaseLogoApp logos(0.5f, 2.0f, 0.5f, false);
    ASSERT_TRUE(logos.Load(L"DataUnpack/Logo"));
    int step = 0;
    for (const auto& s : steps)
    {
        SCOPED_TRACE(step++);
        EXPECT_EQ(logos.Update(s.dt), s.result);
        EXPECT_EQ(logos.GetPhase(), s.phase);
        EXPECT_NEAR(logos.GetAlpha(), s.alpha, 1e-4);
        EXPECT_EQ(logos.GetIndex(), s.index);
        if (s.result)
        {
            for (int i = 0; i < 4; ++i)
            {
                EXPECT_NEAR(logos.GetVertices()[i * 9 + 6], s.alpha, 1e-4);
            }
        }
    }
    // The second logo's quad replaced the first's.
    EXPECT_FLOAT_EQ(logos.GetVertices()[0], -10.0f);
}

TEST_F(BaseLogoApp, AClickCutsTheFadeInShortOnlyWhenSkippingIsOn)
{
    for (bool skip : {true, false})
    {
        SCOPED_TRACE(skip ? "skip" : "no skip");
        CBaseLogoApp logos(0.5f, 2.0f, 0.5f, skip);
        ASSERT_TRUE(logos.Load(L"DataUnpack/Logo"));
        NoClick();
        ASSERT_TRUE(logos.Update(0.25f));
        Click();
        ASSERT_TRUE(logos.Update(0.0f));
        EXPECT_EQ(logos.GetPhase(), skip ? -1 : 1);
        EXPECT_FLOAT_EQ(logos.GetAlpha(), skip ? 1.0f : 0.25f);
    }
    // In the fade-out a click changes nothing.
    NoClick();
    CBaseLogoApp fading(0.5f, 0.1f, 0.5f, true);
    ASSERT_TRUE(fading.Load(L"DataUnpack/Logo"));
    ASSERT_TRUE(fading.Update(0.45f));
    ASSERT_TRUE(fading.Update(0.1f)); // the fade-in ends, the 0.1 s hold with it, 0.1 s of fade-out
    ASSERT_EQ(fading.GetPhase(), -1);
    ASSERT_NEAR(fading.GetAlpha(), 0.96f, 1e-4);
    Click();
    ASSERT_TRUE(fading.Update(0.25f));
    EXPECT_EQ(fading.GetPhase(), -1);
    // 0.35 s of fade-out, not a fade-out started again.
    EXPECT_NEAR(fading.GetAlpha(), 0.51f, 1e-4);
}

TEST_F(BaseLogoApp, WithoutItsDrawingMeansTheScreenGoesOnWithoutLogos)
{
    struct Case
    {
        const char* what;
        bool settings;
        const char* failing;
        const char* error;
    } cases[] = {
        {"no render settings", false, nullptr, "CBaseLogoApp. No find render setings MT_TEXTURE_ALPHA_LOGO"},
        {"no vertex buffer", true, "CreateBuffer", "CBaseLogoApp. Crezte vertex buffer."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        qorcore::GlobalRenderSystemDestroy();
        ASSERT_NO_FATAL_FAILURE(StartRenderSystem(c.settings));
        if (c.failing != nullptr)
        {
            gpu.journal->failing.insert(c.failing);
        }
        CBaseLogoApp logos(0.5f, 2.0f, 0.5f, false);
        qortest::LogCapture log;
        EXPECT_FALSE(logos.Load(L"DataUnpack/Logo"));
        const std::string text = log.Text();
        EXPECT_NE(text.find(c.error), std::string::npos) << text;
        gpu.journal->failing.clear();
    }

    // The loading screen drops a logo screen that failed, and keeps one that loaded.
    WriteGameFile("data/interface/windows/loadprogress.xml", "<LoadProgress/>");
    CAppConfig* config = CAppConfig::GetInstance();
    for (bool settings : {false, true})
    {
        qorcore::GlobalRenderSystemDestroy();
        ASSERT_NO_FATAL_FAILURE(StartRenderSystem(settings));
        CLoadProgress screen;
        ASSERT_TRUE(screen.Init(false, L"DataUnpack/Logo", config));
        EXPECT_EQ(screen.GetLogo() != nullptr, settings);
    }
    CAppConfig::ReleaseInstance();
}
