// The lit parts' rules without a scene: switching, the click allowance, the pattern and its win, and the nearest hit
// part.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <optional>
#include <vector>

#include "minigames/LitPartsBoard.h"

namespace
{

TEST(LitPartsRulesTest, ThePatternIsThirteenDistinctPartsAndOnlyItWins)
{
    // As scene models: 2, 4, 7, 9, 11, 15, 17, 18, 20, 23, 25, 27 and 29.
    std::vector<int32_t> models;
    for (int32_t part : SLitPartsBoard::kPattern)
    {
        models.push_back(part + 1);
    }
    std::sort(models.begin(), models.end());
    EXPECT_EQ(models, (std::vector<int32_t>{2, 4, 7, 9, 11, 15, 17, 18, 20, 23, 25, 27, 29}));

    SLitPartsBoard board;
    board.Reset();
    EXPECT_FALSE(board.IsSolved()) << "all unlit";
    // The pattern lit in reverse order: solved only by the last switch.
    for (size_t i = SLitPartsBoard::kPattern.size(); i-- > 0;)
    {
        EXPECT_FALSE(board.IsSolved()) << i;
        board.lit[static_cast<size_t>(SLitPartsBoard::kPattern[i])] = true;
    }
    EXPECT_TRUE(board.IsSolved());
    // One part too many, or one missing, is no win; switching a part twice gives it back.
    for (int32_t part = 0; part < SLitPartsBoard::kParts; ++part)
    {
        SLitPartsBoard other = board;
        other.lit[static_cast<size_t>(part)] = !other.lit[static_cast<size_t>(part)];
        EXPECT_FALSE(other.IsSolved()) << part;
        other.lit[static_cast<size_t>(part)] = !other.lit[static_cast<size_t>(part)];
        EXPECT_TRUE(other.IsSolved()) << part;
    }
    SLitPartsBoard shown;
    shown.ShowPattern();
    EXPECT_TRUE(shown.IsSolved());
    EXPECT_EQ(shown.lit, board.lit);
}

TEST(LitPartsRulesTest, OnlyTwoClicksPerSetUpWhileTheValueIsNotOne)
{
    struct Case
    {
        int32_t value;
        int32_t tries;
        int32_t taken;
    };
    for (const Case& c : std::vector<Case>{{1, 40, 40}, {0, 5, 2}, {2, 3, 2}, {3, 2, 2}})
    {
        SLitPartsBoard board;
        board.Reset();
        int32_t taken = 0;
        for (int32_t i = 0; i < c.tries; ++i)
        {
            taken += board.TakeClick(c.value) ? 1 : 0;
        }
        EXPECT_EQ(taken, c.taken) << c.value;
        EXPECT_EQ(board.clicks, c.taken) << c.value;
        board.Reset();
        EXPECT_TRUE(board.TakeClick(c.value)) << "a set-up counts again from 0";
    }
    // Clicks taken at 1 count too: once the value drops, no more.
    SLitPartsBoard board;
    board.TakeClick(1);
    board.TakeClick(1);
    EXPECT_FALSE(board.TakeClick(2));
}

TEST(LitPartsRulesTest, TheNearestHitPartWinsTheLowerIndexOnATie)
{
    using Hits = std::array<std::optional<float>, SLitPartsBoard::kParts>;
    struct Case
    {
        const char* what;
        std::vector<std::pair<int32_t, float>> hits;
        int32_t nearest;
    };
    for (const Case& c : std::vector<Case>{
             {"none hit", {}, -1},
             {"one", {{12, 40.0f}}, 12},
             {"the nearer of two", {{3, 50.0f}, {20, 10.0f}}, 20},
             {"a tie: the lower index", {{20, 10.0f}, {4, 10.0f}}, 4},
             {"at the origin", {{28, 0.0f}, {0, 1.0f}}, 28},
             {"beyond any scene point", {{5, 2e8f}}, -1},
         })
    {
        Hits hits{};
        for (const auto& [part, d] : c.hits)
        {
            hits[static_cast<size_t>(part)] = d;
        }
        EXPECT_EQ(SLitPartsBoard::Nearest(hits), c.nearest) << c.what;
    }
}

} // namespace
