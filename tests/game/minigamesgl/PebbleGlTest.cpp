// The turning pebble board of back 35 drawn on Mesa as the game draws it, inside the whole program: the start with
// its pebbles on the board and the coloured slots empty, and the eight clicks' end with every pebble on its slot,
// each written as a PNG and probed.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "minigames/Level_e8B35_mg.h"
#include "minigames/PebbleBoard.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The pebbles' faces by colour id (1 blue to 6 turquoise), the channel's floor and the arrow's plate.
constexpr std::array<uint32_t, 7> kPebbleFaces = {0, 0x3060D8, 0xD03030, 0x30A040, 0xE8D030, 0xA070D0, 0x30C8C8};
constexpr uint32_t kChannelFloor = 0x4A4034;
constexpr uint32_t kArrowPlate = 0x6A5A40;

class PebbleGlTest : public qortest::DemoClassTest<CLevel_e8B35_mg, qortest::DemoSceneGlTest>
{
protected:
    CLevel_e8B35_mg* Board() { return Level(); }
    // A point of a pebble's face, off its highlight at the upper left.
    Point Face(const qorgame::Vec3f& centre)
    {
        return ScenePoint(SceneFile(), {centre.x + 10.0f, 0.0f, centre.z - 10.0f});
    }
};

} // namespace

TEST_F(PebbleGlTest, StartAndThePebblesOnTheirSlotsArePicturedAsTheGameDrawsThem)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B35_mg* board = Board();
    ASSERT_NE(board, nullptr);
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, -330.0f}));
    Frames(4);
    const qortest::SAppFrame start = Picture("pebbles-start.png");
    for (int32_t colour = 1; colour <= SPebbleBoard::kPebbles; ++colour)
    {
        EXPECT_TRUE(Near(Probe(start, Face(board->GetPebble(colour).position)), ProbeRgb(kPebbleFaces[colour]), 30))
            << "pebble " << colour << " on the board";
    }
    const SPebbleBoard::Slot& blueSlot = SPebbleBoard::kChannels[0][6];
    EXPECT_TRUE(Near(Probe(start, ScenePoint(SceneFile(), {blueSlot.x + 10.0f, 0.0f, blueSlot.z - 10.0f})),
                     ProbeRgb(kChannelFloor), 30))
        << "the blue slot empty";
    EXPECT_TRUE(Near(Probe(start, ScenePoint(SceneFile(), {-400.0f, 0.0f, 190.0f})), ProbeRgb(kArrowPlate), 30))
        << "the left arrow's plate";

    Solve();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(board->GetBoard().IsSolved());
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, -330.0f}));
    const qortest::SAppFrame solved = Picture("pebbles-solved.png");
    for (const auto& channel : SPebbleBoard::kChannels)
    {
        for (const SPebbleBoard::Slot& slot : channel)
        {
            if (slot.colour != 0)
            {
                EXPECT_TRUE(Near(Probe(solved, Face({slot.x, 0.0f, slot.z})), ProbeRgb(kPebbleFaces[slot.colour]), 30))
                    << "pebble " << slot.colour << " on its slot";
            }
        }
    }
    WaitForScene(qortest::demoscene::kWing);
    ExpectNoErrors();
}
