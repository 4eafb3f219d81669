// The rollers and rope of back 41 played headless through the wing's door in slot 23 (DemoClassTest.h): the
// wing's scripted solve (the rollers carried into their slots, the rope pulled around them along the winning path
// and hooked into the ring), the win action once and the door closed and marked; the skip's one settling step and
// its win; a reload while a roller flies; drops near, far and onto a taken slot; taps and drags around the
// 5-unit threshold with mouse and touch; the ring's 150-unit reach; the big rollers swapped; the pause with a roller
// or the rope in hand, and a reload with the rope in hand; a big roller dropped under the hooked rope onto a small
// one's slot. Nothing may log an error.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/wing/RollersPlay.h"
#include "minigames/Level_e8B41_mg.h"
#include "support/DemoClassTest.h"

namespace
{

using qorgame::Vec3f;

class RollersSceneTest : public qortest::DemoClassTest<CLevel_e8B41_mg>
{
protected:
    CLevel_e8B41_mg* Board() { return Level(); }
    const SRopeRoller& Roller(int32_t k) { return Board()->GetRollers()[static_cast<size_t>(k)]; }
    const SRopeSlot& Slot(int32_t s) { return Board()->GetSlots()[static_cast<size_t>(s)]; }
    void Open()
    {
        OpenMiniGame();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Board(), nullptr);
        ASSERT_TRUE(Board()->IsActive());
    }
    // The rope's pull from beside the guide up past slot 4, over it from the right and on to the ring, 20 units a
    // step, so that the rope runs over the top of a roller there.
    static std::vector<Vec3f> OverSlotFour()
    {
        const Vec3f corners[] = {Vec3f(540.0f, 0.0f, 42.0f), Vec3f(520.0f, 0.0f, 200.0f), Vec3f(200.0f, 0.0f, 200.0f),
                                 Vec3f(-200.0f, 0.0f, 150.0f), Vec3f(-550.0f, 0.0f, 42.0f)};
        std::vector<Vec3f> path = {corners[0]};
        for (size_t i = 1; i < std::size(corners); ++i)
        {
            const Vec3f& a = corners[i - 1];
            const Vec3f& b = corners[i];
            const int32_t n = static_cast<int32_t>(std::ceil(std::hypot(b.x - a.x, b.z - a.z) / 20.0f));
            for (int32_t j = 1; j <= n; ++j)
            {
                const float t = static_cast<float>(j) / static_cast<float>(n);
                path.push_back(Vec3f(a.x + (b.x - a.x) * t, 0.0f, a.z + (b.z - a.z) * t));
            }
        }
        return path;
    }
    // How many rope points wrap slot 4; each must lie on the round of the given radius, and no point of the rope
    // inside it.
    size_t OnSlotFour(float radius)
    {
        const Vec3f centre = Slot(4).m_position;
        size_t wrapping = 0;
        for (const CRope::PointPtr& point : Board()->GetRope().GetPoints())
        {
            const float d = std::hypot(point->m_position.x - centre.x, point->m_position.z - centre.z);
            EXPECT_GT(d, radius - 0.1f) << "a rope point inside the roller";
            if (point->m_slot == &Slot(4))
            {
                EXPECT_NEAR(d, radius, 0.1f);
                ++wrapping;
            }
        }
        return wrapping;
    }
    // The roller rests at its tray place, out of every slot.
    void ExpectInTray(int32_t k)
    {
        const Vec3f tray = rollers::TrayPlace(k);
        EXPECT_FALSE(Roller(k).m_inSlot) << k;
        EXPECT_FALSE(Roller(k).IsFlying()) << k;
        EXPECT_NEAR(Roller(k).BodyPosition().x, tray.x, 1e-3f) << k;
        EXPECT_NEAR(Roller(k).BodyPosition().z, tray.z, 1e-3f) << k;
    }
};

