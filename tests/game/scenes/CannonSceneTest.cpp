// The cannon of region 9 of back 20 played headless through the wing's door in slot 35, the yard and its nook's
// zone (tests/support/DemoSceneFixture.h): the parts carried with drags and click-carries in their order, one swap
// of the pegs, the win once with its value, collection item and closed region, the door marked after a save; the
// panel's reload (a part in hand stays there) and skip; the placement rules as a table; the drag threshold, the
// partner swaps, the powder's late step, the pause and touch; two instances keep their own parts. Nothing may log an
// error.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "objects/StaticObject3D.h"
#include "play/LevelFactory.h"
#include "saves/InfoPlayer.h"
#include "scenes/Level_e8B20_reg_9.h"
#include "shell/GamePanel.h"
#include "support/DemoClassTest.h"
#include "support/wing/CannonMoves.h"

namespace
{

const wchar_t* const kYard = L"e8back_20.xml";
const wchar_t* const kCannonWin = L"a_win_e8b20r9_mg";
// The collection's counter of kind 1.
constexpr size_t kCollectionKindOne = 1;

using CannonPart = CLevel_e8B20_reg_9::SPart;

class CannonSceneTest : public qortest::DemoClassTest<CLevel_e8B20_reg_9>
{
protected:
    CLevel_e8B20_reg_9* Cannon() { return Level(); }
    CannonPart* Part(int32_t id) { return Cannon()->FindPart(id); }

    // The wing, the door into the yard, the nook's zone clicked: the region open and its delayed start run.
    void OpenCannon()
    {
        // The wing's door, the yard and the nook's zone, as the wing's row opens them.
        OpenClass();
        ASSERT_FALSE(HasFatalFailure());
        // The first collection item of all opens the information pop-up while the tutorial is on; the fixture's
        // shell registers no such window, and the pop-up would take the clicks that follow.
        qorgame::GetCurrentPlayer().Difficulty.Tutor = false;
        EXPECT_EQ(DoneValue(), 1) << "the door gates the region";
        ASSERT_EQ(Top(), SceneFile());
        ASSERT_NE(Cannon(), nullptr) << "the factory made no cannon";
        Advance(0.5f);
        ASSERT_TRUE(Cannon()->IsActive()) << "the start ran";
    }
    Point Lying(int32_t id) { return cannonparts::Lying(*this, id); }
    Point Place(int32_t id) { return cannonparts::Place(*this, id); }
    void DragPart(Point from, Point to) { cannonparts::DragPart(*this, from, to); }
    std::set<int32_t> InState(int32_t state)
    {
        std::set<int32_t> ids;
        for (const CannonPart& part : Cannon()->GetParts())
        {
            if (part.state == state)
            {
                ids.insert(part.id);
            }
        }
        return ids;
    }
    bool Shows(const std::wstring& model)
    {
        const int32_t index = RecordIndex(SceneFile(), model);
        return Scene(SceneFile())->m_arObjects[static_cast<size_t>(index)].m_bVisible != 0;
    }
    static int32_t KindOneItems() { return qorgame::GetCurrentPlayer().AchievementCounters[kCollectionKindOne].Value; }
    // Part `id` placed at once (its flight finished within the step), as the rules see a placement.
    void PlaceAtOnce(int32_t id)
    {
        CannonPart* part = Part(id);
        part->StartMove(true);
        part->Update(100.0f);
    }
};

} // namespace

