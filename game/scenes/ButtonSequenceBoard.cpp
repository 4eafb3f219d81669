// The button sequence's rules without a scene: the presses checked against the sequence, the flash and the glows.
#include "scenes/ButtonSequenceBoard.h"

#include <algorithm>

#include "objects/GeometryMath.h"

void SButtonSequenceBoard::Reset()
{
    sequence = {0, 0, 0, 0, 4, 4, 4, 1, 1};
    presses.clear();
    pressed = hovered = -1;
    pressing = false;
    pressTime = 0.0f;
}

void SButtonSequenceBoard::StartPress(int32_t button)
{
    pressed = button;
    pressing = true;
    pressTime = 0.0f;
}

SButtonSequenceBoard::SPressStep SButtonSequenceBoard::AdvancePress(float seconds)
{
    SPressStep step;
    step.button = pressed;
    pressTime += kPressRate * seconds;
    if (pressTime < 1.0f)
    {
        step.flash = FlashAlpha(pressTime);
        return step;
    }
    step.ended = true;
    presses.push_back(pressed);
    const size_t last = presses.size() - 1;
    if (presses.size() > sequence.size() || presses[last] != sequence[last])
    {
        // A wrong press does not start a new attempt either.
        presses.clear();
    }
    hovered = pressed;
    pressing = false;
    pressed = -1;
    if (presses == sequence)
    {
        step.solved = true;
        hovered = -1;
        pressTime = 0.0f;
    }
    return step;
}

float SButtonSequenceBoard::StepGlow(float alpha, bool lit, float seconds)
{
    const float step = kGlowRate * seconds;
    return lit ? qorgame::StepUp(alpha, kGlowMax, step) : qorgame::StepDown(alpha, 0.0f, step);
}

bool SButtonSequenceBoard::TransitionGlowAlpha(float fade, float own, float& drawn)
{
    if (own == 0.0f && fade > own)
    {
        return false;
    }
    drawn = std::min(fade, own);
    return true;
}
