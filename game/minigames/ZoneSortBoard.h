#pragma once
// The rules of the items sorted between the three zones of back 32, without a scene: 21 items of the kinds below,
// item i starting in zone i mod 3 (zones 0, 1, 2; their scene objects are numbered 01 to 03). An item is selected,
// then another zone is clicked and the item moves there. Solved when the ten items at home in zone 1 lie there and
// the eleven side items lie in zone 0 or 2, in any mix. The result records, for each side item, whether it ended in
// zone 0 (a "find" value), and items 4, 7 and 10 left outside zone 0 swap objects of the main scene instead. A
// result recorded again replaces the one before: values of side items no longer in zone 0 are cleared and swaps of
// items now in zone 0 undone. The scene drives it and moves the pictures; tables test it. Any thread; plain values.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct SZoneSortBoard
{
    static constexpr int32_t kItems = 21;
    static constexpr int32_t kZones = 3;
    // The zone the ten sorted items belong in.
    static constexpr int32_t kSortedZone = 1;
    static constexpr int32_t kBread = 6;
    static constexpr int32_t kWolf = 8;
    static constexpr int32_t kShell = 5;
    static constexpr std::array<const char*, kItems> kKinds = {
        "chasi", "kubok",   "svecha", "svitok", "cherep", "rakushka", "hleb", "klubok", "volk",      "kolco",    "dudochka",
        "miska", "klik",    "babochka", "list", "podkova", "gvozd",   "pero", "juk",    "oreh",      "raschoska"};
    static constexpr std::array<int32_t, kItems> kHomeZones = {0, 2, 1, 1, 0, 2, 1, 2, 1, 2, 0,
                                                               1, 0, 2, 1, 1, 1, 1, 0, 1, 0};
    // Per zone, the items front first.
    static constexpr std::array<std::array<int32_t, kItems>, kZones> kDrawOrders = {
        {{17, 19, 16, 15, 20, 12, 18, 13, 14, 5, 11, 6, 10, 9, 4, 7, 8, 2, 3, 1, 0},
         {16, 12, 18, 20, 17, 14, 15, 13, 19, 11, 6, 4, 9, 10, 5, 7, 2, 3, 1, 8, 0},
         {5, 16, 12, 17, 13, 15, 19, 18, 20, 14, 9, 6, 11, 4, 10, 7, 0, 2, 3, 8, 1}}};

    // An object of the main scene and whether it is seen once its item's swap is made (no initialisers: the table
    // below is built inside the class).
    struct SObjectSwap
    {
        const char* object;
        bool visible;
    };
    // A side item's recorded value and, for three of them, the main scene's objects it swaps when not in zone 0.
    struct SPlacement
    {
        int32_t item;
        const char* value;
        std::array<SObjectSwap, 2> swaps;
    };
    // In the order a result is recorded. Item 1 ("kubok") records under the name of "miska", and item 20
    // ("raschoska") under "rascheska": saves and actions know them so.
    static constexpr std::array<SPlacement, 11> kPlacements = {{
        {0, "e8b32mg2_chasi_sleva", {}},
        {4, "e8b32mg2_cherep_sleva", {{{"s_predmet_mg1_04", false}, {"s_predmet_mg1_05", true}}}},
        {5, "e8b32mg2_rakushka_sleva", {}},
        {7, "e8b32mg2_klubok_sleva", {{{"s_predmet_mg3_09", false}, {"s_predmet_mg3_01", true}}}},
        {9, "e8b32mg2_kolco_sleva", {}},
        {10, "e8b32mg2_dudochka_sleva", {{{"s_predmet_mg1_02", false}, {nullptr, false}}}},
        {1, "e8b32mg2_miska_sleva", {}},
        {12, "e8b32mg2_klik_sleva", {}},
        {13, "e8b32mg2_babochka_sleva", {}},
        {18, "e8b32mg2_juk_sleva", {}},
        {20, "e8b32mg2_rascheska_sleva", {}},
    }};
    static constexpr const char* kMainScene = "e8back_32.xml";

    // What recording a result writes: "find" values (true: set to 1, false: cleared) and object visibilities in the
    // main scene, in order.
    struct SRecord
    {
        std::vector<std::pair<const char*, bool>> values;
        std::vector<std::pair<const char*, bool>> objects;
    };
    enum class EClick
    {
        None,
        Move,
        Deselect,
    };
    struct SClick
    {
        EClick kind = EClick::None;
        int32_t zone = -1;
    };

    // Scene object names of item `item` in zone index `zone`.
    static std::string ModelName(int32_t item, int32_t zone);
    static std::string SelectionName(int32_t item, int32_t zone);
    static std::string ShadowName(int32_t item, int32_t zone);
    static std::string ClickZoneName(int32_t item, int32_t zone);
    static std::string ZoneHighlightName(int32_t zone);
    static std::string ZoneClickName(int32_t zone);
    static int32_t StartZone(int32_t item) { return item % kZones; }
    // What a result records, given each item's final zone; `again` when it replaces an earlier result.
    static SRecord Record(const std::array<int32_t, kItems>& finalZones, bool again);

    std::array<int32_t, kItems> zones = StartZones();
    std::array<bool, kItems> shown = AllShown();
    int32_t selected = -1;

    static std::array<int32_t, kItems> StartZones();
    static std::array<bool, kItems> AllShown();

    // Items back in their start zones, nothing selected; what is shown stays.
    void Reset();
    bool OnItsSide(int32_t item) const;
    bool IsSolved() const;
    // The item a click without a selection would select: zones 0 to 2, each through its draw order front first, the
    // items lying there for which `hit(item, zone)` holds; -1 for none.
    template <typename Hit>
    int32_t PickItem(Hit&& hit) const
    {
        for (int32_t z = 0; z < kZones; ++z)
        {
            for (const int32_t item : kDrawOrders[z])
            {
                if (zones[item] == z && hit(item, z))
                {
                    return item;
                }
            }
        }
        return -1;
    }
    // A click with an item selected, given which zones' click zones and whether the selected item's own click zone
    // lie under the pointer: a move to another zone, the selection taken back, or nothing.
    SClick ClickWithSelection(const std::array<bool, kZones>& zoneHit, bool ownItemHit) const;
    // Each item's zone when the puzzle ends; a skip counts every item on the wrong side as in its home zone.
    std::array<int32_t, kItems> FinalZones(bool skipped) const;
    // The zone a skip leaves the item in: its home zone when it lies on the wrong side, else where it lies.
    int32_t SkipZone(int32_t item) const;
    // The solved board of an earlier result: the sorted items hidden, each side item in zone 0 when its value is set,
    // else in zone 2; with the shell found elsewhere, the shell hidden too. True when the found shell then stands in
    // for it at its zone-2 spot.
    bool ShowSolved(const std::array<bool, kPlacements.size()>& values, bool shellFound);
    void HideSortedItems();
};
