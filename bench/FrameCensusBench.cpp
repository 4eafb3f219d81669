// A census of the frames a player meets: the main menu, the hall, the puzzle wing and every scene behind the wing's
// doors, each opened as a player opens it (the wing's table, tests/support/WingDoors.h, as the whole-game walk uses
// it) and then left idle, with what each frame costs and how much it draws.
//
// Two walks in this process, each a new run of the whole program on the demo data root (tests/support/DemoProgram.h):
// - Timing, on the real window and OpenGL layers (Mesa's software renderer): per screen, after a second to settle,
//   a few seconds of idle passes of the main loop, each timed as the process's CPU time (Mesa rasterises on threads
//   of its own) and as wall time from one present to the next (the harness runs the loop with the frame limiter's
//   wait off, so that is the time a frame takes to make). Reported as the median and the 95th percentile.
// - Fill, on the recording GPU layer wrapped by the frame capture (GpuFrameCapture.h), the same screens opened the same
//   way: one idle pass per screen kept whole, and its draws' covered areas summed (MeasureFrameFill in FrameReplay.h):
//   the pixels the frame shades, and those it blends, as multiples of the screen.
//
// Each screen is one benchmark whose time is its median frame (manual time) and whose counters are the figures; a
// table of all screens is printed at the end. The figures have no baseline: they are absolute costs on this machine.
// Run it at the player's size on two cores:
//   xvfb-run -a -s "-screen 0 960x600x24" taskset -c 0,1 build-rel/bench/bench_framecensus
// (SDL's offscreen driver makes the window 800x600). With QOR_BENCH_SMOKE set, one door and a few frames only.
// To see that a change to what the frames draw keeps the pictures: QOR_CENSUS_PICTURES=<folder> writes each screen's
// first timed frame there as "<screen>.png" (compare two runs' folders pixel by pixel), and QOR_CENSUS_WALK=fill or
// =timing runs only that walk (the fill figures need no quiet machine; a picture needs the timing walk), and
// QOR_CENSUS_FRAMES=<n> times n frames a screen instead of 180, and QOR_CENSUS_DOORS=<class>,<class>,... walks only
// those doors of the table (the menu, the hall and the wing are always measured). To see what a screen's fill is made
// of, QOR_CENSUS_DUMP=<folder> writes "<screen>.txt" there, one line a draw (its pixels in screens, blended or not, the
// texture it reads), and each texture that a draw of at least a fifth of the screen reads as "<screen>-<texture>.png".
//
// The program is process-wide and each walk goes one way: this program does not take
// --benchmark_enable_random_interleaving, and a benchmark filter still walks every door (QOR_CENSUS_DOORS does not).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameWiring.h"
#include "core/TextConvert.h"
#include "gpu/GpuPlatformNull.h"
#include "support/PngWriter.h"
#include "window/WindowPlatformNull.h"

#include "BenchSmoke.h"
#include "FrameReplay.h"
#include "GpuFrameCapture.h"
#include "WingWalk.h"

namespace
{

constexpr int32_t kWidth = 960;
constexpr int32_t kHeight = 600;

struct SScreen
{
    std::string name;
    std::vector<double> cpuMs;
    std::vector<double> frameMs;
    std::string timingError;
    qorbench::SFrameFill fill;
    double screenPixels = 0.0;
    std::string fillError;
};

double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double Percentile(std::vector<double> values, double share)
{
    if (values.empty())
    {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())));
    return values[index];
}

// The screens in the census's order: the menu, the hall, the wing, then every door of the wing's table.
std::vector<const qortest::SWingDoor*> CensusDoors()
{
    std::vector<const qortest::SWingDoor*> rows;
    const char* only = std::getenv("QOR_CENSUS_DOORS");
    if (only != nullptr && *only != '\0')
    {
        std::vector<std::wstring> names;
        std::string list = only;
        for (size_t start = 0; start <= list.size();)
        {
            const size_t comma = std::min(list.find(',', start), list.size());
            if (comma > start)
            {
                names.push_back(qorcore::Utf8ToWideString(list.substr(start, comma - start)));
            }
            start = comma + 1;
        }
        return qorbench::WingDoorsNamed(names);
    }
    for (const qortest::SWingDoor& row : qortest::WingDoors())
    {
        rows.push_back(&row);
    }
    if (qorbench::IsSmokeRun() && rows.size() > 1)
    {
        rows.resize(1);
    }
    return rows;
}

