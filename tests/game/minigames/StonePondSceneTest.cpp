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
#include "support/DemoSceneFixture.h"
#include "support/WingDoors.h"
#include "support/wing/StonePondMoves.h"

namespace
{

const wchar_t* const kPond = stonepond::kScene;
const std::vector<stonepond::SThrow>& kPondThrows = stonepond::kThrows;

class StonePondSceneTest : public qortest::DemoSceneTest
{
protected:
    CLevel_e8B21_mg* Pond()
    {
        auto* pond = dynamic_cast<CLevel_e8B21_mg*>(Scene(kPond));
        EXPECT_NE(pond, nullptr) << "the factory made no pond";
        return pond;
    }
    void OpenPond()
    {
        EnterWing();
        ASSERT_FALSE(HasFatalFailure());
        qortest::WingDoor(L"CLevel_e8B21_mg").open(*this);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Pond(), nullptr);
        EXPECT_EQ(Value(L"find", L"active_mg_e8b21mg"), 1);
        CGamePanel* panel = GetLogicGamePanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->m_eMode, 2) << "the panel's mini-game mode";
    }
    Point Cell(const stonepond::SThrow& t) { return ScenePoint(kPond, CLevel_e8B21_mg::CellCentre(t.column, t.row)); }
    // The wing's record of the pond's solved mark, by its model's name (door records shift as doors are added).
    int32_t MarkRecord()
    {
        CBaseLevel* wing = Scene(qortest::demoscene::kWing);
        for (size_t i = 0; wing != nullptr && i < wing->m_arObjects.size(); ++i)
        {
            if (wing->m_arObjects[i].m_sNameModel == L"wing_mark_b21mg")
            {
                return static_cast<int32_t>(i);
            }
        }
        ADD_FAILURE() << "no solved mark in the wing";
        return 0;
    }
    int32_t Count(const std::wstring& sound)
    {
        const std::vector<std::wstring>& sounds = SoundsPlayed();
        return static_cast<int32_t>(std::count(sounds.begin(), sounds.end(), sound));
    }
    int32_t Wins()
    {
        const std::vector<std::wstring> runs = ActionsRun(kPond);
        return static_cast<int32_t>(std::count(runs.begin(), runs.end(), L"a_win_mg_e8b21mg"));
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
    const qortest::SWingDoor& row = qortest::WingDoor(L"CLevel_e8B21_mg");
    row.solve(*this,
              [&](size_t step)
              {
                  const size_t i = step + 1;
                  ASSERT_LT(i, kPondThrows.size());
                  ASSERT_TRUE(expected.CanThrow(kPondThrows[i].column, kPondThrows[i].row)) << i;
                  expected.Throw(kPondThrows[i].column, kPondThrows[i].row);
                  ASSERT_EQ(pond->GetBoard().layout, expected.layout) << i;
                  ASSERT_EQ(Wins(), i + 1 == kPondThrows.size() ? 1 : 0) << i;
              });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(pond->GetBoard().IsWon());
    EXPECT_EQ(Wins(), 1);
    EXPECT_TRUE(pond->IsWinLatched());
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Wins(), 1) << "the win once";
    EXPECT_EQ(Value(L"find", L"active_mg_e8b21mg"), 3);
    EXPECT_TRUE(row.done(*this));
    EXPECT_TRUE(Visible(qortest::demoscene::kWing, MarkRecord()));
    EXPECT_TRUE(Played().empty()) << "the pond keeps no replay id";

    Click(RecordPoint(qortest::demoscene::kWing, L"TPO_e8back_21_mg.xml"));
    Frames(20);
    EXPECT_EQ(Top(), qortest::demoscene::kWing) << "a solved door no longer opens";

    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown(), qortest::demoscene::kWing);
    EXPECT_EQ(Value(L"find", L"active_mg_e8b21mg"), 3);
    EXPECT_TRUE(Visible(qortest::demoscene::kWing, MarkRecord()));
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
    EXPECT_EQ(Value(L"find", L"active_mg_e8b21mg"), 3);
    EXPECT_EQ(Wins(), 0) << "the skip runs no win";
    EXPECT_TRUE(Visible(qortest::demoscene::kWing, MarkRecord()));
    ExpectNoErrors();
}

} // namespace
