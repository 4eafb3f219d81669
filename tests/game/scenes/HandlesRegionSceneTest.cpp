// Region 5 of back 37 played headless through the wing's door in slot 47 (tests/support/DemoSceneFixture.h): the two
// handles stand still and the third is missing until the loose handle, taken in the location and carried from the
// panel's strip, is fitted on the empty axle; then all three spin a fixed angle a frame (200 frames a turn, the
// fitted one the other way), the door is marked, and a new start of the region stands them still again. Nothing may
// log an error.

#include <gtest/gtest.h>

#include <cmath>

#include "objects/StaticObject3D.h"
#include "scenes/Level_e8B37_reg_5.h"
#include "shell/GamePanel.h"
#include "support/DemoClassTest.h"

namespace
{

const wchar_t* const kHandlesLocation = L"e8back_37.xml";
const wchar_t* const kHandlesZone = L"b37_reg5_zone";
const wchar_t* const kLooseHandle = L"e8b37krutilka";

class HandlesRegionSceneTest : public qortest::DemoClassTest<CLevel_e8B37_reg_5>
{
protected:
    CLevel_e8B37_reg_5* Handles() { return Level(); }
    // The handle's turn about Y, read back from its model's direction (the sign is the direction's, not the turn's).
    static float HandleAngle(const CLevel_e8B37_reg_5::SHandle& handle)
    {
        const qorgame::Vec3f dir = handle.model->GetDirection3D();
        return std::atan2(dir.x, dir.z);
    }
};

} // namespace

TEST_F(HandlesRegionSceneTest, TheFittedHandleSetsAllThreeSpinning)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    OpenDoor(kHandlesLocation);
    ASSERT_FALSE(HasFatalFailure());

    // Before the loose handle: two handles stand still and the third is not there.
    ASSERT_EQ(OpenRegion(kHandlesLocation, kHandlesZone), SceneFile());
    CLevel_e8B37_reg_5* handles = Handles();
    ASSERT_NE(handles, nullptr);
    ASSERT_EQ(handles->GetHandles().size(), 3u);
    for (const CLevel_e8B37_reg_5::SHandle& handle : handles->GetHandles())
    {
        ASSERT_NE(handle.model, nullptr);
    }
    const float still = HandleAngle(handles->GetHandles()[0]);
    Frames(10);
    EXPECT_FALSE(handles->IsSpinning());
    EXPECT_FLOAT_EQ(HandleAngle(handles->GetHandles()[0]), still);
    CloseRegion();
    ASSERT_FALSE(HasFatalFailure());

    // The loose handle taken, carried from the strip and fitted on the empty axle.
    Frames(CDemoSceneDriver::kClickGap);
    Click(RecordPoint(kHandlesLocation, L"e8b37krutilka_zone"));
    EXPECT_EQ(qorgame::GetCurrentPlayer().GetPredmetCount(kLooseHandle), 1) << "in the inventory";
    ASSERT_EQ(OpenRegion(kHandlesLocation, kHandlesZone), SceneFile());
    handles = Handles();
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    // The wing's show: the handle from the panel's strip into the hand, then onto the empty axle.
    Solve(
        [&](size_t i)
        {
            if (i == 0)
            {
                EXPECT_LT(std::fabs(panel->m_fSlideY), 0.5f) << "the panel slid up";
                EXPECT_FALSE(panel->IsHandEmpty()) << "the handle in the hand";
            }
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(panel->IsHandEmpty());
    EXPECT_EQ(qorgame::GetCurrentPlayer().GetPredmetCount(kLooseHandle), 0) << "fitted, it leaves the inventory";
    EXPECT_TRUE(handles->IsSpinning());
    EXPECT_TRUE(DoorMarked()) << "the spinning marks the door";
    EXPECT_TRUE(Done());

    // A fixed angle a frame, whatever the frame's length: 50 frames are a quarter turn, the fitted handle turning
    // the other way.
    const float first = HandleAngle(handles->GetHandles()[0]);
    const float third = HandleAngle(handles->GetHandles()[2]);
    for (int i = 0; i < 25; ++i)
    {
        Frame(0.01f);
        Frame(0.1f);
    }
    const float quarter = 50 * CLevel_e8B37_reg_5::kTurnPerFrame;
    const float turnedFirst = std::remainder(HandleAngle(handles->GetHandles()[0]) - first, 6.2831853f);
    const float turnedThird = std::remainder(HandleAngle(handles->GetHandles()[2]) - third, 6.2831853f);
    EXPECT_NEAR(std::fabs(turnedFirst), quarter, 1e-3f);
    EXPECT_NEAR(turnedThird, -turnedFirst, 1e-3f) << "the fitted handle turns the other way";

    // A new start stands them still again (nothing of the spin is saved).
    CloseRegion();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(OpenRegion(kHandlesLocation, kHandlesZone), SceneFile());
    EXPECT_FALSE(Handles()->IsSpinning());
    ExpectNoErrors();
}
