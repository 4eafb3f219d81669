// The program's main menu on the demo data root, drawn on Mesa's software renderer on the desktops that give the
// 800 x 600, 960 x 600 and the wide 800-line windows, in English and in German: the extras' collection page over a
// profile with some collections complete and some under way, each collection's picture, name and count in sight; and
// the play menu's start-over question with its words. The frames are written as PNG files for a person to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameWiring.h"
#include "app/AppLanguage.h"
#include "core/TextConvert.h"
#include "gui/GUILabel.h"
#include "menus/ExtrasMenuExt.h"
#include "menus/GameStartOverMenu.h"
#include "menus/MainMenu.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "support/DemoGame.h"
#include "support/DemoProgram.h"
#include "support/LogCapture.h"

namespace
{
using qortest::ProbeRgb;
using qortest::SAppFrame;

struct SDesktop
{
    int32_t width, height; // the desktop; the window takes about 0.8 of it
    const char* name;      // the window it gives
};

class DemoMenuPagesGl : public ::testing::TestWithParam<SDesktop>
{
};

qorgame::CGUILabel* Label(const wchar_t* window, const wchar_t* name)
{
    auto form = CGame::GetWindow<qorgame::CGUIForm>(window);
    return form != nullptr ? dynamic_cast<qorgame::CGUILabel*>(form->GetChild(name)) : nullptr;
}

// The label shows its words whole inside its rectangle, and they are drawn there: light pixels on the dark plate.
void ExpectWordsShown(const SAppFrame& frame, qorgame::CGUILabel* label, const std::string& what)
{
    ASSERT_NE(label, nullptr) << what;
    EXPECT_TRUE(label->GetVisible()) << what;
    EXPECT_FALSE(label->GetText().empty()) << what;
    const qormath::Rect2<float> rect = label->GetInfoText().m_Rect;
    float width = 0.0f;
    float height = 0.0f;
    label->GetTextLenght(qorgame::kCoordUnits3D, width, height);
    EXPECT_LE(width, rect.width + 0.5f) << what << ": \"" << qorcore::WideToUtf8String(label->GetText()) << "\"";
    EXPECT_LE(height, rect.height + 0.5f) << what;
    EXPECT_FALSE(qortest::LightBox(frame, rect.left, rect.bottom, rect.right, rect.top, 450).Empty())
        << what << ": no word drawn";
}

// Passes until `done` holds (at most `limit`); whether it holds.
template <class Done> bool Until(qortest::CDemoProgram& program, int limit, Done done)
{
    program.RunUntil(limit, done);
    return done();
}

} // namespace

