#pragma once
// The rules of the ring buttons of back 15's hidden-object region 9, without a scene: three rings of eight resting
// positions and a forward and a backward button for each. A press counts; while the puzzle is active, or before the
// third press has blocked it, the press turns its ring one position (forward wraps 7 to 0, backward 0 to 7) and starts
// a turn of two motions, the button's push and the ring's three frame changes, during which no press is taken. The
// third press blocks the puzzle and shows the tip when it is not active; later presses while blocked and inactive
// only show the tip. Solved when the rings stand at 7, 6, 5. The scene runs the animations and tells the board when a
// motion ends; plain values, any thread.

#include <array>
#include <cstdint>

struct SRingButtonsBoard
{
    static constexpr int32_t kRings = 3;
    static constexpr int32_t kPositions = 8;
    // A press turns its ring this many frame changes, one ring step every kRingStep seconds.
    static constexpr int32_t kFramesPerPress = 3;
    static constexpr float kRingStep = 1.0f / 96.0f;
    // The solution, read as the number 100 x ring 1 + 10 x ring 2 + ring 3.
    static constexpr int32_t kSolution = 765;
    static constexpr std::array<int32_t, kRings> kSolutionPositions = {7, 6, 5};
    // Presses accepted before the puzzle is active.
    static constexpr int32_t kInactivePresses = 3;

    // The frame showing position p.
    static constexpr int32_t FrameOf(int32_t position) { return 3 * position + 2; }
    // Whether a press turns its ring, from the values "active" and "block".
    static constexpr bool MayTurn(int32_t active, int32_t blocked) { return active == 1 || blocked == 0; }

    // What a press asks of the scene.
    struct SPress
    {
        bool turns = false; // the ring turns: push the button, play the ring's animation
        bool block = false; // set the block value
        bool tip = false;   // show the tip that the puzzle is not active
    };

    std::array<int32_t, kRings> positions{};
    int32_t pressCount = 0;
    bool turning = false;
    // The button has started back out: the ring's frames may count.
    bool pressDone = false;
    int32_t pendingMotions = 0;
    int32_t frameChanges = 0;
    float frameTime = 0.0f;
    int32_t turningRing = -1;
    int32_t pressedRing = -1;
    bool pressedForward = false;

    // Every ring at 0, no press counted, no turn.
    void Reset();
    // No press running: the turn's state at rest.
    void ClearTurn();
    // Every ring back at 0, no turn; the presses stay counted.
    void ReturnRings()
    {
        ClearTurn();
        positions = {};
    }
    // The rings at the solution, no turn.
    void ShowSolution();
    // A press of the ring's button with the values "active" and "block" as they are (the scene takes no press while
    // a turn runs).
    SPress Press(int32_t ring, bool forward, int32_t active, int32_t blocked);
    // How many ring steps are due after `seconds` more of the turn (none before the button has started back).
    int32_t TakeRingSteps(float seconds);
    // The ring's animation changed frame; true when that was the turn's last frame change.
    bool CountFrameChange();
    // The ring has no animation to count on: its motion ends at once (once per turn).
    bool EndRingWithoutFrames();
    // One of the turn's two motions ended; the turn ends with the second.
    void MotionEnded();
    // The rings read as one number.
    int32_t Number() const { return positions[0] * 100 + positions[1] * 10 + positions[2]; }
    bool IsSolved() const { return Number() == kSolution; }
};
