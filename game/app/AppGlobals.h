#pragma once
// Process-wide values of the application frame and the values they start with. They are plain objects with no
// dependency on globals of other files; a value that another file's global needs while it is being built is
// reached through a function instead, so the order is explicit and never the link order.
//
// The frame limiter's interval is written by the main thread and read by the ticker thread; everything else here
// belongs to the main thread.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/Timer.h"
#include "render/BaseRenderSystem.h"

// An auto-reset event: Set lets exactly one Wait through (the one waiting or the next one) and clears itself.
// Tests put a recording event in its place while no ticker runs.
class CLimiterEvent
{
public:
    virtual ~CLimiterEvent() = default;
    virtual void Set();
    virtual void Reset();
    // Waits without a time limit until the event is set, then clears it.
    virtual void Wait();

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_bSet = false;
};

// Frame limiter: milliseconds per frame (0: not limiting) and the correction added to it (0 to 100).
extern std::atomic<uint32_t> LimiterInterval;
extern uint32_t LimiterAdjust;
// Lets the ticker thread go: it stops the ticker (interval 0) and waits for it to end first. A running std::thread
// that is destroyed ends the process (std::terminate), and the process's end destroys this global too: exit() called
// by a library (Xlib's handler of a lost display, for one) while the limiter runs must end as asked, not abort.
struct SLimiterThreadStop
{
    void operator()(std::thread* thread) const;
};
// The tick event and the ticker thread; empty until the limiter is first started. The event is defined first, so
// it outlives the ticker at the process's end.
extern std::unique_ptr<CLimiterEvent> LimiterEvent;
extern std::unique_ptr<std::thread, SLimiterThreadStop> LimiterThread;
// Counts from program load; the limiter restarts it.
extern qorcore::CTimerWinClassic LimiterTimer;

// The debug console's command of the frame; empty when there is none.
extern std::wstring PendingCommand;

// The interface language code (empty until start-up sets "en") and the codes of the configured languages.
extern std::wstring g_sLanguage;
extern std::vector<std::wstring> g_arLanguages;

// Three lines that the game shell and the scenes fill and the debug overlay shows.
extern std::wstring g_sDebugText1;
extern std::wstring g_sDebugText2;
extern std::wstring g_sDebugText3;

// The full path of the user settings file ("gameini.xml" in the per-user folder); set by the application's init.
extern std::wstring g_sUserSettingsPath;
// The display parameters the render system is started with, and the desktop size measured at start-up.
extern qorcore::SDevInitParams g_DisplayParams;
extern int32_t DesktopWidth;
extern int32_t DesktopHeight;
// The parameters the options window asks for on Apply and the ones in force before its last screen change, and the
// full-screen choice it shows (a locked box keeps its own check).
extern qorcore::SDevInitParams g_NewDisplayParams;
extern qorcore::SDevInitParams g_PrevDisplayParams;
extern bool g_bShownFullScreen;

// The edition, with a UTF-8 copy of at most 260 bytes beside it.
extern std::wstring EditionId;
extern std::string EditionIdUtf8;
// The program's folder (the data root), the name of the per-user subfolder and the per-user folder itself, where
// the logs, the settings and the saves go. Held whole, never cut to a buffer.
extern std::wstring AppFolder;
extern std::wstring AppName;
extern std::wstring UserFolder;

// The interface's view size in interface units, chosen for the display between the minimum and maximum view.
extern float FovX;
extern float FovY;
extern float MaxViewWidth;
extern float MaxViewHeight;
// The smallest view, as the window-size search uses it.
extern float MinViewWidth;
extern float MinViewHeight;
// The smallest view, as the view-size calculation uses it; the reduced test-frame mode lowers its height.
extern float FovMinViewWidth;
extern float FovMinViewHeight;
extern float TestFrameMinHeight;

// Margins that interface placement keeps free at the screen edges.
struct SScreenInsets
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};
extern SScreenInsets ScreenInsets;

// The display's DPI divided by 96.
extern float DpiScaleX;
extern float DpiScaleY;

// A display-mode candidate: width, height, refresh rate and format code. Empty while it has no size.
struct SAppDisplayMode
{
    int32_t iWidth = 0;
    int32_t iHeight = 0;
    int32_t iRefreshRate = 0;
    int32_t iFormat = 0;

    bool IsEmpty() const { return iWidth == 0 || iHeight == 0; }
};
extern SAppDisplayMode BestWindowedMode;
extern SAppDisplayMode BestFullscreenMode;
extern SAppDisplayMode LastFullscreenMode;
// The usable part of the desktop, and the desktop size seen when the application object was made.
extern qorplatform::SRect WorkArea;
extern int32_t SavedDesktopWidth;
extern int32_t SavedDesktopHeight;
// The display modes the render system listed at start-up (given back through its adapter info); null before.
extern qorcore::SDisplayModes* g_pGlobalModes;

// The developers' screen-edge test: its switch (off at the end of the application's init), and the flag that forces
// the view-size re-initialisation while the switch changes.
extern bool ScreenEdgeTestOn;
extern bool ScreenEdgeTestForce;

// Puts the values above, the language, the pending command and the display values back to their starting values
// (the mode list is not touched: it belongs to the render system's adapter info).
void ResetProcessValues();
