// The wing's rows of one group of mini-games (support/WingDoors.h).

#include "support/wing/BoltLockMoves.h"
#include "support/wing/WingDoorGroups.h"

namespace qortest
{
namespace
{

// The bolt lock of back 1: the search's shortest path, move by move.
void SolveBoltLock(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    const std::vector<boltlock::SMove> path = boltlock::ShortestSolution(SBoltLockBoard());
    for (size_t i = 0; i < path.size(); ++i)
    {
        boltlock::PlayMove(driver, path[i]);
        if (onStep)
        {
            onStep(i);
        }
        if (::testing::Test::HasFatalFailure() || driver.Shown() != boltlock::kScene)
        {
            return;
        }
    }
}

} // namespace

void AddWingMiniGamesA(std::vector<SWingDoor>& rows)
{
    rows.push_back(MiniGameDoor(L"CLevel_e8B1_mg", L"e8back_1_mg.xml", L"active_mg_e8b1mg", L"b1_mg", SolveBoltLock,
                                25.2f));
}

} // namespace qortest
