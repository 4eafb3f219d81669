#include "menus/PlayMenu.h"

#include "input/InputMouseWinClassic.h"
#include "interface/OkNoticeWindow.h"
#include "interface/ShowAnimation.h"
#include "menus/MenuInput.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"

namespace qorgame
{

namespace
{

constexpr uint8_t kPlayMenuUnlockKey = 85; // U
constexpr float kPlayMenuDarkSpeed = 2.0f;  // the fade to dark lasts half a second
constexpr int32_t kPlayMenuMainGameSlot = 0;
constexpr int32_t kPlayMenuBonusSlot = 1;
constexpr int32_t kPlayMenuMainRunSlot = 3;
constexpr int32_t kPlayMenuBonusRunSlot = 4;

void PlayMenuShow(CGUIBaseObject* widget, bool visible)
{
    if (widget != nullptr)
    {
        widget->SetVisible(visible);
    }
}

void PlayMenuEnable(CGUIBaseObject* widget, bool enable)
{
    if (widget != nullptr)
    {
        widget->SetEnable(enable);
    }
}

void PlayMenuFocus(CGUIBaseObject* widget, bool focus)
{
    if (widget != nullptr)
    {
        widget->SetFocus(focus);
    }
}

bool PlayMenuFocused(CGUIBaseObject* widget)
{
    return widget != nullptr && widget->GetFocus();
}

bool PlayMenuEnabled(CGUIBaseObject* widget)
{
    return widget != nullptr && widget->GetEnable();
}

// The button takes the cursor; true when it was released on this frame (its state then cleared).
bool PlayMenuReleased(CGUIBaseObject* button, float dt, CMouseCursor* cursor)
{
    if (button == nullptr)
    {
        return false;
    }
    button->Update(dt, cursor);
    if ((button->GetEvent() & kGuiMouseUp) == 0)
    {
        return false;
    }
    button->ClearState();
    return true;
}

// The button reported a release in the widgets' last update (its state then cleared).
bool PlayMenuPolledRelease(CGUIBaseObject* button)
{
    if (button == nullptr || (button->GetEvent() & kGuiMouseUp) == 0)
    {
        return false;
    }
    button->ClearState();
    return true;
}

// A slot holds a game when both of its names are set.
bool PlayMenuSlotHoldsGame(size_t slot)
{
    const SEpisodeSaveInfo& record = GetCurrentPlayer().Episodes[slot];
    return !record.StepName.empty() && !record.EpisodeName.empty();
}

SShowAnimationConstants PlayMenuFadeOnly()
{
    SShowAnimationConstants show;
    show.moves = false;
    return show;
}

} // namespace

bool CPlayMenu::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = CBaseWindowAnimation::LoadProperty(element, root, flags);
    m_pBGame = GetChild(L"BGame");
    m_pBBonus = GetChild(L"BBonus");
    m_pBGameCollection = GetChild(L"BGameCollection");
    m_pBBonusCollection = GetChild(L"BBonusCollection");
    m_pBClose = GetChild(L"BClose");
    m_pBStartNewSE = GetChild(L"BStartNewSE");
    m_pBStartNewCE = GetChild(L"BStartNewCE");
    m_pBonusImage = GetChild(L"BonusImage");
    m_pTextBonus = GetChild(L"TextBonus");
    m_pTextBonusDis = GetChild(L"TextBonus_dis");
    SetVisible(false);
    return result;
}

bool CPlayMenu::Release(int32_t mode)
{
    m_pBGame = nullptr;
    m_pBBonus = nullptr;
    m_pBGameCollection = nullptr;
    m_pBBonusCollection = nullptr;
    m_pBClose = nullptr;
    m_pBStartNewSE = nullptr;
    m_pBStartNewCE = nullptr;
    m_pBonusImage = nullptr;
    m_pTextBonus = nullptr;
    m_pTextBonusDis = nullptr;
    return CBaseWindowAnimation::Release(mode);
}

void CPlayMenu::SetVisible(bool visible)
{
    CBaseObject::SetVisible(visible);
}

bool CPlayMenu::Render()
{
    CBaseWindowAnimation::Render();
    return true;
}