TEST_F(CannonSceneTest, DragsClickCarriesAndASwapAssembleItAndTheWinRunsOnce)
{
    OpenCannon();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B20_reg_9* cannon = Cannon();
    EXPECT_EQ(InState(CLevel_e8B20_reg_9::kAvailable), (std::set<int32_t>{4, 8, 10, 13, 14}));
    EXPECT_TRUE(Part(3)->hiddenWhileLocked) << "the cannon itself is not drawn yet";
    for (const CannonPart& part : cannon->GetParts())
    {
        EXPECT_EQ(part.scene, cannon) << part.id;
    }

    // The cannon's lying place takes no click while it is locked.
    Click(Lying(3));
    EXPECT_EQ(cannon->GetHeldPart(), nullptr);
    EXPECT_FALSE(SoundPlayed(L"b20_reg9_berem"));

    // The wing's scripted solve, the parts' states checked after every move. The wheels: one dragged, one
    // click-carried; the pegs come free. Peg 11 dropped on peg 12's place: 12 flies there, 11 lands where 12 lay
    // and is taken there from now on. The rest in their order, alternating drags and click-carries.
    int32_t landings = 0;
    Solve(
        [&](size_t i)
        {
            const cannonparts::SMove& move = cannonparts::kAssembly[i];
            switch (i)
            {
                case 0:
                    EXPECT_EQ(Part(13)->state, CLevel_e8B20_reg_9::kPlaced);
                    EXPECT_TRUE(Shows(L"s_e8b20_predmet_sobr_13"));
                    EXPECT_EQ(SoundCount(L"b20_reg9_vstavlyaem_koleso"), 1);
                    break;
                case 1:
                    EXPECT_EQ(Part(14)->state, CLevel_e8B20_reg_9::kPlaced);
                    EXPECT_EQ(Part(11)->state, CLevel_e8B20_reg_9::kAvailable);
                    EXPECT_EQ(Part(12)->state, CLevel_e8B20_reg_9::kAvailable);
                    landings = SoundCount(L"b20_reg9_brosaem");
                    break;
                case 2:
                    EXPECT_EQ(Part(12)->state, CLevel_e8B20_reg_9::kPlaced);
                    EXPECT_EQ(Part(11)->state, CLevel_e8B20_reg_9::kAvailable);
                    EXPECT_EQ(Part(11)->lyingModel, Part(12)->ownLyingModel);
                    EXPECT_EQ(SoundCount(L"b20_reg9_brosaem"), landings + 1);
                    break;
                default:
                    ASSERT_EQ(Part(move.place)->state, CLevel_e8B20_reg_9::kPlaced) << move.place;
                    if (move.place == 3)
                    {
                        EXPECT_TRUE(Shows(L"s_e8b20_tros_natyanut")) << "the cable with the cannon";
                    }
                    break;
            }
            // The next part is free to be taken.
            if (i >= 2 && i + 1 < std::size(cannonparts::kAssembly))
            {
                const int32_t next = cannonparts::kAssembly[i + 1].place;
                ASSERT_EQ(Part(next)->state, CLevel_e8B20_reg_9::kAvailable) << next;
            }
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Shows(L"s_e8b20_verevka_natyanuta")) << "the rope with the hook and the reel";
    EXPECT_EQ(ActionCount(SceneFile(), L"e8b20r9_part_3_swap"), 1);
    EXPECT_EQ(ActionCount(SceneFile(), L"e8b20r9_zakrit_dverku"), 1);

    // The win: once, the value 3, one collection item of kind 1, the region closed, the zone done.
    EXPECT_EQ(ActionCount(SceneFile(), kCannonWin), 1);
    EXPECT_FALSE(cannon->IsActive());
    EXPECT_EQ(DoneValue(), 3);
    EXPECT_EQ(KindOneItems(), 1);
    EXPECT_EQ(Collected(3), 7) << "the third kind's hoard, whole";
    RunUntil(80, [&] { return Top() == kYard; });
    EXPECT_EQ(Top(), kYard) << "the region closed";
    EXPECT_EQ(Value(L"region", L"e8b20r9"), 3);
    EXPECT_TRUE(Done());
    Click(RecordPoint(kYard, L"b20_reg9_zone"));
    Advance(1.0f);
    EXPECT_EQ(Top(), kYard) << "a solved nook opens nothing";

    // Back in the wing the door is marked, and stays so after a save.
    Click(RecordPoint(kYard, L"TPO_demo_wing.xml"));
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_TRUE(DoorMarked());
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(DoorMarked());
    EXPECT_EQ(DoneValue(), 3);
    EXPECT_EQ(ActionCount(SceneFile(), kCannonWin), 1);
    ExpectNoErrors();
}

TEST_F(CannonSceneTest, ThePanelsReloadKeepsAPartInHandAndItsSkipShowsTheCannon)
{
    OpenCannon();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B20_reg_9* cannon = Cannon();
    DragPart(Lying(13), Place(13));
    DragPart(Lying(4), Place(4));
    Advance(0.5f);
    ASSERT_EQ(Part(2)->state, CLevel_e8B20_reg_9::kAvailable);
    // The cannon and its hook and reel too: the cable and the rope are shown.
    for (int32_t id : {2, 1, 8, 7, 5, 6, 3, 9, 10})
    {
        PlaceAtOnce(id);
    }
    ASSERT_TRUE(Shows(L"s_e8b20_tros_natyanut"));
    ASSERT_TRUE(Shows(L"s_e8b20_verevka_natyanuta"));
    ASSERT_TRUE(Cannon()->IsActive()) << "four parts still lie";

    // The panel's reload: every part back, the cannon, its cable and rope hidden again.
    PanelButton(L"reload");
    EXPECT_EQ(InState(CLevel_e8B20_reg_9::kPlaced), std::set<int32_t>{});
    EXPECT_EQ(InState(CLevel_e8B20_reg_9::kAvailable), (std::set<int32_t>{4, 8, 10, 13, 14}));
    EXPECT_FALSE(Shows(L"s_e8b20_predmet_sobr_04"));
    EXPECT_FALSE(Shows(L"s_e8b20_predmet_sobr_03"));
    EXPECT_FALSE(Shows(L"s_e8b20_tros_natyanut"));
    EXPECT_FALSE(Shows(L"s_e8b20_verevka_natyanuta"));
    EXPECT_TRUE(Part(3)->hiddenWhileLocked);
    // A part in hand by a click (a click on the panel would drop it first): the reload leaves it in hand, not
    // carried, and the next click drops it as usual, on its place.
    Press(Lying(8));
    Release();
    Frames(CDemoSceneDriver::kClickGap);
    ASSERT_EQ(cannon->GetHeldPart(), Part(8));
    ASSERT_TRUE(Part(8)->carried);
    RunAction(SceneFile(), L"a_reload_minigame");
    EXPECT_EQ(cannon->GetHeldPart(), Part(8));
    EXPECT_FALSE(Part(8)->carried);
    Click(Place(8));
    Advance(0.5f);
    EXPECT_EQ(Part(8)->state, CLevel_e8B20_reg_9::kPlaced);

    // The skip: every part placed without the win, the placed models shown, the item, the value, the region shut.
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_EQ(InState(CLevel_e8B20_reg_9::kPlaced).size(), 14u);
    EXPECT_FALSE(cannon->IsActive());
    EXPECT_TRUE(Shows(L"s_e8b20_predmet_sobr_03"));
    EXPECT_TRUE(Shows(L"s_e8b20_verevka_natyanuta"));
    EXPECT_EQ(ActionCount(SceneFile(), kCannonWin), 0);
    EXPECT_EQ(DoneValue(), 3);
    EXPECT_EQ(KindOneItems(), 1);
    EXPECT_EQ(Collected(3), 7) << "the third kind's hoard, whole";
    RunUntil(80, [&] { return Top() == kYard; });
    EXPECT_EQ(Top(), kYard);
    ExpectNoErrors();
}

// The cannon's item and the third kind's hoard belong to the profile, as every collection item does: a skip pressed
// in the second between the win and the region's close hands out nothing more, and neither does the cannon won again
// in a game started over from the menus.
TEST_F(CannonSceneTest, ItsItemAndHoardComeOnceAProfileOverALateSkipAndAStartOver)
{
    OpenCannon();
    ASSERT_FALSE(HasFatalFailure());
    WaitForSkip();
    // The player's assembly but its last part, which is clicked and then clicked at its place.
    const size_t last = std::size(cannonparts::kAssembly) - 1;
    for (size_t i = 0; i < last; ++i)
    {
        cannonparts::Play(*this, cannonparts::kAssembly[i]);
    }
    Press(Lying(cannonparts::kAssembly[last].lying));
    Release();
    Frames(CDemoSceneDriver::kClickGap);
    Press(Place(cannonparts::kAssembly[last].place));
    Release();
    RunUntil(40, [&] { return ActionCount(SceneFile(), kCannonWin) == 1; });
    ASSERT_EQ(ActionCount(SceneFile(), kCannonWin), 1);
    ASSERT_EQ(Top(), SceneFile()) << "the won region closes a second after the win";
    // The panel's skip as its button runs it, in the second the won region stays open.
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    panel->OnSkipButton(false);
    ASSERT_EQ(ActionCount(SceneFile(), L"a_skip"), 1) << "the late skip reached the scene";
    EXPECT_EQ(KindOneItems(), 1);
    EXPECT_EQ(Collected(3), 7) << "the third kind's hoard, whole and once";
    EXPECT_TRUE(CollectionItemFound(L"e8b20r9_cannon"));
    RunUntil(80, [&] { return Top() == kYard; });
    ASSERT_EQ(Top(), kYard);

    StartOver();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(DoneValue(), 0) << "the new game's slot starts empty";
    OpenClassFromWing();
    ASSERT_FALSE(HasFatalFailure());
    Advance(0.5f);
    ASSERT_TRUE(Cannon()->IsActive()) << "the second game's cannon started";
    Solve();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ActionCount(SceneFile(), kCannonWin), 2) << "won in the second game";
    EXPECT_EQ(DoneValue(), 3);
    EXPECT_EQ(KindOneItems(), 1) << "the cannon's item again";
    EXPECT_EQ(Collected(3), 7) << "the hoard again";
    ExpectNoErrors();
}

