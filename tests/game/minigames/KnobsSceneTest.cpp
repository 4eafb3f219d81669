// The knobs and chip circles of back 10 played headless through the wing's seventh door
// (tests/support/DemoSceneFixture.h): the four presses that undo the scramble, clicked on the buttons where the
// scene's records are, with every chip standing in its slot; the win and the marked door after a save and resume; a
// press released over another button; no button while a part turns; each part's turn time; the two trial turns of
// a scene entered without the gating value; the panel's reload and skip (solved, without a win action). Nothing may
// log an error.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "minigames/Level_e8B10_mg2.h"
#include "objects/StaticObject3D.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelLinks.h"
#include "support/DemoClassTest.h"
#include "support/wing/KnobsMoves.h"

namespace
{

class KnobsSceneTest : public qortest::DemoClassTest<CLevel_e8B10_mg2>
{
protected:
    CLevel_e8B10_mg2* Board() { return Level(); }
    void OpenKnobs()
    {
        OpenClass();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Board(), nullptr);
        EXPECT_EQ(Gating(), 1);
        EXPECT_TRUE(Board()->IsActive());
    }
    Point Button(int32_t part) { return RecordPoint(SceneFile(), knobs::kButtons[part]); }
    void Turn(int32_t part) { knobs::PlayPress(*this, part); }
    // Every chip stands at its slot's place: on its circle at i x 60 degrees.
    void ExpectChipsAtTheirSlots()
    {
        CLevel_e8B10_mg2* board = Board();
        for (int32_t slot = 0; slot < SKnobsBoard::kSlots; ++slot)
        {
            const float a = static_cast<float>(slot % 6) * std::acos(-1.0f) / 3.0f;
            const float cx = slot < 6 ? -270.0f : 258.0f;
            const qorgame::Vec3f p = board->GetChip(board->GetBoard().chipAt[slot])->GetPosition3D();
            EXPECT_NEAR(p.x, cx - 135.0f * std::sin(a), 0.01f) << "slot " << slot;
            EXPECT_NEAR(p.z, 68.0f + 135.0f * std::cos(a), 0.01f) << "slot " << slot;
        }
    }
};

