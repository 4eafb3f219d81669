// One pass of the application's main loop on the offscreen OpenGL window (the frame limiter off, no game object,
// no messages waiting), against the render system's own frame in the same run and on the same window: Clear,
// BeginRender, EndRender and nothing else. The pass does that frame too, plus what a frame of the game always does
// around it: the message pump, the frame time and its bookkeeping, the updates of device performance, mouse,
// keyboard, back light, video player, game sound, the window size and the render system, the cached files and the
// cursor pass. The demo data's render settings and shaders are used; the program's start-up is run once, in a
// temporary folder.
//
// Two baselines, both reported: the bare frame, and the bare frame with the empty poll of SDL's event queue that
// any real frame must do (a plain SDL program's frame polls its events each time). The second is the fair one:
// the target (the pass within 1.15x of it, in time and in instructions) is measured against it, while the ratio
// to the bare frame shows everything the pass adds.
//
// Where the pass stands (Release build): in time, about 1.10-1.15x the frame with the poll and 1.3x the bare frame
// (medians of interleaved repetitions; this machine's speed drifts by a third from one minute to the next, so only
// ratios from one run mean anything); in instructions (callgrind) ~7,150 against ~6,270 and ~5,370 (1.14x and
// 1.33x). What it adds beyond the poll: the mouse's updates ~300 (pointer read, buttons, in-window test, cursor
// visibility), the keyboard's ~100, the pump ~100 beside its empty collection, drawing beyond the bare frame ~280
// (view and projection set each frame, the depth switch, the empty overlay passes), the frame's bookkeeping (average
// rate, clock, getters) ~250 and the base and engine updates ~300. Each is work the frame is asked to do every pass;
// most of it returns at once when nothing changed. The time holds because the frame's code is kept together (see
// platform/system/FrameCode.h).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/AppConfig.h"
#include "app/AppGlobals.h"
#include "app/EngineGlobals.h"
#include "app/GameApp.h"
#include "app/LoadProgress.h"
#include "app/WinMain.h"
#include "audio/AudioPlatformNull.h"
#include "core/DebugLog.h"
#include "render/RenderSystemWinClassic.h"
#include "shell/ShellPlatformNull.h"
#include "support/TempDir.h"
#include "window/WindowEventsBaseline.h"

#include "BenchLog.h"

namespace
{

std::string DemoData()
{
    const char* folder = std::getenv("QOR_DATA_DIR");
    return folder != nullptr ? folder : QOR_DEMO_DATA_DIR;
}

// The program's start-up and the application's init, once; the application is released at exit.
struct SStartedApp
{
    SStartedApp()
    {
        std::filesystem::create_directories(dir / "game/data/cursors");
        for (const char* folder : {"xml", "shaders"})
        {
            std::filesystem::create_directory_symlink(std::filesystem::path(DemoData()) / folder,
                                                      dir / ("game/data/" + std::string(folder)));
        }
        qortest::WriteFileBytes(dir / "game/data/cursors/cursors.xml", "<Cursors/>");
        std::filesystem::create_directories(dir / "game/data/interface/windows");
        qortest::WriteFileBytes(dir / "game/data/interface/windows/loadprogress.xml", "<LoadProgress/>");
        shell.programFile = dir / "game/Karvath_Solmarin";
        shell.appDataFolder = dir / "appdata";
        qorplatform::SetShellPlatform(&shell);
        qorplatform::SetAudioPlatform(&audio);
        qorbench::CLogLineCounter::Start();
        ResetProcessValues();
        InitAppFolder();
        InitUserFolderAndLogs(L"Karvath_Solmarin_CE");
        if (auto system = qorcore::GetDebugSystem(""))
        {
            system->SetOutputToConsole(false);
        }
        PushDataRoots();
        CreateLoadProgress();
        app = CGameApp::GetInstance();
        started = app->Init(L"gameini.xml", L"data/xml/fps.xml") && app->RunFrame();
        app->SetFpsLimiterOn(false);
    }
    ~SStartedApp()
    {
        CGameApp::ReleaseInstance();
        qorplatform::SetAudioPlatform(nullptr);
        qorplatform::SetShellPlatform(nullptr);
    }

    qortest::TempDir dir;
    qorplatform::CShellPlatformNull shell;
    qorplatform::CAudioPlatformNull audio;
    CGameApp* app = nullptr;
    bool started = false;
};

SStartedApp& Started()
{
    static SStartedApp started;
    return started;
}

void BM_LoopPass(benchmark::State& state)
{
    SStartedApp& started = Started();
    if (!started.started)
    {
        state.SkipWithError("The application did not start");
        return;
    }
    const int lines = qorbench::CLogLineCounter::Lines();
    for (auto _ : state)
    {
        if (!started.app->RunFrame())
        {
            state.SkipWithError("The loop ended");
            return;
        }
    }
    if (qorbench::CLogLineCounter::Lines() != lines)
    {
        state.SkipWithError("The pass logged");
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RenderSystemFrame(benchmark::State& state)
{
    if (!Started().started)
    {
        state.SkipWithError("The application did not start");
        return;
    }
    qorcore::CBaseRenderSystem* rs = qorcore::CGlobalRenderSystemGetInstance();
    for (auto _ : state)
    {
        rs->Clear();
        if (rs->BeginRender() <= 0 || !rs->EndRender())
        {
            state.SkipWithError("The frame was not drawn");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RenderSystemFrameAndEventPoll(benchmark::State& state)
{
    if (!Started().started)
    {
        state.SkipWithError("The application did not start");
        return;
    }
    qorcore::CBaseRenderSystem* rs = qorcore::CGlobalRenderSystemGetInstance();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(qorplatform::PollEventsBaseline());
        rs->Clear();
        if (rs->BeginRender() <= 0 || !rs->EndRender())
        {
            state.SkipWithError("The frame was not drawn");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_RenderSystemFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderSystemFrameAndEventPoll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoopPass)->Unit(benchmark::kMicrosecond);

} // namespace
