// Back 5's location: the boat's zones and the map tutorial.
#include "scenes/Level_e8B5.h"

#include "core/TextCase.h"
#include "objects/BaseGeometryObject.h"
#include "objects/TriangleObject3D.h"
#include "logic/LogicGlobals.h"
#include "saves/InfoPlayer.h"
#include "scene/SceneLinks.h"

namespace
{
// The hint menu's placement of the tutorial message: an arrow, no gap, fading at 2 a second, the box at the corners
// 2 and 8 of the anchor.
constexpr float kMapHintFadeSpeed = 2.0f;
constexpr int32_t kMapHintBoxH = 2;
constexpr int32_t kMapHintBoxV = 8;
} // namespace

bool CLevel_e8B5::TutorialOption()
{
    return qorgame::GetCurrentPlayer().Difficulty.Tutor;
}

bool CLevel_e8B5::IsMapHintShown()
{
    return IsHintShown() && m_sHintObject == kHintName;
}

void CLevel_e8B5::OnBackStart()
{
    InitBoat();
    m_showMapHint = GetLogicValue(L"find", kTutorialValue) == 1;
    m_tutorialOption = TutorialOption();
}

void CLevel_e8B5::InitBoat()
{
    m_boatPicks.clear();
    for (const wchar_t* name : kBoatPickNames)
    {
        if (qorgame::CTriangleObject3D* pick = GetTriangle(name))
        {
            m_boatPicks.push_back(pick);
        }
    }
    // Every start finds the zones where the scene file puts them, so the boat shifts them again.
    if (GetLogicValue(L"mouse", kBoat) != 3)
    {
        ShiftBoatPicks(1.0f);
    }
    if (auto* shadow = GetObject<qorgame::CBaseGeometryObject>(L"s_shad_kristal"))
    {
        shadow->SetRender2D(false);
    }
}

void CLevel_e8B5::ShiftBoatPicks(float sign)
{
    for (qorgame::CTriangleObject3D* pick : m_boatPicks)
    {
        pick->AddPosition3D(qorgame::Vec3f(sign * kBoatShiftX, 0.0f, sign * kBoatShiftZ));
    }
}

bool CLevel_e8B5::OnOtherAction(const std::wstring& name, int32_t mode)
{
    const std::wstring folded = qorcore::FoldCase(name);
    if (folded == kBoatTakenAction)
    {
        ShiftBoatPicks(-1.0f);
        return true;
    }
    if (folded == kDeleteHintAction)
    {
        SetLogicValue(L"find", kTutorialValue, 3);
        HideHint(kHintName);
        return true;
    }
    // While the map button is pointed at, the player's hover and click looks are refused.
    if (IsMapHintShown())
    {
        return IsPlainActionName(name);
    }
    return true;
}

void CLevel_e8B5::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (m_showMapHint)
    {
        m_showMapHint = false;
        HideHint(kHintName);
        TryShowMapHint();
        return;
    }
    // The option turned on (or off) in the options window: try again.
    const bool option = TutorialOption();
    if (option != m_tutorialOption)
    {
        HideHint(kHintName);
        TryShowMapHint();
        m_tutorialOption = option;
    }
}

void CLevel_e8B5::ForgetSceneObjects()
{
    m_boatPicks.clear();
}

bool CLevel_e8B5::TryShowMapHint()
{
    if (qorgame::DebugSkipMode != 0 || !TutorialOption())
    {
        return false;
    }
    if (GetLogicValue(L"find", kTutorialValue) != 1 || !qorgame::GetCurrentPlayer().GetCurrentEpisode().MapEnabled)
    {
        return false;
    }
    SetLogicValue(L"find", kTutorialValue, 3);
    ShowHint(kHintName);
    return true;
}

bool CLevel_e8B5::ShowHint(const std::wstring& name)
{
    const bool shown = CScenePuzzleLevel::ShowHint(name);
    CScenePanelLink* panel = GetSceneGamePanel();
    if (m_pHintMenu != nullptr && panel != nullptr && name == kHintName)
    {
        m_pHintMenu->ShowNamedMessage(kHintName, panel->GetMapButtonPosition(), true, 0.0f, kMapHintFadeSpeed,
                                      kMapHintBoxH, kMapHintBoxV);
    }
    return shown;
}

bool CLevel_e8B5::ReInitChangeFov()
{
    if (IsMapHintShown())
    {
        HideHint(kHintName);
        ShowHint(kHintName);
    }
    return true;
}
