// The frames a player sees most, measured as the player's machine pays for them: one whole pass of the program's
// main loop while the main menu rests (its buttons up, the pointer over nothing), then while the hall of the demo
// game shows with the in-game panel (its intro clip over, the black cover lifted). The demo program runs in this
// process on the data root the build assembles (QOR_DATA_ROOT), on SDL's offscreen window and Mesa's software
// renderer, started and driven as the scripted play-throughs drive it (tests/support/DemoProgram.h); the window
// has the size the game's settings give it, reported as the counters "width" and "height". SDL's offscreen driver
// makes it 800x600 and presents nothing; on an X server the game fills the screen and pays for the present's copy
// too, as a player's frame does (xvfb-run -a -s "-screen 0 960x600x24" bench_demoframe: a 960x600 frame).
//
// Time is counted as the CPU time of the whole process per pass (the "CPU" column; wall time beside it): Mesa's
// software renderer rasterises on threads of its own, so the game thread's time alone would hide most of a frame
// (it is reported beside, as the counter "game_thread_ms").
// A pass is everything a frame costs: the message pump, the updates, the menu's or the scene's and panel's draws,
// the present. Run it pinned to the cores a player's machine is assumed to have (taskset -c 0,1); a pass within
// 16.7 ms of process CPU holds 60 frames a second there.
//
// The passes are the program's own, on a clock moved on 0.05 s a pass, so the frames change as the game plays on: in
// the hall a character's hint comes up after a while. Figures from different minimum times are not the same frames.
//
// These figures have no baseline in the run: read them as absolute costs on this machine, and compare them only with
// figures from the same run of the same build. bench_framereplay replays the two frames' recorded draw lists
// through the GPU layer and through plain OpenGL with the simplest shaders that give the same picture, which says how
// much of a frame's driver time the engine asks for beyond the picture's needs.
//
// With QOR_BENCH_PNG_CHECK set, the last frame each benchmark times is written to the working folder
// ("bench-demoframe-menu.png", "bench-demoframe-hall.png"), to see that the frames timed are the ones meant.
//
// The program is process-wide and goes one way (menu, then game): the menu's benchmark must run before the hall's,
// so this program does not take --benchmark_enable_random_interleaving.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "GameWiring.h"
#include "support/DemoGame.h"
#include "support/DemoProgram.h"
#include "support/DemoSceneRecords.h"

#include "BenchSmoke.h"

namespace
{

// The demo program, started once and kept to the end of the process (the benchmark library's main gives no hook
// after the last benchmark, and the program's objects are process-wide).
struct SDemoRun
{
    std::unique_ptr<qortest::CDemoProgram> program;
    bool inGame = false;
    std::string error;
};

SDemoRun& Run()
{
    static SDemoRun* run = nullptr;
    if (run == nullptr)
    {
        run = new SDemoRun();
        // The environment's root first (as the tests name it), else the one this build assembles.
        std::filesystem::path root = qortest::DataRootDir();
        if (root.empty())
        {
            root = QOR_BENCH_DATA_ROOT;
        }
        InstallGameWiring();
        run->program = std::make_unique<qortest::CDemoProgram>(root);
        run->program->StartToMenu();
        if (g_pGame == nullptr || g_pGame->GetState() != G_MAIN_MENU)
        {
            run->error = "the demo program did not reach its main menu (run with SDL_VIDEODRIVER=offscreen)";
        }
    }
    return *run;
}

// The CPU time of the calling thread.
double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The timed passes; the frame's size and the game thread's CPU per pass in milliseconds as counters.
void TimePasses(benchmark::State& state, SDemoRun& run, const char* picture)
{
    const qortest::SAppFrame frame = run.program->harness.ReadBack();
    const double threadStart = ThreadCpuSeconds();
    for (auto _ : state)
    {
        if (!run.program->harness.Frame())
        {
            state.SkipWithError("the main loop ended");
            return;
        }
    }
    // The game thread's own share: the rest of the process CPU is the driver's threads.
    state.counters["game_thread_ms"] =
        benchmark::Counter((ThreadCpuSeconds() - threadStart) * 1000.0, benchmark::Counter::kAvgIterations);
    if (std::getenv("QOR_BENCH_PNG_CHECK") != nullptr)
    {
        qortest::CAppHarness::WritePng(run.program->harness.ReadBack(), picture);
    }
    state.counters["width"] = frame.width;
    state.counters["height"] = frame.height;
}

void BM_MainMenuPass(benchmark::State& state)
{
    SDemoRun& run = Run();
    if (!run.error.empty())
    {
        state.SkipWithError(run.error.c_str());
        return;
    }
    if (run.inGame)
    {
        state.SkipWithError("the game has left the main menu (run without random interleaving)");
        return;
    }
    TimePasses(state, run, "bench-demoframe-menu.png");
}

void BM_HallWithPanelPass(benchmark::State& state)
{
    SDemoRun& run = Run();
    if (!run.error.empty())
    {
        state.SkipWithError(run.error.c_str());
        return;
    }
    if (!run.inGame)
    {
        run.inGame = true;
        run.program->EnterGame();
        run.program->RunUntil(400,
                              []
                              {
                                  return g_pCurrentLogic != nullptr && g_pCurrentLogic->m_StepState == 3 &&
                                         qortest::CDemoProgram::Shown() == qortest::demoscene::kHall;
                              });
        if (g_pCurrentLogic == nullptr || qortest::CDemoProgram::Shown() != qortest::demoscene::kHall)
        {
            run.error = "the demo game did not show its hall";
            state.SkipWithError(run.error.c_str());
            return;
        }
        run.program->WaitForScene(qortest::demoscene::kHall);
        if (qortest::CDemoProgram::Shown() != qortest::demoscene::kHall || GetLogicGamePanel() == nullptr ||
            g_pCurrentLogic->m_pEpisod->fBlackAlpha != 0.0f || g_pCurrentLogic->m_FadeMode != 0)
        {
            run.error = "the hall did not settle with its panel";
            state.SkipWithError(run.error.c_str());
            return;
        }
    }
    TimePasses(state, run, "bench-demoframe-hall.png");
}

BENCHMARK(BM_MainMenuPass)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->MinTime(qorbench::MinTime(2.0));
BENCHMARK(BM_HallWithPanelPass)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->MinTime(qorbench::MinTime(2.0));

} // namespace

// The library's main, then the program ended as after its main loop: its threads (the video player's among them)
// joined before the process's static objects go.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (Run().program != nullptr)
    {
        Run().program->harness.Stop();
    }
    return 0;
}
