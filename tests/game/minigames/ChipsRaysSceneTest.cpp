// The chips and rays of back 24 played headless through the wing's door in slot 11 (DemoSceneFixture.h): the chips
// read their homes from the scene file and start at the reset angles; dragged along the track to their homes, the
// last drop wins once, the rays fade and the door reopens the scene solved, also after a save and resume; a drop
// too close slides forward, hover and drag glows, no take while the gating value is not 1, the panel's reload, a
// skip during a drag, and the extras' replay. Nothing may log an error.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "minigames/Level_e8B24_mg.h"
#include "objects/StaticObject3D.h"
#include "shell/GamePanel.h"
#include "support/DemoClassTest.h"
#include "support/wing/ChipsRaysDrags.h"

namespace
{

// The home angles the scene file's chip places give (the solution), chip 1 first.
const std::vector<float> kChipsHomeAngles = {-2.1614f, -0.4581f, 0.1953f, 0.6892f, 1.6554f, 1.9895f, -2.6568f};

class ChipsRaysSceneTest : public qortest::DemoClassTest<CLevel_e8B24_mg>
{
protected:
    CLevel_e8B24_mg* Chips() { return Level(); }
    const CLevel_e8B24_mg::SChip& Chip(int32_t i) { return Chips()->GetChips()[static_cast<size_t>(i)]; }
    void OpenChips()
    {
        OpenMiniGame();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Chips(), nullptr);
    }
    Point AngleOnScreen(float angle) { return chipsrays::AngleOnScreen(*this, angle); }
    Point ChipOnScreen(int32_t i) { return chipsrays::ChipOnScreen(*this, i); }
    void DragChip(int32_t i, float angle) { chipsrays::DragChip(*this, i, angle); }
    void ExpectSolvedShown()
    {
        CLevel_e8B24_mg* chips = Chips();
        EXPECT_TRUE(chips->IsFinished());
        for (int32_t i = 0; i < SChipsRaysTrack::kChips; ++i)
        {
            const float at = SChipsRaysTrack::AngleOf(CLevel_e8B24_mg::ChipPosition(Chip(i)), chips->GetCenter());
            EXPECT_NEAR(SChipsRaysTrack::Wrap(at - kChipsHomeAngles[static_cast<size_t>(i)]), 0.0f, 2e-3f) << i;
        }
        for (const CLevel_e8B24_mg::SLink& link : chips->GetLinks())
        {
            ASSERT_TRUE(link.m_line) << "every ray has its line";
            EXPECT_FLOAT_EQ(link.m_line->GetAlpha(), 0.0f) << "no ray shows";
        }
    }
};

