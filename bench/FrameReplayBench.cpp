// The two frames a player sees most, the main menu at rest and the hall of the demo game with the in-game panel,
// each recorded once and replayed through the engine's GPU path and through plain OpenGL, in the process's CPU time
// (Mesa's software renderer rasterises on threads of its own), so that the driver work the engine asks for beyond
// what the picture needs shows as a ratio.
//
// Recording: the demo program runs in this process (tests/support/DemoProgram.h, as bench_demoframe drives it) on
// the recording window layer, with a 960x600 desktop and display mode, and on the recording GPU layer wrapped by a
// capture (GpuFrameCapture.h) that keeps one whole pass of the main loop from its first call to its present: every
// call, the contents of the buffers and textures it names as they were when the frame first touched them, states,
// shader sources, vertex layouts and the bytes of every update. The program is then ended; the replays run on a
// 960x600 window of SDL's offscreen driver.
//
// Engine side (BM_*Engine): the frame's objects made once on a device of the GPU layer's OpenGL backend, then each
// frame the captured calls in their order (bindings, constant and vertex uploads, clears, draws) and the present:
// exactly the driver work the render system asked for, with the render settings' own shaders.
// Plain side (BM_*PlainGl, FrameReplay.h): what a competent user of OpenGL draws for the same picture, on a context of
// its own on the same window: the vertex stage worked out once on the CPU (clip-space vertices with their colours,
// culled triangles left out), one program per pixel-shader formula, textures with their samplers' filters; a frame
// is one upload of its vertices, the clears, the draws with only the state changes they need (no blending for a draw
// whose every pixel is opaque, no draw for a blended one whose every pixel has alpha 0, the depth buffer cleared
// (with the stencil, which nothing reads) and tested only where a draw tests it), and the swap. The engine does more
// than that by design: its per-draw constant buffers (three small uploads a draw), a depth clear every frame, and the
// state it puts on for every draw.
//
// The two pictures are read back once, outside any timed loop, and must agree within 2 per channel on every pixel
// ("pixels_differing"), else the benchmarks fail: the baseline is only fair when it draws the same picture. With
// QOR_BENCH_PNG_CHECK set both are written to the working folder; with QOR_BENCH_DUMP set the captured calls and
// one line a draw are printed.
//
// "x_plain" on an engine benchmark is its CPU time a frame over the plain side's, from blocks of frames of each side
// taken in turn in the same run, the median of 41 rounds (a shared machine's speed drifts); the target is at most
// 1.2. Run it pinned to the two cores a player's machine is assumed to have: taskset -c 0,1 bench_framereplay.
// The frames are those the program drew at that moment: a clip that plays in the background may add a texture
// update to the menu's frame, which both sides then make.
#include <benchmark/benchmark.h>

#include <algorithm>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "GameWiring.h"
#include "gpu/GpuPlatformNull.h"
#include "support/DemoGame.h"
#include "support/DemoProgram.h"
#include "support/DemoSceneRecords.h"
#include "support/PngWriter.h"
#include "window/WindowPlatformNull.h"

#include "BenchRenderSystem.h"
#include "BenchSmoke.h"
#include "FrameReplay.h"
#include "GpuFrameCapture.h"

