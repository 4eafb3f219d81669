#pragma once
// The lizard trap of back 24 solved as a player would: the clicks that catch the lizard, from a depth-limited beam
// search over the rules model of the board the scene shows (only clicks whose step the lizard takes without a random
// draw, so the scene's play follows the search exactly), played at the cells' centres through the pointer. Shared by
// the headless and the GL tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

#include "minigames/Level_e8B24_mg3.h"
#include "minigames/LizardTrapBoard.h"
#include "support/DemoSceneFixture.h"

namespace lizardtrap
{

inline const wchar_t* const kScene = L"e8back_24_mg3.xml";
inline const wchar_t* const kActive = L"active_mg3_e8b24mg3";

inline CLevel_e8B24_mg3* Trap()
{
    return dynamic_cast<CLevel_e8B24_mg3*>(qortest::CDemoSceneDriver::Scene(kScene));
}

// The click's outcome on a copy of the board: false when the lizard's step would need a draw among several ways.
inline bool SimulateClick(CLizardTrapBoard& board, const std::vector<SLizardCell>& goals, const SLizardCell& cell,
                          bool& caught)
{
    board.AgeAndPlace(cell);
    bool drew = false;
    const int32_t step = board.ChooseStep(goals,
                                          [&drew]
                                          {
                                              drew = true;
                                              return 0;
                                          });
    int32_t ways = 0;
    for (const int32_t direction :
         {CLizardTrapBoard::kUp, CLizardTrapBoard::kLeft, CLizardTrapBoard::kDown, CLizardTrapBoard::kRight})
    {
        const SLizardCell next = CLizardTrapBoard::Neighbour(board.LizardCell(), direction);
        ways += CLizardTrapBoard::OnBoard(next) && !board.IsOccupied(next) ? 1 : 0;
    }
    if (drew && ways > 1)
    {
        return false;
    }
    caught = step == CLizardTrapBoard::kCaught;
    if (!caught)
    {
        board.SetLizardCell(CLizardTrapBoard::Neighbour(board.LizardCell(), step));
    }
    return true;
}

// How close the lizard is to being caught: its free neighbours first, then the free cells two steps away.
inline int32_t Freedom(const CLizardTrapBoard& board)
{
    const SLizardCell at = board.LizardCell();
    int32_t near = 0;
    int32_t far = 0;
    for (int32_t dy = -2; dy <= 2; ++dy)
    {
        for (int32_t dx = -2; dx <= 2; ++dx)
        {
            const int32_t d = std::abs(dx) + std::abs(dy);
            const SLizardCell cell{at.x + dx, at.y + dy};
            if (d == 0 || d > 2 || !CLizardTrapBoard::OnBoard(cell) || board.IsOccupied(cell))
            {
                continue;
            }
            (d == 1 ? near : far) += 1;
        }
    }
    return near * 100 + far;
}

// A beam search over clicks within two cells of the lizard, keeping the boards where it is least free, to at most
// `depth` clicks; the clicks of the first catch, or empty.
inline std::vector<SLizardCell> SearchCatch(const CLizardTrapBoard& start, const std::vector<SLizardCell>& goals,
                                            int depth, size_t beam)
{
    struct SState
    {
        CLizardTrapBoard board;
        std::vector<SLizardCell> clicks;
        int32_t score = 0;
    };
    std::vector<SState> states = {{start, {}, 0}};
    for (int level = 0; level < depth && !states.empty(); ++level)
    {
        std::vector<SState> next;
        for (const SState& state : states)
        {
            const SLizardCell at = state.board.LizardCell();
            for (int32_t dy = -2; dy <= 2; ++dy)
            {
                for (int32_t dx = -2; dx <= 2; ++dx)
                {
                    const SLizardCell cell{at.x + dx, at.y + dy};
                    if (std::abs(dx) + std::abs(dy) > 2 || !CLizardTrapBoard::OnBoard(cell) ||
                        state.board.IsOccupied(cell))
                    {
                        continue;
                    }
                    SState child{state.board, state.clicks, 0};
                    bool caught = false;
                    if (!SimulateClick(child.board, goals, cell, caught))
                    {
                        continue;
                    }
                    child.clicks.push_back(cell);
                    if (caught)
                    {
                        return child.clicks;
                    }
                    child.score = Freedom(child.board);
                    next.push_back(std::move(child));
                }
            }
        }
        std::stable_sort(next.begin(), next.end(), [](const SState& a, const SState& b) { return a.score < b.score; });
        // The best of each distinct board (the lizard and the standing cones) only, so the beam stays varied.
        std::set<std::vector<int32_t>> seen;
        states.clear();
        for (SState& state : next)
        {
            std::vector<int32_t> key = {state.board.LizardCell().x, state.board.LizardCell().y};
            for (int32_t c = 0; c < CLizardTrapBoard::kCones; ++c)
            {
                const SLizardElement& cone = state.board.Cone(c);
                key.push_back(cone.turnsLeft > 0 ? cone.cell.x : -1);
                key.push_back(cone.turnsLeft > 0 ? cone.cell.y : -1);
                key.push_back(std::max(cone.turnsLeft, 0));
            }
            if (seen.insert(key).second)
            {
                states.push_back(std::move(state));
                if (states.size() >= beam)
                {
                    break;
                }
            }
        }
    }
    return {};
}

// The search's reach: clicks, and boards kept a click.
inline constexpr int kDepth = 12;
inline constexpr size_t kBeam = 200;

// A short catch the search finds on the scene's board; empty when there is none.
inline std::vector<SLizardCell> PlanCatch(const CLevel_e8B24_mg3& trap)
{
    const std::vector<SLizardCell>& goals = CLizardTrapBoard::LevelFor(trap.GetProgress().m_Filled).goalCells;
    return SearchCatch(trap.GetBoard(), goals, kDepth, kBeam);
}

// The cell's centre on the screen.
inline qortest::CDemoSceneDriver::Point CellOnScreen(qortest::CDemoSceneDriver& driver, const SLizardCell& cell)
{
    return driver.ScenePoint(kScene, CLizardTrapBoard::CellCentre(cell));
}

// The planned clicks played, each once the last turn has ended; whether the lizard was caught.
inline bool PlayCatch(qortest::CDemoSceneDriver& driver)
{
    CLevel_e8B24_mg3* trap = Trap();
    if (trap == nullptr)
    {
        ADD_FAILURE() << "no lizard trap";
        return false;
    }
    const std::vector<SLizardCell> clicks = PlanCatch(*trap);
    EXPECT_FALSE(clicks.empty()) << "no catch found";
    for (const SLizardCell& cell : clicks)
    {
        driver.RunUntil(60, [trap] { return !trap->IsBusy(); });
        EXPECT_FALSE(trap->IsBusy());
        driver.Click(CellOnScreen(driver, cell));
    }
    return trap->IsCaught();
}

} // namespace lizardtrap
