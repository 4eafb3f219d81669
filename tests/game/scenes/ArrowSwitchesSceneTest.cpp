// The arrow switch regions of back 36 played headless through the wing's doors in slots 40 and 41
// (DemoSceneFixture.h): the switches refuse to work until the part is fitted (a tip, no turn), then turn both rotors
// together until each region's press list solves it, once, with its collection item, the region closed and its door
// marked; the reload goes back to the start position; the skip shows the rotors at 0; a save and resume shows both
// doors solved and the regions at 0. Nothing may log an error.

#include <gtest/gtest.h>

#include <string>

#include "dialogs/DialogManager.h"
#include "dialogs/Mislya.h"
#include "saves/InfoPlayer.h"
#include "scene/SceneLinks.h"
#include "scenes/Level_e8B36_reg_2.h"
#include "scenes/Level_e8B36_reg_4.h"
#include "support/DemoClassTest.h"
#include "support/wing/ArrowSwitchesPlay.h"

namespace
{

using arrowswitches::kLocation;
using arrowswitches::kRegion2;
using arrowswitches::kRegion4;
using arrowswitches::SRegion;

// One region class under test; the other region of back 36 is reached through its own row.
template <class TLevel> class ArrowSwitchesTest : public qortest::DemoClassTest<TLevel>
{
protected:
    // The class's region in the play helpers' terms.
    static const SRegion& Region()
    {
        return qortest::DemoClassTest<TLevel>::SceneFile() == kRegion2.scene ? kRegion2 : kRegion4;
    }
    // Back 36 entered by the region's own door in the wing, the region's part taken, the region opened, as the
    // wing's row opens them (the headless fixture registers none of the shell's windows, so the first collection
    // item's welcome window is the GL test's).
    void OpenWithPart()
    {
        this->OpenClass([] { qorgame::GetCurrentPlayer().Difficulty.Tutor = false; });
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        EXPECT_EQ(qorgame::GetCurrentPlayer().GetPredmetCount(Region().part), 1) << "the part in the inventory";
    }
    // Region 2's row, for the test of region 4 that also skips region 2.
    static const qortest::SWingDoor& Region2Row() { return qortest::ClassRow<CLevel_e8B36_reg_2>(); }
    static void ExpectAngles(const SRegion& region, float rotor0, float rotor1)
    {
        const auto& rotors = arrowswitches::Region(region)->Board().rotors;
        EXPECT_NEAR(arrowswitches::Degrees(SArrowSwitchesBoard::Difference(rotors[0].angle, rotor0 * SArrowSwitchesBoard::kDegree)),
                    0.0f, 0.05f);
        EXPECT_NEAR(arrowswitches::Degrees(SArrowSwitchesBoard::Difference(rotors[1].angle, rotor1 * SArrowSwitchesBoard::kDegree)),
                    0.0f, 0.05f);
    }
};

using ArrowSwitchesSceneTest = ArrowSwitchesTest<CLevel_e8B36_reg_2>;
using ArrowSwitchesRegion4Test = ArrowSwitchesTest<CLevel_e8B36_reg_4>;

TEST_F(ArrowSwitchesSceneTest, TheSwitchesWaitForThePartThenSolveRegion2)
{
    OpenWithPart();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B36_reg_2* region = Level();
    ASSERT_NE(region->RotorModel(0), nullptr);
    ASSERT_NE(region->RotorModel(1), nullptr);
    // The rotors turn about their places in the model file.
    EXPECT_NEAR(region->RotorModel(0)->GetPosition3D().x, -150.0f, 1e-3f);
    EXPECT_NEAR(region->RotorModel(1)->GetPosition3D().x, 150.0f, 1e-3f);
    ExpectAngles(kRegion2, 120.0f, 300.0f);
    // Without the part: a tip, no hover, no turn, no sound.
    MoveTo(arrowswitches::SwitchOnScreen(*this, kRegion2, 0));
    Frames(3);
    EXPECT_EQ(region->Hovered(), 0);
    EXPECT_FALSE(region->SwitchHovered(0)) << "no hover without the part";
    arrowswitches::Press(*this, kRegion2, 0);
    EXPECT_EQ(TipText(), L"The switches are stuck: a part of the mechanism is missing.");
    EXPECT_FALSE(SoundPlayed(L"b36_reg2_4_nazhimaem"));
    ExpectAngles(kRegion2, 120.0f, 300.0f);

    arrowswitches::FitPart(*this, kRegion2);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Value(L"find", L"push_detal_e8b36r2"), 1);
    EXPECT_EQ(DoneValue(), 1);
    EXPECT_TRUE(Visible(kRegion2.scene, RecordIndex(kRegion2.scene, kRegion2.place)));
    MoveTo(arrowswitches::SwitchOnScreen(*this, kRegion2, 1));
    Frames(3);
    EXPECT_TRUE(region->SwitchHovered(1));
    EXPECT_GT(region->Glow(1), 0.0f) << "the hovered switch's rotor glows";
    // A press turns both rotors together in 0.5 s; a click during the turn is not taken.
    Click(arrowswitches::SwitchOnScreen(*this, kRegion2, 1));
    EXPECT_TRUE(region->Board().turning);
    Click(arrowswitches::SwitchOnScreen(*this, kRegion2, 0));
    RunUntil(30, [&] { return !region->Board().turning; });
    ExpectAngles(kRegion2, 180.0f, 270.0f);
    EXPECT_EQ(SoundCount(L"b36_reg2_4_nazhimaem"), 1);
    // The reload: back to the start position with its sound.
    PanelButton(L"reload");
    EXPECT_TRUE(SoundPlayed(L"b36_reg2_4_reset"));
    ExpectAngles(kRegion2, 120.0f, 300.0f);
    // The wing's scripted solve, the part fitted already: 0, 0, 1, 1, 1, 1 leaves rotor 0 at 120 and rotor 1 at 0,
    // region 2 is solved.
    Solve();
    ASSERT_FALSE(HasFatalFailure());
    ExpectAngles(kRegion2, 120.0f, 0.0f);
    EXPECT_TRUE(region->IsSolved());
    EXPECT_TRUE(Done());
    EXPECT_EQ(ActionCount(kRegion2.scene, L"a_win_mg_e8b36r2"), 1);
    EXPECT_EQ(DoneValue(), 3);
    // A reload once solved does nothing.
    const int32_t resets = SoundCount(L"b36_reg2_4_reset");
    region->OnAction(L"a_reload_minigame", 0);
    EXPECT_EQ(SoundCount(L"b36_reg2_4_reset"), resets);
    ExpectAngles(kRegion2, 120.0f, 0.0f);
    RunUntil(60, [&] { return Top() != kRegion2.scene; });
    EXPECT_EQ(Top(), kLocation);
    EXPECT_TRUE(CollectionItemFound(L"col_e8b36r2"));
    EXPECT_TRUE(DoorMarked());
    EXPECT_FALSE(qortest::WingMarkShown(qortest::ClassRow<CLevel_e8B36_reg_4>().mark));

