// The program's windows on the demo data root, drawn on Mesa's software renderer over the main menu at the 800 x 600,
// 960 x 600 and wide 800-line windows and the design size (1366 x 768), in English and in German. Each window the game
// opens over another stands on a backing of its own: in its text area (the box round every widget it shows) no pixel
// changes when the main menu behind is hidden, so nothing of the menu reads through it under the dim. The play menu
// draws its disabled buttons (the closed bonus chapter's, a part's Start over with nothing to start over, the bonus
// chapter's run from the extras) with dim words and its live ones with light words, shows the closed chapter's
// heading dimmed and no emblem, the open chapter's heading and emblem, and the chapter's button reads otherwise than
// its heading. The frames with the menu behind are written as PNG files for a person to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameWiring.h"
#include "app/AppLanguage.h"
#include "core/TextConvert.h"
#include "gui/GUIButton.h"
#include "gui/GUILabel.h"
#include "menus/ExtrasMenuExt.h"
#include "menus/MainMenu.h"
#include "menus/SelectDifficultyMenu.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "support/DemoGame.h"
#include "support/DemoProgram.h"
#include "support/LogCapture.h"

namespace
{
using qortest::SAppFrame;

struct SDesktop
{
    int32_t width, height; // the desktop; the window takes about 0.8 of it
    const char* name;      // the window it gives
    bool pngs;             // whether every window's frame is written (the play menu's always are)
};

class DemoWindowBackingsGl : public ::testing::TestWithParam<SDesktop>
{
};

// A window the game opens over another, with its open parameter.
struct SWindowCase
{
    const wchar_t* name;
    const wchar_t* parameter;
};

// Every window the demo opens over another (the slide-in notice, the dialogue and cut-scene layers and the main menu
// itself are not windows over another).
const SWindowCase kWindowsOverAnother[] = {
    {L"PlayWindow", L""},
    {L"PlayWindow", L"ExtrasExtWindow"},
    {L"GameStartOverWindow", L"0"},
    {L"SelectDifficultyWindow", L""},
    {L"CustomDifficultyWindow", L""},
    {L"OptionsWindow", L""},
    {L"CreditsWindow", L""},
    {L"ExtrasExtWindow", L""},
    {L"ExitWindow", L""},
    {L"EscWindow", L""},
    {L"SelectHintWindow", L""},
    {L"GuideWindow", L""},
    {L"TasksWindow", L""},
    {L"AchievementWindow", L""},
    {L"BadWindowModeWindow", L""},
    {L"NoSoundWindow", L""},
    {L"WinWindow", L""},
    {L"CongratulationsWindow", L""},
    {L"BeyondWindow", L""},
    {L"GameMsgWindow", L""},
};

// The extras' pages beyond the first, by their tabs.
const wchar_t* const kExtrasTabs[] = {
    L"ExtrMExt_BtWallpapers", L"ExtrMExt_BtConcept",   L"ExtrMExt_BtVideo",        L"ExtrMExt_BtMusic",
    L"ExtrMExt_BtMinigames",  L"ExtrMExt_BtPuzzles",   L"ExtrMExt_BtAchievements", L"ExtrMExt_BtCollection",
    L"ExtrMExt_BtMachine",    L"ExtrMExt_BtBonusPart",
};

// A shown widget's place on the interface plane, with its name.
struct SWidgetArea
{
    std::string name;
    qormath::Rect2<float> rect; // left < right, bottom < top
};

bool WidgetShown(qorgame::CGUIBaseObject* widget)
{
    return widget->GetVisible() && widget->GetAlpha() > 0.0f;
}

// A label's text rectangle on the plane, or any other widget's trigger, with its name, when it has a size.
void AddArea(qorgame::CGUIBaseObject* widget, std::vector<SWidgetArea>& areas)
{
    qormath::Rect2<float> r = widget->GetRectTrigger(qorgame::kCoordUnits3D, 1);
    if (auto* label = dynamic_cast<qorgame::CGUILabel*>(widget); label != nullptr && !label->GetText().empty())
    {
        r = label->GetTextRect(qorgame::kCoordUnits3D, 1);
    }
    // Top the lower edge, bottom the upper.
    const SWidgetArea area{
        qorcore::WideToUtf8String(widget->GetName()),
        {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)}};
    if (area.rect.right - area.rect.left > 1.0f && area.rect.bottom - area.rect.top > 1.0f)
    {
        areas.push_back(area);
    }
}

