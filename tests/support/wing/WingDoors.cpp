// The wing's table and the steps its rows share (support/WingDoors.h).

#include "support/WingDoors.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "core/TextConvert.h"
#include "interface/GameMsgWnd.h"
#include "interface/HintMenu.h"
#include "interface/OkNoticeWindow.h"
#include "play/BaseEpisod.h"
#include "play/Logic.h"
#include "shell/Game.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelLinks.h"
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
        // The solved mark each class's door shows, as the wing's actions show it (one door, one mark).
        const std::pair<const wchar_t*, const wchar_t*> marks[] = {
            {L"CLevel_e8B1_mg", L"wing_mark_b1mg"},
            {L"CLevel_e8B1_mg2", L"wing_mark_b1mg2"},
            {L"CLevel_e8B2_mg", L"wing_mark_b2mg"},
            {L"CLevel_e8B4_mg", L"wing_mark_b4mg"},
            {L"CLevel_e8B5_mg", L"wing_mark_b5mg"},
            {L"CLevel_e8B6_mg", L"wing_mark_b6mg"},
            {L"CLevel_e8B6_mg2", L"wing_mark_b6mg2"},
            {L"CLevel_e8B7_mg", L"wing_mark_b7mg"},
            {L"CLevel_e8B8_mg", L"wing_mark_b8mg"},
            {L"CLevel_e8B9_mg", L"wing_mark_b9mg"},
            {L"CLevel_e8B10_mg", L"wing_mark_b10mg"},
            {L"CLevel_e8B10_mg2", L"wing_mark_b10mg2"},
            {L"CLevel_e8B13_mg", L"wing_mark_b13mg"},
            {L"CLevel_e8B17_mg", L"wing_mark_b17mg"},
            {L"CLevel_e8B19_mg", L"wing_mark_b19mg"},
            {L"CLevel_e8B20_mg", L"wing_mark_b20mg"},
            {L"CLevel_e8B21_mg", L"wing_mark_b21mg"},
            {L"CLevel_e8B22_mg", L"wing_mark_b22mg"},
            {L"CLevel_e8B23_mg", L"wing_mark_b23mg"},
            {L"CLevel_e8B24_mg", L"wing_mark_b24mg"},
            {L"CLevel_e8B24_mg3", L"wing_mark_b24mg3"},
            {L"CLevel_e8B25_mg", L"wing_mark_b25mg"},
            {L"CLevel_e8B27_mg", L"wing_mark_b27mg"},
            {L"CLevel_e8B28_mg", L"wing_mark_b28mg"},
            {L"CLevel_e8B29_mg", L"wing_mark_b29mg"},
            {L"CLevel_e8B32_mg", L"wing_mark_b32mg"},
            {L"CLevel_e8B32_mg2", L"wing_mark_b32mg2"},
            {L"CLevel_e8B35_mg", L"wing_mark_b35mg"},
            {L"CLevel_e8B35_mg2", L"wing_mark_b35mg2"},
            {L"CLevel_e8B36_mg", L"wing_mark_b36mg"},
            {L"CLevel_e8B37_mg", L"wing_mark_b37mg"},
            {L"CLevel_e8B38_mg", L"wing_mark_b38mg"},
            {L"CLevel_e8B40_mg", L"wing_mark_b40mg"},
            {L"CLevel_e8B41_mg", L"wing_mark_b41mg"},
            {L"CLevel_e8B5", L"wing_mark_b5"},
            {L"CLevel_e8B9_reg_8", L"wing_mark_b9reg8"},
            {L"CLevel_e8B11_1", L"wing_mark_b11lib"},
            {L"CLevel_e8B11_reg_2", L"wing_mark_b11r2"},
            {L"CLevel_e8B12", L"wing_mark_b12"},
            {L"CLevel_e8B13_hog_reg_1", L"wing_mark_b13hog"},
            {L"CLevel_e8B15", L"wing_mark_b15"},
            {L"CLevel_e8B15_hog_reg_6", L"wing_mark_b15hog"},
            {L"CLevel_e8B15_hog_reg_9", L"wing_mark_b15hog"},
            {L"CLevel_e8B15_hog_reg_7", L"wing_mark_b15hogr7"},
            {L"CLevel_e8B18_reg_1", L"wing_mark_b18r1"},
            {L"CLevel_e8B20", L"wing_mark_b20cam"},
            {L"CLevel_e8B20_reg_9", L"wing_mark_b20r9"},
            {L"CLevel_e8B21", L"wing_mark_b21"},
            {L"CLevel_e8B24_reg_1", L"wing_mark_b24r1"},
            {L"CLevel_e8B24_reg_8", L"wing_mark_b24r8"},
            {L"CLevel_e8B26_hog_reg_2", L"wing_mark_b26hog"},
            {L"CLevel_e8B30", L"wing_mark_b30"},
            {L"CLevel_e8B30_reg_6", L"wing_mark_b30"},
            {L"CLevel_e8B30_reg_7", L"wing_mark_b30"},
            {L"CLevel_e8B30_reg_8", L"wing_mark_b30"},
            {L"CLevel_e8B30_reg_9", L"wing_mark_b30"},
            {L"CLevel_e8B36", L"wing_mark_b36wv"},
            {L"CLevel_e8B36_reg_2", L"wing_mark_b36r2"},
            {L"CLevel_e8B36_reg_4", L"wing_mark_b36r4"},
            {L"CLevel_e8B37_reg_5", L"wing_mark_b37reg5"},
            {L"CLevel_e8B41_reg_1", L"wing_mark_b41reg1"},
            {L"CLevel_e8B42", L"wing_mark_b42"},
            {L"CLevel_e8B8_hog_reg_1", L"wing_mark_b8hog1"},
            {L"CLevel_e8B8_hog_reg_2", L"wing_mark_b8hog2"},
        };
        for (SWingDoor& row : all)
        {
            for (const auto& [className, mark] : marks)
            {
                if (row.className == className)
                {
                    row.mark = mark;
                }
            }
        }
        return all;
    }();
    return rows;
}

