#include "app/BaseLoadProgress.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/BaseAppConfig.h"
#include "app/HTTPHelper.h"
#include "app/LoadProgressHost.h"
#include "app/TaskQueue.h"
#include "core/DebugLog.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/CacheFilesOpenWriteToBuffer.h"
#include "input/BaseInputGamepad.h"
#include "input/InputKeyboardWinClassic.h"
#include "input/InputMouseWinClassic.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "render/RenderSystemWinClassic.h"

namespace
{

bool IsApplicationActive()
{
    CLoadProgressHost* host = GetLoadProgressHost();
    return host == nullptr || host->IsActive();
}

bool IsApplicationLoopEnded()
{
    CLoadProgressHost* host = GetLoadProgressHost();
    return host != nullptr && host->IsLoopEnded();
}

} // namespace

CBaseLoadProgress::~CBaseLoadProgress()
{
    Release();
}

bool CBaseLoadProgress::LoadObjects()
{
    return true;
}

void CBaseLoadProgress::OnBeforeDraw()
{
}

void CBaseLoadProgress::UpdateObjects()
{
}

void CBaseLoadProgress::DrawObjects()
{
}

bool CBaseLoadProgress::Render(float)
{
    return true;
}

bool CBaseLoadProgress::PumpMessages()
{
    if (IsApplicationLoopEnded())
    {
        return false;
    }
    CLoadProgressHost* host = GetLoadProgressHost();
    const double start = m_timer.GetAbsoluteTime();
    if (host != nullptr)
    {
        host->PumpMessages();
        while (m_bWaitActive && !host->IsActive())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            host->PumpMessages();
        }
    }
    const float pumpTime = static_cast<float>(m_timer.GetAbsoluteTime() - start);
    qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance2();
    mouse->PreCallbacksUpdate();
    mouse->Update();
    qorcore::CBaseInputKeyboard* keyboard = qorcore::CGlobalKeyboardGetInstance2();
    keyboard->PreCallbacksUpdate();
    keyboard->Update();
    // The main loop leaves the gamepad alone; while loading, this pump is the one that reads it.
    qorcore::CBaseInputGamepad* gamepad = qorcore::CGlobalGamepadGetInstance2();
    gamepad->PreCallbacksUpdate();
    gamepad->Update(pumpTime);
    qorfile::CGlobalCacheFilesOpenWriteToBufferGetInstance()->Update();
    if (host != nullptr)
    {
        if (qorgame::CMouseCursor* cursor = host->GetCurrentCursor())
        {
            cursor->UpdatePosition();
        }
    }
    return !IsApplicationLoopEnded();
}

bool CBaseLoadProgress::Init(bool waitActive, const wchar_t* logoFolder, CBaseAppConfig* config)
{
    m_bWaitActive = waitActive;
    m_bAborted = false;
    if (config != nullptr && logoFolder != nullptr)
    {
        m_pLogo = std::make_shared<CBaseLogoApp>(config->GetLogoTimePlus(), config->GetLogoTimeVisible(),
                                                 config->GetLogoTimeMinus(), config->IsLogoSkip());
        if (!m_pLogo->Load(logoFolder))
        {
            m_pLogo.reset();
        }
    }
    m_pTracker = std::make_shared<CProgressTracker>();
    m_pTracker->Begin();
    m_fProgress = 0.0f;
    m_fTarget = 0.0f;
    m_timer.ZeroTimer();
    if (!LoadObjects())
    {
        QOR_LOG_ERROR("", L"CBaseLoadProgress. Load objects");
        return false;
    }
    m_timer.ZeroTimer();
    return true;
}

void CBaseLoadProgress::End()
{
    if (m_pTracker)
    {
        m_pTracker->Save();
        m_pTracker.reset();
    }
    // The run is complete: a stop asked for it ends with it.
    m_bAborted = false;
    m_fProgress = 100.0f;
    m_fTarget = 100.0f;
    m_fTotalTime += static_cast<float>(m_timer.GetElapsedTime());
    QOR_LOG_INFO("", L"Total load time = %f.5", static_cast<double>(m_fTotalTime));
}

int CBaseLoadProgress::GetState()
{
    if (m_fProgress >= 100.0f && m_fFirstProgress >= 100.0f)
    {
        return 2;
    }
    if (!m_pLogo && m_fProgress >= 100.0f && m_bStarted)
    {
        return 1;
    }
    return 0;
}

bool CBaseLoadProgress::Step()
{
    {
        qorcore::LockGuard<qorcore::CMutex> lock(&GetHTTPHelperMutex());
        if (HTTPHelper* http = HTTPHelper::GetExisting())
        {
            http->Update();
        }
    }
    RunQueuedTasks();
    if (m_bAborted)
    {
        return false;
    }
    if (m_bPumpMessages && !PumpMessages())
    {
        return false;
    }
    const float dt = static_cast<float>(m_timer.GetElapsedTime());
    m_fTotalTime += dt;
    m_fTimeSinceDraw += dt;

    // The logos stand still while the player cannot see them.
    float logoStep = dt;
    if (!IsApplicationActive() || qorcore::CGlobalRenderSystemGetInstance2()->IsDeviceLost())
    {
        logoStep = 0.0f;
    }
    logoStep = std::min(logoStep, kMaxLogoStep);

    if (m_pTracker)
    {
        m_fTarget = m_pTracker->TakePoint() * 100.0f;
    }
    if (m_pLogo && !m_pLogo->Update(logoStep))
    {
        m_pLogo.reset();
    }

    const bool due = m_fTimeSinceDraw >= kRedrawInterval;
    if (!due && m_fTarget - m_fProgress < 1.0f && m_fTarget > 0.0f && m_fProgress < 100.0f && !m_bEmbedded)
    {
        return true;
    }
    if (m_fTarget > 0.0f)
    {
        m_fProgress = m_fTarget;
    }
    // The first point only fixes where this run's bar starts.
    if (!m_bStarted)
    {
        m_fFirstProgress = m_fProgress;
        m_bStarted = true;
        return true;
    }
    m_fProgress = std::min(m_fProgress, 100.0f);
    if (!due && dt < kMinStepTime && !m_bEmbedded)
    {
        return true;
    }
    if (m_bRefresh)
    {
        OnBeforeDraw();
    }
    if (!m_bEmbedded)
    {
        qorcore::CGlobalMouseGetInstance2()->SetVisibleSystemCursor(true, false);
    }
    UpdateObjects();
    m_fTimeSinceDraw = 0.0f;
    if (Render(dt) && IsApplicationLoopEnded())
    {
        return false;
    }
    return true;
}

void CBaseLoadProgress::RequestRefresh()
{
    m_bRefresh = true;
}

void CBaseLoadProgress::Abort()
{
    m_bAborted = true;
}

bool CBaseLoadProgress::IsStopped() const
{
    return m_bAborted || IsApplicationLoopEnded();
}

bool CBaseLoadProgress::Release()
{
    for (SLoadProgressObject& object : m_listObjects)
    {
        if (object.m_pObject)
        {
            object.m_pObject->Release(1);
            object.m_pObject.reset();
        }
    }
    m_listObjects.clear();
    m_pLogo.reset();
    m_pTracker.reset();
    return true;
}

bool CBaseLoadProgress::ReInit()
{
    return true;
}

void CBaseLoadProgress::SetPumpMessages(bool pump)
{
    m_bPumpMessages = pump;
}

void CBaseLoadProgress::SetEmbedded(bool embedded)
{
    m_bEmbedded = embedded;
}
