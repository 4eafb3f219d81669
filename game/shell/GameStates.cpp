// The game's states, its share of every frame's update and its drawing.

#include "app/AppGlobals.h"
#include "app/EmptyCursor.h"
#include "app/EngineGlobals.h"
#include "app/HTTPHelper.h"
#include "app/LoadProgress.h"
#include "app/QORCustomer.h"
#include "app/TaskQueue.h"
#include "core/DebugLog.h"
#include "core/Random.h"
#include "input/DeviceBackLightWinClassic.h"
#include "input/InputMouseWinClassic.h"
#include "logic/LogicGlobals.h"
#include "objects/StaticObject3D.h"
#include "play/Logic.h"
#include "render/BaseTextureManager.h"
#include "render/RenderSystemWinClassic.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "shell/ShellWindows.h"
#include "sound/GameSoundSystem.h"
#include "sound/SoundSystemWinClassic.h"

namespace
{

// Makes the cursor current unless it is already: placed, then updated once.
void ShellMakeCursorCurrent(qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || g_pCurrentCursor == cursor)
    {
        return;
    }
    g_pCurrentCursor = cursor;
    cursor->Update(0.0f);
    cursor->UpdatePosition();
}

// A draw of -1 to 1 from the engine's 15-bit generator.
float ShellRandomSigned()
{
    return 2.0f * static_cast<float>(qorcore::Rand()) / 32767.0f - 1.0f;
}

// Whether the logic stands at one of its steps. The step, not the episode's name, is what counts: a cut-scene
// step empties the name, and its clip must still be drawn.
bool ShellHasValidEpisode(CLogic* logic)
{
    return logic->m_CurrentStep >= 0 && static_cast<size_t>(logic->m_CurrentStep) < logic->m_Steps.size();
}

} // namespace

void CGame::PushState(int32_t state)
{
    m_stateQueue.push_back(state);
}

void CGame::ProcessStates()
{
    if (m_stateQueue.empty())
    {
        return;
    }
    const int32_t state = m_stateQueue.front();
    m_stateQueue.pop_front();
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    switch (state)
    {
        case G_AFTER_LOADING:
            g_pLoadProgress.reset();
            player.FullScreen = g_DisplayParams.bFullScreen;
            if (player.FullScreen)
            {
                player.ScreenWidth = g_DisplayParams.iWidth;
                player.ScreenHeight = g_DisplayParams.iHeight;
            }
            OpenWindow(L"MainMenuWindow", L"StartAfterLoad");
            m_state = G_MAIN_MENU;
            // The one line that tells a reader of the log (and the program's own tests) the start is over.
            QOR_LOG_INFO("", L"CGame. The main menu opens after the start.");
            return;
        case G_MAIN_MENU:
            g_sDebugText1.clear();
            g_sDebugText2.clear();
            OpenWindow(L"MainMenuWindow", L"StartPreMainState");
            PlayMainMenuMusic();
            m_state = G_MAIN_MENU;
            return;
        case G_START_GAME:
        {
            m_state = G_START_GAME;
            CloseWindow(L"PlayWindow");
            CloseWindow(L"ExtrasExtWindow");
            CloseWindow(L"MainMenuWindow");
            if (g_pCurrentLogic == nullptr)
            {
                PushState(G_MAIN_MENU);
                return;
            }
            g_pCurrentLogic->RebuildActivePackages();
            qorgame::CGameSoundSystem* sounds = GetLogicGameSoundSystem();
            sounds->Stop(L"MainMenu", 2.0f);
            sounds->Stop(L"IntroSound", 2.0f);
            sounds->Stop(L"AS_MainMenu2", 2.0f);
            // A game that does not start brings the main menu back in the next frame.
            if (!g_pCurrentLogic->Play())
            {
                PushState(G_MAIN_MENU);
                return;
            }
            UnLoadWindow(L"MainMenuWindow");
            m_state = G_GAME_PROCESS;
            return;
        }
        case G_BACK_TO_MENU:
            PushState(G_MAIN_MENU);
            m_state = G_BACK_TO_MENU;
            return;
        case G_MAIN_MENU_EXTRAS:
            g_sDebugText1.clear();
            g_sDebugText2.clear();
            OpenWindow(L"MainMenuWindow", L"StartPreMainStateOpenExtras");
            PlayMainMenuMusic();
            if (player.CurrentEpisode >= 2 && player.CurrentEpisode <= 4)
            {
                OpenModalWindow(L"ExtrasExtWindow", L"GameProcess");
                player.TempEpisodeName.clear();
            }
            m_state = G_MAIN_MENU;
            return;
        default:
            m_state = state;
            return;
    }
}

void CGame::UnLoadWindow(const std::wstring& name)
{
    WindowInfoPtr info = GetWindowInfo(name);
    if (!info)
    {
        QOR_LOG_ERROR("", L"CGame::UnLoadWindow. Not register window - %ls", name.c_str());
        return;
    }
    if (info->m_window)
    {
        info->m_window->UnLoad(0x80000);
    }
}

