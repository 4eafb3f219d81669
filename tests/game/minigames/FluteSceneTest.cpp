// The flute and its tiles of back 27 played headless through the wing's door in slot 13
// (tests/support/DemoSceneFixture.h): the notes in the right order with the chime after each of the first six, the
// win once with its replay id, the closing's timing, the end state on the next entry (also after a save and resume);
// the rules around it (a wrong note darkening the row silently, clicks while a tile lights or the row fades, a lit
// tile's mouth, the panel over a mouth, touch, the reload's sound, a reload while a note lights) and the skip.
// Nothing may log an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/ROLuchi.h"
#include "effects/SimpleFrameAnim.h"
#include "minigames/Level_e8B27_mg.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "particles/ParticleEffect.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelLinks.h"
#include "input/BaseInputMouse.h"
#include "support/DemoClassTest.h"
#include "support/WidgetScreenPoint.h"
#include "support/wing/FluteMoves.h"

namespace
{

class FluteSceneTest : public qortest::DemoClassTest<CLevel_e8B27_mg>
{
protected:
    CLevel_e8B27_mg* Flute() { return Level(); }
    // The class opened; from the wing already shown (a save resumed there) only through the row's door.
    void OpenFlute()
    {
        if (Top() != qortest::demoscene::kWing)
        {
            OpenClass();
        }
        else
        {
            Row().open(*this);
        }
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Flute(), nullptr);
    }
    static std::wstring Zone(int32_t mouth) { return flute::MouthZone(mouth); }
    Point Mouth(int32_t mouth) { return RecordPoint(SceneFile(), Zone(mouth)); }
    const CLevel_e8B27_mg::Block& Tile(int32_t index) { return *Flute()->GetBlocks()[static_cast<size_t>(index)]; }
    float Glow(int32_t mouth) { return *Flute()->GetMouths()[static_cast<size_t>(mouth - 1)]->m_pGlow->m_current; }
    std::vector<bool> Lit()
    {
        std::vector<bool> lit;
        for (const auto& block : Flute()->GetBlocks())
        {
            lit.push_back(block->Light() == 1.0f);
        }
        return lit;
    }
    int32_t Count(const std::wstring& sound)
    {
        const std::vector<std::wstring>& sounds = SoundsPlayed();
        return static_cast<int32_t>(std::count(sounds.begin(), sounds.end(), sound));
    }
    // A mouth clicked and the frames until its note is judged (the tile has lit and, for a wrong one, the row faded).
    void Play(int32_t mouth) { flute::PlayNote(*this, mouth); }
    // Every tile at its last frame, stopped, without glow.
    void ExpectEndState()
    {
        for (int32_t i = 0; i < CLevel_e8B27_mg::kCount; ++i)
        {
            const CLevel_e8B27_mg::Block& tile = Tile(i);
            ASSERT_NE(tile.m_pAnim, nullptr) << i;
            EXPECT_EQ(tile.m_pAnim->m_iCurrentFrame, tile.m_pAnim->GetFrameCount() - 1) << i;
            EXPECT_FALSE(tile.m_pAnim->IsPlaying()) << i;
            EXPECT_FALSE(tile.m_bShowGlow) << i;
        }
    }
};