std::vector<SScreen>& Screens()
{
    static std::vector<SScreen> screens = []
    {
        std::vector<SScreen> list{{"main menu"}, {"hall"}, {"wing"}};
        for (const qortest::SWingDoor* row : CensusDoors())
        {
            list.push_back({qorcore::WideToUtf8String(row->className)});
        }
        return list;
    }();
    return screens;
}

int SettleFrames()
{
    return qorbench::IsSmokeRun() ? 2 : 20;
}

int MeasuredFrames()
{
    const char* frames = std::getenv("QOR_CENSUS_FRAMES");
    if (frames != nullptr && std::atoi(frames) > 1)
    {
        return std::atoi(frames);
    }
    return qorbench::IsSmokeRun() ? 5 : 180;
}

// The walk over the census's screens (WingWalk.h): `visit` on each screen that shows, `error` set on those that do
// not.
void Walk(qorbench::CWingWalkDriver& driver, const std::function<void(qorbench::CWingWalkDriver&, SScreen&)>& visit,
          std::string SScreen::*error)
{
    std::vector<SScreen>& screens = Screens();
    qorbench::WalkWing(
        driver, CensusDoors(), [&](qorbench::CWingWalkDriver& d, size_t screen) { visit(d, screens[screen]); },
        [&](size_t first, size_t last, const std::string& message)
        {
            for (size_t i = first; i < last && i < screens.size(); ++i)
            {
                screens[i].*error = message;
            }
        });
}

std::string FileName(const std::string& screen)
{
    std::string file = screen;
    std::replace(file.begin(), file.end(), ' ', '_');
    return file;
}

// Whether this run makes the walk `name` ("timing" or "fill"): both unless QOR_CENSUS_WALK names one.
bool WalkWanted(const char* name)
{
    const char* only = std::getenv("QOR_CENSUS_WALK");
    return only == nullptr || *only == '\0' || std::string(only) == name;
}

void TimeScreen(qorbench::CWingWalkDriver& driver, SScreen& screen)
{
    driver.Frames(SettleFrames());
    const char* pictures = std::getenv("QOR_CENSUS_PICTURES");
    for (int frame = 0; frame < MeasuredFrames(); ++frame)
    {
        if (frame == 1 && pictures != nullptr && *pictures != '\0')
        {
            driver.Program().Screen(
                (std::filesystem::path(pictures) / (FileName(screen.name) + ".png")).string().c_str());
        }
        const double cpu = ProcessCpuMs();
        const auto wall = std::chrono::steady_clock::now();
        driver.Frame(qortest::CDemoSceneDriver::kFrameSeconds);
        screen.cpuMs.push_back(ProcessCpuMs() - cpu);
        screen.frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count());
    }
    // The walk is long: each screen's figures go to the error stream as soon as they are known (the program's own
    // output is held by the fixture meanwhile).
    std::fprintf(stderr, "census: %s: CPU %.1f / %.1f ms, frame %.1f / %.1f ms (median / 95th percentile)\n",
                 screen.name.c_str(), Percentile(screen.cpuMs, 0.5), Percentile(screen.cpuMs, 0.95),
                 Percentile(screen.frameMs, 0.5), Percentile(screen.frameMs, 0.95));
}

void EnsureDataRoot()
{
    if (qortest::DataRootDir().empty())
    {
        setenv("QOR_DATA_ROOT", QOR_BENCH_DATA_ROOT, 1);
    }
}

