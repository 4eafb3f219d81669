// The light chips of back 36 played headless through the wing's door in slot 19 (DemoSceneFixture.h): the
// scrambled board undone click by click wins once with the replay id, returns to the wing and reopens at 3 in the
// solved pattern unlit, also after a save and resume; a re-trace grows only new beams, with one sound each and in a
// sixth of a second; clicks while turning or growing are ignored and only the first chip in reach takes a click; the
// tips while the puzzle does not run; the reload at another value; the win latch with input going on; the skip during
// a growth; and the extras' replay. Nothing may log an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dialogs/DialogManager.h"
#include "dialogs/Mislya.h"
#include "minigames/Level_e8B36_mg.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/SceneLinks.h"
#include "shell/GamePanel.h"
#include "support/DemoClassTest.h"
#include "support/wing/LightChipsClicks.h"

namespace
{

const wchar_t* const kLightGrowSound = L"b36mg_luchik_poyavlyaetsya";

class LightChipsSceneTest : public qortest::DemoClassTest<CLevel_e8B36_mg>
{
protected:
    CLevel_e8B36_mg* Board() { return Level(); }
    void OpenLightChips()
    {
        OpenMiniGame();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Board(), nullptr);
        // Off the board, until the door's click has passed.
        MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, -300.0f}));
        Frames(6);
    }
    void ClickChip(int32_t chip) { lightchips::ClickChip(*this, chip); }
    // The solved pattern at angle 0 with nothing lit and no beam drawn.
    void ExpectSolvedUnlit()
    {
        const SLightChipsBoard& rules = Board()->GetBoard();
        for (int32_t i = 0; i < SLightChipsBoard::kChips; ++i)
        {
            const CLevel_e8B36_mg::Chip& chip = Board()->GetChips()[static_cast<size_t>(i)];
            EXPECT_EQ(rules.lines[static_cast<size_t>(i)],
                      SLightChipsBoard::kTable[static_cast<size_t>(i)].solvedLines);
            EXPECT_FLOAT_EQ(chip.angle, 0.0f) << i;
            EXPECT_FALSE(rules.lit[static_cast<size_t>(i)]) << i;
        }
        EXPECT_TRUE(std::none_of(rules.open.begin(), rules.open.end(), [](bool on) { return on; }));
    }
};

