#pragma once
// The rules of the arrow switches of back 36 (regions 2 and 4), apart from the scene: two switches turn two rotors
// together in 30-degree steps (switch 0: its own rotor 0 forward by two steps, rotor 1 back by three; switch 1: its
// own rotor 1 back by one step, rotor 0 forward by two), a turn running 0.5 s, the settled angles brought into
// [0, 360) degrees; the start position replayed from a fixed press list; presses refused without the part and
// limited to two while the mini-game is not active; the solved test against a region's solution angle. Angles are
// radians about y. Plain value, main thread only.

#include <array>
#include <cstdint>

struct SArrowSwitchesBoard
{
    static constexpr int32_t kSwitches = 2;
    static constexpr float kDegree = 0.0174532924f;
    static constexpr float kStep = 0.52359879f;
    static constexpr float kFullTurn = 360.0f * kDegree;
    static constexpr float kTolerance = 5.0f * kDegree;
    // A turn's progress grows by this much a second.
    static constexpr float kTurnRate = 2.0f;
    // Presses the mini-game allows before it is active.
    static constexpr int32_t kIdlePresses = 2;

    struct SSwitch
    {
        bool ownForward;
        int32_t ownSteps;
        int32_t otherSteps;
        int32_t rotor;
    };
    static constexpr std::array<SSwitch, kSwitches> kSwitchTable = {{{true, 2, 3, 0}, {false, 1, 2, 1}}};
    // The presses that put the rotors into their start position (120 and 300 degrees).
    static constexpr std::array<int32_t, 8> kStartPresses = {0, 0, 0, 1, 1, 1, 1, 1};

    struct SRotor
    {
        float startAngle = 0.0f;
        float targetAngle = 0.0f;
        float angle = 0.0f;
    };

    // What a press did.
    enum class EPress
    {
        NoPart,  // refused: the part is not fitted (the first tip)
        Blocked, // refused: too many presses before the mini-game is active (the second tip)
        Turned,  // the rotors turn
        TurnedIdle, // the rotors turn, the mini-game not active yet (the second tip)
    };

    std::array<SRotor, kSwitches> rotors;
    int32_t pressed = -1;
    int32_t idleClicks = 0;
    float progress = 0.0f;
    bool turning = false;

    // Both rotors at 0, nothing turning; the idle presses are kept (only a new start clears them).
    void ResetAngles();
    // A press of `switch_` (ignored while turning or for an unknown switch: answers Blocked). A replayed press
    // (`replaying`) skips the part and idle checks.
    EPress Press(int32_t switch_, bool partFitted, bool active, bool replaying);
    // The running turn advanced; true when it settled in this step (angles normalised, the press over).
    bool Advance(float seconds);
    // ResetAngles, then the start presses replayed, each settled at once.
    void StartPosition();
    // The rotors at 0 degrees, as a skip or a solved region shows them (the targets keep their values).
    void ShowSolved();
    // Rotor 1 within the tolerance of 0 and rotor 0 of `solutionAngle` or of 0, by their settled angles.
    bool IsSolved(float solutionAngle) const;
    // The difference a - b brought into (-180, 180] degrees.
    static float Difference(float a, float b);
};