void RunTimingWalk()
{
    EnsureDataRoot();
    qorbench::CWingWalkDriver driver;
    driver.Begin();
    Walk(driver, TimeScreen, &SScreen::timingError);
    driver.Program().harness.Stop();
    driver.End();
}

// The screen's draws one a line, and the pictures of its large draws, into the folder QOR_CENSUS_DUMP names.
void DumpFill(const qorbench::SCapturedFrame& frame, const SScreen& screen)
{
    const char* folder = std::getenv("QOR_CENSUS_DUMP");
    if (folder == nullptr || *folder == '\0')
    {
        return;
    }
    const std::filesystem::path base = std::filesystem::path(folder) / FileName(screen.name);
    FILE* out = std::fopen((base.string() + ".txt").c_str(), "w");
    if (out == nullptr)
    {
        return;
    }
    std::vector<bool> written(frame.textures.size(), false);
    for (size_t i = 0; i < screen.fill.each.size(); ++i)
    {
        const qorbench::SFrameFill::SDraw& draw = screen.fill.each[i];
        const double share = draw.area / screen.screenPixels;
        std::fprintf(out, "draw %zu: %.3f screens%s", i, share, draw.blended ? ", blended" : "");
        if (draw.texture >= 0)
        {
            const qorbench::SCapturedTexture& texture = frame.textures[static_cast<size_t>(draw.texture)];
            std::fprintf(out, ", texture %d (%ux%u)", draw.texture, texture.desc.width, texture.desc.height);
            if (share >= 0.2 && !written[static_cast<size_t>(draw.texture)] && !texture.levels.empty())
            {
                written[static_cast<size_t>(draw.texture)] = true;
                qortest::WritePng(base.string() + "-" + std::to_string(draw.texture) + ".png",
                                  static_cast<int>(texture.desc.width), static_cast<int>(texture.desc.height),
                                  texture.levels[0].data());
            }
        }
        std::fprintf(out, "\n");
    }
    std::fclose(out);
}

void RunFillWalk()
{
    qorbench::SRecordingScreen layers(kWidth, kHeight);
    qorbench::CGpuPlatformCapture& capture = layers.capture;
    qorplatform::SetWindowPlatform(&layers.windows);
    qorplatform::SetGpuPlatform(&capture);
    {
        EnsureDataRoot();
        qorbench::CWingWalkDriver driver;
        driver.slowPasses = true;
        driver.Begin();
        const auto measure = [&capture](qorbench::CWingWalkDriver& d, SScreen& screen)
        {
            d.Frames(SettleFrames());
            capture.Arm();
            qorbench::SCapturedFrame frame;
            if (!d.Program().harness.Frame() || !capture.TakeFrame(frame) || !capture.Error().empty())
            {
                screen.fillError = "the frame was not captured: " + capture.Error();
                return;
            }
            screen.screenPixels = static_cast<double>(frame.width) * static_cast<double>(frame.height);
            std::string error;
            if (!qorbench::MeasureFrameFill(frame, screen.fill, error))
            {
                screen.fillError = error;
                return;
            }
            DumpFill(frame, screen);
            std::fprintf(stderr, "census: %s: shaded %.2f, blended %.2f screens\n", screen.name.c_str(),
                         screen.fill.shaded / screen.screenPixels, screen.fill.blended / screen.screenPixels);
        };
        Walk(driver, measure, &SScreen::fillError);
        driver.Program().harness.Stop();
        driver.End();
    }
    qorplatform::SetGpuPlatform(nullptr);
    qorplatform::SetWindowPlatform(nullptr);
}

void RunCensus()
{
    static bool done = false;
    if (done)
    {
        return;
    }
    done = true;
    if (WalkWanted("timing"))
    {
        RunTimingWalk();
    }
    if (WalkWanted("fill"))
    {
        RunFillWalk();
    }
}