// Which parts each placement frees, in an order of play that puts the iron before the powder: the powder's own rule
// frees nothing, but its scene action tries the cannon's step, which frees the cannon now that both lie in place.
TEST_F(CannonSceneTest, EachPlacementFreesItsFollowers)
{
    OpenCannon();
    ASSERT_FALSE(HasFatalFailure());
    struct SStep
    {
        int32_t placed;
        std::set<int32_t> available;
    };
    const std::vector<SStep> steps = {
        {4, {2, 8, 10, 13, 14}},
        {13, {2, 8, 10, 14}},
        {14, {2, 8, 10, 11, 12}},
        {8, {2, 7, 10, 11, 12}},
        {7, {2, 5, 10, 11, 12}},
        {5, {2, 6, 10, 11, 12}},
        {6, {2, 10, 11, 12}},
        {2, {1, 10, 11, 12}},
        {1, {3, 10, 11, 12}},
        {3, {9, 10, 11, 12}},
        {11, {9, 10, 12}},
        {12, {9, 10}},
        {10, {9}},
        {9, {}},
    };
    for (const SStep& step : steps)
    {
        EXPECT_FALSE(Shows(L"s_e8b20_verevka_natyanuta")) << "the rope waits for the hook and the reel";
        PlaceAtOnce(step.placed);
        EXPECT_EQ(InState(CLevel_e8B20_reg_9::kAvailable), step.available) << "after " << step.placed;
        if (step.placed == 1)
        {
            EXPECT_EQ(ActionCount(SceneFile(), L"e8b20r9_part_3"), 1) << "the powder's scene step";
            EXPECT_EQ(ActionCount(SceneFile(), L"e8b20r9_part_3_swap"), 1);
        }
        if (step.placed == 3)
        {
            EXPECT_TRUE(Shows(L"s_e8b20_tros_natyanut"));
        }
    }
    EXPECT_TRUE(Shows(L"s_e8b20_verevka_natyanuta"));
    EXPECT_EQ(ActionCount(SceneFile(), kCannonWin), 1);
    EXPECT_FALSE(Cannon()->IsActive());
    ExpectNoErrors();
}

