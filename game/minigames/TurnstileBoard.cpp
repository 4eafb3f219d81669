// The gold chip and the turnstiles of back 25: the start, the drag's direction, the crossed arm, the turn test and
// the move's effect.
#include "minigames/TurnstileBoard.h"

#include <cmath>

void STurnstileBoard::Reset()
{
    cells = kStartCells;
    for (int32_t t = 0; t < kTurnstiles; ++t)
    {
        arms[t] = KindArms(kKinds[t]);
    }
}

STurnstileBoard::Arms STurnstileBoard::KindArms(int32_t kind)
{
    return kind == 2 ? Arms{true, false, false, true} : Arms{true, false, false, false};
}

int32_t STurnstileBoard::DragDirection(float dx, float dz)
{
    if (dx * dx + dz * dz <= kDragThreshold * kDragThreshold)
    {
        return -1;
    }
    if (std::fabs(dx) > std::fabs(dz))
    {
        return dx > 0.0f ? kRight : kLeft;
    }
    return dz > 0.0f ? kUp : kDown;
}

int32_t STurnstileBoard::Target(int32_t cell, int32_t direction)
{
    if (cell < 0 || cell >= kCells)
    {
        return -1;
    }
    const int32_t column = cell % kColumns;
    int32_t target = -1;
    switch (direction)
    {
        case kUp:
            target = cell - kColumns;
            break;
        case kRight:
            target = column < kColumns - 1 ? cell + 1 : -1;
            break;
        case kDown:
            target = cell + kColumns;
            break;
        case kLeft:
            target = column > 0 ? cell - 1 : -1;
            break;
        default:
            break;
    }
    return target >= 0 && target < kCells ? target : -1;
}

int32_t STurnstileBoard::Neighbour(int32_t turnstile, int32_t direction)
{
    const int32_t row = turnstile / kTurnColumns;
    const int32_t column = turnstile % kTurnColumns;
    switch (direction)
    {
        case kUp:
            return row > 0 ? turnstile - kTurnColumns : -1;
        case kRight:
            return column < kTurnColumns - 1 ? turnstile + 1 : -1;
        case kDown:
            return row < kTurnRows - 1 ? turnstile + kTurnColumns : -1;
        case kLeft:
            return column > 0 ? turnstile - 1 : -1;
        default:
            return -1;
    }
}

std::array<int32_t, 4> STurnstileBoard::TurnstileCells(int32_t turnstile)
{
    const int32_t topLeft = (turnstile / kTurnColumns) * kColumns + turnstile % kTurnColumns;
    return {topLeft, topLeft + 1, topLeft + kColumns + 1, topLeft + kColumns};
}

bool STurnstileBoard::CrossedArm(int32_t direction, int32_t quadrant, int32_t& arm, int32_t& turn)
{
    struct SCrossing
    {
        int32_t direction;
        int32_t quadrant;
        int32_t arm;
        int32_t turn;
    };
    static constexpr SCrossing kCrossings[] = {
        {kDown, 3, kLeft, -1}, {kDown, 2, kRight, +1}, {kUp, 0, kLeft, +1},  {kUp, 1, kRight, -1},
        {kLeft, 3, kDown, +1}, {kLeft, 0, kUp, -1},    {kRight, 1, kUp, +1}, {kRight, 2, kDown, -1},
    };
    for (const SCrossing& c : kCrossings)
    {
        if (c.direction == direction && c.quadrant == quadrant)
        {
            arm = c.arm;
            turn = c.turn;
            return true;
        }
    }
    return false;
}

STurnstileBoard::Arms STurnstileBoard::Rotated(const Arms& arms, int32_t turn)
{
    Arms rotated{};
    for (int32_t i = 0; i < 4; ++i)
    {
        rotated[i] = arms[Mod4(i - turn)];
    }
    return rotated;
}

int32_t STurnstileBoard::CellOf(int32_t chip) const
{
    for (int32_t cell = 0; cell < kCells; ++cell)
    {
        if (cells[cell] == chip)
        {
            return cell;
        }
    }
    return -1;
}

STurnstileBoard::SMove STurnstileBoard::Decide(int32_t from, int32_t direction) const
{
    SMove move;
    move.from = from;
    move.direction = direction;
    move.target = Target(from, direction);
    if (move.target < 0 || cells[from] < 0)
    {
        return move;
    }
    bool blocked = false;
    for (int32_t t = 0; t < kTurnstiles && !blocked; ++t)
    {
        const std::array<int32_t, 4> quadrants = TurnstileCells(t);
        int32_t e = -1;
        for (int32_t q = 0; q < 4; ++q)
        {
            if (quadrants[q] != from && quadrants[q] == move.target)
            {
                e = q;
            }
        }
        int32_t arm = -1;
        int32_t turn = 0;
        if (e < 0 || !CrossedArm(direction, e, arm, turn) || !arms[t][arm])
        {
            continue;
        }
        move.turnstile = t;
        move.turn = turn;
        for (int32_t k = 0; k < 4; ++k)
        {
            if (!arms[t][k])
            {
                continue;
            }
            // The arm would land on the edge in direction k + turn, which the neighbour there holds with its arm
            // pointing back. The modulo stays in 0..3 for k = 0 and a turn back as well.
            const int32_t neighbour = Neighbour(t, Mod4(k + turn));
            if (neighbour >= 0 && arms[neighbour][Mod4(k - turn)])
            {
                blocked = true;
                move.bumpDegrees = -kArmBumpDegrees * static_cast<float>(turn);
                move.bumpUnits = kArmBumpUnits;
            }
            const int32_t swept = quadrants[Mod4(turn > 0 ? k + 1 : k)];
            if (cells[swept] >= 0 && swept != from)
            {
                blocked = true;
                move.bumpDegrees = -kChipBumpDegrees * static_cast<float>(turn);
                move.bumpUnits = kChipBumpUnits;
                break;
            }
        }
    }
    if (blocked)
    {
        move.kind = EMove::Blocked;
        return move;
    }
    move.kind = move.turnstile < 0 && cells[move.target] >= 0 ? EMove::Occupied : EMove::Moves;
    return move;
}

void STurnstileBoard::Apply(const SMove& move)
{
    if (move.kind != EMove::Moves)
    {
        return;
    }
    cells[move.target] = cells[move.from];
    cells[move.from] = -1;
    if (move.turnstile >= 0)
    {
        arms[move.turnstile] = Rotated(arms[move.turnstile], move.turn);
    }
}
