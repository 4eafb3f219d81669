// The pond of back 21 played headless through the wing's door in slot 9 (tests/support/DemoSceneFixture.h): the
// found throw list clicked at the cells' scene points, with the stone's timeline on the first throw (its flight,
// one splash, floaters waiting for the landing, highlights out while busy), the win once, the marked door after a
// save and resume; the panel's reload in flight and its skip. Nothing may log an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "minigames/Level_e8B21_mg.h"
#include "objects/StaticObject3D.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelLinks.h"
#include "support/DemoClassTest.h"
#include "support/wing/StonePondMoves.h"

namespace
{

const std::vector<stonepond::SThrow>& kPondThrows = stonepond::kThrows;

class StonePondSceneTest : public qortest::DemoClassTest<CLevel_e8B21_mg>
{
protected:
    CLevel_e8B21_mg* Pond() { return Level(); }
    void OpenPond()
    {
        OpenMiniGame();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Pond(), nullptr);
    }
    Point Cell(const stonepond::SThrow& t)
    {
        return ScenePoint(SceneFile(), CLevel_e8B21_mg::CellCentre(t.column, t.row));
    }
    int32_t Count(const std::wstring& sound)
    {
        const std::vector<std::wstring>& sounds = SoundsPlayed();
        return static_cast<int32_t>(std::count(sounds.begin(), sounds.end(), sound));
    }
};

