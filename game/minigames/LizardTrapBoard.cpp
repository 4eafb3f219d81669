// The lizard trap's rules: the level tables, pointer to cell, the cones' cycle, the path search and the step.
#include "minigames/LizardTrapBoard.h"

#include <cstdlib>
#include <memory>

#include "core/Random.h"

namespace
{
int32_t LizardDrawIndex(const std::function<int32_t()>& draw, size_t count)
{
    const int32_t value = draw ? draw() : qorcore::Rand();
    return static_cast<int32_t>(static_cast<size_t>(value % qorcore::kRandMax) % count);
}

int32_t LizardEstimate(const SLizardCell& at, const SLizardCell& to)
{
    return 10 * (std::abs(to.x - at.x) + std::abs(to.y - at.y));
}
} // namespace

bool SLizardElement::IsAt(const SLizardCell& at) const
{
    switch (type)
    {
        case kCone:
            return turnsLeft > 0 && at == cell;
        case kLargeBlock:
            return (at.x == cell.x || at.x == cell.x + 1) && (at.y == cell.y || at.y == cell.y + 1);
        default:
            return at == cell;
    }
}

const SLizardLevel& CLizardTrapBoard::LevelFor(int32_t feathers)
{
    static const std::array<SLizardLevel, kLevels> levels = {{
        {{{0, 1}, {8, 0}, {4, 4}},
         {{2, 0}, {11, 4}},
         {{2, 2}, {4, 3}, {5, 0}, {7, 1}, {8, 2}, {9, 5}},
         {{3, 1}, {2, 3}, {7, 4}, {12, 2}, {9, 4}}},
        {{{5, 0}, {10, 4}},
         {{0, 1}, {3, 3}, {11, 0}},
         {{1, 2}, {4, 3}, {5, 2}, {7, 1}, {7, 4}, {11, 2}},
         {{1, 3}, {3, 1}, {5, 4}, {8, 3}, {10, 2}}},
        {{{3, 0}, {8, 2}, {8, 4}},
         {{2, 0}, {0, 4}, {7, 5}},
         {{1, 2}, {3, 2}, {4, 2}, {5, 1}, {7, 4}, {10, 2}},
         {{1, 3}, {3, 4}, {5, 3}, {6, 1}, {12, 2}}},
    }};
    return levels[static_cast<size_t>(feathers == 0 ? 0 : feathers == 1 ? 1 : 2)];
}

const std::array<SLizardCell, 8>& CLizardTrapBoard::WallCells()
{
    static const std::array<SLizardCell, 8> walls = {
        {{0, 0}, {1, 0}, {12, 0}, {13, 0}, {0, 5}, {1, 5}, {12, 5}, {13, 5}}};
    return walls;
}

qorgame::Vec3f CLizardTrapBoard::CellCentre(const SLizardCell& cell)
{
    return qorgame::Vec3f(kOriginX + kCellSize * static_cast<float>(cell.x), 0.0f,
                          kOriginZ - kCellSize * static_cast<float>(cell.y));
}

SLizardCell CLizardTrapBoard::PointerCell(float x, float z)
{
    const float left = kOriginX - kCellSize * 0.5f;
    const float top = kOriginZ + kCellSize * 0.5f;
    const float right = left + kCellSize * kColumns;
    const float bottom = top - kCellSize * kRows;
    if (!(x > left && x < right && z > bottom && z < top))
    {
        return {-1, -1};
    }
    SLizardCell cell{-1, -1};
    for (int32_t c = 0; c < kColumns; ++c)
    {
        if (left + kCellSize * static_cast<float>(c + 1) > x)
        {
            cell.x = c;
            break;
        }
    }
    for (int32_t r = 0; r < kRows; ++r)
    {
        if (z > top - kCellSize * static_cast<float>(r + 1))
        {
            cell.y = r;
            break;
        }
    }
    return cell.x < 0 || cell.y < 0 ? SLizardCell{-1, -1} : cell;
}