bool CPlayMenu::Open(bool fromExtras)
{
    SetVisible(true);
    ClearState();
    m_showPhase = 0.0f;
    m_showState = kShowAppearing;
    PlayWindowSound(kOpenSound);
    m_fromExtras = fromExtras;

    const SInfoPlayer& player = GetCurrentPlayer();
    const bool bonusOpen = player.PartFinished;
    if (!fromExtras)
    {
        PlayMenuShow(m_pBBonusCollection, false);
        PlayMenuShow(m_pBGameCollection, false);
        PlayMenuShow(m_pBStartNewCE, true);
        PlayMenuShow(m_pBStartNewSE, true);
        PlayMenuShow(m_pBBonus, true);
        PlayMenuShow(m_pBGame, true);
        PlayMenuEnable(m_pBBonus, bonusOpen);
        PlayMenuShow(m_pBonusImage, bonusOpen);
    }
    else
    {
        // The bonus part's run opens once the bonus part has been completed.
        const bool bonusRunOpen = player.FinishState2 >= 1;
        PlayMenuShow(m_pBBonusCollection, true);
        PlayMenuShow(m_pBGameCollection, true);
        PlayMenuShow(m_pBStartNewCE, false);
        PlayMenuShow(m_pBStartNewSE, false);
        PlayMenuShow(m_pBBonus, false);
        PlayMenuShow(m_pBGame, false);
        PlayMenuEnable(m_pBBonusCollection, bonusRunOpen);
        PlayMenuShow(m_pBonusImage, bonusRunOpen);
    }
    PlayMenuShow(m_pTextBonus, bonusOpen);
    PlayMenuShow(m_pTextBonusDis, !bonusOpen);
    if (!bonusOpen && m_pTextBonusDis != nullptr)
    {
        m_pTextBonusDis->SetAlpha(kDimmedCaptionShare);
    }
    PlayMenuEnable(m_pBStartNewSE, PlayMenuSlotHoldsGame(kPlayMenuMainGameSlot));
    PlayMenuEnable(m_pBStartNewCE, PlayMenuSlotHoldsGame(kPlayMenuBonusSlot));

    UpdateShowAnimation(0.0f);
    m_featherPush = 1;
    m_gearPower = 1.0f;
    SetAlphaWithDim(0.0f, 0.0f);
    return true;
}

bool CPlayMenu::Close(int32_t mode)
{
    m_closeMode = mode;
    ClearState();
    m_showPhase = 0.0f;
    if (mode == kCloseEnterGame || mode == kCloseToMainMenu)
    {
        m_showState = kShowFadingToDark;
    }
    else
    {
        m_showState = kShowDisappearing;
        PlayWindowSound(kCloseSound);
        m_gearPower = 0.0f;
    }
    m_featherPush = 0;
    UpdateShowAnimation(0.0f);
    return true;
}

void CPlayMenu::UpdateShowAnimation(float dt)
{
    // Still and fading to dark keep the window whole.
    float alpha = 1.0f;
    if (m_showState == kShowAppearing)
    {
        const SShowAnimationStep step = StepAppear(PlayMenuFadeOnly(), m_showPhase, dt);
        m_showPhase = step.phase;
        alpha = step.alpha;
        if (step.ended)
        {
            m_showState = kShowStill;
            SetRender2D(true);
            m_featherPush = 0;
            alpha = 1.0f;
        }
        SetAlphaWithDim(alpha, alpha);
    }
    else if (m_showState == kShowDisappearing)
    {
        const SShowAnimationStep step = StepDisappear(PlayMenuFadeOnly(), m_showPhase, dt);
        m_showPhase = step.phase;
        alpha = step.alpha;
        if (step.ended)
        {
            m_showState = kShowStill;
            SetVisible(false);
            if (g_pGame != nullptr)
            {
                g_pGame->CloseWindow(kWindowName);
            }
            alpha = 0.0f;
        }
        SetAlphaWithDim(alpha, alpha);
    }
    else if (m_showState == kShowFadingToDark)
    {
        m_showPhase += kPlayMenuDarkSpeed * dt;
        const bool ended = m_showPhase >= 1.0f;
        if (ended)
        {
            m_showPhase = 1.0f;
            m_showState = kShowStill;
        }
        MenuDriveDarkOverlay(m_showPhase);
        if (ended && g_pGame != nullptr)
        {
            if (m_closeMode == kCloseEnterGame)
            {
                g_pGame->PushState(G_START_GAME);
            }
            else if (m_closeMode == kCloseToMainMenu &&
                     (g_pGame->GetState() == G_MAIN_MENU || g_pGame->GetState() == G_GAME_PROCESS))
            {
                g_pGame->PushState(G_BACK_TO_MENU);
            }
            g_pGame->CloseWindow(kWindowName);
        }
    }
    else
    {
        m_showState = kShowStill;
    }
    if (m_pTextBonusDis != nullptr)
    {
        m_pTextBonusDis->SetAlpha(kDimmedCaptionShare * alpha);
    }
}

