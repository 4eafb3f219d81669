// The light path of back 40 played headless through the wing's door in slot 22 (DemoClassTest.h): the board built
// on its grid with its rays, swords and 129 lights; the solution clicked cell by cell brings out every sword and wins
// once, also when a move follows the win while the value is still 1; the door reopens the start board at the value 3,
// which takes no click, also after a save and resume. A dead end, no clicks while busy or at another value, hover,
// the reload, the skip that holds the lit board, and the extras' replay. Nothing may log an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "effects/ROLuchi.h"
#include "minigames/Level_e8B40_mg.h"
#include "objects/StaticObject3D.h"
#include "shell/GamePanel.h"
#include "support/DemoClassTest.h"
#include "support/wing/LightPathMoves.h"
#include "support/wing/LightPathSearch.h"

namespace
{

using Light = CLevel_e8B40_mg;

class LightPathSceneTest : public qortest::DemoClassTest<CLevel_e8B40_mg>
{
protected:
    Light* Board() { return Level(); }
    const Light::SCell& Cell(int32_t i) { return Board()->GetCells()[static_cast<size_t>(i)]; }
    void OpenLight()
    {
        OpenClass();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Board(), nullptr) << "the factory made no light path";
        EXPECT_EQ(GetLogicGamePanel()->m_eMode, 2) << "the panel's mini-game mode";
    }
    void ClickCell(int32_t cell) { lightpath::ClickCell(*this, cell); }
    // The start board: cell 0 lit and alone visited, cells 1, 5 and 6 available, every link usable, no ray drawn and
    // every sword hidden.
    void ExpectStartBoard()
    {
        Light* board = Board();
        EXPECT_EQ(board->GetBoard().current, 0);
        for (int32_t i = 0; i < SLightPathBoard::kCells; ++i)
        {
            EXPECT_EQ(board->GetBoard().visited[static_cast<size_t>(i)], i == 0) << i;
            EXPECT_EQ(board->GetBoard().available[static_cast<size_t>(i)], i == 1 || i == 5 || i == 6) << i;
        }
        for (int32_t r = 0; r < SLightPathBoard::kLinks; ++r)
        {
            const Light::SRay& ray = board->GetRays()[static_cast<size_t>(r)];
            EXPECT_TRUE(board->GetBoard().usable[static_cast<size_t>(r)]) << r;
            ASSERT_TRUE(ray.m_pModel) << r;
            EXPECT_FLOAT_EQ(ray.m_pModel->GetScaleX(), 0.0f) << r;
        }
        for (const Light::SSword& sword : board->GetSwords())
        {
            EXPECT_FLOAT_EQ(sword.m_fValue, 0.0f);
            EXPECT_FLOAT_EQ(sword.m_pModel->GetPosition3D().z, sword.m_vHidden.z);
        }
    }
    // Every light of every cell at its cell's brightness.
    void ExpectLightsFollow()
    {
        for (int32_t i = 0; i < SLightPathBoard::kCells; ++i)
        {
            for (CROLuchi* light : Cell(i).m_arLights)
            {
                EXPECT_FLOAT_EQ(light->GetAlpha(), Cell(i).m_fBright) << i;
            }
        }
    }
};

