// The pause menu as the in-game panel opens it, its buttons' commands bound by the shell: every choice first shrinks
// the menu and only then opens its window (with "EscWindow", over recording windows) or acts on the logic or the
// episode, and the menu closes; Escape and pad B continue; the grow and the shrink; the gamepad's focus moves over a
// grid the test fills, its repeat, the pointer and gamepad mode.

#include <gtest/gtest.h>

#include <cmath>

#include "MenusFixture.h"
#include "menus/EscMenu.h"
#include "objects/ScriptFunctions.h"
#include "support/PanelEpisodFake.h"
#include "support/RecordingShellWindow.h"

using namespace menutest;

namespace
{

constexpr uint8_t kPadLeaveButton = 5;
constexpr uint8_t kStickDown = 14;

// The pause menu with a focus grid the test fills.
class CTestEscMenu : public qorgame::CEscMenu
{
public:
    FocusGrid& Grid() { return m_focusGrid; }
};

// Four buttons; each names the command it fires (the shell binds them when it makes the window).
constexpr const char* kEscForm =
    "<Label Name='LTitle'/>"
    "<Button Name='BContinue'><BaseProperty><Event><EMouseUp NameFunc='EscBCContinue'/></Event></BaseProperty></Button>"
    "<Button Name='BOptions'><BaseProperty><Event><EMouseUp NameFunc='EscBCOptions'/></Event></BaseProperty></Button>"
    "<Button Name='BTasks'><BaseProperty><Event><EMouseUp NameFunc='EscBCTasks'/></Event></BaseProperty></Button>"
    "<Button Name='BExit'><BaseProperty><Event><EMouseUp NameFunc='EscBCExit'/></Event></BaseProperty></Button>";

class PauseMenu : public MenuWindows
{
protected:
    void SetUp() override
    {
        MenuWindows::SetUp();
        WriteForm("escmenu.xml", kEscForm);
        qortest::ShellWindowJournal() = &windows;
        for (const wchar_t* name :
             {L"GuideWindow", L"TasksWindow", L"AchievementWindow", L"OptionsWindow", L"SelectDifficultyWindow"})
        {
            SetShellWindowMaker<qortest::CRecordingShellWindow>(name);
        }
        SetShellWindowMaker<CTestEscMenu>(L"EscWindow");
        // The makers are read when the windows are registered.
        game.reset();
        game = std::make_unique<CGame>();
        game->m_globalDark = std::make_shared<qorgame::CStaticObject3D>();
        ASSERT_TRUE(game->RegisterWindows());
        logic->m_pEpisod = std::make_unique<qortest::CRecordingPanelEpisod>(&episode);
    }
    void TearDown() override
    {
        qortest::ShellWindowJournal() = nullptr;
        MenuWindows::TearDown();
    }

    // The menu opened as the panel opens it, standing still.
    CTestEscMenu& OpenPause()
    {
        EXPECT_TRUE(game->OpenModalWindow(L"EscWindow", L""));
        auto* menu = dynamic_cast<CTestEscMenu*>(game->GetWindow(L"EscWindow").get());
        EXPECT_NE(menu, nullptr);
        Run(*menu, kAppearFrames);
        EXPECT_EQ(menu->GetShowState(), qorgame::CEscMenu::kShowStill);
        windows.lines.clear();
        sounds.played.clear();
        return *menu;
    }
    // The recording windows' openings ("data\interface\windows\optionsmenu.xml Show 1").
    std::vector<std::wstring> Shown() const
    {
        std::vector<std::wstring> shown;
        for (const std::wstring& line : windows.lines)
        {
            if (line.find(L" Show") != std::wstring::npos)
            {
                shown.push_back(line);
            }
        }
        return shown;
    }
    static void Command(const wchar_t* name) { qorgame::CGlobalScriptSystemGetInstance()->ExecuteCommandVoid(name); }

    qortest::SShellWindowJournal windows;
    std::vector<std::wstring> episode;
};

} // namespace

