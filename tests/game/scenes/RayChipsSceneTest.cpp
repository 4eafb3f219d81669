// Region 7 of back 30 (ray chips) played headless: the wing's door in slot 37 into the hub, the yellow pedestal's
// zone into the region, and the chips moved by drags and select-clicks at their triangles (DemoSceneFixture.h). The
// start's lit crystals, the scripted solve with the win told once at the end of the sixth move, the hold, select,
// cancel and return paths, the lock, the reload and the skip; the win's report closes the region, starts the yellow
// clock and hands out the collection item. Nothing may log an error.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/Level_e8B30_reg_7.h"
#include "support/DemoSceneFixture.h"

namespace
{

const wchar_t* const kRayHub = L"e8back_30.xml";
const wchar_t* const kRayRegion = L"e8back_30_reg_7.xml";
const wchar_t* const kRayLock = L"activate_mg_e8b30r7";

// Each chip's start cell and solution cell (cell = row x 12 + column).
struct SRayChipMove
{
    int32_t chip;
    int32_t from;
    int32_t to;
    bool drag; // dragged, else selected with a click and placed with a second
};
// Chip 5 stays on the bottom row, where a dragged chip (50 below the cursor) would leave the drag area: clicked.
const std::vector<SRayChipMove> kRaySolution = {
    {0, 8, 0, true}, {1, 9, 4, false}, {2, 10, 36, true}, {3, 11, 41, false}, {4, 12, 46, true}, {5, 71, 67, false},
};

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
        EnterWing();
        ASSERT_FALSE(HasFatalFailure());
        // The first collection item of all opens the tutorial's pop-up, which the fixture's shell does not register.
        qorgame::GetCurrentPlayer().Difficulty.Tutor = false;
        OpenDoor(kRayHub);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(OpenRegion(kRayHub, L"e8b30_reg_7_zone"), kRayRegion);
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
    void MoveChip(const SRayChipMove& move)
    {
        if (move.drag)
        {
            Drag(CellPoint(move.from), CellPoint(move.to));
        }
        else
        {
            Click(CellPoint(move.from));
            EXPECT_TRUE(Board()->IsSelected()) << move.chip;
            Click(CellPoint(move.to));
        }
        SettleMove();
        EXPECT_EQ(Board()->Board().CellOfChip(move.chip), move.to) << move.chip;
    }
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
