// The handlers of a click on a listed object, by group: what the record, the saved state, the logic values, the
// region counter, the inventory, the panel, the sounds and the tips become, and the result; the pieces of objects
// made of pieces with their particle burst; and handlers whose deletion action releases the scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "ScenePickFixture.h"
#include "support/LogCapture.h"

namespace
{

using picktest::CPickBack;
using KindLines = std::vector<std::wstring>;

const wchar_t* const kKindsParent = L"e8back_1.xml";
const wchar_t* const kKindsScene = L"e8back_5.xml";

class SceneKinds : public picktest::PickTest
{
protected:
    // A sub-scene of e8back_1.xml with one record "lamp" / "t_lamp" (index 0) and 4 objects left in its region.
    void Build(CPickBack& back)
    {
        parent.SetName(kKindsParent);
        back.m_pParent = &parent;
        back.m_pEpisode = &episode;
        back.Add(L"lamp", L"t_lamp");
        back.m_iTipState = -1;
        Logic().backCounters[kKindsParent].regions[kKindsScene].End = 4;
    }
    static qorgame::SLogicInfo& Logic() { return qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo; }
    static int32_t RegionLeft() { return Logic().backCounters[kKindsParent].regions[kKindsScene].End; }
    // "visible active state" of the record, and its saved state ("-" when none).
    static std::wstring RecordState(CPickBack& back)
    {
        const SBackObject& r = back.m_arObjects[0];
        int32_t saved = 0;
        const bool has = back.GetSaveState(0, saved);
        return std::to_wstring(r.m_bVisible) + L" " + std::to_wstring(r.m_bActive) + L" " +
               std::to_wstring(r.m_iState) + L" saved " + (has ? std::to_wstring(saved) : L"-");
    }

