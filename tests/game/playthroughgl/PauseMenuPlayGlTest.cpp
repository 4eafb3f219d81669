// The pause menu in a running game, as a player reaches it: Escape opens it and closes it again, and the Escape that
// closes the diary or the map does not open it; Escape closes every window the menu opens; the demo's menu has no
// Collection button, which would do nothing; Magic machine leads into the machine's room, whose door leads back to the
// hall; the terminate signal then ends the game without a question, saved.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "GameWiring.h"
#include "core/TextConvert.h"
#include "shell/Game.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelAnim.h"
#include "shell/GamePanelLinks.h"
#include "support/DemoGame.h"
#include "support/PlayThrough.h"
#include "window/VirtualKeys.h"

#include "DemoSteps.h"

namespace
{
using demoplay::kHall;
using qortest::CPlayThrough;

const wchar_t* const kMachineRoom = L"e8back_mm.xml";
// The room's door: its record in RenderObject.
constexpr int32_t kMachineRoomDoor = 1;

int32_t PausePlayEpisodeState()
{
    return g_pCurrentLogic->m_pEpisod ? g_pCurrentLogic->m_pEpisod->iState : -1;
}

// Escape held down for one pass and let go on the next.
bool PressEscape(CPlayThrough& play)
{
    play.harness.Input().keys[qorplatform::kVkEscape] = 0x80;
    const bool down = play.Wait(1);
    play.harness.Input().keys[qorplatform::kVkEscape] = 0;
    return down && play.Wait(1);
}

// From the pause menu, opened by Escape and settled, through one of its buttons; the menu closes.
void ThroughPauseMenu(CPlayThrough& play, const wchar_t* button)
{
    ASSERT_TRUE(PressEscape(play));
    ASSERT_TRUE(play.RunUntil(40, [] { return CGame::IsWindowOpen(L"EscWindow"); })) << "Escape opens the pause menu";
    ASSERT_TRUE(play.Wait(20));
    ASSERT_TRUE(play.ClickWidget(L"EscWindow", button));
    ASSERT_TRUE(play.RunUntil(60, [] { return !g_pGame->IsModalWindowOpen(); }));
}
} // namespace

