// The lizard trap of back 24 played headless through the wing's door in slot 25 (DemoClassTest.h): three catches
// from searched clicks, each feather flying to its slot and the scene starting again on the next level, the third
// winning once with achievement 14 and closing the door; a save and resume after the first feather; the saved count
// and play time as the start reads them, the achievement's bound, the turn's count of animations (also for a step
// without parts), the panel's reload and skip, the reset action and the extras replay from level 1. Nothing may log
// an error.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/wing/LizardTrapSearch.h"
#include "effects/MaxAnim2.h"
#include "effects/ROLuchi.h"
#include "minigames/Level_e8B24_mg3.h"
#include "saves/InfoPlayer.h"
#include "shell/GamePanel.h"
#include "support/DemoClassTest.h"

namespace
{

class LizardTrapSceneTest : public qortest::DemoClassTest<CLevel_e8B24_mg3>
{
protected:
    CLevel_e8B24_mg3* Trap() { return Level(); }
    // Through the wing's door: the trap on top with its gating value up and the panel in its mini-game mode.
    void OpenTrap()
    {
        OpenMiniGame();
        ASSERT_FALSE(HasFatalFailure());
    }
    int32_t Starts() { return ActionCount(SceneFile(), L"a_back_start"); }
    int32_t SavedCount()
    {
        int32_t value = -1;
        return Trap()->GetSaveInt(CLevel_e8B24_mg3::kRenderRecord, value) ? value : -1;
    }
    // After a catch: the feather flying to its slot, the count raised on its arrival, then frames until the scene has
    // started again.
    void AfterCatch(int32_t feathers)
    {
        const int32_t starts = Starts();
        CLevel_e8B24_mg3* trap = Trap();
        EXPECT_EQ(trap->GetLizard().m_Direction, CLizardTrapBoard::kCaught);
        EXPECT_EQ(trap->GetProgress().m_Filled, feathers) << "the arrival raises the count, not the catch";
        const float targets[] = {-616.0f, -564.0f, -519.0f};
        ASSERT_FALSE(trap->GetLizard().m_Feather.m_Path.empty());
        EXPECT_LT(std::fabs(trap->GetLizard().m_Feather.m_Path.back().x - targets[feathers]), 30.0f);
        RunUntil(100, [&] { return trap->GetProgress().m_Filled == feathers + 1; });
        EXPECT_EQ(SavedCount(), feathers + 1);
        if (feathers < 2)
        {
            EXPECT_TRUE(RunUntil(100, [&] { return Starts() == starts + 1; })) << "the next level's start";
            EXPECT_EQ(trap->GetProgress().m_Filled, feathers + 1);
            EXPECT_FALSE(trap->IsCaught());
        }
    }
    // A catch played, then as above.
    void CatchAndRestart(int32_t feathers)
    {
        ASSERT_TRUE(lizardtrap::PlayCatch(*this)) << "catch " << feathers + 1;
        AfterCatch(feathers);
    }
};

TEST_F(LizardTrapSceneTest, ThreeCatchesThroughTheWingWinOnceWithTheAchievement)
{
    OpenMiniGame();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B24_mg3* trap = Trap();
    ASSERT_NE(trap, nullptr);
    ASSERT_TRUE(trap->IsBuilt());
    // Level 1: three stones, two stalactites, the cones with a ray from each template, the five part sets.
    EXPECT_EQ(trap->GetBlockModels().size(), 5u);
    for (const auto& model : trap->GetBlockModels())
    {
        EXPECT_NE(model, nullptr);
    }
    ASSERT_EQ(trap->GetCones().size(), 4u);
    for (const CLevel_e8B24_mg3::SCone& cone : trap->GetCones())
    {
        EXPECT_EQ(cone.m_Rays.size(), 3u);
        EXPECT_NE(cone.m_Cone3, nullptr);
    }
    EXPECT_EQ(trap->GetLizard().m_AllParts.size(), 10u);
    EXPECT_EQ(trap->GetLizard().m_BackFeathers.size(), 5u);
    EXPECT_EQ(trap->GetProgress().m_Segments.size(), 3u);
    EXPECT_NE(trap->GetLizard().m_Feather.m_Model, nullptr);
    const std::vector<SLizardCell>& starts = CLizardTrapBoard::LevelFor(0).startCells;
    EXPECT_NE(std::find(starts.begin(), starts.end(), trap->GetBoard().LizardCell()), starts.end());

    // The first click of a level sets the fourth cone and starts a step: two animations.
    const std::vector<SLizardCell> plan = lizardtrap::PlanCatch(*trap);
    ASSERT_FALSE(plan.empty());
    Click(lizardtrap::CellOnScreen(*this, plan.front()));
    EXPECT_TRUE(SoundPlayed(L"b24mg3_bombochkoi"));
    EXPECT_EQ(trap->GetBoard().Cone(3).cell, plan.front());
    EXPECT_EQ(trap->GetBoard().Cone(3).turnsLeft, 3);
    // The cone's fade in (0.5 s) is still running; the turn ends when it and the step have ended.
    EXPECT_TRUE(trap->IsBusy());
    EXPECT_GE(trap->GetPendingAnimations(), 1);
    EXPECT_TRUE(RunUntil(20, [trap] { return !trap->IsBusy(); }));
    EXPECT_EQ(trap->GetPendingAnimations(), 0);
    EXPECT_EQ(trap->GetLizard().m_Direction, 0);
    PanelButton(L"reload");
    EXPECT_EQ(trap->GetBoard().Cone(3).turnsLeft, -1);
    EXPECT_EQ(trap->GetBoard().LizardCell(), trap->GetLizard().m_StartCell);

    // The wing's scripted solve: three catches, each checked as its feather flies and arrives.
    Solve([&](size_t feathers) { AfterCatch(static_cast<int32_t>(feathers)); });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(trap->GetProgress().m_Filled, 3);
    EXPECT_EQ(SoundCount(L"b24mg3_pero_dobavilos"), 3);
    EXPECT_EQ(ActionCount(SceneFile(), L"a_next_level_mg3_e8b24mg3"), 2);
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    EXPECT_EQ(game.achievements, std::vector<int32_t>{CLevel_e8B24_mg3::kAchievement});
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(Done());
    EXPECT_TRUE(DoorMarked());
    EXPECT_EQ(WinsRun(), 1);
    ExpectNoErrors();
}

TEST_F(LizardTrapSceneTest, ASaveAfterTheFirstFeatherResumesOnLevelTwo)
{
    OpenTrap();
    ASSERT_FALSE(HasFatalFailure());
    CatchAndRestart(0);
    ASSERT_FALSE(HasFatalFailure());
    float saved = -1.0f;
    ASSERT_TRUE(Trap()->GetSaveFloat(CLevel_e8B24_mg3::kTimeRecord, saved));
    EXPECT_GT(saved, 0.0f);
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    if (Shown() == qortest::demoscene::kWing)
    {
        OpenDoor(SceneFile());
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_EQ(Shown(), SceneFile());
    CLevel_e8B24_mg3* trap = Trap();
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->GetProgress().m_Filled, 1);
    // Level 2: two stones, three stalactites; one slot shown.
    EXPECT_EQ(trap->GetBlockModels().size(), 5u);
    EXPECT_EQ(trap->GetBoard().Elements().front().cell, (SLizardCell{5, 0}));
    Frames(10);
    EXPECT_FLOAT_EQ(*trap->GetProgress().m_Segments[0].m_Fade->m_current, 1.0f);
    EXPECT_FLOAT_EQ(*trap->GetProgress().m_Segments[1].m_Fade->m_current, 0.0f);
    EXPECT_GE(trap->GetPlayTime(), saved);
    ExpectNoErrors();
}

// Between a catch and the next start the level is over: the catch is counted in the save at once (a save taken
// while the feather flies keeps it), and the panel's reload is refused, so the feather still arrives and the next
// start builds level 2.
TEST_F(LizardTrapSceneTest, TheCatchIsSavedAtOnceAndAReloadWhileTheFeatherFliesIsRefused)
{
    OpenTrap();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B24_mg3* trap = Trap();
    ASSERT_NE(trap, nullptr);
    const int32_t starts = Starts();
    ASSERT_TRUE(lizardtrap::PlayCatch(*this));
    EXPECT_EQ(trap->GetProgress().m_Filled, 0) << "the display fills on the arrival";
    EXPECT_EQ(SavedCount(), 1) << "the catch is saved when it is made";
    const SLizardCell caughtAt = trap->GetBoard().LizardCell();
    PanelButton(L"reload");
    EXPECT_FALSE(SoundPlayed(L"b24mg3_reset"));
    EXPECT_TRUE(trap->IsCaught());
    EXPECT_EQ(trap->GetBoard().LizardCell(), caughtAt);
    EXPECT_TRUE(RunUntil(100, [&] { return trap->GetProgress().m_Filled == 1; })) << "the feather arrives";
    EXPECT_TRUE(RunUntil(100, [&] { return Starts() == starts + 1; })) << "the next level's start";
    EXPECT_EQ(trap->GetProgress().m_Filled, 1);
    EXPECT_EQ(SavedCount(), 1);
    EXPECT_EQ(trap->GetBoard().Elements().front().cell, (SLizardCell{5, 0})) << "level 2";
    // A new level takes the reload again.
    PanelButton(L"reload");
    EXPECT_TRUE(SoundPlayed(L"b24mg3_reset"));

    // The second catch, saved and resumed while its feather flies: the game resumes on level 3 with two feathers.
    ASSERT_TRUE(lizardtrap::PlayCatch(*this));
    EXPECT_EQ(trap->GetProgress().m_Filled, 1);
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    if (Shown() == qortest::demoscene::kWing)
    {
        OpenDoor(SceneFile());
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_EQ(Shown(), SceneFile());
    trap = Trap();
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->GetProgress().m_Filled, 2);
    EXPECT_EQ(trap->GetBoard().Elements().front().cell, (SLizardCell{3, 0})) << "level 3";
    ExpectNoErrors();
}

TEST_F(LizardTrapSceneTest, TheStartReadsTheSavedCountAndTimeAndTheAchievementsBound)
{
    OpenTrap();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B24_mg3* trap = Trap();
    ASSERT_NE(trap, nullptr);
    // The saved count: outside 0 to 3 (or absent) starts level 1 without feathers.
    struct Count
    {
        int32_t saved;
        int32_t filled;
        SLizardCell firstBlock;
    };
    const Count counts[] = {{-3, 0, {0, 1}}, {0, 0, {0, 1}}, {2, 2, {3, 0}}, {3, 3, {3, 0}}, {5, 0, {0, 1}}};
    for (const Count& c : counts)
    {
        trap->SetSaveInt(CLevel_e8B24_mg3::kRenderRecord, c.saved);
        ASSERT_TRUE(RunAction(SceneFile(), L"a_back_start"));
        EXPECT_EQ(trap->GetProgress().m_Filled, c.filled) << c.saved;
        EXPECT_EQ(trap->GetBoard().Elements().front().cell, c.firstBlock) << c.saved;
    }
    trap->DeleteSaveValue(CLevel_e8B24_mg3::kRenderRecord);
    ASSERT_TRUE(RunAction(SceneFile(), L"a_back_start"));
    EXPECT_EQ(trap->GetProgress().m_Filled, 0) << "absent";
    // The play time: absent, not a number or negative counts as none.
    const float times[] = {std::numeric_limits<float>::quiet_NaN(), -4.0f, std::numeric_limits<float>::infinity(),
                           42.5f};
    for (const float t : times)
    {
        trap->SetSaveFloat(CLevel_e8B24_mg3::kTimeRecord, t);
        ASSERT_TRUE(RunAction(SceneFile(), L"a_back_start"));
        EXPECT_FLOAT_EQ(trap->GetPlayTime(), t == 42.5f ? 42.5f : 0.0f) << t;
    }
    trap->DeleteSaveValue(CLevel_e8B24_mg3::kTimeRecord);
    ASSERT_TRUE(RunAction(SceneFile(), L"a_back_start"));
    EXPECT_FLOAT_EQ(trap->GetPlayTime(), 0.0f) << "absent";

    // The third catch gives the achievement only under 180 s; a full saved count wins at once too.
    struct Bound
    {
        float time;
        int32_t count;
        bool achieved;
    };
    const Bound bounds[] = {{180.0f, 2, false}, {179.9f, 3, true}};
    for (const Bound& b : bounds)
    {
        game.achievements.clear();
        qorgame::GetCurrentPlayer().PlayedMiniGames.clear();
        trap->SetSaveFloat(CLevel_e8B24_mg3::kTimeRecord, b.time);
        trap->SetSaveInt(CLevel_e8B24_mg3::kRenderRecord, b.count);
        ASSERT_TRUE(RunAction(SceneFile(), L"a_back_start"));
        const int32_t wins = WinsRun();
        trap->CatchLizard();
        EXPECT_EQ(WinsRun(), wins + 1) << b.time;
        EXPECT_EQ(game.achievements.size(), b.achieved ? 1u : 0u) << b.time;
        EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    }
    // The reset action stores 0.
    ASSERT_TRUE(RunAction(SceneFile(), L"A_Reset_Progress_E8b24mg3"));
    EXPECT_EQ(SavedCount(), 0);
    ExpectNoErrors();
}

TEST_F(LizardTrapSceneTest, AStepWithoutPartsEndsAndTheReloadAndSkipPutTheGameRight)
{
    OpenTrap();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B24_mg3* trap = Trap();
    ASSERT_NE(trap, nullptr);
    // A level whose lizard has no walking parts still ends its steps.
    CLevel_e8B24_mg3::SLizard& lizard = trap->GetLizard();
    lizard.m_WalkUp.clear();
    lizard.m_WalkLeft.clear();
    lizard.m_WalkDown.clear();
    lizard.m_WalkRight.clear();
    const SLizardCell from = trap->GetBoard().LizardCell();
    const std::vector<SLizardCell> plan = lizardtrap::PlanCatch(*trap);
    ASSERT_GE(plan.size(), 2u);
    Click(lizardtrap::CellOnScreen(*this, plan.front()));
    EXPECT_TRUE(RunUntil(20, [trap] { return !trap->IsBusy(); })) << "the turn ends";
    EXPECT_EQ(trap->GetPendingAnimations(), 0);
    EXPECT_NE(trap->GetBoard().LizardCell(), from);
    // A click on the lizard or on a standing cone does nothing.
    Click(lizardtrap::CellOnScreen(*this, trap->GetBoard().LizardCell()));
    Click(lizardtrap::CellOnScreen(*this, plan.front()));
    EXPECT_EQ(SoundCount(L"b24mg3_bombochkoi"), 1);

    // The reload: the lizard back on its start cell, the cones off the board, the feathers kept.
    PanelButton(L"reload");
    EXPECT_TRUE(SoundPlayed(L"b24mg3_reset"));
    EXPECT_EQ(trap->GetBoard().LizardCell(), from);
    for (int32_t c = 0; c < 4; ++c)
    {
        EXPECT_EQ(trap->GetBoard().Cone(c).turnsLeft, -1) << c;
    }
    EXPECT_FALSE(trap->IsBusy());

    // The skip: the count at 3 with the lizard fading, the replay id once, no win, never a fourth feather.
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(SoundPlayed(L"b24mg3_skip"));
    EXPECT_TRUE(trap->IsSkipping());
    EXPECT_EQ(trap->GetProgress().m_Filled, 3);
    Frames(6);
    EXPECT_FLOAT_EQ(*lizard.m_Fade->m_current, 0.0f);
    EXPECT_EQ(trap->GetProgress().m_Filled, 3);
    EXPECT_NE(SavedCount(), 4);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    EXPECT_EQ(WinsRun(), 0);
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

TEST_F(LizardTrapSceneTest, TheExtrasReplayStartsAtLevelOne)
{
    OpenTrap();
    ASSERT_FALSE(HasFatalFailure());
    for (int round = 0; round < 2; ++round)
    {
        ReplayFromExtras(ReplayId());
        ASSERT_FALSE(HasFatalFailure());
        WaitForScene(SceneFile());
        CLevel_e8B24_mg3* trap = Trap();
        ASSERT_NE(trap, nullptr);
        EXPECT_EQ(Gating(), 1) << round;
        EXPECT_EQ(trap->GetProgress().m_Filled, 0) << round;
        if (round == 0)
        {
            // One feather, so that the next replay has a count to put back.
            CatchAndRestart(0);
            ASSERT_FALSE(HasFatalFailure());
        }
    }
    WaitForSkip();
    PanelButton(L"skip");
    RunUntil(100, [&] { return !game.states.empty(); });
    EXPECT_EQ(game.states, std::vector<int32_t>{9});
    ExpectNoErrors();
}

} // namespace