TEST_F(PauseMenu, EveryChoiceShrinksFirstThenOpensItsWindowOrActsAndCloses)
{
    struct Case
    {
        const wchar_t* command;
        std::vector<std::wstring> shown; // the windows opened, with what the parameter told them
        const wchar_t* openName;         // the window left on top, or null
        std::vector<std::wstring> episode;
        bool backToMenu;
    };
    const Case cases[] = {
        {L"EscBCContinue", {}, nullptr, {}, false},
        {L"EscBCOptions", {L"data\\interface\\windows\\optionsmenu.xml Show 1"}, L"OptionsWindow", {}, false},
        {L"EscBCSelectDifficulty",
         {L"data\\interface\\windows\\selectdifficultymenu.xml Show 1 0"},
         L"SelectDifficultyWindow",
         {},
         false},
        {L"EscBCExit", {}, nullptr, {}, true},
        {L"EscBCStrategy", {L"data\\interface\\windows\\guidewnd.xml Show 1"}, L"GuideWindow", {}, false},
        {L"EscBCTasks", {L"data\\interface\\windows\\taskmenu.xml Show 1"}, L"TasksWindow", {}, false},
        {L"EscBCCollection", {}, nullptr, {}, false},
        {L"EscBCAchievements", {L"data\\interface\\windows\\achievementmenu.xml Show 1"}, L"AchievementWindow", {}, false},
        {L"EscBCMagicMachine", {}, nullptr, {L"GoToLevel e8back_mm.xml"}, false},
    };
    for (const Case& c : cases)
    {
        const std::wstring what(c.command);
        for (const wchar_t* name :
             {L"GuideWindow", L"TasksWindow", L"AchievementWindow", L"OptionsWindow", L"SelectDifficultyWindow"})
        {
            game->CloseWindow(name);
        }
        logic->m_FadeMode = 0;
        episode.clear();
        CTestEscMenu& menu = OpenPause();
        Command(c.command);
        EXPECT_EQ(menu.GetShowState(), qorgame::CEscMenu::kShowDisappearing) << what;
        EXPECT_EQ(sounds.played, std::vector<std::wstring>{L"I_Zakrytie_okna"}) << what;
        // Nothing happens while the menu is still on screen.
        Run(menu, kDisappearFrames - 1);
        EXPECT_TRUE(Shown().empty()) << what;
        EXPECT_TRUE(episode.empty()) << what;
        EXPECT_EQ(logic->m_FadeMode, 0) << what;
        EXPECT_TRUE(IsOpen(L"EscWindow")) << what;
        Run(menu, 1);
        EXPECT_EQ(Shown(), c.shown) << what;
        EXPECT_EQ(episode, c.episode) << what;
        EXPECT_EQ(logic->m_FadeMode, c.backToMenu ? 1 : 0) << what;
        EXPECT_FALSE(IsOpen(L"EscWindow")) << what;
        EXPECT_EQ(c.openName != nullptr, game->IsModalWindowOpen()) << what;
        if (c.openName != nullptr)
        {
            EXPECT_TRUE(CGame::IsWindowOpen(c.openName)) << what;
        }
        EXPECT_EQ(menu.GetFollowUp(), qorgame::CEscMenu::kFollowNone) << what;
    }
}

TEST_F(PauseMenu, MagicMachineAndExitNeedTheLogicAndItsEpisodeButTheMenuStillCloses)
{
    for (const bool withLogic : {true, false})
    {
        logic->m_pEpisod.reset();
        g_pCurrentLogic = withLogic ? logic.get() : nullptr;
        for (const wchar_t* command : {L"EscBCMagicMachine", L"EscBCExit"})
        {
            logic->m_FadeMode = 0;
            CTestEscMenu& menu = OpenPause();
            Command(command);
            Run(menu, kDisappearFrames);
            EXPECT_FALSE(IsOpen(L"EscWindow")) << command;
            EXPECT_FALSE(game->IsModalWindowOpen()) << command;
            // Exit still reaches a logic that has no episode.
            const bool backToMenu = withLogic && std::wstring(command) == L"EscBCExit";
            EXPECT_EQ(logic->m_FadeMode, backToMenu ? 1 : 0) << command;
        }
    }
    g_pCurrentLogic = logic.get();
}

TEST_F(PauseMenu, WithoutTheGameObjectCommandsAndEscapeDoNothing)
{
    CTestEscMenu& menu = OpenPause();
    std::shared_ptr<qorgame::CGUIForm> keep = game->GetWindow(L"EscWindow");
    CGame* saved = g_pGame;
    g_pGame = nullptr;
    Command(L"EscBCExit");
    Command(L"EscBCTasks");
    Frame({qorplatform::kVkEscape}, kPadB);
    menu.Update(kFrame, &cursor);
    EXPECT_EQ(menu.GetShowState(), qorgame::CEscMenu::kShowStill);
    // Closed by code, the shrink ends without a window to open or close.
    menu.Close(qorgame::CEscMenu::kCloseOptions);
    Run(menu, kDisappearFrames);
    EXPECT_EQ(menu.GetShowState(), qorgame::CEscMenu::kShowStill);
    g_pGame = saved;
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(IsOpen(L"EscWindow"));
}