    CBaseBack parent;
    CRecordingSceneEpisode episode;
    CRecordingSceneLogic logic;
};

const std::vector<std::wstring> kKindsSceneLines = {L"AddSound", L"ShowItemTip",     L"ShowTips",       L"ClearTip",
                                                    L"EndGlow",  L"RemoveHighlight", L"SolveInfoObject"};
const std::vector<std::wstring> kKindsPanelLines = {L"PickUpItem", L"ReleaseHand", L"PopPanelMode"};

TEST_F(SceneKinds, SingleObjectsByGroup)
{
    const wchar_t* click = L"AddSound I_Klik_po_iskomomu_obektu";
    struct Case
    {
        const char* what;
        const wchar_t* group;
        const wchar_t* item;
        void (*setup)(CPickBack&, CRecordingSceneEpisode&, CRecordingSceneLogic&);
        int32_t result;
        const wchar_t* record;
        KindLines episodeCalls;
        KindLines sceneLines;
        KindLines panelLines;
        int32_t regionLeft;
    };
    auto none = [](CPickBack&, CRecordingSceneEpisode&, CRecordingSceneLogic&) {};
    auto held = [](CPickBack&, CRecordingSceneEpisode&, CRecordingSceneLogic& l) { l.panel.heldItem = L"stone"; };
    const wchar_t* untouched = L"1 1 1 saved -";
    const wchar_t* taken = L"0 0 3 saved 3";
    const Case cases[] = {
        // An item to find: solved, taken, counted, one click sound.
        {"find",
         L"find",
         L"lamp",
         none,
         0,
         taken,
         {L"RunAction del_find_lamp 0", L"MarkSolved find lamp 0"},
         {L"RemoveHighlight 0", click},
         {},
         3},
        // Its deletion action with Ret 0 replaces all of it.
        {"find replaced",
         L"find",
         L"lamp",
         [](CPickBack&, CRecordingSceneEpisode& e, CRecordingSceneLogic&) { e.consumedActions = {L"del_find_lamp"}; },
         2,
         untouched,
         {L"RunAction del_find_lamp 0"},
         {},
         {},
         4},
        {"find, item held", L"find", L"lamp", held, 0, untouched, {}, {}, {}, 4},
        {"find, item held, touch",
         L"find",
         L"lamp",
         [](CPickBack&, CRecordingSceneEpisode&, CRecordingSceneLogic& l)
         {
             l.panel.heldItem = L"stone";
             Touch(true);
         },
         0,
         taken,
         {L"RunAction del_find_lamp 0", L"MarkSolved find lamp 0"},
         {L"RemoveHighlight 0", click},
         {L"ReleaseHand 1"},
         3},
        {"free",
         L"free",
         L"lamp",
         none,
         0,
         taken,
         {L"RunAction del_free_lamp 0", L"MarkSolved free lamp 1"},
         {click},
         {},
         3},
        {"mouse",
         L"mouse",
         L"lamp",
         none,
         0,
         taken,
         {L"RunAction del_mouse_lamp 0", L"MarkSolved mouse lamp 0"},
         {L"RemoveHighlight 0"},
         {},
         3},
        {"mouse, item held", L"mouse", L"lamp", held, 0, untouched, {}, {}, {}, 4},
        // A hidden object is taken whatever the hand holds.
        {"hog, item held",
         L"hog",
         L"lamp",
         held,
         0,
         taken,
         {L"RunAction del_hog_lamp 0", L"MarkSolved hog lamp 1"},
         {L"RemoveHighlight 0"},
         {},
         3},
        {"click",
         L"click",
         L"lamp",
         none,
         0,
         taken,
         {L"RunAction del_click_lamp 0", L"MarkSolved click lamp 0"},
         {},
         {},
         4},
        {"lupa", L"lupa", L"lamp", none, 0, taken, {L"RunAction del_lupa_lamp 0", L"MarkSolved lupa lamp 0"}, {}, {}, 4},
        {"collection",
         L"collection",
         L"lamp",
         none,
         0,
         taken,
         {L"RunAction del_collection_lamp 0", L"MarkSolved collection lamp 1"},
         {click},
         {},
         4},
        {"collection, item held", L"collection", L"lamp", held, 0, untouched, {}, {}, {}, 4},
        // An item to pick up goes into the hand, hidden but not taken, and is neither solved nor counted.
        {"sfind",
         L"sfind",
         L"lamp",
         none,
         0,
         L"0 0 1 saved -",
         {L"RunAction del_sfind_lamp 0"},
         {click, L"RemoveHighlight 0"},
         {L"PickUpItem lamp lamp t_lamp"},
         4},
        {"sfind replaced",
         L"sfind",
         L"lamp",
         [](CPickBack&, CRecordingSceneEpisode& e, CRecordingSceneLogic&) { e.consumedActions = {L"del_sfind_lamp"}; },
         2,
         L"0 0 1 saved -",
         {L"RunAction del_sfind_lamp 0"},
         {click},
         {L"PickUpItem lamp lamp t_lamp"},
         4},
        // Groups without a handler, and a scene without its panel.
        {"hint", L"hint", L"lamp", none, 0, untouched, {}, {}, {}, 4},
        {"no panel",
         L"find",
         L"lamp",
         [](CPickBack&, CRecordingSceneEpisode&, CRecordingSceneLogic& l) { l.hasPanel = false; },
         0,
         untouched,
         {},
         {},
         {},
         4},
        // Without an episode nothing is run or solved, but the object is taken.
        {"find, no episode",
         L"find",
         L"lamp",
         [](CPickBack& b, CRecordingSceneEpisode&, CRecordingSceneLogic&) { b.m_pEpisode = nullptr; },
         0,
         taken,
         {},
         {L"RemoveHighlight 0", click},
         {},
         3},
    };
    for (const Case& c : cases)
    {
        qorgame::GetCurrentPlayer().Clear();
        Touch(false);
        episode.calls.clear();
        episode.consumedActions.clear();
        logic.journal.clear();
        logic.hasPanel = true;
        logic.panel.heldItem.clear();
        CPickBack back;
        Build(back);
        c.setup(back, episode, logic);
        EXPECT_EQ(back.ClickSimpleObject(0, c.group, c.item), c.result) << c.what;
        EXPECT_EQ(RecordState(back), c.record) << c.what;
        EXPECT_EQ(episode.calls, c.episodeCalls) << c.what;
        EXPECT_EQ(back.Take(kKindsSceneLines), c.sceneLines) << c.what;
        EXPECT_EQ(scenetest::Lines(logic.journal, kKindsPanelLines), c.panelLines) << c.what;
        EXPECT_EQ(RegionLeft(), c.regionLeft) << c.what;
        const bool solved = !c.episodeCalls.empty() && c.episodeCalls.size() > 1;
        EXPECT_EQ(Logic().GetValue(c.group, c.item), solved ? 3 : 0) << c.what;
    }
    // A top scene counts nothing.
    qorgame::GetCurrentPlayer().Clear();
    CPickBack back;
    Build(back);
    back.m_pParent = nullptr;
    EXPECT_EQ(back.ClickSimpleObject(0, L"find", L"lamp"), 0);
    EXPECT_EQ(RegionLeft(), 4);
}

TEST_F(SceneKinds, FoundMorphsAndCollectionKeepEachNameOnce)
{
    CPickBack back;
    Build(back);
    back.ClickSimpleObject(0, L"morph", L"lamp");
    back.ClickSimpleObject(0, L"morph", L"lamp");
    EXPECT_EQ(qorgame::GetCurrentPlayer().MorphItems, std::vector<std::wstring>{L"lamp"});
    back.ClickSimpleObject(0, L"collection", L"vase");
    back.ClickSimpleObject(0, L"collection", L"vase");
    EXPECT_EQ(qorgame::GetCurrentPlayer().CollectionItems, std::vector<std::wstring>{L"vase"});
    EXPECT_EQ(back.Take({L"AddSound"}).size(), 4u);
}

// Use zones: "push" for coin needs 3 coins; "lock" accepts coin; "slot" (hpush) accepts coin.
TEST_F(SceneKinds, ZonesTakeTheItemInTheHand)
{
    struct Case
    {
        const char* what;
        const wchar_t* group;
        const wchar_t* item;
        const wchar_t* held;
        int32_t coins;
        // Scene state before the click: tip lock, item used this frame.
        uint8_t tipLock;
        int32_t itemUsed;
        int32_t result;
        int32_t tipState;
        const wchar_t* tipItem;
        const wchar_t* record;
        KindLines episodeCalls;
        KindLines sceneLines;
        KindLines panelLines;
    };
    const wchar_t* untouched = L"1 1 1 saved -";
    const wchar_t* used = L"1 0 3 saved 3";
    const KindLines usedLines = {L"EndGlow 0", L"RemoveHighlight 0", L"ClearTip 1"};
    const Case cases[] = {
        // An empty hand shows the item's tip unless an item was used this frame or an action already spoke.
        {"empty hand", L"push", L"coin", L"", 0, 0, 0, 0, 0, L"", untouched, {}, {L"ShowItemTip coin 0 0"}, {}},
        {"empty hand, item used", L"push", L"coin", L"", 0, 0, 1, 0, 0, L"", untouched, {}, {}, {}},
        {"empty hand, tip lock", L"push", L"coin", L"", 0, 1, 0, 0, -1, L"", untouched, {}, {}, {}},
        // The wrong item and too few items store their message for the end of the pass.
        {"stone on coin", L"push", L"coin", L"stone", 0, 0, 0, 0, 1, L"coin", untouched, {}, {}, {}},
        {"2 coins of 3", L"push", L"coin", L"coin", 2, 0, 0, 0, 2, L"coin", untouched, {}, {}, {}},
        {"2 coins of 3 on lock", L"push", L"lock", L"coin", 2, 0, 0, 0, 2, L"lock", untouched, {}, {}, {}},
        {"message under tip lock", L"push", L"coin", L"stone", 0, 1, 0, 0, -1, L"", untouched, {}, {}, {}},
        // Enough: the zone takes the item, stays visible and is solved; the hand is emptied.
        {"3 coins",
         L"push",
         L"coin",
         L"coin",
         3,
         0,
         0,
         0,
         0,
         L"",
         used,
         {L"RunAction del_push_coin 0", L"MarkSolved push coin 1"},
         usedLines,
         {L"ReleaseHand 2"}},
        {"3 coins on lock",
         L"push",
         L"lock",
         L"coin",
         3,
         0,
         0,
         0,
         0,
         L"",
         used,
         {L"RunAction del_push_lock 0", L"MarkSolved push lock 1"},
         usedLines,
         {L"ReleaseHand 2"}},
        // A picked-up item on its own zone: both values solved, the "sfind" object taken.
        {"vase on its spush zone",
         L"spush",
         L"vase",
         L"vase",
         0,
         0,
         0,
         0,
         0,
         L"",
         used,
         {L"RunAction del_spush_vase 0", L"MarkSolved sfind vase 0", L"MarkSolved spush vase 1"},
         {L"SolveInfoObject sfind vase", L"EndGlow 0", L"RemoveHighlight 0", L"ClearTip 1"},
         {L"ReleaseHand 2"}},
        {"coin on a spush zone", L"spush", L"vase", L"coin", 0, 0, 0, 0, 1, L"vase", untouched, {}, {}, {}},
        {"coin on its hpush slot",
         L"hpush",
         L"slot",
         L"coin",
         0,
         0,
         0,
         0,
         0,
         L"",
         used,
         {L"RunAction del_hpush_slot 0", L"MarkSolved hpush slot 1"},
         usedLines,
         {L"ReleaseHand 2"}},
        {"gem on the hpush slot", L"hpush", L"slot", L"gem", 0, 0, 0, 0, 1, L"slot", untouched, {}, {}, {}},
    };
    for (const Case& c : cases)
    {
        qorgame::GetCurrentPlayer().Clear();
        qorgame::SLogicValue coin;
        coin.Name = L"coin";
        coin.value = 1;
        coin.param = 3;
        Logic().PutValue(L"push", coin);
        qorgame::SLogicValue lock = coin;
        lock.Name = L"lock";
        lock.names = {L"coin"};
        Logic().PutValue(L"push", lock);
        qorgame::SLogicValue slot;
        slot.Name = L"slot";
        slot.value = 1;
        slot.names = {L"coin"};
        Logic().PutValue(L"hpush", slot);
        if (c.coins > 0)
        {
            qorgame::GetCurrentPlayer().AddPredmet(L"coin", c.coins, 0);
        }
        episode.calls.clear();
        logic.journal.clear();
        logic.panel.heldItem = c.held;
        CPickBack back;
        Build(back);
        back.m_bTipLock = c.tipLock;
        back.m_bItemUsed = c.itemUsed;
        EXPECT_EQ(back.ClickSimpleObject(0, c.group, c.item), c.result) << c.what;
        EXPECT_EQ(back.m_iTipState, c.tipState) << c.what;
        EXPECT_EQ(back.m_sTipItem, c.tipItem) << c.what;
        EXPECT_EQ(RecordState(back), c.record) << c.what;
        EXPECT_EQ(episode.calls, c.episodeCalls) << c.what;
        EXPECT_EQ(back.Take(kKindsSceneLines), c.sceneLines) << c.what;
        EXPECT_EQ(scenetest::Lines(logic.journal, kKindsPanelLines), c.panelLines) << c.what;
        const bool usedUp = std::wstring(c.record) == used;
        EXPECT_EQ(back.m_bItemUsed, usedUp ? 1 : c.itemUsed) << c.what;
        EXPECT_EQ(RegionLeft(), usedUp ? 3 : 4) << c.what;
        EXPECT_EQ(logic.panel.heldItem.empty(), usedUp || std::wstring(c.held).empty()) << c.what;
        if (usedUp)
        {
            EXPECT_EQ(Logic().GetValue(c.group, c.item), 3) << c.what;
        }
        // A message is shown once, by the object pass; a tip lock is spent by an empty hand only.
        EXPECT_EQ(back.m_bTipLock, std::wstring(c.held).empty() ? 0 : c.tipLock) << c.what;
    }
}

class SceneKindsPieces : public SceneKinds
{
protected:
    // Record 0 ("piece" / "t_piece") is piece 2 of the object vase of the group; its model has a box of its own.
    void BuildPiece(CPickBack& back, const wchar_t* group)
    {
        Build(back);
        delete back.m_arObjects[0].m_pModel;
        box.vMin = qorgame::Vec3f(-5.0f, -1.0f, -3.0f);
        box.vMax = qorgame::Vec3f(15.0f, 1.0f, 7.0f);
        auto* model = new picktest::CPickBoxModel(L"piece", box);
        model->SetPosition3D(qorgame::Vec3f(40.0f, 7.0f, -60.0f));
        back.m_arObjects[0].m_pModel = model;
        back.m_arObjects[0].m_sTriangleModel = L"t_piece";
        SInfoKusokObject vase;
        vase.name = L"vase";
        vase.pieces = {{2, 0, -1}};
        vase.piecesInPlay = {{1, 7, -1}, {2, 0, -1}};
        back.m_mapInfoKusok[group] = {vase};
        back.m_pParticles = &particles;
    }
    size_t InPlay(CPickBack& back, const wchar_t* group) { return back.m_mapInfoKusok[group][0].piecesInPlay.size(); }

