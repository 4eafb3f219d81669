// The particle effect: its file, its clock, starting and stopping, moving with a trail, drawing, cloning, and the
// emitter collection it is.
#include <gtest/gtest.h>

#include <string>

#include "ParticleFxSupport.h"
#include "particles/LineEmitter.h"
#include "particles/ParticleModifiers.h"

namespace
{

using namespace ParticleEngine;
using fxtest::Effect;
using fxtest::Emitter;
using fxtest::TextureBody;
using fxtest::Val;

class EffectTest : public fxtest::ParticleFxTest
{
};

TEST_F(EffectTest, TheEffectFile)
{
    const std::string modifiers = "<Modifier ModifierType='ScaleModifierType'/>"
                                  "<Modifier ModifierType='RectangleConstraintModifierType'/>"
                                  "<Modifier ModifierType='NoSuchModifierType'/><Modifier/>"
                                  "<Modifier ModifierType='DampingModifierType'/>";
    auto effect = LoadEffect(Effect(
        Emitter("EmitterType='Basic' ParticlesCount='10'", Val("EmitterName", "first") + TextureBody(), modifiers) +
            Emitter("EmitterType='Line'", Val("EmitterName", "second") + TextureBody()) +
            Emitter("EmitterType='line' ParticlesCount='5'", TextureBody()) + Emitter("", TextureBody()),
        Val("EffectName", "Sparks") + "<Position X='1' Y='2' Z='3'/>" + Val("KoefSpeedTime", "1.5")));
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->Count(), 4);
    EXPECT_EQ(effect->m_EffectName, L"Sparks");
    EXPECT_EQ(effect->m_EffectPath, L"fx");
    EXPECT_EQ(effect->m_KoefSpeedTime, 1.5f);
    EXPECT_TRUE(qortest::VecNear(effect->GetPosition3D(), qorgame::Vec3f(1, 2, 3)));
    // The type by its first character, upper case only.
    EXPECT_EQ((*effect)[0]->m_EmitterType, BasicEmitterType);
    EXPECT_NE(dynamic_cast<CLineEmitter*>((*effect)[1]), nullptr);
    EXPECT_EQ((*effect)[2]->m_EmitterType, BasicEmitterType);
    EXPECT_EQ((*effect)[3]->m_EmitterType, BasicEmitterType);
    // Without a count 1000.
    EXPECT_EQ((*effect)[0]->ParticlesCount(), 10);
    EXPECT_EQ((*effect)[1]->ParticlesCount(), 1000);
    // Modifier types without a class add nothing.
    ASSERT_EQ((*effect)[0]->m_Modifiers->Count(), 2);
    EXPECT_EQ((*(*effect)[0]->m_Modifiers)[1]->m_ModifierType, DampingModifierType);
    EXPECT_EQ(effect->IndexOf(L"second"), 1);

    // The count factor multiplies given counts only.
    Write("factor/settingsparticleeffect.xml",
          Effect(Emitter("ParticlesCount='10'", TextureBody()) + Emitter("", TextureBody())));
    CParticleEffect doubled(2);
    ASSERT_TRUE(doubled.LoadEffect(L"factor", false, nullptr, kLoadEffect, 1.0f));
    EXPECT_EQ(doubled[0]->ParticlesCount(), 20);
    EXPECT_EQ(doubled[1]->ParticlesCount(), 1000);
}

