// The sliding chips of back 35 drawn on Mesa as the game draws it, inside the whole program: the start with the
// chips away from their homes, and every chip home and glowing (as the skip shows them), each written as a PNG and
// probed.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "minigames/Level_e8B35_mg2.h"
#include "minigames/SlidingChipsBoard.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"
#include "support/wing/SlidingChipsDrags.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The chips' faces by colour (1 blue, 2 green, 3 red, 4 yellow) and the home glow's ring.
constexpr std::array<uint32_t, 5> kChipFaces = {0, 0x3060D8, 0x30A040, 0xD03030, 0xE8D030};
constexpr uint32_t kGlowRing = 0xFFF0B0;

class SlidingChipsGlTest : public qortest::DemoClassTest<CLevel_e8B35_mg2, qortest::DemoSceneGlTest>
{
protected:
    CLevel_e8B35_mg2* Board() { return Level(); }
    // A point of a chip's face, off its highlight at the upper left and inside its inner ring.
    Point Face(const qorgame::Vec3f& centre)
    {
        return ScenePoint(SceneFile(), {centre.x + 10.0f, 0.0f, centre.z - 10.0f});
    }
};

} // namespace

TEST_F(SlidingChipsGlTest, StartAndAllChipsHomeArePicturedAsTheGameDrawsThem)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B35_mg2* board = Board();
    ASSERT_NE(board, nullptr);
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, -330.0f}));
    Frames(4);
    const qortest::SAppFrame start = Picture("sliding-chips-start.png");
    for (int32_t chip = 0; chip < SSlidingChipsBoard::kChips; ++chip)
    {
        EXPECT_TRUE(Near(Probe(start, Face(board->GetChip(chip).m_position)),
                         ProbeRgb(kChipFaces[static_cast<std::size_t>(SSlidingChipsBoard::ColourOf(chip))]), 30))
            << "chip " << chip;
    }

    // The first kept move dragged, then the skip, which puts every chip home (the solved picture) and goes back to
    // the wing after a second.
    slidingchips::DragChip(*this, slidingchips::kSolution[0].chip, slidingchips::kSolution[0].direction);
    ASSERT_FALSE(HasFatalFailure());
    WaitForSkip();
    PanelButton(L"skip");
    ASSERT_TRUE(board->IsSkipped());
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, -330.0f}));
    const qortest::SAppFrame solved = Picture("sliding-chips-solved.png");
    for (int32_t chip = 0; chip < SSlidingChipsBoard::kChips; ++chip)
    {
        const qorgame::Vec3f at = board->GetChip(chip).m_position;
        EXPECT_TRUE(Near(Probe(solved, Face(at)),
                         ProbeRgb(kChipFaces[static_cast<std::size_t>(SSlidingChipsBoard::ColourOf(chip))]), 30))
            << "chip " << chip;
        // The glow's ring at the chip's rim, left of its centre.
        EXPECT_TRUE(Near(Probe(solved, ScenePoint(SceneFile(), {at.x - 46.0f, 0.0f, at.z})), ProbeRgb(kGlowRing), 40))
            << "the glow of chip " << chip;
    }
    WaitForScene(qortest::demoscene::kWing);
    ExpectNoErrors();
}
