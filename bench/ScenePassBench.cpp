// A scene's render pass over 500 textured records on the offscreen GL context, against the same models drawn by a
// plain loop of their own Render calls in the same run. The pass adds its per-record flag tests and, for the
// records that ask for it (one in four here), the depth switch pushed and popped around the record; target: within
// 1.1 times the plain loop.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchLog.h"
#include "BenchRenderSystem.h"
#include "MeshWriter.h"
#include "objects/StaticObject3D.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "scene/BaseBack.h"
#include "support/DemoGame.h"
#include "support/TempDir.h"
#include "window/WindowPlatform.h"

namespace
{

constexpr int kRecords = 500;

// A 4 x 4 picture of one colour.
std::string SolidTga()
{
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = 4;
    bytes[14] = 4;
    bytes[16] = 32;
    bytes[17] = 0x28;
    for (int i = 0; i < 16; ++i)
    {
        bytes += std::string("\x40\x80\xC0\xFF", 4);
    }
    return bytes;
}

// The scene's table over models the benchmark owns.
class CBenchBack : public CBaseBack
{
public:
    ~CBenchBack() override
    {
        for (SBackObject& record : m_arObjects)
        {
            record.m_pModel = nullptr;
        }
    }
};

struct SBench
{
    qortest::TempDir folder;
    qorplatform::WindowHandle window = qorplatform::WindowHandle::None;
    qorcore::CRenderSystemWinClassic* rs = nullptr;
    std::vector<std::unique_ptr<qorgame::CStaticObject3D>> models;
    CBenchBack back;
    qormath::Mat4<float> view;
    qormath::Mat4<float> projection;
    std::string error;

    bool Start()
    {
        qorcore::DestroyGlobalDebugLogs();
        qorbench::CLogLineCounter::Start();
        qortest::MountDemoGame(folder);
        qormeshwriter::SModelDesc square;
        square.name = "Square";
        square.positions = {0, 0, 0, 4, 0, 0, 0, 0, 4, 4, 0, 0, 4, 0, 4, 0, 0, 4};
        square.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
        square.texCoords = {0, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0};
        qormeshwriter::SSubMeshDesc sub;
        sub.triangles = 2;
        sub.texture = "tile.tga";
        square.subMeshes = {sub};
        qormeshwriter::ComputeBox(square);
        if (!qortest::WriteFileBytes(folder / "game/tile.tga", SolidTga()) ||
            !qormeshwriter::WriteMeshFileTo(folder / "game/squares.qorm", qormeshwriter::EMeshFormat::Model, {square}))
        {
            error = "fixture files";
            return false;
        }

        rs = qorbench::StartBenchRenderSystem("Scene bench", window, error);
        if (rs == nullptr)
        {
            return false;
        }

        for (int i = 0; i < kRecords; ++i)
        {
            auto model = std::make_unique<qorgame::CStaticObject3D>();
            if (!model->LoadModel(L"squares.qorm", L"Square", qorcore::MESH_LOAD_VERTEX | qorcore::MESH_LOAD_TEXTURE))
            {
                error = "model load";
                return false;
            }
            model->SetRender2D(false);
            model->SetPosition3D(qorgame::Vec3f(static_cast<float>(i % 16) * 4.0f - 32.0f, 0.0f,
                                                static_cast<float>((i / 16) % 16) * 4.0f - 32.0f));
            SBackObject record;
            record.m_pModel = model.get();
            record.m_bDepthTest = i % 4 == 0 ? 1 : 0;
            back.m_arObjects.push_back(record);
            models.push_back(std::move(model));
        }

        // x across and z up the screen, one unit a pixel, the origin in the middle.
        view.Identity();
        view.m[1][1] = 0.0f;
        view.m[2][2] = 0.0f;
        view.m[2][1] = 1.0f;
        view.m[1][2] = 1.0f;
        projection.Identity();
        projection.m[0][0] = 2.0f / 64.0f;
        projection.m[1][1] = 2.0f / 64.0f;
        projection.m[2][2] = 0.5f;
        projection.m[3][2] = 0.5f;
        return true;
    }

    template <typename Draw> bool Frame(Draw&& draw)
    {
        rs->Clear();
        if (rs->BeginRender() != 1)
        {
            return false;
        }
        rs->SetTransform(2, &view);
        rs->SetTransform(3, &projection);
        draw();
        return rs->EndRender();
    }
};

SBench& Bench()
{
    static SBench bench;
    static const bool started = bench.Start();
    (void)started;
    return bench;
}

void BM_PlainRenderLoop(benchmark::State& state)
{
    SBench& bench = Bench();
    if (!bench.error.empty())
    {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    const int lines = qorbench::CLogLineCounter::Lines();
    for (auto _ : state)
    {
        if (!bench.Frame(
                [&]
                {
                    for (auto& model : bench.models)
                    {
                        model->Render();
                    }
                }))
        {
            state.SkipWithError("frame");
            return;
        }
    }
    if (qorbench::CLogLineCounter::Lines() != lines)
    {
        state.SkipWithError("the timed loop logged");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_PlainRenderLoop)->Unit(benchmark::kMillisecond);

void BM_ScenePass(benchmark::State& state)
{
    SBench& bench = Bench();
    if (!bench.error.empty())
    {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    const int lines = qorbench::CLogLineCounter::Lines();
    for (auto _ : state)
    {
        if (!bench.Frame(
                [&]
                {
                    bench.back.ClearDrawnAttachments();
                    bench.back.RenderPass(0);
                }))
        {
            state.SkipWithError("frame");
            return;
        }
    }
    if (qorbench::CLogLineCounter::Lines() != lines)
    {
        state.SkipWithError("the timed loop logged");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ScenePass)->Unit(benchmark::kMillisecond);

} // namespace
