// The window registry: registration and its refusals, the modal stack and the open lists, the opening table and
// windows that open and close windows while they are updated.

#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "support/LogCapture.h"

using shelltest::Narrow;
using shelltest::ShellTest;

namespace
{

// A player manager whose list of damaged profiles the test fills.
class CShellDamagedPlayers : public qorgame::CBasePlayers
{
public:
    void AddDamaged(const std::wstring& name) { PendingDeletes.push_back(name); }
};

} // namespace

TEST_F(ShellTest, RegistrationRefusesEmptyTakenAndPathlessNames)
{
    Register(L"EscWindow");
    qortest::LogCapture log;
    EXPECT_FALSE(game->RegisterWindowPr(L"", L"x.xml", 0x90009, 0, 0));
    EXPECT_FALSE(game->RegisterWindowPr(L"EscWindow", L"other.xml", 0, 0, 0));
    EXPECT_FALSE(game->RegisterWindowPr(L"NoPathWindow", L"", 0x90009, 0, 0));
    const std::string text = log.Text();
    EXPECT_NE(text.find("CGame::RegisterWindowPr. Exist window name - EscWindow"), std::string::npos) << text;
    EXPECT_NE(text.find("CGame::RegisterWindowPr. Empty path - NoPathWindow"), std::string::npos) << text;
    // The first record stays; the refused ones were never registered, so opening them fails as unregistered.
    EXPECT_EQ(game->GetWindowInfo(L"EscWindow")->m_path, L"EscWindow");
    EXPECT_FALSE(game->IsRegisteredWindow(L"NoPathWindow"));
    EXPECT_EQ(game->m_registeredWindows.size(), 1u);
}

TEST_F(ShellTest, ErrorLinesOfTheRegistry)
{
    Register(L"BrokenWindow");
    journal.failingLoads.insert(L"BrokenWindow");
    qortest::LogCapture log;
    EXPECT_FALSE(game->OpenWindow(L"Nowhere", L""));
    EXPECT_FALSE(game->OpenModalWindow(L"Nowhere", L""));
    EXPECT_FALSE(game->CloseWindow(L"Nowhere"));
    EXPECT_FALSE(game->LoadWindowPr(game->GetWindowInfo(L"BrokenWindow")));
    EXPECT_FALSE(game->OpenWindow(L"BrokenWindow", L""));
    EXPECT_FALSE(game->OpenModalWindow(L"BrokenWindow", L""));
    game->UnLoadWindow(L"Nowhere");
    const std::string text = log.Text();
    for (const char* line :
         {"CGame::OpenWindow. Not register window - Nowhere", "CGame::OpenModalWindow. Not register window - Nowhere",
          "CGame::CloseWindow. Not register window - Nowhere", "LoadWindowPr. Load window BrokenWindow.",
          "CGame::OpenWindow. Load window BrokenWindow.", "CGame::UnLoadWindow. Not register window - Nowhere"})
    {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
    EXPECT_FALSE(game->GetWindowInfo(L"BrokenWindow")->m_window);
    EXPECT_TRUE(game->m_renderOrder.empty());
    EXPECT_FALSE(game->GetWindow(L""));
}

TEST_F(ShellTest, ModalWindowCoversTheOneBelow)
{
    Register(L"EscWindow");
    Register(L"ExitWindow");
    Register(L"HudWindow");
    ASSERT_TRUE(game->OpenWindow(L"HudWindow", L""));
    EXPECT_TRUE(CGame::IsWindowOpen(L"HudWindow"));
    ASSERT_TRUE(game->OpenModalWindow(L"EscWindow", L""));
    EXPECT_FALSE(CGame::IsWindowOpen(L"HudWindow")) << "a plain window is covered by a modal one";
    EXPECT_TRUE(game->IsModalWindowOpen());
    TakeLines();

    ASSERT_TRUE(game->OpenModalWindow(L"ExitWindow", L""));
    const std::vector<std::wstring> lines = TakeLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), L"EscWindow ClearState"), lines.end());
    EXPECT_FALSE(CGame::IsWindowOpen(L"EscWindow"));
    EXPECT_TRUE(game->IsInOrderList(L"EscWindow"));
    EXPECT_TRUE(CGame::IsWindowOpen(L"ExitWindow"));
    EXPECT_EQ(Names(game->m_renderOrder), L"HudWindow EscWindow ExitWindow");

    // Only the top modal window and the plain windows update.
    game->UpdateWindows(0.5f);
    EXPECT_EQ(TakeLines(), (std::vector<std::wstring>{L"ExitWindow Update 0.5", L"HudWindow Update 0.5"}));

    ASSERT_TRUE(game->CloseWindow(L"ExitWindow"));
    EXPECT_TRUE(CGame::IsWindowOpen(L"EscWindow"));
    ASSERT_TRUE(game->CloseWindow(L"EscWindow"));
    EXPECT_FALSE(game->IsModalWindowOpen());
    EXPECT_TRUE(CGame::IsWindowOpen(L"HudWindow"));
    // Closing a window that is not open changes nothing.
    EXPECT_TRUE(game->CloseWindow(L"EscWindow"));
    EXPECT_EQ(Names(game->m_renderOrder), L"HudWindow");
}

