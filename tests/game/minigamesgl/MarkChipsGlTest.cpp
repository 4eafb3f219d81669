// The chips on the marks of back 32 drawn on Mesa as the game draws it, inside the whole program: the shuffled start
// and the solved field after the stored moves, each written as a PNG and probed.

#include <gtest/gtest.h>

#include "minigames/Level_e8B32_mg.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"
#include "support/wing/MarkChipsDrags.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The sets' faces, the field between the marks and the frame in the pictures.
constexpr uint32_t kSetFaces[] = {0xC0402C, 0x3C9A48, 0x3064C0};
constexpr uint32_t kFieldColour = 0x6E5A40;
constexpr uint32_t kFrameColour = 0x5A3A20;

class MarkChipsGlTest : public qortest::DemoClassTest<CLevel_e8B32_mg, qortest::DemoSceneGlTest>
{
protected:
    // A point of a chip's face on the mark, beside its figure.
    Point Face(int32_t mark)
    {
        qorgame::Vec3f at = Level()->MarkPosition(mark);
        at.x -= 30.0f;
        return ScenePoint(SceneFile(), at);
    }
    // Every mark shows the face of the set of the chip the board holds there; an empty mark shows no face.
    void ExpectFaces(const qortest::SAppFrame& frame)
    {
        const SMarkChipsBoard& board = Level()->GetBoard();
        for (int32_t mark = 0; mark < SMarkChipsBoard::kMarks; ++mark)
        {
            const int32_t chip = board.marks[static_cast<size_t>(mark)];
            const qortest::SPixel colour = Probe(frame, Face(mark));
            if (chip >= 0)
            {
                EXPECT_TRUE(Near(colour, ProbeRgb(kSetFaces[SMarkChipsBoard::ChipSet(chip) - 1]), 30))
                    << "chip " << chip << " on mark " << mark;
            }
            else
            {
                for (const uint32_t face : kSetFaces)
                {
                    EXPECT_FALSE(Near(colour, ProbeRgb(face), 30)) << "empty mark " << mark;
                }
            }
        }
    }
};

} // namespace

TEST_F(MarkChipsGlTest, TheShuffledStartAndTheSolvedFieldArePicturedAsTheGameDrawsThem)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B32_mg* board = Level();
    ASSERT_NE(board, nullptr);
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, -360.0f}));
    Frames(4);
    const qortest::SAppFrame start = Picture("markchips-start.png");
    ExpectFaces(start);
    EXPECT_TRUE(Near(Probe(start, ScenePoint(SceneFile(), {-325.0f, 0.0f, 190.0f})), ProbeRgb(kFieldColour), 30))
        << "the field between the marks";
    EXPECT_TRUE(Near(Probe(start, ScenePoint(SceneFile(), {0.0f, 0.0f, 314.0f})), ProbeRgb(kFrameColour), 30))
        << "the frame's upper edge";

    Solve();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(board->GetBoard().IsSolved());
    const qortest::SAppFrame solved = Picture("markchips-solved.png");
    ExpectFaces(solved);
    WaitForScene(qortest::demoscene::kWing);
    ExpectNoErrors();
}
