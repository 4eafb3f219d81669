#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "RenderSystemTestSupport.h"
#include "render/Light.h"

using namespace qorcore;
using rendertest::LogCapture;
using rstest::CFakeRenderSystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{

using Matrix = qormath::Mat4<float>;

Matrix Scaled(float s)
{
    Matrix m;
    m.Identity();
    m.m[0][0] = s;
    return m;
}

bool Same(const Matrix& a, const Matrix& b)
{
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            if (a.m[i][j] != b.m[i][j])
            {
                return false;
            }
        }
    }
    return true;
}

class RenderSystemState : public rstest::RenderSystemTest
{
protected:
    // Distinct scene matrices, so tests can tell them from the 2D ones.
    void SetScene()
    {
        const Matrix view = Scaled(7.0f);
        const Matrix projection = Scaled(9.0f);
        System().SetTransform(QOR_TS_VIEW, &view);
        System().SetTransform(QOR_TS_PROJECTION, &projection);
    }
    bool SceneCurrent() { return Same(System().m_mView, Scaled(7.0f)) && Same(System().m_mProjection, Scaled(9.0f)); }
    bool TwoDCurrent()
    {
        return Same(System().m_mView, System().m_mView2D) && Same(System().m_mProjection, System().m_mProjection2D);
    }
};

// A step of the 2D mode table: B begin, E end (F after a letter: with force), C clear, V set the view.
void Apply(CFakeRenderSystem& system, const std::string& steps)
{
    for (size_t i = 0; i < steps.size(); ++i)
    {
        const bool force = i + 1 < steps.size() && steps[i + 1] == 'F';
        switch (steps[i])
        {
            case 'B':
                system.Begin2DDraw(force);
                break;
            case 'E':
                system.End2DDraw(force);
                break;
            case 'C':
                system.Clear2DDraw();
                break;
            case 'V':
            {
                const Matrix view = Scaled(7.0f);
                system.SetTransform(QOR_TS_VIEW, &view);
                break;
            }
            default:
                break;
        }
    }
}

} // namespace

TEST_F(RenderSystemState, TwoDModeNestingAndTheViewInterplay)
{
    struct Case
    {
        const char* steps;
        int32_t level;
        bool twoD;
    };
    const Case cases[] = {
        {"B", 1, true},     {"BBE", 1, true}, // nested use keeps the 2D matrices
        {"BBEE", 0, false},                   // the outermost end restores the scene
        {"E", 0, false},                      // an end at level 0 stays at 0 and restores the scene
        {"BBEF", 1, false},                   // a forced end restores the scene while a level remains
        {"BBF", 2, true},                     // a forced begin applies the 2D matrices again
        {"BBC", 0, false},                    // clear drops every level
        {"BBV", 1, false},                    // setting the view ends one level by force before storing it
        {"BBVB", 2, false},                   // a following begin without force only raises the level
    };
    Start();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.steps);
        System().Clear2DDraw();
        SetScene();
        System().m_bViewChanged = false;
        System().m_bProjectionChanged = false;
        Apply(System(), c.steps);
        EXPECT_EQ(System().m_i2DLevel, c.level);
        EXPECT_EQ(TwoDCurrent(), c.twoD);
        EXPECT_EQ(SceneCurrent(), !c.twoD);
        // Every change of the current matrices marks both as changed.
        EXPECT_TRUE(System().m_bViewChanged);
        EXPECT_TRUE(System().m_bProjectionChanged);
    }
}

TEST_F(RenderSystemState, ReadingTheViewInTwoDModeGivesTheTwoDViewAndTheSceneStaysForLater)
{
    Start();
    SetScene();
    System().Begin2DDraw(false);
    Matrix read;
    ASSERT_TRUE(System().GetTransform(QOR_TS_VIEW, &read));
    EXPECT_TRUE(Same(read, System().m_mView2D));
    EXPECT_TRUE(Same(System().m_mSceneView, Scaled(7.0f)));
    System().End2DDraw(false);
    ASSERT_TRUE(System().GetTransform(QOR_TS_PROJECTION, &read));
    EXPECT_TRUE(Same(read, Scaled(9.0f)));
}

