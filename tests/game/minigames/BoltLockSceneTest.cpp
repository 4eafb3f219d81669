// The bolt lock of back 1 played headless through the wing's first door (tests/support/DemoClassTest.h): the
// search's shortest solution played as drags at the scene's own records, the win with its opening and planks, the
// solved door after a save and resume; the panel's reload and skip; the drop's rounding and overshoot; and the
// extras' replay, which returns to the extras. Nothing may log an error.

#include <gtest/gtest.h>

#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "support/wing/BoltLockMoves.h"
#include "logic/LogicGlobals.h"
#include "minigames/Level_e8B1_mg.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "saves/SaveAccessors.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelLinks.h"
#include "support/DemoClassTest.h"

namespace
{

class BoltLockSceneTest : public qortest::DemoClassTest<CLevel_e8B1_mg>
{
protected:
    CLevel_e8B1_mg* Lock() { return Level(); }
    // Into the wing and through the first door, with the panel serving the mini-game.
    void OpenLock()
    {
        OpenMiniGame();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Lock(), nullptr);
    }
    // The screen point of a scene point of the lock.
    Point At(float x, float z) { return ScenePoint(SceneFile(), qorgame::Vec3f(x, 0.0f, z)); }
    // The middle of a bolt (between its hole rows, where no peg lies).
    qorgame::Vec3f BoltMiddle(int32_t bolt) { return Lock()->GetBolt(bolt).zone->GetPosition3D(); }
    qorgame::Vec3f PegPlace(int32_t peg) { return Lock()->GetPeg(peg).zone->GetPosition3D(); }
    // The bolt's x, without its offset, in slot widths from the base x.
    float Slots(int32_t bolt)
    {
        CLevel_e8B1_mg* lock = Lock();
        return (lock->BoltX(bolt) - lock->GetBaseX()) / lock->GetSlotWidth();
    }
};

