#pragma once
// A weighted best-first search over the chips on the marks (SMarkChipsBoard): from a layout, the moves (a chip's mark
// and the free mark of its row or column it slides to) that bring every chip home. The order is the moves made plus
// a weight times the chips' mark-steps from home (each misplaced chip counting at least one); the search gives up
// after a number of layouts. Used once to find the stored move list, and to check it.

#include <array>
#include <cstdint>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "minigames/MarkChipsBoard.h"

namespace markchips
{

struct SMove
{
    int32_t from;
    int32_t to;
};

using Layout = std::array<int32_t, SMarkChipsBoard::kMarks>;

// Mark-steps between every two marks along the field's links, whatever stands on them.
inline std::array<std::array<int32_t, SMarkChipsBoard::kMarks>, SMarkChipsBoard::kMarks> MarkSteps()
{
    std::array<std::array<int32_t, SMarkChipsBoard::kMarks>, SMarkChipsBoard::kMarks> steps{};
    for (int32_t a = 0; a < SMarkChipsBoard::kMarks; ++a)
    {
        steps[a].fill(-1);
        std::vector<int32_t> queue{a};
        steps[a][a] = 0;
        for (size_t q = 0; q < queue.size(); ++q)
        {
            const SMarkChipsBoard::SNeighbours n = SMarkChipsBoard::Neighbours(queue[q]);
            for (const int32_t m : {n.left, n.right, n.up, n.down})
            {
                if (m >= 0 && steps[a][m] < 0)
                {
                    steps[a][m] = steps[a][queue[q]] + 1;
                    queue.push_back(m);
                }
            }
        }
    }
    return steps;
}

// The free marks the chip on `from` can slide to (its own excluded).
inline std::vector<int32_t> Targets(const Layout& marks, int32_t from)
{
    std::vector<int32_t> targets;
    auto go = [&](int32_t SMarkChipsBoard::SNeighbours::*dir) {
        for (int32_t m = SMarkChipsBoard::Neighbours(from).*dir; m >= 0 && marks[m] < 0;
             m = SMarkChipsBoard::Neighbours(m).*dir)
        {
            targets.push_back(m);
        }
    };
    go(&SMarkChipsBoard::SNeighbours::left);
    go(&SMarkChipsBoard::SNeighbours::right);
    go(&SMarkChipsBoard::SNeighbours::up);
    go(&SMarkChipsBoard::SNeighbours::down);
    return targets;
}

// The moves from `start` to the solved layout, or empty when none was found within `maxLayouts`.
inline std::vector<SMove> Search(const Layout& start, double weight, size_t maxLayouts)
{
    static const auto steps = MarkSteps();
    auto estimate = [&](const Layout& marks) {
        int32_t h = 0;
        for (int32_t k = 0; k < SMarkChipsBoard::kMarks; ++k)
        {
            if (marks[k] >= 0 && marks[k] != k)
            {
                h += steps[k][marks[k]] + 1;
            }
        }
        return h;
    };
    auto key = [](const Layout& marks) { return std::string(marks.begin(), marks.end()); };
    struct SNode
    {
        Layout marks;
        int32_t moves;
        std::string parent;
        SMove move;
    };
    std::unordered_map<std::string, SNode> seen;
    using Entry = std::pair<double, std::string>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    seen.emplace(key(start), SNode{start, 0, {}, {-1, -1}});
    open.emplace(weight * estimate(start), key(start));
    while (!open.empty() && seen.size() < maxLayouts)
    {
        const std::string k = open.top().second;
        open.pop();
        const SNode node = seen.at(k);
        if (estimate(node.marks) == 0)
        {
            std::vector<SMove> path;
            for (std::string at = k; !seen.at(at).parent.empty(); at = seen.at(at).parent)
            {
                path.insert(path.begin(), seen.at(at).move);
            }
            return path;
        }
        for (int32_t from = 0; from < SMarkChipsBoard::kMarks; ++from)
        {
            if (node.marks[from] < 0)
            {
                continue;
            }
            for (const int32_t to : Targets(node.marks, from))
            {
                Layout next = node.marks;
                std::swap(next[from], next[to]);
                const std::string nk = key(next);
                const auto it = seen.find(nk);
                if (it != seen.end() && it->second.moves <= node.moves + 1)
                {
                    continue;
                }
                seen.insert_or_assign(nk, SNode{next, node.moves + 1, k, {from, to}});
                open.emplace(node.moves + 1 + weight * estimate(next), nk);
            }
        }
    }
    return {};
}

} // namespace markchips
