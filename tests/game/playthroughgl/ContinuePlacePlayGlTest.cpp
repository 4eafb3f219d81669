// Where a continued game puts the player, as a player meets it: on a wide window, where the garden reaches under the
// panel's menu button, the garden left through that button and the main game continued from the play menu shows the
// garden again, in the same program and after a new start on the same per-user folder. And the keeper's greeting
// that a quit cuts short: the game continued afterwards counts it as heard and does not show it again. A hang-up in
// play keeps the place walked to.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "GameWiring.h"
#include "interface/HelpMessageWindow.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "support/DemoGame.h"
#include "support/DemoSceneRecords.h"
#include "support/PlayThrough.h"

#include "DemoSteps.h"

namespace
{
using demoplay::kGarden;
using demoplay::kHall;
using qortest::CPlayThrough;

// The scene the current slot names to continue in.
std::wstring SavedPlace()
{
    return qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.currentBack;
}

// The main game continued from the main menu; the player must stand in the garden.
void ContinueInGarden(CPlayThrough& play)
{
    demoplay::ContinueMainGame(play);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(play.WaitForScene(kGarden, 200)) << "shown: " << qorcore::WideToUtf8String(CPlayThrough::Shown());
}

CHelpMessageWindow* HelpWindow()
{
    return dynamic_cast<CHelpMessageWindow*>(g_pCurrentLogic->m_pHelpMessageWindow.get());
}
} // namespace

TEST(PlayThroughGl, TheMainGameContinuesWhereThePlayerLeftIt)
{
    const std::filesystem::path root = qortest::DataRootDir();
    ASSERT_FALSE(root.empty()) << "QOR_DATA_ROOT is not set";
    InstallGameWiring();
    {
        demoplay::CRunLog log;
        CPlayThrough play(root);
        // A wide desktop: the window is 960 x 600, and the scenes fill it down to the screen's bottom edge.
        play.harness.SetDesktop(1200, 750);
        ASSERT_TRUE(play.Start());
        ASSERT_TRUE(play.SkipToMainMenu());
        demoplay::PlayIntoHall(play, "");
        ASSERT_FALSE(HasFatalFailure());
        demoplay::WalkIntoGarden(play);
        ASSERT_FALSE(HasFatalFailure());
        const qortest::SAppFrame frame = play.Screen("playthrough-continue-garden-wide.png");
        ASSERT_EQ(frame.width, 960);
        ASSERT_EQ(frame.height, 600);

        // Out through the panel's menu button: the click opens the pause menu and nothing else.
        demoplay::LeaveToMainMenu(play, true);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(SavedPlace(), kGarden) << "the save names the garden";
        ContinueInGarden(play);
        ASSERT_FALSE(HasFatalFailure());
        play.Screen("playthrough-continue-in-program.png");

        // Left the same way, the program ended, and started again on the same folder.
        demoplay::LeaveToMainMenu(play, true);
        ASSERT_FALSE(HasFatalFailure());
        play.harness.Stop();
        ASSERT_TRUE(play.Start());
        ASSERT_TRUE(play.SkipToMainMenu());
        EXPECT_EQ(SavedPlace(), kGarden) << "the save read back names the garden";
        ContinueInGarden(play);
        ASSERT_FALSE(HasFatalFailure());
        play.Screen("playthrough-continue-after-restart.png");
        play.harness.Stop();
        log.Check();
    }
    RemoveGameWiring();
}

TEST(PlayThroughGl, AGreetingCutShortByAQuitCountsAsHeard)
{
    const std::filesystem::path root = qortest::DataRootDir();
    ASSERT_FALSE(root.empty()) << "QOR_DATA_ROOT is not set";
    InstallGameWiring();
    {
        demoplay::CRunLog log;
        CPlayThrough play(root);
        ASSERT_TRUE(play.Start());
        ASSERT_TRUE(play.SkipToMainMenu());
        demoplay::PlayIntoHall(play, "");
        ASSERT_FALSE(HasFatalFailure());
        CHelpMessageWindow* help = HelpWindow();
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(play.RunUntil(60, [&] { return help->IsChainActive() && help->GetVisible(); }));
        ASSERT_TRUE(play.Wait(5));

        // A shutdown's terminate signal while the greeting shows: the game is saved with the greeting pending.
        ASSERT_EQ(raise(SIGTERM), 0);
        EXPECT_FALSE(play.Wait(3)) << "the loop ends";
        play.harness.Stop();
        ASSERT_TRUE(play.Start());
        ASSERT_TRUE(play.SkipToMainMenu());
        EXPECT_EQ(qorgame::GetCurrentPlayer().GetCurrentEpisode().HelpMessages,
                  std::vector<std::wstring>{L"demo_start"})
            << "the save keeps the greeting pending";

        // Continued: the hall, the greeting's chain finished at the start (its end action run, the name dropped), and
        // no message over the hall.
        demoplay::ContinueMainGame(play);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(play.WaitForScene(kHall, 200)) << "shown: " << qorcore::WideToUtf8String(CPlayThrough::Shown());
        help = HelpWindow();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(qorgame::GetCurrentPlayer().GetCurrentEpisode().HelpMessages.empty());
        bool greeted = false;
        for (int frame = 0; frame < 60; ++frame)
        {
            ASSERT_TRUE(play.Wait(1));
            greeted = greeted || help->GetVisible() || help->IsChainActive();
        }
        EXPECT_FALSE(greeted) << "a greeting over the continued game";
        play.harness.Stop();
        log.Check();
    }
    RemoveGameWiring();
}

// A hang-up (a closed terminal, a dropped remote session) in play ends the program as the terminate signal does: the
// place the player walked to is saved, and the next start continues there.
TEST(PlayThroughGl, AHangUpInPlaySavesWhereThePlayerStands)
{
    const std::filesystem::path root = qortest::DataRootDir();
    ASSERT_FALSE(root.empty()) << "QOR_DATA_ROOT is not set";
    InstallGameWiring();
    {
        demoplay::CRunLog log;
        CPlayThrough play(root);
        ASSERT_TRUE(play.Start());
        ASSERT_TRUE(play.SkipToMainMenu());
        demoplay::PlayIntoHall(play, "");
        ASSERT_FALSE(HasFatalFailure());
        demoplay::WalkIntoGarden(play);
        ASSERT_FALSE(HasFatalFailure());

        ASSERT_EQ(raise(SIGHUP), 0);
        EXPECT_FALSE(play.Wait(3)) << "the loop ends";
        play.harness.Stop();
        ASSERT_TRUE(play.Start());
        ASSERT_TRUE(play.SkipToMainMenu());
        EXPECT_EQ(SavedPlace(), kGarden) << "the save names the garden";
        play.harness.Stop();
        log.Check();
    }
    RemoveGameWiring();
}