TEST_F(EffectTest, FilesThatLoadEmptyOrFail)
{
    struct Case
    {
        const char* name;
        std::string xml;
        bool loads;
        const char* logged;
    } const cases[] = {
        {"no settings", "<ParticleEffect/>", true, nullptr},
        {"no emitter", "<ParticleEffect><EffectSettings><Emitters/></EffectSettings></ParticleEffect>", true, nullptr},
        {"another root", "<Effect/>", false, nullptr},
        {"not XML", "<ParticleEffect><EffectSettings>", false, nullptr},
        {"missing texture",
         Effect(Emitter("", Val("EmitterName", "bad") + Val("ParticleType", "T") + Val("FileName", "none.tga"))), false,
         "CParticleEffect->LoadEmmiter(), Error loading Emiter: bad, ParticleEffect: fx"},
        // A model that cannot be loaded is logged; the emitter stays and draws nothing.
        {"model without its model", Effect(Emitter("", Val("ParticleType", "M") + Val("FileName", "none.qorm"))), true,
         "BasicEmitter->LoadModel(), Error loading File: none.qorm, Model: "},
        {"too many particles", Effect(Emitter("ParticlesCount='2000000000'", TextureBody())), false,
         "Too many particles"},
        {"too many together",
         Effect(Emitter("ParticlesCount='200000'", TextureBody()) + Emitter("ParticlesCount='200000'", TextureBody())),
         false, "Too many particles"},
    };
    for (const Case& c : cases)
    {
        ::testing::internal::CaptureStdout();
        auto effect = LoadEffect(c.xml);
        const std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(effect != nullptr, c.loads) << c.name;
        if (c.logged)
        {
            EXPECT_NE(log.find(c.logged), std::string::npos) << c.name << ": " << log;
        }
    }
    CParticleEffect effect;
    EXPECT_FALSE(effect.LoadEffect(L"nowhere", false, nullptr, kLoadEffect, 1.0f));

    // A folder written with one leading separator is a folder of the data; a folder that exists as given is read
    // as given, and two leading separators stay a network name.
    Write("lead/fire/settingsparticleeffect.xml", Effect(Emitter("", TextureBody())));
    const std::string onDisk = dir / "game/lead/fire";
    const struct
    {
        std::wstring folder;
        bool loads;
        std::wstring path;
    } folders[] = {
        {L"\\lead\\fire", true, L"lead\\fire"},
        {L"/lead/fire", true, L"lead/fire"},
        {L"\\\\lead\\fire", false, L""},
        {std::wstring(onDisk.begin(), onDisk.end()), true, std::wstring(onDisk.begin(), onDisk.end())},
    };
    for (const auto& c : folders)
    {
        CParticleEffect lead;
        EXPECT_EQ(lead.LoadEffect(c.folder, false, nullptr, kLoadEffect, 1.0f), c.loads) << c.folder;
        if (c.loads)
        {
            EXPECT_EQ(lead.m_EffectPath, c.path);
            EXPECT_EQ(lead.Count(), 1);
        }
    }

    // An effect without emitters never ends on its own.
    auto empty = LoadEffect("<ParticleEffect/>");
    for (int frame = 0; frame < 5; ++frame)
    {
        EXPECT_EQ(empty->Update(1.0f, nullptr), 0);
    }
    EXPECT_FALSE(empty->IsEffectWorkEnd());
}

TEST_F(EffectTest, LoadedFromASceneObjectElement)
{
    Write("scene/settingsparticleeffect.xml", Effect(Emitter("", TextureBody())));
    struct Case
    {
        const char* name;
        const char* element;
        bool loads;
        float speed;
        bool infinity;
    } const cases[] = {
        {"path, speed and endless", "<Object Path='scene' Speed='2' Infinity='true'/>", true, 2.0f, true},
        // A transform that cannot be found loads without one.
        {"missing transform", "<Object path='scene' NameObjTransform='nothing'/>", true, 1.0f, false},
        {"no path", "<Object Speed='2'/>", false, 0, false},
    };
    for (const Case& c : cases)
    {
        fxtest::SXml xml(c.element);
        CParticleEffect effect;
        ::testing::internal::CaptureStdout();
        const bool loaded = effect.Load(xml.root, L"none.qorm", 0);
        ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(loaded, c.loads) << c.name;
        if (c.loads)
        {
            EXPECT_EQ(effect.Count(), 1) << c.name;
            EXPECT_EQ(effect.m_Speed, c.speed) << c.name;
            EXPECT_EQ(effect.m_Infinity, c.infinity) << c.name;
        }
    }
}

TEST_F(EffectTest, ClockFactors)
{
    struct Case
    {
        const char* koef;
        float speed;
        const char* start;
        float clockAfterOneSecond;
    } const cases[] = {
        {"2", 0.5f, "1", 1.0f},
        {"2", 2.0f, "4", 4.0f},
    };
    for (const Case& c : cases)
    {
        auto effect =
            LoadEffect(Effect(Emitter("", TextureBody(Val("EmitStartTime", c.start) + Val("ParticleLiveTime", "100"))),
                              Val("KoefSpeedTime", c.koef)),
                       c.speed);
        ASSERT_NE(effect, nullptr);
        std::string timeline;
        for (int frame = 0; frame < 6; ++frame)
        {
            effect->Update(0.25f, nullptr);
            timeline += (*effect)[0]->m_ActiveParticles.empty() ? '.' : 'R';
            if (frame == 3)
            {
                EXPECT_FLOAT_EQ(effect->m_Time, c.clockAfterOneSecond) << c.koef << " x " << c.speed;
            }
        }
        // Emission starts after one second of real time.
        EXPECT_EQ(timeline, "...RRR") << c.koef << " x " << c.speed;
    }
}

