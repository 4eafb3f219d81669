// The flip tiles' rules without a scene: the grid's neighbours, which tiles a click turns and when their faces
// change, the shuffle that leaves every tile on its back, and which clicks bring all fronts up again.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "scenes/FlipTilesBoard.h"

namespace
{

using TilesBoard = SFlipTilesBoard;

// The tiles front up as a bit mask, tile i at bit i.
int32_t FrontsUp(const TilesBoard& board)
{
    int32_t bits = 0;
    for (size_t i = 0; i < board.tiles.size(); ++i)
    {
        bits |= board.tiles[i].frontUp ? 1 << i : 0;
    }
    return bits;
}

// The tile clicked and its turn run to its end.
void ClickToEnd(TilesBoard& board, int32_t tile)
{
    board.Click(tile);
    EXPECT_FALSE(board.StepTurn(0.2f)) << tile;
    EXPECT_TRUE(board.StepTurn(0.4f)) << tile;
}

TEST(FlipTilesRulesTest, AClickTurnsTheTileAndItsOrthogonalNeighbours)
{
    struct Case
    {
        int32_t tile;
        std::vector<int32_t> neighbours;
        int32_t turned; // mask of the tiles turned
    };
    const std::vector<Case> cases = {
        {0, {3, 1}, 0b000001011},       {2, {5, 1}, 0b000100110},    {4, {1, 7, 3, 5}, 0b010111010},
        {6, {3, 7}, 0b011001000},       {7, {4, 6, 8}, 0b111010000}, {8, {5, 7}, 0b110100000},
        {5, {2, 8, 4}, 0b100110100},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(TilesBoard::TileNeighbours(c.tile), c.neighbours) << c.tile;
        TilesBoard board;
        board.Init();
        ClickToEnd(board, c.tile);
        EXPECT_EQ(FrontsUp(board), 0b111111111 & ~c.turned) << c.tile;
        EXPECT_FALSE(board.animating) << c.tile;
        EXPECT_EQ(board.picked, -1) << c.tile;
    }
}

TEST(FlipTilesRulesTest, ATurnTakesHalfASecondAndChangesTheFacesAtItsHalf)
{
    TilesBoard board;
    board.Init();
    board.Click(0);
    EXPECT_TRUE(board.animating);
    EXPECT_EQ(board.picked, 0);
    struct Step
    {
        float seconds;
        bool ended;
        bool frontUp; // tile 0's
        float angle;  // tile 0's, in half turns
    };
    const std::vector<Step> steps = {
        {0.1f, false, true, 0.2f}, {0.1f, false, true, 0.4f}, {0.06f, false, false, 0.52f},
        {0.2f, false, false, 0.92f}, {0.05f, true, false, 1.0f},
    };
    for (size_t i = 0; i < steps.size(); ++i)
    {
        const Step& s = steps[i];
        EXPECT_EQ(board.StepTurn(s.seconds), s.ended) << "step " << i;
        EXPECT_EQ(board.tiles[0].frontUp, s.frontUp) << "step " << i;
        EXPECT_NEAR(board.tiles[0].angle, s.angle * TilesBoard::kHalfTurn, 1e-4f) << "step " << i;
        EXPECT_FLOAT_EQ(board.tiles[4].angle, 0.0f) << "a tile off the click stands still";
    }
    EXPECT_FALSE(board.tiles[0].flipping);
    // The next click turns on from where the tile stands.
    ClickToEnd(board, 1);
    EXPECT_NEAR(board.tiles[0].angle, 2.0f * TilesBoard::kHalfTurn, 1e-4f);
    EXPECT_TRUE(board.tiles[0].frontUp);
}

TEST(FlipTilesRulesTest, TheShuffleLeavesEveryTileOnItsBackAndOnlyTheRightClicksBringTheFrontsBack)
{
    TilesBoard board;
    board.Init();
    board.Shuffle();
    EXPECT_EQ(FrontsUp(board), 0) << "every tile on its back";
    EXPECT_FALSE(board.animating);
    EXPECT_EQ(board.picked, -1);
    for (const TilesBoard::STile& tile : board.tiles)
    {
        EXPECT_FALSE(tile.flipping);
        EXPECT_GT(tile.angle, 0.0f) << "the shuffle turned every tile";
    }
    struct Case
    {
        const char* name;
        std::vector<int32_t> clicks;
        bool solved;
    };
    const std::vector<Case> cases = {
        {"the shuffle's clicks again", {4, 0, 8, 7, 4, 6, 3, 1, 2, 7, 3, 1, 4}, true},
        {"the same clicks in another order", {4, 4, 4, 0, 8, 6, 2, 1, 1, 7, 7, 3, 3}, true},
        {"the clicks counted odd once each", {4, 0, 8, 6, 2}, true},
        {"one click short", {4, 0, 8, 6}, false},
        {"the corners only", {0, 2, 6, 8}, false},
    };
    for (const Case& c : cases)
    {
        board.Shuffle();
        for (int32_t tile : c.clicks)
        {
            ClickToEnd(board, tile);
        }
        EXPECT_EQ(board.AllFrontUp(), c.solved) << c.name;
    }
    // The skip's solved picture, also in the middle of a turn.
    board.Shuffle();
    board.Click(4);
    board.StepTurn(0.1f);
    board.ShowSolved();
    EXPECT_TRUE(board.AllFrontUp());
    EXPECT_FALSE(board.animating);
    for (const TilesBoard::STile& tile : board.tiles)
    {
        EXPECT_FALSE(tile.flipping);
        EXPECT_FLOAT_EQ(tile.angle, 0.0f);
    }
}

} // namespace