TEST_F(LightChipsSceneTest, TheScrambleUndoneWinsOnceAndTheDoorReopensTheSolvedPatternUnlit)
{
    // Opened by the wing's row, as the walk opens it.
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Gating(), 1);
    CLevel_e8B36_mg* board = Board();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->GetChips().size(), 28u);
    ASSERT_EQ(board->GetBeams().size(), 70u);
    for (const CLevel_e8B36_mg::Chip& chip : board->GetChips())
    {
        ASSERT_TRUE(chip.zone && chip.chip && chip.highlight && chip.hub && chip.hubGlow);
        for (int32_t j = 0; j < 6; ++j)
        {
            ASSERT_TRUE(chip.lines[static_cast<size_t>(j)] && chip.lineGlows[static_cast<size_t>(j)] &&
                        chip.markers[static_cast<size_t>(j)]);
        }
        EXPECT_NEAR(chip.chip->GetPosition3D().x, chip.zone->GetPosition3D().x, 1e-3f);
    }
    for (const CLevel_e8B36_mg::Beam& beam : board->GetBeams())
    {
        ASSERT_TRUE(beam.beam && beam.deadEnd);
        EXPECT_FLOAT_EQ(beam.width, 100.0f);
    }
    // The scrambled board: chip 6 turned once, chip 12 twice; light from the gates, not yet everywhere.
    EXPECT_NEAR(board->GetChips()[6].angle, 1.0472f, 1e-4f);
    EXPECT_NEAR(board->GetChips()[12].angle, 2.0944f, 1e-4f);
    EXPECT_FALSE(board->GetBoard().IsSolved());
    EXPECT_TRUE(board->GetBoard().open[0] && board->GetBoard().open[1]);
    // The gate beams run from the gates to chips 11 and 16.
    EXPECT_NEAR(board->GetBeams()[0].start.x, -384.0f, 1e-3f);
    EXPECT_NEAR(board->GetBeams()[0].end.x, board->ChipCentre(11).x, 1e-3f);
    EXPECT_NEAR(board->GetBeams()[1].start.x, 384.0f, 1e-3f);

    Solve();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(board->GetBoard().IsSolved());
    EXPECT_TRUE(std::all_of(board->GetBoard().lit.begin(), board->GetBoard().lit.end(), [](bool on) { return on; }));
    EXPECT_TRUE(SoundPlayed(L"b36mg_krutim"));
    EXPECT_TRUE(SoundPlayed(kLightGrowSound));
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    // Every lit beam stands at full length between its chips.
    for (const int32_t index : board->GetBoard().previous)
    {
        const CLevel_e8B36_mg::Beam& beam = board->GetBeams()[static_cast<size_t>(index)];
        EXPECT_NEAR(beam.end.x, beam.target.x, 1e-3f) << index;
        EXPECT_NEAR(beam.end.z, beam.target.z, 1e-3f) << index;
        EXPECT_NEAR(beam.beam->GetScaleX() * beam.width,
                    std::hypot(beam.end.x - beam.start.x, beam.end.z - beam.start.z), 1e-2f);
    }
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_TRUE(Done());
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});

    // At 3 the scene shows the solved pattern without light, and a click changes nothing.
    OpenDoor(SceneFile());
    ASSERT_FALSE(HasFatalFailure());
    ExpectSolvedUnlit();
    ClickChip(3);
    ExpectSolvedUnlit();
    EXPECT_EQ(TipText(), L"") << "no tip once solved";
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
    ExpectSolvedUnlit();
    ExpectNoErrors();
}

