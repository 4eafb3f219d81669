#pragma once
// Shared pieces of the effect particle tests: effect files put together from small parts, a texture strip and
// point sets written below the resources root, and a render system over the recording GPU layer with the demo
// game's render settings, so emitters make real vertex buffers whose bytes the tests read back.

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "EffectFileText.h"
#include "MeshWriter.h"
#include "core/DevicePerformance.h"
#include "core/Random.h"
#include "particles/BasicEmitter.h"
#include "particles/Particle.h"
#include "particles/ParticleEffect.h"
#include "resources/BaseResourcesManager.h"
#include "support/MathNear.h"
#include "support/PointModel.h"
#include "support/RenderSystemFixture.h"
#include "support/XmlText.h"

namespace fxtest
{

using qorgame::Vec3f;

using qortest::SXml;

using qortest::PointModel;

// The render-system fixture with the demo render settings, a texture strip and a fixed random sequence.
class ParticleFxTest : public qortest::RenderSystemTest
{
protected:
    void SetUp() override
    {
        qortest::RenderSystemTest::SetUp();
        ASSERT_TRUE(rs->LoadRenderSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true));
        Write("spark.tga", SparkTga());
        qorcore::SeedRand(1);
        ParticleEngine::ClearGlobalCountRenderParticles();
        ParticleEngine::ClearGlobalCountRenderParticles();
    }
    void TearDown() override
    {
        qorcore::GlobalDevicePerformanceDestroy();
        qortest::RenderSystemTest::TearDown();
    }

    // Writes "game/<name>" (found as the resource "<name>").
    void Write(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path path = dir / ("game/" + name);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    }
    void WritePoints(const std::string& name, const std::vector<qormeshwriter::SModelDesc>& models)
    {
        const std::string path = dir / ("game/" + name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(qormeshwriter::WriteMeshFileTo(path, qormeshwriter::EMeshFormat::Points, models));
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    }
    // Writes the effect folder "<folder>" with `xml` as its effect file and loads it; null when it does not load.
    std::unique_ptr<ParticleEngine::CParticleEffect> LoadEffect(const std::string& xml, float speed = 1.0f,
                                                                bool infinity = false, const std::string& folder = "fx")
    {
        Write(folder + "/settingsparticleeffect.xml", xml);
        auto effect = std::make_unique<ParticleEngine::CParticleEffect>();
        const std::wstring wide(folder.begin(), folder.end());
        if (!effect->LoadEffect(wide, infinity, nullptr, ParticleEngine::kLoadEffect, speed))
        {
            return nullptr;
        }
        return effect;
    }
    // An emitter loaded from its element alone.
    template <typename E = ParticleEngine::CBasicEmitter>
    std::unique_ptr<E> LoadEmitter(const std::string& body, int32_t count = 100)
    {
        SXml xml("<Emitter>" + body + "</Emitter>");
        auto emitter = std::make_unique<E>(count);
        EXPECT_TRUE(emitter->LoadContent(xml.root, ParticleEngine::kLoadEffect)) << body;
        return emitter;
    }
    size_t Draws() const { return platform.journal->Count("Draw "); }
};

// One frame of an emitter as its effect runs it (emission allowed, particles built).
inline void Frame(ParticleEngine::CBasicEmitter& emitter, float dt, float time)
{
    float depth = 0.0f;
    emitter.m_Time = time;
    emitter.Update(dt, depth, true, nullptr, true);
}

} // namespace fxtest
