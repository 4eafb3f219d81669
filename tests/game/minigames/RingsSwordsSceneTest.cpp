// The rings, swords and crystals of back 10 played headless through the wing's sixth door
// (tests/support/DemoSceneFixture.h): the search's shortest solution played as arc drags on the rings and line
// drags on the swords' hilts, at scene points, with the crystals' picture following the table; the win, the door
// marked and kept after a save and resume; the rings' settling at their speeds, the swords' reach and per-frame
// settling, one element at a time; the two free moves of a scene entered without the gating value; the panel's
// reload and skip. Nothing may log an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "minigames/Level_e8B10_mg.h"
#include "objects/StaticObject3D.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelLinks.h"
#include "support/DemoClassTest.h"
#include "support/wing/RingsSwordsDrags.h"

namespace
{

constexpr float kPi = std::numbers::pi_v<float>;

class RingsSwordsSceneTest : public qortest::DemoClassTest<CLevel_e8B10_mg>
{
protected:
    CLevel_e8B10_mg* Board() { return Level(); }
    void OpenRings()
    {
        // A held ring or sword is let go when the pointer leaves the window.
        OpenClientWindow();
        ASSERT_FALSE(HasFatalFailure());
        OpenClass();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Board(), nullptr);
        EXPECT_EQ(Gating(), 1);
        EXPECT_TRUE(Board()->IsPlaying());
    }
    void TurnRing(int32_t ring, float from, float turn, int steps = 6)
    {
        ringsswords::TurnRing(*this, ring, from, turn, steps);
    }
    void Settle() { ringsswords::Settle(*this); }
    void Play(const ringsswords::SMove& move) { ringsswords::Play(*this, move); }
    qorgame::Vec3f Hilt(int32_t sword) { return ringsswords::Hilt(sword); }
    Point At(const qorgame::Vec3f& p) { return ScenePoint(SceneFile(), p); }
    float Distance(const qorgame::Vec3f& a, const qorgame::Vec3f& b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

TEST_F(RingsSwordsSceneTest, TheSearchsSolutionPlayedAsDragsWinsAndMarksTheDoor)
{
    OpenRings();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<ringsswords::SMove> path = ringsswords::ShortestSolution({});
    ASSERT_EQ(path.size(), 5u);
    ringsswords::SState expected;
    // The wing's scripted solve, the table checked against the search's after every move.
    Solve(
        [&](size_t i)
        {
            ASSERT_LT(i, path.size());
            ringsswords::Apply(expected, path[i]);
            ASSERT_EQ(Board()->GetBoard().slots, expected.board.slots) << ringsswords::MoveName(path[i]);
            ASSERT_EQ(ActionRan(SceneFile(), WinAction()), i + 1 == path.size()) << ringsswords::MoveName(path[i]);
        });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Shown(), SceneFile());
    // The picture agrees with the table: every crystal stands on one of the solution's places.
    for (int32_t crystal = 0; crystal < SRingsSwordsBoard::kCrystals; ++crystal)
    {
        float nearest = 1e9f;
        for (const qorgame::Vec3f& place : CLevel_e8B10_mg::kSkipPlaces)
        {
            nearest = std::min(nearest, Distance(Board()->GetCrystal(crystal)->GetPosition3D(), place));
        }
        EXPECT_LT(nearest, 8.0f) << "crystal " << crystal;
    }
    EXPECT_TRUE(ActionRan(SceneFile(), WinAction()));
    EXPECT_FALSE(Board()->IsPlaying());
    EXPECT_TRUE(SoundPlayed(L"b10mg_krug_berem"));
    EXPECT_TRUE(SoundPlayed(L"b10mg_mech_otpuskaem"));
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(Done());
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    EXPECT_TRUE(DoorMarked());

    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown(), qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

TEST_F(RingsSwordsSceneTest, RingsSettleAtTheirSpeedsAndSwordsStayInReach)
{
    OpenRings();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B10_mg* board = Board();
    // Each ring let go 0.4 of a step past a whole step turns back at its own speed, frame by frame, then rests.
    const float speeds[] = {kPi, 4.0f * kPi / 3.0f, 2.0f * kPi};
    for (int32_t ring = 0; ring < SRingsSwordsBoard::kRings; ++ring)
    {
        const float step = board->GetRing(ring).m_fStep;
        const float before = board->GetRing(ring).m_fAngle;
        TurnRing(ring, 0.25f, 1.4f * step);
        const float dropped = board->GetRing(ring).m_fAngle;
        EXPECT_NEAR(dropped - before, 1.4f * step, 0.02f) << ring;
        EXPECT_EQ(board->GetHeld(), &board->GetRing(ring)) << "settling";
        Frames(1);
        // The outer ring covers the 0.4 step in less than a frame and lands.
        EXPECT_NEAR(board->GetRing(ring).m_fAngle, std::max(before + step, dropped - speeds[ring] * kFrameSeconds),
                    1e-3f)
            << ring;
        Settle();
        EXPECT_NEAR(board->GetRing(ring).m_fAngle, before + step, 1e-4f) << ring;
        Frames(kClickGap);
    }
    // A full turn of the pointer and one step more: the angle is not folded back (the step index counts on past the
    // slot count, or jumps a whole turn where the pointer's angle wraps), the table stays cyclic, and every crystal
    // of the inner ring stands where its slot is drawn.
    TurnRing(0, 0.3f, 7.0f * board->GetRing(0).m_fStep, 28);
    Settle();
    Frames(kClickGap);
    EXPECT_EQ(board->GetRing(0).m_iStepIndex % 6, 2);
    EXPECT_NEAR(board->GetRing(0).m_fAngle, static_cast<float>(board->GetRing(0).m_iStepIndex) * kPi / 3.0f, 1e-4f);
    for (int32_t slot = 0; slot < 6; ++slot)
    {
        const float a = static_cast<float>(slot) * kPi / 3.0f;
        const qorgame::Vec3f place{-2.0f - 80.0f * std::sin(a), 0.0f, 76.0f + 80.0f * std::cos(a)};
        const int32_t crystal = board->GetBoard().slots[slot];
        ASSERT_GE(crystal, 0) << slot;
        EXPECT_NEAR(Distance(board->GetCrystal(crystal)->GetPosition3D(), place), 0.0f, 0.01f) << slot;
    }
    EXPECT_EQ(board->GetBoard().slots[0], 4) << "two steps on";
    EXPECT_NEAR(Distance(board->GetCrystal(6)->GetPosition3D(), CLevel_e8B10_mg::kBoardCentre), 0.0f, 1e-3f);

    // A sword dragged four steps waits at two, follows back at once, and let go between steps moves 10 units a
    // frame, then lands.
    const CLevel_e8B10_mg::Line& left = board->GetSword(0);
    const int32_t onSlot1 = board->GetBoard().slots[1];
    const qorgame::Vec3f hilt = Hilt(0);
    const qorgame::Vec3f step = left.m_vStep;
    Press(At(hilt));
    MoveTo(At({hilt.x + 4.0f * step.x, 0.0f, hilt.z + 4.0f * step.z}));
    EXPECT_NEAR(left.m_vPos.x, left.m_vOrigin.x + 2.0f * step.x, 1e-3f);
    EXPECT_EQ(left.m_iStepIndex, 2);
    MoveTo(At({hilt.x + 3.3f * step.x, 0.0f, hilt.z + 3.3f * step.z}));
    EXPECT_NEAR(left.m_vPos.x, left.m_vOrigin.x + 1.3f * step.x, 1.5f) << "follows the pointer back at once";
    EXPECT_EQ(left.m_iStepIndex, 1);
    // While the sword is held no ring takes the pointer.
    Release();
    // Let go 24 units short of its step: 10 units a frame, then the last 4 at once.
    const qorgame::Vec3f target(left.m_vOrigin.x + step.x, left.m_vOrigin.y + step.y, left.m_vOrigin.z + step.z);
    EXPECT_NEAR(Distance(left.m_vPos, target), 24.0f, 1.5f);
    for (float remaining = Distance(left.m_vPos, target) - 10.0f; remaining > -10.0f; remaining -= 10.0f)
    {
        Frames(1);
        EXPECT_NEAR(Distance(left.m_vPos, target), std::max(remaining, 0.0f), 1e-3f) << remaining;
    }
    Settle();
    EXPECT_NEAR(left.m_vPos.x, left.m_vOrigin.x + step.x, 1e-3f);
    EXPECT_EQ(board->GetBoard().slots[32], onSlot1) << "slot 1's crystal carried onto the crossing";
    ExpectNoErrors();
}

TEST_F(RingsSwordsSceneTest, OneElementAtATimeLetGoOutsideTheWindowAndArmsFollowWithinReach)
{
    OpenRings();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B10_mg* board = Board();
    // The inner ring held: the pointer over the middle ring's band then takes nothing else, and leaving the window
    // lets the ring go, which then settles.
    Press(ringsswords::OnRing(*this, 0, 0.5f));
    ASSERT_TRUE(board->GetRing(0).m_bHeld);
    MoveTo(ringsswords::OnRing(*this, 1, 0.7f));
    EXPECT_TRUE(board->GetRing(0).m_bHeld);
    EXPECT_FALSE(board->GetRing(1).m_bHeld);
    EXPECT_EQ(board->GetHeld(), &board->GetRing(0));
    MoveTo({1500, 900});
    EXPECT_FALSE(board->GetRing(0).m_bHeld) << "let go outside the window";
    EXPECT_TRUE(SoundPlayed(L"b10mg_krug_otpuskaem"));
    Release();
    Settle();
    Frames(kClickGap);

    // The left arm's forearm ends on its sword wherever the sword goes within reach.
    const CLevel_e8B10_mg::SArm& arm = board->GetArm(0);
    auto forearmEnd = [&]
    {
        qorgame::Vec3f direction;
        qorgame::Vec3f up;
        qorgame::Vec3f right;
        arm.m_pFore->GetOrientation3D(direction, up, right);
        const qorgame::Vec3f e = arm.m_pFore->GetPosition3D();
        const float k = CLevel_e8B10_mg::kForeArmLength / std::hypot(direction.x, direction.z);
        return qorgame::Vec3f{e.x + direction.x * k, 0.0f, e.z + direction.z * k};
    };
    for (float steps : {2.0f, -4.0f})
    {
        ringsswords::SlideSword(*this, 0, steps);
        Settle();
        EXPECT_NEAR(Distance(forearmEnd(), arm.m_pSword->GetPosition3D()), 0.0f, 0.05f) << steps;
        EXPECT_NEAR(Distance(arm.m_pUpper->GetPosition3D(), arm.m_pFore->GetPosition3D()),
                    CLevel_e8B10_mg::kUpperArmLength, 0.05f);
    }
    // Out of reach (500 or more from the shoulder, or 90 or less) the arm keeps its pose; just within, it follows.
    for (const auto& [reach, follows] :
         std::vector<std::pair<float, bool>>{{500.0f, false}, {90.0f, false}, {499.0f, true}, {91.0f, true}})
    {
        const qorgame::Vec3f sword = arm.m_pSword->GetPosition3D();
        arm.m_pUpper->SetPosition3D({sword.x, 0.0f, sword.z - reach});
        const qorgame::Vec3f elbow = arm.m_pFore->GetPosition3D();
        Frames(1);
        EXPECT_EQ(Distance(arm.m_pFore->GetPosition3D(), elbow) > 1e-3f, follows) << reach;
    }
    ExpectNoErrors();
}

TEST_F(RingsSwordsSceneTest, WithoutTheGatingValueTwoFreeMovesAndNoWin)
{
    OpenRings();
    ASSERT_FALSE(HasFatalFailure());
    SetValue(L"find", GatingName(), 2);
    RunAction(SceneFile(), L"a_back_start");
    CLevel_e8B10_mg* board = Board();
    EXPECT_FALSE(board->IsPlaying());
    EXPECT_EQ(board->GetFreeMoves(), 2);
    // The value is read on entry only: set back to 1 now, it changes nothing.
    SetValue(L"find", GatingName(), 1);
    const std::vector<ringsswords::SMove> path = ringsswords::ShortestSolution({});
    Play(path[0]);
    EXPECT_EQ(board->GetFreeMoves(), 1);
    Play(path[1]);
    EXPECT_EQ(board->GetFreeMoves(), 0);
    const std::array<int32_t, SRingsSwordsBoard::kSlots> frozen = board->GetBoard().slots;
    Play(path[2]);
    EXPECT_EQ(board->GetBoard().slots, frozen) << "the third grab does nothing";
    EXPECT_FALSE(ActionRan(SceneFile(), WinAction()));
    ExpectNoErrors();
}

TEST_F(RingsSwordsSceneTest, ReloadAndSkipThroughThePanel)
{
    OpenRings();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B10_mg* board = Board();
    const std::vector<ringsswords::SMove> path = ringsswords::ShortestSolution({});
    Play(path[0]);
    ASSERT_NE(board->GetBoard().slots, SRingsSwordsBoard().slots);
    PanelButton(L"reload");
    EXPECT_TRUE(SoundPlayed(L"b10mg_reset"));
    EXPECT_EQ(board->GetBoard().slots, SRingsSwordsBoard().slots);
    EXPECT_NEAR(board->GetSword(0).m_vPos.x, board->GetSword(0).m_vOrigin.x, 1e-3f);
    EXPECT_NEAR(Distance(board->GetCrystal(1)->GetPosition3D(),
                         {-2.0f - 80.0f * std::sin(kPi / 3.0f), 0.0f, 76.0f + 80.0f * std::cos(kPi / 3.0f)}),
                0.0f, 1e-3f);

    // The skip: the crystals at the solved places, no win action, no further input, back at a solved door.
    Play(path[0]);
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(SoundPlayed(L"b10mg_skip"));
    for (int32_t crystal = 0; crystal < SRingsSwordsBoard::kCrystals; ++crystal)
    {
        EXPECT_NEAR(Distance(board->GetCrystal(crystal)->GetPosition3D(), CLevel_e8B10_mg::kSkipPlaces[crystal]), 0.0f,
                    1e-3f);
    }
    EXPECT_FALSE(board->IsPlaying());
    EXPECT_EQ(board->GetFreeMoves(), 0);
    if (Shown() == SceneFile())
    {
        TurnRing(0, 0.3f, kPi / 3.0f);
        EXPECT_EQ(board->GetBoard().slots, SRingsSwordsBoard().slots) << "no input after the skip";
    }
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_FALSE(ActionRan(SceneFile(), WinAction()));
    EXPECT_EQ(Gating(), 3);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

} // namespace