TEST_F(ChipsRaysSceneTest, DragsHomeWinOnceFadeTheRaysAndTheDoorReopensTheSceneSolved)
{
    OpenChips();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B24_mg* chips = Chips();
    ASSERT_EQ(chips->GetChips().size(), 7u);
    ASSERT_EQ(chips->GetLinks().size(), 6u);
    for (int32_t i = 0; i < SChipsRaysTrack::kChips; ++i)
    {
        ASSERT_NE(Chip(i).m_model, nullptr) << i;
        ASSERT_NE(Chip(i).m_zone, nullptr) << i;
        EXPECT_NEAR(Chip(i).m_homeAngle, kChipsHomeAngles[static_cast<size_t>(i)], 2e-3f) << i;
        EXPECT_FLOAT_EQ(Chip(i).m_angle, SChipsRaysTrack::kStartAngles[static_cast<size_t>(i)]) << i;
    }
    for (const CLevel_e8B24_mg::SLink& link : chips->GetLinks())
    {
        ASSERT_TRUE(link.m_line);
        EXPECT_FLOAT_EQ(link.m_line->GetAlpha(), CLevel_e8B24_mg::kLineAlpha);
        // The ray runs from chip A to chip B.
        const qorgame::Vec3f a = CLevel_e8B24_mg::ChipPosition(*link.m_chipA);
        const qorgame::Vec3f b = CLevel_e8B24_mg::ChipPosition(*link.m_chipB);
        EXPECT_NEAR(link.m_line->GetScaleZ(), qorgame::VectorLength(qorgame::Sub(b, a)), 1e-2f);
        EXPECT_NEAR(link.m_line->GetPosition3D().x, a.x, 1e-3f);
    }
    const std::vector<int32_t> order = chipsrays::HomeOrder(*chips);
    ASSERT_EQ(order.size(), 7u);
    // The wing's scripted solve: the chips dragged home in that order, the win only with the last.
    Solve(
        [&](size_t step)
        {
            ASSERT_LT(step, order.size());
            const int32_t i = order[step];
            EXPECT_NEAR(SChipsRaysTrack::Wrap(Chip(i).m_angle - Chip(i).m_homeAngle), 0.0f, 1e-2f) << i;
            EXPECT_EQ(WinsRun(), step + 1 == order.size() ? 1 : 0) << i;
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(SoundPlayed(L"b24mg_berem"));
    EXPECT_TRUE(SoundPlayed(L"b24mg_otpuskaem"));
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_TRUE(ActionRan(SceneFile(), L"rays_off_b24_mg"));
    EXPECT_TRUE(chips->IsFinished());
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    // The rays fade in 0.5 s: then every glow is 0.8 and no ray shows.
    EXPECT_TRUE(chips->IsFadingRays());
    Frames(4);
    EXPECT_FALSE(chips->IsFadingRays());
    for (const CLevel_e8B24_mg::SChip& chip : chips->GetChips())
    {
        EXPECT_FLOAT_EQ(chip.m_glowAlpha, CLevel_e8B24_mg::kFullGlow);
    }
    for (const CLevel_e8B24_mg::SLink& link : chips->GetLinks())
    {
        EXPECT_FLOAT_EQ(link.m_line->GetAlpha(), 0.0f);
    }
    // Finished: a press takes nothing.
    Press(ChipOnScreen(0));
    EXPECT_FALSE(chips->IsDragging());
    Release();
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(Done());
    EXPECT_TRUE(DoorMarked());
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});

    // Entered again at 3: the chips at home, lit, without rays; nothing takes.
    OpenDoor(SceneFile());
    ASSERT_FALSE(HasFatalFailure());
    ExpectSolvedShown();
    Drag(ChipOnScreen(2), AngleOnScreen(1.0f));
    ExpectSolvedShown();

    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    if (Shown() == qortest::demoscene::kWing)
    {
        EXPECT_TRUE(DoorMarked());
        OpenDoor(SceneFile());
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_EQ(Shown(), SceneFile());
    EXPECT_EQ(Gating(), 3);
    ExpectSolvedShown();
    ExpectNoErrors();
}

TEST_F(ChipsRaysSceneTest, DropsSlideForwardGlowsGateReloadAndASkipDuringADrag)
{
    OpenChips();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B24_mg* chips = Chips();
    // Hover: the chip under the pointer, its glow rising to 0.4 and no further.
    MoveTo(ChipOnScreen(4));
    Frames(4);
    EXPECT_EQ(chips->GetHoveredChip(), &Chip(4));
    EXPECT_GT(Chip(4).m_glowAlpha, 0.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(Chip(4).m_glowAlpha, 0.4f);
    // Held, the chip follows the pointer along the track and glows to 0.8; its angle waits for the drop.
    Press(ChipOnScreen(0));
    ASSERT_TRUE(chips->IsDragging());
    MoveTo(AngleOnScreen(0.3f));
    Frames(4);
    const float held = SChipsRaysTrack::AngleOf(CLevel_e8B24_mg::ChipPosition(Chip(0)), chips->GetCenter());
    EXPECT_NEAR(held, 0.3f, 1e-2f);
    EXPECT_FLOAT_EQ(Chip(0).m_angle, 0.0f);
    EXPECT_FLOAT_EQ(Chip(0).m_glowAlpha, 0.8f);
    // Dropped just short of chip 2 (at 0.6): it slides on to one spacing (0.187) past it.
    MoveTo(AngleOnScreen(0.55f));
    Release();
    EXPECT_TRUE(chips->IsSnapping());
    Frames(5);
    EXPECT_FALSE(chips->IsSnapping());
    EXPECT_NEAR(Chip(0).m_angle, 0.6f + 0.187f, 1e-4f);
    EXPECT_NEAR(SChipsRaysTrack::AngleOf(CLevel_e8B24_mg::ChipPosition(Chip(0)), chips->GetCenter()), 0.6f + 0.187f,
                1e-3f);
    // Dropped apart from every chip: it stays where it fell.
    DragChip(3, -1.6f);
    EXPECT_NEAR(Chip(3).m_angle, -1.6f, 1e-2f);
    EXPECT_EQ(chips->GetDraggedChip(), nullptr);

    // The gating value away from 1: no take, the glows fade.
    SetValue(L"find", GatingName(), 0);
    Press(ChipOnScreen(1));
    EXPECT_FALSE(chips->IsDragging());
    Release();
    Frames(6);
    for (const CLevel_e8B24_mg::SChip& chip : chips->GetChips())
    {
        EXPECT_FLOAT_EQ(chip.m_glowAlpha, 0.0f);
    }
    SetValue(L"find", GatingName(), 1);

    // The panel's reload: the start angles again.
    PanelButton(L"reload");
    EXPECT_TRUE(SoundPlayed(L"b24mg_reset"));
    for (int32_t i = 0; i < SChipsRaysTrack::kChips; ++i)
    {
        EXPECT_FLOAT_EQ(Chip(i).m_angle, SChipsRaysTrack::kStartAngles[static_cast<size_t>(i)]) << i;
    }

    // A skip while a chip is held: every chip turns home the short way in 0.25 s; the held one keeps its glow and
    // stays taken, drawn on top.
    WaitForSkip();
    Press(ChipOnScreen(5));
    ASSERT_TRUE(chips->IsDragging());
    ASSERT_TRUE(RunAction(SceneFile(), L"a_skip"));
    EXPECT_TRUE(SoundPlayed(L"b24mg_skip"));
    EXPECT_TRUE(chips->IsSkipping());
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    // Each chip's way home is the shorter one.
    for (const CLevel_e8B24_mg::SChip& chip : chips->GetChips())
    {
        EXPECT_LE(std::fabs(chip.m_toAngle - chip.m_fromAngle), 3.1416f);
        EXPECT_NEAR(SChipsRaysTrack::Wrap(chip.m_toAngle - chip.m_homeAngle), 0.0f, 1e-4f);
    }
    Frames(6);
    EXPECT_TRUE(chips->IsFinished());
    EXPECT_EQ(chips->GetDraggedChip(), &Chip(5));
    EXPECT_GT(Chip(5).m_glowAlpha, 0.0f);
    for (int32_t i = 0; i < SChipsRaysTrack::kChips; ++i)
    {
        const float at = SChipsRaysTrack::AngleOf(CLevel_e8B24_mg::ChipPosition(Chip(i)), chips->GetCenter());
        EXPECT_NEAR(SChipsRaysTrack::Wrap(at - Chip(i).m_homeAngle), 0.0f, 1e-3f) << i;
    }
    Release();
    EXPECT_EQ(WinsRun(), 0) << "the skip runs no win";
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

TEST_F(ChipsRaysSceneTest, TheExtrasReplayEndsAfterTheSkip)
{
    OpenChips();
    ASSERT_FALSE(HasFatalFailure());
    ReplayFromExtras(ReplayId());
    ASSERT_FALSE(HasFatalFailure());
    WaitForScene(SceneFile());
    ASSERT_NE(Chips(), nullptr);
    EXPECT_EQ(Gating(), 1);
    EXPECT_FALSE(Chips()->IsFinished());
    DragChip(3, -1.6f);
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(ActionRan(SceneFile(), L"a_skip"));
    RunUntil(100, [&] { return !game.states.empty(); });
    EXPECT_EQ(game.states, std::vector<int32_t>{9});
    EXPECT_EQ(qorgame::GetCurrentPlayer().PlayedMiniGames, std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

} // namespace
