// The lit parts of back 19 played headless through the wing's door in slot 7 (tests/support/DemoSceneFixture.h): the
// item taken in the wing, taken from the panel's strip and used on the plate, the pattern's parts clicked at their
// models' points to the win and the solved door, which reopens the scene at its pattern, also after a save and
// resume; the gates (the item, the scroll opened and closed at its place, a pause of the scene's actions, the click
// allowance below 1), a click during a fade, touch; the panel's reload and skip. Nothing may log an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "minigames/Level_e8B19_mg.h"
#include "objects/StaticObject3D.h"
#include "saves/InfoPlayer.h"
#include "shell/GamePanel.h"
#include "support/DemoClassTest.h"
#include "support/wing/LitPartsMoves.h"

namespace
{

const wchar_t* const kItemUsed = litparts::kItemUsed;

class LitPartsSceneTest : public qortest::DemoClassTest<CLevel_e8B19_mg>
{
protected:
    CLevel_e8B19_mg* Parts() { return Level(); }
    // Into the wing, the item taken there, and through the door (the wing's way in).
    void OpenParts()
    {
        OpenClass();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(qorgame::GetCurrentPlayer().GetPredmetCount(L"e8b19chastmg"), 1) << "the item in the inventory";
        ASSERT_NE(Parts(), nullptr);
        EXPECT_EQ(Gating(), 1);
        CGamePanel* panel = GetLogicGamePanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->m_eMode, 11) << "the panel's mini-game mode that offers items";
    }
    // The item taken from the panel's strip (which slides up while the pointer rests on it) and used on the plate;
    // the panel keeps its mode (a switch between the two mini-game modes would end the mini-game's timing).
    void UseItem()
    {
        CGamePanel* panel = GetLogicGamePanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(litparts::TakeItem(*this)) << "the panel slides up";
        EXPECT_FALSE(panel->IsHandEmpty()) << "the item in the hand";
        litparts::UseOnPlate(*this);
        EXPECT_TRUE(panel->IsHandEmpty());
        EXPECT_EQ(Value(L"find", kItemUsed), 1);
        EXPECT_EQ(qorgame::GetCurrentPlayer().GetPredmetCount(L"e8b19chastmg"), 0) << "the item used up";
        EXPECT_EQ(panel->m_eMode, 11) << "the panel's mini-game mode that offers items, kept";
    }
    // A click on the scroll's place: it opens the scroll when closed and closes it when open.
    void ClickScroll() { Click(RecordPoint(SceneFile(), L"e8b19svitok")); }
    bool ScrollShown() { return Visible(SceneFile(), RecordIndex(SceneFile(), L"s_e8b19svitok_big")); }
    Point PartPoint(int32_t part) { return ScenePoint(SceneFile(), Parts()->GetPart(part).m_vPos); }
    std::vector<int32_t> LitParts()
    {
        std::vector<int32_t> lit;
        for (int32_t part = 0; part < SLitPartsBoard::kParts; ++part)
        {
            if (Parts()->IsLit(part))
            {
                lit.push_back(part);
            }
        }
        return lit;
    }
    static std::vector<int32_t> Pattern()
    {
        std::vector<int32_t> pattern(SLitPartsBoard::kPattern.begin(), SLitPartsBoard::kPattern.end());
        std::sort(pattern.begin(), pattern.end());
        return pattern;
    }
    // The pattern shown at full strength and nothing else.
    void ExpectPatternShown()
    {
        CLevel_e8B19_mg* parts = Parts();
        ASSERT_NE(parts, nullptr);
        EXPECT_TRUE(parts->IsFinished());
        EXPECT_FALSE(parts->IsSolving());
        EXPECT_EQ(LitParts(), Pattern());
        for (int32_t part = 0; part < SLitPartsBoard::kParts; ++part)
        {
            const float alpha = SLitPartsBoard::InPattern(part) ? 1.0f : 0.0f;
            EXPECT_FLOAT_EQ(parts->GetPart(part).m_fAlpha, alpha) << part;
            EXPECT_FLOAT_EQ(parts->GetPart(part).m_pModel->GetAlpha(), alpha) << part;
        }
    }
};

