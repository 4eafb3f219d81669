// The ring buttons of back 15's hidden-object region 9 played headless through the wing's door in slot 38, the
// location and its region zone (tests/support/DemoSceneFixture.h): the loose button into the empty socket, the rings
// turned to 765 either way with the win once, the region closing with its collection item; a ring's wrap; the three
// presses before activation, the block and the tip, ring 2's undrawn button still reacting; touch without hover; the
// skip (panel and class), the reload, and the block value kept over a save and resume. Nothing may log an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/SimpleFrameAnim.h"
#include "saves/InfoPlayer.h"
#include "scene/SceneLinks.h"
#include "scenes/Level_e8B15_hog_reg_6.h"
#include "scenes/Level_e8B15_hog_reg_9.h"
#include "support/DemoClassTest.h"
#include "support/wing/RingButtonsMoves.h"

namespace
{

const wchar_t* const kRingsWin = L"a_win_mg_e8h15r9";

class RingButtonsSceneTest : public qortest::DemoClassTest<CLevel_e8B15_hog_reg_9>
{
protected:
    // The row's way in (the wing's door, the location and the ring box's zone), the tutor off: the first collection
    // item's tutorial window belongs to the whole program's windows (the GL side). Three rings.
    void OpenRingBox()
    {
        OpenClass([] { qorgame::GetCurrentPlayer().Difficulty.Tutor = false; });
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Rings(), nullptr);
        ASSERT_EQ(Rings()->Rings().size(), 3u);
    }
    CLevel_e8B15_hog_reg_9* Rings() { return Level(); }
    // The loose button clicked: the missing button placed, the puzzle active.
    void PlaceButton()
    {
        ringbuttons::PlaceButton(*this);
        EXPECT_EQ(Value(L"hpush", L"e8h15_button"), 3);
        EXPECT_EQ(DoneValue(), 1);
    }
    Point Button(int32_t number) { return ringbuttons::Button(*this, number); }
    void Press(int32_t number) { ringbuttons::Press(*this, number); }
    std::vector<int32_t> Positions()
    {
        std::vector<int32_t> positions;
        for (int32_t ring = 0; ring < 3; ++ring)
        {
            positions.push_back(Rings()->RingPosition(ring));
        }
        return positions;
    }
    std::vector<int32_t> RingFrames()
    {
        std::vector<int32_t> frames;
        for (int32_t ring = 0; ring < 3; ++ring)
        {
            frames.push_back(Rings()->RingFrame(ring));
        }
        return frames;
    }
    // The region opened, every ring at position 0, the button placed, the presses (button, times) made: 765, the
    // win once, the region solved and closed. Without presses, the wing's scripted solve (the button placed, the
    // forward presses).
    void SolveWithPresses(const std::vector<std::pair<int32_t, int32_t>>& presses)
    {
        OpenRingBox();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(RingFrames(), (std::vector<int32_t>{2, 2, 2})) << "every ring at position 0";
        int32_t count = 0;
        if (presses.empty())
        {
            Solve(
                [&](size_t i)
                {
                    if (i == 0)
                    {
                        EXPECT_EQ(Value(L"hpush", L"e8h15_button"), 3);
                        EXPECT_EQ(DoneValue(), 1);
                        return;
                    }
                    ++count;
                });
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_TRUE(Done());
        }
        else
        {
            PlaceButton();
            for (const auto& [button, times] : presses)
            {
                for (int32_t i = 0; i < times; ++i)
                {
                    Press(button);
                    ++count;
                }
            }
        }
        EXPECT_EQ(Positions(), (std::vector<int32_t>{7, 6, 5}));
        EXPECT_EQ(RingFrames(), (std::vector<int32_t>{23, 20, 17}));
        EXPECT_EQ(SoundCount(L"b15hog_reg9_nazhimaem_knopku"), count);
        Advance(0.5f);
        ExpectSolvedAndClosed(1);
        ExpectNoErrors();
    }
    // The region's solved end: the win once, the value 3, the item, the region closed; the wing's door is marked
    // only once the location's other puzzle, region 6's ball run, is solved too.
    void ExpectSolvedAndClosed(int32_t wins)
    {
        EXPECT_EQ(ActionCount(SceneFile(), kRingsWin), wins);
        EXPECT_TRUE(RunUntil(80, [&] { return Top() == Row().location; })) << "the region stayed open";
        EXPECT_EQ(DoneValue(), 3);
        EXPECT_TRUE(CollectionItemFound(L"e8h15r9_coll"));
        EXPECT_EQ(Collected(0), 30) << "the morphing objects' hoard, whole";
        EXPECT_FALSE(DoorMarked()) << "marked with region 6 still open";
        Running().m_pEpisod->RunAction(L"a_solved_e8h15r6", 0, nullptr, static_cast<uint32_t>(-1), nullptr);
        Frames(2);
        const qortest::SWingDoor& ballRun = qortest::ClassRow<CLevel_e8B15_hog_reg_6>();
        EXPECT_EQ(Value(ballRun.doneGroup, ballRun.doneValue), 3);
        EXPECT_TRUE(DoorMarked()) << "both puzzles solved, the door unmarked";
    }
};

} // namespace

