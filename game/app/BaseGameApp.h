#pragma once
// The application object's platform-neutral base: the init sequence that brings the engine up in a fixed order,
// the release sequence that tears it down again (each step logged), the activation state and the frame's shared
// fields. CGameAppWinClassic adds the platform's init steps, display modes and main loop; CGameApp adds the game.
// One object per process (CGameApp::GetInstance). The release runs once, whichever level starts it: an explicit
// Release or the most derived destructor. Main thread only.

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

#include "core/Mutex.h"
#include "core/QorMath.h"
#include "core/Timer.h"
#include "render/BaseRenderSystem.h"

namespace qorgame
{
class CStaticObject3D;
}

class CBaseGameApp
{
public:
    CBaseGameApp();
    CBaseGameApp(const CBaseGameApp&) = delete;
    CBaseGameApp& operator=(const CBaseGameApp&) = delete;

    // The init steps; each answers whether it succeeded.
    virtual bool InitWindow() = 0;
    virtual bool InitDisplayMode() = 0;
    virtual bool InitRender() = 0;
    virtual bool InitInput() = 0;
    virtual bool InitSound() = 0;
    virtual bool InitTextManager() = 0;
    virtual bool InitVideo() = 0;
    // Keeps g_sLanguage when the configuration knows it, else takes the default language. True.
    virtual bool InitLanguage();
    // All six init flags set.
    virtual bool IsInitOK();

    // The debug overlay's widgets from the overlay file, and their placement after a view change: nothing yet.
    virtual bool LoadInfoLabel(const wchar_t* file);
    virtual void PlaceInfoLabel();
    virtual bool LoadDebugList(const wchar_t* file);
    virtual void PlaceDebugList();
    virtual bool LoadConsole(const wchar_t* file);
    virtual void PlaceConsole();

    // The game's share of a frame: its update, its drawing, and the cursor drawn over it with the system
    // pointer shown or hidden to match.
    virtual bool UpdateGame(float seconds) = 0;
    virtual bool RenderGame(float seconds) = 0;
    virtual bool UpdateCursorVisibility(float seconds) = 0;

    // The debug mode switches of the display (Alt+R, Alt+M).
    virtual bool ChangeScreenModeForTestRamka() = 0;
    virtual bool ChangeScreenModeForTestRamkaMin() = 0;

    // One frame: the engine's cached files and the game's update (false ends the main loop); nothing without a
    // usable device.
    virtual bool Update(float seconds);
    // Clears, begins the frame (a device not ready skips it, one lost for good ends the loop), draws the game and
    // the cursor and presents.
    virtual bool Render(float seconds);
    // The init sequence; false at the first step that fails, logged.
    virtual bool Init(const wchar_t* settingsFile, const wchar_t* overlayFile);
    // The main loop; returns when it has ended.
    virtual void Run() = 0;
    // The release sequence (see the file comment); later calls do nothing.
    virtual void Release();

    // Activation (window active and not minimised) and what a change of it means.
    virtual bool Pause();
    virtual void Suspending();
    virtual bool Frozen();
    virtual bool UnPause(bool unfreeze);
    virtual void StoreUnPauseTime();
    virtual bool UnFrozen();
    virtual void OnActivateChanged();
    virtual bool IsActive();

