// The light chips of back 36 drawn on Mesa as the game draws it, inside the whole program: the scrambled start with
// light from both gates and a marker where light is blocked, and the solved board with every chip lit, each written
// as a PNG and probed.

#include <gtest/gtest.h>

#include <cmath>

#include "minigames/Level_e8B36_mg.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"
#include "support/wing/LightChipsClicks.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The lit line, the beam between chips, a blocked side's marker and a dead end in the pictures.
constexpr uint32_t kLitLine = 0xFFE680;
constexpr uint32_t kBeamColour = 0xFFF4B0;
constexpr uint32_t kMarkerColour = 0xF02818;
constexpr uint32_t kDeadEnd = 0xE04030;

class LightChipsGlTest : public qortest::DemoClassTest<CLevel_e8B36_mg, qortest::DemoSceneGlTest>
{
protected:
    // The point `distance` from a chip's centre towards side j.
    Point Toward(int32_t chip, int32_t side, float distance)
    {
        const qorgame::Vec3f c = Level()->ChipCentre(chip);
        const float a = SLightChipsBoard::SideAngle(side);
        return ScenePoint(SceneFile(), {c.x + distance * std::cos(a), 0.0f, c.z + distance * std::sin(a)});
    }
};

} // namespace

TEST_F(LightChipsGlTest, TheScrambledStartAndTheSolvedBoardArePicturedAsTheGameDrawsThem)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B36_mg* board = Level();
    ASSERT_NE(board, nullptr);
    MoveTo(ScenePoint(SceneFile(), {600.0f, 0.0f, 300.0f}));
    Frames(12);
    const qortest::SAppFrame start = Picture("light-chips-start.png");
    const SLightChipsBoard& rules = board->GetBoard();
    // Chip 16 takes the right gate's light on its side 2: its line there glows, and the gate's beam shines between
    // the gate and the chip. The scramble turned chip 11 away from the left gate: its beam ends dead, in red.
    ASSERT_TRUE(rules.lit[16]);
    ASSERT_FALSE(rules.lit[11]);
    EXPECT_TRUE(Near(Probe(start, Toward(16, 2, 22.0f)), ProbeRgb(kLitLine), 40)) << "chip 16's lit line";
    EXPECT_TRUE(Near(Probe(start, Toward(16, 2, 55.0f)), ProbeRgb(kBeamColour), 40)) << "the right gate's beam";
    EXPECT_TRUE(Near(Probe(start, Toward(11, 5, 55.0f)), ProbeRgb(kDeadEnd), 40)) << "the left gate's dead end";
    // A blocked side shows its marker facing that side's neighbour.
    bool marker = false;
    for (int32_t chip = 0; chip < SLightChipsBoard::kChips && !marker; ++chip)
    {
        for (int32_t side = 0; side < 6 && !marker; ++side)
        {
            if (SLightChipsBoard::Has(rules.blocked[static_cast<size_t>(chip)], side))
            {
                marker = true;
                EXPECT_TRUE(Near(Probe(start, Toward(chip, side, 33.5f)), ProbeRgb(kMarkerColour), 40))
                    << "chip " << chip << " side " << side;
                EXPECT_FALSE(Near(Probe(start, Toward(chip, (side + 3) % 6, 33.5f)), ProbeRgb(kMarkerColour), 40));
            }
        }
    }
    EXPECT_TRUE(marker);

    Solve();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(rules.IsSolved());
    MoveTo(ScenePoint(SceneFile(), {600.0f, 0.0f, 300.0f}));
    Frames(12);
    const qortest::SAppFrame solved = Picture("light-chips-solved.png");
    // Every chip's solved lines glow; the beam from chip 0 to chip 1 shines between them.
    for (int32_t chip = 0; chip < SLightChipsBoard::kChips; ++chip)
    {
        for (int32_t side = 0; side < 6; ++side)
        {
            if (SLightChipsBoard::Has(SLightChipsBoard::kTable[static_cast<size_t>(chip)].solvedLines, side))
            {
                EXPECT_TRUE(Near(Probe(solved, Toward(chip, side, 22.0f)), ProbeRgb(kLitLine), 40))
                    << "chip " << chip << " side " << side;
            }
        }
    }
    EXPECT_TRUE(Near(Probe(solved, Toward(0, 2, 48.0f)), ProbeRgb(kBeamColour), 40)) << "beam 2";
    WaitForScene(qortest::demoscene::kWing);
    ExpectNoErrors();
}