// Every shown widget below `widget` with a place of its own.
void CollectAreas(qorgame::CGUIBaseObject* widget, std::vector<SWidgetArea>& areas)
{
    for (size_t i = 0; i < widget->GetCountChildren(); ++i)
    {
        qorgame::CGUIBaseObject* child = widget->GetChildAt(i);
        if (child != nullptr && WidgetShown(child))
        {
            AddArea(child, areas);
            CollectAreas(child, areas);
        }
    }
    // The difficulty choice draws its levels' words itself, beside their buttons.
    if (auto* difficulty = dynamic_cast<qorgame::CSelectDifficultyMenu*>(widget))
    {
        for (int32_t i = 0; i < qorgame::CSelectDifficultyMenu::kPresetCount; ++i)
        {
            for (qorgame::CGUILabel* label :
                 {difficulty->GetButton(i).title.get(), difficulty->GetButton(i).text.get()})
            {
                if (label != nullptr)
                {
                    AddArea(label, areas);
                }
            }
        }
    }
}

// The window's text area: the box round every shown widget's place.
qormath::Rect2<float> TextArea(const std::vector<SWidgetArea>& areas)
{
    qormath::Rect2<float> box = areas.front().rect;
    for (const SWidgetArea& area : areas)
    {
        box.left = std::min(box.left, area.rect.left);
        box.top = std::min(box.top, area.rect.top);
        box.right = std::max(box.right, area.rect.right);
        box.bottom = std::max(box.bottom, area.rect.bottom);
    }
    return box;
}

// How many pixels inside the box (on the interface plane; top the lower edge, bottom the upper) differ between the
// frame without the window behind and the frames with it before and after, leaving out what changes by itself
// between those two (a cross-fading icon): any other difference is the window behind showing through.
int DifferingPixels(const SAppFrame& before, const SAppFrame& without, const SAppFrame& after,
                    const qormath::Rect2<float>& box)
{
    const auto differ = [](const qortest::SPixel& a, const qortest::SPixel& b)
    { return std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2; };
    int differing = 0;
    const int x0 = std::max(before.PlaneColumn(box.left), 0);
    const int x1 = std::min(before.PlaneColumn(box.right), before.width - 1);
    const int y0 = std::max(before.PlaneRow(box.bottom), 0);
    const int y1 = std::min(before.PlaneRow(box.top), before.height - 1);
    for (int y = y0; y <= y1; ++y)
    {
        for (int x = x0; x <= x1; ++x)
        {
            if (!differ(before.At(x, y), after.At(x, y)) && differ(before.At(x, y), without.At(x, y)))
            {
                ++differing;
            }
        }
    }
    return differing;
}

// Passes until `done` holds (at most `limit`); whether it holds.
template <class Done> bool Until(qortest::CDemoProgram& program, int limit, Done done)
{
    program.RunUntil(limit, done);
    return done();
}

// The window opened over the main menu and standing at full size and alpha (the extras with their screen fade
// over); the frame with the menu behind, written as `png` when `write`, then one with the menu behind (its scene and
// its form) hidden, then one with it again: nothing in the window's text area may differ but what changes by itself.
void ExpectOwnBacking(qortest::CDemoProgram& program, const std::wstring& name, const std::string& png, bool write)
{
    auto form = CGame::GetWindow<qorgame::CGUIForm>(name);
    ASSERT_NE(form, nullptr) << png;
    auto* extras = dynamic_cast<qorgame::CExtrasMenuExt*>(form.get());
    ASSERT_TRUE(Until(program, 60,
                      [&]
                      {
                          return form->GetAlpha() >= 1.0f && form->GetScaleX() >= 1.0f && form->GetScaleZ() >= 1.0f &&
                                 (extras == nullptr ||
                                  (extras->GetShowState() == qorgame::CExtrasMenuExt::kShowStill &&
                                   extras->GetScreenFadeState() == qorgame::CExtrasMenuExt::kFadeNone));
                      }))
        << png << ": the window did not stand still at full size";
    ASSERT_TRUE(program.harness.Frames(2));
    std::vector<SWidgetArea> areas;
    CollectAreas(form.get(), areas);
    ASSERT_FALSE(areas.empty()) << png;
    const SAppFrame before = write ? program.Screen(png.c_str()) : program.harness.ReadBack();
    auto menu = CGame::GetWindow<qorgame::CGUIForm>(qorgame::CMainMenu::kWindowName);
    ASSERT_NE(menu, nullptr);
    menu->SetVisible(false);
    ASSERT_TRUE(program.harness.Frame());
    const SAppFrame without = program.harness.ReadBack();
    menu->SetVisible(true);
    ASSERT_TRUE(program.harness.Frame());
    const SAppFrame after = program.harness.ReadBack();
    const qormath::Rect2<float> box = TextArea(areas);
    EXPECT_EQ(DifferingPixels(before, without, after, box), 0)
        << png << ": the menu behind shows through the window's text area x " << box.left << ".." << box.right << ", z "
        << box.top << ".." << box.bottom;
}

