// The bonus chapter played inside the whole program, wired as the program wires it, on the demo data root: the main
// game's save planted first (a finished main game in the profile, written by the game's own save), then from the main
// menu the play menu's bonus button, the chapter's clip, the tower room with its three hidden objects clicked where
// the player sees them (with a trip to the magic machine's room from the pause menu), the chapter's end counted in
// the profile and the return to the menus; then the extras window opened from the menu on its pages. The key screens
// are written as PNG files in the test's working folder, and no run logs an error or a warning.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "GameWiring.h"
#include "menus/ExtrasMenuExt.h"
#include "play/Logic.h"
#include "saves/BasePlayers.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "shell/Game.h"
#include "support/DemoGame.h"
#include "support/DemoProgram.h"
#include "support/DemoSceneRecords.h"
#include "support/LogCapture.h"

namespace
{
using qortest::CDemoProgram;
using qortest::Probe;
using qortest::ProbeRgb;
using qortest::SAppFrame;

using qortest::demoscene::kTower;
using qortest::demoscene::kTowerObjects;
// The clip's dark land under the dusk sky.
constexpr uint32_t kClipLand = 0x2A2018;
// The map's page and the tower's open look (plain pictures of the shared data).
constexpr uint32_t kMapList = 0xCCBF99;
constexpr uint32_t kMapTowerOpen = 0xCC9E4C;

} // namespace

