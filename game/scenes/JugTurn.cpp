// The jug's turning rules.
#include "scenes/JugTurn.h"

#include <cmath>

qorgame::Vec3f SJugTurn::TurnUp(const qorgame::Vec3f& up, float angle)
{
    if (angle == 0.0f)
    {
        return up;
    }
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {up.x * c + up.y * s, up.y * c - up.x * s, up.z};
}

float SJugTurn::DragAngle(float fromX, float toX)
{
    const float d = std::fabs(toX - fromX) * kDragRate;
    if (toX > fromX)
    {
        return d;
    }
    return toX < fromX ? -d : 0.0f;
}

float SJugTurn::FrontAngle(const qorgame::Vec3f& up)
{
    return std::atan2(-up.x, up.y);
}

float SJugTurn::ShortWay(float target)
{
    const float twoPi = 2.0f * kPi;
    float w = target - twoPi * std::trunc(target / twoPi);
    w = w - twoPi * std::trunc(w / kPi);
    return w;
}

void SJugTurn::StartHintTurn(float newTarget)
{
    target = newTarget;
    applied = 0.0f;
    progress = 0.0f;
    autoTurning = true;
}

void SJugTurn::StartHalfTurn()
{
    firstTurn = true;
    progress = 0.0f;
    target = kPi;
}

float SJugTurn::Step(float seconds)
{
    if (!IsTurning())
    {
        return 0.0f;
    }
    progress += (firstTurn ? kSlowSpeed : kHintSpeed) * seconds;
    if (progress < 1.0f)
    {
        const float now = ShortWay(target) * progress;
        const float delta = now - applied;
        applied = now;
        return delta;
    }
    const float delta = target - applied;
    // Nothing of a finished turn stays pending: a half turn started later turns exactly half round.
    applied = 0.0f;
    autoTurning = false;
    firstTurn = false;
    return delta;
}
