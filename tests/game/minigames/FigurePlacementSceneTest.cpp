// The carved figures of back 29 played headless through the wing's door in slot 28 (tests/support/DemoSceneFixture.h):
// the three crooked figures stood up by clicks, the seven placed by drags and clicks at their zones to the win, the
// stood-up figures standing after a save and resume; the press threshold, selection, the drop and click cases, the
// zone piece through a flight, the glows with and without touch; the panel's reload and skip. Nothing may log an
// error.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "minigames/Level_e8B29_mg.h"
#include "objects/StaticObject3D.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelLinks.h"
#include "support/DemoClassTest.h"
#include "support/wing/FigurePlacementMoves.h"

namespace
{

using Board29 = SFigurePlacementBoard;
using carvedfigures::kStandUps;

constexpr int32_t kFigCrypt = carvedfigures::kCrypt;
constexpr int32_t kFigGolem = carvedfigures::kGolem;
constexpr int32_t kFigTower = carvedfigures::kTower;

class FigurePlacementSceneTest : public qortest::DemoClassTest<CLevel_e8B29_mg>
{
protected:
    CLevel_e8B29_mg* Figures() { return Level(); }
    void OpenFigures()
    {
        OpenMiniGame();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Figures(), nullptr);
        ASSERT_EQ(Figures()->GetFigures().size(), 7u);
    }
    // The middle of a figure's body, where it stands now.
    Point FigurePoint(int32_t figure) { return carvedfigures::FigurePoint(*this, figure); }
    Point ZonePoint(int32_t zone) { return carvedfigures::ZonePoint(*this, zone); }
    bool Idle() { return carvedfigures::Idle(); }
    void WaitIdle() { carvedfigures::WaitIdle(*this); }
    // The checks after a crooked figure has been stood up.
    void ExpectStood(const carvedfigures::SStandUp& s)
    {
        EXPECT_FALSE(Figures()->GetBoard().crooked[s.figure]) << s.figure;
        EXPECT_TRUE(Figures()->GetBoard().IsOffBoard(s.figure)) << "a stood-up figure stays off the board";
        EXPECT_EQ(ActionCount(SceneFile(), s.action), 1) << s.figure;
        EXPECT_EQ(Value(L"find", s.value), 1) << s.figure;
        const CLevel_e8B29_mg::SFigure& figure = Figures()->GetFigures()[s.figure];
        EXPECT_FLOAT_EQ(figure.model->GetAlpha(), 1.0f);
        EXPECT_FLOAT_EQ(figure.crookedModel->GetAlpha(), 0.0f);
        EXPECT_NEAR(Figures()->FigurePosition(s.figure).x, CLevel_e8B29_mg::kStarts[s.figure].x, 1e-3f);
        EXPECT_NEAR(Figures()->FigurePosition(s.figure).z, CLevel_e8B29_mg::kStarts[s.figure].z, 1e-3f);
    }
    // The checks after a figure has been placed on the zone.
    void ExpectPlaced(int32_t figure, int32_t zone)
    {
        ASSERT_EQ(Figures()->GetBoard().ZoneOf(figure), zone) << figure;
        EXPECT_NEAR(Figures()->FigurePosition(figure).x, Figures()->ZonePosition(zone).x, 1e-3f) << figure;
        EXPECT_NEAR(Figures()->FigurePosition(figure).z, Figures()->ZonePosition(zone).z, 1e-3f) << figure;
    }
};

