// The bob at chosen times, the sway, the rays' curves and drawing, the spline mover's way, copies made from
// templates as the mini-games make them, and the Properties rows with their defaults and without a model.

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "EffectsTestSupport.h"
#include "core/Random.h"
#include "effects/MaxAnim2.h"
#include "effects/ROLuchi.h"
#include "effects/ROMoveSpline.h"
#include "effects/ROPlavaet.h"
#include "effects/ROSimpleDerevo.h"
#include "effects/SimpleFrameAnim.h"
#include "support/LogCapture.h"

namespace fxtest
{

TEST_F(EffectsTest, BobAtChosenTimes)
{
    std::unique_ptr<CROPlavaet> bob = LoadFx<CROPlavaet>(
        R"(<Properties NameModel="m_float" AmplitudaX="2" AmplitudaZ="3" ChastotaX="1" ChastotaZ="2"/>)");
    ASSERT_NE(bob->GetModel(), nullptr);
    EXPECT_TRUE(qortest::VecNear(bob->GetPosition3D(), Vec3f(100, 0, 50), 1e-5f)) << "the base is the model's place";
    bob->m_fPhaseX = 0.0f;
    bob->m_fPhaseZ = 0.5f;
    struct Case
    {
        float dt;
        float timeX; // the x time after the step; z runs twice as fast
    };
    const float twoPi = 6.2831853f;
    const Case cases[] = {
        {0.5f, 0.5f},
        {1.0f, 1.5f},
        // Past 2 pi both times wrap (z, at twice the rate, has wrapped already).
        {5.0f, 6.5f - twoPi},
        // A long pause: the times stay below 2 pi.
        {1000.0f, std::fmod(6.5f - twoPi + 1000.0f, twoPi)},
    };
    float expectedX = 0.0f;
    float expectedZ = 0.0f;
    for (const Case& c : cases)
    {
        bob->Update(c.dt, nullptr);
        expectedX = c.timeX;
        expectedZ = std::fmod(expectedZ + 2.0f * c.dt, twoPi);
        EXPECT_NEAR(bob->m_fTimeX, expectedX, 2e-3f) << "dt " << c.dt;
        EXPECT_NEAR(bob->m_fTimeZ, expectedZ, 2e-3f) << "dt " << c.dt;
        EXPECT_LT(bob->m_fTimeX, twoPi);
        EXPECT_LT(bob->m_fTimeZ, twoPi);
        const Vec3f offset(2.0f * std::sin(bob->m_fTimeX), 0.0f, 3.0f * std::sin(bob->m_fTimeZ + 0.5f));
        EXPECT_TRUE(qortest::VecNear(bob->GetOffset(), offset, 1e-4f)) << "dt " << c.dt;
        EXPECT_TRUE(qortest::VecNear(bob->GetModel()->GetPosition3D(), Vec3f(100 + offset.x, 0, 50 + offset.z), 1e-4f));
    }

    // Moving the object moves the base.
    bob->SetPosition3D(Vec3f(0, 5, 0));
    EXPECT_TRUE(
        qortest::VecNear(bob->GetModel()->GetPosition3D(), Vec3f(bob->GetOffset().x, 5, bob->GetOffset().z), 1e-4f));

    // The gate of a low object on a very low device: nothing moves.
    SetDevicePerformance(EPOD_VERY_LOW);
    bob->SetPriority(qorgame::EOP_LOW);
    const Vec3f before = bob->GetModel()->GetPosition3D();
    const float timeX = bob->m_fTimeX;
    bob->Update(0.3f, nullptr);
    EXPECT_EQ(bob->m_fTimeX, timeX);
    EXPECT_TRUE(qortest::VecNear(bob->GetModel()->GetPosition3D(), before, 0.0f));

    // Phases are random from construction, within a turn.
    qorcore::SeedRand(3);
    CROPlavaet first;
    CROPlavaet second;
    EXPECT_NE(first.m_fPhaseX, second.m_fPhaseX);
    EXPECT_GE(first.m_fPhaseZ, 0.0f);
    EXPECT_LE(first.m_fPhaseZ, twoPi);
}

TEST_F(EffectsTest, SwayTurnsTheModelAndKeepsWhatTheSceneDid)
{
    std::unique_ptr<CROSimpleDerevo> sway =
        LoadFx<CROSimpleDerevo>(R"(<Properties NameModel="m_sway" Amplituda="30" Chastota="2"/>)");
    qorgame::CStaticObject3D* model = sway->GetModel();
    ASSERT_NE(model, nullptr);
    sway->m_fPhase = 0.0f;
    const Vec3f startDirection = model->GetDirection3D();
    sway->Update(0.25f, nullptr);
    const float angle = 30.0f * 0.017453292f * std::sin(0.5f);
    EXPECT_NEAR(sway->GetAngle(), angle, 1e-5f);
    const Vec3f d = model->GetDirection3D();
    EXPECT_NEAR(
        std::acos(std::clamp(startDirection.x * d.x + startDirection.y * d.y + startDirection.z * d.z, -1.0f, 1.0f)),
        std::abs(angle), 1e-4f);

    // The scene puts the model elsewhere; the sway goes on turning it there. Moving the object carries it.
    model->SetPosition3D(Vec3f(-8, 0, 4));
    sway->Update(0.25f, nullptr);
    EXPECT_TRUE(qortest::VecNear(model->GetPosition3D(), Vec3f(-8, 0, 4), 1e-5f));
    sway->AddPosition3D(Vec3f(1, 2, 3));
    EXPECT_TRUE(qortest::VecNear(model->GetPosition3D(), Vec3f(-7, 2, 7), 1e-5f));
}

TEST_F(EffectsTest, RaysDrawTheirCurvesWithinTheirPairs)
{
    qorcore::SeedRand(9);
    std::unique_ptr<CROLuchi> rays = LoadFx<CROLuchi>(R"(<Properties NameModel="m_ray"/>)");
    ASSERT_NE(rays->GetModel(), nullptr);
    float least = 1.0f;
    float most = 0.0f;
    for (int frame = 0; frame < 600; ++frame)
    {
        rays->Update(0.05f, nullptr);
        const float ray = rays->GetRayValue();
        const float overlay = rays->GetOverlayValue();
        ASSERT_GE(ray, 0.0f);
        ASSERT_LE(ray, 0.7f);
        ASSERT_GE(overlay, 0.0f);
        ASSERT_LE(overlay, 0.3f);
        if (frame >= 40)
        {
            // After the first key (at most 2 s) the ray blends between two draws of 0.1 to 0.7.
            least = std::min(least, ray);
            most = std::max(most, ray);
        }
    }
    EXPECT_GE(least, 0.1f);
    EXPECT_GT(most - least, 0.2f) << "the ray breathes";

    Recorder().Take();
    rays->SetAlpha(0.5f);
    rays->Render();
    const std::string drawn = Recorder().Take();
    EXPECT_NE(drawn.find("mesh full"), std::string::npos) << drawn;
    EXPECT_NEAR(rays->GetModel()->GetAlpha(), rays->GetRayValue() * 0.5f, 1e-5f);
    if (rays->GetOverlayValue() > 0.0f)
    {
        EXPECT_NE(drawn.find("overlay " + objtest::Num(rays->GetOverlayValue() * 0.5f)), std::string::npos) << drawn;
    }

    rays->SetAlpha(0.0f);
    rays->Render();
    EXPECT_EQ(Recorder().Take(), "") << "alpha 0 hides the rays";

    // The alpha render setting, drawn in 3D.
    EXPECT_TRUE(rays->GetModel()->GetRender2D());
    rays->SetAlphaMaterial();
    EXPECT_EQ(rays->GetModel()->GetMesh().GetRenderSettings(0), rs->GetRenderSettingsID(L"MT_TEXTURE_ALPHA_SR_SMOOTH"));
    EXPECT_GE(rays->GetModel()->GetMesh().GetRenderSettings(0), 0);
    EXPECT_FALSE(rays->GetModel()->GetRender2D());

    // The pairs from the Properties; the second flag draws the rays in 3D.
    std::unique_ptr<CROLuchi> set = LoadFx<CROLuchi>(
        R"(<Properties NameModel="m_ray" AlphaMin="0.9" AlphaMax="0.9" TimeMin="0.1" TimeMax="0.1" Overlay="0" Render2D="1"/>)");
    EXPECT_FALSE(set->GetModel()->GetRender2D());
    for (int frame = 0; frame < 10; ++frame)
    {
        set->Update(0.05f, nullptr);
    }
    EXPECT_NEAR(set->GetRayValue(), 0.9f, 1e-5f);
    Recorder().Take();
    set->Render();
    EXPECT_EQ(Recorder().Take().find("overlay"), std::string::npos) << "the overlay flag off";
}

// A scene that shows an effect's record reloads its placement; the effect's model stays where it stood and the
// effect stands with it (the reset of the effect's own place once carried the model to the origin, and the rays'
// footprints read (0, 0, 0)). Moves of the effect still carry the model.
TEST_F(EffectsTest, CarryingEffectsKeepTheirModelsPlaceWhenTheirPlacementIsReloaded)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<qorgame::CBaseGeometryObject>(qorgame::CBaseGeometryObject*&)> load;
    };
    const std::vector<Case> cases = {
        {"rays",
         [&](qorgame::CBaseGeometryObject*& model)
         {
             auto fx =
                 LoadFx<CROLuchi>(R"(<Properties NameModel="m_ray"><Position3D X="120" Y="0" Z="-40"/></Properties>)");
             model = fx ? fx->GetModel() : nullptr;
             return std::unique_ptr<qorgame::CBaseGeometryObject>(std::move(fx));
         }},
        {"key-frame animation",
         [&](qorgame::CBaseGeometryObject*& model)
         {
             auto fx = LoadFx<CMaxAnim2>(R"(<Properties NameModel="m_anim"/>)");
             model = fx ? fx->GetModel() : nullptr;
             return std::unique_ptr<qorgame::CBaseGeometryObject>(std::move(fx));
         }},
        {"spline mover",
         [&](qorgame::CBaseGeometryObject*& model)
         {
             auto fx = LoadFx<CROMoveSpline>(R"(<Properties NameModel="m_mover" NamePoints="p_one"/>)");
             model = fx ? fx->GetModel() : nullptr;
             return std::unique_ptr<qorgame::CBaseGeometryObject>(std::move(fx));
         }},
        {"sway",
         [&](qorgame::CBaseGeometryObject*& model)
         {
             auto fx = LoadFx<CROSimpleDerevo>(R"(<Properties NameModel="m_sway" Amplituda="0" Chastota="1"/>)");
             model = fx ? fx->GetModel() : nullptr;
             return std::unique_ptr<qorgame::CBaseGeometryObject>(std::move(fx));
         }},
        {"frame animation",
         [&](qorgame::CBaseGeometryObject*& model)
         {
             auto fx = LoadFx<CSimpleFrameAnim>(R"(<Properties><Frame NameModel="m_frame0"/></Properties>)");
             model = fx ? fx->GetFrame(0) : nullptr;
             return std::unique_ptr<qorgame::CBaseGeometryObject>(std::move(fx));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        qorgame::CBaseGeometryObject* model = nullptr;
        std::unique_ptr<qorgame::CBaseGeometryObject> effect = c.load(model);
        ASSERT_NE(effect, nullptr);
        ASSERT_NE(model, nullptr);
        const Vec3f placed = model->GetPosition3D();
        ASSERT_FALSE(placed.x == 0.0f && placed.z == 0.0f) << "a model away from the origin";
        effect->LoadTransformForMesh();
        // A move in place rebuilds the effect's matrices, which carries its model by what the effect moved.
        effect->SetPosition3D(effect->GetPosition3D());
        for (const Vec3f& at : {model->GetPosition3D(), effect->GetPosition3D()})
        {
            EXPECT_FLOAT_EQ(at.x, placed.x);
            EXPECT_FLOAT_EQ(at.z, placed.z);
        }
        effect->SetPosition3D(Vec3f(placed.x + 10.0f, placed.y, placed.z));
        EXPECT_FLOAT_EQ(model->GetPosition3D().x, placed.x + 10.0f);
    }
}

TEST_F(EffectsTest, SplineCarriesItsModelAlongTheWay)
{
    std::unique_ptr<CROMoveSpline> spline = LoadFx<CROMoveSpline>(R"(<Properties NameModel="m_mover" NamePoints="p_way">
        <Move TimeMove="2" TimeStop1="0.5" Rand="0"/></Properties>)");
    ASSERT_EQ(spline->GetPoints().size(), 3u);
    qorgame::CBaseGeometryObject* carried = spline->GetMoveObject(0);
    ASSERT_EQ(carried, spline->GetModel());
    // The way is 20 long and takes 2 s; at the end it waits 0.5 s, then comes back.
    struct Step
    {
        float dt;
        Vec3f at;
    };
    const Step steps[] = {
        {0.5f, Vec3f(5, 0, 0)},    {0.5f, Vec3f(10, 0, 0)},  {0.5f, Vec3f(10, 0, 5)}, {0.5f, Vec3f(10, 0, 10)},
        {0.25f, Vec3f(10, 0, 10)}, {0.3f, Vec3f(10, 0, 10)}, {0.5f, Vec3f(10, 0, 5)},
    };
    for (size_t i = 0; i < std::size(steps); ++i)
    {
        spline->Update(steps[i].dt, nullptr);
        EXPECT_TRUE(qortest::VecNear(carried->GetPosition3D(), steps[i].at, 1e-4f)) << "step " << i;
    }

    EXPECT_EQ(spline->GetMoveObject(1), nullptr);
    EXPECT_EQ(spline->GetMoveObject(39), nullptr);
    EXPECT_EQ(spline->GetMoveObject(40), nullptr);
    objtest::CTestGeometry bird;
    spline->SetTargetObject(&bird);
    EXPECT_EQ(spline->GetMoveObject(0), &bird);
    spline->Play(1);
    spline->Update(0.5f, nullptr);
    EXPECT_TRUE(qortest::VecNear(bird.GetPosition3D(), Vec3f(5, 0, 0), 1e-4f));
    spline->Stop(0);
    spline->Update(0.5f, nullptr);
    EXPECT_TRUE(qortest::VecNear(bird.GetPosition3D(), Vec3f(5, 0, 0), 1e-4f)) << "stopped";

    // Under two points nothing moves.
    std::unique_ptr<CROMoveSpline> still =
        LoadFx<CROMoveSpline>(R"(<Properties NameModel="m_mover" NamePoints="p_one"/>)");
    still->Update(1.0f, nullptr);
    EXPECT_TRUE(qortest::VecNear(still->GetModel()->GetPosition3D(), Vec3f(7, 0, 7), 1e-5f));
}

TEST_F(EffectsTest, CopiesEqualTheirTemplates)
{
    // Rays: the model copied, the parameters copied one by one with a rebuild after each, the flags, the material.
    std::unique_ptr<CROLuchi> rayTemplate =
        LoadFx<CROLuchi>(R"(<Properties NameModel="m_ray" AlphaMin="0.2" AlphaMax="0.3" Render2D="1"/>)");
    auto ray = std::make_shared<CROLuchi>();
    ray->SetModel(rayTemplate->GetModel());
    for (int i = 0; i < 4; ++i)
    {
        ray->m_arCurveParams[static_cast<size_t>(i)] = rayTemplate->m_arCurveParams[static_cast<size_t>(i)];
        ray->InitCurves();
    }
    for (int i = 4; i < CROLuchi::kCurveParamCount; ++i)
    {
        ray->m_arCurveParams[static_cast<size_t>(i)] = rayTemplate->m_arCurveParams[static_cast<size_t>(i)];
    }
    ray->m_bOverlay = rayTemplate->m_bOverlay;
    ray->SetRender2DFlag(rayTemplate->m_bRender2DFlag);
    ray->SetAlphaMaterial();
    EXPECT_EQ(ray->m_arCurveParams, rayTemplate->m_arCurveParams);
    ASSERT_NE(ray->GetModel(), nullptr);
    EXPECT_NE(ray->GetModel(), rayTemplate->GetModel());
    EXPECT_TRUE(qortest::VecNear(ray->GetModel()->GetSavePos(), rayTemplate->GetModel()->GetSavePos(), 0.0f));
    ray->GetModel()->SetAlpha(0.25f);
    EXPECT_NE(rayTemplate->GetModel()->GetAlpha(), 0.25f) << "the copy has a mesh record of its own";

    // Frame animations: every frame in order, the two play values and the flag byte.
    std::unique_ptr<CSimpleFrameAnim> framesTemplate = LoadFx<CSimpleFrameAnim>(
        R"(<Properties Speed="3" PlayState="2"><Frame NameModel="m_frame0"/><Frame NameModel="m_frame3"/></Properties>)");
    framesTemplate->Update(0.1f, nullptr);
    auto frames = std::make_shared<CSimpleFrameAnim>();
    for (int32_t i = 0; i < framesTemplate->GetFrameCount(); ++i)
    {
        frames->AddFrame(framesTemplate->GetFrame(i));
    }
    frames->m_fSpeed = framesTemplate->m_fSpeed;
    frames->m_fPosition = framesTemplate->m_fPosition;
    frames->m_bPlayState = framesTemplate->m_bPlayState;
    ASSERT_EQ(frames->GetFrameCount(), 2);
    wchar_t name[32];
    frames->GetFrame(1)->GetNameModel(0, name, 32);
    EXPECT_EQ(std::wstring(name), L"m_frame3");
    frames->Update(0.1f, nullptr);
    framesTemplate->Update(0.1f, nullptr);
    EXPECT_EQ(frames->m_fPosition, framesTemplate->m_fPosition);
    EXPECT_EQ(frames->m_iCurrentFrame, framesTemplate->m_iCurrentFrame);

    // Bobs: the model and the bob values; both then stand at the same place.
    std::unique_ptr<CROPlavaet> bobTemplate = LoadFx<CROPlavaet>(R"(<Properties NameModel="m_float" AmplitudaX="6"/>)");
    bobTemplate->Update(0.4f, nullptr);
    auto bob = std::make_shared<CROPlavaet>();
    bob->SetModel(bobTemplate->GetModel());
    bob->m_fAmplitudaX = bobTemplate->m_fAmplitudaX;
    bob->m_fAmplitudaZ = bobTemplate->m_fAmplitudaZ;
    bob->m_fChastotaX = bobTemplate->m_fChastotaX;
    bob->m_fChastotaZ = bobTemplate->m_fChastotaZ;
    bob->m_fPhaseX = bobTemplate->m_fPhaseX;
    bob->m_fPhaseZ = bobTemplate->m_fPhaseZ;
    bob->SetPosition3D(bobTemplate->GetPosition3D());
    bob->Update(0.4f, nullptr);
    EXPECT_TRUE(qortest::VecNear(bob->GetModel()->GetPosition3D(), bobTemplate->GetModel()->GetPosition3D(), 1e-4f));
}

TEST_F(EffectsTest, PropertiesRows)
{
    // Defaults where the Properties leave a value out.
    std::unique_ptr<CMaxAnim2> anim = LoadFx<CMaxAnim2>(R"(<Properties NameModel="m_anim"/>)");
    EXPECT_EQ(anim->GetSpeed(), 1.0f);
    EXPECT_EQ(anim->m_fAlphaFactor, 1.0f);
    EXPECT_FALSE(anim->m_bTruncate);
    EXPECT_EQ(anim->GetMode(), 1);
    std::unique_ptr<CROPlavaet> bob = LoadFx<CROPlavaet>(R"(<Properties NameModel="m_float"/>)");
    EXPECT_EQ(bob->m_fAmplitudaX, 4.0f);
    EXPECT_EQ(bob->m_fAmplitudaZ, 1.0f);
    EXPECT_EQ(bob->m_fChastotaX, 0.5f);
    EXPECT_EQ(bob->m_fChastotaZ, 0.7f);
    std::unique_ptr<CROLuchi> rays = LoadFx<CROLuchi>(R"(<Properties NameModel="m_ray"/>)");
    const std::array<float, CROLuchi::kCurveParamCount> rayDefaults{1.0f, 2.0f, 0.1f, 0.7f, 0.5f, 1.5f, 0.0f, 0.3f};
    EXPECT_EQ(rays->m_arCurveParams, rayDefaults);
    EXPECT_TRUE(rays->m_bOverlay);
    std::unique_ptr<CSimpleFrameAnim> frames = LoadFx<CSimpleFrameAnim>(R"(<Properties/>)");
    EXPECT_EQ(frames->m_fSpeed, 1.0f);
    EXPECT_EQ(frames->m_bPlayState, CSimpleFrameAnim::kStopped);
    std::unique_ptr<CROSimpleDerevo> sway = LoadFx<CROSimpleDerevo>(R"(<Properties NameModel="m_sway"/>)");
    EXPECT_EQ(sway->m_fAmplituda, 2.0f);
    EXPECT_EQ(sway->m_fChastota, 1.0f);
    std::unique_ptr<CROMoveSpline> spline = LoadFx<CROMoveSpline>(R"(<Properties NameModel="m_mover"/>)");
    EXPECT_TRUE(spline->m_bInfinity);
    EXPECT_TRUE(spline->m_bRand);
    EXPECT_EQ(spline->m_fTimeMove, 1.0f);
    // The values a scene file sets, names in any letter case; a value that is not a number is left alone.
    std::unique_ptr<CROMoveSpline> set = LoadFx<CROMoveSpline>(
        R"(<Properties NameModel="m_mover"><MOVE loop="1" TimeMove="nan" UpKoef="3"/><Model Alpha="0.5" Texture="t"/></Properties>)");
    EXPECT_TRUE(set->m_bLoop);
    EXPECT_EQ(set->m_fTimeMove, 1.0f);
    EXPECT_EQ(set->m_iUpKoef, 3);
    EXPECT_EQ(set->m_fAlpha, 0.5f);
    EXPECT_EQ(set->m_sTexture, L"t");

    // Without a model each type loads, draws nothing and says nothing; the name is read all the same.
    qortest::LogCapture log;
    std::vector<std::unique_ptr<qorgame::CBaseGeometryObject>> bare;
    bare.push_back(LoadFx<CMaxAnim2>(R"(<Properties Name="a"/>)"));
    bare.push_back(LoadFx<CROLuchi>(R"(<Properties Name="b"/>)"));
    bare.push_back(LoadFx<CROPlavaet>(R"(<Properties Name="c"/>)"));
    bare.push_back(LoadFx<CROSimpleDerevo>(R"(<Properties Name="d"/>)"));
    bare.push_back(LoadFx<CROMoveSpline>(R"(<Properties Name="e" NamePoints="p_way"/>)"));
    bare.push_back(LoadFx<CSimpleFrameAnim>(R"(<Properties Name="f"/>)"));
    Recorder().Take();
    for (auto& effect : bare)
    {
        effect->Update(0.5f, nullptr);
        effect->SetPosition3D(Vec3f(1, 2, 3));
        EXPECT_TRUE(effect->Render());
        EXPECT_EQ(effect->GetCountModels(), 0u) << std::wstring(effect->GetName()).size();
    }
    EXPECT_EQ(Recorder().Take(), "");
    EXPECT_EQ(qortest::ErrorLines(log.Text()), "");
    EXPECT_EQ(std::wstring(bare[0]->GetName()), L"a");

    // The models an effect draws are named, so the scene leaves them to it.
    EXPECT_EQ(anim->GetCountModels(), 1u);
    wchar_t name[32];
    anim->GetNameModel(0, name, 32);
    EXPECT_EQ(std::wstring(name), L"m_anim");

    // A model missing from the file is the engine's error; the effect still loads, with nothing to draw.
    qortest::LogCapture missingLog;
    std::unique_ptr<CROLuchi> missing = LoadFx<CROLuchi>(R"(<Properties NameModel="m_nowhere"/>)");
    EXPECT_EQ(missing->GetModel(), nullptr);
    EXPECT_NE(qortest::ErrorLines(missingLog.Text()), "");
    // A null element is refused.
    CMaxAnim2 unloaded;
    EXPECT_FALSE(unloaded.Load(nullptr, std::wstring(L"fx.qorm"), 0));
}

} // namespace fxtest
