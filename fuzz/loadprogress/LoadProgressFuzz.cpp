// The loading screen's two readers: the previous run's progress file "progressInfo" (per-user or shipped) read by
// the tracker, and the layout "data/interface/windows/loadprogress.xml" read by the screen with a small model file
// beside it, over the null GPU layer with the demo render settings. The screen then takes steps on a scripted clock,
// its own frames first and embedded later, ends (the tracker saves its file) and is released.
//
// Input: a pick byte, then the files. Pick bits 0-1: 0 a progress file, 1 a layout, 2 both (two length bytes, low
// first, give the progress file's size; the layout follows it). Bit 2 puts the progress file in the program folder
// instead of the per-user folder. A file not in the input is the seed's plain one.
//
// Besides crashes, the target stops on a wrong answer: a shown progress below 0 or not a number, or above 100 after
// the first point, a state other than 0, 1 or 2, or a saved file that the next run does not read back as the times
// of this run.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/LoadProgress.h"
#include "app/ProgressTracker.h"
#include "core/DevicePerformance.h"
#include "core/Timer.h"
#include "game/app/LoadProgressFixtures.h"
#include "gpu/GpuPlatformNull.h"
#include "input/BaseInputGamepad.h"
#include "input/InputKeyboardWinClassic.h"
#include "input/InputMouseWinClassic.h"
#include "input/InputPlatformNull.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "support/FuzzSupport.h"
#include "support/LoadProgressHostStandIn.h"
#include "window/WindowPlatformNull.h"

namespace
{

void FailLoadProgress(const char* what)
{
    std::fprintf(stderr, "loadprogress: %s\n", what);
    std::abort();
}

int64_t g_now = 0;
int64_t Clock()
{
    return g_now;
}

const char* const kPlainLayout = R"(<LoadProgress><Models qorm="data\interface\windows\screen.qorm">
<Model Name="back"/><Model Name="bar" Alpha="1"/></Models></LoadProgress>)";

// The step lengths of the scripted clock, in microseconds.
const int64_t kSteps[] = {10000, 50000, 50000, 20000, 5000, 60000, 120000, 1000, 40000, 250000};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const uint8_t pick = input.Byte();
    std::string progress = loadprogresstest::ProgressFile({0.5f, 1.0f, 2.0f});
    std::string layout = kPlainLayout;
    switch (pick & 3)
    {
        case 0:
            progress = input.Rest();
            break;
        case 1:
            layout = input.Rest();
            break;
        default:
        {
            const size_t low = input.Byte();
            const size_t length = low | (static_cast<size_t>(input.Byte()) << 8);
            progress = input.Take(length);
            layout = input.Rest();
            break;
        }
    }
    static const bool models = !qorfuzz::WriteScratch(
        "loadprogress/root/data/interface/windows/screen.qorm",
        qormeshwriter::WriteMeshFile(qormeshwriter::EMeshFormat::Model,
                                     {loadprogresstest::Rectangle("back", -32, -24, 32, 24, 0, ""),
                                      loadprogresstest::Rectangle("bar", -24, -4, 0, 4, 1, "")})).empty();
    const bool inAppFolder = (pick & 4) != 0;
    std::remove((qorfuzz::ScratchDir() + "/loadprogress/user/progressInfo").c_str());
    std::remove((qorfuzz::ScratchDir() + "/loadprogress/app/progressInfo").c_str());
    if (!models ||
        qorfuzz::WriteScratch(inAppFolder ? "loadprogress/app/progressInfo" : "loadprogress/user/progressInfo", progress)
            .empty() ||
        qorfuzz::WriteScratch("loadprogress/root/data/interface/windows/loadprogress.xml", layout).empty())
    {
        return 0;
    }

    g_now = 0;
    qorcore::SetTimeCounter(&Clock, 1000000);
    qorplatform::CWindowPlatformNull windowPlatform;
    qorplatform::CInputPlatformNull inputPlatform;
    qorplatform::CGpuPlatformNull gpu;
    qorplatform::SetWindowPlatform(&windowPlatform);
    qorplatform::SetInputPlatform(&inputPlatform);
    qorplatform::SetGpuPlatform(&gpu);
    qortest::CLoadProgressHostStandIn host;
    host.userFolder = qorfuzz::ScratchPath("loadprogress/user");
    host.appFolder = qorfuzz::ScratchPath("loadprogress/app");
    SetLoadProgressHost(&host);

    const std::string shaders = std::string(qorfuzz::SourceDir()) + "/data/data/shaders";
    const std::string xml = std::string(qorfuzz::SourceDir()) + "/data/data/xml";
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    resources->PushFolderResources(qorfuzz::ScratchPath("loadprogress/root").c_str(), qorfile::RESOURCE_ALL);
    resources->PushFolderResources(std::wstring(shaders.begin(), shaders.end()).c_str(), qorfile::RESOURCE_SHADERS);
    qorcore::CRenderSystemWinClassic* rs = qorcore::CGlobalRenderSystemGetInstance2();
    qorcore::SDevInitParams params;
    params.iWidth = 64;
    params.iHeight = 48;
    params.iScreenOrientation = 1;
    qorplatform::WindowHandle window = static_cast<qorplatform::WindowHandle>(7);
    const std::wstring settings = std::wstring(xml.begin(), xml.end()) + L"/BaseSettings_WinClassic.xml";
    if (rs->Init(&window, params) && rs->LoadRenderSettingsFromXml(settings.c_str(), true))
    {
        CLoadProgress screen;
        if (screen.Init(false, nullptr, nullptr))
        {
            for (size_t i = 0; i < std::size(kSteps); ++i)
            {
                screen.SetEmbedded(i >= std::size(kSteps) / 2);
                g_now += kSteps[i];
                const bool started = screen.IsStarted();
                screen.Step();
                // The first point is shown as the file gives it (a point past the previous total shows above 100);
                // every later one is capped.
                const float shown = screen.GetProgress();
                if (!(shown >= 0.0f) || (started && shown > 100.0f))
                {
                    FailLoadProgress("the shown progress left 0 to 100");
                }
                const int state = screen.GetState();
                if (state < 0 || state > 2)
                {
                    FailLoadProgress("a state outside 0 to 2");
                }
            }
            const std::vector<float> times = screen.GetTracker()->GetTimes();
            screen.End();
            CProgressTracker next;
            next.Begin();
            const std::vector<float>& read = next.GetPrevTimes();
            if (read.size() != times.size() || std::memcmp(read.data(), times.data(), 4 * times.size()) != 0)
            {
                FailLoadProgress("the saved times did not read back");
            }
        }
        screen.Release();
    }

    SetLoadProgressHost(nullptr);
    qorcore::GlobalRenderSystemDestroy();
    qorcore::GlobalMouseDestroy();
    qorcore::GlobalKeyboardDestroy();
    qorcore::GlobalGamepadDestroy();
    qorcore::GlobalDevicePerformanceDestroy();
    qorplatform::SetGpuPlatform(nullptr);
    qorplatform::SetInputPlatform(nullptr);
    qorplatform::SetWindowPlatform(nullptr);
    qorcore::SetTimeCounter(nullptr, 0);
    qorfuzz::EndInput();
    return 0;
}
