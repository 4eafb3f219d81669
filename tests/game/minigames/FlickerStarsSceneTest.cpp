// The flickering stars of back 22 played headless through the wing's door in slot 8 (DemoSceneFixture.h): the
// reset arrangement, the clicks the cycle table gives played at the stars' zones to the win and the solved door,
// which reopens the scene won, also after a save and resume; the flicker's range, also while covered; the gates (the
// note, opened from its zone, the manuscript, opened and closed at its place, a pause of the scene's actions, an
// item in the hand, no panel) and the hover; touch; the panel's reload and skip. Nothing may log an error.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Random.h"
#include "minigames/Level_e8B22_mg.h"
#include "objects/TriangleObject3D.h"
#include "shell/GamePanel.h"
#include "support/DemoClassTest.h"
#include "support/wing/FlickerStarsMoves.h"

namespace
{

class FlickerStarsSceneTest : public qortest::DemoClassTest<CLevel_e8B22_mg>
{
protected:
    CLevel_e8B22_mg* Stars() { return Level(); }
    void OpenStars()
    {
        qorcore::SeedRand(22);
        OpenClass();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Stars(), nullptr);
        EXPECT_EQ(Gating(), 1);
    }
    Point StarPoint(int32_t star) { return ScenePoint(SceneFile(), Stars()->GetStar(star).m_position); }
    static std::array<int32_t, SFlickerStarsBoard::kStars> ResetColours()
    {
        SFlickerStarsBoard board;
        board.Reset();
        return board.colours;
    }
    // While a gate is shut: the pointer resting on a star not hovered before raises no highlight, and a click changes
    // no colour.
    void ExpectNoStarInput(int32_t star, const char* gate)
    {
        SCOPED_TRACE(gate);
        const auto before = Stars()->GetBoard().colours;
        MoveTo(StarPoint(star));
        Frames(3);
        EXPECT_FLOAT_EQ(Stars()->GetStar(star).m_highlight, 0.0f) << "no hover";
        Click(StarPoint(star));
        EXPECT_EQ(Stars()->GetBoard().colours, before) << "no click";
    }
    void ExpectFlickerInRange()
    {
        for (int32_t star = 0; star < SFlickerStarsBoard::kStars; ++star)
        {
            const float f = Stars()->GetStar(star).m_flicker;
            EXPECT_GE(f, CLevel_e8B22_mg::kMinFlicker - 1e-4f) << star;
            EXPECT_LE(f, CLevel_e8B22_mg::kMaxFlicker + 1e-4f) << star;
        }
    }
};

TEST_F(FlickerStarsSceneTest, TheCycleTablesClicksWinMarkTheDoorAndTheSceneReopensWon)
{
    OpenStars();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B22_mg* stars = Stars();
    for (int32_t star = 0; star < SFlickerStarsBoard::kStars; ++star)
    {
        ASSERT_NE(stars->GetStar(star).m_zone, nullptr) << star;
        for (int32_t colour = 0; colour < SFlickerStarsBoard::kColours; ++colour)
        {
            EXPECT_EQ(stars->GetStar(star).m_models[static_cast<size_t>(colour)] != nullptr,
                      SFlickerStarsBoard::kAllowed[static_cast<size_t>(star)][static_cast<size_t>(colour)])
                << star << " " << colour;
        }
    }
    EXPECT_EQ(stars->GetBoard().colours, ResetColours());
    Frames(10);
    ExpectFlickerInRange();
    const std::vector<int32_t> clicks = flickerstars::ClicksToWin(stars->GetBoard());
    ASSERT_FALSE(clicks.empty());
    // The wing's scripted solve: the cycle table's clicks, the win only with the last.
    Solve([&](size_t i) { EXPECT_EQ(ActionRan(SceneFile(), WinAction()), i + 1 == clicks.size()) << i; });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(SoundPlayed(L"b22mg_klik_po_ogonku"));
    EXPECT_TRUE(ActionRan(SceneFile(), WinAction()));
    EXPECT_TRUE(stars->IsWon());
    EXPECT_TRUE(stars->GetBoard().IsSolved());
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(Done());
    EXPECT_TRUE(Played().empty()) << "no replay id";
    EXPECT_TRUE(DoorMarked());
    // Left, the manuscript is no task: the solved scene offers no hint from outside.
    EXPECT_NE(Value(L"mouse", L"e8b22manuskript"), 1);
    EXPECT_FALSE(Stars()->FindHint(0)) << "nothing left to do behind the door";

    // Entered again at 3: the reset arrangement, won; no click and no reload takes, the flicker goes on.
    OpenDoor(SceneFile());
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Stars()->IsWon());
    EXPECT_EQ(Stars()->GetBoard().colours, ResetColours());
    Click(StarPoint(11));
    RunAction(SceneFile(), L"a_reload_minigame");
    EXPECT_EQ(Stars()->GetBoard().colours, ResetColours());
    EXPECT_FALSE(ActionRan(SceneFile(), WinAction()) && Stars()->GetBoard().IsSolved());
    ExpectFlickerInRange();

    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    if (Shown() == qortest::demoscene::kWing)
    {
        EXPECT_TRUE(DoorMarked());
        OpenDoor(SceneFile());
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_EQ(Shown(), SceneFile());
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(Stars()->IsWon());
    EXPECT_EQ(Stars()->GetBoard().colours, ResetColours());
    ExpectNoErrors();
}