bool CGame::Update(float seconds)
{
    ProcessStates();
    qorgame::GetCurrentPlayer().GlobalTime += seconds;

    QORCustomer::GetInstance()->Update(seconds);
    {
        qorcore::CMutex& lock = GetHTTPHelperMutex();
        lock.Lock(qorcore::kInfinite);
        HTTPHelper::GetInstance()->Update();
        lock.Unlock();
    }
    RunQueuedTasks();

    if (qorcore::CBaseTextureManager* textures = qorcore::CGlobalRenderSystemGetInstance()->GetTextureManager())
    {
        textures->Update(seconds);
    }

    if (qorgame::DebugSkipMode != 0)
    {
        qorcore::CGlobalDeviceBackLightGetInstance2()->On();
        qorsound::CGlobalSoundSystemGetInstance()->SetEnabledErrorFindFreeChanel(false);
        if (g_pEmptyCursor != nullptr && g_pCurrentCursor != g_pEmptyCursor)
        {
            if (g_pMouseCursor != nullptr)
            {
                g_pEmptyCursor->SetPosition3D(g_pMouseCursor->GetPosition3D(true), true);
            }
            ShellMakeCursorCurrent(g_pEmptyCursor);
        }
    }
    if (m_state != G_GAME_PROCESS && qorgame::DebugSkipMode != 0)
    {
        qorgame::DebugSkipMode = 0;
        ShellMakeCursorCurrent(g_pMouseCursor);
    }

    if (g_bSimulatedClick)
    {
        g_bSimulatedClick = false;
        g_vSimulatedClickPoint.y = 1000.0f;
        const float r1 = ShellRandomSigned();
        const float r2 = ShellRandomSigned();
        const float r3 = ShellRandomSigned();
        if (g_pCurrentCursor != nullptr)
        {
            const qormath::Vec3<float> point(g_vSimulatedClickPoint.x + r3, 1000.0f + r2,
                                             g_vSimulatedClickPoint.z + r1);
            g_pCurrentCursor->SetPosition3D(point, true);
        }
        qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
        mouse->SetStateButton(0, 1, true);
        mouse->SetStateButton(0, 4, true);
    }

    const float step = seconds * qorgame::GameSpeed;
    if (m_state == G_EXIT_GAME)
    {
        QOR_LOG_INFO("", L"G_EXIT_GAME");
        return false;
    }
    if (m_state == G_GAME_PROCESS && g_pCurrentLogic != nullptr)
    {
        g_pCurrentLogic->Update(step);
    }
    UpdateWindows(step);
    if (m_state == G_MAIN_MENU || m_state == G_GAME_PROCESS)
    {
        auto notice = std::dynamic_pointer_cast<CShellAchievementNoticeWindow>(GetWindow(L"AchievementMoveWindow"));
        if (notice && notice->ShowNext())
        {
            OpenWindow(L"AchievementMoveWindow", L"");
        }
    }
    CalculateCode();
    return true;
}

bool CGame::Render()
{
    if (m_state == G_LOADING && g_pLoadProgress)
    {
        g_pLoadProgress->Step();
        if (g_pLoadProgress && g_pLoadProgress->GetState() != 0)
        {
            PushState(G_AFTER_LOADING);
        }
    }
    CLogic* logic = g_pCurrentLogic;
    if (m_state == G_GAME_PROCESS && logic != nullptr && ShellHasValidEpisode(logic) && logic->m_FadeMode != 2)
    {
        if (logic->m_StepState == 1 && logic->m_pRolik)
        {
            // The depth test is switched off for the cut-scene and once more after it, without a push, so the
            // render system's stack of depth states does not grow frame by frame.
            qorcore::CBaseRenderSystem* rs = qorcore::CGlobalRenderSystemGetInstance();
            rs->SetGlobalZEnable(false, false);
            logic->m_pRolik->Render();
            rs->SetGlobalZEnable(false, false);
        }
        else if (logic->m_StepState == 3 && logic->m_pEpisod)
        {
            logic->m_pEpisod->Render();
        }
    }
    const std::list<WindowInfoPtr> order = m_renderOrder;
    for (const WindowInfoPtr& info : order)
    {
        if (info && info->m_window)
        {
            std::shared_ptr<qorgame::CGUIForm> window = info->m_window;
            window->Render();
        }
    }
    if (m_globalDarkVisible != 0.0f && m_globalDark)
    {
        m_globalDark->Render();
    }
    return true;
}

bool CGame::GoToMainMenu()
{
    if (m_state == G_MAIN_MENU || m_state == G_GAME_PROCESS)
    {
        PushState(G_BACK_TO_MENU);
        return true;
    }
    return false;
}

void CGame::PlayMainMenuMusic()
{
    qorgame::CGameSoundSystem* sounds = GetLogicGameSoundSystem();
    sounds->PlayLoop(L"MainMenu", 4.63f, true);
    if (sounds->IsState(L"AS_MainMenu2") != 0)
    {
        sounds->PlayLoop(L"AS_MainMenu2", 5.0f, true);
    }
}
