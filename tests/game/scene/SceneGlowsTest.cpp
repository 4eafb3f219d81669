// Highlights and glows as timelines, one character a frame, over recording particles and models.

#include <gtest/gtest.h>

#include <algorithm>

#include "SceneHintsFixture.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "particles/BaseParamInitEmiter.h"
#include "particles/ParticleSystem.h"

namespace
{

using hintstest::CHintBack;
using hintstest::HintSceneTest;

// A particle system that hands out slots 7, 8, ... and records the emitter states it is asked for.
class CGlowParticles : public qorgame::CParticleSystem
{
public:
    int32_t AddEmiter(qorgame::CBaseParamInitEmiter* params, float layer) override
    {
        added.push_back(*params);
        return static_cast<int32_t>(added.size()) + 6;
    }
    bool SetEmiterState(int32_t slot, int32_t state, bool clear) override
    {
        states.push_back({frame, slot, state, clear});
        return true;
    }
    struct SState
    {
        int frame;
        int32_t slot;
        int32_t state;
        bool clear;
    };
    std::vector<qorgame::CBaseParamInitEmiter> added;
    std::vector<SState> states;
    int frame = 0;
};

// A static model that records how it is drawn.
class CGlowModel : public qorgame::CStaticObject3D
{
public:
    bool RenderEx(bool b1, bool b2, bool b3, bool b4, bool b5, bool bind) override
    {
        draws.push_back(L"RenderEx");
        return true;
    }
    void RenderAsOverlay(float alpha) override { draws.push_back(L"Overlay " + hintstest::HintNumber(alpha)); }
    std::vector<std::wstring> draws;
};

class GlowSceneTest : public HintSceneTest
{
protected:
    // A record whose pick mesh stands at a point.
    static int32_t AddPickRecord(CHintBack& scene, bool active)
    {
        auto* triangle = new qorgame::CTriangleObject3D();
        triangle->SetPosition3D(qorgame::Vec3f(40.0f, 3.0f, -20.0f));
        scene.owned.emplace_back(triangle);
        SBackObject record;
        record.m_pTriangle = triangle;
        record.m_bActive = active ? 1 : 0;
        scene.m_arObjects.push_back(record);
        return static_cast<int32_t>(scene.m_arObjects.size()) - 1;
    }

    CGlowParticles particles;
};

char GlowStateChar(const CBaseBack& back, int32_t owner)
{
    for (const SGlow& glow : back.m_arGlows)
    {
        if (glow.owner == owner)
        {
            switch (glow.state)
            {
                case 0:
                    return '.';
                case 1:
                    return 'i';
                case 2:
                    return 'S';
                case -1:
                    return 'o';
                case -2:
                    return 'x';
                default:
                    return '?';
            }
        }
    }
    return '-';
}

} // namespace

TEST_F(GlowSceneTest, AHighlightWaitsThenBlinksAndStartsAgain)
{
    const float dt = 0.1f;
    float shortestWait = 10.0f;
    float longestWait = 0.0f;
    for (int32_t kind : {0, 1})
    {
        for (unsigned seed = 1; seed <= 40; ++seed)
        {
            // Seeds far apart: the first draw after a small seed is always small.
            qorcore::SeedRand(seed * 2654435761u);
            CHintBack scene(Journal());
            scene.m_pParticles = &particles;
            particles.states.clear();
            particles.frame = 0;
            const int32_t index = AddPickRecord(scene, true);
            scene.AddHighlight(index, kind);
            ASSERT_EQ(scene.m_arHighlights.size(), 1u);
            // Added stopped.
            ASSERT_EQ(particles.states.size(), 1u);
            EXPECT_EQ(particles.states[0].state, 0);
            for (particles.frame = 1; particles.frame <= 300; ++particles.frame)
            {
                scene.UpdateHighlights(dt);
            }
            ASSERT_GE(particles.states.size(), 4u) << "seed " << seed;
            // Frame 1 chooses the wait; the emitter starts once it has run out and stops after the blink.
            const CGlowParticles::SState& start = particles.states[1];
            const CGlowParticles::SState& stop = particles.states[2];
            EXPECT_EQ(start.state, 1);
            EXPECT_EQ(stop.state, 0);
            EXPECT_EQ(particles.states[3].state, 1) << "and starts again";
            const float wait = static_cast<float>(start.frame - 1) * dt;
            const float blink = static_cast<float>(stop.frame - start.frame) * dt;
            EXPECT_GE(wait, 2.0f - 1e-4f) << "seed " << seed;
            EXPECT_LE(wait, 5.0f + dt + 1e-4f) << "seed " << seed;
            shortestWait = std::min(shortestWait, wait);
            longestWait = std::max(longestWait, wait);
            if (kind == 0)
            {
                EXPECT_GE(blink, 3.0f - 1e-4f) << "seed " << seed;
                EXPECT_LE(blink, 6.0f + dt + 1e-4f) << "seed " << seed;
            }
            else
            {
                EXPECT_NEAR(blink, 3.0f, dt + 1e-4f) << "seed " << seed;
            }
        }
    }
    EXPECT_LT(shortestWait, 2.5f);
    EXPECT_GT(longestWait, 4.5f);
}