TEST_F(EffectTest, StopModesAndEndlessEffects)
{
    struct Case
    {
        bool infinity;
        int mode;
        bool stopped;
        bool cleared;
    } const cases[] = {
        {false, 0, true, true},  {false, 1, true, true}, {false, 2, true, false}, {false, 3, true, false},
        {true, 0, false, false}, {true, 1, true, true},  {true, 2, false, false}, {true, 3, true, false},
    };
    for (const Case& c : cases)
    {
        auto effect = LoadEffect(Effect(Emitter("", TextureBody(Val("ParticleLiveTime", "2")))), 1.0f, c.infinity);
        ASSERT_NE(effect, nullptr);
        effect->Load(kLoadEffect);
        if (!c.infinity)
        {
            effect->Update(0.5f, nullptr);
        }
        // An endless effect is pre-run when loaded.
        ASSERT_FALSE((*effect)[0]->m_ActiveParticles.empty()) << c.infinity << " " << c.mode;
        effect->Stop(c.mode);
        EXPECT_EQ((*effect)[0]->GetIsWorkEnd(), c.stopped) << c.infinity << " " << c.mode;
        EXPECT_EQ((*effect)[0]->m_ActiveParticles.empty(), c.cleared) << c.infinity << " " << c.mode;
    }

    // A stopped effect ends once its last particle has died, and then stays silent until started.
    auto effect = LoadEffect(Effect(Emitter("", TextureBody(Val("ParticleLiveTime", "0.5")))));
    effect->Update(0.1f, nullptr);
    effect->Stop(2);
    int frames = 0;
    while (effect->Update(0.1f, nullptr) == 0 && frames < 20)
    {
        ++frames;
    }
    EXPECT_TRUE(effect->IsEffectWorkEnd());
    EXPECT_LT(frames, 8);
    const size_t draws = Draws();
    effect->Render();
    EXPECT_EQ(Draws(), draws);
    effect->Start(false, 0.0f);
    EXPECT_EQ(effect->Update(0.1f, nullptr), 0);
    EXPECT_FALSE((*effect)[0]->m_ActiveParticles.empty());
}

TEST_F(EffectTest, StartWithAPreTimeReleasesWithoutMoving)
{
    auto effect = LoadEffect(Effect(
        Emitter("", TextureBody(Val("TicksPerSecond", "20") + "<ReleaseSpeed><Value Len='10'/></ReleaseSpeed>"))));
    effect->Start(false, 0.5f);
    ASSERT_EQ((*effect)[0]->m_ActiveParticles.size(), 10u);
    for (const CParticle* p : (*effect)[0]->m_ActiveParticles)
    {
        EXPECT_EQ(p->m_Position.z, 0.0f);
    }
    effect->Update(0.1f, nullptr);
    EXPECT_GT((*effect)[0]->m_ActiveParticles[0]->m_Position.z, 0.0f);
}

TEST_F(EffectTest, MovingLeavesATrail)
{
    auto effect = LoadEffect(Effect(Emitter("", TextureBody(Val("TicksPerSecond", "10")))));
    effect->Update(0.1f, nullptr);
    ASSERT_EQ((*effect)[0]->m_ActiveParticles.size(), 1u);
    effect->SetPosition3D(qorgame::Vec3f(100, 0, 0));
    // The old particle keeps its place in the scene: in the effect's space it moved back.
    EXPECT_EQ((*effect)[0]->m_ActiveParticles[0]->m_Position.x, -100.0f);
    effect->Update(0.1f, nullptr);
    ASSERT_EQ((*effect)[0]->m_ActiveParticles.size(), 2u);
    EXPECT_EQ((*effect)[0]->m_ActiveParticles[1]->m_Position.x, 0.0f);
    // Moving with the particles takes them along.
    effect->SetPosition3DWithParticles(qorgame::Vec3f(50, 0, 0));
    EXPECT_EQ((*effect)[0]->m_ActiveParticles[0]->m_Position.x, -100.0f);
}

