// The game object's start-up, pause and resume, re-initialisation after screen changes, and release.

#include <chrono>
#include <cstdio>

#include "app/AppGlobals.h"
#include "app/AppSettingsWinClassic.h"
#include "app/EngineGlobals.h"
#include "app/LoadProgress.h"
#include "app/QORCustomer.h"
#include "app/StringPathHelpers.h"
#include "app/UserSettingsXml.h"
#include "core/DebugLog.h"
#include "core/Timer.h"
#include "core/UseMemoryWinClassic.h"
#include "input/InputMouseWinClassic.h"
#include "logic/LogicGlobals.h"
#include "objects/StaticObject3D.h"
#include "particles/ParticleEmiterStateManager.h"
#include "play/BaseEpisod.h"
#include "play/Logic.h"
#include "render/RenderSystemWinClassic.h"
#include "saves/BasePlayers.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "shell/ShellWindows.h"
#include "sound/GameSoundSystem.h"
#include "sound/SoundSystemWinClassic.h"
#include "video/VideoPlayer.h"

CGame* g_pGame = nullptr;
float g_fSoundVolume = 0.8f;
float g_fMusikVolume = 0.8f;
float g_fEffectVolume = 0.8f;
float g_fVoiceoverVolume = 0.8f;
bool g_bSimulatedClick = false;
qormath::Vec3<float> g_vSimulatedClickPoint;

namespace
{

// Notifications of the sounds list's load so far (the first one only counts).
int32_t g_iSoundLoadNotices = 0;

// The game's own clock, restarted when the game initialises.
qorcore::CTimerWinClassic& ShellGameTimer()
{
    static qorcore::CTimerWinClassic timer;
    return timer;
}

// One step of the loading screen; true without one.
bool ShellLoadStep()
{
    return !g_pLoadProgress || g_pLoadProgress->Step();
}

void ShellLogMemory(const wchar_t* comment)
{
    const double toMegabytes = 1.0 / 1048576.0;
    const uint32_t textures = qorcore::CGlobalRenderSystemGetInstance()->GetUseTextureMemory();
    wchar_t text[160];
    std::swprintf(text, sizeof(text) / sizeof(text[0]), L"full %.6f, free %.2f, texture %.2f  ",
                  static_cast<double>(qor::GetUseMemory()) * toMegabytes, 0.0,
                  static_cast<double>(textures) * toMegabytes);
    QOR_LOG_INFO("", L"MEMORY DEBUG :    %ls  COMMENT :   %ls\n", text, comment);
}

void ShellNoCustomerCallback() {}

// The current display mode into the profile: the full-screen flag, and the size in full screen.
void ShellStoreDisplayMode(qorgame::SInfoPlayer& player)
{
    player.FullScreen = g_DisplayParams.bFullScreen;
    if (player.FullScreen)
    {
        player.ScreenWidth = g_DisplayParams.iWidth;
        player.ScreenHeight = g_DisplayParams.iHeight;
    }
}

} // namespace

SLogicCreators& GetShellLogicCreators()
{
    static SLogicCreators creators;
    return creators;
}

std::unique_ptr<CAppGameLink> MakeGame()
{
    return std::make_unique<CGame>();
}

CGame::CGame()
{
    qorgame::SetPlayersManager(nullptr);
    g_pGame = this;
    SetLogicGameLink(this);
}

CGame::~CGame()
{
    if (GetLogicGameLink() == this)
    {
        SetLogicGameLink(nullptr);
    }
    if (g_pGame == this)
    {
        g_pGame = nullptr;
    }
}

