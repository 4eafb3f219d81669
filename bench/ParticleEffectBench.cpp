// Updating and drawing one particle effect with 1,000, 10,000 and 100,000 live texture particles, each frame
// running two modifiers (an opacity fade and gravity; no other modifier is in the effect) on every particle,
// moving it and writing its quad into the emitter's three vertex buffers, then drawing both passes. The figure to
// watch is the time per particle (items per second): it must stay flat from the smallest effect to the largest.
//
// The baseline is the same frame written directly over an array of 56-byte particle structs: each particle's fade
// factor from its age, gravity added to its velocity, the move, the age, the cosine and sine of its rotation, and
// six vertices of position and texture coordinates, colour and overlay colour written into three plain arrays,
// which are then copied whole as the upload.
//
// The engine does more per particle by design, which is why it costs about three to five times the baseline: the
// particles are pooled objects of 160 bytes reached through an active list of pointers (the pool's free list
// hands them out in any order); each is checked for death and has its opacities and scale reset from its start
// values (a virtual call); each of the two modifiers is a virtual call that first clips the frame's step to the
// modifier's age window; the physics step adds drag (a square root) and the emitter's impulse and records the
// direction; the quad picks its texture frame, quantises its five colour values to bytes as they reach the screen
// and grows the effect's box; drawing checks the opacities of every particle to choose its passes, and the
// buffers are locked and unlocked (the recording GPU layer copies the written bytes on unlock, as the OpenGL layer
// uploads them; the baseline's copy stands for that). A profile of the 10,000-particle frame puts about 30% in
// writing the quads, 20% in the upload copy, 16% in the physics step and 12% in the two modifiers; the quad
// writer's stores no longer make it reload the emitter's fields for every corner. Warm: every particle is alive
// before timing starts, the steady state of a running effect.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "files/BaseGlobalFilesManager.h"
#include "gpu/GpuPlatformNull.h"
#include "particles/ParticleEffect.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "support/TempDir.h"

namespace
{

constexpr float kFrame = 1.0f / 60.0f;

// The engine's services over the recording GPU layer, with the demo render settings and a texture strip.
struct SWorld
{
    SWorld()
    {
        qorcore::InitAllDebugSystemForConsole();
        std::filesystem::create_directories(dir / "game");
        std::filesystem::create_directory_symlink(QOR_DEMO_DATA_DIR, dir / "game/data");
        std::string tga(18, '\0');
        tga[2] = 2;
        tga[12] = 64;
        tga[14] = 16;
        tga[16] = 32;
        tga[17] = 0x20;
        std::ofstream(dir / "game/spark.tga", std::ios::binary) << tga << std::string(64 * 16 * 4, '\x7f');
        qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
        resources->PushFolderResources(dir.Wide("game").c_str(), qorfile::RESOURCE_ALL);
        resources->PushFolderResources(dir.Wide("game/data/shaders").c_str(), qorfile::RESOURCE_SHADERS);
        qorplatform::SetGpuPlatform(&platform);
        qorcore::SDevInitParams params;
        params.iWidth = 800;
        params.iHeight = 600;
        params.iScreenOrientation = 1;
        rs.Init(&window, params);
        rs.LoadRenderSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true);
    }

    qortest::TempDir dir;
    qorplatform::WindowHandle window = static_cast<qorplatform::WindowHandle>(7);
    qorplatform::CGpuPlatformNull platform;
    qorcore::CRenderSystemWinClassic rs;
};

SWorld& World()
{
    static SWorld world;
    return world;
}

// An effect whose one tick releases `count` particles that live for the whole run.
std::unique_ptr<ParticleEngine::CParticleEffect> MakeEffect(int count)
{
    SWorld& world = World();
    const std::string folder = "fx" + std::to_string(count);
    std::filesystem::create_directories(world.dir / ("game/" + folder));
    std::ofstream(world.dir / ("game/" + folder + "/settingsparticleeffect.xml"))
        << "<ParticleEffect><EffectSettings><Emitters><Emitter ParticlesCount='" << count << "'>"
        << "<ParticleType Value='T'/><FileName Value='spark.tga'/><TextureCadr Value='4'/>"
        << "<ParticleLiveTime Value='1000000'/><TicksPerSecond Value='1'/><ParticlesPerTick Value='" << count << "'/>"
        << "<OffsetStartPosition X='100' Y='0' Z='100'/><ReleaseSpeed><Value Len='20'/>"
        << "<Variation Len='5' Angle='3.14'/></ReleaseSpeed><ReleaseOpacityOverlay Value='0.3'/>"
        << "<Modifiers><Modifier ModifierType='OpacityModifierType'><UltimateOpacity Value='0.5'/></Modifier>"
        << "<Modifier ModifierType='LinearGravityModifierType'/></Modifiers>"
        << "</Emitter></Emitters></EffectSettings></ParticleEffect>";
    qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    auto effect = std::make_unique<ParticleEngine::CParticleEffect>();
    const std::wstring wide(folder.begin(), folder.end());
    if (!effect->LoadEffect(wide, false, nullptr, ParticleEngine::kLoadEffect, 1.0f))
    {
        return nullptr;
    }
    // The priority of a main effect: never thinned.
    effect->SetPriority(qorgame::EOP_HIGHT);
    effect->Update(kFrame, nullptr);
    return effect;
}

