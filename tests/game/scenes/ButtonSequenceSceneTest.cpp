// The button sequence of region 8 of back 24 played headless through the wing's door in slot 36, the vault and its
// lock panel's zone (tests/support/DemoSceneFixture.h): the glows follow the pointer, nine clicks in order win once
// with the value, the collection item and the closed region, the door marked after a save; sequences that go wrong,
// a press during a press, the value not 1, the panel's reload and skip (which freezes the glows); the glow and flash
// timelines; the glows' alpha while the region opens or closes. Nothing may log an error.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "saves/InfoPlayer.h"
#include "scenes/Level_e8B24_reg_8.h"
#include "support/DemoClassTest.h"

namespace
{

const wchar_t* const kVault = L"e8back_24.xml";
const wchar_t* const kButtonsWin = L"a_win_mg_b24r8";
const std::vector<int32_t> kRightPresses = {1, 1, 1, 1, 5, 5, 5, 2, 2};

class ButtonSequenceSceneTest : public qortest::DemoClassTest<CLevel_e8B24_reg_8>
{
protected:
    CLevel_e8B24_reg_8* Buttons() { return Level(); }

    void OpenButtons()
    {
        // The wing's door, the vault and its lock panel's zone, as the wing's row opens them.
        OpenClass();
        ASSERT_FALSE(HasFatalFailure());
        // The first collection item of all opens the information pop-up while the tutorial is on; the fixture's
        // shell registers no such window, and the pop-up would take the clicks that follow.
        qorgame::GetCurrentPlayer().Difficulty.Tutor = false;
        EXPECT_EQ(DoneValue(), 1) << "the door gates the region";
        ASSERT_EQ(Top(), SceneFile());
        ASSERT_NE(Buttons(), nullptr) << "the factory made no button lock";
        Advance(0.3f);
        ASSERT_TRUE(Buttons()->ShowsGlows()) << "the start showed the glows";
    }
    // Button n (1 to 9) where it is drawn.
    Point Button(int32_t n) { return RecordPoint(SceneFile(), CScenePuzzleLevel::FormatName(L"t_e8b24knopka%.1i", n)); }
    // A point of the plate off every button.
    Point OffButtons() { return ScenePoint(SceneFile(), {350.0f, 0.0f, -200.0f}); }
    // Button n clicked; the click gap lets its press (1/3 s) end.
    void PressButton(int32_t n) { Click(Button(n)); }
    float Hover(int32_t n) { return Buttons()->GetButtons()[static_cast<size_t>(n - 1)].hoverAlpha; }
    float Push(int32_t n) { return Buttons()->GetButtons()[static_cast<size_t>(n - 1)].pushAlpha; }
    static int32_t KindOneItems() { return qorgame::GetCurrentPlayer().AchievementCounters[1].Value; }
};

} // namespace

