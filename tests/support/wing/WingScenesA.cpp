// The wing's rows of one group of classes (support/WingDoors.h): regions of the back locations, reached through
// their location's door and zone.

#include <cmath>
#include <iterator>

#include "scenes/Level_e8B13_hog_reg_1.h"
#include "scenes/Level_e8B15_hog_reg_6.h"
#include "scenes/Level_e8B24_reg_8.h"
#include "scenes/Level_e8B37_reg_5.h"
#include "scenes/Level_e8B9_reg_8.h"
#include "shell/GamePanel.h"
#include "support/WidgetScreenPoint.h"
#include "support/wing/ArrowSwitchesPlay.h"
#include "support/wing/CannonMoves.h"
#include "support/wing/RayFigurePlay.h"
#include "support/wing/RingButtonsMoves.h"
#include "support/wing/TurningJugMoves.h"
#include "support/wing/WingDoorGroups.h"

namespace qortest
{
namespace
{

using ScenesAOnStep = std::function<void(size_t)>;

// A region whose class needs a loose item of its location: the wing's door, the item taken in the location, then
// the region opened from its zone.
WingStep ScenesAOpenWithItem(const std::wstring& door, const std::wstring& location,
                             std::vector<std::wstring> itemZones, const std::wstring& regionZone,
                             const std::wstring& region)
{
    return [=](CDemoSceneDriver& driver)
    {
        OpenWingZone(driver, door, location);
        if (::testing::Test::HasFatalFailure())
        {
            return;
        }
        for (const std::wstring& zone : itemZones)
        {
            driver.Click(driver.RecordPoint(location, zone));
        }
        EXPECT_EQ(driver.OpenRegion(location, regionZone), region);
    };
}

// --- Back 13's flip tiles: the centre, then the four corners. `onStep` runs right after each click, while its
// tiles turn; the half second of the turn is waited out after it.
void SolveFlipTiles(CDemoSceneDriver& driver, const ScenesAOnStep& onStep)
{
    const wchar_t* const region = L"e8back_13_hog_reg_1.xml";
    auto* tiles = dynamic_cast<CLevel_e8B13_hog_reg_1*>(CDemoSceneDriver::Scene(region));
    ASSERT_NE(tiles, nullptr) << "the factory made no flip tiles";
    const int32_t order[] = {4, 0, 2, 6, 8};
    for (size_t i = 0; i < std::size(order); ++i)
    {
        driver.Click(driver.RecordPoint(region, CScenePuzzleLevel::FormatName(L"tm_e8h13_pliposhka%d", order[i] + 1)));
        if (!WingStepTaken(driver, onStep, i))
        {
            return;
        }
        ASSERT_TRUE(driver.RunUntil(20, [&] { return !tiles->IsAnimating(); })) << "tile " << order[i];
    }
}

// --- Back 9's region 8 only animates: its show is timer A's first pulse, waited for (move 0, the pulse begins) and
// waited out (move 1, it has ended).
void SolveBlinkingRegion(CDemoSceneDriver& driver, const ScenesAOnStep& onStep)
{
    auto* blink = dynamic_cast<CLevel_e8B9_reg_8*>(CDemoSceneDriver::Scene(L"e8back_9_reg_8.xml"));
    ASSERT_NE(blink, nullptr) << "the factory made no blinking region";
    ASSERT_TRUE(driver.RunUntil(400, [&] { return blink->IsBlinkA(); })) << "no pulse";
    if (!WingStepTaken(driver, onStep, 0))
    {
        return;
    }
    ASSERT_TRUE(driver.RunUntil(20, [&] { return !blink->IsBlinkA(); })) << "the pulse did not end";
    WingStepTaken(driver, onStep, 1);
}

// --- Back 37's region 5 only animates: the loose handle (taken in the location on the way in) from the panel's
// strip into the hand (move 0) and onto the empty axle (move 1), which sets the handles spinning.
void SolveHandles(CDemoSceneDriver& driver, const ScenesAOnStep& onStep)
{
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr) << "no game panel";
    const qorgame::Vec3f at = panel->GetItemPosition(L"e8b37krutilka", false);
    const CDemoSceneDriver::Point strip = InterfacePlanePoint(at.x, at.z);
    driver.MoveTo(strip);
    // The panel slides up under the pointer (the whole program's panel may stop short of its top).
    driver.RunUntil(40, [&] { return std::fabs(panel->m_fSlideY) < 0.5f; });
    driver.Click(strip);
    if (!WingStepTaken(driver, onStep, 0))
    {
        return;
    }
    driver.Click(driver.RecordPoint(L"e8back_37_reg_5.xml", L"e8b37krutilka_place"));
    WingStepTaken(driver, onStep, 1);
}

// --- Back 15's ring buttons: the loose button into its socket (move 0), then the forward presses, one move each.
void SolveRingButtons(CDemoSceneDriver& driver, const ScenesAOnStep& onStep)
{
    ASSERT_NE(ringbuttons::Rings(), nullptr) << "the factory made no ring buttons";
    ringbuttons::PlaceButton(driver);
    WingStepTaken(driver, onStep, 0);
    size_t move = 1;
    for (const auto& [button, times] : ringbuttons::kForward)
    {
        for (int32_t i = 0; i < times; ++i)
        {
            if (::testing::Test::HasFatalFailure())
            {
                return;
            }
            ringbuttons::Press(driver, button);
            WingStepTaken(driver, onStep, move++);
        }
    }
    // The win comes with the last press's turn.
    driver.RunUntil(40, [] { return CDemoSceneDriver::Value(L"find", L"active_mg_e8h15r9") == 3; });
}

// --- Back 15's chip board: the start chip's place clicked (move 0); then the roll to the goal, whose end solves the
// region.
void SolveBallRun(CDemoSceneDriver& driver, const ScenesAOnStep& onStep)
{
    const wchar_t* const region = L"e8back_15_hog_reg_6.xml";
    auto* board = dynamic_cast<CLevel_e8B15_hog_reg_6*>(CDemoSceneDriver::Scene(region));
    ASSERT_NE(board, nullptr) << "the factory made no chip board";
    driver.Click(driver.RecordPoint(region, L"e8h15r6_start_zone"));
    if (!WingStepTaken(driver, onStep, 0))
    {
        return;
    }
    EXPECT_TRUE(driver.RunUntil(200, [&] { return !board->IsRolling(); })) << "the ball did not reach the goal";
}

// --- Back 20's cannon: its delayed start waited for, then the parts carried in the assembly's order, one move each.
void SolveCannon(CDemoSceneDriver& driver, const ScenesAOnStep& onStep)
{
    CLevel_e8B20_reg_9* cannon = cannonparts::Cannon();
    ASSERT_NE(cannon, nullptr) << "the factory made no cannon";
    ASSERT_TRUE(driver.RunUntil(20, [&] { return cannon->IsActive(); })) << "the cannon's start did not run";
    for (size_t i = 0; i < std::size(cannonparts::kAssembly); ++i)
    {
        cannonparts::Play(driver, cannonparts::kAssembly[i]);
        if (!WingStepTaken(driver, onStep, i))
        {
            return;
        }
    }
}

// --- Back 24's button lock: its glows' start waited for, then the nine buttons in order. `onStep` runs while each
// button is held down (its flash running); the press ends with the release and the click's gap.
void SolveButtonSequence(CDemoSceneDriver& driver, const ScenesAOnStep& onStep)
{
    const wchar_t* const region = L"e8back_24_reg_8.xml";
    auto* buttons = dynamic_cast<CLevel_e8B24_reg_8*>(CDemoSceneDriver::Scene(region));
    ASSERT_NE(buttons, nullptr) << "the factory made no button lock";
    ASSERT_TRUE(driver.RunUntil(20, [&] { return buttons->ShowsGlows(); })) << "the lock's start did not run";
    const int32_t presses[] = {1, 1, 1, 1, 5, 5, 5, 2, 2};
    for (size_t i = 0; i < std::size(presses); ++i)
    {
        driver.Press(driver.RecordPoint(region, CScenePuzzleLevel::FormatName(L"t_e8b24knopka%.1i", presses[i])));
        WingStepTaken(driver, onStep, i);
        driver.Release();
        driver.Frames(CDemoSceneDriver::kClickGap);
        if (::testing::Test::HasFatalFailure())
        {
            return;
        }
    }
}

// --- Back 26's turning jug (the horseshoe's two pieces in the location taken on the way in): the first entry's
// half turn waited out, piece 1 clicked (move 0), the jug dragged by its text (1), the hint turning piece 0 round (2),
// piece 0 clicked (3), the hint turning piece 2 round (4), piece 2 clicked (5), which completes the horseshoe.
void SolveTurningJug(CDemoSceneDriver& driver, const ScenesAOnStep& onStep)
{
    using turningjug::Found;
    using turningjug::Jug;
    ASSERT_NE(Jug(), nullptr) << "the factory made no turning jug";
    ASSERT_TRUE(driver.RunUntil(60, [] { return !Jug()->GetTurn().IsTurning(); }));
    const auto find = [&](int32_t piece)
    {
        driver.Click(turningjug::PiecePoint(driver, piece));
        driver.RunUntil(20, [&] { return Found(piece) == 1; });
    };
    find(1);
    if (!WingStepTaken(driver, onStep, 0))
    {
        return;
    }
    const CDemoSceneDriver::Point grab = driver.RecordPoint(turningjug::kRegion, L"tm_e8h26r2_text1");
    driver.Drag(grab, {grab.first + 60, grab.second});
    if (!WingStepTaken(driver, onStep, 1))
    {
        return;
    }
    EXPECT_EQ(turningjug::Hint(driver), 12);
    if (!WingStepTaken(driver, onStep, 2))
    {
        return;
    }
    find(0);
    if (!WingStepTaken(driver, onStep, 3))
    {
        return;
    }
    EXPECT_EQ(turningjug::Hint(driver), 12);
    if (!WingStepTaken(driver, onStep, 4))
    {
        return;
    }
    driver.Click(turningjug::PiecePoint(driver, 2));
    driver.RunUntil(20, [] { return Found(2) == 1; });
    if (!WingStepTaken(driver, onStep, 5))
    {
        return;
    }
    // A jug resumed from a save stands unturned (its turn is not saved) and does not play its first half turn again,
    // so the first piece clicked above faced away: each piece still to find is turned to the front by the hint and
    // clicked, as a player does. A first visit has found them all by now.
    for (int32_t piece = 0; piece < CLevel_e8B26_hog_reg_2::kPieces; ++piece)
    {
        if (Found(piece) != 1 && !::testing::Test::HasFatalFailure())
        {
            turningjug::Hint(driver);
            find(piece);
        }
    }
}

// --- Back 11's ray figure: the chips' fade-in waited out, then the solution's centres clicked in its order.
void SolveRayFigure(CDemoSceneDriver& driver, const ScenesAOnStep& onStep)
{
    ASSERT_NE(rayfigure::Figure(), nullptr) << "the factory made no ray figure";
    driver.Frames(8);
    for (size_t i = 0; i < std::size(rayfigure::kSolution); ++i)
    {
        rayfigure::ClickCentre(driver, rayfigure::kSolution[i]);
        if (!WingStepTaken(driver, onStep, i))
        {
            return;
        }
    }
}

// --- Back 36's arrow switches: the region's part fitted from the panel's strip when it is not yet (taken in the
// location on the way in), then the switches pressed from the list, one move each.
WingSolve SolveArrowSwitches(const arrowswitches::SRegion& region, const std::wstring& partFitted,
                             std::vector<int32_t> presses)
{
    return [&region, partFitted, presses](CDemoSceneDriver& driver, const ScenesAOnStep& onStep)
    {
        ASSERT_NE(arrowswitches::Region(region), nullptr) << "the factory made no arrow switches";
        if (CDemoSceneDriver::Value(L"find", partFitted) == 0)
        {
            arrowswitches::FitPart(driver, region);
        }
        for (size_t i = 0; i < presses.size(); ++i)
        {
            if (::testing::Test::HasFatalFailure())
            {
                return;
            }
            arrowswitches::Press(driver, region, presses[i]);
            WingStepTaken(driver, onStep, i);
        }
    };
}

SWingDoor ArrowSwitchesDoor(const std::wstring& className, const arrowswitches::SRegion& region,
                            const std::wstring& door, const std::wstring& suffix, std::vector<int32_t> presses,
                            float solveSeconds)
{
    SWingDoor row = RegionDoor(
        className, region.scene, door, arrowswitches::kLocation, region.zone, L"find", L"active_mg_e8b36" + suffix, 3,
        SolveArrowSwitches(region, L"push_detal_e8b36" + suffix, std::move(presses)), solveSeconds);
    row.open = [&region, door](CDemoSceneDriver& driver)
    {
        OpenWingZone(driver, door, arrowswitches::kLocation);
        if (::testing::Test::HasFatalFailure())
        {
            return;
        }
        driver.Click(driver.RecordPoint(arrowswitches::kLocation, region.partZone));
        arrowswitches::OpenRegion(driver, region);
    };
    return row;
}

} // namespace

