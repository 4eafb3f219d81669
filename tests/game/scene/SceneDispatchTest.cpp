// The pointer's way into a scene: the lookups in the logic info, who may own the pointer, which dispatcher takes an
// object, the empty-ground click, the zoom-out on a hint, and the cursor a hovered object earns.

#include <gtest/gtest.h>

#include <set>

#include "SceneFixture.h"
#include "SceneObjectsFixture.h"
#include "saves/InfoPlayer.h"
#include "support/SceneLinkFakes.h"

namespace
{

using scenetest::Lines;

// A scene whose hover and click names, queries, glows, runs and zoom-out write journal lines.
class CDispatchBack : public scenetest::CRecordingBack
{
public:
    CDispatchBack() : CRecordingBack(&lines) { SetName(L"e2back_3.xml"); }

    int32_t HoverObject(int32_t index, const wchar_t* kind, const wchar_t* group, const wchar_t* item) override
    {
        lines.push_back(L"Hover " + Describe(index, kind, group, item));
        return hoverAnswer;
    }
    int32_t ClickObject(int32_t index, const wchar_t* kind, const wchar_t* group, const wchar_t* item) override
    {
        lines.push_back(L"Click " + Describe(index, kind, group, item));
        return clickAnswer;
    }
    bool QueryClickObject(int32_t index, const wchar_t* kind, const wchar_t* group, const wchar_t* item,
                          const qorgame::SLogicAction* match, uint32_t mask, qorgame::SLogicAction* out) override
    {
        lines.push_back(L"Query " + Describe(index, kind, group, item));
        return clickable;
    }
    bool CanUseItemOn(const std::wstring& heldItem, int32_t index, const wchar_t* kind, const wchar_t* group,
                      const wchar_t* item, bool needCount) override
    {
        lines.push_back(L"CanUse " + heldItem + L" " + Describe(index, kind, group, item) +
                        (needCount ? L" 1" : L" 0"));
        return canUse;
    }
    void RequestGlow(int32_t owner) override { lines.push_back(L"RequestGlow " + std::to_wstring(owner)); }
    bool ZoomOut() override
    {
        lines.push_back(L"ZoomOut");
        return true;
    }

    static std::wstring Describe(int32_t index, const wchar_t* kind, const wchar_t* group, const wchar_t* item)
    {
        auto text = [](const wchar_t* value) { return std::wstring(value != nullptr ? value : L"-"); };
        return std::to_wstring(index) + L" " + text(kind) + L" " + text(group) + L" " + text(item);
    }

    std::vector<std::wstring> lines;
    int32_t hoverAnswer = 0;
    int32_t clickAnswer = 0;
    bool clickable = true;
    bool canUse = false;
};

class SceneDispatch : public scenetest::FreshProfile
{
protected:
    void SetUp() override
    {
        FreshProfile::SetUp();
        back.AddRecord(L"s_lamp", L"t_lamp"); // 0: find lamp
        back.AddRecord(L"s_gate", L"t_gate"); // 1: push gate
        back.AddRecord(L"s_piece", L"t_p1");  // 2: piece 1 of hog vase, in play
        back.AddRecord(L"s_piece2", L"t_p2"); // 3: piece 2, not in play
        back.AddRecord(L"s_floor", L"aS_fl"); // 4: empty ground, not listed
        back.AddRecord(L"s_both", L"t_both"); // 5: listed simply and as a piece in play
        back.m_mapInfo[L"find"] = {{L"lamp", 0, -1}, {L"both", 5, -1}};
        back.m_mapInfo[L"push"] = {{L"gate", 1, -1}, {L"lamp2", 0, -1}};
        SInfoKusokObject vase{L"vase", {{1, 2, -1}, {2, 3, -1}}, {{1, 2, -1}, {7, 5, -1}}};
        back.m_mapInfoKusok[L"hog"] = {vase};
    }
    std::vector<std::wstring> Names() const
    {
        return Lines(back.lines, {L"Hover", L"Click", L"RunActionPr", L"ZoomOut", L"RequestGlow", L"CanUse"});
    }

