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
class CLimiterEvent
{
public:
    void Set();
    void Reset();
    // Waits without a time limit until the event is set, then clears it.
    void Wait();

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_bSet = false;
};

// Frame limiter: milliseconds per frame (0: not limiting) and the correction added to it (0 to 100).
extern std::atomic<uint32_t> LimiterInterval;
extern uint32_t LimiterAdjust;
// The tick event and the ticker thread; empty until the limiter is first started.
extern std::unique_ptr<CLimiterEvent> LimiterEvent;
extern std::unique_ptr<std::thread> LimiterThread;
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
