// Region 8 of back 9 drawn on Mesa as the game draws it, inside the whole program: the head with open eyes, and the
// same head during a blink with its eyes shut and the aphid twitching, each written as a PNG and probed.

#include <gtest/gtest.h>

#include "core/Random.h"
#include "scenes/Level_e8B9_reg_8.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

const wchar_t* const kBlinkGlLocation = L"e8back_9.xml";
// The white of the left eye open, and the lid over it shut, both under the faint yellow of the light layer.
constexpr uint32_t kEyeWhite = 0xFFFBE9;
constexpr uint32_t kLid = 0xA8825C;

class BlinkingRegionGlTest : public qortest::DemoClassTest<CLevel_e8B9_reg_8, qortest::DemoSceneGlTest>
{
protected:
    CLevel_e8B9_reg_8* Blink() { return Level(); }
    // The left eye's white above and left of its pupil, off the line of the shut lid.
    Point LeftEye() { return ScenePoint(SceneFile(), {-282.0f, 0.0f, 52.0f}); }
};

} // namespace

TEST_F(BlinkingRegionGlTest, EyesOpenAndShutAsTheGameDrawsThem)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    OpenDoor(kBlinkGlLocation);
    ASSERT_FALSE(HasFatalFailure());
    qorcore::SeedRand(2024);
    ASSERT_EQ(OpenRegion(kBlinkGlLocation, L"b9_reg8_zone"), SceneFile());
    CLevel_e8B9_reg_8* blink = Blink();
    ASSERT_NE(blink, nullptr);
    MoveTo(ScenePoint(SceneFile(), {380.0f, 0.0f, -220.0f}));
    ASSERT_TRUE(RunUntil(200, [&] { return !blink->IsAlternate(); }));
    const qortest::SAppFrame open = Picture("blink-open.png");
    EXPECT_TRUE(Near(Probe(open, LeftEye()), ProbeRgb(kEyeWhite), 30)) << "the eye open";

    ASSERT_TRUE(RunUntil(200, [&] { return blink->IsAlternate(); }));
    const qortest::SAppFrame shut = Picture("blink-shut.png");
    EXPECT_TRUE(Near(Probe(shut, LeftEye()), ProbeRgb(kLid), 30)) << "the eye shut";
    EXPECT_FALSE(Near(Probe(shut, LeftEye()), ProbeRgb(kEyeWhite), 60));
    ExpectNoErrors();
}
