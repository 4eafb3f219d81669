// The sand-clock hub's rules without a scene: the clocks' rows, the spheres' pulse and glow, the flasks' fade and
// sand, the count and the finale's timeline.
#include "scenes/SandClockBoard.h"

#include <algorithm>

const std::array<SSandClockBoard::SClockRow, SSandClockBoard::kClocks> SSandClockBoard::kClockRows = {{
    {L"blue", 1, 0.56f, 0, 6, 9, 700.0f},
    {L"yellow", 2, 0.23f, 1, 7, 8, 710.0f},
    {L"green", 3, 0.71f, 1, 8, 6, 720.0f},
    {L"red", 4, 0.32f, 0, 9, -1, 730.0f},
}};

const std::array<SSandClockBoard::SFinaleStart, SSandClockBoard::kClocks> SSandClockBoard::kFinaleStarts = {{
    {1.33f, 2.45f, 0, 0},
    {5.2f, 3.45f, 1, 1},
    {10.84f, 2.78f, 1, 1},
    {3.89f, 1.98f, 0, 0},
}};

const std::array<std::array<float, 2>, SSandClockBoard::kClocks> SSandClockBoard::kFinaleSwell = {
    {{1.45f, 147.33f}, {1.89f, 108.33f}, {5.89f, 106.33f}, {2.89f, 100.33f}}};

void SSandClockBoard::SSphereMotion::StepSphere(float d)
{
    if (pulseDir == 0)
    {
        if (pulse < 1.0f)
        {
            pulse += d * 0.7f;
        }
        else
        {
            pulse = 1.0f;
            pulseDir = 1;
        }
    }
    else if (pulse > 0.0f)
    {
        pulse -= d * 0.5f;
    }
    else
    {
        pulse = 0.0f;
        pulseDir = 0;
    }
    switch (sphereAlphaMode)
    {
        case 0:
            if (sphereAlpha < 1.0f)
            {
                sphereAlpha += d * 0.7f * sphereAlphaSpeed;
            }
            else
            {
                sphereAlpha = 1.0f;
                sphereAlphaMode = 1;
            }
            break;
        case 1:
            if (sphereAlpha > 0.0f)
            {
                sphereAlpha -= d * 0.5f * sphereAlphaSpeed;
            }
            else
            {
                sphereAlpha = 0.0f;
                sphereAlphaMode = 0;
            }
            break;
        default:
            sphereAlpha = sphereAlpha > 0.0f ? sphereAlpha - d * 0.5f * sphereAlphaSpeed : 0.0f;
            break;
    }
}

void SSandClockBoard::SFlaskRun::StepFade(float d)
{
    if (fadeMode == kFadingIn)
    {
        fadeAlpha = std::min(1.0f, fadeAlpha + d * 2.33f);
    }
    else if (fadeMode == kFadingOut)
    {
        fadeAlpha -= d * 4.33f;
        if (fadeAlpha < 0.0f)
        {
            fadeAlpha = 0.0f;
            fadeMode = kHidden;
        }
    }
}

void SSandClockBoard::SFlaskRun::StepLevel(float d)
{
    if (level > 0.0f)
    {
        level -= d * levelRate;
    }
    else
    {
        level = 0.0f;
    }
}

bool SSandClockBoard::StepTimer(float& timeLeft, float d)
{
    if (timeLeft > 0.0f)
    {
        timeLeft -= d;
        return false;
    }
    timeLeft = 0.0f;
    return true;
}

SSandClockBoard::SFinaleStep SSandClockBoard::StepFinale(float& time, float seconds)
{
    SFinaleStep step;
    if (time < 1.0f)
    {
        step.sphere = time * 3.33f * seconds;
        step.flask = true;
        step.flaskStep = 3.0f * seconds;
        time += 0.33f * seconds;
        step.swell = time >= 1.0f;
    }
    else if (time < 2.0f)
    {
        step.sphere = time * 4.33f * seconds;
        time += 2.1f * seconds;
    }
    else
    {
        step.done = true;
        time = 0.0f;
    }
    return step;
}