TEST_F(LightPathSceneTest, TheSolutionBringsOutEverySwordAndWinsOnceTheDoorReopensTheStartBoardAtThree)
{
    // Opened by the wing's row, as the walk opens it.
    OpenMiniGame();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Board(), nullptr) << "the factory made no light path";
    Light* board = Board();
    ASSERT_EQ(board->GetCells().size(), 15u);
    size_t lights = 0;
    for (int32_t i = 0; i < SLightPathBoard::kCells; ++i)
    {
        ASSERT_NE(Cell(i).m_pModel, nullptr) << i;
        ASSERT_NE(Cell(i).m_pPick, nullptr) << i;
        const qorgame::Vec3f expected = qorgame::Add(board->GridPoint(i), Light::CellOffset(i));
        EXPECT_NEAR(Cell(i).GetCellPosition().x, expected.x, 1e-3f) << i;
        EXPECT_NEAR(Cell(i).GetCellPosition().z, expected.z, 1e-3f) << i;
        EXPECT_EQ(Cell(i).m_arLights.size(), Light::kCellLights[static_cast<size_t>(i)].size()) << i;
        lights += Cell(i).m_arLights.size();
    }
    EXPECT_EQ(lights, 129u);
    for (int32_t r = 0; r < SLightPathBoard::kLinks; ++r)
    {
        const auto& ends = SLightPathBoard::kLinkCells[static_cast<size_t>(r)];
        const bool diagonal = ends[1] - ends[0] == SLightPathBoard::kCols + 1;
        EXPECT_NEAR(board->GetRays()[static_cast<size_t>(r)].m_fLength, diagonal ? 247.0f * std::sqrt(2.0f) : 247.0f,
                    1e-2f)
            << r;
    }
    ExpectStartBoard();
    Frames(6);
    EXPECT_FLOAT_EQ(Cell(0).m_fBright, 1.0f) << "the lit cell";
    ExpectLightsFollow();

    // A cell the light does not reach takes no click.
    ClickCell(2);
    EXPECT_EQ(board->GetBoard().current, 0);

    // The wing's scripted solve: after each click the ray from the previous cell drawn whole and a sword that came
    // out shown; no win before the last.
    const std::vector<int32_t>& solution = lightpath::kSolution;
    std::vector<int32_t> swords;
    Solve(
        [&](size_t i)
        {
            if (i + 1 < solution.size())
            {
                EXPECT_EQ(WinsRun(), 0) << i;
            }
            const int32_t from = i == 0 ? 0 : solution[i - 1];
            ASSERT_EQ(board->GetBoard().current, solution[i]) << i;
            // The ray drawn from the previous cell, whole.
            const int32_t link = SLightPathBoard::LinkBetween(from, solution[i]);
            const Light::SRay& ray = board->GetRays()[static_cast<size_t>(link)];
            EXPECT_FLOAT_EQ(ray.m_fProgress, 1.0f) << i;
            EXPECT_NEAR(ray.m_pModel->GetScaleX(), ray.m_fLength, 1e-3f) << i;
            EXPECT_NEAR(ray.m_pModel->GetPosition3D().x, Cell(from).GetCellPosition().x, 1e-3f) << i;
            if (board->GetSword() >= 0 && (swords.empty() || swords.back() != board->GetSword()))
            {
                swords.push_back(board->GetSword());
                const Light::SSword& sword = board->GetSwords()[static_cast<size_t>(board->GetSword())];
                EXPECT_FLOAT_EQ(sword.m_fValue, 1.0f) << i;
                EXPECT_NEAR(sword.m_pModel->GetPosition3D().x, sword.m_vShown.x, 1e-3f) << i;
            }
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(swords, (std::vector<int32_t>{0, 2, 3, 5, 4, 1}));
    EXPECT_EQ(SoundCount(L"b40mg_nazhimaem_strelku"), 15);
    EXPECT_EQ(SoundCount(L"b40mg_lovushki_vylazyat"), 6);
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_TRUE(board->IsFinished());
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    // While the value is still 1 a further move is taken; it finds every cell lit, and the win does not run again.
    ASSERT_EQ(Gating(), 1);
    ASSERT_TRUE(board->GetBoard().available[0]);
    ClickCell(0);
    EXPECT_EQ(board->GetBoard().current, 0);
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});

    WaitForScene(qortest::demoscene::kWing);
    EXPECT_TRUE(Done());
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    // Entered at 3: the start board, which takes no click.
    OpenDoor(SceneFile());
    ASSERT_FALSE(HasFatalFailure());
    ExpectStartBoard();
    ClickCell(1);
    EXPECT_EQ(Board()->GetBoard().current, 0);
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    if (Shown() == qortest::demoscene::kWing)
    {
        EXPECT_TRUE(DoorMarked());
        OpenDoor(SceneFile());
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_EQ(Shown(), SceneFile());
    EXPECT_EQ(Gating(), 3);
    ExpectStartBoard();
    ClickCell(5);
    EXPECT_EQ(Board()->GetBoard().current, 0);
    EXPECT_EQ(WinsRun(), 1);
    ExpectNoErrors();
}

