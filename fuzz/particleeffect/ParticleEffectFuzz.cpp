// Effect files ("settingsparticleeffect.xml") of an effect folder in a resource root, loaded by a particle effect
// over the null GPU layer with the demo game's render settings, beside a texture strip and a point set that the
// emitters may name. The first byte of the input picks the loader's options (endless, clock speed, count factor,
// frame time); the rest is the file. A loaded effect is played as a scene plays it: loaded (an endless one
// pre-runs), updated and drawn for a while, moved (a trail), faded, stopped with its particles left to finish,
// restarted with a pre-time, cloned and the clone played, then stopped for good.
#include <cstdint>
#include <memory>
#include <string>

#include "MeshWriter.h"
#include "engine/particlefx/EffectFileText.h"
#include "gpu/GpuPlatformNull.h"
#include "particles/ParticleEffect.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "support/FuzzSupport.h"

namespace
{

constexpr int kEffectFrames = 12;

void Play(ParticleEngine::CParticleEffect& effect, float dt, int frames)
{
    for (int frame = 0; frame < frames; ++frame)
    {
        ParticleEngine::ClearGlobalCountRenderParticles();
        effect.Update(dt, nullptr);
        effect.Render();
    }
}

void WriteCompanions()
{
    qormeshwriter::SModelDesc path;
    path.name = "path";
    path.positions = {0, 0, 0, 10, 0, 0, 10, 0, 10};
    qormeshwriter::ComputeBox(path);
    qorfuzz::WriteScratch("root/path.qorp", qormeshwriter::WriteMeshFile(qormeshwriter::EMeshFormat::Points, {path}));
    qorfuzz::WriteScratch("root/spark.tga", fxtest::SparkTga());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const uint8_t pick = input.Byte();
    const bool infinity = (pick & 1) != 0;
    const float speed = (pick & 2) ? 2.0f : 1.0f;
    const int32_t countFactor = (pick & 4) ? 2 : 1;
    const float dt = static_cast<float>((pick >> 3) + 1) / 128.0f;
    WriteCompanions();
    if (qorfuzz::WriteScratch("root/fx/settingsparticleeffect.xml", input.Rest()).empty())
    {
        return 0;
    }
    {
        qorplatform::CGpuPlatformNull platform;
        qorplatform::SetGpuPlatform(&platform);
        {
            qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
            resources->PushFolderResources(qorfuzz::ScratchPath("root").c_str(), qorfile::RESOURCE_ALL);
            const std::string shaders = std::string(qorfuzz::SourceDir()) + "/data/data/shaders";
            resources->PushFolderResources(std::wstring(shaders.begin(), shaders.end()).c_str(),
                                           qorfile::RESOURCE_SHADERS);
            qorcore::CRenderSystemWinClassic render;
            qorplatform::WindowHandle window = static_cast<qorplatform::WindowHandle>(7);
            qorcore::SDevInitParams params;
            params.iWidth = 64;
            params.iHeight = 48;
            params.iScreenOrientation = 1;
            const std::string settings = std::string(qorfuzz::SourceDir()) + "/data/data/xml/BaseSettings_WinClassic.xml";
            if (render.Init(&window, params) &&
                render.LoadRenderSettingsFromXml(std::wstring(settings.begin(), settings.end()).c_str(), true))
            {
                ParticleEngine::CParticleEffect effect(countFactor);
                if (effect.LoadEffect(L"fx", infinity, nullptr, ParticleEngine::kLoadEffect, speed))
                {
                    effect.Load(ParticleEngine::kLoadEffect);
                    Play(effect, dt, kEffectFrames);
                    effect.SetPosition3D(qormath::Vec3<float>(40, 0, -25));
                    effect.SetAlpha(0.5f);
                    Play(effect, dt, kEffectFrames);
                    effect.Stop(2);
                    Play(effect, dt, kEffectFrames);
                    effect.Start(false, 0.3f);
                    std::unique_ptr<ParticleEngine::CParticleEffect> clone(effect.Clone());
                    Play(*clone, dt, kEffectFrames);
                    Play(effect, dt, kEffectFrames);
                    effect.UnLoad(ParticleEngine::kLoadEffect);
                    effect.Load(ParticleEngine::kLoadEffect);
                    Play(effect, dt, 2);
                    effect.Stop(1);
                }
            }
        }
        qorplatform::SetGpuPlatform(nullptr);
    }
    qorfuzz::EndInput();
    return 0;
}
