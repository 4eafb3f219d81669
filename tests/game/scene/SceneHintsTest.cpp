// The scene's hint search over small scenes with the fake links and a seeded generator, pointing and the scroll
// toward the target, the hint message of event 12, and the tips.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "SceneHintsFixture.h"
#include "app/AppGlobals.h"
#include "logic/LogicGlobals.h"
#include "objects/TriangleObject3D.h"
#include "support/LogCapture.h"
#include "text/TextManager.h"
#include "tinyxml.h"

namespace
{

using hintstest::CHintBack;
using hintstest::HintSceneTest;

qorgame::SLogicInfo& HintsLogic()
{
    return qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo;
}

// A push zone needing `needed` of its item, accepting the listed items too.
void HintsPushValue(const std::wstring& name, int32_t needed, const std::vector<std::wstring>& accepted)
{
    qorgame::SLogicValue value;
    value.Name = name;
    value.value = 1;
    value.param = needed;
    value.names.insert(accepted.begin(), accepted.end());
    HintsLogic().PutValue(L"push", value);
}

// A "push" or "find" object made of pieces with an active task listing them.
void HintsPieceObject(CHintBack& back, CRecordingScenePanel& panel, const std::wstring& group, const std::wstring& name,
                      const std::vector<int32_t>& taskOrder, const std::vector<std::wstring>& accepted)
{
    SInfoKusokObject object;
    object.name = name;
    for (int32_t number : taskOrder)
    {
        const int32_t index = back.AddPlaced(name + L"_" + std::to_wstring(number),
                                             qorgame::Vec3f(100.0f + 10.0f * number, 0.0f, 0.0f), &panel);
        object.pieces.push_back({number, index, -1});
    }
    back.m_mapInfoKusok[group].push_back(object);
    qorgame::SLogicSadanie task;
    task.Name = name;
    task.state = 1;
    for (int32_t number : taskOrder)
    {
        qorgame::SLogicSadanieKusok piece;
        piece.number = number;
        piece.active = true;
        task.kuski.push_back(piece);
    }
    task.names.insert(accepted.begin(), accepted.end());
    HintsLogic().AddSadanie(group, task);
}

} // namespace