TEST_F(CannonSceneTest, ThePowderBeforeTheIronRunsTheStepOnItsOwn)
{
    OpenCannon();
    ASSERT_FALSE(HasFatalFailure());
    for (int32_t id : {4, 2, 1, 8, 7, 5})
    {
        PlaceAtOnce(id);
    }
    // "e8b20r9_push_porox" ran "e8b20r9_part_3" while part 6 still lay: nothing freed.
    EXPECT_TRUE(ActionRan(SceneFile(), L"e8b20r9_part_3"));
    EXPECT_EQ(Part(3)->state, CLevel_e8B20_reg_9::kLocked);
    PlaceAtOnce(6);
    EXPECT_EQ(Part(3)->state, CLevel_e8B20_reg_9::kAvailable);
    EXPECT_FALSE(Part(3)->hiddenWhileLocked);
    ExpectNoErrors();
}

// A press that moves exactly 5 units is a click (the part waits for the next click); more is a drag.
TEST_F(CannonSceneTest, FiveUnitsAreAClickAndMoreIsADrag)
{
    OpenCannon();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B20_reg_9* cannon = Cannon();
    struct SCase
    {
        float move;
        bool dragging;
    };
    for (const SCase& test : {SCase{5.0f, false}, SCase{6.0f, true}})
    {
        const qorgame::Vec3f lying = Part(8)->lyingModel->GetPosition3D();
        Press(ScenePoint(SceneFile(), lying));
        ASSERT_TRUE(cannon->IsPressPending());
        const qorgame::Vec3f pressed = cannon->CursorLocalPoint(g_pCurrentCursor);
        MoveTo(ScenePoint(SceneFile(), {lying.x + test.move, lying.y, lying.z}));
        const qorgame::Vec3f moved = cannon->CursorLocalPoint(g_pCurrentCursor);
        ASSERT_NEAR(moved.x - pressed.x, test.move, 1e-3f) << "the open region draws a unit a pixel";
        ASSERT_NEAR(moved.z, pressed.z, 1e-3f);
        EXPECT_EQ(cannon->IsPressPending(), !test.dragging) << test.move;
        Release();
        if (test.dragging)
        {
            // The drag ended with the release over nothing: the part flies back.
            EXPECT_EQ(cannon->GetHeldPart(), nullptr) << test.move;
        }
        else
        {
            EXPECT_EQ(cannon->GetHeldPart(), Part(8)) << "a click waits for the target";
            EXPECT_TRUE(Part(8)->carried);
            EXPECT_FALSE(cannon->IsDragging());
            Frames(CDemoSceneDriver::kClickGap);
            Click(ScenePoint(SceneFile(), lying));
        }
        Advance(0.5f);
        EXPECT_EQ(cannon->GetHeldPart(), nullptr);
        EXPECT_EQ(Part(8)->state, CLevel_e8B20_reg_9::kAvailable) << "back where it lay";
        Frames(CDemoSceneDriver::kClickGap);
    }
    ExpectNoErrors();
}

