// The turning figures of back 8 played headless through the wing's door in slot 4 (tests/support/DemoSceneFixture.h):
// the shield clicked open (the click that opens it turns no figure), the ten pattern figures clicked at their zones,
// a figure turned twice on the way, a click during a turn not taken, the win once after the last turn, the marked
// door after a save and resume; the gates (shield values, the gating value fading the glow), touch, the panel's
// reload and its skip as timelines. Nothing may log an error.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/Level_e8B8_mg.h"
#include "objects/StaticObject3D.h"
#include "shell/GamePanel.h"
#include "support/DemoClassTest.h"
#include "support/wing/FigureMoves.h"

namespace
{

class FigureWingTest : public qortest::DemoClassTest<CLevel_e8B8_mg>
{
protected:
    CLevel_e8B8_mg* Panel() { return Level(); }
    void OpenFigures()
    {
        OpenMiniGame();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Panel(), nullptr);
    }
    // The closed shield clicked where it is drawn (its middle lies on figure 11): it opens, and no figure turns.
    void OpenShield()
    {
        ASSERT_FALSE(CLevel_e8B8_mg::IsShieldOpen());
        figures::PlayShield(*this);
        ASSERT_TRUE(CLevel_e8B8_mg::IsShieldOpen());
        EXPECT_EQ(Value(L"mouse", L"e8b8shit_close"), 3);
        EXPECT_EQ(Value(L"mouse", L"e8b8shit_open"), 1);
        EXPECT_FALSE(Visible(SceneFile(), RecordIndex(SceneFile(), L"s_e8b8shit_close")));
        EXPECT_TRUE(Visible(SceneFile(), RecordIndex(SceneFile(), L"s_e8b8shit_open")));
        EXPECT_EQ(Panel()->GetTurningIndex(), -1) << "the shield's click turned a figure";
        EXPECT_FALSE(Panel()->GetPanel().AnyTurning());
    }
    Point Figure(int32_t i) { return RecordPoint(SceneFile(), L"t_figura" + std::to_wstring(i + 1)); }
    // Figure i (from 0) clicked, then frames until its turn is over.
    void TurnFigure(int32_t i) { figures::PlayTurn(*this, i); }
    float Glow(int32_t i) { return *Panel()->GetFigure(i).glow.m_current; }
    float DownAlpha(int32_t i) { return Panel()->GetFigure(i).down->GetAlpha(); }
};

TEST_F(FigureWingTest, TheShieldOpensAndThePatternSolvesIt)
{
    OpenFigures();
    ASSERT_FALSE(HasFatalFailure());
    // The class draws the figures itself after the window's light; the scene's own records of them are hidden.
    EXPECT_FALSE(Visible(SceneFile(), RecordIndex(SceneFile(), L"s_figura1_down")));
    EXPECT_FALSE(Visible(SceneFile(), RecordIndex(SceneFile(), L"s_figura21_sel")));
    CBaseLevel* scene = Scene(SceneFile());
    EXPECT_EQ(scene->m_arObjects[static_cast<size_t>(RecordIndex(SceneFile(), L"a_luchi_okno_norm1"))].m_bCustomRender,
              1);
    // Behind the closed shield a figure neither glows nor turns.
    MoveTo(Figure(0));
    Frames(4);
    EXPECT_FLOAT_EQ(Glow(0), 0.0f);
    OpenShield();
    ASSERT_FALSE(HasFatalFailure());

    // Hovered, a figure glows; figure 3 (up in the pattern) turned twice is as before.
    MoveTo(Figure(0));
    Frames(6);
    EXPECT_FLOAT_EQ(Glow(0), 1.0f) << "the glow in a quarter second";
    TurnFigure(2);
    EXPECT_TRUE(Panel()->GetPanel().figures[2].isDown);
    EXPECT_FLOAT_EQ(DownAlpha(2), 1.0f);
    TurnFigure(2);
    EXPECT_FALSE(Panel()->GetPanel().figures[2].isDown);
    EXPECT_FLOAT_EQ(DownAlpha(2), 0.0f);

    // A click while a figure turns is not taken; the next one after the turn is.
    const int32_t knocks = SoundCount(L"b8mg_vydelyaem");
    Press(Figure(0));
    Release();
    EXPECT_EQ(Panel()->GetTurningIndex(), 0);
    Press(Figure(1));
    Release();
    EXPECT_EQ(Panel()->GetTurningIndex(), 0);
    EXPECT_FALSE(Panel()->GetPanel().figures[1].IsTurning());
    EXPECT_EQ(SoundCount(L"b8mg_vydelyaem") - knocks, 1);
    ASSERT_TRUE(RunUntil(20, [&] { return Panel()->GetTurningIndex() < 0; }));
    EXPECT_TRUE(Panel()->GetPanel().figures[0].isDown);
    EXPECT_FALSE(Panel()->GetPanel().figures[1].isDown);

    // The rest of the pattern by the wing's scripted solve; the win runs once, after the last turn ends.
    Solve([&](size_t step)
          { ASSERT_EQ(WinsRun(), Panel()->GetPanel().IsSolved() ? 1 : 0) << "won at the solve's move " << step; });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Panel()->GetPanel().IsSolved());
    EXPECT_EQ(WinsRun(), 1);
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(WinsRun(), 1) << "the win once";
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(Done());
    EXPECT_TRUE(DoorMarked());
    EXPECT_TRUE(Played().empty()) << "the figures keep no replay id";
    Click(RecordPoint(qortest::demoscene::kWing, L"TPO_" + SceneFile()));
    Frames(20);
    EXPECT_EQ(Top(), qortest::demoscene::kWing) << "a solved door no longer opens";

    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown(), qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(CLevel_e8B8_mg::IsShieldOpen()) << "the shield stays open";
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