TEST_F(EffectTest, DrawsTwoPassesAndShowsANewAlphaAtOnce)
{
    auto effect = LoadEffect(
        Effect(Emitter("", TextureBody(Val("TicksPerSecond", "10") + "<ReleaseOpacityOverlay Value='0.5'/>")) +
               Emitter("", TextureBody(Val("TicksPerSecond", "10")))));
    effect->Update(0.1f, nullptr);
    ClearGlobalCountRenderParticles();
    const size_t draws = Draws();
    effect->Render();
    EXPECT_EQ(Draws(), draws + 3);
    EXPECT_EQ(GetGlobalCountRenderParticles(), 3);

    effect->SetAlpha(0.5f);
    effect->Render();
    CBasicEmitter& emitter = *(*effect)[1];
    void* data = nullptr;
    ASSERT_TRUE(emitter.m_ColorBuffer.Lock(&data, 0));
    EXPECT_FLOAT_EQ(static_cast<float*>(data)[3], 127.0f / 255.0f);
    emitter.m_ColorBuffer.Unlock();
}

TEST_F(EffectTest, CloneKeepsEmittersAndModifiers)
{
    auto effect = LoadEffect(Effect(Emitter("EmitterType='L' ParticlesCount='7'", TextureBody(Val("Length", "40")),
                                            "<Modifier ModifierType='ScaleMergeModifierType'>"
                                            "<EndTime Value='2.5'/></Modifier>")));
    ASSERT_NE(effect, nullptr);
    std::unique_ptr<CParticleEffect> clone(effect->Clone());
    ASSERT_EQ(clone->Count(), 1);
    auto* line = dynamic_cast<CLineEmitter*>((*clone)[0]);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->ParticlesCount(), 7);
    EXPECT_FLOAT_EQ(line->Length(), 40.0f);
    ASSERT_EQ(line->m_Modifiers->Count(), 1);
    EXPECT_NE(dynamic_cast<CScaleMergeModifier*>((*line->m_Modifiers)[0]), nullptr);
    EXPECT_EQ((*line->m_Modifiers)[0]->m_EndTime, 2.5f);
    clone->Update(0.1f, nullptr);
    EXPECT_FALSE(line->m_ActiveParticles.empty());
}

TEST_F(EffectTest, TheEmitterCollection)
{
    CParticleEffect effect;
    const wchar_t* names[] = {L"Sparks", L"Smoke2", L"Glow", L"Dust"};
    CBasicEmitter* emitters[4];
    for (int i = 0; i < 4; ++i)
    {
        emitters[i] = new CBasicEmitter(1);
        emitters[i]->m_Name = names[i];
        effect.AddEmitter(emitters[i]);
    }
    // Whole names are compared.
    EXPECT_EQ(effect.IndexOf(L"Smoke2"), 1);
    EXPECT_EQ(effect.IndexOf(L"S"), -1);
    EXPECT_EQ(effect.ObjectOf(L"Glow"), emitters[2]);
    EXPECT_EQ(effect.ObjectOf(L"glow"), nullptr);

    auto order = [&effect]()
    {
        std::wstring text;
        for (int i = 0; i < effect.Count(); ++i)
        {
            text += effect[i]->m_Name.substr(0, 2);
        }
        return text;
    };
    struct Case
    {
        const char* name;
        void (CEmitterCollection::*move)(CBasicEmitter*);
        int emitter;
        const wchar_t* expected;
    } const cases[] = {
        {"up from the front", &CEmitterCollection::MoveUp, 0, L"SpSmGlDu"},
        {"up", &CEmitterCollection::MoveUp, 2, L"SpGlSmDu"},
        {"down", &CEmitterCollection::MoveDown, 0, L"GlSpSmDu"},
        {"down from the back", &CEmitterCollection::MoveDown, 3, L"GlSpSmDu"},
        {"to the top", &CEmitterCollection::MoveTop, 1, L"SmGlSpDu"},
        {"to the bottom", &CEmitterCollection::MoveBottom, 2, L"SmSpDuGl"},
        {"bottom of the last", &CEmitterCollection::MoveBottom, 2, L"SmSpDuGl"},
    };
    for (const Case& c : cases)
    {
        (effect.*c.move)(emitters[c.emitter]);
        EXPECT_EQ(order(), c.expected) << c.name;
    }

    // An emitter that is not in the list is not the list's to delete.
    CBasicEmitter stranger(1);
    effect.Remove(&stranger);
    EXPECT_EQ(effect.Count(), 4);
    effect.Remove(emitters[0]);
    EXPECT_EQ(effect.Count(), 3);

    effect.SetEnabledEmitter(effect.Count(), false);
    effect.SetEnabledEmitter(L"Dust", false);
    EXPECT_FALSE(emitters[3]->m_Enabled);
}

} // namespace
