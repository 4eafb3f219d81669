// The turning pebble board of back 35 played headless through the wing's door in slot 17
// (tests/support/DemoClassTest.h): the eight clicks left, right, left, right, left, right, right, left, each
// pressed and released on its arrow where the scene draws it, the board's cells checked against the rules after each,
// the win once with "b35_mg" once, the door closed and marked after a save and resume; a press released off the
// arrow, clicks while the board turns, the panel's reload (its sound only when the cells differ) and its skip, which
// routes the pebbles and ends in the ordinary win. Nothing may log an error.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "minigames/Level_e8B35_mg.h"
#include "minigames/PebbleBoard.h"
#include "objects/BaseGeometryObject.h"
#include "saves/InfoPlayer.h"
#include "saves/SaveAccessors.h"
#include "support/DemoClassTest.h"
#include "support/wing/PebbleClicks.h"

namespace
{

class PebbleWingTest : public qortest::DemoClassTest<CLevel_e8B35_mg>
{
protected:
    CLevel_e8B35_mg* Board() { return Level(); }
    void OpenPebbles()
    {
        OpenClass();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Board(), nullptr);
        CGamePanel* panel = GetLogicGamePanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->m_eMode, 2) << "the panel's mini-game mode";
    }
    bool Busy()
    {
        CLevel_e8B35_mg* board = Board();
        return !board->AtRest() || board->IsTurnPending() || board->AnyPebbleMoving();
    }
    void ClickArrow(int32_t side) { pebbles::ClickArrow(*this, side); }
    // The board's place saved in the profile as `place`, the game resumed in the wing and the door opened again: the
    // board's model, null (with a failure) when the door or the model is missing.
    qorgame::CBaseGeometryObject* ResumeWithBoardSavedAt(const qorgame::Vec3f& place)
    {
        qorgame::GetOrCreateBackSaveInfo(SceneFile().c_str())
            ->second.SceneValues.SetPosition(L"s_e8b35krug", nullptr, place);
        // Read back from its file, as the next start reads it.
        SaveAndResume(true);
        if (HasFatalFailure())
        {
            return nullptr;
        }
        EXPECT_EQ(Shown(), qortest::demoscene::kWing);
        OpenDoor(SceneFile());
        if (HasFatalFailure() || Board() == nullptr)
        {
            ADD_FAILURE() << "the door did not open";
            return nullptr;
        }
        auto* model = dynamic_cast<qorgame::CBaseGeometryObject*>(
            Scene(SceneFile())->m_arObjects[static_cast<size_t>(RecordIndex(SceneFile(), L"s_e8b35krug"))].m_pModel);
        EXPECT_NE(model, nullptr);
        return model;
    }
};