TEST_F(LightChipsSceneTest, TurnsGrowthsIgnoredClicksTheFirstChipInReachTipsAndTheReload)
{
    OpenLightChips();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B36_mg* board = Board();
    // The scramble undone click by click until a turn lights new beams: they grow from their chips with one sound
    // each while the beams lit before stay at full length. Clicks while a chip turns or light grows take nothing.
    bool checked = false;
    for (const int32_t chip : lightchips::kUndo)
    {
        const auto turned = std::count(SLightChipsBoard::kScramble.begin(), SLightChipsBoard::kScramble.end(), chip);
        for (auto k = turned; k < 6 && !checked; ++k)
        {
            const std::vector<int32_t> before = board->GetBoard().previous;
            const int32_t sounds = SoundCount(kLightGrowSound);
            const int32_t other = chip == 5 ? 20 : 5;
            const float otherAngle = board->GetChips()[static_cast<size_t>(other)].angle;
            Press(lightchips::ChipOnScreen(*this, chip));
            Release();
            if (!checked)
            {
                EXPECT_TRUE(board->IsTurning());
                EXPECT_EQ(board->GetSelected(), chip);
                Press(lightchips::ChipOnScreen(*this, other));
                Release();
            }
            RunUntil(10, [&] { return !board->IsTurning(); });
            const SLightChipsBoard& rules = board->GetBoard();
            if (!checked && board->IsGrowing() && !rules.growing.empty())
            {
                checked = true;
                EXPECT_EQ(SoundCount(kLightGrowSound) - sounds, static_cast<int32_t>(rules.growing.size()));
                for (const int32_t index : rules.previous)
                {
                    const CLevel_e8B36_mg::Beam& beam = board->GetBeams()[static_cast<size_t>(index)];
                    const bool grows = std::count(rules.growing.begin(), rules.growing.end(), index) != 0;
                    EXPECT_EQ(grows, std::count(before.begin(), before.end(), index) == 0) << index;
                    if (!grows)
                    {
                        EXPECT_NEAR(beam.end.x, beam.target.x, 1e-3f) << index;
                    }
                }
                Press(lightchips::ChipOnScreen(*this, other));
                Release();
                EXPECT_FLOAT_EQ(board->GetChips()[static_cast<size_t>(other)].angle, otherAngle)
                    << "the clicks during the turn and the growth took nothing";
            }
            RunUntil(20, [] { return lightchips::Idle(); });
        }
    }
    EXPECT_TRUE(checked);
    EXPECT_FALSE(board->GetBoard().IsSolved()) << "stopped short of the win";

    // Reaches that overlap: only the first chip in chip order takes the click.
    qorgame::CTriangleObject3D* zone1 = board->GetChips()[1].zone;
    const qorgame::Vec3f home1 = zone1->GetPosition3D();
    qorgame::Vec3f near0 = board->ChipCentre(0);
    near0.x += 20.0f;
    zone1->SetPosition3D(near0);
    const float target1 = board->GetChips()[1].targetAngle;
    ClickChip(0);
    EXPECT_NEAR(board->GetChips()[0].angle, 1.0472f, 1e-4f);
    EXPECT_FLOAT_EQ(board->GetChips()[1].targetAngle, target1);
    zone1->SetPosition3D(home1);

    // The reload while the puzzle does not run: the solved pattern, unlit; the first turn at 1 traces the light.
    SetValue(L"find", GatingName(), 0);
    ASSERT_TRUE(RunAction(SceneFile(), L"a_reload_minigame"));
    EXPECT_TRUE(SoundPlayed(L"b36mg_reset"));
    ExpectSolvedUnlit();
    SetValue(L"find", GatingName(), 1);
    ClickChip(25);
    EXPECT_TRUE(board->GetBoard().open[0]);
    EXPECT_TRUE(std::any_of(board->GetBoard().lit.begin(), board->GetBoard().lit.end(), [](bool on) { return on; }));
    // The panel's reload at 1 scrambles again.
    PanelButton(L"reload");
    EXPECT_NEAR(board->GetChips()[12].angle, 2.0944f, 1e-4f);
    EXPECT_FALSE(board->GetBoard().IsSolved());
    // Not running (neither 1 nor 3): a click on the board shows the tip, the note's value choosing which.
    SetValue(L"find", GatingName(), 0);
    const int32_t tips = SoundCount(L"I_Poyavlenie_podskazki_2");
    Click(lightchips::ChipOnScreen(*this, 20));
    EXPECT_EQ(TipText(), L"The chips do not move yet.");
    SetValue(L"find", L"first_open_zapiska_e8b36r3", 1);
    Click(lightchips::ChipOnScreen(*this, 20));
    EXPECT_EQ(TipText(), L"The chips do not move yet. The note spoke of light from two gates.");
    EXPECT_EQ(SoundCount(L"I_Poyavlenie_podskazki_2") - tips, 2);
    EXPECT_NEAR(board->GetChips()[20].angle, 0.0f, 1e-4f);
    ExpectNoErrors();
}

