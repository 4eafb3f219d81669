#pragma once
// The global platform render system for the tests that draw on Mesa's software renderer: a fixture that mounts the
// demo game and lets the render system go afterwards, and the start of the render system on a suite's hidden window
// (see GlTestWindow.h) with the demo game's render settings.

#include <gtest/gtest.h>

#include <cstdint>

#include "core/DebugLog.h"
#include "files/BaseGlobalFilesManager.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "support/DemoGame.h"
#include "support/TempDir.h"
#include "window/WindowPlatform.h"

namespace qortest
{

// The console log, the demo game mounted in `dir` and the global render system in `rs`, destroyed again after each
// test. A derived fixture opens its suite's window, adds its files after SetUp and lets its own objects go before
// TearDown.
class GlRenderSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::DestroyGlobalDebugLogs();
        qorcore::InitAllDebugSystemForConsole();
        MountDemoGame(dir);
        rs = qorcore::CGlobalRenderSystemGetInstance2();
    }
    void TearDown() override
    {
        qorcore::GlobalRenderSystemDestroy();
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
        qorcore::DestroyGlobalDebugLogs();
    }

    TempDir dir;
    qorcore::CRenderSystemWinClassic* rs = nullptr;
};

// Init at width x height, landscape, without waiting for the display, then the demo settings. Call it inside
// ASSERT_NO_FATAL_FAILURE so that a test stops where the start fails.
inline void StartRenderSystem(qorcore::CRenderSystemWinClassic* rs, qorplatform::WindowHandle* window, int32_t width,
                              int32_t height)
{
    qorcore::SDevInitParams params;
    params.iWidth = width;
    params.iHeight = height;
    params.iScreenOrientation = 1;
    ASSERT_TRUE(rs->Init(window, params));
    rs->SetSyncInterval(false);
    ASSERT_TRUE(rs->LoadRenderSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true));
}

} // namespace qortest
