// Region 6 of back 30 (sliding chips) drawn by the real renderer: the start (the eight numbered chips on their start
// cells of the track) and the board after the skip (every chip on the cell of its number); the panel's skip button
// while it waits and once it is ready, in both languages; the collection notice the skip raises, over the hub's
// flask display at the screen's left edge. PNGs are saved to look at.

#include <gtest/gtest.h>

#include <string>

#include "app/AppLanguage.h"
#include "interface/CollectionMove.h"
#include "scenes/Level_e8B30.h"
#include "scenes/Level_e8B30_reg_6.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelAnim.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"
#include "support/WidgetScreenPoint.h"
#include "support/wing/Back30Chain.h"

namespace
{

using qortest::Probe;

class SlidingChipsGlTest : public qortest::DemoClassTest<CLevel_e8B30_reg_6, qortest::DemoSceneGlTest>
{
protected:
    // How far a pixel lies from the board's dark sockets: a chip's colour is bright, an empty socket dark.
    static int32_t SlideBrightness(const qortest::SPixel& p) { return p.r + p.g + p.b; }
    // The hub entered, regions 7 and 8 solved in the chain and region 6 opened from its zone, its board shown.
    void OpenByTheChain()
    {
        back30::EnterHub(*this);
        ASSERT_FALSE(HasFatalFailure());
        back30::SolveRegion7(*this);
        ASSERT_FALSE(HasFatalFailure());
        back30::SolveRegion8(*this);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(OpenRegion(back30::kHub, back30::kZone6), SceneFile());
        ASSERT_NE(Level(), nullptr);
    }
};

} // namespace

TEST_F(SlidingChipsGlTest, StartAndSolvedBoards)
{
    back30::EnterHub(*this);
    ASSERT_FALSE(HasFatalFailure());
    SetValue(L"find", L"first_open_e8b30_reg_6", 3);
    ASSERT_TRUE(RunAction(back30::kHub, L"a_open_region_e1b30_reg_6"));
    ASSERT_EQ(OpenRegion(back30::kHub, back30::kZone6), SceneFile());
    CLevel_e8B30_reg_6* chips = Level();
    ASSERT_NE(chips, nullptr);
    MoveTo(back30::SlideCell(*this, 7)); // an empty cell: no chip highlighted
    Frames(30);
    // At the start cell 3 holds chip 5, cell 13 is empty; solved, cell 13 holds chip 8 and cell 3 is empty. The
    // probes sit beside the chips' numbers, on their colour.
    const auto beside = [&](int32_t cell)
    {
        const Point at = back30::SlideCell(*this, cell);
        return Point{at.first - 12, at.second + 8};
    };
    const qortest::SAppFrame start = Picture("sliding-chips-start.png");
    EXPECT_GT(SlideBrightness(Probe(start, beside(3))), SlideBrightness(Probe(start, beside(13))) + 120)
        << "a chip on cell 3, none on cell 13";

    WaitForSkip();
    PanelButton(L"skip");
    ASSERT_TRUE(chips->IsSkipped());
    ASSERT_EQ(Top(), SceneFile()) << "still open: the region closes 1 s after the skip";
    const qortest::SAppFrame solved = Picture("sliding-chips-solved.png");
    EXPECT_GT(SlideBrightness(Probe(solved, beside(13))), SlideBrightness(Probe(solved, beside(3))) + 120)
        << "a chip on cell 13, none on cell 3";
    ExpectNoErrors();
}

