// The falling heads of back 6 played headless through the wing's door in slot 27 (DemoClassTest.h): the shortest
// presses of each layout seat the heads, each win starts the next layout from its value, the third sets the value 3,
// marks and closes the door and records the replay id once; a save and resume between layouts starts the saved one.
// A refused shift, a seated and a lost head in one drop (the board resets), the reload, the highlights, the skip and
// the extras' replay.
// Nothing may log an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/wing/FallingHeadsPresses.h"
#include "minigames/Level_e8B6_mg.h"
#include "objects/StaticObject3D.h"
#include "support/DemoClassTest.h"

namespace
{

class FallingHeadsSceneTest : public qortest::DemoClassTest<CLevel_e8B6_mg>
{
protected:
    CLevel_e8B6_mg* Heads() { return Level(); }
    void OpenHeads()
    {
        OpenMiniGame();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Heads(), nullptr) << "the factory made no falling heads";
    }
    void WaitForLayout(int32_t level) { fallingheads::WaitForLayout(*this, level); }
    // Every head stands in its body's column at its seat.
    void ExpectSeated()
    {
        for (int32_t head = 0; head < SFallingHeadsBoard::kHeads; ++head)
        {
            const qorgame::Vec3f at = Heads()->PiecePosition(head);
            EXPECT_NEAR(at.x, Heads()->GetBoard().ColumnX(Heads()->GetBoard().BodyColumn(head)), 1e-3f) << head;
            EXPECT_NEAR(at.z, Heads()->GetPieces()[static_cast<size_t>(head)].seatZ, 1e-3f) << head;
        }
    }
};

TEST_F(FallingHeadsSceneTest, ThreeLayoutsSolvedThroughTheWingWithASaveBetween)
{
    OpenHeads();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B6_mg* heads = Heads();
    EXPECT_EQ(heads->GetBoard().level, 0);
    for (const CLevel_e8B6_mg::SPiece& piece : heads->GetPieces())
    {
        ASSERT_TRUE(piece.model && piece.shadow);
    }
    // The bodies stand at their heads' columns, body 1 eight units right of its own.
    qorgame::CStaticObject3D* body1 = Heads()->GetModel(L"s_telo1");
    ASSERT_NE(body1, nullptr);
    EXPECT_FLOAT_EQ(body1->GetPosition3D().x, -532.0f + 3.0f * 103.4f + 8.0f);
    EXPECT_FLOAT_EQ(Heads()->GetModel(L"s_telo3")->GetPosition3D().x, -532.0f + 7.0f * 103.4f);
    EXPECT_FLOAT_EQ(heads->GetPieces()[2].seatZ, -150.0f);

    // The wing's scripted solve, a layout a step; saved on the second layout.
    const auto onStep = [&](size_t layout)
    {
        ASSERT_TRUE(Heads()->IsFinished()) << "layout " << layout;
        if (layout == 0)
        {
            ExpectSeated();
            EXPECT_TRUE(SoundPlayed(L"b6mg_golovy_vstavlyayutsya"));
            EXPECT_EQ(WinsRun(), 1);
            EXPECT_TRUE(Played().empty());

            WaitForLayout(1);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_FLOAT_EQ(Heads()->GetModel(L"s_telo3")->GetPosition3D().x, -522.0f + 5.0f * 1014.0f / 9.0f);
            SaveAndResume();
            ASSERT_FALSE(HasFatalFailure());
            if (Shown() == qortest::demoscene::kWing)
            {
                OpenDoor(SceneFile());
                ASSERT_FALSE(HasFatalFailure());
            }
            ASSERT_EQ(Shown(), SceneFile());
            ASSERT_NE(Heads(), nullptr);
            EXPECT_EQ(Heads()->GetBoard().level, 1);
        }
        else if (layout == 1)
        {
            EXPECT_TRUE(Played().empty());
        }
    };
    Solve(onStep);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Heads()->IsFinished());
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(Done());
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