TEST_F(StonePondSceneTest, TheFoundThrowsSolveItAndTheDoorStaysMarked)
{
    OpenPond();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B21_mg* pond = Pond();
    const SStonePondBoard start = pond->GetBoard();

    // The first throw frame by frame: the highlight under the pointer, then the flight of d / 1300 s with the
    // floaters waiting, one splash at the landing, the moves after it and the highlight gone while busy.
    const stonepond::SThrow first = kPondThrows[0];
    const int32_t firstCell = SStonePondBoard::CellOf(first.column, first.row);
    MoveTo(Cell(first));
    Frames(3);
    EXPECT_GT(*pond->GetSelector(firstCell)->m_alpha->m_current, 0.0f) << "the highlight fades in";
    const int32_t splashesBefore = Count(L"b21mg_popadanie_v_vodu");
    Press(Cell(first));
    ASSERT_TRUE(pond->IsBusy());
    EXPECT_TRUE(SoundPlayed(L"b21mg_brosok"));
    const qorgame::Vec3f to = CLevel_e8B21_mg::CellCentre(first.column, first.row);
    const float flight = std::hypot(to.x + 1000.0f, to.z + 1000.0f) / CLevel_e8B21_mg::kThrowSpeed;
    const size_t moving = pond->MovingCount();
    ASSERT_GT(moving, 0u) << "the first throw pushes something";
    float elapsed = 0.05f;
    while (elapsed + 0.05f < flight)
    {
        Frames(1);
        elapsed += 0.05f;
        ASSERT_TRUE(pond->GetRock()->m_position->m_forward) << elapsed;
        ASSERT_EQ(pond->MovingCount(), moving) << "nothing arrives in flight";
        for (const CLevel_e8B21_mg::SwimmingMgElem* floater : pond->GetFloaters())
        {
            ASSERT_FLOAT_EQ(floater->m_move->m_progress, 0.0f) << "floaters wait for the landing";
        }
    }
    EXPECT_FLOAT_EQ(*pond->GetSelector(firstCell)->m_alpha->m_current, 0.0f) << "the highlight faded while busy";
    EXPECT_EQ(Count(L"b21mg_popadanie_v_vodu"), splashesBefore) << "no splash in the air";
    // The landing within the next two frames: one splash, the ripple's effect at hand, the fade-out of 0.2 s.
    Frames(2);
    const CLevel_e8B21_mg::Rock* rock = pond->GetRock();
    EXPECT_FALSE(rock->m_position->m_forward) << "landed after " << flight << " s";
    EXPECT_NE(rock->m_ripple, nullptr) << "the scene's ripple effect";
    EXPECT_EQ(Count(L"b21mg_popadanie_v_vodu") - splashesBefore, 1) << "one splash";
    ASSERT_TRUE(rock->m_alpha->m_forward) << "the fade-out runs";
    Frames(4);
    EXPECT_FALSE(rock->m_alpha->m_forward) << "the fade-out ends within 0.2 s";
    ASSERT_NE(rock->m_picture, nullptr);
    EXPECT_FLOAT_EQ(rock->m_picture->GetPosition3D().x, CLevel_e8B21_mg::kRockAway.x) << "the stone put away";
    EXPECT_FLOAT_EQ(rock->m_picture->GetAlpha(), 1.0f);
    Release();
    Advance(0.5f);
    EXPECT_EQ(Count(L"b21mg_popadanie_v_vodu") - splashesBefore, 1) << "one splash";
    Advance(2.0f);
    ASSERT_FALSE(pond->IsBusy());
    SStonePondBoard expected = start;
    expected.Throw(first.column, first.row);
    EXPECT_EQ(pond->GetBoard().layout, expected.layout);

    // The rest of the list by the wing's scripted solve, which goes on from the board the first throw left.
    Solve(
        [&](size_t step)
        {
            const size_t i = step + 1;
            ASSERT_LT(i, kPondThrows.size());
            ASSERT_TRUE(expected.CanThrow(kPondThrows[i].column, kPondThrows[i].row)) << i;
            expected.Throw(kPondThrows[i].column, kPondThrows[i].row);
            ASSERT_EQ(pond->GetBoard().layout, expected.layout) << i;
            ASSERT_EQ(WinsRun(), i + 1 == kPondThrows.size() ? 1 : 0) << i;
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(pond->GetBoard().IsWon());
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_TRUE(pond->IsWinLatched());
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(WinsRun(), 1) << "the win once";
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(Done());
    EXPECT_TRUE(DoorMarked());
    EXPECT_TRUE(Played().empty()) << "the pond keeps no replay id";

    Click(RecordPoint(qortest::demoscene::kWing, Row().door));
    Frames(20);
    EXPECT_EQ(Top(), qortest::demoscene::kWing) << "a solved door no longer opens";

    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown(), qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

TEST_F(StonePondSceneTest, ReloadInFlightRestoresTheBoardAndSkipLeaves)
{
    OpenPond();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B21_mg* pond = Pond();
    const SStonePondBoard start = pond->GetBoard();

    // Two throws settled, a third in the air: the panel's reload puts everything back at once.
    for (size_t i = 0; i < 2; ++i)
    {
        stonepond::PlayThrow(*this, kPondThrows[i]);
        ASSERT_FALSE(HasFatalFailure()) << i;
    }
    ASSERT_NE(pond->GetBoard().layout, start.layout);
    Click(Cell(kPondThrows[2]));
    ASSERT_TRUE(pond->IsBusy());
    PanelButton(L"reload");
    EXPECT_TRUE(SoundPlayed(L"b21mg_reset"));
    EXPECT_FALSE(pond->IsBusy());
    EXPECT_EQ(pond->MovingCount(), 0u);
    EXPECT_EQ(pond->GetBoard().layout, start.layout);
    EXPECT_FALSE(pond->GetRock()->AnyActive());
    for (const CLevel_e8B21_mg::SwimmingMgElem* floater : pond->GetFloaters())
    {
        EXPECT_FALSE(floater->m_move->m_forward);
        EXPECT_EQ(start.layout[SStonePondBoard::CellOf(floater->m_column, floater->m_row)], floater->m_code)
            << "back on a start cell of its kind";
    }
    Advance(2.0f);
    EXPECT_EQ(pond->GetBoard().layout, start.layout) << "nothing moves on after the reload";

    // The skip plays its sound; the scene's own skip marks the door and goes back to the wing.
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(SoundPlayed(L"b21mg_skip"));
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_EQ(WinsRun(), 0) << "the skip runs no win";
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

} // namespace
