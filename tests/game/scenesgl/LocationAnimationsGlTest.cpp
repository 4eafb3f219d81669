// The location scenes of backs 15 and 36 drawn on Mesa as the game draws them, inside the whole program: the water
// lily bobbed to either side with its six riders on it, and the weathervane in the calm and in the high wind (the
// rooster turned wide, glinting), each written as a PNG and probed.

#include <gtest/gtest.h>

#include "effects/ROPlavaet.h"
#include "objects/StaticObject3D.h"
#include "scenes/Level_e8B15.h"
#include "scenes/Level_e8B36.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;
using qortest::SPixel;

// The red coat of the rider "a_pers_velsa_04" and the lily pad around it.
constexpr uint32_t kRedCoat = 0xC83C3C;
constexpr uint32_t kPad = 0x3E9A44;
// The rooster's golden body.
constexpr uint32_t kRooster = 0xD8A830;

// Back 15 (the lily) and back 36 (the weathervane), a fixture each.
class LocationAnimationsGlTest : public qortest::DemoClassTest<CLevel_e8B15, qortest::DemoSceneGlTest>
{
};
class WeathervaneGlTest : public qortest::DemoClassTest<CLevel_e8B36, qortest::DemoSceneGlTest>
{
};

} // namespace

TEST_F(LocationAnimationsGlTest, TheRidersRideTheLilyToEitherSide)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B15* level = Level();
    ASSERT_NE(level, nullptr);
    CROPlavaet* lily = level->GetFloat();
    ASSERT_NE(lily, nullptr);
    ASSERT_EQ(level->GetRiders().size(), 6u);
    const CFloatRidersLevel::SRider& red = level->GetRiders()[2];
    // 8 units right of the red coat's middle when the lily stands on its base: inside the coat with the lily bobbed
    // 6 to the right, on the bare pad with it bobbed 6 to the left.
    const qorgame::Vec3f base = lily->GetPosition3D();
    const Point probe = ScenePoint(SceneFile(), {base.x + red.offset.x + 8.0f, 0.0f, base.z + red.offset.z + 13.0f});
    MoveTo(ScenePoint(SceneFile(), {600.0f, 0.0f, 340.0f}));
    lily->m_fPhaseX = lily->m_fPhaseZ = 0.0f;
    lily->m_fChastotaX = lily->m_fChastotaZ = 0.0f;
    lily->m_fTimeZ = 0.0f;

    lily->m_fTimeX = 1.5707963f;
    Frames(2);
    const qortest::SAppFrame right = Picture("lily-right.png");
    EXPECT_TRUE(Near(Probe(right, probe), ProbeRgb(kRedCoat), 30)) << "the coat carried right";

    lily->m_fTimeX = -1.5707963f;
    Frames(2);
    const qortest::SAppFrame left = Picture("lily-left.png");
    EXPECT_TRUE(Near(Probe(left, probe), ProbeRgb(kPad), 30)) << "the coat carried left, the pad shows";
    ExpectNoErrors();
}

TEST_F(WeathervaneGlTest, TheWeathervaneGlintsInTheWind)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B36* vane = Level();
    ASSERT_NE(vane, nullptr);
    ASSERT_EQ(vane->GetFigures().size(), 2u);
    const CLevel_e8B36::SSwingFigure& rooster = vane->GetFigures()[0];
    // The rooster's body on the pole, where its turn does not move it, and its right flank 47 units out, which the
    // calm's small turns keep covered and a wide turn of the wind bares.
    const Point body = ScenePoint(SceneFile(), {0.0f, 0.0f, 295.0f});
    const Point flank = ScenePoint(SceneFile(), {47.0f, 0.0f, 295.0f});
    MoveTo(ScenePoint(SceneFile(), {-300.0f, 0.0f, -300.0f}));
    ASSERT_TRUE(RunUntil(60, [&] { return rooster.glint < 0.12f; }));
    const qortest::SAppFrame calm = Picture("weathervane-calm.png");
    EXPECT_TRUE(Near(Probe(calm, body), ProbeRgb(kRooster), 40)) << "the rooster's gold";
    EXPECT_TRUE(Near(Probe(calm, flank), ProbeRgb(kRooster), 40)) << "its flank, hardly turned";
    // The whirl's dust follows the leaf: none stands at the scene's middle, under the pole.
    const Point middle = ScenePoint(SceneFile(), {0.0f, 0.0f, 0.0f});
    const Point beside = ScenePoint(SceneFile(), {40.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Near(Probe(calm, middle), Probe(calm, beside), 12)) << "the floor at the scene's middle";

    // The wing's scripted show: the high wind.
    Solve();
    ASSERT_TRUE(RunUntil(200, [&] { return rooster.glint > 0.35f; })) << "a wide swing of the wind";
    const qortest::SAppFrame wind = Picture("weathervane-wind.png");
    // The glint adds the rooster's picture onto itself: its gold turns brighter.
    const SPixel gold = Probe(calm, body);
    const SPixel glinting = Probe(wind, body);
    EXPECT_GT(glinting.r + glinting.g + glinting.b, gold.r + gold.g + gold.b + 60) << "the rooster's gold glinting";
    EXPECT_GE(glinting.r, gold.r);
    EXPECT_GE(glinting.g, gold.g);
    EXPECT_FALSE(Near(Probe(wind, flank), ProbeRgb(kRooster), 60)) << "turned wide, its flank bared";
    ExpectNoErrors();
}