bool CGame::Init()
{
    m_settingsChanged = false;
    {
        // The volumes as the sound system uses them: what is saved again later (settings, profile) is that.
        CUserSettingsXml settings;
        g_fSoundVolume = settings.GetGameVolume(L"SoundVolume", 0.8f);
        g_fMusikVolume = settings.GetGameVolume(L"MusikVolume", 0.8f);
        g_fEffectVolume = settings.GetGameVolume(L"EffectVolume", 0.8f);
        g_fVoiceoverVolume = settings.GetGameVolume(L"VoiceoverVolume", 0.8f);
    }
    if (g_pFabrikObject != nullptr)
    {
        RegisterObjectTypes(g_pFabrikObject);
    }
    ShellGameTimer().ZeroTimer();

    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    player.Name.clear();
    auto* players = new qorgame::CBasePlayers();
    qorgame::SetPlayersManager(players);
    players->LoadPlayers();

    if (players->GetPlayerCount() > 0)
    {
        CUserSettingsXml settings;
        wchar_t name[200] = {};
        settings.GetPlayerName(name);
        if (players->GetPlayerByName(name, player) < 0 && !players->GetFirstPlayer(player))
        {
            player.Name.clear();
        }
        if (!player.Name.empty())
        {
            settings.SetString(L"Game", L"PlayerName", player.Name, true);
        }
    }
    if (player.Name.empty())
    {
        CUserSettingsXml settings;
        player.Clear();
        player.CursorWindows = settings.GetInt(L"Game", L"CursorWindows", 0);
        player.Name = L"player";
        ShellStoreDisplayMode(player);
        player.SoundVolume = g_fSoundVolume;
        player.MusikVolume = g_fMusikVolume;
        player.EffectVolume = g_fEffectVolume;
        player.VoiceoverVolume = g_fVoiceoverVolume;
        settings.SetString(L"Game", L"PlayerName", L"player", true);
    }
    else
    {
        // A profile's volumes are as the game writes them: the read refused any other (RefuseUnwrittenSavedValues).
        g_fSoundVolume = player.SoundVolume;
        g_fMusikVolume = player.MusikVolume;
        g_fEffectVolume = player.EffectVolume;
        g_fVoiceoverVolume = player.VoiceoverVolume;
    }

    qorsound::CBaseSoundSystem* sound = qorsound::CGlobalSoundSystemGetInstance();
    sound->SetVolume(0, g_fSoundVolume);
    sound->SetVolume(2, g_fEffectVolume);
    sound->SetVolume(1, g_fMusikVolume);
    sound->SetVolume(3, g_fVoiceoverVolume);
    sound->SetVolume(4, 1.0f);
    if (qorvideo::CVideoPlayer* video = qorvideo::CGlobalVideoSystemGetInstance())
    {
        video->SetVolume(0, g_fSoundVolume);
        video->SetVolume(2, g_fEffectVolume);
        video->SetVolume(1, g_fMusikVolume);
        video->SetVolume(3, g_fVoiceoverVolume);
    }

    if (g_pCamera != nullptr)
    {
        qorcore::CBaseRenderSystem* rs = qorcore::CGlobalRenderSystemGetInstance();
        rs->SetTransform(2, g_pCamera->GetViewMatrix());
        rs->SetTransform(3, g_pCamera->GetProjectionMatrix(true));
        rs->SetTransformIdentity(256);
    }

    if (!ShellLoadStep())
    {
        return false;
    }

    QORCustomer* customer = QORCustomer::GetInstance();
    customer->Init();
    customer->SetCallbacks(&ShellNoCustomerCallback, &ShellNoCustomerCallback, &ShellNoCustomerCallback);

    delete g_pCurrentLogic;
    g_pCurrentLogic = nullptr;
    SLogicCreators creators = GetShellLogicCreators();
    if (creators.helpMessageWindow == nullptr)
    {
        creators.helpMessageWindow = &MakeShellStandInHelpMessageWindow;
    }
    SetLogicCreators(creators);
    g_pCurrentLogic = new CLogic();

    RegisterWindows();
    return true;
}

