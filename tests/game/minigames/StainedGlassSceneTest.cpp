// The stained glass of back 38 played headless through the wing's door in slot 21 (DemoSceneFixture.h): the pieces
// read their panes from the scene file, scatter, fade in and float within their offsets; ten dragged home and ten
// lifted and placed by clicks win once and the door closes, also after a save and resume. The rules: the drag
// threshold, the snap on both sides of its distance, a drag out of the window flying back, the floor for drags only,
// loose pieces before placed ones and the topmost first, a click on the lifted piece itself (placing it near its pane,
// winning when it is the last), a placed piece taken out, a reload during a reload, the value 3 keeping the pieces
// hidden; the skip, and the extras' replay. Nothing may log an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/Random.h"
#include "minigames/Level_e8B38_mg.h"
#include "objects/StaticObject3D.h"
#include "shell/GamePanel.h"
#include "support/DemoClassTest.h"
#include "support/wing/GlassMoves.h"

namespace
{

using glassmoves::Piece;
using Glass = CLevel_e8B38_mg;

// The pieces' places as the scene file gives them: four across, five down, row by row from the top left, each 16
// units above its pane's centre, as a piece's glass hangs that far below its point.
constexpr float kPaneX[] = {-120.0f, -40.0f, 40.0f, 120.0f};
constexpr float kPaneZ[] = {232.0f, 124.0f, 16.0f, -92.0f, -200.0f};
// The lowest point a dragged piece takes: its glass then rests on the sill.
constexpr float kFloor = -314.0f;

class StainedGlassSceneTest : public qortest::DemoClassTest<CLevel_e8B38_mg>
{
protected:
    Glass* Board() { return Level(); }
    // Opened as a mini-game, its pieces faded in, in a client window (a dragged piece flies back when the pointer
    // leaves it) and a seeded scatter; with a view height, under the panel's tap-move mode on a view that low.
    void OpenFadedIn(float viewHeight = 0.0f)
    {
        qorcore::SeedRand(38);
        OpenClientWindow();
        ASSERT_FALSE(HasFatalFailure());
        OpenMiniGame(
            [&]
            {
                if (viewHeight > 0.0f)
                {
                    SetTapMove(true, viewHeight);
                }
            });
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Board(), nullptr);
        RunUntil(20, [&] { return !Board()->IsFadingIn(); });
        ASSERT_FALSE(Board()->IsFadingIn());
    }
    Point At(const qorgame::Vec3f& point) { return glassmoves::At(*this, point); }
    Point PieceOnScreen(int32_t i) { return glassmoves::PieceOnScreen(*this, i); }
    void DragTo(int32_t i, const qorgame::Vec3f& to) { glassmoves::DragTo(*this, i, to); }
    void ClickTo(int32_t i, const qorgame::Vec3f& to) { glassmoves::ClickTo(*this, i, to); }
    void Land() { glassmoves::Land(*this); }
    static qorgame::Vec3f Offset(const qorgame::Vec3f& at, float x, float z)
    {
        return qorgame::Vec3f(at.x + x, 0.0f, at.z + z);
    }
    static float Distance(const qorgame::Vec3f& a, const qorgame::Vec3f& b)
    {
        return std::hypot(a.x - b.x, a.z - b.z);
    }
    void ExpectAllHome()
    {
        for (int32_t i = 0; i < Glass::kPieces; ++i)
        {
            EXPECT_TRUE(Piece(i).m_bInserted) << i;
            EXPECT_FALSE(Piece(i).m_bFloating) << i;
            EXPECT_LT(Distance(Piece(i).Position(), Piece(i).m_vHome), 1e-3f) << i;
        }
    }
    void ExpectSolvedInTheWing()
    {
        WaitForScene(qortest::demoscene::kWing);
        EXPECT_EQ(DoneValue(), 3);
        EXPECT_EQ(Value(L"portal", SceneFile()), 3) << "the door closed";
        EXPECT_TRUE(DoorMarked());
    }
};