TEST_F(ShellTest, ReopeningMovesAWindowToTheEnd)
{
    Register(L"AWindow");
    Register(L"BWindow");
    ASSERT_TRUE(game->OpenWindow(L"AWindow", L""));
    ASSERT_TRUE(game->OpenWindow(L"BWindow", L""));
    ASSERT_TRUE(game->OpenWindow(L"AWindow", L""));
    EXPECT_EQ(Names(game->m_renderOrder), L"BWindow AWindow");
    EXPECT_EQ(Names(game->m_openWindows), L"BWindow AWindow");
    // A window with a lower render priority draws before the others.
    game->m_windowFactory.RegisterObject<qortest::CRecordingShellWindow>(L"Back");
    ASSERT_TRUE(game->RegisterWindowPr(L"Back", L"Back", 0, 0, -1));
    ASSERT_TRUE(game->OpenWindow(L"Back", L""));
    EXPECT_EQ(Names(game->m_renderOrder), L"Back BWindow AWindow");
}

TEST_F(ShellTest, OpeningTableCallsEachRowsOpening)
{
    struct Case
    {
        const wchar_t* name;
        const wchar_t* parameter;
        std::vector<std::wstring> calls;
    };
    const Case cases[] = {
        // The main menu by parameter.
        {L"MainMenuWindow", L"StartPreMainState", {L"SetState 5", L"OnReopen", L"StartFadeIn"}},
        {L"MainMenuWindow", L"StartPreMainStateOpenExtras", {L"SetState 5", L"OnReopen"}},
        {L"MainMenuWindow", L"StartAfterLoad", {L"SetState 0", L"OnReopen", L"PrepareIntro", L"UpdateIntro 0 null"}},
        {L"MainMenuWindow", L"Other", {}},
        // Plain openings.
        {L"EscWindow", L"", {L"Show"}},
        {L"ExitWindow", L"x", {L"Show"}},
        {L"WinWindow", L"", {L"Show"}},
        // One flag.
        {L"TasksWindow", L"EscWindow", {L"Show 1"}},
        {L"GuideWindow", L"", {L"Show 0"}},
        {L"OptionsWindow", L"EscWindow", {L"Show 1"}},
        {L"AchievementWindow", L"TaskMove", {L"Show 0"}},
        {L"PlayWindow", L"ExtrasExtWindow", {L"Show 1"}},
        {L"PlayWindow", L"MainMenu", {L"Show 0"}},
        {L"GameStartOverWindow", L"1", {L"Show 1"}},
        {L"GameStartOverWindow", L"0", {L"Show 0"}},
        {L"ExtrasExtWindow", L"MainMenu", {L"Show 0"}},
        {L"ExtrasExtWindow", L"GameProcess", {L"Show 1"}},
        // Two flags.
        {L"SelectDifficultyWindow", L"EscWindow", {L"Show 1 0"}},
        {L"SelectDifficultyWindow", L"", {L"Show 0 1"}},
        // Not in the table: nothing called.
        {L"AchievementMoveWindow", L"", {}},
    };
    for (const Case& row : cases)
    {
        if (!game->IsRegisteredWindow(row.name))
        {
            Register(row.name);
        }
        ASSERT_TRUE(game->LoadWindowPr(game->GetWindowInfo(row.name)));
        TakeLines();
        EXPECT_TRUE(game->OpenModalWindow(row.name, row.parameter)) << Narrow(row.name);
        std::vector<std::wstring> expected;
        for (const std::wstring& call : row.calls)
        {
            expected.push_back(std::wstring(row.name) + L" " + call);
        }
        EXPECT_EQ(TakeLines(), expected) << Narrow(row.name) << " " << Narrow(row.parameter);
        game->CloseWindow(row.name);
    }
}