TEST_F(PauseMenu, EscapeIsIgnoredWhileGrowingAndContinuesOnceStill)
{
    ASSERT_TRUE(game->OpenModalWindow(L"EscWindow", L""));
    auto& menu = dynamic_cast<CTestEscMenu&>(*game->GetWindow(L"EscWindow"));
    EXPECT_EQ(sounds.played, std::vector<std::wstring>{L"I_Otkrytie_okna"});
    for (int i = 0; i < kAppearFrames - 1; ++i)
    {
        Frame({qorplatform::kVkEscape}, kPadB);
        menu.Update(kFrame, &cursor);
        ASSERT_EQ(menu.GetShowState(), qorgame::CEscMenu::kShowAppearing) << i;
    }
    Frame();
    menu.Update(kFrame, &cursor);
    EXPECT_EQ(menu.GetShowState(), qorgame::CEscMenu::kShowStill);
    menu.CloseAndOpen(qorgame::CEscMenu::kFollowTasks);
    menu.Open();
    EXPECT_EQ(menu.GetCloseAction(), qorgame::CEscMenu::kCloseContinue) << "every opening forgets the last action";
    Run(menu, kAppearFrames);
    Frame({qorplatform::kVkEscape});
    menu.Update(kFrame, &cursor);
    EXPECT_EQ(menu.GetShowState(), qorgame::CEscMenu::kShowDisappearing);
    EXPECT_EQ(menu.GetCloseAction(), qorgame::CEscMenu::kCloseContinue);
}

