// The ring buttons of back 15's hidden-object region 9 drawn on Mesa inside the whole program, over its location
// (pictured first): the start (every ring at 0, ring 2's forward button missing over its empty socket) and the rings at 765 after the
// button was placed and the presses made, each written as a PNG and probed.

#include <gtest/gtest.h>

#include <string>

#include "saves/InfoPlayer.h"
#include "scenes/Level_e8B15_hog_reg_9.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The empty socket, a button's face at rest, and a ring's gold.
constexpr uint32_t kSocket = 0x08080A;
constexpr uint32_t kButtonFace = 0xC0A060;
constexpr uint32_t kRingGold = 0xB08040;

class RingButtonsGlTest : public qortest::DemoClassTest<CLevel_e8B15_hog_reg_9, qortest::DemoSceneGlTest>
{
protected:
    CLevel_e8B15_hog_reg_9* Rings() { return Level(); }
    // A point of button n's face beside its arrow (the buttons stand 55 units either side of their ring, at z -165).
    Point ButtonFace(int32_t n)
    {
        const float ringX = -250.0f + 250.0f * static_cast<float>((n - 1) % 3);
        const float x = ringX + (n <= 3 ? 55.0f : -55.0f) - 24.0f;
        return ScenePoint(SceneFile(), {x, 0.0f, -165.0f});
    }
};

} // namespace

TEST_F(RingButtonsGlTest, TheRingsAtTheStartAndAt765ArePicturedAsTheGameDrawsThem)
{
    // The first collection item's tutorial window would stop the game until dismissed; these pictures are the
    // region's.
    OpenClass([] { qorgame::GetCurrentPlayer().Difficulty.Tutor = false; });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Rings(), nullptr);
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, 200.0f}));
    Frames(4);
    const qortest::SAppFrame start = Picture("b15r9-start.png");
    EXPECT_TRUE(Near(Probe(start, ButtonFace(2)), ProbeRgb(kSocket), 30)) << "ring 2's forward button is missing";
    for (int32_t n : {1, 3, 4, 5, 6})
    {
        EXPECT_TRUE(Near(Probe(start, ButtonFace(n)), ProbeRgb(kButtonFace), 30)) << "button " << n;
    }
    EXPECT_TRUE(Near(Probe(start, ScenePoint(SceneFile(), {-250.0f + 40.0f, 0.0f, 40.0f})), ProbeRgb(kRingGold), 40))
        << "ring 1";

    // The wing's scripted solve: the button placed, then the forward presses.
    Solve();
    ASSERT_FALSE(HasFatalFailure());
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, 200.0f}));
    const qortest::SAppFrame solved = Picture("b15r9-765.png");
    EXPECT_EQ(Rings()->RingFrame(0), 23);
    EXPECT_TRUE(Near(Probe(solved, ButtonFace(2)), ProbeRgb(kButtonFace), 30)) << "the placed button";
    ASSERT_TRUE(RunUntil(80, [&] { return Top() == Row().location && RegionState(SceneFile()) != 1; }))
        << "the region closes";
    Frames(10);
    // The location the region closed over.
    MoveTo(ScenePoint(Row().location, {0.0f, 0.0f, 300.0f}));
    Picture("b15hog-location.png");
    ExpectNoErrors();
}
