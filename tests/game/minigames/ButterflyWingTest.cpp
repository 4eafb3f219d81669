// The butterflies of back 7 played headless through the wing's door in slot 3 (tests/support/DemoSceneFixture.h):
// the breadth-first search's click list clicked at the butterflies' zones where the class has put them, each push
// checked against the rules, the win once with "b7_mg" once, the marked door after a save and resume; a push off
// the board refused silently, the panel's reload hopping every butterfly home, its skip hopping them onto their
// targets, and the extras' replay of the row. Nothing may log an error.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "minigames/Level_e8B7_mg.h"
#include "objects/StaticObject3D.h"
#include "saves/InfoPlayer.h"
#include "shell/GamePanel.h"
#include "support/DemoClassTest.h"
#include "support/wing/ButterflyMoves.h"

namespace
{

class ButterflyWingTest : public qortest::DemoClassTest<CLevel_e8B7_mg>
{
protected:
    CLevel_e8B7_mg* Board() { return Level(); }
    void OpenButterflies()
    {
        OpenMiniGame();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Board(), nullptr);
    }
    bool Busy()
    {
        CLevel_e8B7_mg* board = Board();
        return board->IsMoving() || board->IsTurning() || board->IsReloading() || board->IsSkipping();
    }
    void ClickButterfly(int32_t i) { butterflies::PlayClick(*this, i); }
    // Every butterfly's model and zone stand at the centre of the cell the rules give, at the angle expected.
    void ExpectPlaced(const std::array<SButterflyCell, SButterflyBoard::kButterflies>& cells,
                      const std::array<float, SButterflyBoard::kButterflies>& angles)
    {
        for (int32_t i = 0; i < SButterflyBoard::kButterflies; ++i)
        {
            const CLevel_e8B7_mg::Butterfly& b = Board()->GetButterfly(i);
            ASSERT_NE(b.model, nullptr) << i;
            ASSERT_NE(b.zone, nullptr) << i;
            const qorgame::Vec3f centre = CLevel_e8B7_mg::CellCentre(cells[i]);
            EXPECT_NEAR(b.model->GetPosition3D().x, centre.x, 1e-3f) << i;
            EXPECT_NEAR(b.model->GetPosition3D().z, centre.z, 1e-3f) << i;
            EXPECT_NEAR(b.zone->GetPosition3D().x, centre.x, 1e-3f) << i;
            EXPECT_NEAR(b.zone->GetPosition3D().z, centre.z, 1e-3f) << i;
            EXPECT_NEAR(std::remainder(b.angle - angles[i], 2.0f * 3.14159265f), 0.0f, 1e-3f) << i;
        }
    }
};