TEST_F(FlickerStarsSceneTest, TheNoteAndTheManuscriptStopInputWhileTheFlickerGoesOn)
{
    OpenStars();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B22_mg* stars = Stars();
    // Hover: the star under the pointer, its highlight rising.
    MoveTo(StarPoint(4));
    Frames(4);
    EXPECT_EQ(stars->GetHoverStar(), 4);
    EXPECT_GT(stars->GetStar(4).m_highlight, 0.0f);
    // The small note: its action opens the note for 3 s; meanwhile no star takes a click.
    Click(RecordPoint(SceneFile(), L"tm_e8b22zapiska_litl"));
    EXPECT_TRUE(ActionRan(SceneFile(), L"del_mouse_e8b22zapiska_litl"));
    EXPECT_EQ(Value(L"find", L"open_zapiska_e8b22mg"), 1);
    const float before = stars->GetStar(0).m_flicker;
    Click(StarPoint(0));
    EXPECT_EQ(stars->GetBoard().colours, ResetColours());
    Frames(10);
    EXPECT_NE(stars->GetStar(0).m_flicker, before) << "the flicker goes on";
    Advance(3.0f);
    EXPECT_NE(Value(L"find", L"open_zapiska_e8b22mg"), 1);
    Click(StarPoint(0));
    EXPECT_NE(stars->GetBoard().colours, ResetColours()) << "closed, the note lets clicks through";
    // The manuscript opened at its place: no hover and no click; closed again at the same place.
    auto manuscriptShown = [&] { return Visible(SceneFile(), RecordIndex(SceneFile(), L"s_e8b22manuskript_big")); };
    const auto now = stars->GetBoard().colours;
    EXPECT_FALSE(manuscriptShown());
    Click(RecordPoint(SceneFile(), L"e8b22manuskript"));
    EXPECT_EQ(Value(L"find", L"open_manuskript_e8b22mg"), 1);
    EXPECT_TRUE(manuscriptShown());
    ExpectNoStarInput(7, "the manuscript");
    Click(RecordPoint(SceneFile(), L"e8b22manuskript"));
    EXPECT_NE(Value(L"find", L"open_manuskript_e8b22mg"), 1);
    EXPECT_FALSE(manuscriptShown());
    EXPECT_EQ(stars->GetBoard().colours, now);
    // A pause among the scene's actions (a "Run Pause" record, 1 s): event 3 heads the scene's events, no input
    // until it has ended.
    PauseSceneActions(SceneFile(), 1000);
    EXPECT_EQ(stars->GetCurrentEvent(), 3);
    ExpectNoStarInput(8, "a pause");
    EXPECT_EQ(stars->GetCurrentEvent(), 3) << "the clicks fell inside the pause";
    Advance(1.0f);
    EXPECT_EQ(stars->GetCurrentEvent(), 0);
    // An item in the hand (the panel's mini-game mode gives a held item back, so only a test puts one there).
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    panel->m_sHeldName = L"e8b19chastmg";
    ExpectNoStarInput(9, "an item in the hand");
    panel->m_sHeldName.clear();
    // No panel (the logic without one for a few frames): no input, while the flicker goes on.
    {
        const std::shared_ptr<CLogicGamePanelLink> kept = std::move(Running().m_pGamePanel);
        const float flicker = stars->GetStar(10).m_flicker;
        ExpectNoStarInput(10, "no panel");
        EXPECT_NE(stars->GetStar(10).m_flicker, flicker) << "the flicker goes on";
        Running().m_pGamePanel = kept;
    }
    Click(StarPoint(0));
    EXPECT_NE(stars->GetBoard().colours, now) << "every gate open again";
    // A star's zone moved over the small note: a click there steps the star and leaves the note closed.
    qorgame::CTriangleObject3D* zone = stars->GetStar(19).m_zone;
    ASSERT_NE(zone, nullptr);
    const qorgame::Vec3f home = zone->GetPosition3D();
    const Point note = RecordPoint(SceneFile(), L"tm_e8b22zapiska_litl");
    zone->SetPosition3D(WorldUnder(note));
    const int32_t colour = stars->GetBoard().colours[19];
    Click(note);
    EXPECT_NE(stars->GetBoard().colours[19], colour) << "the star under the pointer takes the click";
    EXPECT_NE(Value(L"find", L"open_zapiska_e8b22mg"), 1) << "not the note";
    zone->SetPosition3D(home);
    // Covered, the stars keep flickering.
    const auto* play = stars->GetStar(3).m_curve->Play(stars->GetStar(3).m_slot);
    ASSERT_NE(play, nullptr);
    const float time = play->time;
    stars->UpdateWhileCovered(0.1f, nullptr);
    EXPECT_NE(stars->GetStar(3).m_curve->Play(stars->GetStar(3).m_slot)->time, time);
    ExpectFlickerInRange();
    ExpectNoErrors();
}