TEST_F(RollersSceneTest, CarriedRollersAndTheRopePulledAroundThemWinOnceAndCloseTheDoor)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    for (int32_t k = 0; k < CLevel_e8B41_mg::kRollers; ++k)
    {
        ASSERT_NE(Roller(k).m_body, nullptr) << k;
        ASSERT_NE(Roller(k).m_startZone, nullptr) << k;
        ExpectInTray(k);
    }
    ASSERT_NE(Board()->GetHook(), nullptr);
    ASSERT_NE(Board()->GetHookBase(), nullptr);
    ASSERT_EQ(Board()->GetRope().GetPoints().size(), 2u);

    // The wing's scripted solve: the rollers carried into their slots, then the rope pulled round them to the ring.
    const auto onStep = [&](size_t step)
    {
        if (step == 0)
        {
            for (int32_t s = 0; s < CLevel_e8B41_mg::kRollers; ++s)
            {
                EXPECT_EQ(Slot(s).m_roller, &Roller(s)) << s;
                EXPECT_NEAR(Roller(s).BodyPosition().x, Slot(s).m_position.x, 1e-3f) << s;
            }
            EXPECT_EQ(SoundCount(L"b41mg_berem"), 8);
            EXPECT_EQ(SoundCount(L"b41mg_vstavlyaem"), 8);
            EXPECT_EQ(SoundCount(L"b41mg_brosaem"), 0);
            return;
        }
        EXPECT_TRUE(Board()->IsHooked());
        EXPECT_EQ(SoundCount(L"b41mg_vstavlyaem"), 9) << "the carabiner hooked";
    };
    Solve(onStep);
    ASSERT_FALSE(HasFatalFailure());
    RunUntil(20, [&] { return Board()->IsWon(); });
    EXPECT_EQ(rollers::ListOf(*Board(), Board()->GetLastList()), rollers::kSolvedList);
    EXPECT_TRUE(Board()->IsWon());
    EXPECT_FALSE(Board()->IsActive());
    EXPECT_EQ(WinsRun(), 1);
    Frames(5);
    EXPECT_EQ(rollers::ListOf(*Board(), Board()->GetLastList()), rollers::kSolvedList) << "the hooked rope holds";
    EXPECT_EQ(WinsRun(), 1) << "once a start, though the solved rope is seen every frame";
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(Done());
    EXPECT_TRUE(DoorMarked());
    EXPECT_EQ(WinsRun(), 1);
    ExpectNoErrors();
}

TEST_F(RollersSceneTest, TheSkipSettlesTheRopeInOneStepAndWinsAndAReloadLandsAFlyingRollerAtTheTraySilently)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    // Roller 03 in slot 2, then roller 04 dropped onto it: the displaced roller flies home, and a reload at once
    // lands it there without its sound; every slot is empty.
    rollers::Carry(*this, 2, Slot(2).m_position);
    rollers::Land(*this);
    ASSERT_EQ(Slot(2).m_roller, &Roller(2));
    Press(rollers::At(*this, rollers::TrayPlace(3)));
    MoveTo(rollers::At(*this, Vec3f(-300.0f, 0.0f, 0.0f)));
    MoveTo(rollers::At(*this, Slot(2).m_position));
    Release();
    ASSERT_TRUE(Roller(2).IsFlying());
    ASSERT_EQ(Slot(2).m_roller, &Roller(3));
    RunAction(SceneFile(), L"a_reload_minigame");
    EXPECT_EQ(SoundCount(L"b41mg_reset"), 1);
    ExpectInTray(2);
    ExpectInTray(3);
    EXPECT_EQ(Slot(2).m_roller, nullptr);
    Frames(10);
    EXPECT_EQ(SoundCount(L"b41mg_brosaem"), 0);

    WaitForSkip();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(WinsRun(), 0);
    PanelButton(L"skip");
    EXPECT_EQ(SoundCount(L"b41mg_skip"), 1);
    EXPECT_TRUE(Board()->IsWon());
    EXPECT_TRUE(Board()->IsHooked());
    EXPECT_EQ(WinsRun(), 1);
    for (int32_t s = 0; s < CLevel_e8B41_mg::kRollers; ++s)
    {
        EXPECT_EQ(Slot(s).m_roller, &Roller(s)) << s;
        EXPECT_FALSE(Roller(s).IsFlying()) << s;
    }
    EXPECT_EQ(rollers::ListOf(*Board(), Board()->GetLastList()), rollers::kSolvedList);
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_EQ(WinsRun(), 1);
    ExpectNoErrors();
}

