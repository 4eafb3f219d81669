// Region 5 of back 37 drawn on Mesa as the game draws it, inside the whole program: two brass handles and an empty
// axle before the loose handle is fitted, then all three handles spinning with the steel-blue one on the third axle,
// each written as a PNG and probed.

#include <gtest/gtest.h>

#include "scenes/Level_e8B37_reg_5.h"
#include "shell/GamePanel.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

const wchar_t* const kHandlesGlLocation = L"e8back_37.xml";
// The empty axle's hole, the fitted handle's steel hub and a standing handle's brass hub.
constexpr uint32_t kEmptyAxle = 0x202024;
constexpr uint32_t kSteelHub = 0x6080B0;
constexpr uint32_t kBrassHub = 0xA08040;

class HandlesRegionGlTest : public qortest::DemoClassTest<CLevel_e8B37_reg_5, qortest::DemoSceneGlTest>
{
protected:
    Point Axle(float x) { return ScenePoint(SceneFile(), {x, 0.0f, 0.0f}); }
};

} // namespace

TEST_F(HandlesRegionGlTest, TheThirdHandleAppearsOnceFittedAndAllSpin)
{
    // The wing's row: the door, the loose handle taken in the location, the region opened.
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(qorgame::GetCurrentPlayer().GetPredmetCount(L"e8b37krutilka"), 1);
    ASSERT_EQ(Top(), SceneFile());
    CLevel_e8B37_reg_5* handles = Level();
    ASSERT_NE(handles, nullptr);
    MoveTo(ScenePoint(SceneFile(), {380.0f, 0.0f, -220.0f}));
    Frames(2);
    const qortest::SAppFrame still = Picture("handles-still.png");
    EXPECT_TRUE(Near(Probe(still, Axle(0.0f)), ProbeRgb(kBrassHub), 30)) << "the middle handle stands";
    EXPECT_TRUE(Near(Probe(still, Axle(220.0f)), ProbeRgb(kEmptyAxle), 30)) << "the third axle is empty";

    // The wing's show: the loose handle from the panel's strip onto the empty axle.
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    Solve(
        [&](size_t i)
        {
            if (i == 0)
            {
                ASSERT_FALSE(panel->IsHandEmpty()) << "the handle in the hand";
            }
        });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(handles->IsSpinning());
    EXPECT_TRUE(Done());
    MoveTo(ScenePoint(SceneFile(), {380.0f, 0.0f, -220.0f}));
    Frames(30);
    const qortest::SAppFrame spinning = Picture("handles-spinning.png");
    EXPECT_TRUE(Near(Probe(spinning, Axle(220.0f)), ProbeRgb(kSteelHub), 30)) << "the fitted handle's hub";
    EXPECT_TRUE(Near(Probe(spinning, Axle(0.0f)), ProbeRgb(kBrassHub), 30)) << "the middle handle's hub";
    ExpectNoErrors();
}
