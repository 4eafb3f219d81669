// The numeral slots of back 2 played headless through the wing's door in slot 32 (DemoSceneFixture.h): the tutorial's
// hint at the panel's back portal shows as the scene opens, before any click, the hint-time answers,
// then letters taken from the piles and dropped into the slots, each slot from its last place, win once and return to
// the wing with the door marked and the tutorial's value kept at 3 after a save; a full slot, lifts, returns home by
// value and by the right button, touch drags, the piles drawn only at "fake_active" 1, sizes and shadows; the
// tutorial's gates and its hint following the sliding panel; the panel's reload and skip. Nothing may log an error.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TextConvert.h"
#include "interface/HintMenu.h"
#include "logic/LogicGlobals.h"
#include "minigames/Level_e8B2_mg.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseBack.h"
#include "shell/GamePanel.h"
#include "support/DemoClassTest.h"
#include "support/wing/NumeralSlotsMoves.h"

namespace
{

class NumeralSlotsSceneTest : public qortest::DemoClassTest<CLevel_e8B2_mg>
{
protected:
    CLevel_e8B2_mg* Numerals() { return Level(); }
    // Through the wing's door; with `tutorial` false the tutorial has ended before (its value 3).
    void OpenNumerals(bool tutorial)
    {
        OpenMiniGame();
        ASSERT_FALSE(HasFatalFailure());
        if (!tutorial)
        {
            SetValue(L"find", CLevel_e8B2_mg::kTutorialValue, 3);
            Frames(2);
            if (Numerals() != nullptr && Numerals()->IsHintShown())
            {
                ASSERT_TRUE(RunAction(SceneFile(), L"a_delete_hint_portal_back"));
            }
        }
        ASSERT_NE(Numerals(), nullptr);
        ASSERT_EQ(Numerals()->GetLetters().size(), 26u);
        MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, 330.0f}));
        Frames(6);
    }
    Point PilePoint(int32_t pile) { return numeralslots::PilePoint(*this, pile); }
    Point SlotPoint(int32_t slot) { return numeralslots::SlotPoint(*this, slot); }
    bool Idle() { return numeralslots::Idle(); }
    // A letter taken from the pile and dropped into the slot: two clicks and the fly-in.
    void Fill(int32_t pile, int32_t slot) { numeralslots::Fill(*this, pile, slot); }
    // The letter stands on its place.
    void ExpectOn(int32_t letter, int32_t slot, int32_t place)
    {
        const qorgame::Vec3f at = Numerals()->GetLetters()[static_cast<size_t>(letter)].model1->GetPosition3D();
        EXPECT_NEAR(at.x, Numerals()->PlacePosition(slot, place).x, 1e-3f) << letter;
        EXPECT_NEAR(at.z, Numerals()->PlacePosition(slot, place).z, 1e-3f) << letter;
    }
    int64_t Draws() { return DrawsInOneFrame(); }
    std::wstring ShownHint()
    {
        CSceneLogicLink* logic = GetSceneLogicLink();
        CSceneHintMenuLink* menu = logic != nullptr ? logic->GetHintMenu() : nullptr;
        return menu != nullptr && Numerals()->IsHintShown() ? menu->GetCurrentHintName() : std::wstring();
    }
};

