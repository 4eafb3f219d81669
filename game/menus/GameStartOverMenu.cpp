#include "menus/GameStartOverMenu.h"

#include "interface/BaseWindowAnimation.h"
#include "interface/OkNoticeWindow.h"
#include "interface/ShowAnimation.h"
#include "menus/MenuInput.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"

namespace qorgame
{

namespace
{

constexpr float kStartOverDarkSpeed = 2.0f; // the fade to dark lasts half a second

// The button reported a release in the widgets' update (its state then cleared).
bool StartOverReleased(CGUIBaseObject* button)
{
    if (button == nullptr || (button->GetEvent() & kGuiMouseUp) == 0)
    {
        return false;
    }
    button->ClearState();
    return true;
}

void StartOverFocus(CGUIBaseObject* widget, bool focus)
{
    if (widget != nullptr)
    {
        widget->SetFocus(focus);
    }
}

bool StartOverFocused(CGUIBaseObject* widget)
{
    return widget != nullptr && widget->GetFocus();
}

// The slot of the part ready for a fresh start.
void StartOverResetSlot(int32_t slot)
{
    SInfoPlayer& player = GetCurrentPlayer();
    player.CurrentEpisode = slot;
    player.ResetCurrentEpisode();
    if (g_pCurrentLogic != nullptr)
    {
        g_pCurrentLogic->ResetEpisodeState();
    }
}

} // namespace

CGameStartOverMenu::CGameStartOverMenu() : CGUIForm(nullptr) {}

CGameStartOverMenu::~CGameStartOverMenu()
{
    m_screenDim.reset();
    CGUIForm::Release(0);
}

bool CGameStartOverMenu::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = CGUIForm::LoadProperty(element, root, flags);
    m_pText = GetChild(L"LText");
    m_pBYes = GetChild(L"BYes");
    m_pBNo = GetChild(L"BNo");
    m_answer = kAnswerNone;
    m_screenDim.reset();
    m_screenDim = std::make_unique<CStaticObject3D>();
    if (!m_screenDim->LoadModel(CBaseWindowAnimation::kDimModelFile, CBaseWindowAnimation::kDimModelName,
                                CBaseWindowAnimation::kDimModelFlags))
    {
        m_screenDim.reset();
    }
    SetVisible(false);
    return result;
}

bool CGameStartOverMenu::Release(int32_t mode)
{
    m_screenDim.reset();
    m_pText = nullptr;
    m_pBYes = nullptr;
    m_pBNo = nullptr;
    return CGUIForm::Release(mode);
}

void CGameStartOverMenu::SetAlphaWithDim(float alpha)
{
    if (m_screenDim)
    {
        m_screenDim->SetAlpha(CBaseWindowAnimation::kDimShare * alpha);
    }
    CGUIBaseObject::SetAlpha(alpha);
}

void CGameStartOverMenu::ShowQuestion()
{
    std::wstring text;
    if (m_part == 0)
    {
        text = WindowText(kTextGroup, L"t_start_main_game");
    }
    else if (m_part == 1)
    {
        text = WindowText(kTextGroup, L"t_start_bonus_game");
    }
    SetWindowLabelText(m_pText, text.c_str());
}

void CGameStartOverMenu::ReLoadTexts()
{
    CGUIForm::ReLoadTexts();
    ShowQuestion();
}

bool CGameStartOverMenu::Open(int32_t part)
{
    ClearState();
    if (m_screenDim)
    {
        m_screenDim->SetAlpha(0.0f);
    }
    m_part = part;
    m_answer = kAnswerNone;
    ShowQuestion();
    m_showPhase = 0.0f;
    m_showState = kShowAppearing;
    PlayWindowSound(CBaseWindowAnimation::kOpenSound);
    SetVisible(true);
    UpdateShowAnimation(0.0f);
    return true;
}

bool CGameStartOverMenu::Close(int32_t startGame)
{
    ClearState();
    m_showPhase = 0.0f;
    if (startGame == 1)
    {
        m_showState = kShowFadingToDark;
    }
    else
    {
        m_showState = kShowDisappearing;
        PlayWindowSound(CBaseWindowAnimation::kCloseSound);
    }
    UpdateShowAnimation(0.0f);
    return true;
}

