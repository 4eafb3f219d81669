// The wing's table and the steps its rows share (support/WingDoors.h).

#include "support/WingDoors.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/TextConvert.h"
#include "interface/HintMenu.h"
#include "play/Logic.h"
#include "shell/Game.h"
#include "support/WidgetScreenPoint.h"
#include "support/wing/WingDoorGroups.h"

namespace qortest
{

const std::vector<SWingDoor>& WingDoors()
{
    static const std::vector<SWingDoor> rows = []
    {
        std::vector<SWingDoor> all;
        AddWingMiniGamesA(all);
        AddWingMiniGamesB(all);
        AddWingMiniGamesC(all);
        AddWingScenesA(all);
        AddWingScenesB(all);
        AddWingScenesC(all);
        return all;
    }();
    return rows;
}

const SWingDoor& WingDoor(const std::wstring& className)
{
    for (const SWingDoor& row : WingDoors())
    {
        if (row.className == className)
        {
            return row;
        }
    }
    ADD_FAILURE() << "the wing has no row of " << qorcore::WideToUtf8String(className);
    static const SWingDoor none;
    return none;
}

void OpenWingZone(CDemoSceneDriver& driver, const std::wstring& zone, const std::wstring& scene)
{
    ASSERT_EQ(driver.Top(), demoscene::kWing) << "the wing is not on top";
    driver.Click(driver.RecordPoint(demoscene::kWing, zone));
    driver.RunUntil(160,
                    [&]
                    {
                        CBaseLevel* level = CDemoSceneDriver::Scene(scene);
                        return driver.Top() == scene && level != nullptr &&
                               (level->m_bIsRegion ? level->m_nRegionState == 1 : driver.Settled(scene));
                    });
    ASSERT_EQ(driver.Top(), scene) << "the wing's zone " << qorcore::WideToUtf8String(zone)
                                   << " did not open its scene";
}

namespace
{
// The windows the game shows over a scene to tell of something (the collection's popup, the message box), each with
// its OK button.
const std::pair<const wchar_t*, const wchar_t*> kMessageWindows[] = {
    {L"BeyondWindow", L"BOk"},
    {L"GameMsgWindow", L"GameMsgWnd_BtOk"},
};

bool MessageOpen()
{
    return g_pGame != nullptr &&
           std::any_of(std::begin(kMessageWindows), std::end(kMessageWindows),
                       [](const auto& window) { return CGame::IsWindowOpen(window.first); });
}
} // namespace

void CloseGameMessage(CDemoSceneDriver& driver)
{
    for (const auto& [window, button] : kMessageWindows)
    {
        if (g_pGame == nullptr || !CGame::IsWindowOpen(window))
        {
            continue;
        }
        qorgame::CGUIBaseObject* ok = FindWidget(g_pGame->GetWindow(window).get(), button);
        ASSERT_NE(ok, nullptr) << "the message has no OK button";
        driver.Frames(10);
        driver.Click(WidgetScreenPoint(ok));
        const wchar_t* name = window;
        driver.RunUntil(60, [name] { return !CGame::IsWindowOpen(name); });
        EXPECT_FALSE(CGame::IsWindowOpen(window)) << "the message stayed open";
    }
}

void LeaveToWing(CDemoSceneDriver& driver, const std::wstring& scene)
{
    // A won region may close itself: up to 6 s for that first, a message over it closed as it comes.
    const auto closedOrMessage = [&] { return driver.Top() != scene || MessageOpen(); };
    CloseGameMessage(driver);
    driver.RunUntil(120, closedOrMessage);
    if (MessageOpen())
    {
        CloseGameMessage(driver);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        driver.RunUntil(120, closedOrMessage);
    }
    CloseGameMessage(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    CBaseLevel* top = CDemoSceneDriver::Scene(driver.Top());
    if (top != nullptr && top->m_bIsRegion)
    {
        driver.CloseRegion();
    }
    if (driver.Shown() != demoscene::kWing)
    {
        const std::wstring location = driver.Shown();
        driver.RunUntil(100, [&] { return driver.Settled(location); });
        driver.Click(driver.RecordPoint(location, std::wstring(L"TPO_") + demoscene::kWing));
    }
    driver.WaitForScene(demoscene::kWing);
}

void CloseTutorialMessage(CDemoSceneDriver& driver)
{
    auto* hints = dynamic_cast<CHintMenu*>(driver.Running().m_pHintMenu.get());
    if (hints != nullptr && hints->IsShown() && hints->GetOkButton() != nullptr)
    {
        driver.Click(WidgetScreenPoint(hints->GetOkButton()));
        driver.RunUntil(40, [&] { return !hints->IsShown(); });
    }
}

void SkipWithPanel(CDemoSceneDriver& driver)
{
    driver.WaitForSkip();
    CloseTutorialMessage(driver);
    driver.PanelButton(L"skip");
}

namespace
{
int32_t Value(const std::wstring& group, const std::wstring& name)
{
    return CDemoSceneDriver::Value(group, name);
}
} // namespace

SWingDoor MiniGameDoor(const std::wstring& className, const std::wstring& scene, const std::wstring& gatingValue,
                       const std::wstring& replayId, WingSolve solve, float solveSeconds)
{
    SWingDoor row;
    row.className = className;
    row.scene = scene;
    row.route = EWingRoute::MiniGame;
    row.door = L"TPO_" + scene;
    row.open = [scene](CDemoSceneDriver& driver) { OpenWingZone(driver, L"TPO_" + scene, scene); };
    row.solve = std::move(solve);
    row.solveSeconds = solveSeconds;
    row.done = [gatingValue](CDemoSceneDriver&) { return Value(L"find", gatingValue) == 3; };
    row.doneGroup = L"find";
    row.doneValue = gatingValue;
    row.doneAt = 3;
    // The win or the skip takes the game back to the wing by itself, once its closing show has run (at most 30 s).
    row.leave = [](CDemoSceneDriver& driver)
    { driver.RunUntil(600, [&] { return driver.Settled(demoscene::kWing); }); driver.WaitForScene(demoscene::kWing); };
    row.replayId = replayId;
    return row;
}

SWingDoor RegionDoor(const std::wstring& className, const std::wstring& region, const std::wstring& door,
                     const std::wstring& location, const std::wstring& regionZone, const std::wstring& group,
                     const std::wstring& value, int32_t doneAt, WingSolve solve, float solveSeconds)
{
    SWingDoor row;
    row.className = className;
    row.scene = region;
    row.route = EWingRoute::Region;
    row.door = door;
    row.location = location;
    row.open = [door, region, location, regionZone](CDemoSceneDriver& driver)
    {
        OpenWingZone(driver, door, regionZone.empty() ? region : location);
        if (!regionZone.empty() && !::testing::Test::HasFatalFailure())
        {
            EXPECT_EQ(driver.OpenRegion(location, regionZone), region);
        }
    };
    row.solve = std::move(solve);
    row.solveSeconds = solveSeconds;
    row.done = [group, value, doneAt](CDemoSceneDriver&) { return Value(group, value) >= doneAt; };
    row.doneGroup = group;
    row.doneValue = value;
    row.doneAt = doneAt;
    row.leave = [region](CDemoSceneDriver& driver) { LeaveToWing(driver, region); };
    return row;
}

SWingDoor LocationDoor(const std::wstring& className, const std::wstring& scene, const std::wstring& door,
                       WingCheck done, WingSolve solve, float solveSeconds)
{
    SWingDoor row;
    row.className = className;
    row.scene = scene;
    row.route = EWingRoute::Location;
    row.door = door;
    row.open = [door, scene](CDemoSceneDriver& driver) { OpenWingZone(driver, door, scene); };
    row.solve = std::move(solve);
    row.solveSeconds = solveSeconds;
    row.done = std::move(done);
    row.leave = [scene](CDemoSceneDriver& driver) { LeaveToWing(driver, scene); };
    row.skippable = false;
    return row;
}

} // namespace qortest
