// The wing's rows of one group of mini-games (support/WingDoors.h): the lizard trap, the turnstiles, the flute, the
// sand, the plank pallets, the ball track, the falling heads, the rollers and rope, the carved figures, the nine cells
// and the numeral slots. A solve that plays several layouts re-reads the board after every move, so that a test's
// `onStep` may save and resume the game in between.

#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "minigames/Level_e8B24_mg3.h"
#include "minigames/Level_e8B25_mg.h"
#include "minigames/Level_e8B27_mg.h"
#include "minigames/Level_e8B28_mg.h"
#include "minigames/Level_e8B29_mg.h"
#include "minigames/Level_e8B2_mg.h"
#include "minigames/Level_e8B41_mg.h"
#include "minigames/Level_e8B4_mg.h"
#include "minigames/Level_e8B6_mg.h"
#include "minigames/Level_e8B6_mg2.h"
#include "minigames/Level_e8B9_mg.h"
#include "minigames/MiniGameTable.h"
#include "support/wing/BallTrackDrags.h"
#include "support/wing/FallingHeadsPresses.h"
#include "support/wing/FigurePlacementMoves.h"
#include "support/wing/FluteMoves.h"
#include "support/wing/LizardTrapSearch.h"
#include "support/wing/NineCellMoves.h"
#include "support/wing/NumeralSlotsMoves.h"
#include "support/wing/PlankPalletsDrags.h"
#include "support/wing/RollersPlay.h"
#include "support/wing/SandMoves.h"
#include "support/wing/TurnstileDrags.h"
#include "support/wing/WingDoorGroups.h"

