#pragma once
// A breadth-first search over the rings, swords and crystals' boards, shared by the rules tables and the scripted
// solve: a move turns a ring one step either way, or slides a sword one step either way while it stays within its
// reach of the origin; a board is its occupancy (which crystal stands where does not count) and the swords' steps.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "minigames/RingsSwordsBoard.h"
#include "support/wing/ShortestMoves.h"

namespace ringsswords
{

struct SMove
{
    int32_t element = 0;
    // +1 forward, -1 backward.
    int32_t step = 1;
    bool operator==(const SMove&) const = default;
};

struct SState
{
    SRingsSwordsBoard board;
    // The swords' step indices from their origins.
    int32_t swordSteps[SRingsSwordsBoard::kSwords] = {0, 0};
};

inline std::string MoveName(const SMove& move)
{
    static const char* const kNames[] = {"inner ring", "middle ring", "outer ring", "left sword", "right sword"};
    return std::string(kNames[move.element]) + (move.step > 0 ? " forward" : " back");
}

inline bool Legal(const SState& state, const SMove& move)
{
    if (SRingsSwordsBoard::IsRing(move.element))
    {
        return true;
    }
    const int32_t to = state.swordSteps[move.element - SRingsSwordsBoard::kRings] + move.step;
    return to >= -SRingsSwordsBoard::kSwordReach && to <= SRingsSwordsBoard::kSwordReach;
}

inline void Apply(SState& state, const SMove& move)
{
    state.board.Shift(move.element, move.step);
    if (!SRingsSwordsBoard::IsRing(move.element))
    {
        state.swordSteps[move.element - SRingsSwordsBoard::kRings] += move.step;
    }
}

inline uint64_t Key(const SState& state)
{
    return state.board.Occupancy() | static_cast<uint64_t>(state.swordSteps[0] + 2) << 40 |
           static_cast<uint64_t>(state.swordSteps[1] + 2) << 44;
}

// The shortest move list from the state to a solved board; `found` tells whether there is one.
inline std::vector<SMove> ShortestSolution(const SState& start, bool* found = nullptr)
{
    const auto moves = [](const SState& state, const auto& reach)
    {
        for (int32_t element = 0; element < SRingsSwordsBoard::kElements; ++element)
        {
            for (int32_t step : {1, -1})
            {
                const SMove move{element, step};
                if (Legal(state, move))
                {
                    SState next = state;
                    Apply(next, move);
                    reach(move, next);
                }
            }
        }
    };
    std::optional<std::vector<SMove>> path =
        qortest::ShortestMoves<SMove>(start, Key, moves, [](const SState& state) { return state.board.IsSolved(); });
    if (found != nullptr)
    {
        *found = path.has_value();
    }
    return path.value_or(std::vector<SMove>{});
}

} // namespace ringsswords
