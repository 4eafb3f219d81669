#pragma once
// The engine side of the GL benchmarks: a small popup window on the offscreen driver and the render system over it,
// with the demo render settings loaded as the game loads them.

#include <memory>
#include <string>

#include "render/RenderSystemWinClassic.h"
#include "window/WindowPlatform.h"

namespace qorbench
{
inline int64_t IgnoreWindowMessage(qorplatform::WindowHandle, const qorplatform::SWindowMessage&)
{
    return 0;
}

// Opens a 64 x 64 window named `name` and starts the render system on it without vertical sync. On failure answers
// null and says why in `error`.
inline qorcore::CRenderSystemWinClassic* StartBenchRenderSystem(const char* name, qorplatform::WindowHandle& window,
                                                                std::string& error)
{
    qorplatform::CWindowPlatform* platform = qorplatform::GetWindowPlatform();
    platform->AddWindowClass(qorplatform::SWindowClass{name, 0, &IgnoreWindowMessage});
    window = platform->NewWindow(name, "bench", qorplatform::kStylePopup, qorplatform::SRect{0, 0, 64, 64},
                                 qorplatform::WindowHandle::None);
    if (window == qorplatform::WindowHandle::None)
    {
        error = "no window (run with SDL_VIDEODRIVER=offscreen)";
        return nullptr;
    }
    qorcore::CRenderSystemWinClassic* rs = qorcore::CGlobalRenderSystemGetInstance2();
    qorcore::SDevInitParams params;
    params.iWidth = 64;
    params.iHeight = 64;
    params.iScreenOrientation = 1;
    if (!rs->Init(&window, params))
    {
        error = "render system init";
        return nullptr;
    }
    rs->SetSyncInterval(false);
    if (!rs->LoadRenderSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true))
    {
        error = "the demo render settings did not load";
        return nullptr;
    }
    return rs;
}

// A render system of its own started at 1366 x 768 on `window` over the GPU layer the caller installed (the
// recording one), with the demo render settings loaded as the game loads them. On failure answers null and says why
// in `error`.
inline std::unique_ptr<qorcore::CRenderSystemWinClassic> StartDesignRenderSystem(qorplatform::WindowHandle& window,
                                                                                 std::string& error)
{
    auto rs = std::make_unique<qorcore::CRenderSystemWinClassic>();
    qorcore::SDevInitParams params;
    params.iWidth = 1366;
    params.iHeight = 768;
    params.iScreenOrientation = 1;
    if (!rs->Init(&window, params))
    {
        error = "render system init";
        return nullptr;
    }
    if (!rs->LoadRenderSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true))
    {
        error = "the demo render settings did not load";
        return nullptr;
    }
    return rs;
}
} // namespace qorbench
