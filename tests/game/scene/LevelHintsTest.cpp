// The level's hint search: the entry's order and codes, the inventory, region and mouse searches with their random
// pick, the map's transition zones, the way out of the scene, the query of whether anything can be done, and that a
// search-only request shows nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LevelActionsFixture.h"

namespace
{

using lvlacttest::CLvlTestLevel;
using lvlacttest::LevelActionsTest;
using lvlacttest::LvlTestJoin;
using lvlacttest::LvlTestSeedFor;

constexpr int32_t kLvlHintTestSearchOnly = 0x10000000;

// The lines of the journal that show something to the player.
std::vector<std::wstring> LvlHintTestShown(const std::vector<std::wstring>& journal)
{
    std::vector<std::wstring> shown;
    for (const std::wstring& line : journal)
    {
        for (const wchar_t* prefix :
             {L"PointHintAt", L"ShowInventoryHint", L"ShowTextTip", L"StartLocationHint", L"HideHints"})
        {
            if (line.rfind(prefix, 0) == 0)
            {
                shown.push_back(line);
            }
        }
    }
    return shown;
}

void LvlHintTestAddTask(const std::wstring& kind, const std::wstring& name, int32_t piece,
                        const std::vector<std::wstring>& alternatives = {})
{
    qorgame::SLogicSadanie task;
    task.Name = name;
    task.state = 1;
    qorgame::SLogicSadanieKusok kusok;
    kusok.number = piece;
    kusok.active = true;
    task.kuski.push_back(kusok);
    task.names.insert(alternatives.begin(), alternatives.end());
    qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.AddSadanie(kind, task);
}

TEST_F(LevelActionsTest, HintEntryAnswersBusySceneSearchOrderAndDelayedWork)
{
    level.m_arEvents = {3};
    EXPECT_EQ(level.ProcessHint(0x4), 0x400000);
    EXPECT_TRUE(Journal().empty());
    // Search-only looks past the waiting event.
    EXPECT_EQ(level.ProcessHint(kLvlHintTestSearchOnly | 0x4), 0);
    EXPECT_EQ(Journal(), std::vector<std::wstring>{L"FindSceneHint"});
    level.m_arEvents.clear();

    Journal().clear();
    level.sceneHint = 7;
    level.m_iPanelCursorObject = 3;
    EXPECT_EQ(level.ProcessHint(0x4), 7);
    EXPECT_EQ(level.m_iPanelCursorObject, -1);
    level.sceneHint = 0;

    // Nothing found: the delayed work decides.
    level.covered = false;
    EXPECT_EQ(level.ProcessHint(0x4), 0x100000);
    level.covered = true;
    EXPECT_EQ(level.ProcessHint(0x4), 0);

    // The map's transition zone comes after the scene's own searches.
    level.AddRecord(L"", L"tr_hall");
    const int32_t mouse = level.AddEntry(L"mouse", L"bell");
    map.nearestZone = L"tr_hall";
    Journal().clear();
    EXPECT_EQ(level.ProcessHint(0x4), 32);
    EXPECT_EQ(LvlHintTestShown(Journal()), std::vector<std::wstring>{L"PointHintAt mouse_bell 0"});
    level.refused.insert(mouse);
    Journal().clear();
    EXPECT_EQ(level.ProcessHint(0x4), 2048);
    EXPECT_EQ(LvlHintTestShown(Journal()), (std::vector<std::wstring>{L"HideHints", L"PointHintAt  0"}))
        << LvlTestJoin(Journal());
}

TEST_F(LevelActionsTest, InventoryUsesPreferTheHeldItemThenPickAtRandom)
{
    for (const wchar_t* item : {L"key", L"coin", L"gem"})
    {
        const int32_t index = level.AddEntry(L"hpush", item);
        level.runRecords.insert(index);
        panel.items.insert(item);
        logic.itemHints[item] = {L"", L""};
    }
    // Not usable: no Run record; not held; unknown to the item table.
    level.AddEntry(L"hpush", L"rope");
    panel.items.insert(L"rope");
    logic.itemHints[L"rope"] = {L"", L""};
    level.runRecords.insert(level.AddEntry(L"hpush", L"cup"));
    logic.itemHints[L"cup"] = {L"", L""};
    const int32_t secret = level.AddEntry(L"hpush", L"secret");
    level.runRecords.insert(secret);
    panel.items.insert(L"secret");

    panel.heldItem = L"coin";
    EXPECT_EQ(level.FindLevelHint(0x2), 1);
    EXPECT_EQ(LvlHintTestShown(Journal()), std::vector<std::wstring>{L"PointHintAt hpush_coin 0"});

    // The largest draw picks the last candidate, never one past it.
    panel.heldItem.clear();
    Journal().clear();
    qorcore::SeedRand(LvlTestSeedFor(32767));
    EXPECT_EQ(level.FindLevelHint(0x2), 2);
    EXPECT_EQ(LvlHintTestShown(Journal()),
              (std::vector<std::wstring>{L"PointHintAt hpush_gem 1", L"ShowInventoryHint gem"}));

    for (const wchar_t* held : {L"coin", L""})
    {
        panel.heldItem = held;
        Journal().clear();
        EXPECT_EQ(level.FindLevelHint(kLvlHintTestSearchOnly | 0x2), held[0] != 0 ? 1 : 2);
        EXPECT_TRUE(LvlHintTestShown(Journal()).empty()) << LvlTestJoin(Journal());
    }

    // Without the bit, or without a panel, no inventory search.
    EXPECT_EQ(level.FindLevelHint(0x4), 0);
    logic.hasPanel = false;
    EXPECT_EQ(level.FindLevelHint(0x2), 0);
}

TEST_F(LevelActionsTest, RegionAndMouseSearchesShowTheirTips)
{
    struct Case
    {
        const char* what;
        std::function<void(CLvlTestLevel&)> build;
        int32_t flags;
        int32_t code;
        std::vector<std::wstring> shown;
    };
    const std::vector<Case> cases = {
        {"a region with a text",
         [](CLvlTestLevel& l) { l.AddEntry(L"region", L"door", 1, L"t_door"); },
         0x10,
         2048,
         {L"PointHintAt region_door 0", L"ShowTextTip t_door k_game_text"}},
        {"a region without a text", [](CLvlTestLevel& l) { l.AddEntry(L"region", L"door"); }, 0x10, 0, {}},
        {"a region not usable",
         [](CLvlTestLevel& l) { l.refused.insert(l.AddEntry(L"region", L"door", 1, L"t_door")); },
         0x10,
         0,
         {}},
        {"a closed region", [](CLvlTestLevel& l) { l.AddEntry(L"region", L"door", 3, L"t_door"); }, 0x10, 0, {}},
        {"mouse entries with a text first",
         [](CLvlTestLevel& l)
         {
             l.AddEntry(L"mouse", L"bell");
             l.refused.insert(l.AddEntry(L"mouse", L"cat", 1, L"t_cat"));
         },
         0x4,
         32,
         {L"PointHintAt mouse_cat 0", L"ShowTextTip t_cat k_game_text"}},
        {"a usable mouse entry",
         [](CLvlTestLevel& l) { l.AddEntry(L"mouse", L"bell"); },
         0x4,
         32,
         {L"PointHintAt mouse_bell 0"}},
        {"search-only",
         [](CLvlTestLevel& l) { l.AddEntry(L"region", L"door", 1, L"t_door"); },
         kLvlHintTestSearchOnly | 0x10,
         2048,
         {}},
        {"mouse without its bit", [](CLvlTestLevel& l) { l.AddEntry(L"mouse", L"bell"); }, 0x10, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        qorgame::GetCurrentPlayer().Clear();
        Journal().clear();
        CLvlTestLevel scene(Journal());
        c.build(scene);
        EXPECT_EQ(scene.FindLevelHint(c.flags), c.code);
        EXPECT_EQ(LvlHintTestShown(Journal()), c.shown) << LvlTestJoin(Journal());
    }
}

TEST_F(LevelActionsTest, MapHintTakesOnlyTransitionZones)
{
    level.AddRecord(L"", L"tr_a");
    level.AddRecord(L"", L"xtr_a");
    level.AddRecord(L"", L"tr_a_tr_b");
    struct Case
    {
        const wchar_t* zone;
        int32_t flags;
        int32_t code;
    };
    for (const Case& c : {Case{L"tr_a", 0, 2048}, Case{L"xtr_a", 0, 0}, Case{L"tr_a_tr_b", 0, 0},
                          Case{L"tr_missing", 0, 0}, Case{L"tr_a", kLvlHintTestSearchOnly, 0}})
    {
        Journal().clear();
        map.nearestZone = c.zone;
        EXPECT_EQ(level.FindMapHint(c.flags), c.code) << c.zone;
        EXPECT_EQ(LvlHintTestShown(Journal()).size(), c.code != 0 ? 2u : 0u) << LvlTestJoin(Journal());
    }
    logic.hasMap = false;
    map.nearestZone = L"tr_a";
    EXPECT_EQ(level.FindMapHint(0), 0);
}

TEST_F(LevelActionsTest, ExitHintFollowsTheReturnTargetTheMapAndTheBackArrow)
{
    struct Case
    {
        const char* what;
        const wchar_t* returnTarget;
        // The map's location of the return target: none when type is -1.
        int32_t locationType;
        bool locationActive;
        const wchar_t* nearest;
        float distance;
        bool mapHelp;
        const wchar_t* hintScene;
        int32_t topType;
        int32_t code;
        std::vector<std::wstring> shown;
    };
    const std::vector<std::wstring> backArrow = {L"HideHints", L"PointHintAt s_back 0 model"};
    const std::vector<std::wstring> onMap = {L"HideHints", L"StartLocationHint"};
    const std::vector<Case> cases = {
        {"a near model",
         nullptr,
         -1,
         true,
         L"s_exit",
         0.0f,
         true,
         L"",
         0,
         4096,
         {L"HideHints", L"PointHintAt s_exit 0 model"}},
        {"far with map help", nullptr, -1, true, L"s_exit", 250.0f, true, L"", 0, 0x200000, onMap},
        {"at 200 with map help", nullptr, -1, true, L"s_exit", 200.0f, true, L"", 0, 0x200000, onMap},
        {"far without map help",
         nullptr,
         -1,
         true,
         L"s_exit",
         250.0f,
         false,
         L"",
         0,
         4096,
         {L"HideHints", L"PointHintAt s_exit 0 model"}},
        {"a zone", nullptr, -1, true, L"t_gate", 0.0f, true, L"", 0, 4096, {L"HideHints", L"PointHintAt s_gate 0"}},
        {"an unknown name", nullptr, -1, true, L"nowhere", 0.0f, true, L"", 0, 0, {}},
        {"another scene on the map", nullptr, -1, true, L"", 0.0f, true, L"e8back_2", 0, 0x200000, onMap},
        {"this scene on the map", nullptr, -1, true, L"", 0.0f, true, L"E8BACK_5", 0, 0, {}},
        {"no scene on the map", nullptr, -1, true, L"", 0.0f, true, L"", 0, 0, {}},
        {"a region on top", nullptr, -1, true, L"", 0.0f, true, L"e8back_2", 1, 0, {}},
        {"a globalback on top", nullptr, -1, true, L"", 0.0f, true, L"e8back_2", 3, 0x200000, onMap},
        {"return to a location of type 3", L"e8back_1.xml", 3, true, L"", 9.0f, true, L"", 0, 4096, backArrow},
        {"return to an inactive type 2", L"e8back_1.xml", 2, false, L"", 9.0f, true, L"", 0, 4096, backArrow},
        {"return to type 5, near",
         L"e8back_1.xml",
         5,
         true,
         L"",
         0.0f,
         true,
         L"",
         0,
         4096,
         {L"HideHints", backArrow[0], backArrow[1]}},
        {"return unknown to the map, far", L"e8back_1.xml", -1, true, L"", 50.0f, true, L"", 0, 0x200000, onMap},
        {"return unknown, far, no map help", L"e8back_1.xml", -1, true, L"", 50.0f, false, L"", 0, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        qorgame::GetCurrentPlayer().Clear();
        qorgame::GetCurrentPlayer().Difficulty.Map = c.mapHelp;
        Journal().clear();
        episode.calls.clear();
        CLvlTestLevel scene(Journal());
        scene.m_pEpisode = &episode;
        const int32_t back = scene.AddRecord(L"s_back", L"t_back");
        scene.AddRecord(L"s_exit", L"t_exit");
        scene.AddRecord(L"s_gate", L"t_gate");
        g_pBackArrowZone =
            static_cast<qorgame::CTriangleObject3D*>(scene.m_arObjects[static_cast<size_t>(back)].m_pTriangle);
        scene.m_bHasReturnTarget = c.returnTarget != nullptr;
        scene.m_sReturnTarget = c.returnTarget != nullptr ? c.returnTarget : L"";
        map.locations.clear();
        if (c.locationType != -1)
        {
            map.locations[L"e8back_1"] = {true, c.locationActive, c.locationType};
        }
        map.nearestLocation = c.nearest;
        map.hintDistance = c.distance;
        map.hintScene = c.hintScene;
        episode.activeScenes = {L"e8back_5.xml", L"top.xml"};
        episode.regionTypes[L"top.xml"] = c.topType;

        EXPECT_EQ(scene.FindExitHint(0x4), c.code);
        EXPECT_EQ(LvlHintTestShown(Journal()), c.shown) << LvlTestJoin(Journal());
        EXPECT_EQ(episode.calls.size(), c.code == 0x200000 ? 1u : 0u) << LvlTestJoin(episode.calls);
        EXPECT_EQ(scene.FindExitHint(kLvlHintTestSearchOnly | 0x4), 0);
    }
    g_pBackArrowZone = nullptr;
    logic.hasMap = false;
    EXPECT_EQ(level.FindExitHint(0x4), 0);
}

TEST_F(LevelActionsTest, FindHintTellsWhetherAnythingCanBeDoneAndShowsNothing)
{
    struct Case
    {
        const char* what;
        std::function<void(CLvlTestLevel&, CRecordingSceneLogic&)> build;
        bool found;
    };
    auto pieces = [](CLvlTestLevel& l, const std::wstring& kind)
    {
        const int32_t index = l.AddRecord(kind + L"_vase_2");
        l.m_mapInfoKusok[kind].push_back({L"vase", {{2, index, -1}}, {}});
        LvlHintTestAddTask(kind, L"vase", 2, {L"jug"});
        return index;
    };
    const std::vector<Case> cases = {
        {"nothing", [](CLvlTestLevel&, CRecordingSceneLogic&) {}, false},
        {"a piece to find", [&](CLvlTestLevel& l, CRecordingSceneLogic&) { pieces(l, L"find"); }, true},
        {"a piece not usable", [&](CLvlTestLevel& l, CRecordingSceneLogic&) { l.refused.insert(pieces(l, L"find")); },
         false},
        {"a hidden-object piece", [&](CLvlTestLevel& l, CRecordingSceneLogic&) { pieces(l, L"hog"); }, true},
        {"a free object", [](CLvlTestLevel& l, CRecordingSceneLogic&) { l.AddEntry(L"free", L"shell"); }, true},
        {"a hint object", [](CLvlTestLevel& l, CRecordingSceneLogic&) { l.AddEntry(L"hint", L"sign"); }, true},
        {"a found object", [](CLvlTestLevel& l, CRecordingSceneLogic&) { l.AddEntry(L"find", L"shell", 3); }, false},
        {"a hidden-object item", [](CLvlTestLevel& l, CRecordingSceneLogic&) { l.AddEntry(L"hog", L"pen"); }, true},
        {"an inventory use of an alternative item",
         [](CLvlTestLevel& l, CRecordingSceneLogic& g)
         {
             l.AddEntry(L"hpush", L"key");
             qorgame::SLogicValue* value = nullptr;
             qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.FindValue(L"hpush", L"key", value);
             value->names.insert(L"key2");
             g.panel.items.insert(L"key2");
         },
         true},
        {"an inventory use of an item not held",
         [](CLvlTestLevel& l, CRecordingSceneLogic&) { l.AddEntry(L"hpush", L"key"); }, false},
        {"an inventory use without a panel",
         [](CLvlTestLevel& l, CRecordingSceneLogic& g)
         {
             l.AddEntry(L"hpush", L"key");
             g.panel.items.insert(L"key");
             g.hasPanel = false;
         },
         false},
        {"an item to carry", [](CLvlTestLevel& l, CRecordingSceneLogic&) { l.AddEntry(L"sfind", L"vase"); }, true},
        {"a place to carry to", [](CLvlTestLevel& l, CRecordingSceneLogic&) { l.AddEntry(L"spush", L"vase"); }, true},
        {"a use with a panel text",
         [](CLvlTestLevel& l, CRecordingSceneLogic& g)
         {
             l.AddEntry(L"push", L"coin");
             g.panelTextItems.insert(L"coin");
         },
         true},
        {"a use without a panel text", [](CLvlTestLevel& l, CRecordingSceneLogic&) { l.AddEntry(L"push", L"coin"); },
         false},
        {"a use its item does not fit",
         [](CLvlTestLevel& l, CRecordingSceneLogic& g)
         {
             l.AddEntry(L"push", L"coin");
             g.panelTextItems.insert(L"coin");
             l.refusedItems.insert(L"coin");
         },
         false},
        {"a piece of a use with the alternative's panel text",
         [&](CLvlTestLevel& l, CRecordingSceneLogic& g)
         {
             pieces(l, L"push");
             g.panelTextItems.insert(L"jug");
         },
         true},
        {"a region with a text",
         [](CLvlTestLevel& l, CRecordingSceneLogic&) { l.AddEntry(L"region", L"door", 1, L"t_door"); }, true},
        {"a region without a text", [](CLvlTestLevel& l, CRecordingSceneLogic&) { l.AddEntry(L"region", L"door"); },
         false},
        {"a mouse object with a text",
         [](CLvlTestLevel& l, CRecordingSceneLogic&) { l.refused.insert(l.AddEntry(L"mouse", L"cat", 1, L"t")); },
         true},
        {"a usable mouse object", [](CLvlTestLevel& l, CRecordingSceneLogic&) { l.AddEntry(L"mouse", L"bell"); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        qorgame::GetCurrentPlayer().Clear();
        logic.hasPanel = true;
        logic.panelTextItems.clear();
        panel.items.clear();
        Journal().clear();
        CLvlTestLevel scene(Journal());
        scene.m_iPanelCursorObject = 4;
        c.build(scene, logic);
        EXPECT_EQ(scene.FindHint(1), c.found);
        EXPECT_EQ(scene.m_iPanelCursorObject, -1);
        EXPECT_TRUE(LvlHintTestShown(Journal()).empty()) << LvlTestJoin(Journal());
    }
}

TEST_F(LevelActionsTest, MorphCollectionAndHeldItemQueries)
{
    EXPECT_FALSE(level.FindMorphHint());
    level.refused.insert(level.AddEntry(L"morph", L"ghost"));
    EXPECT_FALSE(level.FindMorphHint());
    level.AddEntry(L"morph", L"owl");
    EXPECT_TRUE(level.FindMorphHint());
    EXPECT_FALSE(level.FindCollectionHint());
    level.AddEntry(L"collection", L"coin");
    EXPECT_TRUE(level.FindCollectionHint());

    // The held-item search runs only while the game exists.
    const int32_t zone = level.AddEntry(L"hpush", L"key");
    panel.hogList.insert(L"key");
    panel.heldItem = L"key";
    level.m_iPanelCursorObject = zone + 1;
    EXPECT_EQ(level.FindHeldItemHint(0x2), 0x10);
    EXPECT_EQ(level.m_iPanelCursorObject, -1);
    logic.hasGame = false;
    EXPECT_EQ(level.FindHeldItemHint(0x2), 0);
}

} // namespace
