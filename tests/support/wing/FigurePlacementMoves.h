#pragma once
// The carved figures of back 29 played as a player plays them, through either side of the scene fixture: a crooked
// figure stood up by a click on it, and a figure placed on its zone by a drag from its body or by a click on it and a
// click on the zone, each followed by frames until nothing moves. Shared by the wing's solve and the figures' tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "minigames/Level_e8B29_mg.h"
#include "support/DemoSceneFixture.h"

namespace carvedfigures
{

using Board29 = SFigurePlacementBoard;

inline const wchar_t* const kScene = L"e8back_29_mg.xml";
inline constexpr int32_t kCrypt = 1;
inline constexpr int32_t kGolem = 4;
inline constexpr int32_t kTower = 5;

// The crooked figures' hit meshes, their stand-up actions and values.
struct SStandUp
{
    int32_t figure;
    const wchar_t* pick;
    const wchar_t* action;
    const wchar_t* value;
};
inline const SStandUp kStandUps[] = {
    {Board29::kColumn, L"t_zona9", L"a_click_kolonna_b29mg", L"kolonna_clicked_b29mg"},
    {Board29::kDemon, L"t_demon1", L"a_click_demon_b29mg", L"demon_clicked_b29mg"},
    {Board29::kCastle, L"t_zamok1", L"a_click_zamok_b29mg", L"zamok_clicked_b29mg"},
};

// The placements to the win, each figure on its own zone: drags and clicks alternate, the ship leaving the column's
// zone first.
struct SPlacement
{
    int32_t figure;
    bool drag;
};
inline const SPlacement kPlacements[] = {
    {Board29::kShip, true}, {Board29::kColumn, false}, {kCrypt, true},          {Board29::kDemon, false},
    {kGolem, true},         {kTower, false},           {Board29::kCastle, true}};

inline CLevel_e8B29_mg* Figures()
{
    return dynamic_cast<CLevel_e8B29_mg*>(qortest::CDemoSceneDriver::Scene(kScene));
}

inline bool Idle()
{
    CLevel_e8B29_mg* f = Figures();
    return !f->IsMoving() && !f->IsReturning() && !f->IsStraightening() && !f->IsDragging() && !f->IsPressed();
}

inline void WaitIdle(qortest::CDemoSceneDriver& driver)
{
    ASSERT_TRUE(driver.RunUntil(40, [] { return Idle(); }));
}

// The middle of a figure's body, where it stands now.
inline qortest::CDemoSceneDriver::Point FigurePoint(qortest::CDemoSceneDriver& driver, int32_t figure)
{
    qorgame::Vec3f at = Figures()->FigurePosition(figure);
    at.z += 50.0f;
    return driver.ScenePoint(kScene, at);
}

inline qortest::CDemoSceneDriver::Point ZonePoint(qortest::CDemoSceneDriver& driver, int32_t zone)
{
    return driver.RecordPoint(kScene, L"t_zona" + std::to_wstring(zone + 1));
}

// A crooked figure clicked where it lies; frames until it stands.
inline void StandUp(qortest::CDemoSceneDriver& driver, const SStandUp& standUp)
{
    driver.Click(driver.RecordPoint(kScene, standUp.pick));
    WaitIdle(driver);
}

// A figure placed by a drag from its body onto the zone, or by a click on it and a click on the zone.
inline void Place(qortest::CDemoSceneDriver& driver, int32_t figure, int32_t zone, bool drag)
{
    if (drag)
    {
        driver.Drag(FigurePoint(driver, figure), ZonePoint(driver, zone));
    }
    else
    {
        driver.Click(FigurePoint(driver, figure));
        ASSERT_EQ(Figures()->GetSelected(), figure) << "a press released in place selects";
        driver.Click(ZonePoint(driver, zone));
    }
    WaitIdle(driver);
}

} // namespace carvedfigures
