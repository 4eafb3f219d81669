// The main loop of the platform application: the message pump, the frame limiter's wait, the frame time, the
// engine services' share of a frame, and the pause around the frame drawn while the application goes inactive.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

#include "app/AppGlobals.h"
#include "app/GameAppWinClassic.h"
#include "app/LoadProgress.h"
#include "core/AverageFPS.h"
#include "core/DevicePerformance.h"
#include "core/Timer.h"
#include "input/DeviceBackLightWinClassic.h"
#include "input/InputKeyboardWinClassic.h"
#include "input/InputMouseWinClassic.h"
#include "render/RenderSystemWinClassic.h"
#include "sound/GameSoundSystem.h"
#include "system/FrameCode.h"
#include "video/VideoPlayer.h"
#include "window/WindowPlatform.h"
#include "window/WindowSystemWinClassic.h"

namespace
{
// The frame time the game is given at most, so that a stall does not make it jump.
constexpr double kMaxFrameSeconds = 0.05;
// The rest of a pass while the application is inactive.
constexpr auto kInactiveRest = std::chrono::milliseconds(10);
// Frames a second may differ from the nominal rate before the limiter's correction moves.
constexpr int kLimiterTolerance = 5;
constexpr uint32_t kMaxLimiterAdjust = 100;
} // namespace

QOR_FRAME_CODE void CGameAppWinClassic::PumpMessages()
{
    std::lock_guard<CReentrantLock> lock(*m_pMessageMutex);
    qorplatform::GetWindowPlatform()->PumpMessages();
}

bool CGameAppWinClassic::BeginMainLoop()
{
    if (m_bQuitRequested)
    {
        m_bLoopEnded = true;
    }
    // From now on the loading screen is drawn inside the game's frames.
    if (g_pLoadProgress)
    {
        g_pLoadProgress->SetPumpMessages(false);
        g_pLoadProgress->SetEmbedded(true);
    }
    return true;
}

void CGameAppWinClassic::Run()
{
    if (!BeginMainLoop())
    {
        return;
    }
    while (!m_bLoopEnded && RunFrame())
    {
    }
    m_bLoopEnded = true;
    if (!m_bQuitRequested)
    {
        // The window closes through its procedure, as a close from the title bar would.
        const qorplatform::WindowHandle window = qorcore::CGlobalWindowSystemGetInstance2()->GetHWND();
        qorplatform::SWindowMessage close;
        close.code = qorplatform::kMsgClose;
        if (qorplatform::GetWindowPlatform()->Post(window, close))
        {
            PumpMessages();
        }
    }
}

QOR_FRAME_CODE bool CGameAppWinClassic::RunFrame()
{
    PumpMessages();
    if (m_bQuitRequested)
    {
        m_bLoopEnded = true;
        return false;
    }
    qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
    mouse->PreCallbacksUpdate();
    qorcore::CGlobalKeyboardGetInstance()->PreCallbacksUpdate();
    if (!IsActive())
    {
        // A title-bar click that neither minimised nor closed the window gives the focus back.
        if (m_iCaptureState == 2)
        {
            m_iCaptureState = 0;
            if (!m_bWindowActive)
            {
                m_bWindowActive = true;
                OnActivateChanged();
            }
        }
        std::this_thread::sleep_for(kInactiveRest);
        return true;
    }
    m_bBeforeFirstFrame = false;
    if (m_bFpsLimiterOn)
    {
        WaitForFrameLimiter();
    }
    if (m_iDisplayCorrectionRequest != 0)
    {
        CorrectDisplaySettings();
    }
    float seconds = 0.0f;
    {
        // One clock reading gives the frame's time and the moment the first services stamp.
        qorcore::CTimeCounterHold frameMoment;
        const double elapsed = m_Timer.GetElapsedTime();
        m_fSecondAccumulator += static_cast<float>(elapsed);
        qorcore::CGlobalAverageFPSGetInstance()->PushTimeFrame(static_cast<float>(elapsed));
        seconds = static_cast<float>(std::min(elapsed, kMaxFrameSeconds));
        ++m_iFrameCount;
        if (m_fSecondAccumulator >= 1.0f)
        {
            EndSecond();
        }
        UpdateServicesAtFrameMoment();
    }
    UpdateEngineServices(seconds);
    if (mouse->IsActiveTouch() != m_bTouchActive)
    {
        m_bTouchActive = mouse->IsActiveTouch();
        OnActiveTouchChanged();
    }
    return Update(seconds) && Render(seconds);
}

