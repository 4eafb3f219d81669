#include "interface/WinMenu.h"

#include "saves/BasePlayers.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"

namespace qorgame
{

namespace
{

// A first completion is 1; once the window has told the player it is 2.
constexpr int32_t kWinFirstCompletion = 1;
constexpr int32_t kWinCompletionSeen = 2;

void WinMenuShow(CGUIBaseObject* label, bool visible)
{
    if (label != nullptr)
    {
        label->SetVisible(visible);
    }
}

} // namespace

bool CWinMenu::Open()
{
    ClearState();
    m_showPhase = 0.0f;
    m_showState = kShowAppearing;
    SetVisible(true);
    PlayWindowSound(kOpenSound);
    // As on every window of the base, the first frame already has the small size.
    UpdateShowAnimation(0.0f);
    m_featherPush = 1;
    m_gearPower = 1.0f;
    SetAlphaWithDim(0.0f, 0.0f);

    CGUIBaseObject* text = GetChild(L"Text");
    CGUIBaseObject* text2 = GetChild(L"Text2");
    CGUIBaseObject* textSE = GetChild(L"TextSE");
    SInfoPlayer& player = GetCurrentPlayer();
    if (player.FinishState1 == kWinFirstCompletion)
    {
        player.FinishState1 = kWinCompletionSeen;
        WinMenuShow(text, false);
        WinMenuShow(text2, true);
        WinMenuShow(textSE, false);
    }
    if (player.FinishState2 == kWinFirstCompletion)
    {
        player.FinishState2 = kWinCompletionSeen;
        WinMenuShow(text, true);
        WinMenuShow(text2, false);
        WinMenuShow(textSE, false);
    }

    if (g_pGame != nullptr)
    {
        if (g_pGame->IsSettingsChanged())
        {
            g_pGame->SaveConfig();
        }
        g_pGame->SetSettingsChanged(false);
        CBasePlayers* players = GetPlayersManager();
        if (players != nullptr && !player.Name.empty())
        {
            // The raised counters are stored, so the window does not open again for the same completion.
            players->SaveCurrentPlayer(false);
        }
    }
    return true;
}

int32_t CWinMenu::Update(float dt, CMouseCursor* cursor)
{
    if (!GetVisible())
    {
        return 0;
    }
    if (UpdateWhileAnimating(dt))
    {
        return 0;
    }
    // The pad closes only beside the button: a form without "BOk" stays until code closes it.
    if (m_pBOk != nullptr)
    {
        const bool clicked = UpdateOkButton(dt, cursor);
        if (clicked || WindowPadReleased(kWindowPadBack) || WindowPadReleased(kWindowPadAccept))
        {
            OkNoticeClose();
        }
    }
    return CBaseWindowAnimation::Update(dt, cursor);
}

} // namespace qorgame
