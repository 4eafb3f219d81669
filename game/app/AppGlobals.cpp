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

std::atomic<uint32_t> LimiterInterval{0};
uint32_t LimiterAdjust = 0;
std::unique_ptr<CLimiterEvent> LimiterEvent;
std::unique_ptr<std::thread> LimiterThread;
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