bool CLizardTrapBoard::OnBoard(const SLizardCell& cell)
{
    return cell.x >= 0 && cell.x < kColumns && cell.y >= 0 && cell.y < kRows;
}

SLizardCell CLizardTrapBoard::Neighbour(const SLizardCell& cell, int32_t direction)
{
    switch (direction)
    {
        case kUp:
            return {cell.x, cell.y - 1};
        case kLeft:
            return {cell.x - 1, cell.y};
        case kDown:
            return {cell.x, cell.y + 1};
        case kRight:
            return {cell.x + 1, cell.y};
        default:
            return cell;
    }
}

void CLizardTrapBoard::Build(const SLizardLevel& level)
{
    m_elements.clear();
    m_cones.clear();
    for (const SLizardCell& cell : level.largeBlocks)
    {
        m_elements.push_back({cell, SLizardElement::kLargeBlock, -1});
    }
    for (const SLizardCell& cell : level.smallBlocks)
    {
        m_elements.push_back({cell, SLizardElement::kBlock, -1});
    }
    for (const SLizardCell& cell : WallCells())
    {
        m_elements.push_back({cell, SLizardElement::kWall, -1});
    }
    for (int32_t i = 0; i < kCones; ++i)
    {
        m_cones.push_back(static_cast<int32_t>(m_elements.size()));
        m_elements.push_back({{0, 0}, SLizardElement::kCone, -1});
    }
    m_lizard = static_cast<int32_t>(m_elements.size());
    m_elements.push_back({{0, 0}, SLizardElement::kLizard, -1});
}

void CLizardTrapBoard::PlaceLizard(const SLizardLevel& level, const std::function<int32_t()>& draw)
{
    std::vector<SLizardCell> free;
    for (const SLizardCell& cell : level.startCells)
    {
        if (!IsOccupied(cell))
        {
            free.push_back(cell);
        }
    }
    if (!free.empty())
    {
        SetLizardCell(free[static_cast<size_t>(LizardDrawIndex(draw, free.size()))]);
    }
}

bool CLizardTrapBoard::IsOccupied(const SLizardCell& cell) const
{
    for (const SLizardElement& element : m_elements)
    {
        if (element.IsAt(cell))
        {
            return true;
        }
    }
    return false;
}

bool CLizardTrapBoard::IsActiveTrapAt(const SLizardCell& cell) const
{
    for (const SLizardElement& element : m_elements)
    {
        if (element.type == SLizardElement::kCone && element.IsAt(cell))
        {
            return true;
        }
    }
    return false;
}

CLizardTrapBoard::SAgeing CLizardTrapBoard::AgeAndPlace(const SLizardCell& cell)
{
    SAgeing ageing;
    for (int32_t i = 0; i < static_cast<int32_t>(m_cones.size()); ++i)
    {
        SLizardElement& cone = Cone(i);
        --cone.turnsLeft;
        if (cone.turnsLeft >= 0)
        {
            ageing.changed.push_back(i);
        }
        else
        {
            ageing.placed = i;
        }
    }
    if (ageing.placed >= 0)
    {
        SLizardElement& cone = Cone(ageing.placed);
        cone.turnsLeft = kConeTurns;
        cone.cell = cell;
    }
    return ageing;
}

