// Region 6 of back 30 (sliding chips) drawn by the real renderer: the start (the eight numbered chips on their start
// cells of the track) and the board after the skip (every chip on the cell of its number). PNGs are saved to look
// at.

#include <gtest/gtest.h>

#include "scenes/Level_e8B30_reg_6.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"
#include "support/wing/Back30Chain.h"

namespace
{

using qortest::Probe;

class SlidingChipsGlTest : public qortest::DemoClassTest<CLevel_e8B30_reg_6, qortest::DemoSceneGlTest>
{
protected:
    // How far a pixel lies from the board's dark sockets: a chip's colour is bright, an empty socket dark.
    static int32_t SlideBrightness(const qortest::SPixel& p) { return p.r + p.g + p.b; }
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
    const auto beside = [&](int32_t cell) {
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
