// The extras window on the demo data root, drawn on Mesa's software renderer over the main menu in an 800 x 600, a
// 960 x 600 and a 1280 x 800 window, in English and in German, on every page: its plate stands in the middle of the
// screen (as many plate-free columns left of it as right of it, measured on the read-back frame, on a row just under
// its top edge where no page draws), and each page is titled as its tab reads (the bonus chapter's page read
// "Collection", the collection page's title), and its way back to the main menu does not read as the way in. The
// bonus chapter's page is written as a PNG file for a person to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameWiring.h"
#include "app/AppLanguage.h"
#include "core/TextConvert.h"
#include "gui/GUIButton.h"
#include "gui/GUILabel.h"
#include "menus/ExtrasMenuExt.h"
#include "shell/Game.h"
#include "support/DemoGame.h"
#include "support/DemoProgram.h"

namespace
{
using qortest::SAppFrame;

struct SExtrasView
{
    int32_t desktopWidth, desktopHeight; // the desktop; the window takes about 0.8 of it
    const char* name;                    // the window it gives
};

class ExtrasWindowGl : public ::testing::TestWithParam<SExtrasView>
{
};

// The pages' tabs, each with the page it opens.
const wchar_t* const kTabs[] = {
    L"ExtrMExt_BtWallpapers", L"ExtrMExt_BtConcept",   L"ExtrMExt_BtVideo",        L"ExtrMExt_BtMusic",
    L"ExtrMExt_BtMinigames",  L"ExtrMExt_BtPuzzles",   L"ExtrMExt_BtAchievements", L"ExtrMExt_BtCollection",
    L"ExtrMExt_BtMachine",    L"ExtrMExt_BtBonusPart",
};

// The plate's colour (its picture is one solid colour) as read back, within a step or two.
bool PlateColour(const qortest::SPixel& p)
{
    return std::abs(p.r - 0x33) <= 3 && std::abs(p.g - 0x26) <= 3 && std::abs(p.b - 0x1a) <= 3;
}

// The first and last columns of the plate's colour on a frame's row, or {-1, -1}.
std::pair<int, int> PlateColumns(const SAppFrame& frame, int row)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < frame.width; ++x)
    {
        if (PlateColour(frame.At(x, row)))
        {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    return {first, last};
}

std::wstring WidgetText(qorgame::CGUIBaseObject* widget)
{
    if (auto* label = dynamic_cast<qorgame::CGUILabel*>(widget))
    {
        return label->GetText();
    }
    if (auto* button = dynamic_cast<qorgame::CGUIButton*>(widget))
    {
        return button->GetText();
    }
    return L"";
}

} // namespace

TEST_P(ExtrasWindowGl, ThePlateStandsCentredAndEveryPageIsTitledAsItsTabReads)
{
    const SExtrasView view = GetParam();
    const std::filesystem::path root = qortest::DataRootDir();
    ASSERT_FALSE(root.empty()) << "QOR_DATA_ROOT is not set";
    InstallGameWiring();
    auto run = [&]()
    {
        qortest::CDemoProgram program(root);
        program.harness.SetDesktop(view.desktopWidth, view.desktopHeight);
        program.StartToMenu();
        if (::testing::Test::HasFatalFailure())
        {
            return;
        }
        for (const wchar_t* language : {L"en", L"de"})
        {
            const std::string tag = std::string(view.name) + "-" + qorcore::WideToUtf8String(language);
            SCOPED_TRACE(tag);
            if (std::wstring(language) != L"en")
            {
                ChangeLanguage(language);
                ASSERT_TRUE(program.harness.Frames(4));
            }
            const wchar_t* const name = qorgame::CExtrasMenuExt::kWindowName;
            // Opened as the main menu opens it.
            ASSERT_TRUE(g_pGame->OpenModalWindow(name, L"MainMenu"));
            auto extras = CGame::GetWindow<qorgame::CExtrasMenuExt>(name);
            ASSERT_NE(extras, nullptr);
            program.RunUntil(60,
                             [&]
                             {
                                 return extras->GetShowState() == qorgame::CExtrasMenuExt::kShowStill &&
                                        extras->GetScreenFadeState() == qorgame::CExtrasMenuExt::kFadeNone &&
                                        extras->GetAlpha() >= 1.0f;
                             });
            ASSERT_EQ(extras->GetShowState(), qorgame::CExtrasMenuExt::kShowStill) << "the window did not settle";
            // The button that leaves the extras does not read as the main menu's button that opened them (it read
            // "Extras").
            auto menu = CGame::GetWindow<qorgame::CGUIForm>(L"MainMenuWindow");
            ASSERT_NE(menu, nullptr);
            qorgame::CGUIBaseObject* opener = menu->GetChild(L"B_extras");
            qorgame::CGUIBaseObject* leave = extras->GetChild(L"ExtrMExt_BtMenu");
            ASSERT_NE(opener, nullptr);
            ASSERT_NE(leave, nullptr);
            EXPECT_FALSE(WidgetText(leave).empty());
            EXPECT_NE(qorcore::WideToUtf8String(WidgetText(leave)), qorcore::WideToUtf8String(WidgetText(opener)))
                << "the extras' way back reads as the way in";
            for (const wchar_t* tab : kTabs)
            {
                const std::string page = qorcore::WideToUtf8String(tab);
                SCOPED_TRACE(page);
                qorgame::CGUIBaseObject* button = extras->GetChild(tab);
                ASSERT_NE(button, nullptr);
                const std::wstring tabText = WidgetText(button);
                program.ClickWidget(name, tab);
                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                // A page fades in.
                ASSERT_TRUE(program.harness.Frames(20));
                const SAppFrame frame = program.harness.ReadBack();
                ASSERT_GT(frame.width, 0);
                if (std::wstring(tab) == L"ExtrMExt_BtBonusPart")
                {
                    program.Screen(("extras-bonus-part-" + tag + ".png").c_str());
                }
                // The title reads as the tab.
                qorgame::CGUIBaseObject* title = extras->GetChild(L"ExtrMExt_LTitle");
                ASSERT_NE(title, nullptr);
                EXPECT_FALSE(tabText.empty());
                EXPECT_EQ(qorcore::WideToUtf8String(WidgetText(title)), qorcore::WideToUtf8String(tabText))
                    << "the page's title against its tab";
                // The plate's columns on a row a few units under its top edge (z 350), above the title.
                const auto [first, last] = PlateColumns(frame, frame.PlaneRow(346.0f));
                ASSERT_GE(first, 0) << "no plate on the row";
                const int leftMargin = first;
                const int rightMargin = frame.width - 1 - last;
                EXPECT_GT(leftMargin, 0) << "the plate reaches the screen's left edge";
                EXPECT_NEAR(leftMargin, rightMargin, 2)
                    << "the plate stands off centre: x " << first << " to " << last << " of " << frame.width;
            }
            g_pGame->CloseWindow(name);
            ASSERT_TRUE(program.harness.Frames(2));
        }
    };
    run();
    RemoveGameWiring();
}

INSTANTIATE_TEST_SUITE_P(Windows, ExtrasWindowGl,
                         ::testing::Values(SExtrasView{1000, 750, "800x600"}, SExtrasView{1200, 750, "960x600"},
                                           SExtrasView{1600, 1000, "1280x800"}),
                         [](const ::testing::TestParamInfo<SExtrasView>& info)
                         { return std::string("W") + info.param.name; });
