#pragma once
// What the loading-screen tests share: a clock they move by hand, the per-user and program folders of a stand-in
// application, the recording window, input and GPU layers, and the demo game's settings and shaders mounted under a
// root folder "game" where a test adds its layout, models and logos, and logo pictures made through the picture
// writer.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "LoadProgressFixtures.h"
#include "PictureWriter.h"
#include "app/LoadProgressHost.h"
#include "app/ProgressTracker.h"
#include "core/DebugLog.h"
#include "core/Timer.h"
#include "files/BaseGlobalFilesManager.h"
#include "gpu/GpuPlatformNull.h"
#include "input/BaseInputGamepad.h"
#include "input/InputKeyboardWinClassic.h"
#include "input/InputMouseWinClassic.h"
#include "input/InputPlatformNull.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "support/DemoGame.h"
#include "support/LoadProgressHostStandIn.h"
#include "support/TempDir.h"
#include "window/WindowPlatformNull.h"

namespace loadprogresstest
{

inline int64_t g_nowMicroseconds = 0;

inline int64_t ManualClock()
{
    return g_nowMicroseconds;
}

// A flat picture of that size and colour, as a JPEG or a 32-bit TGA.
inline std::string Picture(int width, int height, bool jpeg, qorpicturewriter::SColour colour = {1, 1, 1, 1})
{
    qorpicturewriter::CCanvas canvas(width, height);
    canvas.Fill(colour);
    return jpeg ? qorpicturewriter::EncodeJpeg(canvas, 95) : qorpicturewriter::EncodeTga(canvas);
}

class LoadProgressTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_nowMicroseconds = 0;
        qorcore::SetTimeCounter(&ManualClock, 1000000);
        qorplatform::SetWindowPlatform(&windowPlatform);
        qorplatform::SetInputPlatform(&input);
        qorplatform::SetGpuPlatform(&gpu);
        qorcore::DestroyGlobalDebugLogs();
        qorcore::InitAllDebugSystemForConsole();
        std::filesystem::create_directories(dir / "user");
        std::filesystem::create_directories(dir / "app");
        host.userFolder = dir.Wide("user");
        host.appFolder = dir.Wide("app");
        SetLoadProgressHost(&host);
        g_bFirstLaunch = true;
        qortest::MountDemoGame(dir);
    }
    void TearDown() override
    {
        SetLoadProgressHost(nullptr);
        qorcore::GlobalRenderSystemDestroy();
        qorcore::GlobalMouseDestroy();
        qorcore::GlobalKeyboardDestroy();
        qorcore::GlobalGamepadDestroy();
        qorfile::GlobalCacheFilesOpenWriteToBufferDestroy();
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
        qorplatform::SetGpuPlatform(nullptr);
        qorplatform::SetInputPlatform(nullptr);
        qorplatform::SetWindowPlatform(nullptr);
        qorcore::SetTimeCounter(nullptr, 0);
        qorcore::DestroyGlobalDebugLogs();
    }

    // Starts the process's render system on the recording GPU layer with the demo game's settings.
    void StartRenderSystem(bool withSettings = true)
    {
        qorcore::CRenderSystemWinClassic* rs = qorcore::CGlobalRenderSystemGetInstance2();
        qorcore::SDevInitParams params;
        params.iWidth = 1024;
        params.iHeight = 768;
        params.iScreenOrientation = 1;
        ASSERT_TRUE(rs->Init(&window, params));
        if (withSettings)
        {
            ASSERT_TRUE(rs->LoadRenderSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true));
        }
    }

    static void Advance(double seconds) { g_nowMicroseconds += static_cast<int64_t>(seconds * 1000000.0 + 0.5); }
    // Writes a file under the game's root folder, making its folders.
    void WriteGameFile(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path path = dir / ("game/" + name);
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(path.string(), bytes));
    }

    qortest::TempDir dir;
    qorplatform::CWindowPlatformNull windowPlatform;
    qorplatform::CInputPlatformNull input;
    qorplatform::CGpuPlatformNull gpu;
    qorplatform::WindowHandle window = static_cast<qorplatform::WindowHandle>(7);
    qortest::CLoadProgressHostStandIn host;
};

} // namespace loadprogresstest
