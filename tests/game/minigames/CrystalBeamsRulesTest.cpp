// The crystal beams' rules without a scene: the start and its invariant, swaps and the win both ways, the beams'
// table, the zone names, a beam placed between two points, the gate and the skip's arc.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "minigames/CrystalBeamsBoard.h"

namespace
{
using CrystalBoard = SCrystalBeamsBoard;
} // namespace

TEST(CrystalBeamsRules, SwapsKeepEveryGlowOnceAndTheWinReadsEitherWay)
{
    CrystalBoard board;
    EXPECT_FALSE(board.IsSolved());
    EXPECT_EQ(board.PlaceOf(8), 5);
    // Invalid swaps change nothing.
    EXPECT_FALSE(board.Swap(3, 3));
    EXPECT_FALSE(board.Swap(-1, 2));
    EXPECT_FALSE(board.Swap(0, 9));
    EXPECT_EQ(board.glowOnPlace, CrystalBoard::kStart);
    // Each glow brought to its place in turn: solved exactly at the last swap, the glows a permutation throughout.
    int32_t swaps = 0;
    for (int32_t k = 0; k < CrystalBoard::kPlaces; ++k)
    {
        const int32_t from = board.PlaceOf(k);
        if (from != k)
        {
            EXPECT_FALSE(board.IsSolved());
            ASSERT_TRUE(board.Swap(k, from));
            ++swaps;
        }
        std::array<int32_t, CrystalBoard::kPlaces> sorted = board.glowOnPlace;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::array<int32_t, 9>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    }
    EXPECT_EQ(swaps, 4); // the start is two cycles: places 2, 4, 3, 6 and places 5, 8
    EXPECT_TRUE(board.IsSolved());
    // Reversed, it is solved too; a reversed row with place 0 holding 0 is not.
    board.glowOnPlace = {8, 7, 6, 5, 4, 3, 2, 1, 0};
    EXPECT_TRUE(board.IsSolved());
    board.glowOnPlace = {0, 7, 6, 5, 4, 3, 2, 1, 8};
    EXPECT_FALSE(board.IsSolved());
    board.Reset();
    EXPECT_EQ(board.glowOnPlace, CrystalBoard::kStart);
}

TEST(CrystalBeamsRules, BeamsZonesPlacementGateAndArc)
{
    // A blue ring through the glows in order, a green triangle and a red quadrangle.
    int32_t counts[3] = {0, 0, 0};
    for (const CrystalBoard::SBeamRow& beam : CrystalBoard::kBeamTable)
    {
        ++counts[beam.colour];
        if (beam.colour == CrystalBoard::kBlue)
        {
            EXPECT_EQ(beam.toGlow, (beam.fromGlow + 1) % 9);
        }
    }
    EXPECT_EQ(counts[CrystalBoard::kGreen], 3);
    EXPECT_EQ(counts[CrystalBoard::kRed], 4);
    EXPECT_EQ(counts[CrystalBoard::kBlue], 9);
    EXPECT_EQ(CrystalBoard::ZoneName(0), L"tm_e8b13_mg_kristal1");
    EXPECT_EQ(CrystalBoard::ZoneName(5), L"tm_e8b13_mg_kristal14");
    EXPECT_EQ(CrystalBoard::ZoneName(6), L"tm_e8b13_mg_krista17");
    EXPECT_EQ(CrystalBoard::ZoneName(8), L"tm_e8b13_mg_krista19");
    EXPECT_EQ(CrystalBoard::ZoneName(9), L"");

    // Heights dropped; scaled by length over base length; direction the beam turned a quarter.
    const CrystalBoard::SBeamPlacement p =
        CrystalBoard::PlaceBeam(qorgame::Vec3f(10.0f, 5.0f, 20.0f), qorgame::Vec3f(40.0f, 9.0f, 60.0f), 25.0f);
    EXPECT_FLOAT_EQ(p.position.y, 0.0f);
    EXPECT_FLOAT_EQ(p.position.x, 10.0f);
    EXPECT_FLOAT_EQ(p.scaleX, 2.0f);
    EXPECT_FLOAT_EQ(p.direction.x, -0.8f);
    EXPECT_FLOAT_EQ(p.direction.z, 0.6f);
    // Two glows on one point: length 0 along x (turned: along z); no base length: the model keeps scale 1.
    const CrystalBoard::SBeamPlacement zero =
        CrystalBoard::PlaceBeam(qorgame::Vec3f(3.0f, 0.0f, 4.0f), qorgame::Vec3f(3.0f, 7.0f, 4.0f), 10.0f);
    EXPECT_FLOAT_EQ(zero.scaleX, 0.0f);
    EXPECT_FLOAT_EQ(zero.direction.x, 0.0f);
    EXPECT_FLOAT_EQ(zero.direction.z, 1.0f);
    EXPECT_FLOAT_EQ(CrystalBoard::PlaceBeam({0, 0, 0}, {5, 0, 0}, 0.0f).scaleX, 1.0f);

    struct SGate
    {
        int32_t active, clue, swaps;
        bool open;
    };
    for (const SGate& g : {SGate{1, 0, 0, true}, SGate{1, 1, 5, true}, SGate{0, 1, 1, true}, SGate{0, 1, 2, false},
                           SGate{3, 0, 0, false}, SGate{0, 0, 0, false}})
    {
        EXPECT_EQ(CrystalBoard::IsOpen(g.active, g.clue, g.swaps), g.open) << g.active << g.clue << g.swaps;
    }
    EXPECT_FLOAT_EQ(CrystalBoard::SkipLift(0.5f, 100.0f), 17.5f);
    EXPECT_FLOAT_EQ(CrystalBoard::SkipLift(1.0f, 100.0f), 0.0f);
}
