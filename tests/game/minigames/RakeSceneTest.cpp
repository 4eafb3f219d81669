// The rake and leaf piles of back 20 played headless through the wing's door in slot 34 (DemoClassTest.h): the
// board built from its layout with its models, the rake, arrows and glows; hover over free cells, elements and off
// the board; the kept 51 strokes released at the cells' centres rake every pile onto the cloth and win once, also
// when a click follows the win; the panel's reload and skip; the touch glide and a tap at the rake's own point; the
// extras' replay. Nothing may log an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "effects/ROLuchi.h"
#include "objects/StaticObject3D.h"
#include "shell/GamePanel.h"
#include "support/DemoClassTest.h"
#include "support/wing/RakePlay.h"

namespace
{

using RakeGame = CLevel_e8B20_mg;

class RakeSceneTest : public qortest::DemoClassTest<CLevel_e8B20_mg>
{
protected:
    RakeGame* Game() { return Level(); }
    void OpenRake()
    {
        OpenClass();
        ASSERT_FALSE(HasFatalFailure());
        // The rake reads no gating value of its own: the demo's value the door sets stands for it.
        EXPECT_EQ(DoneValue(), 1) << "the door's gating value";
        CGamePanel* panel = GetLogicGamePanel();
        ASSERT_NE(panel, nullptr) << "no game panel";
        EXPECT_EQ(panel->m_eMode, 2) << "the panel's mini-game mode";
        ASSERT_NE(Game(), nullptr) << "the factory made no rake";
    }
    const RakeGame::MgElem* PileOf(int32_t kind)
    {
        for (const auto& element : Game()->GetElements())
        {
            if (element->m_Kind == kind)
            {
                return element.get();
            }
        }
        return nullptr;
    }
    // Every element on its start cell at full size with an opaque shadow, every pile on the board.
    void ExpectStartLayout()
    {
        RakeGame* game = Game();
        EXPECT_EQ(game->GetBoard().cells, SRakeBoard::kStart);
        EXPECT_EQ(game->GetPiles().size(), 8u);
        EXPECT_TRUE(game->GetOnCloth().empty());
        for (const auto& element : game->GetElements())
        {
            EXPECT_EQ(element->m_X, element->m_StartX);
            EXPECT_EQ(element->m_Y, element->m_StartY);
            EXPECT_FALSE(element->m_bOnCloth);
            const qorgame::Vec3f centre = SRakeBoard::CellCentre(element->m_X, element->m_Y);
            if (element->m_Model)
            {
                EXPECT_NEAR(element->m_Model->GetPosition3D().x, centre.x, 1e-3f) << element->m_Kind;
                EXPECT_NEAR(element->m_Model->GetPosition3D().z, centre.z, 1e-3f) << element->m_Kind;
                EXPECT_FLOAT_EQ(element->m_Model->GetScaleX(), 1.0f) << element->m_Kind;
            }
            if (element->m_Shadow)
            {
                EXPECT_FLOAT_EQ(element->m_Shadow->GetAlpha(), 1.0f) << element->m_Kind;
            }
        }
    }
    // The pile's model and shadow settled on the cloth: at its centre, at 0.75 of their size, the shadow faded.
    void ExpectSettledOnCloth(const RakeGame::MgElem& pile)
    {
        const qorgame::Vec3f cloth = SRakeBoard::CellCentre(6, 5);
        EXPECT_TRUE(pile.m_bOnCloth) << pile.m_Kind;
        ASSERT_TRUE(pile.m_Model && pile.m_Shadow) << pile.m_Kind;
        EXPECT_NEAR(pile.m_Model->GetPosition3D().x, cloth.x, 1e-3f) << pile.m_Kind;
        EXPECT_NEAR(pile.m_Model->GetPosition3D().z, cloth.z, 1e-3f) << pile.m_Kind;
        EXPECT_FLOAT_EQ(pile.m_Model->GetScaleX(), 0.75f) << pile.m_Kind;
        EXPECT_FLOAT_EQ(pile.m_Shadow->GetAlpha(), 0.0f) << pile.m_Kind;
    }
};

TEST_F(RakeSceneTest, TheKeptStrokesRakeEveryPileOntoTheClothAndWinOnce)
{
    // Opened by the wing's row, as the walk opens it.
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(DoneValue(), 1) << "the door's gating value";
    ASSERT_NE(Game(), nullptr) << "the factory made no rake";
    RakeGame* game = Game();
    // One element a non-zero cell, models for every value but walls and the cloth.
    size_t cells = 0;
    for (const auto& column : SRakeBoard::kStart)
    {
        cells += static_cast<size_t>(std::count_if(column.begin(), column.end(), [](int32_t v) { return v != 0; }));
    }
    ASSERT_EQ(game->GetElements().size(), cells);
    for (const auto& element : game->GetElements())
    {
        const bool modelled = element->m_Kind != SRakeBoard::kWall && element->m_Kind != SRakeBoard::kCloth;
        EXPECT_EQ(element->m_Model != nullptr, modelled) << element->m_Kind;
        EXPECT_EQ(element->m_Shadow != nullptr, modelled) << element->m_Kind;
    }
    ASSERT_NE(game->GetRake().m_Model, nullptr);
    ASSERT_NE(game->GetRake().m_Shadow, nullptr);
    ASSERT_EQ(game->GetArrows().size(), 4u);
    for (const auto& arrow : game->GetArrows())
    {
        EXPECT_NE(arrow->m_Model, nullptr);
        EXPECT_NE(arrow->m_Rays, nullptr);
    }
    ExpectStartLayout();

    // The rake fades in and follows the pointer; over a free cell its arrows show where a stroke pushes.
    MoveTo(rake::CellOnScreen(*this, 6, 4));
    Frames(8);
    EXPECT_FLOAT_EQ(game->GetRake().m_Model->GetAlpha(), 1.0f);
    EXPECT_NEAR(game->GetRake().GetPosition().x, SRakeBoard::CellCentre(6, 4).x, 2.0f);
    EXPECT_EQ(game->GetRakeX(), 6);
    EXPECT_EQ(game->GetRakeY(), 4);
    using Shown = std::array<bool, 4>;
    auto shown = [&]
    {
        Shown arrows{};
        for (size_t d = 0; d < 4; ++d)
        {
            arrows[d] = game->GetArrows()[d]->m_bEnabled;
        }
        return arrows;
    };
    EXPECT_EQ(shown(), (Shown{true, true, true, true}));
    const qorgame::Vec3f centre = SRakeBoard::CellCentre(6, 4);
    EXPECT_NEAR(game->GetArrows()[0]->m_Model->GetPosition3D().z, centre.z, 1e-3f);
    EXPECT_NEAR(game->GetArrows()[0]->m_Rays->GetPosition3D().x, centre.x - 295.0f, 1e-3f);
    EXPECT_NEAR(game->GetArrows()[0]->m_Rays->GetPosition3D().z, centre.z + 88.0f, 1e-3f);
    MoveTo(rake::CellOnScreen(*this, 6, 0));
    EXPECT_EQ(shown(), (Shown{false, false, false, true}));
    // A pile, the cloth, a wall: no cell and no arrow.
    for (const auto& cell : {std::pair{6, 1}, std::pair{6, 5}, std::pair{0, 0}})
    {
        MoveTo(rake::CellOnScreen(*this, cell.first, cell.second));
        EXPECT_EQ(game->GetRakeX(), SRakeBoard::kNoCell) << cell.first << ", " << cell.second;
        EXPECT_EQ(shown(), (Shown{false, false, false, false}));
    }
    // Off the board the rake still follows, and a click does nothing.
    const qorgame::Vec3f outside(-660.0f, 0.0f, 0.0f);
    Click(ScenePoint(SceneFile(), outside));
    EXPECT_EQ(game->GetRakeX(), SRakeBoard::kNoCell);
    EXPECT_FALSE(game->IsPushing());
    EXPECT_NEAR(game->GetRake().GetPosition().x, outside.x, 2.0f);
    // A click on a pile is an empty stroke: nothing moves and no sound.
    rake::Stroke(*this, 6, 1);
    EXPECT_EQ(game->GetBoard().cells, SRakeBoard::kStart);
    EXPECT_EQ(SoundCount(L"b20mg_dvigaem_kuchku_listev"), 0);

    // The wing's scripted solve. Strokes 1 to 4; the fourth pushes piles up and right at once. The eleventh rakes
    // pile 5 onto the cloth: it shrinks and its shadow fades in half a second, then it lands.
    Solve(
        [&](size_t i)
        {
            if (i == 3)
            {
                EXPECT_EQ(SoundCount(L"b20mg_dvigaem_kuchku_listev"), 4);
                EXPECT_EQ(PileOf(6)->m_Y, 2);
                EXPECT_EQ(PileOf(5)->m_X, 3);
                EXPECT_NEAR(PileOf(5)->m_Model->GetPosition3D().x, SRakeBoard::CellCentre(3, 4).x, 1e-3f);
                EXPECT_NEAR(PileOf(6)->m_Model->GetPosition3D().z, SRakeBoard::CellCentre(1, 2).z, 1e-3f);
                EXPECT_NEAR(PileOf(5)->m_Model->GetScaleX(), 1.0f, 1e-3f) << "the pulse is over";
            }
            if (i == 10)
            {
                EXPECT_EQ(game->GetOnCloth().size(), 1u);
                Advance(0.6f);
                ExpectSettledOnCloth(*PileOf(5));
                EXPECT_EQ(SoundCount(L"b20mg_listya_popadayut_na_tryapku"), 1);
                EXPECT_EQ(game->GetBoard().At(6, 5), SRakeBoard::kCloth);
            }
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(game->GetPiles().empty());
    EXPECT_EQ(game->GetOnCloth().size(), 8u);
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    // A click after the win makes an empty stroke that ends; the win and the replay stay once.
    rake::Stroke(*this, 6, 3);
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    Advance(0.3f);
    for (const RakeGame::MgElem* pile : game->GetOnCloth())
    {
        ExpectSettledOnCloth(*pile);
    }
    EXPECT_EQ(SoundCount(L"b20mg_listya_popadayut_na_tryapku"), 8);
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_TRUE(Done());
    EXPECT_EQ(DoneValue(), 3);
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

TEST_F(RakeSceneTest, ThePanelsReloadRestoresTheStartAndItsSkipJumpsTheRestOntoTheCloth)
{
    OpenRake();
    ASSERT_FALSE(HasFatalFailure());
    RakeGame* game = Game();
    rake::Strokes(*this, 0, 11);
    Advance(0.6f);
    ASSERT_EQ(game->GetOnCloth().size(), 1u);
    PanelButton(L"reload");
    EXPECT_EQ(SoundCount(L"b20mg_reset"), 1);
    ExpectStartLayout();

    // Pile 5 on the cloth again, then the skip: it stays, the seven others jump along an arc to the cloth.
    rake::Strokes(*this, 0, 11);
    Advance(0.6f);
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(ActionRan(SceneFile(), L"a_skip"));
    EXPECT_EQ(SoundCount(L"b20mg_skip"), 1);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    EXPECT_TRUE(game->IsSkipping());
    EXPECT_FALSE(PileOf(5)->m_Jump->m_forward) << "already on the cloth";
    EXPECT_EQ(game->GetOnCloth().size(), 8u);
    EXPECT_EQ(game->GetOnCloth().front(), PileOf(5));
    const RakeGame::MgElem* pile8 = PileOf(8);
    ASSERT_TRUE(pile8->m_Jump->m_forward);
    // Half-way the jump stands above the straight way between its ends.
    RunUntil(20, [&] { return pile8->m_Jump->m_progress >= 0.4f; });
    const float t = pile8->m_Jump->m_progress;
    const qorgame::Vec3f from = *pile8->m_Jump->m_start;
    const qorgame::Vec3f to = *pile8->m_Jump->m_end;
    EXPECT_GT(pile8->m_Model->GetPosition3D().z, from.z + (to.z - from.z) * t + 1.0f);
    Advance(0.6f);
    for (const RakeGame::MgElem* pile : game->GetOnCloth())
    {
        ExpectSettledOnCloth(*pile);
    }
    EXPECT_EQ(WinsRun(), 0) << "the skip runs no win";
    // A skipped game is finished: the panel's reload is refused, and the piles stay on the cloth.
    PanelButton(L"reload");
    EXPECT_EQ(SoundCount(L"b20mg_reset"), 1);
    EXPECT_EQ(game->GetOnCloth().size(), 8u);
    for (const RakeGame::MgElem* pile : game->GetOnCloth())
    {
        ExpectSettledOnCloth(*pile);
    }
    // Clicks are no longer taken.
    rake::Stroke(*this, 6, 3);
    EXPECT_FALSE(game->IsPushing());
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(DoneValue(), 3);
    EXPECT_TRUE(DoorMarked());
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

TEST_F(RakeSceneTest, ATapGlidesTheRakeThereAndActsOnArrivalATapAtItsOwnPointOrOverThePanelActsAtOnce)
{
    OpenRake();
    ASSERT_FALSE(HasFatalFailure());
    RakeGame* game = Game();
    // The rake brought over (7, 0) by the mouse, then a tap on the panel's caption bar: no glide, a click where the
    // rake stands, which pushes pile 2 down.
    MoveTo(rake::CellOnScreen(*this, 7, 0));
    Frames(2);
    SetTouch(true);
    Frames(2);
    Press(Point(683, 756));
    Release();
    EXPECT_FALSE(game->IsGliding());
    EXPECT_TRUE(game->IsPushing());
    rake::Settle(*this);
    EXPECT_EQ(PileOf(2)->m_Y, 2);
    EXPECT_NEAR(game->GetRake().GetPosition().x, SRakeBoard::CellCentre(7, 0).x, 1e-3f);

    // A tap on the board glides the rake there at 1250 units a second; its arrival pushes pile 4 down.
    Frames(8);
    const qorgame::Vec3f start = game->GetRake().GetPosition();
    const qorgame::Vec3f target = SRakeBoard::CellCentre(9, 0);
    Press(rake::CellOnScreen(*this, 9, 0));
    Release();
    ASSERT_TRUE(game->IsGliding());
    EXPECT_FALSE(game->IsPushing());
    int frames = 0;
    while (game->IsGliding() && frames < 40)
    {
        Frames(1);
        ++frames;
    }
    const float dx = target.x - start.x;
    const float dz = target.z - start.z;
    const float seconds = std::sqrt(dx * dx + dz * dz) / 1250.0f;
    EXPECT_NEAR(static_cast<float>(frames + 1) * 0.05f, seconds, 0.06f);
    EXPECT_NEAR(game->GetRake().GetPosition().x, target.x, 1e-3f);
    EXPECT_NEAR(game->GetRake().GetPosition().z, target.z, 1e-3f);
    rake::Settle(*this);
    EXPECT_EQ(PileOf(4)->m_Y, 2);
    // A tap where the rake stands has no way to go: the stroke starts in the frame of the release.
    Frames(8);
    Press(rake::CellOnScreen(*this, 9, 0));
    Release();
    EXPECT_FALSE(game->IsGliding());
    EXPECT_TRUE(game->IsPushing());
    SetTouch(false);
    ExpectNoErrors();
}

TEST_F(RakeSceneTest, ASkipOvertakingAStrokeListsThePileOnceAndAReloadDuringTheJumpsIsRefused)
{
    OpenRake();
    ASSERT_FALSE(HasFatalFailure());
    RakeGame* game = Game();
    rake::Strokes(*this, 0, 10);
    // The eleventh stroke carries pile 5 onto the cloth; the skip comes half-way.
    Click(rake::CellOnScreen(*this, 6, 3));
    ASSERT_TRUE(game->IsPushing());
    ASSERT_TRUE(PileOf(5)->m_bOnCloth);
    RunAction(SceneFile(), L"a_skip");
    EXPECT_FALSE(game->IsPushing());
    EXPECT_TRUE(PileOf(5)->m_Jump->m_forward) << "half-way, it jumps the rest";
    EXPECT_EQ(game->GetOnCloth().size(), 8u);
    EXPECT_EQ(std::count(game->GetOnCloth().begin(), game->GetOnCloth().end(), PileOf(5)), 1);
    EXPECT_EQ(game->GetBoard().PilesLeft(), 0);
    // The reload half-way through the jumps is refused: every pile lands on the cloth.
    Frames(2);
    RunAction(SceneFile(), L"a_reload_minigame");
    EXPECT_FALSE(SoundPlayed(L"b20mg_reset"));
    Advance(0.6f);
    EXPECT_EQ(game->GetOnCloth().size(), 8u);
    for (const RakeGame::MgElem* pile : game->GetOnCloth())
    {
        EXPECT_FALSE(pile->m_Jump->m_forward) << pile->m_Kind;
        ExpectSettledOnCloth(*pile);
    }
    EXPECT_FALSE(game->IsPushing());
    ExpectNoErrors();
}

TEST_F(RakeSceneTest, ShownArrowsAddTheirDrawsAndAPileOnTheClothIsDrawnOnceMore)
{
    OpenRake();
    ASSERT_FALSE(HasFatalFailure());
    const auto draws = [&] { return DrawsInOneFrame(); };
    // Over pile 1: no cell, no arrow.
    MoveTo(rake::CellOnScreen(*this, 6, 1));
    Frames(8);
    const int64_t bare = draws();
    EXPECT_EQ(draws(), bare) << "frames at rest draw alike";
    MoveTo(rake::CellOnScreen(*this, 6, 0));
    const int64_t one = draws();
    EXPECT_GT(one, bare) << "the right arrow and its glow";
    MoveTo(rake::CellOnScreen(*this, 6, 4));
    EXPECT_GT(draws(), one) << "four arrows";
    // Pile 5 on the cloth: its model drawn again over the others (its faded shadow drawn whole under everything).
    rake::Strokes(*this, 0, 11);
    Advance(0.6f);
    MoveTo(rake::CellOnScreen(*this, 6, 1));
    Frames(2);
    EXPECT_EQ(draws(), bare + 1);
    ExpectNoErrors();
}

TEST_F(RakeSceneTest, TheExtrasReplayPlaysTheRakeToItsWin)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    ReplayFromExtras(ReplayId());
    ASSERT_FALSE(HasFatalFailure());
    WaitForScene(SceneFile());
    ASSERT_NE(Game(), nullptr);
    ExpectStartLayout();
    Solve();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(WinsRun(), 1);
    RunUntil(100, [&] { return !game.states.empty(); });
    EXPECT_EQ(game.states, std::vector<int32_t>{9});
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

} // namespace
