// The stained glass of back 38 drawn on Mesa as the game draws it, inside the whole program: the start with the
// twenty pieces faded in at their scattered places beside the empty window, and the window filled after ten drags and
// ten clicks, and the wing's door marked solved, each written as a PNG and probed.

#include <gtest/gtest.h>

#include "core/Random.h"
#include "minigames/Level_e8B38_mg.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"
#include "support/wing/GlassMoves.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The pieces' colours, piece 1 first, as the pictures give them.
constexpr uint32_t kGlassColours[] = {0xB0202C, 0xD87A1C, 0xE8C030, 0x2E8A3E, 0x2050B0, 0x6A2C9A, 0x1C8A8A,
                                      0xC8406A, 0xE8C030, 0x2050B0, 0xB0202C, 0x2E8A3E, 0x6A2C9A, 0xD87A1C,
                                      0xC8406A, 0x1C8A8A, 0x2050B0, 0x2E8A3E, 0xE8C030, 0xB0202C};
// The wall, between the window and the pieces.
constexpr uint32_t kWall = 0x60584F;

class StainedGlassGlTest : public qortest::DemoClassTest<CLevel_e8B38_mg, qortest::DemoSceneGlTest>
{
protected:
    // A point on a piece's glass at `at`, right of its light streak.
    Point Glass(const qorgame::Vec3f& at) { return ScenePoint(SceneFile(), {at.x + 12.0f, 0.0f, at.z}); }
    void ExpectPieces(const qortest::SAppFrame& frame, bool home)
    {
        for (int32_t i = 0; i < CLevel_e8B38_mg::kPieces; ++i)
        {
            const CLevel_e8B38_mg::SPiece& piece = glassmoves::Piece(i);
            // The hall's help message, which the test leaves open, covers the upper left of the screen.
            if (!home && piece.m_vScatter.x < -200.0f && piece.m_vScatter.z > 200.0f)
            {
                continue;
            }
            EXPECT_TRUE(Near(Probe(frame, Glass(home ? piece.m_vHome : piece.m_vScatter)), ProbeRgb(kGlassColours[i]),
                             40))
                << "piece " << i + 1;
        }
    }
};

} // namespace

TEST_F(StainedGlassGlTest, TheScatteredPiecesAndTheFilledWindowArePicturedAsTheGameDrawsThem)
{
    qorcore::SeedRand(38);
    OpenMiniGame();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B38_mg* board = Level();
    ASSERT_NE(board, nullptr);
    // Off every piece, so that no highlight lies on one.
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, -360.0f}));
    RunUntil(20, [&] { return !board->IsFadingIn(); });
    Frames(2);
    const qortest::SAppFrame start = Picture("stained-glass-start.png");
    ExpectPieces(start, false);
    // The first pane is empty: its dim tint, not the piece's glass.
    EXPECT_FALSE(Near(Probe(start, Glass(glassmoves::Piece(0).m_vHome)), ProbeRgb(kGlassColours[0]), 60));

    Solve();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(board->IsFinished());
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, -360.0f}));
    Frames(2);
    const qortest::SAppFrame solved = Picture("stained-glass-solved.png");
    ExpectPieces(solved, true);
    // Where the first piece lay, the wall.
    EXPECT_TRUE(Near(Probe(solved, Glass(glassmoves::Piece(0).m_vScatter)), ProbeRgb(kWall), 40));
    WaitForScene(qortest::demoscene::kWing);
    Frames(4);
    const qortest::SAppFrame wing = Picture("stained-glass-door-solved.png");
    const qortest::SPixel mark = Probe(wing, ScenePoint(qortest::demoscene::kWing, {206.0f, 0.0f, 248.0f}));
    EXPECT_GT(mark.g, mark.r + 40) << "the green solved mark on the door";
    EXPECT_GT(mark.g, mark.b + 40);
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}
