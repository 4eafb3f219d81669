// The heap of back 17 without a scene: the drawing order and names, the start covers (nine free, wall piece 2 among
// them), the click rule, the greedy player's order to an empty heap, the removal's path (opposite sides, 1000 units,
// the top height, a straight fall where a parabola cannot pass) and the flash with its pulse.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "minigames/StackedPairsBoard.h"

namespace
{

using Pairs17 = SStackedPairsBoard;
using EClick = Pairs17::EClick;

int32_t Wall17(int32_t n)
{
    return Pairs17::WallElement(n);
}
int32_t Item17(int32_t kind, int32_t copy)
{
    return Pairs17::ItemElement(kind, copy);
}

TEST(StackedPairsRulesTest, ElementsStandInDrawingOrderWithTheirNames)
{
    // W8, 1/1 .. 4/2, W7, 5/1 .. 8/2, W6, 9/1 .. 10/2, W5, 11/1 .. 13/2, W4, 14/1, 14/2, W3, 15/1 .. 16/2, W2,
    // 17/1 .. 19/2, W1, 20/1 .. 25/2.
    const struct
    {
        int32_t element;
        int32_t index;
        const wchar_t* name;
    } cases[] = {
        {Wall17(8), 0, L"s_e8b17kusoksteni1_8"},  {Item17(1, 1), 1, L"s_e8b17predmet1_1"},
        {Item17(4, 2), 8, L"s_e8b17predmet4_2"},  {Wall17(7), 9, L"s_e8b17kusoksteni1_7"},
        {Wall17(6), 18, L"s_e8b17kusoksteni1_6"}, {Wall17(5), 23, L"s_e8b17kusoksteni1_5"},
        {Wall17(4), 30, L"s_e8b17kusoksteni1_4"}, {Wall17(3), 33, L"s_e8b17kusoksteni1_3"},
        {Wall17(2), 38, L"s_e8b17kusoksteni1_2"}, {Item17(17, 1), 39, L"s_e8b17predmet17_1"},
        {Wall17(1), 45, L"s_e8b17kusoksteni1_1"}, {Item17(25, 2), 57, L"s_e8b17predmet25_2"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.element, c.index) << c.index;
        EXPECT_EQ(Pairs17::Name(c.index), c.name) << c.index;
        EXPECT_EQ(Pairs17::FindByName(c.name), c.index) << c.index;
    }
    std::set<std::wstring> names;
    for (int32_t i = 0; i < Pairs17::kElements; ++i)
    {
        EXPECT_TRUE(names.insert(Pairs17::Name(i)).second) << i;
        const int32_t partner = Pairs17::Partner(i);
        EXPECT_EQ(partner < 0, Pairs17::IsWall(i)) << i;
        if (partner >= 0)
        {
            EXPECT_EQ(Pairs17::Partner(partner), i) << i;
        }
        // Every element lies only on elements drawn before it.
        for (int8_t under : Pairs17::kLiesOn[i])
        {
            EXPECT_LT(under, i) << i;
        }
    }
    EXPECT_EQ(Pairs17::FindByName(L"s_e8b17predmet26_1"), -1);
}

TEST(StackedPairsRulesTest, TheStartFreesNineElementsAndWallPieceTwo)
{
    Pairs17 board;
    board.Reset();
    const std::set<int32_t> free = {Wall17(2),     Item17(20, 1), Item17(21, 2), Item17(22, 1), Item17(23, 2),
                                    Item17(24, 1), Item17(24, 2), Item17(25, 1), Item17(25, 2)};
    for (int32_t i = 0; i < Pairs17::kElements; ++i)
    {
        EXPECT_EQ(board.states[i], free.count(i) ? Pairs17::kFree : Pairs17::kCovered) << i;
    }
    // Start counts: how many rows name the element.
    const struct
    {
        int32_t element;
        int32_t cover;
    } counts[] = {{Wall17(8), 1},     {Item17(15, 1), 4}, {Item17(1, 2), 3}, {Wall17(1), 3},
                  {Item17(22, 2), 1}, {Wall17(2), 0},     {Item17(16, 2), 4}};
    for (const auto& c : counts)
    {
        EXPECT_EQ(board.covers[c.element], c.cover) << c.element;
    }
}

TEST(StackedPairsRulesTest, ClicksFlashSelectDeselectAndPair)
{
    Pairs17 board;
    board.Reset();
    EXPECT_EQ(board.ClickOn(Item17(1, 1)), EClick::Flash) << "covered";
    EXPECT_EQ(board.ClickOn(Wall17(2)), EClick::RemoveWall);
    EXPECT_EQ(board.ClickOn(Item17(24, 1)), EClick::Select);
    board.selected = Item17(24, 1);
    EXPECT_EQ(board.ClickOn(Item17(24, 1)), EClick::Deselect);
    EXPECT_EQ(board.ClickOn(Item17(25, 1)), EClick::Wrong);
    EXPECT_EQ(board.ClickOn(Item17(24, 2)), EClick::RemovePair);
    EXPECT_EQ(board.ClickOn(Item17(1, 1)), EClick::Flash) << "a covered one flashes, selection or not";
    board.Remove(Item17(24, 2));
    EXPECT_EQ(board.ClickOn(Item17(24, 2)), EClick::None) << "removed";
    // Removing wall piece 1 (after what lies on it) frees what lay under it at once.
    board.Reset();
    for (int32_t over : {Item17(20, 1), Item17(21, 1), Item17(25, 1)})
    {
        board.states[over] = Pairs17::kRemoved;
        board.Uncover(over);
    }
    EXPECT_EQ(board.states[Wall17(1)], Pairs17::kFree);
    board.Remove(Wall17(1));
    EXPECT_FALSE(board.Uncover(Wall17(1)));
    EXPECT_EQ(board.states[Item17(5, 2)], Pairs17::kCovered) << "5/2 lies under 12/2 too";
    EXPECT_EQ(board.covers[Item17(17, 2)], 1);
    EXPECT_EQ(board.covers[Item17(13, 1)], 1);
}

TEST(StackedPairsRulesTest, TheGreedyOrderClearsTheHeap)
{
    Pairs17 board;
    board.Reset();
    board.Remove(Wall17(2));
    int32_t clicks = 0;
    int32_t wins = 0;
    int32_t last = -1;
    for (int32_t next = board.NextGreedy(); next >= 0; next = board.NextGreedy())
    {
        last = next;
        const int32_t partner = Pairs17::Partner(next);
        ASSERT_LT(clicks, 200);
        if (partner < 0)
        {
            ASSERT_EQ(board.ClickOn(next), EClick::RemoveWall);
            board.Remove(next);
            wins += board.Uncover(next) ? 1 : 0;
            ++clicks;
            continue;
        }
        ASSERT_EQ(board.ClickOn(next), EClick::Select);
        board.selected = next;
        ASSERT_EQ(board.ClickOn(partner), EClick::RemovePair);
        board.Remove(next);
        board.Remove(partner);
        board.selected = -1;
        wins += board.Uncover(next) ? 1 : 0;
        wins += board.Uncover(partner) ? 1 : 0;
        clicks += 2;
    }
    EXPECT_TRUE(board.IsCleared());
    // 25 pairs and seven wall pieces; the heap is empty once, after the last removal: wall piece 8, free only when
    // the last pair (2/2 lies on it) has flown.
    EXPECT_EQ(clicks, 57);
    EXPECT_EQ(last, Wall17(8));
    EXPECT_EQ(wins, 1);
}

TEST(StackedPairsRulesTest, FlightsArcThroughTheTopOrFallStraight)
{
    const struct
    {
        qorgame::Vec3f start;
        qorgame::Vec3f end;
        bool straight;
    } cases[] = {
        // An item flying 1000 to the right, and to the left.
        {{-100.0f, 0.0f, 50.0f}, {900.0f, 0.0f, 50.0f}, false},
        {{200.0f, 0.0f, -20.0f}, {-800.0f, 0.0f, -20.0f}, false},
        // A wall piece falling to the ground beside the wall.
        {{-300.0f, 0.0f, 120.0f}, {-260.0f, 0.0f, -250.0f}, false},
        // Its fallen copy straight below: no parabola passes; the fall is straight.
        {{40.0f, 0.0f, 100.0f}, {40.0f, 0.0f, -260.0f}, true},
    };
    for (const auto& c : cases)
    {
        const Pairs17::SFlight curve = Pairs17::FlightCurve(c.start, c.end);
        EXPECT_EQ(curve.straight, c.straight) << c.start.x;
        for (const float t : {1.0f, 0.5f, 0.0f, 0.25f})
        {
            const qorgame::Vec3f at = Pairs17::FlightPoint(curve, c.start, c.end, t);
            EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.z)) << c.start.x << " at " << t;
            EXPECT_FLOAT_EQ(at.y, 0.0f);
            const float x = c.end.x + (c.start.x - c.end.x) * t;
            EXPECT_NEAR(at.x, x, 1e-3f);
            float z = c.end.z + (c.start.z - c.end.z) * t;
            if (!c.straight && t == 0.5f)
            {
                z = Pairs17::kFlightTop;
            }
            if (c.straight || t != 0.25f)
            {
                EXPECT_NEAR(at.z, t == 1.0f ? c.start.z : t == 0.0f ? c.end.z : z, 0.05f) << c.start.x << " at " << t;
            }
        }
    }
    // An item is gone by half-way.
    EXPECT_FLOAT_EQ(Pairs17::FlightAlpha(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Pairs17::FlightAlpha(0.75f), 0.5f);
    EXPECT_FLOAT_EQ(Pairs17::FlightAlpha(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Pairs17::FlightAlpha(0.2f), 0.0f);
}

TEST(StackedPairsRulesTest, FlashesFallAndASelectionPulses)
{
    // A flash of 2 falling at 6 a second ends after a third of a second; a selected or fading one falls at 1.5 and a
    // selected one starts again from 2 (a pulse of 4/3 s).
    const struct
    {
        float flash;
        bool selected;
        bool fading;
        float dt;
        float expected;
    } cases[] = {
        {2.0f, false, false, 0.1f, 1.4f}, {0.2f, false, false, 0.05f, 0.0f}, {0.0f, true, false, 0.1f, 0.0f},
        {2.0f, true, false, 0.1f, 1.85f}, {0.1f, true, false, 0.1f, 1.95f},  {1.0f, false, true, 0.2f, 0.7f},
        {0.1f, false, true, 0.1f, 0.0f},
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR(Pairs17::StepFlash(c.flash, c.selected, c.fading, c.dt), c.expected, 1e-5f)
            << c.flash << " " << c.selected << " " << c.fading;
    }
    float flash = Pairs17::kFlashStart;
    int32_t steps = 0;
    while (flash != 0.0f && steps < 100)
    {
        flash = Pairs17::StepFlash(flash, false, false, 0.05f);
        ++steps;
    }
    EXPECT_EQ(steps, 7) << "about a third of a second";
    EXPECT_NEAR(Pairs17::OverlayAlpha(0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Pairs17::OverlayAlpha(1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(Pairs17::OverlayAlpha(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(Pairs17::OverlayAlpha(2.0f), 0.0f, 1e-6f);
}

} // namespace
