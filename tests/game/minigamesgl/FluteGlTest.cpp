// The flute and its tiles of back 27 drawn on Mesa as the game draws it, inside the whole program: the start with
// the row dark, the row lit by the notes in order, and the row at the end of its closing animation, each written as
// a PNG and probed.

#include <gtest/gtest.h>

#include <string>

#include "minigames/Level_e8B27_mg.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// A tile's face in its first and its last frame, and the flute's wood.
constexpr uint32_t kTileStone = 0x7C7870;
constexpr uint32_t kTileGold = 0xC8A040;
constexpr uint32_t kFluteWood = 0x8A5A2C;

class FluteGlTest : public qortest::DemoClassTest<CLevel_e8B27_mg, qortest::DemoSceneGlTest>
{
protected:
    CLevel_e8B27_mg* Flute() { return Level(); }
    // A spot of tile i's face clear of its carving (the row's centre is at z -150).
    Point TileFace(int32_t i)
    {
        return ScenePoint(SceneFile(), {(static_cast<float>(i) - 3.0f) * 170.0f - 1.5f + 42.0f, 0.0f, -122.0f});
    }
};

} // namespace

TEST_F(FluteGlTest, TheDarkRowTheLitRowAndTheClosedRowArePicturedAsTheGameDrawsThem)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B27_mg* flute = Flute();
    ASSERT_NE(flute, nullptr);
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, -340.0f}));
    Frames(4);
    const qortest::SAppFrame start = Picture("flute-start.png");
    for (int32_t i = 0; i < 7; ++i)
    {
        EXPECT_TRUE(Near(Probe(start, TileFace(i)), ProbeRgb(kTileStone), 30)) << "tile " << i << " dark";
    }
    EXPECT_TRUE(Near(Probe(start, ScenePoint(SceneFile(), {-400.0f, 0.0f, 190.0f})), ProbeRgb(kFluteWood), 30))
        << "the flute";

    Solve();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(flute->IsFinalWaiting());
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, -340.0f}));
    Frames(2);
    const qortest::SAppFrame lit = Picture("flute-lit.png");
    for (int32_t i = 0; i < 7; ++i)
    {
        EXPECT_GT(Probe(lit, TileFace(i)).r, 0xA0) << "tile " << i << " glows";
    }

    // The closing: 3 s, then a tile every 0.4 s, each animation 0.5 s long.
    ASSERT_TRUE(RunUntil(140, [&] { return flute->GetFinalIndex() == 6; }));
    Frames(12);
    const qortest::SAppFrame closed = Picture("flute-closed.png");
    for (int32_t i = 0; i < 7; ++i)
    {
        EXPECT_TRUE(Near(Probe(closed, TileFace(i)), ProbeRgb(kTileGold), 30)) << "tile " << i << " at its end";
    }
    WaitForScene(qortest::demoscene::kWing);
    ExpectNoErrors();
}