TEST_F(CannonSceneTest, PartnerSwapsOnlyWithAPartnerStillLying)
{
    OpenCannon();
    ASSERT_FALSE(HasFatalFailure());
    PlaceAtOnce(13);
    // Wheel 14 dropped on wheel 13's place: 13 is placed already, so 14 flies back.
    DragPart(Lying(14), Place(13));
    EXPECT_EQ(Part(14)->state, CLevel_e8B20_reg_9::kAvailable);
    EXPECT_EQ(Part(14)->lyingModel, Part(14)->ownLyingModel);
    PlaceAtOnce(14);
    // Peg 12 on peg 11's place while 11 lies: they swap; the reload gives each its own lying place again.
    DragPart(Lying(12), Place(11));
    EXPECT_EQ(Part(11)->state, CLevel_e8B20_reg_9::kPlaced);
    EXPECT_EQ(Part(12)->lyingPick, Part(11)->ownLyingPick);
    RunAction(SceneFile(), L"e8b20r9_reload_minigame");
    EXPECT_EQ(Part(12)->lyingPick, Part(12)->ownLyingPick);
    EXPECT_EQ(Part(11)->state, CLevel_e8B20_reg_9::kLocked);
    ExpectNoErrors();
}

// The pause stops taking parts but not a flight; touch lifts the part and takes it with two taps.
TEST_F(CannonSceneTest, ThePauseHoldsInputAndTouchTakesTwoTaps)
{
    OpenCannon();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B20_reg_9* cannon = Cannon();
    // Wheel 13 dragged off into the open and let go: it flies back.
    Press(Lying(13));
    MoveTo(ScenePoint(SceneFile(), {300.0f, 0.0f, 200.0f}));
    Release();
    ASSERT_GT(Part(13)->moveTime, 0.0f) << "flying back";
    const int32_t landings = SoundCount(L"b20_reg9_brosaem");
    RunAction(SceneFile(), L"e8b20r9_mg_pause_ON");
    EXPECT_TRUE(cannon->IsPaused());
    Advance(0.5f);
    EXPECT_EQ(Part(13)->moveTime, 0.0f) << "the flight went on";
    EXPECT_EQ(SoundCount(L"b20_reg9_brosaem"), landings + 1);
    EXPECT_EQ(Part(13)->cursorModel->GetPosition3D().x, Part(13)->lyingModel->GetPosition3D().x);
    Click(Lying(14));
    EXPECT_EQ(cannon->GetHeldPart(), nullptr) << "no part taken while paused";
    RunAction(SceneFile(), L"e8b20r9_mg_pause_OFF");

    // The trigger's door runs the pause for half a second.
    PlaceAtOnce(4);
    EXPECT_TRUE(cannon->IsPaused());
    Advance(0.6f);
    EXPECT_FALSE(cannon->IsPaused());

    SetTouch(true);
    Frames(2);
    Press(Lying(14));
    Release();
    Frames(2);
    EXPECT_EQ(cannon->GetHeldPart(), Part(14));
    EXPECT_TRUE(Part(14)->selected) << "a tap selects";
    EXPECT_FALSE(Part(14)->carried);
    EXPECT_GT(Part(14)->pulse, 0.0f);
    Frames(CDemoSceneDriver::kClickGap);
    Press(Place(14));
    Release();
    Advance(0.5f);
    EXPECT_EQ(Part(14)->state, CLevel_e8B20_reg_9::kPlaced) << "the second tap drops it on the tapped place";
    SetTouch(false);
    ExpectNoErrors();
}

