#pragma once
// One breadth-first search over a board's moves, which the wing's searches share: the shortest list of moves from a
// state to one the goal accepts. A state is named by a key (a number or a text its layout packs into); each state
// reached keeps the key it was reached from and the move that led to it, so the path is read back from the goal.
// States are expanded first in, first out and their moves in the order `expand` gives them, so a search finds the
// same path every time. A state is checked against the goal when it is first reached: every state one move nearer
// the start was reached before it, so the first accepted is a nearest one, and the rest of the layer before it is
// never expanded (most of the search's work).

#include <algorithm>
#include <cstddef>
#include <deque>
#include <limits>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qortest
{

// `keyOf(state)` names a state (hashable); `expand(state, reach)` calls `reach(move, next)` for every move the state
// allows; `solved(state)` is the goal. The moves from `start` to the first solved state reached (none when `start`
// is solved), or nothing when no solved state can be reached. A search too large to run whole gives up (nothing)
// once `maxStates` states have been reached: no further state is taken from the queue then.
template <class Move, class State, class KeyOf, class Expand, class Solved>
std::optional<std::vector<Move>> ShortestMoves(const State& start, KeyOf keyOf, Expand expand, Solved solved,
                                               size_t maxStates = std::numeric_limits<size_t>::max())
{
    using Key = std::decay_t<decltype(keyOf(start))>;
    struct SReached
    {
        Key from;
        Move move;
        bool root;
    };
    std::unordered_map<Key, SReached> reached;
    std::deque<std::pair<Key, State>> open;
    const auto pathTo = [&reached](const Key& goal)
    {
        std::vector<Move> moves;
        for (auto at = reached.find(goal); !at->second.root; at = reached.find(at->second.from))
        {
            moves.push_back(at->second.move);
        }
        std::reverse(moves.begin(), moves.end());
        return moves;
    };
    const Key startKey = keyOf(start);
    reached.emplace(startKey, SReached{startKey, Move{}, true});
    if (solved(start))
    {
        return std::vector<Move>{};
    }
    open.emplace_back(startKey, start);
    std::optional<Key> goal;
    while (!open.empty() && !goal && reached.size() < maxStates)
    {
        const auto [key, state] = std::move(open.front());
        open.pop_front();
        expand(state,
               [&, from = key](const Move& move, const State& next)
               {
                   if (goal)
                   {
                       return;
                   }
                   Key nextKey = keyOf(next);
                   if (!reached.emplace(nextKey, SReached{from, move, false}).second)
                   {
                       return;
                   }
                   if (solved(next))
                   {
                       goal = std::move(nextKey);
                       return;
                   }
                   open.emplace_back(std::move(nextKey), next);
               });
    }
    if (goal)
    {
        return pathTo(*goal);
    }
    return std::nullopt;
}

} // namespace qortest
