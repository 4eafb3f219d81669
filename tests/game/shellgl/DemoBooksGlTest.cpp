// The program's game shell, wired as the program wires it, started in this process on the demo data root and taken
// to the main menu; then the windows that show the demo's books and pages are opened over it as the menus open them
// and drawn: the achievements book with one achievement won, the tasks book with a goal done and two given, the
// credits' two pages, the options with the language icon, and the strategy guide's contents, its pages of both
// chapters and a screenshot zoomed to the big view. Each is closed again as its buttons close it; then an achievement
// won shows its notice. The frames read back are written as PNG files in the test's working folder for a person to
// look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameWiring.h"
#include "interface/AchievementMove.h"
#include "menus/Achievement.h"
#include "menus/CreditsMenu.h"
#include "menus/GuideWnd.h"
#include "menus/OptionsMenu.h"
#include "menus/Tasks.h"
#include "objects/ScriptFunctions.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "support/DemoGame.h"
#include "support/DemoProgram.h"
#include "support/LogCapture.h"

namespace
{
using qortest::ProbeRgb;
using qortest::SAppFrame;

// The program taken to the main menu, over which the windows open.
class CBooksProgram : public qortest::CDemoProgram
{
public:
    using CDemoProgram::CDemoProgram;

    // Opened as the menus open it, and a second of passes: every window has finished appearing by then.
    void Open(const wchar_t* window)
    {
        ASSERT_TRUE(g_pGame->OpenModalWindow(window, L""));
        ASSERT_TRUE(harness.Frames(20));
        ASSERT_TRUE(CGame::IsWindowOpen(window));
    }
    // A second of passes after a close started: the window has gone and the registry has closed it.
    void ExpectClosed(const wchar_t* window)
    {
        ASSERT_TRUE(harness.Frames(20));
        EXPECT_FALSE(g_pGame->IsInOrderList(window));
    }
};

} // namespace

