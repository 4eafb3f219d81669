#pragma once
// Input tests run on the recording window and input layers, with a clock they move by hand and a main window
// of 800 x 600 client pixels.

#include <gtest/gtest.h>

#include <cstdint>

#include "core/DebugLog.h"
#include "core/Timer.h"
#include "input/InputPlatformNull.h"
#include "window/WindowPlatformNull.h"
#include "window/WindowSystemWinClassic.h"

namespace inputtest
{

inline int64_t g_nowMicroseconds = 0;

inline int64_t ManualClock()
{
    return g_nowMicroseconds;
}

class InputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_nowMicroseconds = 0;
        qorcore::SetTimeCounter(&ManualClock, 1000000);
        qorplatform::SetWindowPlatform(&window);
        qorplatform::SetInputPlatform(&input);
        qorcore::DestroyGlobalDebugLogs();
        qorcore::InitAllDebugSystemForConsole();
    }
    void TearDown() override
    {
        qorcore::GlobalWindowSystemDestroy();
        qorplatform::SetInputPlatform(nullptr);
        qorplatform::SetWindowPlatform(nullptr);
        qorcore::SetTimeCounter(nullptr, 0);
        qorcore::DestroyGlobalDebugLogs();
    }

    // The main window: client (0, 0, 800, 600), its client origin at (100, 50) on the screen.
    void OpenWindow()
    {
        qorcore::CWindowSystemWinClassic* ws = qorcore::CGlobalWindowSystemGetInstance2();
        ws->SetSizeDesktop(1920, 1080, qorplatform::SRect{0, 0, 1920, 1080});
        ASSERT_TRUE(ws->Init(L"Test", 0, 800, 600, false, nullptr, qorplatform::WindowHandle::None));
        input.clientOriginX = 100;
        input.clientOriginY = 50;
    }

    static void Advance(double seconds) { g_nowMicroseconds += static_cast<int64_t>(seconds * 1000000.0 + 0.5); }

    qorplatform::CWindowPlatformNull window;
    qorplatform::CInputPlatformNull input;
};

} // namespace inputtest