TEST_F(ShellTest, AFormOfNoOpeningInterfaceCannotOpenUnderATableName)
{
    RegisterPlain(L"EscWindow");
    RegisterPlain(L"OptionsWindow");
    RegisterPlain(L"HudWindow");
    EXPECT_FALSE(game->OpenModalWindow(L"EscWindow", L""));
    EXPECT_FALSE(game->OpenWindow(L"OptionsWindow", L"EscWindow"));
    EXPECT_TRUE(game->m_renderOrder.empty());
    // A name outside the table opens whatever its class.
    EXPECT_TRUE(game->OpenWindow(L"HudWindow", L""));
    // The typed getter answers the window only for its own class.
    EXPECT_TRUE(CGame::GetWindow<qortest::CPlainShellForm>(L"HudWindow"));
    EXPECT_FALSE(CGame::GetWindow<qortest::CRecordingShellWindow>(L"HudWindow"));
    EXPECT_FALSE(CGame::GetWindow<qortest::CRecordingShellWindow>(L"MiniGameTipsWindow"));
}

TEST_F(ShellTest, UserDestroyWindowNeedsADamagedProfile)
{
    Register(L"UserDestroyWindow");
    EXPECT_FALSE(game->OpenModalWindow(L"UserDestroyWindow", L"")) << "no player manager";
    auto* players = new CShellDamagedPlayers();
    qorgame::SetPlayersManager(players);
    EXPECT_FALSE(game->OpenModalWindow(L"UserDestroyWindow", L"")) << "no damaged profile";
    EXPECT_FALSE(game->IsInOrderList(L"UserDestroyWindow"));
    players->AddDamaged(L"Anna");
    players->AddDamaged(L"Boris");
    TakeLines();
    EXPECT_TRUE(game->OpenModalWindow(L"UserDestroyWindow", L""));
    EXPECT_EQ(TakeLines(), std::vector<std::wstring>{L"UserDestroyWindow Show Anna"});
}

TEST_F(ShellTest, AWindowMayCloseItselfAndOpenAnotherWhileUpdated)
{
    Register(L"AWindow");
    Register(L"BWindow");
    Register(L"CWindow");
    ASSERT_TRUE(game->OpenWindow(L"AWindow", L""));
    ASSERT_TRUE(game->OpenWindow(L"BWindow", L""));
    journal.hookWindow = L"AWindow";
    journal.hook = [this]
    {
        game->CloseWindow(L"AWindow");
        game->OpenWindow(L"CWindow", L"");
        // Even a window whose registry entry goes away keeps living for the rest of the pass.
        game->m_windows.erase(L"AWindow");
        game->m_registeredWindows.remove(game->m_registeredWindows.front());
    };
    TakeLines();
    game->UpdateWindows(0.25f);
    // The pass runs over the list as it was: B still updates; C (made when it first opens) joins in the next pass.
    EXPECT_EQ(TakeLines(),
              (std::vector<std::wstring>{L"AWindow Update 0.25", L"CWindow Load 589833", L"BWindow Update 0.25"}));
    journal.hook = nullptr;
    game->UpdateWindows(0.25f);
    EXPECT_EQ(TakeLines(), (std::vector<std::wstring>{L"BWindow Update 0.25", L"CWindow Update 0.25"}));
}

// The main menu's return opens the win window over itself: the menu enters the lists after it but is drawn below it,
// so the window that takes the input is the one seen. A window opened on its own still goes to the end.
TEST_F(ShellTest, AWindowOpenedByAnotherOpeningIsDrawnOverIt)
{
    Register(L"MainMenuWindow");
    Register(L"WinWindow");
    Register(L"HudWindow");
    ASSERT_TRUE(game->OpenWindow(L"HudWindow", L""));
    journal.reopenHook = [this] { game->OpenModalWindow(L"WinWindow", L""); };
    ASSERT_TRUE(game->OpenWindow(L"MainMenuWindow", L"StartPreMainState"));
    journal.reopenHook = nullptr;
    EXPECT_EQ(Names(game->m_renderOrder), L"HudWindow MainMenuWindow WinWindow");
    EXPECT_TRUE(CGame::IsWindowOpen(L"WinWindow"));
    ASSERT_TRUE(game->OpenWindow(L"HudWindow", L""));
    EXPECT_EQ(Names(game->m_renderOrder), L"MainMenuWindow WinWindow HudWindow");
}