// The way a player solves it, forward or backward: the completing press wins once, although both its motions end on
// 765.
TEST_F(RingButtonsSceneTest, TheLooseButtonThenSevenSixFiveForwardWinOnce)
{
    SolveWithPresses({});
}

TEST_F(RingButtonsSceneTest, OneTwoThreeBackwardWinOnce)
{
    SolveWithPresses({{4, 1}, {5, 2}, {6, 3}});
}

// Position 7 forward passes frames 23, 0, 1 and stops on 2 (position 0); the button goes in and out meanwhile.
TEST_F(RingButtonsSceneTest, ARingWrapsFromSevenToZeroThroughTheLastFrame)
{
    OpenRingBox();
    ASSERT_FALSE(HasFatalFailure());
    PlaceButton();
    for (int32_t i = 0; i < 7; ++i)
    {
        Press(1);
    }
    ASSERT_EQ(Rings()->RingPosition(0), 7);
    ASSERT_EQ(Rings()->RingFrame(0), 23);
    // Pressed and released in frames of 0.05 s, then watched in frames of one ring step.
    CDemoSceneDriver::Press(Button(1));
    Release();
    EXPECT_EQ(Rings()->RingPosition(0), 0) << "the position moves with the press";
    std::vector<int32_t> seen{23};
    for (int32_t step = 0; step < 200 && Rings()->IsTurning(); ++step)
    {
        Frame(CLevel_e8B15_hog_reg_9::kRingStep);
        if (Rings()->RingFrame(0) != seen.back())
        {
            seen.push_back(Rings()->RingFrame(0));
        }
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{23, 0, 1, 2}));
    EXPECT_FALSE(Rings()->IsTurning());
    EXPECT_EQ(ActionCount(SceneFile(), kRingsWin), 0);
    ExpectNoErrors();
}

// Before the button is placed: three presses turn (the third blocks and tips), the fourth only tips; ring 2's forward
// button, not drawn yet, reacts like the others. The block value outlives a save and resume; placing the button
// then lets every press turn.
TEST_F(RingButtonsSceneTest, ThreePressesBeforeActivationThenTheBlockAndTheTip)
{
    OpenRingBox();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Value(L"hpush", L"e8h15_button"), 0);
    // The region's picture is the only custom-drawn record the class draws.
    EXPECT_EQ(DrawsOfAnotherCustomRecord(Rings(), L"e8back_15_hog_reg_9"), 0);
    const int32_t tipSound = SoundCount(L"I_Poyavlenie_podskazki_2");
    Press(2);
    Press(2);
    EXPECT_EQ(Positions(), (std::vector<int32_t>{0, 2, 0})) << "ring 2's undrawn forward button turns it";
    EXPECT_EQ(Value(L"find", L"block_mg_e8h15r9"), 0);
    EXPECT_EQ(SoundCount(L"I_Poyavlenie_podskazki_2"), tipSound);
    Press(4);
    EXPECT_EQ(Positions(), (std::vector<int32_t>{7, 2, 0})) << "the third press still turns";
    EXPECT_EQ(Value(L"find", L"block_mg_e8h15r9"), 1);
    EXPECT_NE(TipText().find(L"button is missing"), std::wstring::npos);
    EXPECT_EQ(SoundCount(L"I_Poyavlenie_podskazki_2"), tipSound + 1);
    Press(3);
    EXPECT_EQ(Positions(), (std::vector<int32_t>{7, 2, 0})) << "the fourth press turns nothing";
    EXPECT_EQ(Rings()->PressCount(), 4);
    EXPECT_EQ(SoundCount(L"b15hog_reg9_nazhimaem_knopku"), 4);
    EXPECT_EQ(SoundCount(L"I_Poyavlenie_podskazki_2"), tipSound + 2);

    CloseRegion();
    ASSERT_FALSE(HasFatalFailure());
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Value(L"find", L"block_mg_e8h15r9"), 1);
    WaitForScene(Row().location);
    ASSERT_EQ(OpenRegion(Row().location, L"b15hog_zone_reg9"), SceneFile());
    EXPECT_EQ(Positions(), (std::vector<int32_t>{0, 0, 0})) << "a new start";
    Press(1);
    EXPECT_EQ(Positions(), (std::vector<int32_t>{0, 0, 0})) << "still blocked";
    PlaceButton();
    Press(1);
    EXPECT_EQ(Positions(), (std::vector<int32_t>{1, 0, 0})) << "active: every press turns";
    ExpectNoErrors();
}

