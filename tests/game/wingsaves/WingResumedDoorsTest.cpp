// Every door of the wing opened, the game saved and resumed by a new logic with the door's scene open, and the class
// then played to its end as the whole-game walk plays it (its short scripted solve, else the panel's skip): the
// resumed game shows the scene the player stood in, carries what was carried (every item of the saved inventory on
// the panel's strip, nothing on the pointer), and every class still ends and leads back to the wing. The doors are
// walked in parts, one CTest entry each.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "core/TextConvert.h"
#include "saves/InfoPlayer.h"
#include "shell/GamePanel.h"
#include "support/DemoSceneFixture.h"
#include "support/TestShards.h"
#include "support/WingDoors.h"

namespace
{

using qortest::SWingDoor;

constexpr int kResumedParts = 4;

std::string ResumedAscii(const std::wstring& text)
{
    return qorcore::WideToUtf8String(text);
}

// A failed run shows the program's log.
class WingResumedDoorsTest : public qortest::DemoSceneLogTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(WingResumedDoorsTest, EveryDoorEndsAfterAResumeTakenWithItOpen)
{
    qortest::ExpectRunAsCTestShard();
    OpenClientWindow();
    ASSERT_FALSE(HasFatalFailure());
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    // The shortest skip time the custom difficulty offers, as the whole-game walk plays it; kept by the profile.
    qorgame::GetCurrentPlayer().Difficulty.SkipTime = 5;

    const std::vector<const SWingDoor*> rows = qortest::WingDoorsPart(kResumedParts, GetParam());
    ASSERT_FALSE(rows.empty());
    for (const SWingDoor* door : rows)
    {
        const SWingDoor& row = *door;
        SCOPED_TRACE(ResumedAscii(row.className));
        const auto wallStart = std::chrono::steady_clock::now();
        const double gameStart = Elapsed();
        ASSERT_EQ(Shown(), qortest::demoscene::kWing);
        row.open(*this);
        ASSERT_FALSE(HasFatalFailure()) << "the door did not open";
        const std::wstring openedOver = Shown();

        const auto resumeStart = std::chrono::steady_clock::now();
        SaveAndResume();
        ASSERT_FALSE(HasFatalFailure());
        const double resumeWall = std::chrono::duration<double>(std::chrono::steady_clock::now() - resumeStart).count();
        const std::wstring resumedIn = Top();
        CGamePanel* panel = GetLogicGamePanel();
        ASSERT_NE(panel, nullptr);
        const std::vector<qorgame::SPredmetSave>& carried = qorgame::GetCurrentPlayer().GetCurrentEpisode().Predmets;
        for (const qorgame::SPredmetSave& item : carried)
        {
            EXPECT_TRUE(panel->HasItem(item.Name)) << "not on the strip: " << ResumedAscii(item.Name);
        }
        EXPECT_TRUE(panel->IsHandEmpty());
        if (row.className == L"CLevel_e8B37_reg_5")
        {
            // The handle taken in the location on the way in: the region cannot end without it.
            EXPECT_TRUE(panel->HasItem(L"e8b37krutilka")) << "the handle on the strip";
        }

        // The resume shows the scene the door opened full-screen; a region over its location closed with the old
        // game, so its door is opened again.
        if (Top() != row.scene)
        {
            EXPECT_EQ(row.route, qortest::EWingRoute::Region) << "resumed in " << ResumedAscii(resumedIn);
            EXPECT_EQ(resumedIn, openedOver) << "a region resumes over its location";
            qortest::LeaveToWing(*this, row.scene);
            ASSERT_FALSE(HasFatalFailure());
            row.open(*this);
            ASSERT_FALSE(HasFatalFailure()) << "the door did not open again";
        }
        Frames(10);
        qortest::CloseTutorialMessage(*this);
        if (qortest::WingWalkSolves(row))
        {
            row.solve(*this, {});
        }
        else
        {
            ASSERT_TRUE(row.skippable) << "a class that can neither be solved nor skipped";
            for (int skip = 0; skip < 3 && !row.done(*this); ++skip)
            {
                qortest::SkipWithPanel(*this);
                RunUntil(100, [&] { return row.done(*this); });
            }
        }
        ASSERT_FALSE(HasFatalFailure());
        RunUntil(200, [&] { return row.done(*this); });
        EXPECT_TRUE(row.done(*this)) << "the class is not done";
        row.leave(*this);
        ASSERT_FALSE(HasFatalFailure()) << "not back in the wing";
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        std::cerr << "door: " << ResumedAscii(row.className) << " resumed in " << ResumedAscii(resumedIn) << ", "
                  << Elapsed() - gameStart << " s of game time, " << wall << " s (the resume " << resumeWall << " s)"
                  << std::endl;
    }
}

// The parts together walk every row of the table once.
TEST(WingResumedDoorsParts, CoverEveryRowOnce)
{
    std::vector<const SWingDoor*> walked;
    for (int part = 0; part < kResumedParts; ++part)
    {
        const std::vector<const SWingDoor*> rows = qortest::WingDoorsPart(kResumedParts, part);
        walked.insert(walked.end(), rows.begin(), rows.end());
    }
    std::sort(walked.begin(), walked.end());
    EXPECT_EQ(std::adjacent_find(walked.begin(), walked.end()), walked.end());
    EXPECT_EQ(walked.size(), qortest::WingDoors().size());
}

INSTANTIATE_TEST_SUITE_P(Parts, WingResumedDoorsTest, ::testing::Range(0, kResumedParts));

} // namespace
