// Back 5's map tutorial, back 18's pinned frame and back 24's grinding machine drawn on Mesa as the game draws them,
// inside the whole program, each written as a PNG and probed: the tutorial's box and arrow at the panel's map button
// over the shore and its boat; the window frame holding its place while the camera flies to the tower; the machine
// at rest and sped up.

#include <gtest/gtest.h>

#include "saves/InfoPlayer.h"
#include "scenes/Level_e8B18_reg_1.h"
#include "scenes/Level_e8B24_reg_1.h"
#include "scenes/Level_e8B5.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

constexpr uint32_t kBoatWood = 0x7A4A24;
constexpr uint32_t kWindowFrame = 0x4A3420;
constexpr uint32_t kLeverUp = 0x40A040;
constexpr uint32_t kLeverStop = 0xC03030;

// One fixture a class: back 5's shore, back 18's window region, back 24's grinding machine.
class CameraScenesGlTest : public qortest::DemoClassTest<CLevel_e8B5, qortest::DemoSceneGlTest>
{
};
class CameraPinGlTest : public qortest::DemoClassTest<CLevel_e8B18_reg_1, qortest::DemoSceneGlTest>
{
};
class GrindingMachineGlTest : public qortest::DemoClassTest<CLevel_e8B24_reg_1, qortest::DemoSceneGlTest>
{
};

} // namespace

TEST_F(CameraScenesGlTest, TheMapButtonsTutorialOverTheShore)
{
    OpenClass(
        []
        {
            qorgame::GetCurrentPlayer().Difficulty.Tutor = true;
            qorgame::GetCurrentPlayer().GetCurrentEpisode().MapEnabled = true;
        });
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B5* shore = Level();
    ASSERT_NE(shore, nullptr);
    ASSERT_TRUE(RunUntil(10, [&] { return shore->IsMapHintShown(); }));
    // The box fades in at 2 a second.
    Frames(20);
    const qortest::SAppFrame hint = Picture("map-tutorial-hint.png");
    EXPECT_TRUE(Near(Probe(hint, ScenePoint(SceneFile(), {120.0f, 0.0f, -60.0f})), ProbeRgb(kBoatWood), 30))
        << "the boat over the hatches";
    ExpectNoErrors();
}

TEST_F(CameraPinGlTest, TheWindowFrameHoldsWhileTheCameraFlies)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B18_reg_1* window = Level();
    ASSERT_NE(window, nullptr);
    // A point on the frame's left bar and one on its middle bar, where they stand before the move.
    const Point leftBar = ScenePoint(SceneFile(), {-430.0f, 0.0f, 100.0f});
    const Point middleBar = ScenePoint(SceneFile(), {0.0f, 0.0f, 200.0f});
    Frames(2);
    const qortest::SAppFrame before = Picture("camera-pin-before.png");
    EXPECT_TRUE(Near(Probe(before, leftBar), ProbeRgb(kWindowFrame), 30));
    Click(RecordPoint(SceneFile(), L"b18r1_spyglass_zone"));
    ASSERT_EQ(window->PinnedRecord()->m_iKeepMatrix, 1);
    Frames(12);
    ASSERT_EQ(window->PinnedRecord()->m_iKeepMatrix, 1) << "still moving";
    const qortest::SAppFrame moving = Picture("camera-pin-moving.png");
    EXPECT_TRUE(Near(Probe(moving, leftBar), ProbeRgb(kWindowFrame), 30)) << "the frame's left bar in place";
    EXPECT_TRUE(Near(Probe(moving, middleBar), ProbeRgb(kWindowFrame), 30)) << "the frame's middle bar in place";
    EXPECT_TRUE(RunUntil(200, [&] { return window->PinnedRecord()->m_iKeepMatrix == 0; }));
    ExpectNoErrors();
}

TEST_F(GrindingMachineGlTest, TheGrindingMachineAtRestAndSpedUp)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B24_reg_1* machine = Level();
    ASSERT_NE(machine, nullptr);
    MoveTo(ScenePoint(SceneFile(), {400.0f, 0.0f, 220.0f}));
    Frames(2);
    const qortest::SAppFrame rest = Picture("grinding-machine-rest.png");
    EXPECT_TRUE(Near(Probe(rest, ScenePoint(SceneFile(), {-240.0f, 0.0f, -138.0f})), ProbeRgb(kLeverUp), 30))
        << "the speed-up lever's knob";
    EXPECT_TRUE(Near(Probe(rest, ScenePoint(SceneFile(), {240.0f, 0.0f, -138.0f})), ProbeRgb(kLeverStop), 30))
        << "the stop lever's knob";
    Click(RecordPoint(SceneFile(), L"b24r1_lever_up_zone"));
    MoveTo(ScenePoint(SceneFile(), {400.0f, 0.0f, 220.0f}));
    Advance(4.5f);
    EXPECT_FALSE(machine->GetRamps().IsRunning());
    EXPECT_FLOAT_EQ(machine->GetRamps().m_rampSpeed, 2.0f);
    Picture("grinding-machine-fast.png");
    ExpectNoErrors();
}