void AddWingScenesA(std::vector<SWingDoor>& rows)
{
    // Slot 45: back 13's hidden-object location, the flip tiles' region from its panel of tiles.
    SWingDoor tiles =
        RegionDoor(L"CLevel_e8B13_hog_reg_1", L"e8back_13_hog_reg_1.xml", L"TPO_e8back_13_hog.xml",
                   L"e8back_13_hog.xml", L"b13hog_reg1_zone", L"find", L"active_mg_e8h13r1", 3, SolveFlipTiles, 3.0f);
    rows.push_back(tiles);

    // Slot 46: back 9's location, region 8 from its flower bed; nothing to solve, its first sight marks the door.
    SWingDoor blink = RegionDoor(L"CLevel_e8B9_reg_8", L"e8back_9_reg_8.xml", L"TPO_e8back_9.xml", L"e8back_9.xml",
                                 L"b9_reg8_zone", L"", L"", 0, SolveBlinkingRegion, 5.9f);
    blink.done = MarkShownCheck(L"wing_mark_b9reg8");
    blink.skippable = false;
    rows.push_back(blink);

    // Slot 47: back 37's location, whose loose handle is taken on the way to region 5; nothing to solve, the fitted
    // handle sets the three spinning and marks the door.
    SWingDoor handles = RegionDoor(L"CLevel_e8B37_reg_5", L"e8back_37_reg_5.xml", L"TPO_e8back_37.xml",
                                   L"e8back_37.xml", L"b37_reg5_zone", L"", L"", 0, SolveHandles, 1.25f);
    handles.open =
        ScenesAOpenWithItem(handles.door, L"e8back_37.xml", {L"e8b37krutilka_zone"}, L"b37_reg5_zone", handles.scene);
    handles.done = MarkShownCheck(L"wing_mark_b37reg5");
    handles.skippable = false;
    rows.push_back(handles);

    // Slot 38: back 15's hidden-object location, the ring box's region 9 and the chip board's region 6.
    SWingDoor rings =
        RegionDoor(L"CLevel_e8B15_hog_reg_9", ringbuttons::kRegion, L"TPO_e8back_15_hog.xml", L"e8back_15_hog.xml",
                   L"b15hog_zone_reg9", L"find", L"active_mg_e8h15r9", 3, SolveRingButtons, 14.9f);
    rows.push_back(rings);
    SWingDoor ball =
        RegionDoor(L"CLevel_e8B15_hog_reg_6", L"e8back_15_hog_reg_6.xml", L"TPO_e8back_15_hog.xml",
                   L"e8back_15_hog.xml", L"b15hog_zone_reg6", L"find", L"active_mg_e8h15r6", 3, SolveBallRun, 3.05f);
    rows.push_back(ball);

    // Slot 35: back 20's yard, the cannon's region 9 from its nook.
    SWingDoor cannon = RegionDoor(L"CLevel_e8B20_reg_9", cannonparts::kRegion, L"TPO_e8back_20.xml", L"e8back_20.xml",
                                  L"b20_reg9_zone", L"find", L"active_e8b20r9_mg", 3, SolveCannon, 20.3f);
    rows.push_back(cannon);

    // Slot 36: back 24's vault, the button lock's region 8 from its lock panel.
    SWingDoor buttons =
        RegionDoor(L"CLevel_e8B24_reg_8", L"e8back_24_reg_8.xml", L"TPO_e8back_24.xml", L"e8back_24.xml",
                   L"b24_reg8_zone", L"find", L"active_minigame_b24r8", 3, SolveButtonSequence, 4.6f);
    rows.push_back(buttons);

    // Slot 42: back 26's hidden-object location, whose two horseshoe pieces are taken on the way to the jug's
    // region 2; done when the horseshoe's last piece closes the region for good. A hidden-object region: the panel
    // has no skip for it.
    std::vector<std::wstring> pieces;
    for (const wchar_t* piece : turningjug::kLocationPieces)
    {
        pieces.push_back(std::wstring(L"thk_") + piece);
    }
    SWingDoor jug =
        RegionDoor(L"CLevel_e8B26_hog_reg_2", turningjug::kRegion, L"TPO_e8back_26_hog.xml", turningjug::kLocation,
                   turningjug::kZone, L"region", L"e8b26hog_reg2", 3, SolveTurningJug, 4.95f);
    jug.open = ScenesAOpenWithItem(jug.door, turningjug::kLocation, pieces, turningjug::kZone, jug.scene);
    jug.skippable = false;
    rows.push_back(jug);

    // Slot 39: back 11, the ray figure's region 2 from its board.
    SWingDoor figure = RegionDoor(L"CLevel_e8B11_reg_2", rayfigure::kRegion, L"TPO_e8back_11.xml", rayfigure::kLocation,
                                  rayfigure::kZone, L"find", rayfigure::kActive, 3, SolveRayFigure, 6.4f);
    rows.push_back(figure);

    // Slots 40 and 41: back 36, each arrow switch region behind a door of its own (slot 41's a click zone, since
    // the portal's name opens its first record only), its part taken in the location on the way in.
    rows.push_back(ArrowSwitchesDoor(L"CLevel_e8B36_reg_2", arrowswitches::kRegion2, L"TPO_e8back_36.xml", L"r2",
                                     {0, 0, 1, 1, 1, 1}, 4.65f));
    rows.push_back(ArrowSwitchesDoor(L"CLevel_e8B36_reg_4", arrowswitches::kRegion4, L"TPO_e8back_36_r4", L"r4",
                                     {0, 1, 1, 1, 1, 1, 1, 1}, 5.85f));
}

} // namespace qortest
