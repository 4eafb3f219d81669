// The frames a player sees most and the costliest ones: the main menu at rest, the hall of the demo game with the
// in-game panel, and the three puzzles of the wing whose frames shade and blend the most by bench_framecensus's fill
// column (regions over their locations, each clipped to its region's frame: back 26's turning jug, back 15's chip
// board, back 9's blinking head), each recorded once and replayed through the engine's GPU path and through plain
// OpenGL, in the process's CPU time (Mesa's software renderer rasterises on threads of its own), so that the driver
// work the engine asks for beyond what the picture needs shows as a ratio.
//
// Recording: the demo program runs in this process through the shared scene fixture (WingWalk.h, the way
// bench_framecensus walks), on the recording window layer with a 960x600 desktop and display mode, and on the
// recording GPU layer wrapped by a capture (GpuFrameCapture.h) that keeps one whole pass of the main loop from its
// first call to its present: every call, the contents of the buffers and textures it names as they were when the
// frame first touched them, states (the scissor rectangle too: a puzzle's frame clips to its region), shader sources,
// vertex layouts and the bytes of every update. The menu is kept once it shows, the hall once it settles after the
// intro (the keeper's greeting still coming in), each puzzle a second after its door opened it (as the census keeps
// it). The program is then ended; the replays run on a 960x600 window of SDL's offscreen driver.
//
// Engine side (BM_*Engine): the frame's objects made once on a device of the GPU layer's OpenGL backend, then each
// frame the captured calls in their order (bindings, constant and vertex uploads, clears, draws) and the present:
// exactly the driver work the render system asked for, with the render settings' own shaders.
// Plain side (BM_*PlainGl, FrameReplay.h): what a competent user of OpenGL draws for the same picture, on a context of
// its own on the same window: the vertex stage worked out once on the CPU (clip-space vertices with their colours,
// culled triangles left out), one program per pixel-shader formula (and one with its alpha taken twice, a (2 - a), for
// the engine's two-sided quads blended once), textures with their samplers' filters; a frame
// is one upload of its vertices, the clears, the draws with only the state changes they need (no blending for a draw
// whose every pixel is opaque, no draw for a blended one whose every pixel has alpha 0 or that its scissor rectangle
// hides, the scissor test only where the rectangle cuts the frame, the depth buffer cleared (with the stencil, which
// nothing reads) and tested only where a draw tests it), and the swap. The engine does more than that by design: its
// per-draw constant buffers (three small uploads a draw), a depth clear every frame, and the state it puts on for
// every draw.
//
// The two pictures are read back once, outside any timed loop, and must agree within 2 per channel on every pixel
// ("pixels_differing"), else the benchmarks fail: the baseline is only fair when it draws the same picture. With
// QOR_BENCH_PNG_CHECK set both are written to the working folder; with QOR_BENCH_DUMP set the captured calls and
// one line a draw are printed.
//
// "x_plain" on an engine benchmark is its CPU time a frame over the plain side's, from blocks of frames of each side
// taken in turn in the same run, each block ending once its frames are rasterised, the median of 41 rounds (a shared
// machine's speed drifts); the target is at most 1.2 for the menu and the hall and 1.1 for the puzzles. Run it pinned
// to the two cores a player's machine is assumed to have, as the census runs:
//   SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 960x600x24" taskset -c 0,1 \
//       build-rel/bench/bench_framereplay
// The smoke run keeps the first puzzle only. The frames are those the program drew at that moment: a clip that plays
// in the background may add a texture update to the menu's frame, which both sides then make.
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
#include <vector>

#include "GameWiring.h"
#include "core/TextConvert.h"
#include "gpu/GpuPlatformNull.h"
#include "support/PngWriter.h"
#include "window/WindowPlatformNull.h"

#include "BenchRenderSystem.h"
#include "BenchSmoke.h"
#include "FrameReplay.h"
#include "GpuFrameCapture.h"
#include "WingWalk.h"

