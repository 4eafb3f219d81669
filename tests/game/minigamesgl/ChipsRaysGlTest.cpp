// The chips and rays of back 24 drawn on Mesa as the game draws it, inside the whole program: the start with its
// seven chips at the reset angles joined by gold rays, and the solved layout after the drags home with the rays
// faded, each written as a PNG and probed.

#include <gtest/gtest.h>

#include "minigames/Level_e8B24_mg.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"
#include "support/wing/ChipsRaysDrags.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The chips' colours (chip 1 first) and the rays' strip in the pictures.
constexpr uint32_t kChipColours[] = {0xD04030, 0xE08A20, 0xE8D040, 0x50B050, 0x3C9AD8, 0x6A5ACD, 0xC050B0};
constexpr uint32_t kRayColour = 0xF4E08C;

class ChipsRaysGlTest : public qortest::DemoClassTest<CLevel_e8B24_mg, qortest::DemoSceneGlTest>
{
protected:
    // A chip's face, off the highlight at its upper left.
    Point ChipFace(int32_t chip)
    {
        qorgame::Vec3f at = CLevel_e8B24_mg::ChipPosition(Level()->GetChips()[static_cast<size_t>(chip)]);
        at.x += 10.0f;
        at.z -= 10.0f;
        return ScenePoint(SceneFile(), at);
    }
    // The point of ray r at `t` along it from chip A to chip B.
    Point AlongRay(int32_t ray, float t)
    {
        const CLevel_e8B24_mg::SLink& link = Level()->GetLinks()[static_cast<size_t>(ray)];
        const qorgame::Vec3f a = CLevel_e8B24_mg::ChipPosition(*link.m_chipA);
        const qorgame::Vec3f b = CLevel_e8B24_mg::ChipPosition(*link.m_chipB);
        return ScenePoint(SceneFile(), qorgame::Vec3f(a.x + (b.x - a.x) * t, 0.0f, a.z + (b.z - a.z) * t));
    }
    void ExpectChipsShown(const qortest::SAppFrame& frame)
    {
        for (int32_t chip = 0; chip < SChipsRaysTrack::kChips; ++chip)
        {
            EXPECT_TRUE(Near(Probe(frame, ChipFace(chip)), ProbeRgb(kChipColours[chip]), 30)) << "chip " << chip + 1;
        }
    }
};

} // namespace

TEST_F(ChipsRaysGlTest, StartAndTheSolvedLayoutWithoutRaysArePicturedAsTheGameDrawsThem)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B24_mg* board = Level();
    ASSERT_NE(board, nullptr);
    // Off the chips, so that no hover glow lies on one.
    MoveTo(ScenePoint(SceneFile(), {500.0f, 0.0f, -300.0f}));
    Frames(4);
    const qortest::SAppFrame start = Picture("chips-rays-start.png");
    ExpectChipsShown(start);
    // Ray 4 joins chips 1 and 4 across the track; ray 6 chips 1 and 5.
    EXPECT_TRUE(Near(Probe(start, AlongRay(3, 0.5f)), ProbeRgb(kRayColour), 40)) << "ray 4";
    EXPECT_TRUE(Near(Probe(start, AlongRay(5, 0.5f)), ProbeRgb(kRayColour), 40)) << "ray 6";

    // The wing's scripted solve: every chip dragged home.
    Solve();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(board->IsFinished());
    MoveTo(ScenePoint(SceneFile(), {500.0f, 0.0f, -300.0f}));
    Frames(6);
    const qortest::SAppFrame solved = Picture("chips-rays-solved.png");
    ExpectChipsShown(solved);
    for (const int32_t ray : {3, 5})
    {
        EXPECT_FALSE(Near(Probe(solved, AlongRay(ray, 0.5f)), ProbeRgb(kRayColour), 60)) << "ray " << ray + 1;
    }
    WaitForScene(qortest::demoscene::kWing);
    ExpectNoErrors();
}
