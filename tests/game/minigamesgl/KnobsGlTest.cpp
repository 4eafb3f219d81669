// The knobs and chip circles of back 10 drawn on Mesa as the game draws it, inside the whole program: the scrambled
// start and the solved board after the four presses, each written as a PNG and probed at a chip at home; every chip's
// numeral stays readable at home, under the overlay.

#include <gtest/gtest.h>

#include <cmath>

#include "minigames/Level_e8B10_mg2.h"
#include "objects/StaticObject3D.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// Chip 1's colour (slot 0's home chip, at the top of the left circle), and the back plate there without a chip.
constexpr uint32_t kChipOne = 0xC04040;

class KnobsGlTest : public qortest::DemoClassTest<CLevel_e8B10_mg2, qortest::DemoSceneGlTest>
{
protected:
    CLevel_e8B10_mg2* Board() { return Level(); }
    // Slot 0's place, beside the chip's number in its middle.
    Point SlotZero() { return ScenePoint(SceneFile(), {-270.0f - 18.0f, 0.0f, 68.0f + 135.0f}); }
};

} // namespace

TEST_F(KnobsGlTest, ScrambledAndSolvedArePicturedAsTheGameDrawsThem)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Board(), nullptr);
    Frames(4);
    // Scrambled, slot 0 holds the chip of slot 5.
    const qortest::SAppFrame start = Picture("knobs-start.png");
    ASSERT_EQ(Board()->GetBoard().chipAt[0], 5);
    EXPECT_FALSE(Near(Probe(start, SlotZero()), ProbeRgb(kChipOne), 24)) << "chip 1 is not home at the start";
    // The wing's scripted solve.
    Solve();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ActionRan(SceneFile(), WinAction())) << "the board was not won";
    Frames(1);
    const qortest::SAppFrame solved = Picture("knobs-solved.png");
    // Chip 1 home, its own picture added over it as the overlay: its colour, brightened (the overlay's draw is
    // counted on the headless side, KnobsSceneTest).
    const qortest::SPixel chip = Probe(solved, SlotZero());
    const qortest::SPixel plain = ProbeRgb(kChipOne);
    EXPECT_GT(chip.r, chip.g + 60) << "chip 1 at home";
    EXPECT_GE(chip.r, plain.r);
    EXPECT_GT(chip.r + chip.g + chip.b, plain.r + plain.g + plain.b + 30) << "the overlay brightens it";
    // Every chip's numeral stands out of its disc at home, under the brightening overlay: round the chip's middle the
    // lightest and the darkest pixels differ in luminance by a ratio of 3 or more (a white numeral on a light disc,
    // chip 3's yellow, read at about 1.1).
    for (int32_t slot = 0; slot < SKnobsBoard::kSlots; ++slot)
    {
        const float a = static_cast<float>(slot % 6) * std::acos(-1.0f) / 3.0f;
        const float cx = slot < 6 ? -270.0f : 258.0f;
        const qorgame::Vec3f middle(cx - 135.0f * std::sin(a), 0.0f, 68.0f + 135.0f * std::cos(a));
        EXPECT_GE(qortest::ContrastAround(solved, ScenePoint(SceneFile(), middle), 7), 3.0)
            << "slot " << slot << ": the numeral is hard to read";
    }
    ExpectNoErrors();
}
