// The ray figure of back 11 played headless through the wing's door in slot 39 and back 11's board
// (DemoSceneFixture.h): the figure drawn in the solution's order wins once, glows, hands out its collection item and
// closes the region, and the door shows its mark, also after a save and resume; a click on the only selected centre
// clears it; a stroke back along a ray cuts it; the panel's reload and skip cut the figure without a win. Nothing
// may log an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/wing/RayFigurePlay.h"
#include "objects/StaticObject3D.h"
#include "saves/InfoPlayer.h"
#include "support/DemoClassTest.h"

namespace
{

class RayFigureSceneTest : public qortest::DemoClassTest<CLevel_e8B11_reg_2>
{
protected:
    // The headless fixture registers none of the shell's windows, so the first collection item's welcome window
    // (shown to tutored players) is left to the GL tests of the whole program.
    void OpenFigure()
    {
        OpenClass();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Level(), nullptr);
        // The zone's click has passed and the chips have faded in.
        Frames(8);
        qorgame::GetCurrentPlayer().Difficulty.Tutor = false;
    }
    static bool Collected()
    {
        const std::vector<std::wstring>& items = qorgame::GetCurrentPlayer().CollectionItems;
        return std::find(items.begin(), items.end(), L"col_e8b11r2") != items.end();
    }
};

TEST_F(RayFigureSceneTest, TheFigureDrawnInTheSolutionsOrderWinsOnceGlowsAndClosesTheRegion)
{
    // The wing's door, back 11 and its board, as the wing's row opens them.
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Top(), SceneFile());
    qorgame::GetCurrentPlayer().Difficulty.Tutor = false;
    CLevel_e8B11_reg_2* figure = Level();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(DoneValue(), 1) << "the first entry starts the puzzle";
    EXPECT_TRUE(figure->InputActive());
    ASSERT_EQ(figure->Centres().size(), 10u);
    EXPECT_FALSE(DoorMarked());
    const int32_t soundsBefore = SoundCount(rayfigure::kClickSound);
    Solve();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Done());
    EXPECT_EQ(SoundCount(rayfigure::kClickSound) - soundsBefore, 12) << "one sound a click";
    EXPECT_EQ(ActionCount(SceneFile(), rayfigure::kWin), 1);
    EXPECT_EQ(DoneValue(), 3);
    EXPECT_FALSE(figure->InputActive());
    EXPECT_GT(figure->Path().m_winTime, 0.0f);
    // The glow runs three seconds; the region stays open until it ends, then closes with the item handed out.
    Advance(2.5f);
    EXPECT_EQ(Top(), SceneFile());
    EXPECT_FALSE(Collected());
    RunUntil(80, [&] { return Top() != SceneFile(); });
    EXPECT_EQ(Top(), rayfigure::kLocation);
    EXPECT_TRUE(Collected());
    EXPECT_EQ(ActionCount(SceneFile(), rayfigure::kWin), 1) << "the win runs once";
    EXPECT_TRUE(DoorMarked());

    SaveAndResume();
    WaitForScene(rayfigure::kLocation);
    EXPECT_EQ(DoneValue(), 3);
    EXPECT_TRUE(DoorMarked()) << "the door's mark after a resume";
    // The region opened again starts with an empty figure and takes no clicks.
    OpenRegion(rayfigure::kLocation, rayfigure::kZone);
    ASSERT_NE(Level(), nullptr);
    EXPECT_EQ(Level()->Path().m_count, 0);
    EXPECT_FALSE(Level()->InputActive());
    rayfigure::ClickCentre(*this, 4);
    EXPECT_EQ(Level()->Path().m_count, 0);
    ExpectNoErrors();
}

TEST_F(RayFigureSceneTest, ClicksSelectCutBackAndClearAndAnUnsolvedRegionStartsEmpty)
{
    OpenFigure();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B11_reg_2* figure = Level();
    // The only selected centre clicked again: the selection and the figure go.
    rayfigure::ClickCentre(*this, 4);
    EXPECT_EQ(figure->Highlight().m_current, 4);
    EXPECT_EQ(figure->Path().m_count, 1);
    rayfigure::ClickCentre(*this, 4);
    Frames(8);
    EXPECT_EQ(figure->Highlight().m_current, -1);
    EXPECT_EQ(figure->Path().m_count, 0);
    // A stroke from 0 to 8 takes 4 as a corner; back to 4 cuts the last ray after 0.2 s; the selection is on 4.
    rayfigure::ClickCentres(*this, {0, 8});
    EXPECT_EQ(figure->Path().m_points, (std::vector<int32_t>{0, 4, 8}));
    EXPECT_EQ(figure->Highlight().m_current, 8);
    rayfigure::ClickCentre(*this, 4);
    Advance(0.25f);
    EXPECT_EQ(figure->Path().m_points, (std::vector<int32_t>{0, 4}));
    EXPECT_EQ(figure->Highlight().m_current, 4);
    EXPECT_EQ(ActionCount(SceneFile(), rayfigure::kWin), 0);

    // Closed unsolved and opened again: the figure starts empty, the puzzle still runs at 1.
    CloseRegion();
    ASSERT_FALSE(HasFatalFailure());
    OpenRegion(rayfigure::kLocation, rayfigure::kZone);
    Frames(8);
    ASSERT_NE(Level(), nullptr);
    EXPECT_EQ(Level()->Path().m_count, 0);
    EXPECT_TRUE(Level()->InputActive());
    EXPECT_EQ(DoneValue(), 1);
    ExpectNoErrors();
}

TEST_F(RayFigureSceneTest, TheReloadAndTheSkipCutTheFigureWithoutAWin)
{
    OpenFigure();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B11_reg_2* figure = Level();
    // Reload with a selection: its sound, and the whole figure gone after 0.2 s; then without one: no sound.
    rayfigure::ClickCentres(*this, {1, 2, 4});
    PanelButton(L"reload");
    EXPECT_TRUE(SoundPlayed(L"b11_reg2_reset"));
    Advance(0.25f);
    EXPECT_EQ(figure->Path().m_count, 0);
    Frames(8);
    EXPECT_EQ(figure->Highlight().m_current, -1);
    const int32_t resets = SoundCount(L"b11_reg2_reset");
    PanelButton(L"reload");
    EXPECT_EQ(SoundCount(L"b11_reg2_reset"), resets);
    EXPECT_TRUE(figure->InputActive());

    // The skip: the figure cut, no win, the value 3, the item, the region closed; a second skip does nothing.
    rayfigure::ClickCentres(*this, {1, 2, 4});
    WaitForSkip();
    PanelButton(L"skip");
    // The click's frames have outlasted the 0.2 s cut.
    EXPECT_FALSE(figure->InputActive());
    EXPECT_EQ(figure->Path().m_count, 0);
    EXPECT_EQ(figure->Highlight().m_current, -1);
    figure->OnAction(L"a_skip", 0);
    EXPECT_EQ(figure->Path().m_count, 0);
    RunUntil(40, [&] { return Top() != SceneFile(); });
    EXPECT_EQ(Top(), rayfigure::kLocation);
    EXPECT_EQ(ActionCount(SceneFile(), rayfigure::kWin), 0);
    EXPECT_EQ(DoneValue(), 3);
    EXPECT_TRUE(Collected());
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

} // namespace