std::vector<SLizardCell> CLizardTrapBoard::FindPath(const SLizardCell& from, const SLizardCell& to) const
{
    struct SNode
    {
        int32_t cost = 0;
        SLizardCell cell;
        const SNode* parent = nullptr;
    };
    // Every node lives until the search returns; the lists hold pointers into this store.
    std::vector<std::unique_ptr<SNode>> store;
    std::vector<const SNode*> open;
    std::vector<const SNode*> closed;
    store.push_back(std::make_unique<SNode>(SNode{10, from, nullptr}));
    open.push_back(store.back().get());
    auto has = [](const std::vector<const SNode*>& list, const SLizardCell& cell)
    {
        for (const SNode* node : list)
        {
            if (node->cell == cell)
            {
                return true;
            }
        }
        return false;
    };
    while (!open.empty())
    {
        // A stable insertion sort by f keeps nodes of equal f in the order they were added.
        for (size_t i = 1; i < open.size(); ++i)
        {
            const SNode* node = open[i];
            const int32_t f = node->cost + LizardEstimate(node->cell, to);
            size_t j = i;
            while (j > 0 && open[j - 1]->cost + LizardEstimate(open[j - 1]->cell, to) > f)
            {
                open[j] = open[j - 1];
                --j;
            }
            open[j] = node;
        }
        const SNode* current = open.front();
        open.erase(open.begin());
        closed.push_back(current);
        if (LizardEstimate(current->cell, to) == 0)
        {
            std::vector<SLizardCell> path;
            for (const SNode* node = current; node != nullptr; node = node->parent)
            {
                path.push_back(node->cell);
            }
            return path;
        }
        for (const int32_t direction : {kLeft, kRight, kUp, kDown})
        {
            const SLizardCell next = Neighbour(current->cell, direction);
            if (!OnBoard(next) || IsOccupied(next) || has(open, next) || has(closed, next))
            {
                continue;
            }
            store.push_back(std::make_unique<SNode>(SNode{current->cost + 10, next, current}));
            open.push_back(store.back().get());
        }
    }
    return {};
}

int32_t CLizardTrapBoard::ChooseStep(const std::vector<SLizardCell>& goals, const std::function<int32_t()>& draw) const
{
    const SLizardCell at = LizardCell();
    auto distance = [&at](const SLizardCell& g) { return (g.x - at.x) * (g.x - at.x) + (g.y - at.y) * (g.y - at.y); };
    std::vector<SLizardCell> ordered = goals;
    for (size_t i = 1; i < ordered.size(); ++i)
    {
        const SLizardCell goal = ordered[i];
        size_t j = i;
        while (j > 0 && distance(ordered[j - 1]) > distance(goal))
        {
            ordered[j] = ordered[j - 1];
            --j;
        }
        ordered[j] = goal;
    }
    static constexpr int32_t kGuard[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {-1, 1}};
    for (const SLizardCell& goal : ordered)
    {
        if (goal == at || IsActiveTrapAt(goal))
        {
            continue;
        }
        bool guarded = false;
        for (const auto& d : kGuard)
        {
            guarded = guarded || IsActiveTrapAt({goal.x + d[0], goal.y + d[1]});
        }
        if (guarded)
        {
            continue;
        }
        const std::vector<SLizardCell> path = FindPath(at, goal);
        if (path.size() < 2)
        {
            continue;
        }
        const SLizardCell next = path[path.size() - 2];
        for (const int32_t direction : {kLeft, kRight, kUp, kDown})
        {
            if (Neighbour(at, direction) == next)
            {
                return direction;
            }
        }
    }
    std::vector<int32_t> free;
    for (const int32_t direction : {kRight, kLeft, kDown, kUp})
    {
        const SLizardCell next = Neighbour(at, direction);
        if (OnBoard(next) && !IsOccupied(next))
        {
            free.push_back(direction);
        }
    }
    if (free.empty())
    {
        return kCaught;
    }
    return free[static_cast<size_t>(LizardDrawIndex(draw, free.size()))];
}

SLizardCell CLizardTrapBoard::LizardCell() const
{
    return m_lizard >= 0 ? m_elements[static_cast<size_t>(m_lizard)].cell : SLizardCell{0, 0};
}

void CLizardTrapBoard::SetLizardCell(const SLizardCell& cell)
{
    if (m_lizard >= 0)
    {
        m_elements[static_cast<size_t>(m_lizard)].cell = cell;
    }
}
