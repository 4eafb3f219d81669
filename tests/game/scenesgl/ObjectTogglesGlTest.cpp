// The object toggles of back 8's hidden-object region 1 drawn on Mesa as the game draws them, inside the whole
// program: the empty cupboard at the start, and solved with the jug, the hat and the broom shown in their
// compartments under the cupboard's boards, each written as a PNG and probed.

#include <gtest/gtest.h>

#include "scenes/Level_e8B8_hog_reg_1.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"
#include "support/wing/ObjectTogglesMoves.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

const wchar_t* const kTogglesGlLocation = L"e8back_8_hog.xml";
// The objects' colours at the probed points, and the cupboard's boards.
constexpr uint32_t kJugGlaze = 0xB8784A;
constexpr uint32_t kHatFelt = 0x303848;
constexpr uint32_t kBroomStraw = 0xD8B860;
constexpr uint32_t kBoard = 0x5A3E28;

class ObjectTogglesGlTest : public qortest::DemoClassTest<CLevel_e8B8_hog_reg_1, qortest::DemoSceneGlTest>
{
protected:
    CLevel_e8B8_hog_reg_1* Toggles() { return Level(); }
    Point At(float x, float z) { return ScenePoint(SceneFile(), {x, 0.0f, z}); }
    // A click on the object's triangle and its fade, as the wing's solve clicks it.
    void Toggle(size_t item) { objecttoggles::ClickObject(*this, item); }
};

} // namespace

TEST_F(ObjectTogglesGlTest, TheEmptyCupboardAndTheJugHatAndBroomShownUnderItsBoards)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    qorgame::GetCurrentPlayer().Difficulty.Tutor = false;
    // The piece in place and the puzzle active, as the headless run leaves them before its last toggles.
    SetValue(L"find", L"chast_kartini_pushed_h8", 1);
    SetValue(L"find", L"active_minigame_h8r1", 1);
    OpenDoor(kTogglesGlLocation);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(OpenRegion(kTogglesGlLocation, L"b8hog_reg1_zone"), SceneFile());
    ASSERT_NE(Toggles(), nullptr);
    MoveTo(At(420.0f, 240.0f));
    Frames(2);
    const qortest::SAppFrame start = Picture("object-toggles-start.png");
    EXPECT_FALSE(Near(Probe(start, At(270.0f, -31.0f)), ProbeRgb(kJugGlaze), 30)) << "no jug at the start";
    EXPECT_FALSE(Near(Probe(start, At(-90.0f, -143.0f)), ProbeRgb(kHatFelt), 30)) << "no hat at the start";
    EXPECT_TRUE(Near(Probe(start, At(0.0f, -20.0f)), ProbeRgb(kBoard), 30)) << "the cupboard's middle post";

    Toggle(7);
    Toggle(9);
    Toggle(11);
    ASSERT_TRUE(Toggles()->Toggles().solved);
    MoveTo(At(420.0f, 240.0f));
    Frames(1);
    const qortest::SAppFrame solved = Picture("object-toggles-solved.png");
    EXPECT_TRUE(Near(Probe(solved, At(270.0f, -31.0f)), ProbeRgb(kJugGlaze), 30)) << "the jug";
    EXPECT_TRUE(Near(Probe(solved, At(-90.0f, -143.0f)), ProbeRgb(kHatFelt), 30)) << "the hat";
    EXPECT_TRUE(Near(Probe(solved, At(270.0f, -175.0f)), ProbeRgb(kBroomStraw), 30)) << "the broom";
    EXPECT_TRUE(Near(Probe(solved, At(0.0f, -20.0f)), ProbeRgb(kBoard), 30)) << "the post lies over the objects";
    ExpectNoErrors();
}