TEST_F(RollersSceneTest, DropsTapsAndDragsTheRingsReachSwappedBigRollersAndThePause)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    const Vec3f s3 = CLevel_e8B41_mg::kSlotPositions[3];
    const Vec3f s4 = CLevel_e8B41_mg::kSlotPositions[4];
    // No two slots lie within 180 of each other, so a point between two is near neither. 85 from a slot lands in
    // it, 95 goes back to the tray, as does the middle between slots 3 and 4 (about 91.5 from each).
    struct SDrop
    {
        Vec3f to;
        int32_t slot;
    };
    const SDrop drops[] = {{Vec3f(s3.x - 85.0f, 0.0f, s3.z), 3},
                           {Vec3f(s3.x - 95.0f, 0.0f, s3.z), -1},
                           {Vec3f((s3.x + s4.x) / 2.0f, 0.0f, (s3.z + s4.z) / 2.0f), -1}};
    for (const SDrop& drop : drops)
    {
        rollers::Carry(*this, 2, drop.to);
        rollers::Land(*this);
        if (drop.slot < 0)
        {
            ExpectInTray(2);
            EXPECT_EQ(Slot(3).m_roller, nullptr);
            continue;
        }
        EXPECT_EQ(Slot(drop.slot).m_roller, &Roller(2));
        // Taken back out of the slot, by its body.
        Drag(rollers::At(*this, Slot(drop.slot).m_position), rollers::At(*this, Vec3f(0.0f, 0.0f, -330.0f)));
        rollers::Land(*this);
        ExpectInTray(2);
    }
    EXPECT_EQ(SoundCount(L"b41mg_brosaem"), 3);

    // Onto a taken slot: the roller there flies home, and the rope forgets the slot it wrapped.
    rollers::Carry(*this, 2, s4);
    rollers::Land(*this);
    Press(rollers::At(*this, Vec3f(540.0f, 0.0f, 42.0f)));
    for (const Vec3f& at : {Vec3f(400.0f, 0.0f, 20.0f), Vec3f(300.0f, 0.0f, 60.0f), Vec3f(290.0f, 0.0f, 180.0f),
                            Vec3f(340.0f, 0.0f, 230.0f)})
    {
        MoveTo(rollers::At(*this, at));
    }
    bool wrapped = false;
    for (const CRope::PointPtr& point : Board()->GetRope().GetPoints())
    {
        wrapped = wrapped || point->m_slot == &Slot(4);
    }
    EXPECT_TRUE(wrapped) << "the rope runs around slot 4";
    Release();
    rollers::Carry(*this, 3, s4);
    rollers::Land(*this);
    EXPECT_EQ(Slot(4).m_roller, &Roller(3));
    ExpectInTray(2);
    for (const CRope::PointPtr& point : Board()->GetRope().GetPoints())
    {
        EXPECT_NE(point->m_slot, &Slot(4));
    }
    Frames(40);
    EXPECT_EQ(Board()->GetRope().GetPoints().size(), 2u) << "let go, the rope reels in";

    // A press moved 4 units is a tap, 8 units a drag. Mouse: the tap takes the roller out, the next click drops it;
    // touch: the tap lights its glow, the next tap drops it.
    const Vec3f tray = rollers::TrayPlace(4);
    Press(rollers::At(*this, tray));
    MoveTo(rollers::At(*this, Vec3f(tray.x + 4.0f, 0.0f, tray.z)));
    EXPECT_TRUE(Board()->IsLifted());
    Release();
    EXPECT_FALSE(Board()->IsLifted());
    EXPECT_FALSE(Board()->IsMoved());
    EXPECT_TRUE(Roller(4).m_inSlot) << "a mouse tap takes it out";
    EXPECT_EQ(Board()->GetDraggedRoller(), &Roller(4));
    Frames(kClickGap);
    Click(rollers::At(*this, Slot(5).m_position));
    rollers::Land(*this);
    EXPECT_EQ(Slot(5).m_roller, &Roller(4));
    Press(rollers::At(*this, rollers::TrayPlace(5)));
    MoveTo(rollers::At(*this, Vec3f(rollers::TrayPlace(5).x + 8.0f, 0.0f, rollers::TrayPlace(5).z)));
    EXPECT_FALSE(Board()->IsLifted());
    EXPECT_TRUE(Board()->IsMoved());
    Release();
    Frames(kClickGap);
    rollers::Land(*this);
    ExpectInTray(5);
    SetTouch(true);
    Frames(2);
    Click(rollers::At(*this, rollers::TrayPlace(6)));
    EXPECT_EQ(Board()->GetDraggedRoller(), &Roller(6));
    EXPECT_FALSE(Roller(6).m_inSlot);
    EXPECT_TRUE(Roller(6).m_glowOn) << "a touch tap lights the roller";
    Click(rollers::At(*this, Slot(6).m_position));
    EXPECT_FALSE(Roller(6).m_glowOn);
    EXPECT_EQ(Board()->GetDraggedRoller(), nullptr);
    rollers::Land(*this);
    EXPECT_EQ(Slot(6).m_roller, &Roller(6));
    SetTouch(false);
    Frames(4);

    // The ring takes the carabiner let go 149 from it, not 151 (the pointer's whole pixels).
    for (const float reach : {151.0f, 149.0f})
    {
        Press(rollers::At(*this, Vec3f(540.0f, 0.0f, 42.0f)));
        for (float x = 500.0f; x > CLevel_e8B41_mg::kAnchor.x + reach; x -= 40.0f)
        {
            MoveTo(rollers::At(*this, Vec3f(x, 0.0f, -280.0f)));
        }
        MoveTo(rollers::At(*this, Vec3f(CLevel_e8B41_mg::kAnchor.x + reach, 0.0f, -280.0f)));
        MoveTo(rollers::At(*this, Vec3f(CLevel_e8B41_mg::kAnchor.x + reach, 0.0f, 42.0f)));
        Release();
        EXPECT_EQ(Board()->IsHooked(), reach < 150.0f) << reach;
        Frames(reach < 150.0f ? 2 : 60);
    }
    EXPECT_FALSE(Board()->IsWon());
    // Unhooked by taking the rope again at its end, which is let go far from the ring.
    const Vec3f end = Board()->GetRope().GetPoints().back()->m_position;
    Press(rollers::At(*this, end));
    EXPECT_FALSE(Board()->IsHooked());
    MoveTo(rollers::At(*this, Vec3f(0.0f, 0.0f, -300.0f)));
    Release();
    Frames(80);
    EXPECT_EQ(Board()->GetRope().GetPoints().size(), 2u);
    EXPECT_EQ(WinsRun(), 0);

    // The pause: a roller in hand flies home, and the rope in hand runs back; input waits for the resume.
    Press(rollers::At(*this, rollers::TrayPlace(7)));
    MoveTo(rollers::At(*this, Vec3f(0.0f, 0.0f, 0.0f)));
    ASSERT_EQ(Board()->GetDraggedRoller(), &Roller(7));
    RunAction(SceneFile(), L"e8b41_mg_pause_ON");
    EXPECT_TRUE(Board()->IsPaused());
    EXPECT_EQ(Board()->GetDraggedRoller(), nullptr);
    EXPECT_FALSE(Board()->IsMoved());
    Release();
    rollers::Land(*this);
    ExpectInTray(7);
    RunAction(SceneFile(), L"e8b41_mg_pause_OFF");
    Press(rollers::At(*this, Vec3f(540.0f, 0.0f, 42.0f)));
    MoveTo(rollers::At(*this, Vec3f(300.0f, 0.0f, -300.0f)));
    ASSERT_TRUE(Board()->GetGrabbedPoint());
    RunAction(SceneFile(), L"e8b41_mg_pause_ON");
    EXPECT_FALSE(Board()->GetGrabbedPoint());
    Release();
    Frames(60);
    EXPECT_EQ(Board()->GetRope().GetPoints().size(), 2u) << "the rope let go by the pause reeled in";
    Click(rollers::At(*this, rollers::TrayPlace(7)));
    EXPECT_EQ(Board()->GetDraggedRoller(), nullptr) << "paused: no take";
    RunAction(SceneFile(), L"e8b41_mg_pause_OFF");
    Frames(kClickGap);

    // A reload with the rope in hand resets the rope and empties the hand: let go at the ring, nothing hooks and the
    // guide stays where it is.
    Press(rollers::At(*this, Vec3f(540.0f, 0.0f, 42.0f)));
    for (const Vec3f& at : {Vec3f(200.0f, 0.0f, -290.0f), Vec3f(-400.0f, 0.0f, -290.0f), Vec3f(-550.0f, 0.0f, 42.0f)})
    {
        MoveTo(rollers::At(*this, at));
    }
    ASSERT_TRUE(Board()->GetGrabbedPoint());
    RunAction(SceneFile(), L"a_reload_minigame");
    EXPECT_FALSE(Board()->GetGrabbedPoint());
    Release();
    Frames(2);
    EXPECT_FALSE(Board()->IsHooked());
    ASSERT_EQ(Board()->GetRope().GetPoints().size(), 2u);
    EXPECT_EQ(Board()->GetRope().GetPoints()[1]->m_position.x, CRope::kGuide.x);

    // A big roller dropped onto the slot a small one holds while the hooked rope runs over it: the small one flies
    // home, and the rope leaves the small roller's round for the big one's, no point of it left inside.
    rollers::Land(*this);
    rollers::Carry(*this, 2, s4);
    rollers::Land(*this);
    rollers::PullRope(*this, OverSlotFour());
    ASSERT_TRUE(Board()->IsHooked());
    Frames(5);
    ASSERT_GE(OnSlotFour(SRopeRoller::kSmallRadius), 2u) << "the rope runs over the small roller";
    rollers::Carry(*this, 0, s4);
    rollers::Land(*this);
    EXPECT_EQ(Slot(4).m_roller, &Roller(0));
    ExpectInTray(2);
    EXPECT_GE(OnSlotFour(SRopeRoller::kBigRadius), 1u) << "the rope runs over the big roller";

    // The winning path with the big rollers swapped: hooked, but not solved.
    RunAction(SceneFile(), L"a_reload_minigame");
    rollers::Carry(*this, 0, Slot(1).m_position);
    rollers::Carry(*this, 1, Slot(0).m_position);
    for (int32_t k = 2; k < CLevel_e8B41_mg::kRollers; ++k)
    {
        rollers::Carry(*this, k, Slot(k).m_position);
    }
    rollers::Land(*this);
    for (int32_t s = 0; s < CLevel_e8B41_mg::kRollers; ++s)
    {
        ASSERT_NE(Slot(s).m_roller, nullptr) << s;
    }
    rollers::PullRope(*this, rollers::PullPath(20.0f));
    EXPECT_TRUE(Board()->IsHooked());
    Frames(5);
    EXPECT_EQ(rollers::ListOf(*Board(), Board()->GetLastList()), rollers::kSolvedList);
    EXPECT_FALSE(Board()->IsWon());
    EXPECT_EQ(WinsRun(), 0);
    ExpectNoErrors();
}

} // namespace

// The board's pieces, the rope that runs out to its reel past the right edge among them, are drawn inside a clip to
// the board's picture, which ends before the rollers' drawing ends; nothing of it is clipped when the frame is done.
TEST_F(RollersSceneTest, ThePiecesAndTheRopeAreDrawnClippedToTheBoard)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    int clips = 0, drawsInside = 0;
    bool clipped = false;
    for (const std::string& call : CallsOfOneFrame())
    {
        if (call.rfind("RSSetScissorRect", 0) == 0)
        {
            clipped = call != "RSSetScissorRect none";
            clips += clipped ? 1 : 0;
        }
        else if (clipped && call.rfind("Draw", 0) == 0)
        {
            ++drawsInside;
        }
    }
    EXPECT_EQ(clips, 1) << "one clip a frame, round the board's pieces";
    EXPECT_GE(drawsInside, 8) << "the eight rollers in the tray, the hook and the rope";
    EXPECT_FALSE(clipped) << "the clip is lifted after the pieces";
    ExpectNoErrors();
}