TEST_F(BoltLockSceneTest, TheSearchsSolutionPlayedAsDragsWinsOpensTheLockAndMarksTheDoor)
{
    OpenLock();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<boltlock::SMove> path = boltlock::ShortestSolution(SBoltLockBoard());
    ASSERT_EQ(path.size(), 28u);
    // The wing's scripted solve, the lock's board checked against the search's after every move.
    SBoltLockBoard expected;
    Solve(
        [&](size_t i)
        {
            const boltlock::SMove& move = path[i];
            boltlock::Apply(expected, move);
            ASSERT_EQ(Lock()->GetBoard().positions, expected.positions) << boltlock::MoveName(move);
            ASSERT_EQ(Lock()->GetBoard().raised, expected.raised) << boltlock::MoveName(move);
            // Bolts stand on their slots and pegs on their places once they settle.
            for (int32_t bolt = 0; bolt < SBoltLockBoard::kBolts && !Lock()->IsFinishing() && !Lock()->IsFinished();
                 ++bolt)
            {
                EXPECT_NEAR(Slots(bolt), static_cast<float>(expected.positions[bolt]), 1e-3f)
                    << boltlock::MoveName(move);
            }
        });
    ASSERT_FALSE(HasFatalFailure());
    // The win: the finishing slide with its sound, the value 3, the replay id once, the lock opened and the planks
    // in place, and back in the wing at a door marked solved.
    EXPECT_TRUE(ActionRan(SceneFile(), WinAction()));
    EXPECT_TRUE(SoundPlayed(L"b1mg_skip"));
    CLevel_e8B1_mg* lock = Lock();
    ASSERT_NE(lock, nullptr);
    RunUntil(60,
             [&] {
                 return ActionRan(SceneFile(), L"start_final_anim_b1_mg") && !lock->IsOpening() &&
                        !lock->ArePlanksMoving();
             });
    ASSERT_EQ(Shown(), SceneFile()) << "the lock is left only after the planks";
    EXPECT_TRUE(lock->IsFinished());
    EXPECT_FALSE(lock->IsOpening());
    EXPECT_FALSE(lock->ArePlanksMoving());
    EXPECT_FLOAT_EQ(lock->GetModel(L"s_planka1")->GetPosition3D().z, 100.0f);
    EXPECT_FLOAT_EQ(lock->GetModel(L"s_planka2")->GetPosition3D().z, 100.0f);
    EXPECT_NEAR(lock->BoltX(0), lock->GetBaseX() - lock->GetSlotWidth(), 1e-3f) << "bolt 1 one slot past its goal";
    EXPECT_NEAR(lock->BoltX(1), lock->GetBaseX() + 12.0f * lock->GetSlotWidth(), 1e-3f);
    for (int32_t peg = 0; peg < SBoltLockBoard::kPegs; ++peg)
    {
        EXPECT_FLOAT_EQ(lock->GetPeg(peg).model->GetAlpha(), 0.0f) << "peg " << peg + 1 << " faded";
    }
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    EXPECT_TRUE(DoorMarked());

    // A solved door no longer opens.
    Click(RecordPoint(qortest::demoscene::kWing, Row().door));
    Frames(20);
    EXPECT_EQ(Top(), qortest::demoscene::kWing);

    // Saved and resumed, the game is back in the wing with the door solved.
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown(), qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

TEST_F(BoltLockSceneTest, DropsRoundToTheNearerSlotAndOvershootOneUnit)
{
    OpenLock();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B1_mg* lock = Lock();
    const float w = lock->GetSlotWidth();
    const qorgame::Vec3f middle = BoltMiddle(3);
    // Bolt 4 is free between 0 and 11: held far past slot 11 it stops one unit beyond, and lands on 11.
    Press(At(middle.x, middle.z));
    MoveTo(At(middle.x + 20.0f * w, middle.z));
    MoveTo(At(middle.x + 20.0f * w, middle.z));
    EXPECT_NEAR(lock->BoltX(3), lock->GetBaseX() + 11.0f * w + 1.0f, 0.5f) << "one unit past the range";
    Release();
    Frames(7);
    EXPECT_EQ(lock->GetBoard().positions[3], 11);
    EXPECT_NEAR(Slots(3), 11.0f, 1e-3f);
    // Dropped 0.4 slot short of 9 it lands on 9, 0.6 short on 8.
    for (const auto& [offset, slot] : std::vector<std::pair<float, int32_t>>{{-1.6f, 9}, {-1.4f, 8}})
    {
        const qorgame::Vec3f at = BoltMiddle(3);
        Drag(At(at.x, at.z), At(at.x + offset * w, at.z));
        EXPECT_EQ(lock->GetBoard().positions[3], slot) << offset;
    }
    // Bolt 4's first two stops stand deeper the farther it is from its goal at 11, 0.035 more every 30 units up
    // to 1: two slots (72 units) away, 1; at the goal, 0.965.
    EXPECT_NEAR(lock->GetModel(L"s_stop4")->GetScale().z, 1.0f, 1e-4f) << "capped at 1";
    const qorgame::Vec3f fourth = BoltMiddle(3);
    Drag(At(fourth.x, fourth.z), At(fourth.x + 3.0f * w, fourth.z));
    EXPECT_EQ(lock->GetBoard().positions[3], 11);
    EXPECT_NEAR(lock->GetModel(L"s_stop12")->GetScale().z, 0.965f, 1e-4f);
    // Bolts 2 and 3 do not move.
    const qorgame::Vec3f second = BoltMiddle(1);
    Drag(At(second.x, second.z), At(second.x + 3.0f * w, second.z));
    EXPECT_EQ(lock->GetBoard().positions[1], 0);
    EXPECT_NEAR(Slots(1), 0.0f, 1.0f / w + 1e-3f);
    // Peg 4 faces no hole in bolt 2: pressed and dragged, it stays where it is.
    const qorgame::Vec3f peg = PegPlace(3);
    Drag(At(peg.x, peg.z), At(peg.x, peg.z - CLevel_e8B1_mg::kPegLift));
    EXPECT_TRUE(lock->GetBoard().raised[3]);
    EXPECT_FLOAT_EQ(PegPlace(3).z, peg.z);
    // While the gating value is not 1 the lock takes no input.
    SetValue(L"find", GatingName(), 2);
    const qorgame::Vec3f idle = BoltMiddle(3);
    Drag(At(idle.x, idle.z), At(idle.x - 5.0f * w, idle.z));
    EXPECT_EQ(lock->GetBoard().positions[3], 11);
    EXPECT_NEAR(Slots(3), 11.0f, 1e-3f);
    ExpectNoErrors();
}

TEST_F(BoltLockSceneTest, UnderTapMoveOnALowViewTheFittedLockStillFollowsThePointer)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    SetTapMove(true, 700.0f);
    OpenDoor(SceneFile());
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B1_mg* lock = Lock();
    ASSERT_NE(lock, nullptr);
    // Fitted to 740 units on a 700-unit view and scrolled to 0.85 at once, with the scroll fixed.
    EXPECT_EQ(lock->m_bScrollLock, 1);
    EXPECT_FLOAT_EQ(lock->m_fScrollPos, 0.85f);
    EXPECT_LT(lock->m_vScrollScale.z, 1.0f);
    // The pointer's points are carried back through the fitted world matrix, and a drag moves the pieces, not the
    // scene: the drags land as on a full view, and the scene stays where the fit put it.
    const qorgame::Mat4f fitted = lock->m_matWorld;
    boltlock::PlayMove(*this, {false, 3, 0});
    boltlock::PlayMove(*this, {true, 0, 0});
    EXPECT_EQ(lock->GetBoard().positions[3], 0);
    EXPECT_FALSE(lock->GetBoard().raised[0]);
    EXPECT_NEAR(Slots(3), 0.0f, 1e-3f);
    EXPECT_NEAR(PegPlace(0).z, lock->GetPeg(0).lowZ, 1e-3f);
    EXPECT_FLOAT_EQ(lock->m_matWorld.m[3][0], fitted.m[3][0]);
    EXPECT_FLOAT_EQ(lock->m_matWorld.m[3][2], fitted.m[3][2]);
    ExpectNoErrors();
}

