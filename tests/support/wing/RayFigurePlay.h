#pragma once
// The ray figure of back 11 played as a player plays it, through either side of the scene fixture: the wing's door
// into back 11, the board's zone that opens the region, and clicks at the centres where they are drawn. Shared by
// the headless and the GL tests and by the wing's solve.

#include <cstdint>
#include <initializer_list>

#include "scenes/Level_e8B11_reg_2.h"
#include "support/DemoSceneFixture.h"

namespace rayfigure
{

inline const wchar_t* const kLocation = L"e8back_11.xml";
inline const wchar_t* const kRegion = L"e8back_11_reg_2.xml";
inline const wchar_t* const kActive = L"active_e8b11r2_mg";
inline const wchar_t* const kZone = L"e8b11r2_zone";
inline const wchar_t* const kWin = L"pre_win_e8b11r2_mg";
inline const wchar_t* const kClickSound = L"b11_reg2_vydelyaem";
// The solution figure in the order it is stored.
inline constexpr int32_t kSolution[] = {1, 2, 4, 1, 0, 4, 8, 5, 4, 3, 6, 4};

inline CLevel_e8B11_reg_2* Figure()
{
    return dynamic_cast<CLevel_e8B11_reg_2*>(qortest::CDemoSceneDriver::Scene(kRegion));
}

// The wing entered, back 11's door opened and its board clicked: the region open (fatal failures when not).
inline void Open(qortest::CDemoSceneDriver& driver)
{
    driver.EnterWing();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.OpenDoor(kLocation);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.OpenRegion(kLocation, kZone);
    ASSERT_EQ(driver.Top(), kRegion);
    ASSERT_NE(Figure(), nullptr);
    // The zone's click has passed and the chips have faded in.
    driver.Frames(8);
}

inline qortest::CDemoSceneDriver::Point CentreOnScreen(qortest::CDemoSceneDriver& driver, int32_t centre)
{
    CLevel_e8B11_reg_2* figure = Figure();
    if (figure == nullptr || static_cast<size_t>(centre) >= figure->Centres().size())
    {
        ADD_FAILURE() << "no centre " << centre << " in the region";
        return {0, 0};
    }
    return driver.ScenePoint(kRegion, figure->Centres()[static_cast<size_t>(centre)]);
}

// The centre clicked, then frames until its rays have grown.
inline void ClickCentre(qortest::CDemoSceneDriver& driver, int32_t centre)
{
    driver.Click(CentreOnScreen(driver, centre));
    driver.RunUntil(40, [] { return Figure() == nullptr || !Figure()->Path().Growing(); });
}

inline void ClickCentres(qortest::CDemoSceneDriver& driver, std::initializer_list<int32_t> centres)
{
    for (const int32_t centre : centres)
    {
        ClickCentre(driver, centre);
    }
}

} // namespace rayfigure
