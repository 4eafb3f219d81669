// The crystal beams of back 13 played headless through the wing's door in slot 31 (DemoClassTest.h): without the
// clue two swaps, then the lock and its tip; the clue taken opens play, and the other two swaps of the forward order
// win once, pause, fade out and return to the wing with the door marked; no win test while the clue is missing, even
// for a solving swap; the fade-in from dark; the drawing of a selection and a swap; the panel's reload and a skip
// from the lock, whose arcs end with glow j on place j. Nothing may log an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "minigames/Level_e8B13_mg.h"
#include "objects/StaticObject3D.h"
#include "support/DemoClassTest.h"
#include "support/wing/CrystalBeamsSwaps.h"

namespace
{

const wchar_t* const kCrystalClueZone = crystalbeams::kClueZone;

class CrystalBeamsSceneTest : public qortest::DemoClassTest<CLevel_e8B13_mg>
{
protected:
    CLevel_e8B13_mg* Crystals() { return Level(); }
    // Through the wing's door, which sets the clue value 1 on the first entry; the pointer then rests off the
    // crystals until the door's click has passed.
    void OpenCrystals()
    {
        OpenClass();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Crystals(), nullptr);
        ASSERT_EQ(Crystals()->GetGlows().size(), 9u);
        MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, 40.0f}));
        Frames(6);
    }
    Point PlacePoint(int32_t place) { return ScenePoint(SceneFile(), Crystals()->PlacePosition(place)); }
    void SwapPlaces(int32_t a, int32_t b) { crystalbeams::SwapPlaces(*this, a, b); }
    // Every glow stands on the place that holds it, and every beam runs between its two glows.
    void ExpectGlowsOnTheirPlaces()
    {
        CLevel_e8B13_mg* crystals = Crystals();
        for (int32_t place = 0; place < SCrystalBeamsBoard::kPlaces; ++place)
        {
            const int32_t glow = crystals->GetBoard().glowOnPlace[static_cast<size_t>(place)];
            const qorgame::Vec3f at = crystals->GetGlows()[glow].model->GetPosition3D();
            EXPECT_NEAR(at.x, crystals->PlacePosition(place).x, 1e-3f) << glow;
            EXPECT_NEAR(at.z, crystals->PlacePosition(place).z, 1e-3f) << glow;
        }
        for (const CLevel_e8B13_mg::SBeam& beam : crystals->GetBeams())
        {
            EXPECT_NEAR(beam.start.x, crystals->GetGlows()[beam.fromGlow].position.x, 1e-3f);
            EXPECT_NEAR(beam.end.z, crystals->GetGlows()[beam.toGlow].position.z, 1e-3f);
        }
    }
    void ExpectAlphas(float alpha)
    {
        for (const CLevel_e8B13_mg::SBeam& beam : Crystals()->GetBeams())
        {
            EXPECT_FLOAT_EQ(beam.alpha, alpha);
            EXPECT_FLOAT_EQ(beam.model->GetAlpha(), alpha);
        }
        for (const CLevel_e8B13_mg::SGlow& glow : Crystals()->GetGlows())
        {
            EXPECT_FLOAT_EQ(glow.model->GetAlpha(), alpha);
        }
    }
};

