// Back 30 drawn on Mesa inside the whole program: the hub with the blue and the green display counting, drawn over
// region 7 opened on top of it, and region 8 (reached by solving region 7 first) at its start and solved, each written as a PNG and probed (the displays'
// crystals in their colours at the screen's edges over the region's frame; a dark chip and a lit one, then every
// fire lit).

#include <gtest/gtest.h>

#include <string>

#include "interface/AchievementMove.h"
#include "interface/BookKSMove.h"
#include "interface/CollectionMove.h"
#include "interface/GhostObjectMove.h"
#include "interface/TaskMove.h"
#include "saves/InfoPlayer.h"
#include "scenes/Level_e8B30.h"
#include "scenes/Level_e8B30_reg_8.h"
#include "shell/Game.h"
#include "shell/GamePanel.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"
#include "support/wing/Back30Chain.h"

namespace
{

using qortest::Probe;

class SandClockHubGlTest : public qortest::DemoClassTest<CLevel_e8B30, qortest::DemoSceneGlTest>
{
};

// Region 8 of the hub, the linked lights.
class SandClockRegionEightGlTest : public qortest::DemoClassTest<CLevel_e8B30_reg_8, qortest::DemoSceneGlTest>
{
protected:
    Point TrianglePoint(int32_t triangle)
    {
        return RecordPoint(SceneFile(), CScenePuzzleLevel::FormatName(L"t_kletka_%.2d", triangle));
    }
    // The hub entered and region 7 solved, which opens region 8 in the chain; region 8 opened from its zone.
    void OpenByTheChain()
    {
        // The tutor option off: the first collection item of all would open the tutorial's pop-up over the board.
        back30::EnterHub(*this);
        ASSERT_FALSE(HasFatalFailure());
        back30::SolveRegion7(*this);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(OpenRegion(Row().location, back30::kZone8), SceneFile());
        ASSERT_NE(Level(), nullptr);
        Frames(10);
    }
};

} // namespace

TEST_F(SandClockHubGlTest, TwoCountingDisplaysAreDrawnOverAnOpenRegion)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    for (const wchar_t* colour : {L"blue", L"green"})
    {
        RunAction(SceneFile(), CScenePuzzleLevel::FormatName(L"a_active_alpha_chasi_%ls_e8b30", colour));
        RunAction(SceneFile(), CScenePuzzleLevel::FormatName(L"a_active_count_chasi_%ls_e8b30", colour));
    }
    Advance(1.0f);
    const qortest::SAppFrame hub = Picture("b30-hub-two-displays.png");
    ASSERT_EQ(OpenRegion(SceneFile(), back30::kZone7), back30::kRegion7);
    Advance(10.0f, 0.5f);
    const qortest::SAppFrame over = Picture("b30-displays-over-region.png");
    // The crystals sit in the caps on the flasks' tops; an arm of each star is in its colour, over whatever lies
    // beneath.
    for (const qortest::SAppFrame* frame : {&hub, &over})
    {
        const qortest::SPixel blue = frame->AtPlane(-610.0f + 8.0f, 283.0f);
        EXPECT_GT(blue.b, blue.r + 60) << "the blue crystal at the left edge";
        const qortest::SPixel green = frame->AtPlane(610.0f + 8.0f, 283.0f);
        EXPECT_GT(green.g, green.r + 60) << "the green crystal at the right edge";
        EXPECT_GT(green.g, green.b + 60) << "the green crystal at the right edge";
    }
    // The yellow display is hidden: the region's frame and dim show there.
    const qortest::SPixel yellow = over.AtPlane(-610.0f + 8.0f, 23.0f);
    EXPECT_FALSE(yellow.r > 180 && yellow.g > 150 && yellow.b < 100) << "no yellow crystal";
    ExpectNoErrors();
}

