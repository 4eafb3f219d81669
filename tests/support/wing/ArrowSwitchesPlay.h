#pragma once
// The arrow switch regions of back 36 played as a player plays them, through either side of the scene fixture: a
// region opened from its mechanism's zone in back 36, the part (taken there) used on the region's place from the
// panel, and the switches clicked at their hit meshes. Shared by the headless and the
// GL tests and by the wing's solves.

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "scenes/ArrowSwitchRegion.h"
#include "shell/GamePanel.h"
#include "support/DemoSceneFixture.h"
#include "support/WidgetScreenPoint.h"

namespace arrowswitches
{

inline const wchar_t* const kLocation = L"e8back_36.xml";

struct SRegion
{
    const wchar_t* scene;
    const wchar_t* zone;
    const wchar_t* part;
    const wchar_t* partZone;
    const wchar_t* place;
};
inline const SRegion kRegion2 = {L"e8back_36_reg_2.xml", L"e8b36r2_zone", L"e8b36detal2", L"e8b36detal2_zone",
                                 L"s_detal_e8b36r2"};
inline const SRegion kRegion4 = {L"e8back_36_reg_4.xml", L"e8b36r4_zone", L"e8b36detal4", L"e8b36detal4_zone",
                                 L"s_detal_e8b36r4"};

inline CArrowSwitchRegion* Region(const SRegion& region)
{
    return dynamic_cast<CArrowSwitchRegion*>(qortest::CDemoSceneDriver::Scene(region.scene));
}

// The region opened from its mechanism's zone; then frames until the zone's click has passed.
inline void OpenRegion(qortest::CDemoSceneDriver& driver, const SRegion& region)
{
    driver.OpenRegion(kLocation, region.zone);
    ASSERT_EQ(driver.Top(), region.scene);
    ASSERT_NE(Region(region), nullptr);
    driver.Frames(4);
}

// The part (taken in the location) from the panel's strip onto the region's place.
inline void FitPart(qortest::CDemoSceneDriver& driver, const SRegion& region)
{
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    const qorgame::Vec3f at = panel->GetItemPosition(region.part, false);
    const qortest::CDemoSceneDriver::Point strip = qortest::InterfacePlanePoint(at.x, at.z);
    driver.MoveTo(strip);
    driver.RunUntil(40, [&] { return std::fabs(panel->m_fSlideY) < 0.5f; });
    driver.Click(strip);
    EXPECT_FALSE(panel->IsHandEmpty()) << "the part in the hand";
    driver.Click(driver.RecordPoint(region.scene, region.place));
    EXPECT_TRUE(panel->IsHandEmpty()) << "the part fitted";
}

inline qortest::CDemoSceneDriver::Point SwitchOnScreen(qortest::CDemoSceneDriver& driver, const SRegion& region,
                                                       int32_t switch_)
{
    return driver.ScenePoint(region.scene, Region(region)->SwitchCentre(switch_));
}

// The switch clicked, then frames until its turn has ended.
inline void Press(qortest::CDemoSceneDriver& driver, const SRegion& region, int32_t switch_)
{
    driver.Click(SwitchOnScreen(driver, region, switch_));
    driver.RunUntil(30, [&] { return Region(region) == nullptr || !Region(region)->Board().turning; });
}

inline void PressAll(qortest::CDemoSceneDriver& driver, const SRegion& region, std::initializer_list<int32_t> presses)
{
    for (const int32_t p : presses)
    {
        Press(driver, region, p);
    }
}

inline float Degrees(float radians)
{
    return radians / SArrowSwitchesBoard::kDegree;
}

} // namespace arrowswitches