TEST_F(HintSceneTest, FindAndFreeAreChosenWithEvenOddsAndAskOnlyTouchesNothing)
{
    back.AddInfo(L"find", L"lamp", 1, &panel);
    back.AddInfo(L"free", L"key", 1, &panel);
    int lamp = 0;
    int key = 0;
    for (int i = 0; i < 2000; ++i)
    {
        Journal().clear();
        const int32_t code = back.FindSceneHint(0x1);
        ASSERT_TRUE(code == 1 || code == 0x100) << code;
        const std::wstring target = code == 1 ? L"find_lamp" : L"free_key";
        (code == 1 ? lamp : key) += 1;
        ASSERT_EQ(Journal(), (std::vector<std::wstring>{L"ClearHintPointers", L"ShowHintPointer 0 " + target,
                                                        L"SetVerticalScroll 0"}));
    }
    EXPECT_NEAR(lamp, 1000, 100);
    EXPECT_NEAR(key, 1000, 100);

    Journal().clear();
    lamp = key = 0;
    for (int i = 0; i < 400; ++i)
    {
        const int32_t code = back.FindSceneHint(0x10000001);
        (code == 1 ? lamp : key) += 1;
    }
    EXPECT_GT(lamp, 150);
    EXPECT_GT(key, 150);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(HintSceneTest, TheLevelSearchesWhenTheSceneFindsNothing)
{
    back.levelHint = 0x40;
    EXPECT_EQ(back.ProcessHint(0x1), 0x40);
    EXPECT_EQ(Journal(), std::vector<std::wstring>{L"FindLevelHint 1"});
    back.AddInfo(L"find", L"lamp", 1, &panel);
    Journal().clear();
    EXPECT_EQ(back.ProcessHint(0x10000001), 1);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(HintSceneTest, SearchTable)
{
    struct Case
    {
        const char* what;
        std::function<void(CHintBack&, CRecordingSceneLogic&)> build;
        int32_t flags;
        int32_t code;
        std::vector<std::wstring> pointers;
    };
    const Case cases[] = {
        // Items to find.
        {"a found item is never chosen",
         [](CHintBack& b, CRecordingSceneLogic& l) { b.AddInfo(L"find", L"lamp", 3, &l.panel); },
         0x1,
         0,
         {}},
        {"an item whose click query fails is never chosen",
         [](CHintBack& b, CRecordingSceneLogic& l) { b.refused.insert(b.AddInfo(L"find", L"lamp", 1, &l.panel)); },
         0x1,
         0,
         {}},
        {"an item without a logic value is never chosen",
         [](CHintBack& b, CRecordingSceneLogic& l) { b.AddInfo(L"find", L"lamp", -1, &l.panel); },
         0x1,
         0,
         {}},
        {"f2pfind",
         [](CHintBack& b, CRecordingSceneLogic& l) { b.AddInfo(L"f2pfind", L"cup", 1, &l.panel); },
         0x1,
         0x8000000,
         {L"ShowHintPointer 0 f2pfind_cup"}},
        {"a piece of a hog object",
         [](CHintBack& b, CRecordingSceneLogic& l) { HintsPieceObject(b, l.panel, L"hog", L"set", {4}, {}); },
         0x1,
         0x200,
         {L"ShowHintPointer 0 set_4"}},
        {"the game does not exist",
         [](CHintBack& b, CRecordingSceneLogic& l)
         {
             b.AddInfo(L"find", L"lamp", 1, &l.panel);
             l.hasGame = false;
         },
         0x1,
         0,
         {}},
        // Hidden-object items are searched only for 0x8.
        {"0x8 never looks at items to find",
         [](CHintBack& b, CRecordingSceneLogic& l) { b.AddInfo(L"find", L"lamp", 1, &l.panel); },
         0x8,
         0,
         {}},
        {"0x8 finds a simple hog object",
         [](CHintBack& b, CRecordingSceneLogic& l) { b.AddInfo(L"hog", L"ring", 1, &l.panel); },
         0x8,
         0x200,
         {L"ShowHintPointer 0 hog_ring"}},
        // A picked-up item and its place.
        {"sfind vase with its spush vase",
         [](CHintBack& b, CRecordingSceneLogic& l)
         {
             b.AddInfo(L"spush", L"vase", 1, &l.panel);
             b.AddInfo(L"sfind", L"vase", 1, &l.panel);
         },
         0x1,
         0xc,
         {L"ShowHintPointer 0 sfind_vase", L"ShowHintPointer 1 spush_vase"}},
        {"a lone spush",
         [](CHintBack& b, CRecordingSceneLogic& l) { b.AddInfo(L"spush", L"vase", 1, &l.panel); },
         0x3,
         0,
         {}},
        // Zones to use an item on.
        {"a push zone needing 2 while 1 is held",
         [](CHintBack& b, CRecordingSceneLogic& l)
         {
             b.AddInfo(L"push", L"coin", -1, &l.panel);
             HintsPushValue(L"coin", 2, {});
             qorgame::GetCurrentPlayer().AddPredmet(L"coin", 1, 0);
             l.itemHints[L"coin"] = {};
         },
         0x2,
         0,
         {}},
        {"a push zone needing 2 while 2 are held",
         [](CHintBack& b, CRecordingSceneLogic& l)
         {
             b.AddInfo(L"push", L"coin", -1, &l.panel);
             HintsPushValue(L"coin", 2, {});
             qorgame::GetCurrentPlayer().AddPredmet(L"coin", 2, 0);
             l.itemHints[L"coin"] = {};
         },
         0x2,
         2,
         {L"ShowHintPointer 1 push_coin", L"ShowInventoryHint coin"}},
        {"an accepted item in the needed number",
         [](CHintBack& b, CRecordingSceneLogic& l)
         {
             b.AddInfo(L"push", L"coin", -1, &l.panel);
             HintsPushValue(L"coin", 2, {L"token"});
             qorgame::GetCurrentPlayer().AddPredmet(L"token", 2, 0);
             l.itemHints[L"token"] = {};
         },
         0x2,
         2,
         {L"ShowHintPointer 1 push_coin", L"ShowInventoryHint token"}},
        {"the item stands on the panel's second push list",
         [](CHintBack& b, CRecordingSceneLogic& l)
         {
             b.AddInfo(L"push", L"coin", -1, &l.panel);
             HintsPushValue(L"coin", 2, {});
             l.panel.hog2PushList.insert(L"coin");
             l.itemHints[L"coin"] = {};
         },
         0x2,
         2,
         {L"ShowHintPointer 1 push_coin", L"ShowInventoryHint coin"}},
        {"an item the item table does not hold",
         [](CHintBack& b, CRecordingSceneLogic& l)
         {
             b.AddInfo(L"push", L"coin", -1, &l.panel);
             HintsPushValue(L"coin", 0, {});
             qorgame::GetCurrentPlayer().AddPredmet(L"coin", 1, 0);
         },
         0x2,
         0,
         {}},
        {"a complex push zone points at its first clickable piece in task order",
         [](CHintBack& b, CRecordingSceneLogic& l)
         {
             HintsPieceObject(b, l.panel, L"push", L"gear", {3, 1}, {L"cog"});
             b.refused.insert(b.m_mapInfoKusok[L"push"][0].pieces[0].ind);
             qorgame::GetCurrentPlayer().AddPredmet(L"cog", 1, 0);
             l.itemHints[L"cog"] = {};
         },
         0x2,
         2,
         {L"ShowHintPointer 1 gear_1", L"ShowInventoryHint cog"}},
        {"push zones are not searched without 0x2",
         [](CHintBack& b, CRecordingSceneLogic& l)
         {
             b.AddInfo(L"push", L"coin", 1, &l.panel);
             qorgame::GetCurrentPlayer().AddPredmet(L"coin", 1, 0);
             l.itemHints[L"coin"] = {};
         },
         0x1,
         0,
         {}},
        // Zones of the hidden-object list.
        {"an hpush zone whose item is in the hand",
         [](CHintBack& b, CRecordingSceneLogic& l)
         {
             b.AddInfo(L"hpush", L"key", 1, &l.panel);
             l.panel.hogList.insert(L"key");
             l.panel.heldItem = L"key";
             l.itemHints[L"key"] = {};
         },
         0x2,
         1,
         {L"ShowHintPointer 0 hpush_key"}},
        {"an hpush zone whose item is on the list",
         [](CHintBack& b, CRecordingSceneLogic& l)
         {
             b.AddInfo(L"hpush", L"key", 1, &l.panel);
             l.panel.hogList.insert(L"key");
             l.itemHints[L"key"] = {};
         },
         0x2,
         0x10,
         {L"ShowHintPointer 1 hpush_key", L"ShowInventoryHint key"}},
        {"an hpush zone whose item is not on the list",
         [](CHintBack& b, CRecordingSceneLogic& l)
         {
             b.AddInfo(L"hpush", L"key", 1, &l.panel);
             l.itemHints[L"key"] = {};
         },
         0x2,
         0,
         {}},
        {"an hpush zone without the panel",
         [](CHintBack& b, CRecordingSceneLogic& l)
         {
             b.AddInfo(L"hpush", L"key", 1, &l.panel);
             l.panel.hogList.insert(L"key");
             l.itemHints[L"key"] = {};
             l.hasPanel = false;
         },
         0x2,
         0,
         {}},
    };
    for (const Case& c : cases)
    {
        CRecordingSceneLogic logic;
        qorgame::GetCurrentPlayer().Clear();
        CHintBack scene(logic.journal);
        scene.m_bScrollLock = 1;
        c.build(scene, logic);
        logic.journal.clear();
        EXPECT_EQ(scene.FindSceneHint(c.flags), c.code) << c.what;
        const std::vector<std::wstring> shown =
            scenetest::Lines(logic.journal, {L"ShowHintPointer", L"ShowInventoryHint"});
        EXPECT_EQ(shown, c.pointers) << c.what;
        EXPECT_EQ(scenetest::Lines(logic.journal, {L"ClearHintPointers"}).size(), c.pointers.empty() ? 0u : 1u)
            << c.what;
    }
}

TEST_F(HintSceneTest, ExtraAndHeldItemSearches)
{
    struct Case
    {
        const char* what;
        std::function<void(CHintBack&, CRecordingSceneLogic&)> build;
        bool held;
        int32_t flags;
        int32_t code;
        std::wstring pointer;
    };
    auto pushZone = [](CHintBack& b, CRecordingSceneLogic& l, int32_t needed, std::vector<std::wstring> accepted)
    {
        b.AddInfo(L"push", L"coin", -1, &l.panel);
        HintsPushValue(L"coin", needed, accepted);
    };
    const Case cases[] = {
        // Hint, collection and morph objects.
        {"a hint object", [](CHintBack& b, CRecordingSceneLogic& l) { b.AddInfo(L"hint", L"sign", 1, &l.panel); },
         false, 0x20, 1, L"ShowHintPointer 0 hint_sign"},
        {"a collection object without hint objects",
         [](CHintBack& b, CRecordingSceneLogic& l) { b.AddInfo(L"collection", L"coin1", 1, &l.panel); }, false,
         0x1000020, 0x2400, L"ShowHintPointer 0 collection_coin1"},
        {"a morph object", [](CHintBack& b, CRecordingSceneLogic& l) { b.AddInfo(L"morph", L"m1", 1, &l.panel); },
         false, 0x2000000, 0x2400, L"ShowHintPointer 0 morph_m1"},
        {"a morph object is not searched for the collection flag",
         [](CHintBack& b, CRecordingSceneLogic& l) { b.AddInfo(L"morph", L"m1", 1, &l.panel); }, false, 0x1000000, 0,
         L""},
        // The held item, first match wins.
        {"the spush place of the held sfind item",
         [](CHintBack& b, CRecordingSceneLogic& l)
         {
             b.AddInfo(L"sfind", L"vase", 1, &l.panel);
             b.AddInfo(L"spush", L"vase", 1, &l.panel);
             l.panel.heldItem = L"vase";
         },
         true, 0x1, 8, L"ShowHintPointer 0 spush_vase"},
        {"a push zone only with 0x2",
         [&](CHintBack& b, CRecordingSceneLogic& l)
         {
             pushZone(b, l, 0, {});
             qorgame::GetCurrentPlayer().AddPredmet(L"coin", 1, 0);
             l.panel.heldItem = L"coin";
         },
         true, 0x1, 0, L""},
        {"a push zone for its own item in the needed number",
         [&](CHintBack& b, CRecordingSceneLogic& l)
         {
             pushZone(b, l, 2, {});
             qorgame::GetCurrentPlayer().AddPredmet(L"coin", 2, 0);
             l.panel.heldItem = L"coin";
         },
         true, 0x2, 2, L"ShowHintPointer 0 push_coin"},
        {"too few of the zone's own item",
         [&](CHintBack& b, CRecordingSceneLogic& l)
         {
             pushZone(b, l, 2, {});
             qorgame::GetCurrentPlayer().AddPredmet(L"coin", 1, 0);
             l.panel.heldItem = L"coin";
         },
         true, 0x2, 0, L""},
        {"an accepted item while the zone's own item is not owned",
         [&](CHintBack& b, CRecordingSceneLogic& l)
         {
             pushZone(b, l, 0, {L"token"});
             qorgame::GetCurrentPlayer().AddPredmet(L"token", 1, 0);
             l.panel.heldItem = L"token";
         },
         true, 0x2, 2, L"ShowHintPointer 0 push_coin"},
        {"an accepted item while the zone's own item is owned is passed over",
         [&](CHintBack& b, CRecordingSceneLogic& l)
         {
             pushZone(b, l, 0, {L"token"});
             qorgame::GetCurrentPlayer().AddPredmet(L"token", 1, 0);
             qorgame::GetCurrentPlayer().AddPredmet(L"coin", 1, 0);
             l.panel.heldItem = L"token";
         },
         true, 0x2, 0, L""},
        {"a complex push zone at its first clickable piece",
         [](CHintBack& b, CRecordingSceneLogic& l)
         {
             HintsPieceObject(b, l.panel, L"push", L"gear", {2, 5}, {L"cog"});
             b.refused.insert(b.m_mapInfoKusok[L"push"][0].pieces[0].ind);
             l.panel.heldItem = L"cog";
         },
         true, 0x2, 2, L"ShowHintPointer 0 gear_5"},
        {"an hpush zone for an accepted item not on the list",
         [](CHintBack& b, CRecordingSceneLogic& l)
         {
             b.AddInfo(L"hpush", L"key", -1, &l.panel);
             qorgame::SLogicValue value;
             value.Name = L"key";
             value.value = 1;
             value.names.insert(L"pick");
             HintsLogic().PutValue(L"hpush", value);
             l.panel.heldItem = L"pick";
         },
         true, 0x2, 0x10, L"ShowHintPointer 0 hpush_key"},
        {"nothing in the hand",
         [](CHintBack& b, CRecordingSceneLogic& l)
         {
             b.AddInfo(L"sfind", L"vase", 1, &l.panel);
             b.AddInfo(L"spush", L"vase", 1, &l.panel);
         },
         true, 0x3, 0, L""},
    };
    for (const Case& c : cases)
    {
        CRecordingSceneLogic logic;
        qorgame::GetCurrentPlayer().Clear();
        CHintBack scene(logic.journal);
        scene.m_bScrollLock = 1;
        c.build(scene, logic);
        logic.journal.clear();
        EXPECT_EQ(c.held ? scene.FindHeldItemHint(c.flags) : scene.FindExtraHint(c.flags), c.code) << c.what;
        const std::vector<std::wstring> shown = scenetest::Lines(logic.journal, {L"ShowHintPointer"});
        EXPECT_EQ(shown, c.pointer.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.pointer})
            << c.what;
        // Asking only points at nothing and gives the same code.
        logic.journal.clear();
        EXPECT_EQ(c.held ? scene.FindHeldItemHint(c.flags | 0x10000000) : scene.FindExtraHint(c.flags | 0x10000000),
                  c.code)
            << c.what;
        EXPECT_TRUE(logic.journal.empty()) << c.what;
    }
}

TEST_F(HintSceneTest, PointingScrollsATallSceneTowardTheTarget)
{
    const float fovY = FovY;
    struct Case
    {
        const char* what;
        float fov;
        // The scene's vertical offset in its world matrix.
        float offset;
        float z;
        bool subScene;
        bool currentPortal;
        std::wstring scroll;
    };
    const Case cases[] = {
        {"far above the middle of a tall scene", 1024.0f, 0.0f, 300.0f, false, false, L"SetVerticalScroll 1"},
        {"near the middle", 1024.0f, 0.0f, 200.0f, false, false, L"SetVerticalScroll 0"},
        {"far below the middle", 1024.0f, 0.0f, -200.0f, false, false, L"SetVerticalScroll -1"},
        {"already scrolled half way up stays", 1024.0f, 64.0f, 150.0f, false, false, L"SetVerticalScroll 0.5"},
        {"a sub-scene stays", 1024.0f, 64.0f, 300.0f, true, false, L"SetVerticalScroll 0.5"},
        {"the level's current portal stays", 1024.0f, 64.0f, 300.0f, false, true, L"SetVerticalScroll 0.5"},
        {"no vertical room", 768.0f, 0.0f, 100.0f, false, false, L"SetVerticalScroll 0"},
    };
    CHintBack parent(Journal());
    for (const Case& c : cases)
    {
        FovY = c.fov;
        CHintBack scene(Journal());
        scene.m_bScrollLock = 0;
        scene.m_matWorld.Identity();
        scene.m_matWorld.m[3][2] = c.offset;
        scene.m_pParent = c.subScene ? &parent : nullptr;
        const int32_t index = scene.AddPlaced(L"lamp", qorgame::Vec3f(5.0f, 0.0f, c.z), &panel);
        qorgame::CTriangleObject3D portal;
        if (c.currentPortal)
        {
            scene.m_arObjects[0].m_pTriangle = &portal;
            g_pBackArrowZone = &portal;
        }
        Journal().clear();
        scene.PointHintAt(index, nullptr, 1, false);
        g_pBackArrowZone = nullptr;
        EXPECT_EQ(Journal(), (std::vector<std::wstring>{L"ShowHintPointer 1 lamp", c.scroll})) << c.what;
    }
    FovY = fovY;

    // Hints do not scroll a locked scene; the developer auto-skip remembers the target.
    back.m_bScrollLock = 1;
    qorgame::DebugSkipMode = 2;
    const int32_t index = back.AddPlaced(L"cup", qorgame::Vec3f(0.0f, 0.0f, 0.0f), &panel);
    Journal().clear();
    back.PointHintAt(index, nullptr, 0, true);
    EXPECT_EQ(Journal(), (std::vector<std::wstring>{L"ClearHintPointers", L"ShowHintPointer 0 cup"}));
    EXPECT_EQ(back.m_iSkipTarget, index);
    // A record without model and pick mesh points nowhere.
    back.m_arObjects.emplace_back();
    Journal().clear();
    back.PointHintAt(static_cast<int32_t>(back.m_arObjects.size()) - 1, nullptr, 0, false);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(HintSceneTest, TheHintMessageLivesWhileEventTwelveIsAtTheHead)
{
    auto menu = std::make_shared<hintstest::CHintMenuToJournal>(Journal());
    back.m_pHintMenu = menu;
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    player.Difficulty.Tutor = true;
    player.HintTutorial = 1;

    EXPECT_TRUE(back.ShowHint(L"lamp"));
    EXPECT_EQ(Journal(), (std::vector<std::wstring>{L"SetVerticalScroll 0", L"PushEvent 12"}));
    EXPECT_EQ(back.m_sHintObject, L"lamp");
    EXPECT_TRUE(back.IsHintShown());
    EXPECT_EQ(back.GetCurrentEvent(), 12);

    // The menu updates and draws each frame until its message has finished.
    Journal().clear();
    back.UpdateHint(0.1f, nullptr);
    back.RenderHint();
    EXPECT_EQ(Journal(), (std::vector<std::wstring>{L"Update", L"Render"}));
    Journal().clear();
    menu->finished = true;
    back.UpdateHint(0.1f, nullptr);
    EXPECT_EQ(Journal(), (std::vector<std::wstring>{L"Update", L"ClearDisplayQueue", L"CloseMessageBox",
                                                    L"SetShown 0", L"PopEvent"}));
    EXPECT_FALSE(back.IsHintShown());
    EXPECT_TRUE(player.Difficulty.Tutor);
    EXPECT_EQ(player.HintTutorial, 1);

    // Without the event the menu only updates; nothing is drawn or ended.
    Journal().clear();
    back.UpdateHint(0.1f, nullptr);
    back.RenderHint();
    back.HideHint(L"lamp");
    back.CancelHint();
    EXPECT_EQ(Journal(), (std::vector<std::wstring>{L"Update"}));

    // A ticked check box switches the tutorial off.
    back.ShowHint(L"lamp");
    menu->checked = true;
    Journal().clear();
    back.CancelHint();
    EXPECT_EQ(Journal(), (std::vector<std::wstring>{L"ClearDisplayQueue", L"CloseMessageBox", L"ClearDisplayQueue",
                                                    L"CloseMessageBox", L"SetShown 0", L"PopEvent"}));
    EXPECT_FALSE(player.Difficulty.Tutor);
    EXPECT_EQ(player.HintTutorial, 0);

    // A locked scene does not scroll; a missing hint menu ends the hint at once.
    back.m_bScrollLock = 1;
    back.m_pHintMenu.reset();
    Journal().clear();
    back.ShowHint(L"cup");
    back.UpdateHint(0.1f, nullptr);
    EXPECT_EQ(Journal(), (std::vector<std::wstring>{L"PushEvent 12", L"PopEvent"}));
    EXPECT_EQ(back.GetCurrentEvent(), 0);
}

namespace
{

class HintTipsTest : public HintSceneTest
{
protected:
    void SetUp() override
    {
        HintSceneTest::SetUp();
        TiXmlDocument texts;
        texts.Parse(R"(<texts><group Name="k_game_text"><phrase Name="t_door" text="A locked door"/></group>
            <group Name="k_other"><phrase Name="t_bell" text="A bell"/></group></texts>)");
        qorgame::CGlobalTextManagerGetInstance()->Load(texts.RootElement());
        logic.itemHints[L"coin"] = {L"Use it somewhere", L"Not here"};
        logic.itemHints[L"plain"] = {};
    }
    void TearDown() override
    {
        qorgame::GlobalTextManagerDestroy();
        HintSceneTest::TearDown();
    }
    std::wstring Pending() const
    {
        return back.m_sTipDialog + L"|" + back.m_sTipText + L"|" + back.m_sTipGroup + L"/" + back.m_sTipKey;
    }
};

} // namespace

TEST_F(HintTipsTest, PendingTips)
{
    struct Case
    {
        const char* what;
        std::function<void(CHintBack&)> show;
        std::wstring pending;
    };
    const Case cases[] = {
        {"a game text", [](CHintBack& b) { b.ShowTips(L"t_door"); }, L"tips2_gp||k_game_text/t_door"},
        {"a game text without text", [](CHintBack& b) { b.ShowTips(L"t_none"); }, L"old||/"},
        {"a text tip with its dialog", [](CHintBack& b) { b.ShowTextTip(L"t_bell", L"k_other", L"bell_gp"); },
         L"bell_gp||k_other/t_bell"},
        {"a text tip without a dialog", [](CHintBack& b) { b.ShowTextTip(L"t_bell", L"k_other", L""); },
         L"tips2_gp||k_other/t_bell"},
        {"a text tip without text", [](CHintBack& b) { b.ShowTextTip(L"t_door", L"k_other", L""); }, L"old||/"},
        {"the general tip", [](CHintBack& b) { b.ShowTextTip(L"", L"k_other", L"bell_gp"); }, L"tips_gp||/"},
        {"a ready text", [](CHintBack& b) { b.ShowTipText(L"Look up"); }, L"tips2_gp|Look up|/"},
        {"an empty ready text", [](CHintBack& b) { b.ShowTipText(L""); }, L"old||/"},
        // Item tips.
        {"an item's hint", [](CHintBack& b) { b.ShowItemTip(L"coin", false, false); }, L"tips2_gp|Use it somewhere|/"},
        {"an item's wrong-item hint", [](CHintBack& b) { b.ShowItemTip(L"coin", true, true); }, L"tips2_gp|Not here|/"},
        {"no texts, not wrong", [](CHintBack& b) { b.ShowItemTip(L"plain", false, true); }, L"old||/"},
        {"no texts, wrong, not enough", [](CHintBack& b) { b.ShowItemTip(L"plain", true, true); },
         L"tips_gp_count_predmets||/"},
        {"an item the table does not hold, not enough", [](CHintBack& b) { b.ShowItemTip(L"nothing", true, true); },
         L"tips_gp_count_predmets||/"},
    };
    for (const Case& c : cases)
    {
        back.m_sTipDialog = L"old";
        back.m_sTipText.clear();
        back.m_sTipKey.clear();
        back.m_sTipGroup.clear();
        c.show(back);
        EXPECT_EQ(Pending(), c.pending) << c.what;
    }

    // Without a dialog manager no tip is taken.
    logic.dialogManager = nullptr;
    back.m_sTipDialog = L"old";
    back.ShowTipText(L"Look up");
    back.ShowItemTip(L"plain", true, true);
    EXPECT_EQ(Pending(), L"old||/");
}

TEST_F(HintTipsTest, TheGeneralTipsByTheirRanges)
{
    std::map<std::wstring, int> counts;
    for (int i = 0; i < 3000; ++i)
    {
        back.ShowItemTip(L"plain", true, false);
        ++counts[back.m_sTipDialog];
    }
    ASSERT_EQ(counts.size(), 3u);
    // 1 below a tenth and above three tenths, 2 and 3 a tenth each of the range 0 to a third.
    EXPECT_NEAR(counts[L"tips_gp_01"], 1200, 120);
    EXPECT_NEAR(counts[L"tips_gp_02"], 900, 120);
    EXPECT_NEAR(counts[L"tips_gp_03"], 900, 120);
}

TEST_F(HintTipsTest, FlushTipShowsThePendingTipOrDropsIt)
{
    CRecordingSceneHelpWindow help(Journal());
    logic.helpWindow = &help;
    struct Case
    {
        const char* what;
        std::function<void(CHintBack&)> show;
        bool visible;
        bool blocking;
        std::vector<std::wstring> journal;
    };
    const Case cases[] = {
        {"a ready text",
         [](CHintBack& b) { b.ShowTipText(L"Look up"); },
         false,
         true,
         {L"PlaySound I_Poyavlenie_podskazki_2", L"StartDialog tips2_gp 'Look up'", L"CloseMessage 0"}},
        {"a text key",
         [](CHintBack& b) { b.ShowTips(L"t_door"); },
         true,
         false,
         {L"PlaySound I_Poyavlenie_podskazki_2", L"StartDialog tips2_gp 'A locked door' k_game_text/t_door",
          L"CloseMessage 0"}},
        {"the general tip",
         [](CHintBack& b) { b.ShowTextTip(L"", L"", L""); },
         false,
         false,
         {L"PlaySound I_Poyavlenie_podskazki_2", L"StartDialog tips_gp '(null)'", L"CloseMessage 0"}},
        {"blocked by a help message", [](CHintBack& b) { b.ShowTipText(L"Look up"); }, true, true, {}},
        {"nothing pending", [](CHintBack& b) {}, false, false, {}},
    };
    for (const Case& c : cases)
    {
        c.show(back);
        help.visible = c.visible;
        help.blocking = c.blocking;
        Journal().clear();
        back.FlushTip();
        EXPECT_EQ(Journal(), c.journal) << c.what;
        // Shown or dropped, the tip is gone.
        EXPECT_TRUE(back.m_sTipDialog.empty()) << c.what;
        Journal().clear();
        back.FlushTip();
        EXPECT_TRUE(Journal().empty()) << c.what;
    }

    // Clearing with the dialog stops it.
    Journal().clear();
    back.ClearTip(true);
    EXPECT_EQ(Journal(), (std::vector<std::wstring>{L"Stop 0", L"ClearListEvent"}));
}
