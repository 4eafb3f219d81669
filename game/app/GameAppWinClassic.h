#pragma once
// The application object's platform class: the init steps over the engine's window, input, render, sound and video
// services, the display modes (switching between windowed and full-screen play, following desktop changes), the
// main loop with its message pump, and the window procedure. Main thread only.

#include <cstdint>

#include "app/BaseGameApp.h"
#include "window/WindowTypes.h"

class CGameAppWinClassic : public CBaseGameApp
{
public:
    // Measures the desktop (kept as the saved desktop size).
    CGameAppWinClassic();

    bool InitWindow() override;
    bool InitDisplayMode() override;
    bool InitRender() override;
    bool InitInput() override;
    bool InitSound() override;
    bool InitTextManager() override;
    bool InitVideo() override;
    // g_sLanguage becomes the configuration's default language (empty without a configuration). True.
    bool InitLanguage() override;

    bool ChangeScreenModeForTestRamka() override;
    bool ChangeScreenModeForTestRamkaMin() override;
    void Run() override;
    // Writes the video settings, then the base release.
    void Release() override;
    bool CorrectDisplaySettings() override;
    void ReInitRenderForChangeSize() override;
    int ChangeScreenModeSwapWindowedFullscreen() override;
    bool ReInitRender(qorcore::SDevInitParams& params, bool reinitDevice, bool reinitObjects, bool retry,
                      bool saveSettings) override;
    bool IsConsoleAllowed() override;
    // The overlay's platform share (AppConsole.cpp, AppDebugOverlay.cpp): the console key, the limiter hotkey and
    // command, the memory lines of the info text.
    void CheckConsoleKey() override;
    bool ProcessHotkeys() override;
    bool ExecuteCommand() override;
    void UpdateInfoText() override;
    void PumpMessages() override;
    ~CGameAppWinClassic() override;

    // A window message; -1 when the default handling is still wanted.
    virtual int64_t OnWindowMessage(qorplatform::WindowHandle window, const qorplatform::SWindowMessage& message);

    // What tests read.
    bool IsTestFrameOn() const { return m_bTestFrameOn; }
    bool IsTestFrameMinOn() const { return m_bTestFrameMinOn; }
    bool IsFpsLimiterOn() const { return m_bFpsLimiterOn; }

protected:
    // The shared body of the two test-frame switches.
    bool ChangeScreenModeForTestFrame(bool minimum);

    bool m_bFpsLimiterOn = true;
    // 0 none, 1 a title-bar button was pressed, 2 the mouse capture changed after that.
    int m_iCaptureState = 0;
};

// The procedure of the game's window: the application's message handler when there is an application, else the
// window layer's default handling.
int64_t AppWindowProc(qorplatform::WindowHandle window, const qorplatform::SWindowMessage& message);
