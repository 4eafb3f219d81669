// The scenes that move themselves, drawn on Mesa as the game draws them inside the whole program: region 1 of back
// 41 at rest and in the middle of its shake (zoomed in, the bridge's planks larger), and back 20 at rest and in the
// middle of its pan (zoomed in on the footprints), each written as a PNG and probed.

#include <gtest/gtest.h>

#include "scenes/Level_e8B20.h"
#include "scenes/Level_e8B41_reg_1.h"
#include "support/DemoSceneGlFixture.h"
#include "support/WingDoors.h"

namespace
{

using qortest::Near;
using qortest::Probe;

const wchar_t* const kShakeGlRegion = L"e8back_41_reg_1.xml";
const wchar_t* const kPanGlScene = L"e8back_20.xml";

class CameraMotionGlTest : public qortest::DemoSceneGlTest
{
};

} // namespace

TEST_F(CameraMotionGlTest, TheRegionAtRestAndShakenZoomedIn)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    const qortest::SWingDoor& row = qortest::WingDoor(L"CLevel_e8B41_reg_1");
    row.open(*this);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Top(), kShakeGlRegion);
    auto* region = dynamic_cast<CLevel_e8B41_reg_1*>(Scene(kShakeGlRegion));
    ASSERT_NE(region, nullptr);
    // A point on the region's left post at rest; zoomed in, the post moves out to the left and the gorge's dark
    // bottom takes its place.
    const Point post = ScenePoint(kShakeGlRegion, {-405.0f, 0.0f, 0.0f});
    const qortest::SAppFrame rest = Picture("shake-rest.png");
    // The wing's scripted show, pictured once the zoom passes 1.5.
    bool pictured = false;
    row.solve(*this, [&](size_t) {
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

TEST_F(CameraMotionGlTest, TheYardAtRestAndPannedAlongTheFootprints)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    const qortest::SWingDoor& row = qortest::WingDoor(L"CLevel_e8B20");
    row.open(*this);
    ASSERT_FALSE(HasFatalFailure());
    auto* scene = dynamic_cast<CLevel_e8B20*>(Scene(kPanGlScene));
    ASSERT_NE(scene, nullptr);
    const Point nook = ScenePoint(kPanGlScene, {260.0f, 0.0f, -40.0f});
    const qortest::SAppFrame rest = Picture("pan-rest.png");
    // The wing's scripted show, pictured once the pan passes the middle of its path.
    bool pictured = false;
    row.solve(*this, [&](size_t) {
        if (!pictured && *scene->GetPathPos()->m_current >= 4.5f)
        {
            pictured = true;
            const qortest::SAppFrame panned = Picture("pan-middle.png");
            EXPECT_FALSE(Near(Probe(rest, nook), Probe(panned, nook), 20)) << "the pan moved the nook";
        }
    });
    EXPECT_TRUE(pictured);
    ExpectNoErrors();
}
