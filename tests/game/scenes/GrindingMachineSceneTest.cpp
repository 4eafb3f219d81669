// The grinding machine of back 24's region 1: the ramps' timelines as a plain model (no scene), and the region played
// headless through the wing's door in slot 52 (tests/support/DemoSceneFixture.h): the three levers ramp the six
// animations up, down and back to their idle speeds, the stop marks the door, and the mark survives a save.

#include <gtest/gtest.h>

#include "effects/SimpleFrameAnim.h"
#include "scenes/Level_e8B24_reg_1.h"
#include "support/DemoClassTest.h"

namespace
{

using Speeds = SGrindingRamps::Speeds;

// Steps the ramps through `seconds` in frames of 0.05 s and keeps the speeds of the last step that wrote any.
void RunRamps(SGrindingRamps& ramps, float seconds, Speeds& speeds)
{
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f)
    {
        ramps.Step(0.05f, speeds);
    }
}

void ExpectSpeeds(const Speeds& actual, const Speeds& expected, const char* when)
{
    for (size_t i = 0; i < actual.size(); ++i)
    {
        EXPECT_NEAR(actual[i], expected[i], 1e-3f) << when << ", animation " << i;
    }
}

} // namespace

// Each ramp's middle and end: the speed-up settles at 2.0 (the belt a fifth), the first slow-down leaves the belt at
// 1.2 while the rest end at 0.2, the second returns every animation to its idle speed in half the time.
TEST(GrindingRamps, EachRampsMiddleAndEnd)
{
    enum ERequest
    {
        kUp,
        kDown,
        kDown2
    };
    struct Case
    {
        ERequest request;
        float middle;    // seconds to the ramp's middle (t = 0.5)
        Speeds atMiddle; // disk saw, wheel, whetstone, belt, buckle 1, buckle 7
        Speeds atEnd;
        float speedAtEnd; // the ramp speed value once it ended
    };
    const Case cases[] = {
        {kUp, 2.0f, {1.25f, 1.25f, 1.25f, 0.25f, 1.25f, 1.25f}, {2.0f, 2.0f, 2.0f, 0.4f, 2.0f, 2.0f}, 2.0f},
        {kDown, 2.0f, {1.1f / 1.5f, 1.1f, 1.1f, 0.22f, 1.1f, 1.1f}, {0.2f, 0.2f, 0.2f, 1.2f, 0.2f, 0.2f}, 0.2f},
        {kDown2, 1.0f, {1.1f / 1.5f, 1.1f, 1.1f, 0.22f, 1.1f, 1.1f}, SGrindingRamps::kIdleSpeeds, 0.2f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.request));
        SGrindingRamps ramps;
        ramps.Reset();
        void (SGrindingRamps::*request)() = c.request == kUp     ? &SGrindingRamps::RequestSpeedUp
                                            : c.request == kDown ? &SGrindingRamps::RequestSlowDown
                                                                 : &SGrindingRamps::RequestSlowDown2;
        (ramps.*request)();
        Speeds speeds{};
        RunRamps(ramps, c.middle, speeds);
        ExpectSpeeds(speeds, c.atMiddle, "middle");
        EXPECT_TRUE(ramps.IsRunning());
        RunRamps(ramps, c.middle + 0.2f, speeds);
        ExpectSpeeds(speeds, c.atEnd, "end");
        EXPECT_FALSE(ramps.IsRunning());
        EXPECT_FLOAT_EQ(ramps.m_rampSpeed, c.speedAtEnd);
        Speeds untouched = speeds;
        EXPECT_FALSE(ramps.Step(0.05f, untouched)) << "no ramp runs once it ended";
    }
}