TEST_F(StainedGlassSceneTest, DragsAndClicksFillTheWindowWinOnceAndTheDoorClosesAlsoAfterAResume)
{
    OpenFadedIn();
    ASSERT_FALSE(HasFatalFailure());
    Glass* board = Board();
    ASSERT_EQ(board->GetPieces().size(), 20u);
    EXPECT_FLOAT_EQ(board->GetMinZ(), kFloor);
    for (int32_t i = 0; i < Glass::kPieces; ++i)
    {
        const Glass::SPiece& piece = Piece(i);
        ASSERT_NE(piece.m_pModel, nullptr) << i;
        ASSERT_NE(piece.m_pPick, nullptr) << i;
        EXPECT_FLOAT_EQ(piece.m_vHome.x, kPaneX[i % 4]) << i;
        EXPECT_FLOAT_EQ(piece.m_vHome.z, kPaneZ[i / 4]) << i;
        EXPECT_FLOAT_EQ(piece.m_vScatter.x, Glass::kScatter[i].x) << i;
        EXPECT_FLOAT_EQ(piece.m_vScatter.z, Glass::kScatter[i].z) << i;
        EXPECT_FLOAT_EQ(piece.m_pModel->GetAlpha(), 1.0f) << "faded in " << i;
        EXPECT_FALSE(piece.m_bInserted) << i;
    }
    // Floating: every piece moves, never further from its base than the float's offsets.
    const qorgame::Vec3f before = Piece(3).Position();
    for (int frame = 0; frame < 30; ++frame)
    {
        Frames(1);
        for (int32_t i = 0; i < Glass::kPieces; ++i)
        {
            const qorgame::Vec3f at = Piece(i).Position();
            ASSERT_LE(std::fabs(at.x - Piece(i).m_vBase.x), Glass::kFloatX + 1e-4f) << i;
            ASSERT_LE(std::fabs(at.z - Piece(i).m_vBase.z), Glass::kFloatZ + 1e-4f) << i;
            ASSERT_FLOAT_EQ(Piece(i).m_vBase.x, Glass::kScatter[i].x) << i;
        }
    }
    EXPECT_GT(Distance(before, Piece(3).Position()), 0.0f) << "the pieces float";
    // Every scattered glass, at either end of its float, shows whole: inside the design screen and clear of the
    // window's frame, which is drawn over the pieces.
    qorgame::CStaticObject3D* frame = board->GetModel(L"a_puhletaet_01");
    ASSERT_NE(frame, nullptr);
    const auto frameBox = frame->GetAABBox(qorgame::kBoxPlaced);
    for (int32_t i = 0; i < Glass::kPieces; ++i)
    {
        const auto glass = Piece(i).m_pModel->GetAABBox(qorgame::kBoxLocal);
        const float base = Piece(i).m_vBase.z;
        const float left = Piece(i).m_vBase.x - Glass::kFloatX + glass.vMin.x;
        const float right = Piece(i).m_vBase.x + Glass::kFloatX + glass.vMax.x;
        EXPECT_LE(base + Glass::kFloatZ + glass.vMax.z, 384.0f) << "below the top edge, piece " << i + 1;
        EXPECT_GE(left, -683.0f) << i + 1;
        EXPECT_LE(right, 683.0f) << i + 1;
        const bool beside = right <= frameBox.vMin.x || left >= frameBox.vMax.x;
        EXPECT_TRUE(beside || base - Glass::kFloatZ + glass.vMin.z >= frameBox.vMax.z ||
                    base + Glass::kFloatZ + glass.vMax.z <= frameBox.vMin.z)
            << "clear of the frame, piece " << i + 1;
    }

    // The wing's scripted solve: each piece inserted, no win before the last.
    Solve(
        [&](size_t step)
        {
            const auto i = static_cast<int32_t>(step);
            EXPECT_TRUE(Piece(i).m_bInserted) << i;
            if (i + 1 < Glass::kPieces)
            {
                EXPECT_EQ(WinsRun(), 0) << i;
            }
        });
    ASSERT_FALSE(HasFatalFailure());
    ExpectAllHome();
    EXPECT_TRUE(SoundPlayed(L"b38mg_berem"));
    EXPECT_EQ(SoundCount(L"b38mg_vstavlyaem"), 20);
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_TRUE(board->IsFinished());
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    // Finished: a press takes nothing.
    Press(PieceOnScreen(0));
    EXPECT_FALSE(board->IsPressed());
    Release();
    ExpectSolvedInTheWing();
    EXPECT_TRUE(Done());
    EXPECT_EQ(WinsRun(), 1);

    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Shown(), qortest::demoscene::kWing);
    EXPECT_EQ(DoneValue(), 3);
    EXPECT_EQ(Value(L"portal", SceneFile()), 3);
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

