#include "app/AppGlobals.h"

void CLimiterEvent::Set()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bSet = true;
    }
    m_condition.notify_one();
}

void CLimiterEvent::Reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bSet = false;
}

void CLimiterEvent::Wait()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_condition.wait(lock, [this] { return m_bSet; });
    m_bSet = false;
}

void SLimiterThreadStop::operator()(std::thread* thread) const
{
    if (thread->joinable())
    {
        LimiterInterval.store(0);
        thread->join();
    }
    delete thread;
}

std::atomic<uint32_t> LimiterInterval{0};
uint32_t LimiterAdjust = 0;
std::unique_ptr<CLimiterEvent> LimiterEvent;
std::unique_ptr<std::thread, SLimiterThreadStop> LimiterThread;
qorcore::CTimerWinClassic LimiterTimer;

std::wstring PendingCommand;

std::wstring g_sLanguage;
std::vector<std::wstring> g_arLanguages;

std::wstring g_sDebugText1;
std::wstring g_sDebugText2;
std::wstring g_sDebugText3;

std::wstring g_sUserSettingsPath;
qorcore::SDevInitParams g_DisplayParams;
int32_t DesktopWidth = 0;
int32_t DesktopHeight = 0;
qorcore::SDevInitParams g_NewDisplayParams;
qorcore::SDevInitParams g_PrevDisplayParams;
bool g_bShownFullScreen = false;

std::wstring EditionId;
std::string EditionIdUtf8;
std::wstring AppFolder;
std::wstring AppName;
std::wstring UserFolder;

float FovX = 0.0f;
float FovY = 0.0f;
float MaxViewWidth = 1536.0f;
float MaxViewHeight = 1024.0f;
float MinViewWidth = 1366.0f;
float MinViewHeight = 768.0f;
float FovMinViewWidth = 1366.0f;
float FovMinViewHeight = 768.0f;
float TestFrameMinHeight = 710.0f;
SScreenInsets ScreenInsets;
float DpiScaleX = 1.0f;
float DpiScaleY = 1.0f;
SAppDisplayMode BestWindowedMode;
SAppDisplayMode BestFullscreenMode;
SAppDisplayMode LastFullscreenMode;
qorplatform::SRect WorkArea;
int32_t SavedDesktopWidth = 0;
int32_t SavedDesktopHeight = 0;
qorcore::SDisplayModes* g_pGlobalModes = nullptr;
bool ScreenEdgeTestOn = false;
bool ScreenEdgeTestForce = false;

void ResetProcessValues()
{
    PendingCommand.clear();
    g_sLanguage = L"en";
    g_arLanguages.clear();
    g_DisplayParams = qorcore::SDevInitParams();
    DesktopWidth = 0;
    DesktopHeight = 0;
    g_NewDisplayParams = qorcore::SDevInitParams();
    g_PrevDisplayParams = qorcore::SDevInitParams();
    g_bShownFullScreen = false;
    EditionId.clear();
    EditionIdUtf8.clear();
    AppFolder.clear();
    AppName = L"Karvath_Solmarin_CE";
    UserFolder.clear();
    FovX = 0.0f;
    FovY = 0.0f;
    MaxViewWidth = 1536.0f;
    MaxViewHeight = 1024.0f;
    MinViewWidth = 1366.0f;
    MinViewHeight = 768.0f;
    FovMinViewWidth = 1366.0f;
    FovMinViewHeight = 768.0f;
    TestFrameMinHeight = 710.0f;
    ScreenInsets = SScreenInsets();
    DpiScaleX = 1.0f;
    DpiScaleY = 1.0f;
    BestWindowedMode = SAppDisplayMode();
    BestFullscreenMode = SAppDisplayMode();
    LastFullscreenMode = SAppDisplayMode();
    WorkArea = qorplatform::SRect();
    SavedDesktopWidth = 0;
    SavedDesktopHeight = 0;
    ScreenEdgeTestOn = false;
    ScreenEdgeTestForce = false;
}
