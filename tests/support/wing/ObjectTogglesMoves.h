#pragma once
// The object toggles of back 8's hidden-object region 1, the moves a player makes: the picture's piece carried from
// the panel's strip into its gap, and a click on an object's triangle. Shared by the wing's row and the region's
// tests.

#include <gtest/gtest.h>

#include <cmath>

#include "scenes/Level_e8B8_hog_reg_1.h"
#include "shell/GamePanel.h"
#include "support/DemoSceneFixture.h"
#include "support/WidgetScreenPoint.h"

namespace objecttoggles
{

inline const wchar_t* const kLocation = L"e8back_8_hog.xml";
inline const wchar_t* const kRegion = L"e8back_8_hog_reg_1.xml";
inline const wchar_t* const kPiece = L"e8h8chastkartini";
inline constexpr size_t kJug = 7;
inline constexpr size_t kHat = 9;
inline constexpr size_t kBroom = 11;

inline CLevel_e8B8_hog_reg_1* Toggles()
{
    return dynamic_cast<CLevel_e8B8_hog_reg_1*>(qortest::CDemoSceneDriver::Scene(kRegion));
}

// The piece taken from the panel's strip into the hand: the pointer rests on its entry until the strip has slid up,
// then a click there.
inline void TakePiece(qortest::CDemoSceneDriver& driver)
{
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    const qorgame::Vec3f at = panel->GetItemPosition(kPiece, false);
    const qortest::CDemoSceneDriver::Point strip = qortest::InterfacePlanePoint(at.x, at.z);
    driver.MoveTo(strip);
    // Up is the panel's bottom offset (none on a full-height view).
    EXPECT_TRUE(driver.RunUntil(40, [&] { return std::fabs(panel->m_fSlideY + panel->GetPanelBottomOffset()) < 0.5f; }))
        << "the panel slides up";
    driver.Click(strip);
    ASSERT_FALSE(panel->IsHandEmpty()) << "the piece in the hand";
}

// The piece in the hand clicked into the picture's gap.
inline void PlacePiece(qortest::CDemoSceneDriver& driver)
{
    driver.Click(driver.RecordPoint(kRegion, L"e8h8chastkartini_place"));
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsHandEmpty());
}

// The piece carried from the panel's strip to the picture's gap.
inline void FitPiece(qortest::CDemoSceneDriver& driver)
{
    TakePiece(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    PlacePiece(driver);
}

// A click on object `item`'s triangle, then frames until any fade it started has ended.
inline void ClickObject(qortest::CDemoSceneDriver& driver, size_t item)
{
    driver.Click(driver.RecordPoint(kRegion, SObjectToggles::kTable[item].triangle));
    driver.RunUntil(30, [] { return !Toggles()->Toggles().fading; });
}

} // namespace objecttoggles
