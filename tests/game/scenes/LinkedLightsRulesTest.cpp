// The linked lights' rules without a scene: the links are symmetric and each chip has one triangle, a click changes
// its chip and the linked ones (twice undoes it), the shuffle's start and the clicks that solve it, and the fades
// of the fires and the highlights with the frame they settle in.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "scenes/LinkedLightsBoard.h"

namespace
{

using Lights = SLinkedLightsBoard;

// The dark chips, in order.
std::vector<int32_t> Dark(const Lights::Lit& lit)
{
    std::vector<int32_t> dark;
    for (size_t i = 0; i < lit.size(); ++i)
    {
        if (!lit[i])
        {
            dark.push_back(static_cast<int32_t>(i));
        }
    }
    return dark;
}

// The link (triangle index) that carries the chip.
int32_t LinkOf(int32_t cell)
{
    for (int32_t link = 0; link < Lights::kLinks; ++link)
    {
        if (Lights::kLinkTable[static_cast<size_t>(link)].cell == cell)
        {
            return link;
        }
    }
    return -1;
}

TEST(LinkedLightsRulesTest, EveryChipHasOneTriangleAndItsLinksGoBothWays)
{
    std::vector<int32_t> triangles(Lights::kCells, 0);
    for (const Lights::SLinkRow& row : Lights::kLinkTable)
    {
        if (row.cell != Lights::kNone)
        {
            ++triangles[static_cast<size_t>(row.cell)];
        }
    }
    for (int32_t cell = 0; cell < Lights::kCells; ++cell)
    {
        EXPECT_EQ(triangles[static_cast<size_t>(cell)], 1) << cell;
        for (int32_t n : Lights::Neighbours(LinkOf(cell)))
        {
            const std::vector<int32_t> back = Lights::Neighbours(LinkOf(n));
            EXPECT_NE(std::find(back.begin(), back.end(), cell), back.end()) << cell << " -> " << n;
        }
    }
}

TEST(LinkedLightsRulesTest, AClickChangesItsChipAndTheLinkedOnesAndTwiceUndoesIt)
{
    struct Case
    {
        const char* name;
        int32_t link;
        std::vector<int32_t> dark; // from the all-lit board
    };
    const std::vector<Case> cases = {
        {"triangle 1", 0, {0, 1, 7}},
        {"triangle 10, four links", 9, {1, 2, 8, 13, 14}},
        {"triangle 33, one link", 32, {20, 24}},
        {"a triangle without a chip", 8, {}},
        {"out of range", Lights::kLinks, {}},
        {"below range", -1, {}},
    };
    for (const Case& c : cases)
    {
        Lights::Lit lit;
        lit.fill(true);
        Lights::Toggle(lit, c.link);
        EXPECT_EQ(Dark(lit), c.dark) << c.name;
        EXPECT_EQ(Lights::AllLit(lit), c.dark.empty()) << c.name;
        Lights::Toggle(lit, c.link);
        EXPECT_TRUE(Lights::AllLit(lit)) << c.name;
    }
}

TEST(LinkedLightsRulesTest, TheShuffleLeavesItsDarkChipsAndItsOddClicksAgainSolveIt)
{
    const Lights::Lit start = Lights::StartLit();
    EXPECT_FALSE(Lights::AllLit(start));
    // Clicking the shuffle's links again, in any order, undoes it; links clicked twice cancel out.
    struct Case
    {
        const char* name;
        std::vector<int32_t> links;
        bool solved;
    };
    const std::vector<Case> cases = {
        {"the shuffle again", {0, 14, 22, 35, 1, 0, 3, 14, 27}, true},
        {"the shuffle backwards", {27, 14, 3, 0, 1, 35, 22, 14, 0}, true},
        {"only the odd ones", {22, 35, 1, 3, 27}, true},
        {"one short", {22, 35, 1, 3}, false},
        {"a chipless triangle changes nothing", {22, 35, 1, 3, 27, 8}, true},
    };
    for (const Case& c : cases)
    {
        Lights::Lit lit = start;
        for (int32_t link : c.links)
        {
            Lights::Toggle(lit, link);
        }
        EXPECT_EQ(Lights::AllLit(lit), c.solved) << c.name;
    }
}

TEST(LinkedLightsRulesTest, FiresAndHighlightsFadeInAQuarterSecondAndSettleOnlyAtTheirEnds)
{
    struct Fire
    {
        const char* name;
        float alpha;
        bool lit;
        float after;
        bool settled;
    };
    // A step of 0.1 s moves an alpha by 0.4.
    const std::vector<Fire> fires = {
        {"lights", 0.0f, true, 0.4f, false},  {"overshoots, not yet settled", 0.8f, true, 1.2f, false},
        {"held at 1", 1.2f, true, 1.0f, true}, {"goes out", 1.0f, false, 0.6f, false},
        {"held at 0", -0.2f, false, 0.0f, true}, {"dark and out", 0.0f, false, 0.0f, true},
    };
    for (const Fire& f : fires)
    {
        bool settled = !f.settled;
        EXPECT_NEAR(Lights::StepFire(f.alpha, f.lit, 0.1f, settled), f.after, 1e-5f) << f.name;
        EXPECT_EQ(settled, f.settled) << f.name;
    }
    struct Highlight
    {
        float alpha;
        bool hovered;
        float after;
    };
    const std::vector<Highlight> highlights = {
        {0.0f, true, 0.4f}, {0.9f, true, 1.3f}, {1.3f, true, 1.0f}, {1.0f, false, 0.6f}, {-0.1f, false, 0.0f},
    };
    for (const Highlight& h : highlights)
    {
        EXPECT_NEAR(Lights::StepHighlight(h.alpha, h.hovered, 0.1f), h.after, 1e-5f) << h.alpha << h.hovered;
    }
}

} // namespace
