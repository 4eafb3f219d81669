// The ring buttons' rules without a scene: presses and the block, the ring positions, the turn's two motions and the
// win test.
#include "scenes/RingButtonsBoard.h"

void SRingButtonsBoard::Reset()
{
    positions = {};
    pressCount = 0;
    ClearTurn();
}

void SRingButtonsBoard::ClearTurn()
{
    turning = false;
    pressDone = false;
    pendingMotions = 0;
    frameChanges = 0;
    frameTime = 0.0f;
    turningRing = -1;
    pressedRing = -1;
    pressedForward = false;
}

void SRingButtonsBoard::ShowSolution()
{
    ClearTurn();
    positions = kSolutionPositions;
}

SRingButtonsBoard::SPress SRingButtonsBoard::Press(int32_t ring, bool forward, int32_t active, int32_t blocked)
{
    SPress press;
    ++pressCount;
    if (MayTurn(active, blocked) && ring >= 0 && ring < kRings)
    {
        press.turns = true;
        turning = true;
        turningRing = ring;
        pressedRing = ring;
        pressedForward = forward;
        pendingMotions = 0;
        frameChanges = 0;
        frameTime = 0.0f;
        int32_t& position = positions[static_cast<size_t>(ring)];
        position = forward ? (position + 1) % kPositions : (position + kPositions - 1) % kPositions;
    }
    if (pressCount == kInactivePresses)
    {
        press.block = true;
        press.tip = active != 1;
    }
    else if (blocked != 0 && pressCount > kInactivePresses && active != 1)
    {
        press.tip = true;
    }
    return press;
}

int32_t SRingButtonsBoard::TakeRingSteps(float seconds)
{
    if (!pressDone || !turning)
    {
        return 0;
    }
    frameTime += seconds;
    int32_t steps = 0;
    while (frameTime >= kRingStep)
    {
        frameTime -= kRingStep;
        ++steps;
    }
    return steps;
}

bool SRingButtonsBoard::CountFrameChange()
{
    return frameChanges < kFramesPerPress && ++frameChanges == kFramesPerPress;
}

bool SRingButtonsBoard::EndRingWithoutFrames()
{
    if (frameChanges >= kFramesPerPress)
    {
        return false;
    }
    frameChanges = kFramesPerPress;
    return true;
}

void SRingButtonsBoard::MotionEnded()
{
    if (!turning)
    {
        return;
    }
    --pendingMotions;
    if (pendingMotions == -2)
    {
        turning = false;
        pressDone = false;
        turningRing = -1;
        pressedRing = -1;
    }
}