TEST_F(BoltLockSceneTest, ReloadAnimatesBackAndSkipSolvesThroughThePanel)
{
    OpenLock();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B1_mg* lock = Lock();
    // Bolt 4 to 0 and peg 1 lowered into it, then the panel's reload: everything slides back to the start.
    boltlock::PlayMove(*this, {false, 3, 0});
    boltlock::PlayMove(*this, {true, 0, 0});
    EXPECT_FALSE(lock->GetBoard().raised[0]);
    const float pegFrom = PegPlace(0).z;
    PanelButton(L"reload");
    EXPECT_TRUE(SoundPlayed(L"b1mg_reset"));
    Frames(10);
    EXPECT_FALSE(lock->IsReloading());
    EXPECT_EQ(lock->GetBoard().positions, SBoltLockBoard::kStartPositions);
    EXPECT_TRUE(lock->GetBoard().raised[0]);
    EXPECT_NEAR(Slots(3), 4.0f, 1e-3f);
    EXPECT_NEAR(PegPlace(0).z, pegFrom + CLevel_e8B1_mg::kPegLift, 1e-3f);

    // A reload in the middle of a slide: the bolt animates back from where it stood.
    boltlock::PlayMove(*this, {false, 3, 0});
    RunAction(SceneFile(), L"a_reload_minigame");
    Frames(1);
    EXPECT_TRUE(lock->IsReloading());
    EXPECT_GT(Slots(3), 0.0f);
    EXPECT_LT(Slots(3), 4.0f);
    Frames(5);
    EXPECT_NEAR(Slots(3), 4.0f, 1e-3f);

    // The skip: the finishing slide, the replay id, no win action, and back in the wing at a solved door.
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(SoundPlayed(L"b1mg_skip"));
    RunUntil(20, [&] { return lock->IsFinished(); });
    EXPECT_TRUE(lock->IsFinished());
    for (int32_t bolt = 0; bolt < SBoltLockBoard::kBolts; ++bolt)
    {
        EXPECT_NEAR(lock->BoltX(bolt), lock->GoalX(bolt), 1e-3f) << bolt;
    }
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_FALSE(ActionRan(SceneFile(), WinAction()));
    EXPECT_EQ(Gating(), 3);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

// Pegs 3 and 4, whose distance gives the slot width, placed by a damaged or edited profile: tiny, equal or reversed
// places give no width a drop can be measured in (a tiny one put the drop beyond any int). The lock keeps its own
// width, says so, and plays on.
TEST_F(BoltLockSceneTest, SavedPegsThatGiveNoSlotWidthLeaveTheLockItsOwn)
{
    OpenLock();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B1_mg* lock = Lock();
    EXPECT_FLOAT_EQ(lock->GetSlotWidth(), CLevel_e8B1_mg::kOwnSlotWidth) << "the scene's own pegs";
    struct Case
    {
        float third;
        float fourth;
    };
    const Case cases[] = {
        {1e-10f, 1e-40f}, {1e-40f, 1e-10f}, {0.0f, 0.0f}, {96.0f, -228.0f}, {100.0f, 110.0f}, {-5.0f, 12.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.third << " " << c.fourth);
        qorgame::SBaseSaveInfo& record = qorgame::GetOrCreateBackSaveInfo(SceneFile().c_str())->second.SceneValues;
        for (const auto& [name, x] : {std::pair{L"s_detal3", c.third}, std::pair{L"s_detal4", c.fourth}})
        {
            qorgame::Vec3f at = lock->GetModel(name)->GetPosition3D();
            at.x = x;
            record.SetPosition(name, nullptr, at);
        }
        lock->RestoreSavedStates();
        RunAction(SceneFile(), L"a_back_start");
        EXPECT_FLOAT_EQ(lock->GetSlotWidth(), CLevel_e8B1_mg::kOwnSlotWidth);
        EXPECT_EQ(lock->GetBoard().positions, SBoltLockBoard::kStartPositions);
        // The lock plays on: bolt 4 dragged to slot 0 stands there.
        boltlock::PlayMove(*this, {false, 3, 0});
        EXPECT_EQ(lock->GetBoard().positions[3], 0);
        EXPECT_NEAR(Slots(3), 0.0f, 1e-3f);
    }
    // Said once a start, and nothing else reported.
    const std::string text = log->Text();
    size_t said = 0;
    for (size_t at = text.find("no usable slot width"); at != std::string::npos;
         at = text.find("no usable slot width", at + 1))
    {
        ++said;
    }
    EXPECT_EQ(said, std::size(cases));
    EXPECT_EQ(qortest::ErrorLines(text), "");
}

// The panel's reload once the lock is won: neither during the finishing slide nor after it does it play its sound or
// put the board back to its start under the bolts standing at their goals.
TEST_F(BoltLockSceneTest, TheReloadIsRefusedOnceTheFinishingSlideBegins)
{
    OpenLock();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B1_mg* lock = Lock();
    const std::vector<boltlock::SMove> path = boltlock::ShortestSolution(SBoltLockBoard());
    ASSERT_FALSE(path.empty());
    for (size_t i = 0; i + 1 < path.size(); ++i)
    {
        boltlock::PlayMove(*this, path[i]);
    }
    // The winning drag let go without the click's gap, which outlasts the slide's third of a second; the panel's
    // reload pressed and let go likewise.
    const boltlock::SMove& last = path.back();
    ASSERT_FALSE(last.peg);
    const qorgame::Vec3f from = BoltMiddle(last.index);
    const float dx = static_cast<float>(last.to - lock->GetBoard().positions[last.index]) * lock->GetSlotWidth();
    Press(At(from.x, from.z));
    MoveTo(At(from.x + dx, from.z));
    MoveTo(At(from.x + dx, from.z));
    Release();
    ASSERT_TRUE(RunUntil(10, [&] { return lock->IsFinishing(); }));
    EXPECT_TRUE(ActionRan(SceneFile(), WinAction()));
    const SBoltLockBoard won = lock->GetBoard();
    Press(qortest::WidgetScreenPoint(qortest::FindWidget(GetLogicGamePanel(), L"BReload")));
    Release();
    ASSERT_TRUE(lock->IsFinishing()) << "the slide still runs";
    EXPECT_FALSE(SoundPlayed(L"b1mg_reset"));
    RunUntil(20, [&] { return lock->IsFinished(); });
    ASSERT_TRUE(lock->IsFinished());
    for (int32_t bolt = 0; bolt < SBoltLockBoard::kBolts; ++bolt)
    {
        EXPECT_NEAR(lock->BoltX(bolt), lock->GoalX(bolt), 1e-3f) << "the slide ended at the goals, bolt " << bolt;
    }
    RunAction(SceneFile(), L"a_reload_minigame");
    Frames(4);
    EXPECT_FALSE(SoundPlayed(L"b1mg_reset"));
    EXPECT_EQ(lock->GetBoard().positions, won.positions);
    EXPECT_EQ(lock->GetBoard().raised, won.raised);
    EXPECT_TRUE(lock->GetBoard().IsSolved());
    ExpectNoErrors();
}

TEST_F(BoltLockSceneTest, TheExtrasReplayTheSolvedLockAndReturnThere)
{
    OpenLock();
    ASSERT_FALSE(HasFatalFailure());
    WaitForSkip();
    PanelButton(L"skip");
    WaitForScene(qortest::demoscene::kWing);
    ASSERT_EQ(Played(), std::vector<std::wstring>{ReplayId()});

    // Back to the menus; the extras' mini-game page starts the row as its play button does.
    ReplayFromExtras(ReplayId());
    ASSERT_FALSE(HasFatalFailure());
    WaitForScene(SceneFile());
    ASSERT_NE(Lock(), nullptr);
    EXPECT_EQ(Lock()->GetBoard().positions, SBoltLockBoard::kStartPositions);
    EXPECT_EQ(Gating(), 1);
    // A bolt moves in the replay too; the skip ends it, back to the extras.
    boltlock::PlayMove(*this, {false, 3, 0});
    EXPECT_EQ(Lock()->GetBoard().positions[3], 0);
    WaitForSkip();
    PanelButton(L"skip");
    RunUntil(100, [&] { return !game.states.empty(); });
    EXPECT_EQ(game.states, std::vector<int32_t>{9});
    EXPECT_EQ(qorgame::GetCurrentPlayer().PlayedMiniGames, std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

// Back to the menus from inside the lock and "Main game": the game resumes inside the lock, whose start names the
// mini-game again, so its skip does the mini-games' bookkeeping (the streak ends, the two skip marks are set).
TEST_F(BoltLockSceneTest, ResumedFromTheMenusInsideTheLockItsSkipStillDoesTheBookkeeping)
{
    OpenLock();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Lock()->m_sMiniGameName, L"t_e8b1mg");
    ASSERT_TRUE(Running().RequestBackToMainMenu());
    RunUntil(100, [&] { return !game.states.empty(); });
    EXPECT_EQ(game.states, std::vector<int32_t>{4}) << "the main menu";
    game.states.clear();
    ASSERT_TRUE(Running().Play());
    WaitForScene(SceneFile());
    ASSERT_NE(Lock(), nullptr);
    EXPECT_EQ(GetLogicGamePanel()->m_eMode, 2);
    EXPECT_EQ(Lock()->m_sMiniGameName, L"t_e8b1mg");

    qorgame::MiniGameStreak = 2;
    qorgame::MiniGameSkipMark1 = 0;
    qorgame::MiniGameSkipMark2 = 0;
    WaitForSkip();
    PanelButton(L"skip");
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(qorgame::MiniGameStreak, 0);
    EXPECT_EQ(qorgame::MiniGameSkipMark1, 1);
    EXPECT_EQ(qorgame::MiniGameSkipMark2, 1);
    EXPECT_TRUE(Lock()->m_sMiniGameName.empty());
    const std::string text = log->Text();
    EXPECT_EQ(text.find("without name"), std::string::npos);
    EXPECT_EQ(qortest::ErrorLines(text), "");
    if (HasFailure())
    {
        std::cout << text;
    }
}

} // namespace
