// Region 7 of back 30 (ray chips) played headless: the wing's door in slot 37 into the hub, the yellow pedestal's
// zone into the region, and the chips moved by drags and select-clicks at their triangles (DemoSceneFixture.h). The
// start's lit crystals, the scripted solve with the win told once at the end of the sixth move, the hold, select,
// cancel and return paths, the lock, the reload and the skip; the win's report closes the region, starts the yellow
// clock and hands out the collection item. Nothing may log an error.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Back30Chain.h"
#include "scenes/Level_e8B30_reg_7.h"
#include "support/DemoSceneFixture.h"

namespace
{

using back30::kRaySolution;
using back30::SRayChipMove;

const wchar_t* const kRayHub = back30::kHub;
const wchar_t* const kRayRegion = back30::kRegion7;
const wchar_t* const kRayLock = L"activate_mg_e8b30r7";

class RayChipsSceneTest : public qortest::DemoSceneTest
{
protected:
    CLevel_e8B30_reg_7* Board()
    {
        auto* board = dynamic_cast<CLevel_e8B30_reg_7*>(Scene(kRayRegion));
        EXPECT_NE(board, nullptr) << "the factory made no ray chips";
        return board;
    }
    void OpenBoard()
    {
        back30::EnterHub(*this);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(OpenRegion(kRayHub, back30::kZone7), kRayRegion);
        ASSERT_NE(Board(), nullptr);
    }
    Point CellPoint(int32_t cell)
    {
        return RecordPoint(kRayRegion, CScenePuzzleLevel::FormatName(L"t_kletka_%.2d", cell + 1));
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
    int32_t Wins() { return ActionCount(kRayRegion, CLevel_e8B30_reg_7::kWinAction); }
};

TEST_F(RayChipsSceneTest, DragsAndSelectClicksSolveTheBoardAndTheWinIsToldOnceAtTheSixthMove)
{
    OpenBoard();
    ASSERT_FALSE(HasFatalFailure());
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
    for (size_t i = 0; i < kRaySolution.size(); ++i)
    {
        EXPECT_EQ(Wins(), 0) << i;
        MoveChip(kRaySolution[i]);
    }
    EXPECT_EQ(LitCrystals().size(), 10u);
    EXPECT_EQ(Wins(), 1);
    EXPECT_TRUE(ActionRan(kRayRegion, CLevel_e8B30_reg_7::kFinalAction));
    EXPECT_GE(SoundCount(L"b30_reg7_hod"), 6);
    EXPECT_EQ(SoundCount(L"b30_reg7_otpuskaem"), 3) << "one per drag";
    EXPECT_EQ(Value(L"find", kRayLock), 3) << "the win's report locks the board";
    EXPECT_EQ(Value(L"find", L"after_complite_minigame_e8b30_reg_7"), 1);
    EXPECT_TRUE(ActionRan(kRayHub, L"a_active_count_chasi_yellow_e8b30"));
    RunUntil(80, [&] { return Top() == kRayHub; });
    EXPECT_EQ(Top(), kRayHub);
    EXPECT_EQ(qorgame::GetCurrentPlayer().CollectionItems, std::vector<std::wstring>{L"e8b30_reg7_kollekciya"});
    // Back at the hub, the first solve opens region 8 (its zone and its board), not yet region 6.
    Frames(2);
    EXPECT_EQ(Value(L"find", L"after_complite_minigame_e8b30_reg_7"), 3);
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

TEST_F(RayChipsSceneTest, TheSkipFliesTheChipsHomeLightsAllAndRunsNoWin)
{
    OpenBoard();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B30_reg_7* board = Board();
    WaitForSkip();
    ASSERT_EQ(Top(), kRayRegion);
    PanelButton(L"skip");
    EXPECT_TRUE(SoundPlayed(L"b30_reg7_skip"));
    EXPECT_TRUE(board->IsSkipped());
    EXPECT_EQ(LitCrystals().size(), 10u);
    // The skip reports the region solved as the win would (the hub follows it up once the region has closed).
    EXPECT_EQ(Value(L"find", L"after_complite_minigame_e8b30_reg_7"), 1);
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
    EXPECT_EQ(Value(L"find", L"after_complite_minigame_e8b30_reg_7"), 3);
    EXPECT_EQ(Value(L"find", L"e8b30_reg7_collected"), 3);
    ExpectNoErrors();
}

} // namespace