void CPlayMenu::ChooseMainGame()
{
    SInfoPlayer& player = GetCurrentPlayer();
    player.CurrentEpisode = kPlayMenuMainGameSlot;
    if (player.MenuFlag)
    {
        // A new game chooses its difficulty first; the difficulty choice enters the game and closes this window.
        if (g_pGame != nullptr)
        {
            g_pGame->OpenModalWindow(L"SelectDifficultyWindow", L"");
        }
        return;
    }
    Close(kCloseEnterGame);
}

void CPlayMenu::ChooseBonus()
{
    GetCurrentPlayer().CurrentEpisode = kPlayMenuBonusSlot;
    Close(kCloseEnterGame);
}

void CPlayMenu::ChooseCollectionRun(int32_t slot)
{
    SInfoPlayer& player = GetCurrentPlayer();
    player.CurrentEpisode = slot;
    player.Episodes[static_cast<size_t>(slot)].StepName = L"Step_002";
    player.TempEpisodeName = L"BonusPart";
    Close(kCloseEnterGame);
}

bool CPlayMenu::CollectionButtonsShown()
{
    return m_pBGameCollection != nullptr && m_pBBonusCollection != nullptr && m_pBGameCollection->GetVisible();
}

void CPlayMenu::FocusNormal(CGUIBaseObject* focused)
{
    for (CGUIBaseObject* button : {m_pBGame, m_pBBonus, m_pBStartNewSE, m_pBStartNewCE})
    {
        PlayMenuFocus(button, button == focused);
    }
}

void CPlayMenu::HandleGamepad(float dt, CMouseCursor* cursor)
{
    StepMenuPadRepeat(m_padRepeat, dt);
    bool moved = false;
    if (MenuPadDirection(EMenuDirection::Left, m_padRepeat))
    {
        moved = true;
        if (CollectionButtonsShown())
        {
            PlayMenuFocus(m_pBGameCollection, true);
            PlayMenuFocus(m_pBBonusCollection, false);
        }
        else if (PlayMenuFocused(m_pBBonus))
        {
            FocusNormal(m_pBGame);
        }
        else if (PlayMenuFocused(m_pBStartNewCE))
        {
            FocusNormal(m_pBStartNewSE);
        }
    }
    if (PlayMenuEnabled(m_pBBonus) && MenuPadDirection(EMenuDirection::Right, m_padRepeat))
    {
        moved = true;
        if (CollectionButtonsShown())
        {
            PlayMenuFocus(m_pBBonusCollection, true);
            PlayMenuFocus(m_pBGameCollection, false);
        }
        else if (PlayMenuFocused(m_pBGame))
        {
            FocusNormal(m_pBBonus);
        }
        else if (PlayMenuFocused(m_pBStartNewSE))
        {
            FocusNormal(m_pBStartNewCE);
        }
    }
    if (MenuPadDirection(EMenuDirection::Down, m_padRepeat))
    {
        moved = true;
        if (PlayMenuFocused(m_pBBonus) && PlayMenuEnabled(m_pBStartNewCE))
        {
            FocusNormal(m_pBStartNewCE);
        }
        else if (PlayMenuFocused(m_pBGame))
        {
            if (PlayMenuEnabled(m_pBStartNewSE))
            {
                FocusNormal(m_pBStartNewSE);
            }
            else if (PlayMenuEnabled(m_pBStartNewCE))
            {
                FocusNormal(m_pBStartNewCE);
            }
        }
    }
    if (MenuPadDirection(EMenuDirection::Up, m_padRepeat))
    {
        moved = true;
        FocusNormal(PlayMenuFocused(m_pBStartNewCE) ? m_pBBonus : m_pBGame);
    }
    if (moved)
    {
        if (!PlayMenuFocused(m_pBGame) && !PlayMenuFocused(m_pBBonus) && !PlayMenuFocused(m_pBStartNewSE) &&
            !PlayMenuFocused(m_pBStartNewCE))
        {
            PlayMenuFocus(m_pBGame, true);
        }
        MenuPadTookOver(m_padRepeat, cursor, kPadPointerHeight);
    }

    if (MenuPadReleased(kMenuPadA))
    {
        if (m_fromExtras)
        {
            if (PlayMenuFocused(m_pBGameCollection))
            {
                ChooseCollectionRun(kPlayMenuMainRunSlot);
            }
            else if (PlayMenuFocused(m_pBBonusCollection))
            {
                ChooseCollectionRun(kPlayMenuBonusRunSlot);
            }
        }
        else if (PlayMenuFocused(m_pBGame))
        {
            ChooseMainGame();
        }
        else if (PlayMenuFocused(m_pBBonus))
        {
            ChooseBonus();
        }
        else if (PlayMenuFocused(m_pBClose))
        {
            Close(kCloseOnly);
        }
        else if (PlayMenuFocused(m_pBStartNewSE))
        {
            m_pBStartNewSE->MouseUp(m_pBStartNewSE, cursor);
        }
        else if (PlayMenuFocused(m_pBStartNewCE))
        {
            m_pBStartNewCE->MouseUp(m_pBStartNewCE, cursor);
        }
    }
    if (!MenuPadHasInterfaceControl())
    {
        for (CGUIBaseObject* button : {m_pBGame, m_pBBonus, m_pBStartNewSE, m_pBStartNewCE})
        {
            PlayMenuFocus(button, false);
        }
    }
}

