#include "app/GameApp.h"

#include "app/AppConfig.h"
#include "app/AppGlobals.h"
#include "app/AppSettingsWinClassic.h"
#include "app/EmptyCursor.h"
#include "app/EngineGlobals.h"
#include "app/LoadProgress.h"
#include "app/WinMain.h"
#include "core/DebugLog.h"
#include "input/InputMouseWinClassic.h"
#include "objects/StaticObject3D.h"
#include "render/RenderSystemWinClassic.h"
#include "system/FrameCode.h"

namespace
{
CGameApp* g_pGameApp = nullptr;

// Vertex-buffer reservations of the game: usage, vertex format and vertex count.
struct SBufferReservation
{
    ED3D_USAGE usage;
    uint32_t format;
    uint32_t count;
};
constexpr SBufferReservation kBufferReservations[] = {
    {QOR_USAGE_DEFAULT, 18, 900000},  {QOR_USAGE_DEFAULT, 258, 2500000}, {QOR_USAGE_REWRITTEN, 258, 2200000},
    {QOR_USAGE_DEFAULT, 322, 300000}, {QOR_USAGE_REWRITTEN, 322, 96},    {QOR_USAGE_DEFAULT, 256, 320000},
    {QOR_USAGE_REWRITTEN, 256, 96},   {QOR_USAGE_REWRITTEN, 66, 128},    {QOR_USAGE_REWRITTEN, 64, 360000},
};

// A model of the frame placed at (0, 490, 0), by name or, without one, the file's first model; null when it does
// not load.
qorgame::CStaticObject3D* LoadFrameModel(const wchar_t* file, const wchar_t* name, uint32_t flags)
{
    auto model = std::make_unique<qorgame::CStaticObject3D>();
    if (!(name != nullptr ? model->LoadModel(file, name, flags) : model->LoadModel(file, 0, flags)))
    {
        return nullptr;
    }
    model->SetPosition3D(qormath::Vec3<float>(0.0f, 490.0f, 0.0f));
    return model.release();
}
} // namespace

CGameApp* CGameApp::GetInstance()
{
    if (g_pGameApp == nullptr)
    {
        g_pGameApp = new CGameApp();
        g_pBaseGameApp = g_pGameApp;
        g_pGameAppWinClassic = g_pGameApp;
    }
    return g_pGameApp;
}

CGameApp* CGameApp::GetExisting()
{
    return g_pGameApp;
}

void CGameApp::ReleaseInstance()
{
    delete g_pGameApp;
    g_pGameApp = nullptr;
    g_pBaseGameApp = nullptr;
    g_pGameAppWinClassic = nullptr;
}

CGameApp::CGameApp()
{
    if (AppGameMaker maker = GetAppGameMaker())
    {
        m_pGame = maker();
        if (m_pGame)
        {
            QOR_LOG_INFO("", L"New Game Ok.");
        }
    }
}

bool CGameApp::InitRender()
{
    if (!CGameAppWinClassic::InitRender())
    {
        return false;
    }
    qorcore::CBaseRenderSystem* rs = qorcore::CGlobalRenderSystemGetInstance();
    for (const SBufferReservation& reservation : kBufferReservations)
    {
        rs->AddInfoVertexBuffer(reservation.usage, reservation.format, reservation.count);
    }
    delete g_pWideBackModel;
    g_pWideBackModel = LoadFrameModel(L"obrezka_screen.qorm", nullptr, 0x1000D);
    if (g_pWideBackModel == nullptr)
    {
        QOR_LOG_ERROR("", L"Load Wide Back model.");
    }
    delete g_pPauseModel;
    g_pPauseModel = LoadFrameModel(L"pause.qorm", L"pause", 9);
    if (!LoadCursors())
    {
        QOR_LOG_ERROR("", L"init mouse cursor.");
        return false;
    }
    // The loading screen shows while the rest of start-up loads.
    CAppConfig* config = CAppConfig::GetInstance();
    if (!g_pLoadProgress || !g_pLoadProgress->Init(false, L"DataUnpack/Logo", config))
    {
        QOR_LOG_ERROR("", L"Init load progress");
        return false;
    }
    QOR_LOG_INFO("", L"Init Load Progress. OK.");
    g_pLoadProgress->SetPumpMessages(true);
    g_pLoadProgress->SetEmbedded(false);
    g_pLoadProgress->Step();
    return true;
}

namespace
{
// The game's init and start run the start-up load, which a close, the session's end or the loop's end stops on
// purpose: the program then ends as it was asked to, which is no fault.
void LogStartFailure(const wchar_t* step)
{
    if (IsLoadStopped())
    {
        QOR_LOG_INFO("", L"%ls Stopped: the program is closing.", step);
    }
    else
    {
        QOR_LOG_ERROR("", L"%ls", step);
        NoteStartFailure();
    }
}
} // namespace

bool CGameApp::Init(const wchar_t* settingsFile, const wchar_t* overlayFile)
{
    if (!CGameAppWinClassic::Init(settingsFile, overlayFile))
    {
        return false;
    }
    if (!m_pGame)
    {
        if (AppGameMaker maker = GetAppGameMaker())
        {
            m_pGame = maker();
        }
    }
    if (!m_pGame)
    {
        QOR_LOG_WARNING("", L"CGameApp::Init. No game object; the game is not initialised.");
        return true;
    }
    if (!m_pGame->Init())
    {
        LogStartFailure(L"Init game.");
        return false;
    }
    QOR_LOG_INFO("", L"Game init [OK].");
    return true;
}