TEST_F(GlowSceneTest, SeveralHighlightsShareTheTimeBetweenThem)
{
    // Two highlights wait 2 to 6 s (a seventh of the way to the longest wait of 16 s a second), a lone one 2 to 5 s.
    float longest = 0.0f;
    for (unsigned seed = 1; seed <= 40; ++seed)
    {
        qorcore::SeedRand(seed * 2654435761u);
        CHintBack scene(Journal());
        scene.m_pParticles = &particles;
        particles.added.clear();
        particles.states.clear();
        scene.AddHighlight(AddPickRecord(scene, true), 1);
        scene.AddHighlight(AddPickRecord(scene, true), 1);
        for (particles.frame = 1; particles.frame <= 80; ++particles.frame)
        {
            scene.UpdateHighlights(0.1f);
        }
        for (int32_t slot : {7, 8})
        {
            const auto start =
                std::find_if(particles.states.begin(), particles.states.end(),
                             [&](const CGlowParticles::SState& s) { return s.slot == slot && s.state == 1; });
            ASSERT_NE(start, particles.states.end()) << "seed " << seed;
            const float wait = static_cast<float>(start->frame - 1) * 0.1f;
            EXPECT_GE(wait, 2.0f - 1e-4f) << "seed " << seed;
            EXPECT_LE(wait, 6.1f + 1e-4f) << "seed " << seed;
            longest = std::max(longest, wait);
        }
    }
    EXPECT_GT(longest, 5.2f);
}

TEST_F(GlowSceneTest, HighlightsAreAddedOnlyOverActivePickMeshesAndRemovedWithTheirEmitter)
{
    back.m_pParticles = &particles;
    const int32_t active = AddPickRecord(back, true);
    const int32_t inactive = AddPickRecord(back, false);
    back.m_arObjects.emplace_back();
    back.m_arObjects.back().m_bActive = 1;
    const int32_t noPickMesh = static_cast<int32_t>(back.m_arObjects.size()) - 1;

    back.AddHighlight(inactive, 0);
    back.AddHighlight(noPickMesh, 0);
    back.AddHighlight(active, 2);
    back.AddHighlight(99, 0);
    EXPECT_TRUE(particles.added.empty());

    back.AddHighlight(active, 0);
    back.AddHighlight(active, 0);
    back.AddHighlight(active, 1);
    ASSERT_EQ(particles.added.size(), 2u);
    const qorgame::CBaseParamInitEmiter& params = particles.added[0];
    EXPECT_EQ(params.m_StateName, L"part_find_sel");
    EXPECT_EQ(params.m_TextureFile, L"a_zonablesk.tga");
    EXPECT_EQ(params.m_PictureCount, 8);
    EXPECT_EQ(params.m_RenderSettingsName, L"MT_PARTICLE_GAME");
    EXPECT_EQ(params.m_MaxCount, 5);
    EXPECT_EQ(params.m_QuadRect[0], -16.0f);
    EXPECT_EQ(params.m_QuadRect[3], 16.0f);
    EXPECT_EQ(params.m_RectSize[0], 32.0f);
    EXPECT_EQ(params.m_Position.x, 40.0f);
    EXPECT_EQ(params.m_Position.y, 90.0f);
    EXPECT_EQ(params.m_Position.z, -20.0f);

    particles.states.clear();
    back.RemoveHighlight(active, true);
    EXPECT_TRUE(back.m_arHighlights.empty());
    ASSERT_EQ(particles.states.size(), 2u);
    EXPECT_EQ(particles.states[0].state, 3);
    EXPECT_TRUE(particles.states[0].clear);

    // Without a particle system nothing is added.
    back.m_pParticles = nullptr;
    back.AddHighlight(active, 0);
    EXPECT_TRUE(back.m_arHighlights.empty());
}