// Each instance's parts reach their own scene: a second cannon made by the factory runs none of the first one's
// actions, and the first one's placements never reach the second.
TEST_F(CannonSceneTest, TwoInstancesKeepTheirOwnParts)
{
    OpenCannon();
    ASSERT_FALSE(HasFatalFailure());
    std::unique_ptr<CBaseLevel> other(CreateLevelByName(SceneFile()));
    auto* second = dynamic_cast<CLevel_e8B20_reg_9*>(other.get());
    ASSERT_NE(second, nullptr);
    for (const CannonPart& part : second->GetParts())
    {
        EXPECT_EQ(part.scene, nullptr) << "not started, so no scene";
    }
    // The cannon's step, run by the scene's data, finds no parts on an instance not started yet: nothing happens.
    EXPECT_TRUE(second->OnAction(L"e8b20r9_part_3", 0));
    EXPECT_EQ(second->FindPart(3), nullptr);
    PlaceAtOnce(4);
    EXPECT_EQ(ActionCount(SceneFile(), L"e8b20r9_zakrit_dverku"), 1);
    // A part of the second instance arriving on its place reaches no scene: there is no shared instance.
    CannonPart stray = second->GetParts()[0];
    stray.id = 4;
    stray.state = CLevel_e8B20_reg_9::kFlying;
    stray.Arrive();
    EXPECT_EQ(stray.state, CLevel_e8B20_reg_9::kPlaced);
    EXPECT_EQ(ActionCount(SceneFile(), L"e8b20r9_zakrit_dverku"), 1) << "nothing reached the first scene";
    EXPECT_EQ(Part(2)->state, CLevel_e8B20_reg_9::kAvailable);
    other.reset();
    PlaceAtOnce(2);
    EXPECT_EQ(Part(1)->state, CLevel_e8B20_reg_9::kAvailable) << "the first scene lives on after the second is gone";
    ExpectNoErrors();
}

// A part's flight from or to a place that is no number (a damaged save, say) has no length to count down: the part
// arrives at once instead of flying for ever.
TEST_F(CannonSceneTest, AFlightOfNoNumberArrivesAtOnce)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    qorgame::CStaticObject3D cursor;
    qorgame::CStaticObject3D placed;
    placed.SetPosition3D({120.0f, 0.0f, 40.0f});
    for (const qorgame::Vec3f from : {qorgame::Vec3f(nan, 0.0f, 0.0f), qorgame::Vec3f(0.0f, 0.0f, nan)})
    {
        CannonPart part;
        part.id = 4;
        part.state = CLevel_e8B20_reg_9::kAvailable;
        part.cursorModel = &cursor;
        part.placedModel = &placed;
        cursor.SetPosition3D(from);
        part.StartMove(true);
        EXPECT_EQ(part.moveTime, 0.0f);
        EXPECT_EQ(part.state, CLevel_e8B20_reg_9::kPlaced);
    }
    // A plain flight still takes its time.
    CannonPart part;
    part.id = 4;
    part.state = CLevel_e8B20_reg_9::kAvailable;
    part.cursorModel = &cursor;
    part.placedModel = &placed;
    cursor.SetPosition3D({0.0f, 0.0f, 0.0f});
    part.StartMove(true);
    EXPECT_GT(part.moveTime, 0.0f);
    EXPECT_EQ(part.state, CLevel_e8B20_reg_9::kFlying);
}
