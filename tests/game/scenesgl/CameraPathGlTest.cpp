// Back 21 drawn on Mesa as the game draws it, inside the whole program: the valley before the flight and in the
// zoomed middle of the flight, each written as a PNG; the tower stands where the scene's world matrix puts it, 1.65
// times as far from the middle of the view when zoomed.

#include <gtest/gtest.h>

#include <cmath>

#include "scenes/Level_e8B21.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The tower's stone, some way up its shaft.
constexpr uint32_t kTowerStone = 0x9A8A70;
const qorgame::Vec3f kTowerPoint{6.0f, 0.0f, 100.0f};

class CameraPathGlTest : public qortest::DemoClassTest<CLevel_e8B21, qortest::DemoSceneGlTest>
{
protected:
    static double Distance(Point a, Point b)
    {
        return std::hypot(static_cast<double>(a.first - b.first), static_cast<double>(a.second - b.second));
    }
};

} // namespace

TEST_F(CameraPathGlTest, TheValleyBeforeAndInTheZoomedMiddleOfTheFlight)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B21* valley = Level();
    ASSERT_NE(valley, nullptr);
    // The middle of the view, the scene's origin before the flight.
    const Point middle = ScenePoint(SceneFile(), {0.0f, 0.0f, 0.0f});
    const Point towerWide = ScenePoint(SceneFile(), kTowerPoint);
    const qortest::SAppFrame wide = Picture("camera-path-wide.png");
    EXPECT_TRUE(Near(Probe(wide, towerWide), ProbeRgb(kTowerStone), 30)) << "the tower before the flight";

    // The wing's scripted show, pictured in the zoomed middle of the flight.
    bool pictured = false;
    Solve(
        [&](size_t)
        {
            if (pictured || valley->GetFlight().GetPathPosition() < 34.0f)
            {
                return;
            }
            pictured = true;
            ASSERT_FLOAT_EQ(valley->GetCameraMatrix().m[0][0], 1.65f);
            const Point towerZoomed = ScenePoint(SceneFile(), kTowerPoint);
            const qortest::SAppFrame zoomed = Picture("camera-path-zoomed.png");
            EXPECT_TRUE(Near(Probe(zoomed, towerZoomed), ProbeRgb(kTowerStone), 30)) << "the tower in the zoomed view";
            // The translation is small here (the path crosses the middle near point 34): the tower moves out by the
            // zoom.
            EXPECT_GT(Distance(towerZoomed, middle), 1.4 * Distance(towerWide, middle));
        });
    EXPECT_TRUE(pictured);
    ExpectNoErrors();
}
