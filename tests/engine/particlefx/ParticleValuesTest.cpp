// The value types, the random draw, stepped sequences, the particle's physics step, the pool's order and the
// drawn-particle counter.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/Random.h"
#include "particles/Particle.h"
#include "particles/ParticleValues.h"

namespace
{

using namespace ParticleEngine;

TEST(ParticleValues, RandomVariationDrawsOnlyForASpread)
{
    qorcore::SeedRand(7);
    const int expected = qorcore::Rand();
    qorcore::SeedRand(7);
    EXPECT_EQ(RandomVariation(0.0f), 0.0f);
    EXPECT_EQ(qorcore::Rand(), expected) << "a spread of 0 must not use up a random number";

    float low = 10.0f, high = -10.0f;
    for (int i = 0; i < 20000; ++i)
    {
        const float v = RandomVariation(2.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_GE(low, -2.0f);
    EXPECT_LE(high, 2.0f);
    EXPECT_LT(low, -1.9f);
    EXPECT_GT(high, 1.9f);
}

TEST(ParticleValues, StepsSequences)
{
    struct Case
    {
        const char* name;
        float steps, variation;
        std::vector<float> expected;
    } const cases[] = {
        // Back to the start once past the spread.
        {"0.5 within 1.2", 0.5f, 1.2f, {0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 1.0f, 0.0f}},
        {"negative steps", -0.5f, 1.0f, {0.0f, -0.5f, -1.0f, 0.0f, -0.5f}},
        // Without a spread the sequence grows.
        {"no spread", 2.0f, 0.0f, {0.0f, 2.0f, 4.0f, 6.0f}},
        // No step: 0 every time.
        {"no step", 0.0f, 1.0f, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        CVariableStepsFloat v;
        v.m_Steps = c.steps;
        v.m_Variation = c.variation;
        v.m_StepIndex = c.steps == 0.0f ? 5 : 0;
        for (size_t i = 0; i < c.expected.size(); ++i)
        {
            EXPECT_FLOAT_EQ(v.GetStepsValue(), c.expected[i]) << c.name << ", value " << i;
        }
        if (c.steps == 0.0f)
        {
            EXPECT_EQ(v.m_StepIndex, 5) << c.name;
        }
    }
    CVariableStepsFloat wrap;
    wrap.m_Steps = 1.0f;
    wrap.m_StepIndex = 1000000;
    EXPECT_FLOAT_EQ(wrap.GetStepsValue(), 1000000.0f);
    EXPECT_EQ(wrap.m_StepIndex, 0);
}

TEST(ParticleValues, PresetsAndVector2)
{
    CVariableFloat3Extend extend;
    extend.One();
    EXPECT_EQ(extend.m_Len, 1.0f);
    EXPECT_EQ(extend.m_VariationLen, 1.0f);
    EXPECT_EQ(extend.m_Angle, 0.0f);
    CVariableStepsFloat steps;
    steps.m_StepIndex = 4;
    steps.Three();
    EXPECT_EQ(steps.m_Value, 3.0f);
    EXPECT_EQ(steps.m_StepIndex, 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1, 2));
    EXPECT_FALSE(Vector2(nan, 2) == Vector2(nan, 2));
    EXPECT_TRUE(Vector2(nan, 2) != Vector2(nan, 2));
}

TEST(ParticleRecord, PhysicsStepWithDrag)
{
    CParticleTexture p;
    p.m_Velocity = qormath::Vec3<float>(3, 0, 4);
    p.m_ResistanceFactor = 0.1f;
    p.m_Impulse = qormath::Vec3<float>(0, 0, -10);
    p.m_RotationSpeed = 2.0f;
    EXPECT_EQ(p.Update(0.5f), 0);
    // Drag from the velocity before the step: -(3, 0, 4) x 5 x 0.1.
    EXPECT_FLOAT_EQ(p.m_Resistance.x, -1.5f);
    EXPECT_FLOAT_EQ(p.m_Resistance.z, -2.0f);
    EXPECT_FLOAT_EQ(p.m_Velocity.x, 2.25f);
    EXPECT_FLOAT_EQ(p.m_Velocity.z, -2.0f);
    // The position moves with the new velocity; the direction is the old one.
    EXPECT_FLOAT_EQ(p.m_Position.x, 1.125f);
    EXPECT_FLOAT_EQ(p.m_Position.z, -1.0f);
    EXPECT_FLOAT_EQ(p.m_Direction.x, 3.0f);
    EXPECT_FLOAT_EQ(p.m_Direction.z, 4.0f);
    EXPECT_FLOAT_EQ(p.m_Age, 0.5f);
    EXPECT_FLOAT_EQ(p.m_Rotation, 1.0f);

    // A particle at rest keeps its last direction.
    CParticleTexture still;
    still.m_Direction = qormath::Vec3<float>(1, 0, 0);
    still.Update(0.1f);
    EXPECT_EQ(still.m_Direction.x, 1.0f);
}

TEST(ParticleRecord, ModelParticleWithoutModelOrOpacityDrawsNothing)
{
    CParticleModel p;
    EXPECT_TRUE(p.Render());
}

TEST(ParticlePool, FreeSlotsAreLastInFirstOut)
{
    ParticleCollection pool(3);
    pool.Load();
    while (pool.IsAddParticle())
    {
        pool.AddParticle(new CParticleTexture());
    }
    std::vector<int> order;
    CParticle* taken[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        taken[i] = pool.PopFreeParticle();
        ASSERT_NE(taken[i], nullptr);
        order.push_back(taken[i]->m_Index);
    }
    EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(pool.PopFreeParticle(), nullptr);
    pool.PushFreeParticle(taken[1]);
    EXPECT_EQ(pool.PopFreeParticle(), taken[1]);

    pool.UnLoad();
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_TRUE(pool.IsAddParticle());
    EXPECT_EQ(pool.PopFreeParticle(), nullptr);
}

TEST(ParticleCounter, PreviousFrameCount)
{
    ClearGlobalCountRenderParticles();
    AddGlobalCountRenderParticles(5);
    AddGlobalCountRenderParticles(2);
    EXPECT_EQ(GetGlobalCountRenderParticles(), 7);
    ClearGlobalCountRenderParticles();
    EXPECT_EQ(GetPreviousCountRenderParticles(), 7);
    EXPECT_EQ(GetGlobalCountRenderParticles(), 0);
    ClearGlobalCountRenderParticles();
    EXPECT_EQ(GetPreviousCountRenderParticles(), 0);
}

} // namespace
