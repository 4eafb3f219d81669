// Region 7 of back 30 (ray chips) played headless: the wing's door in slot 37 into the hub, the yellow pedestal's
// zone into the region, and the chips moved by drags and select-clicks at their triangles (DemoSceneFixture.h). The
// start's lit crystals, the scripted solve with the win told once at the end of the sixth move, the hold, select,
// cancel and return paths (5 units exactly still a select, the drag area left, a drop between cells), the lock
// (fades go on under it), the reload and the skip; the win's report closes the region, starts the yellow clock,
// hands out the collection item and, back at the hub, opens region 8. Nothing may log an error.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/Level_e8B30_reg_7.h"
#include "support/DemoClassTest.h"
#include "support/wing/Back30Chain.h"

namespace
{

using back30::kRaySolution;
using back30::SRayChipMove;

const wchar_t* const kRayHub = back30::kHub;
const wchar_t* const kRayLock = L"activate_mg_e8b30r7";

class RayChipsSceneTest : public qortest::DemoClassTest<CLevel_e8B30_reg_7>
{
protected:
    CLevel_e8B30_reg_7* Board() { return Level(); }
    void OpenBoard()
    {
        back30::EnterHub(*this);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(OpenRegion(kRayHub, back30::kZone7), SceneFile());
        ASSERT_NE(Board(), nullptr);
    }
    Point CellPoint(int32_t cell)
    {
        return RecordPoint(SceneFile(), CScenePuzzleLevel::FormatName(L"t_kletka_%.2d", cell + 1));
    }
    std::vector<int32_t> LitCrystals()
    {
        std::vector<int32_t> lit;
        for (int32_t i = 0; i < SRayChipsBoard::kCrystals; ++i)
        {
            if (Board()->Board().lit[static_cast<size_t>(i)])
            {
                lit.push_back(i);
            }
        }
        return lit;
    }
    void SettleMove()
    {
        RunUntil(30, [&] { return !Board()->IsMoving(); });
        EXPECT_FALSE(Board()->IsMoving());
    }
    void MoveChip(const SRayChipMove& move) { back30::MoveRayChip(*this, move); }
    int32_t Wins() { return ActionCount(SceneFile(), CLevel_e8B30_reg_7::kWinAction); }
};

TEST_F(RayChipsSceneTest, DragsAndSelectClicksSolveTheBoardAndTheWinIsToldOnceAtTheSixthMove)
{
    // The wing's door into the hub and the yellow sphere's zone, as the wing's row opens the region.
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    qorgame::GetCurrentPlayer().Difficulty.Tutor = false;
    ASSERT_EQ(Top(), SceneFile());
    ASSERT_NE(Board(), nullptr);
    CLevel_e8B30_reg_7* board = Board();
    for (int32_t c = 0; c < SRayChipsBoard::kCells; ++c)
    {
        EXPECT_NE(board->CellTriangle(c), nullptr) << c;
    }
    for (const auto& segment : board->Segments())
    {
        ASSERT_NE(segment.model, nullptr);
        EXPECT_FLOAT_EQ(segment.length, 100.0f) << "the ray model's own length";
    }
    EXPECT_EQ(LitCrystals(), (std::vector<int32_t>{2, 3}));
    // The chain 7, 8, 6: regions 8 and 6 wait for their first opening, their zones shut and their boards locked.
    for (int32_t region : {8, 6})
    {
        EXPECT_EQ(Value(L"find", CScenePuzzleLevel::FormatName(L"first_open_e8b30_reg_%i", region)), 1) << region;
        EXPECT_EQ(Value(L"region", CScenePuzzleLevel::FormatName(L"e8b30_reg_%i", region)), 0) << region;
        EXPECT_EQ(Value(L"find", CScenePuzzleLevel::FormatName(L"activate_mg_e8b30r%i", region)), 0) << region;
    }
    // The wing's scripted solve; the win told once, at the sixth move.
    EXPECT_EQ(Wins(), 0);
    Solve(
        [&](size_t i)
        {
            if (i + 1 < kRaySolution.size())
            {
                EXPECT_EQ(Wins(), 0) << i;
                return;
            }
            EXPECT_EQ(LitCrystals().size(), 10u);
            EXPECT_EQ(Wins(), 1);
            EXPECT_TRUE(ActionRan(SceneFile(), CLevel_e8B30_reg_7::kFinalAction));
            EXPECT_GE(SoundCount(L"b30_reg7_hod"), 6);
            EXPECT_EQ(SoundCount(L"b30_reg7_otpuskaem"), 3) << "one per drag";
            EXPECT_EQ(Value(L"find", kRayLock), 3) << "the win's report locks the board";
            EXPECT_EQ(DoneValue(), 1);
            EXPECT_TRUE(ActionRan(kRayHub, L"a_active_count_chasi_yellow_e8b30"));
        });
    ASSERT_FALSE(HasFatalFailure());
    // The solve ends back at the hub, two frames after the region closed.
    EXPECT_EQ(Top(), kRayHub);
    EXPECT_TRUE(Done());
    EXPECT_EQ(qorgame::GetCurrentPlayer().CollectionItems, std::vector<std::wstring>{L"e8b30_reg7_kollekciya"});
    // Back at the hub, the first solve opens region 8 (its zone and its board), not yet region 6.
    EXPECT_EQ(DoneValue(), 3);
    EXPECT_EQ(ActionCount(kRayHub, L"a_open_region_e1b30_reg_8"), 1);
    EXPECT_FALSE(ActionRan(kRayHub, L"a_after_complite_minigame_e8b30_reg_7"));
    EXPECT_EQ(Value(L"find", L"first_open_e8b30_reg_8"), 3);
    EXPECT_EQ(Value(L"region", L"e8b30_reg_8"), 1);
    EXPECT_EQ(Value(L"find", L"activate_mg_e8b30r8"), 1);
    EXPECT_EQ(Value(L"region", L"e8b30_reg_6"), 0);
    EXPECT_EQ(OpenRegion(kRayHub, back30::kZone8), back30::kRegion8);
    ExpectNoErrors();
}

TEST_F(RayChipsSceneTest, HoldSelectCancelReturnLockAndReload)
{
    OpenBoard();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B30_reg_7* board = Board();

    // A select, then a press on the chip's own cell: the selection ends, nothing moves.
    Click(CellPoint(8));
    ASSERT_TRUE(board->IsSelected());
    EXPECT_EQ(board->SelectedChip(), 0);
    Click(CellPoint(8));
    EXPECT_FALSE(board->IsSelected());
    EXPECT_FALSE(board->IsMoving());
    EXPECT_EQ(board->Board().CellOfChip(0), 8);

    // A selected chip pressed onto a block or another chip stays selected: those cells take nothing.
    Click(CellPoint(8));
    ASSERT_TRUE(board->IsSelected());
    Click(CellPoint(6)); // a plain block
    Click(CellPoint(9)); // chip 1
    EXPECT_TRUE(board->IsSelected());
    EXPECT_EQ(board->Board().CellOfChip(0), 8);
    Click(CellPoint(8));
    EXPECT_FALSE(board->IsSelected());

    // Drags let go over a block, over a chip and over the board's frame go back where they were grabbed.
    for (int32_t onto : {6, 10})
    {
        Drag(CellPoint(8), CellPoint(onto));
        SettleMove();
        EXPECT_EQ(board->Board().CellOfChip(0), 8) << onto;
        EXPECT_FALSE(board->IsDragging());
    }
    EXPECT_EQ(LitCrystals(), (std::vector<int32_t>{2, 3})) << "nothing changed";

    // While the lock is not 1 nothing reacts.
    SetValue(L"find", kRayLock, 3);
    Click(CellPoint(8));
    EXPECT_FALSE(board->IsSelected());
    EXPECT_FALSE(board->IsHolding());
    SetValue(L"find", kRayLock, 1);

    // A move, then the panel's reload puts the start back.
    MoveChip(kRaySolution[0]);
    EXPECT_NE(LitCrystals(), (std::vector<int32_t>{2, 3}));
    PanelButton(L"reload");
    EXPECT_TRUE(SoundPlayed(L"b30_reg7_reset"));
    EXPECT_EQ(board->Board().CellOfChip(0), 8);
    EXPECT_EQ(LitCrystals(), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(Wins(), 0);
    ExpectNoErrors();
}

TEST_F(RayChipsSceneTest, FiveUnitsSelectALeftDragAreaAGapAndFadesUnderTheLock)
{
    OpenBoard();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B30_reg_7* board = Board();
    const Point chip0 = CellPoint(8);

    // The pixel step that moves the cursor exactly 5 units across: a release there is still a select, one pixel more
    // is a drag (let go over the chip's own, taken cell, it goes back).
    int32_t five = 0;
    for (int32_t dx = 1; dx <= 20 && five == 0; ++dx)
    {
        const float units = WorldUnder({chip0.first + dx, chip0.second}).x - WorldUnder(chip0).x;
        five = units == 5.0f ? dx : 0;
    }
    ASSERT_NE(five, 0) << "no pixel step of exactly 5 units";
    ASSERT_EQ(WorldUnder({chip0.first + five, chip0.second}).z, WorldUnder(chip0).z);
    Press(chip0);
    MoveTo({chip0.first + five, chip0.second});
    EXPECT_TRUE(board->IsHolding()) << "5 units is no drag yet";
    Release();
    EXPECT_TRUE(board->IsSelected()) << "released within 5 units: a select";
    Frames(kClickGap);
    Click(chip0); // the press on the origin cell ends the selection
    ASSERT_FALSE(board->IsSelected());
    Press(chip0);
    MoveTo({chip0.first + five + 1, chip0.second});
    EXPECT_TRUE(board->IsDragging()) << "past 5 units: a drag";
    Release();
    EXPECT_FALSE(board->IsSelected());
    SettleMove();
    Frames(kClickGap);
    EXPECT_EQ(board->Board().CellOfChip(0), 8);

    // A drag that leaves the drag area sends the chip back while the button is still down; the release later
    // drops nothing.
    const int32_t lets = SoundCount(L"b30_reg7_otpuskaem");
    Press(chip0);
    for (int32_t step = 1; step <= 8 && !board->IsMoving(); ++step)
    {
        MoveTo({chip0.first, chip0.second - 40 * step});
    }
    EXPECT_TRUE(board->IsMoving()) << "back once outside";
    EXPECT_FALSE(board->IsDragging());
    SettleMove();
    EXPECT_EQ(board->Board().CellOfChip(0), 8);
    Release();
    Frames(kClickGap);
    EXPECT_EQ(SoundCount(L"b30_reg7_otpuskaem"), lets) << "the release after the return lets nothing go";
    EXPECT_EQ(board->Board().CellOfChip(0), 8);

    // Let go in the gap between two cells (no cell's triangle under the cursor): back where it was grabbed.
    const Point below = CellPoint(20);
    const Point gap = {below.first, (chip0.second + below.second) / 2};
    ASSERT_EQ(Board()->CellTriangle(8)->PickOrthoPointY(WorldUnder(gap), 0), false);
    Drag(chip0, gap);
    SettleMove();
    EXPECT_EQ(board->Board().CellOfChip(0), 8);
    EXPECT_TRUE(board->Board().IsFree(20));

    // While the value is not 1 the fades go on: a hover's highlight and a newly lit crystal's glow reach their
    // ends, though nothing takes input.
    MoveChip(kRaySolution[0]);
    std::vector<int32_t> rising;
    for (int32_t b = 0; b < SRayChipsBoard::kCrystals; ++b)
    {
        if (board->Board().lit[static_cast<size_t>(b)] && board->Blocks()[static_cast<size_t>(b)].highlightAlpha < 1.0f)
        {
            rising.push_back(b);
        }
    }
    ASSERT_FALSE(rising.empty()) << "the move lit a crystal whose glow is still rising";
    MoveTo(CellPoint(9));
    Frame(kFrameSeconds);
    ASSERT_EQ(board->HoverChip(), 1);
    SetValue(L"find", kRayLock, 3);
    Frames(12);
    EXPECT_FLOAT_EQ(board->Chips()[1].highlightAlpha, 1.0f);
    for (int32_t b : rising)
    {
        EXPECT_FLOAT_EQ(board->Blocks()[static_cast<size_t>(b)].highlightAlpha, 1.0f) << b;
    }
    Click(CellPoint(9));
    EXPECT_FALSE(board->IsHolding());
    EXPECT_FALSE(board->IsSelected());
    ExpectNoErrors();
}

TEST_F(RayChipsSceneTest, TheSkipFliesTheChipsHomeLightsAllAndRunsNoWin)
{
    OpenBoard();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B30_reg_7* board = Board();
    WaitForSkip();
    ASSERT_EQ(Top(), SceneFile());
    PanelButton(L"skip");
    EXPECT_TRUE(SoundPlayed(L"b30_reg7_skip"));
    EXPECT_TRUE(board->IsSkipped());
    EXPECT_EQ(LitCrystals().size(), 10u);
    // The skip reports the region solved as the win would (the hub follows it up once the region has closed).
    EXPECT_EQ(DoneValue(), 1);
    EXPECT_EQ(Value(L"find", kRayLock), 3);
    Frames(40);
    for (const SRayChipMove& move : kRaySolution)
    {
        EXPECT_EQ(board->Board().CellOfChip(move.chip), move.to);
    }
    EXPECT_EQ(Wins(), 0) << "the class runs no win on a skip";
    RunUntil(80, [&] { return Top() == kRayHub; });
    EXPECT_EQ(Top(), kRayHub);
    EXPECT_EQ(qorgame::GetCurrentPlayer().CollectionItems, std::vector<std::wstring>{L"e8b30_reg7_kollekciya"});
    SaveAndResume();
    EXPECT_EQ(DoneValue(), 3);
    EXPECT_EQ(Value(L"collection", L"e8b30_reg7_kollekciya"), 3);
    ExpectNoErrors();
}

} // namespace