// Touch: no hover highlight over a button, but presses work; with the mouse the highlight comes up.
TEST_F(RingButtonsSceneTest, TouchShowsNoHoverButPresses)
{
    OpenRingBox();
    ASSERT_FALSE(HasFatalFailure());
    PlaceButton();
    const auto hover = [&](int32_t ring) { return *Rings()->Rings()[static_cast<size_t>(ring)]->forwardButton->hoverTween->m_current; };
    MoveTo(Button(3));
    Frames(10);
    EXPECT_GT(hover(2), 0.9f) << "the mouse hovers";
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, 200.0f}));
    Frames(10);
    SetTouch(true);
    MoveTo(Button(1));
    Frames(10);
    EXPECT_EQ(hover(0), 0.0f) << "no hover under a finger";
    Press(1);
    EXPECT_EQ(Rings()->RingPosition(0), 1);
    SetTouch(false);
    ExpectNoErrors();
}

// The panel's skip shows 765, solves and closes; the class's skip keeps the positions it shows, so the next press
// turns from there, and no later 765 wins again; the panel's reload puts the rings back to 0 with its sound.
TEST_F(RingButtonsSceneTest, SkipAndReload)
{
    OpenRingBox();
    ASSERT_FALSE(HasFatalFailure());
    PlaceButton();
    Press(1);
    Press(5);
    ASSERT_EQ(Positions(), (std::vector<int32_t>{1, 7, 0}));
    PanelButton(L"reload");
    EXPECT_EQ(Positions(), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(RingFrames(), (std::vector<int32_t>{2, 2, 2}));
    EXPECT_TRUE(SoundPlayed(L"b15hog_reg9_reset"));

    // The class's own skip (the scene's action list left out): positions and frames of the solution.
    ASSERT_TRUE(Rings()->OnAction(L"a_skip", 0));
    EXPECT_EQ(Positions(), (std::vector<int32_t>{7, 6, 5}));
    EXPECT_EQ(RingFrames(), (std::vector<int32_t>{23, 20, 17}));
    Press(1);
    EXPECT_EQ(Positions(), (std::vector<int32_t>{0, 6, 5})) << "the press turns from the shown ring";
    EXPECT_EQ(Rings()->RingFrame(0), 2);
    Press(4);
    EXPECT_EQ(Positions(), (std::vector<int32_t>{7, 6, 5}));
    EXPECT_EQ(ActionCount(SceneFile(), kRingsWin), 0) << "the skip finished this start";

    // The panel's skip runs the scene's skip: solved, item, closed.
    ASSERT_TRUE(Rings()->OnAction(L"a_back_start", 0));
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(SoundPlayed(L"b15hog_reg9_skip"));
    EXPECT_TRUE(ActionRan(SceneFile(), L"a_skip"));
    ExpectSolvedAndClosed(0);
    ExpectNoErrors();
}
