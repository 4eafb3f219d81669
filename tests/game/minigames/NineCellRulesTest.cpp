// The nine-cell graph's rules without a scene: the joins by their table (symmetric, the direct ones past cells 4 and
// 5), the start, a slide only into a joined empty cell, the win, and the shortest solution from the start.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "support/wing/NineCellSearch.h"
#include "minigames/NineCellGraph.h"

namespace
{

using Graph9 = SNineCellGraph;

bool Joined9(int32_t a, int32_t b)
{
    const std::vector<int32_t>& joins = Graph9::kJoins[a];
    return std::find(joins.begin(), joins.end(), b) != joins.end();
}

TEST(NineCellRulesTest, JoinsAreSymmetricAndTheHubHasFour)
{
    for (int32_t a = 0; a < Graph9::kCells; ++a)
    {
        EXPECT_EQ(Graph9::kJoins[a].size(), a == Graph9::kHub ? 4u : 3u) << a + 1;
        for (int32_t b : Graph9::kJoins[a])
        {
            EXPECT_TRUE(Joined9(b, a)) << a + 1 << " and " << b + 1;
            EXPECT_NE(a, b);
        }
    }
    // Cells 1 and 6, and 3 and 8 (from 1), are joined directly besides their joins through 4 and 5.
    const struct
    {
        int32_t a;
        int32_t b;
        bool joined;
    } cases[] = {{1, 6, true}, {1, 4, true}, {4, 6, true}, {3, 8, true}, {3, 5, true}, {5, 8, true},
                 {1, 9, false}, {1, 3, false}, {6, 8, false}, {2, 7, false}, {9, 2, true}, {9, 7, true}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(Joined9(c.a - 1, c.b - 1), c.joined) << c.a << " and " << c.b;
    }
}

TEST(NineCellRulesTest, SlidesGoOnlyIntoAJoinedEmptyCell)
{
    Graph9 graph;
    EXPECT_EQ(graph.EmptyCell(), 2) << "cell 3 starts empty";
    EXPECT_FALSE(graph.IsSolved());
    // From the start: cells 2, 5 and 8 are joined to the empty cell 3; the others and the empty cell itself are not.
    for (int32_t cell = 0; cell < Graph9::kCells; ++cell)
    {
        const bool joined = cell == 1 || cell == 4 || cell == 7;
        EXPECT_EQ(graph.EmptyNeighbour(cell), joined ? 2 : -1) << cell + 1;
    }
    graph.Slide(4, 2);
    EXPECT_EQ(graph.pieces[2], 1) << "piece 2 from cell 5 into cell 3";
    EXPECT_EQ(graph.EmptyCell(), 4);
    EXPECT_EQ(graph.EmptyNeighbour(Graph9::kHub), 4);
    graph.Reset();
    EXPECT_EQ(graph.pieces, Graph9::kStart);
    graph.Solve();
    EXPECT_TRUE(graph.IsSolved());
    EXPECT_EQ(graph.EmptyCell(), Graph9::kHub);
    // Two pieces exchanged is not solved.
    std::swap(graph.pieces[0], graph.pieces[1]);
    EXPECT_FALSE(graph.IsSolved());
}

TEST(NineCellRulesTest, TheShortestSolutionTakes19Clicks)
{
    const std::vector<int32_t> clicks = ninecell::ShortestClicks(Graph9());
    ASSERT_EQ(clicks.size(), 19u);
    EXPECT_EQ(clicks, ninecell::kStartClicks) << "the stored clicks are the search's";
    Graph9 graph;
    for (int32_t cell : clicks)
    {
        const int32_t empty = graph.EmptyNeighbour(cell);
        ASSERT_GE(empty, 0) << cell + 1;
        EXPECT_FALSE(graph.IsSolved());
        graph.Slide(cell, empty);
    }
    EXPECT_TRUE(graph.IsSolved());
}

} // namespace
