// The turning rules of back 26's jug, without a scene: turns of an up vector, drags, the facing test and the
// automatic turns (the hint's quarter second, the slow half turn, both together).

#include <gtest/gtest.h>

#include <cmath>

#include "scenes/JugTurn.h"

namespace
{
// Runs the automatic turn in steps of `step` seconds, turning `up` as the scene turns its pieces; the steps taken.
int32_t RunTurn(SJugTurn& turn, qorgame::Vec3f& up, float step)
{
    int32_t steps = 0;
    while (turn.IsTurning() && steps < 1000)
    {
        up = SJugTurn::TurnUp(up, turn.Step(step));
        ++steps;
    }
    return steps;
}
} // namespace

TEST(JugTurnRules, ADragTurnsOneRadianAHundredUnitsEitherWayAndAnUpVectorTurnsAboutZ)
{
    struct SCase
    {
        float fromX;
        float toX;
        float angle;
    };
    const SCase cases[] = {{0.0f, 100.0f, 1.0f}, {50.0f, -50.0f, -1.0f}, {10.0f, 10.0f, 0.0f}, {-3.0f, -1.0f, 0.02f}};
    for (const SCase& c : cases)
    {
        EXPECT_NEAR(SJugTurn::DragAngle(c.fromX, c.toX), c.angle, 1e-6f) << c.fromX << " -> " << c.toX;
    }
    // (x cos a + y sin a, y cos a - x sin a, z): a quarter turn carries +y to +x, z untouched.
    const qorgame::Vec3f quarter = SJugTurn::TurnUp({0.0f, 1.0f, 0.5f}, SJugTurn::kPi / 2.0f);
    EXPECT_NEAR(quarter.x, 1.0f, 1e-6f);
    EXPECT_NEAR(quarter.y, 0.0f, 1e-6f);
    EXPECT_EQ(quarter.z, 0.5f);
    const qorgame::Vec3f same = SJugTurn::TurnUp({0.3f, -0.2f, 0.1f}, 0.0f);
    EXPECT_EQ(same.x, 0.3f);
    EXPECT_EQ(same.y, -0.2f);
    // Facing: y above 0 only.
    EXPECT_TRUE(SJugTurn::FacesFront({-5.0f, 0.01f, 0.0f}));
    EXPECT_FALSE(SJugTurn::FacesFront({1.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(SJugTurn::FacesFront({0.0f, -1.0f, 0.0f}));
}

TEST(JugTurnRules, TheHintTurnBringsThePieceToTheFrontInAQuarterSecondTheShortWay)
{
    struct SCase
    {
        qorgame::Vec3f up;
    };
    const SCase cases[] = {{{0.0f, -1.0f, 0.0f}}, {{1.0f, 0.2f, 0.0f}}, {{-0.7f, -0.7f, 0.0f}}, {{0.0f, 2.0f, 0.0f}}};
    for (const SCase& c : cases)
    {
        SJugTurn turn;
        qorgame::Vec3f up = c.up;
        turn.StartHintTurn(SJugTurn::FrontAngle(up));
        float largest = 0.0f;
        int32_t steps = 0;
        while (turn.IsTurning() && steps < 100)
        {
            const float delta = turn.Step(0.05f);
            // The last step applies the unreduced target, which may differ by whole turns: the same look.
            const float seen = std::remainder(delta, 2.0f * SJugTurn::kPi);
            largest = std::fmax(largest, std::fabs(seen));
            up = SJugTurn::TurnUp(up, delta);
            ++steps;
        }
        EXPECT_EQ(steps, 5) << "a quarter second at 20 frames a second";
        EXPECT_NEAR(up.x, 0.0f, 1e-4f);
        EXPECT_GT(up.y, 0.0f) << "ends facing the player";
        EXPECT_LE(largest, SJugTurn::kPi * 0.2f + 1e-4f) << "no visible step beyond a fifth of a half turn";
        EXPECT_FALSE(turn.autoTurning);
    }
    // No piece model: the target atan2(0, 0) turns nothing.
    EXPECT_EQ(SJugTurn::FrontAngle({0.0f, 0.0f, 0.0f}), 0.0f);
    // The short way: whole turns dropped, then into a half turn either way.
    EXPECT_NEAR(SJugTurn::ShortWay(2.0f * SJugTurn::kPi + 0.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(SJugTurn::ShortWay(1.5f * SJugTurn::kPi), -0.5f * SJugTurn::kPi, 1e-5f);
    EXPECT_NEAR(SJugTurn::ShortWay(-1.5f * SJugTurn::kPi), 0.5f * SJugTurn::kPi, 1e-5f);
}

TEST(JugTurnRules, TheHalfTurnTakesTwoSecondsAloneAndSlowsAHintThatJoinsIt)
{
    SJugTurn turn;
    qorgame::Vec3f up{0.0f, 1.0f, 0.0f};
    turn.StartHalfTurn();
    EXPECT_EQ(RunTurn(turn, up, 0.1f), 20) << "two seconds";
    EXPECT_NEAR(up.y, -1.0f, 1e-4f) << "half round";
    EXPECT_FALSE(turn.IsTurning());

    // A second half turn after the first turns exactly half round again.
    turn.StartHalfTurn();
    RunTurn(turn, up, 0.1f);
    EXPECT_NEAR(up.y, 1.0f, 1e-4f);

    // A hint joining the half turn: its target replaces the half turn's, the speed stays slow, the end clears both.
    SJugTurn both;
    qorgame::Vec3f piece{0.0f, -1.0f, 0.0f};
    both.StartHalfTurn();
    piece = SJugTurn::TurnUp(piece, both.Step(0.5f));
    both.StartHintTurn(SJugTurn::FrontAngle(piece));
    EXPECT_TRUE(both.firstTurn);
    EXPECT_TRUE(both.autoTurning);
    int32_t frames = 0;
    while (both.IsTurning() && frames < 100)
    {
        // The scene steps twice a frame while both run.
        piece = SJugTurn::TurnUp(piece, both.Step(0.1f));
        if (both.IsTurning())
        {
            piece = SJugTurn::TurnUp(piece, both.Step(0.1f));
        }
        ++frames;
    }
    EXPECT_EQ(frames, 10) << "two slow steps a frame: one second";
    EXPECT_FALSE(both.firstTurn);
    EXPECT_FALSE(both.autoTurning);
    EXPECT_NEAR(piece.x, 0.0f, 1e-4f);
    EXPECT_GT(piece.y, 0.0f);
    EXPECT_EQ(both.Step(0.1f), 0.0f) << "nothing runs";
}
