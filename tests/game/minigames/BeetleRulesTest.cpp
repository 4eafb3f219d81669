// The beetle's rules without a scene: where a slide stops, the quarter turn's mapping of cells both ways, the right
// platform's rim wall closing the exit after a left turn, whole runs (fail, cross, win), and the shortest programs of
// each platform found by searching every turn sequence up to the capacity.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "minigames/BeetleBoard.h"
#include "support/wing/BeetleMoves.h"

namespace
{

using Wall = SBeetleBoard::Wall;

// The shortest program (right = true; among equal lengths the first in counting order, left before right) that
// takes the beetle out of the platform's exit from a fresh entry; empty when none up to the capacity does.
std::vector<bool> ShortestProgram(int32_t platform)
{
    for (int32_t length = 1; length <= SBeetleBoard::kCapacity; ++length)
    {
        for (uint32_t bits = 0; bits < (1u << length); ++bits)
        {
            std::vector<bool> program;
            for (int32_t i = length - 1; i >= 0; --i)
            {
                program.push_back(((bits >> i) & 1u) != 0);
            }
            SBeetleBoard board;
            board.platform = platform;
            const SBeetleBoard::ERun run = board.Run(program);
            if (run != SBeetleBoard::ERun::Failed)
            {
                return program;
            }
        }
    }
    return {};
}

TEST(BeetleRulesTest, SlidesStopAtWallsOfTheirRow)
{
    struct Case
    {
        const char* what;
        std::vector<Wall> walls;
        int32_t row;
        int32_t column;
        int32_t stop;
    };
    const Case cases[] = {
        {"row 2 leaves at column 5", {}, 2, -1, 5},
        {"another row stops at 4", {}, 1, -1, 4},
        {"a wall in the row stops before it", {{2, 2, 2, 3}}, 2, -1, 2},
        {"either order of its cells", {{2, 3, 2, 2}}, 2, 0, 2},
        {"from the beetle's own column on", {{2, 0, 2, 1}, {2, 3, 2, 4}}, 2, 1, 3},
        {"a wall between rows never stops", {{2, 2, 3, 2}, {1, 3, 2, 3}}, 2, -1, 5},
        {"a wall of another row is passed", {{1, 1, 1, 2}}, 2, -1, 5},
        {"a closed entry keeps it out", {{2, -1, 2, 0}}, 2, -1, -1},
        {"a closed exit stops on 4", {{2, 4, 2, 5}}, 2, 0, 4},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(SBeetleBoard::FindSlideTarget(c.walls, c.row, c.column), c.stop) << c.what;
    }
}

TEST(BeetleRulesTest, QuarterTurnsCarryCellsBothWays)
{
    struct Case
    {
        bool right;
        int32_t row;
        int32_t column;
        int32_t toRow;
        int32_t toColumn;
    };
    const Case cases[] = {
        {true, 0, 0, 4, 0}, {true, 2, 5, -1, 2}, {true, 1, 3, 1, 1}, {true, -1, 2, 2, -1},
        {false, 0, 0, 0, 4}, {false, 2, 5, 5, 2}, {false, 1, 3, 3, 3}, {false, -1, 2, 2, 5},
    };
    for (const Case& c : cases)
    {
        int32_t r = c.row;
        int32_t col = c.column;
        SBeetleBoard::TurnCell(c.right, r, col);
        EXPECT_EQ(r, c.toRow) << c.right << " " << c.row << "," << c.column;
        EXPECT_EQ(col, c.toColumn) << c.right << " " << c.row << "," << c.column;
        SBeetleBoard::TurnCell(!c.right, r, col);
        EXPECT_EQ(r, c.row) << "the other turn undoes it";
        EXPECT_EQ(col, c.column);
    }
    // Four turns the same way bring every wall home.
    SBeetleBoard board;
    board.platform = SBeetleBoard::kRight;
    for (int32_t i = 0; i < 4; ++i)
    {
        board.Turn(true);
    }
    EXPECT_EQ(board.walls[SBeetleBoard::kRight], std::vector<Wall>(SBeetleBoard::kRightWalls.begin(),
                                                                  SBeetleBoard::kRightWalls.end()));
    EXPECT_EQ(board.walls[SBeetleBoard::kLeft].size(), 15u);
}

TEST(BeetleRulesTest, TheRimWallClosesTheRightExitAfterALeftTurn)
{
    SBeetleBoard board;
    board.platform = SBeetleBoard::kRight;
    board.Turn(false);
    const std::vector<Wall>& walls = board.walls[SBeetleBoard::kRight];
    EXPECT_EQ(walls[17], (Wall{2, 4, 2, 5})) << "the rim wall between columns 4 and 5 of row 2";
    EXPECT_EQ(SBeetleBoard::FindSlideTarget(walls, 2, 4), 4);
}

TEST(BeetleRulesTest, RunsFailCrossAndWin)
{
    SBeetleBoard board;
    EXPECT_EQ(board.Run({}), SBeetleBoard::ERun::Failed) << "the left platform's first slide ends at a wall";
    EXPECT_EQ(board.platform, SBeetleBoard::kLeft);

    const std::vector<bool> left = ShortestProgram(SBeetleBoard::kLeft);
    const std::vector<bool> right = ShortestProgram(SBeetleBoard::kRight);
    // The programs the search finds, kept for the scene's scripted solve.
    EXPECT_EQ(left, beetle::kLeftProgram);
    EXPECT_EQ(right, beetle::kRightProgram);

    board.Reset();
    ASSERT_EQ(board.Run(left), SBeetleBoard::ERun::Crossed);
    EXPECT_EQ(board.platform, SBeetleBoard::kRight);
    EXPECT_EQ(board.row, SBeetleBoard::kEntryRow);
    EXPECT_EQ(board.column, SBeetleBoard::kEntryColumn);
    EXPECT_EQ(board.walls[SBeetleBoard::kLeft], std::vector<Wall>(SBeetleBoard::kLeftWalls.begin(),
                                                                 SBeetleBoard::kLeftWalls.end()))
        << "the walls restored";
    EXPECT_EQ(board.Run(right), SBeetleBoard::ERun::Won);
}

} // namespace