TEST_F(GlowSceneTest, AGlowFadesInPulsesFadesOutAndEnds)
{
    const float dt = 0.125f;
    back.AddPlaced(L"door", qorgame::Vec3f());
    back.AddPlaced(L"door_glow", qorgame::Vec3f());
    back.AddGlow(0, 1);
    EXPECT_EQ(back.m_arObjects[1].m_iTopRender, 1);
    EXPECT_EQ(back.m_arObjects[1].m_bCustomRender, 1);

    std::string timeline;
    std::vector<float> pulses;
    auto frames = [&](int count, bool request)
    {
        for (int i = 0; i < count; ++i)
        {
            if (request)
            {
                back.RequestGlow(0);
            }
            back.UpdateGlows(dt);
            timeline += GlowStateChar(back, 0);
            if (!back.m_arGlows.empty())
            {
                pulses.push_back(back.m_arGlows[0].pulseValue);
            }
        }
    };
    // Requested every frame: fades in over three frames of an eighth of a second, then pulses.
    frames(20, true);
    EXPECT_EQ(timeline, "iiiSSSSSSSSSSSSSSSSS");
    EXPECT_EQ(back.m_arGlows[0].alpha, 1.0f);
    EXPECT_EQ(back.m_arObjects[1].m_bVisible, 1);
    // The pulse peaks and bottoms out half a second apart and repeats each second.
    EXPECT_FLOAT_EQ(pulses[6], 1.0f);
    EXPECT_FLOAT_EQ(pulses[10], 0.0f);
    EXPECT_FLOAT_EQ(pulses[14], 1.0f);
    for (size_t i = 4; i + 8 < pulses.size(); ++i)
    {
        EXPECT_FLOAT_EQ(pulses[i], pulses[i + 8]) << i;
    }

    // The requests stop: it fades out and stays listed, hidden.
    timeline.clear();
    frames(5, false);
    EXPECT_EQ(timeline, "ooo..");
    EXPECT_EQ(back.m_arObjects[1].m_bVisible, 0);
    EXPECT_EQ(back.m_arObjects[1].m_bCustomRender, 1);

    // Shown again, then ended: it fades out and is removed; requests no longer reach it.
    timeline.clear();
    frames(4, true);
    back.EndGlow(0);
    frames(3, true);
    EXPECT_EQ(timeline, "iiiSxx-");
    EXPECT_EQ(back.m_arObjects[1].m_bVisible, 0);
    EXPECT_EQ(back.m_arObjects[1].m_iTopRender, 0);
    EXPECT_EQ(back.m_arObjects[1].m_bCustomRender, 0);

    // Ended while idle it goes at once; a glow of no record is not added.
    back.AddGlow(0, 1);
    back.AddGlow(0, -1);
    back.EndGlow(0);
    EXPECT_TRUE(back.m_arGlows.empty());
    back.AddGlow(0, -1);
    EXPECT_TRUE(back.m_arGlows.empty());
}

TEST_F(GlowSceneTest, AGlowWithAPulseCountDrawsTwice)
{
    back.AddPlaced(L"door", qorgame::Vec3f());
    SBackObject record;
    auto* model = new CGlowModel();
    back.owned.emplace_back(model);
    record.m_pModel = model;
    back.m_arObjects.push_back(record);
    back.AddGlow(0, 1);
    back.SetGlowStrength(0.5f);
    for (int i = 0; i < 7; ++i)
    {
        back.RequestGlow(0);
        back.UpdateGlows(0.125f);
    }
    // At the top of the pulse: strength x alpha x pulse.
    back.RenderGlow(model);
    EXPECT_EQ(model->draws, (std::vector<std::wstring>{L"Overlay 0.5"}));

    model->draws.clear();
    back.FlashGlow(0);
    back.UpdateGlows(0.125f);
    back.RenderGlow(model);
    ASSERT_EQ(model->draws.size(), 2u);
    EXPECT_EQ(model->draws[0], L"RenderEx");

    // A model no glow draws is not drawn.
    CGlowModel other;
    back.RenderGlow(&other);
    EXPECT_TRUE(other.draws.empty());
}
