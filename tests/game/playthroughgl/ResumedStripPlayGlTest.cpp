// What the player carries outlives the game and the program: the garden's key taken onto the strip and held on the
// pointer as the pause menu leaves for the main menu, the main game continued from the play menu in the garden with
// the key back on the strip and the hand empty; held again as the program is quit, and after a new start on the same
// per-user folder the same; then the key taken from the strip opens the hall's chest.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameWiring.h"
#include "menus/MainMenu.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelLinks.h"
#include "support/DemoGame.h"
#include "support/DemoSceneRecords.h"
#include "support/PlayThrough.h"
#include "window/VirtualKeys.h"

#include "DemoSteps.h"

namespace
{
using demoplay::kGarden;
using demoplay::kHall;
using qortest::CPlayThrough;
using qortest::demoscene::kGardenKey;
using qortest::demoscene::kGardenPath;
using qortest::demoscene::kGardenStars;
using qortest::demoscene::kHallChest;

// The strip's entry of an item, -1 when the strip holds none.
int32_t ResumedStripEntry(const CGamePanel& panel, const std::wstring& name)
{
    for (int32_t i = 0; i < panel.m_nItems; ++i)
    {
        if (panel.m_apItems[static_cast<size_t>(i)]->sName == name)
        {
            return i;
        }
    }
    return -1;
}

// The strip raised under the pointer, then a click on the entry `name`: it goes onto the pointer.
void TakeFromStrip(CPlayThrough& play, CGamePanel& panel, const std::wstring& name)
{
    const int32_t entry = ResumedStripEntry(panel, name);
    ASSERT_GE(entry, 0) << "on the strip: " << qorcore::WideToUtf8String(name);
    const CPlayThrough::Point bottom = CPlayThrough::PlanePoint(-100.0f, -500.0f);
    ASSERT_TRUE(play.harness.MovePointer(bottom.first, bottom.second));
    ASSERT_TRUE(play.Wait(20));
    const qorgame::Vec3f at = panel.m_apItems[static_cast<size_t>(entry)]->vTarget;
    ASSERT_TRUE(play.ClickAt(CPlayThrough::PlanePoint(at.x, at.z + panel.m_fSlideY)));
    EXPECT_EQ(panel.m_sHeldName, name);
}

// Escape opens the pause menu over the game; its exit leads to the main menu.
void LeaveToMainMenu(CPlayThrough& play)
{
    demoplay::LeaveToMainMenu(play, false);
}

// The main game continued from the play menu: the player stands in the garden again, the key on the strip and the
// hand empty.
void ContinueInTheGarden(CPlayThrough& play)
{
    demoplay::ContinueMainGame(play);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(play.WaitForScene(kGarden, 200)) << "shown: " << qorcore::WideToUtf8String(CPlayThrough::Shown());
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_GE(ResumedStripEntry(*panel, L"key"), 0) << "the key on the strip";
    EXPECT_TRUE(panel->m_sHeldName.empty()) << "the hand empty";
}

int32_t ResumedValue(const wchar_t* group, const wchar_t* name)
{
    return qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.GetValue(group, name);
}
} // namespace

TEST(PlayThroughGl, TheStripOutlivesAQuitAndTheKeyStillOpensTheChest)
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
        CGamePanel* panel = GetLogicGamePanel();
        ASSERT_NE(panel, nullptr);
        // The garden's door; the stars, then the key onto the strip.
        demoplay::WalkIntoGarden(play);
        ASSERT_FALSE(HasFatalFailure());
        for (int32_t star : kGardenStars)
        {
            ASSERT_TRUE(play.ClickZone(kGarden, star));
        }
        ASSERT_TRUE(play.ClickZone(kGarden, kGardenKey, 10));
        EXPECT_EQ(qorgame::GetCurrentPlayer().GetPredmetCount(L"key"), 1);
        ASSERT_TRUE(play.RunUntil(400, [&] { return panel->m_eMode == 0; })) << "the talk ends";
        ASSERT_TRUE(play.Wait(20));

        // The key held on the pointer as the pause menu leaves for the main menu; the game continued at once.
        TakeFromStrip(play, *panel, L"key");
        ASSERT_FALSE(HasFatalFailure());
        LeaveToMainMenu(play);
        ASSERT_FALSE(HasFatalFailure());
        ContinueInTheGarden(play);
        ASSERT_FALSE(HasFatalFailure());

        // Held again as the game is left and the program quit.
        TakeFromStrip(play, *panel, L"key");
        ASSERT_FALSE(HasFatalFailure());
        LeaveToMainMenu(play);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(play.ClickWidget(qorgame::CMainMenu::kWindowName, L"B_quit"));
        ASSERT_TRUE(play.RunUntil(40, [] { return CGame::IsWindowOpen(L"ExitWindow"); }));
        ASSERT_TRUE(play.Wait(20));
        ASSERT_TRUE(play.ClickWidget(L"ExitWindow", L"BYes") || g_pGame == nullptr);
        EXPECT_TRUE(play.RunUntilLoopEnds(200)) << "the program ends";
        play.harness.Stop();

        // The next start continues the main game from the play menu, where the player stood.
        ASSERT_TRUE(play.Start());
        ASSERT_TRUE(play.SkipToMainMenu());
        ContinueInTheGarden(play);
        ASSERT_FALSE(HasFatalFailure());
        panel = GetLogicGamePanel();
        play.Screen("playthrough-resumed-strip.png");

        // Back in the hall the key taken from the strip opens the chest.
        ASSERT_TRUE(play.ClickZone(kGarden, kGardenPath));
        ASSERT_TRUE(play.WaitForScene(kHall));
        TakeFromStrip(play, *panel, L"key");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(play.ClickZone(kHall, kHallChest, 1));
        EXPECT_EQ(ResumedValue(L"push", L"chest"), 3) << "the chest opened";
        play.harness.Stop();
        // The first run's loop ended as the game's update answered false on the exit state: the player's quit,
        // which is no fault (the check finds no error line).
        log.Check();
    }
    RemoveGameWiring();
}