bool WingWalkSolves(const SWingDoor& row)
{
    return row.solve && (row.solveSeconds < kWalkSolveLimit || !row.skippable);
}

std::vector<const SWingDoor*> WingDoorsPart(int parts, int part)
{
    std::vector<std::wstring> doors;
    std::vector<float> costs;
    for (const SWingDoor& row : WingDoors())
    {
        auto door = std::find(doors.begin(), doors.end(), row.door);
        if (door == doors.end())
        {
            doors.push_back(row.door);
            costs.push_back(0.0f);
            door = doors.end() - 1;
        }
        costs[static_cast<size_t>(door - doors.begin())] += WingWalkSolves(row) ? row.solveSeconds : kWalkSolveLimit;
    }
    std::vector<size_t> order(doors.size());
    for (size_t i = 0; i < order.size(); ++i)
    {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return costs[a] > costs[b]; });
    std::vector<float> load(static_cast<size_t>(std::max(parts, 1)), 0.0f);
    std::vector<int> partOf(doors.size(), 0);
    for (const size_t door : order)
    {
        const auto least = std::min_element(load.begin(), load.end());
        partOf[door] = static_cast<int>(least - load.begin());
        *least += costs[door];
    }
    std::vector<const SWingDoor*> rows;
    for (const SWingDoor& row : WingDoors())
    {
        const auto door = std::find(doors.begin(), doors.end(), row.door) - doors.begin();
        if (partOf[static_cast<size_t>(door)] == part)
        {
            rows.push_back(&row);
        }
    }
    return rows;
}

bool WingMarkShown(const std::wstring& mark)
{
    CBaseLevel* wing = CDemoSceneDriver::Scene(demoscene::kWing);
    const int32_t index = wing != nullptr ? wing->FindObjectIndex(mark, true) : -1;
    return index >= 0 && SceneRecordVisible(wing, index);
}

WingCheck MarkShownCheck(const std::wstring& mark)
{
    return [mark](CDemoSceneDriver&) { return WingMarkShown(mark); };
}

bool WingStepTaken(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep, size_t move,
                   const std::wstring& scene)
{
    if (::testing::Test::HasFatalFailure())
    {
        return false;
    }
    if (onStep)
    {
        onStep(move);
    }
    return !::testing::Test::HasFatalFailure() && (scene.empty() || driver.Shown() == scene);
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
    if (!CDemoSceneDriver::Scene(scene)->m_bIsRegion)
    {
        driver.OnRoomShown(scene);
    }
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
    return g_pGame != nullptr && std::any_of(std::begin(kMessageWindows), std::end(kMessageWindows),
                                             [](const auto& window) { return CGame::IsWindowOpen(window.first); });
}

// Whether the open message stands at its full size: while it grows (about 0.63 s) its OK button takes no click,
// so a player's click lands only after that.
bool MessageStill(const wchar_t* window)
{
    const auto form = g_pGame->GetWindow(window);
    if (const auto* popup = dynamic_cast<const qorgame::COkNoticeWindow*>(form.get()))
    {
        return popup->GetShowState() == qorgame::COkNoticeWindow::kShowStill;
    }
    if (const auto* box = dynamic_cast<const qorgame::CGameMsgWnd*>(form.get()))
    {
        return box->GetShowState() == qorgame::CGameMsgWnd::kShowShown;
    }
    return true;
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
        const wchar_t* name = window;
        driver.RunUntil(40, [name] { return MessageStill(name); });
        ASSERT_TRUE(MessageStill(window)) << "the message never stood still";
        driver.Click(WidgetScreenPoint(ok));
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
        driver.OnRoomShown(location);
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

bool TakeFromStrip(CDemoSceneDriver& driver, const std::wstring& item)
{
    CGamePanel* panel = GetLogicGamePanel();
    if (panel == nullptr)
    {
        ADD_FAILURE() << "no game panel";
        return false;
    }
    const qorgame::Vec3f at = panel->GetItemPosition(item, false);
    const CDemoSceneDriver::Point strip = InterfacePlanePoint(at.x, at.z);
    driver.MoveTo(strip);
    // Up is the panel's bottom offset (none on a full-height view).
    driver.RunUntil(40, [&] { return std::fabs(panel->m_fSlideY + panel->GetPanelBottomOffset()) < 0.5f; });
    driver.Click(strip);
    return panel->m_sHeldName == item;
}

void HandItem(CDemoSceneDriver& driver, const std::wstring& item)
{
    CBaseEpisod* episode = driver.Running().m_pEpisod.get();
    ASSERT_NE(episode, nullptr);
    ASSERT_TRUE(episode->AddPredmet(item, 1, 0)) << qorcore::WideToUtf8String(item);
    episode->ShowAddedPredmet(item, 1, 0, L"", false);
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
    {
        driver.RunUntil(600, [&] { return driver.Settled(demoscene::kWing); });
        driver.WaitForScene(demoscene::kWing);
    };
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
