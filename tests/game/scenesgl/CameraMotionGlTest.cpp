// The scenes that move themselves, drawn on Mesa as the game draws them inside the whole program: region 1 of back
// 41 at rest and in the middle of its shake (zoomed in, the bridge's planks larger), and back 20 at rest and in the
// middle of its pan (zoomed in on the footprints), each written as a PNG and probed.

#include <gtest/gtest.h>

#include "scenes/Level_e8B20.h"
#include "scenes/Level_e8B41_reg_1.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

class CameraMotionGlTest : public qortest::DemoClassTest<CLevel_e8B41_reg_1, qortest::DemoSceneGlTest>
{
};
class CameraPanGlTest : public qortest::DemoClassTest<CLevel_e8B20, qortest::DemoSceneGlTest>
{
};

} // namespace

TEST_F(CameraMotionGlTest, TheRegionAtRestAndShakenZoomedIn)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B41_reg_1* region = Level();
    ASSERT_NE(region, nullptr);
    // A point on the region's left post at rest; zoomed in, the post moves out to the left and the gorge's dark
    // bottom takes its place.
    const Point post = ScenePoint(SceneFile(), {-405.0f, 0.0f, 0.0f});
    const qortest::SAppFrame rest = Picture("shake-rest.png");
    // The wing's scripted show, pictured once the zoom passes 1.5.
    bool pictured = false;
    Solve(
        [&](size_t)
        {
            if (!pictured && region->GetShake().zoom > 1.5f)
            {
                pictured = true;
                const qortest::SAppFrame shaken = Picture("shake-zoomed.png");
                EXPECT_FALSE(Near(Probe(rest, post), Probe(shaken, post), 20)) << "the zoom moved the post away";
            }
        });
    EXPECT_TRUE(pictured);
    ExpectNoErrors();
}

TEST_F(CameraPanGlTest, TheYardAtRestAndPannedAlongTheFootprints)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B20* scene = Level();
    ASSERT_NE(scene, nullptr);
    const Point nook = ScenePoint(SceneFile(), {260.0f, 0.0f, -40.0f});
    const qortest::SAppFrame rest = Picture("pan-rest.png");
    // The wing's scripted show, pictured once the pan passes the middle of its path.
    bool pictured = false;
    Solve(
        [&](size_t)
        {
            if (!pictured && *scene->GetPathPos()->m_current >= 4.5f)
            {
                pictured = true;
                const qortest::SAppFrame panned = Picture("pan-middle.png");
                EXPECT_FALSE(Near(Probe(rest, nook), Probe(panned, nook), 20)) << "the pan moved the nook";
                // Zoomed in, the yard stays inside the design screen: the window's band above it stays black.
                const auto band = qortest::TopBandPoints(panned);
                EXPECT_FALSE(band.empty()) << "the window shows no band";
                for (const auto& [x, z] : band)
                {
                    EXPECT_TRUE(Near(panned.AtPlane(x, z), ProbeRgb(0x000000), 4)) << "the band at x " << x;
                }
            }
        });
    EXPECT_TRUE(pictured);
    ExpectNoErrors();
}
