// The frame-animated model's drawing: every style on a plain and a blending entry (the render system's blend serves
// the plain draw only), the shadow's offset and restored matrix, blending on the processor, picking by rectangle in
// x and z, and the settings per animation.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AnimationTestSupport.h"

using namespace qorgame;

namespace
{

class ModelAnimationDraw : public animtest::AnimationTest
{
};

class CTestModel : public CModelAnimation3D
{
public:
    const Mat4f& Drawing() const { return m_matTempWorld; }
};

const SRGBColor kRed(1.0f, 0.0f, 0.0f, 1.0f);

TEST_F(ModelAnimationDraw, StylesOnPlainAndBlendingEntries)
{
    using Draw = std::function<void(CModelAnimation3D&)>;
    const struct Style
    {
        const char* what;
        Draw draw;
        const char* drawn; // the style's journal line
    } styles[] = {
        {"render", [](auto& m) { m.Render(); }, "mesh full"},
        {"overlay", [](auto& m) { m.RenderAsOverlay(0.5f); }, "overlay 0.5"},
        {"overlay colour", [](auto& m) { m.RenderAsOverlay(0.5f, kRed); }, "overlay 0.5(1,0,0,1)"},
        {"overlay Z", [](auto& m) { m.RenderAsOverlayZ(0.5f); }, "overlayZ 0.5"},
        {"overlay Z colour", [](auto& m) { m.RenderAsOverlayZ(0.5f, kRed); }, "overlayZ 0.5(1,0,0,1)"},
        {"colour", [](auto& m) { m.RenderColor(kRed); }, "color (1,0,0,1)"},
        {"colour alpha", [](auto& m) { m.RenderColor(0.5f, kRed); }, "color 0.5(1,0,0,1)"},
        {"truncate texture", [](auto& m) { m.RenderTruncateTexture(); }, "truncTexture"},
        {"truncate diffuse", [](auto& m) { m.RenderTruncateDiffuse(); }, "truncDiffuse"},
    };
    const struct Kind
    {
        const char* what;
        bool blend;
        bool blendSucceeds;
    } kinds[] = {{"plain", false, true}, {"blend", true, true}, {"blend fails", true, false}};
    for (const Kind& kind : kinds)
    {
        for (const Style& style : styles)
        {
            SCOPED_TRACE(std::string(kind.what) + " " + style.what);
            CModelAnimation3D model;
            LoadAll(model);
            model.SetPosition3D(Vec3f(3, 4, 5));
            Blender().blendSucceeds = kind.blendSucceeds;
            if (kind.blend)
            {
                model.PlayBlend(L"morph", true, false, 0.0f);
            }
            else
            {
                model.Play(L"morph", true, false, 0.0f);
            }
            model.Update(0.025f, nullptr);
            Blender().Take();
            style.draw(model);
            std::string expected = "world 3 4 5; ";
            const bool plain = std::string(style.drawn) == "mesh full";
            if (kind.blend && plain)
            {
                expected += "blend 0.25";
                expected += kind.blendSucceeds ? "" : "; mesh full";
            }
            else
            {
                expected += style.drawn;
            }
            EXPECT_EQ(Blender().Take(), expected);
        }
    }
}

TEST_F(ModelAnimationDraw, WhatIsDrawnWhen)
{
    CModelAnimation3D model;
    LoadAll(model);
    model.Render();
    EXPECT_EQ(Blender().Take(), "") << "empty queue";
    model.Play(L"two", true, false, 0.0f);
    model.SetVisible(false);
    model.Render();
    model.RenderShadow(1.0f, 2.0f, 0.5f);
    EXPECT_EQ(Blender().Take(), "") << "invisible";
    model.SetVisible(true);
    model.Update(1.0f, nullptr);
    ASSERT_EQ(model.IsState(), E_SA_STOP);
    model.Render();
    EXPECT_EQ(Blender().Take(), "world 0 0 0; mesh full") << "a stopped object shows its last frame";
    model.SetRender2D(true);
    model.Render();
    EXPECT_EQ(Blender().Take(), "world2D 0 0 0; mesh full");
    model.Clear();
    model.Render();
    EXPECT_EQ(Blender().Take(), "") << "after Clear";
}

TEST_F(ModelAnimationDraw, ShadowMovesTheDrawAndRestoresTheMatrix)
{
    CTestModel model;
    LoadAll(model);
    model.SetPosition3D(Vec3f(10, 20, 30));
    model.Play(L"three", true, false, 0.0f);
    const Mat4f before = model.Drawing();
    Blender().Take();
    model.RenderShadow(1.0f, 2.0f, 0.5f);
    model.RenderShadow(-1.0f, 0.0f, 0.25f, kRed);
    model.Render();
    EXPECT_EQ(Blender().Take(), "world 11 19.75 32; shadow 0.5(0,0,0,1); world 9 19.75 30; shadow 0.25(1,0,0,1); "
                                "world 10 20 30; mesh full");
    EXPECT_TRUE(objtest::MatNear(model.Drawing(), before, 0.0f));
    model.SetVisible(false);
    model.RenderShadow(1.0f, 2.0f, 0.5f);
    EXPECT_TRUE(objtest::MatNear(model.Drawing(), before, 0.0f));
}

TEST_F(ModelAnimationDraw, BlendingOnTheProcessorAtAQuarter)
{
    Blender().hardware = false;
    CModelAnimation3D model;
    LoadAll(model);
    model.PlayBlend(L"morph", true, false, 0.0f);
    model.Update(0.025f, nullptr);
    ASSERT_EQ(model.GetPlayList().front().iNextCadr, 1);
    qorcore::CMesh target(model.GetPlayList().front().meshBlend);
    ASSERT_FALSE(target.IsEmpty());
    EXPECT_EQ(model.GetTypeSmooth(L"morph"), 4u) << "blending frames are smoothed";

    const auto vertices = [](qorcore::CMesh& mesh)
    {
        qorcore::CSubMesh sub;
        std::vector<float> values;
        if (!mesh.GetSubMesh(0, sub) || sub.m_listVertexBuffer.empty())
        {
            return values;
        }
        void* data = nullptr;
        if (sub.m_listVertexBuffer[0].Lock(&data, 0) && data != nullptr)
        {
            const auto* floats = static_cast<const float*>(data);
            values.assign(floats, floats + 18);
        }
        sub.m_listVertexBuffer[0].Unlock();
        return values;
    };
    // A quarter of the way from (0,0,0), (1,0,0), (0,0,1) with normal (0,1,0) to the frame moved by (4, 8, 12)
    // with normal (0,-1,0).
    const std::vector<float> expected = {1, 2, 3, 0, 0.5f, 0, 2, 2, 3, 0, 0.5f, 0, 1, 2, 4, 0, 0.5f, 0};
    const std::vector<float> blended = vertices(target);
    ASSERT_EQ(blended.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(blended[i], expected[i], 1e-5f) << i;
    }
    // The shared frames are untouched.
    SInfoAnimModel* record = nullptr;
    ASSERT_TRUE(CGlobalModelAnimationManagerGetInstance()->GetAnimation(L"morph", &record, kLoadFlags));
    const std::vector<float> first = vertices(record->listCadr[0].mesh);
    ASSERT_EQ(first.size(), expected.size());
    EXPECT_EQ(first[0], 0.0f);
    EXPECT_EQ(first[4], 1.0f);
    CGlobalModelAnimationManagerGetInstance()->DeleteAnimation(&record, 0);

    // The blend target follows the object's alpha; with the render system unable to blend, the target is drawn.
    model.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(target.GetAlphaAll(), 1.0f) << "a handle's alpha is its own";
    qorcore::CMesh current(model.GetPlayList().front().meshBlend);
    EXPECT_FLOAT_EQ(current.GetAlphaAll(), 0.5f);
    Blender().Take();
    model.RenderAsOverlay(0.5f);
    EXPECT_EQ(Blender().Take(), "world 0 0 0; overlay 0.5");
}

TEST_F(ModelAnimationDraw, InRectUsesTheZExtent)
{
    const auto rect = [](float left, float top, float right, float bottom)
    {
        qormath::Rect2<float> r;
        r.left = left, r.top = top, r.right = right, r.bottom = bottom;
        return r;
    };
    const struct Case
    {
        const char* what;
        qormath::Rect2<float> rect;
        bool hit;
    } cases[] = {
        // The box spans x 0 to 1, y 0 to 5, z 1 to 2.
        {"meets in x and z", rect(-1, 1.5f, 0.5f, 0), true},
        {"rectangle inside the box", rect(0.2f, 1.8f, 0.4f, 1.2f), true},
        {"touching edges", rect(1, 3, 2, 2), true},
        {"inside the y span only", rect(-1, 4, 0.5f, 3), false},
        {"beside in x", rect(1.5f, 2, 3, 0), false},
    };
    CModelAnimation3D model;
    LoadAll(model);
    EXPECT_FALSE(model.InRect(rect(-10, 10, 10, -10))) << "empty queue";
    model.Play(L"tall", true, false, 0.0f);
    for (const Case& c : cases)
    {
        EXPECT_EQ(model.InRect(c.rect), c.hit) << c.what;
    }
    model.SetPosition3D(Vec3f(0, 0, 10));
    EXPECT_FALSE(model.InRect(rect(-1, 1.5f, 0.5f, 0))) << "the box moves with the object";
    EXPECT_TRUE(model.InRect(rect(-1, 11.5f, 0.5f, 10)));
    model.SetVisible(false);
    EXPECT_FALSE(model.InRect(rect(-10, 100, 10, -100)));
    const qormath::AABBox3<float> box = model.GetAABBox(L"tall", 1);
    EXPECT_TRUE(objtest::VecNear(box.vMin, Vec3f(0, 0, 11)));
    EXPECT_TRUE(objtest::VecNear(box.vMax, Vec3f(1, 5, 12)));
    EXPECT_TRUE(objtest::VecNear(model.GetAABBox(L"tall", 0).vMax, Vec3f(1, 5, 2)));
}

TEST_F(ModelAnimationDraw, SettingsPerAnimation)
{
    CModelAnimation3D model;
    LoadAll(model);
    model.SetAlpha(L"three", 0.5f);
    EXPECT_FLOAT_EQ(model.GetAlpha(L"three"), 1.0f) << "the material's alpha, not the handle's";
    model.SetRender2D(true);
    EXPECT_EQ(model.GetTypeSmooth(L"three"), 0u);
    EXPECT_EQ(model.GetTypeSmooth(L"morph"), 0u);
    model.SetTypeSmooth(L"morph", 1);
    EXPECT_EQ(model.GetTypeSmooth(L"morph"), 1u);
    EXPECT_EQ(model.GetTypeSmooth(L"three"), 0u);
    model.SetTextureClamp(L"three", false);
    EXPECT_FALSE(model.GetTextureClamp(L"three"));
    model.SetAllTextureClamp(true);
    EXPECT_TRUE(model.GetTextureClamp(L"three"));
    model.SetRenderSettings(L"three", 5);
    EXPECT_EQ(model.GetRenderSettings(L"three"), 5);

    // Names not loaded, and an animation without frames, answer the defaults.
    for (const wchar_t* name : {L"nothing", L"none"})
    {
        EXPECT_FLOAT_EQ(model.GetAlpha(name), 1.0f);
        EXPECT_EQ(model.GetRenderSettings(name), -1);
        EXPECT_EQ(model.GetTypeSmooth(name), 1u);
        EXPECT_FALSE(model.GetTextureClamp(name));
        EXPECT_TRUE(objtest::MatNear(model.GetTransformFirstMesh(name), IdentityMatrix()));
        EXPECT_TRUE(objtest::VecNear(model.GetAABBox(name, 1).vMax, Vec3f()));
    }
    EXPECT_FLOAT_EQ(model.GetAlpha(), 1.0f) << "empty queue";
    EXPECT_TRUE(model.Load(0x10000));
    EXPECT_TRUE(model.UnLoad(0x10000));
}

} // namespace