TEST_F(StainedGlassSceneTest, DragThresholdSnapDistanceWindowExitAndTheFloorForDragsOnly)
{
    // Fitted to 780 units on a 700-unit view: every pointer point is carried back through the fitted world matrix,
    // so the pieces land where the pointer lets them go.
    OpenFadedIn(700.0f);
    ASSERT_FALSE(HasFatalFailure());
    Glass* board = Board();
    EXPECT_EQ(board->m_bScrollLock, 1);
    EXPECT_LT(board->m_vScrollScale.z, 1.0f);
    EXPECT_FLOAT_EQ(board->GetMinZ(), kFloor);
    // Held and moved 15 units: still a press; let go, it was a click that lifts the piece.
    const qorgame::Vec3f start = Piece(0).Position();
    Press(At(start));
    ASSERT_TRUE(board->IsPressed());
    MoveTo(At(Offset(start, 15.0f, 0.0f)));
    EXPECT_TRUE(board->IsPressed());
    EXPECT_FALSE(board->IsDragging());
    Release();
    EXPECT_EQ(board->GetLifted(), &Piece(0));
    // A click on the lifted piece itself drops it where it floats, far from its pane: still loose.
    Click(PieceOnScreen(0));
    EXPECT_EQ(board->GetLifted(), nullptr);
    EXPECT_FALSE(Piece(0).m_bInserted);
    EXPECT_FALSE(board->IsFlying());

    // Let go at these offsets from the pane: within the square root of 700 (26.5) it snaps in, beyond it stays.
    struct Case
    {
        int32_t piece;
        float x, z;
        bool snaps;
    };
    const Case cases[] = {{1, 20.0f, 0.0f, true}, {2, 33.0f, 0.0f, false}, {3, 0.0f, -20.0f, true},
                          {4, 0.0f, -33.0f, false}, {5, -14.0f, 14.0f, true}, {6, -24.0f, 24.0f, false}};
    for (const Case& c : cases)
    {
        const Glass::SPiece& piece = Piece(c.piece);
        const qorgame::Vec3f target = Offset(piece.m_vHome, c.x, c.z);
        DragTo(c.piece, target);
        EXPECT_EQ(piece.m_bInserted, c.snaps) << c.piece;
        if (c.snaps)
        {
            EXPECT_LT(Distance(piece.Position(), piece.m_vHome), 1e-3f) << c.piece;
        }
        else
        {
            EXPECT_TRUE(piece.m_bFloating) << c.piece;
            EXPECT_LT(Distance(piece.m_vBase, target), 3.0f) << "it floats where it was let go " << c.piece;
        }
    }
    EXPECT_TRUE(SoundPlayed(L"b38mg_otpuskaem"));

    // Dragged out of the window: it flies back to where the drag began.
    const qorgame::Vec3f from = Piece(7).m_vBase;
    Press(PieceOnScreen(7));
    MoveTo(At(Offset(Piece(7).Position(), glassmoves::kPull, 0.0f)));
    MoveTo(At(Offset(Piece(7).Position(), -100.0f, -100.0f)));
    ASSERT_TRUE(board->IsDragging());
    MoveTo({1500, 900});
    EXPECT_FALSE(board->IsDragging());
    EXPECT_TRUE(board->IsFlying());
    Release();
    Land();
    EXPECT_LT(Distance(Piece(7).m_vBase, from), 1e-3f);
    EXPECT_FALSE(Piece(7).m_bInserted);
    EXPECT_TRUE(Piece(7).m_bFloating);

    // A drag stops at the sill's edge; a piece sent by a click goes below it.
    const qorgame::Vec3f low(Piece(8).m_vBase.x, 0.0f, -375.0f);
    DragTo(8, low);
    EXPECT_FLOAT_EQ(Piece(8).m_vBase.z, kFloor);
    // Sent beside where it lies, so that the click does not land on the piece itself.
    ClickTo(8, Offset(low, 100.0f, 0.0f));
    EXPECT_LT(std::fabs(Piece(8).m_vBase.z - low.z), 2.0f);
    EXPECT_FALSE(Piece(8).m_bInserted);

    // Scrolled towards the top, a piece sent by a click still lands where the pointer clicked: the pointer is carried
    // back through the world matrix's translation too.
    board->SetVerticalScroll(1.0f, true);
    Frames(2);
    ASSERT_GT(std::fabs(board->m_matWorld.m[3][2]), 5.0f) << "the scene is scrolled";
    const qorgame::Vec3f spot(-300.0f, 0.0f, 150.0f);
    ClickTo(11, spot);
    EXPECT_LT(Distance(Piece(11).m_vBase, spot), 2.0f);
    ExpectNoErrors();
}

