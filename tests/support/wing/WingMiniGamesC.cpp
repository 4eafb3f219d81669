// The wing's rows of one group of mini-games (support/WingDoors.h).

#include "support/wing/CrystalBeamsSwaps.h"
#include "support/wing/GlassMoves.h"
#include "support/wing/LightChipsClicks.h"
#include "support/wing/LightPathMoves.h"
#include "support/wing/LightPathSearch.h"
#include "support/wing/MarkChipsDrags.h"
#include "support/wing/PebbleClicks.h"
#include "support/wing/QuarterRingsClicks.h"
#include "support/wing/RakePlay.h"
#include "support/wing/SlidingChipsDrags.h"
#include "support/wing/StackedPairsClicks.h"
#include "support/wing/WingDoorGroups.h"
#include "support/wing/ZoneSortMoves.h"

namespace qortest
{
namespace
{

// The shared way back clicks the shown scene's door to the wing as soon as that scene is settled, but a won or
// skipped mini-game is still shown and settled then, in its pause before it closes by itself (to the wing, or to the
// room it stands in). So frames first until it has gone, then the shared way back.
void LeaveOnceClosed(CDemoSceneDriver& driver, const std::wstring& scene)
{
    driver.RunUntil(400, [&] { return driver.Shown() != scene; });
    LeaveToWing(driver, scene);
}

// Every row of the group leaves so.
void AddRow(std::vector<SWingDoor>& rows, SWingDoor row)
{
    row.leave = [scene = row.scene](CDemoSceneDriver& driver) { LeaveOnceClosed(driver, scene); };
    rows.push_back(std::move(row));
}

// The chips on the marks of back 32: the stored move list, drag by drag.
void SolveMarkChips(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    markchips::PlayMoves(driver, 0, markchips::kSolution.size(), onStep);
}

// The sort between the zones of back 32: every misplaced item moved, the skull (item 4) to the right zone for a mixed
// result.
void SolveZoneSort(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    zonesort::Solve(driver, true, onStep);
}

// The sort stands behind the room of back 32: the wing's door opens the room, the room's door the sort. The room's
// door opens its gating value again each visit, so the wing's door is marked by the result the win records.
SWingDoor ZoneSortDoor()
{
    SWingDoor row;
    row.className = L"CLevel_e8B32_mg2";
    row.scene = zonesort::kScene;
    row.route = EWingRoute::MiniGame;
    row.door = std::wstring(L"TPO_") + zonesort::kRoom;
    row.open = [](CDemoSceneDriver& driver)
    {
        OpenWingZone(driver, std::wstring(L"TPO_") + zonesort::kRoom, zonesort::kRoom);
        if (!::testing::Test::HasFatalFailure())
        {
            driver.OpenDoor(zonesort::kScene, zonesort::kRoom);
        }
    };
    row.solve = SolveZoneSort;
    row.solveSeconds = 14.3f;
    row.done = [](CDemoSceneDriver&) { return CDemoSceneDriver::Value(L"find", L"complete_mg2_e8b32mg2") == 1; };
    return row;
}

// The light chips of back 36: the pointer off the board until the door's click has passed, then every scrambled chip
// turned back a full round.
void SolveLightChips(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    driver.MoveTo(driver.ScenePoint(lightchips::kScene, {0.0f, 0.0f, -300.0f}));
    driver.Frames(6);
    lightchips::UndoScramble(driver, onStep);
}

// The rings of back 37: the pointer off the rings until the door's click has passed, then the shuffle undone.
void SolveQuarterRings(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    driver.MoveTo(driver.ScenePoint(quarterrings::kScene, {600.0f, 0.0f, -300.0f}));
    driver.Frames(6);
    quarterrings::UndoShuffle(driver, onStep);
}

// The pebble board of back 35 has no gating value: its win closes its door (the portal's value 3) and marks it.
SWingDoor PebbleDoor()
{
    SWingDoor row = MiniGameDoor(
        L"CLevel_e8B35_mg", pebbles::kScene, L"", L"b35_mg",
        [](CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
        { pebbles::PlayClicks(driver, onStep); },
        6.0f);
    row.done = [](CDemoSceneDriver&) { return CDemoSceneDriver::Value(L"portal", pebbles::kScene) == 3; };
    return row;
}

// The crystal beams of back 13: the pointer off the crystals until the door's click has passed, then the clue and
// the forward order.
void SolveCrystalBeams(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    driver.MoveTo(driver.ScenePoint(crystalbeams::kScene, {0.0f, 0.0f, 40.0f}));
    driver.Frames(6);
    crystalbeams::SolveForward(driver, onStep);
}

} // namespace

void AddWingMiniGamesC(std::vector<SWingDoor>& rows)
{
    AddRow(rows, MiniGameDoor(L"CLevel_e8B32_mg", markchips::kScene, L"active_mg_e8b32mg", L"b32_mg", SolveMarkChips,
                              126.9f));
    AddRow(rows, ZoneSortDoor());
    AddRow(rows, MiniGameDoor(L"CLevel_e8B36_mg", lightchips::kScene, L"active_mg_e8b36mg", L"b36_mg", SolveLightChips,
                              26.9f));
    AddRow(rows, MiniGameDoor(L"CLevel_e8B37_mg", quarterrings::kScene, L"active_mg_e8b37mg", L"b37_mg",
                              SolveQuarterRings, 23.5f));
    AddRow(rows, PebbleDoor());
    AddRow(rows, MiniGameDoor(
                     L"CLevel_e8B35_mg2", slidingchips::kScene, L"active_mg2_e8b35mg2", L"b35_mg2",
                     [](CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
                     { slidingchips::PlaySolution(driver, onStep); },
                     117.0f));
    AddRow(rows, MiniGameDoor(
                     L"CLevel_e8B38_mg", glassmoves::kScene, L"active_mg_e8b38mg", L"b38_mg",
                     [](CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
                     { glassmoves::SolveAll(driver, onStep); },
                     17.5f));
    AddRow(rows, MiniGameDoor(
                     L"CLevel_e8B40_mg", lightpath::kScene, L"active_mg_e8b40mg", L"b40_mg",
                     [](CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
                     { lightpath::ClickCells(driver, lightpath::kSolution, onStep); },
                     8.1f));
    // The rake reads no gating value; the wing's door sets the demo's own, which its win's action sets to 3.
    AddRow(rows, MiniGameDoor(
                     L"CLevel_e8B20_mg", rake::kScene, rake::kValue, L"b20_mg",
                     [](CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
                     { rake::Strokes(driver, 0, kRakeSolution.size(), onStep); },
                     33.2f));
    AddRow(rows,
           MiniGameDoor(L"CLevel_e8B13_mg", crystalbeams::kScene, L"active_mg_e8b13mg", L"", SolveCrystalBeams, 5.3f));
    AddRow(rows, MiniGameDoor(
                     L"CLevel_e8B17_mg", stackedpairs::kScene, L"active_mg_e8b17mg", L"",
                     [](CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
                     { stackedpairs::ClearGreedy(driver, onStep); },
                     28.5f));
}

} // namespace qortest
