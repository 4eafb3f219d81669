// The arrow switches' rules without a scene, one column a region: each press in angles, the start replay, press
// lists that solve one region or both, the 5-degree tolerance, the idle presses, presses during a turn, the solved
// view.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scenes/ArrowSwitchesBoard.h"
#include "scenes/Level_e8B36_reg_2.h"
#include "scenes/Level_e8B36_reg_4.h"

namespace
{

using EPress = SArrowSwitchesBoard::EPress;

float SwitchRuleDegrees(float radians)
{
    return radians / SArrowSwitchesBoard::kDegree;
}

// The board from the start position after the presses, each settled.
SArrowSwitchesBoard Pressed(const std::vector<int32_t>& presses)
{
    SArrowSwitchesBoard board;
    board.StartPosition();
    for (const int32_t p : presses)
    {
        EXPECT_EQ(board.Press(p, true, true, false), EPress::Turned);
        EXPECT_TRUE(board.Advance(0.5f));
    }
    return board;
}

TEST(ArrowSwitchesRules, EachPressTurnsBothRotorsAndTheStartReplayStandsAt120And300)
{
    SArrowSwitchesBoard board;
    board.ResetAngles();
    ASSERT_EQ(board.Press(0, true, true, false), EPress::Turned);
    // Half way the rotors stand half way: rotor 0 at 30, rotor 1 at -45.
    EXPECT_FALSE(board.Advance(0.25f));
    EXPECT_NEAR(SwitchRuleDegrees(board.rotors[0].angle), 30.0f, 1e-3f);
    EXPECT_NEAR(SwitchRuleDegrees(board.rotors[1].angle), -45.0f, 1e-3f);
    EXPECT_EQ(board.Press(1, true, true, false), EPress::Blocked) << "no press during a turn";
    EXPECT_TRUE(board.Advance(0.25f));
    EXPECT_NEAR(SwitchRuleDegrees(board.rotors[0].angle), 60.0f, 1e-3f);
    EXPECT_NEAR(SwitchRuleDegrees(board.rotors[1].angle), 270.0f, 1e-3f) << "-90 brought into [0, 360)";
    ASSERT_EQ(board.Press(1, true, true, false), EPress::Turned);
    EXPECT_TRUE(board.Advance(1.0f));
    EXPECT_NEAR(SwitchRuleDegrees(board.rotors[0].angle), 120.0f, 1e-3f);
    EXPECT_NEAR(SwitchRuleDegrees(board.rotors[1].angle), 240.0f, 1e-3f);

    board.StartPosition();
    EXPECT_NEAR(SwitchRuleDegrees(board.rotors[0].startAngle), 120.0f, 1e-3f);
    EXPECT_NEAR(SwitchRuleDegrees(board.rotors[1].startAngle), 300.0f, 1e-3f);
    EXPECT_FALSE(board.turning);
    EXPECT_EQ(board.pressed, -1);
}

TEST(ArrowSwitchesRules, PressListsSolveTheirRegions)
{
    struct SCase
    {
        std::vector<int32_t> presses;
        float rotor0;
        bool region2;
        bool region4;
    };
    const std::vector<SCase> cases = {
        {{0, 0, 0, 1}, 0.0f, true, true},
        {{0, 0, 1, 1, 1, 1}, 120.0f, true, false},
        {{0, 1, 1, 1, 1, 1, 1, 1}, 240.0f, false, true},
        {{}, 120.0f, false, false},
    };
    const float solution2 = CLevel_e8B36_reg_2::kRow.solutionDegrees * SArrowSwitchesBoard::kDegree;
    const float solution4 = CLevel_e8B36_reg_4::kRow.solutionDegrees * SArrowSwitchesBoard::kDegree;
    for (const SCase& c : cases)
    {
        const SArrowSwitchesBoard board = Pressed(c.presses);
        EXPECT_NEAR(SwitchRuleDegrees(SArrowSwitchesBoard::Difference(board.rotors[0].startAngle,
                                                            c.rotor0 * SArrowSwitchesBoard::kDegree)),
                    0.0f, 1e-2f)
            << c.presses.size();
        EXPECT_EQ(board.IsSolved(solution2), c.region2) << c.presses.size() << " presses, region 2";
        EXPECT_EQ(board.IsSolved(solution4), c.region4) << c.presses.size() << " presses, region 4";
        for (const auto& rotor : board.rotors)
        {
            EXPECT_GE(rotor.startAngle, 0.0f);
            EXPECT_LT(rotor.startAngle, SArrowSwitchesBoard::kFullTurn);
        }
    }
}

TEST(ArrowSwitchesRules, FiveDegreesPassAndFivePointOneFail)
{
    struct SCase
    {
        float rotor0;
        float rotor1;
        bool solved;
    };
    const std::vector<SCase> cases = {
        {120.0f + 4.9f, 0.0f, true},  {120.0f - 4.9f, 355.1f, true}, {120.0f + 5.1f, 0.0f, false},
        {120.0f, 5.1f, false},        {355.1f, 4.9f, true},          {354.9f, 0.0f, false},
        {240.0f, 0.0f, false},
    };
    for (const SCase& c : cases)
    {
        SArrowSwitchesBoard board;
        board.rotors[0].startAngle = c.rotor0 * SArrowSwitchesBoard::kDegree;
        board.rotors[1].startAngle = c.rotor1 * SArrowSwitchesBoard::kDegree;
        EXPECT_EQ(board.IsSolved(120.0f * SArrowSwitchesBoard::kDegree), c.solved) << c.rotor0 << ", " << c.rotor1;
    }
}

TEST(ArrowSwitchesRules, IdlePressesAndTheMissingPart)
{
    SArrowSwitchesBoard board;
    board.StartPosition();
    // Without the part nothing turns.
    EXPECT_EQ(board.Press(0, false, false, false), EPress::NoPart);
    EXPECT_FALSE(board.turning);
    EXPECT_EQ(board.idleClicks, 0);
    // The part fitted but the mini-game not active: two presses turn, the third only gives the tip, and so does
    // every later one, even once active, until a new start.
    EXPECT_EQ(board.Press(0, true, false, false), EPress::TurnedIdle);
    board.Advance(1.0f);
    EXPECT_EQ(board.Press(1, true, false, false), EPress::TurnedIdle);
    board.Advance(1.0f);
    const float rotor0 = board.rotors[0].startAngle;
    EXPECT_EQ(board.Press(0, true, false, false), EPress::Blocked);
    EXPECT_FALSE(board.turning);
    EXPECT_EQ(board.Press(0, true, true, false), EPress::Blocked);
    EXPECT_EQ(board.rotors[0].startAngle, rotor0);
    board = SArrowSwitchesBoard();
    board.StartPosition();
    EXPECT_EQ(board.Press(0, true, true, false), EPress::Turned);
}

TEST(ArrowSwitchesRules, TheSolvedViewShowsBothRotorsAtZero)
{
    SArrowSwitchesBoard board;
    board.StartPosition();
    board.Press(0, true, true, false);
    board.Advance(0.1f);
    board.ShowSolved();
    EXPECT_FALSE(board.turning);
    for (const auto& rotor : board.rotors)
    {
        EXPECT_EQ(rotor.angle, 0.0f);
        EXPECT_EQ(rotor.startAngle, 0.0f);
    }
    EXPECT_TRUE(board.IsSolved(120.0f * SArrowSwitchesBoard::kDegree));
    EXPECT_TRUE(board.IsSolved(240.0f * SArrowSwitchesBoard::kDegree));
}

} // namespace