// Newly lit beams grow from their chip to full length in a sixth of a second, linearly: the turn that lights new
// beams caught in the frame it ends, then the growth stepped by game time.
TEST_F(LightChipsSceneTest, NewBeamsGrowToFullLengthInASixthOfASecond)
{
    OpenLightChips();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B36_mg* board = Board();
    bool growing = false;
    for (const int32_t chip : lightchips::kUndo)
    {
        const auto turned = std::count(SLightChipsBoard::kScramble.begin(), SLightChipsBoard::kScramble.end(), chip);
        for (auto k = turned; k < 6 && !growing; ++k)
        {
            Press(lightchips::ChipOnScreen(*this, chip));
            Release();
            RunUntil(10, [&] { return !board->IsTurning(); });
            growing = board->IsGrowing() && !board->GetBoard().growing.empty();
            if (!growing)
            {
                RunUntil(20, [] { return lightchips::Idle(); });
            }
        }
    }
    ASSERT_TRUE(growing);
    ASSERT_FLOAT_EQ(board->GetTweenTime(), 0.0f) << "the growth has not begun";
    const int32_t index = board->GetBoard().growing.front();
    const CLevel_e8B36_mg::Beam& beam = board->GetBeams()[static_cast<size_t>(index)];
    const qorgame::Vec3f start = beam.start;
    const qorgame::Vec3f target = beam.target;
    ASSERT_GT(std::hypot(target.x - start.x, target.z - start.z), 10.0f);

    struct Case
    {
        float at;
        float share;
        bool growing;
    };
    const Case cases[] = {
        {0.05f, 0.3f, true},
        {0.1f, 0.6f, true},
        {0.16f, 0.96f, true},
        {0.17f, 1.0f, false},
    };
    float time = 0.0f;
    for (const Case& c : cases)
    {
        board->UpdateRayGrowth(c.at - time);
        time = c.at;
        EXPECT_EQ(board->IsGrowing(), c.growing) << c.at << " s";
        EXPECT_NEAR(beam.end.x, start.x + (target.x - start.x) * c.share, 0.01f) << c.at << " s";
        EXPECT_NEAR(beam.end.z, start.z + (target.z - start.z) * c.share, 0.01f) << c.at << " s";
    }
    ExpectNoErrors();
}

TEST_F(LightChipsSceneTest, AWinRunsOnceAStartWhileInputGoesOn)
{
    OpenLightChips();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B36_mg* board = Board();
    Solve();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(WinsRun(), 1);
    ASSERT_EQ(Gating(), 1) << "the win's value follows after its pause";
    // The light traced and grown again on the solved board: the win does not run a second time.
    board->TraceRays();
    ASSERT_TRUE(board->IsGrowing());
    board->UpdateRayGrowth(1.0f);
    EXPECT_FALSE(board->IsGrowing());
    EXPECT_EQ(WinsRun(), 1);
    // Input goes on while the value is 1.
    Press(lightchips::ChipOnScreen(*this, 2));
    EXPECT_TRUE(board->IsTurning());
    Release();
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

TEST_F(LightChipsSceneTest, ASkipDuringAGrowthTurnsBackTracesWithoutSoundOrWinAndReturnsToTheWing)
{
    OpenLightChips();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B36_mg* board = Board();
    WaitForSkip();
    ClickChip(6);
    Press(lightchips::ChipOnScreen(*this, 6));
    Release();
    RunUntil(10, [&] { return board->IsGrowing(); });
    ASSERT_TRUE(board->IsGrowing());
    const int32_t sounds = SoundCount(kLightGrowSound);
    ASSERT_TRUE(RunAction(SceneFile(), L"a_skip"));
    EXPECT_FALSE(board->IsGrowing()) << "the growth ends at once";
    EXPECT_TRUE(board->IsAutoSolving());
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    Frames(3);
    for (const CLevel_e8B36_mg::Chip& chip : board->GetChips())
    {
        EXPECT_FLOAT_EQ(chip.angle, 0.0f);
    }
    EXPECT_TRUE(board->GetBoard().IsSolved());
    EXPECT_EQ(SoundCount(kLightGrowSound), sounds) << "the skip's light is silent";
    EXPECT_EQ(Gating(), 1) << "held at 1 until the light is traced";
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(WinsRun(), 0) << "the skip runs no win";
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

TEST_F(LightChipsSceneTest, TheExtrasReplayEndsAfterTheSkip)
{
    OpenLightChips();
    ASSERT_FALSE(HasFatalFailure());
    ReplayFromExtras(ReplayId());
    ASSERT_FALSE(HasFatalFailure());
    WaitForScene(SceneFile());
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Gating(), 1);
    EXPECT_FALSE(Board()->GetBoard().IsSolved());
    ClickChip(6);
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(ActionRan(SceneFile(), L"a_skip"));
    RunUntil(100, [&] { return !game.states.empty(); });
    EXPECT_EQ(game.states, std::vector<int32_t>{9});
    EXPECT_EQ(qorgame::GetCurrentPlayer().PlayedMiniGames, std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

} // namespace
