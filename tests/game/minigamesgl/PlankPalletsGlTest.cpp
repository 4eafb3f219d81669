// The plank pallets of back 4 drawn on Mesa as the game draws it, inside the whole program: the first stage with its
// loose planks in their row and the empty bottom pallet, and the second stage after the first was solved with the
// mouse (the finished planks small and close together below the middle pallet), each written as a PNG and probed.

#include <gtest/gtest.h>

#include "support/wing/PlankPalletsDrags.h"
#include "minigames/Level_e8B4_mg.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The pallets' boards and a plank's post in the pictures.
constexpr uint32_t kBottomPallet = 0x7A5A3A;
constexpr uint32_t kMiddlePallet = 0x6A6A7A;
constexpr uint32_t kPost = 0x201008;

class PlankPalletsGlTest : public qortest::DemoClassTest<CLevel_e8B4_mg, qortest::DemoSceneGlTest>
{
};

} // namespace

TEST_F(PlankPalletsGlTest, TheFirstStageAndTheSecondAfterItArePicturedAsTheGameDrawsThem)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B4_mg* board = Level();
    ASSERT_NE(board, nullptr);
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, -330.0f}));
    Frames(4);
    const qortest::SAppFrame start = Picture("pallets-start.png");
    // Between the bottom pallet's first two sockets, and the post of plank 4's first foot in the loose row.
    EXPECT_TRUE(Near(Probe(start, ScenePoint(SceneFile(), {-559.0f, 0.0f, -37.0f})), ProbeRgb(kBottomPallet), 30));
    const qorgame::Vec3f post = CLevel_e8B4_mg::PlankPosition(*board->GetPallet()->m_Planks[3]);
    EXPECT_TRUE(Near(Probe(start, ScenePoint(SceneFile(), post)), ProbeRgb(kPost), 30)) << "a plank's post";

    pallets::SolveStage(*this);
    ASSERT_EQ(board->GetLevel(), 1);
    pallets::WaitForPlay(*this);
    ASSERT_FALSE(HasFatalFailure());
    Frames(2);
    const qortest::SAppFrame second = Picture("pallets-stage2.png");
    EXPECT_TRUE(Near(Probe(second, ScenePoint(SceneFile(), {-559.0f, 0.0f, -10.0f})), ProbeRgb(kMiddlePallet), 30))
        << "the middle pallet in view";
    // The finished bottom planks lie half as wide: the first foot of the plank on cell 0 at half its x.
    const qorgame::Vec3f finished = SPlankPallets::TargetPoint(3, 1);
    EXPECT_TRUE(Near(Probe(second, ScenePoint(SceneFile(), finished)), ProbeRgb(kPost), 40)) << "a finished post";
    ExpectNoErrors();
}