bool CGameApp::BeginMainLoop()
{
    m_Timer.ZeroTimer();
    if (m_pGame)
    {
        if (!m_pGame->StartGame())
        {
            LogStartFailure(L"Start game.");
            return false;
        }
        QOR_LOG_INFO("", L"Start game. Ok!");
    }
    return CGameAppWinClassic::BeginMainLoop();
}

void CGameApp::Release()
{
    if (IsReleased())
    {
        return;
    }
    if (m_pGame)
    {
        QOR_LOG_INFO("", L"Game Release Beg.");
        if (!m_pGame->Release())
        {
            QOR_LOG_ERROR("", L"Delete game.");
        }
        QOR_LOG_INFO("", L"Game Release OK.");
        m_pGame.reset();
    }
    QOR_LOG_INFO("", L"Game Release OK.");
    CAppConfig::ReleaseInstance();
    CGameAppWinClassic::Release();
}

bool CGameApp::ReInitChangeFov()
{
    if (!CGameAppWinClassic::ReInitChangeFov())
    {
        return false;
    }
    return m_pGame ? m_pGame->ReInitChangeFov() : true;
}

bool CGameApp::ReInit()
{
    if (!CGameAppWinClassic::ReInit())
    {
        return false;
    }
    return m_pGame ? m_pGame->ReInit() : true;
}

bool CGameApp::ReLoadTexts()
{
    return m_pGame ? m_pGame->ReLoadTexts() : true;
}

int CGameApp::ChangeScreenModeSwapWindowedFullscreen()
{
    const int result = CGameAppWinClassic::ChangeScreenModeSwapWindowedFullscreen();
    if (result == -1 && m_pGame)
    {
        m_pGame->OpenModalWindow(L"BadWindowModeWindow", L"");
    }
    return result;
}

bool CGameApp::IsGameMissing(int)
{
    return !m_pGame;
}

QOR_FRAME_CODE bool CGameApp::UpdateGame(float seconds)
{
    if (!m_pGame)
    {
        return true;
    }
    if (g_pCurrentCursor != nullptr)
    {
        g_pCurrentCursor->SetWindowsCursor(m_pGame->IsWindowsCursor());
        g_pCurrentCursor->SetRenderCursor(L"cur_def", false);
        g_pCurrentCursor->SetVisible(true);
        g_pCurrentCursor->UpdatePosition();
    }
    if (!m_pGame->Update(seconds))
    {
        // The player's quit ends the loop through the same answer; only an update that fails is a fault.
        if (!m_pGame->HasEnded())
        {
            QOR_LOG_ERROR("", L"Update game.");
        }
        return false;
    }
    if (g_pCurrentCursor != nullptr)
    {
        g_pCurrentCursor->Update(seconds);
    }
    return true;
}

QOR_FRAME_CODE bool CGameApp::RenderGame(float)
{
    if (!m_pGame)
    {
        return true;
    }
    if (!m_pGame->Render())
    {
        QOR_LOG_ERROR("", L"Render game.");
        return false;
    }
    if (g_pWideBackModel != nullptr)
    {
        g_pWideBackModel->Render();
    }
    if (g_pCurrentCursor != nullptr)
    {
        g_pCurrentCursor->RenderHint();
    }
    if (!IsActive() && g_pPauseModel != nullptr)
    {
        g_pPauseModel->Render();
    }
    return true;
}

QOR_FRAME_CODE bool CGameApp::UpdateCursorVisibility(float)
{
    if (!m_pGame)
    {
        return true;
    }
    const bool windowsCursor = m_pGame->IsWindowsCursor();
    if (g_pCurrentCursor != nullptr && m_pGame->GetState() != 1)
    {
        if (windowsCursor && !g_pCurrentCursor->IsExistRenderCursorSystemState())
        {
            g_pCurrentCursor->RenderHint();
        }
        else
        {
            g_pCurrentCursor->Render();
        }
    }
    if (g_pCurrentCursor != nullptr)
    {
        bool show = false;
        if (windowsCursor)
        {
            show = g_pCurrentCursor->GetVisible() && !g_pCurrentCursor->IsExistRenderCursorSystemState();
        }
        else
        {
            show = !g_pCurrentCursor->IsWindow();
        }
        qorcore::CGlobalMouseGetInstance()->SetVisibleSystemCursor(show, false);
    }
    return true;
}

bool CGameApp::CanCloseWindow()
{
    if (!m_pGame || !m_pGame->IsRegisteredWindow(L"ExitWindow"))
    {
        return true;
    }
    if (m_pGame->IsInOrderList(L"ExitWindow"))
    {
        return false;
    }
    return !m_pGame->OpenModalWindow(L"ExitWindow", L"");
}

QOR_FRAME_CODE bool CGameApp::IsActive()
{
    if (m_pGame && m_pGame->IsSkipMode() && !g_DisplayParams.bFullScreen)
    {
        return true;
    }
    return CGameAppWinClassic::IsActive();
}

bool CGameApp::Pause()
{
    const bool skipInWindow = m_pGame && m_pGame->IsSkipMode() && !g_DisplayParams.bFullScreen;
    if (!skipInWindow && m_pGame)
    {
        m_pGame->Pause();
        if (g_pPauseModel != nullptr)
        {
            g_pPauseModel->Load(0x10000);
        }
    }
    return CGameAppWinClassic::Pause();
}

bool CGameApp::UnPause(bool unfreeze)
{
    if (IsPlatformUnPauseWithoutUnfreeze(0))
    {
        unfreeze = false;
    }
    if (m_pGame)
    {
        m_pGame->UnPause();
    }
    return CGameAppWinClassic::UnPause(unfreeze);
}

CGameApp::~CGameApp()
{
    CGameApp::Release();
}