TEST_F(FluteSceneTest, TheNotesInOrderLightTheRowWinOnceAndTheClosingFollows)
{
    OpenFlute();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Gating(), 1);
    CLevel_e8B27_mg* flute = Flute();
    // Every part of the scene's and every tile's: the mouths, the tiles' glow, rays, four frames and particles (read
    // from the particle folder the class names).
    ASSERT_EQ(flute->GetMouths().size(), 7u);
    ASSERT_EQ(flute->GetBlocks().size(), 7u);
    for (int32_t n = 1; n <= 7; ++n)
    {
        const CLevel_e8B27_mg::Mouth& mouth = *flute->GetMouths()[static_cast<size_t>(n - 1)];
        EXPECT_NE(mouth.m_pModel, nullptr) << n;
        EXPECT_NE(mouth.m_pZone, nullptr) << n;
        EXPECT_EQ(mouth.m_pBlock, flute->GetBlocks()[static_cast<size_t>(CLevel_e8B27_mg::kMouthTile[n - 1])].get());
    }
    for (int32_t i = 0; i < 7; ++i)
    {
        const CLevel_e8B27_mg::Block& tile = Tile(i);
        ASSERT_NE(tile.m_pModel, nullptr) << i;
        ASSERT_NE(tile.m_pRays, nullptr) << i;
        ASSERT_NE(tile.m_pAnim, nullptr) << i;
        ASSERT_NE(tile.m_pEffect, nullptr) << i;
        EXPECT_EQ(tile.m_pAnim->GetFrameCount(), 4) << i;
        EXPECT_FLOAT_EQ(tile.m_pModel->GetPosition3D().x, (static_cast<float>(i) - 3.0f) * 170.0f - 1.5f) << i;
        EXPECT_FLOAT_EQ(tile.m_pAnim->GetPosition3D().x, tile.m_pModel->GetPosition3D().x) << i;
        EXPECT_FLOAT_EQ(tile.Light(), 0.0f) << i;
        EXPECT_TRUE(tile.m_bShowGlow) << i;
    }

    // The wing's scripted solve: each note lights its tile in 0.4 s; the first six earn the chime.
    const auto onStep = [&](size_t k)
    {
        const int32_t mouth = flute::kRightOrder[k];
        const std::wstring note = L"b27mg_nota_0" + std::to_wstring(mouth);
        EXPECT_EQ(Count(note), 1) << mouth;
        std::vector<bool> lit(7, false);
        std::fill(lit.begin(), lit.begin() + static_cast<std::ptrdiff_t>(k) + 1, true);
        EXPECT_EQ(Lit(), lit) << mouth;
        EXPECT_EQ(Count(L"b27mg_pravilno"), static_cast<int32_t>(std::min<size_t>(k + 1, 6))) << mouth;
    };
    Solve(onStep);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    EXPECT_EQ(Gating(), 3) << "the win's action";

    // The closing: the particles at once, the first tile's animation 3 s after the win, then one every 0.4 s.
    ASSERT_TRUE(flute->IsFinalWaiting());
    for (int32_t i = 0; i < 7; ++i)
    {
        EXPECT_TRUE(Tile(i).m_pEffect->m_IsEffectWorkEnd == false) << i;
    }
    float waited = 0.0f;
    // The win came on the frame the last tile lit; the wait has run since then for the frames Play took after it.
    while (flute->IsFinalWaiting() && waited < 4.0f)
    {
        Frame(0.01f);
        waited += 0.01f;
    }
    EXPECT_FALSE(flute->IsFinalWaiting());
    EXPECT_EQ(flute->GetFinalIndex(), 0);
    EXPECT_TRUE(Tile(0).m_pAnim->IsPlaying());
    EXPECT_FALSE(Tile(0).m_bShowGlow);
    EXPECT_TRUE(Tile(1).m_bShowGlow);
    for (int32_t next = 1; next < 7; ++next)
    {
        float step = 0.0f;
        while (flute->GetFinalIndex() < next && step < 1.0f)
        {
            Frame(0.01f);
            step += 0.01f;
        }
        EXPECT_NEAR(step, 0.4f, 0.015f) << next;
        EXPECT_FALSE(Tile(next).m_bShowGlow) << next;
    }
    Advance(0.5f);
    EXPECT_FALSE(flute->IsFinalPlaying());
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_TRUE(Done());
    EXPECT_EQ(WinsRun(), 1) << "the win once";
    EXPECT_TRUE(DoorMarked());

    // Saved and resumed in the wing: the solved door still opens, the tiles stand at their end and the mouths take
    // no note.
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown(), qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    OpenFlute();
    ASSERT_FALSE(HasFatalFailure());
    ExpectEndState();
    EXPECT_FALSE(Flute()->IsEndStatePending()) << "applied once";
    const int32_t notes = Count(L"b27mg_nota_05");
    Click(Mouth(5));
    Frames(10);
    EXPECT_EQ(Count(L"b27mg_nota_05"), notes);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

