// The coin square's rules without a scene: which coins and lines of an arrangement are correct, the stored solution
// and the slots' names that spell it, another square that wins as well, and the fewest swaps from the start.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "minigames/CoinSquareBoard.h"
#include "minigames/Level_e8B1_mg2.h"
#include "support/wing/CoinSquareSwaps.h"

namespace
{

using coinsquare::Arrangement;

// The coin of that colour and value index.
constexpr int32_t Coin(int32_t colour, int32_t value)
{
    return colour * SCoinSquareBoard::kSide + value;
}

SCoinSquareBoard Evaluated(const Arrangement& arrangement)
{
    SCoinSquareBoard board;
    board.slotCoins = arrangement;
    board.Evaluate();
    return board;
}

// The slots whose coins are not correct.
std::vector<int32_t> WrongSlots(const SCoinSquareBoard& board)
{
    std::vector<int32_t> wrong;
    for (int32_t slot = 0; slot < SCoinSquareBoard::kCoins; ++slot)
    {
        if (!board.correct[board.slotCoins[slot]])
        {
            wrong.push_back(slot);
        }
    }
    return wrong;
}

Arrangement Swapped(Arrangement arrangement, int32_t a, int32_t b)
{
    std::swap(arrangement[a], arrangement[b]);
    return arrangement;
}

// The square of two orthogonal cyclic squares: colour (r + c) mod 5, value (r + 2c) mod 5.
Arrangement CyclicSquare()
{
    Arrangement square{};
    for (int32_t slot = 0; slot < SCoinSquareBoard::kCoins; ++slot)
    {
        const int32_t r = slot / 5;
        const int32_t c = slot % 5;
        square[slot] = Coin((r + c) % 5, (r + 2 * c) % 5);
    }
    return square;
}

TEST(CoinSquareRulesTest, CorrectCoinsAndLinesOfArrangements)
{
    const Arrangement solution = SCoinSquareBoard::Solution();
    Arrangement start{};
    for (int32_t slot = 0; slot < SCoinSquareBoard::kCoins; ++slot)
    {
        start[slot] = slot;
    }
    // Rows 3 and 4 of the solution exchanged whole: still five colours and five values in every line.
    Arrangement rowsExchanged = solution;
    for (int32_t c = 0; c < 5; ++c)
    {
        std::swap(rowsExchanged[15 + c], rowsExchanged[20 + c]);
    }
    struct Case
    {
        const char* what;
        Arrangement arrangement;
        std::vector<int32_t> wrong;
        int32_t rows;
        int32_t columns;
    };
    const std::vector<Case> cases = {
        // Every row one colour: every coin clashes in its row.
        {"start", start, [] {
             std::vector<int32_t> all;
             for (int32_t s = 0; s < 25; ++s)
             {
                 all.push_back(s);
             }
             return all;
         }(),
         0, 0},
        {"stored solution", solution, {}, 5, 5},
        {"solution, rows 3 and 4 exchanged", rowsExchanged, {}, 5, 5},
        {"cyclic square", CyclicSquare(), {}, 5, 5},
        // Blue 1 and green 2 exchanged in row 0: row 0 keeps its five colours and values, but column 0 now holds
        // two 2s and two greens (slots 0, 5, 20), column 1 two blues and two 1s (slots 1, 6, 21).
        {"solution, slots 0 and 1 exchanged", Swapped(solution, 0, 1), {0, 1, 5, 6, 20, 21}, 2, 3},
        // Two coins exchanged across rows and columns: slot 0 takes blue 5 (a second 5 in row 0 and column 0 with
        // orange 5), slot 6 takes blue 1 (a second 1 in row 1 with orange 1 and column 1 with violet 1); only row 3
        // and column 3 stay whole.
        {"solution, slots 0 and 6 exchanged", Swapped(solution, 0, 6), {0, 2, 6, 9, 10, 21}, 1, 1},
    };
    for (const Case& c : cases)
    {
        const SCoinSquareBoard board = Evaluated(c.arrangement);
        EXPECT_EQ(WrongSlots(board), c.wrong) << c.what;
        EXPECT_EQ(board.CorrectRows(), c.rows) << c.what;
        EXPECT_EQ(board.CorrectColumns(), c.columns) << c.what;
        EXPECT_EQ(board.IsSolved(), c.wrong.empty()) << c.what;
    }
    EXPECT_NE(CyclicSquare(), solution) << "a square other than the stored one";
}

TEST(CoinSquareRulesTest, TheSlotsNamesSpellTheStoredSolution)
{
    // Corners and a middle slot of the layout, by their zone names and the coins' model names.
    const std::vector<std::tuple<int32_t, std::wstring, std::wstring>> slots = {
        {0, L"t_platina_01", L"s_monetablue1"},   {4, L"t_serebro_05", L"s_monetayellow25"},
        {5, L"t_serebro_02", L"s_monetayellow2"}, {12, L"t_platina_05", L"s_monetablue25"},
        {20, L"t_zoloto_05", L"s_monetagreen25"}, {24, L"t_platina_04", L"s_monetablue10"},
        {13, L"t_zoloto_01", L"s_monetagreen1"},  {21, L"t_bronza_01", L"s_monetaviolet1"},
    };
    for (const auto& [slot, zone, coin] : slots)
    {
        EXPECT_EQ(CLevel_e8B1_mg2::SlotZoneName(slot), zone) << slot;
        EXPECT_EQ(CLevel_e8B1_mg2::CoinModelName(SCoinSquareBoard::SolutionCoin(slot)), coin) << slot;
    }
    // Every coin stands once in the solution, and every zone name once among the slots.
    std::array<int32_t, 25> seen{};
    std::vector<std::wstring> names;
    for (int32_t slot = 0; slot < SCoinSquareBoard::kCoins; ++slot)
    {
        ++seen[SCoinSquareBoard::SolutionCoin(slot)];
        names.push_back(CLevel_e8B1_mg2::SlotZoneName(slot));
    }
    EXPECT_EQ(seen, (std::array<int32_t, 25>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
}

TEST(CoinSquareRulesTest, TheFewestSwapsFromTheStartReachTheSolutionWellBelowTheAchievementsLimit)
{
    SCoinSquareBoard board;
    const auto swaps = coinsquare::SwapsTo(board.slotCoins, SCoinSquareBoard::Solution());
    for (const auto& [a, b] : swaps)
    {
        EXPECT_FALSE(board.IsSolved());
        board.Swap(a, b);
        board.Evaluate();
    }
    EXPECT_TRUE(board.IsSolved());
    EXPECT_EQ(board.slotCoins, SCoinSquareBoard::Solution());
    EXPECT_LT(static_cast<int32_t>(swaps.size()), CLevel_e8B1_mg2::kAchievementSwaps);
    // The cyclic square too.
    EXPECT_LT(coinsquare::SwapsTo(SCoinSquareBoard().slotCoins, CyclicSquare()).size(), 25u);
}

// The drawers when the count of correct lines falls from 4 (every drawer open, at rest: lids open) to `count`:
// the drawers above it close at once (drawer 1 keeps its case); the new top drawer's lid fades back to closed for
// drawers 1 and 2, closes at once for drawer 0 and stays open for drawer 3. Alphas: closed lid, open lid, drawer,
// case.
TEST(CoinSquareRulesTest, DrawersWhenTheCountOfCorrectLinesFalls)
{
    using Alpha = CLevel_e8B1_mg2::DrawerAlpha;
    struct Case
    {
        int32_t count;
        int32_t drawer;
        Alpha firstFrame;
        Alpha atRest;
    };
    const Alpha open = {0.0f, 1.0f, 1.0f, 1.0f};
    const Alpha closed = {1.0f, 0.0f, 1.0f, 1.0f};
    const std::vector<Case> cases = {
        {0, 0, closed, closed},
        {0, 1, {0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}},
        {0, 2, {0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
        {1, 0, open, open},
        {1, 1, {0.2f, 1.0f, 1.0f, 1.0f}, closed},
        {2, 2, {0.2f, 1.0f, 1.0f, 1.0f}, closed},
        {2, 4, {0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
        {3, 3, open, open},
        {3, 2, open, open},
    };
    for (const Case& c : cases)
    {
        Alpha alpha = open;
        const bool isOpen = c.drawer <= c.count;
        const bool nextOpen = c.drawer + 1 <= c.count;
        CLevel_e8B1_mg2::StepDrawer(alpha, c.drawer, isOpen, nextOpen, 0.2f);
        for (int32_t i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(alpha[i], c.firstFrame[i], 1e-6f) << "count " << c.count << ", drawer " << c.drawer << ", " << i;
        }
        for (int32_t frame = 0; frame < 10; ++frame)
        {
            CLevel_e8B1_mg2::StepDrawer(alpha, c.drawer, isOpen, nextOpen, 0.2f);
        }
        EXPECT_EQ(alpha, c.atRest) << "count " << c.count << ", drawer " << c.drawer;
    }
}

} // namespace
