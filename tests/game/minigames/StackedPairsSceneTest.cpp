// The stacked pairs of back 17 played headless through the wing's door in slot 33 (tests/support/DemoSceneFixture.h):
// the heap cleared by the greedy player's clicks at the zones (a free wall piece or a free pair, first in the drawing
// order) to one win, the wall pieces landing under the front grass; a covered click, a selection, a wrong kind and a
// pair's flights; the gates (the value at the start, an item in the hand, a "global" region on top); the overlays'
// alpha and the drawing counted from the render journal; the panel's reload and skip; the cleared start; a fresh heap
// after a save and resume. Nothing may log an error.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "minigames/Level_e8B17_mg.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelLinks.h"
#include "support/DemoClassTest.h"
#include "support/wing/StackedPairsClicks.h"

namespace
{

using Pairs17 = SStackedPairsBoard;

class StackedPairsSceneTest : public qortest::DemoClassTest<CLevel_e8B17_mg>
{
protected:
    CLevel_e8B17_mg* Pairs() { return Level(); }
    void OpenPairs()
    {
        OpenMiniGame();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Pairs(), nullptr);
        ASSERT_TRUE(Pairs()->IsActive());
    }
    static std::wstring ZoneName(int32_t element) { return stackedpairs::ZoneName(element); }
    void ClickElement(int32_t element) { stackedpairs::ClickElement(*this, element); }
    qorgame::Vec3f ModelAt(int32_t element) { return Pairs()->GetElements()[element].model->GetPosition3D(); }
    // A covered element whose zone's middle lies under no free element's zone, so a click there takes a covered one.
    int32_t CoveredClickTarget()
    {
        const CLevel_e8B17_mg* pairs = Pairs();
        for (int32_t i = 0; i < Pairs17::kElements; ++i)
        {
            const qorgame::Vec3f middle = pairs->ZonePosition(i);
            bool onlyCovered = pairs->GetBoard().states[i] == Pairs17::kCovered;
            for (int32_t j = i + 1; j < Pairs17::kElements && onlyCovered; ++j)
            {
                qorgame::CTriangleObject3D* zone = pairs->GetElements()[j].zone;
                onlyCovered = pairs->GetBoard().states[j] != Pairs17::kFree || zone == nullptr ||
                              !zone->PickOrthoPointY(middle, 0);
            }
            if (onlyCovered)
            {
                return i;
            }
        }
        ADD_FAILURE() << "no covered element to click";
        return 0;
    }
    // The start: wall piece 2 on the ground, the nine free elements, every other model where the scene file puts it.
    void ExpectStart()
    {
        const CLevel_e8B17_mg* pairs = Pairs();
        const int32_t fallen = Pairs17::WallElement(Pairs17::kFallenAtStart);
        Pairs17 start;
        start.Reset();
        for (int32_t i = 0; i < Pairs17::kElements; ++i)
        {
            const CLevel_e8B17_mg::SElement& element = pairs->GetElements()[i];
            EXPECT_EQ(pairs->GetBoard().states[i], i == fallen ? Pairs17::kRemoved : start.states[i]) << i;
            EXPECT_FLOAT_EQ(element.flight, 0.0f) << i;
            EXPECT_FLOAT_EQ(element.flash, 0.0f) << i;
            EXPECT_FLOAT_EQ(element.model->GetAlpha(), 1.0f) << i;
            const qorgame::Vec3f at = ModelAt(i);
            const qorgame::Vec3f& place = i == fallen ? element.flightEnd : element.flightStart;
            EXPECT_NEAR(at.x, place.x, 1e-3f) << i;
            EXPECT_NEAR(at.z, place.z, 1e-3f) << i;
        }
        EXPECT_EQ(pairs->GetBoard().selected, -1);
        EXPECT_EQ(pairs->GetDrawOrder().back(), fallen) << "the fallen piece is drawn last";
    }
};

