// The basic, line and spline emitters: emission window and tick ages, releases, deaths, load thinning, the quads
// written into the vertex buffers, and the drawing passes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "ParticleFxSupport.h"
#include "objects/StaticObject3D.h"
#include "particles/LineEmitter.h"
#include "particles/ParticleModifiers.h"
#include "particles/SplineEmitter.h"

namespace
{

using namespace ParticleEngine;
using fxtest::Frame;
using fxtest::Val;
using qorgame::Vec3f;

class EmitterTest : public fxtest::ParticleFxTest
{
protected:
    // The six vertices of quad 0: x, y, z, u, v each, and the colour of the normal pass.
    struct SQuad
    {
        float position[6][5];
        float color[6][4];
    };
    SQuad ReadQuad(CBasicEmitter& emitter)
    {
        SQuad quad{};
        void* position = nullptr;
        void* color = nullptr;
        EXPECT_TRUE(emitter.m_PositionBuffer.Lock(&position, 0));
        EXPECT_TRUE(emitter.m_ColorBuffer.Lock(&color, 0));
        std::memcpy(quad.position, position, sizeof(quad.position));
        std::memcpy(quad.color, color, sizeof(quad.color));
        emitter.m_PositionBuffer.Unlock();
        emitter.m_ColorBuffer.Unlock();
        return quad;
    }
};

TEST_F(EmitterTest, EmissionWindowTimeline)
{
    struct Case
    {
        const char* start;
        const char* live;
        const char* releases;
        bool ends;
    } const cases[] = {
        {"2", "1", "....RR..", true},
        {"0", "0", "RRRRRRRR", false},
        {"0", "1", "RR......", true},
        {"2", "0", "....RRRR", false},
    };
    for (const Case& c : cases)
    {
        auto emitter = LoadEmitter(fxtest::TextureBody(Val("TicksPerSecond", "2") + Val("ParticleLiveTime", "100") +
                                                       Val("EmitStartTime", c.start) + Val("EmitLiveTime", c.live)));
        std::string releases;
        for (int frame = 0; frame < 8; ++frame)
        {
            const size_t before = emitter->m_ActiveParticles.size();
            Frame(*emitter, 0.5f, frame * 0.5f);
            releases += emitter->m_ActiveParticles.size() > before ? 'R' : '.';
        }
        EXPECT_EQ(releases, c.releases) << c.start << " / " << c.live;
        EXPECT_EQ(emitter->GetIsWorkEnd(), c.ends) << c.start << " / " << c.live;
    }
}

TEST_F(EmitterTest, TicksGiveTheirParticlesTheRightAges)
{
    auto emitter = LoadEmitter(fxtest::TextureBody(Val("TicksPerSecond", "20")));
    Frame(*emitter, 0.1f, 0.0f);
    ASSERT_EQ(emitter->m_ActiveParticles.size(), 2u);
    EXPECT_NEAR(emitter->m_ActiveParticles[0]->m_Age, 0.1f, 1e-6f);
    EXPECT_NEAR(emitter->m_ActiveParticles[1]->m_Age, 0.05f, 1e-6f);
    EXPECT_EQ(emitter->m_ReleasedCount, 2);

    // A spread of 2 on 3 a tick gives 1 to 4.
    auto spread = LoadEmitter(fxtest::TextureBody("<ParticlesPerTick Value='3' Variation='2'/>"), 1000);
    std::set<size_t> sizes;
    for (int tick = 0; tick < 200; ++tick)
    {
        const size_t before = spread->m_ActiveParticles.size();
        spread->TickEmitter(0.0f);
        sizes.insert(spread->m_ActiveParticles.size() - before);
    }
    EXPECT_EQ(sizes, (std::set<size_t>{1, 2, 3, 4}));
}

TEST_F(EmitterTest, ATickRateOfZeroEmitsNothing)
{
    ::testing::internal::CaptureStdout();
    auto emitter = LoadEmitter(fxtest::TextureBody(Val("TicksPerSecond", "0")));
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Ticks per second"), std::string::npos) << log;
    for (int frame = 0; frame < 3; ++frame)
    {
        Frame(*emitter, 0.1f, frame * 0.1f);
    }
    EXPECT_TRUE(emitter->m_ActiveParticles.empty());

    // A rate so high that a frame holds millions of ticks still ends the frame, with the pool full.
    auto fast = LoadEmitter(fxtest::TextureBody(Val("TicksPerSecond", "1e9") + Val("ParticlesPerTick", "0")), 10);
    Frame(*fast, 0.1f, 0.0f);
    fast->m_ParticlesPerTick.m_Value = 1;
    Frame(*fast, 0.1f, 0.1f);
    EXPECT_EQ(fast->m_ActiveParticles.size(), 10u);
}

TEST_F(EmitterTest, AParticleDiesWithoutMovingAndItsSlotIsReusedFirst)
{
    auto emitter = LoadEmitter(
        fxtest::TextureBody(Val("ParticleLiveTime", "1") + "<ReleaseSpeed><Value Len='10'/></ReleaseSpeed>"), 4);
    emitter->TickEmitter(0.95f);
    emitter->TickEmitter(0.0f);
    ASSERT_EQ(emitter->m_ActiveParticles.size(), 2u);
    CParticle* old = emitter->m_ActiveParticles[0];
    float depth = 0.0f;
    emitter->Update(0.05f, depth, false, nullptr, true);
    ASSERT_EQ(emitter->m_ActiveParticles.size(), 1u);
    EXPECT_FALSE(old->m_Alive);
    EXPECT_EQ(old->m_Position.z, 0.0f) << "a dying particle is not moved";
    EXPECT_EQ(emitter->m_ReleasedCount, 1);
    EXPECT_EQ(emitter->m_Particles->PopFreeParticle(), old);

    // Without build nothing ages.
    const float age = emitter->m_ActiveParticles[0]->m_Age;
    emitter->Update(0.5f, depth, false, nullptr, false);
    EXPECT_EQ(emitter->m_ActiveParticles[0]->m_Age, age);
}

TEST_F(EmitterTest, LoadThinningByDeviceLevel)
{
    struct Case
    {
        EPerformanceOfTheDevice level;
        qorgame::EObjectPriority priority;
        size_t released;
    } const cases[] = {
        // Four of every five dropped at the weakest level, two of three at level 3, none at the top.
        {EPOD_VERY_LOW, qorgame::EOP_NORMAL, 4},
        {EPOD_AVERAGE, qorgame::EOP_NORMAL, 6},
        {EPOD_HIGH, qorgame::EOP_NORMAL, 20},
        // Only emitters of priority 3 or less are thinned.
        {EPOD_VERY_LOW, qorgame::EOP_HIGHT, 20},
    };
    for (const Case& c : cases)
    {
        qorcore::CGlobalDevicePerformanceGetInstance()->SetPerformance(2, c.level);
        auto emitter = LoadEmitter(fxtest::TextureBody(), 100);
        emitter->SetPriority(c.priority);
        for (int tick = 0; tick < 20; ++tick)
        {
            emitter->TickEmitter(0.0f);
        }
        EXPECT_EQ(emitter->m_ActiveParticles.size(), c.released) << "level " << c.level << ", priority " << c.priority;
    }
}

TEST_F(EmitterTest, QuadCornersAndTextureCoordinates)
{
    struct Case
    {
        const char* name;
        std::string extra;
        float u0, u1;
    } const cases[] = {
        {"frame 1 of 4", "<ParticleCadr Value='1'/>", 0.25f, 0.5f},
        {"flipped", "<ParticleCadr Value='1'/>" + Val("FlipTexture", "true"), 0.5f, 0.25f},
        // A start frame past the strip shows the last frame.
        {"past the strip", "<ParticleCadr Value='6'/>", 0.75f, 1.0f},
    };
    for (const Case& c : cases)
    {
        auto emitter = LoadEmitter(fxtest::TextureBody("<EmitterPosition X='10' Y='0' Z='20'/>" + c.extra));
        emitter->m_Modifiers->Add(new CColorModifier());
        auto* colour = static_cast<CColorModifier*>((*emitter->m_Modifiers)[0]);
        // Red beyond 1 must show as full red, not wrap around when quantised.
        colour->m_InitialColor = CColorFloat3{2.0f, 0.5f, 0.0f};
        colour->m_UltimateColor = colour->m_InitialColor;
        emitter->TickEmitter(0.0f);
        float depth = 0.0f;
        emitter->Update(0.0f, depth, false, nullptr, true);
        EXPECT_FLOAT_EQ(depth, 0.01f) << c.name;
        const SQuad quad = ReadQuad(*emitter);
        // Rotation 0: the height axis is +x, the width axis +z; frames are 16 x 16.
        const float expected[6][5] = {{18, 0, 28, c.u0, 0}, {2, 0, 28, c.u0, 1},  {2, 0, 12, c.u1, 1},
                                      {2, 0, 12, c.u1, 1},  {18, 0, 12, c.u1, 0}, {18, 0, 28, c.u0, 0}};
        for (int k = 0; k < 6; ++k)
        {
            for (int i = 0; i < 5; ++i)
            {
                EXPECT_NEAR(quad.position[k][i], expected[k][i], 1e-5f)
                    << c.name << ", vertex " << k << " [" << i << "]";
            }
            EXPECT_EQ(quad.color[k][0], 1.0f) << c.name;
            EXPECT_EQ(quad.color[k][1], 127.0f / 255.0f) << c.name;
            EXPECT_EQ(quad.color[k][3], 1.0f) << c.name;
        }
        EXPECT_TRUE(qortest::VecNear(emitter->m_Box.vMin, Vec3f(2, 0, 12)));
        EXPECT_TRUE(qortest::VecNear(emitter->m_Box.vMax, Vec3f(18, 0, 28)));
    }
}

TEST_F(EmitterTest, DrawingPassesAndAFailedLock)
{
    auto emitter = LoadEmitter(fxtest::TextureBody(Val("TicksPerSecond", "10")));
    Frame(*emitter, 0.2f, 0.0f);
    ASSERT_EQ(emitter->m_ActiveParticles.size(), 2u);
    size_t draws = Draws();
    emitter->Render();
    EXPECT_EQ(Draws(), draws + 1) << "the normal pass only";
    EXPECT_EQ(GetGlobalCountRenderParticles(), 2);

    // With an overlay opacity both passes draw.
    auto overlay = LoadEmitter(fxtest::TextureBody("<ReleaseOpacityOverlay Value='0.5'/>"));
    overlay->TickEmitter(0.0f);
    Frame(*overlay, 0.0f, 0.0f);
    draws = Draws();
    overlay->Render();
    EXPECT_EQ(Draws(), draws + 2);

    // Particles that cannot be seen are not drawn or counted.
    auto hidden = LoadEmitter(fxtest::TextureBody("<ReleaseOpacityNormal Value='0.005'/>"));
    hidden->TickEmitter(0.0f);
    Frame(*hidden, 0.0f, 0.0f);
    ClearGlobalCountRenderParticles();
    draws = Draws();
    hidden->Render();
    EXPECT_EQ(Draws(), draws);
    EXPECT_EQ(GetGlobalCountRenderParticles(), 0);

    // A buffer that cannot be locked: nothing is written and nothing is drawn from it.
    emitter->m_ColorBuffer.Release();
    Frame(*emitter, 0.1f, 0.2f);
    EXPECT_FALSE(emitter->m_QuadsWritten);
    draws = Draws();
    emitter->Render();
    EXPECT_EQ(Draws(), draws);
}

TEST_F(EmitterTest, ADisabledEmitterNeitherTicksNorDrawsButItsParticlesAge)
{
    auto emitter = LoadEmitter(fxtest::TextureBody(Val("TicksPerSecond", "10") + Val("Enabled", "false")));
    Frame(*emitter, 0.1f, 0.0f);
    EXPECT_TRUE(emitter->m_ActiveParticles.empty());
    emitter->m_Enabled = true;
    Frame(*emitter, 0.1f, 0.1f);
    ASSERT_EQ(emitter->m_ActiveParticles.size(), 1u);
    emitter->m_Enabled = false;
    const float age = emitter->m_ActiveParticles[0]->m_Age;
    Frame(*emitter, 0.1f, 0.2f);
    ASSERT_EQ(emitter->m_ActiveParticles.size(), 1u);
    EXPECT_FLOAT_EQ(emitter->m_ActiveParticles[0]->m_Age, age + 0.1f);
    const size_t draws = Draws();
    emitter->Render();
    EXPECT_EQ(Draws(), draws);

    // A frame count of 0 counts as 1: the whole strip is one frame.
    auto whole = LoadEmitter(Val("ParticleType", "T") + Val("FileName", "spark.tga") + Val("TextureCadr", "0"));
    EXPECT_EQ(whole->m_TextureCadr, 1);
    EXPECT_EQ(whole->m_FrameWidth, 64.0f);
    EXPECT_EQ(whole->m_FrameHeight, 16.0f);
}

TEST_F(EmitterTest, AModelParticleSetsTheWholeSharedModelEvenWhenItIsNotDrawn)
{
    qorgame::CStaticObject3D model;
    CParticleModel p(&model);
    p.m_Position = qormath::Vec3<float>(1, 2, 3);
    p.m_Scale = qormath::Vec3<float>(2, 1, 4);
    p.m_OpacityNormal = 0.01f;
    p.m_OpacityOverlay = 0.0f;
    p.m_Smoothing = false;
    const size_t draws = Draws();
    EXPECT_TRUE(p.Render());
    EXPECT_EQ(Draws(), draws);
    EXPECT_TRUE(qortest::VecNear(model.GetPosition3D(), Vec3f(1, 2, 3)));
    EXPECT_TRUE(qortest::VecNear(model.GetScale(), Vec3f(2, 1, 4)));
    EXPECT_TRUE(model.GetRender2D());
}

TEST_F(EmitterTest, LineEmitterPlacement)
{
    struct Case
    {
        const char* angle;
        bool alongX;
    } const cases[] = {{"0", true}, {"1.5707964", false}};
    for (const Case& c : cases)
    {
        auto line = LoadEmitter<CLineEmitter>(fxtest::TextureBody(Val("Length", "10") + Val("Angle", c.angle)), 200);
        float low = 100, high = -100, other = 0;
        for (int i = 0; i < 100; ++i)
        {
            line->TickEmitter(0.0f);
        }
        for (const CParticle* p : line->m_ActiveParticles)
        {
            const float along = c.alongX ? p->m_Position.x : p->m_Position.z;
            low = std::min(low, along);
            high = std::max(high, along);
            other = std::max(other, std::fabs(c.alongX ? p->m_Position.z : p->m_Position.x));
        }
        EXPECT_GE(low, -5.0f);
        EXPECT_LE(high, 5.0f);
        EXPECT_LT(low, -4.0f);
        EXPECT_GT(high, 4.0f);
        EXPECT_LT(other, 1e-5f);
    }
    CLineEmitter line(1);
    line.Length(7);
    EXPECT_FLOAT_EQ(line.Length(), 7);
    line.Angle(4);
    EXPECT_NEAR(line.Angle(), 4 - 2 * M_PI, 1e-5);

    // Square to the line, to one side or to either.
    auto square = LoadEmitter<CLineEmitter>(
        fxtest::TextureBody(Val("Rectilinear", "true") + "<ReleaseSpeed><Value Len='-3'/></ReleaseSpeed>"), 200);
    auto both = LoadEmitter<CLineEmitter>(fxtest::TextureBody(Val("Rectilinear", "true") + Val("EmitBothWays", "1") +
                                                              "<ReleaseSpeed><Value Len='-3'/></ReleaseSpeed>"),
                                          200);
    int up = 0;
    for (int i = 0; i < 100; ++i)
    {
        square->TickEmitter(0.0f);
        both->TickEmitter(0.0f);
    }
    for (const CParticle* p : square->m_ActiveParticles)
    {
        EXPECT_NEAR(p->m_Velocity.x, 0.0f, 1e-6f);
        EXPECT_EQ(p->m_Velocity.z, -3.0f);
    }
    for (const CParticle* p : both->m_ActiveParticles)
    {
        up += p->m_Velocity.z > 0 ? 1 : 0;
    }
    EXPECT_GT(up, 30);
    EXPECT_LT(up, 70);
}

TEST_F(EmitterTest, SplineEmitterPlacement)
{
    WritePoints("path.qorp", {fxtest::PointModel("corner", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}),
                              fxtest::PointModel("single", {{5, 1, 7}})});
    struct Case
    {
        const char* name;
        std::string settings;
        int diagonals; // -1: every particle on a point
    } const cases[] = {
        {"points", "", -1},
        {"open segments", Val("FromPoints", "false"), 0},
        {"closed segments", Val("FromPoints", "false") + Val("ClosedSpline", "true"), 1},
    };
    for (const Case& c : cases)
    {
        auto spline = LoadEmitter<CSplineEmitter>(
            Val("SplineFileName", "path.qorp") + Val("SplineName", "corner") + c.settings + fxtest::TextureBody(), 300);
        ASSERT_EQ(spline->m_Points.size(), 3u) << c.name;
        for (int i = 0; i < 300; ++i)
        {
            spline->TickEmitter(0.0f);
        }
        int onPoints = 0, diagonal = 0;
        for (const CParticle* p : spline->m_ActiveParticles)
        {
            const float x = p->m_Position.x, z = p->m_Position.z;
            onPoints += (x == 0 && z == 0) || (x == 10 && z == 0) || (x == 10 && z == 10);
            const bool onDiagonal = std::fabs(x - z) < 1e-4f;
            diagonal += onDiagonal && x > 0.01f && x < 9.99f;
            EXPECT_TRUE(onDiagonal || std::fabs(z) < 1e-4f || std::fabs(x - 10) < 1e-4f) << c.name;
        }
        if (c.diagonals < 0)
        {
            EXPECT_EQ(onPoints, 300) << c.name;
        }
        else if (c.diagonals == 0)
        {
            EXPECT_EQ(diagonal, 0) << c.name;
        }
        else
        {
            // One segment of three runs from the first point to the last.
            EXPECT_GT(diagonal, 70) << c.name;
            EXPECT_LT(diagonal, 130) << c.name;
        }
    }

    // An open spline of one point releases at that point.
    auto single = LoadEmitter<CSplineEmitter>(Val("SplineFileName", "path.qorp") + Val("SplineName", "single") +
                                              Val("FromPoints", "false") + fxtest::TextureBody());
    single->TickEmitter(0.0f);
    ASSERT_EQ(single->m_ActiveParticles.size(), 1u);
    EXPECT_TRUE(qortest::VecNear(single->m_ActiveParticles[0]->m_Position, Vec3f(5, 1, 7)));

    // A point set that cannot be loaded fails the emitter.
    ::testing::internal::CaptureStdout();
    CSplineEmitter missing(10);
    fxtest::SXml xml("<Emitter>" + Val("SplineFileName", "nothing.qorp") + fxtest::TextureBody() + "</Emitter>");
    EXPECT_FALSE(missing.LoadContent(xml.root, kLoadEffect));
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("SplineEmitter->InitializeSplineBuffer(), Error loading File: nothing.qorp"), std::string::npos)
        << log;
}

} // namespace
