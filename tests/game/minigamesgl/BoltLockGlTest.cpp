// The bolt lock of back 1 drawn on Mesa as the game draws it, inside the whole program: the start, a bolt slid away
// by the pointer, the lock opened with its planks after the search's solution played as drags, and the wing's door
// marked solved, each written as a PNG and probed.

#include <gtest/gtest.h>

#include <vector>

#include "minigames/Level_e8B1_mg.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The pictures' colours: bolt 4's body, the back plate's bed behind the bolts, a plank.
constexpr uint32_t kBoltFourBody = 0xA07C48;
constexpr uint32_t kLockBed = 0x3C3630;
constexpr uint32_t kPlank = 0x7A5228;

class BoltLockGlTest : public qortest::DemoClassTest<CLevel_e8B1_mg, qortest::DemoSceneGlTest>
{
protected:
    CLevel_e8B1_mg* Lock() { return Level(); }
    Point At(float x, float z) { return ScenePoint(SceneFile(), qorgame::Vec3f(x, 0.0f, z)); }
};

} // namespace

TEST_F(BoltLockGlTest, StartSlidSolvedAndTheMarkedDoorArePicturedAsTheGameDrawsThem)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Lock(), nullptr);
    Frames(4);
    // Bolt 4 at slot 4 covers the bed near its right end; slid to slot 0 it uncovers it.
    const Point boltEnd = At(72.0f, -138.0f);
    const qortest::SAppFrame start = Picture("bolt-lock-start.png");
    EXPECT_TRUE(Near(Probe(start, boltEnd), ProbeRgb(kBoltFourBody), 16)) << "bolt 4 at its start";
    // The wing's scripted solve; the picture after its first move, bolt 4 slid to slot 0.
    Solve(
        [&](size_t i)
        {
            if (i == 0)
            {
                const qortest::SAppFrame slid = Picture("bolt-lock-bolt-4-slid.png");
                EXPECT_EQ(Lock()->GetBoard().positions[3], 0);
                EXPECT_TRUE(Near(Probe(slid, boltEnd), ProbeRgb(kLockBed), 20)) << "the bed where bolt 4 stood";
            }
        });
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B1_mg* lock = Lock();
    RunUntil(60,
             [&]
             {
                 return ActionRan(SceneFile(), L"start_final_anim_b1_mg") && lock->IsFinished() && !lock->IsOpening() &&
                        !lock->ArePlanksMoving();
             });
    ASSERT_TRUE(lock->IsFinished()) << "the lock was not won";
    const qortest::SAppFrame solved = Picture("bolt-lock-solved.png");
    EXPECT_TRUE(Near(Probe(solved, At(-400.0f, 100.0f)), ProbeRgb(kPlank), 24)) << "the upper plank in place";
    EXPECT_TRUE(Near(Probe(solved, At(400.0f, -110.0f)), ProbeRgb(kPlank), 24)) << "the lower plank in place";

    WaitForScene(qortest::demoscene::kWing);
    Frames(4);
    const qortest::SAppFrame wing = Picture("bolt-lock-door-solved.png");
    const qortest::SPixel mark = Probe(wing, ScenePoint(qortest::demoscene::kWing, {-530.0f, 0.0f, 334.0f}));
    EXPECT_GT(mark.g, mark.r + 40) << "the green solved mark on the door";
    EXPECT_GT(mark.g, mark.b + 40);
    ExpectNoErrors();
}
