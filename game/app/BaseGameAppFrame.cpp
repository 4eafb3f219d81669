// The frame of the platform-neutral application: its update and drawing, and pausing, freezing and resuming when
// the application becomes inactive or active again.

#include <ctime>

#include "app/BaseGameApp.h"
#include "app/EngineGlobals.h"
#include "core/DebugLog.h"
#include "input/InputKeyboardWinClassic.h"
#include "input/InputMouseWinClassic.h"
#include "particles/Particle.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "sound/GameSoundSystem.h"
#include "system/FrameCode.h"
#include "video/VideoPlayer.h"

QOR_FRAME_CODE bool CBaseGameApp::Update(float seconds)
{
    if (qorcore::CGlobalRenderSystemGetInstance()->IsDeviceLost())
    {
        return true;
    }
    if (IsActive())
    {
        UpdateDebugInput(seconds);
    }
    SwallowClicksOnEdgeModels();
    qorfile::CGlobalResourcesManagerGetInstance()->UpdateCacheFiles();
    if (!UpdateGame(seconds))
    {
        return false;
    }
    UpdateDebugList(seconds);
    return true;
}

QOR_FRAME_CODE bool CBaseGameApp::Render(float seconds)
{
    qorcore::CBaseRenderSystem* rs = qorcore::CGlobalRenderSystemGetInstance();
    rs->Clear();
    ParticleEngine::ClearGlobalCountRenderParticles();
    const int32_t ready = rs->BeginRender();
    if (ready == 0)
    {
        return true;
    }
    if (ready < 0)
    {
        return false;
    }
    if (g_pCamera != nullptr)
    {
        rs->SetTransform(qorcore::QOR_TS_VIEW, g_pCamera->GetViewMatrix());
        rs->SetTransform(qorcore::QOR_TS_PROJECTION, g_pCamera->GetProjectionMatrix(true));
    }
    rs->SetGlobalZEnable(false, false);
    RenderGame(seconds);
    RenderEdgeModels();
    rs->SetGlobalZEnable(false, false);
    RenderInfoLabel();
    RenderConsole();
    RenderDebugList();
    UpdateCursorVisibility(seconds);
    rs->EndRender();
    m_iBoundTextures = rs->GetCountBindTexturesForFrame();
    m_iRenderedParticles = ParticleEngine::GetGlobalCountRenderParticles();
    return true;
}

namespace
{
void ClearInput()
{
    qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
    mouse->ClearStateButtons(false);
    mouse->ClearZoom();
    qorcore::CGlobalKeyboardGetInstance()->ClearStateVKeys(false);
}

void FreezeSoundAndVideo()
{
    qorgame::CGlobalGameSoundSystemGetInstance()->Frozen();
    qorvideo::CGlobalVideoSystemGetInstance()->Frozen();
}

void UnFreezeSoundAndVideo()
{
    qorgame::CGlobalGameSoundSystemGetInstance()->UnFrozen();
    qorvideo::CGlobalVideoSystemGetInstance()->UnFrozen();
}

// A full-screen device is given up while the application is away, so the next frame makes it again.
void MarkFullScreenDeviceLost()
{
    qorcore::CBaseRenderSystem* rs = qorcore::CGlobalRenderSystemGetInstance();
    if (rs->GetFullScreen())
    {
        rs->SetLostDevice(true);
    }
}
} // namespace

bool CBaseGameApp::Pause()
{
    QOR_LOG_INFO("", L"CBaseGameApp::Pause");
    ClearInput();
    FreezeSoundAndVideo();
    MarkFullScreenDeviceLost();
    m_PauseTime = std::time(nullptr);
    QOR_LOG_INFO("", L"CBaseGameApp::Pause End");
    return true;
}

void CBaseGameApp::Suspending()
{
    if (m_bQuitRequested)
    {
        return;
    }
    m_bWindowActive = false;
    m_bLastActiveState = false;
    QOR_LOG_INFO("", L"CBaseGameApp::Suspending");
    ClearInput();
    FreezeSoundAndVideo();
    MarkFullScreenDeviceLost();
    m_PauseTime = std::time(nullptr);
}

bool CBaseGameApp::Frozen()
{
    FreezeSoundAndVideo();
    QOR_LOG_INFO("", L"Frozen. [OK]");
    return true;
}

bool CBaseGameApp::UnFrozen()
{
    UnFreezeSoundAndVideo();
    QOR_LOG_INFO("", L"UnFrozen. [OK]");
    return true;
}

bool CBaseGameApp::UnPause(bool unfreeze)
{
    QOR_LOG_INFO("", L"Beg UnPause");
    if (unfreeze)
    {
        UnFreezeSoundAndVideo();
        QOR_LOG_INFO("", L"UnPause. Frozen");
    }
    RequestDisplayCorrection();
    qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
    mouse->ClearStateButtons(false);
    mouse->ClearZoom();
    mouse->Update();
    mouse->PushAllClearState();
    qorcore::CBaseInputKeyboard* keyboard = qorcore::CGlobalKeyboardGetInstance();
    keyboard->ClearStateVKeys(false);
    keyboard->Update();
    keyboard->PushAllClearState();
    StoreUnPauseTime();
    return true;
}

void CBaseGameApp::StoreUnPauseTime()
{
    m_UnPauseTime = std::time(nullptr);
}

void CBaseGameApp::OnActivateChanged()
{
    if (m_bQuitRequested)
    {
        return;
    }
    const bool active = m_bWindowActive && !m_bMinimized;
    if (!m_bBeforeFirstFrame)
    {
        ClearInput();
    }
    if (active == m_bLastActiveState)
    {
        return;
    }
    m_bLastActiveState = active;
    QOR_LOG_INFO("", m_bWindowActive ? L"Activate. Active = true" : L"Activate. Active = false");
    if (active)
    {
        UnPause(true);
    }
    else
    {
        Pause();
    }
}