TEST_F(SandClockRegionEightGlTest, RegionEightAtItsStartAndSolved)
{
    OpenByTheChain();
    ASSERT_FALSE(HasFatalFailure());
    const qortest::SAppFrame start = Picture("b30-reg8-start.png");
    // Region 7's collection notice still stands as the chain opens region 8; it stands beside the region's frame, not
    // over its first chips.
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    auto* notice = dynamic_cast<qorgame::CCollectionMove*>(panel->m_pCollectionMove.get());
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->GetVisible()) << "no collection notice as region 8 opens";
    EXPECT_GE(notice->GetNotice().m_fPhase, 1.0f) << "the notice is not standing yet";
    ASSERT_NE(notice->GetNotice().m_pWindow, nullptr);
    CBaseLevel* region = Scene(SceneFile());
    ASSERT_TRUE(region != nullptr && region->m_pRegionWindow != nullptr);
    qorgame::CGUIBaseObject* frame = region->m_pRegionWindow->GetChild(L"S_Frame");
    ASSERT_NE(frame, nullptr);
    const qormath::Rect2<float> plate = notice->GetNotice().m_pWindow->GetRectRender(qorgame::kCoordUnits3D, 0);
    const qormath::Rect2<float> framed = frame->GetRectRender(qorgame::kCoordUnits3D, 0);
    EXPECT_LT(plate.right, framed.left) << "the notice's plate reaches into the region's frame";
    // So do the other notices the demo raises, raised over the open region: the morphing object's at the left, the
    // book page's and the achievement's at the right, and the goal's at the bottom left, above the diary button.
    auto* ghost = dynamic_cast<qorgame::CGhostObjectMove*>(panel->m_pGhostObjectMove.get());
    auto* book = dynamic_cast<qorgame::CBookKSMove*>(panel->m_pBookKSMove.get());
    auto* goal = dynamic_cast<qorgame::CTaskMove*>(panel->m_pTaskMove.get());
    ASSERT_TRUE(ghost != nullptr && book != nullptr && goal != nullptr);
    ghost->Show();
    book->Show(nullptr);
    g_pGame->AddAchievement(18);
    ASSERT_TRUE(goal->ShowGoal(L"g005", true));
    Advance(1.5f, 0.1f);
    auto achievement = CGame::GetWindow<qorgame::CAchievementMove>(L"AchievementMoveWindow");
    ASSERT_NE(achievement, nullptr);
    Picture("b30-reg8-side-notices.png");
    const std::pair<const char*, qorgame::CSlideNotice*> notices[] = {
        {"morphing object", &ghost->GetNotice()},
        {"book page", &book->GetNotice()},
        {"achievement", &achievement->GetNotice()},
    };
    for (const auto& [name, slide] : notices)
    {
        ASSERT_NE(slide->m_pWindow, nullptr) << name;
        EXPECT_GE(slide->m_fPhase, 1.0f) << name << ": not standing";
        const qormath::Rect2<float> r = slide->m_pWindow->GetRectRender(qorgame::kCoordUnits3D, 0);
        EXPECT_TRUE(r.right < framed.left || r.left > framed.right) << name << ": its plate reaches into the frame";
    }
    // The goal notice runs a countdown of its own (6 s at 1.5 times the game's pace, the first second sliding in).
    EXPECT_GT(goal->GetTimeLeft(), 0.0f) << "the goal notice is gone";
    EXPECT_LT(goal->GetTimeLeft(), 6.0f - 1.0f) << "the goal notice is not standing yet";
    const qormath::Rect2<float> goalPlate = goal->GetNotice().m_pWindow->GetRectRender(qorgame::kCoordUnits3D, 0);
    EXPECT_LT(goalPlate.right, framed.left) << "the goal notice's plate reaches into the frame";
    qorgame::CGUIBaseObject* diaryButton = panel->GetChild(L"BDnevnik");
    ASSERT_NE(diaryButton, nullptr);
    const qormath::Rect2<float> diary = diaryButton->GetRectTrigger(qorgame::kCoordUnits3D, 1);
    EXPECT_GT(goalPlate.bottom, diary.top) << "the goal notice covers the diary button";
    // Triangle 3 carries chip 2 (lit), triangle 2 chip 1 (dark): the fire's bright middle only on the lit one.
    const qortest::SPixel lit = Probe(start, TrianglePoint(3));
    const qortest::SPixel dark = Probe(start, TrianglePoint(2));
    EXPECT_GT(lit.r, 200);
    EXPECT_GT(lit.g, 180);
    EXPECT_LT(dark.r, 140);
    EXPECT_LT(dark.g, 120);

    // The wing's scripted solve; the lit board pictured at its last click, before the region closes.
    Solve(
        [&](size_t i)
        {
            if (i + 1 < back30::kLightsSolution.size())
            {
                return;
            }
            MoveTo({1358, 8});
            Frames(2);
            const qortest::SAppFrame solved = Picture("b30-reg8-solved.png");
            for (int32_t triangle : {1, 2, 4, 10, 39})
            {
                const qortest::SPixel fire = Probe(solved, TrianglePoint(triangle));
                EXPECT_GT(fire.r, 200) << triangle;
                EXPECT_GT(fire.g, 180) << triangle;
            }
        });
    ASSERT_FALSE(HasFatalFailure());
    ExpectNoErrors();
}