TEST_F(StainedGlassSceneTest, PickOrderTakingOutTheLastPlacedByAClickOnItselfReloadAndTheSolvedValue)
{
    OpenFadedIn();
    ASSERT_FALSE(HasFatalFailure());
    Glass* board = Board();
    // Loose pieces 1 and 2 let go over pane 0, then piece 0 placed there, drawn on top of them: the pointer there
    // finds the loose piece drawn last.
    const qorgame::Vec3f pane = Piece(0).m_vHome;
    DragTo(1, pane);
    DragTo(2, Offset(pane, 6.0f, 0.0f));
    ASSERT_FALSE(Piece(1).m_bInserted);
    ASSERT_FALSE(Piece(2).m_bInserted);
    DragTo(0, pane);
    ASSERT_TRUE(Piece(0).m_bInserted);
    EXPECT_EQ(board->GetOrder().back(), 0);
    MoveTo(At(Offset(pane, 3.0f, 0.0f)));
    EXPECT_EQ(board->GetHover(), &Piece(2));
    // Taken away, the placed piece is found.
    DragTo(2, Piece(2).m_vScatter);
    DragTo(1, Piece(1).m_vScatter);
    MoveTo(At(pane));
    EXPECT_EQ(board->GetHover(), &Piece(0));

    // A placed piece lifted by a click no longer counts; a click on itself, at its pane, places it again.
    Click(At(pane));
    EXPECT_EQ(board->GetLifted(), &Piece(0));
    EXPECT_FALSE(Piece(0).m_bInserted);
    Click(At(pane));
    EXPECT_TRUE(Piece(0).m_bInserted);
    EXPECT_FALSE(board->IsFlying());

    // The panel's reload flies every piece back to its scattered place in 0.25 s.
    PanelButton(L"reload");
    Land();
    EXPECT_EQ(SoundCount(L"b38mg_reset"), 1);
    for (int32_t i = 0; i < Glass::kPieces; ++i)
    {
        EXPECT_LT(Distance(Piece(i).m_vBase, Piece(i).m_vScatter), 1e-3f) << i;
        EXPECT_FALSE(Piece(i).m_bInserted) << i;
        EXPECT_TRUE(Piece(i).m_bFloating) << i;
    }
    // Asked again while its flight runs, it does nothing.
    DragTo(4, Piece(4).m_vHome);
    ASSERT_TRUE(RunAction(SceneFile(), L"a_reload_minigame"));
    ASSERT_TRUE(board->IsReloading());
    const qorgame::Vec3f flying = Piece(4).m_vFrom;
    ASSERT_TRUE(RunAction(SceneFile(), L"a_reload_minigame"));
    EXPECT_EQ(SoundCount(L"b38mg_reset"), 2);
    EXPECT_LT(Distance(Piece(4).m_vFrom, flying), 1e-3f);
    EXPECT_LT(Distance(flying, Piece(4).m_vHome), 1e-3f);
    Land();
    EXPECT_LT(Distance(Piece(4).m_vBase, Piece(4).m_vScatter), 1e-3f);

    // Started again at the value 3 the pieces stay hidden and take nothing; the item used on the window fades them in.
    SetDoneValue(3);
    ASSERT_TRUE(RunAction(SceneFile(), L"a_back_start"));
    Frames(10);
    for (const Glass::SPiece& piece : board->GetPieces())
    {
        EXPECT_FLOAT_EQ(piece.m_pModel->GetAlpha(), 0.0f);
    }
    Press(PieceOnScreen(3));
    EXPECT_FALSE(board->IsPressed());
    Release();
    ASSERT_TRUE(RunAction(SceneFile(), L"del_push_e8b38_detal_vitrazh"));
    EXPECT_TRUE(board->IsFadingIn());
    Frames(10);
    for (const Glass::SPiece& piece : board->GetPieces())
    {
        EXPECT_FLOAT_EQ(piece.m_pModel->GetAlpha(), 1.0f);
    }
    // Active again: the pieces scatter and fade in anew.
    SetDoneValue(1);
    ASSERT_TRUE(RunAction(SceneFile(), L"a_back_start"));
    RunUntil(20, [&] { return !board->IsFadingIn(); });

    // Every piece placed but piece 19, which floats right beside its pane: lifted, and dropped on itself within
    // the square root of 50 of its pane, it is placed and wins at once.
    for (int32_t i = 0; i < Glass::kPieces - 1; ++i)
    {
        ClickTo(i, Piece(i).m_vHome);
    }
    ASSERT_EQ(WinsRun(), 0);
    auto& last = const_cast<Glass::SPiece&>(Piece(19));
    last.m_vBase = Offset(last.m_vHome, 2.0f, 1.0f);
    Frames(1);
    Click(PieceOnScreen(19));
    ASSERT_EQ(board->GetLifted(), &last);
    Click(PieceOnScreen(19));
    EXPECT_TRUE(last.m_bInserted);
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_TRUE(board->IsFinished());
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});

    ExpectNoErrors();
}

