// The rings of back 37 played headless through the wing's door in slot 20 (DemoSceneFixture.h): the shuffle undone
// click by click wins once with the replay id, closes and marks the door, also after a save and resume; four clicks
// are the identity with the shared parts travelling; clicks during the flash or the turn are ignored; the hover
// glow with the mouse and none with touch; the object's alpha moves no glow; a re-solve wins again while the value
// is not 3; the reload's fixed shuffle; the skip; and the extras' replay. Nothing may log an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "minigames/Level_e8B37_mg.h"
#include "objects/StaticObject3D.h"
#include "support/DemoClassTest.h"
#include "support/wing/QuarterRingsClicks.h"

namespace
{

class QuarterRingsSceneTest : public qortest::DemoClassTest<CLevel_e8B37_mg>
{
protected:
    CLevel_e8B37_mg* Board() { return Level(); }
    void OpenRings()
    {
        OpenMiniGame();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Board(), nullptr);
        MoveTo(ScenePoint(SceneFile(), {600.0f, 0.0f, -300.0f}));
        Frames(6);
    }
    void ClickRing(int32_t k) { quarterrings::ClickRing(*this, k); }
    // Every part on its slot: ring k's list s at its ring's slot s.
    void ExpectPartsOnTheirSlots()
    {
        CLevel_e8B37_mg* board = Board();
        for (int32_t ring = 0; ring < SQuarterRingsBoard::kRings; ++ring)
        {
            for (int32_t slot = 0; slot < 4; ++slot)
            {
                const int32_t part = board->GetBoard().current[static_cast<size_t>(ring)][static_cast<size_t>(slot)];
                const qorgame::Vec3f at = board->GetParts()[static_cast<size_t>(part)].model->GetPosition3D();
                const qorgame::Vec3f want = board->SlotPosition(ring, slot, 0.0f);
                EXPECT_NEAR(at.x, want.x, 1e-2f) << ring << " " << slot;
                EXPECT_NEAR(at.z, want.z, 1e-2f) << ring << " " << slot;
            }
        }
    }
};

TEST_F(QuarterRingsSceneTest, TheShuffleUndoneWinsOnceClosesAndMarksTheDoor)
{
    // Opened by the wing's row, as the walk opens it.
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Gating(), 1);
    CLevel_e8B37_mg* board = Board();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->GetRings().size(), 10u);
    ASSERT_EQ(board->GetParts().size(), 27u);
    for (const CLevel_e8B37_mg::SRing& ring : board->GetRings())
    {
        ASSERT_TRUE(ring.picture && ring.flash && ring.glow && ring.centre && ring.centreShadow && ring.zone);
    }
    for (const CLevel_e8B37_mg::SPart& part : board->GetParts())
    {
        ASSERT_TRUE(part.model && part.selection && part.shadow);
    }
    // Slot 0 lies 64 units left of a ring's centre.
    EXPECT_NEAR(board->GetSlotOffset().x, -64.0f, 1e-3f);
    EXPECT_NEAR(board->GetSlotOffset().z, 0.0f, 1e-3f);
    EXPECT_NE(board->GetBoard().current, SQuarterRingsBoard::kSolved);
    ExpectPartsOnTheirSlots();

    Solve();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(board->GetBoard().current, SQuarterRingsBoard::kSolved);
    ExpectPartsOnTheirSlots();
    EXPECT_TRUE(SoundPlayed(L"b37mg_nazhimaem"));
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    // Every ring glows full once solved.
    Frames(12);
    for (const CLevel_e8B37_mg::SRing& ring : board->GetRings())
    {
        EXPECT_FLOAT_EQ(ring.glowAlpha, 1.0f);
    }
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_TRUE(Done());
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    EXPECT_EQ(WinsRun(), 1);
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Gating(), 3);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

