// The ray figure of back 11 drawn on Mesa as the game draws it, inside the whole program: the region in its frame
// over back 11 with two rays drawn and the selection on their end, and the solved figure at 1.5 s of its glow,
// written as PNGs and probed on a ray; and the wing walk's way back from the won figure past the first item's welcome.

#include <gtest/gtest.h>

#include "support/wing/RayFigurePlay.h"
#include "gui/GUIForm.h"
#include "shell/Game.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

class RayFigureGlTest : public qortest::DemoClassTest<CLevel_e8B11_reg_2, qortest::DemoSceneGlTest>
{
protected:
    // The point `t` of the way from centre a to centre b, on the screen.
    Point Between(int32_t a, int32_t b, float t)
    {
        const std::vector<qorgame::Vec3f>& c = Level()->Centres();
        const qorgame::Vec3f& p = c[static_cast<size_t>(a)];
        const qorgame::Vec3f& q = c[static_cast<size_t>(b)];
        return ScenePoint(SceneFile(), {p.x + (q.x - p.x) * t, 0.0f, p.z + (q.z - p.z) * t});
    }
};

} // namespace

TEST_F(RayFigureGlTest, TwoRaysAndTheSolvedFiguresGlowArePicturedAsTheGameDrawsThem)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Level(), nullptr);
    // The zone's click has passed and the chips have faded in.
    Frames(8);
    ASSERT_EQ(Level()->Centres().size(), 10u);
    const qortest::SAppFrame empty = Picture("ray-figure-empty.png");
    // The wing's scripted solve; the picture after its first three clicks, the rays 1-2 and 2-4 drawn.
    qortest::SAppFrame start;
    Solve(
        [&](size_t i)
        {
            if (i == 2)
            {
                MoveTo(rayfigure::CentreOnScreen(*this, 9));
                Frames(8);
                start = Picture("ray-figure-start.png");
            }
        });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(Level()->Path().m_winTime, 0.0f);
    RunUntil(60, [&] { return Level()->Path().m_winTime >= 1.5f; });
    const qortest::SAppFrame glow = Picture("ray-figure-glow.png");
    // At 1.5 s the violet rays lie over the green ones at half strength and their overlay glows at full: bluer and
    // redder than the green ray of the start picture. The yellow chips sit on the corners.
    const qortest::SPixel startRay = Probe(start, Between(1, 2, 0.5f));
    EXPECT_TRUE(Near(startRay, ProbeRgb(0xA0FFB0), 40)) << "the green ray between 1 and 2";
    EXPECT_TRUE(Near(Probe(start, rayfigure::CentreOnScreen(*this, 4)), ProbeRgb(0x60A0FF), 40)) << "the selection";
    EXPECT_FALSE(Near(Probe(empty, Between(1, 2, 0.5f)), startRay, 80)) << "no ray before the clicks";
    const qortest::SPixel glowRay = Probe(glow, Between(4, 8, 0.5f));
    // The overlay adds its picture onto the ray, so the glow goes towards white: bluer than the green ray.
    EXPECT_GT(static_cast<int>(glowRay.b), static_cast<int>(startRay.b) + 40) << "the glow on the ray between 4 and 8";
    EXPECT_GT(glowRay.r, 160);
    EXPECT_TRUE(Near(Probe(glow, Between(6, 3, 0.0f)), ProbeRgb(0xFFF080), 40)) << "a yellow chip on corner 6";

    // The item's welcome window (a tutored player's first collection item) holds the region until it is closed;
    // then the region closes.
    RunUntil(60,
             []
             {
                 return CGame::GetWindow<qorgame::CGUIForm>(L"BeyondWindow") != nullptr &&
                        CGame::GetWindow<qorgame::CGUIForm>(L"BeyondWindow")->GetVisible();
             });
    // Its fade-in.
    Frames(20);
    Picture("ray-figure-item.png");
    program->ClickWidget(L"BeyondWindow", L"BOk");
    RunUntil(80, [&] { return Top() != SceneFile(); });
    EXPECT_EQ(Top(), rayfigure::kLocation);
    ExpectNoErrors();
}

// The walk's way back from the won figure (the row's leave): a tutored player's first collection item opens its
// welcome window as the region closes; the way back closes it with its OK button, which takes no click while the
// window still grows, and reaches the wing.
TEST_F(RayFigureGlTest, TheWayBackClosesTheFirstItemsWelcomeAndReachesTheWing)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    Frames(8);
    Solve();
    ASSERT_FALSE(HasFatalFailure());
    RunUntil(200, [&] { return Done(); });
    ASSERT_TRUE(Done());
    Leave();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown(), qortest::demoscene::kWing);
    EXPECT_FALSE(CGame::IsWindowOpen(L"BeyondWindow"));
    ExpectNoErrors();
}
