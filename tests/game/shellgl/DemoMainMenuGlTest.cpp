// The program's game shell started in this process on the demo data root, wired as the program wires it, one pass
// of the main loop every 0.05 s: the logos and the loading picture go by, the game reaches its main-menu state, the
// main menu's ground shows with the game cursor, and the loading run's times are saved; the main game's part folder
// then gives its map and its diary. The frames read back are written as PNG files in the test's working folder for a
// person to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameWiring.h"
#include "app/AppGameLink.h"
#include "app/LoadProgress.h"
#include "core/TextConvert.h"
#include "interface/AchievementMove.h"
#include "interface/DialogInterface.h"
#include "interface/HintMenu.h"
#include "interface/MessageWindowMakers.h"
#include "interface/RegionFormWindow.h"
#include "interface/RolikInterfaceMenu.h"
#include "menus/MainMenu.h"
#include "play/Logic.h"
#include "scene/SceneLinks.h"
#include "shell/Dnevnik.h"
#include "shell/Game.h"
#include "shell/GamePanelLinks.h"
#include "shell/Map.h"
#include "shell/ShellWindows.h"
#include "support/DemoGame.h"
#include "support/DemoProgram.h"
#include "support/LogCapture.h"

namespace
{
using qortest::SAppFrame;
using qortest::SPixel;
using qorgame::CMainMenu;
} // namespace

TEST(DemoMainMenuGl, TheLoadingScreenThenTheMainMenuWithTheCursor)
{
    const std::filesystem::path root = qortest::DataRootDir();
    ASSERT_FALSE(root.empty()) << "QOR_DATA_ROOT is not set";
    InstallGameWiring();
    qortest::LogCapture log;
    {
        qortest::CDemoProgram program(root);
        qortest::CAppHarness& harness = program.harness;
        ASSERT_TRUE(harness.Start());
        ASSERT_NE(g_pGame, nullptr);
        const SAppFrame start = harness.ReadBack();

        // The logos take 5 s; the loading picture follows while the game loads its windows.
        bool sawLoading = false;
        for (int guard = 0; guard < 400 && g_pGame->GetState() != G_MAIN_MENU; ++guard)
        {
            ASSERT_TRUE(harness.Frame());
            if (!sawLoading && g_pLoadProgress != nullptr && g_pLoadProgress->GetLogo() == nullptr)
            {
                sawLoading = true;
                EXPECT_TRUE(qortest::CAppHarness::WritePng(harness.ReadBack(), "demo-shell-loading.png"));
            }
        }
        EXPECT_TRUE(sawLoading);
        ASSERT_EQ(g_pGame->GetState(), G_MAIN_MENU);
        // The loading run's times are kept for the next start's bar.
        EXPECT_TRUE(std::filesystem::exists(harness.UserFolder() / "progressInfo"));

        // The start screen waits for a click; the intro clip then plays until a click skips it.
        auto* mainMenu = CGame::GetWindow<CMainMenu>(CMainMenu::kWindowName).get();
        ASSERT_NE(mainMenu, nullptr);
        ASSERT_TRUE(harness.MovePointer(start.width / 2 + 40, start.height / 4));
        ASSERT_TRUE(harness.Frames(10));
        EXPECT_EQ(mainMenu->GetState(), CMainMenu::kStateStartScreen);
        EXPECT_TRUE(qortest::CAppHarness::WritePng(harness.ReadBack(), "demo-shell-start-screen.png"));
        program.ClickHere();
        for (int guard = 0; guard < 100 && mainMenu->GetIntroTime() < 2.0f; ++guard)
        {
            ASSERT_TRUE(harness.Frame());
        }
        EXPECT_EQ(mainMenu->GetState(), CMainMenu::kStateIntro);
        EXPECT_TRUE(qortest::CAppHarness::WritePng(harness.ReadBack(), "demo-shell-intro.png"));
        program.ClickHere();
        for (int guard = 0; guard < 100 && mainMenu->GetState() != CMainMenu::kStateMenu; ++guard)
        {
            ASSERT_TRUE(harness.Frame());
        }
        ASSERT_EQ(mainMenu->GetState(), CMainMenu::kStateMenu);
        // The pointer rests over the menu's ground, away from its buttons, while the logo fades in.
        ASSERT_TRUE(harness.Frames(40));
        const SAppFrame menu = harness.ReadBack();
        EXPECT_TRUE(qortest::CAppHarness::WritePng(menu, "demo-shell-main-menu.png"));
        // The ground's dusk sky: violet at the top, turning orange towards the bottom.
        const SPixel top = menu.AtPlane(-600, 480);
        const SPixel low = menu.AtPlane(-600, -200);
        EXPECT_GT(top.b, top.g) << "the sky's violet top";
        EXPECT_GT(low.r, low.b) << "the sky's orange lower part";
        EXPECT_FALSE(qortest::Near(top, qortest::ProbeRgb(0x000000), 8)) << "the menu's ground is drawn";

        // The main game's part folder mounted as a game start mounts it: its map and its diary load.
        ASSERT_NE(g_pCurrentLogic, nullptr);
        g_pCurrentLogic->m_GamePart = 1;
        g_pCurrentLogic->AddResourcesPathEpisodeNumber(1);
        std::wstring path;
        g_pCurrentLogic->GetResourcePath(path, 0, L"interface\\map\\map.xml", 2, false);
        const std::shared_ptr<CLogicMapLink> map = GetShellLogicCreators().map();
        EXPECT_TRUE(map->Load(path.c_str(), 0x10001)) << qorcore::WideToUtf8String(path);
        g_pCurrentLogic->GetResourcePath(path, 0, L"interface\\dnevnik\\dnevnik.xml", 2, false);
        const std::shared_ptr<CLogicDnevnikLink> diary = GetShellLogicCreators().dnevnik();
        EXPECT_TRUE(diary->Load(path.c_str(), 0x10001)) << qorcore::WideToUtf8String(path);
    }
    RemoveGameWiring();
    const std::string text = log.Text();
    EXPECT_NE(text.find("Total load time"), std::string::npos);
    qortest::ExpectCleanLog(text);
}
