// The beetle of back 23 played headless through the wing's door in slot 10 (tests/support/DemoSceneFixture.h): the
// programs the search over the rules found, entered with the buttons and launched, across both platforms to the win,
// the final animation and the marked door after a save and resume; the launch without turns, a failed run and its
// reset, the eleventh turn, the reload on the right platform, the reload refused once won, the solved board on entry,
// the skip and the extras' replay; one click on overlapping buttons presses one, and a skip during the final
// animation leaves it running. Nothing may log an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "minigames/Level_e8B23_mg.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "saves/InfoPlayer.h"
#include "support/DemoClassTest.h"
#include "support/wing/BeetleMoves.h"

namespace
{

const std::vector<bool>& kBeetleLeftProgram = beetle::kLeftProgram;

class BeetleSceneTest : public qortest::DemoClassTest<CLevel_e8B23_mg>
{
protected:
    CLevel_e8B23_mg* Beetle() { return Level(); }
    void OpenBeetle()
    {
        OpenClass();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Beetle(), nullptr);
        EXPECT_EQ(Gating(), 1);
    }
    void PressButton(int32_t button) { beetle::PressButton(*this, button); }
    void EnterProgram(const std::vector<bool>& program) { beetle::EnterProgram(*this, program); }
    // Frames until the board waits for buttons again (or is won); whether it does.
    bool WaitForInput(int limit = 400)
    {
        CLevel_e8B23_mg* beetle = Beetle();
        return RunUntil(limit, [&] { return beetle->IsAwaitingInput() || beetle->IsWon(); });
    }
    static void ExpectAt(const qorgame::Vec3f& at, const qorgame::Vec3f& expected, const char* what)
    {
        EXPECT_NEAR(at.x, expected.x, 0.01f) << what;
        EXPECT_NEAR(at.z, expected.z, 0.01f) << what;
    }
    static bool AllEmpty(const CLevel_e8B23_mg& beetle)
    {
        for (int32_t j = 0; j < SBeetleBoard::kCapacity; ++j)
        {
            if (!beetle.GetSlot(j).IsEmptyLook())
            {
                return false;
            }
        }
        return true;
    }
};