void CGameAppWinClassic::WaitForFrameLimiter()
{
    const uint32_t average =
        m_iFrameCount > 0 ? static_cast<uint32_t>(m_fSecondAccumulator * 1000.0f / static_cast<float>(m_iFrameCount))
                          : 0u;
    const uint32_t target = LimiterInterval.load() + LimiterAdjust;
    if (average > target)
    {
        // Late on average: no wait this frame.
        LimiterTimer.ZeroTimer();
        if (LimiterEvent)
        {
            LimiterEvent->Reset();
        }
        return;
    }
    const uint32_t elapsed = static_cast<uint32_t>(LimiterTimer.GetElapsedTime() * 1000.0);
    if (!LimiterEvent)
    {
        return;
    }
    if (elapsed >= target)
    {
        LimiterEvent->Reset();
    }
    else
    {
        LimiterEvent->Wait();
    }
}

void CGameAppWinClassic::EndSecond()
{
    if (m_bFpsLimiterOn)
    {
        const uint32_t interval = LimiterInterval.load();
        const int nominal = interval != 0 ? static_cast<int>(1000.0 / static_cast<double>(interval)) : 0;
        const int difference = m_iFrameCount - nominal;
        if (difference > kLimiterTolerance)
        {
            LimiterAdjust = std::min(LimiterAdjust + 1, kMaxLimiterAdjust);
        }
        else if (difference < -kLimiterTolerance && LimiterAdjust > 0)
        {
            --LimiterAdjust;
        }
    }
    m_fSecondAccumulator -= std::floor(m_fSecondAccumulator);
    UpdateInfoText();
    m_iFrameCount = 0;
}

QOR_FRAME_CODE void CGameAppWinClassic::UpdateServicesAtFrameMoment()
{
    // These only stamp the frame's moment (repeat and double-click times, the light's idle time, the performance
    // checks), so the held reading serves them all.
    qorcore::CGlobalDevicePerformanceGetInstance()->Update();
    qorcore::CGlobalMouseGetInstance()->Update();
    qorcore::CGlobalKeyboardGetInstance()->Update();
    qorcore::CGlobalDeviceBackLightGetInstance()->Update();
}

QOR_FRAME_CODE void CGameAppWinClassic::UpdateEngineServices(float seconds)
{
    // The video player times its own decoding: no reading is held here.
    qorvideo::CGlobalVideoSystemGetInstance()->Update(seconds);
    qorgame::CGlobalGameSoundSystemGetInstance()->Update();
    qorcore::CGlobalWindowSystemGetInstance2()->CorrectSizeWindow(g_DisplayParams.iWidth, g_DisplayParams.iHeight,
                                                                  g_DisplayParams.bFullScreen);
    qorcore::CGlobalRenderSystemGetInstance()->Update(seconds);
}

bool CGameAppWinClassic::Render(float seconds)
{
    if (iMessageChangeDisplaySetting != 0)
    {
        CorrectDisplaySettings();
    }
    return CBaseGameApp::Render(seconds);
}

bool CGameAppWinClassic::Pause()
{
    if (m_bBeforeFirstFrame)
    {
        // During the start-up load the loading screen draws itself once.
        if (g_pLoadProgress)
        {
            g_pLoadProgress->Step();
        }
    }
    else
    {
        // The last frame, drawn inactive, shows the pause picture.
        Render(0.0f);
    }
    CBaseGameApp::Pause();
    qorcore::CGlobalMouseGetInstance()->ShowSystemCursor(true);
    return true;
}

bool CGameAppWinClassic::UnPause(bool unfreeze)
{
    CBaseGameApp::UnPause(unfreeze);
    qorcore::CGlobalMouseGetInstance()->ShowSystemCursor(false);
    return true;
}