// The skip button while it waits and once it is ready, in English and in German: the word's inked box stands still
// (the ready caption stood 4 to 8 pixels right of the waiting word, farther in German) and the recharge display's
// plate left of the back arrow stays (the ready button drew its caption alone). Every window size lays the panel's
// right end out alike, so the design places compare here.
TEST_F(SlidingChipsGlTest, TheSkipWordAndItsPlateStandStillWhenTheSkipBecomesReady)
{
    OpenByTheChain();
    ASSERT_FALSE(HasFatalFailure());
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    // The word right of the back arrow (x 490 to 550 of the design screen), over the hint plate; the plate's left end
    // (from x 470), left of the arrow. The panel's right end is anchored to the screen's bottom right corner.
    qorgame::CStaticObject3D* plate = panel->GetAnim()->m_skip.Model(CGamePanelAnim::SHintSkip::kFrame);
    ASSERT_NE(plate, nullptr);
    const qorgame::Vec3f plateMiddle = plate->GetAABBoxPos3D();
    const float dx = plateMiddle.x - 515.0f;
    const float dz = plateMiddle.z + 367.0f;
    const auto word = [&](const qortest::SAppFrame& frame)
    { return qortest::LightBox(frame, 560.0f + dx, -384.0f + dz, 683.0f + dx, -345.0f + dz, 300); };
    constexpr uint32_t kRechargePlate = 0x59472E;
    for (const wchar_t* language : {L"en", L"de"})
    {
        const std::string name = qorcore::WideToUtf8String(language);
        SCOPED_TRACE(name);
        if (std::wstring(language) != L"en")
        {
            ChangeLanguage(language);
            g_fSkipRechargeTimer = 0.0f;
        }
        MoveTo({400, 20});
        Frames(10);
        ASSERT_LT(g_fSkipRechargeTimer, panel->m_fSkipRecharge) << "the skip is ready already";
        const qortest::SAppFrame waiting = Picture("skip-waiting-" + name + ".png");
        WaitForSkip();
        const qortest::SAppFrame ready = Picture("skip-ready-" + name + ".png");
        const qortest::SPixelBox before = word(waiting);
        const qortest::SPixelBox after = word(ready);
        ASSERT_FALSE(before.Empty()) << "no waiting word";
        ASSERT_FALSE(after.Empty()) << "no ready caption";
        EXPECT_NEAR(after.left, before.left, 1);
        EXPECT_NEAR(after.right, before.right, 1);
        EXPECT_NEAR(after.top, before.top, 1);
        EXPECT_NEAR(after.bottom, before.bottom, 1);
        for (const qortest::SAppFrame* frame : {&waiting, &ready})
        {
            EXPECT_TRUE(qortest::Near(frame->AtPlane(478.0f + dx, plateMiddle.z), qortest::ProbeRgb(kRechargePlate), 8))
                << (frame == &waiting ? "waiting" : "ready") << ": the plate left of the back arrow";
        }
    }
    ExpectNoErrors();
}

// The skip of region 6 (regions 7 and 8 solved) closes it over the hub and raises its collection notice at the top
// left, where the hub's blue flask display stands: the notice is drawn over the display, so the kind's icon shows
// whole, one colour across (the display was drawn over the notice, and only "Colle... em found!" showed of it).
TEST_F(SlidingChipsGlTest, TheSkipsCollectionNoticeStandsOverTheHubsDisplay)
{
    OpenByTheChain();
    ASSERT_FALSE(HasFatalFailure());
    WaitForSkip();
    PanelButton(L"skip");
    back30::BackAtHub(*this);
    ASSERT_FALSE(HasFatalFailure());
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    auto* notice = dynamic_cast<qorgame::CCollectionMove*>(panel->m_pCollectionMove.get());
    ASSERT_NE(notice, nullptr);
    RunUntil(60, [&] { return notice->GetVisible() && notice->GetNotice().m_fPhase >= 1.5f; });
    ASSERT_TRUE(notice->GetVisible()) << "no collection notice after the skip";
    ASSERT_GE(notice->GetNotice().m_fPhase, 1.5f) << "the notice is not standing";
    MoveTo({400, 300});
    Frames(2);
    const qortest::SAppFrame frame = Picture("b30-hub-collection-notice.png");

    qorgame::CGUIBaseObject* icon =
        notice->GetChild(CScenePuzzleLevel::FormatName(L"ICO_%.2d", notice->GetKind()).c_str());
    ASSERT_NE(icon, nullptr) << "no icon for kind " << notice->GetKind();
    const qormath::Rect2<float> r = icon->GetRectRender(qorgame::kCoordUnits3D, qorgame::kBoxDrawn);
    // The hub's blue display lies under the icon (so the order of the two shows in the picture).
    auto* hub = dynamic_cast<CLevel_e8B30*>(Scene(back30::kHub));
    ASSERT_NE(hub, nullptr);
    ASSERT_FALSE(hub->Clocks().empty());
    const auto& blue = hub->Clocks().front().progress;
    bool under = false;
    for (const auto& model : {blue.crystal, blue.flask})
    {
        ASSERT_NE(model, nullptr);
        const qormath::AABBox3<float> box = model->GetAABBox(qorgame::kBoxDrawn);
        under = under || (box.vMin.x < r.right && box.vMax.x > r.left && box.vMin.z < r.top && box.vMax.z > r.bottom);
    }
    ASSERT_TRUE(under) << "the blue display does not reach under the notice's icon";
    const auto [left, top] = qortest::InterfacePlanePoint(r.left, r.top);
    const auto [right, bottom] = qortest::InterfacePlanePoint(r.right, r.bottom);
    EXPECT_LT(qortest::BrightnessSpread(frame, left + 3, top + 3, right - 3, bottom - 3), 4.0)
        << "the icon is not one colour across: something is drawn over it";
    ExpectNoErrors();
}
