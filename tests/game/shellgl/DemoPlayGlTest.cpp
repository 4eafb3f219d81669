// The program's game shell, wired as the program wires it, started in this process on the demo data root and
// played as a player plays the first part: from the main menu the game starts as the play menu asks for it, the
// intro clip runs, the hall shows, the door leads to the garden and the three stars are taken; the logic's return
// to the menus (as the pause menu asks for it) fades out, saves and brings the menu back with its music; the game's
// end state closes the program with its profile and settings written; a second start of the program over the same
// per-user folder resumes in the garden. The script uses only game states and clicks at the screen points of the
// objects' pick zones, mapped through the game camera, above the panel, so it holds whichever windows the shell
// shows. The key screens are written as PNG files in the test's working folder.

#include <gtest/gtest.h>

#include <iostream>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "GameWiring.h"
#include "app/AppGlobals.h"
#include "app/EngineGlobals.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelLinks.h"
#include "sound/GameSoundSystem.h"
#include "sound/SoundTypes.h"
#include "support/DemoGame.h"
#include "support/DemoProgram.h"
#include "support/DemoSceneRecords.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace
{
using qortest::CDemoProgram;
using qortest::Probe;
using qortest::ProbeRgb;
using qortest::SAppFrame;
using qortest::SPixel;

// The pictures' colours the probes expect (JPEG and the software renderer's filtering blur them a little).
constexpr uint32_t kClipSky = 0x1C3C8C;
constexpr uint32_t kHallDoorGreen = 0x7A9A50;
constexpr uint32_t kStarYellow = 0xFFE040;
constexpr uint32_t kKeyGold = 0xE0B030;
constexpr uint32_t kPanelMenuPlate = 0x33261A;
constexpr uint32_t kPanelStrip = 0x291F14;

// The panel along the screen's bottom: the menu button's plate at the left. (The inventory strip in the middle
// slides down out of view while the pointer is away from it, so its place is not probed here.)
void ExpectPanel(const SAppFrame& frame)
{
    EXPECT_TRUE(qortest::Near(Probe(frame, 10, frame.height - 10), ProbeRgb(kPanelMenuPlate), 6))
        << "the panel's menu plate";
}

// The records of the scenes' objects (their places in RenderObject).
using qortest::demoscene::kHallDoor;
using qortest::demoscene::kGardenStars;
using qortest::demoscene::kGardenKey;
using qortest::demoscene::kStars;
using qortest::demoscene::kHall;
using qortest::demoscene::kGarden;

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool MenuMusicPlays()
{
    return GetLogicGameSoundSystem()->IsState(L"MainMenu") == qorsound::SOURCE_PLAY;
}

} // namespace