TEST_F(ButterflyWingTest, TheSearchsClicksSolveItAndTheDoorStaysMarked)
{
    OpenButterflies();
    ASSERT_FALSE(HasFatalFailure());
    // The class draws the butterflies itself at the frame's record; the scene's own records of them are hidden.
    CBaseLevel* scene = Scene(SceneFile());
    EXPECT_FALSE(Visible(SceneFile(), RecordIndex(SceneFile(), L"s_baboshka1")));
    EXPECT_EQ(scene->m_arObjects[static_cast<size_t>(RecordIndex(SceneFile(), L"Model_Name"))].m_bCustomRender, 1);
    ExpectPlaced(SButterflyBoard::kStartCells, CLevel_e8B7_mg::kStartAngles);

    const std::vector<int32_t>& clicks = butterflies::StartSolution();
    ASSERT_FALSE(clicks.empty());
    SButterflyBoard expected;
    std::array<float, SButterflyBoard::kButterflies> angles = CLevel_e8B7_mg::kStartAngles;
    // The wing's scripted solve, each push checked against the rules' and no win before the last click.
    Solve(
        [&](size_t k)
        {
            ASSERT_LT(k, clicks.size());
            const std::array<int32_t, SButterflyBoard::kButterflies> before = expected.directions;
            ASSERT_TRUE(expected.Click(clicks[k]));
            for (int32_t i = 0; i < SButterflyBoard::kButterflies; ++i)
            {
                angles[i] += before[i] != expected.directions[i] ? 3.14159265f : 0.0f;
            }
            ASSERT_EQ(Board()->GetBoard().cells, expected.cells) << "click " << k;
            ASSERT_EQ(Board()->GetBoard().directions, expected.directions) << "click " << k;
            ExpectPlaced(expected.cells, angles);
            ASSERT_FALSE(HasFailure()) << "click " << k;
            ASSERT_EQ(ActionRan(SceneFile(), WinAction()), k + 1 == clicks.size()) << "won at click " << k;
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(SoundCount(L"b7mg_dvizhenie"), static_cast<int32_t>(clicks.size()));
    EXPECT_TRUE(SoundPlayed(L"b7mg_povorachivaetsya")) << "the solution turns a butterfly on an edge cell";
    EXPECT_TRUE(Board()->IsFinished());
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});

    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(WinsRun(), 1) << "the win once";
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(Done());
    EXPECT_TRUE(DoorMarked());
    Click(RecordPoint(qortest::demoscene::kWing, L"TPO_" + SceneFile()));
    Frames(20);
    EXPECT_EQ(Top(), qortest::demoscene::kWing) << "a solved door no longer opens";

    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown(), qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

TEST_F(ButterflyWingTest, ReloadHopsHomeSkipHopsOntoTheTargetsAndTheExtrasReplayIt)
{
    OpenButterflies();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<int32_t>& clicks = butterflies::StartSolution();
    ASSERT_FALSE(clicks.empty());
    ASSERT_GE(clicks.size(), 2u);
    // Butterfly 1 clicked along its row to the left edge; there the next click is refused, silently.
    for (int32_t column = 7; column >= 0; --column)
    {
        ClickButterfly(0);
        ASSERT_EQ(Board()->GetBoard().cells[0], (SButterflyCell{column, 2}));
    }
    const int32_t moves = SoundCount(L"b7mg_dvizhenie");
    Click(RecordPoint(SceneFile(), L"t_babochka1"));
    EXPECT_FALSE(Busy()) << "a push off the board";
    EXPECT_EQ(Board()->GetBoard().cells[0], (SButterflyCell{0, 2}));
    EXPECT_EQ(SoundCount(L"b7mg_dvizhenie"), moves) << "a refused push stays silent";

    // The panel's reload: every butterfly hops home, the one at the edge too, within a third of a second.
    PanelButton(L"reload");
    EXPECT_EQ(SoundCount(L"b7mg_reset"), 1);
    ExpectPlaced(SButterflyBoard::kStartCells, CLevel_e8B7_mg::kStartAngles);
    EXPECT_FALSE(Busy());
    EXPECT_EQ(Board()->GetBoard().cells, SButterflyBoard::kStartCells);
    EXPECT_EQ(Board()->GetBoard().directions, SButterflyBoard::kStartDirections);

    // A move, then the skip: the butterflies hop onto their targets at angle 0 at any value; the scene's own skip
    // marks the door and goes back to the wing, with no win action.
    ClickButterfly(clicks[0]);
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(SoundPlayed(L"b7mg_skip"));
    EXPECT_TRUE(Board()->IsFinished());
    ExpectPlaced(SButterflyBoard::kTargetCells, {0.0f, 0.0f, 0.0f, 0.0f});
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_FALSE(ActionRan(SceneFile(), WinAction())) << "the skip runs no win";
    EXPECT_TRUE(DoorMarked());
    ASSERT_EQ(Played(), std::vector<std::wstring>{ReplayId()});

    // Back to the menus; the extras' mini-game page starts the row as its play button does: the board from the
    // start, a push taken, the skip back to the extras, the row still listed once.
    ReplayFromExtras(ReplayId());
    ASSERT_FALSE(HasFatalFailure());
    WaitForScene(SceneFile());
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Gating(), 1);
    EXPECT_EQ(Board()->GetBoard().cells, SButterflyBoard::kStartCells);
    SButterflyBoard expected;
    expected.Click(clicks[0]);
    ClickButterfly(clicks[0]);
    EXPECT_EQ(Board()->GetBoard().cells, expected.cells);
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(ActionRan(SceneFile(), L"a_skip"));
    RunUntil(100, [&] { return !game.states.empty(); });
    EXPECT_EQ(game.states, std::vector<int32_t>{9});
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

} // namespace
