#pragma once
// The program in this process, for tests that play it frame by frame on SDL's offscreen driver and Mesa's software
// renderer: start-up as WinMain does it, with the program file in a data root the test names (the demo root the
// build assembles beside the program, or a fixture) and a temporary per-user folder; then passes of the
// application's own main loop on a clock moved on by 0.05 s before each pass, with the frame limiter's wait off;
// input through the window layer's Post and the recording input layer; the frame each pass presented, read back
// and written as a PNG file. Passes are drawn only when a read-back needs them (DeferredDrawGpu.h; set
// QOR_TEST_DRAW_EVERY_PASS=1 to draw each one). The program's objects are process-wide, so one harness runs at a time. Programs that
// include this link the game and zlib, and run with leak detection off (the software renderer leaks by design).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/AppGlobals.h"
#include "app/GameApp.h"
#include "app/WinMain.h"
#include "audio/AudioPlatformNull.h"
#include "core/Timer.h"
#include "files/BaseGlobalFilesManager.h"
#include "gpu/GpuDevice.h"
#include "core/TextConvert.h"
#include "input/InputPlatformNull.h"
#include "play/BaseEpisod.h"
#include "play/Logic.h"
#include "render/RenderSystemWinClassic.h"
#include "scene/BaseLevel.h"
#include "shell/Game.h"
#include "shell/ShellPlatformNull.h"
#include "support/DeferredDrawGpu.h"
#include "support/GlTestWindow.h"
#include "support/PngWriter.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"
#include "video/VideoPlayer.h"
#include "window/WindowPlatform.h"
#include "window/WindowPlatformSdl.h"
#include "window/WindowSystemWinClassic.h"