TEST_F(RenderSystemState, XZModeCountsApartAndEndingTheTwoDModeInsideItGoesBackToIt)
{
    Start();
    SetScene();
    System().Begin2DDraw3DXZ(false);
    System().Begin2DDraw3DXZ(false);
    EXPECT_EQ(System().m_iXZLevel, 2);
    auto xzCurrent = [&]()
    { return Same(System().m_mView, System().m_mViewXZ) && Same(System().m_mProjection, System().m_mProjectionXZ); };
    EXPECT_TRUE(xzCurrent());

    // A 2D text inside the interface's XZ pass: after it the XZ matrices are current again (not the scene's, where
    // the rest of the interface would land), also after a forced end (3D text), a clear or the no-wide mode.
    System().Begin2DDraw(false);
    EXPECT_TRUE(TwoDCurrent());
    System().End2DDraw(false);
    EXPECT_TRUE(xzCurrent());
    System().End2DDraw(true);
    EXPECT_TRUE(xzCurrent());
    System().Begin2DDraw(false);
    System().Clear2DDraw();
    EXPECT_TRUE(xzCurrent());
    System().Begin2DDrawNoWide();
    System().End2DDrawNoWide();
    EXPECT_TRUE(xzCurrent());
    EXPECT_EQ(System().m_iXZLevel, 2);
    // And the other way round: the XZ mode ending inside a 2D mode gives the 2D matrices back.
    System().Begin2DDraw(false);
    System().Begin2DDraw3DXZ(true);
    System().Clear2DDraw3DXZ();
    EXPECT_TRUE(TwoDCurrent());
    System().End2DDraw(false);
    EXPECT_TRUE(SceneCurrent());
    System().Begin2DDraw3DXZ(false);
    System().Begin2DDraw3DXZ(false);

    // A new projection ends the XZ mode by force, one level.
    const Matrix projection = Scaled(9.0f);
    System().SetTransform(QOR_TS_PROJECTION, &projection);
    EXPECT_EQ(System().m_iXZLevel, 1);
    System().Clear2DDraw3DXZ();
    EXPECT_EQ(System().m_iXZLevel, 0);
    EXPECT_TRUE(SceneCurrent());
}

TEST_F(RenderSystemState, NoWideModeLeavesTheTwoDModeAndCountsNothing)
{
    Start();
    SetScene();
    System().Begin2DDraw(false);
    System().Begin2DDrawNoWide();
    EXPECT_EQ(System().m_i2DLevel, 0);
    EXPECT_TRUE(Same(System().m_mView, System().m_mView2D));
    EXPECT_TRUE(Same(System().m_mProjection, System().m_mProjection2DNoWide));
    System().End2DDrawNoWide();
    EXPECT_EQ(System().m_i2DLevel, 0);
    EXPECT_TRUE(SceneCurrent());
}

TEST_F(RenderSystemState, TransformStates)
{
    Start();
    const Matrix m = Scaled(3.0f);
    Matrix out = Scaled(5.0f);

    EXPECT_FALSE(System().SetTransform(QOR_TS_VIEW, nullptr));
    EXPECT_FALSE(System().GetTransform(QOR_TS_VIEW, nullptr));

    // An unknown state is accepted and changes nothing; reading it leaves the output alone.
    const Matrix worldBefore = System().m_mWorld;
    EXPECT_TRUE(System().SetTransform(4, &m));
    EXPECT_TRUE(Same(System().m_mWorld, worldBefore));
    EXPECT_TRUE(System().GetTransform(4, &out));
    EXPECT_TRUE(Same(out, Scaled(5.0f)));

    System().SetTransformIdentity(QOR_TS_WORLD);
    System().m_bWorldChanged = false;
    EXPECT_TRUE(System().SetTransform(QOR_TS_WORLD, &m));
    EXPECT_TRUE(System().m_bWorldChanged);
    EXPECT_FALSE(System().m_bWorldIdentity);
    System().GetTransform(QOR_TS_WORLD, &out);
    EXPECT_TRUE(Same(out, m));

    EXPECT_TRUE(System().SetTransform(QOR_TS_TEXTURE0 + 2, &m));
    EXPECT_TRUE(System().m_bTextureStageChanged[2]);
    EXPECT_FALSE(System().m_bTextureStageChanged[1]);
    System().GetTransform(QOR_TS_TEXTURE0 + 2, &out);
    EXPECT_TRUE(Same(out, m));
    System().SetTransformIdentity(QOR_TS_TEXTURE0 + 2);
    EXPECT_TRUE(Same(System().m_mTextureStage[2], Scaled(1.0f)));
}