TEST_F(FigurePlacementSceneTest, StandUpDragAndClickEveryFigureHomeAndWin)
{
    OpenFigures();
    ASSERT_FALSE(HasFatalFailure());
    for (const carvedfigures::SStandUp& s : kStandUps)
    {
        ASSERT_TRUE(Figures()->GetBoard().crooked[s.figure]) << s.figure;
    }
    // The wing's scripted solve: the three crooked figures stood up, then drags and clicks alternating; the win only
    // when the last move ends.
    const size_t standUps = std::size(kStandUps);
    const size_t moves = standUps + std::size(carvedfigures::kPlacements);
    const auto onStep = [&](size_t i)
    {
        if (i < standUps)
        {
            ExpectStood(kStandUps[i]);
            if (i + 1 == standUps)
            {
                EXPECT_EQ(SoundCount(L"b29mg_figurku_sleva_vverhu_stavim_rovno"), 3);
            }
        }
        else
        {
            const int32_t figure = carvedfigures::kPlacements[i - standUps].figure;
            ExpectPlaced(figure, figure);
        }
        if (i + 1 < moves)
        {
            EXPECT_EQ(WinsRun(), 0);
        }
    };
    Solve(onStep);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Figures()->GetBoard().IsSolved());
    EXPECT_TRUE(Figures()->IsFinished());
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_GE(SoundCount(L"b29mg_hod"), 7);
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(Done());
    EXPECT_TRUE(DoorMarked());
    EXPECT_TRUE(Played().empty()) << "no replay id";
    ExpectNoErrors();
}