TEST_P(DemoMenuPagesGl, TheCollectionPageAndTheStartOverQuestionInBothLanguages)
{
    const SDesktop desktop = GetParam();
    const std::filesystem::path root = qortest::DataRootDir();
    ASSERT_FALSE(root.empty()) << "QOR_DATA_ROOT is not set";
    InstallGameWiring();
    qortest::LogCapture log;
    auto run = [&]()
    {
        qortest::CDemoProgram program(root);
        program.harness.SetDesktop(desktop.width, desktop.height);
        program.StartToMenu();
        if (::testing::Test::HasFatalFailure())
        {
            return;
        }
        // Collections 1, 3 and 5 and the morphing objects complete, 2 and 4 under way, three book pages.
        qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        // A difficulty chosen, so that Play opens the play menu.
        player.Difficulty.Level = 0;
        // A main game under way, which Start over offers to wipe (No keeps it).
        player.Episodes[0].StepName = L"Step_002";
        player.Episodes[0].EpisodeName = L"1.xml";
        const int32_t counts[] = {30, 8, 2, 7, 0, 12};
        for (size_t k = 0; k < std::size(counts); ++k)
        {
            player.AchievementCounters[k].Value = counts[k];
        }
        player.Episodes[0].BookPages = {L"p001", L"p002", L"p003"};
        const std::vector<std::wstring> expectedCounts = {L"8 / 8",   L"2 / 7",  L"7 / 7",  L"0 / 8",
                                                          L"12 / 12", L"3 / 10", L"30 / 30"};
        // The pictures of collections 1 to 5 on their rows: coins and gems of five colours.
        const uint32_t pictures[] = {0xE0B040, 0x60A0E0, 0xC04040, 0x60C070, 0xB070D0};
        const struct
        {
            const wchar_t* code;
            const wchar_t* question;
        } languages[] = {{L"en", L"Start the main game over? Its progress is lost."},
                         {L"de", L"Das Hauptspiel neu beginnen? Sein Fortschritt geht verloren."}};
        for (const auto& language : languages)
        {
            const std::string tag = std::string(desktop.name) + "-" + qorcore::WideToUtf8String(language.code);
            SCOPED_TRACE(tag);
            if (std::wstring(language.code) != L"en")
            {
                ChangeLanguage(language.code);
                ASSERT_TRUE(program.harness.Frames(4));
            }

            // Main menu -> Extras -> Collection.
            program.ClickWidget(qorgame::CMainMenu::kWindowName, L"B_extras");
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            ASSERT_TRUE(Until(program, 60, [] { return CGame::IsWindowOpen(L"ExtrasExtWindow"); }));
            ASSERT_TRUE(program.harness.Frames(20));
            program.ClickWidget(L"ExtrasExtWindow", L"ExtrMExt_BtCollection");
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            ASSERT_TRUE(program.harness.Frames(10));
            auto extras = CGame::GetWindow<qorgame::CExtrasMenuExt>(L"ExtrasExtWindow");
            ASSERT_NE(extras, nullptr);
            ASSERT_EQ(extras->GetPage(), qorgame::CExtrasMenuExt::kPageCollection);
            const SAppFrame page = program.Screen(("demo-extras-collection-" + tag + ".png").c_str());
            ASSERT_EQ(extras->GetBonusParts().size(), expectedCounts.size());
            for (size_t row = 0; row < expectedCounts.size(); ++row)
            {
                const qorgame::CExtrasMenuExt::SBonusPart& part = extras->GetBonusParts()[row];
                const std::string what = "row " + std::to_string(row);
                ASSERT_FALSE(part.icons.empty()) << what;
                ASSERT_NE(part.icons[0], nullptr) << what;
                EXPECT_TRUE(part.icons[0]->GetVisible()) << what << ": its picture";
                ExpectWordsShown(page, dynamic_cast<qorgame::CGUILabel*>(part.title), what + ": its name");
                ExpectWordsShown(page, dynamic_cast<qorgame::CGUILabel*>(part.label), what + ": its count");
                EXPECT_EQ(part.counterText, expectedCounts[row]) << what;
                if (row < std::size(pictures))
                {
                    // The picture stands left of the name, in the middle of the row.
                    const qormath::Rect2<float> name =
                        dynamic_cast<qorgame::CGUILabel*>(part.title)->GetInfoText().m_Rect;
                    EXPECT_TRUE(qortest::Near(page.AtPlane(name.left - 32.0f, (name.top + name.bottom) / 2.0f),
                                              ProbeRgb(pictures[row]), 40))
                        << what << ": its picture";
                }
            }
            program.ClickWidget(L"ExtrasExtWindow", L"ExtrMExt_BtMenu");
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            ASSERT_TRUE(Until(program, 60, [] { return !g_pGame->IsInOrderList(L"ExtrasExtWindow"); }));
            ASSERT_TRUE(program.harness.Frames(10));

            // Main menu -> Play -> Start over asks its question.
            program.ClickWidget(qorgame::CMainMenu::kWindowName, L"B_play");
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            ASSERT_TRUE(Until(program, 60, [] { return CGame::IsWindowOpen(L"PlayWindow"); }));
            ASSERT_TRUE(program.harness.Frames(20));
            program.ClickWidget(L"PlayWindow", L"BStartNewSE");
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            ASSERT_TRUE(Until(program, 60, [] { return CGame::IsWindowOpen(L"GameStartOverWindow"); }));
            ASSERT_TRUE(program.harness.Frames(20));
            const SAppFrame question = program.Screen(("demo-start-over-" + tag + ".png").c_str());
            qorgame::CGUILabel* text = Label(qorgame::CGameStartOverMenu::kWindowName, L"LText");
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->GetText(), language.question);
            ExpectWordsShown(question, text, "the question");
            program.ClickWidget(qorgame::CGameStartOverMenu::kWindowName, L"BNo");
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            ASSERT_TRUE(Until(program, 60, [] { return !g_pGame->IsInOrderList(L"GameStartOverWindow"); }));
            program.ClickWidget(L"PlayWindow", L"BClose");
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            ASSERT_TRUE(Until(program, 60, [] { return !g_pGame->IsInOrderList(L"PlayWindow"); }));
            ASSERT_TRUE(program.harness.Frames(10));
        }
    };
    run();
    RemoveGameWiring();
    qortest::ExpectCleanLog(log.Text());
}

INSTANTIATE_TEST_SUITE_P(Windows, DemoMenuPagesGl,
                         ::testing::Values(SDesktop{1000, 750, "800x600"}, SDesktop{1200, 750, "960x600"},
                                           SDesktop{1600, 1000, "wide800"}),
                         [](const ::testing::TestParamInfo<SDesktop>& info)
                         { return std::string("W") + info.param.name; });