void BM_EffectFrame(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    auto effect = MakeEffect(count);
    if (!effect || static_cast<int>((*effect)[0]->m_ActiveParticles.size()) != count)
    {
        state.SkipWithError("the effect did not release every particle");
        return;
    }
    for (auto _ : state)
    {
        ParticleEngine::ClearGlobalCountRenderParticles();
        // The recording layer's journal would otherwise grow by a few lines a frame for the whole run.
        World().platform.journal->calls.clear();
        effect->Update(kFrame, nullptr);
        effect->Render();
        benchmark::DoNotOptimize(ParticleEngine::GetGlobalCountRenderParticles());
    }
    if (ParticleEngine::GetGlobalCountRenderParticles() != 2 * count)
    {
        state.SkipWithError("not every particle was drawn in both passes");
    }
    state.SetItemsProcessed(state.iterations() * count);
}

struct SPlainParticle
{
    float position[3];
    float velocity[3];
    float color[3];
    float opacity, overlay, age, life, rotation;
};

void BM_PlainFrame(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<SPlainParticle> particles(count);
    for (int i = 0; i < count; ++i)
    {
        particles[i] = SPlainParticle{{static_cast<float>(i % 200) - 100.0f, 0.0f, static_cast<float>(i / 200)},
                                      {std::sin(static_cast<float>(i)) * 20.0f, 0.0f, 20.0f},
                                      {0.0f, 0.0f, 0.0f},
                                      1.0f,
                                      0.3f,
                                      0.0f,
                                      1000000.0f,
                                      0.0f};
    }
    std::vector<float> positions(static_cast<size_t>(count) * 6 * 5);
    std::vector<float> colors(static_cast<size_t>(count) * 6 * 4);
    std::vector<float> overlays(static_cast<size_t>(count) * 6 * 4);
    std::vector<float> uploaded[3] = {std::vector<float>(positions.size()), std::vector<float>(colors.size()),
                                      std::vector<float>(overlays.size())};
    const float corners[6][3] = {{1, 1, 0}, {1, -1, 0}, {-1, -1, 1}, {-1, -1, 1}, {-1, 1, 1}, {1, 1, 0}};
    for (auto _ : state)
    {
        for (int i = 0; i < count; ++i)
        {
            SPlainParticle& p = particles[i];
            const float fade = 1.0f - 0.5f * (p.age / p.life);
            p.velocity[2] -= 10.0f * kFrame;
            for (int a = 0; a < 3; ++a)
            {
                p.position[a] += p.velocity[a] * kFrame;
            }
            p.age += kFrame;
            const float c = std::cos(p.rotation), s = std::sin(p.rotation);
            for (int k = 0; k < 6; ++k)
            {
                float* v = &positions[(static_cast<size_t>(i) * 6 + k) * 5];
                const float w = corners[k][0] * 8.0f, h = corners[k][1] * 8.0f;
                v[0] = p.position[0] - w * s + h * c;
                v[1] = p.position[1] + 0.01f * static_cast<float>(i);
                v[2] = p.position[2] + w * c + h * s;
                v[3] = corners[k][2] * 0.25f;
                v[4] = h > 0 ? 0.0f : 1.0f;
                float* col = &colors[(static_cast<size_t>(i) * 6 + k) * 4];
                col[0] = p.color[0];
                col[1] = p.color[1];
                col[2] = p.color[2];
                col[3] = p.opacity * fade;
                float* o = &overlays[(static_cast<size_t>(i) * 6 + k) * 4];
                o[0] = o[1] = o[2] = 1.0f;
                o[3] = p.overlay * fade;
            }
        }
        // The upload of the three streams, as the GPU layer copies what was written.
        std::memcpy(uploaded[0].data(), positions.data(), positions.size() * sizeof(float));
        std::memcpy(uploaded[1].data(), colors.data(), colors.size() * sizeof(float));
        std::memcpy(uploaded[2].data(), overlays.data(), overlays.size() * sizeof(float));
        benchmark::DoNotOptimize(uploaded[0].data());
        benchmark::DoNotOptimize(uploaded[1].data());
        benchmark::DoNotOptimize(uploaded[2].data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_EffectFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
