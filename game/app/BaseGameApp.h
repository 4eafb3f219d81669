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
#include <vector>

#include "app/ReentrantLock.h"
#include "core/Mutex.h"
#include "core/QorMath.h"
#include "core/Timer.h"
#include "render/BaseRenderSystem.h"

namespace qorgame
{
class CStaticObject3D;
class CGUILabel;
class CGUIEditBox;
} // namespace qorgame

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

    // The developers' overlay (AppDebugOverlay.cpp): the info label, the console line and the debug list, each
    // loaded from the overlay file's element of its kind (a failure is logged and leaves the widget missing, which
    // then does nothing), placed again after a view change, and drawn by the frame.
    virtual bool LoadInfoLabel(const wchar_t* file);
    virtual void PlaceInfoLabel();
    virtual bool LoadDebugList(const wchar_t* file);
    virtual void PlaceDebugList();
    virtual bool LoadConsole(const wchar_t* file);
    virtual void PlaceConsole();
    // Once a second: the text the info label shows, after the two overlay switches.
    virtual void UpdateInfoText();
    virtual void RenderInfoLabel();
    virtual void RenderConsole();
    virtual void RenderDebugList();
    virtual void UpdateDebugList(float dt);

    // The console, its history, the hotkeys and the commands (AppConsole.cpp). Key states are the keyboard's:
    // 0 up, 1 pressed in this frame, 2 held, 4 released in this frame.
    // Each frame while active: the console, the hotkeys and the pending command when the console is allowed, else
    // the watcher of the access code.
    virtual void UpdateDebugInput(float dt);
    virtual void UpdateConsole(float dt);
    // True when a hotkey set the pending command.
    virtual bool ProcessHotkeys();
    // Runs the pending command; true for the commands that answer so, false for the others and for unknown ones.
    virtual bool ExecuteCommand();
    virtual void OpenConsole();
    virtual void CloseConsole();
    // Opens the console when its key is released; the platform class does it.
    virtual void CheckConsoleKey();
    // Inserts a temporary entry (the text being edited while browsing) near the index.
    virtual void InsertHistory(const std::wstring& text, int index);
    // The text becomes the newest entry (at most 20, no two equal).
    virtual void AddToHistory(const std::wstring& text);
    // "F1" to "F10" (any letter case): the function key or its key group in that state; false for other names.
    virtual bool IsHotkey(const std::wstring& name, int state);
    virtual bool IsConsoleKey(int state);
    virtual bool IsConsoleVisible();
    virtual void SetDebugListEnabled(bool flag);
    std::wstring GetLastCommand() const { return m_sLastCommand; }

    // The game's share of a frame: its update, its drawing, and the cursor drawn over it with the system
    // pointer shown or hidden to match.
    virtual bool UpdateGame(float seconds) = 0;
    virtual bool RenderGame(float seconds) = 0;
    virtual bool UpdateCursorVisibility(float seconds) = 0;

    // The debug mode switches of the display (Alt+R, Alt+M).
    virtual bool ChangeScreenModeForTestRamka() = 0;
    virtual bool ChangeScreenModeForTestRamkaMin() = 0;

    // One frame: the debug input while active, clicks on the edge-test models swallowed, the engine's cached files,
    // the game's update (false ends the main loop) and the debug list; nothing without a usable device.
    virtual bool Update(float seconds);
    // Clears, begins the frame (a device not ready skips it, one lost for good ends the loop), draws the game, the
    // edge-test models, the overlay and the cursor, and presents.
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
    qorgame::CStaticObject3D* GetDarknessRight() const { return m_darknessRight; }
    qorgame::CStaticObject3D* GetDarknessTop() const { return m_darknessTop; }
    // What the overlay shows and holds (tests read it).
    bool IsFpsOverlayOn() const { return m_bFpsOn; }
    bool IsInfoOverlayOn() const { return m_bInfoOn; }
    bool IsTextsChanged() const { return m_bTextsChanged; }
    const std::wstring& GetInfoText() const { return m_sInfoText; }
    const std::vector<std::wstring>& GetHistory() const { return m_arHistory; }
    int GetHistoryCursor() const { return m_iHistoryCursor; }
    int GetHistoryTemporary() const { return m_iHistoryTemporary; }
    qorgame::CGUILabel* GetInfoLabel() const { return m_pInfoLabel; }
    qorgame::CGUIEditBox* GetConsole() const { return m_pConsole; }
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
    // While the screen-edge test is on: a left click released over the left, right or top model is swallowed
    // (AppScreenEdges.cpp). True when it was.
    bool SwallowClicksOnEdgeModels();
    // While the screen-edge test is on: the edge models placed at the view's edges, less the insets, and drawn.
    void RenderEdgeModels();
    // The release's share of the overlay: the three widgets deleted.
    void ReleaseDebugOverlay();
    // One step of the access-code watcher (cheat mode off).
    void WatchAccessCode();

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
    // The pump may be entered again on its own thread while it delivers messages, and it always waits without a
    // time limit: a reentrant lock lighter than the engine's timed one.
    std::unique_ptr<CReentrantLock> m_pMessageMutex;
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
    // The overlay (see the operations above).
    qorgame::CGUILabel* m_pInfoLabel = nullptr;
    bool m_bFpsOn = false;
    bool m_bInfoOn = false;
    bool m_bDebugListEnabled = false;
    bool m_bTextsChanged = false;
    std::wstring m_sInfoText;
    qorgame::CGUIEditBox* m_pConsole = nullptr;
    bool m_bConsoleVisible = false;
    // 0 no flick, 1 one touch seen, 2 its flick was taken.
    int m_iConsoleTouchState = 0;
    // Newest first; the cursor and the temporary entry are -1 when no entry is selected.
    std::vector<std::wstring> m_arHistory;
    int m_iHistoryCursor = -1;
    int m_iHistoryTemporary = -1;
    // How many keys of the access code were pressed in order (0 to 3).
    int m_iAccessCodeIndex = 0;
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