TEST_F(NumeralSlotsSceneTest, TheTutorialShowsAsTheSceneOpensThenTheNumeralsWinOnce)
{
    OpenNumerals(true);
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B2_mg* numerals = Numerals();
    EXPECT_EQ(Value(L"portal", CLevel_e8B2_mg::kBackPortal), 1);
    // The tutorial's hint at the back portal is up before any click, and the tutorial is spent.
    EXPECT_FALSE(numerals->IsEntryTryPending());
    EXPECT_EQ(ShownHint(), CLevel_e8B2_mg::kHintName) << "no tutorial box as the scene opens";
    EXPECT_EQ(Value(L"find", CLevel_e8B2_mg::kTutorialValue), 3);
    // The tutorial's box points at the panel's back arrow: the panel draws it, and the scene's way back answers there.
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsPortalShown(nullptr)) << "no back arrow drawn where the tutorial points";
    ASSERT_NE(g_pBackArrowZone, nullptr);
    EXPECT_NEAR(g_pBackArrowZone->GetPosition3D().x, panel->GetPortalZonePosition().x, 1.0f);
    EXPECT_NEAR(g_pBackArrowZone->GetPosition3D().z, panel->GetPortalZonePosition().z, 1.0f);
    EXPECT_EQ(numerals->GetSelected(), -1);
    EXPECT_EQ(numerals->GetBoard().pileCounts[0], 17);
    // While it shows: the back portal's pointer names pass, others are refused; its click ends the tutorial.
    EXPECT_FALSE(numerals->OnAction(L"mm_tm_e8b2_mg_1", 0));
    EXPECT_FALSE(numerals->OnAction(L"MC_something", 0));
    EXPECT_TRUE(numerals->OnAction(L"a_plain_name", 0));
    EXPECT_TRUE(numerals->OnAction(L"mm_tpo_e8b2mgb2", 0));
    EXPECT_TRUE(numerals->OnAction(L"mc_portal_e8b2mgb2", 0));
    EXPECT_EQ(ShownHint(), L"");
    EXPECT_TRUE(numerals->OnAction(L"mm_tm_e8b2_mg_1", 0)) << "no hint: every name answers true";

    // The wing's scripted solve spells every slot, each from its last place back to place 1.
    Solve();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(numerals->GetBoard().IsSolved());
    EXPECT_EQ(numerals->GetBoard().pileCounts, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_EQ(Gating(), 3);
    const int32_t letter = numerals->GetBoard().slots[7][4].occupant;
    ASSERT_GE(letter, 0);
    EXPECT_EQ(numerals->GetBoard().letters[static_cast<size_t>(letter)].value, 5) << "VIII ends in V";
    ExpectOn(letter, 8, 4);
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_TRUE(Done());
    EXPECT_TRUE(DoorMarked());
    EXPECT_EQ(Value(L"portal", SceneFile()), 3) << "the door closes";
    EXPECT_EQ(WinsRun(), 1);
    SaveAndResume();
    EXPECT_EQ(Value(L"find", CLevel_e8B2_mg::kTutorialValue), 3) << "the tutorial stays done";
    ExpectNoErrors();
}

TEST_F(NumeralSlotsSceneTest, FullSlotsLiftsReturnsTouchAndTheDrawing)
{
    OpenNumerals(false);
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B2_mg* numerals = Numerals();
    // Slot 1 takes one I; a second I stays in the hand over the full slot.
    Fill(0, 1);
    EXPECT_EQ(numerals->GetBoard().slots[0][1].occupant, 0);
    ExpectOn(0, 1, 1);
    Click(PilePoint(0));
    ASSERT_EQ(numerals->GetSelected(), 1);
    Click(SlotPoint(1));
    EXPECT_TRUE(numerals->IsDragging());
    EXPECT_FALSE(numerals->IsFlyingIn());
    // The right button's release sends it home.
    const int32_t sets = SoundCount(L"b2mg_bukvu_vstavlyaem");
    Click(SlotPoint(2), CDemoSceneDriver::kRight);
    EXPECT_TRUE(numerals->IsReturning() || Idle());
    ASSERT_TRUE(RunUntil(10, [&] { return Idle(); }));
    EXPECT_EQ(numerals->GetBoard().pileCounts[0], 16);
    EXPECT_FALSE(numerals->GetBoard().letters[1].inUse);
    EXPECT_EQ(SoundCount(L"b2mg_bukvu_vstavlyaem"), sets + 1);

    // An empty hand over slot 1 lifts its letter to the entry, then it follows the pointer; a click on the X pile
    // sends the I home to the I pile.
    Click(SlotPoint(1));
    EXPECT_TRUE(numerals->IsLifting() || numerals->IsDragging());
    ASSERT_TRUE(RunUntil(10, [&] { return numerals->IsDragging() && !numerals->IsLifting(); }));
    EXPECT_EQ(numerals->GetSelected(), 0);
    EXPECT_EQ(numerals->GetBoard().slots[0][1].occupant, -1);
    Click(PilePoint(2));
    ASSERT_TRUE(RunUntil(10, [&] { return Idle(); }));
    EXPECT_NEAR(numerals->GetLetters()[0].position.x, numerals->PilePosition(0).x, 1e-3f);
    EXPECT_EQ(numerals->GetBoard().pileCounts, SNumeralSlotsBoard::kPileSizes);

    // Drawing: at rest a pile piece is a shadow and a model; a letter in the hand adds a shadow and a model, drawn
    // again on top (1.1 and shadow 7 in the hand, 1.0 and 2.9 in a place).
    const int64_t rest = Draws();
    Click(PilePoint(1));
    ASSERT_EQ(numerals->GetSelected(), 0);
    EXPECT_EQ(Draws() - rest, 4 - 2) << "one piece less on the A pile, the held letter twice";
    EXPECT_FLOAT_EQ(numerals->GetLetters()[0].model5->GetScaleX(), 1.1f);
    Click(SlotPoint(5));
    ASSERT_TRUE(RunUntil(10, [&] { return Idle(); }));
    EXPECT_EQ(Draws() - rest, 2 - 2);
    EXPECT_FLOAT_EQ(numerals->GetLetters()[0].model5->GetScaleX(), 1.0f);
    SetValue(L"find", CLevel_e8B2_mg::kPilesValue, 0);
    EXPECT_EQ(Draws() - rest, -2 * (17 + 4 + 4)) << "the piles hidden";
    SetValue(L"find", CLevel_e8B2_mg::kPilesValue, 1);

    // Touch: a drag from the I pile to slot 3 drops into its highest free place; onto the full slot 5 the letter goes
    // home silently.
    SetTouch(true);
    Drag(PilePoint(0), SlotPoint(3));
    ASSERT_TRUE(RunUntil(10, [&] { return Idle(); }));
    EXPECT_GE(numerals->GetBoard().slots[2][3].occupant, 0);
    const int32_t before = SoundCount(L"b2mg_bukvu_vstavlyaem");
    Drag(PilePoint(0), SlotPoint(5));
    ASSERT_TRUE(RunUntil(10, [&] { return Idle(); }));
    EXPECT_EQ(SoundCount(L"b2mg_bukvu_vstavlyaem"), before);
    EXPECT_EQ(numerals->GetBoard().pileCounts[0], 16);
    SetTouch(false);
    ExpectNoErrors();
}