TEST_F(BeetleSceneTest, TheFoundProgramsCrossBothPlatformsAndWin)
{
    OpenBeetle();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B23_mg* beetle = Beetle();
    const CLevel_e8B23_mg::SPlatform& left = beetle->GetPlatform(SBeetleBoard::kLeft);
    const CLevel_e8B23_mg::SPlatform& right = beetle->GetPlatform(SBeetleBoard::kRight);
    ExpectAt(beetle->BeetlePosition(), {-454.5f, 0.0f, 127.0f}, "at the left entry");
    ExpectAt(left.Position(), {-181.5f, 0.0f, 124.0f}, "the data's left platform");
    ASSERT_EQ(left.m_walls.size(), 15u);
    ASSERT_EQ(right.m_walls.size(), 18u);
    for (const CLevel_e8B23_mg::SPlatform* platform : {&left, &right})
    {
        for (const CLevel_e8B23_mg::SWall& wall : platform->m_walls)
        {
            ASSERT_TRUE(wall.Placed()) << "every wall's pictures load";
        }
    }

    // The wing's scripted solve: the left program entered (0) and launched (1), the right one entered (2) and
    // launched (3).
    Solve(
        [&](size_t step)
        {
            if (step == 0)
            {
                // The left program: each turn spins its wheel while its button is pressed, then shows its arrow.
                ASSERT_EQ(beetle->GetTurnCount(), 9);
                EXPECT_EQ(SoundCount(L"b23mg_nazhimaem_knopku"), 9);
                for (int32_t j = 0; j < SBeetleBoard::kCapacity; ++j)
                {
                    const CLevel_e8B23_mg::SProgramSlot& slot = beetle->GetSlot(j);
                    const bool entered = j < 9;
                    EXPECT_EQ(slot.m_rightArrowAlpha,
                              entered && kBeetleLeftProgram[static_cast<size_t>(j)] ? 1.0f : 0.0f)
                        << j;
                    EXPECT_EQ(slot.m_leftArrowAlpha,
                              entered && !kBeetleLeftProgram[static_cast<size_t>(j)] ? 1.0f : 0.0f)
                        << j;
                    EXPECT_EQ(slot.m_wheelAlpha, 1.0f) << j;
                }
                EXPECT_TRUE(beetle->IsAwaitingInput()) << "entered turns start nothing";
            }
            else if (step == 1)
            {
                EXPECT_EQ(SoundCount(L"b23mg_nazhimaem_knopku_zapuska"), 1);
                ASSERT_TRUE(WaitForInput());
                // Nine quarter turns, then the exit: the beetle waits at the right platform's entry with the
                // program emptied, and the left platform keeps the angle its turns left it at (one left turn
                // net).
                EXPECT_EQ(SoundCount(L"b23mg_platforma_vraschaetsya"), 9);
                EXPECT_EQ(beetle->GetBoard().platform, SBeetleBoard::kRight);
                EXPECT_EQ(beetle->GetTurnCount(), 0);
                EXPECT_TRUE(AllEmpty(*beetle));
                EXPECT_NEAR(left.m_angle, -1.5707964f, 1e-4f);
                EXPECT_FLOAT_EQ(right.m_angle, 0.0f);
                ExpectAt(beetle->BeetlePosition(), right.m_startPosition, "at the right entry");
                ExpectAt(right.m_startPosition, {90.5f, 0.0f, 127.0f}, "the right entry");
                EXPECT_EQ(WinsRun(), 0);
                // The change's reset: its own sound, but neither the fast turn (the right platform stands at 0)
                // nor the hop back (the beetle stands at the entry already).
                EXPECT_EQ(SoundCount(L"b23mg_reset"), 1);
                EXPECT_EQ(SoundCount(L"b23mg_platforma_vraschaetsya_bystro"), 0);
                EXPECT_EQ(SoundCount(L"b23mg_zhuk_vozvraschaetsya_nazad"), 0);
            }
        });
    ASSERT_FALSE(HasFatalFailure());

    // The right program wins: no further turn prepared, every wheel empty, "b23_mg" once.
    ASSERT_TRUE(beetle->IsWon());
    EXPECT_EQ(SoundCount(L"b23mg_platforma_vraschaetsya"), 9 + 8) << "no turn after the win";
    EXPECT_TRUE(AllEmpty(*beetle));
    ExpectAt(beetle->BeetlePosition(), {633.5f, 0.0f, 127.0f}, "out of the right exit");
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_EQ(Value(L"find", L"complete_mg_e8b23mg"), 1);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});

    // The reload is refused once won, also during the final animation.
    const int32_t resets = SoundCount(L"b23mg_reset");
    EXPECT_TRUE(RunAction(SceneFile(), L"a_reload_minigame"));
    EXPECT_TRUE(beetle->IsWon());
    EXPECT_EQ(SoundCount(L"b23mg_reset"), resets);
    // A wall of the left platform, which kept its last angle, relative to its platform.
    const CLevel_e8B23_mg::SWall& leftWall = left.m_walls[0];
    const qorgame::Vec3f leftWallOffset = qorgame::Sub(leftWall.m_model->GetPosition3D(), left.Position());
    ASSERT_TRUE(RunUntil(40, [&] { return beetle->IsFinalAnimation(); })) << "the win starts the final animation";
    RunAction(SceneFile(), L"a_reload_minigame");
    EXPECT_TRUE(beetle->IsWon() && beetle->IsFinalAnimation());
    // The platforms and their walls slide 450 up in a third of a second, then the wing.
    ASSERT_TRUE(RunUntil(20, [&] { return ActionCount(SceneFile(), L"a_fina_anim_b23mg") == 1; }));
    EXPECT_FALSE(beetle->IsFinalAnimation());
    ExpectAt(left.Position(), {-181.5f, 0.0f, 574.0f}, "left platform away");
    ExpectAt(right.Position(), {363.5f, 0.0f, 574.0f}, "right platform away");
    const CLevel_e8B23_mg::SWall& wall = right.m_walls[0];
    ExpectAt(wall.m_model->GetPosition3D(), qorgame::Add(wall.m_setUpPosition, {0.0f, 0.0f, 450.0f}), "a wall");
    ExpectAt(qorgame::Sub(leftWall.m_model->GetPosition3D(), left.Position()), leftWallOffset,
             "the left platform's walls slide with it, as they stood");
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(WinsRun(), 1) << "the win once";
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(Done());
    EXPECT_TRUE(DoorMarked());
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});

    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown(), qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

