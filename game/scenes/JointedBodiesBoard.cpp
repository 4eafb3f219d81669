// The jointed bodies' grid: placing, head moves, the win and the turn rules.
#include "scenes/JointedBodiesBoard.h"

#include <cmath>

const SJointedBodiesBoard::Bodies& SJointedBodiesBoard::StartCells()
{
    static const Bodies cells = {{{3, 15, 16, 17}, {46, 34, 22, 10, 9, 21}, {5, 6, 7, 19, 31, 32}, {70, 58, 59, 47, 35}}};
    return cells;
}

const SJointedBodiesBoard::Bodies& SJointedBodiesBoard::SolutionCells()
{
    static const Bodies cells = {
        {{51, 39, 40, 52}, {26, 14, 15, 16, 17, 29}, {53, 54, 42, 30, 31, 32}, {56, 57, 45, 46, 58}}};
    return cells;
}

const std::array<std::vector<float>, SJointedBodiesBoard::kBodies>& SJointedBodiesBoard::StartAnglesDegrees()
{
    static const std::array<std::vector<float>, kBodies> angles = {
        {{270, 0, 90, 90}, {90, 0, 0, 90, 90, 0}, {0, 90, 0, 0, 180, 90}, {270, 180, 90, 180, 180}}};
    return angles;
}

void SJointedBodiesBoard::Reset()
{
    kind = kLayout;
    Place(StartCells());
}

void SJointedBodiesBoard::ShowSolution()
{
    Place(SolutionCells());
    kind.fill(kMarked);
    occupant.fill(0);
}

void SJointedBodiesBoard::Place(const Bodies& cells)
{
    occupant.fill(-1);
    for (int32_t c = 0; c < kCells; ++c)
    {
        free[static_cast<size_t>(c)] = kind[static_cast<size_t>(c)] != kBlock;
    }
    bodies = cells;
    for (int32_t b = 0; b < kBodies; ++b)
    {
        for (const int32_t cell : bodies[static_cast<size_t>(b)])
        {
            occupant[static_cast<size_t>(cell)] = b;
            free[static_cast<size_t>(cell)] = false;
        }
    }
}

int32_t SJointedBodiesBoard::Neighbour(int32_t cell, int32_t direction)
{
    if (cell < 0 || cell >= kCells)
    {
        return -1;
    }
    switch (direction)
    {
    case 0:
        return cell % kColumns == 0 ? -1 : cell - 1;
    case 1:
        return cell < kColumns ? -1 : cell - kColumns;
    case 2:
        return cell % kColumns == kColumns - 1 ? -1 : cell + 1;
    case 3:
        return cell >= kCells - kColumns ? -1 : cell + kColumns;
    default:
        return -1;
    }
}

bool SJointedBodiesBoard::IsHead(int32_t body, int32_t segment) const
{
    if (body < 0 || body >= kBodies)
    {
        return false;
    }
    const auto count = static_cast<int32_t>(bodies[static_cast<size_t>(body)].size());
    return count > 0 && (segment == 0 || segment == count - 1);
}

int32_t SJointedBodiesBoard::HeadTarget(int32_t body, int32_t head, int32_t direction) const
{
    if (!IsHead(body, head))
    {
        return -1;
    }
    const int32_t target = Neighbour(bodies[static_cast<size_t>(body)][static_cast<size_t>(head)], direction);
    return target != -1 && free[static_cast<size_t>(target)] ? target : -1;
}

bool SJointedBodiesBoard::MoveHead(int32_t body, int32_t head, int32_t direction)
{
    const int32_t target = HeadTarget(body, head, direction);
    if (target == -1)
    {
        return false;
    }
    std::vector<int32_t>& cells = bodies[static_cast<size_t>(body)];
    const auto count = static_cast<int32_t>(cells.size());
    const int32_t farEnd = head == 0 ? count - 1 : 0;
    const int32_t freed = cells[static_cast<size_t>(farEnd)];
    if (head == 0)
    {
        for (int32_t s = count - 1; s > 0; --s)
        {
            cells[static_cast<size_t>(s)] = cells[static_cast<size_t>(s - 1)];
        }
    }
    else
    {
        for (int32_t s = 0; s < count - 1; ++s)
        {
            cells[static_cast<size_t>(s)] = cells[static_cast<size_t>(s + 1)];
        }
    }
    cells[static_cast<size_t>(head)] = target;
    free[static_cast<size_t>(freed)] = true;
    occupant[static_cast<size_t>(freed)] = -1;
    free[static_cast<size_t>(target)] = false;
    occupant[static_cast<size_t>(target)] = body;
    return true;
}

bool SJointedBodiesBoard::AllMarkedCovered() const
{
    for (int32_t c = 0; c < kCells; ++c)
    {
        if (kind[static_cast<size_t>(c)] == kMarked && occupant[static_cast<size_t>(c)] == -1)
        {
            return false;
        }
    }
    return true;
}

float SJointedBodiesBoard::TargetAngle(float current, int32_t direction)
{
    if (direction == 0 || direction == 2)
    {
        if (current == Degrees(90.0f) || current == Degrees(270.0f))
        {
            return current;
        }
        return direction == 0 ? Degrees(270.0f) : Degrees(90.0f);
    }
    if (current == Degrees(0.0f) || current == Degrees(180.0f))
    {
        return current;
    }
    return direction == 1 ? Degrees(180.0f) : Degrees(0.0f);
}

float SJointedBodiesBoard::FarEndAngle(float neighbourTarget)
{
    const float turned = neighbourTarget + Degrees(180.0f);
    return turned >= Degrees(360.0f) ? turned - Degrees(360.0f) : turned;
}

float SJointedBodiesBoard::TurnLeft(float target, float angle)
{
    const float pi = 3.14159265f;
    const float delta = target - angle;
    const float once = delta - std::trunc(delta / 6.2831855f) * pi * 2.0f;
    return once - std::trunc(once / pi) * pi * 2.0f;
}