// A slow-down runs before a speed-up asked for at the same time, and ending drops it; the speed-up asked for after
// the slow-down has ended ramps the machine up.
TEST(GrindingRamps, SlowDownsComeFirstAndDropAPendingSpeedUp)
{
    for (const bool second : {false, true})
    {
        SCOPED_TRACE(second ? "second slow-down" : "first slow-down");
        SGrindingRamps ramps;
        second ? ramps.RequestSlowDown2() : ramps.RequestSlowDown();
        Speeds speeds{};
        RunRamps(ramps, 0.5f, speeds);
        ramps.RequestSpeedUp();
        EXPECT_TRUE(ramps.m_speedingUp);
        ramps.Step(0.05f, speeds);
        EXPECT_LT(speeds[SGrindingRamps::kWheel], 2.0f) << "the slow-down steps, not the speed-up";
        RunRamps(ramps, 5.0f, speeds);
        EXPECT_FALSE(ramps.m_speedingUp) << "the slow-down's end drops the speed-up";
        EXPECT_FALSE(ramps.IsRunning());
        ExpectSpeeds(speeds, second ? SGrindingRamps::kIdleSpeeds : Speeds{0.2f, 0.2f, 0.2f, 1.2f, 0.2f, 0.2f},
                     "after the slow-down");

        ramps.RequestSpeedUp();
        RunRamps(ramps, 4.2f, speeds);
        ExpectSpeeds(speeds, {2.0f, 2.0f, 2.0f, 0.4f, 2.0f, 2.0f}, "speed-up after the slow-down");
    }
}

namespace
{

const wchar_t* const kMachineVault = L"e8back_24.xml";

class GrindingMachineSceneTest : public qortest::DemoClassTest<CLevel_e8B24_reg_1>
{
protected:
    CLevel_e8B24_reg_1* Machine() { return Level(); }
    Speeds Current(CLevel_e8B24_reg_1* machine)
    {
        Speeds speeds{};
        for (int32_t i = 0; i < SGrindingRamps::kAnims; ++i)
        {
            CSimpleFrameAnim* anim = machine->GetAnim(static_cast<SGrindingRamps::EAnim>(i));
            speeds[static_cast<size_t>(i)] = anim != nullptr ? anim->m_fSpeed : -1.0f;
        }
        return speeds;
    }
};

} // namespace

TEST_F(GrindingMachineSceneTest, TheLeversRampTheMachineAndTheStopMarksTheDoor)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(DoorMarked());
    // Slot 52's door is a second way into the vault, whose machine opens the region: the wing's row's way.
    Row().open(*this);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Top(), SceneFile());
    EXPECT_NE(Scene(kMachineVault), nullptr);
    CLevel_e8B24_reg_1* machine = Machine();
    ASSERT_NE(machine, nullptr);
    for (int32_t i = 0; i < SGrindingRamps::kAnims; ++i)
    {
        CSimpleFrameAnim* anim = machine->GetAnim(static_cast<SGrindingRamps::EAnim>(i));
        ASSERT_NE(anim, nullptr) << CLevel_e8B24_reg_1::kAnimNames[static_cast<size_t>(i)];
        EXPECT_TRUE(anim->IsPlaying());
        EXPECT_EQ(anim->GetFrameCount(), 4);
    }
    ExpectSpeeds(Current(machine), SGrindingRamps::kIdleSpeeds, "at the start");

    // The wing's scripted solve: each lever, then its ramp run out.
    Solve(
        [&](size_t i)
        {
            switch (i)
            {
                case 0:
                    ExpectSpeeds(Current(machine), {2.0f, 2.0f, 2.0f, 0.4f, 2.0f, 2.0f}, "sped up");
                    break;
                case 1:
                    ExpectSpeeds(Current(machine), {0.2f, 0.2f, 0.2f, 1.2f, 0.2f, 0.2f}, "slowed down");
                    EXPECT_FALSE(DoorMarked());
                    break;
                default:
                    ExpectSpeeds(Current(machine), SGrindingRamps::kIdleSpeeds, "stopped");
                    EXPECT_TRUE(DoorMarked()) << "the stop marks the door";
                    break;
            }
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Done());

    CloseRegion();
    ASSERT_FALSE(HasFatalFailure());
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}