TEST_F(QuarterRingsSceneTest, FourClicksAreTheIdentityClicksDuringAFlashOrTurnAreIgnoredAndTheGlows)
{
    OpenRings();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B37_mg* board = Board();
    const SQuarterRingsBoard::Lists start = board->GetBoard().current;
    // The shuffle turned ring 4 once.
    const float startAngle = board->GetRings()[3].angle;
    EXPECT_NEAR(startAngle, 1.5708f, 1e-4f);
    // Hover: the half glow and the click cursor with the mouse. The glow rises by 2 a second (0.1 a frame) to 0.5
    // and stays there; its picture shows it.
    const CLevel_e8B37_mg::SRing& hovered = board->GetRings()[3];
    ASSERT_NE(hovered.glow, nullptr);
    MoveTo(quarterrings::RingOnScreen(*this, 4));
    for (int32_t frame = 0; frame < 8; ++frame)
    {
        const float before = hovered.glowAlpha;
        Frames(1);
        EXPECT_TRUE(hovered.hover) << frame;
        EXPECT_NEAR(hovered.glowAlpha, std::min(before + 0.1f, 0.5f), 1e-5f) << frame;
        EXPECT_FLOAT_EQ(hovered.glow->GetAlpha(), hovered.glowAlpha) << frame;
    }
    EXPECT_FLOAT_EQ(hovered.glowAlpha, 0.5f);
    // The framework's alpha of the scene object moves no glow.
    const float glow = board->GetRings()[3].glowAlpha;
    board->SetAlpha(0.7f);
    EXPECT_FLOAT_EQ(board->GetRings()[3].glowAlpha, glow);
    // A click: 0.4 s of flash, then 0.2 s of turn; clicks meanwhile take nothing.
    Press(quarterrings::RingOnScreen(*this, 4));
    Release();
    EXPECT_TRUE(board->IsFlashing());
    EXPECT_EQ(board->GetSelected(), 3);
    Press(quarterrings::RingOnScreen(*this, 9));
    Release();
    EXPECT_EQ(board->GetSelected(), 3);
    RunUntil(12, [&] { return !board->IsFlashing(); });
    EXPECT_TRUE(board->IsTurning());
    Press(quarterrings::RingOnScreen(*this, 9));
    Release();
    RunUntil(10, [] { return quarterrings::Idle(); });
    EXPECT_NEAR(board->GetRings()[3].angle, startAngle + 1.5708f, 1e-4f);
    EXPECT_NEAR(board->GetRings()[8].angle, 0.0f, 1e-4f) << "ring 9 took no click";
    for (int32_t k = 0; k < 3; ++k)
    {
        ClickRing(4);
    }
    EXPECT_NEAR(board->GetRings()[3].angle, startAngle, 1e-4f);
    EXPECT_EQ(board->GetBoard().current, start);
    ExpectPartsOnTheirSlots();
    EXPECT_EQ(SoundCount(L"b37mg_nazhimaem"), 4);

    // Touch: no hover, no half glow.
    MoveTo(ScenePoint(SceneFile(), {600.0f, 0.0f, -300.0f}));
    Frames(12);
    SetTouch(true);
    MoveTo(quarterrings::RingOnScreen(*this, 4));
    Frames(4);
    EXPECT_FALSE(board->GetRings()[3].hover);
    EXPECT_FLOAT_EQ(board->GetRings()[3].glowAlpha, 0.0f);
    SetTouch(false);

    // The reload gives the same shuffled board.
    ClickRing(1);
    ASSERT_TRUE(RunAction(SceneFile(), L"a_reload_minigame"));
    EXPECT_TRUE(SoundPlayed(L"b37mg_reset"));
    EXPECT_EQ(board->GetBoard().current, start);
    ExpectPartsOnTheirSlots();
    ExpectNoErrors();
}

TEST_F(QuarterRingsSceneTest, AReSolveWinsAgainWhileTheValueIsNot3)
{
    OpenRings();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B37_mg* board = Board();
    Solve();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(WinsRun(), 1);
    ASSERT_NE(Gating(), 3);
    // The win test again on the solved board (as after a re-solve): the rings opt out of the once-per-start latch.
    board->CheckWin();
    EXPECT_EQ(WinsRun(), 2);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    WaitForScene(qortest::demoscene::kWing);
    ExpectNoErrors();
}

TEST_F(QuarterRingsSceneTest, TheSkipTurnsEverythingBackAndFliesThePartsHome)
{
    OpenRings();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B37_mg* board = Board();
    WaitForSkip();
    ClickRing(3);
    PanelButton(L"skip");
    EXPECT_TRUE(board->IsSkipping());
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    EXPECT_NE(Gating(), 3) << "held until the rings stand at 0";
    RunUntil(20, [&] { return Gating() == 3; });
    for (const CLevel_e8B37_mg::SRing& ring : board->GetRings())
    {
        EXPECT_FLOAT_EQ(ring.angle, 0.0f);
        EXPECT_FLOAT_EQ(ring.glowAlpha, 1.0f);
    }
    for (const CLevel_e8B37_mg::SPart& part : board->GetParts())
    {
        EXPECT_FLOAT_EQ(part.angle, 0.0f);
        EXPECT_NEAR(part.model->GetPosition3D().x, part.start.x, 1e-3f);
        EXPECT_NEAR(part.model->GetPosition3D().z, part.start.z, 1e-3f);
        EXPECT_FLOAT_EQ(part.selectionAlpha, 1.0f);
    }
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(WinsRun(), 0);
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

TEST_F(QuarterRingsSceneTest, TheExtrasReplayEndsAfterTheSkip)
{
    OpenRings();
    ASSERT_FALSE(HasFatalFailure());
    ReplayFromExtras(ReplayId());
    ASSERT_FALSE(HasFatalFailure());
    WaitForScene(SceneFile());
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Gating(), 1);
    ClickRing(2);
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(ActionRan(SceneFile(), L"a_skip"));
    RunUntil(100, [&] { return !game.states.empty(); });
    EXPECT_EQ(game.states, std::vector<int32_t>{9});
    EXPECT_EQ(qorgame::GetCurrentPlayer().PlayedMiniGames, std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

} // namespace
