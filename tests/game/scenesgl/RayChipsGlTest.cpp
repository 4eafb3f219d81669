// Region 7 of back 30 (ray chips) drawn by the real renderer: the start (crystals 2 and 3 glowing under the rays)
// and the board after the skip (every chip on its solution cell, every crystal glowing). PNGs are saved to look at.

#include <gtest/gtest.h>

#include "scenes/Level_e8B30_reg_7.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Probe;

class RayChipsGlTest : public qortest::DemoClassTest<CLevel_e8B30_reg_7, qortest::DemoSceneGlTest>
{
protected:
    CLevel_e8B30_reg_7* Rays() { return Level(); }
    // The centre of a cell (row x 12 + column) on the screen.
    Point RayCell(int32_t cell)
    {
        return RecordPoint(SceneFile(), CScenePuzzleLevel::FormatName(L"t_kletka_%.2d", cell + 1));
    }
    // How bright a pixel is (the glow of a lit crystal is pale blue, a dark crystal a muted blue).
    static int32_t Brightness(const qortest::SPixel& p) { return p.r + p.g + p.b; }
};

} // namespace

TEST_F(RayChipsGlTest, StartAndSolvedBoards)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    qorgame::GetCurrentPlayer().Difficulty.Tutor = false;
    CLevel_e8B30_reg_7* rays = Rays();
    ASSERT_NE(rays, nullptr);
    MoveTo(RayCell(30)); // an empty cell: no chip highlighted
    Frames(60);
    // Crystal 0 (cell 1) is dark at the start, crystal 2 (cell 7) lit.
    const qortest::SAppFrame start = Picture("ray-chips-start.png");
    const int32_t darkAtStart = Brightness(Probe(start, RayCell(1)));
    EXPECT_GT(Brightness(Probe(start, RayCell(7))), darkAtStart + 60) << "a lit crystal glows";

    const Point crystal0 = RayCell(1);
    WaitForSkip();
    PanelButton(L"skip");
    ASSERT_TRUE(rays->IsSkipped());
    // The chips fly 0.5 s and the glows fade in; the region closes 1 s after the skip.
    ASSERT_TRUE(RunUntil(40, [&] { return rays->Blocks()[0].highlightAlpha >= 1.0f; }));
    const qortest::SAppFrame solved = Picture("ray-chips-solved.png");
    EXPECT_GT(Brightness(Probe(solved, crystal0)), darkAtStart + 60) << "every crystal glows once solved";
    ExpectNoErrors();
}