TEST(DemoPlayGl, TheGameGoesBackToTheMenusEndsAndResumesInTheGarden)
{
    const std::filesystem::path root = qortest::DataRootDir();
    ASSERT_FALSE(root.empty()) << "QOR_DATA_ROOT is not set";
    // The per-user folder kept between the two runs of the program.
    qortest::TempDir kept;
    InstallGameWiring();
    {
        qortest::LogCapture log;
        CDemoProgram program(root);
        program.StartToMenu();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(MenuMusicPlays());
        program.EnterGame();
        ASSERT_FALSE(HasFatalFailure());
        CLogic* logic = g_pCurrentLogic;

        // The intro clip first, then the hall.
        EXPECT_EQ(logic->m_StepState, 1);
        // A second and a half in, the clip's first shot: its night sky in the middle of the screen.
        program.RunUntil(30, [] { return false; });
        ASSERT_EQ(logic->m_StepState, 1);
        const SAppFrame clip = program.Screen("demo-play-clip.png");
        EXPECT_TRUE(qortest::Near(Probe(clip, clip.width / 2, clip.height / 2), ProbeRgb(kClipSky), 24))
            << "the clip's sky";
        program.RunUntilClipDone([&] { return logic->m_StepState == 3; }, "the episode after the intro clip");
        ASSERT_TRUE(logic->m_pEpisod);
        program.WaitForScene(kHall);
        ASSERT_FALSE(HasFatalFailure());
        const SAppFrame hall = program.Screen("demo-play-hall.png");
        EXPECT_TRUE(qortest::Near(CDemoProgram::PixelOf(hall, kHall, kHallDoor, true), ProbeRgb(kHallDoorGreen), 20))
            << "the hall's door";
        ExpectPanel(hall);
        // The pointer resting at the screen's bottom brings the inventory strip up; away from it, the strip slides
        // down again.
        CGamePanel* panel = GetLogicGamePanel();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(program.harness.MovePointer(hall.width / 2, hall.height - 10));
        program.RunUntil(20, [] { return false; });
        const float up = panel->m_fSlideY;
        const SAppFrame stripUp = program.Screen("demo-play-strip-up.png");
        // Probed beside the pointer, which is drawn where it rests.
        EXPECT_TRUE(
            qortest::Near(Probe(stripUp, stripUp.width / 2 - 60, stripUp.height - 10), ProbeRgb(kPanelStrip), 6))
            << "the inventory strip along the screen's bottom";
        ASSERT_TRUE(program.harness.MovePointer(hall.width / 2, hall.height / 2));
        program.RunUntil(20, [] { return false; });
        EXPECT_GT(up, panel->m_fSlideY + 50.0f) << "the strip rises under the pointer and slides away without it";

        // The garden through the door; each star taken when clicked, the third showing the key.
        program.Click(kHall, kHallDoor);
        program.WaitForScene(kGarden);
        ASSERT_FALSE(HasFatalFailure());
        const SAppFrame garden = program.Screen("demo-play-garden.png");
        for (int32_t star : kGardenStars)
        {
            EXPECT_TRUE(qortest::Near(CDemoProgram::PixelOf(garden, kGarden, star, false), ProbeRgb(kStarYellow), 12))
                << "star record " << star;
        }
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            program.Click(kGarden, kGardenStars[i]);
            EXPECT_EQ(CDemoProgram::Value(L"find", kStars[i]), 3);
            EXPECT_FALSE(CDemoProgram::Visible(kGarden, kGardenStars[i]));
        }
        EXPECT_TRUE(CDemoProgram::Visible(kGarden, kGardenKey));
        const SAppFrame taken = program.Screen("demo-play-stars-taken.png");
        EXPECT_TRUE(qortest::Near(CDemoProgram::PixelOf(taken, kGarden, kGardenKey, false), ProbeRgb(kKeyGold), 20))
            << "the key";
        ExpectPanel(taken);
        EXPECT_FALSE(
            qortest::Near(CDemoProgram::PixelOf(taken, kGarden, kGardenStars[0], false), ProbeRgb(kStarYellow), 40))
            << "the first star is gone";

        // Back to the menus: the fade out, the save, the menu with its music.
        EXPECT_TRUE(logic->RequestBackToMainMenu());
        // Half way through the fade the scene shows at half its brightness under the dim overlay.
        program.RunUntil(20, [&] { return logic->m_Fade >= 0.5f; });
        const SAppFrame fading = program.Screen("demo-play-fading.png");
        const SPixel key = CDemoProgram::PixelOf(taken, kGarden, kGardenKey, false);
        const SPixel dimmed = CDemoProgram::PixelOf(fading, kGarden, kGardenKey, false);
        EXPECT_LT(dimmed.r, key.r * 0.7) << "the key under the dim overlay";
        EXPECT_GT(dimmed.r, key.r * 0.2) << "the key under the dim overlay";
        program.RunUntil(60, [] { return g_pGame->GetState() == G_MAIN_MENU; });
        ASSERT_EQ(g_pGame->GetState(), G_MAIN_MENU);
        EXPECT_EQ(logic->m_FadeMode, 2);
        EXPECT_FALSE(logic->m_bGameRunning);
        EXPECT_EQ(qorgame::GetCurrentPlayer().GetCurrentEpisode().StepName, L"Step_003");
        program.RunUntil(40, [] { return false; });
        EXPECT_TRUE(MenuMusicPlays());
        const SAppFrame menu = program.Screen("demo-play-back-in-menu.png");
        // The menu's dusk sky: violet at the top.
        const SPixel top = menu.AtPlane(-600, 480);
        EXPECT_GT(top.b, top.g) << "the sky's violet top";

        // The end state ends the loop; the release saves the profile and the settings.
        g_pGame->PushState(G_EXIT_GAME);
        EXPECT_FALSE(program.harness.Frames(3));
        const std::filesystem::path user = program.harness.UserFolder();
        program.harness.Stop();
        const std::string settings = ReadText(user / "gameini.xml");
        const size_t name = settings.find("PlayerName");
        ASSERT_NE(name, std::string::npos) << settings;
        const size_t value = settings.find("Value=\"player\"", name);
        EXPECT_NE(value, std::string::npos) << settings;
        EXPECT_EQ(value, settings.find("Value=", name)) << "the player name key holds \"player\"";
        bool saved = false;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(user))
        {
            saved = saved || entry.path().extension() == ".dat";
        }
        EXPECT_TRUE(saved) << "no profile file in " << user;
        std::filesystem::copy(user, kept.Path(), std::filesystem::copy_options::recursive);
        std::string text = log.Text();
        // The loop ends as the game's update answers false on the exit state: the player's quit, logged as no
        // error.
        const size_t exit = text.find("G_EXIT_GAME");
        ASSERT_NE(exit, std::string::npos);
        EXPECT_NE(text.find("Game Release OK.", exit), std::string::npos);
        qortest::ExpectCleanLog(text);
    }

    // The program started again over the same per-user folder: the game resumes in the garden, its stars gone.
    {
        qortest::LogCapture log;
        CDemoProgram program(root);
        std::filesystem::create_directories(program.harness.UserFolder());
        std::filesystem::copy(kept.Path(), program.harness.UserFolder(), std::filesystem::copy_options::recursive);
        program.StartToMenu();
        ASSERT_FALSE(HasFatalFailure());
        program.EnterGame();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(g_pCurrentLogic->m_StepState, 3);
        ASSERT_TRUE(g_pCurrentLogic->m_pEpisod);
        program.WaitForScene(kGarden);
        ASSERT_FALSE(HasFatalFailure());
        for (int32_t star : kGardenStars)
        {
            EXPECT_FALSE(CDemoProgram::Visible(kGarden, star)) << "star record " << star;
        }
        EXPECT_TRUE(CDemoProgram::Visible(kGarden, kGardenKey));
        const SAppFrame resumed = program.Screen("demo-play-resumed.png");
        ExpectPanel(resumed);
        EXPECT_TRUE(qortest::Near(CDemoProgram::PixelOf(resumed, kGarden, kGardenKey, false), ProbeRgb(kKeyGold), 20))
            << "the key";
        program.harness.Stop();
        qortest::ExpectCleanLog(log.Text());
    }
    RemoveGameWiring();
}
