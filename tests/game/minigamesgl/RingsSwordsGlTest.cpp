// The rings, swords and crystals of back 10 drawn on Mesa as the game draws it, inside the whole program: the start,
// and the board after the search's solution played as arc and line drags, each written as a PNG and probed at a
// crystal (the class draws the crystals itself, just before the outer ring).

#include <gtest/gtest.h>

#include <vector>

#include "objects/StaticObject3D.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"
#include "support/wing/RingsSwordsDrags.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;
using qortest::SPixel;

// The crystals' colours, crystal 0 to 6.
constexpr uint32_t kCrystalColours[] = {0xE04040, 0xE0A030, 0xE0E040, 0x40C060, 0x40A0E0, 0x8060E0, 0xF0F0F0};

class RingsSwordsGlTest : public qortest::DemoClassTest<CLevel_e8B10_mg, qortest::DemoSceneGlTest>
{
protected:
    // A point of the crystal's gem, beside its white middle.
    Point OnCrystal(int32_t crystal)
    {
        const qorgame::Vec3f at = Level()->GetCrystal(crystal)->GetPosition3D();
        return ScenePoint(SceneFile(), {at.x, 0.0f, at.z + 8.0f});
    }
};

} // namespace

TEST_F(RingsSwordsGlTest, StartAndSolvedArePicturedAsTheGameDrawsThem)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Level(), nullptr);
    Frames(4);
    const qortest::SAppFrame start = Picture("rings-swords-start.png");
    for (int32_t crystal = 0; crystal < SRingsSwordsBoard::kCrystals; ++crystal)
    {
        EXPECT_TRUE(Near(Probe(start, OnCrystal(crystal)), ProbeRgb(kCrystalColours[crystal]), 24))
            << "crystal " << crystal << " at its start";
    }
    // The wing's scripted solve; its last move is the win, and the picture is taken right after it, while the
    // solved board is held.
    Solve();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ActionRan(SceneFile(), WinAction())) << "the board was not won";
    const qortest::SAppFrame solved = Picture("rings-swords-solved.png");
    // Crystal 1 left the inner ring for the crossing and on; every crystal is drawn where the table put it.
    for (int32_t crystal = 0; crystal < SRingsSwordsBoard::kCrystals; ++crystal)
    {
        EXPECT_TRUE(Near(Probe(solved, OnCrystal(crystal)), ProbeRgb(kCrystalColours[crystal]), 24))
            << "crystal " << crystal << " solved";
    }
    ExpectNoErrors();
}

// A sword stands upright as its file has it until the class turns it onto its line; slid to the top of its line and
// stood so, its blade reaches far past the picture's top edge. It is cut at the edge, so the black band of a screen
// taller than the picture stays black above it while the blade shows below the edge.
TEST_F(RingsSwordsGlTest, AnUprightSwordKeepsOffTheBandAboveThePicture)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Level(), nullptr);
    ringsswords::SlideSword(*this, 0, -2.0f);
    Frames(20);
    const CLevel_e8B10_mg::Line& sword = Level()->GetSword(0);
    ASSERT_NE(sword.m_pModel, nullptr);
    sword.m_pModel->SetDirection3D({0.0f, 0.0f, 1.0f});
    Frames(2);
    const qortest::SAppFrame top = Picture("rings-swords-upright.png");
    ASSERT_GT(top.fovY, 768.0f + 40.0f) << "the screen shows no band above the picture";
    const float x = sword.m_vPos.x;
    ASSERT_GT(sword.m_vPos.z + 440.0f, 384.0f + 40.0f) << "the blade ends below the band";
    const SPixel blade = Probe(top, ScenePoint(SceneFile(), {x, 0.0f, 370.0f}));
    const SPixel band = Probe(top, ScenePoint(SceneFile(), {x, 0.0f, 400.0f}));
    EXPECT_GT(blade.r + blade.g + blade.b, 300) << "the blade under the edge";
    EXPECT_LT(band.r + band.g + band.b, 12) << "the blade drawn over the band";
    ExpectNoErrors();
}
