// Region 6 of back 30 (sliding chips) played headless (DemoSceneFixture.h, Back30Chain.h): the whole chain from the
// wing's door (region 7 by drags and select-clicks, region 8 by clicks, region 6 by the 22 pulls), each win told
// once and followed up at the hub by the next region's opening, the values kept over a save; the pull's rules in
// the scene (the first slide, a three-cell slide, a short pull, a release without a pull, a blocked pull), the lock,
// the reload, and the skip, whose report waits for the chips' hop. Nothing may log an error.

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "scenes/Level_e8B30.h"
#include "scenes/Level_e8B30_reg_6.h"
#include "shell/GamePanel.h"
#include "support/DemoClassTest.h"
#include "support/WidgetScreenPoint.h"
#include "support/wing/Back30Chain.h"

namespace
{

const wchar_t* const kSlideLock = L"activate_mg_e8b30r6";

class SlidingChipsSceneTest : public qortest::DemoClassTest<CLevel_e8B30_reg_6>
{
protected:
    CLevel_e8B30_reg_6* Board() { return Level(); }
    // The hub entered and region 6 opened from its zone, the chain's opening made at once (the chain's own run is
    // the first test).
    void OpenBoard()
    {
        back30::EnterHub(*this);
        ASSERT_FALSE(HasFatalFailure());
        SetValue(L"find", L"first_open_e8b30_reg_6", 3);
        ASSERT_TRUE(RunAction(back30::kHub, L"a_open_region_e1b30_reg_6"));
        ASSERT_EQ(OpenRegion(back30::kHub, back30::kZone6), SceneFile());
        ASSERT_NE(Board(), nullptr);
    }
    void Pull(int32_t cell, int32_t direction) { back30::PullChip(*this, cell, direction); }
    int32_t Wins() { return ActionCount(SceneFile(), CLevel_e8B30_reg_6::kWinAction); }
    // The chips stand on the cells of the layout, in the board and on the screen.
    void ExpectLayout(const std::array<int32_t, SIceSlideBoard::kCells>& layout)
    {
        CLevel_e8B30_reg_6* board = Board();
        EXPECT_EQ(board->Board().cells, layout);
        for (int32_t c = 0; c < SIceSlideBoard::kCells; ++c)
        {
            const int32_t chip = layout[static_cast<size_t>(c)];
            if (chip == SIceSlideBoard::kFree)
            {
                continue;
            }
            const qorgame::Vec3f at = board->CellTriangle(c)->GetPosition3D();
            EXPECT_FLOAT_EQ(board->ChipPosition(chip).x, at.x) << "chip " << chip;
            EXPECT_FLOAT_EQ(board->ChipPosition(chip).z, at.z) << "chip " << chip;
        }
    }
};

TEST_F(SlidingChipsSceneTest, TheChainSevenEightSixIsPlayedThroughAndEachWinIsToldOnce)
{
    back30::EnterHub(*this);
    ASSERT_FALSE(HasFatalFailure());
    // Only region 7 is open: a click on region 6's or region 8's pedestal opens nothing.
    for (const wchar_t* zone : {back30::kZone6, back30::kZone8})
    {
        Click(RecordPoint(back30::kHub, zone));
        Frames(10);
        EXPECT_EQ(Top(), back30::kHub);
    }

    back30::SolveRegion7(*this);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ActionCount(back30::kRegion7, CLevel_e8B30_reg_7::kWinAction), 1);
    EXPECT_EQ(ActionCount(back30::kHub, L"a_open_region_e1b30_reg_8"), 1);
    EXPECT_EQ(Value(L"find", kSlideLock), 0) << "region 6 waits for region 8";

