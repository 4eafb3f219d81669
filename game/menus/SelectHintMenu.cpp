#include "menus/SelectHintMenu.h"

#include <cmath>

#include "interface/OkNoticeWindow.h"
#include "menus/MenuInput.h"
#include "play/BaseEpisod.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"

namespace qorgame
{

namespace
{

constexpr float kHintPi = 3.14159265358979f;
constexpr uint32_t kHintActionNoMatch = 0xffffffffu;
const Vec3f kHintStartOffset{4.0f, 0.0f, 584.0f};
const Vec3f kHintEndOffset{-512.0f, 0.0f, 4.0f};

} // namespace

bool CSelectHintMenu::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = CBaseWindowAnimation::LoadProperty(element, root, flags);
    m_showState = kShowStill;
    SetVisible(false);
    return result;
}

bool CSelectHintMenu::Open()
{
    ClearState();
    SetPosition3D(kHintStartOffset);
    m_showPhase = 0.0f;
    m_showState = kShowAppearing;
    UpdateShowAnimation(0.0f);
    m_featherPush = 1;
    m_gearPower = 1.0f;
    SetAlphaWithDim(0.0f, 0.0f);
    SetVisible(true);
    PlayWindowSound(kOpenSound);
    return true;
}

bool CSelectHintMenu::Close()
{
    ClearState();
    m_showPhase = 0.0f;
    m_showState = kShowDisappearing;
    m_featherPush = 0;
    m_gearPower = 0.0f;
    PlayWindowSound(kCloseSound);
    return true;
}

void CSelectHintMenu::UpdateShowAnimation(float dt)
{
    if (m_showState == kShowAppearing)
    {
        m_showPhase += 5.0f * dt;
        float t = (std::sin(m_showPhase - kHintPi / 2.0f) + 1.0f) / 2.0f;
        if (m_showPhase >= kHintPi)
        {
            m_showState = kShowStill;
            SetRender2D(true);
            m_featherPush = 0;
            t = 1.0f;
        }
        const float u = 1.0f - t;
        SetScaleX(0.2f * u + t);
        SetScaleZ(0.2f * u + t);
        SetPosition3D(Vec3f(kHintStartOffset.x * u, 0.0f, kHintStartOffset.z * u));
        SetAlphaWithDim(t, t);
    }
    else if (m_showState == kShowDisappearing)
    {
        m_showPhase += 7.0f * dt;
        float t = (std::sin(m_showPhase - kHintPi / 2.0f) + 1.0f) / 2.0f;
        if (m_showPhase >= kHintPi)
        {
            m_showState = kShowStill;
            SetRender2D(true);
            SetVisible(false);
            if (g_pGame != nullptr)
            {
                g_pGame->CloseWindow(kWindowName);
            }
            t = 1.0f;
        }
        const float u = 1.0f - t;
        SetScaleX(0.2f * t + u);
        SetScaleZ(0.2f * t + u);
        SetPosition3D(Vec3f(kHintEndOffset.x * t, 0.0f, kHintEndOffset.z * t));
        SetAlphaWithDim(u, u);
    }
    else
    {
        m_showState = kShowStill;
    }
}

void CSelectHintMenu::HandleGamepad(float, CMouseCursor* cursor)
{
    // No repeat delay here: a held stick counts in every frame. The form names no focusable answer, so the pad
    // only takes control and moves the pointer out of the way.
    const bool up = MenuPadDirection(EMenuDirection::Up, 0.0f);
    const bool down = !up && MenuPadDirection(EMenuDirection::Down, 0.0f);
    if (up || down)
    {
        float repeat = 0.0f;
        MenuPadTookOver(repeat, cursor, kPadPointerHeight);
    }
}

void CSelectHintMenu::SelectHintMode(bool casual)
{
    GetCurrentPlayer().Difficulty.Tutor = casual;
    Close();
    if (g_pCurrentLogic == nullptr || !g_pCurrentLogic->m_pGamePanel)
    {
        return;
    }
    CLogicGamePanelLink& panel = *g_pCurrentLogic->m_pGamePanel;
    panel.ApplyDifficulty();
    if (CBaseEpisod* episode = panel.GetEpisod())
    {
        episode->RunAction(kDropTriggerAction, 0, nullptr, kHintActionNoMatch, nullptr);
        episode->RunAction(kReloadHintsAction, 0, nullptr, kHintActionNoMatch, nullptr);
    }
}

int32_t CSelectHintMenu::Update(float dt, CMouseCursor* cursor)
{
    if (!GetVisible())
    {
        return 0;
    }
    if (m_showState != kShowStill)
    {
        UpdateShowAnimation(dt);
        CBaseWindowAnimation::Update(dt, nullptr);
        return 0;
    }
    if (g_pGame != nullptr && g_pGame->IsSkipMode())
    {
        // The skip mode never waits for input: the expert answer at once.
        SelectHintMode(false);
        return 0;
    }
    const int32_t result = CBaseWindowAnimation::Update(dt, cursor);
    HandleGamepad(dt, cursor);
    return result;
}

} // namespace qorgame