TEST_F(FallingHeadsSceneTest, RefusedShiftsLostHeadsTheReloadAndTheHighlights)
{
    OpenHeads();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B6_mg* heads = Heads();
    const SFallingHeadsBoard start = heads->GetBoard();
    // Row 1 holds a block on column 0: button 6 (left) plays its press and moves nothing.
    fallingheads::PressButton(*this, 6);
    EXPECT_EQ(SoundCount(L"b6mg_nazhimaem_knopku"), 1);
    EXPECT_EQ(SoundCount(L"b6mg_kvadratiki_smeschayutsya"), 0);
    EXPECT_EQ(heads->GetBoard().pieces, start.pieces);
    // Hovered, a button's highlight rises to 0.5 and stays there; away it falls to 0.
    MoveTo(RecordPoint(SceneFile(), L"tm_e8b6mgs_knopka2"));
    Frames(6);
    EXPECT_EQ(heads->GetHoverButton(), 1);
    EXPECT_FLOAT_EQ(heads->GetButtons()[1].alpha, 0.5f);
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, -330.0f}));
    Frames(6);
    EXPECT_FLOAT_EQ(heads->GetButtons()[1].alpha, 0.0f);
    // Button 2, then 7: in one drop one head is seated and another lost; the seat's sound plays, then the board
    // resets with the heads hopping home.
    fallingheads::PressButton(*this, 2);
    EXPECT_FALSE(SoundPlayed(L"b6mg_nepravilno_ili_reset"));
    Click(RecordPoint(SceneFile(), L"tm_e8b6mgs_knopka7"));
    RunUntil(40, [&] { return heads->IsResetting(); });
    ASSERT_TRUE(heads->IsResetting());
    // A tenth of a second into the reset a head that moves stands above its straight way home: the hop.
    Frames(2);
    int32_t hopping = 0;
    for (int32_t head = 0; head < SFallingHeadsBoard::kHeads; ++head)
    {
        const CLevel_e8B6_mg::SPiece& piece = heads->GetPieces()[static_cast<size_t>(head)];
        if (piece.start.x != piece.target.x || piece.start.z != piece.target.z)
        {
            const float t = (heads->PiecePosition(head).x - piece.start.x) / (piece.target.x - piece.start.x);
            if (piece.start.x != piece.target.x && t > 0.05f && t < 0.95f)
            {
                EXPECT_GT(heads->PiecePosition(head).z, piece.start.z + (piece.target.z - piece.start.z) * t) << head;
                ++hopping;
            }
        }
    }
    EXPECT_GT(hopping, 0);
    EXPECT_TRUE(SoundPlayed(L"b6mg_golovy_padayut"));
    EXPECT_TRUE(SoundPlayed(L"b6mg_golovy_vstavlyayutsya"));
    EXPECT_TRUE(SoundPlayed(L"b6mg_nepravilno_ili_reset"));
    RunUntil(20, [&] { return !heads->IsResetting(); });
    EXPECT_EQ(heads->GetBoard().pieces, start.pieces);
    EXPECT_EQ(heads->GetBoard().rows, start.rows);
    for (int32_t i = 0; i < SFallingHeadsBoard::kPieces; ++i)
    {
        EXPECT_FLOAT_EQ(heads->PiecePosition(i).x, heads->GetPieces()[static_cast<size_t>(i)].home.x) << i;
        EXPECT_FLOAT_EQ(heads->PiecePosition(i).z, heads->GetPieces()[static_cast<size_t>(i)].home.z) << i;
    }
    // One press of the solution: its button, pressed, lights up toward 1 while its row moves; then the reload brings
    // every piece home.
    const int32_t first = fallingheads::ShortestPresses(0)[0];
    Press(RecordPoint(SceneFile(), L"tm_e8b6mgs_knopka" + std::to_wstring(first)));
    ASSERT_TRUE(heads->IsShifting());
    EXPECT_EQ(heads->GetPressedButton(), first - 1);
    Frames(3);
    EXPECT_GT(heads->GetButtons()[static_cast<size_t>(first - 1)].alpha, 0.5f);
    Release();
    RunUntil(60, [] { return !fallingheads::Busy(); });
    EXPECT_NE(heads->GetBoard().pieces, start.pieces);
    PanelButton(L"reload");
    RunUntil(20, [&] { return !heads->IsResetting(); });
    EXPECT_EQ(heads->GetBoard().pieces, start.pieces);
    // Touch fades the highlights.
    SetTouch(true);
    MoveTo(RecordPoint(SceneFile(), L"tm_e8b6mgs_knopka3"));
    Frames(6);
    EXPECT_FLOAT_EQ(heads->GetButtons()[2].alpha, 0.0f);
    SetTouch(false);
    ExpectNoErrors();
}