bool CGame::StartGame()
{
    ShellLogMemory(L"StartGame");
    if (g_pCurrentCursor != nullptr && !qorcore::CGlobalMouseGetInstance()->IsActiveTouch())
    {
        g_pCurrentCursor->SetVisible(true);
    }
    m_started = true;

    std::wstring soundsList;
    if (g_pCurrentLogic != nullptr)
    {
        g_pCurrentLogic->GetResourcePath(soundsList, 0, L"sounds\\sounds.xml", 1, true);
    }
    else
    {
        soundsList = L"dataunpack\\sounds\\sounds.xml";
    }
    if (!GetLogicGameSoundSystem()->Load(soundsList.c_str(), IsAssetsTreeLayout(), &CGame::OnSoundLoadProgress))
    {
        QOR_LOG_ERROR("", L"Load games sound.");
    }
    if (!ShellLoadStep())
    {
        return false;
    }

    if (qorgame::CParticleEmiterStateManager* emitters = qorgame::CGlobalParticleEmiterStateManagerGetInstance())
    {
        if (!emitters->Load(L"data\\particles\\emiters.xml"))
        {
            QOR_LOG_ERROR("", L"Load particle emiter info from file");
            QOR_LOG_ERROR("", L"Load particles info");
            return false;
        }
    }
    if (!ShellLoadStep())
    {
        return false;
    }

    if (!LoadInterface())
    {
        if (!IsLoadStopped())
        {
            QOR_LOG_ERROR("", L"Load interface !!!");
        }
        return false;
    }
    if (!ShellLoadStep())
    {
        return false;
    }
    ShellLogMemory(L"Start-End");
    if (g_pLoadProgress)
    {
        g_pLoadProgress->End();
        if (!g_pLoadProgress->Step())
        {
            return false;
        }
    }
    PushState(G_LOADING);
    ProcessStates();
    return true;
}

bool CGame::LoadInterface()
{
    m_globalDark = std::make_shared<qorgame::CStaticObject3D>();
    if (!m_globalDark->LoadModel(L"dialog_interface.qorm", L"s_globaldark", 9))
    {
        QOR_LOG_ERROR("", L"CGame::LoadInterface. Load object black.");
        m_globalDark.reset();
    }
    m_globalDarkVisible = 0.0f;
    if (g_pCurrentLogic != nullptr && !g_pCurrentLogic->LoadGlobalInterface())
    {
        if (!IsLoadStopped())
        {
            QOR_LOG_ERROR("", L"CGame::LoadInterface. Load logic global interface.");
        }
        return false;
    }
    for (const WindowInfoPtr& info : std::list<WindowInfoPtr>(m_registeredWindows))
    {
        if (!LoadWindowPr(info))
        {
            return false;
        }
        if (!ShellLoadStep())
        {
            return false;
        }
    }
    return true;
}

void CGame::OnSoundLoadProgress()
{
    if (g_iSoundLoadNotices < 1)
    {
        ++g_iSoundLoadNotices;
        return;
    }
    if (g_pLoadProgress)
    {
        if (!g_pLoadProgress->Step())
        {
            return;
        }
        g_pLoadProgress->RequestRefresh();
    }
    g_iSoundLoadNotices = 1;
}

void CGame::Pause()
{
    if (qorgame::DebugSkipMode != 0 && !qorcore::CGlobalRenderSystemGetInstance()->GetFullScreen())
    {
        return;
    }
    QOR_LOG_INFO("", L"CGame::Pause start");
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    player.PauseTime = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(now) & 0xffffffffu));
    if (m_state == G_GAME_PROCESS && g_pCurrentLogic != nullptr)
    {
        g_pCurrentLogic->OnAppPause();
    }
    if (m_settingsChanged)
    {
        SaveConfig();
        m_settingsChanged = false;
        qorgame::CBasePlayers* players = qorgame::GetPlayersManager();
        if (players != nullptr && !player.Name.empty())
        {
            players->SetOptionsInfoPlayer();
        }
    }
    if (g_pPauseModel != nullptr)
    {
        g_pPauseModel->Load(0x10000);
    }
}

