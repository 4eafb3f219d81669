// The pond of back 21 drawn on Mesa as the game draws it, inside the whole program: the start with the bottle on
// its water, and the bottle on a finish cell after the found throw list, each written as a PNG and probed.

#include <gtest/gtest.h>

#include <vector>

#include "minigames/Level_e8B21_mg.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The bottle's body and a hummock's moss in the pictures.
constexpr uint32_t kBottleBody = 0xE05A20;
constexpr uint32_t kHummockMoss = 0x8A9A40;

class StonePondGlTest : public qortest::DemoClassTest<CLevel_e8B21_mg, qortest::DemoSceneGlTest>
{
protected:
    CLevel_e8B21_mg* Pond() { return Level(); }
    // The bottle's neck, above the foam that lies over its middle.
    Point BottleNeck()
    {
        const CLevel_e8B21_mg::SwimmingMgElem* bottle = Pond()->GetBottle();
        qorgame::Vec3f at = CLevel_e8B21_mg::CellCentre(bottle->m_column, bottle->m_row);
        at.z += 25.0f;
        return ScenePoint(SceneFile(), at);
    }
};

} // namespace

TEST_F(StonePondGlTest, StartAndTheBottleOnAFinishArePicturedAsTheGameDrawsThem)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B21_mg* pond = Pond();
    ASSERT_NE(pond, nullptr);
    Frames(4);
    const qortest::SAppFrame start = Picture("stone-pond-start.png");
    EXPECT_TRUE(Near(Probe(start, BottleNeck()), ProbeRgb(kBottleBody), 30)) << "the bottle at (11, 1)";
    // The hummock at (8, 1), a little above its middle (its foam lies across the middle).
    qorgame::Vec3f hummock = CLevel_e8B21_mg::CellCentre(8, 1);
    hummock.z += 20.0f;
    EXPECT_TRUE(Near(Probe(start, ScenePoint(SceneFile(), hummock)), ProbeRgb(kHummockMoss), 30)) << "a hummock";

    // The wing's scripted solve: the kept throw list.
    Solve();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(pond->GetBoard().IsWon());
    // Off the board, so that no highlight covers the bottle.
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, -340.0f}));
    Frames(2);
    const qortest::SAppFrame solved = Picture("stone-pond-solved.png");
    EXPECT_EQ(pond->GetBottle()->m_row, 5);
    EXPECT_TRUE(Near(Probe(solved, BottleNeck()), ProbeRgb(kBottleBody), 30)) << "the bottle on a finish cell";
    WaitForScene(qortest::demoscene::kWing);
    ExpectNoErrors();
}