namespace
{

constexpr int32_t kWidth = 960;
constexpr int32_t kHeight = 600;
// Pictures are the same when every channel of every pixel but a few lies within this of the other side's: the two
// sides work the vertex stage out on different processors, so a triangle's edge may round to the other pixel.
constexpr int kTolerance = 2;
constexpr size_t kMostDifferentPixels = 0;

// The replayed frames: the menu, the hall, then the puzzles by the class their door opens.
struct SFrameRow
{
    // The benchmarks' part of the name, and the pictures' ("bench-framereplay-<picture>-engine.png").
    const char* bench;
    const char* picture;
    const wchar_t* className;
};
constexpr size_t kMenu = 0;
constexpr size_t kHall = 1;
constexpr size_t kFirstPuzzle = 2;
const SFrameRow kRows[] = {
    {"MainMenu", "menu", nullptr},
    {"Hall", "hall", nullptr},
    {"TurningJug", "turning-jug", L"CLevel_e8B26_hog_reg_2"},
    {"ChipBoard", "chip-board", L"CLevel_e8B15_hog_reg_6"},
    {"BlinkingHead", "blinking-head", L"CLevel_e8B9_reg_8"},
};
constexpr size_t kRowCount = sizeof(kRows) / sizeof(kRows[0]);

// The rows this run replays: all, or in the smoke run the menu, the hall and the first puzzle.
size_t RowsReplayed()
{
    return qorbench::IsSmokeRun() ? kFirstPuzzle + 1 : kRowCount;
}

// The frames, captured once by the demo program on the recording layers, then the program ended; a frame that was
// not captured has its error.
struct SCapturedFrames
{
    qorbench::SCapturedFrame frames[kRowCount];
    std::string errors[kRowCount];
};

// One pass of the program kept as a frame; false when the capture did not complete.
bool CaptureNext(qortest::CDemoProgram& program, qorbench::CGpuPlatformCapture& capture,
                 qorbench::SCapturedFrame& frame)
{
    capture.Arm();
    return program.harness.Frame() && capture.TakeFrame(frame) && capture.Error().empty();
}

void CaptureFrames(SCapturedFrames& captured)
{
    if (qortest::DataRootDir().empty())
    {
        setenv("QOR_DATA_ROOT", QOR_BENCH_DATA_ROOT, 1);
    }
    // The puzzles' doors in the wing's order, and each door's row.
    std::vector<std::wstring> classNames;
    for (size_t row = kFirstPuzzle; row < RowsReplayed(); ++row)
    {
        classNames.push_back(kRows[row].className);
    }
    const std::vector<const qortest::SWingDoor*> doors = qorbench::WingDoorsNamed(classNames);
    std::vector<size_t> rowOfDoor;
    for (const qortest::SWingDoor* door : doors)
    {
        for (size_t row = kFirstPuzzle; row < RowsReplayed(); ++row)
        {
            if (door->className == kRows[row].className)
            {
                rowOfDoor.push_back(row);
            }
        }
    }
    for (size_t row = kFirstPuzzle; row < RowsReplayed(); ++row)
    {
        if (std::find(rowOfDoor.begin(), rowOfDoor.end(), row) == rowOfDoor.end())
        {
            captured.errors[row] = "the wing has no door to the class";
        }
    }
    // The row of a walk's screen: the menu, the hall's settled frame (taken on arrival), the puzzles; none for the
    // wing and the hall after its greeting.
    const auto rowOfScreen = [&](size_t screen) -> size_t
    {
        return screen == 0 ? kMenu : screen >= 3 ? rowOfDoor[screen - 3] : kRowCount;
    };
    qorbench::SRecordingScreen layers(kWidth, kHeight);
    qorbench::CGpuPlatformCapture& capture = layers.capture;
    qorplatform::SetWindowPlatform(&layers.windows);
    qorplatform::SetGpuPlatform(&capture);
    {
        qorbench::CWingWalkDriver driver;
        driver.slowPasses = true;
        driver.Begin();
        const auto keep = [&](qorbench::CWingWalkDriver& d, size_t row)
        {
            if (!CaptureNext(d.Program(), capture, captured.frames[row]))
            {
                captured.errors[row] = std::string("the frame was not captured: ") + capture.Error();
            }
        };
        qorbench::WalkWing(
            driver, doors,
            [&](qorbench::CWingWalkDriver& d, size_t screen)
            {
                const size_t row = rowOfScreen(screen);
                if (row == kRowCount)
                {
                    return;
                }
                if (row >= kFirstPuzzle)
                {
                    // A second to settle, as the census keeps a screen.
                    d.Frames(20);
                }
                keep(d, row);
            },
            [&](size_t first, size_t last, const std::string& error)
            {
                for (size_t screen = first; screen < last; ++screen)
                {
                    const size_t row = screen == 1 ? kHall : rowOfScreen(screen);
                    if (row < kRowCount && captured.errors[row].empty() && captured.frames[row].calls.empty())
                    {
                        captured.errors[row] = error;
                    }
                }
            },
            [&](qorbench::CWingWalkDriver& d)
            {
                if (g_pCurrentLogic == nullptr || d.Shown() != qortest::demoscene::kHall ||
                    GetLogicGamePanel() == nullptr || g_pCurrentLogic->m_pEpisod->fBlackAlpha != 0.0f)
                {
                    captured.errors[kHall] = "the hall did not settle with its panel";
                    return;
                }
                keep(d, kHall);
            });
        driver.Program().harness.Stop();
        driver.End();
    }
    qorplatform::SetGpuPlatform(nullptr);
    qorplatform::SetWindowPlatform(nullptr);
    for (size_t row = 0; row < RowsReplayed(); ++row)
    {
        const qorbench::SCapturedFrame& frame = captured.frames[row];
        if (captured.errors[row].empty() && (frame.width != kWidth || frame.height != kHeight))
        {
            captured.errors[row] = "the frame was not " + std::to_string(kWidth) + "x" + std::to_string(kHeight) +
                                   " but " + std::to_string(frame.width) + "x" + std::to_string(frame.height);
        }
        if (std::getenv("QOR_BENCH_DUMP") != nullptr)
        {
            std::cout << kRows[row].picture << ": " << qorbench::DescribeFrame(frame);
        }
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
    SReplayPair pairs[kRowCount];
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
        for (size_t row = 0; row < RowsReplayed(); ++row)
        {
            if (!frames.errors[row].empty())
            {
                replays->pairs[row].error = std::string(kRows[row].picture) + ": " + frames.errors[row];
                continue;
            }
            StartPair(replays->window, frames.frames[row], kRows[row].picture, replays->pairs[row]);
        }
    }
    return *replays;
}

SReplayPair* Pair(benchmark::State& state, size_t row)
{
    SReplays& replays = Replays();
    SReplayPair& pair = replays.pairs[row];
    const std::string& error = !replays.error.empty() ? replays.error : pair.error;
    if (!error.empty())
    {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    return &pair;
}

void ReplayPlainGl(benchmark::State& state, size_t row)
{
    SReplayPair* pair = Pair(state, row);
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
// burst of other work on a shared machine does not either. A block ends once its frames are rasterised, so that it
// holds its own side's work whole (the software renderer would otherwise leave a block's frames to be rasterised
// during the other side's block).
double InterleavedRatio(SReplayPair& pair)
{
    const bool smoke = qorbench::IsSmokeRun();
    const int rounds = smoke ? 1 : 41;
    const int frames = smoke ? 1 : 8;
    std::vector<double> ratios;
    pair.engine.Frame();
    qorbench::FinishCurrentGl();
    for (int round = 0; round < rounds; ++round)
    {
        const double start = ProcessCpuSeconds();
        for (int frame = 0; frame < frames; ++frame)
        {
            pair.plain.Frame();
        }
        qorbench::FinishCurrentGl();
        const double middle = ProcessCpuSeconds();
        for (int frame = 0; frame < frames; ++frame)
        {
            pair.engine.Frame();
        }
        qorbench::FinishCurrentGl();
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

void ReplayEngine(benchmark::State& state, size_t row)
{
    SReplayPair* pair = Pair(state, row);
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

// BM_<frame>FramePlainGl and BM_<frame>FrameEngine for each replayed frame, the plain side first.
[[maybe_unused]] const bool kRegistered = []
{
    for (size_t row = 0; row < RowsReplayed(); ++row)
    {
        const std::string name = std::string("BM_") + kRows[row].bench + "Frame";
        benchmark::RegisterBenchmark((name + "PlainGl").c_str(), [row](benchmark::State& state)
                                     { ReplayPlainGl(state, row); })
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime()
            ->UseRealTime();
        benchmark::RegisterBenchmark((name + "Engine").c_str(), [row](benchmark::State& state)
                                     { ReplayEngine(state, row); })
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime()
            ->UseRealTime();
    }
    return true;
}();

} // namespace