TEST(PlayThroughGl, PauseMenuByEscapeAndItsWaysOut)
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
        // The keeper's greeting is let go first.
        ASSERT_TRUE(play.Wait(60));

        // Escape opens the pause menu, and Escape in it goes back to the game.
        ASSERT_TRUE(PressEscape(play));
        ASSERT_TRUE(play.RunUntil(40, [] { return CGame::IsWindowOpen(L"EscWindow"); }));
        ASSERT_TRUE(play.Wait(20));
        play.Screen("playthrough-pause-escape.png");
        ASSERT_TRUE(PressEscape(play));
        ASSERT_TRUE(play.RunUntil(60, [] { return !g_pGame->IsModalWindowOpen(); })) << "Escape closes it";
        ASSERT_TRUE(play.Wait(20));
        EXPECT_FALSE(CGame::IsWindowOpen(L"EscWindow")) << "and does not open it again";

        // The Escape that closes the diary or the map goes no further: no pause menu over the hall.
        CGamePanel* panel = GetLogicGamePanel();
        ASSERT_NE(panel, nullptr);
        struct SBook
        {
            const wchar_t* button;
            int32_t openState;
        };
        for (const SBook& book : {SBook{L"BDnevnik", 8}, SBook{L"BMap", 13}})
        {
            SCOPED_TRACE(qorcore::WideToUtf8String(book.button));
            ASSERT_TRUE(play.ClickWidget(panel->m_pAnim.get(), book.button));
            ASSERT_TRUE(play.RunUntil(60, [&] { return PausePlayEpisodeState() == book.openState; }));
            ASSERT_TRUE(play.Wait(20));
            ASSERT_TRUE(PressEscape(play));
            ASSERT_TRUE(play.RunUntil(80, [&] { return PausePlayEpisodeState() != book.openState; }))
                << "Escape closes it";
            ASSERT_TRUE(play.WaitForScene(kHall));
            ASSERT_TRUE(play.Wait(20));
            EXPECT_FALSE(g_pGame->IsModalWindowOpen());
        }

        // No window answers the Collection choice, so the demo's menu offers no button for it.
        EXPECT_EQ(CPlayThrough::Widget(L"EscWindow", L"BCollection"), nullptr) << "a button that does nothing";
        EXPECT_NE(CPlayThrough::Widget(L"EscWindow", L"BAchievements"), nullptr);

        // Every window the menu opens closes on Escape once it stands still, and gives the menu back (Escape closes it
        // too); so do the difficulty choice's close and apply buttons.
        struct SMenuWindow
        {
            const wchar_t* button;
            const wchar_t* window;
            const wchar_t* closeWidget; // null: Escape
            const char* picture;
        };
        for (const SMenuWindow& item :
             {SMenuWindow{L"BAchievements", L"AchievementWindow", nullptr, "playthrough-pause-achievements.png"},
              SMenuWindow{L"BTasks", L"TasksWindow", nullptr, nullptr},
              SMenuWindow{L"BSelectDifficulty", L"SelectDifficultyWindow", nullptr, nullptr},
              SMenuWindow{L"BSelectDifficulty", L"SelectDifficultyWindow", L"BClose", nullptr},
              SMenuWindow{L"BSelectDifficulty", L"SelectDifficultyWindow", L"BApply", nullptr},
              SMenuWindow{L"BOptions", L"OptionsWindow", nullptr, nullptr},
              SMenuWindow{L"BStrategy", L"GuideWindow", nullptr, nullptr}})
        {
            SCOPED_TRACE(qorcore::WideToUtf8String(item.window) + " by " +
                         (item.closeWidget != nullptr ? qorcore::WideToUtf8String(item.closeWidget) : "Escape"));
            ASSERT_TRUE(PressEscape(play));
            ASSERT_TRUE(play.RunUntil(40, [] { return CGame::IsWindowOpen(L"EscWindow"); }));
            ASSERT_TRUE(play.Wait(20));
            ASSERT_TRUE(play.ClickWidget(L"EscWindow", item.button));
            ASSERT_TRUE(play.RunUntil(80, [&] { return CGame::IsWindowOpen(item.window); }));
            ASSERT_TRUE(play.Wait(40));
            if (item.picture != nullptr)
            {
                play.Screen(item.picture);
            }
            if (item.closeWidget != nullptr)
            {
                ASSERT_TRUE(play.ClickWidget(item.window, item.closeWidget));
            }
            else
            {
                ASSERT_TRUE(PressEscape(play));
            }
            ASSERT_TRUE(play.RunUntil(80, [&] { return !CGame::IsWindowOpen(item.window); })) << "it closes";
            ASSERT_TRUE(play.RunUntil(40, [] { return CGame::IsWindowOpen(L"EscWindow"); })) << "the menu comes back";
            ASSERT_TRUE(play.Wait(20));
            ASSERT_TRUE(PressEscape(play));
            ASSERT_TRUE(play.RunUntil(60, [] { return !g_pGame->IsModalWindowOpen(); }));
            ASSERT_TRUE(play.Wait(20));
            EXPECT_FALSE(CGame::IsWindowOpen(L"EscWindow")) << "back in the game";
        }

        // Magic machine: the machine's room, and its door back to the hall.
        ThroughPauseMenu(play, L"BMagicMachine");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(play.WaitForScene(kMachineRoom, 200))
            << "shown: " << qorcore::WideToUtf8String(CPlayThrough::Shown());
        play.Screen("playthrough-pause-machine-room.png");
        ASSERT_TRUE(play.ClickZone(kMachineRoom, kMachineRoomDoor));
        ASSERT_TRUE(play.WaitForScene(kHall, 200)) << "shown: " << qorcore::WideToUtf8String(CPlayThrough::Shown());

        // A shutdown's terminate signal ends the game at its next pass with no question, and the release saves the
        // game and the settings as a quit from the menu does.
        const std::filesystem::path user = play.harness.UserFolder();
        std::filesystem::remove(user / "save/player.dat");
        std::filesystem::remove(user / "gameini.xml");
        struct sigaction handler = {};
        ASSERT_EQ(sigaction(SIGTERM, nullptr, &handler), 0);
        ASSERT_NE(handler.sa_handler, SIG_DFL) << "SDL takes the signal";
        ASSERT_EQ(raise(SIGTERM), 0);
        EXPECT_FALSE(play.Wait(3)) << "the loop ends";
        EXPECT_FALSE(CGame::IsWindowOpen(L"ExitWindow"));
        play.harness.Stop();
        EXPECT_TRUE(std::filesystem::exists(user / "save/player.dat"));
        EXPECT_NE(qortest::ReadWholeFile(user / "gameini.xml").find("<PlayerName Value=\"player\""), std::string::npos);
        log.Check();
    }
    RemoveGameWiring();
}
