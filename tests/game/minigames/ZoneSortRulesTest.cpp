// The sorted items' rules without a scene: the scene names with the kept spellings, the win table, the clicks (front
// item first, the own zone, empty space, the selection taken back), the skip's zones, the recorded result after a
// win, a skip and a second win, the hidden sorted items and the solved board.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "minigames/ZoneSortBoard.h"

namespace
{

using ZsBoard = SZoneSortBoard;
using ZsClick = SZoneSortBoard::EClick;
using ZsValues = std::vector<std::pair<std::string, bool>>;

// A board with every item on its side: the sorted items in zone 1, the side items in zone 0 or 2 by `left`.
ZsBoard SortedZoneBoard(const std::vector<int32_t>& left)
{
    ZsBoard board;
    for (int32_t i = 0; i < ZsBoard::kItems; ++i)
    {
        board.zones[i] = ZsBoard::kHomeZones[i] == 1 ? 1 : 2;
    }
    for (const int32_t i : left)
    {
        board.zones[i] = 0;
    }
    return board;
}

ZsValues ZoneSortPairs(const std::vector<std::pair<const char*, bool>>& pairs)
{
    ZsValues out;
    for (const auto& [name, on] : pairs)
    {
        out.emplace_back(name, on);
    }
    return out;
}

TEST(ZoneSortRules, NamesAndTheWinTable)
{
    EXPECT_EQ(ZsBoard::ModelName(0, 0), "s_chasi_01");
    EXPECT_EQ(ZsBoard::SelectionName(20, 2), "s_raschoska_sel_03");
    EXPECT_EQ(ZsBoard::ShadowName(13, 1), "s_babochka_ten_02");
    EXPECT_EQ(ZsBoard::ClickZoneName(5, 1), "t_e8b32rakushka_02");
    EXPECT_EQ(ZsBoard::ClickZoneName(5, 2), "t_e8b32rakushka_003");
    EXPECT_EQ(ZsBoard::ClickZoneName(8, 2), "t_e8b32volk_03");
    EXPECT_EQ(ZsBoard::ZoneHighlightName(2), "s_select_zona_03_sglaj");
    EXPECT_EQ(ZsBoard::ZoneClickName(0), "t_zona_01");
    int32_t sorted = 0;
    for (const int32_t home : ZsBoard::kHomeZones)
    {
        sorted += home == 1 ? 1 : 0;
    }
    EXPECT_EQ(sorted, 10);

    const ZsBoard start;
    EXPECT_FALSE(start.IsSolved());
    EXPECT_EQ(start.zones[4], 1);
    EXPECT_EQ(start.zones[20], 2);
    // Side items in any mix of zones 0 and 2.
    EXPECT_TRUE(SortedZoneBoard({}).IsSolved());
    EXPECT_TRUE(SortedZoneBoard({0, 1, 4, 5, 7, 9, 10, 12, 13, 18, 20}).IsSolved());
    EXPECT_TRUE(SortedZoneBoard({1, 13}).IsSolved());
    // The brought items 6 and 8 are needed like the others, and no side item may lie in zone 1.
    for (const auto& [item, zone] : std::vector<std::pair<int32_t, int32_t>>{{6, 0}, {8, 2}, {19, 0}, {5, 1}, {0, 1}})
    {
        ZsBoard board = SortedZoneBoard({});
        board.zones[item] = zone;
        EXPECT_FALSE(board.IsSolved()) << item;
    }
}

TEST(ZoneSortRules, ClicksSelectMoveAndDeselect)
{
    ZsBoard board;
    // Without a selection the zones are tried in turn and each through its draw order front first; an item is only
    // picked in the zone it lies in.
    EXPECT_EQ(board.PickItem([](int32_t, int32_t) { return true; }), 15);
    EXPECT_EQ(board.PickItem([](int32_t item, int32_t) { return item == 0 || item == 9; }), 9);
    EXPECT_EQ(board.PickItem([](int32_t item, int32_t zone) { return item == 4 && zone == 0; }), -1);
    EXPECT_EQ(board.PickItem([](int32_t item, int32_t zone) { return item == 4 && zone == 1; }), 4);
    EXPECT_EQ(board.PickItem([](int32_t, int32_t) { return false; }), -1);

    EXPECT_EQ(board.ClickWithSelection({true, true, true}, true).kind, ZsClick::None);
    board.selected = 4; // in zone 1
    struct SCase
    {
        std::array<bool, 3> zones;
        bool own;
        ZsClick kind;
        int32_t zone;
    };
    for (const SCase& c : {SCase{{false, true, false}, false, ZsClick::None, -1},  // its own zone
                           SCase{{false, false, false}, false, ZsClick::None, -1}, // empty space keeps it
                           SCase{{false, false, true}, false, ZsClick::Move, 2},
                           SCase{{true, true, false}, false, ZsClick::Move, 0},
                           SCase{{false, true, false}, true, ZsClick::Deselect, -1},
                           SCase{{true, false, false}, true, ZsClick::Move, 0},
                           SCase{{false, false, true}, true, ZsClick::Deselect, -1}})
    {
        const ZsBoard::SClick click = board.ClickWithSelection(c.zones, c.own);
        EXPECT_EQ(click.kind, c.kind) << c.zones[0] << c.zones[1] << c.zones[2] << c.own;
        EXPECT_EQ(click.zone, c.zone) << c.zones[0] << c.zones[1] << c.zones[2] << c.own;
    }
}

TEST(ZoneSortRules, RecordsAfterWinSkipAndASecondWin)
{
    // A first win with items 0 and 4 in zone 0: their values set, the swaps of items 7 and 10, nothing cleared.
    const ZsBoard won = SortedZoneBoard({0, 4});
    const ZsBoard::SRecord first = ZsBoard::Record(won.FinalZones(false), false);
    EXPECT_EQ(ZoneSortPairs(first.values), (ZsValues{{"e8b32mg2_chasi_sleva", true}, {"e8b32mg2_cherep_sleva", true}}));
    EXPECT_EQ(ZoneSortPairs(first.objects), (ZsValues{{"s_predmet_mg3_09", false},
                                                      {"s_predmet_mg3_01", true},
                                                      {"s_predmet_mg1_02", false}}));

    // A second win with items 1 ("kubok", recorded as "miska"), 7 and 20 in zone 0: the whole result again, the
    // earlier values cleared and item 7's swap undone.
    const ZsBoard again = SortedZoneBoard({1, 7, 20});
    const ZsBoard::SRecord second = ZsBoard::Record(again.FinalZones(false), true);
    EXPECT_EQ(ZoneSortPairs(second.values), (ZsValues{{"e8b32mg2_chasi_sleva", false},
                                                      {"e8b32mg2_cherep_sleva", false},
                                                      {"e8b32mg2_rakushka_sleva", false},
                                                      {"e8b32mg2_klubok_sleva", true},
                                                      {"e8b32mg2_kolco_sleva", false},
                                                      {"e8b32mg2_dudochka_sleva", false},
                                                      {"e8b32mg2_miska_sleva", true},
                                                      {"e8b32mg2_klik_sleva", false},
                                                      {"e8b32mg2_babochka_sleva", false},
                                                      {"e8b32mg2_juk_sleva", false},
                                                      {"e8b32mg2_rascheska_sleva", true}}));
    EXPECT_EQ(ZoneSortPairs(second.objects), (ZsValues{{"s_predmet_mg1_04", false},
                                                       {"s_predmet_mg1_05", true},
                                                       {"s_predmet_mg3_09", true},
                                                       {"s_predmet_mg3_01", false},
                                                       {"s_predmet_mg1_02", false}}));

    // A skip from the start: items on the wrong side go home, the others stay where they lie.
    const ZsBoard start;
    const std::array<int32_t, ZsBoard::kItems> skipped = start.FinalZones(true);
    for (int32_t i = 0; i < ZsBoard::kItems; ++i)
    {
        EXPECT_EQ(skipped[i], start.OnItsSide(i) ? start.zones[i] : ZsBoard::kHomeZones[i]) << i;
        EXPECT_EQ(skipped[i], start.SkipZone(i)) << i;
    }
    EXPECT_EQ(skipped[0], 0);  // side item left where it lay
    EXPECT_EQ(skipped[4], 0);  // side item in zone 1 sent home
    EXPECT_EQ(skipped[2], 1);  // sorted item sent home
    EXPECT_EQ(skipped[18], 0); // side item left where it lay
    const ZsBoard::SRecord skip = ZsBoard::Record(skipped, false);
    EXPECT_EQ(ZoneSortPairs(skip.values), (ZsValues{{"e8b32mg2_chasi_sleva", true},
                                                    {"e8b32mg2_cherep_sleva", true},
                                                    {"e8b32mg2_kolco_sleva", true},
                                                    {"e8b32mg2_dudochka_sleva", true},
                                                    {"e8b32mg2_klik_sleva", true},
                                                    {"e8b32mg2_juk_sleva", true}}));
    EXPECT_EQ(ZoneSortPairs(skip.objects), (ZsValues{{"s_predmet_mg3_09", false}, {"s_predmet_mg3_01", true}}));
    // With everything in place the skip moves nothing.
    const ZsBoard done = SortedZoneBoard({5, 12});
    EXPECT_EQ(done.FinalZones(true), done.zones);
}

TEST(ZoneSortRules, HiddenSortedItemsAndTheSolvedBoard)
{
    ZsBoard board;
    board.HideSortedItems();
    for (int32_t i = 0; i < ZsBoard::kItems; ++i)
    {
        EXPECT_EQ(board.shown[i], ZsBoard::kHomeZones[i] != 1) << i;
    }

    // The solved board from the values: side items in zone 0 when set, else zone 2.
    std::array<bool, ZsBoard::kPlacements.size()> values{};
    values[0] = true; // item 0
    values[6] = true; // item 1
    board = ZsBoard();
    board.selected = 3;
    EXPECT_FALSE(board.ShowSolved(values, false));
    EXPECT_EQ(board.selected, -1);
    EXPECT_EQ(board.zones[0], 0);
    EXPECT_EQ(board.zones[1], 0);
    EXPECT_EQ(board.zones[5], 2);
    EXPECT_EQ(board.zones[20], 2);
    EXPECT_TRUE(board.shown[5]);
    EXPECT_FALSE(board.shown[6]);
    // The shell found elsewhere: hidden, and the found one stands in for it in zone 2 unless it was left in zone 0.
    board = ZsBoard();
    EXPECT_TRUE(board.ShowSolved(values, true));
    EXPECT_FALSE(board.shown[5]);
    values[2] = true; // item 5
    board = ZsBoard();
    EXPECT_FALSE(board.ShowSolved(values, true));
    EXPECT_FALSE(board.shown[5]);
    EXPECT_EQ(board.zones[5], 0);
}

} // namespace