TEST_F(KnobsSceneTest, BothCrossesBackThenBothCirclesWinAndMarkTheDoor)
{
    OpenKnobs();
    ASSERT_FALSE(HasFatalFailure());
    SKnobsBoard expected;
    expected.Scramble();
    EXPECT_EQ(Board()->GetBoard().chipAt, expected.chipAt);
    ExpectChipsAtTheirSlots();
    // The wing's scripted solve: both crosses back, then both circles, each press checked against the rules'.
    Solve(
        [&](size_t i)
        {
            const int32_t part = knobs::kSolution[i];
            expected.StepBack(part);
            EXPECT_EQ(Board()->GetBoard().chipAt, expected.chipAt) << "after button " << part;
            ExpectChipsAtTheirSlots();
            EXPECT_EQ(ActionRan(SceneFile(), WinAction()), i + 1 == std::size(knobs::kSolution)) << part;
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Board()->GetBoard().IsSolved());
    EXPECT_TRUE(ActionRan(SceneFile(), WinAction()));
    EXPECT_TRUE(SoundPlayed(L"16_Nazhimaem_na_knopku"));
    EXPECT_TRUE(SoundPlayed(L"b10mg2_nazhimaem_strelku"));
    EXPECT_TRUE(SoundPlayed(L"b10mg2_nazhimaem_krestik"));
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(Done());
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    EXPECT_TRUE(DoorMarked());

    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

TEST_F(KnobsSceneTest, AReleaseElsewhereAndPressesDuringATurnTurnNothing)
{
    OpenKnobs();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B10_mg2* board = Board();
    const std::array<int32_t, SKnobsBoard::kSlots> start = board->GetBoard().chipAt;
    // Pressed on the arrow, released over a knob: nothing turns, and the press is cancelled.
    Press(Button(1));
    EXPECT_TRUE(board->GetButton(1).m_pressed);
    MoveTo(Button(2));
    Release();
    Frames(kClickGap);
    EXPECT_FALSE(board->GetButton(1).m_pressed);
    EXPECT_EQ(board->GetBoard().chipAt, start);
    EXPECT_EQ(board->GetTurning(), nullptr);
    // The arrow's half turn lasts 0.5 s: a click on a knob in the middle of it does nothing.
    Press(Button(1));
    Release();
    ASSERT_EQ(board->GetTurning(), &board->GetPart(1));
    Press(Button(2));
    Release();
    EXPECT_FALSE(board->GetButton(2).m_pressed);
    RunUntil(40, [&] { return board->GetTurning() == nullptr; });
    SKnobsBoard expected;
    expected.Scramble();
    expected.StepBack(1);
    EXPECT_EQ(board->GetBoard().chipAt, expected.chipAt) << "only the arrow's turn";
    ExpectNoErrors();
}

// How long each part's turn animates, in frames of 0.01 s after the frame of the release that starts it: a half
// turn of the first cross 0.25 s, of the arrow's cross 0.5 s, a circle's sixth 1/6 s.
TEST_F(KnobsSceneTest, EachPartTurnsInItsOwnTime)
{
    OpenKnobs();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B10_mg2* board = Board();
    struct Case
    {
        const char* part;
        int32_t button;
        float seconds;
    };
    const Case cases[] = {
        {"cross", 0, 0.25f},
        {"arrow's cross", 1, 0.5f},
        {"left circle", 2, 1.0f / 6.0f},
        {"right circle", 3, 1.0f / 6.0f},
    };
    for (const Case& c : cases)
    {
        Press(Button(c.button));
        Release();
        ASSERT_EQ(board->GetTurning(), &board->GetPart(c.button)) << c.part;
        float seconds = kFrameSeconds;
        for (int32_t frame = 0; frame < 100 && board->GetTurning() != nullptr; ++frame)
        {
            Frame(0.01f);
            seconds += 0.01f;
        }
        EXPECT_NEAR(seconds, c.seconds, 0.0101f) << c.part;
        Frames(kClickGap);
    }
    ExpectNoErrors();
}

TEST_F(KnobsSceneTest, TwoTrialTurnsWithoutTheGatingValue)
{
    OpenKnobs();
    ASSERT_FALSE(HasFatalFailure());
    SetValue(L"find", GatingName(), 2);
    RunAction(SceneFile(), L"a_back_start");
    CLevel_e8B10_mg2* board = Board();
    EXPECT_FALSE(board->IsActive());
    EXPECT_EQ(board->GetTrialTurns(), 2);
    SetValue(L"find", GatingName(), 1);
    // The crosses undone by trial turns leave no win; then no button reacts.
    Turn(0);
    Turn(1);
    EXPECT_EQ(board->GetTrialTurns(), 0);
    const std::array<int32_t, SKnobsBoard::kSlots> frozen = board->GetBoard().chipAt;
    Turn(2);
    EXPECT_EQ(board->GetBoard().chipAt, frozen);
    EXPECT_FALSE(ActionRan(SceneFile(), WinAction()));
    ExpectNoErrors();
}

TEST_F(KnobsSceneTest, ReloadScramblesAgainAndSkipSolvesWithoutTheWinAction)
{
    OpenKnobs();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B10_mg2* board = Board();
    SKnobsBoard scrambled;
    scrambled.Scramble();
    Turn(0);
    PanelButton(L"reload");
    EXPECT_TRUE(SoundPlayed(L"b10mg2_reset"));
    EXPECT_EQ(board->GetBoard().chipAt, scrambled.chipAt);
    ExpectChipsAtTheirSlots();

    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(SoundPlayed(L"b10mg2_skip"));
    EXPECT_TRUE(board->GetBoard().IsSolved());
    ExpectChipsAtTheirSlots();
    EXPECT_FALSE(board->IsActive());
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_FALSE(ActionRan(SceneFile(), WinAction())) << "a skip runs no win action";
    EXPECT_EQ(Gating(), 3);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

TEST_F(KnobsSceneTest, TheExtrasReplayTheBoardAndReturnThere)
{
    OpenKnobs();
    ASSERT_FALSE(HasFatalFailure());
    WaitForSkip();
    PanelButton(L"skip");
    WaitForScene(qortest::demoscene::kWing);
    ASSERT_EQ(Played(), std::vector<std::wstring>{ReplayId()});

    // Back to the menus; the extras' mini-game page starts the row as its play button does.
    ReplayFromExtras(ReplayId());
    ASSERT_FALSE(HasFatalFailure());
    WaitForScene(SceneFile());
    ASSERT_NE(Board(), nullptr);
    EXPECT_TRUE(Board()->IsActive());
    SKnobsBoard scrambled;
    scrambled.Scramble();
    EXPECT_EQ(Board()->GetBoard().chipAt, scrambled.chipAt);
    // A turn in the replay too; the skip ends it, back to the extras.
    Turn(1);
    scrambled.StepBack(1);
    EXPECT_EQ(Board()->GetBoard().chipAt, scrambled.chipAt);
    CGamePanel* replayPanel = GetLogicGamePanel();
    ASSERT_NE(replayPanel, nullptr);
    Advance(replayPanel->m_fSkipRecharge + 1.0f, 0.25f);
    PanelButton(L"skip");
    EXPECT_TRUE(ActionRan(SceneFile(), L"a_skip"));
    RunUntil(100, [&] { return !game.states.empty(); });
    EXPECT_EQ(game.states, std::vector<int32_t>{9});
    EXPECT_EQ(qorgame::GetCurrentPlayer().PlayedMiniGames, std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

// The overlay on chips at home, counted in the GPU's draws: a frame at rest draws one more mesh for each chip at home
// than a frame of the same board while a part turns, which draws none. Slot 0's circle and both crosses are back,
// the last circle then turns; the pointer rests off the buttons, so no highlight is drawn either way.
TEST_F(KnobsSceneTest, TheOverlayOnChipsAtHomeIsDrawnAtRestAndLeftOutWhileAPartTurns)
{
    OpenKnobs();
    ASSERT_FALSE(HasFatalFailure());
    for (int32_t part : {0, 1, 2})
    {
        Turn(part);
    }
    CLevel_e8B10_mg2* board = Board();
    int32_t home = 0;
    for (int32_t slot = 0; slot < SKnobsBoard::kSlots; ++slot)
    {
        home += board->GetBoard().IsHome(slot) ? 1 : 0;
    }
    ASSERT_GT(home, 0);
    ASSERT_LT(home, SKnobsBoard::kSlots);
    const Point away = ScenePoint(SceneFile(), {0.0f, 0.0f, 300.0f});
    MoveTo(away);
    Frames(2);
    const auto draws = [&] { return DrawsInOneFrame(); };
    const int64_t atRest = draws();
    EXPECT_EQ(draws(), atRest) << "frames at rest draw alike";

    Press(Button(3));
    Release();
    MoveTo(away);
    ASSERT_NE(board->GetTurning(), nullptr);
    const int64_t turning = draws();
    ASSERT_NE(board->GetTurning(), nullptr) << "the frame counted was one of the turn";
    EXPECT_EQ(atRest - turning, home) << "one overlay a chip at home at rest, none while turning";

    RunUntil(40, [&] { return board->GetTurning() == nullptr; });
    EXPECT_TRUE(ActionRan(SceneFile(), WinAction()));
    ExpectNoErrors();
}

} // namespace
