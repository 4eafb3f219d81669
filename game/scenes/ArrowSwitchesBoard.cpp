// The arrow switches' rules: presses, turns, the start replay and the solved test.
#include "scenes/ArrowSwitchesBoard.h"

#include <cmath>

#include "objects/GeometryMath.h"

void SArrowSwitchesBoard::ResetAngles()
{
    rotors = {};
    pressed = -1;
    progress = 0.0f;
    turning = false;
}

SArrowSwitchesBoard::EPress SArrowSwitchesBoard::Press(int32_t switch_, bool partFitted, bool active, bool replaying)
{
    if (turning || switch_ < 0 || switch_ >= kSwitches)
    {
        return EPress::Blocked;
    }
    bool idle = false;
    if (!replaying)
    {
        if (!partFitted)
        {
            return EPress::NoPart;
        }
        if (!active)
        {
            ++idleClicks;
            idle = true;
        }
        if (idleClicks > kIdlePresses)
        {
            return EPress::Blocked;
        }
    }
    const SSwitch& s = kSwitchTable[static_cast<size_t>(switch_)];
    SRotor& own = rotors[static_cast<size_t>(s.rotor)];
    if (s.ownForward)
    {
        own.targetAngle += static_cast<float>(s.ownSteps) * kStep;
        rotors[1].targetAngle -= static_cast<float>(s.otherSteps) * kStep;
    }
    else
    {
        own.targetAngle -= static_cast<float>(s.ownSteps) * kStep;
        rotors[0].targetAngle += static_cast<float>(s.otherSteps) * kStep;
    }
    pressed = switch_;
    turning = true;
    return idle ? EPress::TurnedIdle : EPress::Turned;
}

bool SArrowSwitchesBoard::Advance(float seconds)
{
    if (!turning)
    {
        return false;
    }
    progress += kTurnRate * seconds;
    if (progress < 1.0f)
    {
        for (SRotor& rotor : rotors)
        {
            rotor.angle = qorgame::LerpValue(rotor.startAngle, rotor.targetAngle, progress);
        }
        return false;
    }
    for (SRotor& rotor : rotors)
    {
        if (rotor.targetAngle < 0.0f)
        {
            rotor.targetAngle += kFullTurn;
        }
        else if (rotor.targetAngle >= kFullTurn)
        {
            rotor.targetAngle -= kFullTurn;
        }
        rotor.angle = rotor.targetAngle;
        rotor.startAngle = rotor.targetAngle;
    }
    pressed = -1;
    progress = 0.0f;
    turning = false;
    return true;
}

void SArrowSwitchesBoard::StartPosition()
{
    ResetAngles();
    for (const int32_t switch_ : kStartPresses)
    {
        Press(switch_, true, true, true);
        Advance(2.0f);
    }
}

void SArrowSwitchesBoard::ShowSolved()
{
    progress = 0.0f;
    pressed = -1;
    turning = false;
    for (SRotor& rotor : rotors)
    {
        rotor.startAngle = 0.0f;
        rotor.angle = 0.0f;
    }
}

float SArrowSwitchesBoard::Difference(float a, float b)
{
    float d = a - b;
    if (d < -180.0f * kDegree)
    {
        d += kFullTurn;
    }
    else if (d > 180.0f * kDegree)
    {
        d -= kFullTurn;
    }
    return d;
}

bool SArrowSwitchesBoard::IsSolved(float solutionAngle) const
{
    const float first = rotors[0].startAngle;
    const bool firstPasses = std::fabs(Difference(first, solutionAngle)) <= kTolerance ||
                             std::fabs(Difference(first, 0.0f)) <= kTolerance;
    return firstPasses && std::fabs(Difference(rotors[1].startAngle, 0.0f)) <= kTolerance;
}
