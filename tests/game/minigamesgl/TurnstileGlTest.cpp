// The gold chip among the turnstiles of back 25 drawn on Mesa as the game draws it, inside the whole program: the
// start with its chips and turnstiles on the board, and the board slid away after the stored moves, the gold chip's
// exit and the door, each written as a PNG and probed.

#include <gtest/gtest.h>

#include "support/wing/TurnstileDrags.h"
#include "minigames/Level_e8B25_mg.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The chips' faces, a turnstile's arm, the board's cells and the lit passage behind the board in the pictures.
constexpr uint32_t kGoldFace = 0xF0C030;
constexpr uint32_t kBlueFace = 0x3070C0;
constexpr uint32_t kArmColour = 0xC8C8D0;
constexpr uint32_t kCellColour = 0x7A6448;

class TurnstileGlTest : public qortest::DemoClassTest<CLevel_e8B25_mg, qortest::DemoSceneGlTest>
{
protected:
    // A point of a chip's face, off its highlight at the upper left.
    Point Face(const qorgame::Vec3f& centre)
    {
        return ScenePoint(SceneFile(), {centre.x + 14.0f, 0.0f, centre.z - 14.0f});
    }
};

} // namespace

TEST_F(TurnstileGlTest, StartAndTheBoardSlidAwayArePicturedAsTheGameDrawsThem)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B25_mg* board = Level();
    ASSERT_NE(board, nullptr);
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, -330.0f}));
    Frames(4);
    const qortest::SAppFrame start = Picture("turnstiles-start.png");
    EXPECT_TRUE(Near(Probe(start, Face(CLevel_e8B25_mg::CellCentre(20))), ProbeRgb(kGoldFace), 30)) << "gold on 20";
    EXPECT_TRUE(Near(Probe(start, Face(CLevel_e8B25_mg::CellCentre(21))), ProbeRgb(kBlueFace), 30)) << "blue on 21";
    EXPECT_TRUE(Near(Probe(start, Face(CLevel_e8B25_mg::CellCentre(22))), ProbeRgb(kCellColour), 30)) << "cell 22";
    // The up arm of turnstile 18 (row 2, column 0), halfway up from its grid point.
    qorgame::Vec3f arm = CLevel_e8B25_mg::TurnstilePosition(18);
    arm.z += 30.0f;
    EXPECT_TRUE(Near(Probe(start, ScenePoint(SceneFile(), arm)), ProbeRgb(kArmColour), 30)) << "an up arm";

    Solve();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(board->GetBoard().IsSolved());
    // The exit (0.5 s), then the door (about 0.67 s) on the scene's action.
    RunUntil(60,
             [&]
             {
                 return board->IsFinished() && !board->IsDoorOpening() && board->GetLid() != nullptr &&
                        board->GetLid()->GetPosition3D().z > 600.0f;
             });
    const qortest::SAppFrame solved = Picture("turnstiles-solved.png");
    // The passage shows where the board was; the board's lower row now lies at the top of the screen.
    EXPECT_FALSE(Near(Probe(solved, Face(CLevel_e8B25_mg::CellCentre(22))), ProbeRgb(kCellColour), 30));
    WaitForScene(qortest::demoscene::kWing);
    ExpectNoErrors();
}
