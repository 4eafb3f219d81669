// The falling heads of back 6 drawn on Mesa as the game draws it, inside the whole program: the first layout at its
// start (the heads on the top row, a block, a body) and solved with every head seated on its statue; each written as a
// PNG and probed.

#include <gtest/gtest.h>

#include "support/wing/FallingHeadsPresses.h"
#include "minigames/Level_e8B6_mg.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The pictures' colours: the four heads' faces, a block's face and body 1's stone.
constexpr uint32_t kHeadFaces[] = {0xC06040, 0x4080C0, 0x60A050, 0xC0A040};
constexpr uint32_t kHeadsBlock = 0x8A7C64;
constexpr uint32_t kHeadsBody1 = 0x8A8A80;

class FallingHeadsGlTest : public qortest::DemoClassTest<CLevel_e8B6_mg, qortest::DemoSceneGlTest>
{
protected:
    Point At(const qorgame::Vec3f& point) { return ScenePoint(SceneFile(), point); }
    void ExpectHeads(const qortest::SAppFrame& frame, const char* what)
    {
        for (int32_t head = 0; head < SFallingHeadsBoard::kHeads; ++head)
        {
            EXPECT_TRUE(Near(Probe(frame, At(Level()->PiecePosition(head))), ProbeRgb(kHeadFaces[head]), 30))
                << what << " head " << head;
        }
    }
};

} // namespace

TEST_F(FallingHeadsGlTest, StartAndTheSeatedHeadsArePicturedAsTheGameDrawsThem)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B6_mg* heads = Level();
    ASSERT_NE(heads, nullptr);
    MoveTo(At({0.0f, 0.0f, -360.0f}));
    Frames(4);
    const qortest::SAppFrame start = Picture("fallingheads-start.png");
    ExpectHeads(start, "on the top row");
    qorgame::Vec3f block = heads->PiecePosition(SFallingHeadsBoard::kHeads);
    block.x += 20.0f;
    block.z += 20.0f;
    EXPECT_TRUE(Near(Probe(start, At(block)), ProbeRgb(kHeadsBlock), 30)) << "a block";
    // Body 1 below its column, under the seat.
    const qorgame::Vec3f body(heads->GetBoard().ColumnX(heads->GetBoard().BodyColumn(0)) + 8.0f, 0.0f, -280.0f);
    EXPECT_TRUE(Near(Probe(start, At(body)), ProbeRgb(kHeadsBody1), 30)) << "body 1";

    fallingheads::SolveLayout(*this, 0);
    ASSERT_TRUE(heads->IsFinished());
    Frames(2);
    const qortest::SAppFrame solved = Picture("fallingheads-solved.png");
    ExpectHeads(solved, "seated");
    ExpectNoErrors();
}
