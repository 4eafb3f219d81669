// One second of the back 41 rope's solver (100 fixed steps of 0.01 s) on the platform render system over the
// recording GPU layer: the rope laid along the skip path and settling around the eight rollers with its end hooked
// (BM_RopeSettlingHooked), and the wound rope let go and reeling in (BM_RopeReelingIn), each with a strip model a
// point whose six positions are rewritten through its vertex buffer's lock; the GPU writes a step are reported as
// "gpu_writes_per_step". The same runs without strip models (the points keep their geometry only, no model loads
// and no locks) are the baseline (BM_RopeSettlingHookedGeometry, BM_RopeReelingInGeometry); target: the strips
// within 2 times the geometry alone. The rope is laid out again outside the timed part of each iteration.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchLog.h"
#include "BenchRenderSystem.h"
#include "MeshWriter.h"
#include "gpu/GpuPlatformNull.h"
#include "minigames/Level_e8B41_mg.h"
#include "minigames/RollerRope.h"
#include "render/RenderSystemWinClassic.h"
#include "support/DemoGame.h"
#include "support/RopeBoard.h"
#include "support/TempDir.h"

namespace
{

struct SRopeBench
{
    qortest::TempDir folder;
    qorplatform::CGpuPlatformNull gpu;
    qorplatform::WindowHandle window = static_cast<qorplatform::WindowHandle>(7);
    std::unique_ptr<qorcore::CRenderSystemWinClassic> rs;
    std::string error;

    bool Start()
    {
        qorcore::DestroyGlobalDebugLogs();
        qorbench::CLogLineCounter::Start();
        qortest::MountDemoGame(folder);
        qorplatform::SetGpuPlatform(&gpu);
        // The strip as the demo's model file has it: corners far left, far right, near left, near right, drawn
        // near right, far right, far left, far left, near left, near right.
        qormeshwriter::SModelDesc strip;
        strip.name = "s_verevka_02";
        strip.positions = {24, 0, 0, 24, 0, 1, -24, 0, 1, -24, 0, 1, -24, 0, 0, 24, 0, 0};
        strip.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
        qormeshwriter::SSubMeshDesc sub;
        sub.triangles = 2;
        strip.subMeshes = {sub};
        qormeshwriter::ComputeBox(strip);
        if (!qormeshwriter::WriteMeshFileTo(folder / "game/rope.qorm", qormeshwriter::EMeshFormat::Model, {strip}))
        {
            error = "fixture files";
            return false;
        }
        rs = qorbench::StartDesignRenderSystem(window, error);
        if (!rs)
        {
            return false;
        }
        return true;
    }
};

SRopeBench& RopeBench()
{
    static SRopeBench bench;
    static const bool started = bench.Start();
    (void)started;
    return bench;
}

// A board with a roller in every slot and its rope laid along the skip path (its end fixed, as when hooked).
void LayRope(ropeboard::RopeBoard& board, bool strips)
{
    board.rope.SetStrip(strips ? L"rope.qorm" : L"", L"s_verevka_02");
    board.rope.Reset();
    board.rope.AppendPoints(CLevel_e8B41_mg::kSkipPath);
}

template <typename Prepare> void RunRope(benchmark::State& state, bool strips, float slack, Prepare&& prepare)
{
    SRopeBench& bench = RopeBench();
    if (!bench.error.empty())
    {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    const int lines = qorbench::CLogLineCounter::Lines();
    size_t writes = 0;
    int64_t steps = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto board = std::make_unique<ropeboard::RopeBoard>();
        board->Fill({0, 1, 2, 3, 4, 5, 6, 7});
        LayRope(*board, strips);
        prepare(*board);
        const size_t before = bench.gpu.journal->Count("UpdateSubresource buffer");
        state.ResumeTiming();
        benchmark::DoNotOptimize(board->rope.Relax(1.0f, slack));
        state.PauseTiming();
        writes += bench.gpu.journal->Count("UpdateSubresource buffer") - before;
        steps += 100;
        board.reset();
        state.ResumeTiming();
    }
    if (qorbench::CLogLineCounter::Lines() != lines)
    {
        state.SkipWithError("the timed loop logged");
    }
    state.counters["gpu_writes_per_step"] =
        benchmark::Counter(static_cast<double>(writes) / static_cast<double>(steps > 0 ? steps : 1));
    state.SetItemsProcessed(steps);
}

void Hooked(ropeboard::RopeBoard&) {}

// Settled and then let go: the end no longer fixed.
void LetGo(ropeboard::RopeBoard& board)
{
    board.rope.Relax(0.5f, 150.0f);
    board.rope.GetPoints().back()->m_isFixed = false;
}

void BM_RopeSettlingHookedGeometry(benchmark::State& state)
{
    RunRope(state, false, 150.0f, Hooked);
}
BENCHMARK(BM_RopeSettlingHookedGeometry);

void BM_RopeSettlingHooked(benchmark::State& state)
{
    RunRope(state, true, 150.0f, Hooked);
}
BENCHMARK(BM_RopeSettlingHooked);

void BM_RopeReelingInGeometry(benchmark::State& state)
{
    RunRope(state, false, 0.0f, LetGo);
}
BENCHMARK(BM_RopeReelingInGeometry);

void BM_RopeReelingIn(benchmark::State& state)
{
    RunRope(state, true, 0.0f, LetGo);
}
BENCHMARK(BM_RopeReelingIn);

} // namespace