TEST_F(FluteSceneTest, WrongNotesBusyClicksLitTilesThePanelTouchAndTheReload)
{
    OpenFlute();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B27_mg* flute = Flute();
    const std::vector<bool> dark(7, false);

    // The mouse over a mouth lights its glow in 1/6 s; away, it goes out.
    MoveTo(Mouth(6));
    Frames(4);
    EXPECT_FLOAT_EQ(Glow(6), 1.0f);
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, -340.0f}));
    Frames(8);
    EXPECT_FLOAT_EQ(Glow(6), 0.0f);

    // A wrong note (tile 2 while tile 1 is dark) puts out the whole row, the tile just lit too, without a sound.
    Play(5);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Count(L"b27mg_pravilno"), 1);
    Click(Mouth(2));
    EXPECT_EQ(Count(L"b27mg_nota_02"), 1);
    ASSERT_TRUE(RunUntil(40, [&] { return flute->IsFading(); }));
    // A click while the row fades is not taken.
    Press(Mouth(7));
    Release();
    EXPECT_EQ(Count(L"b27mg_nota_07"), 0) << "no note while fading";
    ASSERT_TRUE(RunUntil(40, [&] { return !flute->IsFading(); }));
    EXPECT_EQ(Lit(), dark);
    EXPECT_EQ(Count(L"b27mg_pravilno"), 1) << "the wrong note earns nothing";
    EXPECT_EQ(Count(L"b27mg_reset"), 0) << "silently";
    Frames(8);

    // A second mouth while the first note's tile lights is not taken; the first is judged as usual.
    Press(Mouth(5));
    Release();
    ASSERT_TRUE(flute->IsPending());
    Press(Mouth(7));
    Release();
    EXPECT_EQ(Count(L"b27mg_nota_07"), 0) << "no note while a tile lights";
    ASSERT_TRUE(RunUntil(40, [&] { return !flute->IsPending(); }));
    EXPECT_FLOAT_EQ(Tile(1).Light(), 0.0f);
    EXPECT_EQ(Count(L"b27mg_pravilno"), 2);
    Frames(8);

    // The mouth of a lit tile plays nothing and waits for nothing.
    const int32_t fives = Count(L"b27mg_nota_05");
    Click(Mouth(5));
    EXPECT_EQ(Count(L"b27mg_nota_05"), fives);
    EXPECT_FALSE(flute->IsPending());

    // A mouth under the in-game panel neither glows nor takes a click (its zone moved under the reload button).
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    qorgame::CGUIBaseObject* reload = qortest::FindWidget(panel, L"BReload");
    ASSERT_NE(reload, nullptr);
    const Point underPanel = qortest::WidgetScreenPoint(reload);
    qorgame::CTriangleObject3D* zone = flute->GetMouths()[6]->m_pZone;
    ASSERT_NE(zone, nullptr);
    const qorgame::Vec3f home = zone->GetPosition3D();
    const qorgame::Vec3f target = WorldUnder(underPanel);
    const qorgame::Vec3f middle(-330.0f + 110.0f * 6.0f, 0.0f, 200.0f);
    zone->SetPosition3D({home.x + target.x - middle.x, home.y, home.z + target.z - middle.z});
    MoveTo(underPanel);
    Frames(4);
    EXPECT_FLOAT_EQ(Glow(7), 0.0f) << "no glow over the panel";
    const int32_t resets = Count(L"b27mg_reset");
    Click(underPanel);
    EXPECT_EQ(Count(L"b27mg_nota_07"), 0) << "no note over the panel";
    EXPECT_EQ(Count(L"b27mg_reset"), resets + 1) << "the panel's reload took the click";
    ASSERT_TRUE(RunUntil(40, [&] { return !flute->IsFading(); }));
    zone->SetPosition3D(home);
    EXPECT_EQ(Lit(), dark);

    // The reload with no tile lit still sounds; nothing fades.
    PanelButton(L"reload");
    EXPECT_EQ(Count(L"b27mg_reset"), resets + 2);
    EXPECT_FALSE(flute->IsFading());

    // A reload while a note's tile still lights puts it out with the others and lets the mouths play again.
    Press(Mouth(5));
    Release();
    ASSERT_TRUE(flute->IsPending());
    ASSERT_LT(Tile(0).Light(), 1.0f);
    EXPECT_TRUE(RunAction(SceneFile(), L"a_reload_minigame"));
    EXPECT_EQ(Count(L"b27mg_reset"), resets + 3);
    EXPECT_FALSE(flute->IsPending()) << "the lighting note is no longer judged";
    ASSERT_TRUE(RunUntil(40, [&] { return !flute->IsFading(); }));
    EXPECT_EQ(Lit(), dark);
    Play(5);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FLOAT_EQ(Tile(0).Light(), 1.0f) << "the mouths play again";

    // Touch (the mouse's touch mode, as a touch screen sets it): a tap plays its note and lights its tile, but no
    // mouth glows.
    qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance2();
    mouse->SetEmulationActiveTouch(true);
    MoveTo(Mouth(7));
    Frames(4);
    EXPECT_FLOAT_EQ(Glow(7), 0.0f) << "no glow under a finger";
    Click(Mouth(7));
    EXPECT_EQ(Count(L"b27mg_nota_07"), 1) << "the tap plays";
    ASSERT_TRUE(RunUntil(40, [&] { return !flute->IsPending(); }));
    EXPECT_FLOAT_EQ(Tile(1).Light(), 1.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(Glow(7), 0.0f);
    mouse->SetEmulationActiveTouch(false);
    EXPECT_EQ(WinsRun(), 0);
    ExpectNoErrors();
}

