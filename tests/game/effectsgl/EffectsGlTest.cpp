// Each effect type drawn on the offscreen GL context at two moments of its animation, read back at a few pixels
// with a tolerance; every frame is also saved as "effects_<type>_<moment>.png" in the working folder. The view
// puts x across and z up the screen, one unit a pixel, the origin in the middle of 32 x 32 pixels.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MeshWriter.h"
#include "effects/MaxAnim2.h"
#include "effects/ROLuchi.h"
#include "effects/ROMoveSpline.h"
#include "effects/ROPlavaet.h"
#include "effects/ROSimpleDerevo.h"
#include "effects/SimpleFrameAnim.h"
#include "gpu/GpuDevice.h"
#include "mesh/MeshManagedInfo.h"
#include "support/GlRenderSystem.h"
#include "support/GlTestWindow.h"
#include "support/PointModel.h"
#include "support/SolidTga.h"
#include "support/XmlText.h"

namespace
{

using qortest::SPixel;

const SPixel kBlack{0, 0, 0, 0};
const SPixel kRed{0, 0, 255, 0};
const SPixel kBlue{255, 0, 0, 0};

class EffectsGl : public qortest::GlRenderSystemTest
{
protected:
    static void SetUpTestSuite() { qortest::OpenHiddenWindow("Effects test", "effects", 32, 32, s_Window); }
    static void TearDownTestSuite() { qortest::CloseHiddenWindow("Effects test", s_Window); }

    void SetUp() override
    {
        GlRenderSystemTest::SetUp();
        ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/red.tga", qortest::SolidTga(4, 4, 0xFFFF0000u)));
        ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/blue.tga", qortest::SolidTga(4, 4, 0xFF0000FFu)));
        ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/white.tga", qortest::SolidTga(4, 4, 0xFFFFFFFFu)));
        ASSERT_TRUE(qormeshwriter::WriteMeshFileTo(
            dir / "game/fx.qorm", qormeshwriter::EMeshFormat::Model,
            {qortest::TexturedRectangle("m_square", -4, 4, -4, 4, "red.tga"), qortest::TexturedRectangle("m_blue", -4, 4, -4, 4, "blue.tga"),
             qortest::TexturedRectangle("m_bar", -10, 10, -2, 2, "red.tga"), qortest::TexturedRectangle("m_ray", -10, 10, -10, 10, "white.tga")}));
        ASSERT_TRUE(qormeshwriter::WriteMeshFileTo(dir / "game/fx.qorp", qormeshwriter::EMeshFormat::Points,
                                                   {qortest::PointModel("p_way", {{-8, 0, 0}, {8, 0, 0}})}));
        ASSERT_NO_FATAL_FAILURE(qortest::StartRenderSystem(rs, &s_Window, 32, 32));
        rs->SetColorClear(0xFF000000u);
    }

    template <class T> std::unique_ptr<T> LoadFx(const std::string& properties)
    {
        qortest::SXml xml(properties);
        auto effect = std::make_unique<T>();
        EXPECT_TRUE(effect->Load(xml.root, std::wstring(L"fx.qorm"),
                                 qorcore::MESH_LOAD_VERTEX | qorcore::MESH_LOAD_TEXTURE))
            << properties;
        return effect;
    }

    // One frame of the effect, read back and saved; the pixel at (x, z) of the view.
    std::function<SPixel(int, int)> Draw(qorgame::CBaseObject& effect, const std::string& png)
    {
        EXPECT_EQ(qortest::BeginTopDownFrame(rs, 32.0f), 1);
        effect.Render();
        EXPECT_EQ(rs->GetDevice()->GetLastMessage(), "") << png;
        EXPECT_TRUE(rs->EndRender());
        uint32_t width = 0;
        uint32_t height = 0;
        pixels = qortest::ReadBackAndSave(rs, png.c_str(), width, height);
        return [this, width](int x, int z)
        {
            if (pixels.empty())
            {
                return SPixel{1, 2, 3, 4};
            }
            SPixel p = pixels[static_cast<size_t>(16 - z) * width + static_cast<size_t>(16 + x)];
            p.a = 0;
            return p;
        };
    }

    static qorplatform::WindowHandle s_Window;
    std::vector<SPixel> pixels;
};

qorplatform::WindowHandle EffectsGl::s_Window = qorplatform::WindowHandle::None;

} // namespace

TEST_F(EffectsGl, KeyFrameAnimationMovesItsModel)
{
    std::unique_ptr<CMaxAnim2> anim = LoadFx<CMaxAnim2>(
        R"(<Properties NameModel="m_square"><Key Time="0" X="-8"/><Key Time="1" X="8"/></Properties>)");
    anim->GetModel()->SetRender2D(false);
    anim->Play(2, 0, true, true);
    auto first = Draw(*anim, "effects_maxanim2_1.png");
    EXPECT_TRUE(qortest::Near(first(-8, 0), kRed, 8));
    EXPECT_TRUE(qortest::Near(first(8, 0), kBlack, 8));
    anim->Update(1.0f, nullptr);
    auto second = Draw(*anim, "effects_maxanim2_2.png");
    EXPECT_TRUE(qortest::Near(second(-8, 0), kBlack, 8));
    EXPECT_TRUE(qortest::Near(second(8, 0), kRed, 8));
}