qorgame::CGUIBaseObject* Child(const wchar_t* window, const wchar_t* name)
{
    auto form = CGame::GetWindow<qorgame::CGUIForm>(window);
    return form != nullptr ? form->GetChild(name) : nullptr;
}

// Whether a widget's words are drawn light (a pixel brighter than the dimmed words can be) on its plate.
bool DrawnLight(const SAppFrame& frame, qorgame::CGUIBaseObject* widget)
{
    const qormath::Rect2<float> r = widget->GetRectTrigger(qorgame::kCoordUnits3D, 1);
    return !qortest::LightBox(frame, std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                              std::max(r.top, r.bottom), 600)
                .Empty();
}

// The play menu over the main menu in one profile state: which of its buttons are disabled and drawn dim, the bonus
// chapter's heading and emblem.
void ExpectPlayMenuState(qortest::CDemoProgram& program, bool bonusOpen, const std::string& tag)
{
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    player.PartFinished = bonusOpen;
    // A finished main game holds nothing to start over; a game under way does.
    player.Episodes[0].StepName = bonusOpen ? L"" : L"Step_002";
    player.Episodes[0].EpisodeName = bonusOpen ? L"" : L"1.xml";
    player.Episodes[1].StepName = L"";
    player.Episodes[1].EpisodeName = L"";
    const std::string what = tag + (bonusOpen ? " main game finished, bonus open" : " bonus closed");
    ASSERT_TRUE(g_pGame->OpenModalWindow(L"PlayWindow", L""));
    auto form = CGame::GetWindow<qorgame::CGUIForm>(L"PlayWindow");
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(Until(program, 60, [&] { return form->GetAlpha() >= 1.0f && form->GetScaleX() >= 1.0f; })) << what;
    ASSERT_TRUE(program.harness.Frames(2));
    const SAppFrame frame = program.Screen(
        ("demo-play-menu-" + std::string(bonusOpen ? "bonus-open-" : "bonus-closed-") + tag + ".png").c_str());
    const struct
    {
        const wchar_t* button;
        bool live;
    } buttons[] = {
        {L"BGame", true},  {L"BStartNewSE", !bonusOpen}, {L"BBonus", bonusOpen}, {L"BStartNewCE", false},
        {L"BClose", true},
    };
    for (const auto& b : buttons)
    {
        qorgame::CGUIBaseObject* button = Child(L"PlayWindow", b.button);
        ASSERT_NE(button, nullptr) << what;
        const std::string name = what + " " + qorcore::WideToUtf8String(b.button);
        EXPECT_EQ(button->GetEnable(), b.live) << name;
        EXPECT_EQ(DrawnLight(frame, button), b.live) << name << (b.live ? ": drawn dim" : ": drawn as if live");
    }
    qorgame::CGUIBaseObject* heading = Child(L"PlayWindow", L"TextBonus");
    qorgame::CGUIBaseObject* dimmed = Child(L"PlayWindow", L"TextBonus_dis");
    qorgame::CGUIBaseObject* emblem = Child(L"PlayWindow", L"BonusImage");
    ASSERT_NE(heading, nullptr) << what;
    ASSERT_NE(dimmed, nullptr) << what << ": the closed chapter's dimmed heading";
    ASSERT_NE(emblem, nullptr) << what << ": the open chapter's emblem";
    EXPECT_EQ(heading->GetVisible(), bonusOpen) << what;
    EXPECT_EQ(dimmed->GetVisible(), !bonusOpen) << what;
    EXPECT_EQ(emblem->GetVisible(), bonusOpen) << what;
    if (!bonusOpen)
    {
        EXPECT_NEAR(dimmed->GetAlpha(), 0.55f, 1e-3f) << what;
    }
    // The chapter's button says what it does, not the heading again.
    auto* label = dynamic_cast<qorgame::CGUILabel*>(heading);
    auto* button = dynamic_cast<qorgame::CGUIButton*>(Child(L"PlayWindow", L"BBonus"));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->GetText().empty()) << what;
    EXPECT_NE(button->GetText(), label->GetText())
        << what << ": \"" << qorcore::WideToUtf8String(label->GetText()) << "\"";
    g_pGame->CloseWindow(L"PlayWindow");
    ASSERT_TRUE(program.harness.Frames(2));
}

