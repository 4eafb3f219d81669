// Back 5's location played headless through the wing's door in slot 49 (tests/support/DemoSceneFixture.h): the boat
// keeps the hatches' zones moved aside until it is taken, at every start; the map button's tutorial shows once per
// player through its gate (developer state, tutorial option, the door's value, the map opened), retries when the
// option changes, refuses the player's hover and click actions while it shows, and re-shows at the map button when
// the screen layout changes. Taking the boat marks the door, which a save keeps.

#include <gtest/gtest.h>

#include <cmath>

#include "interface/HintMenu.h"
#include "logic/LogicGlobals.h"
#include "objects/TriangleObject3D.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "scene/SceneLinks.h"
#include "scenes/Level_e8B5.h"
#include "support/DemoClassTest.h"

namespace
{

// Where the scene file puts the two zones.
const qorgame::Vec3f kZoneHomes[2] = {{100.0f, 0.0f, -40.0f}, {340.0f, 0.0f, -40.0f}};

class MapTutorialSceneTest : public qortest::DemoClassTest<CLevel_e8B5>
{
protected:
    CLevel_e8B5* Shore() { return Level(); }
    static CHintMenu* Menu()
    {
        CSceneLogicLink* logic = GetSceneLogicLink();
        return logic != nullptr ? dynamic_cast<CHintMenu*>(logic->GetHintMenu()) : nullptr;
    }
    static int32_t TutorialValue() { return Value(L"find", CLevel_e8B5::kTutorialValue); }
    static void SetTutor(bool on) { qorgame::GetCurrentPlayer().Difficulty.Tutor = on; }
    static void SetMapOpened(bool on) { qorgame::GetCurrentPlayer().GetCurrentEpisode().MapEnabled = on; }
    // Both zones stand `shift` times the boat's offset from their homes.
    void ExpectZonesShifted(float shift, const char* when)
    {
        CLevel_e8B5* shore = Shore();
        ASSERT_EQ(shore->GetBoatPicks().size(), 2u) << when;
        for (size_t i = 0; i < 2; ++i)
        {
            const qorgame::Vec3f at = shore->GetBoatPicks()[i]->GetPosition3D();
            EXPECT_NEAR(at.x, kZoneHomes[i].x + shift * CLevel_e8B5::kBoatShiftX, 1e-3f) << when << ", zone " << i;
            EXPECT_NEAR(at.y, kZoneHomes[i].y, 1e-3f) << when << ", zone " << i;
            EXPECT_NEAR(at.z, kZoneHomes[i].z + shift * CLevel_e8B5::kBoatShiftZ, 1e-3f) << when << ", zone " << i;
        }
    }
    // The row's door from the wing, without the wing's entry: the tests set the tutorial option first.
    void EnterShore() { Row().open(*this); }
    void LeaveShore()
    {
        Frames(CDemoSceneDriver::kClickGap);
        Click(RecordPoint(SceneFile(), L"TPO_demo_wing.xml"));
        WaitForScene(qortest::demoscene::kWing);
    }
};

} // namespace

// The boat's zones at every start, the boat taken, the door marked and kept by a save (the tutorial off throughout).
TEST_F(MapTutorialSceneTest, TheBoatMovesTheHatchesZonesUntilItIsTaken)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    SetTutor(false);
    EnterShore();
    ASSERT_FALSE(HasFatalFailure());
    ExpectZonesShifted(1.0f, "first start");
    LeaveShore();
    EnterShore();
    ASSERT_FALSE(HasFatalFailure());
    ExpectZonesShifted(1.0f, "second start: shifted from the file's places, not again from the first shift");

    // The wing's scripted solve: the boat taken.
    Solve();
    EXPECT_EQ(DoneValue(), 3) << "the boat is taken";
    EXPECT_TRUE(Done());
    ExpectZonesShifted(0.0f, "the boat taken");
    EXPECT_TRUE(DoorMarked());
    // The hatch's zone now opens its region where the hatch is drawn.
    EXPECT_EQ(OpenRegion(SceneFile(), L"tr_e8b5r8"), L"e8back_5_reg_8.xml");
    CloseRegion();
    ASSERT_FALSE(HasFatalFailure());
    LeaveShore();
    EnterShore();
    ASSERT_FALSE(HasFatalFailure());
    ExpectZonesShifted(0.0f, "a start after the boat is gone");

    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

