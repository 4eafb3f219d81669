// The main menu's intro: the start screen's glint and caption, the scene stepped a second at a time, the skip and
// the end of the intro, and the menu music that starts with it.

#include "menus/MainMenu.h"

#include <cmath>

#include "app/AppGlobals.h"
#include "app/AppServices.h"
#include "app/BaseGameApp.h"
#include "core/DebugLog.h"
#include "core/DevicePerformance.h"
#include "core/Random.h"
#include "gui/GUILabel.h"
#include "input/InputKeyboardWinClassic.h"
#include "input/InputMouseWinClassic.h"
#include "interface/RolikInterfaceMenu.h"
#include "logic/ReadTextKey.h"
#include "menus/MainMenuAnim.h"
#include "menus/MainMenuModal.h"
#include "objects/ObjectInput.h"
#include "objects/StaticObject3D.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "sound/GameSoundSystem.h"
#include "video/VideoObject3D.h"

namespace qorgame
{

namespace
{
using namespace mainmenu;

constexpr uint32_t kComponentUnloadFlags = 0x10000;
constexpr uint32_t kIntroEndUnloadFlags = 0x80000;
constexpr int kMouseLeft = 0;
constexpr int kInputJustPressed = 1;
constexpr float kGlintSpeed = 0.8f;
constexpr float kGlintRestartBase = 5.0f;
constexpr float kGlintRestartRange = 1.2f;
constexpr float kGlintStart = 1.5f;
constexpr float kSceneStepSeconds = 0.1f;
constexpr int kSceneStepsPerSecond = 10;

CGameSoundSystem* MenuSounds()
{
    return GetLogicGameSoundSystem();
}

} // namespace

void CMainMenu::PrepareIntro()
{
    TakeCaptionWindow();
    if (g_pGame == nullptr || g_pGame->GetWindowInfo(L"ExtrasExtWindow") == nullptr)
    {
        if (CGUIBaseObject* extras = GetChild(L"B_extras"))
        {
            extras->SetVisible(false);
            extras->SetEnable(false);
        }
    }
    if (m_videoBig && m_videoSmall)
    {
        const EPerformanceOfTheDevice level = qorcore::CGlobalDevicePerformanceGetInstance()->GetPerformance(1);
        if (level == EPOD_VERY_LOW || level == EPOD_LOW)
        {
            m_videoBig.reset();
        }
        else
        {
            m_videoSmall.reset();
        }
    }
    m_video = m_videoBig ? m_videoBig.get() : m_videoSmall.get();
    if (m_video != nullptr)
    {
        m_video->SetAlpha(1.0f);
    }
    m_introTime = 0.0f;
    m_componentsTime = 0.0f;
    m_glintTime = kGlintStart;
    m_showComponents = true;
    m_skipLatch = false;
    m_currentText = -1;
    if (m_scene)
    {
        m_scene->StartAnimations();
    }
}

void CMainMenu::AdvanceSceneOneSecond(float dt, CMouseCursor* cursor)
{
    if (m_scene)
    {
        for (int i = 0; i < kSceneStepsPerSecond; ++i)
        {
            m_scene->Update(kSceneStepSeconds, cursor);
        }
    }
    if (qorcore::CBaseInputMouse* mouse = GetObjectMouse())
    {
        mouse->ClearStateButtons(false);
    }
    if (m_scene)
    {
        m_scene->SetClickState(0);
    }
    UpdateButtonFloat(dt);
}

void CMainMenu::SkipIntro(float dt, CMouseCursor* cursor)
{
    m_introTime = kIntroSkipTo;
    if (CGameSoundSystem* sounds = MenuSounds())
    {
        sounds->Stop(L"IntroSound", 1.0f);
        sounds->PlayLoop(L"AS_MainMenu2", 5.0f, false);
        if (!m_voiceoverName.empty())
        {
            sounds->Stop(m_voiceoverName, 0.0f);
        }
    }
    if (m_scene)
    {
        m_scene->DeleteMarkedObjects();
    }
    AdvanceSceneOneSecond(dt, cursor);
    if (m_video != nullptr)
    {
        m_video->Update(dt, cursor);
    }
}

void CMainMenu::EndIntro()
{
    UnLoad(kIntroEndUnloadFlags);
    if (m_video != nullptr)
    {
        m_video->Stop(0);
    }
    DeleteVideos();
    SetState(kStateSceneStarting);
    if (g_pGame != nullptr)
    {
        CGameSoundSystem* sounds = MenuSounds();
        if (sounds != nullptr && sounds->IsErrorInitSystem())
        {
            OpenModal(L"NoSoundWindow", L"");
        }
        CGame::PlayMainMenuMusic();
    }
}

void CMainMenu::UpdateIntro(float dt, CMouseCursor* cursor)
{
    m_introTime += dt;
    switch (m_state)
    {
    case kStateStartScreen: {
        m_componentsTime += dt;
        qorcore::CBaseInputMouse* mouse = GetObjectMouse();
        qorcore::CBaseInputKeyboard* keyboard = qorcore::CGlobalKeyboardGetInstance();
        const bool clicked = mouse != nullptr && mouse->IsButton(kMouseLeft, kInputJustPressed);
        const bool key = keyboard != nullptr && keyboard->GetCountVKeyPressed() > 0;
        if (!clicked && !key)
        {
            return;
        }
        SetState(kStateStartFading);
        m_showComponents = false;
        for (SLoaderComponent& component : m_components)
        {
            if (component.model)
            {
                component.model->UnLoad(kComponentUnloadFlags);
            }
        }
        if (m_video != nullptr)
        {
            m_skipLatch = true;
            m_introTime = 0.0f;
        }
        break;
    }
    case kStateStartFading:
        if (m_introTime > kIntroVideoStart)
        {
            SetState(kStateIntro);
            if (m_video != nullptr)
            {
                m_video->Play(0.0f);
                if (CGameSoundSystem* sounds = MenuSounds())
                {
                    if (!m_voiceoverName.empty())
                    {
                        sounds->Play(m_voiceoverName, 0.0f, true);
                    }
                    sounds->Play(L"IntroSound", 0.0f, true);
                }
            }
        }
        break;
    case kStateIntro:
    case kStateCrossFade:
        if (m_introTime < kIntroEnd)
        {
            qorcore::CBaseInputMouse* mouse = GetObjectMouse();
            const bool clicked = mouse != nullptr && mouse->IsButton(kMouseLeft, kInputJustPressed);
            if ((clicked && !m_skipLatch) || m_video == nullptr)
            {
                SkipIntro(dt, cursor);
            }
            else
            {
                m_video->Update(dt, cursor);
            }
            m_skipLatch = false;
        }
        if (m_state == kStateIntro && m_introTime > kIntroFadeStart && m_introTime < kIntroEnd)
        {
            SetState(kStateCrossFade);
            AdvanceSceneOneSecond(dt, cursor);
        }
        if (m_introTime > kIntroEnd)
        {
            EndIntro();
        }
        break;
    case kStateSceneStarting:
        SetState(kStateMenu);
        if (m_scene)
        {
            m_scene->PlayVideos();
        }
        break;
    case kStateMenu:
        m_glintTime -= kGlintSpeed * dt;
        if (m_glintTime < 0.0f)
        {
            m_glintTime = kGlintRestartBase + kGlintRestartRange * (static_cast<float>(qorcore::Rand()) / 32767.0f);
        }
        return;
    default:
        break;
    }
    UpdateCaption(dt, cursor);
}

void CMainMenu::UpdateCaption(float dt, CMouseCursor* cursor)
{
    int32_t shown = -1;
    for (size_t i = 0; i < m_videoTexts.size(); ++i)
    {
        if (m_videoTexts[i].time1 < m_introTime && m_introTime < m_videoTexts[i].time2)
        {
            shown = static_cast<int32_t>(i);
        }
    }
    if (shown != m_currentText)
    {
        m_currentText = shown;
        if (m_captionWindow)
        {
            if (shown < 0)
            {
                m_captionWindow->SetText(L"", false);
            }
            else
            {
                const SRolikText& line = m_videoTexts[static_cast<size_t>(shown)];
                m_captionWindow->SetText(line.text, line.endFlag);
            }
        }
    }
    if (m_captionWindow)
    {
        m_captionWindow->Update(dt, cursor);
    }
}

} // namespace qorgame