TEST_F(PebbleWingTest, EightClicksRunThePebblesHomeWinOnceAndCloseTheDoor)
{
    // Opened by the wing's row, as the walk opens it.
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Board(), nullptr);
    ASSERT_NE(GetLogicGamePanel(), nullptr);
    EXPECT_EQ(GetLogicGamePanel()->m_eMode, 2) << "the panel's mini-game mode";
    // The class draws the block, the pebbles and the arrows itself at "a_effpill"; their own records are hidden.
    CBaseLevel* scene = Scene(SceneFile());
    EXPECT_FALSE(Visible(SceneFile(), RecordIndex(SceneFile(), L"s_e8b35detal_siniy")));
    EXPECT_FALSE(Visible(SceneFile(), RecordIndex(SceneFile(), L"s_e8b35strelka_left")));
    EXPECT_TRUE(Visible(SceneFile(), RecordIndex(SceneFile(), L"s_e8b35krug")));
    EXPECT_EQ(scene->m_arObjects[static_cast<size_t>(RecordIndex(SceneFile(), L"a_effpill"))].m_bCustomRender, 1);
    EXPECT_TRUE(Board()->IsActive());

    // The wing's scripted solve, the board checked against the rules' after every click; no win before the last.
    SPebbleBoard expected;
    Solve(
        [&](size_t k)
        {
            const int32_t click = pebbles::kClicks[k];
            expected.Click(click == CLevel_e8B35_mg::kLeftArrow ? SPebbleBoard::kTurnLeft : SPebbleBoard::kTurnRight);
            ASSERT_EQ(Board()->GetBoard().cells, expected.cells) << "click " << k;
            ASSERT_EQ(Board()->GetBoard().channels, expected.channels) << "click " << k;
            if (k + 1 < pebbles::kClicks.size())
            {
                ASSERT_FALSE(ActionRan(SceneFile(), WinAction())) << "won after click " << k;
            }
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(SoundCount(L"b35mg_knopku_nazhimaem"), 8);
    EXPECT_EQ(SoundCount(L"b35mg_vraschenie"), 8);
    // Every pebble rests on the point of its own slot.
    for (int32_t channel = 0; channel < 2; ++channel)
    {
        for (const SPebbleBoard::Slot& slot : SPebbleBoard::kChannels[static_cast<std::size_t>(channel)])
        {
            if (slot.colour != 0)
            {
                EXPECT_NEAR(Board()->GetPebble(slot.colour).position.x, slot.x, 1e-3f) << slot.colour;
                EXPECT_NEAR(Board()->GetPebble(slot.colour).position.z, slot.z, 1e-3f) << slot.colour;
            }
        }
    }
    RunUntil(10, [&] { return ActionRan(SceneFile(), WinAction()); });
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_FALSE(Board()->IsActive());
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});

    WaitForScene(qortest::demoscene::kWing);
    EXPECT_TRUE(Done());
    EXPECT_EQ(WinsRun(), 1) << "the win once";
    EXPECT_TRUE(DoorMarked());
    Click(RecordPoint(qortest::demoscene::kWing, Row().door));
    Frames(20);
    EXPECT_EQ(Top(), qortest::demoscene::kWing) << "a solved door no longer opens";

    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown(), qortest::demoscene::kWing);
    EXPECT_TRUE(DoorMarked());
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