TEST_F(FlickerStarsSceneTest, ReloadRunsTheScriptAndSkipOnlyStopsInput)
{
    OpenStars();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B22_mg* stars = Stars();
    Click(StarPoint(11));
    EXPECT_EQ(stars->GetBoard().colours[11], SFlickerStarsBoard::kBlue) << "star 12 from white to blue";
    PanelButton(L"reload");
    EXPECT_TRUE(SoundPlayed(L"b22mg_reset"));
    EXPECT_EQ(stars->GetBoard().colours, ResetColours());
    Click(StarPoint(2));
    const auto shown = stars->GetBoard().colours;
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(stars->IsWon());
    EXPECT_EQ(stars->GetBoard().colours, shown) << "the colours stay";
    RunAction(SceneFile(), L"a_reload_minigame");
    EXPECT_EQ(stars->GetBoard().colours, shown) << "no reload once skipped";
    EXPECT_FALSE(ActionRan(SceneFile(), WinAction()));
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

// Touch: no hover highlight on the star under the finger, and a tap steps its colour with the highlight left at 0.
TEST_F(FlickerStarsSceneTest, UnderTouchATapStepsAStarWithoutAHighlight)
{
    OpenStars();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B22_mg* stars = Stars();
    SetTouch(true);
    MoveTo(StarPoint(11));
    Frames(4);
    EXPECT_EQ(stars->GetHoverStar(), 11);
    EXPECT_FLOAT_EQ(stars->GetStar(11).m_highlight, 0.0f);
    const int32_t colour = stars->GetBoard().colours[11];
    Press(StarPoint(11));
    EXPECT_NE(stars->GetBoard().colours[11], colour) << "the tap steps the colour";
    EXPECT_FLOAT_EQ(stars->GetStar(11).m_highlight, 0.0f);
    Release();
    Frames(kClickGap);
    EXPECT_FLOAT_EQ(stars->GetStar(11).m_highlight, 0.0f);
    SetTouch(false);
    ExpectNoErrors();
}

// Overlapping zones (star 20's moved 20 units right of star 19's, then onto it): the pointer hovers the star whose
// zone centre is nearer, the earlier one on a tie.
TEST_F(FlickerStarsSceneTest, TheNearestHitStarTakesTheHoverTheEarlierOnATie)
{
    OpenStars();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B22_mg* stars = Stars();
    const qorgame::Vec3f at = stars->GetStar(18).m_zone->GetPosition3D();
    qorgame::CTriangleObject3D* moved = stars->GetStar(19).m_zone;
    moved->SetPosition3D({at.x + 20.0f, at.y, at.z});
    const struct
    {
        float dx;
        int32_t hover;
    } cases[] = {{4.0f, 18}, {16.0f, 19}, {-20.0f, 18}, {40.0f, 19}};
    for (const auto& c : cases)
    {
        MoveTo(ScenePoint(SceneFile(), {at.x + c.dx, 0.0f, at.z}));
        Frames(1);
        EXPECT_EQ(stars->GetHoverStar(), c.hover) << "pointer " << c.dx << " right of star 19";
    }
    // The same centre: every point is a tie.
    moved->SetPosition3D(at);
    MoveTo(ScenePoint(SceneFile(), {at.x + 7.0f, 0.0f, at.z + 5.0f}));
    Frames(1);
    EXPECT_EQ(stars->GetHoverStar(), 18) << "a tie";
    ExpectNoErrors();
}

} // namespace
