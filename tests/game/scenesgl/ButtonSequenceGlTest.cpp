// The button sequence of region 8 of back 24 drawn on Mesa as the game draws it, inside the whole program, over its
// vault: the start with the hover glow over the button under the pointer, a press's flash, and the lock solved just
// before the region closes (no glow left), each written as a PNG and probed.

#include <gtest/gtest.h>

#include "saves/InfoPlayer.h"
#include "scenes/Level_e8B24_reg_8.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

const wchar_t* const kButtonsGlVault = L"e8back_24.xml";
// A button's stone, the hover glow's ring and the push flash in the pictures.
constexpr uint32_t kButtonStone = 0x6E6878;
constexpr uint32_t kHoverRing = 0x70D0FF;
constexpr uint32_t kPushFlash = 0xFFF0B0;

class ButtonSequenceGlTest : public qortest::DemoClassTest<CLevel_e8B24_reg_8, qortest::DemoSceneGlTest>
{
protected:
    CLevel_e8B24_reg_8* Buttons() { return Level(); }
    // Button n's middle, the ring of its glow (53 units out, on the ring's width) and a point of its stone off the
    // number.
    qorgame::Vec3f Middle(int32_t n)
    {
        return Buttons()->GetButtons()[static_cast<size_t>(n - 1)].hoverModel->GetPosition3D();
    }
    Point ButtonAt(int32_t n) { return ScenePoint(SceneFile(), Middle(n)); }
    Point Ring(int32_t n)
    {
        qorgame::Vec3f at = Middle(n);
        at.x -= 53.0f;
        return ScenePoint(SceneFile(), at);
    }
    Point Stone(int32_t n)
    {
        qorgame::Vec3f at = Middle(n);
        at.x -= 30.0f;
        return ScenePoint(SceneFile(), at);
    }
};

} // namespace

TEST_F(ButtonSequenceGlTest, StartPressAndSolvedLockArePicturedAsTheGameDrawsThem)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    // No information pop-up over the pictures when the first collection item comes.
    qorgame::GetCurrentPlayer().Difficulty.Tutor = false;
    CLevel_e8B24_reg_8* buttons = Buttons();
    ASSERT_NE(buttons, nullptr);
    Advance(0.3f);
    ASSERT_TRUE(buttons->ShowsGlows());
    MoveTo(ButtonAt(5));
    Frames(4);
    const qortest::SAppFrame start = Picture("buttons-start.png");
    EXPECT_TRUE(Near(Probe(start, Ring(5)), ProbeRgb(kHoverRing), 60)) << "the glow over the button under the pointer";
    EXPECT_FALSE(Near(Probe(start, Ring(1)), ProbeRgb(kHoverRing), 60)) << "no glow elsewhere";
    EXPECT_TRUE(Near(Probe(start, Stone(1)), ProbeRgb(kButtonStone), 30));

    // The wing's scripted solve. Half-way through its first press, of button 1, the flash covers the stone.
    Solve(
        [&](size_t i)
        {
            if (i == 0)
            {
                Frames(3);
                const qortest::SAppFrame press = Picture("buttons-press.png");
                EXPECT_TRUE(Near(Probe(press, Stone(1)), ProbeRgb(kPushFlash), 60)) << buttons->PressTime();
            }
        });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(buttons->IsWon());
    Frames(2);
    const qortest::SAppFrame solved = Picture("buttons-solved.png");
    EXPECT_TRUE(Near(Probe(solved, Stone(2)), ProbeRgb(kButtonStone), 30)) << "no flash left";
    EXPECT_FALSE(Near(Probe(solved, Ring(2)), ProbeRgb(kHoverRing), 60)) << "no glow left";
    RunUntil(80, [&] { return Top() == kButtonsGlVault; });
    EXPECT_EQ(Top(), kButtonsGlVault);
    ExpectNoErrors();
}

// The skip freezes a glow where it stands; while the region then closes, the glow is still drawn (with the smaller
// of its own alpha and the entry's fade source), where a button without a glow shows none.
TEST_F(ButtonSequenceGlTest, AFrozenGlowFadesWithTheClosingRegion)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    qorgame::GetCurrentPlayer().Difficulty.Tutor = false;
    CLevel_e8B24_reg_8* buttons = Buttons();
    ASSERT_NE(buttons, nullptr);
    Advance(0.3f);
    MoveTo(ButtonAt(9));
    Frames(3);
    ASSERT_FLOAT_EQ(buttons->GetButtons()[8].hoverAlpha, CLevel_e8B24_reg_8::kGlowMax);
    // The skip as the panel's button runs it, with the pointer still on the button (a click on the panel would move
    // it off and the glow would fall first).
    ASSERT_TRUE(RunAction(SceneFile(), L"a_skip"));
    ASSERT_TRUE(buttons->IsWon());
    ASSERT_TRUE(RunUntil(60, [&] { return RegionState(SceneFile()) == 3; })) << "the region closes";
    Frames(1);
    ASSERT_EQ(RegionState(SceneFile()), 3);
    const qortest::SAppFrame closing = Picture("buttons-closing.png");
    const qortest::SPixel lit = Probe(closing, Ring(9));
    const qortest::SPixel dark = Probe(closing, Ring(1));
    EXPECT_GT(static_cast<int>(lit.b), static_cast<int>(dark.b) + 20) << "the frozen glow still shows";
    RunUntil(80, [&] { return Top() == kButtonsGlVault; });
    EXPECT_EQ(Top(), kButtonsGlVault);
    ExpectNoErrors();
}
