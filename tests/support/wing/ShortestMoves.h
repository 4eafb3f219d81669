#pragma once
// One breadth-first search over a board's moves, which the wing's searches share: the shortest list of moves from a
// state to one the goal accepts. A state is named by a key (a number or a text its layout packs into); each state
// reached keeps the key it was reached from and the move that led to it, so the path is read back from the goal.
// States are expanded first in, first out and their moves in the order `expand` gives them, so a search finds the
// same path every time.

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
    const Key startKey = keyOf(start);
    reached.emplace(startKey, SReached{startKey, Move{}, true});
    open.emplace_back(startKey, start);
    while (!open.empty() && reached.size() < maxStates)
    {
        const auto [key, state] = std::move(open.front());
        open.pop_front();
        if (solved(state))
        {
            std::vector<Move> moves;
            for (auto at = reached.find(key); !at->second.root; at = reached.find(at->second.from))
            {
                moves.push_back(at->second.move);
            }
            std::reverse(moves.begin(), moves.end());
            return moves;
        }
        expand(state,
               [&, from = key](const Move& move, const State& next)
               {
                   Key nextKey = keyOf(next);
                   if (reached.emplace(nextKey, SReached{from, move, false}).second)
                   {
                       open.emplace_back(std::move(nextKey), next);
                   }
               });
    }
    return std::nullopt;
}

} // namespace qortest