    virtual bool IsLoopEnded();
    // Asked when the window receives a close request: whether it may close.
    virtual bool CanCloseWindow() = 0;
    // Sets the loop-ended flag.
    virtual void RequestExit();
    virtual bool CorrectDisplaySettings() = 0;
    // Forces a display correction at the next active pass of the main loop.
    virtual void RequestDisplayCorrection();
    virtual void ReInitRenderForChangeSize() = 0;
    // After a view-size change; false when nothing changed and no change was forced.
    virtual bool ReInitChangeFov();
    // True; nothing else.
    virtual bool OnActiveTouchChanged();
    // After the render device was made again.
    virtual bool ReInit();
    // True.
    virtual bool ReLoadTexts();
    // 1 done, 0 failed, -1 impossible.
    virtual int ChangeScreenModeSwapWindowedFullscreen() = 0;
    virtual bool ReInitRender(qorcore::SDevInitParams& params, bool reinitDevice, bool reinitObjects, bool retry,
                              bool saveSettings) = 0;
    // The seconds between the last pause and the unpause after it.
    virtual double GetPausedSeconds();
    // Questions other platforms answer; false here.
    virtual bool IsPlatformSuspendPending();
    virtual bool IsPlatformUnPauseWithoutUnfreeze(int value);
    // True here; the game answers whether it has no game object.
    virtual bool IsGameMissing(int value);
    virtual bool IsConsoleAllowed();
    // A pointer event for the mouse; the scaled form multiplies the position by the display mode's size first.
    virtual void InjectPointer(int code, int flag, const qormath::Vec2<float>& position);
    virtual void InjectPointerScaled(int code, int flag, const qormath::Vec2<float>& position);
    virtual void PumpMessages() = 0;

    virtual ~CBaseGameApp();

    // What the frame, the window messages and tests read.
    bool IsReleased() const { return m_bReleased; }
    bool IsWindowActive() const { return m_bWindowActive; }
    bool IsMinimized() const { return m_bMinimized; }
    bool IsQuitRequested() const { return m_bQuitRequested; }
    bool IsBeforeFirstFrame() const { return m_bBeforeFirstFrame; }
    int GetDisplayCorrectionRequest() const { return m_iDisplayCorrectionRequest; }
    qorgame::CStaticObject3D* GetDarknessLeft() const { return m_darknessLeft; }
    int GetFrameCount() const { return m_iFrameCount; }
    float GetSecondAccumulator() const { return m_fSecondAccumulator; }

    int iMessageChangeDisplaySetting = 0;

protected:
    // Deletes the object and clears the pointer.
    template <typename T> static void DeleteAndClear(T*& object)
    {
        delete object;
        object = nullptr;
    }
    // The screen-edge test models from "darkness.qorm"; missing ones only warn.
    void LoadDarknessModels();
    void DeleteDarknessModels();

    qorcore::CTimerWinClassic m_Timer;
    int m_iFrameCount = 0;
    float m_fSecondAccumulator = 0.0f;
    bool m_bTestFrameOn = false;
    bool m_bTestFrameMinOn = false;
    float m_fSavedMinViewHeight = 0.0f;
    int m_iDisplayCorrectionRequest = 0;
    std::time_t m_PauseTime = 0;
    std::time_t m_UnPauseTime = 0;
    bool m_bTouchActive = false;
    std::unique_ptr<qorcore::CMutex> m_pMessageMutex;
    bool m_bInitRender = false;
    bool m_bInitWindow = false;
    bool m_bInitInput = false;
    bool m_bInitSound = false;
    bool m_bInitVideo = false;
    bool m_bInitTextManager = false;
    qorgame::CStaticObject3D* m_darknessLeft = nullptr;
    qorgame::CStaticObject3D* m_darknessRight = nullptr;
    qorgame::CStaticObject3D* m_darknessTop = nullptr;
    qorgame::CStaticObject3D* m_darknessBottom = nullptr;
    float m_fDarknessWidth = 0.0f;
    float m_fDarknessHeight = 0.0f;
    std::wstring m_sLastCommand;
    bool m_bQuitRequested = false;
    bool m_bWindowActive = true;
    bool m_bMinimized = false;
    bool m_bLastActiveState = true;
    bool m_bBeforeFirstFrame = true;
    bool m_bLoopEnded = false;
    // Bound textures and drawn particles of the last frame.
    int m_iBoundTextures = 0;
    int m_iRenderedParticles = 0;
    // The view size last applied (ReInitChangeFov).
    float m_fLastFovX = 0.0f;
    float m_fLastFovY = 0.0f;

private:
    bool m_bReleased = false;
};

// The application object typed as its base, and as its platform class (the window procedure's); null while none
// exists.
extern CBaseGameApp* g_pBaseGameApp;
class CGameAppWinClassic;
extern CGameAppWinClassic* g_pGameAppWinClassic;