TEST_F(EffectsGl, FrameAnimationShowsItsFrames)
{
    std::unique_ptr<CSimpleFrameAnim> frames = LoadFx<CSimpleFrameAnim>(
        R"(<Properties><Frame NameModel="m_square"/><Frame NameModel="m_blue"/></Properties>)");
    for (int32_t i = 0; i < frames->GetFrameCount(); ++i)
    {
        frames->GetFrame(i)->SetRender2D(false);
    }
    frames->Play();
    auto first = Draw(*frames, "effects_frameanim_1.png");
    EXPECT_TRUE(qortest::Near(first(0, 0), kRed, 8));
    frames->Update(1.0f, nullptr);
    auto second = Draw(*frames, "effects_frameanim_2.png");
    EXPECT_TRUE(qortest::Near(second(0, 0), kBlue, 8));
    EXPECT_TRUE(qortest::Near(second(8, 8), kBlack, 8));
}

TEST_F(EffectsGl, BobFloatsItsModel)
{
    std::unique_ptr<CROPlavaet> bob = LoadFx<CROPlavaet>(
        R"(<Properties NameModel="m_square" AmplitudaX="8" AmplitudaZ="0" ChastotaX="1"/>)");
    bob->GetModel()->SetRender2D(false);
    bob->m_fPhaseX = 0.0f;
    bob->Update(0.0f, nullptr);
    auto first = Draw(*bob, "effects_plavaet_1.png");
    EXPECT_TRUE(qortest::Near(first(0, 0), kRed, 8));
    EXPECT_TRUE(qortest::Near(first(8, 0), kBlack, 8));
    // A quarter of a turn later the bob is at its full amplitude.
    bob->Update(1.5707964f, nullptr);
    auto second = Draw(*bob, "effects_plavaet_2.png");
    EXPECT_TRUE(qortest::Near(second(-2, 0), kBlack, 8));
    EXPECT_TRUE(qortest::Near(second(8, 0), kRed, 8));
}

TEST_F(EffectsGl, SwayTurnsItsModel)
{
    std::unique_ptr<CROSimpleDerevo> sway =
        LoadFx<CROSimpleDerevo>(R"(<Properties NameModel="m_bar" Amplituda="90" Chastota="1"/>)");
    sway->GetModel()->SetRender2D(false);
    sway->m_fPhase = 0.0f;
    auto first = Draw(*sway, "effects_kachanie_1.png");
    EXPECT_TRUE(qortest::Near(first(7, 0), kRed, 8));
    EXPECT_TRUE(qortest::Near(first(0, 7), kBlack, 8));
    // At the top of the sway the bar stands a quarter turned.
    sway->Update(1.5707964f, nullptr);
    auto second = Draw(*sway, "effects_kachanie_2.png");
    EXPECT_TRUE(qortest::Near(second(7, 0), kBlack, 8));
    EXPECT_TRUE(qortest::Near(second(0, 7), kRed, 8));
}

TEST_F(EffectsGl, RaysFadeInToTheirCurve)
{
    std::unique_ptr<CROLuchi> rays = LoadFx<CROLuchi>(
        R"(<Properties NameModel="m_ray" TimeMin="1" TimeMax="1" AlphaMin="0.5" AlphaMax="0.5" Overlay="0"/>)");
    rays->SetAlphaMaterial();
    // The curve starts from 0: nothing shows yet.
    auto first = Draw(*rays, "effects_luchi_1.png");
    EXPECT_TRUE(qortest::Near(first(0, 0), kBlack, 8));
    rays->Update(1.5f, nullptr);
    auto second = Draw(*rays, "effects_luchi_2.png");
    EXPECT_TRUE(qortest::Near(second(0, 0), SPixel{128, 128, 128, 0}, 8));
    EXPECT_TRUE(qortest::Near(second(13, 13), kBlack, 8));
}

TEST_F(EffectsGl, SplineCarriesItsModel)
{
    std::unique_ptr<CROMoveSpline> spline = LoadFx<CROMoveSpline>(
        R"(<Properties NameModel="m_square" NamePoints="p_way"><Move TimeMove="2"/></Properties>)");
    spline->GetModel()->SetRender2D(false);
    auto first = Draw(*spline, "effects_movespline_1.png");
    EXPECT_TRUE(qortest::Near(first(-8, 0), kRed, 8));
    EXPECT_TRUE(qortest::Near(first(8, 0), kBlack, 8));
    spline->Update(2.0f, nullptr);
    auto second = Draw(*spline, "effects_movespline_2.png");
    EXPECT_TRUE(qortest::Near(second(-8, 0), kBlack, 8));
    EXPECT_TRUE(qortest::Near(second(8, 0), kRed, 8));
}
