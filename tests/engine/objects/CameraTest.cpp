// The camera: its start state, the change flags that defer rebuilding to Update, the projection matrices, the
// conversions between screen pixels and world points, and its matrices reaching the draw chain of the render
// system over the recording GPU layer.

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "ObjectsTestSupport.h"
#include "objects/Camera.h"
#include "render/VertexBuffer.h"

using namespace qorgame;
using objtest::MatNear;
using objtest::Rows;
using objtest::VecNear;
using Vec2f = qormath::Vec2<float>;

namespace
{

class CTestCamera : public CCamera
{
public:
    float& FovX() { return m_fFovX; }
};

::testing::AssertionResult ScreenNear(const Vec2f& actual, const Vec2f& expected, float tolerance = 1e-2f)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                         << expected.y << ")";
}

Mat4f Identity()
{
    Mat4f m;
    m.Identity();
    return m;
}

TEST(Camera, StartsOrthographicAndRebuildsOnlyAtUpdate)
{
    CTestCamera camera;
    EXPECT_EQ(camera.GetProjectionType(), EPT_ORTHOGRAPHIC);
    EXPECT_EQ(camera.GetOrientationScreen(), 1u);
    EXPECT_FLOAT_EQ(camera.GetNearDist(), 1.0f);
    EXPECT_FLOAT_EQ(camera.GetFarDist(), 100.0f);
    EXPECT_FLOAT_EQ(camera.GetFovX(), 0.0f);
    EXPECT_FLOAT_EQ(camera.GetWideKoefX(), 1.0f);
    EXPECT_TRUE(camera.GetVisible());

    // Set up but not updated: still the identities.
    const Vec3f position(0, 100, 0), direction(0, -1, 0), up(0, 0, 1);
    camera.SetProjectionType(EPT_ORTHOGRAPHIC);
    camera.SetFovX(200);
    camera.SetFovY(100);
    camera.SetNearDist(1);
    camera.SetFarDist(11);
    camera.SetPosition(&position);
    camera.SetDirection(&direction, &up);
    EXPECT_TRUE(MatNear(*camera.GetViewMatrix(), Identity()));
    EXPECT_TRUE(MatNear(*camera.GetProjectionMatrix(true), Identity()));
    EXPECT_EQ(camera.Update(0.016f, nullptr), 0);
    EXPECT_TRUE(MatNear(*camera.GetViewMatrix(), Rows({1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {0, 0, 100})));
    EXPECT_FLOAT_EQ(camera.GetProjectionMatrix(true)->m[0][0], 0.01f);
    EXPECT_TRUE(VecNear(camera.GetRight(), Vec3f(1, 0, 0))) << "right never follows the direction";

    // A stored value written behind the camera's back shows only once a setter marks the projection changed;
    // the same screen orientation again marks nothing.
    camera.FovX() = 400;
    camera.SetOrientationScreen(1);
    camera.Update(0, nullptr);
    EXPECT_FLOAT_EQ(camera.GetProjectionMatrix(true)->m[0][0], 0.01f);
    camera.SetOrientationScreen(2);
    camera.Update(0, nullptr);
    EXPECT_EQ(camera.GetOrientationScreen(), 2u);
    EXPECT_FLOAT_EQ(camera.GetProjectionMatrix(true)->m[0][0], 0.005f);

    // A null direction changes only the up vector; a null position nothing.
    const Vec3f newUp(1, 0, 0);
    camera.SetDirection(nullptr, &newUp);
    camera.SetPosition(nullptr);
    EXPECT_TRUE(VecNear(camera.GetDirection(), direction));
    EXPECT_TRUE(VecNear(camera.GetUp(), newUp));
    EXPECT_TRUE(VecNear(camera.GetPosition(), position));
}

TEST(Camera, ProjectionMatrices)
{
    // Area 200 x 100, near 1, far 11, wide coefficients x 2 and y 4: the x scale takes the y coefficient.
    const struct Case
    {
        const char* what;
        EProjectionType type;
        Mat4f wide, noWide;
    } cases[] = {
        {"orthographic", EPT_ORTHOGRAPHIC, Rows({0.0025f, 0, 0}, {0, 0.01f, 0}, {0, 0, 0.1f}, {0, 0, -0.1f}),
         Rows({0.01f, 0, 0}, {0, 0.02f, 0}, {0, 0, 0.1f}, {0, 0, -0.1f})},
        {"perspective", EPT_PERSPECTIVE, Rows({0.0025f, 0, 0}, {0, 0.01f, 0}, {0, 0, 1.1f}, {0, 0, -1.1f}),
         Rows({0.01f, 0, 0}, {0, 0.02f, 0}, {0, 0, 1.1f}, {0, 0, -1.1f})},
    };
    for (Case c : cases)
    {
        if (c.type == EPT_PERSPECTIVE)
        {
            // Depth goes to w, and nothing of w stays in row 3.
            for (Mat4f* m : {&c.wide, &c.noWide})
            {
                m->m[2][3] = 1.0f;
                m->m[3][3] = 0.0f;
            }
        }
        CCamera camera;
        camera.SetProjectionType(c.type);
        camera.SetFovX(200);
        camera.SetFovY(100);
        camera.SetNearDist(1);
        camera.SetFarDist(11);
        camera.SetWideKoef(2, 4);
        camera.Update(0, nullptr);
        EXPECT_TRUE(MatNear(*camera.GetProjectionMatrix(true), c.wide, 1e-6f)) << c.what;
        EXPECT_TRUE(MatNear(*camera.GetProjectionMatrix(false), c.noWide, 1e-6f)) << c.what;

        // Another type leaves both as they are.
        camera.SetProjectionType(static_cast<EProjectionType>(7));
        camera.SetFovX(50);
        camera.Update(0, nullptr);
        EXPECT_TRUE(MatNear(*camera.GetProjectionMatrix(true), c.wide, 1e-6f)) << c.what;
    }
}

TEST(Camera, DirectionAlongUpGivesNoNaN)
{
    CCamera camera;
    const Vec3f direction(0, 1, 0), up(0, 2, 0);
    camera.SetDirection(&direction, &up);
    camera.Update(0, nullptr);
    EXPECT_TRUE(objtest::Finite(*camera.GetViewMatrix())) << objtest::Show(*camera.GetViewMatrix());
}

TEST(Camera, CopiesTakeEveryFieldAndLoadReadsNothing)
{
    CCamera source;
    source.SetName(L"main");
    const Vec3f position(1, 2, 3);
    source.SetPosition(&position);
    source.SetFovX(20);
    source.SetFovY(10);
    source.SetProjectionType(EPT_PERSPECTIVE);
    CCamera copy(source);
    CCamera assigned;
    assigned = source;
    source.Update(0, nullptr);
    for (CCamera* c : {&copy, &assigned})
    {
        EXPECT_STREQ(c->GetName(), L"main");
        // The change flags came along, so the copy's first update builds the same matrices.
        c->Update(0, nullptr);
        EXPECT_TRUE(MatNear(*c->GetViewMatrix(), *source.GetViewMatrix()));
        EXPECT_TRUE(MatNear(*c->GetProjectionMatrix(true), *source.GetProjectionMatrix(true)));
    }

    TiXmlDocument document;
    document.Parse("<Camera Name=\"other\" Visible=\"false\"/>");
    CCamera loaded;
    EXPECT_TRUE(loaded.Load(document.RootElement(), 0u));
    EXPECT_STREQ(loaded.GetName(), L"");
    EXPECT_TRUE(loaded.GetVisible());
    EXPECT_TRUE(loaded.Load(document.RootElement(), L"", 0u));
    EXPECT_STREQ(loaded.GetName(), L"other");
    EXPECT_FALSE(loaded.GetVisible());
}

// The render system of the support header: a 1500 x 900 display, orthographic area 1000 x 750.
class CameraScreen : public objtest::RenderSystemTest
{
protected:
    // Above the scene, looking down, z up the screen.
    void LookDown(CCamera& camera, float wideX, float wideY)
    {
        const Vec3f position(0, 100, 0), direction(0, -1, 0), up(0, 0, 1);
        camera.SetProjectionType(EPT_ORTHOGRAPHIC);
        camera.SetFovX(kOrthoX);
        camera.SetFovY(kOrthoY);
        camera.SetNearDist(1);
        camera.SetFarDist(1000);
        camera.SetWideKoef(wideX, wideY);
        camera.SetPosition(&position);
        camera.SetDirection(&direction, &up);
        camera.Update(0, nullptr);
    }
};

TEST_F(CameraScreen, WorldToScreenAndBack)
{
    CCamera camera;
    LookDown(camera, 1, 1);
    EXPECT_TRUE(MatNear(*camera.GetViewMatrix(), Rows({1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {0, 0, 100})));
    EXPECT_TRUE(ScreenNear(camera.WorldToScreen(Vec3f(0, 0, 0), false), Vec2f(750, 450)));
    EXPECT_LT(camera.WorldToScreen(Vec3f(0, 0, 10), false).y, 450.0f) << "greater z is higher on the screen";
    const Vec3f centre = camera.ScreenToWorld(Vec2f(750, 450), false);
    EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 0.0f, 1e-3f);

    // 1.5 pixels a unit across and 1.2 down; every screen point comes back.
    EXPECT_TRUE(ScreenNear(camera.WorldToScreen(Vec3f(100, 0, 50), false), Vec2f(900, 390)));
    const Vec2f points[] = {{0, 0}, {1500, 900}, {123.5f, 876.25f}, {750, 10}};
    for (const Vec2f& p : points)
    {
        for (bool noWide : {false, true})
        {
            EXPECT_TRUE(ScreenNear(camera.WorldToScreen(camera.ScreenToWorld(p, noWide), noWide), p))
                << p.x << ", " << p.y << " noWide " << noWide;
            EXPECT_TRUE(ScreenNear(camera.WorldToOrthoScreen(camera.OrthoScreenToWorld(p, noWide), noWide), p))
                << p.x << ", " << p.y << " noWide " << noWide;
        }
    }
}

TEST_F(CameraScreen, WideCoefficientsPairAsDocumented)
{
    CCamera camera;
    LookDown(camera, 1.25f, 2.0f);
    const Vec3f q(100, 0, 50);
    // The projection's x scale takes the y coefficient: 2 / (2 * 1000).
    EXPECT_TRUE(ScreenNear(camera.WorldToScreen(q, false), Vec2f(750 * 1.1f, 450 * (1 - 50 * 2 / (1.25f * 750)))));
    // The no-wide matrix is GetProjectionMatrix (false), reached by the conversions with true.
    const Mat4f& noWide = *camera.GetProjectionMatrix(false);
    EXPECT_FLOAT_EQ(noWide.m[0][0], 2.0f / kOrthoX);
    EXPECT_TRUE(ScreenNear(camera.WorldToScreen(q, true), Vec2f(900, 390)));
    EXPECT_TRUE(VecNear(camera.ScreenToWorld(Vec2f(900, 390), true), Vec3f(100, 99, 50), 1e-2f));
    // The orthographic conversions pair the other way: x with the x coefficient.
    EXPECT_TRUE(ScreenNear(camera.WorldToOrthoScreen(q, false), Vec2f(750 * 1.16f, 450 * (1 - 50 * 2 / 1500.0f))));
    EXPECT_TRUE(ScreenNear(camera.WorldToOrthoScreen(q, true), Vec2f(900, 390)));
    EXPECT_TRUE(ScreenNear(camera.WorldToOrthoScreen(500, 375, q, true), Vec2f(1050, 330)));
    const Vec3f back = camera.OrthoScreenToWorld(500, 375, Vec2f(1050, 330), true);
    EXPECT_NEAR(back.x, 100.0f, 1e-2f);
    EXPECT_NEAR(back.z, 50.0f, 1e-2f);
}

TEST_F(CameraScreen, MatricesReachTheDrawChain)
{
    ASSERT_TRUE(rs->LoadRenderSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true));
    qorcore::CVertexBuffer triangle;
    const float corners[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    ASSERT_TRUE(
        rs->CreateVertexBuffer(sizeof(corners), 12, QOR_USAGE_DEFAULT, qorcore::QOR_FVF_XYZ, corners, triangle));
    CCamera camera;
    LookDown(camera, 1.25f, 1.0f);
    ASSERT_TRUE(rs->SetTransform(qorcore::QOR_TS_VIEW, camera.GetViewMatrix()));
    ASSERT_TRUE(rs->SetTransform(qorcore::QOR_TS_PROJECTION, camera.GetProjectionMatrix(true)));
    rs->SetTransformIdentity(qorcore::QOR_TS_WORLD);
    ASSERT_TRUE(rs->BindRenderSettings(rs->GetRenderSettingsID(L"MT_RENDER_RECT"), 0, false, false, false));
    ASSERT_TRUE(rs->BindDeclaration(rs->GetDeclarationID(L"XYZ")));
    ASSERT_TRUE(rs->SetVertexBuffer(0, triangle, 0));
    ASSERT_TRUE(rs->DrawPrimitive(QOR_PT_TRIANGLELIST, 0, 1));

    // The shaders get view x projection, transposed.
    const Mat4f product = *camera.GetViewMatrix() * *camera.GetProjectionMatrix(true);
    const auto* buffer =
        dynamic_cast<qorplatform::CGpuBufferNull*>(rs->GetConstantBuffer(qorcore::kConstantBufferMulWorldProjView));
    ASSERT_NE(buffer, nullptr);
    ASSERT_GE(buffer->data.size(), 64u);
    Mat4f sent;
    std::memcpy(sent.Data(), buffer->data.data(), 64);
    Mat4f transposed;
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            transposed.m[i][j] = sent.m[j][i];
        }
    }
    EXPECT_TRUE(MatNear(transposed, product, 1e-6f));
    // What the GPU computes for a world point lands where WorldToScreen puts it.
    const Vec3f device = TransformPoint(Vec3f(100, 0, 50), transposed);
    EXPECT_TRUE(ScreenNear(Vec2f(kModeWidth * (device.x + 1) / 2, kModeHeight * (1 - device.y) / 2),
                           camera.WorldToScreen(Vec3f(100, 0, 50), false)));
    triangle.Release(1);
}

} // namespace
