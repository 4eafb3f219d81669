// The turning jug of back 26's hidden-object region 2 drawn on Mesa as the game draws them, inside the whole
// program: after the first entry's half turn (the piece turned away hidden behind the mask's depth, the piece come
// round in front of the jug) and after the hint has turned the hidden piece to the front, each written as a PNG and
// probed.

#include <gtest/gtest.h>

#include "scenes/Level_e8B26_hog_reg_2.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The horseshoe pieces' metal.
constexpr uint32_t kMetal = 0xC0C4CC;

class TurningJugGlTest : public qortest::DemoClassTest<CLevel_e8B26_hog_reg_2, qortest::DemoSceneGlTest>
{
protected:
    // The left bar of a piece at height z on the jug's front.
    Point PieceBar(float z) { return ScenePoint(SceneFile(), {-10.0f, 0.0f, z}); }
};

} // namespace

TEST_F(TurningJugGlTest, APieceTurnedAwayHidesBehindTheJugAndTheHintBringsItRound)
{
    OpenClass([] { qorgame::GetCurrentPlayer().Difficulty.Tutor = false; });
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B26_hog_reg_2* jug = Level();
    ASSERT_NE(jug, nullptr);
    ASSERT_TRUE(RunUntil(60, [&] { return !jug->GetTurn().IsTurning(); }));
    MoveTo(ScenePoint(SceneFile(), {380.0f, 0.0f, -220.0f}));
    Frames(2);
    // Piece 0 (z 40) is turned away after the half turn; piece 1 (z -30) faces the player.
    const qortest::SAppFrame start = Picture("turning-jug-start.png");
    EXPECT_FALSE(Near(Probe(start, PieceBar(40.0f)), ProbeRgb(kMetal), 30)) << "the piece behind the jug is hidden";
    EXPECT_TRUE(Near(Probe(start, PieceBar(-30.0f)), ProbeRgb(kMetal), 30)) << "the piece in front shows";

    EXPECT_EQ(jug->ProcessHint(0), CLevel_e8B26_hog_reg_2::kHintGiven);
    ASSERT_TRUE(RunUntil(20, [&] { return !jug->GetTurn().IsTurning(); }));
    Frames(2);
    const qortest::SAppFrame hinted = Picture("turning-jug-hint.png");
    EXPECT_TRUE(Near(Probe(hinted, PieceBar(40.0f)), ProbeRgb(kMetal), 30)) << "the hint brought piece 0 round";
    ExpectNoErrors();
}