TEST_F(RenderSystemState, AnIdentityWorldTwiceCostsNothingTheSecondTime)
{
    Start();
    const Matrix m = Scaled(3.0f);
    System().SetTransform(QOR_TS_WORLD, &m);
    EXPECT_TRUE(System().SetTransformIdentity(QOR_TS_WORLD));
    EXPECT_TRUE(System().m_bWorldIdentity);
    EXPECT_TRUE(Same(System().m_mWorld, Scaled(1.0f)));
    System().m_bWorldChanged = false;
    EXPECT_TRUE(System().SetTransformIdentity(QOR_TS_WORLD));
    EXPECT_FALSE(System().m_bWorldChanged);
}

TEST_F(RenderSystemState, PixelSnappingOfTwoDWorlds)
{
    struct Case
    {
        float x, y;
        bool addPixel;
        float wantX, wantY;
    };
    // Halves round towards zero; the pixel offset is added to x and taken from y.
    const Case cases[] = {
        {10.5f, -3.5f, false, 10.0f, -3.0f},
        {10.6f, -3.6f, false, 11.0f, -4.0f},
        {-10.5f, 3.4f, false, -10.0f, 3.0f},
        {10.5f, -3.5f, true, 10.25f, -3.5f},
    };
    Start();
    System().SetPixelAddX(0.25f);
    System().SetPixelAddY(0.5f);
    for (const Case& c : cases)
    {
        Matrix m = Scaled(2.0f);
        m.m[3][0] = c.x;
        m.m[3][1] = c.y;
        m.m[3][2] = 5.5f;
        ASSERT_TRUE(System().SetTransform2DWorld2D(&m, c.addPixel));
        EXPECT_FLOAT_EQ(System().m_mWorld.m[3][0], c.wantX) << c.x;
        EXPECT_FLOAT_EQ(System().m_mWorld.m[3][1], c.wantY) << c.y;
        EXPECT_FLOAT_EQ(System().m_mWorld.m[3][2], 5.5f);
        EXPECT_FLOAT_EQ(System().m_mWorld.m[0][0], 2.0f);
    }
    EXPECT_FALSE(System().SetTransform2DWorld2D(nullptr, false));
}

