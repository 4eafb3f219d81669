#include "WingWalk.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "interface/HelpMessageWindow.h"
#include "saves/InfoPlayer.h"
#include "support/WidgetScreenPoint.h"

namespace qorbench
{

void CWingWalkDriver::Frame(float seconds)
{
    if (slowPasses)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    qortest::DemoSceneGlTest::Frame(seconds);
}

void WalkWing(CWingWalkDriver& driver, const std::vector<const qortest::SWingDoor*>& doors, const WingVisit& visit,
              const WingMiss& miss, const std::function<void(CWingWalkDriver&)>& arrived)
{
    const size_t screens = 3 + doors.size();
    driver.Program().StartToMenu();
    if (g_pGame == nullptr || g_pGame->GetState() != G_MAIN_MENU)
    {
        miss(0, screens, "the program did not reach its main menu");
        return;
    }
    visit(driver, 0);
    driver.Program().EnterGame();
    driver.RunUntil(4000,
                    [&]
                    {
                        return g_pCurrentLogic != nullptr && g_pCurrentLogic->m_StepState == 3 &&
                               driver.Settled(qortest::demoscene::kHall);
                    });
    if (arrived)
    {
        arrived(driver);
    }
    // The keeper's greeting in the hall closed with its button, as the walk closes it.
    auto* greeting = g_pCurrentLogic != nullptr
                         ? dynamic_cast<CHelpMessageWindow*>(g_pCurrentLogic->m_pHelpMessageWindow.get())
                         : nullptr;
    if (greeting != nullptr)
    {
        driver.RunUntil(100, [&] { return greeting->IsShown() && greeting->GetFadeState() == 0; });
        if (greeting->IsShown())
        {
            driver.Click(qortest::WidgetScreenPoint(greeting->GetChild(L"Close")));
            driver.RunUntil(40, [&] { return !greeting->IsShown(); });
        }
    }
    if (driver.Shown() != qortest::demoscene::kHall)
    {
        miss(1, screens, "the hall did not show");
        return;
    }
    // A tutorial's pop-up comes once a profile, at the first scene of its kind: a walk of a few doors meets one inside
    // a solve (back 30's hub after its first region), where the walk of every door met it on earlier doors and closed
    // it unread. No screen is measured with one open, so the walk turns them off.
    qorgame::GetCurrentPlayer().Difficulty.Tutor = false;
    visit(driver, 1);
    driver.Click(driver.RecordPoint(qortest::demoscene::kHall, qortest::demoscene::kHallWingArchZone));
    driver.WaitForScene(qortest::demoscene::kWing);
    if (driver.Shown() != qortest::demoscene::kWing)
    {
        miss(2, screens, "the wing did not show");
        return;
    }
    visit(driver, 2);
    for (size_t i = 0; i < doors.size(); ++i)
    {
        const size_t screen = 3 + i;
        const qortest::SWingDoor& row = *doors[i];
        row.open(driver);
        driver.Frames(10);
        qortest::CloseTutorialMessage(driver);
        if (driver.Top() != row.scene)
        {
            miss(screen, screen + 1, "the door did not open its scene");
        }
        else
        {
            visit(driver, screen);
        }
        if (i + 1 == doors.size())
        {
            break;
        }
        // Finished as the walk finishes it, so that its way back opens: solved when that is quick, else skipped.
        const bool solve = row.solve && (row.solveSeconds < qortest::kWalkSolveLimit || !row.skippable);
        if (solve)
        {
            row.solve(driver, {});
        }
        else if (row.skippable)
        {
            for (int skip = 0; skip < 3 && !row.done(driver); ++skip)
            {
                qortest::SkipWithPanel(driver);
                driver.RunUntil(100, [&] { return row.done(driver); });
            }
        }
        // As the whole-game walk does: the class's own finish (a mark, a last camera move, a notice) runs out before
        // the way back is taken, and the wing gets two passes to show.
        driver.RunUntil(200, [&] { return row.done(driver); });
        row.leave(driver);
        driver.Frames(2);
        if (driver.Shown() != qortest::demoscene::kWing || driver.Top() != qortest::demoscene::kWing)
        {
            miss(screen + 1, screens, "the walk did not come back to the wing");
            return;
        }
    }
}

std::vector<const qortest::SWingDoor*> WingDoorsNamed(const std::vector<std::wstring>& classNames)
{
    std::vector<const qortest::SWingDoor*> rows;
    for (const qortest::SWingDoor& row : qortest::WingDoors())
    {
        if (std::find(classNames.begin(), classNames.end(), row.className) != classNames.end())
        {
            rows.push_back(&row);
        }
    }
    return rows;
}

} // namespace qorbench