// The play menu opened from the extras before the bonus chapter was ever completed: the main game's run is live, the
// bonus chapter's run disabled and drawn dim.
void ExpectCollectionRunsState(qortest::CDemoProgram& program, const std::string& tag)
{
    qorgame::GetCurrentPlayer().FinishState2 = 0;
    const std::string what = tag + " collection runs";
    ASSERT_TRUE(g_pGame->OpenModalWindow(L"PlayWindow", L"ExtrasExtWindow"));
    auto form = CGame::GetWindow<qorgame::CGUIForm>(L"PlayWindow");
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(Until(program, 60, [&] { return form->GetAlpha() >= 1.0f && form->GetScaleX() >= 1.0f; })) << what;
    ASSERT_TRUE(program.harness.Frames(2));
    const SAppFrame frame = program.harness.ReadBack();
    for (const auto& [name, live] : {std::pair{L"BGameCollection", true}, std::pair{L"BBonusCollection", false}})
    {
        qorgame::CGUIBaseObject* button = Child(L"PlayWindow", name);
        ASSERT_NE(button, nullptr) << what;
        const std::string row = what + " " + qorcore::WideToUtf8String(name);
        EXPECT_EQ(button->GetEnable(), live) << row;
        EXPECT_EQ(DrawnLight(frame, button), live) << row << (live ? ": drawn dim" : ": drawn as if live");
    }
    g_pGame->CloseWindow(L"PlayWindow");
    ASSERT_TRUE(program.harness.Frames(2));
}

} // namespace

TEST_P(DemoWindowBackingsGl, EveryWindowOverAnotherHasItsOwnBackingAndThePlayMenuShowsWhatIsLocked)
{
    const SDesktop desktop = GetParam();
    const std::filesystem::path root = qortest::DataRootDir();
    ASSERT_FALSE(root.empty()) << "QOR_DATA_ROOT is not set";
    InstallGameWiring();
    auto run = [&]()
    {
        qortest::CDemoProgram program(root);
        program.harness.SetDesktop(desktop.width, desktop.height);
        program.StartToMenu();
        if (::testing::Test::HasFatalFailure())
        {
            return;
        }
        qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        player.Difficulty.Level = 0;
        for (const wchar_t* language : {L"en", L"de"})
        {
            const std::string tag = std::string(desktop.name) + "-" + qorcore::WideToUtf8String(language);
            SCOPED_TRACE(tag);
            if (std::wstring(language) != L"en")
            {
                ChangeLanguage(language);
                ASSERT_TRUE(program.harness.Frames(4));
            }
            ExpectPlayMenuState(program, false, tag);
            ExpectPlayMenuState(program, true, tag);
            ExpectCollectionRunsState(program, tag);
            ASSERT_FALSE(::testing::Test::HasFatalFailure());

            for (const SWindowCase& window : kWindowsOverAnother)
            {
                const std::string png =
                    "demo-backing-" + qorcore::WideToUtf8String(window.name) +
                    (window.parameter[0] != 0 ? "-from-" + qorcore::WideToUtf8String(window.parameter)
                                              : std::string()) +
                    "-" + tag + ".png";
                if (!g_pGame->OpenModalWindow(window.name, window.parameter))
                {
                    ADD_FAILURE() << png << ": the window did not open";
                    continue;
                }
                ExpectOwnBacking(program, window.name, png, desktop.pngs);
                if (std::wstring(window.name) == qorgame::CExtrasMenuExt::kWindowName)
                {
                    for (const wchar_t* tab : kExtrasTabs)
                    {
                        program.ClickWidget(window.name, tab);
                        ASSERT_FALSE(::testing::Test::HasFatalFailure());
                        // A page fades in.
                        ASSERT_TRUE(program.harness.Frames(20));
                        ExpectOwnBacking(program, window.name,
                                         "demo-backing-extras-" + qorcore::WideToUtf8String(tab) + "-" + tag + ".png",
                                         desktop.pngs);
                    }
                }
                g_pGame->CloseWindow(window.name);
                ASSERT_TRUE(program.harness.Frames(2));
                ASSERT_FALSE(g_pGame->IsInOrderList(window.name)) << png;
            }
        }
    };
    run();
    RemoveGameWiring();
}

INSTANTIATE_TEST_SUITE_P(Windows, DemoWindowBackingsGl,
                         ::testing::Values(SDesktop{1000, 750, "800x600", true}, SDesktop{1200, 750, "960x600", false},
                                           SDesktop{1600, 1000, "wide800", true}, SDesktop{1707, 960, "design", false}),
                         [](const ::testing::TestParamInfo<SDesktop>& info)
                         { return std::string("W") + info.param.name; });
