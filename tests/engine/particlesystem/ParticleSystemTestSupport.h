#pragma once
// The particle-system tests' fixture: the object tests' render system over the recording GPU layer (the demo data
// mounted, so "XYZDiffuseTex1" and the particle render settings exist), extended to record what the particle code
// asks of it, one line a call:
//   "draw FIRST COUNT"   a triangle-list draw from the shared buffer
//   "texture STAGE"      a texture bound
//   "model ALPHA"        a mesh drawn, with the handle's alpha; its world matrix is kept in `modelMatrices`
// and the "world", "settings" lines of the object tests. Emitter files are written as "game/particles/emiters.xml"
// and loaded into the state manager under the game's name for it.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <tinyxml.h>
#include <vector>

#include "core/DebugLog.h"
#include "engine/objects/ObjectMeshSupport.h"
#include "engine/particles/EmiterStateFixture.h"
#include "particles/BaseEmiterParticle.h"
#include "particles/BaseParamInitEmiter.h"
#include "particles/ParticleEmiterStateManager.h"
#include "particles/ParticleSystem.h"
#include "support/LogCapture.h"
#include "support/XmlText.h"

namespace psystest
{

using qorgame::PPVec3;

using qortest::SXml;

class CParticleRecorder : public objtest::CRecordingObjectRenderSystem
{
public:
    bool DrawPrimitive(ED3D_PRIMITIVETYPE type, uint32_t first, uint32_t count) override
    {
        journal.push_back("draw " + std::to_string(first) + " " + std::to_string(count));
        if (failDraws)
        {
            return false;
        }
        return CRenderSystemWinClassic::DrawPrimitive(type, first, count);
    }
    bool BindTexture(uint32_t stage, qorcore::CTexture& texture) override
    {
        journal.push_back("texture " + std::to_string(stage));
        return CRenderSystemWinClassic::BindTexture(stage, texture);
    }
    bool SetTransform(uint32_t state, const qormath::Mat4<float>* m) override
    {
        if (state == 256 && m != nullptr)
        {
            lastWorld = *m;
        }
        return CRecordingObjectRenderSystem::SetTransform(state, m);
    }
    bool RenderMesh(qorcore::CMesh& mesh, bool) override
    {
        journal.push_back("model " + objtest::Num(mesh.GetAlphaAll()));
        modelMatrices.push_back(lastWorld);
        modelNames.push_back(mesh.GetNameModel());
        return true;
    }

    // The draws, binds and model lines only (the world lines are left out), joined with "; ".
    std::string TakeDraws()
    {
        std::string out;
        for (const std::string& line : journal)
        {
            if (line.rfind("world", 0) != 0)
            {
                out += (out.empty() ? "" : "; ") + line;
            }
        }
        journal.clear();
        return out;
    }

    bool failDraws = false;
    qormath::Mat4<float> lastWorld;
    std::vector<qormath::Mat4<float>> modelMatrices;
    std::vector<std::wstring> modelNames;
};

class ParticleSystemTest : public objtest::ObjectMeshTest
{
protected:
    std::unique_ptr<qorcore::CRenderSystemWinClassic> MakeRenderSystem() override
    {
        return std::make_unique<CParticleRecorder>();
    }
    void SetUp() override
    {
        ObjectMeshTest::SetUp();
        ASSERT_TRUE(rs->LoadRenderSettingsFromXml(L"data\\xml\\BaseSettings_WinClassic.xml", true));
    }
    void TearDown() override
    {
        qorgame::GlobalParticleEmiterStateManagerDestroy();
        ObjectMeshTest::TearDown();
    }
    CParticleRecorder& Draws() { return static_cast<CParticleRecorder&>(*rs); }

    // Writes the emitter file and loads it as the game does.
    void LoadStates(const std::vector<std::string>& states)
    {
        WriteText("particles/emiters.xml", qortest::EmiterFileText(states));
        ASSERT_TRUE(qorgame::CGlobalParticleEmiterStateManagerGetInstance()->Load(L"particles\\emiters.xml"));
    }
    void WriteText(const std::string& name, const std::string& text)
    {
        const std::string path = dir / ("game/" + name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    }

    // The vertices the last update left in the shared buffer.
    static std::vector<qorgame::SVertexParticle> Vertices(qorgame::CParticleSystem& system, int32_t count)
    {
        std::vector<qorgame::SVertexParticle> out(static_cast<size_t>(count));
        void* data = nullptr;
        if (count > 0 && system.GetVertexBuffer().Lock(0, 0, &data, 0))
        {
            std::memcpy(out.data(), data, out.size() * sizeof(qorgame::SVertexParticle));
            system.GetVertexBuffer().Unlock();
        }
        return out;
    }
};

// A block for an emitter made in code: the state, the quad rectangle and the particle limit; position at the
// origin, facing +z.
inline qorgame::CBaseParamInitEmiter Block(const std::string& state, int32_t maxCount, float half = 1.0f)
{
    qorgame::CBaseParamInitEmiter block;
    block.m_StateName = std::wstring(state.begin(), state.end());
    block.m_MaxCount = maxCount;
    block.m_QuadRect[0] = -half;
    block.m_QuadRect[1] = -half;
    block.m_QuadRect[2] = half;
    block.m_QuadRect[3] = half;
    return block;
}

// A state that arms `count` particles at the end of every step of `step` seconds for ever; each particle lives
// `life` seconds with the alpha `alpha` and moves along +x at 1 unit a second.
inline std::string BurstState(const std::string& name, float step, int count, float life, float alpha = 1.0f)
{
    char body[768];
    std::snprintf(body, sizeof(body),
                  "<Add Name='a' mi='%d'><Impulse x='1' y='0' z='0' mi='1'/></Add>"
                  "<Move><Emiter><Time mi='%g'><Add Name='a'/></Time><Loop Count='-1'/></Emiter>"
                  "<Particles><Start><Alpha mi='%g'/></Start><Time mi='%g'><Alpha mi='%g'/></Time></Particles>"
                  "</Move>",
                  count, step, alpha, life, alpha);
    return qortest::EmiterStateText(name, body);
}

} // namespace psystest
