// The wing's rows of one group of scene classes (support/WingDoors.h): back 30's sand-clock hub and its chain of
// regions, back 8's two hidden-object regions, back 24's grinding machine and back 18's pinned window frame.

#include <iterator>

#include "scenes/Level_e8B18_reg_1.h"
#include "scenes/Level_e8B30.h"
#include "support/SceneScreenPoint.h"
#include "support/wing/Back30Chain.h"
#include "support/wing/JointedBodiesPlay.h"
#include "support/wing/KeyHooksMoves.h"
#include "support/wing/ObjectTogglesMoves.h"
#include "support/wing/WingDoorGroups.h"

namespace qortest
{
namespace wingscenesb
{

using Step = std::function<void(size_t)>;

const wchar_t* const kHubDoor = L"TPO_e8back_30.xml";

// Region 7 of back 30, the ray chips: six chips moved by drags or select-clicks; back at the hub once it closed.
void SolveRayChips(CDemoSceneDriver& driver, const Step& onStep)
{
    ASSERT_NE(back30::RayChips(), nullptr) << "the factory made no ray chips";
    for (size_t i = 0; i < back30::kRaySolution.size(); ++i)
    {
        back30::MoveRayChip(driver, back30::kRaySolution[i]);
        if (!WingStepTaken(driver, onStep, i))
        {
            return;
        }
    }
    back30::BackAtHub(driver);
}

// Region 8 of back 30, the linked lights: the five triangles clicked; back at the hub once it closed. The last
// click is watched as its fires fade (0.25 s): the win comes in the frame the last fade has settled, not before.
void SolveLinkedLights(CDemoSceneDriver& driver, const Step& onStep)
{
    CLevel_e8B30_reg_8* board = back30::LinkedLights();
    ASSERT_NE(board, nullptr) << "the factory made no linked lights";
    // Counted from this solve's start: the region can be played again once its clock has run out.
    const int32_t before = driver.ActionCount(back30::kRegion8, CLevel_e8B30_reg_8::kWinAction);
    const auto wins = [&] { return driver.ActionCount(back30::kRegion8, CLevel_e8B30_reg_8::kWinAction) - before; };
    const std::vector<int32_t>& clicks = back30::kLightsSolution;
    for (size_t i = 0; i + 1 < clicks.size(); ++i)
    {
        back30::ClickLight(driver, clicks[i]);
        EXPECT_EQ(wins(), 0) << i;
        if (!WingStepTaken(driver, onStep, i))
        {
            return;
        }
    }
    driver.Press(driver.RecordPoint(back30::kRegion8, CScenePuzzleLevel::FormatName(L"t_kletka_%.2d", clicks.back())));
    driver.Release();
    EXPECT_TRUE(board->IsAnimating());
    for (int32_t frames = 0; board->IsAnimating() && frames < 20; ++frames)
    {
        EXPECT_EQ(wins(), 0) << "told before the fades settled";
        driver.Frames(1);
    }
    EXPECT_EQ(wins(), 1);
    if (WingStepTaken(driver, onStep, clicks.size() - 1))
    {
        back30::BackAtHub(driver);
    }
}

// Region 6 of back 30, the sliding chips: the 22 pulls; back at the hub once it closed.
void SolveSlidingChips(CDemoSceneDriver& driver, const Step& onStep)
{
    ASSERT_NE(back30::SlidingChips(), nullptr) << "the factory made no sliding chips";
    for (size_t i = 0; i < std::size(kIceSlideSolution); ++i)
    {
        back30::PullChip(driver, kIceSlideSolution[i].first, kIceSlideSolution[i].second);
        if (!WingStepTaken(driver, onStep, i))
        {
            return;
        }
    }
    back30::BackAtHub(driver);
}

// Region 9 of back 30, the jointed bodies: the 32 head moves; back at the hub once it closed.
void SolveJointedBodies(CDemoSceneDriver& driver, const Step& onStep)
{
    ASSERT_NE(jointedbodies::Bodies(), nullptr) << "the factory made no jointed bodies";
    jointedbodies::PlayMoveList(driver, onStep);
    if (!::testing::Test::HasFatalFailure())
    {
        back30::BackAtHub(driver);
    }
}

// The hub's quest: the four clocks count at once only when the four regions are solved in one visit (every start
// of the hub builds its clocks idle), so the hub's solve plays the regions' own solves from their zones in the
// chain's order, its steps numbered on through them; then the frames until the finale has marked the door and the
// hub takes clicks again.
bool HubDone(CDemoSceneDriver&)
{
    return CDemoSceneDriver::Value(L"find", L"complete_tuvon_quest_e8b30") == 1 && WingMarkShown(L"wing_mark_b30");
}

void SolveSandClockHub(CDemoSceneDriver& driver, const Step& onStep)
{
    struct SChainRegion
    {
        const wchar_t* zone;
        const wchar_t* region;
        const wchar_t* className;
        size_t moves;
    };
    const SChainRegion chain[] = {
        {back30::kZone7, back30::kRegion7, L"CLevel_e8B30_reg_7", back30::kRaySolution.size()},
        {back30::kZone8, back30::kRegion8, L"CLevel_e8B30_reg_8", back30::kLightsSolution.size()},
        {back30::kZone6, back30::kRegion6, L"CLevel_e8B30_reg_6", std::size(kIceSlideSolution)},
        {jointedbodies::kZone, jointedbodies::kRegion, L"CLevel_e8B30_reg_9", jointedbodies::kSolutionLength},
    };
    size_t first = 0;
    for (const SChainRegion& region : chain)
    {
        ASSERT_EQ(driver.OpenRegion(back30::kHub, region.zone), region.region);
        WingDoor(region.className)
            .solve(driver,
                   [&](size_t i)
                   {
                       if (onStep)
                       {
                           onStep(first + i);
                       }
                   });
        if (::testing::Test::HasFatalFailure())
        {
            return;
        }
        first += region.moves;
    }
    // The completion's pause of the hub's events outlasts the finale, and a click on the way back is lost while it
    // runs: the solve ends once the hub is idle again.
    CBaseLevel* hub = CDemoSceneDriver::Scene(back30::kHub);
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(driver.RunUntil(200, [&] { return HubDone(driver) && hub->IsIdle(); }))
        << "the finale did not mark the door, or the hub stayed busy";
}

// Back 8's object toggles (region 1): the picture's piece fitted, the jug and the hat shown, the broom (its first
// click tells the tip and makes the puzzle active) and the broom again; the win at the end of its fade closes the
// region. The last move's step comes as soon as the broom is clicked, while it fades.
void SolveObjectToggles(CDemoSceneDriver& driver, const Step& onStep)
{
    ASSERT_NE(objecttoggles::Toggles(), nullptr) << "the factory made no object toggles";
    objecttoggles::FitPiece(driver);
    if (!WingStepTaken(driver, onStep, 0))
    {
        return;
    }
    const size_t toggles[] = {objecttoggles::kJug, objecttoggles::kHat, objecttoggles::kBroom};
    for (size_t i = 0; i < std::size(toggles); ++i)
    {
        objecttoggles::ClickObject(driver, toggles[i]);
        if (!WingStepTaken(driver, onStep, i + 1))
        {
            return;
        }
    }
    driver.Press(driver.RecordPoint(objecttoggles::kRegion, SObjectToggles::kTable[objecttoggles::kBroom].triangle));
    driver.Release();
    if (!WingStepTaken(driver, onStep, 4))
    {
        return;
    }
    EXPECT_TRUE(driver.RunUntil(80, [&] { return driver.Top() != objecttoggles::kRegion; })) << "the region closes";
}

// Back 8's key hooks (region 2): key k onto hook k, by drags and click pairs in turn.
void SolveKeyHooks(CDemoSceneDriver& driver, const Step& onStep)
{
    ASSERT_NE(keyhooks::Keys(), nullptr) << "the factory made no key hooks";
    for (int32_t key = 0; key < SKeyHooksBoard::kKeys; ++key)
    {
        const bool clicks = key == 1 || (key >= 3 && key % 2 == 0);
        clicks ? keyhooks::HangByClicks(driver, key, key) : keyhooks::HangByDrag(driver, key, key);
        if (!WingStepTaken(driver, onStep, static_cast<size_t>(key)))
        {
            return;
        }
    }
}

// Back 24's grinding machine (region 1): its three levers, each ramp run out; the stop's end marks the door.
const wchar_t* const kMachineRegion = L"e8back_24_reg_1.xml";

void SolveGrindingMachine(CDemoSceneDriver& driver, const Step& onStep)
{
    struct SLever
    {
        const wchar_t* zone;
        float seconds;
    };
    const SLever levers[] = {
        {L"b24r1_lever_up_zone", 4.5f},
        {L"b24r1_lever_down_zone", 4.5f},
        {L"b24r1_lever_stop_zone", 2.5f},
    };
    for (size_t i = 0; i < std::size(levers); ++i)
    {
        driver.Click(driver.RecordPoint(kMachineRegion, levers[i].zone));
        driver.Advance(levers[i].seconds);
        if (!WingStepTaken(driver, onStep, i))
        {
            return;
        }
    }
}

// Back 18's window (region 1): the spyglass clicked; the camera's flight to the tower and back, whose end frees the
// pinned frame and marks the door. The step comes at the click, so a test can watch the flight.
const wchar_t* const kWindowRegion = L"e8back_18_reg_1.xml";

void SolveCameraPin(CDemoSceneDriver& driver, const Step& onStep)
{
    auto* window = dynamic_cast<CLevel_e8B18_reg_1*>(CDemoSceneDriver::Scene(kWindowRegion));
    ASSERT_NE(window, nullptr) << "the factory made no window region";
    driver.Click(driver.RecordPoint(kWindowRegion, L"b18r1_spyglass_zone"));
    if (!WingStepTaken(driver, onStep, 0))
    {
        return;
    }
    EXPECT_TRUE(driver.RunUntil(
        200, [&] { return window->PinnedRecord()->m_iKeepMatrix == 0 && WingMarkShown(L"wing_mark_b18r1"); }))
        << "the flight did not end";
}

SWingDoor Back30Region(const wchar_t* className, const wchar_t* region, const wchar_t* zone, int32_t number,
                       WingSolve solve, float seconds)
{
    return RegionDoor(className, region, kHubDoor, back30::kHub, zone, L"find",
                      CScenePuzzleLevel::FormatName(L"after_complite_minigame_e8b30_reg_%i", number), 1,
                      std::move(solve), seconds);
}

} // namespace wingscenesb

void AddWingScenesB(std::vector<SWingDoor>& rows)
{
    using namespace wingscenesb;
    // Back 30's chain opens region 8 after region 7's first solve, then 6, then 9: the rows come in that order. Each
    // start of the hub builds its clocks idle, so the quest's row solves the four regions again in one visit.
    rows.push_back(Back30Region(L"CLevel_e8B30_reg_7", back30::kRegion7, back30::kZone7, 7, SolveRayChips, 7.2f));
    rows.push_back(Back30Region(L"CLevel_e8B30_reg_8", back30::kRegion8, back30::kZone8, 8, SolveLinkedLights, 4.1f));
    rows.push_back(Back30Region(L"CLevel_e8B30_reg_6", back30::kRegion6, back30::kZone6, 6, SolveSlidingChips, 17.1f));
    rows.push_back(Back30Region(L"CLevel_e8B30_reg_9", jointedbodies::kRegion, jointedbodies::kZone, 9,
                                SolveJointedBodies, 25.3f));
    rows.push_back(LocationDoor(L"CLevel_e8B30", back30::kHub, kHubDoor, HubDone, SolveSandClockHub, 59.9f));

    // Back 8's location behind slot 43: the picture's piece lying there is taken on the way to the cupboard.
    SWingDoor toggles =
        RegionDoor(L"CLevel_e8B8_hog_reg_1", objecttoggles::kRegion, L"TPO_e8back_8_hog.xml", objecttoggles::kLocation,
                   L"b8hog_reg1_zone", L"find", L"complete_mg_h8r1", 1, SolveObjectToggles, 4.5f);
    toggles.open = [](CDemoSceneDriver& driver)
    {
        OpenWingZone(driver, L"TPO_e8back_8_hog.xml", objecttoggles::kLocation);
        if (::testing::Test::HasFatalFailure())
        {
            return;
        }
        if (qorgame::GetCurrentPlayer().GetPredmetCount(objecttoggles::kPiece) == 0 &&
            CDemoSceneDriver::Value(L"find", L"chast_kartini_pushed_h8") == 0)
        {
            driver.Click(driver.RecordPoint(objecttoggles::kLocation, L"e8h8chastkartini_zone"));
        }
        EXPECT_EQ(driver.OpenRegion(objecttoggles::kLocation, L"b8hog_reg1_zone"), objecttoggles::kRegion);
    };
    rows.push_back(std::move(toggles));
    // The same location behind slot 44, a portal of its own name.
    rows.push_back(RegionDoor(L"CLevel_e8B8_hog_reg_2", keyhooks::kRegion, L"TPO_e8back_8_hog_keys",
                              keyhooks::kLocation, L"b8hog_reg2_zone", L"find", L"complete_mg_h8r2", 1, SolveKeyHooks,
                              14.7f));

    // Scenes that only run their show: done when it has marked the door; no skip.
    SWingDoor machine = RegionDoor(L"CLevel_e8B24_reg_1", kMachineRegion, L"TPO_e8back_24_r1", L"e8back_24.xml",
                                   L"b24_reg1_zone", L"", L"", 0, SolveGrindingMachine, 13.0f);
    machine.done = MarkShownCheck(L"wing_mark_b24r1");
    machine.skippable = false;
    rows.push_back(std::move(machine));
    SWingDoor window = RegionDoor(L"CLevel_e8B18_reg_1", kWindowRegion, L"TPO_e8back_18.xml", L"e8back_18.xml",
                                  L"b18_reg1_zone", L"", L"", 0, SolveCameraPin, 1.5f);
    window.done = MarkShownCheck(L"wing_mark_b18r1");
    window.skippable = false;
    rows.push_back(std::move(window));
}

} // namespace qortest