TEST(BonusChapterGl, TheBonusChapterPlaysToItsEndAfterTheMainGamesSave)
{
    const std::filesystem::path root = qortest::DataRootDir();
    ASSERT_FALSE(root.empty()) << "QOR_DATA_ROOT is not set";
    InstallGameWiring();
    {
        qortest::LogCapture log;
        CDemoProgram program(root);
        // The run; a failed assertion ends it, and the program still stops and the log is shown below.
        [&]
        {
            program.StartToMenu();
            ASSERT_FALSE(HasFatalFailure());

            // The main game's save: the main game finished once, as its end leaves the profile, written by the game.
            qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
            player.PartFinished = 1;
            player.FinishState1 = 1;
            player.MenuFlag = 1;
            player.Episodes[0].CompletionCount = 1;
            ASSERT_NE(qorgame::GetPlayersManager(), nullptr);
            qorgame::GetPlayersManager()->SaveCurrentPlayer(false);

            // The play menu, its bonus button open now; the button enters the bonus chapter.
            g_pGame->OpenModalWindow(L"PlayWindow", L"");
            program.RunUntil(30, [] { return false; });
            program.Screen("bonus-play-menu.png");
            program.ClickWidget(L"PlayWindow", L"BBonus");
            ASSERT_FALSE(HasFatalFailure());
            program.RunUntil(60, [] { return g_pGame->GetState() == G_GAME_PROCESS; });
            ASSERT_EQ(g_pGame->GetState(), G_GAME_PROCESS);
            ASSERT_NE(g_pCurrentLogic, nullptr);
            CLogic* logic = g_pCurrentLogic;
            EXPECT_EQ(player.CurrentEpisode, 1);
            EXPECT_EQ(logic->m_GamePart, 2);

            // The chapter's clip, then the tower room.
            program.RunUntil(20, [] { return false; });
            ASSERT_EQ(logic->m_StepState, 1);
            const SAppFrame clip = program.Screen("bonus-clip.png");
            EXPECT_TRUE(qortest::Near(Probe(clip, clip.width / 4, clip.height * 7 / 8), ProbeRgb(kClipLand), 24))
                << "the clip's land";
            program.RunUntilClipDone([&] { return logic->m_StepState == 3; }, "the episode after the bonus clip");
            ASSERT_TRUE(logic->m_pEpisod);
            program.WaitForScene(kTower);
            ASSERT_FALSE(HasFatalFailure());
            program.Screen("bonus-tower.png");
            EXPECT_EQ(player.GetCurrentEpisode().DnevnikPages, std::vector<std::wstring>{L"p021"});

            // The three hidden objects clicked where they show; the third ends the chapter.
            for (int i = 0; i < 3; ++i)
            {
                SCOPED_TRACE(i);
                program.Click(kTower, kTowerObjects[i]);
                ASSERT_FALSE(HasFatalFailure());
                if (i == 0)
                {
                    EXPECT_FALSE(CDemoProgram::Scene(kTower)->m_arObjects[kTowerObjects[0]].m_bVisible);
                    program.Screen("bonus-tower-lamp-found.png");
                    // The chapter's diary on its page and its map, each with the chapter's own models, then back.
                    EXPECT_TRUE(player.GetCurrentEpisode().DnevnikEnabled);
                    EXPECT_TRUE(player.GetCurrentEpisode().MapEnabled);
                    CBaseEpisod* episode = logic->m_pEpisod.get();
                    episode->OpenDiary();
                    program.RunUntil(60, [&] { return episode->GetState() == 8; });
                    program.RunUntil(10, [] { return false; });
                    program.Screen("bonus-diary.png");
                    episode->CloseDiary();
                    program.RunUntil(60, [&] { return !episode->IsDiaryState(); });
                    episode->OpenMap();
                    program.RunUntil(60, [&] { return episode->GetState() == 13; });
                    program.RunUntil(20, [] { return false; });
                    const SAppFrame map = program.Screen("bonus-map.png");
                    // The page's list and the tower's open look, from the chapter's "_ce" models.
                    EXPECT_TRUE(qortest::Near(map.AtPlane(-300, 200), ProbeRgb(kMapList), 6)) << "the map's page";
                    EXPECT_TRUE(qortest::Near(map.AtPlane(60, 60), ProbeRgb(kMapTowerOpen), 6)) << "the open tower";
                    episode->CloseMap();
                    program.RunUntil(60, [&] { return !episode->IsMapState(); });
                    program.WaitForScene(kTower);
                    ASSERT_FALSE(HasFatalFailure());
                    // The pause menu's Magic machine: the machine's room, whose door leads back to the tower room.
                    ASSERT_TRUE(g_pGame->OpenModalWindow(L"EscWindow", L""));
                    program.RunUntil(40, [] { return false; });
                    program.ClickWidget(L"EscWindow", L"BMagicMachine");
                    program.RunUntil(60, [] { return !g_pGame->IsModalWindowOpen(); });
                    program.WaitForScene(L"e8back_mm.xml");
                    ASSERT_FALSE(HasFatalFailure());
                    program.Screen("bonus-machine-room.png");
                    program.Click(L"e8back_mm.xml", 1);
                    program.WaitForScene(kTower);
                    ASSERT_FALSE(HasFatalFailure());
                }
            }
            program.RunUntil(100, [] { return g_pGame->GetState() == G_MAIN_MENU; });
            ASSERT_EQ(g_pGame->GetState(), G_MAIN_MENU);
            // Counted once; the menu's win window then marks the first completion as seen.
            EXPECT_GE(player.FinishState2, 1);
            EXPECT_EQ(player.Episodes[1].CompletionCount, 1);
            program.RunUntil(40, [] { return false; });
            // The menu shows the win window for the chapter's first completion; its OK closes it.
            ASSERT_TRUE(CGame::IsWindowOpen(L"WinWindow"));
            program.Screen("bonus-back-in-menu.png");
            program.ClickWidget(L"WinWindow", L"BOk");
            program.RunUntil(40, [] { return !CGame::IsWindowOpen(L"WinWindow"); });
            EXPECT_FALSE(CGame::IsWindowOpen(L"WinWindow"));

            // The extras from the menu: the appear animation, then the cut-scene, music, bonus-part and puzzle pages.
            g_pGame->OpenModalWindow(L"ExtrasExtWindow", L"MainMenu");
            program.RunUntil(40, [] { return false; });
            auto extras = CGame::GetWindow<qorgame::CExtrasMenuExt>(L"ExtrasExtWindow");
            ASSERT_NE(extras, nullptr);
            program.Screen("bonus-extras-wallpapers.png");
            const std::pair<const wchar_t*, const char*> pages[] = {
                {L"ExtrMExt_BtVideo", "bonus-extras-cutscenes.png"},
                {L"ExtrMExt_BtMusic", "bonus-extras-music.png"},
                {L"ExtrMExt_BtBonusPart", "bonus-extras-bonus-part.png"}};
            for (const auto& [tab, png] : pages)
            {
                program.ClickWidget(L"ExtrasExtWindow", tab);
                ASSERT_FALSE(HasFatalFailure());
                program.RunUntil(10, [] { return false; });
                program.Screen(png);
            }
            EXPECT_EQ(extras->GetPage(), 11);
            // The puzzle page with the first kind's eight items collected: row 1 open, row 3 locked at 0/7.
            player.AchievementCounters[1] = {8, false};
            program.ClickWidget(L"ExtrasExtWindow", L"ExtrMExt_BtPuzzles");
            program.RunUntil(10, [] { return false; });
            EXPECT_EQ(extras->GetLockText(), L"");
            program.Screen("bonus-extras-puzzles-row1.png");
            for (int step = 0; step < 2; ++step)
            {
                program.ClickWidget(L"ExtrasExtWindow", L"ExtrMExt_BtNextImg");
                program.RunUntil(10, [] { return false; });
            }
            EXPECT_EQ(extras->GetCurrentPuzzle(), 3);
            EXPECT_EQ(extras->GetLockText(), L"0/7");
            program.Screen("bonus-extras-puzzles-row3.png");

            // The intro, once watched, replayed from the cut-scene page: the screen darkens, the clip plays from the
            // extras part's list, and the menus open the extras again on the same page.
            player.PlayedRoliki.push_back(L"demo_intro");
            program.ClickWidget(L"ExtrasExtWindow", L"ExtrMExt_BtVideo");
            program.RunUntil(10, [] { return false; });
            program.ClickWidget(L"ExtrasExtWindow", L"ExtrMExt_BtSetSaveEtc");
            ASSERT_FALSE(HasFatalFailure());
            program.RunUntil(60, [] { return g_pGame->GetState() == G_GAME_PROCESS; });
            ASSERT_EQ(g_pGame->GetState(), G_GAME_PROCESS);
            EXPECT_EQ(g_pCurrentLogic->m_GamePart, 3);
            program.RunUntil(30, [] { return false; });
            EXPECT_EQ(g_pCurrentLogic->m_StepState, 1);
            program.Screen("bonus-extras-replay.png");
            // The clip plays on the video worker's clock: a busy machine makes it outlast any count of passes.
            program.RunUntilClipDone([] { return g_pGame->GetState() == G_MAIN_MENU; }, "the menus after the replay");
            ASSERT_EQ(g_pGame->GetState(), G_MAIN_MENU);
            program.RunUntil(40, [] { return false; });
            EXPECT_TRUE(CGame::IsWindowOpen(L"ExtrasExtWindow"));
            EXPECT_EQ(extras->GetPage(), 4);
            program.Screen("bonus-extras-after-replay.png");
            // The window belongs to the game, which releases it as the program stops.
            extras.reset();
        }();
        program.harness.Stop();
        qortest::ExpectCleanLog(log.Text());
    }
    RemoveGameWiring();
}