TEST_F(BeetleSceneTest, LaunchFailureElevenTurnsAndReloads)
{
    OpenBeetle();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B23_mg* beetle = Beetle();
    const CLevel_e8B23_mg::SPlatform& left = beetle->GetPlatform(SBeetleBoard::kLeft);
    const qorgame::Vec3f entry = left.m_startPosition;

    // The launch without turns only presses.
    PressButton(CLevel_e8B23_mg::kLaunchButton);
    EXPECT_EQ(SoundCount(L"b23mg_nazhimaem_knopku_zapuska"), 1);
    EXPECT_TRUE(beetle->IsAwaitingInput());
    EXPECT_EQ(SoundCount(L"b23mg_zhuk_dvizhetsya"), 0);
    EXPECT_FLOAT_EQ(beetle->GetButton(CLevel_e8B23_mg::kLaunchButton).m_scale, 1.0f);

    // One right turn: slide to the wall after column 0, the turn, the slide, then the failure; 2/3 s later the reset
    // hops the beetle home and turns the platform back, with both of its sounds.
    PressButton(CLevel_e8B23_mg::kRightButton);
    PressButton(CLevel_e8B23_mg::kLaunchButton);
    ASSERT_TRUE(RunUntil(100, [&] { return beetle->IsFailed(); }));
    SBeetleBoard expected;
    ASSERT_EQ(expected.Run({true}), SBeetleBoard::ERun::Failed);
    EXPECT_EQ(beetle->GetBoard().row, expected.row);
    EXPECT_EQ(beetle->GetBoard().column, expected.column);
    ExpectAt(beetle->BeetlePosition(), left.CellPosition(expected.row, expected.column), "on its cell");
    EXPECT_NEAR(left.m_angle, 1.5707964f, 1e-4f);
    const int32_t resets = SoundCount(L"b23mg_reset");
    Advance(0.6f);
    EXPECT_TRUE(beetle->IsFailed()) << "the failure waits 2/3 s";
    Frames(2);
    EXPECT_TRUE(beetle->IsResetting());
    EXPECT_EQ(SoundCount(L"b23mg_reset"), resets + 1);
    EXPECT_TRUE(SoundPlayed(L"b23mg_platforma_vraschaetsya_bystro"));
    EXPECT_TRUE(SoundPlayed(L"b23mg_zhuk_vozvraschaetsya_nazad"));
    ASSERT_TRUE(WaitForInput(20));
    ExpectAt(beetle->BeetlePosition(), entry, "home");
    EXPECT_FLOAT_EQ(left.m_angle, 0.0f);
    EXPECT_EQ(beetle->GetBoard().walls[SBeetleBoard::kLeft], SBeetleBoard().walls[SBeetleBoard::kLeft])
        << "walls restored";
    EXPECT_TRUE(AllEmpty(*beetle));

    // A reload at rest plays only the reset's own sound of the scene's.
    const size_t before = SoundsPlayed().size();
    PanelButton(L"reload");
    std::vector<std::wstring> scenes;
    std::copy_if(SoundsPlayed().begin() + static_cast<std::ptrdiff_t>(before), SoundsPlayed().end(),
                 std::back_inserter(scenes), [](const std::wstring& name) { return name.rfind(L"b23mg_", 0) == 0; });
    EXPECT_EQ(scenes, std::vector<std::wstring>{L"b23mg_reset"});
    ASSERT_TRUE(WaitForInput(40));

    // The eleventh turn starts the run by itself; turn buttons stay silent meanwhile.
    EnterProgram(std::vector<bool>(10, false));
    EXPECT_TRUE(beetle->IsAwaitingInput());
    PressButton(CLevel_e8B23_mg::kLeftButton);
    EXPECT_FALSE(beetle->IsAwaitingInput()) << "the run started";
    const int32_t clicks = SoundCount(L"b23mg_nazhimaem_knopku");
    PressButton(CLevel_e8B23_mg::kLeftButton);
    EXPECT_EQ(SoundCount(L"b23mg_nazhimaem_knopku"), clicks);
    ASSERT_TRUE(WaitForInput());
    EXPECT_EQ(beetle->GetBoard().platform, SBeetleBoard::kLeft);

    // Across with the found program; a failed run on the right platform, reloaded in flight, brings the beetle back
    // to the right entry, not the left one.
    EnterProgram(kBeetleLeftProgram);
    PressButton(CLevel_e8B23_mg::kLaunchButton);
    ASSERT_TRUE(RunUntil(400, [&]
                         { return beetle->GetBoard().platform == SBeetleBoard::kRight && beetle->IsAwaitingInput(); }));
    EnterProgram({true, true});
    PressButton(CLevel_e8B23_mg::kLaunchButton);
    ASSERT_TRUE(RunUntil(40, [&] { return beetle->IsTurning(); }));
    PanelButton(L"reload");
    ASSERT_TRUE(WaitForInput(40));
    EXPECT_EQ(beetle->GetBoard().platform, SBeetleBoard::kRight);
    ExpectAt(beetle->BeetlePosition(), beetle->GetPlatform(SBeetleBoard::kRight).m_startPosition, "the right entry");
    EXPECT_FLOAT_EQ(beetle->GetPlatform(SBeetleBoard::kRight).m_angle, 0.0f);
    EXPECT_NE(left.m_angle, 0.0f) << "the left platform keeps its angle";

    // The skip hops the beetle to the exit in a quarter second; the scene's skip marks the door.
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(SoundPlayed(L"b23mg_skip"));
    ASSERT_TRUE(RunUntil(10, [&] { return beetle->IsWon(); }));
    EXPECT_FALSE(beetle->IsSkipping());
    ExpectAt(beetle->BeetlePosition(), CLevel_e8B23_mg::kSkipEnd, "skipped out");
    const int32_t resetsBefore = SoundCount(L"b23mg_reset");
    RunAction(SceneFile(), L"a_reload_minigame");
    EXPECT_EQ(SoundCount(L"b23mg_reset"), resetsBefore) << "no reload once skipped";
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_EQ(WinsRun(), 0) << "the skip runs no win";
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

TEST_F(BeetleSceneTest, ASolvedBoardOnEntryAndTheExtrasReplay)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    // "complete_mg_e8b23mg" 1 shows the solved board: won, the beetle out, the platforms away.
    SetValue(L"find", L"complete_mg_e8b23mg", 1);
    OpenDoor(SceneFile());
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B23_mg* beetle = Beetle();
    ASSERT_NE(beetle, nullptr);
    EXPECT_TRUE(beetle->IsWon());
    ExpectAt(beetle->BeetlePosition(), CLevel_e8B23_mg::kSolvedBeetle, "the solved beetle");
    ExpectAt(beetle->GetPlatform(SBeetleBoard::kLeft).Position(), {-181.5f, 0.0f, 574.0f}, "away");
    PressButton(CLevel_e8B23_mg::kRightButton);
    EXPECT_EQ(SoundCount(L"b23mg_nazhimaem_knopku"), 0) << "no input on a solved board";
    SetValue(L"find", L"complete_mg_e8b23mg", 0);

    // The skip, then the extras' row replays the board from its start; the skip ends it, back to the extras.
    WaitForSkip();
    PanelButton(L"skip");
    WaitForScene(qortest::demoscene::kWing);
    ASSERT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    ReplayFromExtras(ReplayId());
    ASSERT_FALSE(HasFatalFailure());
    WaitForScene(SceneFile());
    beetle = Beetle();
    ASSERT_NE(beetle, nullptr);
    EXPECT_FALSE(beetle->IsWon());
    ExpectAt(beetle->BeetlePosition(), beetle->GetPlatform(SBeetleBoard::kLeft).m_startPosition, "a fresh board");
    PressButton(CLevel_e8B23_mg::kRightButton);
    EXPECT_EQ(beetle->GetTurnCount(), 1) << "the replay takes turns";
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(ActionRan(SceneFile(), L"a_skip"));
    RunUntil(100, [&] { return !game.states.empty(); });
    EXPECT_EQ(game.states, std::vector<int32_t>{9});
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()}) << "once however often";
    ExpectNoErrors();
}