// The gate, case by case on the shown scene; only the open gate shows the hint and spends the value.
TEST_F(MapTutorialSceneTest, TheTutorialsGate)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    SetTutor(false);
    EnterShore();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(TutorialValue(), 1) << "the door offers the tutorial";
    CLevel_e8B5* shore = Shore();
    ASSERT_NE(shore, nullptr);
    EXPECT_FALSE(shore->IsMapHintShown()) << "the option is off";

    struct Case
    {
        const char* what;
        int32_t developer;
        bool tutor;
        int32_t value;
        bool mapOpened;
        bool shown;
    };
    const Case cases[] = {
        {"every gate open", 0, true, 1, true, true},  {"a developer state", 1, true, 1, true, false},
        {"the option off", 0, false, 1, true, false}, {"not offered", 0, true, 0, true, false},
        {"already shown", 0, true, 3, true, false},   {"the map never opened", 0, true, 1, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        qorgame::DebugSkipMode = c.developer;
        SetTutor(c.tutor);
        SetValue(L"find", CLevel_e8B5::kTutorialValue, c.value);
        SetMapOpened(c.mapOpened);
        EXPECT_EQ(shore->TryShowMapHint(), c.shown);
        EXPECT_EQ(shore->IsMapHintShown(), c.shown);
        EXPECT_EQ(TutorialValue(), c.shown ? 3 : c.value);
        qorgame::DebugSkipMode = 0;
        if (c.shown)
        {
            ASSERT_NE(Menu(), nullptr);
            EXPECT_EQ(Menu()->GetCurrentHintName(), CLevel_e8B5::kHintName);
            EXPECT_TRUE(Menu()->IsArrowShown());
            EXPECT_TRUE(RunAction(SceneFile(), CLevel_e8B5::kDeleteHintAction));
            EXPECT_FALSE(shore->IsMapHintShown());
        }
    }

    // Offered but the map not yet opened: nothing at the start; opening the map alone does not show it, turning the
    // option off and on again retries.
    SetTutor(true);
    SetValue(L"find", CLevel_e8B5::kTutorialValue, 1);
    SetMapOpened(false);
    EXPECT_TRUE(RunAction(SceneFile(), L"a_back_start"));
    Frames(2);
    EXPECT_FALSE(shore->IsMapHintShown());
    SetMapOpened(true);
    Frames(2);
    EXPECT_FALSE(shore->IsMapHintShown());
    SetTutor(false);
    Frames(1);
    EXPECT_FALSE(shore->IsMapHintShown());
    SetTutor(true);
    Frames(1);
    EXPECT_TRUE(shore->IsMapHintShown());
    EXPECT_EQ(TutorialValue(), 3);
    ExpectNoErrors();
}

// The tutorial met on the way in: it shows once, refuses the player's looks while it shows, follows the map button
// when the screen changes, and a second visit does not show it again.
TEST_F(MapTutorialSceneTest, TheHintShowsOnceRefusesLooksAndFollowsTheLayout)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    SetTutor(true);
    SetMapOpened(true);
    EnterShore();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B5* shore = Shore();
    ASSERT_NE(shore, nullptr);
    EXPECT_TRUE(RunUntil(10, [&] { return shore->IsMapHintShown(); }));
    EXPECT_EQ(TutorialValue(), 3);

    // The veto: the runner answers false for hover and click looks (the scene file defines none of these names, so
    // only the class answers), anything else runs.
    EXPECT_FALSE(RunAction(SceneFile(), L"mc_tr_e8b5r5"));
    EXPECT_FALSE(RunAction(SceneFile(), L"MM_region_e8b5r5"));
    EXPECT_TRUE(RunAction(SceneFile(), L"a_plain_step"));
    EXPECT_TRUE(RunAction(SceneFile(), L"del_something"));
    EXPECT_TRUE(shore->IsMapHintShown());

    // The screen changes: the arrow is placed for the new layout, at the map button's new place.
    CHintMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    CScenePanelLink* panel = GetSceneGamePanel();
    ASSERT_NE(panel, nullptr);
    const qorgame::Vec3f buttonBefore = panel->GetMapButtonPosition();
    const qorgame::Vec3f arrowBefore = menu->GetArrowBase();
    SetViewHeight(900.0f);
    ASSERT_TRUE(Running().ReInitChangeFovInterface());
    const qorgame::Vec3f buttonAfter = panel->GetMapButtonPosition();
    EXPECT_GT(std::fabs(buttonAfter.z - buttonBefore.z), 10.0f) << "the button moved with the layout";
    EXPECT_TRUE(shore->IsMapHintShown()) << "still shown";
    const qorgame::Vec3f arrowAfter = menu->GetArrowBase();
    EXPECT_NEAR(arrowAfter.x - buttonAfter.x, arrowBefore.x - buttonBefore.x, 1e-2f);
    EXPECT_NEAR(arrowAfter.z - buttonAfter.z, arrowBefore.z - buttonBefore.z, 1e-2f) << "the arrow follows the button";
    SetViewHeight(768.0f);
    ASSERT_TRUE(Running().ReInitChangeFovInterface());

    // Dismissed, it stays done: the next visit does not show it.
    EXPECT_TRUE(RunAction(SceneFile(), CLevel_e8B5::kDeleteHintAction));
    EXPECT_TRUE(shore->OnAction(L"mc_region_e8b5r5", 0)) << "no hint: looks run again";
    Frames(CDemoSceneDriver::kClickGap);
    LeaveShore();
    EnterShore();
    ASSERT_FALSE(HasFatalFailure());
    Frames(5);
    EXPECT_FALSE(shore->IsMapHintShown());
    ExpectNoErrors();
}