namespace qortest
{

// Storage that a read overwrites whole: growing it leaves the new pixels as they are rather than zeroing them first,
// a pass over every frame read back that cost the picture-heavy GL tests a tenth of their time.
template <class T> struct SOverwrittenAllocator : std::allocator<T>
{
    template <class U> struct rebind
    {
        using other = SOverwrittenAllocator<U>;
    };
    SOverwrittenAllocator() = default;
    template <class U> SOverwrittenAllocator(const SOverwrittenAllocator<U>&) noexcept {}
    template <class U> void construct(U* place) noexcept { ::new (static_cast<void*>(place)) U; }
    template <class U, class... Args> void construct(U* place, Args&&... args)
    {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

// One frame read back: pixels from the top row down, as the GPU layer reads them (blue, green, red, alpha).
struct SAppFrame
{
    int width = 0;
    int height = 0;
    std::vector<SPixel, SOverwrittenAllocator<SPixel>> pixels;
    // The interface view the frame was drawn with, in interface units.
    float fovX = 0.0f;
    float fovY = 0.0f;

    SPixel At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // The pixel under the interface plane's point (x across, z up, the origin in the view's middle), alpha
    // dropped: blending leaves the target's alpha at whatever the last picture left.
    SPixel AtPlane(float x, float z) const
    {
        SPixel p = At(PlaneColumn(x), PlaneRow(z));
        p.a = 0;
        return p;
    }
    int PlaneColumn(float x) const { return static_cast<int>((x / fovX + 0.5f) * static_cast<float>(width)); }
    int PlaneRow(float z) const { return static_cast<int>((0.5f - z / fovY) * static_cast<float>(height)); }
};

// SDL's window layer on a desktop of a given size: the offscreen driver's own is fixed, and the window the program
// makes for itself follows the desktop (a windowed start takes about 0.8 of it), so a desktop of 1200 x 750 gives
// the wide 960 x 600 window.
class CSizedDesktopSdl : public qorplatform::CWindowPlatformSdl
{
public:
    CSizedDesktopSdl(int32_t width, int32_t height) : m_iWidth(width), m_iHeight(height) {}
    bool GetDesktopSize(int32_t& width, int32_t& height) override
    {
        width = m_iWidth;
        height = m_iHeight;
        return true;
    }
    bool GetWorkArea(qorplatform::SRect& area) override
    {
        area = qorplatform::SRect{0, 0, m_iWidth, m_iHeight};
        return true;
    }

private:
    int32_t m_iWidth;
    int32_t m_iHeight;
};

class CAppHarness
{
public:
    static constexpr double kFrameSeconds = 0.05;
    // Benchmarks time and capture the frames the program really draws (over the layer they install themselves):
    // they build with QOR_HARNESS_DRAWS_EVERY_PASS, and the harness then installs no GPU layer of its own.
#ifdef QOR_HARNESS_DRAWS_EVERY_PASS
    static constexpr bool kDefersDraws = false;
#else
    static constexpr bool kDefersDraws = true;
#endif

    // The platforms installed: SDL's window layer as the program makes it, its GPU layer behind the one that draws
    // only the frames read back, the recording input layer, no sound output, and a shell whose program file lies in `dataRoot` and whose application-data folder is a
    // temporary one. Nothing starts yet.
    explicit CAppHarness(const std::filesystem::path& dataRoot)
    {
        m_shell.programFile = (dataRoot / "Karvath_Solmarin").string();
        m_shell.appDataFolder = m_appData / "appdata";
        qorplatform::SetShellPlatform(&m_shell);
        if (kDefersDraws)
        {
            qorplatform::SetGpuPlatform(&m_gpu);
        }
        qorplatform::SetAudioPlatform(&m_audio);
        qorplatform::SetInputPlatform(&m_input);
        s_now = 1;
        qorcore::SetTimeCounter(&HarnessNow, kTicksPerSecond);
    }
    ~CAppHarness()
    {
        Stop();
        if (m_pDesktop)
        {
            qorplatform::SetWindowPlatform(nullptr);
        }
        const SDeferredDrawCounts& counts = m_gpu.Counts();
        if (kDefersDraws && counts.framesPresented > 0)
        {
            std::cout << "[ frames   ] " << counts.framesPresented << " presented, "
                      << (m_gpu.DrawsEveryPass() ? counts.framesPresented : counts.framesEager + counts.framesReplayed)
                      << " drawn" << std::endl;
        }
        qorcore::SetTimeCounter(nullptr, 0);
        qorplatform::SetInputPlatform(nullptr);
        qorplatform::SetAudioPlatform(nullptr);
        if (kDefersDraws)
        {
            qorplatform::SetGpuPlatform(nullptr);
        }
        qorplatform::SetShellPlatform(nullptr);
    }
    CAppHarness(const CAppHarness&) = delete;
    CAppHarness& operator=(const CAppHarness&) = delete;

    // The program's window layer answers a desktop of `width` x `height` pixels from now on (SDL's window layer
    // still makes the window): set before Start, it chooses the program's window as on that desktop.
    void SetDesktop(int32_t width, int32_t height)
    {
        m_pDesktop = std::make_unique<CSizedDesktopSdl>(width, height);
        qorplatform::SetWindowPlatform(m_pDesktop.get());
    }

    // Start-up as WinMain does it, then the main loop's start, with the limiter's wait off. False when the
    // application's init failed or the loop would not run.
    bool Start()
    {
        m_bStarted = true;
        m_pApp = StartProgram();
        if (m_pApp == nullptr)
        {
            return false;
        }
        m_pApp->SetFpsLimiterOn(false);
        return m_pApp->BeginMainLoop();
    }
    // The clock moved on by one frame, then one pass of the main loop; false when the loop has ended.
    bool Frame()
    {
        if (m_pApp == nullptr || m_pApp->IsLoopEnded())
        {
            return false;
        }
        s_now += static_cast<int64_t>(kFrameSeconds * kTicksPerSecond);
        ++m_iFrames;
        return m_pApp->RunFrame();
    }
    // Passes until `done` holds where a clip plays or loads on the way (the logos, an intro, a cut-scene): the
    // clip's worker decodes its frames in real time while passes that are not drawn go by in a millisecond or two,
    // so how many passes that takes depends on the machine's load. The bound is in wall time (qortest::PassesUntil);
    // a failure names `state` and what the program showed instead.
    template <class Done>::testing::AssertionResult FramesUntil(const std::string& state, Done done)
    {
        return PassesUntil(
            state, [this] { return Frame(); }, done, &ProgramSeen);
    }
    // What the program shows, for a wait's failure: the game's state, the running logic's step, and the scene its
    // episode shows with its cover and fade.
    static std::string ProgramSeen()
    {
        std::string seen = "game state " + (g_pGame != nullptr ? std::to_string(g_pGame->GetState()) : "-");
        if (g_pCurrentLogic != nullptr)
        {
            seen += ", logic step " + std::to_string(g_pCurrentLogic->m_StepState);
            CBaseLevel* level = g_pCurrentLogic->m_pEpisod ? g_pCurrentLogic->m_pEpisod->GetBaseLevel() : nullptr;
            if (level != nullptr && level->GetName() != nullptr)
            {
                seen += ", scene " + qorcore::WideToUtf8String(level->GetName()) + " (cover " +
                        std::to_string(g_pCurrentLogic->m_pEpisod->fBlackAlpha) + ", fade mode " +
                        std::to_string(g_pCurrentLogic->m_FadeMode) + ")";
            }
        }
        return seen;
    }
    // `count` passes; false at the first that ends the loop.
    bool Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            if (!Frame())
            {
                return false;
            }
        }
        return true;
    }
    // Passes made so far.
    int FrameCount() const { return m_iFrames; }
    // Queues a window message for the game's window; the next pass's pump delivers it.
    bool Post(const qorplatform::SWindowMessage& message)
    {
        return qorplatform::GetWindowPlatform()->Post(qorcore::CGlobalWindowSystemGetInstance2()->GetHWND(), message);
    }
    // The pointer moved to the client pixel (x, y): the recording input layer reports it there (the client area
    // starts at the screen's origin) and the window gets the move, delivered by the next pass.
    bool MovePointer(int32_t x, int32_t y)
    {
        m_input.cursorX = x;
        m_input.cursorY = y;
        qorplatform::SWindowMessage move;
        move.code = qorplatform::kMsgMouseMove;
        move.x = x;
        move.y = y;
        return Post(move);
    }
    // The recording input layer: the pointer's place, the buttons and the keys the engine reads.
    qorplatform::CInputPlatformNull& Input() { return m_input; }
    CGameApp* App() const { return m_pApp; }
    // How many frames were presented, and how many of them had to be drawn.
    const SDeferredDrawCounts& DrawCounts() const { return m_gpu.Counts(); }

    // The back buffer as the last pass presented it.
    SAppFrame ReadBack() const
    {
        SAppFrame frame;
        qorcore::CRenderSystemWinClassic* rs = qorcore::CGlobalRenderSystemGetInstance2();
        qorplatform::CGpuTexture2D* back = rs->GetRenderTargetView()->GetTexture();
        frame.width = static_cast<int>(back->GetDesc().width);
        frame.height = static_cast<int>(back->GetDesc().height);
        frame.fovX = rs->GetOrthoFovX();
        frame.fovY = rs->GetOrthoFovY();
        frame.pixels.resize(static_cast<size_t>(frame.width) * frame.height);
        EXPECT_EQ(rs->GetDeviceContext()->ReadTexture2D(back, 0, frame.pixels.data(), frame.width * 4),
                  qorplatform::kGpuOk);
        return frame;
    }
    // Writes the frame, made opaque, as `name` in the test's working folder and names the file in the test log.
    static bool WritePng(const SAppFrame& frame, const std::string& name)
    {
        const bool written = qortest::WritePng(name, frame.width, frame.height,
                                               reinterpret_cast<const uint8_t*>(frame.pixels.data()), true);
        std::cout << "[ picture  ] " << (std::filesystem::current_path() / name).string()
                  << (written ? "" : " (not written)") << std::endl;
        return written;
    }

    // The per-user folder: "log.html", "gameini.xml", "progressInfo".
    std::filesystem::path UserFolder() const { return m_appData / "appdata/Vandrel Games/Karvath_Solmarin_CE"; }

    // The end of the program as after the main loop: the application's release, the logs closed, the platform
    // services destroyed, and the engine services start-up left behind. Once; the destructor calls it too.
    void Stop()
    {
        if (!m_bStarted)
        {
            return;
        }
        m_bStarted = false;
        m_pApp = nullptr;
        EndProgram();
        qorvideo::GlobalVideoSystemDestroy();
        qorfile::GlobalFilesManagerDestroy();
        qorfile::GlobalCacheFilesOpenWriteToBufferDestroy();
    }

private:
    static constexpr int64_t kTicksPerSecond = 1000000;
    static int64_t HarnessNow() { return s_now; }
    static inline int64_t s_now = 1;

    TempDir m_appData;
    qorplatform::CShellPlatformNull m_shell;
    CDeferredDrawPlatform m_gpu;
    qorplatform::CAudioPlatformNull m_audio;
    qorplatform::CInputPlatformNull m_input;
    std::unique_ptr<CSizedDesktopSdl> m_pDesktop;
    CGameApp* m_pApp = nullptr;
    bool m_bStarted = false;
    int m_iFrames = 0;
};

} // namespace qortest