TEST_F(LitPartsSceneTest, TheItemThenThePatternClickedWinsMarksTheDoorAndReopensSolved)
{
    OpenParts();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B19_mg* parts = Parts();
    // Every part has its model and its own click area at the model's place.
    for (int32_t part = 0; part < SLitPartsBoard::kParts; ++part)
    {
        ASSERT_NE(parts->GetPart(part).m_pModel, nullptr) << part;
        ASSERT_NE(parts->GetPart(part).m_pPick, nullptr) << part;
    }
    // Before the item the parts take no click.
    Click(PartPoint(1));
    EXPECT_TRUE(LitParts().empty());
    EXPECT_FALSE(SoundPlayed(L"b19mg_zazhigaem"));
    UseItem();
    // The first part clicked twice: lit, then out again; each click fades it in 0.25 s.
    Click(PartPoint(0));
    EXPECT_EQ(LitParts(), std::vector<int32_t>{0});
    EXPECT_FLOAT_EQ(parts->GetPart(0).m_fAlpha, 1.0f);
    EXPECT_TRUE(SoundPlayed(L"b19mg_zazhigaem"));
    Click(PartPoint(0));
    EXPECT_TRUE(LitParts().empty());
    EXPECT_FLOAT_EQ(parts->GetPart(0).m_fAlpha, 0.0f);
    EXPECT_TRUE(SoundPlayed(L"b19mg_gasnem"));
    // The pattern in its stored order by the wing's scripted solve: the win only after the last fade.
    Solve([&](size_t i)
          { EXPECT_EQ(ActionRan(SceneFile(), WinAction()), i + 1 == SLitPartsBoard::kPattern.size()) << i; });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(ActionRan(SceneFile(), WinAction()));
    EXPECT_TRUE(parts->IsFinished());
    EXPECT_EQ(LitParts(), Pattern());
    EXPECT_EQ(parts->GetBoard().clicks, 15);
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(Done());
    EXPECT_TRUE(Played().empty()) << "no replay id";
    EXPECT_TRUE(DoorMarked());
    // Left, the scroll is no task: the solved scene offers no hint from outside.
    EXPECT_NE(Value(L"mouse", L"e8b19svitok"), 1);
    EXPECT_FALSE(Parts()->FindHint(0)) << "nothing left to do behind the door";

    // The solved door opens on the pattern, which takes no click.
    OpenDoor(SceneFile());
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Gating(), 3);
    ExpectPatternShown();
    Click(PartPoint(0));
    EXPECT_EQ(LitParts(), Pattern());
    RunAction(SceneFile(), L"a_reload_minigame");
    EXPECT_EQ(LitParts(), Pattern()) << "no reload after the win";

    // Saved and resumed: the door marked, and the scene entered again shows the pattern.
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    if (Shown() != qortest::demoscene::kWing)
    {
        ASSERT_EQ(Shown(), SceneFile());
    }
    else
    {
        EXPECT_TRUE(DoorMarked());
        OpenDoor(SceneFile());
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_EQ(Gating(), 3);
    ExpectPatternShown();
    ExpectNoErrors();
}

