// The coin square of back 1 played headless through the wing's second door (tests/support/DemoClassTest.h): the
// fewest swaps to the stored solution clicked at the slots' zones, the win with achievement 11, the solved door after
// a save and resume; the 39th and the 40th swap; deselecting, clicks during a swap, the panel's reload and skip; the
// glows on a fitted view; and the extras' replay. Nothing may log an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "minigames/Level_e8B1_mg2.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelLinks.h"
#include "support/DemoClassTest.h"
#include "support/wing/CoinSquareMoves.h"

namespace
{

using coinsquare::Arrangement;
using Swaps = std::vector<std::pair<int32_t, int32_t>>;

class CoinSquareSceneTest : public qortest::DemoClassTest<CLevel_e8B1_mg2>
{
protected:
    CLevel_e8B1_mg2* Square() { return Level(); }
    // Into the wing and through the second door, with the panel serving the mini-game.
    void OpenSquare()
    {
        OpenMiniGame();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Square(), nullptr);
    }
    Point Slot(int32_t slot) { return RecordPoint(SceneFile(), CLevel_e8B1_mg2::SlotZoneName(slot)); }
    // A swap clicked as a player clicks it, then frames until the coins have landed.
    void Swap(int32_t a, int32_t b) { coinsquare::PlaySwap(*this, a, b); }
    static Arrangement Start() { return SCoinSquareBoard().slotCoins; }
    // The swaps to `target`, after back-and-forth pairs, `count` in all; empty when the parity does not allow it.
    static Swaps Padded(const Arrangement& target, size_t count)
    {
        Swaps swaps = coinsquare::SwapsTo(Start(), target);
        if (swaps.size() > count || (count - swaps.size()) % 2 != 0)
        {
            return {};
        }
        Swaps padded;
        while (padded.size() + swaps.size() < count)
        {
            padded.emplace_back(0, 24);
        }
        padded.insert(padded.end(), swaps.begin(), swaps.end());
        return padded;
    }
    // `count` swaps that solve the square with the last one: to the stored solution or, for the other parity, to it
    // with rows 3 and 4 exchanged (five swaps more or less).
    static Swaps SolvingIn(size_t count)
    {
        Swaps swaps = Padded(SCoinSquareBoard::Solution(), count);
        if (swaps.empty())
        {
            Arrangement other = SCoinSquareBoard::Solution();
            std::swap_ranges(other.begin() + 15, other.begin() + 20, other.begin() + 20);
            swaps = Padded(other, count);
        }
        return swaps;
    }
    // How often the game object was asked for achievement 11 (the logic's game link, which the panel's notice
    // follows).
    int64_t Awarded() const
    {
        return std::count(game.achievements.begin(), game.achievements.end(), CLevel_e8B1_mg2::kAchievement);
    }
    qorgame::Vec3f CoinAt(int32_t coin) { return Square()->GetCoins()[coin].m_model->GetPosition3D(); }
};

