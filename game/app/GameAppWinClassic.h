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
    // Measures the desktop (kept as the saved desktop size) and starts the frame limiter at 60 frames a second.
    CGameAppWinClassic();

    bool InitWindow() override;
    bool InitDisplayMode() override;
    bool InitRender() override;
    bool InitInput() override;
    bool InitSound() override;
    bool InitTextManager() override;
    bool InitVideo() override;
    // g_sLanguage becomes the language kept in the settings when the configuration knows it, else the
    // configuration's default language (empty without a configuration). True.
    bool InitLanguage() override;

    bool ChangeScreenModeForTestRamka() override;
    bool ChangeScreenModeForTestRamkaMin() override;
    // The start of the main loop: a quit already requested ends the loop before its first pass, and the loading
    // screen is drawn inside the game's frames from now on. False when the loop must not run at all.
    virtual bool BeginMainLoop();
    // BeginMainLoop, then RunFrame until the loop ends; a loop that ended without a quit request closes the window
    // through its procedure.
    void Run() override;
    // One pass of the main loop: the messages, then (while active) the limiter, one frame's engine updates,
    // Update and Render; while inactive a 10 ms rest instead. False when the loop must end.
    bool RunFrame();
    // A desktop change first corrects the display, then the base frame.
    bool Render(float seconds) override;
    // Draws one last frame (showing the pause picture), then the base pause and the system pointer.
    bool Pause() override;
    // The base resume, then the system pointer hidden.
    bool UnPause(bool unfreeze) override;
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
    // Delivers every queued window message under the message mutex.
    void PumpMessages() override;
    // Stops the frame limiter.
    ~CGameAppWinClassic() override;

    // A window message; -1 when the default handling is still wanted.
    virtual int64_t OnWindowMessage(qorplatform::WindowHandle window, const qorplatform::SWindowMessage& message);

    // What tests read.
    bool IsTestFrameOn() const { return m_bTestFrameOn; }
    bool IsTestFrameMinOn() const { return m_bTestFrameMinOn; }
    bool IsFpsLimiterOn() const { return m_bFpsLimiterOn; }
    void SetFpsLimiterOn(bool on) { m_bFpsLimiterOn = on; }
    int GetCaptureState() const { return m_iCaptureState; }

protected:
    // A close or the session's end before the first frame: the start-up load, while it runs, is told to stop.
    void StopStartLoad();
    // The shared body of the two test-frame switches.
    bool ChangeScreenModeForTestFrame(bool minimum);
    // Waits for the limiter's tick unless the frames are late on average or the interval has already passed.
    void WaitForFrameLimiter();
    // Once a second: the limiter's correction towards the nominal rate, and a new count.
    void EndSecond();
    // The engine services' share of a frame, in their fixed order: first those that only stamp the frame's moment
    // (called while one clock reading is held), then those that keep their own time.
    void UpdateServicesAtFrameMoment();
    void UpdateEngineServices(float seconds);
    // The handling of one Alt key combination.
    void OnAltCharacter(wchar_t character);
    // A pointer event for the mouse, when input has been set up.
    void ToMouse(int code, int32_t x, int32_t y, uint8_t kind);

    bool m_bFpsLimiterOn = true;
    // 0 none, 1 a title-bar button was pressed, 2 the mouse capture changed after that.
    int m_iCaptureState = 0;
};

// The procedure of the game's window: the application's message handler when there is an application, else the
// window layer's default handling.
int64_t AppWindowProc(qorplatform::WindowHandle window, const qorplatform::SWindowMessage& message);