TEST_F(BeetleSceneTest, OneClickOnOverlappingButtonsPressesOne)
{
    OpenBeetle();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B23_mg* beetle = Beetle();
    PressButton(CLevel_e8B23_mg::kRightButton);
    ASSERT_EQ(beetle->GetTurnCount(), 1);

    // The left turn's and the launch's zones laid over the right turn's, so that one click lands in all three.
    const Point rightAt = RecordPoint(SceneFile(), L"tm_e8b23knopka_right");
    const qorgame::Vec3f right = WorldUnder(rightAt);
    const std::pair<int32_t, const wchar_t*> kMoved[] = {{CLevel_e8B23_mg::kLeftButton, L"tm_e8b23knopka_left"},
                                                         {CLevel_e8B23_mg::kLaunchButton, L"tm_e8b23knopka_restart"}};
    for (const auto& [button, name] : kMoved)
    {
        qorgame::CTriangleObject3D* zone = beetle->GetButton(button).m_zone;
        ASSERT_NE(zone, nullptr);
        const qorgame::Vec3f shift = qorgame::Sub(right, WorldUnder(RecordPoint(SceneFile(), name)));
        zone->SetPosition3D(qorgame::Add(zone->GetPosition3D(), shift));
    }
    const int32_t turnClicks = SoundCount(L"b23mg_nazhimaem_knopku");

    // The launch alone is pressed: no turn joins the program it runs, and the run carries out the one turn entered.
    Click(rightAt);
    EXPECT_EQ(SoundCount(L"b23mg_nazhimaem_knopku_zapuska"), 1);
    EXPECT_EQ(SoundCount(L"b23mg_nazhimaem_knopku"), turnClicks);
    bool pressed = false;
    int32_t turns = 0;
    ASSERT_TRUE(RunUntil(100,
                         [&]
                         {
                             pressed = pressed || beetle->IsPressing();
                             turns = std::max(turns, beetle->GetTurnCount());
                             return beetle->IsFailed();
                         }));
    EXPECT_FALSE(pressed) << "a turn pressed during the run";
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(SoundCount(L"b23mg_platforma_vraschaetsya"), 1);
    ExpectNoErrors();
}