TEST_F(NumeralSlotsSceneTest, ReloadAndASkipDuringADragFromThePanel)
{
    OpenNumerals(false);
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B2_mg* numerals = Numerals();
    Fill(2, 10);
    PanelButton(L"reload");
    EXPECT_TRUE(SoundPlayed(L"b2mg_reset"));
    EXPECT_EQ(numerals->GetBoard().pileCounts, SNumeralSlotsBoard::kPileSizes);
    EXPECT_EQ(numerals->GetBoard().slots[9][1].occupant, -1);
    EXPECT_FALSE(numerals->GetBoard().letters[0].inUse);

    Fill(0, 1);
    WaitForSkip();
    Click(PilePoint(0));
    ASSERT_TRUE(numerals->IsDragging());
    PanelButton(L"skip");
    EXPECT_TRUE(ActionRan(SceneFile(), L"a_skip"));
    EXPECT_FALSE(numerals->IsDragging()) << "the skip ends the drag";
    EXPECT_EQ(numerals->GetSelected(), -1);
    ASSERT_TRUE(RunUntil(10, [&] { return !numerals->IsSkipping(); }));
    ASSERT_TRUE(numerals->GetBoard().IsSolved());
    for (int32_t slot = 1; slot <= SNumeralSlotsBoard::kSlots; ++slot)
    {
        for (int32_t place = 1; place < static_cast<int32_t>(numerals->GetBoard().slots[slot - 1].size()); ++place)
        {
            ExpectOn(numerals->GetBoard().slots[static_cast<size_t>(slot - 1)][static_cast<size_t>(place)].occupant,
                     slot, place);
        }
    }
    Frames(3);
    EXPECT_FALSE(numerals->IsDragging()) << "nothing pulls a letter back to the cursor";
    EXPECT_EQ(WinsRun(), 0) << "the skip runs no win";
    Advance(0.6f);
    EXPECT_EQ(Gating(), 3);
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

TEST_F(NumeralSlotsSceneTest, TheTutorialsGatesAndItsHintFollowingThePanel)
{
    OpenNumerals(true);
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B2_mg* numerals = Numerals();
    const auto gateOpen = [&] { return numerals->ShowPortalHint(); };
    // The hint the scene's opening showed put away, and the tutorial offered again.
    ASSERT_EQ(ShownHint(), CLevel_e8B2_mg::kHintName);
    ASSERT_TRUE(RunAction(SceneFile(), L"a_delete_hint_portal_back"));
    SetValue(L"find", CLevel_e8B2_mg::kTutorialValue, 1);
    // Each gate alone keeps the hint back (the value stays 1).
    qorgame::DebugSkipMode = 1;
    EXPECT_FALSE(gateOpen()) << "developer state";
    qorgame::DebugSkipMode = 0;
    qorgame::GetCurrentPlayer().Difficulty.Tutor = false;
    EXPECT_FALSE(gateOpen()) << "tutorial option off";
    qorgame::GetCurrentPlayer().Difficulty.Tutor = true;
    SetValue(L"portal", CLevel_e8B2_mg::kBackPortal, 0);
    EXPECT_FALSE(gateOpen()) << "back portal closed";
    SetValue(L"portal", CLevel_e8B2_mg::kBackPortal, 1);
    // A sub-scene open on the map with something to do (the wing holds items), and one the map does not know.
    CBaseLevel* wing = Scene(qortest::demoscene::kWing);
    ASSERT_NE(wing, nullptr);
    numerals->SetLinkedScenes({wing});
    EXPECT_FALSE(gateOpen()) << "the wing has work";
    numerals->SetLinkedScenes({numerals});
    EXPECT_EQ(Value(L"find", CLevel_e8B2_mg::kTutorialValue), 1);
    EXPECT_TRUE(gateOpen()) << "a sub-scene without a map location counts as not open";
    numerals->SetLinkedScenes({});
    EXPECT_EQ(Value(L"find", CLevel_e8B2_mg::kTutorialValue), 3);
    EXPECT_EQ(ShownHint(), CLevel_e8B2_mg::kHintName);
    EXPECT_FALSE(gateOpen()) << "value 3";
    SetValue(L"find", CLevel_e8B2_mg::kTutorialValue, 1);
    EXPECT_FALSE(gateOpen()) << "the scene has a current hint name";
    SetValue(L"find", CLevel_e8B2_mg::kTutorialValue, 3);

    // The panel slides: the hint hides, waits for the slide to rest, and shows again at the new place.
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    const float rest = panel->m_fSlideY;
    EXPECT_FLOAT_EQ(numerals->GetRememberedSlide(), rest);
    panel->m_fSlideY = rest - 60.0f;
    Frame(kFrameSeconds);
    EXPECT_TRUE(numerals->IsReanchoring());
    EXPECT_EQ(ShownHint(), L"");
    ASSERT_TRUE(RunUntil(60, [&] { return !numerals->IsReanchoring(); }));
    EXPECT_EQ(ShownHint(), CLevel_e8B2_mg::kHintName);
    EXPECT_NEAR(numerals->GetRememberedSlide(), panel->m_fSlideY, 0.011f);
    // Dismissed, it stays away however the panel moves.
    ASSERT_TRUE(RunAction(SceneFile(), L"a_delete_hint_portal_back"));
    EXPECT_EQ(ShownHint(), L"");
    panel->m_fSlideY = rest - 60.0f;
    Frames(40);
    EXPECT_EQ(ShownHint(), L"");
    ExpectNoErrors();
}

} // namespace

