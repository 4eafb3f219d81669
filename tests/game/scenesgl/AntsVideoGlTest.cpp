// Region 7 of back 15 drawn on Mesa as the game draws it, inside the whole program: a frame of the ants' loop clip
// and a frame of their run clip on the region's screen, each written as a PNG; the clip's hill shows where the clip
// puts it.

#include <gtest/gtest.h>

#include "scenes/Level_e8B15_hog_reg_7.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The hill's earth in both clips, at clip pixel (56, 90) of 256 x 128 on the 512 x 256 screen.
constexpr uint32_t kHillEarth = 0x8A6A40;
const qorgame::Vec3f kHillPoint{-256.0f + 2.0f * 56.0f, 0.0f, 128.0f - 2.0f * 90.0f};

class AntsVideoGlTest : public qortest::DemoClassTest<CLevel_e8B15_hog_reg_7, qortest::DemoSceneGlTest>
{
};

} // namespace

TEST_F(AntsVideoGlTest, LoopAndRunFramesAsTheGameDrawsThem)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    Frames(12);
    const qortest::SAppFrame loop = Picture("ants-loop.png");
    EXPECT_TRUE(Near(Probe(loop, ScenePoint(SceneFile(), kHillPoint)), ProbeRgb(kHillEarth), 40))
        << "the loop clip's hill";

    // The wing's scripted show: the ants stirred up, until the run breaks the loop.
    Solve();
    ASSERT_TRUE(Done());
    Frames(16);
    const qortest::SAppFrame run = Picture("ants-run.png");
    EXPECT_TRUE(Near(Probe(run, ScenePoint(SceneFile(), kHillPoint)), ProbeRgb(kHillEarth), 40))
        << "the run clip's hill";
    ExpectNoErrors();
}