void CGame::UnPause()
{
    QOR_LOG_INFO("", L"CGame::UnPause");
    ResetDefaultCamera();
    if (IsInOrderList(L"OptionsWindow"))
    {
        if (auto options = std::dynamic_pointer_cast<CShellScreenModeWindow>(GetWindow(L"OptionsWindow")))
        {
            options->RefreshScreenModeControl();
        }
    }
    if (m_state == G_GAME_PROCESS && g_pCurrentLogic != nullptr && !qorgame::GetCurrentPlayer().Name.empty() &&
        g_pCurrentLogic->m_bGameRunning && g_pCurrentLogic->m_StepState == 3 && g_pCurrentLogic->m_pEpisod)
    {
        g_pCurrentLogic->m_pEpisod->OnUnPause(false);
    }
    if (g_pCurrentCursor != nullptr)
    {
        qorcore::CGlobalMouseGetInstance()->SetVisibleSystemCursor(!g_pCurrentCursor->IsExistRenderCursorSystemState(),
                                                                   false);
    }
    if (g_pPauseModel != nullptr)
    {
        g_pPauseModel->UnLoad(0x10000);
    }
}

bool CGame::ReInit()
{
    QOR_LOG_INFO("", L"CGame::ReInit.");
    if (g_pCurrentLogic != nullptr && !g_pCurrentLogic->ReInitInterface())
    {
        QOR_LOG_ERROR("", L"Logic ReInit.");
    }
    for (const auto& [name, info] : m_windows)
    {
        if (info->m_window && !info->m_window->ReInit())
        {
            QOR_LOG_ERROR("", L"CGame::ReInit. %ls", name.c_str());
        }
    }
    ShellStoreDisplayMode(qorgame::GetCurrentPlayer());
    SaveSettingsIfChanged();
    return true;
}

bool CGame::ReInitChangeFov()
{
    QOR_LOG_INFO("", L"CGame::ReInit.");
    for (const auto& [name, info] : m_windows)
    {
        if (info->m_window && !info->m_window->ReInitChangeFov())
        {
            QOR_LOG_ERROR("", L"CGame::ReInitChangeFov. %ls", name.c_str());
        }
    }
    if (g_pCurrentLogic != nullptr && !g_pCurrentLogic->ReInitChangeFovInterface())
    {
        QOR_LOG_ERROR("", L"Logic ReInitChangeFov.");
    }
    return true;
}

bool CGame::ReLoadTexts()
{
    if (g_pCurrentLogic != nullptr)
    {
        g_pCurrentLogic->ReLoadTexts();
    }
    for (const auto& [name, info] : m_windows)
    {
        if (info->m_window)
        {
            info->m_window->ReLoadTexts();
        }
    }
    return true;
}

void CGame::SaveProgress()
{
    // Only writes: the display may be gone, so the episode is neither flushed nor stopped (both run the scene's
    // sounds and pictures).
    if (g_pCurrentLogic != nullptr)
    {
        g_pCurrentLogic->WriteProgress();
    }
    qorgame::CBasePlayers* players = qorgame::GetPlayersManager();
    if (players != nullptr && !qorgame::GetCurrentPlayer().Name.empty())
    {
        players->SaveCurrentPlayer(false);
    }
}

void CGame::SaveAtQuit()
{
    if (g_pCurrentLogic != nullptr)
    {
        if (g_pCurrentLogic->m_bGameRunning && g_pCurrentLogic->m_pEpisod)
        {
            g_pCurrentLogic->m_pEpisod->CloseMiniGameRecords();
        }
        g_pCurrentLogic->SaveGame();
    }
    qorgame::CBasePlayers* players = qorgame::GetPlayersManager();
    if (players != nullptr && !qorgame::GetCurrentPlayer().Name.empty())
    {
        players->SaveCurrentPlayer(false);
    }
}

bool CGame::Release()
{
    SaveAtQuit();
    qorgame::CBasePlayers* players = qorgame::GetPlayersManager();
    m_windows.clear();
    m_registeredWindows.clear();
    delete g_pCurrentLogic;
    g_pCurrentLogic = nullptr;
    qorgame::SetPlayersManager(nullptr);
    delete players;
    m_globalDark.reset();
    m_globalDarkVisible = 0.0f;
    SaveConfig();
    return true;
}

bool CGame::IsSkipMode()
{
    return qorgame::DebugSkipMode != 0;
}

bool CGame::IsWindowsCursor()
{
    return qorgame::GetCurrentPlayer().CursorWindows != 0;
}
