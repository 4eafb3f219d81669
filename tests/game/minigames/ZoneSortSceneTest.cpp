// The items sorted between the zones of back 32 played headless through the wing's door into the room of back 32 and
// the room's door (DemoClassTest.h): the misplaced items moved with the mouse to the win, the result recorded as
// values and as the room's swapped objects, kept over a save and resume, and the solved board on a new start (the
// shell found elsewhere in its place); the clicks that do nothing, the deselection, the pushes and
// "stop_render_b32mg2"; a reload after the win, a second result that replaces the first and a skip with everything in
// place; a move's lift and drop of a quarter second each; the skip that records its result and moves the misplaced
// items. Nothing may log an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/TextConvert.h"
#include "minigames/Level_e8B32_mg2.h"
#include "objects/StaticObject3D.h"
#include "support/DemoClassTest.h"
#include "support/wing/ZoneSortMoves.h"

namespace
{

const wchar_t* const kSortRoom = zonesort::kRoom;

class ZoneSortSceneTest : public qortest::DemoClassTest<CLevel_e8B32_mg2>
{
protected:
    CLevel_e8B32_mg2* Board() { return Level(); }
    // Through the wing's door into the room, then the room's door to the sort.
    void OpenSort()
    {
        OpenClass();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Board(), nullptr);
        EXPECT_EQ(Gating(), 1);
    }
    void MoveItem(int32_t item, int32_t zone) { zonesort::MoveItem(*this, item, zone); }
    Point ItemOnScreen(int32_t item, int32_t zone) { return zonesort::ItemOnScreen(*this, item, zone); }
    Point ZoneOnScreen(int32_t zone) { return zonesort::ZoneOnScreen(*this, zone); }
    bool RoomShows(const wchar_t* object) { return Visible(kSortRoom, RecordIndex(kSortRoom, object)); }
    // The values and the room's objects as a result with these final zones records them.
    void ExpectResult(const std::array<int32_t, SZoneSortBoard::kItems>& finals)
    {
        for (const SZoneSortBoard::SPlacement& p : SZoneSortBoard::kPlacements)
        {
            EXPECT_EQ(Value(L"find", qorcore::Utf8ToWideString(p.value)) == 1, finals[static_cast<size_t>(p.item)] == 0)
                << p.value;
        }
        EXPECT_EQ(RoomShows(L"s_predmet_mg1_04"), finals[4] == 0);
        EXPECT_EQ(RoomShows(L"s_predmet_mg1_05"), finals[4] != 0);
        EXPECT_EQ(RoomShows(L"s_predmet_mg3_09"), finals[7] == 0);
        EXPECT_EQ(RoomShows(L"s_predmet_mg3_01"), finals[7] != 0);
        EXPECT_EQ(RoomShows(L"s_predmet_mg1_02"), finals[10] == 0);
    }
};

