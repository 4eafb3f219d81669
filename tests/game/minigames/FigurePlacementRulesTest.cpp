// The figure board's rules without a scene: the press threshold, clicks and drops by their tables, occupancy through
// moves and swaps, the zone piece's alpha through a flight and the glow steps.

#include <gtest/gtest.h>

#include <array>

#include "minigames/FigurePlacementBoard.h"
#include "scenes/PressGesture.h"

namespace
{

using FigureRules = SFigurePlacementBoard;
using FigureRulesAct = FigureRules::EAct;

constexpr int32_t kRulesCrypt = 1;
constexpr int32_t kRulesGolem = 4;
constexpr int32_t kRulesTower = 5;

// A board with the ship on zone 0, the crypt on zone 3, the golem off the board, the demon crooked.
FigureRules FigureRulesMixedBoard()
{
    FigureRules board;
    board.SetUp(false, true, false);
    board.occupants[3] = kRulesCrypt;
    return board;
}

TEST(FigurePlacementRulesTest, SetUpPutsTheShipOnTheFirstZoneAndLaysTheGivenFiguresDown)
{
    FigureRules board;
    board.SetUp(true, false, true);
    EXPECT_EQ(board.occupants, (std::array<int32_t, 7>{FigureRules::kShip, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(board.crooked, (std::array<bool, 7>{true, false, false, false, false, false, true}));
    for (int32_t figure = 0; figure < FigureRules::kFigures; ++figure)
    {
        EXPECT_EQ(board.IsOffBoard(figure), figure != FigureRules::kShip) << figure;
    }
    EXPECT_FALSE(board.IsSolved());
    board.Solve();
    EXPECT_TRUE(board.IsSolved());
    EXPECT_EQ(board.crooked, (std::array<bool, 7>{}));
}

TEST(FigurePlacementRulesTest, APressBecomesADragOnlyPast300SquaredUnits)
{
    // The pointer's way from the press, with its squared length.
    const struct
    {
        qorgame::Vec3f moved;
        float squared;
        bool drag;
    } cases[] = {{{0, 0, 0}, 0.0f, false},
                 {{17, 0, 3}, 298.0f, false},
                 {{10, 10, 10}, 300.0f, false},
                 {{10, 10, 10.05f}, 301.0f, true},
                 {{50, 0, 50}, 5000.0f, true}};
    for (const auto& c : cases)
    {
        SPressGesture press{FigureRules::kDragSquaredDistance};
        press.Press({100.0f, 0.0f, -40.0f});
        EXPECT_EQ(press.Beyond(qorgame::Add(press.pressPoint, c.moved)), c.drag) << c.squared;
    }
}

TEST(FigurePlacementRulesTest, ClicksOnZones)
{
    const FigureRules board = FigureRulesMixedBoard();
    const struct
    {
        int32_t figure;
        int32_t zone;
        FigureRulesAct kind;
        int32_t partner;
    } cases[] = {
        // On the board with on the board: a swap; onto an empty zone: a move; its own zone: nothing.
        {FigureRules::kShip, 3, FigureRulesAct::Swap, kRulesCrypt},
        {FigureRules::kShip, 5, FigureRulesAct::Move, -1},
        {FigureRules::kShip, 0, FigureRulesAct::None, -1},
        // Off the board: an empty zone only; an occupied one is skipped.
        {kRulesGolem, 6, FigureRulesAct::Move, -1},
        {kRulesGolem, 0, FigureRulesAct::None, -1},
        {kRulesGolem, 3, FigureRulesAct::None, -1},
        // A crooked figure takes no place at all.
        {FigureRules::kDemon, 6, FigureRulesAct::None, -1},
    };
    for (const auto& c : cases)
    {
        const FigureRules::SAct act = board.ClickZone(c.figure, c.zone);
        EXPECT_EQ(act.kind, c.kind) << c.figure << " on zone " << c.zone;
        EXPECT_EQ(act.partner, c.partner) << c.figure << " on zone " << c.zone;
        if (c.kind != FigureRulesAct::None)
        {
            EXPECT_EQ(act.zone, c.zone) << c.figure;
        }
    }
}

TEST(FigurePlacementRulesTest, DropsTakeTheFirstFigureThenTheFirstZoneHit)
{
    const FigureRules board = FigureRulesMixedBoard();
    using Hits7 = std::array<bool, 7>;
    auto hits = [](std::initializer_list<int32_t> indices)
    {
        Hits7 h{};
        for (int32_t i : indices)
        {
            h[i] = true;
        }
        return h;
    };
    const struct
    {
        const char* what;
        int32_t figure;
        Hits7 figures;
        Hits7 zones;
        FigureRulesAct kind;
        int32_t zone;
        int32_t partner;
    } cases[] = {
        {"the ship onto the crypt's body", FigureRules::kShip, hits({kRulesCrypt}), hits({5}), FigureRulesAct::Swap, 3,
         kRulesCrypt},
        {"the ship onto the crypt's zone", FigureRules::kShip, hits({}), hits({3}), FigureRulesAct::Swap, 3,
         kRulesCrypt},
        {"the ship over its own zone, then an empty one", FigureRules::kShip, hits({}), hits({0, 4}),
         FigureRulesAct::Move, 4, -1},
        {"the ship over its own zone only", FigureRules::kShip, hits({}), hits({0}), FigureRulesAct::None, -1, -1},
        {"the ship over an off-board figure", FigureRules::kShip, hits({kRulesGolem}), hits({}), FigureRulesAct::None,
         -1, -1},
        {"the ship over a crooked figure", FigureRules::kShip, hits({FigureRules::kDemon}), hits({}),
         FigureRulesAct::None, -1, -1},
        {"the golem onto an occupied zone, then an empty one", kRulesGolem, hits({kRulesCrypt}), hits({3, 6}),
         FigureRulesAct::Move, 6, -1},
        {"the golem onto an occupied zone only", kRulesGolem, hits({kRulesCrypt}), hits({3}), FigureRulesAct::None, -1,
         -1},
        {"the golem onto nothing", kRulesGolem, hits({}), hits({}), FigureRulesAct::None, -1, -1},
    };
    for (const auto& c : cases)
    {
        const FigureRules::SAct act = board.Drop(c.figure, c.figures, c.zones);
        EXPECT_EQ(act.kind, c.kind) << c.what;
        EXPECT_EQ(act.zone, c.zone) << c.what;
        EXPECT_EQ(act.partner, c.partner) << c.what;
    }
}

TEST(FigurePlacementRulesTest, MovesAndSwapsKeepOneZoneAFigure)
{
    FigureRules board = FigureRulesMixedBoard();
    board.Apply(FigureRules::kShip, board.ClickZone(FigureRules::kShip, 3));
    EXPECT_EQ(board.occupants[0], kRulesCrypt);
    EXPECT_EQ(board.occupants[3], FigureRules::kShip);
    board.Apply(kRulesTower, board.ClickZone(kRulesTower, 5));
    EXPECT_EQ(board.ZoneOf(kRulesTower), 5);
    board.Apply(kRulesTower, board.ClickZone(kRulesTower, 6));
    EXPECT_EQ(board.occupants[5], -1) << "a move leaves the old zone empty";
    EXPECT_EQ(board.ZoneOf(kRulesTower), 6);
    board.StandUp(FigureRules::kDemon);
    EXPECT_FALSE(board.crooked[FigureRules::kDemon]);
    EXPECT_TRUE(board.IsOffBoard(FigureRules::kDemon)) << "standing up is not a placement";
}

TEST(FigurePlacementRulesTest, ZonePieceAlpha)
{
    const struct
    {
        float t;
        float alpha;
    } pieces[] = {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.949f, 0.0f}, {0.95f, 0.0f}, {0.97f, 0.4f}, {1.0f, 1.0f}};
    for (const auto& c : pieces)
    {
        EXPECT_NEAR(FigureRules::PieceAlpha(c.t), c.alpha, 1e-4f) << c.t;
    }
}

} // namespace