TEST_F(FigurePlacementSceneTest, StoodUpFiguresStandAfterASaveAndResume)
{
    OpenFigures();
    ASSERT_FALSE(HasFatalFailure());
    // The column only: the demon and castle still lie.
    Click(RecordPoint(SceneFile(), L"t_zona9"));
    WaitIdle();
    ASSERT_EQ(Value(L"find", L"kolonna_clicked_b29mg"), 1);
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    if (Shown() == qortest::demoscene::kWing)
    {
        OpenDoor(SceneFile());
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_EQ(Shown(), SceneFile());
    CLevel_e8B29_mg* figures = Figures();
    ASSERT_NE(figures, nullptr);
    ASSERT_EQ(figures->GetFigures().size(), 7u);
    EXPECT_FALSE(figures->GetBoard().crooked[Board29::kColumn]);
    EXPECT_TRUE(figures->GetBoard().crooked[Board29::kDemon]);
    EXPECT_TRUE(figures->GetBoard().crooked[Board29::kCastle]);
    EXPECT_FLOAT_EQ(figures->GetFigures()[Board29::kColumn].model->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(figures->GetFigures()[Board29::kColumn].crookedModel->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(figures->GetFigures()[Board29::kDemon].model->GetAlpha(), 0.0f);
    ExpectNoErrors();
}

TEST_F(FigurePlacementSceneTest, PressesSelectionDropsAndClicksByTheMouse)
{
    OpenFigures();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B29_mg* figures = Figures();

    // Hovered, the tower's glow settles at 0.2; pressed and moved less than the threshold it is selected on release
    // and its glow rises to 0.4; a second click clears the selection.
    MoveTo(FigurePoint(kFigTower));
    Frames(4);
    EXPECT_EQ(figures->GetHover(), kFigTower);
    EXPECT_FLOAT_EQ(figures->GetFigures()[kFigTower].glow, Board29::kTouchedGlow);
    const Point press = FigurePoint(kFigTower);
    const struct
    {
        int32_t dx;
        int32_t dy;
    } nudges[] = {{17, 0}, {0, -17}, {18, 0}, {13, 13}};
    int32_t drags = 0;
    for (const auto& n : nudges)
    {
        const Point to{press.first + n.dx, press.second + n.dy};
        const qorgame::Vec3f a = WorldUnder(press);
        const qorgame::Vec3f b = WorldUnder(to);
        SPressGesture gesture{Board29::kDragSquaredDistance};
        gesture.Press(a);
        const float squared = qorgame::DistanceSquared(a, b);
        const bool drag = gesture.Beyond(b);
        drags += drag ? 1 : 0;
        Press(press);
        MoveTo(to);
        EXPECT_EQ(figures->IsDragging(), drag) << squared;
        EXPECT_EQ(figures->IsPressed(), !drag) << squared;
        Release();
        WaitIdle();
        if (drag)
        {
            // Dropped on nothing: back where the drag began, not selected.
            EXPECT_EQ(figures->GetSelected(), -1) << squared;
            EXPECT_NEAR(figures->FigurePosition(kFigTower).x, CLevel_e8B29_mg::kStarts[kFigTower].x, 1e-3f);
        }
        else
        {
            EXPECT_EQ(figures->GetSelected(), kFigTower) << squared;
            Frames(3);
            EXPECT_FLOAT_EQ(figures->GetFigures()[kFigTower].glow, Board29::kSelectedGlow);
            Click(FigurePoint(kFigTower));
            EXPECT_EQ(figures->GetSelected(), -1) << "clicked again, the selection clears";
        }
        Frames(CDemoSceneDriver::kClickGap);
    }
    EXPECT_EQ(drags, 2) << "the nudges fall on both sides of the threshold";

    // An off-board figure selected and clicked on the ship's zone: nothing; dragged there: it flies back.
    Click(FigurePoint(kFigGolem));
    ASSERT_EQ(figures->GetSelected(), kFigGolem);
    Click(ZonePoint(0));
    EXPECT_FALSE(figures->IsMoving());
    EXPECT_EQ(figures->GetSelected(), kFigGolem);
    Click(FigurePoint(kFigGolem));
    ASSERT_EQ(figures->GetSelected(), -1);
    const int32_t hops = SoundCount(L"b29mg_hod");
    Drag(FigurePoint(kFigGolem), ZonePoint(0));
    EXPECT_TRUE(figures->IsReturning() || Idle());
    WaitIdle();
    EXPECT_EQ(SoundCount(L"b29mg_hod"), hops + 1) << "the fly-back knocks";
    EXPECT_EQ(figures->GetBoard().occupants[0], Board29::kShip);
    EXPECT_TRUE(figures->GetBoard().IsOffBoard(kFigGolem));
    EXPECT_NEAR(figures->FigurePosition(kFigGolem).z, CLevel_e8B29_mg::kStarts[kFigGolem].z, 1e-3f);

    // The golem onto the empty zone 4, frame by frame of 0.01 s: the zone's piece hidden until 0.95 of the flight,
    // then fading in, and 1 once it stands.
    Press(FigurePoint(kFigGolem));
    for (int i = 1; i <= 6; ++i)
    {
        const Point from = FigurePoint(kFigGolem);
        const Point to = ZonePoint(4);
        MoveTo({from.first + (to.first - from.first) * i / 6, from.second + (to.second - from.second) * i / 6});
    }
    MoveTo(ZonePoint(4));
    PointerButton(kLeft, false);
    const qorgame::CStaticObject3D* piece = figures->GetZones()[4].piece;
    ASSERT_NE(piece, nullptr);
    bool sawRamp = false;
    for (int i = 0; i < 60 && !Idle(); ++i)
    {
        Frame(0.01f);
        if (!figures->IsMoving())
        {
            continue;
        }
        const float t = figures->GetTime();
        EXPECT_NEAR(const_cast<qorgame::CStaticObject3D*>(piece)->GetAlpha(), Board29::PieceAlpha(t), 1e-4f) << t;
        sawRamp = sawRamp || t > 0.95f;
        EXPECT_EQ(figures->GetDragged(), -1) << "a move on drop lets the figure go at once";
    }
    EXPECT_TRUE(sawRamp);
    ASSERT_EQ(figures->GetBoard().ZoneOf(kFigGolem), 4);
    EXPECT_FLOAT_EQ(const_cast<qorgame::CStaticObject3D*>(piece)->GetAlpha(), 1.0f);
    Frames(CDemoSceneDriver::kClickGap);

    // The ship dragged onto the golem swaps with it (the dragged figure stays dragged through the flight); the
    // golem clicked and then the ship's zone swaps them back. No win.
    Press(FigurePoint(Board29::kShip));
    MoveTo(FigurePoint(kFigGolem));
    MoveTo(FigurePoint(kFigGolem));
    Release();
    EXPECT_TRUE(figures->IsMoving());
    EXPECT_EQ(figures->GetDragged(), Board29::kShip);
    EXPECT_EQ(figures->GetSwapPartner(), kFigGolem);
    WaitIdle();
    EXPECT_EQ(figures->GetBoard().occupants[4], Board29::kShip);
    EXPECT_EQ(figures->GetBoard().occupants[0], kFigGolem);
    EXPECT_EQ(figures->GetDragged(), -1);
    Frames(CDemoSceneDriver::kClickGap);
    Click(FigurePoint(kFigGolem));
    Click(ZonePoint(4));
    WaitIdle();
    EXPECT_EQ(figures->GetBoard().occupants[4], kFigGolem);
    EXPECT_EQ(figures->GetBoard().occupants[0], Board29::kShip);
    EXPECT_EQ(WinsRun(), 0);

    // Under touch the hovered figure takes no glow.
    MoveTo(FigurePoint(kFigCrypt));
    Frames(4);
    ASSERT_GT(figures->GetFigures()[kFigCrypt].glow, 0.0f);
    SetTouch(true);
    MoveTo(FigurePoint(kFigTower));
    Frames(4);
    EXPECT_FLOAT_EQ(figures->GetFigures()[kFigTower].glow, 0.0f);
    EXPECT_FLOAT_EQ(figures->GetFigures()[kFigCrypt].glow, 0.0f);
    SetTouch(false);
    ExpectNoErrors();
}

TEST_F(FigurePlacementSceneTest, ReloadAndSkipFromThePanel)
{
    OpenFigures();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B29_mg* figures = Figures();
    // The column stood up and the ship moved: the reload puts the ship back, the column stays standing.
    Click(RecordPoint(SceneFile(), L"t_zona9"));
    WaitIdle();
    Drag(FigurePoint(Board29::kShip), ZonePoint(2));
    WaitIdle();
    ASSERT_EQ(figures->GetBoard().ZoneOf(Board29::kShip), 2);
    PanelButton(L"reload");
    EXPECT_TRUE(SoundPlayed(L"b29mg_reset"));
    EXPECT_EQ(figures->GetBoard().ZoneOf(Board29::kShip), 0);
    EXPECT_FLOAT_EQ(figures->GetZones()[2].piece->GetAlpha(), 1.0f);
    EXPECT_FALSE(figures->GetBoard().crooked[Board29::kColumn]);
    EXPECT_TRUE(figures->GetBoard().crooked[Board29::kDemon]);
    EXPECT_NEAR(figures->FigurePosition(Board29::kShip).x, figures->ZonePosition(0).x, 1e-3f);

    // The skip flies every figure to its zone, stands the crooked ones up, runs the three stand-up actions in the
    // order demon, castle, column, and not the win.
    WaitForSkip();
    const std::vector<std::wstring> before = ActionsRun(SceneFile());
    PanelButton(L"skip");
    EXPECT_TRUE(SoundPlayed(L"b29mg_skip"));
    ASSERT_TRUE(RunUntil(20, [&] { return figures->IsFinished(); }));
    std::vector<std::wstring> after = ActionsRun(SceneFile());
    after.erase(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(before.size()));
    after.erase(std::remove_if(after.begin(), after.end(),
                               [](const std::wstring& name) { return name.rfind(L"a_click_", 0) != 0; }),
                after.end());
    EXPECT_EQ(after,
              (std::vector<std::wstring>{L"a_click_demon_b29mg", L"a_click_zamok_b29mg", L"a_click_kolonna_b29mg"}));
    for (int32_t i = 0; i < Board29::kFigures; ++i)
    {
        EXPECT_NEAR(figures->FigurePosition(i).x, figures->ZonePosition(i).x, 1e-3f) << i;
        EXPECT_NEAR(figures->FigurePosition(i).z, figures->ZonePosition(i).z, 1e-3f) << i;
        EXPECT_FLOAT_EQ(figures->GetFigures()[i].model->GetAlpha(), 1.0f) << i;
        EXPECT_FLOAT_EQ(figures->GetZones()[i].piece->GetAlpha(), 1.0f) << i;
    }
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(WinsRun(), 0);
    EXPECT_EQ(Gating(), 3);
    EXPECT_EQ(Value(L"find", L"demon_clicked_b29mg"), 1);
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

} // namespace