    CRecordingSceneLogic logic;
    CDispatchBack back;
};

TEST_F(SceneDispatch, LookupsAnswerTheFirstMatchAndSearchOnlyPiecesInPlayByIndex)
{
    CBaseBack::InfoMap::value_type* group = nullptr;
    SInfoObject* object = nullptr;
    ASSERT_TRUE(back.FindInfoObjectByIndex(0, group, object));
    EXPECT_EQ(group->first, L"find"); // "find" comes before "push", which lists record 0 too
    EXPECT_EQ(object->name, L"lamp");
    EXPECT_TRUE(back.FindInfoObject(L"push", L"lamp2", group, object));
    EXPECT_EQ(object->ind, 0);

    // A miss leaves the out pointers alone.
    SInfoObject* untouched = object;
    EXPECT_FALSE(back.FindInfoObject(L"Find", L"lamp", group, object));
    EXPECT_FALSE(back.FindInfoObject(L"find", L"Lamp", group, object));
    EXPECT_FALSE(back.FindInfoObjectByIndex(3, group, object));
    EXPECT_EQ(object, untouched);

    CBaseBack::InfoKusokMap::value_type* kusokGroup = nullptr;
    SInfoKusokObject* vase = nullptr;
    SInfoKusok* piece = nullptr;
    ASSERT_TRUE(back.FindInfoKusokByIndex(2, kusokGroup, vase, piece));
    EXPECT_EQ(vase->name, L"vase");
    EXPECT_EQ(piece->num, 1);
    EXPECT_FALSE(back.HasInfoKusokByIndex(3)); // listed in the file, not in play
    EXPECT_TRUE(back.HasInfoKusok(L"hog", L"vase"));
    EXPECT_FALSE(back.HasInfoKusok(L"push", L"vase"));
}

TEST_F(SceneDispatch, LastPieceNeedsItsElementAndExactlyOneOpenElement)
{
    qorgame::SLogicSadanie task;
    task.Name = L"vase";
    task.state = 1;
    task.kuski.resize(2);
    task.kuski[0] = {1, true, 0, {}};
    task.kuski[1] = {2, true, 0, {}};
    Slot().LogicInfo.AddSadanie(L"hog", task);
    qorgame::SLogicSadanie* stored = nullptr;
    ASSERT_TRUE(Slot().LogicInfo.FindSadanie(L"hog", L"vase", stored));

    EXPECT_FALSE(back.IsLastPiece(L"hog", L"vase", 2)); // two open elements
    stored->kuski[1].active = false;
    EXPECT_TRUE(back.IsLastPiece(L"hog", L"vase", 2));
    EXPECT_FALSE(back.IsLastPiece(L"hog", L"vase", 3)); // not in play
    EXPECT_FALSE(back.IsLastPiece(L"hog", L"urn", 2));  // no such task
    stored->kuski[0].number = 9;                        // the piece's number is no element's
    EXPECT_FALSE(back.IsLastPiece(L"hog", L"vase", 2));
}

TEST_F(SceneDispatch, ActivePieceLooksAtTheRecordsOfThePiecesInPlay)
{
    EXPECT_FALSE(back.HasActivePiece(L"hog", L"vase"));
    back.m_arObjects[3].m_iState = 1; // not in play
    EXPECT_FALSE(back.HasActivePiece(L"hog", L"vase"));
    back.m_arObjects[2].m_iState = 1;
    EXPECT_TRUE(back.HasActivePiece(L"hog", L"vase"));
    EXPECT_FALSE(back.HasActivePiece(L"hog", L"urn"));

    // A piece whose index lies outside the table is never read.
    back.m_arObjects[2].m_iState = 0;
    back.m_mapInfoKusok[L"hog"][0].piecesInPlay.push_back({3, 40, -1});
    EXPECT_FALSE(back.HasActivePiece(L"hog", L"vase"));
}

TEST_F(SceneDispatch, WhoOwnsThePointer)
{
    struct SCase
    {
        const char* what;
        int32_t panelMode;
        bool overPanel;
        std::vector<int32_t> events;
        bool hintMenu;
        bool overHint;
        bool reaches;
    };
    const SCase cases[] = {
        // Panel dialogues take the pointer; other panel modes do not.
        {"mode 0", 0, false, {}, false, false, true},
        {"dialogue 3", 3, false, {}, false, false, false},
        {"dialogue 7", 7, false, {}, false, false, false},
        {"dialogue 8", 8, false, {}, false, false, false},
        {"dialogue 9", 9, false, {}, false, false, false},
        {"use form 6", 6, false, {}, false, false, true},
        {"over the panel", 0, true, {}, false, false, false},
        // The hint box owns it only while the hint message heads the queue.
        {"hint event, over the box", 0, false, {12, 3}, true, true, false},
        {"hint event, beside the box", 0, false, {12}, true, false, true},
        {"hint event, no hint menu", 0, false, {12}, false, true, true},
        {"hint event not at the head", 0, false, {3, 12}, true, true, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (int32_t target : {-1, 0})
        {
            back.lines.clear();
            logic.panel.mode = c.panelMode;
            logic.panel.pointerOver = c.overPanel;
            back.m_arEvents = c.events;
            auto menu = std::make_shared<CRecordingSceneHintMenu>();
            menu->pointerOver = c.overHint;
            back.m_pHintMenu = c.hintMenu ? menu : nullptr;
            back.m_bTipLock = 1;
            const uint32_t result = back.DispatchPointer(target, 1, nullptr);
            EXPECT_EQ(back.m_bTipLock, 0);
            if (!c.reaches)
            {
                EXPECT_TRUE(Names().empty()) << target;
                EXPECT_EQ(result, 0u);
            }
            else if (target == -1)
            {
                EXPECT_EQ(Names(), (std::vector<std::wstring>{L"RunActionPr mc_empty"}));
                EXPECT_EQ(result, 0u);
            }
            else
            {
                EXPECT_EQ(Lines(back.lines, {L"Hover", L"Click"}),
                          (std::vector<std::wstring>{L"Hover 0 simple find lamp", L"Click 0 simple find lamp"}));
                EXPECT_EQ(result, 1u);
            }
        }
    }

    // Without a panel only the hint box can take the pointer.
    logic.hasPanel = false;
    logic.panel.mode = 3;
    logic.panel.pointerOver = true;
    back.m_arEvents.clear();
    back.lines.clear();
    EXPECT_EQ(back.DispatchPointer(0, 0, nullptr), 1u);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Hover 0 simple find lamp"}));
}

TEST_F(SceneDispatch, ClicksOnNothingAndOnEmptyGround)
{
    struct SCase
    {
        const char* what;
        int32_t index;
        const wchar_t* mesh;
        int32_t clicked;
        std::vector<std::wstring> names;
    };
    const SCase cases[] = {
        {"nothing clicked", -1, L"", 1, {L"RunActionPr mc_empty"}},
        {"nothing hovered", -1, L"", 0, {}},
        {"ground clicked", 4, L"aS_fl", 1, {L"Hover 4 - - -", L"Click 4 - - -", L"RunActionPr mc_empty"}},
        {"ground hovered", 4, L"aS_fl", 0, {L"Hover 4 - - -"}},
        {"shortest ground name", 4, L"aS_", 1, {L"Hover 4 - - -", L"Click 4 - - -", L"RunActionPr mc_empty"}},
        {"lower-case s", 4, L"as_fl", 1, {L"Hover 4 - - -", L"Click 4 - - -"}},
        {"S first", 4, L"S_fl", 1, {L"Hover 4 - - -", L"Click 4 - - -"}},
        {"listed object on ground",
         0,
         L"xS_lamp",
         1,
         {L"Hover 0 simple find lamp", L"Click 0 simple find lamp", L"RunActionPr mc_empty"}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        back.lines.clear();
        if (c.index >= 0)
        {
            back.m_arObjects[static_cast<size_t>(c.index)].m_sTriangleModel = c.mesh;
        }
        back.DispatchPointer(c.index, c.clicked, nullptr);
        EXPECT_EQ(Lines(back.lines, {L"Hover", L"Click", L"RunActionPr"}), c.names);
    }
}

TEST_F(SceneDispatch, EachObjectGoesToOneDispatcherWithItsResultBits)
{
    logic.panel.heldItem = L"coin";
    struct SCase
    {
        const char* what;
        int32_t index;
        int32_t hover;
        int32_t click;
        uint32_t result;
        std::vector<std::wstring> names;
    };
    const SCase cases[] = {
        {"simple find",
         0,
         0,
         0,
         1u,
         {L"Hover 0 simple find lamp", L"CanUse coin 0 simple find lamp 1", L"Click 0 simple find lamp"}},
        {"simple push glows",
         1,
         0,
         2,
         3u,
         {L"Hover 1 simple push gate", L"RequestGlow 1", L"CanUse coin 1 simple push gate 1",
          L"Click 1 simple push gate"}},
        {"hover consumed stops", 1, 2, 0, 3u, {L"Hover 1 simple push gate"}},
        {"piece in play",
         2,
         0,
         0,
         1u,
         {L"Hover 2 complex hog vase", L"CanUse coin 2 complex hog vase 0", L"Click 2 complex hog vase"}},
        {"listed both ways goes simple",
         5,
         0,
         0,
         1u,
         {L"Hover 5 simple find both", L"CanUse coin 5 simple find both 1", L"Click 5 simple find both"}},
        {"piece not in play is plain", 3, 0, 2, 2u, {L"Hover 3 - - -", L"Click 3 - - -"}},
        {"plain hover consumed", 3, 2, 0, 2u, {L"Hover 3 - - -"}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        back.lines.clear();
        back.hoverAnswer = c.hover;
        back.clickAnswer = c.click;
        EXPECT_EQ(back.DispatchPointer(c.index, 1, nullptr), c.result);
        EXPECT_EQ(Names(), c.names);
    }

    // The hand is empty: no use test.
    logic.panel.heldItem.clear();
    back.lines.clear();
    back.hoverAnswer = 0;
    back.DispatchPointer(0, 0, nullptr);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Hover 0 simple find lamp"}));
}

TEST_F(SceneDispatch, AClickOnAListedObjectWhileZoomedOnAHintZoomsOut)
{
    struct SCase
    {
        const char* what;
        std::vector<int32_t> events;
        int32_t zoomState;
        int32_t index;
        int32_t clicked;
        bool zoomsOut;
    };
    const SCase cases[] = {
        {"zoomed, listed, clicked", {8}, 2, 0, 1, true}, {"a piece counts too", {8, 3}, 2, 2, 1, true},
        {"plain object", {8}, 2, 3, 1, false},           {"hover only", {8}, 2, 0, 0, false},
        {"still zooming in", {8}, 1, 0, 1, false},       {"another event at the head", {2, 8}, 2, 0, 1, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        back.lines.clear();
        back.m_arEvents = c.events;
        back.m_iZoomHintState = c.zoomState;
        back.DispatchPointer(c.index, c.clicked, nullptr);
        EXPECT_EQ(Lines(back.lines, {L"ZoomOut"}).size(), c.zoomsOut ? 1u : 0u);
        EXPECT_EQ(back.m_iZoomHintState, c.zoomsOut ? -1 : c.zoomState);
    }
}

TEST_F(SceneDispatch, SimpleObjectCursors)
{
    struct SCase
    {
        const wchar_t* group;
        const wchar_t* held;
        int32_t mode;
        bool morphOption;
        bool canUse;
        bool clickable;
        int32_t requestedBefore;
        std::vector<std::wstring> panel;
    };
    const std::vector<std::wstring> none;
    const SCase cases[] = {
        // Zones.
        {L"push", L"", 0, true, false, true, 0, {L"RequestCursor 1"}},
        {L"push", L"", 0, true, false, false, 0, none},
        {L"push", L"coin", 0, true, true, true, 0, {L"RequestCursor 1"}},
        {L"spush", L"", 0, true, false, true, 0, {L"RequestCursor 8"}},
        {L"find", L"coin", 0, true, true, true, 0, {L"RequestCursor 8", L"SetZoneMarkerFlag 1"}},
        {L"lupa", L"coin", 0, true, true, true, 0, {L"RequestCursor 8", L"SetZoneMarkerFlag 1"}},
        {L"find", L"coin", 0, true, true, false, 0, none},
        // Things to take.
        {L"find", L"", 0, true, false, true, 0, {L"RequestCursor 2"}},
        {L"find", L"", 6, true, false, true, 0, none},
        {L"find", L"coin", 0, true, false, true, 0, none},
        {L"find", L"", 0, true, false, false, 0, none},
        {L"sfind", L"", 6, true, false, true, 0, {L"RequestCursor 2"}},
        {L"sfind", L"coin", 0, true, false, true, 0, none},
        {L"free", L"", 0, true, false, false, 0, {L"RequestCursor 2"}},
        {L"free", L"coin", 0, true, false, true, 0, none},
        {L"morph", L"", 0, true, false, false, 0, {L"RequestCursor 2"}},
        {L"morph", L"", 0, false, false, true, 0, none},
        {L"morph", L"coin", 0, true, false, true, 0, none},
        {L"collection", L"", 0, true, false, false, 0, {L"RequestCursor 2"}},
        {L"collection", L"", 0, false, false, true, 0, none},
        // Mouse objects, hidden-object scenes and the rest.
        {L"mouse", L"", 0, true, false, false, 0, {L"RequestCursor 3"}},
        {L"mouse", L"coin", 0, true, false, true, 0, none},
        {L"hog", L"coin", 0, false, false, false, 0, {L"RequestCursor 4"}},
        {L"lupa", L"", 0, true, false, true, 0, none},
        {L"f2phog", L"", 0, true, false, true, 0, none},
        // A frame that already asked for more than the gear asks nothing more.
        {L"hog", L"", 0, true, false, true, 1, {L"RequestCursor 4"}},
        {L"hog", L"", 0, true, false, true, 2, none},
        {L"push", L"", 0, true, false, true, 8, none},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::string(c.group, c.group + wcslen(c.group)) << " held " << (*c.held != 0)
                                        << " mode " << c.mode << " option " << c.morphOption << " canUse " << c.canUse
                                        << " clickable " << c.clickable << " before " << c.requestedBefore);
        logic.journal.clear();
        logic.panel.heldItem = c.held;
        logic.panel.mode = c.mode;
        logic.panel.requestedCursor = c.requestedBefore;
        qorgame::GetCurrentPlayer().Difficulty.MorphHover = c.morphOption;
        back.clickable = c.clickable;
        back.SetSimpleObjectCursor(c.group, L"thing", 0, c.canUse);
        EXPECT_EQ(logic.journal, c.panel);
    }

    // Without a panel nothing is asked, not even the click query.
    logic.hasPanel = false;
    back.lines.clear();
    back.SetSimpleObjectCursor(L"push", L"gate", 1, false);
    EXPECT_TRUE(back.lines.empty());
}

TEST_F(SceneDispatch, PieceCursorsAreTheGear)
{
    struct SCase
    {
        const wchar_t* group;
        bool canUse;
        bool clickable;
        std::vector<std::wstring> panel;
    };
    const SCase cases[] = {
        {L"push", false, true, {L"RequestCursor 1"}},
        {L"push", false, false, {}},
        {L"hog", false, true, {}},
        {L"hog", true, true, {L"RequestCursor 1", L"SetZoneMarkerFlag 1"}},
        {L"hog", true, false, {}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::string(c.group, c.group + wcslen(c.group)) << c.canUse << c.clickable);
        logic.journal.clear();
        back.lines.clear();
        back.clickable = c.clickable;
        back.SetComplexPieceCursor(c.group, L"vase", 2, c.canUse);
        EXPECT_EQ(logic.journal, c.panel);
    }
    EXPECT_EQ(Lines(back.lines, {L"Query"}), (std::vector<std::wstring>{L"Query 2 complex hog vase"}));
}

TEST_F(SceneDispatch, AHoveredFindObjectInTheUseFormGetsNoTakeCursor)
{
    logic.panel.mode = 6;
    back.DispatchPointer(0, 0, nullptr);
    EXPECT_TRUE(Lines(logic.journal, {L"RequestCursor"}).empty());
    logic.panel.mode = 0;
    back.DispatchPointer(0, 0, nullptr);
    EXPECT_EQ(Lines(logic.journal, {L"RequestCursor"}), (std::vector<std::wstring>{L"RequestCursor 2"}));
}

} // namespace