TEST_F(StainedGlassSceneTest, TheSkipFliesEveryPieceHomeAndTheReplayEndsAfterIt)
{
    OpenFadedIn();
    ASSERT_FALSE(HasFatalFailure());
    Glass* board = Board();
    DragTo(3, Piece(3).m_vHome);
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(ActionRan(SceneFile(), L"a_skip"));
    EXPECT_TRUE(SoundPlayed(L"b38mg_skip"));
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    Land();
    EXPECT_TRUE(board->IsFinished());
    ExpectAllHome();
    EXPECT_EQ(WinsRun(), 0) << "the skip runs no win";
    ExpectSolvedInTheWing();

    ReplayFromExtras(ReplayId());
    ASSERT_FALSE(HasFatalFailure());
    WaitForScene(SceneFile());
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Gating(), 1);
    RunUntil(20, [&] { return !Board()->IsFadingIn(); });
    EXPECT_FALSE(Board()->IsFinished());
    DragTo(3, Piece(3).m_vHome);
    EXPECT_TRUE(Piece(3).m_bInserted);
    WaitForSkip();
    PanelButton(L"skip");
    RunUntil(100, [&] { return !game.states.empty(); });
    EXPECT_EQ(game.states, std::vector<int32_t>{9});
    EXPECT_EQ(qorgame::GetCurrentPlayer().PlayedMiniGames, std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

} // namespace