TEST_F(ZoneSortSceneTest, TheMisplacedItemsSortedWinRecordTheResultWhichStaysAndANewStartShowsTheSolvedBoard)
{
    // Opened by the wing's row, through the room, as the walk opens it.
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B32_mg2* board = Board();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(Gating(), 1);
    EXPECT_EQ(Value(L"push", L"e8b32_totem"), 3);
    EXPECT_EQ(Value(L"push", L"e8b32_hleb"), 3);
    EXPECT_TRUE(board->GetBoard().shown[SZoneSortBoard::kWolf]);
    EXPECT_TRUE(board->GetBoard().shown[SZoneSortBoard::kBread]);
    EXPECT_EQ(board->GetBoard().zones, SZoneSortBoard::StartZones());
    // The room before: the first objects shown, their swaps hidden.
    EXPECT_TRUE(RoomShows(L"s_predmet_mg1_04"));
    EXPECT_FALSE(RoomShows(L"s_predmet_mg1_05"));
    EXPECT_FALSE(RoomShows(L"s_predmet_mg3_01"));

    Solve();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(board->GetBoard().IsSolved());
    EXPECT_TRUE(board->IsWon());
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_TRUE(Played().empty()) << "no replay id";
    EXPECT_TRUE(SoundPlayed(L"b32mg2_vydelyaem"));
    EXPECT_TRUE(SoundPlayed(L"b32mg2_perekladyvaem"));
    const std::array<int32_t, SZoneSortBoard::kItems> finals = board->GetBoard().zones;
    ExpectResult(finals);
    WaitForScene(kSortRoom);
    EXPECT_EQ(Value(L"find", L"complete_mg2_e8b32mg2"), 1);
    EXPECT_TRUE(Done());
    ExpectResult(finals);

    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Shown(), kSortRoom);
    ExpectResult(finals);
    // The shell found elsewhere meanwhile: the found one stands on its spot of the third zone instead.
    ASSERT_EQ(finals[SZoneSortBoard::kShell], 2);
    SetValue(L"find", L"e8b102_rakushka", 1);
    OpenDoor(SceneFile(), kSortRoom);
    ASSERT_FALSE(HasFatalFailure());
    board = Board();
    EXPECT_TRUE(board->IsWon()) << "the solved board";
    EXPECT_FALSE(board->GetBoard().shown[SZoneSortBoard::kShell]);
    qorgame::CStaticObject3D* found = board->GetModel(L"f_e8b102_rakushka");
    ASSERT_NE(found, nullptr);
    const qorgame::Vec3f shellSpot = board->GetItems()[SZoneSortBoard::kShell].spots[2];
    EXPECT_FLOAT_EQ(found->GetPosition3D().x, shellSpot.x);
    EXPECT_FLOAT_EQ(found->GetPosition3D().z, shellSpot.z);
    for (int32_t item = 0; item < SZoneSortBoard::kItems; ++item)
    {
        const bool sorted = SZoneSortBoard::kHomeZones[static_cast<size_t>(item)] == SZoneSortBoard::kSortedZone;
        EXPECT_EQ(board->GetBoard().shown[static_cast<size_t>(item)], !sorted && item != SZoneSortBoard::kShell)
            << item;
        if (!sorted && item != SZoneSortBoard::kShell)
        {
            EXPECT_EQ(board->GetBoard().zones[static_cast<size_t>(item)],
                      finals[static_cast<size_t>(item)] == 0 ? 0 : 2)
                << item;
        }
    }
    Click(ItemOnScreen(0, 0));
    EXPECT_EQ(board->GetBoard().selected, -1) << "the solved board takes no click";
    ExpectNoErrors();
}

TEST_F(ZoneSortSceneTest, ClicksThatDoNothingTheDeselectionThePushesAndASecondResultReplacingTheFirst)
{
    OpenSort();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B32_mg2* board = Board();
    // Item 0 lies in zone 0: a click on its own zone and one on empty space keep it selected and move nothing.
    Click(ItemOnScreen(0, 0));
    ASSERT_EQ(board->GetBoard().selected, 0);
    Click(ZoneOnScreen(0));
    Click(ScenePoint(SceneFile(), {-220.0f, 0.0f, 0.0f}));
    EXPECT_EQ(board->GetBoard().selected, 0);
    EXPECT_FALSE(board->IsMoving());
    EXPECT_EQ(board->GetBoard().zones[0], 0);
    EXPECT_FALSE(SoundPlayed(L"b32mg2_perekladyvaem"));
    // A click on the item itself takes the selection back.
    Click(ItemOnScreen(0, 0));
    EXPECT_EQ(board->GetBoard().selected, -1);
    EXPECT_TRUE(SoundPlayed(L"b32mg2_snimaem_vydelenie"));

    // The pushes show their items, "stop_render_b32mg2" hides the sorted ones; a reload keeps what is shown.
    RunAction(SceneFile(), L"stop_render_b32mg2");
    EXPECT_FALSE(board->GetBoard().shown[SZoneSortBoard::kWolf]);
    EXPECT_FALSE(board->GetBoard().shown[2]);
    EXPECT_TRUE(board->GetBoard().shown[0]);
    RunAction(SceneFile(), L"del_push_e8b32_totem");
    RunAction(SceneFile(), L"del_push_e8b32_hleb");
    EXPECT_TRUE(board->GetBoard().shown[SZoneSortBoard::kWolf]);
    EXPECT_TRUE(board->GetBoard().shown[SZoneSortBoard::kBread]);

    // A win; back in the room, the door shows the solved board, and a reload makes it playable again. A second win
    // with item 4 home in zone 0: its value is set and its swap undone, the other values as the final zones say.
    Solve();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(board->IsWon());
    EXPECT_FALSE(RoomShows(L"s_predmet_mg1_04"));
    WaitForScene(kSortRoom);
    OpenDoor(SceneFile(), kSortRoom);
    ASSERT_FALSE(HasFatalFailure());
    board = Board();
    ASSERT_TRUE(board->IsWon());
    RunAction(SceneFile(), L"a_reload_minigame");
    EXPECT_TRUE(SoundPlayed(L"b32mg2_reset"));
    EXPECT_FALSE(board->IsWon());
    EXPECT_EQ(board->GetBoard().zones, SZoneSortBoard::StartZones());
    zonesort::Solve(*this, false);
    ASSERT_TRUE(board->IsWon());
    EXPECT_EQ(WinsRun(), 2);
    ExpectResult(board->GetBoard().zones);
    EXPECT_EQ(Value(L"find", L"e8b32mg2_cherep_sleva"), 1);
    EXPECT_TRUE(RoomShows(L"s_predmet_mg1_04"));
    EXPECT_FALSE(RoomShows(L"s_predmet_mg1_05"));
    // A skip with every item on its side moves nothing and ends won.
    const std::array<int32_t, SZoneSortBoard::kItems> sorted = board->GetBoard().zones;
    board->StartSkip();
    EXPECT_TRUE(board->GetSkipList().empty());
    RunUntil(10, [&] { return board->IsWon(); });
    EXPECT_TRUE(board->IsWon());
    EXPECT_EQ(board->GetBoard().zones, sorted);
    ExpectNoErrors();
}