    // Entered again at 3: both rotors at 0, no input.
    arrowswitches::OpenRegion(*this, kRegion2);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Level()->IsSolved());
    ExpectAngles(kRegion2, 0.0f, 0.0f);
    ExpectNoErrors();
}

TEST_F(ArrowSwitchesRegion4Test, Region4SolvesByItsListTheSkipShowsZeroAndAResumeKeepsBothDoors)
{
    OpenWithPart();
    ASSERT_FALSE(HasFatalFailure());
    arrowswitches::FitPart(*this, kRegion4);
    ASSERT_FALSE(HasFatalFailure());
    // Region 2's list leaves rotor 0 at 120: not region 4's solution.
    arrowswitches::PressAll(*this, kRegion4, {0, 0, 1, 1, 1, 1});
    ExpectAngles(kRegion4, 120.0f, 0.0f);
    EXPECT_FALSE(Level()->IsSolved());
    PanelButton(L"reload");
    // The wing's scripted solve: region 4's own list.
    Solve();
    ASSERT_FALSE(HasFatalFailure());
    ExpectAngles(kRegion4, 240.0f, 0.0f);
    EXPECT_TRUE(Level()->IsSolved());
    EXPECT_TRUE(Done());
    EXPECT_EQ(ActionCount(kRegion4.scene, L"a_win_mg_e8b36r4"), 1);
    RunUntil(60, [&] { return Top() != kRegion4.scene; });
    EXPECT_EQ(Top(), kLocation);
    EXPECT_TRUE(DoorMarked());

    // Region 2 skipped: the rotors at 0, the value 3, the item, the region closed, no win.
    Click(RecordPoint(kLocation, kRegion2.partZone));
    arrowswitches::OpenRegion(*this, kRegion2);
    ASSERT_FALSE(HasFatalFailure());
    ExpectAngles(kRegion2, 120.0f, 300.0f);
    WaitForSkip();
    PanelButton(L"skip");
    ExpectAngles(kRegion2, 0.0f, 0.0f);
    EXPECT_TRUE(arrowswitches::Region(kRegion2)->IsSolved());
    RunUntil(60, [&] { return Top() != kRegion2.scene; });
    EXPECT_EQ(ActionCount(kRegion2.scene, L"a_win_mg_e8b36r2"), 0);
    EXPECT_EQ(Value(Region2Row().doneGroup, Region2Row().doneValue), 3);
    EXPECT_TRUE(CollectionItemFound(L"col_e8b36r2"));
    EXPECT_TRUE(qortest::WingMarkShown(Region2Row().mark));

    SaveAndResume();
    WaitForScene(kLocation);
    EXPECT_TRUE(qortest::WingMarkShown(Region2Row().mark));
    EXPECT_TRUE(DoorMarked());
    arrowswitches::OpenRegion(*this, kRegion4);
    ASSERT_FALSE(HasFatalFailure());
    ExpectAngles(kRegion4, 0.0f, 0.0f);
    ExpectNoErrors();
}

