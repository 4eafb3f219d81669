// The modifiers: the age window, one row per family, frame animation over time, the chain's ownership and cloning.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "ParticleFxSupport.h"
#include "particles/ParticleEffect.h"
#include "particles/ParticleModifiers.h"

namespace
{

using namespace ParticleEngine;
using fxtest::SXml;

std::unique_ptr<CModifier> Make(const std::string& type, const std::string& body)
{
    SXml xml("<Modifier ModifierType='" + type + "'>" + body + "</Modifier>");
    CParticleEffect effect;
    return std::unique_ptr<CModifier>(effect.LoadModifier(xml.root));
}

TEST(ParticleModifier, CorrectTimeWindows)
{
    struct Case
    {
        const char* name;
        float start, end, age, life, dt;
        bool acts;
        float clipped, inWindow, length;
    } const cases[] = {
        // The window opens inside the step: only the part after it counts.
        {"opens in the step", 1, 0, 0.9f, 3, 0.2f, true, 0.1f, 0, 2},
        {"not open yet", 1, 0, 0.7f, 3, 0.2f, false, 0, 0, 0},
        // The window closes inside the step.
        {"closes in the step", 0, 2, 1.9f, 3, 0.2f, true, 0.1f, 1.9f, 2},
        {"closed before", 0, 2, 2.1f, 3, 0.2f, false, 0, 0, 0},
        // An end of 0 runs to the particle's death.
        {"to the end of life", 0.5f, 0, 1, 3, 0.1f, true, 0.1f, 0.5f, 2.5f},
    };
    for (const Case& c : cases)
    {
        auto modifier = Make("ScaleModifierType", "<StartTime Value='" + std::to_string(c.start) +
                                                      "'/><EndTime Value='" + std::to_string(c.end) + "'/>");
        CParticleTexture p;
        p.m_Age = c.age;
        p.m_LifeTime = c.life;
        float dt = c.dt, e = -1, length = -1;
        ASSERT_EQ(modifier->CorrectTime(dt, e, length, &p), c.acts) << c.name;
        if (c.acts)
        {
            EXPECT_NEAR(dt, c.clipped, 1e-5f) << c.name;
            EXPECT_NEAR(e, c.inWindow, 1e-5f) << c.name;
            EXPECT_NEAR(length, c.length, 1e-5f) << c.name;
        }
    }
    float dt = 0.1f, e = 0, length = 0;
    EXPECT_FALSE(Make("ScaleModifierType", "")->CorrectTime(dt, e, length, nullptr));
}

TEST(ParticleModifier, OneRowPerFamily)
{
    using Read = std::function<float(const CParticle&)>;
    const Read red = [](const CParticle& p) { return p.m_Color.m_Red; };
    const Read green = [](const CParticle& p) { return p.m_Color.m_Green; };
    const Read normal = [](const CParticle& p) { return p.m_OpacityNormal; };
    const Read overlay = [](const CParticle& p) { return p.m_OpacityOverlay; };
    const Read width = [](const CParticle& p) { return p.m_Scale.x; };
    const Read depth = [](const CParticle& p) { return p.m_Scale.y; };
    const Read vx = [](const CParticle& p) { return p.m_Velocity.x; };
    const Read vy = [](const CParticle& p) { return p.m_Velocity.y; };
    const Read vz = [](const CParticle& p) { return p.m_Velocity.z; };
    const Read rotation = [](const CParticle& p) { return p.m_Rotation; };
    const std::string points = "<Spline><Point X='0.2' Y='0.4'/><Point X='0.6' Y='0.8'/></Spline>";
    struct Case
    {
        const char* name;
        const char* type;
        std::string body;
        float age, life;
        qormath::Vec3<float> velocity;
        Read read;
        float expected;
    } const cases[] = {
        // Two keys, half way.
        {"colour two keys",
         "ColorModifierType",
         "<UltimateColor Red='1' Green='0.5' Blue='0'/>",
         1,
         2,
         {},
         green,
         0.25f},
        // Three keys, first half and second half.
        {"opacity three keys, first half", "OpacityInterpolatorModifierType", "", 1, 4, {}, normal, 0.5f},
        {"opacity three keys, second half", "OpacityInterpolatorModifierType", "", 3, 4, {}, normal, 0.5f},
        {"overlay track idle at zeros", "OpacityInterpolatorModifierType", "", 1, 4, {}, overlay, 1.0f},
        // Oscillator: sin(3 F e).
        {"scale oscillator at its top",
         "ScaleOscillatorModifierType",
         "<Frequency Value='1'/>",
         0.5235988f,
         10,
         {},
         width,
         1.0f},
        {"scale oscillator at its middle",
         "ScaleOscillatorModifierType",
         "<Frequency Value='1'/>",
         0,
         10,
         {},
         width,
         0.5f},
        // Spline below, between and above its points.
        {"spline below its points",
         "ScaleFullSplineModifierType",
         "<ScaleFullSpline>" + points + "</ScaleFullSpline>",
         0.1f,
         1,
         {},
         width,
         0.4f},
        {"spline between its points",
         "ScaleFullSplineModifierType",
         "<ScaleFullSpline>" + points + "</ScaleFullSpline>",
         0.4f,
         1,
         {},
         width,
         0.6f},
        {"spline above its points",
         "ScaleFullSplineModifierType",
         "<ScaleFullSpline>" + points + "</ScaleFullSpline>",
         0.9f,
         1,
         {},
         width,
         0.8f},
        {"full spline flattens depth",
         "ScaleFullSplineModifierType",
         "<ScaleFullSpline>" + points + "</ScaleFullSpline>",
         0.4f,
         1,
         {},
         depth,
         0.0f},
        // Spline counts that do not fit leave the particle alone, except the opacity spline, which hides it.
        {"colour spline needs three",
         "ColorSplineModifierType",
         "<SplinesColor>" + points + points + "</SplinesColor>",
         0.4f,
         1,
         {},
         red,
         1.0f},
        {"opacity spline missing", "OpacitySplineModifierType", "", 0.4f, 1, {}, normal, 0.0f},
        // Merges are not clamped: after 20 s the colour overshoots.
        {"colour merge overshoots",
         "ColorMergeModifierType",
         "<MergeColor Red='2' Green='2' Blue='2'/>",
         20,
         100,
         {},
         red,
         1.4f * 2.0f - 0.4f},
        // Motion changes x and z only.
        {"gravity", "LinearGravityModifierType", "<Gravity X='2' Y='7' Z='-10'/>", 0, 10, {}, vz, -5.0f},
        {"gravity leaves y", "LinearGravityModifierType", "<Gravity X='2' Y='7' Z='-10'/>", 0, 10, {}, vy, 0.0f},
        {"speed clamp", "SpeedClampModifierType", "", 0, 10, {30, 5, 40}, vx, 6.0f},
        {"radial force out of reach", "RadialForceModifierType", "<Position X='100'/>", 0, 10, {}, vx, 0.0f},
        {"rectangle force inside",
         "RectangleForceModifierType",
         "<Position X='0' Z='0'/><Force X='1' Z='0'/><Strength Value='2'/>",
         0,
         10,
         {},
         vx,
         1.0f},
        // Rotation along the trajectory.
        {"trajectory rotation",
         "TrajectoryRotationModifierType",
         "<RotationOffset Value='0'/>",
         0,
         10,
         {0, 0, 1},
         rotation,
         1.5707964f},
        {"keyed angle", "RotationRateModifierType", "<FinalRate Value='2'/>", 5, 10, {}, rotation, 1.0f},
        // A window of length 0 counts as passed instead of dividing by zero.
        {"window of length 0",
         "ScaleModifierType",
         "<StartTime Value='1'/><EndTime Value='1'/>",
         1,
         5,
         {},
         width,
         0.0f},
    };
    for (const Case& c : cases)
    {
        auto modifier = Make(c.type, c.body);
        ASSERT_NE(modifier, nullptr) << c.name;
        CParticleTexture p;
        p.m_Age = c.age;
        p.m_LifeTime = c.life;
        p.m_OpacityOverlay = 1.0f;
        p.m_Velocity = c.velocity;
        modifier->Process(0.5f, &p);
        EXPECT_NEAR(c.read(p), c.expected, 1e-4f) << c.name;
    }
}

TEST(ParticleModifier, ScaleModifiersMultiplyFromTheStartScaleEachFrame)
{
    CBasicEmitter emitter(1);
    emitter.m_Modifiers->Add(Make("ScaleModifierType", "").release());
    emitter.m_Modifiers->Add(Make("ScaleOscillatorModifierType", "<Frequency Value='1'/>").release());
    CParticleTexture p;
    p.m_LifeTime = 2;
    p.m_StartScale = qormath::Vec3<float>(2, 1, 2);
    for (int frame = 0; frame < 2; ++frame)
    {
        emitter.InitParticlePreUpdate(&p);
        emitter.m_Modifiers->RunProcessors(0.1f, &p);
        // (1 - age / 2) x (sin(3 age) + 1) / 2 x 2.
        const float expected = (1.0f - p.m_Age / 2.0f) * (std::sin(3.0f * p.m_Age) + 1.0f) / 2.0f * 2.0f;
        EXPECT_NEAR(p.m_Scale.x, expected, 1e-5f) << "frame " << frame;
        p.m_Age += 0.5f;
    }
}

TEST(ParticleModifier, FrameAnimationTimelines)
{
    struct Case
    {
        const char* name;
        const char* settings;
        int startCadr;
        float step;
        std::vector<int> frames;
    } const cases[] = {
        {"forward, held on the last", "<DeltaTimeCadr Value='0.25'/>", 2, 0.25f, {3, 3, 3}},
        {"forward, looping", "<DeltaTimeCadr Value='0.25'/><BLoop Value='true'/>", 2, 0.25f, {3, 0, 1, 2, 3, 0}},
        {"backward, looping",
         "<DeltaTimeCadr Value='0.25'/><BLoop Value='1'/><BReverse Value='true'/>",
         1,
         0.25f,
         {0, 3, 2}},
        {"backward, held on the first", "<DeltaTimeCadr Value='0.25'/><BReverse Value='true'/>", 1, 0.25f, {0, 0}},
        // At most one frame a step, and a frame time of 0 never moves.
        {"one frame a step", "<DeltaTimeCadr Value='0.1'/>", 0, 0.35f, {1, 2}},
        {"frame time 0", "", 1, 0.25f, {1, 1}},
    };
    for (const Case& c : cases)
    {
        auto modifier = Make("CadrAnimModifierType", c.settings);
        modifier->UpdateTextureCadr(4);
        CParticleTexture p;
        p.m_LifeTime = 100;
        p.m_StartCadr = c.startCadr;
        for (size_t i = 0; i < c.frames.size(); ++i)
        {
            modifier->Process(c.step, &p);
            p.m_Age += c.step;
            EXPECT_EQ(p.m_StartCadr + p.m_CadrShift, c.frames[i]) << c.name << ", step " << i;
        }
    }
}

TEST(ParticleModifier, TypesCollectionAndClones)
{
    EXPECT_EQ(Make("RectangleConstraintModifierType", ""), nullptr);
    EXPECT_EQ(Make("colormodifiertype", ""), nullptr) << "the type text is matched with its case";
    EXPECT_EQ(Make("", ""), nullptr);
    auto gravity = Make("LinearGravityModifierType", "");
    EXPECT_EQ(gravity->m_ModifierName, L"LinearGravityModifier");
    EXPECT_EQ(gravity->m_ModifierType, LinearGravityModifierType);

    auto merge = Make("ScaleMergeModifierType", "<EndTime Value='3'/><MergeScale Value='0.7'/>"
                                                "<Enabled Value='FALSE'/><ModifierName Value='m'/>");
    std::unique_ptr<CModifier> clone(merge->Clone());
    auto* typed = dynamic_cast<CScaleMergeModifier*>(clone.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->m_EndTime, 3.0f);
    EXPECT_EQ(typed->m_MergeScale, 0.7f);
    EXPECT_FALSE(typed->m_Enabled);
    EXPECT_EQ(typed->m_ModifierName, L"m");
    // A disabled modifier leaves the particle alone.
    CParticleTexture p;
    typed->Process(1.0f, &p);
    EXPECT_EQ(p.m_Scale.x, 1.0f);

    ModifierCollection chain;
    CModifier* kept = Make("ScaleModifierType", "").release();
    chain.Add(kept);
    chain.Add(nullptr);
    EXPECT_EQ(chain.Count(), 1);
    // A modifier that is not in the chain is not the chain's to destroy.
    std::unique_ptr<CModifier> stranger = Make("ScaleModifierType", "");
    chain.Remove(stranger.get());
    EXPECT_EQ(chain.Count(), 1);
    chain.Remove(kept);
    EXPECT_EQ(chain.Count(), 0);
}

} // namespace
