// Region 7 of back 15 played headless through the wing's door in slot 54 and the location's ants' hill: the loop
// clip plays over and over with the run clip's record hidden; the clips are stepped once a frame, also by the passes
// of a scene under another; a click on the ants
// asks for the break, which happens at the end of the current loop, not at once (the value 3, the loop hidden, the
// run shown and playing); the run plays once and hides itself; closing the region marks the door; a save and resume
// keeps the value, both clips hidden and the door marked. Nothing may log an error. A scene file without the loop
// clip: one error, and the player can leave the unfinished region.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "scenes/Level_e8B15_hog_reg_7.h"
#include "support/DemoClassTest.h"
#include "video/VideoObject3D.h"

namespace
{

// The row opens the region through the location's second door, then the hill's zone.
class AntsVideoSceneTest : public qortest::DemoClassTest<CLevel_e8B15_hog_reg_7>
{
protected:
    bool Shown(const wchar_t* record) { return Visible(SceneFile(), RecordIndex(SceneFile(), record)); }
    // The loop's break, the value the row reads as done.
    int32_t Break() { return DoneValue(); }
};

} // namespace

TEST_F(AntsVideoSceneTest, TheLoopGivesWayToTheRunAtItsEndAndTheStateSurvivesASave)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B15_hog_reg_7* ants = Level();
    ASSERT_NE(ants, nullptr);
    ASSERT_NE(ants->GetLoopVideo(), nullptr);
    ASSERT_NE(ants->GetRunVideo(), nullptr);
    EXPECT_FALSE(DoorMarked());

    // The loop plays, again and again (past its 1 s), the run is hidden; one step a frame.
    Frames(2);
    const int32_t steps = ants->GetVideoSteps();
    Frames(30);
    EXPECT_EQ(ants->GetVideoSteps(), steps + 30) << "the clips step once a frame";
    // The passes a scene under another runs step them once too: the inactive one runs the object pass and the scene
    // update in one frame, the covered one the object pass alone.
    ants->UpdateInactive(kFrameSeconds, nullptr);
    EXPECT_EQ(ants->GetVideoSteps(), steps + 31);
    ants->UpdateWhileCovered(kFrameSeconds, nullptr);
    EXPECT_EQ(ants->GetVideoSteps(), steps + 32);
    EXPECT_FALSE(ants->GetLoopVideo()->IsStopped());
    EXPECT_TRUE(Shown(CLevel_e8B15_hog_reg_7::kLoopVideo));
    EXPECT_FALSE(Shown(CLevel_e8B15_hog_reg_7::kRunVideo));
    EXPECT_EQ(Break(), 0);

    // The ants stirred up (the wing's scripted show, step 0): the break waits for the end of the current loop, a
    // step a frame.
    float waited = 0.0f;
    Solve(
        [&](size_t step)
        {
            if (step == 0)
            {
                EXPECT_EQ(Break(), CLevel_e8B15_hog_reg_7::kBreakRequested);
                EXPECT_TRUE(Shown(CLevel_e8B15_hog_reg_7::kLoopVideo)) << "not at once";
                return;
            }
            waited += kFrameSeconds;
            if (Break() != CLevel_e8B15_hog_reg_7::kBreakDone)
            {
                EXPECT_FALSE(Shown(CLevel_e8B15_hog_reg_7::kRunVideo));
            }
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Done());
    ASSERT_EQ(Break(), CLevel_e8B15_hog_reg_7::kBreakDone);
    EXPECT_LE(waited, 1.05f) << "within one loop";
    EXPECT_FALSE(Shown(CLevel_e8B15_hog_reg_7::kLoopVideo));
    EXPECT_TRUE(Shown(CLevel_e8B15_hog_reg_7::kRunVideo));
    EXPECT_FALSE(ants->GetRunVideo()->IsStopped()) << "the run plays";

    // A second click asks for nothing more; the run plays once (2 s) and hides itself.
    Click(RecordPoint(SceneFile(), L"t_e8h15r7_ants"));
    EXPECT_EQ(Break(), CLevel_e8B15_hog_reg_7::kBreakDone);
    ASSERT_TRUE(RunUntil(60, [&] { return !Shown(CLevel_e8B15_hog_reg_7::kRunVideo); }));
    EXPECT_FALSE(Shown(CLevel_e8B15_hog_reg_7::kLoopVideo));
    Frames(30);
    EXPECT_FALSE(Shown(CLevel_e8B15_hog_reg_7::kRunVideo)) << "the run plays once";

    // Closing the region marks the door.
    CloseRegion();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(DoorMarked());

    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(DoorMarked());
    EXPECT_EQ(Break(), CLevel_e8B15_hog_reg_7::kBreakDone);
    WaitForScene(Row().location);
    ASSERT_EQ(OpenRegion(Row().location, L"b15hog_zone_reg7"), SceneFile());
    Frames(10);
    EXPECT_FALSE(Shown(CLevel_e8B15_hog_reg_7::kLoopVideo));
    EXPECT_FALSE(Shown(CLevel_e8B15_hog_reg_7::kRunVideo));
    EXPECT_EQ(Break(), CLevel_e8B15_hog_reg_7::kBreakDone);
    ExpectNoErrors();
}

// Only the loop's end answers the break, so a scene file without the loop clip leaves the region unable to finish:
// one clear error at its start, the break request stays unanswered, and the player closes the region with its door
// left open.
TEST_F(AntsVideoSceneTest, WithoutTheLoopClipTheRegionSaysSoOnceAndLetsThePlayerLeave)
{
    EditDataFile("dataepisode_08_01/data/level/e8back_15_hog_reg_7_anim.xml",
                 [](const std::string& text)
                 {
                     const size_t from = text.find("<Object NameObj=\"a_e8h15r7_video_ants_cikl\"");
                     const size_t to = text.find("</Object>", from);
                     EXPECT_NE(to, std::string::npos);
                     return to == std::string::npos ? text : text.substr(0, from) + text.substr(to + 9);
                 });
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B15_hog_reg_7* ants = Level();
    ASSERT_NE(ants, nullptr);
    EXPECT_EQ(ants->GetLoopVideo(), nullptr);
    ASSERT_NE(ants->GetRunVideo(), nullptr);
    Click(RecordPoint(SceneFile(), L"t_e8h15r7_ants"));
    EXPECT_EQ(Break(), CLevel_e8B15_hog_reg_7::kBreakRequested);
    Frames(40);
    EXPECT_EQ(Break(), CLevel_e8B15_hog_reg_7::kBreakRequested) << "nothing can answer it";
    CloseRegion();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Top(), Row().location);
    EXPECT_FALSE(DoorMarked());

    const std::string errors = qortest::ErrorLines(log->Text());
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find("a_e8h15r7_video_ants_cikl"), std::string::npos) << errors;
}