namespace qortest
{
namespace
{

// The lizard trap of back 24: a searched catch for each feather still missing; after each catch the feather's
// flight, and the next level's start until the third feather has arrived (the win).
void SolveLizardTrap(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    CLevel_e8B24_mg3* trap = lizardtrap::Trap();
    ASSERT_NE(trap, nullptr) << "the factory made no lizard trap";
    for (int32_t feathers = trap->GetProgress().m_Filled; feathers < 3; ++feathers)
    {
        ASSERT_TRUE(lizardtrap::PlayCatch(driver)) << "catch " << feathers + 1;
        if (!WingStepTaken(driver, onStep, static_cast<size_t>(feathers), lizardtrap::kScene))
        {
            return;
        }
        ASSERT_TRUE(driver.RunUntil(120, [&] { return trap->GetProgress().m_Filled == feathers + 1; }))
            << "feather " << feathers + 1;
        if (feathers < 2)
        {
            ASSERT_TRUE(driver.RunUntil(120, [&] { return !trap->IsCaught(); })) << "the next level";
        }
    }
}

// The turnstiles of back 25: the stored moves dragged.
void SolveTurnstiles(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    for (size_t i = 0; i < turnstiles::kSolution.size(); ++i)
    {
        turnstiles::DragMove(driver, turnstiles::kSolution[i].cell, turnstiles::kSolution[i].direction);
        if (!WingStepTaken(driver, onStep, i, turnstiles::kScene))
        {
            return;
        }
    }
}

// The flute of back 27: the mouths that light the tiles from left to right.
void SolveFlute(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    for (size_t k = 0; k < std::size(flute::kRightOrder); ++k)
    {
        flute::PlayNote(driver, flute::kRightOrder[k]);
        if (!WingStepTaken(driver, onStep, k, flute::kScene))
        {
            return;
        }
    }
}

// The sand of back 28: the route's moves the figure's record does not hold yet (all of them on a fresh field).
void SolveSand(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    CLevel_e8B28_mg* field = footprints::Field();
    ASSERT_NE(field, nullptr) << "the factory made no sand field";
    footprints::PlayRoute(driver, field->GetPath().size(), onStep);
}

// The plank pallets of back 4: each stage left solved plank by plank, its number the step's.
void SolvePlankPallets(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    for (int32_t guard = 0; guard < 3; ++guard)
    {
        CLevel_e8B4_mg* board = pallets::Board();
        ASSERT_NE(board, nullptr) << "the factory made no plank pallets";
        if (board->IsFinished())
        {
            return;
        }
        pallets::WaitForPlay(driver);
        const int32_t stage = pallets::Board()->GetLevel();
        pallets::SolveStage(driver);
        if (!WingStepTaken(driver, onStep, static_cast<size_t>(stage), pallets::kScene))
        {
            return;
        }
    }
}

// The ball track of back 6: each layout's stored slides, numbered across the layouts, then frames until its ball is
// in the hole and the next layout has come.
void SolveBallTrack(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    ASSERT_NE(balltrack::Track(), nullptr) << "the factory made no ball track";
    size_t step = 0;
    for (int32_t level = balltrack::Track()->GetLevel(); level < SBallTrackBoard::kLevels; ++level)
    {
        balltrack::WaitForLevel(driver, level);
        if (::testing::Test::HasFatalFailure())
        {
            return;
        }
        balltrack::WaitForBall(driver);
        for (const balltrack::SSlide& slide : balltrack::kSlides[static_cast<size_t>(level)])
        {
            balltrack::DragChip(driver, slide.column, slide.row, slide.side);
            if (!WingStepTaken(driver, onStep, step++, balltrack::kScene))
            {
                return;
            }
        }
        // `onStep` may already have waited for the next layout.
        driver.RunUntil(200, [level]
                        { return balltrack::Track()->IsFinished() || balltrack::Track()->GetLevel() != level; });
        ASSERT_TRUE(balltrack::Track()->IsFinished() || balltrack::Track()->GetLevel() != level) << "layout " << level;
    }
}

// The falling heads of back 6: each layout's shortest presses, a layout a step.
void SolveFallingHeads(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    ASSERT_NE(fallingheads::Heads(), nullptr) << "the factory made no falling heads";
    for (int32_t level = fallingheads::Heads()->GetBoard().level; level < SFallingHeadsBoard::kLevels; ++level)
    {
        fallingheads::WaitForLayout(driver, level);
        if (::testing::Test::HasFatalFailure())
        {
            return;
        }
        fallingheads::SolveLayout(driver, level);
        ASSERT_TRUE(fallingheads::Heads()->IsFinished()) << "layout " << level;
        if (!WingStepTaken(driver, onStep, static_cast<size_t>(level), fallingheads::kScene))
        {
            return;
        }
    }
}

// The rollers and rope of back 41: the rollers carried into their slots (step 0), the rope pulled round them to the
// ring (step 1); frames until the hooked rope is judged.
void SolveRollers(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    ASSERT_NE(rollers::Board(), nullptr) << "the factory made no rollers and rope";
    rollers::FillSlots(driver);
    if (!WingStepTaken(driver, onStep, 0, rollers::kScene))
    {
        return;
    }
    rollers::PullRope(driver, rollers::PullPath(20.0f));
    if (!WingStepTaken(driver, onStep, 1, rollers::kScene))
    {
        return;
    }
    driver.RunUntil(20, [] { return rollers::Board()->IsWon(); });
}

// The carved figures of back 29: the crooked figures stood up (steps 0 to 2), then the seven placed (steps 3 to 9).
void SolveCarvedFigures(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    ASSERT_NE(carvedfigures::Figures(), nullptr) << "the factory made no figure board";
    size_t step = 0;
    for (const carvedfigures::SStandUp& standUp : carvedfigures::kStandUps)
    {
        if (carvedfigures::Figures()->GetBoard().crooked[standUp.figure])
        {
            carvedfigures::StandUp(driver, standUp);
        }
        if (!WingStepTaken(driver, onStep, step++, carvedfigures::kScene))
        {
            return;
        }
    }
    for (const carvedfigures::SPlacement& placement : carvedfigures::kPlacements)
    {
        carvedfigures::Place(driver, placement.figure, placement.figure, placement.drag);
        if (!WingStepTaken(driver, onStep, step++, carvedfigures::kScene))
        {
            return;
        }
    }
}

// The nine cells of back 9: the stored clicks from the start, or the search's from the layout the board shows.
void SolveNineCells(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    CLevel_e8B9_mg* nine = ninecell::Nine();
    ASSERT_NE(nine, nullptr) << "the factory made no nine-cell board";
    const std::vector<int32_t> clicks = nine->GetGraph().pieces == SNineCellGraph::kStart
                                            ? ninecell::kStartClicks
                                            : ninecell::ShortestClicks(nine->GetGraph());
    for (size_t i = 0; i < clicks.size(); ++i)
    {
        ninecell::ClickCell(driver, clicks[i]);
        if (!WingStepTaken(driver, onStep, i, ninecell::kScene))
        {
            return;
        }
    }
}

// The numeral slots of back 2: the tutorial's hint at the back portal, shown as the scene opens, is put away (as a
// click on a portal does); then every slot spelt, a letter a step.
void SolveNumeralSlots(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    CLevel_e8B2_mg* board = numeralslots::Numerals();
    ASSERT_NE(board, nullptr) << "the factory made no numeral slots";
    if (board->IsEntryTryPending())
    {
        driver.RunUntil(10, [board] { return !board->IsEntryTryPending(); });
    }
    if (board->IsHintShown())
    {
        driver.RunAction(numeralslots::kScene, L"a_delete_hint_portal_back");
    }
    size_t step = 0;
    for (int32_t slot = 1; slot <= SNumeralSlotsBoard::kSlots; ++slot)
    {
        const std::vector<int32_t> row = SNumeralSlotsBoard::RequiredRow(slot);
        for (auto it = row.rbegin(); it != row.rend(); ++it)
        {
            numeralslots::Fill(driver, SNumeralSlotsBoard::PileOf(*it), slot);
            if (!WingStepTaken(driver, onStep, step++, numeralslots::kScene))
            {
                return;
            }
        }
    }
}

// A mini-game's row from the class's own row of the mini-game table (scene, gating value, replay id).
SWingDoor GroupBDoor(const SMiniGameRow& game, WingSolve solve, float solveSeconds)
{
    return MiniGameDoor(std::wstring(game.className), std::wstring(game.sceneFile), std::wstring(game.gatingValue),
                        std::wstring(game.replayId), std::move(solve), solveSeconds);
}

} // namespace

void AddWingMiniGamesB(std::vector<SWingDoor>& rows)
{
    rows.push_back(GroupBDoor(CLevel_e8B24_mg3::kRow, SolveLizardTrap, 20.3f));
    rows.push_back(GroupBDoor(CLevel_e8B25_mg::kRow, SolveTurnstiles, 19.6f));
    rows.push_back(GroupBDoor(CLevel_e8B27_mg::kRow, SolveFlute, 3.5f));
    rows.push_back(GroupBDoor(CLevel_e8B28_mg::kRow, SolveSand, 26.8f));
    rows.push_back(GroupBDoor(CLevel_e8B4_mg::kRow, SolvePlankPallets, 20.0f));
    rows.push_back(GroupBDoor(CLevel_e8B6_mg2::kRow, SolveBallTrack, 65.3f));
    rows.push_back(GroupBDoor(CLevel_e8B6_mg::kRow, SolveFallingHeads, 22.5f));
    rows.push_back(GroupBDoor(CLevel_e8B41_mg::kRow, SolveRollers, 26.5f));
    rows.push_back(GroupBDoor(CLevel_e8B29_mg::kRow, SolveCarvedFigures, 8.4f));
    rows.push_back(GroupBDoor(CLevel_e8B9_mg::kRow, SolveNineCells, 9.5f));
    rows.push_back(GroupBDoor(CLevel_e8B2_mg::kRow, SolveNumeralSlots, 26.5f));
}

} // namespace qortest