TEST_F(PebbleWingTest, OffArrowReleasesAndTurningClicksAreIgnoredReloadSoundsOnlyOnChangeAndSkipWins)
{
    OpenPebbles();
    ASSERT_FALSE(HasFatalFailure());
    const auto left = RecordPoint(SceneFile(), pebbles::kArrowZones[CLevel_e8B35_mg::kLeftArrow]);
    const auto right = RecordPoint(SceneFile(), pebbles::kArrowZones[CLevel_e8B35_mg::kRightArrow]);

    // Pressed on the arrow, released off it: no turn.
    Press(left);
    MoveTo(ScenePoint(SceneFile(), qorgame::Vec3f(0.0f, 0.0f, 300.0f)));
    Release();
    Frames(10);
    EXPECT_FALSE(Busy());
    EXPECT_EQ(Board()->GetTargetView(), 0);
    EXPECT_EQ(SoundCount(L"b35mg_vraschenie"), 0);

    // The reload on the start board is silent.
    PanelButton(L"reload");
    Frames(10);
    EXPECT_EQ(SoundCount(L"b35mg_reset"), 0);

    // A press on the other arrow while the board turns is not taken (pressed 0.35 s after the first, so it is no
    // double click).
    Press(left);
    Release();
    Frames(4);
    ASSERT_FALSE(Board()->AtRest());
    Click(right);
    ASSERT_TRUE(RunUntil(60, [&] { return !Busy(); }));
    EXPECT_EQ(SoundCount(L"b35mg_vraschenie"), 1) << "one turn only";
    EXPECT_FALSE(Board()->GetBoard().CellsAtStart());
    EXPECT_EQ(Board()->GetPebble(1).position.x, SPebbleBoard::kChannels[0][6].x) << "one left click runs pebble 1 home";

    // The reload after a change sounds and sets the board up again.
    PanelButton(L"reload");
    Frames(10);
    EXPECT_EQ(SoundCount(L"b35mg_reset"), 1);
    EXPECT_TRUE(Board()->GetBoard().CellsAtStart());

    // The skip routes every pebble into its channel; the ordinary check then wins, once.
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(SoundPlayed(L"b35mg_skip"));
    RunUntil(100, [&] { return ActionRan(SceneFile(), WinAction()); });
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_TRUE(Board()->GetBoard().IsSolved());
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

// The board model standing where no number or an immense one places it (set on the live model, as nothing of the
// profile may do now): the reload sets the pebbles through its matrix, a click turns the board and the pebbles fall
// and run, and every run ends (none counts as running for ever); then the skip, from a board placed nowhere, wins.
TEST_F(PebbleWingTest, RunsFromPlacesThatAreNoNumberEndAndTheSkipStillWins)
{
    OpenPebbles();
    ASSERT_FALSE(HasFatalFailure());
    auto* boardModel = dynamic_cast<qorgame::CBaseGeometryObject*>(
        Scene(SceneFile())->m_arObjects[static_cast<size_t>(RecordIndex(SceneFile(), L"s_e8b35krug"))].m_pModel);
    ASSERT_NE(boardModel, nullptr);
    const qorgame::Vec3f home = boardModel->GetPosition3D();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const std::pair<const char*, qorgame::Vec3f> places[] = {
        {"not a number", qorgame::Vec3f(kNaN, kNaN, kNaN)},
        {"infinity", qorgame::Vec3f(kInf, 0.0f, -kInf)},
        {"immense", qorgame::Vec3f(1.0e30f, 0.0f, 1.0e30f)},
    };
    for (const auto& [what, place] : places)
    {
        SCOPED_TRACE(what);
        boardModel->SetPosition3D(place);
        PanelButton(L"reload");
        Frames(10);
        ASSERT_FALSE(Busy());
        Click(RecordPoint(SceneFile(), pebbles::kArrowZones[CLevel_e8B35_mg::kLeftArrow]));
        EXPECT_TRUE(RunUntil(60, [&] { return !Busy(); })) << "a run that never ends";
        boardModel->SetPosition3D(home);
        PanelButton(L"reload");
        Frames(10);
    }
    boardModel->SetPosition3D(qorgame::Vec3f(kNaN, kNaN, kNaN));
    PanelButton(L"reload");
    Frames(10);
    WaitForSkip();
    PanelButton(L"skip");
    RunUntil(200, [&] { return ActionRan(SceneFile(), WinAction()); });
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_FALSE(Board()->AnyPebbleMoving());
    // The routed pebbles stand on their slots' points, which the board's place does not move.
    for (const SPebbleBoard::Slot& slot : SPebbleBoard::kChannels[0])
    {
        if (slot.colour != 0)
        {
            EXPECT_EQ(Board()->GetPebble(slot.colour).position.x, slot.x) << slot.colour;
        }
    }
    boardModel->SetPosition3D(home);
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

// A profile that saved no number for the board model's place: the resumed door opens the board at the scene file's
// place with every pebble on a cell, and the skip ends the game back in the wing.
TEST_F(PebbleWingTest, ASavedBoardPlaceThatIsNoNumberIsNotAppliedOnResume)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    qorgame::CBaseGeometryObject* boardModel = ResumeWithBoardSavedAt(qorgame::Vec3f(kNaN, kNaN, kNaN));
    ASSERT_NE(boardModel, nullptr);
    EXPECT_TRUE(std::isfinite(boardModel->GetPosition3D().x));
    EXPECT_TRUE(std::isfinite(boardModel->GetPosition3D().z));
    for (int32_t colour = 1; colour <= SPebbleBoard::kPebbles; ++colour)
    {
        EXPECT_TRUE(std::isfinite(Board()->GetPebble(colour).position.x)) << colour;
    }
    for (int skip = 0; skip < 3 && !ActionRan(SceneFile(), WinAction()); ++skip)
    {
        WaitForSkip();
        PanelButton(L"skip");
        RunUntil(200, [&] { return ActionRan(SceneFile(), WinAction()); });
    }
    EXPECT_EQ(WinsRun(), 1);
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_TRUE(DoorMarked());
    const std::string text = log->Text();
    EXPECT_NE(text.find("CBasePlayers::ReadPlayer. 1 saved positions not finite or out of reach, the scenes' own kept "
                        "(first: s_e8b35krug of e8back_35_mg.xml)"),
              std::string::npos)
        << text;
    EXPECT_EQ(qortest::ErrorLines(text), "");
}

// A profile that saved the board's place at the farthest reach a saved place may have (a million units on each axis):
// the place is kept, and the skip's routed pebbles still arrive and win within 30 s of game time; so do the pebbles
// of a turn from boards placed far away in the scene.
TEST_F(PebbleWingTest, ASkipFromABoardSavedAtTheFarthestReachEndsInBoundedTime)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    const qorgame::Vec3f limit(1.0e6f, 0.0f, -1.0e6f);
    qorgame::CBaseGeometryObject* boardModel = ResumeWithBoardSavedAt(limit);
    ASSERT_NE(boardModel, nullptr);
    ASSERT_EQ(boardModel->GetPosition3D().x, limit.x) << "a place within reach is kept";

    // Turns from boards placed far away: the pebbles that fall and run arrive in a few seconds.
    const qorgame::Vec3f far[] = {qorgame::Vec3f(-1.0e6f, 0.0f, 1.0e6f), qorgame::Vec3f(1.0e5f, 0.0f, 0.0f),
                                  qorgame::Vec3f(0.0f, 0.0f, -2.0e4f)};
    for (const qorgame::Vec3f& place : far)
    {
        SCOPED_TRACE(testing::Message() << place.x << " " << place.z);
        boardModel->SetPosition3D(place);
        PanelButton(L"reload");
        Frames(10);
        ASSERT_FALSE(Busy());
        Click(RecordPoint(SceneFile(), pebbles::kArrowZones[CLevel_e8B35_mg::kLeftArrow]));
        const double start = Elapsed();
        EXPECT_TRUE(RunUntil(200, [&] { return !Busy(); }));
        EXPECT_LT(Elapsed() - start, 5.0) << "game seconds for one turn";
    }
    boardModel->SetPosition3D(limit);
    PanelButton(L"reload");
    Frames(10);
    WaitForSkip();
    PanelButton(L"skip");
    const double skipped = Elapsed();
    RunUntil(1000, [&] { return ActionRan(SceneFile(), WinAction()) && !Board()->AnyPebbleMoving(); });
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_FALSE(Board()->AnyPebbleMoving());
    EXPECT_LT(Elapsed() - skipped, 30.0) << "game seconds for the skip";
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

} // namespace

namespace
{

// The extras' row "b35_mg" replays the board from its start; its skip's routed pebbles win, the replay's win ends
// the scene, and the game goes back to the menus.
TEST_F(PebbleWingTest, TheExtrasReplayStartsAfreshAndEndsAfterTheSkipsWin)
{
    StartToHall();
    ASSERT_FALSE(HasFatalFailure());
    ReplayFromExtras(ReplayId());
    ASSERT_FALSE(HasFatalFailure());
    WaitForScene(SceneFile());
    ASSERT_NE(Board(), nullptr);
    EXPECT_TRUE(Board()->IsActive());
    EXPECT_TRUE(Board()->GetBoard().CellsAtStart());
    WaitForSkip();
    PanelButton(L"skip");
    RunUntil(100, [&] { return !game.states.empty(); });
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_EQ(game.states, std::vector<int32_t>{9});
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

} // namespace
