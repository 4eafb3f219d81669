// Back 30's whole quest played headless, as a player plays it: into the hub, regions 7, 8, 6 and 9 solved with the
// mouse in the chain's order by the wing's row of the hub (support/wing/WingScenesB.cpp), each region's report
// starting its clock, all four counting within 240 s of each other. The completion writes its values, plays its sound
// and runs its action once; the finale's two actions follow about 3.03 s and 3.5 s after it; the wing's door of the
// hub shows solved, also after a save and resume. Nothing may log an error.

#include <gtest/gtest.h>

#include <iterator>

#include "scenes/Level_e8B30.h"
#include "support/DemoClassTest.h"
#include "support/wing/JointedBodiesPlay.h"

namespace
{

class Back30QuestSceneTest : public qortest::DemoClassTest<CLevel_e8B30>
{
protected:
    CLevel_e8B30* Hub() { return Level(); }
    int32_t HubRuns(const wchar_t* action) { return ActionCount(SceneFile(), action); }
};

} // namespace

TEST_F(Back30QuestSceneTest, TheFourRegionsSolvedInTurnCompleteTheQuestAndTheFinaleMarksTheDoor)
{
    // The wing's door into the hub, as the wing's row of the hub opens it.
    OpenClass([] { qorgame::GetCurrentPlayer().Difficulty.Tutor = false; });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Hub(), nullptr);
    EXPECT_FALSE(DoorMarked());

    // The hub's scripted solve: regions 7, 8, 6 and 9 from their zones in the chain's order, the moves numbered on
    // through them. Region 9's first move comes after region 6's first solve has opened it; its last move's end
    // reports it and the red clock starts.
    const size_t region9 =
        back30::kRaySolution.size() + back30::kLightsSolution.size() + std::size(kIceSlideSolution);
    const size_t last = region9 + jointedbodies::kSolutionLength - 1;
    Solve(
        [&](size_t i)
        {
            if (i == region9)
            {
                EXPECT_EQ(Value(L"find", L"first_open_e8b30_reg_9"), 3) << "region 6's first solve opened region 9";
                EXPECT_EQ(Hub()->QuestState(), 0) << "three clocks counting";
            }
            if (i != last)
            {
                return;
            }
            ASSERT_TRUE(RunUntil(20, [&] { return HubRuns(L"a_complete_tuvon_quest_e8b30") == 1; }))
                << "the quest did not complete";
            ASSERT_TRUE(jointedbodies::Bodies()->IsWon());
            // All four clocks were counting at that frame, the first one started (region 7's) with time left.
            for (const CLevel_e8B30::SSandClock& clock : Hub()->Clocks())
            {
                EXPECT_GT(clock.timeLeft, 0.0f) << "within 240 s";
                EXPECT_EQ(clock.state, 1) << "the completion stops every clock";
            }
            EXPECT_EQ(Hub()->QuestState(), 2);
            EXPECT_EQ(Value(L"find", L"complete_tuvon_quest_e8b30"), 1);
            EXPECT_EQ(Value(L"find", L"control_complete_tuvon_quest_e8b30"), 1);
            EXPECT_EQ(SoundCount(L"b30_chuvak_opuskaetsya"), 1);

            // The finale: its particle action after about 3.03 s, its last one about 0.48 s later.
            float elapsed = 0.0f;
            while (HubRuns(L"a_final_particle_tuvon_quest_e8b30") == 0 && elapsed < 5.0f)
            {
                Frame(kFrameSeconds);
                elapsed += kFrameSeconds;
            }
            EXPECT_NEAR(elapsed, 3.03f, 0.11f);
            while (HubRuns(L"a_final_tuvon_quest_e8b30") == 0 && elapsed < 7.0f)
            {
                Frame(kFrameSeconds);
                elapsed += kFrameSeconds;
            }
            EXPECT_NEAR(elapsed, 3.5f, 0.11f);
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Done());
    EXPECT_EQ(Hub()->QuestState(), 3);
    EXPECT_TRUE(DoorMarked());
    Frames(20);
    for (const wchar_t* action :
         {L"a_complete_tuvon_quest_e8b30", L"a_final_particle_tuvon_quest_e8b30", L"a_final_tuvon_quest_e8b30"})
    {
        EXPECT_EQ(HubRuns(action), 1) << "once";
    }
    EXPECT_EQ(SoundCount(L"b30_chuvak_opuskaetsya"), 1);

    SaveAndResume();
    EXPECT_EQ(Value(L"find", L"complete_tuvon_quest_e8b30"), 1);
    EXPECT_TRUE(DoorMarked()) << "the hub's door in the wing shows solved after a save and resume";
    ExpectNoErrors();
}
