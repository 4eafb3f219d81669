// The light path's rules: the link and sword tables, moves, used links, swords and the stuck and solved tests.
#include "minigames/LightPathBoard.h"

#include <algorithm>

namespace
{
std::array<std::array<int32_t, 2>, SLightPathBoard::kLinks> LightPathLinkTable()
{
    std::array<std::array<int32_t, 2>, SLightPathBoard::kLinks> links{};
    size_t n = 0;
    for (int32_t cell = 0; cell < SLightPathBoard::kCells; ++cell)
    {
        const int32_t col = cell % SLightPathBoard::kCols;
        const int32_t row = cell / SLightPathBoard::kCols;
        const bool right = col + 1 < SLightPathBoard::kCols;
        const bool down = row + 1 < SLightPathBoard::kRows;
        if (right)
        {
            links[n++] = {cell, cell + 1};
        }
        if (down)
        {
            links[n++] = {cell, cell + SLightPathBoard::kCols};
        }
        if (right && down)
        {
            links[n++] = {cell, cell + SLightPathBoard::kCols + 1};
        }
    }
    return links;
}
} // namespace

const std::array<std::array<int32_t, 2>, SLightPathBoard::kLinks> SLightPathBoard::kLinkCells = LightPathLinkTable();

const std::array<std::vector<int32_t>, SLightPathBoard::kSwords> SLightPathBoard::kSwordLinks = {{
    {0, 4},
    {1, 13, 17},
    {3, 5, 16, 18},
    {6, 10, 22},
    {8, 19, 21, 28},
    {24, 25},
}};

void SLightPathBoard::Reset()
{
    usable.fill(true);
    visited.fill(false);
    available.fill(false);
    current = 0;
    prev = 0;
    visited[0] = true;
    UpdateAvailable();
}

int32_t SLightPathBoard::LinkBetween(int32_t a, int32_t b)
{
    int32_t found = -1;
    for (int32_t link = 0; link < kLinks; ++link)
    {
        const auto& cells = kLinkCells[static_cast<size_t>(link)];
        if ((cells[0] == a && cells[1] == b) || (cells[0] == b && cells[1] == a))
        {
            found = link;
        }
    }
    return found;
}

int32_t SLightPathBoard::SwordOf(int32_t link)
{
    if (link < 0 || link >= kLinks)
    {
        return -1;
    }
    const auto& cells = kLinkCells[static_cast<size_t>(link)];
    int32_t found = -1;
    for (int32_t sword = 0; sword < kSwords; ++sword)
    {
        for (const int32_t blocked : kSwordLinks[static_cast<size_t>(sword)])
        {
            const auto& other = kLinkCells[static_cast<size_t>(blocked)];
            if ((other[0] == cells[0] && other[1] == cells[1]) || (other[0] == cells[1] && other[1] == cells[0]))
            {
                found = sword;
            }
        }
    }
    return found;
}

bool SLightPathBoard::MoveTo(int32_t cell)
{
    if (cell < 0 || cell >= kCells || !available[static_cast<size_t>(cell)])
    {
        return false;
    }
    prev = current;
    current = cell;
    visited[static_cast<size_t>(cell)] = true;
    return true;
}

int32_t SLightPathBoard::UseLink(int32_t link)
{
    if (link < 0 || link >= kLinks)
    {
        return -1;
    }
    usable[static_cast<size_t>(link)] = false;
    return SwordOf(link);
}

void SLightPathBoard::BlockSword(int32_t sword)
{
    if (sword < 0 || sword >= kSwords)
    {
        return;
    }
    for (const int32_t link : kSwordLinks[static_cast<size_t>(sword)])
    {
        usable[static_cast<size_t>(link)] = false;
    }
}

bool SLightPathBoard::UpdateAvailable()
{
    available.fill(false);
    bool any = false;
    for (int32_t link = 0; link < kLinks; ++link)
    {
        if (!usable[static_cast<size_t>(link)])
        {
            continue;
        }
        const auto& cells = kLinkCells[static_cast<size_t>(link)];
        if (cells[0] == current || cells[1] == current)
        {
            available[static_cast<size_t>(cells[0] == current ? cells[1] : cells[0])] = true;
            any = true;
        }
    }
    return any;
}

bool SLightPathBoard::AllVisited() const
{
    return std::all_of(visited.begin(), visited.end(), [](bool v) { return v; });
}

bool SLightPathBoard::Play(int32_t cell, int32_t& sword)
{
    sword = -1;
    if (!MoveTo(cell))
    {
        return false;
    }
    sword = UseLink(LinkBetween(prev, current));
    BlockSword(sword);
    UpdateAvailable();
    return true;
}