TEST_F(ArrowSwitchesRegion4Test, BeforeTheMiniGameIsActiveTwoPressesTurnAndNothingMovesWithoutACursor)
{
    OpenWithPart();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B36_reg_4* region = Level();
    // The rotors' shadow is the only custom-drawn record the class draws.
    EXPECT_EQ(this->DrawsOfAnotherCustomRecord(region, L"s_ten_kryg"), 0);
    // The part counted as fitted while the mini-game is not active yet.
    SetValue(L"find", L"push_detal_e8b36r4", 1);
    const std::wstring secondTip = L"The rotors turn, but the mechanism does not take hold yet.";
    arrowswitches::Press(*this, kRegion4, 0);
    ExpectAngles(kRegion4, 180.0f, 210.0f);
    EXPECT_EQ(TipText(), secondTip);
    arrowswitches::Press(*this, kRegion4, 1);
    ExpectAngles(kRegion4, 240.0f, 180.0f);
    EXPECT_EQ(SoundCount(L"b36_reg2_4_nazhimaem"), 2);
    arrowswitches::Press(*this, kRegion4, 0);
    EXPECT_FALSE(region->Board().turning);
    ExpectAngles(kRegion4, 240.0f, 180.0f);
    EXPECT_EQ(SoundCount(L"b36_reg2_4_nazhimaem"), 2) << "the third press only shows the tip";
    EXPECT_EQ(TipText(), secondTip);

    // Entered again: the presses count from 0; with the mini-game active a press turns; a frame without a cursor
    // (the region covered) holds the turn where it stands.
    SetDoneValue(1);
    CloseRegion();
    ASSERT_FALSE(HasFatalFailure());
    arrowswitches::OpenRegion(*this, kRegion4);
    ASSERT_FALSE(HasFatalFailure());
    region = Level();
    Click(arrowswitches::SwitchOnScreen(*this, kRegion4, 0));
    ASSERT_TRUE(region->Board().turning);
    const float progress = region->Board().progress;
    region->UpdateScene(1.0f, nullptr);
    EXPECT_EQ(region->Board().progress, progress);
    EXPECT_TRUE(region->Board().turning);
    RunUntil(30, [&] { return !region->Board().turning; });
    ExpectAngles(kRegion4, 180.0f, 210.0f);
    ExpectNoErrors();
}

// Slot 41's door, the second into back 36, opens it through its own zone; the way back leads to the wing.
TEST_F(ArrowSwitchesRegion4Test, TheSecondDoorOpensBack36Too)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    Click(RecordPoint(qortest::demoscene::kWing, Row().door));
    WaitForScene(kLocation);
    EXPECT_EQ(Top(), kLocation);
    ExpectNoErrors();
}

} // namespace