// The closing table's columns: the screen, then the timing walk's four figures and the fill walk's two. Each walk's
// cells are a fixed-size array, so that a row always has the header's count of cells, whichever walk ran or failed.
constexpr const char* kTableColumns[] = {
    "screen",           "CPU a frame, median", "CPU, 95th pct", "frame time, median", "frame time, 95th pct",
    "shaded (screens)", "blended (screens)"};
using TimingCells = std::array<std::string, 4>;
using FillCells = std::array<std::string, 2>;
static_assert(1 + std::tuple_size_v<TimingCells> + std::tuple_size_v<FillCells> == std::size(kTableColumns),
              "a row of the census's table has one cell a column");

std::string Figure(const char* format, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A walk that failed shows its error in its first cell; one that did not run shows "not measured".
TimingCells TimingRow(const SScreen& screen)
{
    if (!screen.timingError.empty())
    {
        return {screen.timingError};
    }
    if (screen.cpuMs.empty())
    {
        return {"not measured"};
    }
    return {Figure("%.1f ms", Percentile(screen.cpuMs, 0.5)), Figure("%.1f ms", Percentile(screen.cpuMs, 0.95)),
            Figure("%.1f ms", Percentile(screen.frameMs, 0.5)), Figure("%.1f ms", Percentile(screen.frameMs, 0.95))};
}

FillCells FillRow(const SScreen& screen)
{
    if (!screen.fillError.empty())
    {
        return {screen.fillError};
    }
    if (screen.screenPixels <= 0.0)
    {
        return {"not measured"};
    }
    std::string shaded = Figure("%.2f", screen.fill.shaded / screen.screenPixels);
    if (screen.fill.unread > 0)
    {
        shaded += " (+" + std::to_string(screen.fill.unread) + " draws unread)";
    }
    return {shaded, Figure("%.2f", screen.fill.blended / screen.screenPixels)};
}

void PrintTable()
{
    std::string header = "\n|", rule = "|";
    for (const char* column : kTableColumns)
    {
        header += std::string(" ") + column + " |";
        rule += "---|";
    }
    std::printf("%s\n%s\n", header.c_str(), rule.c_str());
    for (const SScreen& screen : Screens())
    {
        std::string row = "| " + screen.name + " |";
        for (const std::string& cell : TimingRow(screen))
        {
            row += " " + cell + " |";
        }
        for (const std::string& cell : FillRow(screen))
        {
            row += " " + cell + " |";
        }
        std::printf("%s\n", row.c_str());
    }
    std::fflush(stdout);
}

void BM_Screen(benchmark::State& state, size_t index)
{
    RunCensus();
    const SScreen& screen = Screens()[index];
    for (auto _ : state)
    {
        state.SetIterationTime(Percentile(screen.frameMs, 0.5) * 1e-3);
    }
    if (index + 1 == Screens().size())
    {
        PrintTable();
    }
    if (!screen.timingError.empty())
    {
        state.SkipWithError(screen.timingError.c_str());
        return;
    }
    if (!screen.cpuMs.empty())
    {
        state.counters["cpu_median_ms"] = Percentile(screen.cpuMs, 0.5);
        state.counters["cpu_p95_ms"] = Percentile(screen.cpuMs, 0.95);
        state.counters["frame_median_ms"] = Percentile(screen.frameMs, 0.5);
        state.counters["frame_p95_ms"] = Percentile(screen.frameMs, 0.95);
    }
    if (screen.fillError.empty() && screen.screenPixels > 0.0)
    {
        state.counters["shaded_x"] = screen.fill.shaded / screen.screenPixels;
        state.counters["unread_draws"] = static_cast<double>(screen.fill.unread);
        state.counters["blended_x"] = screen.fill.blended / screen.screenPixels;
    }
}

[[maybe_unused]] const bool kRegistered = []
{
    for (size_t i = 0; i < Screens().size(); ++i)
    {
        benchmark::RegisterBenchmark(("census/" + Screens()[i].name).c_str(),
                                     [i](benchmark::State& state) { BM_Screen(state, i); })
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
