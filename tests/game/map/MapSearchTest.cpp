// What the map shows of each location, and the route searches of the hints, the region closing and the episode, on
// small location graphs with scenes that answer the map's queries.

#include <gtest/gtest.h>

#include "MapSceneFixture.h"
#include "core/Random.h"
#include "saves/InfoPlayer.h"

namespace
{

using maptest::MapSceneTest;

// The flags of a location as "opened hintNear hasHint playerHere morph collection".
std::string Flags(const SMapLocation& l)
{
    std::string out;
    for (uint8_t flag : {l.m_bOpened, l.m_bHintNear, l.m_bHasHint, l.m_bPlayerHere, l.m_bHasMorph, l.m_bHasCollection})
    {
        out += flag != 0 ? '1' : '0';
    }
    return out;
}

// Page i's marks as "active player morph collection current".
std::string PageMarks(const CMap& map, size_t i)
{
    const CMapPage::SPage& page = map.m_pPage->m_vecPages[i];
    std::string out;
    for (bool flag : {page.bHasActive, page.bPlayerHere, page.bHasMorph, page.bHasCollection, page.bCurrent})
    {
        out += flag ? '1' : '0';
    }
    return out;
}

// Town "a" on page 1 with its region "a_reg_1" (made by the map from the link) and a portal to "b"; "b" on page 2
// with a region the episode has no scene for; "c" closed; "d" not in the map-level list.
class MapFlagsTest : public MapSceneTest
{
protected:
    void SetUp() override
    {
        MapSceneTest::SetUp();
        LoadGraph({{"a", true, 1, "", {{"a_reg_1", "tr_r1"}, {"b", "po_b"}}},
                   {"b", true, 2, "", {{"b_reg_1", "tr_q"}}},
                   {"c", true, 1},
                   {"d", true, 1}});
        SetStates({{L"a", 2}, {L"a_reg_1", 2}, {L"b", 5}, {L"b_reg_1", 2}, {L"c", 3}});
        Scene(L"a");
        Scene(L"a_reg_1").hint = true;
        Scene(L"a_reg_1").morph = true;
        Scene(L"b").collection = true;
        Scene(L"c").hint = true;
        Scene(L"d").hint = true;
        Record().MapEnabled = true;
    }
};

TEST_F(MapFlagsTest, UpdateLocationsSetsTheFlagsAndThePageMarks)
{
    struct Case
    {
        const char* what;
        const wchar_t* top;
        const wchar_t* forLocation;
        bool usable;
        bool mapEnabled;
        const char* a;
        const char* regionOfA;
        const char* b;
        const char* c;
        const char* d;
        const char* page1;
        const char* page2;
    };
    const Case cases[] = {
        // The region's hint reaches its town over the usable link; its morph marks the town and the town's page.
        // The player stands in "b": its page is the one shown. A closed location is opened but passes nothing on.
        {"region hint over a usable link", L"b", L"", true, true, "110010", "101000", "100101", "100000",
         "000000", "10100", "01011"},
        // Without a usable link the hint stays in the region.
        {"link not usable", L"b", L"", false, true, "100010", "101000", "100101", "100000", "000000", "00100",
         "01011"},
        // Without the map nothing is near, and no page is chosen; the morph and collection marks stay.
        {"map not obtained", L"b", L"", true, false, "100010", "101000", "100101", "100000", "000000", "00100",
         "00010"},
        // A scene opened for a map location puts the player at that location.
        {"scene opened for a location", L"x", L"a", true, true, "110110", "101000", "100001", "100000", "000000",
         "11101", "00010"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Scene(L"a").usable = c.usable ? std::set<std::wstring>{L"tr_r1"} : std::set<std::wstring>{};
        Record().MapEnabled = c.mapEnabled;
        SetTop(c.top);
        Scene(c.top).forLocation = c.forLocation;
        map.UpdateLocations(&episode);
        EXPECT_EQ(Flags(At(L"a")), c.a);
        EXPECT_EQ(Flags(At(L"a_reg_1")), c.regionOfA);
        EXPECT_EQ(Flags(At(L"b")), c.b);
        EXPECT_EQ(Flags(At(L"c")), c.c);
        EXPECT_EQ(Flags(At(L"d")), c.d);
        EXPECT_EQ(PageMarks(map, 0), c.page1);
        EXPECT_EQ(PageMarks(map, 1), c.page2);
        EXPECT_EQ(map.m_pEpisode, &episode);
    }
}

TEST_F(MapFlagsTest, TheHintLocationChoosesThePageOnceAndTheDeveloperSwitchOpensAll)
{
    SetTop(L"b");
    map.m_nHintLocation = At(L"a_reg_1").m_nIndex;
    map.UpdateLocations(&episode);
    // The region is not shown: its town's page.
    EXPECT_EQ(PageMarks(map, 0).back(), '1');
    EXPECT_EQ(map.m_nHintLocation, -1);
    map.UpdateLocations(&episode);
    EXPECT_EQ(PageMarks(map, 1).back(), '1');

    map.ToggleAllLocationsOpen();
    map.UpdateLocations(&episode);
    EXPECT_EQ(At(L"d").m_bOpened, 1);
}

// The region closing's question, the music's question, the episode's collection of region scenes, the portal test
// and the stored location, on one graph: "a" links over "tr_r" to its region "a_reg_1", which leads on to "deep"
// (off the map) and back to the map at "b"; "lost" has no scene.
class MapRoutesTest : public MapSceneTest
{
protected:
    void SetUp() override
    {
        MapSceneTest::SetUp();
        LoadGraph({{"a", true, 1, "", {{"a_reg_1", "tr_r"}, {"lost", "po_lost"}}},
                   {"a_reg_1", false, 1, "", {{"deep", "tr_deep"}, {"b", "tr_b"}}},
                   {"deep", false, 1, "", {{"a", "tr_back"}}},
                   {"lost", false, 1, "", {{"beyond", "tr_beyond"}}},
                   {"beyond", false, 1},
                   {"b", true, 1, "", {{"c", "po_c"}}},
                   {"c", true, 1}});
        SetStates({{L"a", 2}, {L"a_reg_1", 2}, {L"deep", 1}, {L"lost", 2}, {L"beyond", 2}, {L"b", 2}});
        for (const wchar_t* name : {L"a", L"a_reg_1", L"deep", L"beyond", L"b", L"c"})
        {
            Scene(name);
        }
    }
};

TEST_F(MapRoutesTest, ReachableActiveLocationFollowsUsableLinksAndLogicValues)
{
    struct Case
    {
        const char* what;
        std::set<std::wstring> usableFromA;
        std::set<std::wstring> usableFromRegion;
        int32_t regionValue;
        bool deepHasItems;
        bool expected;
    };
    const Case cases[] = {
        {"nothing usable", {}, {}, 0, false, false},
        // A usable link to an on-map location: true whatever that location holds.
        {"on to the map", {L"tr_r"}, {L"tr_b"}, 0, false, true},
        {"an off-map scene with items", {L"tr_r"}, {L"tr_deep"}, 0, true, true},
        {"an off-map scene with nothing", {L"tr_r"}, {L"tr_deep"}, 0, false, false},
        // The link's logic value 1 on an unusable link: true at once.
        {"value 1 on a closed link", {}, {}, 1, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Scene(L"a").usable = c.usableFromA;
        Scene(L"a_reg_1").usable = c.usableFromRegion;
        Scene(L"deep").findable = c.deepHasItems ? 1 : 0;
        Record().LogicInfo.SetValue(L"region", L"r", c.regionValue);
        EXPECT_EQ(map.HasReachableActiveLocation(L"a.xml"), c.expected);
    }
    EXPECT_FALSE(map.HasReachableActiveLocation(L"nowhere.xml"));
    EXPECT_TRUE(map.m_vecSearchOpen.empty());
    EXPECT_TRUE(map.m_vecSearchDone.empty());
}

TEST_F(MapRoutesTest, ALocationWithoutASceneIsNeitherTestedNorExpanded)
{
    // "lost" has no scene: its region "beyond", with a hint and everything to do, stays out of reach.
    SetTop(L"a");
    Scene(L"a").usable = {L"po_lost"};
    Scene(L"beyond").hint = true;
    Scene(L"beyond").findable = 3;
    Record().LogicInfo.SetValue(L"region", L"beyond", 1);
    EXPECT_FALSE(map.HasReachableActiveLocation(L"a.xml"));
    EXPECT_FALSE(map.HasReachableHintLocation(L"a.xml"));
    EXPECT_EQ(map.FindNearestHintLocation(&episode, 1, false), L"");

    // A null entry counts as none.
    map.m_mapScenes[L"lost"] = nullptr;
    EXPECT_EQ(map.FindNearestHintLocation(&episode, 1, false), L"");
    map.UpdateLocations(&episode);
    EXPECT_EQ(At(L"lost").m_bHasHint, 0);
}

TEST_F(MapRoutesTest, ReachableHintAndCollectedScenes)
{
    struct Case
    {
        const char* what;
        std::set<std::wstring> usableFromA;
        std::set<std::wstring> usableFromRegion;
        bool deepHint;
        int32_t deepState;
        bool expected;
    };
    const Case cases[] = {
        {"through two usable links", {L"tr_r"}, {L"tr_deep"}, true, 1, true},
        {"link not usable", {L"tr_r"}, {}, true, 1, false},
        {"no hint", {L"tr_r"}, {L"tr_deep"}, false, 1, false},
        {"a region not open", {L"tr_r"}, {L"tr_deep"}, true, 3, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Scene(L"a").usable = c.usableFromA;
        Scene(L"a_reg_1").usable = c.usableFromRegion;
        Scene(L"deep").hint = c.deepHint;
        map.SetLocationState(L"deep", c.deepState);
        EXPECT_EQ(map.HasReachableHintLocation(L"a.xml"), c.expected);
    }
    // The start's own hint never counts.
    Scene(L"a").hint = true;
    Scene(L"deep").hint = false;
    EXPECT_FALSE(map.HasReachableHintLocation(L"a"));

    // Every off-map location reachable by any link, never the start; one without a scene adds nothing and leads
    // nowhere.
    std::vector<CBaseLevel*> found;
    map.CollectReachableScenes(L"a.whatever", found);
    EXPECT_EQ(found, (std::vector<CBaseLevel*>{&Scene(L"a_reg_1"), &Scene(L"deep")}));
    found.clear();
    map.CollectReachableScenes(L"nowhere", found);
    EXPECT_TRUE(found.empty());
}

TEST_F(MapRoutesTest, PortalLinksAndTheStoredLocation)
{
    EXPECT_TRUE(map.HasPortalLink(L"a.xml"));
    EXPECT_FALSE(map.HasPortalLink(L"a_reg_1.xml"));
    EXPECT_TRUE(map.HasPortalLink(L"not_on_the_map.xml"));

    Record().MapLocation = L"kept";
    map.StoreCurrentLocation(L"no\\such\\scene.xml");
    EXPECT_EQ(Record().MapLocation, L"kept");
    const std::wstring path = At(L"b").m_sScenePath;
    ASSERT_FALSE(path.empty());
    map.StoreCurrentLocation(path);
    EXPECT_EQ(Record().MapLocation, L"b");
    // An off-map location of that path is not stored.
    Record().MapLocation = L"kept";
    map.StoreCurrentLocation(At(L"deep").m_sScenePath);
    EXPECT_EQ(Record().MapLocation, L"kept");
}

// The nearest hint: "s" (the current scene) with three ways out, whose costs the cases choose.
class MapNearestTest : public MapSceneTest
{
protected:
    void LoadNearest(const std::string& startExtra = "")
    {
        LoadGraph({{"s", true, 1, "",
                    {{"s_reg_1", "tr_one"}, {"x_mg", "po_game"}, {"far", "po_far"}, {"big", "po_big"}}, startExtra},
                   {"x_mg", false, 1},
                   {"far", true, 1},
                   {"big", true, 1, "", {{"big_reg_1", "tr_inner"}}}});
        SetStates({{L"s", 2}, {L"s_reg_1", 2}, {L"x_mg", 2}, {L"far", 2}, {L"big", 5}, {L"big_reg_1", 2}});
        for (const wchar_t* name : {L"s", L"s_reg_1", L"x_mg", L"far", L"big", L"big_reg_1"})
        {
            Scene(name);
        }
        SetTop(L"s");
    }
};

TEST_F(MapNearestTest, CostsChooseTheWayAndTheHintLocation)
{
    LoadNearest();
    struct Case
    {
        const char* what;
        std::set<std::wstring> usable;
        std::set<std::wstring> linkObjects;
        std::vector<const wchar_t*> withHint;
        int32_t flags;
        const wchar_t* portal;
        int32_t distance;
        const wchar_t* hintLocation;
    };
    const Case cases[] = {
        // Two equally near targets: the one added first.
        {"region and mini-game tie", {L"tr_one", L"po_game"}, {L"tr_one"}, {L"s_reg_1", L"x_mg"}, 1, L"tr_one", 1,
         L"s"},
        // A region link whose object is missing is no way at all.
        {"region without its object", {L"tr_one", L"po_game"}, {}, {L"s_reg_1", L"x_mg"}, 1, L"po_game", 1, L"s"},
        {"a plain way costs 100", {L"po_far"}, {}, {L"far"}, 1, L"po_far", 100, L"s"},
        // A closed link into a big location: 200, and the hint location stays on the target.
        {"closed way into a big location", {}, {}, {L"big"}, 1, L"po_big", 200, L"big"},
        // Only a big location (state 5) is reached through a closed link.
        {"closed way into a plain location", {}, {}, {L"far"}, 1, L"", 0, L""},
        // A target found only by its morph, in the big location's region: the way shows its big location.
        {"morph flag", {L"tr_inner"}, {L"tr_inner"}, {}, 0x2000000, L"po_big", 200, L"big"},
        {"nothing anywhere", {L"tr_one", L"po_game", L"po_far"}, {L"tr_one"}, {}, 1, L"", 0, L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (auto& [name, scene] : scenes)
        {
            scene->hint = false;
            scene->morph = false;
            scene->usable.clear();
            scene->linkObjects.clear();
        }
        Scene(L"s").usable = c.usable;
        Scene(L"s").linkObjects = c.linkObjects;
        Scene(L"big").usable = c.usable;
        Scene(L"big").linkObjects = c.linkObjects;
        for (const wchar_t* name : c.withHint)
        {
            Scene(name).hint = true;
        }
        if (c.flags == 0x2000000)
        {
            Scene(L"big_reg_1").morph = true;
            Scene(L"big").hint = true;
        }
        EXPECT_EQ(map.FindNearestHintLocation(&episode, c.flags, false), c.portal);
        EXPECT_EQ(map.GetHintDistance(), static_cast<float>(c.distance));
        EXPECT_EQ(map.GetHintSceneName(), c.hintLocation);
        EXPECT_TRUE(map.m_vecSearchOpen.empty());
    }
}

TEST_F(MapNearestTest, ZeroLengthWayRegionParentAndShuffle)
{
    LoadNearest("<ZeroLengthOfWay Value=\"1\"/>");
    Scene(L"s").usable = {L"po_far"};
    Scene(L"far").hint = true;
    EXPECT_EQ(map.FindNearestHintLocation(&episode, 1, false), L"po_far");
    EXPECT_EQ(map.GetHintDistance(), 0.0f);
    EXPECT_EQ(map.GetHintSceneName(), L"s");

    // From inside a region, a route back through its parent gives nothing.
    Scene(L"s_reg_1").usable = {L"tr_back"};
    map.AddLink(L"s_reg_1", L"s", L"tr_back");
    SetTop(L"s_reg_1");
    EXPECT_EQ(map.FindNearestHintLocation(&episode, 1, false), L"");
    EXPECT_EQ(map.GetHintDistance(), 0.0f);
    EXPECT_EQ(map.GetHintSceneName(), L"s_reg_1");

    // With the shuffle, equal targets may come in any order, but always one of them.
    SetTop(L"s");
    Scene(L"far").hint = false;
    Scene(L"s").usable = {L"tr_one", L"po_game"};
    Scene(L"s").linkObjects = {L"tr_one"};
    Scene(L"s_reg_1").hint = true;
    Scene(L"x_mg").hint = true;
    std::set<std::wstring> seen;
    qorcore::SeedRand(7);
    for (int i = 0; i < 40; ++i)
    {
        const std::wstring portal = map.FindNearestHintLocation(&episode, 1, true);
        EXPECT_TRUE(portal == L"tr_one" || portal == L"po_game") << guitest::Narrow(portal);
        seen.insert(portal);
    }
    EXPECT_EQ(seen.size(), 2u);

    EXPECT_EQ(map.FindNearestHintLocation(nullptr, 1, false), L"");
}

TEST_F(MapNearestTest, BigLocationHintAndTheFlashTarget)
{
    LoadNearest();
    EXPECT_EQ(map.FindHintLocation(&episode, 1), L"");
    EXPECT_EQ(map.GetHintSceneName(), L"");
    Scene(L"big").collection = true;
    EXPECT_EQ(map.FindHintLocation(&episode, 1), L"");
    EXPECT_EQ(map.FindHintLocation(&episode, 0x1000000), L"big");
    EXPECT_EQ(map.GetHintDistance(), 200.0f);
    EXPECT_EQ(map.FindHintLocation(nullptr, 0x1000000), L"");
    // A big location without a scene is passed over.
    map.m_mapScenes.erase(L"big");
    EXPECT_EQ(map.FindHintLocation(&episode, 0x1000000), L"");
    map.m_mapScenes[L"big"] = &Scene(L"big");

    map.FindHintLocation(&episode, 0x1000000);
    At(L"big").m_pDefaultTri->SetPosition3D(qorgame::Vec3f(30.0f, 0.0f, 5.0f));
    map.StartLocationHint();
    EXPECT_EQ(map.m_eHintFlash, 1);
    EXPECT_EQ(map.m_fHintTimer, 0.0f);
    EXPECT_FLOAT_EQ(map.m_vHintTarget.x, 30.0f);
    EXPECT_FLOAT_EQ(map.m_vHintTarget.z, 5.0f);

    map.m_nHintLocation = -1;
    map.StartLocationHint();
    EXPECT_EQ(map.m_vHintTarget.x, 0.0f);
}

} // namespace