TEST_F(BeetleSceneTest, ASkipDuringTheFinalAnimationLeavesItRunning)
{
    OpenBeetle();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B23_mg* beetle = Beetle();
    const CLevel_e8B23_mg::SPlatform& left = beetle->GetPlatform(SBeetleBoard::kLeft);
    beetle->OnAction(L"start_fina_anim_cpp_b23mg", 0);
    ASSERT_TRUE(beetle->IsWon() && beetle->IsFinalAnimation());
    Frames(3);
    const float lifted = left.Position().z - left.m_restPosition.z;
    ASSERT_GT(lifted, 100.0f);
    ASSERT_LT(lifted, 450.0f);

    beetle->OnAction(L"a_skip", 0);
    EXPECT_TRUE(SoundPlayed(L"b23mg_skip"));
    EXPECT_TRUE(beetle->IsFinalAnimation() && !beetle->IsSkipping());
    Frames(1);
    EXPECT_GT(left.Position().z - left.m_restPosition.z, lifted) << "the platforms went on sliding away";
    ASSERT_TRUE(RunUntil(10, [&] { return ActionRan(SceneFile(), L"a_fina_anim_b23mg"); }));
    EXPECT_NEAR(left.Position().z - left.m_restPosition.z, 450.0f, 0.01f);
    ExpectNoErrors();
}

} // namespace