TEST_F(PauseMenu, GrowsFromTheTopLeftAndShrinksToHalfSizeAtTheLeftEdge)
{
    ASSERT_TRUE(game->OpenModalWindow(L"EscWindow", L""));
    auto& menu = dynamic_cast<CTestEscMenu&>(*game->GetWindow(L"EscWindow"));
    EXPECT_FLOAT_EQ(menu.GetScaleX(), 0.2f);
    EXPECT_FLOAT_EQ(menu.GetPosition3D().x, -412.0f);
    EXPECT_FLOAT_EQ(menu.GetPosition3D().z, -216.0f);
    EXPECT_FLOAT_EQ(menu.GetAlpha(), 0.0f);
    EXPECT_EQ(menu.GetFeatherPush(), 1);
    Run(menu, kAppearFrames);
    EXPECT_FLOAT_EQ(menu.GetScaleZ(), 1.0f);
    EXPECT_FLOAT_EQ(menu.GetPosition3D().x, 0.0f);
    EXPECT_FLOAT_EQ(menu.GetAlpha(), 1.0f);
    EXPECT_NEAR(menu.GetScreenDim()->GetAlpha(), 0.7f, 1e-6f);
    EXPECT_EQ(menu.GetFeatherPush(), 0);
    menu.Close(qorgame::CEscMenu::kCloseContinue);
    EXPECT_FLOAT_EQ(menu.GetGearPower(), 0.0f);
    Run(menu, kDisappearFrames);
    EXPECT_FLOAT_EQ(menu.GetScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(menu.GetScaleZ(), 0.5f);
    EXPECT_FLOAT_EQ(menu.GetPosition3D().x, -512.0f);
    EXPECT_FLOAT_EQ(menu.GetPosition3D().y, 0.0f);
    EXPECT_FLOAT_EQ(menu.GetPosition3D().z, 4.0f);
    EXPECT_FLOAT_EQ(menu.GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(menu.GetScreenDim()->GetAlpha(), 0.0f);
}

TEST_F(PauseMenu, PadDirectionOverTheEmptyGridTakesThePointerButFocusesNothing)
{
    CTestEscMenu& menu = OpenPause();
    ASSERT_TRUE(menu.Grid().empty());
    cursor.SetPosition3D(qormath::Vec3<float>(12.0f, 0.0f, -40.0f), true);
    Frame({}, kPadRight);
    menu.Update(kFrame, &cursor);
    EXPECT_FLOAT_EQ(cursor.GetPosition3D(true).z, 350.0f);
    EXPECT_FLOAT_EQ(cursor.GetPosition3D(true).x, 12.0f);
    EXPECT_TRUE(pad->IsInterfaceControl());
    EXPECT_TRUE(menu.GetGamepadMode());
    for (const wchar_t* name : {L"BContinue", L"BOptions", L"BTasks", L"BExit"})
    {
        EXPECT_FALSE(menu.GetChild(name)->GetFocus()) << name;
    }
    EXPECT_EQ(menu.GetShowState(), qorgame::CEscMenu::kShowStill);
    // Button 5 leaves gamepad mode; B continues.
    Frame();
    pad->SetStateButton(kPadLeaveButton, 1, true);
    menu.Update(kFrame, &cursor);
    EXPECT_FALSE(menu.GetGamepadMode());
    Frame({}, kPadB);
    menu.Update(kFrame, &cursor);
    EXPECT_EQ(menu.GetShowState(), qorgame::CEscMenu::kShowDisappearing);
    EXPECT_EQ(menu.GetCloseAction(), qorgame::CEscMenu::kCloseContinue);
}

TEST_F(PauseMenu, FocusMovesOverTheGridClampedToItsRowsAndColumns)
{
    // Rows of three, one and two widgets; up is the row before.
    struct Case
    {
        int fromRow, fromColumn; // -1: nothing focused
        uint8_t released, held;
        int toRow, toColumn;
    };
    const Case cases[] = {
        {-1, -1, kPadDown, 0, 0, 0}, {0, 1, kPadDown, 0, 1, 0}, {1, 0, kPadDown, 0, 2, 0},
        {2, 1, kPadDown, 0, 2, 1},   {2, 1, kPadUp, 0, 1, 0},   {1, 0, kPadUp, 0, 0, 0},
        {0, 0, kPadUp, 0, 0, 0},     {0, 1, kPadRight, 0, 0, 2}, {0, 2, kPadRight, 0, 0, 2},
        {0, 0, kPadLeft, 0, 0, 0},   {0, 2, 0, kStickDown, 1, 0}, {0, 0, 0, kStickRight, 0, 1},
        // A released column step and a held row step act together.
        {0, 2, kPadLeft, kStickDown, 1, 0},
    };
    std::map<std::wstring, CMenuButton> grid;
    const std::vector<std::vector<std::wstring>> names = {{L"a", L"b", L"c"}, {L"d"}, {L"e", L"f"}};
    CTestEscMenu& menu = OpenPause();
    for (const auto& row : names)
    {
        menu.Grid().emplace_back();
        for (const std::wstring& name : row)
        {
            menu.Grid().back().push_back(&grid[name]);
        }
    }
    for (const Case& c : cases)
    {
        const std::string what = std::to_string(c.fromRow) + "," + std::to_string(c.fromColumn) + " pad " +
                                 std::to_string(c.released) + " stick " + std::to_string(c.held);
        for (auto& [name, widget] : grid)
        {
            widget.SetFocus(false);
        }
        if (c.fromRow >= 0)
        {
            grid[names[c.fromRow][c.fromColumn]].SetFocus(true);
        }
        Frame({}, c.released, c.held);
        menu.Update(kFrame, &cursor);
        Run(menu, 25); // the repeat timer runs out
        std::wstring focused;
        for (auto& [name, widget] : grid)
        {
            focused += widget.GetFocus() ? name : L"";
        }
        EXPECT_EQ(focused, names[c.toRow][c.toColumn]) << what;
    }
    // A releases the focused widget of each row; button 5 drops every focus.
    grid[L"b"].SetFocus(true);
    grid[L"d"].SetFocus(true);
    grid[L"b"].SetCommand(qorgame::kGuiMouseUp, L"EscBCTasks");
    Frame({}, kPadA);
    menu.Update(kFrame, &cursor);
    EXPECT_EQ(menu.GetShowState(), qorgame::CEscMenu::kShowDisappearing);
    EXPECT_EQ(menu.GetFollowUp(), qorgame::CEscMenu::kFollowTasks);
    Run(menu, kDisappearFrames);
    ASSERT_TRUE(game->OpenModalWindow(L"EscWindow", L""));
    Run(menu, kAppearFrames);
    Frame();
    pad->SetStateButton(kPadLeaveButton, 1, true);
    menu.Update(kFrame, &cursor);
    EXPECT_FALSE(grid[L"b"].GetFocus());
    EXPECT_FALSE(grid[L"d"].GetFocus());
}

TEST_F(PauseMenu, HeldDirectionRepeatsEveryFifthOfASecondAndAReleasedOneActsAtOnce)
{
    CTestEscMenu& menu = OpenPause();
    std::vector<CMenuButton> row(40);
    menu.Grid().emplace_back();
    for (CMenuButton& widget : row)
    {
        menu.Grid().back().push_back(&widget);
    }
    row[0].SetFocus(true);
    auto column = [&] {
        for (size_t i = 0; i < row.size(); ++i)
        {
            if (row[i].GetFocus())
            {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    // Frames of 0.03 s: the held stick acts in the first frame and then every seventh (0.21 s > 0.2 s).
    std::vector<int> moves;
    for (int frame = 0; frame < 22; ++frame)
    {
        const int before = column();
        // A released pad direction in frame 10 acts at once and leaves the timer alone.
        Frame({}, frame == 10 ? kPadRight : 0, kStickRight);
        menu.Update(0.03f, &cursor);
        if (column() != before)
        {
            moves.push_back(frame);
        }
    }
    EXPECT_EQ(moves, (std::vector<int>{0, 7, 10, 14, 21}));
    EXPECT_EQ(column(), 5);
}