// A move's two halves, a quarter of a second each: the item rises 40 units out of its zone along a quarter sine while
// it fades out, then drops into the other zone while it fades in; its zone changes between the halves.
TEST_F(ZoneSortSceneTest, TheLiftAndTheDropTakeAQuarterOfASecondEach)
{
    OpenSort();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B32_mg2* board = Board();
    Click(ItemOnScreen(0, 0));
    ASSERT_EQ(board->GetBoard().selected, 0);
    Press(ZoneOnScreen(1));
    ASSERT_TRUE(board->IsMoving()) << "the press on the zone starts the lift";
    const CLevel_e8B32_mg2::SItem& item = board->GetItems()[0];
    const float halfway = 40.0f * std::sin(0.25f * std::acos(-1.0f));
    struct Case
    {
        const char* step;
        bool drop;
        float seconds;
        int32_t shownIn;
        float rise;
        float alpha;
        int32_t zone;
        bool moving;
    };
    const Case cases[] = {
        {"lift halfway", false, 0.125f, 0, halfway, 0.5f, 0, true},
        {"lift done", false, 0.125f, 0, 40.0f, 0.0f, 1, true},
        {"drop halfway", true, 0.125f, 1, 40.0f - halfway, 0.5f, 1, true},
        {"drop done", true, 0.125f, 1, 0.0f, 1.0f, 1, false},
    };
    for (const Case& c : cases)
    {
        if (c.drop)
        {
            board->UpdateDrop(c.seconds);
        }
        else
        {
            board->UpdateLift(c.seconds);
        }
        qorgame::CStaticObject3D* model = item.models[static_cast<size_t>(c.shownIn)];
        ASSERT_NE(model, nullptr) << c.step;
        const qorgame::Vec3f spot = item.spots[static_cast<size_t>(c.shownIn)];
        EXPECT_NEAR(model->GetPosition3D().z, spot.z + c.rise, 0.01f) << c.step;
        EXPECT_NEAR(model->GetAlpha(), c.alpha, 1e-4f) << c.step;
        EXPECT_EQ(board->IsMoving(), c.moving) << c.step;
        // The drop is stepped only once the lift has handed the item to the other zone.
        ASSERT_EQ(board->GetBoard().zones[0], c.zone) << c.step;
    }
    Release();
    ExpectNoErrors();
}

TEST_F(ZoneSortSceneTest, TheSkipRecordsItsResultAndMovesOnlyTheMisplacedItems)
{
    OpenSort();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B32_mg2* board = Board();
    MoveItem(1, 0);
    ASSERT_FALSE(HasFatalFailure());
    const SZoneSortBoard before = board->GetBoard();
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(ActionRan(SceneFile(), L"a_skip"));
    EXPECT_TRUE(SoundPlayed(L"b32mg2_skip"));
    std::vector<int32_t> misplaced;
    std::array<int32_t, SZoneSortBoard::kItems> finals{};
    for (int32_t item = 0; item < SZoneSortBoard::kItems; ++item)
    {
        if (!before.OnItsSide(item))
        {
            misplaced.push_back(item);
        }
        finals[static_cast<size_t>(item)] = before.SkipZone(item);
    }
    EXPECT_EQ(board->GetSkipList(), misplaced);
    RunUntil(20, [&] { return board->IsWon(); });
    EXPECT_TRUE(board->GetBoard().IsSolved());
    EXPECT_EQ(board->GetBoard().zones, finals);
    EXPECT_EQ(board->GetBoard().zones[1], 0) << "a side item on its side stays where it lies";
    EXPECT_EQ(WinsRun(), 0);
    ExpectResult(finals);
    WaitForScene(kSortRoom);
    EXPECT_EQ(Value(L"find", L"complete_mg2_e8b32mg2"), 1);
    ExpectResult(finals);
    ExpectNoErrors();
}

} // namespace