TEST_F(LightPathSceneTest, ADeadEndFailsForASecondAndResetsNoClicksWhileBusyHoverAndTheReload)
{
    OpenLight();
    ASSERT_FALSE(HasFatalFailure());
    Light* board = Board();
    // Hovered, an available cell brightens to 0.5 and no further.
    MoveTo(lightpath::CellOnScreen(*this, 6));
    Frames(2);
    EXPECT_EQ(board->GetHover(), 6);
    Frames(4);
    EXPECT_FLOAT_EQ(Cell(6).m_fBright, Light::kHoverBright);
    ExpectLightsFollow();

    // Link 0 brings sword 0 out after its ray: a click while the sword moves is not taken.
    Click(lightpath::CellOnScreen(*this, 1));
    ASSERT_TRUE(board->IsSwordMoving() || board->IsRayGrowing());
    Click(lightpath::CellOnScreen(*this, 2));
    lightpath::Settle(*this);
    EXPECT_EQ(board->GetBoard().current, 1);
    EXPECT_FALSE(board->GetBoard().usable[4]) << "sword 0 blocks link 4";
    // Nor at another value.
    SetValue(L"find", GatingName(), 0);
    ClickCell(2);
    EXPECT_EQ(board->GetBoard().current, 1);
    SetValue(L"find", GatingName(), 1);
    // The panel's reload: the start board, the sword back.
    PanelButton(L"reload");
    EXPECT_EQ(SoundCount(L"b40mg_reset"), 1);
    ExpectStartBoard();

    // 0 - 5 brings sword 1 out; back on 5 by way of 10 and 11 no link is left: the trap sound, a second of failure
    // (the board flashes, rays and swords fade), in which no click is taken, and the reset.
    lightpath::ClickCells(*this, {5, 10, 11});
    const int32_t traps = SoundCount(L"b40mg_lovushki_vylazyat");
    Click(lightpath::CellOnScreen(*this, 5));
    RunUntil(20, [&] { return board->IsFailing(); });
    ASSERT_TRUE(board->IsFailing());
    EXPECT_EQ(SoundCount(L"b40mg_lovushki_vylazyat"), traps + 1);
    Frames(6);
    ASSERT_TRUE(board->IsFailing());
    EXPECT_GT(Cell(3).m_fBright, 0.5f) << "the board flashes";
    ExpectLightsFollow();
    EXPECT_LT(board->GetSwords()[1].m_fValue, 1.0f) << "the sword slides back";
    Click(lightpath::CellOnScreen(*this, 11));
    lightpath::Settle(*this);
    EXPECT_FALSE(board->IsFailing());
    EXPECT_EQ(SoundCount(L"b40mg_reset"), 2);
    ExpectStartBoard();
    for (const Light::SRay& ray : board->GetRays())
    {
        EXPECT_FLOAT_EQ(ray.m_pModel->GetAlpha(), 1.0f);
    }
    EXPECT_EQ(WinsRun(), 0);
    ExpectNoErrors();
}

TEST_F(LightPathSceneTest, TheSkipHoldsTheLitBoardAndTheReplayEndsAfterTheWin)
{
    OpenLight();
    ASSERT_FALSE(HasFatalFailure());
    Light* board = Board();
    lightpath::ClickCells(*this, {1, 2});
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(ActionRan(SceneFile(), L"a_skip"));
    EXPECT_TRUE(SoundPlayed(L"b40mg_skip"));
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    // Every cell lit, every ray faded, every sword out; held, and no click taken.
    EXPECT_TRUE(board->IsSkipping());
    for (int32_t i = 0; i < SLightPathBoard::kCells; ++i)
    {
        EXPECT_FLOAT_EQ(Cell(i).m_fBright, 1.0f) << i;
    }
    ExpectLightsFollow();
    for (const Light::SRay& ray : board->GetRays())
    {
        EXPECT_FLOAT_EQ(ray.m_pModel->GetAlpha(), 0.0f);
    }
    for (const Light::SSword& sword : board->GetSwords())
    {
        EXPECT_FLOAT_EQ(sword.m_fValue, 1.0f);
        EXPECT_NEAR(sword.m_pModel->GetPosition3D().z, sword.m_vShown.z, 1e-3f);
    }
    ClickCell(3);
    EXPECT_EQ(board->GetBoard().current, 2);
    EXPECT_TRUE(board->IsSkipping());
    EXPECT_EQ(WinsRun(), 0) << "the skip runs no win";
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());

    ReplayFromExtras(ReplayId());
    ASSERT_FALSE(HasFatalFailure());
    WaitForScene(SceneFile());
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Gating(), 1);
    ExpectStartBoard();
    Solve();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(WinsRun(), 1);
    RunUntil(100, [&] { return !game.states.empty(); });
    EXPECT_EQ(game.states, std::vector<int32_t>{9});
    EXPECT_EQ(qorgame::GetCurrentPlayer().PlayedMiniGames, std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

} // namespace
