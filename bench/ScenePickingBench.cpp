// A scene's object pass over 400 records, 300 of them pickable, against a plain loop doing the same work in the
// same run: each of the 400 models updated, and the same 300 pick-mesh tests (an octagon of eight triangles each,
// a third of them under the point) at the same world point, the highest hit kept. The pass adds its per-record
// flag and mode tests, the pick mesh's type check, the mouse's button queries and the dispatch of the best record
// (the base dispatch here answers at once); target: within 1.3 times the plain loop. The pick meshes need the
// render system's mesh manager, so the program runs on the offscreen GL context.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BenchLog.h"
#include "BenchRenderSystem.h"
#include "MeshWriter.h"
#include "objects/BaseGeometryObject.h"
#include "objects/TriangleObject3D.h"
#include "render/RenderSystemWinClassic.h"
#include "scene/BaseBack.h"
#include "support/DemoGame.h"
#include "support/PointModel.h"
#include "support/TempDir.h"
#include "window/WindowPlatform.h"

namespace
{

constexpr int kPickRecords = 400;
constexpr int kPickable = 300;

// A model whose frame update does a little work of its own, as an animated object would.
class CPickBenchModel : public qorgame::CBaseGeometryObject
{
public:
    bool Render() override { return true; }
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override
    {
        time += seconds;
        return 0;
    }
    float time = 0.0f;
};

// The scene's table over objects the benchmark owns; the dispatch only notes the record it was given.
class CPickBenchBack : public CBaseBack
{
public:
    uint32_t DispatchPointer(int32_t index, int32_t clicked, qorgame::CMouseCursor* cursor) override
    {
        dispatched = index;
        return 0;
    }
    int32_t dispatched = -2;
    ~CPickBenchBack() override
    {
        for (SBackObject& record : m_arObjects)
        {
            record.m_pModel = nullptr;
            record.m_pTriangle = nullptr;
        }
    }
};

struct SPickBench
{
    qortest::TempDir folder;
    qorplatform::WindowHandle window = qorplatform::WindowHandle::None;
    qorcore::CRenderSystemWinClassic* rs = nullptr;
    std::vector<std::unique_ptr<CPickBenchModel>> models;
    std::vector<std::unique_ptr<qorgame::CTriangleObject3D>> triangles;
    CPickBenchBack back;
    qorgame::Vec3f point{0.0f, 0.0f, 0.0f};
    int expectedHits = 0;
    int32_t plainBest = -1;
    std::string error;

    bool Start()
    {
        qorcore::DestroyGlobalDebugLogs();
        qorbench::CLogLineCounter::Start();
        qortest::MountDemoGame(folder);
        // An octagon of radius 10 about its centre, as a fan of eight triangles in the scene plane.
        std::vector<qormath::Vec3<float>> points = {{0.0f, 0.0f, 0.0f}};
        std::vector<uint32_t> indices;
        for (int k = 0; k < 8; ++k)
        {
            const float angle = static_cast<float>(k) * 0.78539816f;
            points.push_back({10.0f * std::cos(angle), 0.0f, 10.0f * std::sin(angle)});
            indices.insert(indices.end(), {0u, static_cast<uint32_t>(1 + k), static_cast<uint32_t>(1 + (k + 1) % 8)});
        }
        if (!qormeshwriter::WriteMeshFileTo(folder / "game/pick.qort", qormeshwriter::EMeshFormat::Triangles,
                                            {qortest::PointModel("Octagon", points, indices)}))
        {
            error = "fixture files";
            return false;
        }
        rs = qorbench::StartBenchRenderSystem("Picking bench", window, error);
        if (rs == nullptr)
        {
            return false;
        }
        for (int i = 0; i < kPickRecords; ++i)
        {
            auto model = std::make_unique<CPickBenchModel>();
            SBackObject record;
            record.m_pModel = model.get();
            record.m_sNameModel = L"m" + std::to_wstring(i);
            if (i < kPickable)
            {
                auto triangle = std::make_unique<qorgame::CTriangleObject3D>();
                if (!triangle->LoadModel(L"pick.qort", L"Octagon", 1))
                {
                    error = "pick mesh load";
                    return false;
                }
                // Every third octagon lies over the point, the others beside it.
                const bool over = i % 3 == 0;
                triangle->SetPosition3D(qorgame::Vec3f(over ? 0.0f : 30.0f + static_cast<float>(i % 7),
                                                       static_cast<float>(i % 11), over ? 0.0f : -25.0f));
                expectedHits += over ? 1 : 0;
                record.m_pTriangle = triangle.get();
                record.m_sTriangleModel = L"t" + std::to_wstring(i);
                record.m_bActive = 1;
                record.m_iState = 1;
                triangles.push_back(std::move(triangle));
            }
            back.m_mapModels.emplace(record.m_sNameModel, i);
            back.m_arObjects.push_back(record);
            models.push_back(std::move(model));
        }
        back.m_iPanelCursorObject = -1;
        return true;
    }
};

SPickBench& PickBench()
{
    static SPickBench bench;
    static const bool started = bench.Start();
    (void)started;
    return bench;
}

void BM_PlainPickLoop(benchmark::State& state)
{
    SPickBench& bench = PickBench();
    if (!bench.error.empty())
    {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    int hits = 0;
    int32_t bestIndexOfRun = -1;
    for (auto _ : state)
    {
        float best = -10000.0f;
        int32_t bestIndex = -1;
        hits = 0;
        for (auto& model : bench.models)
        {
            model->Update(0.016f, nullptr);
        }
        for (size_t i = 0; i < bench.triangles.size(); ++i)
        {
            float height = 0.0f;
            if (bench.triangles[i]->PickOrthoPointY(bench.point, height, 0))
            {
                ++hits;
                if (height > best)
                {
                    best = height;
                    bestIndex = static_cast<int32_t>(i);
                }
            }
        }
        benchmark::DoNotOptimize(bestIndex);
        bestIndexOfRun = bestIndex;
    }
    if (hits != bench.expectedHits)
    {
        state.SkipWithError("the plain loop missed pick meshes");
    }
    bench.plainBest = bestIndexOfRun;
    state.SetItemsProcessed(state.iterations() * kPickRecords);
}
BENCHMARK(BM_PlainPickLoop);

void BM_ScenePicking(benchmark::State& state)
{
    SPickBench& bench = PickBench();
    if (!bench.error.empty())
    {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    const int lines = qorbench::CLogLineCounter::Lines();
    const float before = bench.models.back()->time;
    for (auto _ : state)
    {
        bench.back.UpdatePicking(0.016f, nullptr, false);
    }
    if (qorbench::CLogLineCounter::Lines() != lines)
    {
        state.SkipWithError("the timed loop logged");
    }
    if (bench.models.back()->time == before)
    {
        state.SkipWithError("the pass updated no models");
    }
    if (bench.back.dispatched != bench.plainBest)
    {
        state.SkipWithError("the pass chose another record than the plain loop");
    }
    state.SetItemsProcessed(state.iterations() * kPickRecords);
}
BENCHMARK(BM_ScenePicking);

} // namespace