TEST_F(FigureWingTest, GatesTouchReloadAndSkipAsTimelines)
{
    OpenFigures();
    ASSERT_FALSE(HasFatalFailure());
    OpenShield();
    ASSERT_FALSE(HasFatalFailure());

    // With the gating value not 1 the glow of a hovered figure fades back and clicks are ignored.
    MoveTo(Figure(3));
    Frames(6);
    ASSERT_FLOAT_EQ(Glow(3), 1.0f);
    SetValue(L"find", GatingName(), 2);
    Frames(2);
    EXPECT_GT(Glow(3), 0.0f) << "fading, not cut";
    EXPECT_LT(Glow(3), 1.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(Glow(3), 0.0f);
    Click(Figure(3));
    EXPECT_FALSE(Panel()->GetPanel().figures[3].isDown);
    SetValue(L"find", GatingName(), 1);
    // Without both shield values nothing plays.
    SetValue(L"mouse", L"e8b8shit_open", 0);
    Click(Figure(3));
    EXPECT_FALSE(Panel()->GetPanel().figures[3].isDown);
    SetValue(L"mouse", L"e8b8shit_open", 1);
    EXPECT_EQ(SoundCount(L"b8mg_vydelyaem"), 0);

    // Reload while figure 2 turns down: it comes back up, the down figure 1 goes up too; no win, one reset sound.
    TurnFigure(0);
    // (The panel's press comes 0.35 s after the figure's, so it is not taken for a double click.)
    Press(Figure(1));
    Release();
    Frames(4);
    ASSERT_TRUE(Panel()->GetPanel().figures[1].IsTurning());
    PanelButton(L"reload");
    EXPECT_EQ(SoundCount(L"b8mg_reset"), 1);
    // A reload while the reload animation runs is ignored, without a sound.
    ASSERT_TRUE(Panel()->IsResetting());
    RunAction(SceneFile(), L"a_reload_minigame");
    EXPECT_EQ(SoundCount(L"b8mg_reset"), 1);
    Advance(1.0f);
    EXPECT_FALSE(Panel()->IsResetting());
    for (int32_t i = 0; i < SFigurePanel::kFigures; ++i)
    {
        EXPECT_FALSE(Panel()->GetPanel().figures[i].isDown) << i;
        EXPECT_FLOAT_EQ(DownAlpha(i), 0.0f) << i;
    }

    // Touch: no glow, but a tap still turns the figure.
    SetTouch(true);
    MoveTo(Figure(3));
    Frames(6);
    EXPECT_FLOAT_EQ(Glow(3), 0.0f) << "no glow under touch";
    TurnFigure(3);
    EXPECT_TRUE(Panel()->GetPanel().figures[3].isDown);
    SetTouch(false);

    // Skip while figure 3 (up in the pattern) turns down: it comes back, every figure turns to the pattern, no win
    // action; the scene's skip marks the door and goes back to the wing.
    WaitForSkip();
    Press(Figure(2));
    Release();
    Frames(4);
    ASSERT_TRUE(Panel()->GetPanel().figures[2].IsTurning());
    PanelButton(L"skip");
    EXPECT_TRUE(SoundPlayed(L"b8mg_skip"));
    EXPECT_TRUE(Panel()->IsSkipping());
    Frames(4);
    EXPECT_FALSE(Panel()->GetPanel().AnyTurning()) << "the skip's turns take half a second";
    EXPECT_TRUE(Panel()->GetPanel().IsSolved());
    for (int32_t i = 0; i < SFigurePanel::kFigures; ++i)
    {
        EXPECT_FLOAT_EQ(DownAlpha(i), SFigurePanel::kPattern[i] ? 1.0f : 0.0f) << i;
    }
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(WinsRun(), 0) << "reload and skip run no win";
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

} // namespace