// The tutorial's box, up one arrow length from the panel's back arrow, stands clear above the panel's plate (and so
// above the mini-game's caption on it) on the views of an 800 x 600 window, of a 960 x 600 or 1280 x 800 one and of
// the design screen, with the English and the German words, and inside the screen.
TEST_F(NumeralSlotsSceneTest, TheTutorialsBoxStandsAboveThePanelOnEveryViewInBothLanguages)
{
    OpenNumerals(true);
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B2_mg* numerals = Numerals();
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->m_pMiniGameBack, nullptr);
    auto* hints = dynamic_cast<CHintMenu*>(g_pCurrentLogic->m_pHintMenu.get());
    ASSERT_NE(hints, nullptr);
    ASSERT_EQ(ShownHint(), CLevel_e8B2_mg::kHintName);
    // The room kept between the box's lower edge and the plate's top edge, in interface units.
    constexpr float kClearance = 12.0f;
    const struct
    {
        const wchar_t* language;
        float width, height;
    } views[] = {{L"en", 1366.0f, 1024.0f}, {L"en", 1366.0f, 854.0f}, {L"en", 1366.0f, 768.0f},
                 {L"de", 1366.0f, 1024.0f}, {L"de", 1366.0f, 854.0f}, {L"de", 1366.0f, 768.0f}};
    std::wstring language = L"en";
    for (const auto& view : views)
    {
        SCOPED_TRACE(qorcore::WideToUtf8String(view.language) + ", " + std::to_string(static_cast<int>(view.width)) +
                     " x " + std::to_string(static_cast<int>(view.height)));
        if (language != view.language)
        {
            language = view.language;
            TextsIn(language);
            ASSERT_FALSE(HasFatalFailure());
        }
        ViewOf(view.width, view.height);
        // The box follows the panel to its new bottom edge.
        ASSERT_TRUE(RunUntil(120, [&] { return !numerals->IsReanchoring() && !ShownHint().empty(); }));
        const qormath::Rect2<float> box = hints->GetRect(qorgame::kCoordUnits3D, 1);
        // The plate is drawn at its design place raised by the panel's slide.
        const float plateTop = panel->m_pMiniGameBack->GetRectRender(qorgame::kCoordUnits3D, 1).top + panel->m_fSlideY;
        ASSERT_GT(box.top, box.bottom) << "no box up";
        EXPECT_GT(box.bottom, plateTop + kClearance)
            << "the box's lower edge " << box.bottom << " against the plate's top edge " << plateTop;
        EXPECT_LT(box.top, view.height / 2.0f) << "the box above the screen";
        EXPECT_GT(box.left, -view.width / 2.0f) << "the box left of the screen";
    }
    ExpectNoErrors();
}