TEST_F(CoinSquareSceneTest, TheFewestSwapsWinWithTheAchievementAndMarkTheDoor)
{
    OpenSquare();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B1_mg2* square = Square();
    // The start: every row one colour, nothing correct, level mark 0 and the first drawers of both sides.
    EXPECT_EQ(square->GetBoard().CorrectRows(), 0);
    EXPECT_EQ(square->GetSides()[0].m_drawerOpen, (std::array<bool, 5>{true, false, false, false, false}));
    const Swaps swaps = coinsquare::SwapsTo(Start(), SCoinSquareBoard::Solution());
    ASSERT_LT(swaps.size(), 40u);
    // The wing's scripted solve, each swap checked against the board before it.
    Arrangement before = Start();
    bool uneven = false;
    Solve(
        [&](size_t i)
        {
            ASSERT_LT(i, swaps.size());
            const auto [a, b] = swaps[i];
            const int32_t first = before[a];
            const int32_t second = before[b];
            std::swap(before[a], before[b]);
            ASSERT_EQ(square->GetSwapCount(), static_cast<int32_t>(i + 1));
            ASSERT_EQ(square->GetBoard().slotCoins[a], second);
            ASSERT_EQ(square->GetBoard().slotCoins[b], first);
            // The coin clicked second now lies on the first slot's zone.
            const qorgame::Vec3f placeA = square->GetSlotZone(a)->GetPosition3D();
            ASSERT_NEAR(CoinAt(second).x, placeA.x, 1e-3f);
            ASSERT_NEAR(CoinAt(second).z, placeA.z, 1e-3f);
            // The correct rows open the columns' side's drawers (side 1), the correct columns the rows' side's
            // (side 0): drawer k is open up to the count.
            const int32_t rows = square->GetBoard().CorrectRows();
            const int32_t columns = square->GetBoard().CorrectColumns();
            uneven = uneven || rows != columns;
            for (int32_t k = 0; k < SCoinSquareBoard::kSide; ++k)
            {
                EXPECT_EQ(square->GetSides()[1].m_drawerOpen[k], k <= rows) << "swap " << i << ", drawer " << k;
                EXPECT_EQ(square->GetSides()[0].m_drawerOpen[k], k <= columns) << "swap " << i << ", drawer " << k;
            }
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(uneven) << "no swap left more correct rows than columns, or fewer";
    EXPECT_EQ(square->GetSwapCount(), static_cast<int32_t>(swaps.size()));
    EXPECT_TRUE(SoundPlayed(L"b1mg2_vydelyaem"));
    EXPECT_TRUE(SoundPlayed(L"b1mg2_menyaem"));
    EXPECT_TRUE(SoundPlayed(L"b1mg2_yaschichek_otkrylsya"));
    // The win: once, with the replay id and achievement 11; every line lit, level 5 and all drawers open.
    EXPECT_EQ(square->GetBoard().slotCoins, SCoinSquareBoard::Solution());
    EXPECT_TRUE(ActionRan(SceneFile(), WinAction()));
    EXPECT_EQ(Awarded(), 1);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    Frames(12);
    for (const CLevel_e8B1_mg2::SSide& side : square->GetSides())
    {
        EXPECT_EQ(side.m_level, (std::array<bool, 6>{false, false, false, false, false, true}));
        EXPECT_EQ(side.m_lineAlpha, (std::array<float, 5>{1.0f, 1.0f, 1.0f, 1.0f, 1.0f}));
    }
    for (const CLevel_e8B1_mg2::SCoin& coin : square->GetCoins())
    {
        EXPECT_FLOAT_EQ(coin.m_glow->GetAlpha(), 1.0f);
    }
    // After the win the square takes no more clicks.
    Click(Slot(0));
    EXPECT_EQ(square->GetFirstCoin(), -1);

    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(Done());
    EXPECT_TRUE(DoorMarked());
    Click(RecordPoint(qortest::demoscene::kWing, Row().door));
    Frames(20);
    EXPECT_EQ(Top(), qortest::demoscene::kWing) << "a solved door no longer opens";

    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown(), qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    EXPECT_EQ(Awarded(), 1);
    ExpectNoErrors();
}

// A square solved with the 39th swap earns the achievement, one solved with the 40th does not.
class CoinSquareSwapLimitTest : public CoinSquareSceneTest, public ::testing::WithParamInterface<size_t>
{
};

TEST_P(CoinSquareSwapLimitTest, SolvedWithTheSwap)
{
    const size_t count = GetParam();
    OpenSquare();
    ASSERT_FALSE(HasFatalFailure());
    const Swaps swaps = SolvingIn(count);
    ASSERT_EQ(swaps.size(), count);
    for (const auto& [a, b] : swaps)
    {
        ASSERT_FALSE(ActionRan(SceneFile(), WinAction()));
        Swap(a, b);
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_EQ(Square()->GetSwapCount(), static_cast<int32_t>(count));
    EXPECT_TRUE(ActionRan(SceneFile(), WinAction()));
    EXPECT_EQ(Awarded(), count < 40 ? 1 : 0);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(CoinSquare, CoinSquareSwapLimitTest, ::testing::Values(size_t{39}, size_t{40}));

TEST_F(CoinSquareSceneTest, DeselectClicksDuringASwapReloadAndSkipThroughThePanel)
{
    OpenSquare();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B1_mg2* square = Square();
    // The same coin clicked twice: selected, then let go; no swap.
    Click(Slot(7));
    EXPECT_EQ(square->GetFirstCoin(), 7);
    EXPECT_TRUE(square->GetCoins()[7].m_selected);
    Click(Slot(7));
    EXPECT_TRUE(SoundPlayed(L"b1mg2_snimaem_vydelenie"));
    EXPECT_EQ(square->GetFirstCoin(), -1);
    EXPECT_FALSE(square->GetCoins()[7].m_selected);
    EXPECT_FALSE(square->IsSwapping());
    EXPECT_EQ(square->GetSwapCount(), 0);

    // A click during a swap is ignored; the reload in the middle of one ends it and puts every coin back at once.
    Swap(0, 6);
    EXPECT_EQ(square->GetSwapCount(), 1);
    Click(Slot(1));
    Press(Slot(2));
    Release();
    ASSERT_TRUE(square->IsSwapping());
    Press(Slot(3));
    Release();
    EXPECT_EQ(square->GetFirstCoin(), 1) << "the click during the swap selected nothing";
    RunAction(SceneFile(), L"a_reload_minigame");
    EXPECT_TRUE(SoundPlayed(L"b1mg2_reset"));
    EXPECT_FALSE(square->IsSwapping());
    EXPECT_EQ(square->GetSwapCount(), 0);
    EXPECT_EQ(square->GetBoard().slotCoins, Start());
    for (int32_t c = 0; c < SCoinSquareBoard::kCoins; ++c)
    {
        EXPECT_NEAR(CoinAt(c).x, square->GetSlotZone(c)->GetPosition3D().x, 1e-3f) << c;
        EXPECT_NEAR(CoinAt(c).z, square->GetSlotZone(c)->GetPosition3D().z, 1e-3f) << c;
    }
    // The panel's reload does the same.
    Swap(0, 6);
    PanelButton(L"reload");
    EXPECT_EQ(square->GetBoard().slotCoins, Start());

    // The skip: the coins fly to the stored solution with every glow, line light, level 5 and all drawers open;
    // the replay id, but no win action and no achievement; the arrangement the player left stays.
    Swap(3, 4);
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(SoundPlayed(L"b1mg2_skip"));
    RunUntil(20, [&] { return square->GetCoins()[0].m_correct; });
    EXPECT_EQ(Gating(), 1) << "held at 1 until the coins have landed";
    for (int32_t slot = 0; slot < SCoinSquareBoard::kCoins; ++slot)
    {
        const int32_t coin = SCoinSquareBoard::SolutionCoin(slot);
        EXPECT_NEAR(CoinAt(coin).x, square->GetSlotZone(slot)->GetPosition3D().x, 1e-3f) << slot;
        EXPECT_NEAR(CoinAt(coin).z, square->GetSlotZone(slot)->GetPosition3D().z, 1e-3f) << slot;
        EXPECT_TRUE(square->GetCoins()[coin].m_correct);
    }
    for (const CLevel_e8B1_mg2::SSide& side : square->GetSides())
    {
        EXPECT_EQ(side.m_level, (std::array<bool, 6>{false, false, false, false, false, true}));
        EXPECT_EQ(side.m_drawerOpen, (std::array<bool, 5>{true, true, true, true, true}));
    }
    EXPECT_EQ(square->GetBoard().slotCoins[3], 4) << "the player's arrangement";
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_FALSE(ActionRan(SceneFile(), WinAction()));
    EXPECT_EQ(Awarded(), 0);
    EXPECT_EQ(Gating(), 3);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

TEST_F(CoinSquareSceneTest, OnAFittedViewTheGlowsFollowTheScenesWorldMatrixAndClicksStillLand)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    SetTapMove(true, 700.0f);
    OpenDoor(SceneFile());
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B1_mg2* square = Square();
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->m_bScrollLock, 1);
    EXPECT_LT(square->m_vScrollScale.z, 1.0f);
    Frames(5);
    const qorgame::Mat4f world = square->m_matWorld;
    for (const CLevel_e8B1_mg2::SCoin& coin : square->GetCoins())
    {
        ASSERT_TRUE(coin.m_glow);
        const qorgame::Mat4f glow = coin.m_glow->GetWorldMatrix3D();
        for (int32_t i = 0; i < 4; ++i)
        {
            for (int32_t j = 0; j < 4; ++j)
            {
                EXPECT_FLOAT_EQ(glow.m[i][j], world.m[i][j]) << i << "," << j;
            }
        }
    }
    Swap(0, 6);
    EXPECT_EQ(square->GetSwapCount(), 1);
    EXPECT_EQ(square->GetBoard().slotCoins[0], 6);
    ExpectNoErrors();
}

TEST_F(CoinSquareSceneTest, TheExtrasReplayTheSquareAndReturnThere)
{
    OpenSquare();
    ASSERT_FALSE(HasFatalFailure());
    WaitForSkip();
    PanelButton(L"skip");
    WaitForScene(qortest::demoscene::kWing);
    ASSERT_EQ(Played(), std::vector<std::wstring>{ReplayId()});

    ReplayFromExtras(ReplayId());
    ASSERT_FALSE(HasFatalFailure());
    WaitForScene(SceneFile());
    ASSERT_NE(Square(), nullptr);
    EXPECT_EQ(Square()->GetBoard().slotCoins, Start());
    EXPECT_EQ(Gating(), 1);
    Swap(0, 6);
    EXPECT_EQ(Square()->GetSwapCount(), 1);
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(ActionRan(SceneFile(), L"a_skip"));
    EXPECT_TRUE(Square()->IsSkipping());
    RunUntil(100, [&] { return !game.states.empty(); });
    EXPECT_EQ(game.states, std::vector<int32_t>{9});
    EXPECT_EQ(qorgame::GetCurrentPlayer().PlayedMiniGames, std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

} // namespace
