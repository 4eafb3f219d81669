// The turning pebble board's rules.
#include "minigames/PebbleBoard.h"

#include <algorithm>
#include <cstddef>
#include <utility>

const std::array<std::array<SPebbleBoard::Slot, SPebbleBoard::kSlots>, 2> SPebbleBoard::kChannels = {{
    {{{0, -33.0f, -129.0f},
      {0, -33.0f, -197.0f},
      {0, -101.0f, -197.0f},
      {0, -169.0f, -197.0f},
      {3, -237.0f, -197.0f},
      {2, -305.0f, -197.0f},
      {1, -373.0f, -197.0f}}},
    {{{0, 35.0f, -129.0f},
      {0, 35.0f, -197.0f},
      {0, 103.0f, -197.0f},
      {0, 171.0f, -197.0f},
      {4, 239.0f, -197.0f},
      {5, 307.0f, -197.0f},
      {6, 375.0f, -197.0f}}},
}};

void SPebbleBoard::Reset()
{
    cells = kStartCells;
    orientation = 0;
    FreeChannel(kLeftChannel);
    FreeChannel(kRightChannel);
}

int32_t SPebbleBoard::CellIndex(int32_t o, int32_t a, int32_t b)
{
    switch (o)
    {
        case 1:
            return 30 - 6 * a + b;
        case 2:
            return 35 - a - 6 * b;
        case 3:
            return 5 - b + 6 * a;
        default:
            return 6 * b + a;
    }
}

void SPebbleBoard::Turn(int32_t direction)
{
    if (direction == kTurnLeft)
    {
        orientation = orientation == 3 ? 0 : orientation + 1;
    }
    else if (direction == kTurnRight)
    {
        orientation = orientation == 0 ? 3 : orientation - 1;
    }
}

std::vector<SPebbleBoard::Move> SPebbleBoard::Fall()
{
    std::vector<Move> moves;
    for (int32_t b = kSide - 1; b >= 0; --b)
    {
        for (int32_t a = kSide - 1; a >= 0; --a)
        {
            const int32_t from = CellIndex(orientation, a, b);
            const int32_t pebble = cells[static_cast<std::size_t>(from)];
            if (pebble <= 0)
            {
                continue;
            }
            int32_t t = b;
            while (t + 1 < kSide && ViewCell(a, t + 1) == kEmpty)
            {
                ++t;
            }
            Move move;
            move.pebble = pebble;
            move.column = a;
            move.fromRow = b;
            move.toRow = t;
            int32_t at = from;
            if (t != b)
            {
                at = CellIndex(orientation, a, t);
                cells[static_cast<std::size_t>(from)] = kEmpty;
                cells[static_cast<std::size_t>(at)] = pebble;
            }
            if (t == kSide - 1 && (a == kLeftExitColumn || a == kRightExitColumn))
            {
                const int32_t channel = a == kLeftExitColumn ? kLeftChannel : kRightChannel;
                move.slots = EnterChannel(channel, pebble);
                if (!move.slots.empty())
                {
                    move.channel = channel;
                    cells[static_cast<std::size_t>(at)] = kEmpty;
                }
            }
            if (move.Fell() || move.channel >= 0)
            {
                moves.push_back(std::move(move));
            }
        }
    }
    return moves;
}

std::vector<int32_t> SPebbleBoard::EnterChannel(int32_t channel, int32_t pebble)
{
    std::vector<int32_t> walked;
    auto& held = channels[static_cast<std::size_t>(channel)];
    const auto& slots = kChannels[static_cast<std::size_t>(channel)];
    for (int32_t i = 0; i < kSlots; ++i)
    {
        if (held[static_cast<std::size_t>(i)] != 0)
        {
            break;
        }
        walked.push_back(i);
        if (slots[static_cast<std::size_t>(i)].colour == pebble)
        {
            break;
        }
    }
    if (!walked.empty())
    {
        held[static_cast<std::size_t>(walked.back())] = pebble;
    }
    return walked;
}

std::vector<SPebbleBoard::Move> SPebbleBoard::RouteAll()
{
    std::vector<Move> walks;
    const std::array<std::array<int32_t, 3>, 2> order = {{{1, 2, 3}, {6, 5, 4}}};
    for (const int32_t channel : {kLeftChannel, kRightChannel})
    {
        FreeChannel(channel);
        for (const int32_t pebble : order[static_cast<std::size_t>(channel)])
        {
            Move walk;
            walk.pebble = pebble;
            walk.channel = channel;
            walk.slots = EnterChannel(channel, pebble);
            walks.push_back(std::move(walk));
        }
    }
    return walks;
}

bool SPebbleBoard::ChannelComplete(int32_t channel) const
{
    const auto& held = channels[static_cast<std::size_t>(channel)];
    const auto& slots = kChannels[static_cast<std::size_t>(channel)];
    for (int32_t i = 0; i < kSlots; ++i)
    {
        if (held[static_cast<std::size_t>(i)] != slots[static_cast<std::size_t>(i)].colour)
        {
            return false;
        }
    }
    return true;
}

bool SPebbleBoard::OnBoard(int32_t pebble) const
{
    return std::find(cells.begin(), cells.end(), pebble) != cells.end();
}
