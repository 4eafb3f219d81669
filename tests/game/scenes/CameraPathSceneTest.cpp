// Back 21 played headless through the wing's door in slot 53: the start reads the seventy points of the flight's
// path; the spyglass blocks input and starts the flight, which marks the door; the zoom holds at 1.65 in the middle
// of the flight; the flight ends with the identity camera matrix and the input block released at once, long before
// the spyglass's pause would have ended it; back in the wing the door stays marked across a save and resume. Nothing
// may log an error.

#include <gtest/gtest.h>

#include "scenes/Level_e8B21.h"
#include "support/DemoClassTest.h"

namespace
{

// The scene's delayed-action event: the spyglass's pause, during which clicks are not taken.
constexpr int32_t kPauseEvent = 3;

class CameraPathSceneTest : public qortest::DemoClassTest<CLevel_e8B21>
{
protected:
    CLevel_e8B21* Valley() { return Level(); }
};

} // namespace

TEST_F(CameraPathSceneTest, TheSpyglassFliesThePathAndReleasesInputAtTheEnd)
{
    OpenClass([&] { EXPECT_FALSE(DoorMarked()); });
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B21* valley = Valley();
    ASSERT_NE(valley, nullptr);
    ASSERT_EQ(valley->GetFlight().GetPath().size(), 70u);
    EXPECT_FLOAT_EQ(valley->GetFlight().GetPathEnd(), 69.0f);
    EXPECT_FALSE(valley->GetFlight().IsRunning());

    // The wing's scripted show: the spyglass (step 0), then a step a frame until the flight ends.
    const qorgame::Mat4f& camera = valley->GetCameraMatrix();
    bool middleChecked = false;
    float flown = 0.0f;
    Solve(
        [&](size_t step)
        {
            if (step == 0)
            {
                ASSERT_TRUE(valley->GetFlight().IsRunning()) << "the spyglass starts the flight";
                EXPECT_EQ(valley->GetCurrentEvent(), kPauseEvent) << "input is blocked while the camera flies";
                EXPECT_TRUE(ActionRan(SceneFile(), CLevel_e8B21::kStartAction));
                return;
            }
            flown += kFrameSeconds;
            // In the middle (point 34 or so) the zoom holds at 1.65 and the view follows the point.
            if (!middleChecked && valley->GetFlight().GetPathPosition() >= 34.0f)
            {
                middleChecked = true;
                EXPECT_FLOAT_EQ(camera.m[0][0], 1.65f);
                EXPECT_FLOAT_EQ(camera.m[2][2], 1.65f);
                EXPECT_FLOAT_EQ(camera.m[3][0], -0.9f * valley->GetFlight().GetX());
                EXPECT_FLOAT_EQ(camera.m[3][2], -0.73f * valley->GetFlight().GetZ());
                EXPECT_NE(camera.m[3][0], 0.0f);
                EXPECT_FLOAT_EQ(valley->m_matWorld.m[0][0], 1.65f) << "the world matrix takes the camera matrix";
                EXPECT_EQ(valley->GetCurrentEvent(), kPauseEvent);
                flown = 0.0f;
            }
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(middleChecked);
    EXPECT_TRUE(Done());

    // The flight ends about 5.56 s after the click (the zoom back from point 62.5 of 69): identity, input free.
    EXPECT_FALSE(valley->GetFlight().IsRunning());
    EXPECT_LT(flown, 6.0f);
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            EXPECT_EQ(camera.m[i][j], i == j ? 1.0f : 0.0f) << i << ", " << j;
        }
    }
    EXPECT_FLOAT_EQ(valley->m_matWorld.m[3][0], 0.0f);
    Frames(1);
    EXPECT_NE(valley->GetCurrentEvent(), kPauseEvent) << "the end releases the input block at once";

    // The way back works at once, and the door is marked, also after a save and resume.
    Click(RecordPoint(SceneFile(), L"TPO_demo_wing.xml"));
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_TRUE(DoorMarked());
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}
