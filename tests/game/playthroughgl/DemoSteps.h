#pragma once
// The steps every play of the demo shares: from the main menu into the hall of a new game (Play, the casual
// difficulty, the cut-scene skipped), out of a running game to the main menu and back into it from the play menu,
// and the check of a run's log.

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "interface/HelpMessageWindow.h"
#include "menus/MainMenu.h"
#include "menus/SelectDifficultyMenu.h"
#include "play/Logic.h"
#include "shell/Game.h"
#include "shell/GamePanelLinks.h"
#include "support/DemoSceneRecords.h"
#include "support/LogCapture.h"
#include "support/PlayThrough.h"
#include "window/VirtualKeys.h"

namespace demoplay
{

using qortest::demoscene::kGarden;
using qortest::demoscene::kHall;
using qortest::demoscene::kHallDoor;

// From the main menu's buttons into the hall: Play asks a new profile for its difficulty, casual is chosen and
// applied, the screen fades and the intro cut-scene starts; its skip button ends it and the hall shows. `shots`
// prefixes the names of the screens saved on the way (none when empty).
inline void PlayIntoHall(qortest::CPlayThrough& play, const std::string& shots)
{
    ASSERT_TRUE(play.ClickWidget(qorgame::CMainMenu::kWindowName, L"B_play"));
    ASSERT_TRUE(play.RunUntil(40, [] { return CGame::IsWindowOpen(L"SelectDifficultyWindow"); }));
    ASSERT_TRUE(play.Wait(20));
    if (!shots.empty())
    {
        play.Screen(shots + "-difficulty.png");
    }
    ASSERT_TRUE(play.ClickWidget(L"SelectDifficultyWindow", L"BCasual"));
    ASSERT_TRUE(play.ClickWidget(L"SelectDifficultyWindow", L"BApply"));
    ASSERT_TRUE(play.RunUntil(200, [] { return g_pGame->GetState() == G_GAME_PROCESS; }));
    ASSERT_NE(g_pCurrentLogic, nullptr);
    ASSERT_TRUE(play.RunUntil(100, [] { return g_pCurrentLogic->m_StepState == 1; }));
    ASSERT_TRUE(play.Wait(30));
    if (!shots.empty())
    {
        play.Screen(shots + "-cut-scene.png");
    }
    ASSERT_TRUE(play.ClickWidget(L"RolikInterface", L"BSkip"));
    ASSERT_TRUE(play.RunUntil(100, [] { return g_pCurrentLogic->m_StepState == 3; })) << "the cut-scene ends";
    ASSERT_TRUE(play.WaitForScene(kHall, 200))
        << "shown: " << qorcore::WideToUtf8String(qortest::CPlayThrough::Shown());
}

// The keeper's greeting over the hall of a new game, waited for and closed by its button; then the hall's door to the
// garden.
inline void WalkIntoGarden(qortest::CPlayThrough& play)
{
    auto* help = dynamic_cast<CHelpMessageWindow*>(g_pCurrentLogic->m_pHelpMessageWindow.get());
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(play.RunUntil(60, [&] { return help->IsChainActive() && help->GetVisible(); }));
    ASSERT_TRUE(play.Wait(20));
    ASSERT_TRUE(play.ClickWidget(help, L"Close"));
    ASSERT_TRUE(play.RunUntil(40, [&] { return !help->IsChainActive(); }));
    ASSERT_TRUE(play.ClickZone(kHall, kHallDoor, 1));
    ASSERT_TRUE(play.WaitForScene(kGarden, 200))
        << "shown: " << qorcore::WideToUtf8String(qortest::CPlayThrough::Shown());
}

// The pause menu over the running game, opened by the panel's menu button (clicked where it is drawn) or by Escape,
// and its exit to the main menu.
inline void LeaveToMainMenu(qortest::CPlayThrough& play, bool byMenuButton)
{
    if (byMenuButton)
    {
        ASSERT_TRUE(play.ClickWidget(GetLogicGamePanel(), L"BMenu"));
    }
    else
    {
        play.harness.Input().keys[qorplatform::kVkEscape] = 0x80;
        ASSERT_TRUE(play.Wait(1));
        play.harness.Input().keys[qorplatform::kVkEscape] = 0;
    }
    ASSERT_TRUE(play.RunUntil(40, [] { return CGame::IsWindowOpen(L"EscWindow"); })) << "the pause menu opens";
    ASSERT_TRUE(play.Wait(20));
    ASSERT_TRUE(play.ClickWidget(L"EscWindow", L"BExit"));
    ASSERT_TRUE(play.RunUntil(200, [] { return g_pGame->GetState() == G_MAIN_MENU; }));
    ASSERT_TRUE(play.Wait(40));
}

// The main game continued from the main menu: Play, then the play menu's main game, into the running game.
inline void ContinueMainGame(qortest::CPlayThrough& play)
{
    ASSERT_TRUE(play.ClickWidget(qorgame::CMainMenu::kWindowName, L"B_play"));
    ASSERT_TRUE(play.RunUntil(60, [] { return CGame::IsWindowOpen(L"PlayWindow"); }));
    ASSERT_TRUE(play.Wait(20));
    ASSERT_TRUE(play.ClickWidget(L"PlayWindow", L"BGame"));
    ASSERT_TRUE(play.RunUntil(200, [] { return g_pGame->GetState() == G_GAME_PROCESS; }));
}

// The log of one run, captured from construction. Check() expects it clean; a run that ends early (a fatal
// failure) or has failed shows the whole log, with the failures reported while it was captured.
class CRunLog
{
public:
    CRunLog() = default;
    CRunLog(const CRunLog&) = delete;
    CRunLog& operator=(const CRunLog&) = delete;
    ~CRunLog()
    {
        if (!m_checked)
        {
            std::cout << m_capture.Text();
        }
    }
    // The lines that hold one of `expected` are the run's own reports and are not counted as faults.
    std::string Check(const std::vector<std::string>& expected = {})
    {
        m_checked = true;
        const std::string text = m_capture.Text();
        std::istringstream lines(qortest::PlayFaultLines(text));
        std::string line, faults;
        while (std::getline(lines, line))
        {
            bool known = false;
            for (const std::string& part : expected)
            {
                known = known || line.find(part) != std::string::npos;
            }
            faults += known ? "" : line + "\n";
        }
        EXPECT_EQ(faults, "");
        if (::testing::Test::HasFailure())
        {
            std::cout << text;
        }
        return text;
    }

private:
    qortest::LogCapture m_capture;
    bool m_checked = false;
};

} // namespace demoplay
