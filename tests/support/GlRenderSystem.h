#pragma once
// The global platform render system for the tests that draw on Mesa's software renderer: a fixture that mounts the
// demo game and lets the render system go afterwards, and the start of the render system on a suite's hidden window
// (see GlTestWindow.h) with the demo game's render settings, and the back buffer read back after drawing.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "files/BaseGlobalFilesManager.h"
#include "gpu/GpuDevice.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "support/DemoGame.h"
#include "support/GlTestWindow.h"
#include "support/PngWriter.h"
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

// Clears and begins a frame seen from above: x across and z up the screen, one unit a pixel, the origin in the middle
// of a square target `pixels` wide, culling off. BeginRender's answer (1 when the frame began).
inline int32_t BeginTopDownFrame(qorcore::CRenderSystemWinClassic* rs, float pixels)
{
    qormath::Mat4<float> view;
    view.Identity();
    view.m[1][1] = 0.0f;
    view.m[2][2] = 0.0f;
    view.m[2][1] = 1.0f; // z up the screen
    view.m[1][2] = 1.0f; // y into the depth
    qormath::Mat4<float> projection;
    projection.Identity();
    projection.m[0][0] = 2.0f / pixels;
    projection.m[1][1] = 2.0f / pixels;
    projection.m[2][2] = 0.5f;
    projection.m[3][2] = 0.5f;
    rs->Clear();
    const int32_t begun = rs->BeginRender();
    rs->SetTransform(2, &view);
    rs->SetTransform(3, &projection);
    rs->SetGlobalCullModeEnable(false, false);
    return begun;
}

// The back buffer's pixels (blue, green, red, alpha; row by row from the top), with its size in `width` and `height`,
// and saved as `png` in the working folder for a person to look at. The saved copy is opaque: the back buffer's alpha
// is what blending left, which a viewer would show over its own ground. Empty when the read fails.
inline std::vector<SPixel> ReadBackAndSave(qorcore::CRenderSystemWinClassic* rs, const char* png, uint32_t& width,
                                           uint32_t& height)
{
    qorplatform::CGpuTexture2D* target = rs->GetRenderTargetView()->GetTexture();
    width = target->GetDesc().width;
    height = target->GetDesc().height;
    std::vector<SPixel> pixels(static_cast<size_t>(width) * height);
    if (rs->GetDeviceContext()->ReadTexture2D(target, 0, pixels.data(), width * 4) != qorplatform::kGpuOk)
    {
        ADD_FAILURE() << "the back buffer could not be read";
        return {};
    }
    WritePng((std::filesystem::current_path() / png).string(), static_cast<int>(width), static_cast<int>(height),
             reinterpret_cast<const uint8_t*>(pixels.data()), true);
    return pixels;
}

} // namespace qortest