namespace
{

constexpr int32_t kWidth = 960;
constexpr int32_t kHeight = 600;
// Pictures are the same when every channel of every pixel but a few lies within this of the other side's: the two
// sides work the vertex stage out on different processors, so a triangle's edge may round to the other pixel.
constexpr int kTolerance = 2;
constexpr size_t kMostDifferentPixels = 0;

// The two frames, captured once by the demo program on the recording layers, then the program ended.
struct SCapturedFrames
{
    qorbench::SCapturedFrame menu;
    qorbench::SCapturedFrame hall;
    std::string error;
};

// One pass of the program kept as a frame; false when the capture did not complete.
bool CaptureNext(qortest::CDemoProgram& program, qorbench::CGpuPlatformCapture& capture,
                 qorbench::SCapturedFrame& frame)
{
    capture.Arm();
    return program.harness.Frame() && capture.TakeFrame(frame) && capture.Error().empty();
}

void CaptureFrames(SCapturedFrames& frames)
{
    std::filesystem::path root = qortest::DataRootDir();
    if (root.empty())
    {
        root = QOR_BENCH_DATA_ROOT;
    }
    qorbench::SRecordingScreen layers(kWidth, kHeight);
    qorbench::CGpuPlatformCapture& capture = layers.capture;
    qorplatform::SetWindowPlatform(&layers.windows);
    qorplatform::SetGpuPlatform(&capture);
    {
        InstallGameWiring();
        qortest::CDemoProgram program(root);
        program.StartToMenu();
        if (g_pGame == nullptr || g_pGame->GetState() != G_MAIN_MENU)
        {
            frames.error = "the demo program did not reach its main menu";
        }
        else if (!CaptureNext(program, capture, frames.menu))
        {
            frames.error = "the menu's frame was not captured: " + capture.Error();
        }
        if (frames.error.empty())
        {
            program.EnterGame();
            // The intro clip plays on the video player's thread, on its own clock: passes on the recording layers
            // run faster than it, so they wait a little for it.
            program.RunUntil(4000,
                             []
                             {
                                 std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                 return g_pCurrentLogic != nullptr && g_pCurrentLogic->m_StepState == 3 &&
                                        qortest::CDemoProgram::Shown() == qortest::demoscene::kHall;
                             });
            program.WaitForScene(qortest::demoscene::kHall);
            if (g_pCurrentLogic == nullptr || qortest::CDemoProgram::Shown() != qortest::demoscene::kHall ||
                GetLogicGamePanel() == nullptr || g_pCurrentLogic->m_pEpisod->fBlackAlpha != 0.0f)
            {
                frames.error = "the hall did not settle with its panel";
            }
            else if (!CaptureNext(program, capture, frames.hall))
            {
                frames.error = "the hall's frame was not captured: " + capture.Error();
            }
        }
        program.harness.Stop();
    }
    qorplatform::SetGpuPlatform(nullptr);
    qorplatform::SetWindowPlatform(nullptr);
    if (frames.error.empty() && (frames.menu.width != kWidth || frames.menu.height != kHeight))
    {
        frames.error = "the frames were not " + std::to_string(kWidth) + "x" + std::to_string(kHeight) + " but " +
                       std::to_string(frames.menu.width) + "x" + std::to_string(frames.menu.height);
    }
    if (std::getenv("QOR_BENCH_DUMP") != nullptr)
    {
        std::cout << "menu: " << qorbench::DescribeFrame(frames.menu)
                  << "hall: " << qorbench::DescribeFrame(frames.hall);
    }
}

const SCapturedFrames& Frames()
{
    static SCapturedFrames* frames = nullptr;
    if (frames == nullptr)
    {
        frames = new SCapturedFrames();
        CaptureFrames(*frames);
    }
    return *frames;
}

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One frame's two replays on one window, their pictures compared once.
struct SReplayPair
{
    qorbench::CEngineReplay engine;
    qorbench::CPlainGlReplay plain;
    size_t differentPixels = 0;
    std::string error;
};

struct SReplays
{
    qorplatform::WindowHandle window = qorplatform::WindowHandle::None;
    SReplayPair menu;
    SReplayPair hall;
    std::string error;
};

// The pictures of both sides read back once, outside any timed loop, and compared; with QOR_BENCH_PNG_CHECK set
// both are written to the working folder ("bench-framereplay-<name>-engine.png", "...-plain.png").
void StartPair(qorplatform::WindowHandle window, const qorbench::SCapturedFrame& frame, const char* name,
               SReplayPair& pair)
{
    if (!pair.engine.Start(window, frame, pair.error) || !pair.plain.Start(window, frame, pair.error))
    {
        pair.error = std::string(name) + ": " + pair.error;
        return;
    }
    if (std::getenv("QOR_BENCH_DUMP") != nullptr)
    {
        std::cout << name << " draws:\n" << pair.plain.Description();
    }
    std::vector<uint32_t> engine;
    std::vector<uint32_t> plain;
    pair.engine.Frame(false);
    const bool read = pair.engine.ReadBack(engine);
    pair.engine.Frame(true);
    pair.plain.Frame(false);
    pair.plain.ReadBack(plain);
    pair.plain.Frame(true);
    if (!read)
    {
        pair.error = std::string(name) + ": the engine's picture could not be read back";
        return;
    }
    pair.differentPixels = qorbench::CountDifferentPixels(engine, plain, kTolerance);
    if (std::getenv("QOR_BENCH_PNG_CHECK") != nullptr)
    {
        for (auto* picture : {&engine, &plain})
        {
            for (uint32_t& pixel : *picture)
            {
                pixel |= 0xFF000000u;
            }
            const std::string file =
                std::string("bench-framereplay-") + name + (picture == &engine ? "-engine.png" : "-plain.png");
            qortest::WritePng(file, static_cast<int>(frame.width), static_cast<int>(frame.height),
                              reinterpret_cast<const uint8_t*>(picture->data()));
        }
    }
    if (pair.differentPixels > kMostDifferentPixels)
    {
        pair.error = std::string(name) + ": the two replays drew different pictures (" +
                     std::to_string(pair.differentPixels) + " pixels differ)";
    }
}

SReplays& Replays()
{
    static SReplays* replays = nullptr;
    if (replays == nullptr)
    {
        replays = new SReplays();
        const SCapturedFrames& frames = Frames();
        if (!frames.error.empty())
        {
            replays->error = frames.error;
            return *replays;
        }
        qorplatform::CWindowPlatform* platform = qorplatform::GetWindowPlatform();
        platform->AddWindowClass(qorplatform::SWindowClass{"framereplay", 0, &qorbench::IgnoreWindowMessage});
        replays->window =
            platform->NewWindow("framereplay", "bench", qorplatform::kStylePopup,
                                qorplatform::SRect{0, 0, kWidth, kHeight}, qorplatform::WindowHandle::None);
        if (replays->window == qorplatform::WindowHandle::None)
        {
            replays->error = "no window (run with SDL_VIDEODRIVER=offscreen)";
            return *replays;
        }
        StartPair(replays->window, frames.menu, "menu", replays->menu);
        StartPair(replays->window, frames.hall, "hall", replays->hall);
    }
    return *replays;
}

SReplayPair* Pair(benchmark::State& state, bool hall)
{
    SReplays& replays = Replays();
    SReplayPair& pair = hall ? replays.hall : replays.menu;
    const std::string& error = !replays.error.empty() ? replays.error : pair.error;
    if (!error.empty())
    {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    return &pair;
}

void ReplayPlainGl(benchmark::State& state, bool hall)
{
    SReplayPair* pair = Pair(state, hall);
    if (pair == nullptr)
    {
        return;
    }
    for (auto _ : state)
    {
        pair->plain.Frame();
    }
    state.counters["draws_left_out"] = static_cast<double>(pair->plain.SkippedDraws());
    state.counters["draws_unblended"] = static_cast<double>(pair->plain.UnblendedDraws());
}

// The engine's CPU time a frame over the plain side's, from blocks of frames of each side in turn, so that the
// machine's drift between two benchmarks does not enter the ratio: the median of the rounds' ratios, so that a
// burst of other work on a shared machine does not either. A block ends with its last present; the frame still
// being rasterised then is counted in the next block, one frame of either side in either side's block.
double InterleavedRatio(SReplayPair& pair)
{
    const bool smoke = qorbench::IsSmokeRun();
    const int rounds = smoke ? 1 : 41;
    const int frames = smoke ? 1 : 8;
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round)
    {
        const double start = ProcessCpuSeconds();
        for (int frame = 0; frame < frames; ++frame)
        {
            pair.plain.Frame();
        }
        const double middle = ProcessCpuSeconds();
        for (int frame = 0; frame < frames; ++frame)
        {
            pair.engine.Frame();
        }
        const double plain = middle - start;
        if (plain > 0.0)
        {
            ratios.push_back((ProcessCpuSeconds() - middle) / plain);
        }
    }
    if (ratios.empty())
    {
        return 0.0;
    }
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
    return ratios[ratios.size() / 2];
}

void ReplayEngine(benchmark::State& state, bool hall)
{
    SReplayPair* pair = Pair(state, hall);
    if (pair == nullptr)
    {
        return;
    }
    for (auto _ : state)
    {
        pair->engine.Frame();
    }
    state.counters["x_plain"] = InterleavedRatio(*pair);
    state.counters["pixels_differing"] = static_cast<double>(pair->differentPixels);
}

void BM_MainMenuFramePlainGl(benchmark::State& state)
{
    ReplayPlainGl(state, false);
}
void BM_MainMenuFrameEngine(benchmark::State& state)
{
    ReplayEngine(state, false);
}
void BM_HallFramePlainGl(benchmark::State& state)
{
    ReplayPlainGl(state, true);
}
void BM_HallFrameEngine(benchmark::State& state)
{
    ReplayEngine(state, true);
}

BENCHMARK(BM_MainMenuFramePlainGl)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_MainMenuFrameEngine)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_HallFramePlainGl)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_HallFrameEngine)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace
