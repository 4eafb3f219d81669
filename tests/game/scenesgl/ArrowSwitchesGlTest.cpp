// The arrow switch region 2 of back 36 drawn on Mesa as the game draws it, inside the whole program: the rotors at
// their start position (disc at 120 degrees, redirector at 300) once the part is fitted, and solved after region 2's
// press list (disc at 120, redirector at 0), written as PNGs and probed on the turned rotors' arrows.

#include <gtest/gtest.h>

#include <cmath>

#include "gui/GUIForm.h"
#include "scenes/Level_e8B36_reg_2.h"
#include "shell/Game.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"
#include "support/wing/ArrowSwitchesPlay.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The disc's arrow and the redirector's arrow in the pictures.
constexpr uint32_t kDiscArrow = 0xF0D060;
constexpr uint32_t kRedirectorArrow = 0x60E0F0;

class ArrowSwitchesGlTest : public qortest::DemoClassTest<CLevel_e8B36_reg_2, qortest::DemoSceneGlTest>
{
protected:
    // The point `distance` from a rotor's middle along its arrow, the arrow turned by `degrees` about y (a positive
    // angle turns the model's +x towards +z, up the screen).
    Point OnArrow(const qorgame::Vec3f& middle, float degrees, float distance)
    {
        const float a = degrees * SArrowSwitchesBoard::kDegree;
        return ScenePoint(SceneFile(), {middle.x + distance * std::cos(a), 0.0f, middle.z + distance * std::sin(a)});
    }
};

const qorgame::Vec3f kDiscMiddle(-150.0f, 0.0f, 40.0f);
const qorgame::Vec3f kRedirectorMiddle(150.0f, 0.0f, 40.0f);

} // namespace

TEST_F(ArrowSwitchesGlTest, TheStartPositionAndTheSolvedRotorsArePicturedAsTheGameDrawsThem)
{
    // The wing's door into back 36, the part taken, the region opened.
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    arrowswitches::FitPart(*this, arrowswitches::kRegion2);
    ASSERT_FALSE(HasFatalFailure());
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, -60.0f}));
    Frames(6);
    const qortest::SAppFrame start = Picture("arrow-switches-start.png");
    // The disc's arrow at 120 degrees, the redirector's at 300; neither where the other angle would put it.
    EXPECT_TRUE(Near(Probe(start, OnArrow(kDiscMiddle, 120.0f, 70.0f)), ProbeRgb(kDiscArrow), 40)) << "disc";
    EXPECT_FALSE(Near(Probe(start, OnArrow(kDiscMiddle, 0.0f, 70.0f)), ProbeRgb(kDiscArrow), 80));
    EXPECT_TRUE(Near(Probe(start, OnArrow(kRedirectorMiddle, 300.0f, 70.0f)), ProbeRgb(kRedirectorArrow), 40))
        << "redirector";

    // The wing's scripted solve, the part fitted already.
    Solve();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Level()->IsSolved());
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, -60.0f}));
    Frames(4);
    const qortest::SAppFrame solved = Picture("arrow-switches-solved.png");
    // Solved: the redirector turned to 0, the disc still at 120.
    EXPECT_TRUE(Near(Probe(solved, OnArrow(kRedirectorMiddle, 0.0f, 70.0f)), ProbeRgb(kRedirectorArrow), 40))
        << "the turned redirector";
    EXPECT_FALSE(Near(Probe(solved, OnArrow(kRedirectorMiddle, 300.0f, 70.0f)), ProbeRgb(kRedirectorArrow), 80));
    EXPECT_TRUE(Near(Probe(solved, OnArrow(kDiscMiddle, 120.0f, 70.0f)), ProbeRgb(kDiscArrow), 40)) << "disc";
    // The region closes after a second; the first collection item's welcome window holds it until closed.
    RunUntil(80, [] { return CGame::GetWindow<qorgame::CGUIForm>(L"BeyondWindow") != nullptr &&
                             CGame::GetWindow<qorgame::CGUIForm>(L"BeyondWindow")->GetVisible(); });
    Frames(20);
    program->ClickWidget(L"BeyondWindow", L"BOk");
    RunUntil(120, [&] { return Top() != SceneFile(); });
    EXPECT_EQ(Top(), arrowswitches::kLocation);
    ExpectNoErrors();
}
