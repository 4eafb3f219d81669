#pragma once
// The demo wing's doors, one row a scene class: how a player reaches the class from the wing, the value that marks
// its door done, and its scripted solve as steps of the shared scene driver (DemoSceneFixture.h). Each class's test
// and the whole-game walk take their solve from here, so a solve exists once.
//
// A row's parts:
// - `open`: from the wing on top (as `EnterWing` leaves it), the clicks that bring the class on top: its door,
//   and for a region or a scene behind a location the location's zone or portal.
// - `solve`: from the class on top, the player's moves until it is won (or, for a scene that only animates, until
//   its show has run). `onStep`, when given, runs after every move with the move's number, so a class test checks
//   its own model move by move. Empty when the class has no scripted solve: the walk skips it with the panel.
// - `done`: the class counts as done (its door is marked).
// - `leave`: from wherever the solve or the skip left the game, back to the wing.
// `solveSeconds` is the game time the scripted solve takes (measured); the walk solves a class when it is under
// `kWalkSolveLimit`, else skips it.
//
// The rows live in tests/support/wing/, one file a group of classes, and are built into one library that the scene
// programs and the walk link.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/DemoSceneFixture.h"

namespace qortest
{

// What the door opens: a mini-game full-screen, a region over its location, or a location.
enum class EWingRoute
{
    MiniGame,
    Region,
    Location,
};

using WingStep = std::function<void(CDemoSceneDriver&)>;
using WingSolve = std::function<void(CDemoSceneDriver&, const std::function<void(size_t)>& onStep)>;
using WingCheck = std::function<bool(CDemoSceneDriver&)>;

struct SWingDoor
{
    // The class's name as the level factory writes it, and the scene file it plays.
    std::wstring className;
    std::wstring scene;
    EWingRoute route = EWingRoute::MiniGame;
    // The wing's zone the player clicks for this class (several rows can share one door).
    std::wstring door;
    // For a region: the location it opens over.
    std::wstring location;
    WingStep open;
    WingSolve solve;
    float solveSeconds = 0.0f;
    WingCheck done;
    // The value `done` reads, when it is one ("find", "active_mg_e8b1mg" at 3): the walk finds it in the saved profile.
    std::wstring doneGroup;
    std::wstring doneValue;
    int32_t doneAt = 0;
    WingStep leave;
    // The replay id a won or skipped mini-game adds to the player's list; empty for the others.
    std::wstring replayId;
    // Whether the panel's skip finishes the class (a scene that only animates, or the walk of a camera, has none).
    bool skippable = true;
    // The wing's record that marks the door solved ("wing_mark_b1mg"); the classes behind one door share it.
    std::wstring mark;
};

// The walk solves a class whose scripted solve takes less game time than this and skips the others: a skip takes
// about 9 s of game time (the panel's button recharging, the skip's own show), so a longer solve only makes the walk
// slower; the class's own tests play every solve.
constexpr float kWalkSolveLimit = 10.0f;

// Every row, in the wing's order.
const std::vector<SWingDoor>& WingDoors();
// Whether a walk of the wing plays the row's scripted solve (short, or the class has no skip) rather than its skip.
bool WingWalkSolves(const SWingDoor& row);
// The rows of part `part` of a walk cut in `parts` parts, in the table's order: the rows behind one door go
// together (back 30's regions open one after another), and the doors, costliest first, go to the part with the
// least game time so far (a skip counts as `kWalkSolveLimit`).
std::vector<const SWingDoor*> WingDoorsPart(int parts, int part);
// The row of a class (by the factory's class name); a test failure and an empty row when there is none.
const SWingDoor& WingDoor(const std::wstring& className);

// --- Building rows: the common shapes.
// A mini-game behind the wing's portal "TPO_" + scene: opened full-screen, done when ("find", `gatingValue`) is 3,
// left when the wing shows again after the win.
SWingDoor MiniGameDoor(const std::wstring& className, const std::wstring& scene, const std::wstring& gatingValue,
                       const std::wstring& replayId, WingSolve solve, float solveSeconds);
// A region behind a location: the wing's zone `door` opens `location`; when `regionZone` is not empty, a click on it
// opens the region (else the door opens it). Done when (`group`, `value`) reaches `doneAt`; left by the region's
// close button when still open, then the location's way back to the wing.
SWingDoor RegionDoor(const std::wstring& className, const std::wstring& region, const std::wstring& door,
                     const std::wstring& location, const std::wstring& regionZone, const std::wstring& group,
                     const std::wstring& value, int32_t doneAt, WingSolve solve, float solveSeconds);
// A location scene behind the wing's zone `door`; done by `done`; left by its way back to the wing.
SWingDoor LocationDoor(const std::wstring& className, const std::wstring& scene, const std::wstring& door,
                       WingCheck done, WingSolve solve, float solveSeconds);

// --- Steps the rows share.
// The wing's zone clicked, then frames until `scene` is on top and settled (a region open in state 1).
void OpenWingZone(CDemoSceneDriver& driver, const std::wstring& zone, const std::wstring& scene);
// Back to the wing from the class `scene` (a region or a location): up to 6 s for a won region to close itself (a
// message the game shows meanwhile closed), an open region closed by its close button, then the shown location's
// portal to the wing ("TPO_demo_wing.xml") clicked, when the wing is not already shown; frames until the wing is
// settled.
void LeaveToWing(CDemoSceneDriver& driver, const std::wstring& scene);
// A message the game shows over the scene (a collection item's notice) closed with its OK button, clicked once the
// message stands at its full size; nothing when none is open.
void CloseGameMessage(CDemoSceneDriver& driver);
// Whether the wing shows its record `mark` (a door's solved mark); false when the wing has no such record.
bool WingMarkShown(const std::wstring& mark);
// A row's `done` that holds once the wing shows `mark` (the classes with no value of their own to read).
WingCheck MarkShownCheck(const std::wstring& mark);
// After a solve's move `move`: `onStep(move)` when given (not once a test has failed fatally), then whether the
// solve goes on: no fatal failure, and when `scene` is not empty, `scene` still shown (a won mini-game closes
// itself).
bool WingStepTaken(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep, size_t move,
                   const std::wstring& scene = std::wstring());
// A tutorial message the game shows (a hint with its OK button) read and closed with that button, as a player does;
// nothing when none shows.
void CloseTutorialMessage(CDemoSceneDriver& driver);
// The class skipped with the panel's skip button once it is ready (a tutorial message closed first).
void SkipWithPanel(CDemoSceneDriver& driver);
// The carried item `item` taken from the panel's strip as a player takes it: the pointer rests on its entry until the
// strip has slid up (at most 2 s), then a click there. Whether the item is in the hand afterwards.
bool TakeFromStrip(CDemoSceneDriver& driver, const std::wstring& item);
// The carried item `item` handed over as the logic's "Add Predmet" hands it: one into the inventory, then flown onto
// the panel's strip.
void HandItem(CDemoSceneDriver& driver, const std::wstring& item);

} // namespace qortest
