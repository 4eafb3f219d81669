// The flute's rules without a scene: which mouth lights which tile, what a tile that has just lit means with the
// row as it stands, and the closing's timeline after the win.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "minigames/FluteBoard.h"

namespace
{

using Flute = SFluteBoard;
using Row = std::array<bool, Flute::kCount>;

TEST(FluteRulesTest, EachMouthLightsItsOwnTileAndTheRowStandsAroundTheMiddle)
{
    std::array<int32_t, Flute::kCount> mouths{};
    for (int32_t mouth = 0; mouth < Flute::kCount; ++mouth)
    {
        ++mouths[static_cast<size_t>(Flute::kMouthTile[mouth])];
    }
    EXPECT_EQ(mouths, (std::array<int32_t, Flute::kCount>{1, 1, 1, 1, 1, 1, 1})) << "one mouth a tile";
    EXPECT_EQ(Flute::kMouthTile[4], 0) << "mouth 5 lights the leftmost tile";
    EXPECT_FLOAT_EQ(Flute::TileX(0), -511.5f);
    EXPECT_FLOAT_EQ(Flute::TileX(3), -1.5f);
    EXPECT_FLOAT_EQ(Flute::TileX(6), 508.5f);
}

TEST(FluteRulesTest, ATileMustContinueTheRowFromTheLeft)
{
    struct Case
    {
        const char* name;
        Row lit; // with the new tile
        int32_t tile;
        Flute::EJudgement judgement;
    };
    const std::vector<Case> cases = {
        {"the first tile", {true, false, false, false, false, false, false}, 0, Flute::kRight},
        {"a tile in the middle first", {false, false, false, true, false, false, false}, 3, Flute::kWrong},
        {"the next one", {true, true, true, false, false, false, false}, 2, Flute::kRight},
        {"one skipped", {true, true, false, true, false, false, false}, 3, Flute::kWrong},
        {"the last one first", {false, false, false, false, false, false, true}, 6, Flute::kWrong},
        {"the seventh in order", {true, true, true, true, true, true, true}, 6, Flute::kWon},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Flute::Judge(c.lit, c.tile), c.judgement) << c.name;
    }
    // The mouths in the order that lights the row from the left.
    std::vector<int32_t> order;
    for (int32_t tile = 0; tile < Flute::kCount; ++tile)
    {
        for (int32_t mouth = 0; mouth < Flute::kCount; ++mouth)
        {
            if (Flute::kMouthTile[mouth] == tile)
            {
                order.push_back(mouth + 1);
            }
        }
    }
    EXPECT_EQ(order, (std::vector<int32_t>{5, 7, 2, 3, 6, 4, 1}));
}

TEST(FluteRulesTest, TheClosingWaitsThreeSecondsThenStartsATileEveryFourTenths)
{
    Flute board;
    EXPECT_EQ(board.closing.Step(10.0f), -1) << "nothing before the win";
    board.closing.Start();
    struct Step
    {
        float seconds;
        int32_t starts; // the tile whose animation starts, -1 none
    };
    const std::vector<Step> steps = {
        {2.9f, -1}, {0.2f, 0}, {0.3f, -1}, {0.15f, 1}, {0.5f, 2}, {0.4f, 3},
        {0.4f, 4},  {0.4f, 5}, {0.4f, 6},  {0.4f, -1},
    };
    for (size_t i = 0; i < steps.size(); ++i)
    {
        EXPECT_EQ(board.closing.Step(steps[i].seconds), steps[i].starts) << "step " << i;
    }
    EXPECT_FALSE(board.closing.playing);
    EXPECT_FALSE(board.closing.waiting);
    EXPECT_EQ(board.closing.index, -1);
    EXPECT_EQ(board.closing.Step(10.0f), -1) << "the closing runs once";
}

} // namespace
