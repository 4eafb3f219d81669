// The hover and click names of an object, in their order, the queries that run them without effect, whether a
// held item fits an object, and the name tests the scene classes use in their action hooks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScenePickFixture.h"

namespace
{

using picktest::CPickBack;
using NameLines = std::vector<std::wstring>;

class SceneNames : public picktest::PickTest
{
protected:
    // A scene with an episode and one record "lamp" with the pick mesh "t_lamp" (index 0), listed as given.
    void Build(CPickBack& back)
    {
        back.m_pEpisode = &episode;
        back.Add(L"lamp", L"t_lamp");
    }
    CRecordingSceneEpisode episode;
};

TEST_F(SceneNames, UnlistedObjectTriesOnlyItsPickMeshNames)
{
    struct Case
    {
        int32_t state;
        bool hasEpisode;
        int32_t click;
        NameLines clickRun;
    };
    const Case cases[] = {
        {1, true, 0, {L"Run mc_t_lamp"}},
        {3, true, 2, {L"Run mc_t_lamp"}},
        {0, true, 2, {L"Run mc_t_lamp"}},
        // Without an episode nothing is clicked.
        {1, false, 0, {}},
    };
    for (const Case& c : cases)
    {
        CPickBack back;
        Build(back);
        if (!c.hasEpisode)
        {
            back.m_pEpisode = nullptr;
        }
        back.m_arObjects[0].m_iState = c.state;
        EXPECT_EQ(back.HoverObject(0, nullptr, nullptr, nullptr), 0);
        EXPECT_EQ(back.Take({L"Run"}), NameLines{L"Run mm_t_lamp"});
        EXPECT_EQ(back.ClickObject(0, nullptr, nullptr, nullptr), c.click) << c.state;
        EXPECT_EQ(back.Take({L"Run"}), c.clickRun) << c.state;
    }
}

TEST_F(SceneNames, HoverTriesTheNamesFromTheMostParticular)
{
    struct Case
    {
        const wchar_t* consumed;
        int32_t result;
        NameLines run;
    };
    const NameLines all = {L"Run mm_t_lamp", L"Run mm_find_lamp", L"Run mm_find", L"Run mm_simple"};
    const Case cases[] = {
        {L"", 0, all},
        {L"mm_t_lamp", 2, {all.begin(), all.begin() + 1}},
        {L"mm_find_lamp", 2, {all.begin(), all.begin() + 2}},
        {L"mm_find", 2, {all.begin(), all.begin() + 3}},
        {L"mm_simple", 2, all},
    };
    for (const Case& c : cases)
    {
        CPickBack back;
        Build(back);
        back.consumed = {c.consumed};
        EXPECT_EQ(back.HoverObject(0, L"simple", L"find", L"lamp"), c.result) << c.consumed;
        EXPECT_EQ(back.Take({L"Run"}), c.run) << c.consumed;
    }
    // A group without an item tries the group alone.
    CPickBack back;
    Build(back);
    back.HoverObject(0, L"complex", L"hog", nullptr);
    EXPECT_EQ(back.Take({L"Run"}), (NameLines{L"Run mm_t_lamp", L"Run mm_hog", L"Run mm_complex"}));
}

TEST_F(SceneNames, ClickRunsItsNamesThenTheKindsHandler)
{
    CRecordingSceneLogic logic;
    struct Case
    {
        const wchar_t* consumed;
        int32_t result;
        NameLines run;
        bool handled;
    };
    const Case cases[] = {
        // An action with Ret 1 runs and the click goes on to the next names and the handler.
        {L"", 0, {L"Run mc_t_lamp", L"Run mc_find_lamp", L"Run mc_find", L"Run mc_simple"}, true},
        // Ret 0 stops the click with 2.
        {L"mc_find", 2, {L"Run mc_t_lamp", L"Run mc_find_lamp", L"Run mc_find"}, false},
        {L"mc_simple", 2, {L"Run mc_t_lamp", L"Run mc_find_lamp", L"Run mc_find", L"Run mc_simple"}, false},
    };
    for (const Case& c : cases)
    {
        episode.calls.clear();
        CPickBack back;
        Build(back);
        back.consumed = {c.consumed};
        EXPECT_EQ(back.ClickObject(0, L"simple", L"find", L"lamp"), c.result) << c.consumed;
        EXPECT_EQ(back.Take({L"Run"}), c.run) << c.consumed;
        // The handler of "find" runs the item's deletion name on the episode.
        EXPECT_EQ(!episode.calls.empty() && episode.calls[0] == L"RunAction del_find_lamp 0", c.handled) << c.consumed;
    }
    // A group without an item is not tried by a click, and no handler runs.
    CPickBack back;
    Build(back);
    EXPECT_EQ(back.ClickObject(0, L"simple", L"find", nullptr), 0);
    EXPECT_EQ(back.Take({L"Run"}), (NameLines{L"Run mc_t_lamp", L"Run mc_simple"}));
}

TEST_F(SceneNames, PortalClickTakesBackTheTutorialHint)
{
    struct Case
    {
        const wchar_t* item;
        int32_t hintValue;
        bool deleted;
    };
    const Case cases[] = {{L"e8b2", 1, true}, {L"e8b1b2", 1, false}, {L"e8b2", 0, false}, {L"e8b2", 3, false}};
    for (const Case& c : cases)
    {
        qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.SetValue(
            L"find", L"active_hint_portal_back_e8tutorial", c.hintValue);
        episode.calls.clear();
        CPickBack back;
        Build(back);
        back.ClickObject(0, L"simple", L"portal", c.item);
        EXPECT_EQ(scenetest::Lines(episode.calls, {L"RunAction a_delete_hint_portal_back 0"}).size(), c.deleted ? 1u : 0u)
            << c.item << " " << c.hintValue;
    }
}

TEST_F(SceneNames, QueriesRunNothingAndAnswerByTheirMatchRecord)
{
    qorgame::SLogicAction deleteCoin;
    deleteCoin.verb = 3;
    deleteCoin.type = 9;
    deleteCoin.par1 = L"coin";
    qorgame::SLogicAction other = deleteCoin;
    other.par1 = L"gem";
    struct Case
    {
        const char* what;
        void (*setup)(CPickBack&, const qorgame::SLogicAction&);
        bool withMatch;
        bool expected;
    };
    auto none = [](CPickBack&, const qorgame::SLogicAction&) {};
    const Case cases[] = {
        // Without a match record: a consumed name answers false, names that all go on answer true.
        {"nothing consumed", none, false, true},
        {"own click name consumed", [](CPickBack& b, const qorgame::SLogicAction&) { b.consumed = {L"mc_t_lamp"}; },
         false, false},
        {"deletion consumed", [](CPickBack& b, const qorgame::SLogicAction&) { b.consumed = {L"del_find_lamp"}; },
         false, false},
        // With one: true only when a name holds an equal record.
        {"no record", none, true, false},
        {"own click name holds it", [](CPickBack& b, const qorgame::SLogicAction& a) { b.holding[L"mc_t_lamp"] = a; },
         true, true},
        {"group name holds it", [](CPickBack& b, const qorgame::SLogicAction& a) { b.holding[L"mc_find"] = a; }, true,
         true},
        {"deletion holds it", [](CPickBack& b, const qorgame::SLogicAction& a) { b.holding[L"del_find_lamp"] = a; },
         true, true},
        // Records that cannot be clicked answer false either way.
        {"inactive", [](CPickBack& b, const qorgame::SLogicAction&) { b.m_arObjects[0].m_bActive = 0; }, false, false},
        {"not updated", [](CPickBack& b, const qorgame::SLogicAction&) { b.m_arObjects[0].m_bUpdate = 0; }, false,
         false},
        {"state 3", [](CPickBack& b, const qorgame::SLogicAction&) { b.m_arObjects[0].m_iState = 3; }, false, false},
        {"modes {2} in mode 1", [](CPickBack& b, const qorgame::SLogicAction&) { b.m_arObjects[0].m_arModes = {2}; },
         false, false},
        {"no episode", [](CPickBack& b, const qorgame::SLogicAction&) { b.m_pEpisode = nullptr; }, false, false},
    };
    for (const Case& c : cases)
    {
        CPickBack back;
        Build(back);
        c.setup(back, deleteCoin);
        back.holding.emplace(L"mc_simple", other);
        EXPECT_EQ(
            back.QueryClickObject(0, L"simple", L"find", L"lamp", c.withMatch ? &deleteCoin : nullptr, 7, nullptr),
            c.expected)
            << c.what;
        EXPECT_EQ(back.Take({L"Run "}), NameLines{}) << c.what;
    }
    // In mode 2 the record with modes {2} answers.
    CPickBack back;
    Build(back);
    back.m_arObjects[0].m_arModes = {2};
    qorgame::GetCurrentPlayer().SceneMode = 2;
    EXPECT_TRUE(back.QueryClickObject(0, L"simple", L"find", L"lamp", nullptr, static_cast<uint32_t>(-1), nullptr));
    // An unlisted object: true without a match record, false with one.
    EXPECT_TRUE(back.QueryClickObject(0, nullptr, nullptr, nullptr, nullptr, static_cast<uint32_t>(-1), nullptr));
    EXPECT_FALSE(back.QueryClickObject(0, nullptr, nullptr, nullptr, &deleteCoin, 7, nullptr));
    // A group nothing deletes gives the default.
    EXPECT_TRUE(back.QueryDeleteObject(0, L"hint", L"lamp", nullptr, static_cast<uint32_t>(-1), nullptr));
    EXPECT_FALSE(back.QueryDeleteObject(0, L"hint", L"lamp", &deleteCoin, 7, nullptr));
}

TEST_F(SceneNames, PieceQueriesEndWithTheObjectsNameAtTheLastPiece)
{
    struct Case
    {
        const char* what;
        const wchar_t* group;
        bool lastPiece;
        bool canTake;
        NameLines queried;
        bool expected;
    };
    const NameLines steps = {L"Query mc_t_lamp",  L"Query mc_push_vase", L"Query mc_push",
                             L"Query mc_complex", L"Query del_t_lamp",   L"Query del_push_vase_kus"};
    NameLines last = steps;
    last.push_back(L"Query del_push_vase");
    const Case cases[] = {
        {"not the last piece", L"push", false, false, steps, true},
        {"the last piece", L"push", true, false, last, true},
        // "find" asks the episode first, which refuses.
        {"find refused",
         L"find",
         true,
         false,
         {L"Query mc_t_lamp", L"Query mc_find_vase", L"Query mc_find", L"Query mc_complex"},
         true},
        {"hog has no deletion query",
         L"hog",
         true,
         true,
         {L"Query mc_t_lamp", L"Query mc_hog_vase", L"Query mc_hog", L"Query mc_complex"},
         true},
    };
    for (const Case& c : cases)
    {
        CPickBack back;
        Build(back);
        back.lastPiece = c.lastPiece;
        episode.canTakePiece = c.canTake;
        SInfoKusokObject vase;
        vase.name = L"vase";
        vase.piecesInPlay = {{2, 0, -1}};
        back.m_mapInfoKusok[c.group] = {vase};
        EXPECT_EQ(back.QueryClickObject(0, L"complex", c.group, L"vase", nullptr, static_cast<uint32_t>(-1), nullptr),
                  c.expected)
            << c.what;
        EXPECT_EQ(back.Take({L"Query"}), c.queried) << c.what;
    }
    // The last piece answers by the object's deletion name alone.
    CPickBack back;
    Build(back);
    back.lastPiece = true;
    back.consumed = {L"del_push_vase"};
    SInfoKusokObject vase;
    vase.name = L"vase";
    vase.piecesInPlay = {{2, 0, -1}};
    back.m_mapInfoKusok[L"push"] = {vase};
    EXPECT_FALSE(back.QueryDeletePiece(0, L"push", L"vase", nullptr, static_cast<uint32_t>(-1), nullptr));
    // A piece the logic info does not hold gives the default.
    back.m_mapInfoKusok.clear();
    EXPECT_TRUE(back.QueryDeletePiece(0, L"push", L"vase", nullptr, static_cast<uint32_t>(-1), nullptr));
}

TEST_F(SceneNames, HeldItemFitsByThePushRulesOrByAnInventoryDeletion)
{
    struct Case
    {
        const char* what;
        const wchar_t* held;
        const wchar_t* group;
        const wchar_t* item;
        int32_t coins;
        bool needCount;
        bool expected;
    };
    const Case cases[] = {
        // The zone for coin needs 3 coins.
        {"coin on its zone, 2 coins", L"coin", L"push", L"coin", 2, true, false},
        {"coin on its zone, 3 coins", L"coin", L"push", L"coin", 3, true, true},
        {"without the count", L"coin", L"push", L"coin", 2, false, true},
        // The zone "lock" accepts coin and needs 3 as well.
        {"accepted item, 2 coins", L"coin", L"push", L"lock", 2, true, false},
        {"accepted item, 3 coins", L"coin", L"push", L"lock", 3, true, true},
        // A zone without a logic value takes its own item; "spush" and "hpush" need no count.
        {"zone without value", L"key", L"push", L"key", 0, true, true},
        {"spush own item", L"vase", L"spush", L"vase", 0, true, true},
        {"hpush accepted item", L"coin", L"hpush", L"slot", 0, true, true},
        // No push rule: only a name that deletes the item from the inventory makes it fit.
        {"stone on lock", L"stone", L"push", L"lock", 0, true, false},
        {"spush other item", L"coin", L"spush", L"vase", 0, true, false},
        {"stone, deleted by the lamp's name", L"stone", L"find", L"lamp", 0, true, true},
        {"gem, deleted by nothing", L"gem", L"find", L"lamp", 0, true, false},
    };
    for (const Case& c : cases)
    {
        qorgame::GetCurrentPlayer().Clear();
        qorgame::SLogicInfo& logic = qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo;
        qorgame::SLogicValue coin;
        coin.Name = L"coin";
        coin.value = 1;
        coin.param = 3;
        logic.PutValue(L"push", coin);
        qorgame::SLogicValue lock = coin;
        lock.Name = L"lock";
        lock.names = {L"coin"};
        logic.PutValue(L"push", lock);
        qorgame::SLogicValue slot;
        slot.Name = L"slot";
        slot.names = {L"coin"};
        logic.PutValue(L"hpush", slot);
        if (c.coins > 0)
        {
            qorgame::GetCurrentPlayer().AddPredmet(L"coin", c.coins, 0);
        }
        CPickBack back;
        Build(back);
        qorgame::SLogicAction deleteStone;
        deleteStone.verb = 3;
        deleteStone.type = 9;
        deleteStone.par1 = L"stone";
        deleteStone.par2 = L"not compared";
        back.holding[L"del_find_lamp"] = deleteStone;
        EXPECT_EQ(back.CanUseItemOn(c.held, 0, L"simple", c.group, c.item, c.needCount), c.expected) << c.what;
    }
}

TEST(SceneNameLook, ObjectAndPlainActionNames)
{
    CBaseBack back;
    struct Case
    {
        const wchar_t* name;
        const wchar_t* kind;
        const wchar_t* group;
        const wchar_t* item;
        const wchar_t* object;
        bool expected;
    };
    const Case cases[] = {
        // Every prefix with every part, any letter case.
        {L"mm_t_lamp", L"simple", L"find", L"lamp", L"t_lamp", true},
        {L"MC_T_LAMP", L"simple", L"find", L"lamp", L"t_lamp", true},
        {L"del_simple", L"simple", L"find", L"lamp", L"t_lamp", true},
        {L"mc_find", L"simple", L"find", L"lamp", L"t_lamp", true},
        {L"Del_Find_Lamp", L"simple", L"find", L"lamp", L"t_lamp", true},
        {L"del_find_lamp_kus", L"complex", L"find", L"lamp", L"t_lamp", true},
        // Not one of its names.
        {L"mm_find_lamp_kus", L"simple", L"find", L"lamp", L"t_lamp", false},
        {L"mx_find", L"simple", L"find", L"lamp", L"t_lamp", false},
        {L"mc_find_vase", L"simple", L"find", L"lamp", L"t_lamp", false},
        // Missing parts form no names.
        {L"mc_find_lamp", L"simple", L"find", nullptr, L"t_lamp", false},
        {L"del_find_lamp_kus", L"simple", L"find", nullptr, L"t_lamp", false},
        {L"mc_find", L"simple", L"find", nullptr, L"t_lamp", true},
        {L"mc_simple", nullptr, L"find", L"lamp", L"t_lamp", false},
        {L"mc_", nullptr, nullptr, nullptr, L"", false},
        {L"mm_t_lamp", nullptr, nullptr, nullptr, L"t_lamp", true},
        {L"mm_find_lamp", L"simple", nullptr, L"lamp", L"t_lamp", false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(back.IsObjectActionName(c.name, c.kind, c.group, c.item, c.object), c.expected) << c.name;
    }

    struct Plain
    {
        const wchar_t* name;
        bool expected;
    };
    const Plain plain[] = {
        // The hover and click look.
        {L"mm_lamp", false},
        {L"MC_lamp", false},
        {L"mC_x", false},
        // Three characters or fewer are plain, whatever they are.
        {L"mm_", true},
        {L"mc", true},
        {L"", true},
        // Anything else is plain, even names close to the look.
        {L"md_lamp", true},
        {L"am_lamp", true},
        {L"mmx_lamp", true},
        {L"del_lamp", true},
        {L"a_back_beg", true},
    };
    for (const Plain& p : plain)
    {
        EXPECT_EQ(back.IsPlainActionName(p.name), p.expected) << p.name;
    }
}

} // namespace
