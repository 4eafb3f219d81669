// Region 5 of back 37 drawn on Mesa as the game draws it, inside the whole program: two brass handles and an empty
// axle before the loose handle is fitted, then all three handles spinning with the steel-blue one on the third axle,
// each written as a PNG and probed.

#include <gtest/gtest.h>

#include "scenes/Level_e8B37_reg_5.h"
#include "shell/GamePanel.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

const wchar_t* const kHandlesGlLocation = L"e8back_37.xml";
const wchar_t* const kHandlesGlRegion = L"e8back_37_reg_5.xml";
// The empty axle's hole, the fitted handle's steel hub and a standing handle's brass hub.
constexpr uint32_t kEmptyAxle = 0x202024;
constexpr uint32_t kSteelHub = 0x6080B0;
constexpr uint32_t kBrassHub = 0xA08040;

class HandlesRegionGlTest : public qortest::DemoSceneGlTest
{
protected:
    Point Axle(float x) { return ScenePoint(kHandlesGlRegion, {x, 0.0f, 0.0f}); }
};

} // namespace

TEST_F(HandlesRegionGlTest, TheThirdHandleAppearsOnceFittedAndAllSpin)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    OpenDoor(kHandlesGlLocation);
    ASSERT_FALSE(HasFatalFailure());
    Click(RecordPoint(kHandlesGlLocation, L"e8b37krutilka_zone"));
    ASSERT_EQ(qorgame::GetCurrentPlayer().GetPredmetCount(L"e8b37krutilka"), 1);
    ASSERT_EQ(OpenRegion(kHandlesGlLocation, L"b37_reg5_zone"), kHandlesGlRegion);
    auto* handles = dynamic_cast<CLevel_e8B37_reg_5*>(Scene(kHandlesGlRegion));
    ASSERT_NE(handles, nullptr);
    MoveTo(ScenePoint(kHandlesGlRegion, {380.0f, 0.0f, -220.0f}));
    Frames(2);
    const qortest::SAppFrame still = Picture("handles-still.png");
    EXPECT_TRUE(Near(Probe(still, Axle(0.0f)), ProbeRgb(kBrassHub), 30)) << "the middle handle stands";
    EXPECT_TRUE(Near(Probe(still, Axle(220.0f)), ProbeRgb(kEmptyAxle), 30)) << "the third axle is empty";

    // The loose handle from the panel's strip onto the empty axle.
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    const qorgame::Vec3f item = panel->GetItemPosition(L"e8b37krutilka", false);
    const Point strip = qortest::InterfacePlanePoint(item.x, item.z);
    MoveTo(strip);
    Frames(20);
    Click(strip);
    ASSERT_FALSE(panel->IsHandEmpty()) << "the handle in the hand";
    Click(RecordPoint(kHandlesGlRegion, L"e8b37krutilka_place"));
    ASSERT_TRUE(handles->IsSpinning());
    MoveTo(ScenePoint(kHandlesGlRegion, {380.0f, 0.0f, -220.0f}));
    Frames(30);
    const qortest::SAppFrame spinning = Picture("handles-spinning.png");
    EXPECT_TRUE(Near(Probe(spinning, Axle(220.0f)), ProbeRgb(kSteelHub), 30)) << "the fitted handle's hub";
    EXPECT_TRUE(Near(Probe(spinning, Axle(0.0f)), ProbeRgb(kBrassHub), 30)) << "the middle handle's hub";
    ExpectNoErrors();
}