TEST_F(StackedPairsSceneTest, TheGreedyClicksClearTheHeapAndWinOnce)
{
    // Opened by the wing's row, as the walk opens it.
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Gating(), 1) << "the door's gating value";
    ASSERT_NE(Pairs(), nullptr);
    ASSERT_TRUE(Pairs()->IsActive());
    ExpectStart();
    CLevel_e8B17_mg* pairs = Pairs();
    // The wing's scripted solve, each pick told by the elements it removed: a wall piece falls at once, what lay
    // under it is free and it lands beside the heap; a pair leaves nothing selected. No win before the heap is clear.
    int32_t walls = 0;
    int32_t flights = 0;
    std::array<int32_t, Pairs17::kElements> before = pairs->GetBoard().states;
    Solve(
        [&](size_t)
        {
            int32_t next = -1;
            for (int32_t i = 0; i < Pairs17::kElements && next < 0; ++i)
            {
                next = before[i] != Pairs17::kRemoved && pairs->GetBoard().states[i] == Pairs17::kRemoved ? i : -1;
            }
            ASSERT_GE(next, 0) << "the pick removed nothing";
            if (!pairs->GetBoard().IsCleared())
            {
                ASSERT_EQ(WinsRun(), 0);
            }
            if (Pairs17::Partner(next) < 0)
            {
                for (int8_t under : Pairs17::kLiesOn[next])
                {
                    if (under >= 0 && pairs->GetBoard().covers[under] == 0)
                    {
                        EXPECT_NE(pairs->GetBoard().states[under], Pairs17::kCovered) << under;
                    }
                }
                Frames(4);
                const CLevel_e8B17_mg::SElement& piece = pairs->GetElements()[next];
                EXPECT_FLOAT_EQ(piece.flight, 0.0f);
                EXPECT_NEAR(ModelAt(next).x, piece.flightEnd.x, 1e-3f);
                EXPECT_NEAR(ModelAt(next).z, piece.flightEnd.z, 1e-3f);
                ++walls;
            }
            else
            {
                EXPECT_EQ(pairs->GetBoard().selected, -1);
                ++flights;
            }
            before = pairs->GetBoard().states;
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(pairs->GetBoard().IsCleared());
    EXPECT_EQ(walls, 7);
    EXPECT_EQ(flights, 25);
    EXPECT_EQ(SoundCount(L"b17mg_predmety_uletayut"), 25);
    EXPECT_EQ(SoundCount(L"b17mg_vydelyaem_pravilno"), 25);
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_FALSE(pairs->IsActive());
    EXPECT_TRUE(pairs->IsWinLatched());
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_TRUE(Done());
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    EXPECT_TRUE(Played().empty()) << "no replay id";
    ExpectNoErrors();
}

TEST_F(StackedPairsSceneTest, CoveredClicksSelectionsAWrongKindAndAPairsFlights)
{
    OpenPairs();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B17_mg* pairs = Pairs();
    const auto flashing = [&]
    {
        int32_t count = 0;
        for (const CLevel_e8B17_mg::SElement& element : pairs->GetElements())
        {
            count += element.flash != 0.0f ? 1 : 0;
        }
        return count;
    };
    // A covered element: the element that takes the click only flashes, about a third of a second.
    const size_t sounds = SoundsPlayed().size();
    Press(RecordPoint(SceneFile(), ZoneName(CoveredClickTarget())));
    Release();
    ASSERT_EQ(flashing(), 1);
    for (int32_t i = 0; i < Pairs17::kElements; ++i)
    {
        if (pairs->GetElements()[i].flash != 0.0f)
        {
            EXPECT_EQ(pairs->GetBoard().states[i], Pairs17::kCovered) << i;
        }
    }
    EXPECT_EQ(SoundsPlayed().size(), sounds) << "no sound";
    Frames(7);
    EXPECT_EQ(flashing(), 0);
    ExpectStart();

    const int32_t a = Pairs17::ItemElement(24, 1);
    const int32_t b = Pairs17::ItemElement(24, 2);
    const int32_t other = Pairs17::ItemElement(25, 1);
    ClickElement(a);
    EXPECT_EQ(pairs->GetBoard().selected, a);
    EXPECT_TRUE(SoundPlayed(L"b17mg_vydelyaem_pravilno"));
    // The selection pulses: its flash never rests at 0.
    for (int32_t f = 0; f < 30; ++f)
    {
        Frame(kFrameSeconds);
        ASSERT_GT(pairs->GetElements()[a].flash, 0.0f) << f;
    }
    ClickElement(other);
    EXPECT_EQ(pairs->GetBoard().selected, a) << "a wrong kind keeps the selection";
    EXPECT_EQ(SoundCount(L"b17mg_vydelyaem_nepravilno"), 1);
    EXPECT_EQ(pairs->GetBoard().states[other], Pairs17::kFree);
    ClickElement(a);
    EXPECT_EQ(pairs->GetBoard().selected, -1);
    EXPECT_EQ(SoundCount(L"b17mg_snimaem_vydelenie"), 1);

    ClickElement(a);
    const qorgame::Vec3f startA = pairs->GetElements()[a].flightStart;
    const qorgame::Vec3f startB = pairs->GetElements()[b].flightStart;
    Press(RecordPoint(SceneFile(), ZoneName(b)));
    Release();
    ASSERT_EQ(pairs->GetBoard().states[a], Pairs17::kRemoved);
    EXPECT_EQ(SoundCount(L"b17mg_predmety_uletayut"), 1);
    // Past half-way both are gone; at the end each stands 1000 units from its start, on opposite sides.
    Frames(4);
    EXPECT_FLOAT_EQ(pairs->GetElements()[a].model->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(pairs->GetElements()[b].model->GetAlpha(), 0.0f);
    Frames(6);
    const float dxA = ModelAt(a).x - startA.x;
    const float dxB = ModelAt(b).x - startB.x;
    EXPECT_NEAR(std::fabs(dxA), Pairs17::kFlightReach, 1e-2f);
    EXPECT_NEAR(std::fabs(dxB), Pairs17::kFlightReach, 1e-2f);
    EXPECT_LT(dxA * dxB, 0.0f) << "opposite sides";
    EXPECT_EQ(dxA > 0.0f, pairs->ZonePosition(a).x > pairs->ZonePosition(b).x) << "away from the partner";
    // Removed elements are drawn last: the clicked copy, then its partner.
    EXPECT_EQ(pairs->GetDrawOrder()[Pairs17::kElements - 2], b);
    EXPECT_EQ(pairs->GetDrawOrder().back(), a);
    ExpectNoErrors();
}

TEST_F(StackedPairsSceneTest, OverlaysAndTheDrawingFromTheRenderJournal)
{
    OpenPairs();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B17_mg* pairs = Pairs();
    MoveTo(ScenePoint(SceneFile(), {600.0f, 0.0f, 340.0f}));
    Frames(2);
    const auto draws = [&] { return DrawsInOneFrame(); };
    const int64_t rest = draws();
    EXPECT_EQ(draws(), rest);
    // A selected item adds its green overlay, at 0.5 - 0.5 cos (pi flash).
    const int32_t a = Pairs17::ItemElement(24, 1);
    ClickElement(a);
    EXPECT_EQ(draws(), rest + 1);
    const CLevel_e8B17_mg::SElement& element = pairs->GetElements()[a];
    EXPECT_NEAR(element.rightOverlay->GetAlpha(), Pairs17::OverlayAlpha(element.flash), 1e-5f);
    EXPECT_GT(element.rightOverlay->GetAlpha(), 0.0f);
    // Deselected, the green overlay fades out and then nothing more is drawn.
    ClickElement(a);
    Frames(30);
    EXPECT_EQ(draws(), rest);
    // A removed pair: drawn while in the first half of its flight, then no more.
    ClickElement(a);
    Press(RecordPoint(SceneFile(), ZoneName(Pairs17::Partner(a))));
    Release();
    Frames(10);
    EXPECT_EQ(draws(), rest - 2);
    ExpectNoErrors();
}

TEST_F(StackedPairsSceneTest, GatesTheValueAtTheStartAnItemInTheHandAndAGlobalRegion)
{
    OpenPairs();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B17_mg* pairs = Pairs();
    const int32_t a = Pairs17::ItemElement(24, 1);
    // An item in the hand (only a test puts one there in the mini-game mode).
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    panel->m_sHeldName = L"e8b19chastmg";
    EXPECT_FALSE(pairs->TakesClicks());
    ClickElement(a);
    EXPECT_EQ(pairs->GetBoard().selected, -1) << "an item in the hand";
    panel->m_sHeldName.clear();
    EXPECT_TRUE(pairs->TakesClicks());
    // A "global" region on top of the episode's stack (here the heap's scene itself, taken for one).
    ASSERT_EQ(Top(), SceneFile());
    pairs->m_nRegionType = 2;
    EXPECT_FALSE(pairs->TakesClicks());
    ClickElement(a);
    EXPECT_EQ(pairs->GetBoard().selected, -1) << "a global region on top";
    pairs->m_nRegionType = 0;
    EXPECT_TRUE(pairs->TakesClicks());
    // The value is read at the start only: a start at 2 takes no click, even when the value is 1 again.
    SetValue(L"find", GatingName(), 2);
    ASSERT_TRUE(RunAction(SceneFile(), L"a_back_start"));
    SetValue(L"find", GatingName(), 1);
    EXPECT_FALSE(pairs->IsActive());
    ClickElement(a);
    EXPECT_EQ(pairs->GetBoard().selected, -1) << "a start at 2";
    ASSERT_TRUE(RunAction(SceneFile(), L"a_back_start"));
    ExpectStart();
    ClickElement(a);
    EXPECT_EQ(pairs->GetBoard().selected, a);
    ExpectNoErrors();
}

TEST_F(StackedPairsSceneTest, ReloadAndSkipByThePanelsButtons)
{
    OpenPairs();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B17_mg* pairs = Pairs();
    const int32_t a = Pairs17::ItemElement(24, 1);
    ClickElement(a);
    ClickElement(Pairs17::Partner(a));
    ClickElement(Pairs17::ItemElement(25, 2));
    ASSERT_EQ(pairs->GetBoard().states[a], Pairs17::kRemoved);
    PanelButton(L"reload");
    EXPECT_EQ(SoundCount(L"b17mg_reset"), 1);
    ExpectStart();

    WaitForSkip();
    ASSERT_FALSE(HasFatalFailure());
    PanelButton(L"skip");
    EXPECT_EQ(SoundCount(L"b17mg_skip"), 1);
    EXPECT_TRUE(pairs->GetBoard().IsCleared()) << "every element sent off at once";
    EXPECT_EQ(WinsRun(), 0) << "no win";
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(WinsRun(), 0);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    EXPECT_TRUE(Played().empty());
    ExpectNoErrors();
}

TEST_F(StackedPairsSceneTest, AClearedStartAndAFreshHeapAfterASaveAndResume)
{
    OpenPairs();
    ASSERT_FALSE(HasFatalFailure());
    const int32_t a = Pairs17::ItemElement(24, 1);
    ClickElement(a);
    ClickElement(Pairs17::Partner(a));
    ASSERT_EQ(Pairs()->GetBoard().states[a], Pairs17::kRemoved);
    // Nothing of the heap is saved: it starts again in full.
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    if (Shown() == qortest::demoscene::kWing)
    {
        OpenDoor(SceneFile());
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_EQ(Shown(), SceneFile());
    ASSERT_NE(Pairs(), nullptr);
    ExpectStart();
    // With "active_mg_e8b15mgreghands" at 1 the heap shows cleared at the start, without a win.
    SetValue(L"find", L"active_mg_e8b15mgreghands", 1);
    ASSERT_TRUE(RunAction(SceneFile(), L"a_back_start"));
    EXPECT_TRUE(Pairs()->GetBoard().IsCleared());
    for (const CLevel_e8B17_mg::SElement& element : Pairs()->GetElements())
    {
        EXPECT_FLOAT_EQ(element.flight, 0.0f) << element.index;
    }
    Frames(4);
    EXPECT_EQ(WinsRun(), 0);
    ExpectNoErrors();
}

} // namespace