TEST(DemoBooksGl, TheBooksCreditsOptionsAndGuideOpenAndDraw)
{
    const std::filesystem::path root = qortest::DataRootDir();
    ASSERT_FALSE(root.empty()) << "QOR_DATA_ROOT is not set";
    InstallGameWiring();
    qortest::LogCapture log;
    // The run sits in a function of its own, so that a fatal failure still shows the log below.
    auto run = [&root]()
    {
        CBooksProgram program(root);
        program.StartToMenu();
        if (::testing::Test::HasFatalFailure())
        {
            return;
        }

        // The achievements book: achievement 1 won, so its icon shows at full strength on the first page while the
        // second, not won, is faded.
        qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        player.Achievements = {1};
        program.Open(qorgame::CAchievement::kWindowName);
        auto achievements = CGame::GetWindow<qorgame::CAchievement>(qorgame::CAchievement::kWindowName);
        ASSERT_NE(achievements, nullptr);
        EXPECT_EQ(achievements->GetItems().size(), 22u);
        EXPECT_EQ(achievements->GetPage(), 0);
        const SAppFrame book = program.Screen("demo-books-achievements.png");
        EXPECT_TRUE(qortest::Near(book.AtPlane(-254, 204), ProbeRgb(0xC07050), 24)) << "achievement 1's icon";
        EXPECT_FALSE(qortest::Near(book.AtPlane(-254, 74), ProbeRgb(0x50A070), 24)) << "achievement 2 is faded";
        achievements->Close();
        program.ExpectClosed(qorgame::CAchievement::kWindowName);

        // The tasks book: one goal done, two given; the done one comes first with its mark.
        std::vector<qorgame::STaskSave>& goals = player.Episodes[0].TaskList;
        goals = {{L"g004", 1}, {L"g001", 2}, {L"g005", 1}};
        player.CurrentEpisode = 0;
        program.Open(qorgame::CTasks::kWindowName);
        auto tasks = CGame::GetWindow<qorgame::CTasks>(qorgame::CTasks::kWindowName);
        ASSERT_NE(tasks, nullptr);
        const SAppFrame taskBook = program.Screen("demo-books-tasks.png");
        // The slots' icons: goal 1 (done), then goal 4 (given), each in its own colour.
        EXPECT_TRUE(qortest::Near(taskBook.AtPlane(-248, 218), ProbeRgb(0xC07050), 24)) << "goal 1's icon";
        EXPECT_TRUE(qortest::Near(taskBook.AtPlane(-248, 123), ProbeRgb(0xC0A040), 24)) << "goal 4's icon";
        tasks->Close();
        program.ExpectClosed(qorgame::CTasks::kWindowName);
        goals.clear();

        // The credits: two pages of lines; the plain developer line, not the publisher's, and the German line only
        // in German.
        program.Open(qorgame::CCreditsMenu::kWindowName);
        auto credits = CGame::GetWindow<qorgame::CCreditsMenu>(qorgame::CCreditsMenu::kWindowName);
        ASSERT_NE(credits, nullptr);
        ASSERT_EQ(credits->GetPages().size(), 2u);
        EXPECT_EQ(credits->GetPages()[0].size(), 5u) << "developer, title, text, blank line, text";
        EXPECT_EQ(credits->GetPages()[1].size(), 2u) << "no German line in English";
        EXPECT_TRUE(credits->GetChild(L"t_Developer")->GetVisible());
        EXPECT_FALSE(credits->GetChild(L"t_DeveloperQOR")->GetVisible());
        const SAppFrame creditsPage = program.Screen("demo-books-credits-1.png");
        EXPECT_TRUE(qortest::Near(creditsPage.AtPlane(0, 25), ProbeRgb(0xD9B04F), 24)) << "the rule under the title";
        credits->NextPage();
        ASSERT_TRUE(program.harness.Frames(2));
        EXPECT_EQ(credits->GetPage(), 1);
        program.Screen("demo-books-credits-2.png");
        credits->Close();
        program.ExpectClosed(qorgame::CCreditsMenu::kWindowName);

        // The options: the current language's icon between the arrows.
        program.Open(qorgame::COptionsMenu::kWindowName);
        auto options = CGame::GetWindow<qorgame::COptionsMenu>(qorgame::COptionsMenu::kWindowName);
        ASSERT_NE(options, nullptr);
        const std::vector<std::wstring>& languages = options->GetLanguages();
        ASSERT_EQ(languages.size(), 2u);
        ASSERT_GE(options->GetLanguageIndex(), 0);
        EXPECT_EQ(languages[static_cast<size_t>(options->GetLanguageIndex())], L"en");
        const SAppFrame optionsFrame = program.Screen("demo-books-options.png");
        EXPECT_TRUE(qortest::Near(optionsFrame.AtPlane(130, -190), ProbeRgb(0x3A5FA8), 24)) << "the English icon";
        options->Close(0);
        program.ExpectClosed(qorgame::COptionsMenu::kWindowName);

        // The guide: the contents with a button a chapter, then a page of each chapter with its screenshots, and a
        // screenshot zoomed to the big view.
        program.Open(qorgame::CGuideWnd::kWindowName);
        auto guide = CGame::GetWindow<qorgame::CGuideWnd>(qorgame::CGuideWnd::kWindowName);
        ASSERT_NE(guide, nullptr);
        EXPECT_EQ(guide->GetLastPage(), 3);
        EXPECT_EQ(guide->GetChapterButtons().size(), 2u);
        program.Screen("demo-books-guide-contents.png");
        guide->OpenChapter(0);
        ASSERT_TRUE(program.harness.Frames(2));
        EXPECT_EQ(guide->GetCurrentPage(), 1);
        program.Screen("demo-books-guide-page1.png");
        guide->OpenChapter(1);
        ASSERT_TRUE(program.harness.Frames(2));
        EXPECT_EQ(guide->GetCurrentPage(), 3);
        EXPECT_FALSE(guide->GetChapterButtons()[1]->GetVisible()) << "the chapter buttons leave the page";
        program.Screen("demo-books-guide-page3.png");
        // The picture grows while the pointer stays over the big view, whose label then reports it every pass.
        guide->OpenBigPicture(0);
        for (int frame = 0; frame < 20; ++frame)
        {
            qorgame::CGlobalScriptSystemGetInstance()->ExecuteCommand(L"Guide_MouseOverBigPick", guide.get());
            ASSERT_TRUE(program.harness.Frame());
        }
        EXPECT_FLOAT_EQ(guide->GetZoom(), 1.0f);
        const SAppFrame big = program.Screen("demo-books-guide-big.png");
        // The garden screenshot's sky fills the big view's top.
        EXPECT_TRUE(qortest::Near(big.AtPlane(0, 250), ProbeRgb(0x6AA0E0), 32)) << "the big screenshot";
        guide->Close();
        program.ExpectClosed(qorgame::CGuideWnd::kWindowName);

        // An achievement won in the main menu: its notice slides in with the icon, the heading and the title.
        g_pGame->AddAchievement(18);
        ASSERT_TRUE(program.harness.Frames(30));
        auto notice = CGame::GetWindow<qorgame::CAchievementMove>(qorgame::CAchievementMove::kWindowName);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->GetNumber(), 18);
        EXPECT_TRUE(g_pGame->IsInOrderList(qorgame::CAchievementMove::kWindowName));
        program.Screen("demo-books-achievement-notice.png");
    };
    run();
    RemoveGameWiring();
    qortest::ExpectCleanLog(log.Text());
}