TEST_F(FallingHeadsSceneTest, TheSkipSeatsTheHeadsWithoutAWinAndTheLastLayoutRecordsTheReplayOnce)
{
    OpenHeads();
    ASSERT_FALSE(HasFatalFailure());
    SetValue(L"find", L"e8back_6_mg1_current_level_03", 1);
    ASSERT_TRUE(RunAction(SceneFile(), L"a_back_start"));
    ASSERT_EQ(Heads()->GetBoard().level, 2);
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(SoundPlayed(L"b6mg_skip"));
    ASSERT_TRUE(RunAction(SceneFile(), L"a_skip"));
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    ASSERT_TRUE(RunUntil(20, [&] { return Heads()->IsFinished(); }));
    ExpectSeated();
    // The blocks stayed; nothing reacts now, though the gating value still lets play: a button under the pointer
    // neither lights nor takes a press.
    EXPECT_FLOAT_EQ(Heads()->PiecePosition(4).x, Heads()->GetPieces()[4].home.x);
    ASSERT_EQ(Gating(), 1);
    const int32_t presses = SoundCount(L"b6mg_nazhimaem_knopku");
    MoveTo(RecordPoint(SceneFile(), L"tm_e8b6mgs_knopka1"));
    Frames(4);
    EXPECT_EQ(Heads()->GetHoverButton(), -1);
    EXPECT_EQ(Heads()->GetButtons()[0].alpha, 0.0f);
    fallingheads::PressButton(*this, 1);
    EXPECT_EQ(Heads()->GetHoverButton(), -1);
    EXPECT_EQ(SoundCount(L"b6mg_nazhimaem_knopku"), presses);
    EXPECT_FALSE(Heads()->IsShifting());
    EXPECT_EQ(WinsRun(), 0);
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

// A skip on the first layout goes on to the second, as a win does: the game is done only after its last layout,
// whose skip records the replay (a skip that marked the door at once left the game out of the extras for good).
TEST_F(FallingHeadsSceneTest, ASkipBeforeTheLastLayoutGoesOnToTheNextLayout)
{
    OpenHeads();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Heads()->GetBoard().level, 0);
    WaitForSkip();
    PanelButton(L"skip");
    RunUntil(80,
             [&] {
                 return fallingheads::Heads() != nullptr && fallingheads::Heads()->GetBoard().level == 1 &&
                        Settled(SceneFile());
             });
    ASSERT_NE(Heads(), nullptr);
    EXPECT_EQ(Heads()->GetBoard().level, 1) << "the second layout";
    EXPECT_EQ(Gating(), 1);
    EXPECT_TRUE(Played().empty());
    ExpectNoErrors();
}

TEST_F(FallingHeadsSceneTest, TheExtrasReplayPlaysTheThreeLayouts)
{
    OpenHeads();
    ASSERT_FALSE(HasFatalFailure());
    ReplayFromExtras(ReplayId());
    ASSERT_FALSE(HasFatalFailure());
    WaitForScene(SceneFile());
    ASSERT_NE(Heads(), nullptr);
    EXPECT_EQ(Gating(), 1);
    Solve([&](size_t layout) { ASSERT_TRUE(Heads()->IsFinished()) << "layout " << layout; });
    ASSERT_FALSE(HasFatalFailure());
    RunUntil(100, [&] { return !game.states.empty(); });
    EXPECT_EQ(game.states, std::vector<int32_t>{9});
    EXPECT_EQ(qorgame::GetCurrentPlayer().PlayedMiniGames, std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

} // namespace