TEST_F(ButtonSequenceSceneTest, GlowsFollowThePointerAndNineClicksInOrderWinOnce)
{
    OpenButtons();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B24_reg_8* buttons = Buttons();
    EXPECT_EQ(buttons->GetSequence(), (std::vector<int32_t>{0, 0, 0, 0, 4, 4, 4, 1, 1}));

    // The glow comes up over the button under the pointer and leaves the one it left.
    MoveTo(Button(3));
    Frames(3);
    EXPECT_EQ(buttons->HoveredIndex(), 2);
    EXPECT_FLOAT_EQ(Hover(3), CLevel_e8B24_reg_8::kGlowMax);
    MoveTo(Button(7));
    Frames(3);
    EXPECT_EQ(buttons->HoveredIndex(), 6);
    EXPECT_FLOAT_EQ(Hover(3), 0.0f);
    EXPECT_FLOAT_EQ(Hover(7), CLevel_e8B24_reg_8::kGlowMax);

    // The wing's scripted solve: while button i is held, the i presses before it have counted.
    Solve(
        [&](size_t i)
        {
            EXPECT_TRUE(buttons->IsPressing()) << i;
            EXPECT_EQ(buttons->GetPresses().size(), i) << i;
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Done());
    EXPECT_EQ(SoundCount(L"b24_reg8_nazhimaem"), 9);
    EXPECT_EQ(ActionCount(SceneFile(), kButtonsWin), 1);
    EXPECT_TRUE(buttons->IsWon());
    EXPECT_FALSE(buttons->ShowsGlows());
    EXPECT_EQ(DoneValue(), 3);
    EXPECT_EQ(KindOneItems(), 1);
    RunUntil(80, [&] { return Top() == kVault; });
    EXPECT_EQ(Top(), kVault) << "the region closed";
    EXPECT_EQ(Value(L"region", L"b24r8"), 3);

    Click(RecordPoint(kVault, L"TPO_demo_wing.xml"));
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_TRUE(DoorMarked());
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(DoorMarked());
    EXPECT_EQ(DoneValue(), 3);
    ExpectNoErrors();
}

// Sequences that go wrong, each from a reloaded lock: what is left of the presses, and whether a right sequence
// right after still wins.
TEST_F(ButtonSequenceSceneTest, AWrongPressClearsEverythingPressedSoFar)
{
    OpenButtons();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B24_reg_8* buttons = Buttons();
    struct SCase
    {
        const char* name;
        std::vector<int32_t> presses;
        std::vector<int32_t> left;
    };
    const std::vector<SCase> cases = {
        {"a fifth 1", {1, 1, 1, 1, 1}, {}},
        {"5 first", {5}, {}},
        {"right so far", {1, 1, 1, 1, 5}, {0, 0, 0, 0, 4}},
        {"a 2 too early", {1, 1, 1, 1, 5, 5, 2}, {}},
        {"a wrong one, then a right start", {3, 1}, {0}},
    };
    for (const SCase& test : cases)
    {
        RunAction(SceneFile(), L"a_reload_minigame");
        for (int32_t n : test.presses)
        {
            PressButton(n);
        }
        EXPECT_EQ(buttons->GetPresses(), test.left) << test.name;
        EXPECT_FALSE(buttons->IsWon()) << test.name;
    }
    // After a fifth 1 the whole sequence must start again from the first 1.
    RunAction(SceneFile(), L"a_reload_minigame");
    for (int32_t n : {1, 1, 1, 1, 1})
    {
        PressButton(n);
    }
    for (int32_t n : kRightPresses)
    {
        PressButton(n);
    }
    EXPECT_EQ(ActionCount(SceneFile(), kButtonsWin), 1);
    ExpectNoErrors();
}

// A press runs 1/3 s: its flash goes up to 1 and back, the button's glow stays up, and no other press is taken.
TEST_F(ButtonSequenceSceneTest, APressFlashesAThirdOfASecondAndTakesNoOtherPress)
{
    OpenButtons();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B24_reg_8* buttons = Buttons();
    Press(Button(1));
    ASSERT_TRUE(buttons->IsPressing());
    EXPECT_EQ(buttons->PressedIndex(), 0);
    Frames(1);
    EXPECT_NEAR(Push(1), 0.3f, 1e-4f);
    Frames(1);
    EXPECT_NEAR(Push(1), 0.6f, 1e-4f);
    Release();
    EXPECT_NEAR(Push(1), 0.9f, 1e-4f);
    // Another button pressed during the flash: not taken; the pressed button's glow stays up.
    Press(Button(2));
    EXPECT_EQ(buttons->PressedIndex(), 0);
    EXPECT_NEAR(Push(1), 0.5f, 1e-4f);
    EXPECT_NEAR(Hover(1), CLevel_e8B24_reg_8::kGlowMax, 1e-4f);
    EXPECT_FLOAT_EQ(Hover(2), 0.0f);
    Frames(1);
    EXPECT_NEAR(Push(1), 0.2f, 1e-4f);
    Frames(1);
    EXPECT_FALSE(buttons->IsPressing());
    EXPECT_EQ(buttons->GetPresses(), std::vector<int32_t>{0}) << "only the first press counted";
    EXPECT_FLOAT_EQ(Push(1), 0.0f);
    EXPECT_EQ(SoundCount(L"b24_reg8_nazhimaem"), 1);
    Release();

    // A glow comes up 7 a second to 0.8 and falls as fast.
    MoveTo(OffButtons());
    Frames(3);
    EXPECT_FLOAT_EQ(Hover(1), 0.0f);
    MoveTo(Button(6));
    EXPECT_NEAR(Hover(6), 0.35f, 1e-4f);
    Frames(1);
    EXPECT_NEAR(Hover(6), 0.7f, 1e-4f);
    Frames(1);
    EXPECT_FLOAT_EQ(Hover(6), CLevel_e8B24_reg_8::kGlowMax);
    MoveTo(OffButtons());
    EXPECT_NEAR(Hover(6), 0.45f, 1e-4f);
    // Touch input shows no glow under the finger.
    SetTouch(true);
    MoveTo(Button(4));
    Frames(3);
    EXPECT_FLOAT_EQ(Hover(4), 0.0f);
    SetTouch(false);
    ExpectNoErrors();
}

TEST_F(ButtonSequenceSceneTest, WithoutItsValueNothingLightsButGlowsStillFade)
{
    OpenButtons();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B24_reg_8* buttons = Buttons();
    MoveTo(Button(5));
    Frames(3);
    ASSERT_FLOAT_EQ(Hover(5), CLevel_e8B24_reg_8::kGlowMax);
    SetDoneValue(2);
    Frames(1);
    EXPECT_EQ(buttons->HoveredIndex(), -1);
    EXPECT_NEAR(Hover(5), CLevel_e8B24_reg_8::kGlowMax - 0.35f, 1e-4f) << "fading";
    Click(Button(5));
    EXPECT_FALSE(buttons->IsPressing());
    EXPECT_TRUE(buttons->GetPresses().empty());
    EXPECT_FLOAT_EQ(Hover(5), 0.0f);
    EXPECT_EQ(SoundCount(L"b24_reg8_nazhimaem"), 0);
    SetDoneValue(1);
    ExpectNoErrors();
}

TEST_F(ButtonSequenceSceneTest, ThePanelsReloadClearsAndItsSkipFreezesTheGlows)
{
    OpenButtons();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B24_reg_8* buttons = Buttons();
    for (int32_t n : {1, 1, 1})
    {
        PressButton(n);
    }
    ASSERT_EQ(buttons->GetPresses().size(), 3u);
    PanelButton(L"reload");
    EXPECT_TRUE(buttons->GetPresses().empty());
    EXPECT_TRUE(buttons->ShowsGlows());
    EXPECT_FALSE(buttons->IsPressing());

    // A glow halfway up when the skip comes: it stays there, nothing presses, no win.
    MoveTo(Button(9));
    Frames(1);
    const float frozen = Hover(9);
    ASSERT_GT(frozen, 0.0f);
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(buttons->IsWon());
    const float after = Hover(9);
    MoveTo(Button(1));
    Frames(4);
    EXPECT_FLOAT_EQ(Hover(9), after) << "the glows keep their alphas";
    EXPECT_FLOAT_EQ(Hover(1), 0.0f);
    EXPECT_EQ(ActionCount(SceneFile(), kButtonsWin), 0);
    EXPECT_EQ(DoneValue(), 3);
    EXPECT_EQ(KindOneItems(), 1);
    RunUntil(80, [&] { return Top() == kVault; });
    EXPECT_EQ(Top(), kVault);
    ExpectNoErrors();
}

// While the region opens, closes or is closed each glow is drawn with the smaller of the entry's fade and its own
// alpha; a glow that is out is skipped while the fade is above it.
TEST(ButtonSequenceGlows, TransitionAlphaIsTheSmallerOfFadeAndGlow)
{
    struct SCase
    {
        float fade;
        float own;
        bool drawn;
        float alpha;
    };
    const SCase cases[] = {
        {0.5f, 0.0f, false, 0.0f}, {0.0f, 0.0f, true, 0.0f}, {0.5f, 0.8f, true, 0.5f},
        {1.0f, 0.3f, true, 0.3f},  {0.3f, 0.3f, true, 0.3f}, {0.0f, 0.8f, true, 0.0f},
    };
    for (const SCase& test : cases)
    {
        float alpha = -1.0f;
        EXPECT_EQ(CLevel_e8B24_reg_8::TransitionGlowAlpha(test.fade, test.own, alpha), test.drawn)
            << test.fade << " " << test.own;
        if (test.drawn)
        {
            EXPECT_FLOAT_EQ(alpha, test.alpha) << test.fade << " " << test.own;
        }
    }
}