int32_t CPlayMenu::Update(float dt, CMouseCursor* cursor)
{
    if (!GetVisible())
    {
        return 0;
    }
    if (MenuCheatOn() && MenuKeyPressed(kPlayMenuUnlockKey))
    {
        GetCurrentPlayer().PartFinished = true;
        Open(false);
    }
    if (m_showState != kShowStill)
    {
        UpdateShowAnimation(dt);
        CBaseWindowAnimation::Update(dt, nullptr);
        return 0;
    }

    CGUIBaseObject* gameHighlight = GetChild(L"Game_sel");
    CGUIBaseObject* bonusHighlight = GetChild(L"Bonus_sel");
    for (CGUIBaseObject* highlight : {gameHighlight, bonusHighlight})
    {
        if (highlight != nullptr)
        {
            highlight->SetRender2D(false);
            highlight->SetVisible(false);
            highlight->SetAlpha(kHighlightAlpha);
        }
    }

    qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
    if (mouse != nullptr)
    {
        mouse->SetRadiusTouchPick(0.0f, true);
    }
    HandleGamepad(dt, cursor);

    // A choice made by the gamepad has started the window's way out: the buttons wait.
    if (m_showState == kShowStill)
    {
        if (m_fromExtras)
        {
            if (PlayMenuReleased(m_pBGameCollection, dt, cursor))
            {
                ChooseCollectionRun(kPlayMenuMainRunSlot);
            }
            else if (PlayMenuReleased(m_pBBonusCollection, dt, cursor))
            {
                ChooseCollectionRun(kPlayMenuBonusRunSlot);
            }
        }
        else
        {
            const bool touch = mouse != nullptr && mouse->IsActiveTouch();
            const bool gameReleased = PlayMenuReleased(m_pBGame, dt, cursor);
            if (m_pBGame != nullptr && m_pBGame->GetActive() && !touch)
            {
                PlayMenuShow(gameHighlight, true);
            }
            if (gameReleased)
            {
                ChooseMainGame();
            }
            else
            {
                const bool bonusReleased = PlayMenuReleased(m_pBBonus, dt, cursor);
                if (m_pBBonus != nullptr && m_pBBonus->GetActive() && !touch)
                {
                    PlayMenuShow(bonusHighlight, true);
                }
                if (bonusReleased)
                {
                    ChooseBonus();
                }
            }
        }
    }
    if (m_showState == kShowStill && PlayMenuPolledRelease(m_pBClose))
    {
        Close(kCloseOnly);
    }
    const int32_t result = CBaseWindowAnimation::Update(dt, cursor);
    if (mouse != nullptr)
    {
        mouse->PopRadiusTouchPick();
    }
    return result;
}

} // namespace qorgame
