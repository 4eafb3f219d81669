// The wing's rows of one group of mini-games (support/WingDoors.h).

#include "support/wing/BeetleMoves.h"
#include "support/wing/BoltLockMoves.h"
#include "support/wing/ButterflyMoves.h"
#include "support/wing/ChipsRaysDrags.h"
#include "support/wing/CoinSquareMoves.h"
#include "support/wing/FigureMoves.h"
#include "support/wing/FlickerStarsMoves.h"
#include "support/wing/KnobsMoves.h"
#include "support/wing/LitPartsMoves.h"
#include "support/wing/RingsSwordsDrags.h"
#include "support/wing/ShipsMoves.h"
#include "support/wing/StonePondMoves.h"
#include "support/wing/WingDoorGroups.h"

namespace qortest
{
namespace
{

// `count` moves, each played by `play(i)` and followed by `onStep(i)`; stops at a test's fatal failure or once the
// mini-game `scene` is no longer shown (won and gone).
template <class Play>
void PlayGroupAMoves(CDemoSceneDriver& driver, const wchar_t* scene, size_t count,
                     const std::function<void(size_t)>& onStep, Play play)
{
    for (size_t i = 0; i < count; ++i)
    {
        play(i);
        if (!WingStepTaken(driver, onStep, i, scene))
        {
            return;
        }
    }
}

// The bolt lock of back 1: the search's shortest path, move by move.
void SolveBoltLock(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    const std::vector<boltlock::SMove> path = boltlock::ShortestSolution(SBoltLockBoard());
    PlayGroupAMoves(driver, boltlock::kScene, path.size(), onStep,
                    [&](size_t i) { boltlock::PlayMove(driver, path[i]); });
}

// The coin square of back 1: the fewest swaps from the square as it stands to the stored solution.
void SolveCoinSquare(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    auto* square = dynamic_cast<CLevel_e8B1_mg2*>(CDemoSceneDriver::Scene(coinsquare::kScene));
    ASSERT_NE(square, nullptr) << "the factory made no coin square";
    const auto swaps = coinsquare::SwapsTo(square->GetBoard().slotCoins, SCoinSquareBoard::Solution());
    PlayGroupAMoves(driver, coinsquare::kScene, swaps.size(), onStep,
                    [&](size_t i) { coinsquare::PlaySwap(driver, swaps[i].first, swaps[i].second); });
}

// The ships of back 5: the green ship placed from the panel's strip when it is carried and not yet placed (the board
// is played with every ship in sight), then the kept drag list, the fewest drags there are.
void SolveShips(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    if (CDemoSceneDriver::Value(L"push", shipsearch::kItem) == 1 &&
        qorgame::GetCurrentPlayer().GetPredmetCount(shipsearch::kItem) > 0)
    {
        EXPECT_TRUE(shipsearch::PlaceShip(driver)) << "the strip gives the green ship";
        EXPECT_EQ(CDemoSceneDriver::Value(L"push", shipsearch::kItem), 3) << "the green ship placed";
    }
    PlayGroupAMoves(driver, shipsearch::kScene, shipsearch::kSolutionDrags.size(), onStep,
                    [&](size_t i) { shipsearch::PlayDrag(driver, shipsearch::kSolutionDrags[i]); });
}

// The butterflies of back 7: the search's fewest clicks from the start.
void SolveButterflies(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    const std::vector<int32_t>& clicks = butterflies::StartSolution();
    ASSERT_FALSE(clicks.empty()) << "the search found no way to the targets";
    PlayGroupAMoves(driver, butterflies::kScene, clicks.size(), onStep,
                    [&](size_t i) { butterflies::PlayClick(driver, clicks[i]); });
}

// The turning figures of back 8: the shield opened when it is closed, then every figure whose side differs from
// the pattern turned.
void SolveFigures(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    auto* panel = dynamic_cast<CLevel_e8B8_mg*>(CDemoSceneDriver::Scene(figures::kScene));
    ASSERT_NE(panel, nullptr) << "the factory made no figures";
    std::vector<int32_t> moves;
    if (!CLevel_e8B8_mg::IsShieldOpen())
    {
        moves.push_back(-1);
    }
    for (int32_t i = 0; i < SFigurePanel::kFigures; ++i)
    {
        if (panel->GetPanel().figures[i].isDown != SFigurePanel::kPattern[i])
        {
            moves.push_back(i);
        }
    }
    PlayGroupAMoves(driver, figures::kScene, moves.size(), onStep,
                    [&](size_t i)
                    {
                        if (moves[i] < 0)
                        {
                            figures::PlayShield(driver);
                            ASSERT_TRUE(CLevel_e8B8_mg::IsShieldOpen()) << "the shield did not open";
                        }
                        else
                        {
                            figures::PlayTurn(driver, moves[i]);
                        }
                    });
}

// The rings and swords of back 10: the search's shortest solution from the start. The class lets go of a drag when
// the pointer leaves the window, so a headless driver plays it only with its client window open.
void SolveRingsSwords(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    const std::vector<ringsswords::SMove> path = ringsswords::ShortestSolution({});
    ASSERT_FALSE(path.empty()) << "the search found no solution";
    PlayGroupAMoves(driver, ringsswords::kScene, path.size(), onStep,
                    [&](size_t i) { ringsswords::Play(driver, path[i]); });
}

// The knobs of back 10: the four presses that undo the scramble.
void SolveKnobs(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    PlayGroupAMoves(driver, knobs::kScene, std::size(knobs::kSolution), onStep,
                    [&](size_t i) { knobs::PlayPress(driver, knobs::kSolution[i]); });
}

// The lit parts of back 19: the lens bar taken from the panel and used on the plate when it is not yet, then the
// parts lit outside the pattern put out and the pattern's parts lit in its stored order.
void SolveLitParts(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    auto* parts = dynamic_cast<CLevel_e8B19_mg*>(CDemoSceneDriver::Scene(litparts::kScene));
    ASSERT_NE(parts, nullptr) << "the factory made no lit parts";
    // Parts to click; -2 takes the item from the panel, -1 uses it on the plate.
    std::vector<int32_t> moves;
    if (CDemoSceneDriver::Value(L"find", litparts::kItemUsed) != 1)
    {
        moves = {-2, -1};
    }
    for (int32_t part = 0; part < SLitPartsBoard::kParts; ++part)
    {
        if (parts->IsLit(part) && !SLitPartsBoard::InPattern(part))
        {
            moves.push_back(part);
        }
    }
    for (const int32_t part : SLitPartsBoard::kPattern)
    {
        if (!parts->IsLit(part))
        {
            moves.push_back(part);
        }
    }
    PlayGroupAMoves(driver, litparts::kScene, moves.size(), onStep,
                    [&](size_t i)
                    {
                        if (moves[i] == -2)
                        {
                            litparts::TakeItem(driver);
                        }
                        else if (moves[i] == -1)
                        {
                            litparts::UseOnPlate(driver);
                        }
                        else
                        {
                            litparts::ClickPart(driver, moves[i]);
                        }
                    });
}

// The ships' door: the green ship lying in the wing is taken first, as a player takes it on the way.
SWingDoor ShipsDoor()
{
    SWingDoor row =
        MiniGameDoor(L"CLevel_e8B5_mg", shipsearch::kScene, L"active_mg_e8b5mg", L"b5_mg", SolveShips, 18.0f);
    row.open = [](CDemoSceneDriver& driver)
    {
        if (qorgame::GetCurrentPlayer().GetPredmetCount(shipsearch::kItem) == 0 &&
            CDemoSceneDriver::Value(L"push", shipsearch::kItem) == 1)
        {
            driver.Click(driver.RecordPoint(demoscene::kWing, shipsearch::kWingItemZone));
        }
        OpenWingZone(driver, std::wstring(L"TPO_") + shipsearch::kScene, shipsearch::kScene);
    };
    return row;
}

// The lit parts' door: the lens bar lying in the wing is taken first (the scene cannot be solved without it).
SWingDoor LitPartsDoor()
{
    SWingDoor row = MiniGameDoor(L"CLevel_e8B19_mg", litparts::kScene, L"active_mg_e8b19mg", L"", SolveLitParts, 7.75f);
    row.open = [](CDemoSceneDriver& driver)
    {
        if (qorgame::GetCurrentPlayer().GetPredmetCount(litparts::kItem) == 0 &&
            CDemoSceneDriver::Value(L"find", litparts::kItemUsed) != 1)
        {
            driver.Click(driver.RecordPoint(demoscene::kWing, litparts::kWingItemZone));
        }
        OpenWingZone(driver, std::wstring(L"TPO_") + litparts::kScene, litparts::kScene);
    };
    return row;
}

// The pond of back 21: the kept throw list, from the throw after the longest of its beginnings that gives the board
// as it stands (the start's board unless a test threw first).
void SolveStonePond(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    auto* pond = dynamic_cast<CLevel_e8B21_mg*>(CDemoSceneDriver::Scene(stonepond::kScene));
    ASSERT_NE(pond, nullptr) << "the factory made no pond";
    size_t from = 0;
    SStonePondBoard board;
    for (size_t k = 0; k <= stonepond::kThrows.size(); ++k)
    {
        if (board.layout == pond->GetBoard().layout)
        {
            from = k;
        }
        if (k < stonepond::kThrows.size())
        {
            board.Throw(stonepond::kThrows[k].column, stonepond::kThrows[k].row);
        }
    }
    PlayGroupAMoves(driver, stonepond::kScene, stonepond::kThrows.size() - from, onStep,
                    [&](size_t i) { stonepond::PlayThrow(driver, stonepond::kThrows[from + i]); });
}

// The flickering stars of back 22: the cycle table's clicks from the colours as they stand.
void SolveFlickerStars(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    auto* stars = dynamic_cast<CLevel_e8B22_mg*>(CDemoSceneDriver::Scene(flickerstars::kScene));
    ASSERT_NE(stars, nullptr) << "the factory made no stars";
    const std::vector<int32_t> clicks = flickerstars::ClicksToWin(stars->GetBoard());
    PlayGroupAMoves(driver, flickerstars::kScene, clicks.size(), onStep,
                    [&](size_t i) { flickerstars::PlayStar(driver, clicks[i]); });
}

// The beetle of back 23: on the left platform its program entered, then launched until the beetle waits on the right
// one; there the right program entered, then launched until the board is won.
void SolveBeetle(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    auto* board = dynamic_cast<CLevel_e8B23_mg*>(CDemoSceneDriver::Scene(beetle::kScene));
    ASSERT_NE(board, nullptr) << "the factory made no beetle";
    const size_t first = board->GetBoard().platform == SBeetleBoard::kLeft ? 0 : 2;
    PlayGroupAMoves(
        driver, beetle::kScene, 4 - first, onStep,
        [&](size_t i)
        {
            switch (first + i)
            {
                case 0:
                    beetle::EnterProgram(driver, beetle::kLeftProgram);
                    break;
                case 1:
                    beetle::PressButton(driver, CLevel_e8B23_mg::kLaunchButton);
                    ASSERT_TRUE(driver.RunUntil(
                        400,
                        [&] { return board->GetBoard().platform == SBeetleBoard::kRight && board->IsAwaitingInput(); }))
                        << "the left program did not cross";
                    break;
                case 2:
                    beetle::EnterProgram(driver, beetle::kRightProgram);
                    break;
                default:
                    beetle::PressButton(driver, CLevel_e8B23_mg::kLaunchButton);
                    ASSERT_TRUE(driver.RunUntil(400, [&] { return board->IsWon(); }))
                        << "the right program did not win";
                    break;
            }
        });
}

// The chips and rays of back 24: every chip dragged to its home angle, in an order that crowds none.
void SolveChipsRays(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    CLevel_e8B24_mg* board = chipsrays::Board();
    ASSERT_NE(board, nullptr) << "the factory made no chips and rays";
    const std::vector<int32_t> order = chipsrays::HomeOrder(*board);
    ASSERT_FALSE(order.empty()) << "no order brings the chips home";
    PlayGroupAMoves(driver, chipsrays::kScene, order.size(), onStep,
                    [&](size_t i)
                    {
                        const int32_t chip = order[i];
                        chipsrays::DragChip(driver, chip, board->GetChips()[static_cast<size_t>(chip)].m_homeAngle);
                    });
}

} // namespace

void AddWingMiniGamesA(std::vector<SWingDoor>& rows)
{
    rows.push_back(
        MiniGameDoor(L"CLevel_e8B1_mg", L"e8back_1_mg.xml", L"active_mg_e8b1mg", L"b1_mg", SolveBoltLock, 25.2f));
    rows.push_back(MiniGameDoor(L"CLevel_e8B1_mg2", L"e8back_1_mg2.xml", L"active_mg2_e8b1mg2", L"b1_mg2",
                                SolveCoinSquare, 21.0f));
    rows.push_back(ShipsDoor());
    rows.push_back(
        MiniGameDoor(L"CLevel_e8B7_mg", L"e8back_7_mg.xml", L"active_mg_e8b7mg", L"b7_mg", SolveButterflies, 10.1f));
    // The figures keep no replay id.
    rows.push_back(MiniGameDoor(L"CLevel_e8B8_mg", L"e8back_8_mg.xml", L"active_mg_e8b8mg", L"", SolveFigures, 6.0f));
    rows.push_back(MiniGameDoor(L"CLevel_e8B10_mg", L"e8back_10_mg.xml", L"active_mg_e8b10mg", L"e8b10_mg",
                                SolveRingsSwords, 4.4f));
    rows.push_back(
        MiniGameDoor(L"CLevel_e8B10_mg2", L"e8back_10_mg2.xml", L"active_mg2_e8b10mg2", L"b10_mg2", SolveKnobs, 2.95f));
    // The lit parts keep no replay id.
    rows.push_back(LitPartsDoor());
    // The pond keeps no replay id.
    rows.push_back(
        MiniGameDoor(L"CLevel_e8B21_mg", stonepond::kScene, L"active_mg_e8b21mg", L"", SolveStonePond, 21.65f));
    // The stars keep no replay id.
    rows.push_back(
        MiniGameDoor(L"CLevel_e8B22_mg", flickerstars::kScene, L"active_mg_e8b22mg", L"", SolveFlickerStars, 5.5f));
    rows.push_back(
        MiniGameDoor(L"CLevel_e8B23_mg", beetle::kScene, L"active_mg_e8b23mg", L"b23_mg", SolveBeetle, 26.2f));
    rows.push_back(
        MiniGameDoor(L"CLevel_e8B24_mg", chipsrays::kScene, L"active_mg_e8b24mg", L"b24_mg", SolveChipsRays, 6.3f));
}

} // namespace qortest