    back30::SolveRegion8(*this);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ActionCount(back30::kRegion8, CLevel_e8B30_reg_8::kWinAction), 1);
    EXPECT_EQ(ActionCount(back30::kHub, L"a_open_region_e1b30_reg_6"), 1);
    EXPECT_EQ(Value(L"find", kSlideLock), 1);

    ASSERT_EQ(OpenRegion(back30::kHub, back30::kZone6), SceneFile());
    CLevel_e8B30_reg_6* board = Board();
    ASSERT_NE(board, nullptr);
    for (const auto& chip : board->Chips())
    {
        EXPECT_NE(chip.chip, nullptr) << "the scene's chip";
        EXPECT_NE(chip.highlight, nullptr) << "the class's highlight";
    }
    for (int32_t c = 0; c < SIceSlideBoard::kCells; ++c)
    {
        EXPECT_NE(board->CellTriangle(c), nullptr) << c;
    }
    ExpectLayout(SIceSlideBoard::kStart);
    // The hover raises the chip's highlight.
    MoveTo(back30::SlideCell(*this, 3));
    Frames(3);
    EXPECT_EQ(board->HoverChip(), 5);
    EXPECT_GT(board->Chips()[5].highlightAlpha, 0.0f);

    // The wing's scripted solve, which ends back at the hub.
    EXPECT_EQ(Wins(), 0) << "before slide 0";
    Solve(
        [&](size_t made)
        {
            if (made + 1 < std::size(kIceSlideSolution))
            {
                EXPECT_EQ(Wins(), 0) << "before slide " << made + 1;
                return;
            }
            EXPECT_EQ(Wins(), 1);
            EXPECT_TRUE(ActionRan(SceneFile(), CLevel_e8B30_reg_6::kFinalAction));
            EXPECT_EQ(SoundCount(L"b30_reg6_nachalo_dvizheniya"), 22);
            EXPECT_EQ(SoundCount(L"b30_reg6_konetc_dvizheniya"), 22);
            EXPECT_EQ(Value(L"find", kSlideLock), 3) << "the win's report locks the board";
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Top(), back30::kHub);
    EXPECT_TRUE(Done());
    EXPECT_EQ(Wins(), 1);
    // Followed up at the hub (the after value handled); the blue clock counts.
    EXPECT_EQ(DoneValue(), 3);
    CLevel_e8B30* hub = dynamic_cast<CLevel_e8B30*>(Scene(back30::kHub));
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->Clocks()[0].state, 0);
    EXPECT_EQ(
        qorgame::GetCurrentPlayer().CollectionItems,
        (std::vector<std::wstring>{L"e8b30_reg7_kollekciya", L"e8b30_reg8_kollekciya", L"e8b30_reg6_kollekciya"}));

    SaveAndResume();
    for (int32_t region : {7, 8, 6})
    {
        EXPECT_EQ(Value(L"find", CScenePuzzleLevel::FormatName(L"after_complite_minigame_e8b30_reg_%i", region)), 3)
            << region;
        EXPECT_EQ(Value(L"collection", CScenePuzzleLevel::FormatName(L"e8b30_reg%i_kollekciya", region)), 3) << region;
    }
    EXPECT_EQ(Value(L"find", L"first_open_e8b30_reg_8"), 3);
    EXPECT_EQ(Value(L"find", L"first_open_e8b30_reg_6"), 3);
    ExpectNoErrors();
}

TEST_F(SlidingChipsSceneTest, PullsSlideLikeOnIceAndShortOrBlockedPullsDoNothing)
{
    OpenBoard();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B30_reg_6* board = Board();

    // Chip 5 (cell 3) pulled down: one step onto cell 4, since chip 6 holds cell 5; the end sound after 1/7 s.
    const back30::Point from = back30::SlideCell(*this, 3);
    Press(from);
    MoveTo(back30::PullPoint(from, 3, 40));
    EXPECT_TRUE(board->IsMoving()) << "a pull past 20 units slides before the release";
    EXPECT_EQ(board->MoveDirection(), 3);
    int32_t frames = 0;
    while (board->IsMoving() && frames < 20)
    {
        EXPECT_EQ(SoundCount(L"b30_reg6_konetc_dvizheniya"), 0);
        Frame(kFrameSeconds);
        ++frames;
    }
    EXPECT_EQ(frames, 3) << "1/7 s in frames of 0.05 s";
    EXPECT_EQ(SoundCount(L"b30_reg6_konetc_dvizheniya"), 1);
    Release();
    Frames(kClickGap);
    EXPECT_EQ(board->Board().CellOfChip(5), 4);

    // Pulled right from cell 4 it slides over cells 7 and 8 and stops on cell 11, which has no right link.
    Pull(4, 2);
    EXPECT_EQ(board->Board().CellOfChip(5), 11);
    EXPECT_EQ(SoundCount(L"b30_reg6_konetc_dvizheniya"), 2) << "one end sound per slide";
    std::array<int32_t, SIceSlideBoard::kCells> layout = SIceSlideBoard::kStart;
    layout[3] = SIceSlideBoard::kFree;
    layout[11] = 5;
    ExpectLayout(layout);

    // A pull under 20 units does nothing while the button is held; its release slides the chip (chip 6 on cell 5,
    // up over the free cell 4 onto cell 3, below chip 0 on cell 2).
    const back30::Point six = back30::SlideCell(*this, 5);
    Press(six);
    MoveTo(back30::PullPoint(six, 1, 6));
    Frames(3);
    EXPECT_TRUE(board->IsDragging());
    EXPECT_FALSE(board->IsMoving());
    EXPECT_EQ(board->Board().CellOfChip(6), 5);
    Release();
    RunUntil(40, [&] { return !board->IsMoving(); });
    Frames(kClickGap);
    EXPECT_EQ(board->Board().CellOfChip(6), 3) << "up from cell 5 over cell 4 to cell 3, below chip 0's cell 2";

    // A release without any pull is a pull to the left; a chip with no left link stays, and nothing plays.
    const int32_t ends = SoundCount(L"b30_reg6_konetc_dvizheniya");
    const auto before = board->Board().cells;
    Press(back30::SlideCell(*this, 1)); // chip 1: no link to the left
    Release();
    EXPECT_EQ(board->MoveDirection(), 0);
    EXPECT_FALSE(board->IsMoving());
    EXPECT_FALSE(board->IsDragging());
    Frames(kClickGap);
    // A blocked pull: chip 4 on cell 9 pulled up (no link).
    Pull(9, 1);
    EXPECT_EQ(board->Board().cells, before);
    EXPECT_EQ(SoundCount(L"b30_reg6_konetc_dvizheniya"), ends) << "a blocked pull plays nothing";
    EXPECT_EQ(Wins(), 0);
    ExpectNoErrors();
}