TEST_F(CrystalBeamsSceneTest, TwoSwapsWithoutTheClueThenTheClueOpensPlayAndTheForwardOrderWins)
{
    // Opened by the wing's row, as the walk opens it; the pointer then rests off the crystals.
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Crystals(), nullptr);
    ASSERT_EQ(Crystals()->GetGlows().size(), 9u);
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, 40.0f}));
    Frames(6);
    CLevel_e8B13_mg* crystals = Crystals();
    EXPECT_EQ(Value(L"find", CLevel_e8B13_mg::kClueValue), 1) << "the door's clue value";
    EXPECT_EQ(Gating(), 0);
    EXPECT_EQ(GetLogicGamePanel()->m_eMode, 2) << "the panel's mini-game mode";
    EXPECT_TRUE(crystals->IsOpen());
    EXPECT_EQ(crystals->GetBoard().glowOnPlace, SCrystalBeamsBoard::kStart);
    ExpectGlowsOnTheirPlaces();
    ExpectAlphas(1.0f);
    // Every beam is as long as the distance between its glows: the model is 100 units along x.
    for (const CLevel_e8B13_mg::SBeam& beam : crystals->GetBeams())
    {
        EXPECT_FLOAT_EQ(beam.baseLength, 100.0f);
    }

    // A pick, the same crystal again (kept, no sound), then the partner: half a second, linear.
    Click(PlacePoint(2));
    EXPECT_EQ(crystals->GetSelectedPlace(), 2);
    EXPECT_EQ(crystals->GetSelectedGlow(), 4);
    EXPECT_EQ(SoundCount(L"b13mg_nazhimaem"), 1);
    Click(PlacePoint(2));
    EXPECT_EQ(crystals->GetSelectedPlace(), 2);
    EXPECT_EQ(SoundCount(L"b13mg_nazhimaem"), 1);
    const qorgame::Vec3f from = crystals->PlacePosition(2);
    const qorgame::Vec3f to = crystals->PlacePosition(6);
    Press(PlacePoint(6));
    ASSERT_TRUE(crystals->IsSwapping());
    EXPECT_EQ(crystals->GetOtherGlow(), 2);
    EXPECT_EQ(SoundCount(L"b13mg_menyaem"), 1);
    EXPECT_EQ(crystals->GetBoard().glowOnPlace[2], 2) << "the places change at once";
    Release();
    EXPECT_NEAR(crystals->GetProgress(), 0.1f, 1e-4f);
    EXPECT_NEAR(crystals->GetGlows()[4].position.x, from.x + (to.x - from.x) * 0.1f, 1e-2f);
    ASSERT_TRUE(RunUntil(12, [&] { return !crystals->IsSwapping(); }));
    EXPECT_EQ(crystals->GetSelectedGlow(), -1);
    EXPECT_EQ(crystals->GetOtherPlace(), -1);
    EXPECT_EQ(crystals->GetSwapsWithoutClue(), 1);
    ExpectGlowsOnTheirPlaces();

    // The second swap ends although it leaves no swap to spare; then the lock.
    Click(PlacePoint(3));
    Press(PlacePoint(4));
    Release();
    EXPECT_TRUE(crystals->IsSwapping());
    ASSERT_TRUE(RunUntil(12, [&] { return !crystals->IsSwapping(); }));
    EXPECT_EQ(crystals->GetSwapsWithoutClue(), 2);
    EXPECT_FALSE(crystals->IsOpen());
    EXPECT_EQ(crystals->GetBoard().glowOnPlace[3], 3);
    ExpectGlowsOnTheirPlaces();
    Click(PlacePoint(5));
    EXPECT_EQ(crystals->GetSelectedPlace(), -1);
    EXPECT_EQ(SoundCount(L"b13mg_nazhimaem"), 2) << "the lock takes no pick";
    EXPECT_EQ(TipText(), L"The beams make no sense yet. Somewhere in here must be a clue.");

    // The clue: found (3), the board active, the beams' fade-in (already at 1, it ends at once).
    Click(RecordPoint(SceneFile(), kCrystalClueZone));
    EXPECT_EQ(Value(L"find", CLevel_e8B13_mg::kClueValue), 3);
    EXPECT_EQ(Gating(), 1);
    EXPECT_TRUE(ActionRan(SceneFile(), CLevel_e8B13_mg::kFadeInAction));
    EXPECT_EQ(SoundCount(L"b13mg_aktivatciya"), 1);
    EXPECT_TRUE(crystals->IsOpen());
    EXPECT_FALSE(crystals->IsFadingIn());
    // The note stays in its corner to be read; clicked again it takes nothing back.
    const int32_t note = RecordIndex(SceneFile(), L"s_e8b13mg_podskazka");
    Frames(10);
    EXPECT_TRUE(Visible(SceneFile(), note)) << "the clue vanished";
    Click(RecordPoint(SceneFile(), kCrystalClueZone));
    EXPECT_EQ(Value(L"find", CLevel_e8B13_mg::kClueValue), 3);
    EXPECT_EQ(ActionCount(SceneFile(), L"del_mouse_e8b13mg_podskazka"), 1);
    EXPECT_TRUE(Visible(SceneFile(), note));

    // The wing's scripted solve goes on from here: the other two swaps of the forward order, the first no win yet.
    Solve(
        [&](size_t i)
        {
            if (i == 0)
            {
                EXPECT_EQ(crystals->GetBoard().glowOnPlace[4], 4);
                EXPECT_EQ(WinsRun(), 0);
            }
        });
    ASSERT_FALSE(HasFatalFailure());
    using Places = std::array<int32_t, SCrystalBeamsBoard::kPlaces>;
    EXPECT_EQ(crystals->GetBoard().glowOnPlace, (Places{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(crystals->GetBoard().IsSolved());
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(crystals->IsSolved());
    EXPECT_TRUE(crystals->IsFadingOut());
    // The pause keeps the beams lit for about 3.3 s, then they fade out in half a second; the game returns.
    Advance(3.0f);
    EXPECT_TRUE(crystals->IsSolved());
    ExpectAlphas(1.0f);
    ASSERT_TRUE(RunUntil(10, [&] { return !crystals->IsSolved(); }));
    ASSERT_TRUE(RunUntil(12, [&] { return crystals->GetBeams()[0].alpha == 0.0f; }));
    ExpectAlphas(0.0f);
    EXPECT_EQ(WinsRun(), 1);
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_TRUE(Done());
    EXPECT_TRUE(DoorMarked());
    EXPECT_EQ(Value(L"portal", SceneFile()), 3) << "the door closes";
    EXPECT_TRUE(Played().empty()) << "no replay id";
    ExpectNoErrors();
}

TEST_F(CrystalBeamsSceneTest, NoWinTestWithoutTheClueTheFadeInFromDarkAndTheDrawing)
{
    OpenCrystals();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B13_mg* crystals = Crystals();
    Click(RecordPoint(SceneFile(), kCrystalClueZone));
    ASSERT_EQ(Gating(), 1);
    SwapPlaces(2, 6);
    SwapPlaces(3, 4);
    SwapPlaces(4, 6);
    EXPECT_EQ(crystals->GetSwapsWithoutClue(), 0);
    // The clue missing again: the solving swap counts as one without it and runs no win test.
    SetValue(L"find", CLevel_e8B13_mg::kClueValue, 1);
    SwapPlaces(5, 8);
    EXPECT_TRUE(crystals->GetBoard().IsSolved());
    EXPECT_EQ(crystals->GetSwapsWithoutClue(), 1);
    EXPECT_FALSE(crystals->IsSolved());
    EXPECT_EQ(WinsRun(), 0);

    // Drawing: a selected glow is drawn twice more (again, and in red over itself); during a swap every beam that
    // joins either glow is drawn again with both its glows, and both glows twice more.
    SetValue(L"find", CLevel_e8B13_mg::kClueValue, 3);
    const auto draws = [&] { return DrawsInOneFrame(); };
    const int64_t idle = draws();
    EXPECT_EQ(draws(), idle);
    Click(PlacePoint(0));
    ASSERT_EQ(crystals->GetSelectedGlow(), 0);
    EXPECT_EQ(draws() - idle, 2);
    Press(PlacePoint(1));
    ASSERT_TRUE(crystals->IsSwapping());
    int64_t joined = 0;
    for (const CLevel_e8B13_mg::SBeam& beam : crystals->GetBeams())
    {
        joined += beam.fromGlow <= 1 || beam.toGlow <= 1 ? 1 : 0;
    }
    EXPECT_EQ(joined, 5);
    EXPECT_EQ(draws() - idle, 3 * joined + 4);
    Release();
    ASSERT_TRUE(RunUntil(12, [&] { return !crystals->IsSwapping(); }));
    EXPECT_EQ(draws(), idle);

    // A reload keeps the beams' alphas; a start with neither value 1 builds them dark. The fade-in waits until the
    // board is open, then takes half a second and ends at exactly 1.
    SetValue(L"find", GatingName(), 0);
    ASSERT_TRUE(RunAction(SceneFile(), L"a_reload_minigame"));
    ExpectAlphas(1.0f);
    ASSERT_TRUE(RunAction(SceneFile(), L"a_back_start"));
    ExpectAlphas(0.0f);
    EXPECT_FALSE(crystals->IsOpen());
    ASSERT_TRUE(RunAction(SceneFile(), CLevel_e8B13_mg::kFadeInAction));
    EXPECT_TRUE(crystals->IsFadingIn());
    Frames(3);
    ExpectAlphas(0.0f);
    SetValue(L"find", GatingName(), 1);
    Frame(kFrameSeconds);
    EXPECT_NEAR(crystals->GetBeams()[0].alpha, 0.1f, 1e-5f);
    ASSERT_TRUE(RunUntil(12, [&] { return !crystals->IsFadingIn(); }));
    ExpectAlphas(1.0f);
    ExpectNoErrors();
}

TEST_F(CrystalBeamsSceneTest, ReloadAndASkipFromTheLockByThePanel)
{
    OpenCrystals();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B13_mg* crystals = Crystals();
    SwapPlaces(2, 6);
    PanelButton(L"reload");
    EXPECT_TRUE(SoundPlayed(L"b13mg_reset"));
    EXPECT_EQ(crystals->GetBoard().glowOnPlace, SCrystalBeamsBoard::kStart);
    EXPECT_EQ(crystals->GetSwapsWithoutClue(), 0);
    ExpectGlowsOnTheirPlaces();

    SwapPlaces(2, 6);
    SwapPlaces(0, 1);
    ASSERT_FALSE(crystals->IsOpen());
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(SoundPlayed(L"b13mg_skip"));
    EXPECT_EQ(Gating(), 1) << "the skip opens the board for its flight";
    ASSERT_TRUE(crystals->IsSkipping());
    // The arc: each glow above its straight line by 0.7 |d| t (1 - t).
    const float t = crystals->GetProgress();
    ASSERT_GT(t, 0.0f);
    ASSERT_LT(t, 1.0f);
    const CLevel_e8B13_mg::SGlow& glow = crystals->GetGlows()[4];
    const qorgame::Vec3f d = qorgame::Sub(glow.moveEnd, glow.moveStart);
    EXPECT_GT(qorgame::VectorLength(d), 1.0f);
    EXPECT_NEAR(glow.position.z, glow.moveStart.z + d.z * t + 0.7f * qorgame::VectorLength(d) * t * (1.0f - t), 1e-2f);
    ASSERT_TRUE(RunUntil(12, [&] { return !crystals->IsSkipping(); }));
    EXPECT_TRUE(crystals->GetBoard().IsSolved());
    EXPECT_EQ(crystals->GetBoard().glowOnPlace[4], 4);
    ExpectGlowsOnTheirPlaces();
    EXPECT_TRUE(crystals->IsSolved());
    EXPECT_TRUE(crystals->IsFadingOut());
    EXPECT_EQ(WinsRun(), 0) << "the skip runs no win";
    Advance(0.5f);
    EXPECT_EQ(Gating(), 3);
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

} // namespace
