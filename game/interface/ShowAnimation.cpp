#include "interface/ShowAnimation.h"

#include <cmath>

namespace qorgame
{

namespace
{

constexpr float kShowPi = 3.14159265358979f;

float ShowEase(float phase)
{
    return (std::sin(phase - kShowPi / 2.0f) + 1.0f) / 2.0f;
}

} // namespace

SShowAnimationStep StepAppear(const SShowAnimationConstants& constants, float phase, float dt)
{
    SShowAnimationStep step;
    step.phase = phase + kShowAppearSpeed * dt;
    step.ended = step.phase >= kShowPi;
    step.t = step.ended ? 1.0f : ShowEase(step.phase);
    const float u = 1.0f - step.t;
    step.alpha = step.t;
    step.scale = constants.scaleFloor * u + step.t;
    if (constants.moves)
    {
        step.position = Vec3f(u * constants.startOffset.x, 0.0f, u * constants.startOffset.z);
    }
    return step;
}

SShowAnimationStep StepDisappear(const SShowAnimationConstants& constants, float phase, float dt)
{
    SShowAnimationStep step;
    step.phase = phase + kShowDisappearSpeed * dt;
    step.ended = step.phase >= kShowPi;
    step.t = step.ended ? 1.0f : ShowEase(step.phase);
    const float u = 1.0f - step.t;
    step.alpha = u;
    step.scale = constants.scaleFloor * step.t + u;
    if (constants.moves)
    {
        step.position = Vec3f(step.t * constants.endOffset.x, 0.0f, step.t * constants.endOffset.z);
    }
    return step;
}

} // namespace qorgame