TEST_F(SlidingChipsSceneTest, TheLockFreezesInputAndTheReloadPutsTheStartBack)
{
    OpenBoard();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B30_reg_6* board = Board();
    Pull(3, 3);
    ASSERT_EQ(board->Board().CellOfChip(5), 4);

    // While the value is not 1 nothing reacts, not even the highlights.
    SetValue(L"find", kSlideLock, 3);
    MoveTo(back30::SlideCell(*this, 4));
    Frames(3);
    EXPECT_EQ(board->HoverChip(), -1);
    EXPECT_FLOAT_EQ(board->Chips()[5].highlightAlpha, 0.0f);
    Pull(4, 2);
    EXPECT_EQ(board->Board().CellOfChip(5), 4);
    EXPECT_FALSE(board->IsDragging());
    SetValue(L"find", kSlideLock, 1);

    // The panel's reload: its sound and the start layout.
    PanelButton(L"reload");
    EXPECT_TRUE(SoundPlayed(L"b30_reg6_reset"));
    ExpectLayout(SIceSlideBoard::kStart);
    // A reload in the middle of a slide ends it there.
    Pull(3, 3);
    const back30::Point from = back30::SlideCell(*this, 4);
    Press(from);
    MoveTo(back30::PullPoint(from, 2, 40));
    ASSERT_TRUE(board->IsMoving());
    ASSERT_TRUE(RunAction(SceneFile(), L"a_reload_minigame"));
    EXPECT_FALSE(board->IsMoving());
    ExpectLayout(SIceSlideBoard::kStart);
    Release();
    Frames(10);
    ExpectLayout(SIceSlideBoard::kStart);
    EXPECT_EQ(SoundCount(L"b30_reg6_reset"), 2);
    EXPECT_EQ(Wins(), 0);
    ExpectNoErrors();
}

TEST_F(SlidingChipsSceneTest, TheSkipHopsTheChipsHomeThenReportsWithoutAWin)
{
    OpenBoard();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B30_reg_6* board = Board();
    Pull(3, 3);
    WaitForSkip();
    ASSERT_EQ(Top(), SceneFile());
    // The panel's skip clicked frame by frame: the chips hop 0.25 s while the value stays 1 (the class steps only
    // then), and the report locks the board once the hop has ended.
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    const Point skip = qortest::WidgetScreenPoint(qortest::FindWidget(panel, L"BSkip"));
    Press(skip);
    Release();
    ASSERT_TRUE(board->IsSkipped());
    EXPECT_TRUE(SoundPlayed(L"b30_reg6_skip"));
    EXPECT_TRUE(board->IsWinLatched()) << "no later slide may win";
    const qorgame::Vec3f goal = board->Chips()[5].solutionPos;
    int32_t frames = 0;
    bool raised = false;
    while (board->ChipPosition(5).x != goal.x && frames < 20)
    {
        EXPECT_EQ(Value(L"find", kSlideLock), 1) << "locked before the hop ended";
        // The hop's arc lifts the chip over the straight line to its goal.
        const qorgame::Vec3f at = board->ChipPosition(5);
        const qorgame::Vec3f from = board->Chips()[5].moveFrom;
        const float t = (at.x - from.x) / (goal.x - from.x);
        raised = raised || at.z > from.z + (goal.z - from.z) * t + 1.0f;
        Frame(kFrameSeconds);
        ++frames;
    }
    EXPECT_TRUE(raised);
    EXPECT_LE(frames, 5) << "the hop lasts 0.25 s";
    RunUntil(10, [&] { return Value(L"find", kSlideLock) == 3; });
    EXPECT_EQ(Value(L"find", kSlideLock), 3);
    EXPECT_EQ(DoneValue(), 1);
    for (int32_t k = 0; k < SIceSlideBoard::kChips; ++k)
    {
        EXPECT_FLOAT_EQ(board->ChipPosition(k).x, board->Chips()[static_cast<size_t>(k)].solutionPos.x) << k;
        EXPECT_FLOAT_EQ(board->ChipPosition(k).z, board->Chips()[static_cast<size_t>(k)].solutionPos.z) << k;
    }
    EXPECT_EQ(Wins(), 0) << "the class runs no win on a skip";
    back30::BackAtHub(*this);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(DoneValue(), 3);
    EXPECT_EQ(qorgame::GetCurrentPlayer().CollectionItems, std::vector<std::wstring>{L"e8b30_reg6_kollekciya"});
    ExpectNoErrors();
}

} // namespace
