// The mini-game base: gating value, tap-move fit, replay identifier and achievements.
#include "minigames/MiniGameLevel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/AppGlobals.h"
#include "core/TextCase.h"
#include "saves/InfoPlayer.h"
#include "scene/SceneLinks.h"

CMiniGameLevel::CMiniGameLevel(const SMiniGameRow& row, const SMiniGameFit& fit) : m_Row(row), m_Fit(fit) {}

int32_t CMiniGameLevel::GetGatingValue() const
{
    if (m_Row.gatingValue.empty())
    {
        return 0;
    }
    return GetLogicValue(L"find", std::wstring(m_Row.gatingValue));
}

bool CMiniGameLevel::IsPlayOpen() const
{
    switch (m_Row.gating)
    {
        case EMiniGameGating::EveryFrame:
            return GetGatingValue() == 1;
        case EMiniGameGating::NotSolved:
            return GetGatingValue() != 3;
        case EMiniGameGating::OnStart:
            return m_bOpenAtStart;
        case EMiniGameGating::None:
            break;
    }
    return true;
}

bool CMiniGameLevel::OnAction(const std::wstring& name, int32_t mode)
{
    if (mode != 1 && m_Row.gating == EMiniGameGating::OnStart && qorcore::FoldCase(name) == L"a_back_start")
    {
        m_bOpenAtStart = GetGatingValue() == 1;
    }
    return CScenePuzzleLevel::OnAction(name, mode);
}

void CMiniGameLevel::FitForTapMove()
{
    CScenePanelLink* panel = GetSceneGamePanel();
    if (panel == nullptr || !panel->IsTapMoveOn())
    {
        return;
    }
    m_bScrollLock = 1;
    SetVerticalScroll(m_Fit.position, m_Fit.immediate);
    if (FovY < m_Fit.threshold)
    {
        FitToScreenHeight(m_Fit.height, true);
    }
}

bool CMiniGameLevel::AddReplayId()
{
    if (m_Row.replayId.empty())
    {
        return false;
    }
    std::vector<std::wstring>& played = qorgame::GetCurrentPlayer().PlayedMiniGames;
    const std::wstring id(m_Row.replayId);
    if (std::find(played.begin(), played.end(), id) != played.end())
    {
        return false;
    }
    played.push_back(id);
    return true;
}

void CMiniGameLevel::AddAchievement(int32_t id)
{
    CSceneLogicLink* logic = GetSceneLogicLink();
    CSceneGameLink* game = logic != nullptr ? logic->GetGame() : nullptr;
    if (game != nullptr)
    {
        game->AddAchievement(id);
    }
}

bool CMiniGameLevel::UpdateZoomInput(float seconds, qorgame::CMouseCursor* cursor)
{
    if (m_bScrollLock != 0)
    {
        return false;
    }
    return CScenePuzzleLevel::UpdateZoomInput(seconds, cursor);
}

bool CMiniGameLevel::RunWinAction()
{
    return RunWin(std::wstring(m_Row.winAction));
}

float CMiniGameLevel::NextTurnAngle(float angle, float step)
{
    constexpr float kFullTurn = 6.28318531f;
    const float next = angle + step;
    return next >= kFullTurn - 1e-4f ? std::max(next - kFullTurn, 0.0f) : next;
}