TEST_F(RenderSystemState, PixelSnappingOfXZWorlds)
{
    Start();
    // 1920 pixels over 1024 units: x 0.3 lies at pixel 960.5625, snapped to 961.
    Matrix m = Scaled(1.0f);
    m.m[3][0] = 0.3f;
    m.m[3][1] = 12.0f;
    m.m[3][2] = 0.2f;
    ASSERT_TRUE(System().SetTransform3DWorld2D(&m, false));
    EXPECT_NEAR(System().m_mWorld.m[3][0], 1024.0f * 961.0f / 1920.0f - 512.0f, 1e-4);
    EXPECT_NEAR(System().m_mWorld.m[3][2], 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(System().m_mWorld.m[3][1], 12.0f);
    EXPECT_FLOAT_EQ(System().m_mWorld.m[3][3], 1.0f);

    System().SetPixelAddX(0.5f);
    System().SetPixelAddY(0.5f);
    ASSERT_TRUE(System().SetTransform3DWorld2D(&m, true));
    const float sx = 961.0f + 1024.0f * 0.5f / 1920.0f;
    const float sy = 540.0f - 768.0f * 0.5f / 1080.0f;
    EXPECT_NEAR(System().m_mWorld.m[3][0], 1024.0f * sx / 1920.0f - 512.0f, 1e-4);
    EXPECT_NEAR(System().m_mWorld.m[3][2], 384.0f - 768.0f * sy / 1080.0f, 1e-4);
}

TEST_F(RenderSystemState, InterfaceScaleAndConversionsAt1920x1080)
{
    Start();
    {
        LogCapture log;
        System().CalculateInterfaceKoef();
        EXPECT_THAT(log.Text(), HasSubstr("CalculateInterfaceKoef fKoefW = 1.406250 fKoefH = 1.406250"));
    }
    EXPECT_FLOAT_EQ(System().GetKW(), 1.875f);
    EXPECT_FLOAT_EQ(System().GetKH(), 1.40625f);
    // The font manager takes the factors over.
    EXPECT_FLOAT_EQ(System().Fonts()->GetKW(), 1.875f);
    EXPECT_FLOAT_EQ(System().Fonts()->GetKoefScaleRasterX(), 1.40625f);

    EXPECT_FLOAT_EQ(System().Convert3DToX2D(0.0f, 0), 960.0f);
    EXPECT_FLOAT_EQ(System().Convert3DToY2D(0.0f, 0), 540.0f);
    EXPECT_FLOAT_EQ(System().Convert3DToX2D(0.0f, 1), 512.0f);
    EXPECT_FLOAT_EQ(System().Convert3DToY2D(100.0f, 1), 284.0f);
    EXPECT_FLOAT_EQ(System().Convert2DToX3D(960.0f, 0), 0.0f);
    EXPECT_FLOAT_EQ(System().Convert2DToZ3D(540.0f, 0), 0.0f);
    EXPECT_FLOAT_EQ(System().Convert2DToZ3D(284.0f, 1), 100.0f);

    // A content area narrower than the interface is centred in it.
    System().Set2DSizeInfo(800.0f, 600.0f);
    EXPECT_FLOAT_EQ(System().Convert3DToX2D(-400.0f, 0), 112.0f * 1.875f);
    EXPECT_FLOAT_EQ(System().Convert2DToX3D(112.0f * 1.875f, 0), -400.0f);
    const qormath::Vec3<float> flat = System().Convert3DTo2D(qormath::Vec3<float>(-400.0f, 7.0f, 300.0f), 1);
    EXPECT_FLOAT_EQ(flat.x, 0.0f);
    EXPECT_FLOAT_EQ(flat.y, 0.0f);
    EXPECT_FLOAT_EQ(flat.z, 7.0f);
    const qormath::Vec3<float> back = System().Convert2DTo3D(flat, 1);
    EXPECT_FLOAT_EQ(back.x, -400.0f);
    EXPECT_FLOAT_EQ(back.y, 7.0f);
    EXPECT_FLOAT_EQ(back.z, 300.0f);
}

TEST_F(RenderSystemState, ClearColourAndFlags)
{
    const SRGBColor start = System().GetColorClear();
    EXPECT_EQ(start.r + start.g + start.b, 0.0f);
    EXPECT_EQ(start.a, 1.0f);
    EXPECT_EQ(System().GetFlagClear(), 3u);

    System().SetColorClear(0x80FF0000u);
    SRGBColor c = System().GetColorClear();
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_NEAR(c.a, 0.50196f, 1e-5);
    System().SetColorClear(0x00336699u);
    c = System().GetColorClear();
    EXPECT_NEAR(c.g, 0x66 / 255.0f, 1e-6);
    EXPECT_NEAR(c.b, 0x99 / 255.0f, 1e-6);
    EXPECT_EQ(c.a, 0.0f);
}

TEST_F(RenderSystemState, DefaultMatricesFollowTheModeSize)
{
    Start();
    EXPECT_FLOAT_EQ(System().m_mProjection2D.m[0][0], 2.0f / 1920.0f);
    EXPECT_FLOAT_EQ(System().m_mProjection2D.m[1][1], 2.0f / 1080.0f);
    EXPECT_TRUE(Same(System().m_mProjection2D, System().m_mProjection2DNoWide));
    EXPECT_FLOAT_EQ(System().m_mProjectionXZ.m[2][2], 0.000900982f);
    EXPECT_FLOAT_EQ(System().m_mProjectionXZ.m[3][2], -0.0000900982f);

    // The XZ view: scene x to screen x, scene z to screen y, larger y nearer.
    const Matrix& v = System().m_mViewXZ;
    const float p[3] = {100.0f, 10.0f, 50.0f};
    float r[3];
    for (int j = 0; j < 3; ++j)
    {
        r[j] = p[0] * v.m[0][j] + p[1] * v.m[1][j] + p[2] * v.m[2][j] + v.m[3][j];
    }
    EXPECT_FLOAT_EQ(r[0], 100.0f);
    EXPECT_FLOAT_EQ(r[1], 50.0f);
    EXPECT_FLOAT_EQ(r[2], 1000.0f);

    // The ortho fov is set before the device exists; Init makes the matrices again.
    System().Set2DOrthoInfo(800.0f, 600.0f);
    EXPECT_EQ(System().GetOrthoFovX(), 800.0f);
    EXPECT_EQ(m_Journal, rstest::Journal{"default matrices"});
}

TEST_F(RenderSystemState, InitLooksUpDeclarationsStoresTheParametersAndLogsTheMode)
{
    System().Begin2DDraw(false);
    System().SetTransformIdentity(QOR_TS_WORLD);
    SDevInitParams params;
    params.bFullScreen = true;
    params.iWidth = 1920;
    params.iHeight = 1080;
    params.iScreenOrientation = 2;
    LogCapture log;
    ASSERT_TRUE(System().Init(nullptr, params));
    EXPECT_THAT(log.Text(), HasSubstr("Init. ModeWidth: 1920, ModeHeight: 1080"));

    EXPECT_THAT(System().VertexBuffers()->m_Lookups, ElementsAre("XYZTex1", "XYZNormal_Tex1", "XYZNormal", "XYZ"));
    EXPECT_EQ(System().m_iDeclarationXYZTex1, 1);
    EXPECT_EQ(System().m_iDeclarationXYZNormalTex1, 3);
    EXPECT_EQ(System().m_iDeclarationXYZNormal, 2);
    EXPECT_EQ(System().m_iDeclarationXYZ, 0);
    EXPECT_EQ(System().m_i2DLevel, 0);
    EXPECT_FALSE(System().m_bWorldIdentity);
    EXPECT_TRUE(System().GetFullScreen());
    EXPECT_EQ(System().m_DevInitParams.iScreenOrientation, 2);
    EXPECT_EQ(System().GetModeWidth(), 1920);

    // A resize stores the parameters with the mode size in effect.
    System().m_iModeWidth = 1280;
    System().m_iModeHeight = 720;
    params.iWidth = 1;
    params.bFullScreen = false;
    EXPECT_TRUE(System().ReInitChangeSizeWindow(nullptr, params));
    EXPECT_EQ(System().m_DevInitParams.iWidth, 1280);
    EXPECT_EQ(System().m_DevInitParams.iHeight, 720);
    EXPECT_FALSE(System().GetFullScreen());
}

TEST_F(RenderSystemState, ReleaseFreesThenDeletesTheManagersInOrder)
{
    Start();
    System().m_bMaterialChanged = false;
    ASSERT_TRUE(System().Release());
    EXPECT_EQ(Take(), (rstest::Journal{"free meshes", "free textures", "free vertex buffers", "~fonts", "~meshes",
                                       "~render settings", "~vertex buffers", "~textures", "~lights"}));
    EXPECT_EQ(System().GetModeWidth(), 0);
    EXPECT_EQ(System().GetModeHeight(), 0);
    EXPECT_TRUE(System().m_bMaterialChanged);
    EXPECT_EQ(System().GetVertexBufferManager(), nullptr);
    EXPECT_EQ(System().GetRenderSettingsManager(), nullptr);
    EXPECT_EQ(System().GetTextureManager(), nullptr);
    EXPECT_EQ(System().GetMeshManager(), nullptr);
    EXPECT_EQ(System().GetFontManager(), nullptr);

    // Twice is harmless.
    EXPECT_TRUE(System().Release());
    EXPECT_TRUE(Take().empty());
}

TEST_F(RenderSystemState, ResetAndReInitRebuildTheMatricesAndSendTheAmbientAgain)
{
    Start();
    System().SetGlobalAmbient(SRGBColor(0.25f, 0.5f, 0.75f, 1.0f));
    Take();
    for (int pass = 0; pass < 2; ++pass)
    {
        System().SetTransformIdentity(QOR_TS_WORLD);
        SDevInitParams params;
        EXPECT_TRUE(pass == 0 ? System().Reset() : System().ReInit(params));
        EXPECT_EQ(Take(), (rstest::Journal{"default matrices", "ambient 0.25 0.5 0.75"}));
        EXPECT_FALSE(System().m_bWorldIdentity);
    }
    SDevInitParams params;
    EXPECT_TRUE(System().Reset(params));
    EXPECT_TRUE(Take().empty());

    System().ReInitGlobalAmbient();
    EXPECT_EQ(Take(), rstest::Journal{"ambient 0.25 0.5 0.75"});
}

TEST_F(RenderSystemState, ClearStartsTheFrameOfEveryManagerAndMarksTheMatrices)
{
    Start();
    System().VertexBuffers()->m_bJournalClears = true;
    System().Textures()->m_bJournalClears = true;
    System().Settings()->m_bJournalClears = true;
    System().m_bWorldChanged = false;
    System().m_bViewChanged = false;
    System().m_bProjectionChanged = false;
    EXPECT_TRUE(System().Clear());
    EXPECT_EQ(Take(), (rstest::Journal{"clear vertex buffers", "clear textures 0", "clear render settings"}));
    EXPECT_TRUE(System().m_bWorldChanged);
    EXPECT_TRUE(System().m_bViewChanged);
    EXPECT_TRUE(System().m_bProjectionChanged);
}

TEST_F(RenderSystemState, ForwardsWithoutManagersGiveNeutralResults)
{
    struct Case
    {
        const char* name;
        std::function<bool(CFakeRenderSystem&)> call;
        const char* message;
    };
    CMesh mesh;
    CMeshTri triangles;
    CMeshPoint points;
    CFont font;
    CLight light;
    CTexture texture;
    CVertexBuffer buffer;
    qormath::Vec3<float> center;
    const qormath::Rect2<float> rect;
    const Case cases[] = {
        {"LoadMesh", [&](CFakeRenderSystem& s) { return s.LoadMesh(L"a.qorm", mesh, L"m", 0); },
         "LoadMesh. Null mesh manager!!!"},
        {"LoadMesh point", [&](CFakeRenderSystem& s) { return s.LoadMesh(L"a.qorp", points, 3, 0); },
         "LoadMesh. Null mesh manager!!!"},
        {"CreateMesh", [&](CFakeRenderSystem& s) { return s.CreateMesh(triangles, rect); },
         "CreateMesh. Null mesh manager!!!"},
        {"AddResourceFont", [&](CFakeRenderSystem& s) { return s.AddResourceFont(L"t", L"m", L"en", 1.0f, 0); },
         "Null memory font manager"},
        {"CreateFontW", [&](CFakeRenderSystem& s) { return s.CreateFontW(font, L"Arial", false, 10, 1); },
         "Null memory font manager"},
        {"DeleteLanguageFontAll", [&](CFakeRenderSystem& s) { return s.DeleteLanguageFontAll(L"en"); },
         "Null memory font manager"},
        {"CreateLight", [&](CFakeRenderSystem& s) { return s.CreateLight(light); }, "Null memory ligth manager"},
        {"DeleteLight", [&](CFakeRenderSystem& s) { return s.DeleteLight(light); }, "Null memory ligth manager"},
        {"CreateVertexBuffer",
         [&](CFakeRenderSystem& s) { return s.CreateVertexBuffer(72, 12, QOR_USAGE_DEFAULT, 2, nullptr, buffer); },
         nullptr},
        {"LoadTexture", [&](CFakeRenderSystem& s) { return s.LoadTexture(L"a.tga", texture, 0, QOR_USAGE_DEFAULT); },
         nullptr},
        {"BindTexture", [&](CFakeRenderSystem& s) { return s.BindTexture(0, texture); }, nullptr},
        {"BindRenderSettings", [&](CFakeRenderSystem& s) { return s.BindRenderSettings(0, 0, false, false, false); },
         nullptr},
        {"PopGlobalZEnable", [&](CFakeRenderSystem& s) { return s.PopGlobalZEnable(); }, nullptr},
        {"GetCenterSymbol",
         [&](CFakeRenderSystem& s) { return s.GetCenterSymbol(font, 0, 0, 0, rect, L"x", true, 0, 0, center); },
         nullptr},
        {"IsFileModel", [&](CFakeRenderSystem& s) { return s.IsFileModel(L"a.qorm", L"m"); }, nullptr},
        {"FreeNullTexture", [&](CFakeRenderSystem& s) { return s.FreeNullTexture(); }, nullptr},
        {"IsFindMode", [&](CFakeRenderSystem& s) { return s.IsFindMode(SDisplayMode()); }, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(c.call(System()));
        const std::string text = log.Text();
        if (c.message)
        {
            EXPECT_THAT(text, HasSubstr(c.message));
        }
        else
        {
            EXPECT_EQ(text, "");
        }
    }

    EXPECT_EQ(System().GetDeclarationID(L"XYZ"), -1);
    EXPECT_EQ(System().GetRenderSettingsID(L"MT_RENDER_RECT"), -1);
    EXPECT_EQ(System().GetTempRenderSettingsID(), -1);
    EXPECT_EQ(System().GetCountModel(L"a.qorm"), 0u);
    EXPECT_EQ(System().GetSizeListManagedMeshes(), 0u);
    EXPECT_EQ(System().GetCountBindTexturesForFrame(), 0);
    EXPECT_EQ(System().FindMode(SFindModeParams()), nullptr);
    // Operations without a result do nothing, and the composite ones succeed.
    System().SetTempLanguage(L"en");
    System().DisableAllLights(true);
    System().Update(0.1f);
    EXPECT_TRUE(System().FreeNullMemory());
    EXPECT_TRUE(System().Clear());
    EXPECT_TRUE(Take().empty());
}

TEST_F(RenderSystemState, CompositeForwardsRunInOrder)
{
    Start();
    System().Update(0.5f);
    EXPECT_EQ(Take(), (rstest::Journal{"update textures 0.5", "update meshes 0.5"}));
    EXPECT_TRUE(System().FreeNullMemory());
    EXPECT_EQ(Take(), (rstest::Journal{"free meshes", "free textures", "free vertex buffers"}));
    EXPECT_TRUE(System().FreeNullBuffer());
    EXPECT_EQ(Take(), (rstest::Journal{"free vertex buffers", "compact vertex buffers"}));
    System().CloseOpenFiles();
    System().ClearCache();
    EXPECT_EQ(Take(), (rstest::Journal{"close mesh files", "close texture files", "clear mesh cache"}));
}

TEST_F(RenderSystemState, ForwardsReachTheirManagers)
{
    Start();
    CVertexBuffer buffer;
    EXPECT_TRUE(System().CreateVertexBuffer(72, 12, QOR_USAGE_REWRITTEN, 2, nullptr, buffer));
    EXPECT_THAT(System().VertexBuffers()->m_Creates, ElementsAre("72/12 usage 2 fvf 2 pooled"));
    EXPECT_EQ(System().GetUseVertexMemory(), CBaseVertexBufferManager::GetUseVertexMemory());

    EXPECT_TRUE(System().LoadRenderSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true));
    EXPECT_EQ(Take(), rstest::Journal{"load settings Data/XML/BaseSettings_WinClassic.xml clear"});
    EXPECT_EQ(System().GetRenderSettingsID(L"MT_TRUNCATE_ALPHA"), 5);
    EXPECT_TRUE(System().IsExistRenderSettings(L"MT_RENDER_RECT"));
    wchar_t name[8];
    EXPECT_TRUE(System().GetNameRenderSettings(0, name, 8));
    EXPECT_STREQ(name, L"MT_REND");

    System().SetGlobalZEnable(false, true);
    EXPECT_FALSE(System().GetGlobalZEnable());
    EXPECT_TRUE(System().PopGlobalZEnable());
    EXPECT_TRUE(System().GetGlobalZEnable());

    CLight light;
    EXPECT_TRUE(System().CreateLight(light));
    EXPECT_EQ(light.GetID(), 0);
    EXPECT_TRUE(System().DeleteLight(light));
    EXPECT_EQ(light.GetID(), -1);

    System().AddLogInfoTexturesFrame();
    EXPECT_EQ(System().GetSizeListManagedMeshes(), 0u);
    CMeshTri triangles;
    qormath::Rect2<float> rect;
    EXPECT_TRUE(System().CreateMesh(triangles, rect));
    EXPECT_EQ(System().GetSizeListManagedMeshes(), 1u);
}