void CGameStartOverMenu::Confirm()
{
    if (m_part == 0)
    {
        StartOverResetSlot(0);
        GetCurrentPlayer().ReservedFlag1 = 0;
        // The new main game goes through the difficulty choice, which opens when this window has gone.
        GetCurrentPlayer().MenuFlag = true;
        Close(0);
    }
    else if (m_part == 1)
    {
        StartOverResetSlot(1);
        Close(1);
    }
}

void CGameStartOverMenu::UpdateShowAnimation(float dt)
{
    // Scales and fades about the form's place; it never moves.
    const SShowAnimationConstants show = NoticeStandingShow();
    if (m_showState == kShowAppearing)
    {
        const SShowAnimationStep step = StepAppear(show, m_showPhase, dt);
        m_showPhase = step.phase;
        if (step.ended)
        {
            m_showState = kShowStill;
            SetRender2D(true);
        }
        SetAlphaWithDim(step.alpha);
        SetScaleX(step.scale);
        SetScaleZ(step.scale);
    }
    else if (m_showState == kShowDisappearing)
    {
        const SShowAnimationStep step = StepDisappear(show, m_showPhase, dt);
        m_showPhase = step.phase;
        if (step.ended)
        {
            m_showState = kShowStill;
            SetRender2D(true);
            SetVisible(false);
            if (g_pGame != nullptr)
            {
                if (m_answer == kAnswerYes && m_part == 0)
                {
                    g_pGame->OpenModalWindow(L"SelectDifficultyWindow", L"");
                }
                g_pGame->CloseWindow(kWindowName);
            }
            m_answer = kAnswerNone;
        }
        SetAlphaWithDim(step.alpha);
        SetScaleX(step.scale);
        SetScaleZ(step.scale);
    }
    else if (m_showState == kShowFadingToDark)
    {
        m_showPhase += kStartOverDarkSpeed * dt;
        const bool ended = m_showPhase >= 1.0f;
        if (ended)
        {
            m_showPhase = 1.0f;
            m_showState = kShowStill;
        }
        MenuDriveDarkOverlay(m_showPhase);
        if (ended)
        {
            SetRender2D(true);
            SetVisible(false);
            if (g_pGame != nullptr)
            {
                g_pGame->CloseWindow(kWindowName);
                g_pGame->PushState(G_START_GAME);
            }
            m_answer = kAnswerNone;
        }
    }
    else
    {
        m_showState = kShowStill;
    }
}

void CGameStartOverMenu::HandleGamepad(float dt, CMouseCursor* cursor)
{
    StepMenuPadRepeat(m_padRepeat, dt);
    if (MenuPadReleased(kMenuPadB))
    {
        m_answer = kAnswerNo;
        Close(0);
    }
    bool moved = false;
    if (MenuPadDirection(EMenuDirection::Left, m_padRepeat))
    {
        moved = true;
        StartOverFocus(m_pBYes, true);
        StartOverFocus(m_pBNo, false);
    }
    if (MenuPadDirection(EMenuDirection::Right, m_padRepeat))
    {
        moved = true;
        StartOverFocus(m_pBNo, true);
        StartOverFocus(m_pBYes, false);
    }
    if (moved)
    {
        MenuPadTookOver(m_padRepeat, cursor, kPadPointerHeight);
    }
    if (m_showState == kShowStill && MenuPadReleased(kMenuPadA))
    {
        if (StartOverFocused(m_pBYes))
        {
            m_answer = kAnswerYes;
            Confirm();
        }
        else if (StartOverFocused(m_pBNo))
        {
            m_answer = kAnswerNo;
            Close(0);
        }
    }
}

int32_t CGameStartOverMenu::Update(float dt, CMouseCursor* cursor)
{
    if (!GetVisible())
    {
        return 0;
    }
    if (m_showState != kShowStill)
    {
        UpdateShowAnimation(dt);
        return 0;
    }
    HandleGamepad(dt, cursor);
    CGUIBaseObject::Update(dt, cursor);
    // A gamepad answer has started the window's way out: the buttons wait.
    if (m_showState != kShowStill)
    {
        return 0;
    }
    if (StartOverReleased(m_pBYes))
    {
        m_answer = kAnswerYes;
        Confirm();
    }
    else if (StartOverReleased(m_pBNo))
    {
        m_answer = kAnswerNo;
        Close(0);
    }
    return 0;
}

bool CGameStartOverMenu::Render()
{
    if (!GetVisible())
    {
        return true;
    }
    if (m_screenDim)
    {
        m_screenDim->Render();
    }
    CGUIBaseObject::Render();
    return true;
}

} // namespace qorgame