TEST_F(FluteSceneTest, TheSkipLightsTheRestAndRunsTheClosing)
{
    OpenFlute();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B27_mg* flute = Flute();
    Play(5);
    ASSERT_FALSE(HasFatalFailure());
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(SoundPlayed(L"b27mg_skip"));
    EXPECT_TRUE(flute->IsSkipped());
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    // The rest light together in 0.4 s, then the closing starts.
    ASSERT_TRUE(RunUntil(12, [&] { return flute->IsFinalWaiting(); }));
    EXPECT_EQ(Lit(), std::vector<bool>(7, true));
    EXPECT_EQ(WinsRun(), 0) << "the skip runs no win";
    ASSERT_TRUE(RunUntil(140, [&] { return flute->GetFinalIndex() == 6; }));
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    // The skip's next start shows the end, as the win's does.
    OpenFlute();
    ASSERT_FALSE(HasFatalFailure());
    ExpectEndState();
    ExpectNoErrors();
}

TEST_F(FluteSceneTest, TheExtrasReplayTheFluteAndReturnThere)
{
    OpenFlute();
    ASSERT_FALSE(HasFatalFailure());
    WaitForSkip();
    PanelButton(L"skip");
    Advance(5.0f);
    WaitForScene(qortest::demoscene::kWing);
    ASSERT_EQ(Played(), std::vector<std::wstring>{ReplayId()});

    ReplayFromExtras(ReplayId());
    ASSERT_FALSE(HasFatalFailure());
    WaitForScene(SceneFile());
    ASSERT_NE(Flute(), nullptr);
    EXPECT_EQ(Gating(), 1);
    EXPECT_EQ(Lit(), std::vector<bool>(7, false)) << "a fresh row in the replay";
    Solve();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(ActionRan(SceneFile(), WinAction()));
    RunUntil(200, [&] { return !game.states.empty(); });
    EXPECT_EQ(game.states, std::vector<int32_t>{9}) << "back to the extras";
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

} // namespace