    picktest::CPickParticles particles;
    qormath::AABBox3<float> box;
};

TEST_F(SceneKindsPieces, TheLastHiddenObjectPieceIsCrossedOff)
{
    CPickBack back;
    BuildPiece(back, L"hog");
    back.lastPiece = true;
    logic.panel.modeStack = {1};
    const qormath::AABBox3<float> local = back.m_arObjects[0].m_pModel->GetAABBox(qorgame::kBoxLocal);
    EXPECT_EQ(back.ClickComplexPiece(0, L"hog", L"vase"), 0);
    EXPECT_EQ(back.Take({L"Run", L"AddSound"}),
              (KindLines{L"Run del_t_piece", L"AddSound I_Klik_po_iskomomu_obektu", L"AddSound I_Vycherkivanie"}));
    EXPECT_EQ(episode.calls, (KindLines{L"RunAction del_hog_vase_kus 0", L"RunAction del_hog_vase 0",
                                        L"TakeComplexPiece hog vase 2 scene 1"}));
    EXPECT_EQ(scenetest::Lines(logic.journal, kKindsPanelLines), KindLines{L"PopPanelMode"});
    EXPECT_TRUE(logic.panel.modeStack.empty());
    EXPECT_EQ(RecordState(back), L"0 0 3 saved 3");
    EXPECT_EQ(InPlay(back, L"hog"), 1u);
    EXPECT_EQ(back.m_mapInfoKusok[L"hog"][0].piecesInPlay[0].num, 1);
    EXPECT_EQ(RegionLeft(), 3);

    ASSERT_EQ(particles.blocks.size(), 1u);
    const qorgame::CBaseParamInitEmiter& block = particles.blocks[0];
    EXPECT_EQ(block.m_StateName, L"pm_fv_part1");
    EXPECT_EQ(block.m_TextureFile, L"e_part_01.tga");
    EXPECT_EQ(block.m_RenderSettingsName, L"MT_PARTICLE_OVERLAY");
    EXPECT_EQ(block.m_RenderCount, 2);
    EXPECT_EQ(block.m_MaxCount, 1);
    EXPECT_FLOAT_EQ(block.m_QuadRect[0], local.vMin.x - 50.0f);
    EXPECT_FLOAT_EQ(block.m_QuadRect[1], local.vMin.z - 50.0f);
    EXPECT_FLOAT_EQ(block.m_QuadRect[2], local.vMax.x + 50.0f);
    EXPECT_FLOAT_EQ(block.m_QuadRect[3], local.vMax.z + 50.0f);
    EXPECT_FLOAT_EQ(block.m_RectSize[0], local.vMax.x - local.vMin.x + 100.0f);
    EXPECT_FLOAT_EQ(block.m_RectSize[1], local.vMax.z - local.vMin.z + 100.0f);
    EXPECT_FLOAT_EQ(block.m_Factor1, 1.0f);
    EXPECT_FLOAT_EQ(block.m_Factor2, 1.0f);
    EXPECT_FLOAT_EQ(block.m_Factor3, 0.0f);
    EXPECT_FLOAT_EQ(block.m_Position.x, 40.0f);
    EXPECT_FLOAT_EQ(block.m_Position.y, 100.0f);
    EXPECT_FLOAT_EQ(block.m_Position.z, -60.0f);
    EXPECT_FLOAT_EQ(particles.layers[0], 1.0f);
}

TEST_F(SceneKindsPieces, HiddenObjectPiecesByHandAndModeAndDeletion)
{
    struct Case
    {
        const char* what;
        const wchar_t* held;
        std::vector<int32_t> modeStack;
        bool lastPiece;
        const wchar_t* sceneConsumed;
        const wchar_t* episodeConsumed;
        bool running;
        int32_t result;
        KindLines sceneRuns;
        KindLines episodeCalls;
        size_t bursts;
        size_t inPlay;
    };
    const KindLines own = {L"Run del_t_piece"};
    const KindLines notLast = {L"RunAction del_hog_vase_kus 0", L"TakeComplexPiece hog vase 2 scene 1"};
    const Case cases[] = {
        {"not the last piece", L"", {}, false, L"", L"", false, 0, own, notLast, 1, 1},
        // In the panel's modes 2 and 3 no burst plays.
        {"mode 2", L"", {2}, false, L"", L"", false, 0, own, notLast, 0, 1},
        {"mode 3", L"", {0, 3}, false, L"", L"", false, 0, own, notLast, 0, 1},
        // An item in the hand blocks the click unless the mode stack has a real top.
        {"item held, no mode", L"coin", {}, false, L"", L"", false, 0, {}, {}, 0, 2},
        {"item held, mode -1", L"coin", {-1}, false, L"", L"", false, 0, {}, {}, 0, 2},
        {"item held, mode 0", L"coin", {0}, false, L"", L"", false, 0, own, notLast, 1, 1},
        // A deletion name that consumes the click stops it.
        {"own name consumed", L"", {}, false, L"del_t_piece", L"", false, 2, own, {}, 0, 2},
        {"own name running", L"", {}, false, L"del_t_piece", L"", true, 0, {}, notLast, 1, 1},
        {"piece name consumed",
         L"",
         {},
         true,
         L"",
         L"del_hog_vase_kus",
         false,
         2,
         own,
         {L"RunAction del_hog_vase_kus 0"},
         0,
         2},
        {"object name consumed",
         L"",
         {},
         true,
         L"",
         L"del_hog_vase",
         false,
         2,
         own,
         {L"RunAction del_hog_vase_kus 0", L"RunAction del_hog_vase 0"},
         0,
         2},
    };
    for (const Case& c : cases)
    {
        episode.calls.clear();
        episode.consumedActions = {c.episodeConsumed};
        logic.panel.heldItem = c.held;
        logic.panel.modeStack = c.modeStack;
        particles.blocks.clear();
        CPickBack back;
        BuildPiece(back, L"hog");
        back.lastPiece = c.lastPiece;
        back.consumed = {c.sceneConsumed};
        if (c.running)
        {
            back.running = {L"del_t_piece"};
        }
        EXPECT_EQ(back.ClickComplexPiece(0, L"hog", L"vase"), c.result) << c.what;
        EXPECT_EQ(back.Take({L"Run"}), c.sceneRuns) << c.what;
        EXPECT_EQ(episode.calls, c.episodeCalls) << c.what;
        EXPECT_EQ(particles.blocks.size(), c.bursts) << c.what;
        EXPECT_EQ(InPlay(back, L"hog"), c.inPlay) << c.what;
    }
}

TEST_F(SceneKindsPieces, PushPiecesFindPiecesAndAFailedLookup)
{
    qorgame::SLogicSadanie task;
    task.Name = L"vase";
    task.state = 1;
    task.names = {L"glue"};
    qorgame::SLogicSadanieKusok handle;
    handle.number = 2;
    handle.active = true;
    std::wcscpy(handle.Name, L"handle");
    task.kuski = {handle};

    // An empty hand shows the tip of the piece's needed item, or the object's tip without one.
    {
        Logic().AddSadanie(L"push", task);
        CPickBack back;
        BuildPiece(back, L"push");
        EXPECT_EQ(back.ClickComplexPiece(0, L"push", L"vase"), 0);
        qorgame::GetCurrentPlayer().Clear();
        EXPECT_EQ(back.ClickComplexPiece(0, L"push", L"vase"), 0);
        back.m_bItemUsed = 1;
        EXPECT_EQ(back.ClickComplexPiece(0, L"push", L"vase"), 0);
        EXPECT_EQ(back.Take(kKindsSceneLines), (KindLines{L"ShowTips handle", L"ShowItemTip vase 0 0"}));
    }
    struct Case
    {
        const char* what;
        const wchar_t* held;
        bool lastPiece;
        int32_t result;
        int32_t tipState;
        KindLines episodeCalls;
        KindLines sceneLines;
        KindLines panelLines;
        size_t inPlay;
    };
    const KindLines usedLines = {L"RemoveHighlight 0", L"EndGlow 0", L"ClearTip 1"};
    const Case cases[] = {
        {"the object's own item",
         L"vase",
         false,
         0,
         0,
         {L"RunAction del_push_vase_kus 0", L"TakeComplexPiece push vase 2 - 1"},
         usedLines,
         {},
         1},
        {"an accepted item, last piece",
         L"glue",
         true,
         0,
         0,
         {L"RunAction del_push_vase_kus 0", L"RunAction del_push_vase 0", L"TakeComplexPiece push vase 2 - 1"},
         usedLines,
         {L"ReleaseHand 2"},
         1},
        {"the wrong item", L"stone", true, 0, 1, {}, {}, {}, 2},
    };
    for (const Case& c : cases)
    {
        qorgame::GetCurrentPlayer().Clear();
        Logic().AddSadanie(L"push", task);
        episode.calls.clear();
        logic.journal.clear();
        logic.panel.heldItem = c.held;
        CPickBack back;
        BuildPiece(back, L"push");
        back.lastPiece = c.lastPiece;
        EXPECT_EQ(back.ClickComplexPiece(0, L"push", L"vase"), c.result) << c.what;
        EXPECT_EQ(back.m_iTipState, c.tipState) << c.what;
        EXPECT_EQ(episode.calls, c.episodeCalls) << c.what;
        EXPECT_EQ(back.Take(kKindsSceneLines), c.sceneLines) << c.what;
        EXPECT_EQ(scenetest::Lines(logic.journal, kKindsPanelLines), c.panelLines) << c.what;
        EXPECT_EQ(InPlay(back, L"push"), c.inPlay) << c.what;
        EXPECT_EQ(back.m_bItemUsed, c.inPlay == 1 ? 1 : 0) << c.what;
    }

    // A piece of an item to find asks the episode, which refuses.
    episode.calls.clear();
    logic.panel.heldItem.clear();
    CPickBack back;
    BuildPiece(back, L"find");
    EXPECT_EQ(back.ClickComplexPiece(0, L"find", L"vase"), 0);
    EXPECT_EQ(episode.calls, KindLines{L"CanTakePiece find vase 2"});
    EXPECT_EQ(InPlay(back, L"find"), 2u);

    // A record no piece in play belongs to.
    back.m_mapInfoKusok.clear();
    qortest::LogCapture log;
    EXPECT_EQ(back.ClickComplexPiece(0, L"hog", L"vase"), 0);
    const std::string text = log.Text();
    EXPECT_NE(text.find("No find comlex kusok pref = hog name = vase ind_obj = 0"), std::string::npos) << text;
    EXPECT_NE(text.find("GameSource\\Source\\Levels\\BaseBack"), std::string::npos) << text;
}

// A deletion action whose hook reloads the scene releases the table under the handler: the handler ends without
// reading what was freed (ASan watches).
TEST_F(SceneKindsPieces, DeletionThatReleasesTheSceneEndsTheHandler)
{
    struct CReleasingEpisode : public CRecordingSceneEpisode
    {
        bool RunAction(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match, uint32_t mask,
                       qorgame::SLogicAction* out) override
        {
            if (scene != nullptr)
            {
                scene->ReleaseForReload();
            }
            return CRecordingSceneEpisode::RunAction(name, mode, match, mask, out);
        }
        CPickBack* scene = nullptr;
    };
    for (const wchar_t* group : {L"find", L"free", L"sfind", L"mouse", L"push"})
    {
        CReleasingEpisode releasing;
        CPickBack back;
        Build(back);
        back.m_pEpisode = &releasing;
        releasing.scene = &back;
        logic.panel.heldItem = std::wstring(group) == L"push" ? L"lamp" : L"";
        EXPECT_EQ(back.ClickSimpleObject(0, group, L"lamp"), 0) << group;
        EXPECT_TRUE(back.m_arObjects.empty()) << group;
    }
    for (const wchar_t* group : {L"hog", L"push"})
    {
        CReleasingEpisode releasing;
        CPickBack back;
        BuildPiece(back, group);
        back.m_pEpisode = &releasing;
        releasing.scene = &back;
        back.lastPiece = true;
        logic.panel.heldItem = std::wstring(group) == L"push" ? L"vase" : L"";
        qortest::LogCapture log;
        EXPECT_EQ(back.ClickComplexPiece(0, group, L"vase"), 0) << group;
        EXPECT_TRUE(back.m_arObjects.empty()) << group;
        EXPECT_TRUE(particles.blocks.empty()) << group;
    }
    // The scene's own deletion name releases it as well.
    logic.panel.heldItem.clear();
    CPickBack back;
    BuildPiece(back, L"hog");
    back.onRun = [&back](const std::wstring&) { back.ReleaseForReload(); };
    qortest::LogCapture log;
    EXPECT_EQ(back.ClickComplexPiece(0, L"hog", L"vase"), 0);
    EXPECT_NE(log.Text().find("No find comlex kusok"), std::string::npos);
}

} // namespace
