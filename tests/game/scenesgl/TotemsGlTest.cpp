// Back 12 drawn on Mesa as the game draws it, inside the whole program: the clearing with its fifteen floating
// totems and their magic effects, written as a PNG after a few seconds of bobbing; the middle totem's face and its
// glow are probed where the bob has carried them.

#include <gtest/gtest.h>

#include "effects/ROPlavaet.h"
#include "objects/StaticObject3D.h"
#include "scenes/Level_e8B12.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The totems' carved face, and the glow's bright heart over the night sky.
constexpr uint32_t kTotemFace = 0x9A7A50;
constexpr uint32_t kGlowHeart = 0xCCB8F4;

class TotemsGlTest : public qortest::DemoClassTest<CLevel_e8B12, qortest::DemoSceneGlTest>
{
};

} // namespace

TEST_F(TotemsGlTest, TheTotemsCarryTheirEffectsAsTheGameDrawsThem)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B12* clearing = Level();
    ASSERT_NE(clearing, nullptr);
    // The wing's scripted show (20 frames of bobbing), and more.
    Solve();
    Frames(17);
    // The middle totem (the eighth) stands at (0, 130) in the scene file; its vertices carry that place, its model
    // the bob.
    const CLevel_e8B12::STotem& middle = clearing->GetTotems()[7];
    const qorgame::Vec3f bob = middle.floater->GetModel()->GetPosition3D();
    const qorgame::Vec3f glow = middle.magic1->GetPosition3D();
    const qortest::SAppFrame picture = Picture("totems.png");
    EXPECT_TRUE(
        Near(Probe(picture, ScenePoint(SceneFile(), {bob.x, 0.0f, 130.0f + 34.0f + bob.z})), ProbeRgb(kTotemFace), 30))
        << "the middle totem's face";
    EXPECT_TRUE(Near(Probe(picture, ScenePoint(SceneFile(), glow)), ProbeRgb(kGlowHeart), 40))
        << "the glow over its head";
    ExpectNoErrors();
}
