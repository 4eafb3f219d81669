#pragma once
// The platform render system brought up on a suite's hidden window (see GlTestWindow.h) with the demo game's render
// settings (see DemoGame.h), for the tests that draw on Mesa's software renderer. Call it inside
// ASSERT_NO_FATAL_FAILURE so that a test stops where the start fails.

#include <gtest/gtest.h>

#include <cstdint>

#include "render/RenderSystemWinClassic.h"
#include "window/WindowPlatform.h"

namespace qortest
{

// Init at width x height, landscape, without waiting for the display, then the demo settings.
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
