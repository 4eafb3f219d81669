#pragma once
// The appear and disappear animation every window on the animated base carries out, written once. A window gives
// its constants; one step answers the new phase, whether the animation ended and the eased values to apply. Each
// window keeps its own state codes and end actions.

#include "objects/GeometryMath.h"

namespace qorgame
{

struct SShowAnimationConstants
{
    Vec3f startOffset{0.0f, 0.0f, 0.0f}; // where an appearing window starts (moving windows)
    Vec3f endOffset{0.0f, 0.0f, 0.0f};   // where a disappearing window ends (moving windows)
    bool moves = true;                   // false: fade (and scale) only, the position is left alone
    float scaleFloor = 0.2f;             // the size at the far end of the animation
};

struct SShowAnimationStep
{
    float phase = 0.0f; // radians, 0 to pi
    bool ended = false;
    float t = 0.0f;     // the eased value, 0 to 1
    float alpha = 0.0f; // form alpha (the dim takes 0.7 of it)
    float scale = 1.0f; // scale X and Z
    Vec3f position{0.0f, 0.0f, 0.0f};
};

constexpr float kShowAppearSpeed = 5.0f;    // radians a second: pi / 5 = 0.63 s
constexpr float kShowDisappearSpeed = 7.0f; // radians a second: pi / 7 = 0.45 s

// One step of the appear animation from phase by dt.
SShowAnimationStep StepAppear(const SShowAnimationConstants& constants, float phase, float dt);
// One step of the disappear animation from phase by dt.
SShowAnimationStep StepDisappear(const SShowAnimationConstants& constants, float phase, float dt);

} // namespace qorgame
