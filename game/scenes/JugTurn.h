#pragma once
// The turning rules of the jug of back 26's hidden-object region 2, apart from the scene: how a turn moves an up
// vector, how a drag becomes a turn, which pieces face the player, and the automatic turns (the hint's quarter
// second to the next piece, the slow half turn an action starts) as a small state that hands out the angle to apply
// each frame. Plain values; no scene, no drawing.

#include "objects/GeometryMath.h"

struct SJugTurn
{
    // A drag turns 0.01 rad a unit of horizontal cursor travel.
    static constexpr float kDragRate = 0.01f;
    // The automatic turns' speeds: the hint's in a quarter second, the half turn's in two seconds.
    static constexpr float kHintSpeed = 4.0f;
    static constexpr float kSlowSpeed = 0.5f;
    static constexpr float kPi = 3.14159274f;

    // The up vector turned by `angle` about z: (x cos a + y sin a, y cos a - x sin a, z).
    static qorgame::Vec3f TurnUp(const qorgame::Vec3f& up, float angle);
    // The turn a drag step from x `fromX` to `toX` makes: +0.01 rad a unit to the right, - to the left, 0 when equal.
    static float DragAngle(float fromX, float toX);
    // A piece faces the player (and may be found) while its up vector has y above 0.
    static bool FacesFront(const qorgame::Vec3f& up) { return up.y > 0.0f; }
    // The turn that brings an up vector to +y.
    static float FrontAngle(const qorgame::Vec3f& up);
    // The target brought into a half turn either way (whole turns dropped), so that the jug takes the short way.
    static float ShortWay(float target);

    // The hint's turn to `target` (replaces a running turn's target; the slow half turn keeps its flag and speed).
    void StartHintTurn(float target);
    // The slow half turn; the part applied so far is kept.
    void StartHalfTurn();
    // One step of the running automatic turn: the angle to apply now (0 when none runs). Ending clears both flags.
    float Step(float seconds);
    bool IsTurning() const { return autoTurning || firstTurn; }

    bool autoTurning = false;
    bool firstTurn = false;
    float progress = 0.0f;
    float target = 0.0f;
    float applied = 0.0f;
};