TEST_F(LitPartsSceneTest, GatesClickAllowanceAndAClickDuringAFade)
{
    OpenParts();
    ASSERT_FALSE(HasFatalFailure());
    UseItem();
    CLevel_e8B19_mg* parts = Parts();
    // The scroll opened at its place: the pattern shown, no hover and no click on the parts (a click on a part closes
    // the scroll); closed again at the same place, the parts take clicks.
    EXPECT_FALSE(ScrollShown());
    ClickScroll();
    EXPECT_EQ(Value(L"find", L"open_svitok_e8b19mg"), 1);
    EXPECT_TRUE(ScrollShown());
    MoveTo(PartPoint(2));
    Frames(4);
    EXPECT_EQ(parts->GetSelected(), -1);
    EXPECT_FLOAT_EQ(parts->GetPart(2).m_fGlow, 0.0f);
    Click(PartPoint(2));
    EXPECT_TRUE(LitParts().empty());
    EXPECT_NE(Value(L"find", L"open_svitok_e8b19mg"), 1);
    EXPECT_FALSE(ScrollShown());
    ClickScroll();
    EXPECT_TRUE(ScrollShown()) << "and open again";
    ClickScroll();
    EXPECT_NE(Value(L"find", L"open_svitok_e8b19mg"), 1);
    EXPECT_FALSE(ScrollShown());
    // A pause among the scene's actions (a "Run Pause" record, 1 s) heads the scene's events with event 3: no click
    // while it runs, and clicks again once it has ended.
    PauseSceneActions(SceneFile(), 1000);
    EXPECT_EQ(parts->GetCurrentEvent(), 3);
    Click(PartPoint(2));
    EXPECT_EQ(parts->GetCurrentEvent(), 3) << "the click fell inside the pause";
    EXPECT_TRUE(LitParts().empty());
    Advance(1.0f);
    EXPECT_EQ(parts->GetCurrentEvent(), 0);
    // A second press while the first fade runs is not taken.
    Press(PartPoint(2));
    Release();
    EXPECT_TRUE(parts->IsFading());
    Press(PartPoint(3));
    Release();
    Frames(8);
    EXPECT_EQ(LitParts(), std::vector<int32_t>{2});
    EXPECT_EQ(parts->GetBoard().clicks, 1);
    // Below 1 the value allows two clicks since the set-up: the second is taken, the third not, though hover still
    // highlights the part.
    SetValue(L"find", GatingName(), 2);
    Click(PartPoint(3));
    EXPECT_EQ(LitParts(), (std::vector<int32_t>{2, 3}));
    MoveTo(PartPoint(4));
    Frames(4);
    EXPECT_EQ(parts->GetSelected(), 4);
    EXPECT_GT(parts->GetPart(4).m_fGlow, 0.0f);
    Click(PartPoint(4));
    EXPECT_EQ(LitParts(), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(parts->GetBoard().clicks, 2);
    ExpectNoErrors();
}

// While the scroll is open the parts pause, and a click anywhere on the scene closes it: on a part of the board, on
// the opened scroll away from its small place, on the wall beside the board. That click lights no part; the next
// click on a part lights it.
TEST_F(LitPartsSceneTest, AClickOnTheBoardOrTheOpenScrollClosesIt)
{
    OpenParts();
    ASSERT_FALSE(HasFatalFailure());
    UseItem();
    const struct
    {
        const char* what;
        Point at;
    } clicks[] = {{"a part of the board", PartPoint(2)},
                  {"the opened scroll", RecordPoint(SceneFile(), L"s_e8b19svitok_big")},
                  {"the wall", ScenePoint(SceneFile(), qorgame::Vec3f(550.0f, 0.0f, -300.0f))}};
    for (const auto& row : clicks)
    {
        SCOPED_TRACE(row.what);
        ClickScroll();
        ASSERT_TRUE(ScrollShown());
        Click(row.at);
        EXPECT_NE(Value(L"find", L"open_svitok_e8b19mg"), 1) << "the scroll stays open";
        EXPECT_FALSE(ScrollShown()) << "the scroll stays open";
        EXPECT_TRUE(LitParts().empty()) << "the click that closed the scroll lit a part";
    }
    Click(PartPoint(2));
    Frames(8);
    EXPECT_EQ(LitParts(), std::vector<int32_t>{2}) << "the next click on a part";
    ExpectNoErrors();
}

TEST_F(LitPartsSceneTest, ReloadClearsAndSkipFadesThePatternInThroughThePanel)
{
    OpenParts();
    ASSERT_FALSE(HasFatalFailure());
    UseItem();
    CLevel_e8B19_mg* parts = Parts();
    Click(PartPoint(5));
    Click(PartPoint(1));
    EXPECT_EQ(LitParts(), (std::vector<int32_t>{1, 5}));
    PanelButton(L"reload");
    EXPECT_TRUE(SoundPlayed(L"b19mg_reset"));
    EXPECT_TRUE(LitParts().empty());
    EXPECT_EQ(parts->GetBoard().clicks, 0);
    EXPECT_FLOAT_EQ(parts->GetPart(5).m_fAlpha, 0.0f);
    Click(PartPoint(5));
    EXPECT_EQ(LitParts(), std::vector<int32_t>{5});

    // The skip: the pattern fades in over 0.5 s, no sound and no win action; part 6 fades out meanwhile.
    WaitForSkip();
    auto ownSounds = [this]
    {
        return std::count_if(SoundsPlayed().begin(), SoundsPlayed().end(),
                             [](const std::wstring& name) { return name.rfind(L"b19mg_", 0) == 0; });
    };
    const auto soundsBefore = ownSounds();
    PanelButton(L"skip");
    EXPECT_TRUE(parts->IsSolving() || parts->IsFinished());
    RunAction(SceneFile(), L"a_reload_minigame");
    EXPECT_TRUE(parts->IsLit(5)) << "no reload while solving";
    RunUntil(20, [&] { return parts->IsFinished(); });
    ExpectPatternShown();
    EXPECT_EQ(ownSounds(), soundsBefore) << "the skip is silent";
    EXPECT_FALSE(ActionRan(SceneFile(), WinAction()));
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

// Touch: a finger resting on a part raises no glow, and a tap toggles it with the glow left at 0.
TEST_F(LitPartsSceneTest, UnderTouchATapTogglesAPartWithoutAGlow)
{
    OpenParts();
    ASSERT_FALSE(HasFatalFailure());
    UseItem();
    CLevel_e8B19_mg* parts = Parts();
    SetTouch(true);
    MoveTo(PartPoint(7));
    Frames(4);
    EXPECT_EQ(parts->GetSelected(), 7);
    EXPECT_FLOAT_EQ(parts->GetPart(7).m_fGlow, 0.0f);
    Press(PartPoint(7));
    EXPECT_FLOAT_EQ(parts->GetPart(7).m_fGlow, 0.0f);
    Release();
    Frames(kClickGap);
    EXPECT_EQ(LitParts(), std::vector<int32_t>{7});
    EXPECT_FLOAT_EQ(parts->GetPart(7).m_fGlow, 0.0f);
    SetTouch(false);
    ExpectNoErrors();
}

} // namespace
