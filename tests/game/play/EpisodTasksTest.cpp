// The episode's tasks, pieces and items: values and tasks with what the scenes are told, the piece-deletion queue,
// found pieces, the piece queries, the hidden-object list and the inventory.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "EpisodActionsFixture.h"
#include "support/LogCapture.h"

namespace
{

using playtest::EpisodActionsTest;
using playtest::MakeAction;
using playtest::TaggedAction;

using Lines = std::vector<std::wstring>;

class EpisodTasksTest : public EpisodActionsTest
{
protected:
    // Scenes "a" (the base), "b" (the top) and "c" (not shown).
    void AddThreeLevels()
    {
        a = AddEpisodLevel(L"a", true);
        b = AddEpisodLevel(L"b", true);
        c = AddEpisodLevel(L"c", false);
    }
    void AddFindItem(const std::wstring& name, int32_t count, int32_t models)
    {
        SPredmetFind& item = current.logic->m_PredmetsFind[name];
        item.Count = count;
        item.Kuski.assign(static_cast<size_t>(models), nullptr);
    }
    std::vector<int32_t> PieceNumbers(const std::wstring& group, const std::wstring& name)
    {
        std::vector<int32_t> numbers;
        if (qorgame::SLogicSadanie* task = Task(group, name))
        {
            for (const qorgame::SLogicSadanieKusok& piece : task->kuski)
            {
                numbers.push_back(piece.number);
            }
        }
        return numbers;
    }
    qorgame::SLogicSadanieKusok* Piece(const std::wstring& group, const std::wstring& name, int32_t number)
    {
        if (qorgame::SLogicSadanie* task = Task(group, name))
        {
            for (qorgame::SLogicSadanieKusok& piece : task->kuski)
            {
                if (piece.number == number)
                {
                    return &piece;
                }
            }
        }
        return nullptr;
    }

    qortest::CRecordingActionLevel* a = nullptr;
    qortest::CRecordingActionLevel* b = nullptr;
    qortest::CRecordingActionLevel* c = nullptr;
};

TEST_F(EpisodTasksTest, SimpleObjectReplacesTheValueAndTellsTheScenes)
{
    AddThreeLevels();
    qorgame::SLogicValue old;
    old.Name = L"key";
    old.value = 3;
    old.text = L"old";
    old.names = {L"x"};
    Info().PutValue(L"find", old);

    // In a scene state the camera moves only on the base scene.
    ep->iState = 2;
    ep->AddSimpleObject(L"find", L"key", L"new", L"Camera", true, -5);
    EXPECT_EQ(journal, (Lines{L"a ActivateInfoObject find key [camera] 1", L"b ActivateInfoObject find key [] 1",
                              L"c ActivateInfoObject find key [] 1"}));
    qorgame::SLogicValue* value = nullptr;
    ASSERT_TRUE(Info().FindValue(L"find", L"key", value));
    EXPECT_EQ(value->value, 1);
    EXPECT_EQ(value->text, L"new");
    EXPECT_EQ(value->param, 0);
    EXPECT_TRUE(value->names.empty());
    EXPECT_EQ(Info().values[L"find"].size(), 1u);

    // Outside one every scene gets the word as it is.
    journal.clear();
    ep->iState = 4;
    ep->AddSimpleObject(L"find", L"key", L"", L"Camera", false, 4);
    EXPECT_EQ(journal, (Lines{L"a ActivateInfoObject find key [Camera] 0", L"b ActivateInfoObject find key [Camera] 0",
                              L"c ActivateInfoObject find key [Camera] 0"}));
    ASSERT_TRUE(Info().FindValue(L"find", L"key", value));
    EXPECT_EQ(value->param, 4);
}

TEST_F(EpisodTasksTest, RegionValueOpensItsMapLocationOnce)
{
    map->locations[L"r1"] = L"loc1";
    ep->AddSimpleObject(L"Region", L"r1", L"", L"", false, 0);
    ep->AddSimpleObject(L"region", L"r1", L"", L"", false, 0);
    ep->AddSimpleObject(L"region", L"r2", L"", L"", false, 0);
    ep->AddSimpleObject(L"find", L"r1", L"", L"", false, 0);
    EXPECT_EQ(journal, (Lines{L"SetLocationState loc1 2 map"}));
    ASSERT_EQ(Slot().MapLevels.size(), 1u);
    EXPECT_EQ(Slot().MapLevels[0].Name, L"loc1");
}

TEST_F(EpisodTasksTest, StartSetsTheEditionValuesBySlot)
{
    for (int32_t slot = 0; slot <= 4; ++slot)
    {
        qorgame::GetCurrentPlayer().Clear();
        qorgame::GetCurrentPlayer().CurrentEpisode = slot;
        ep->Start();
        EXPECT_EQ(Info().GetValue(L"find", L"CEVersion"), 1) << slot;
        EXPECT_EQ(Info().GetValue(L"find", L"MagicMachineEnable"), 1) << slot;
        EXPECT_EQ(Info().GetValue(L"find", L"CompleteCollection"), slot == 3 || slot == 4 ? 1 : 3) << slot;
    }
}

TEST_F(EpisodTasksTest, DoneValuesAndFoundObjects)
{
    a = AddEpisodLevel(L"a", true);
    struct Case
    {
        const wchar_t* group;
        Lines lines;
    };
    const Case cases[] = {
        {L"F2PHOG",
         {L"a RunAction a_unactiv_on_back_v 0", L"OnAction a_unactiv_on_back_v 0", L"a SolveInfoObject F2PHOG v"}},
        {L"f2pmg",
         {L"a RunAction a_unactiv_on_back_v 0", L"OnAction a_unactiv_on_back_v 0", L"a SolveInfoObject f2pmg v"}},
        {L"find", {L"a SolveInfoObject find v"}},
    };
    for (const Case& c : cases)
    {
        journal.clear();
        ep->bChanged = false;
        ep->DelSimpleObject(c.group, L"v");
        EXPECT_EQ(journal, c.lines) << ::testing::PrintToString(c.group);
        EXPECT_EQ(Info().GetValue(c.group, L"v"), 3);
        EXPECT_TRUE(ep->bChanged);
    }

    const int32_t progress = Slot().ProgressCount;
    ep->OnObjectFound(L"mouse", L"m", 0, false);
    EXPECT_EQ(Info().GetValue(L"mouse", L"m"), 3);
    EXPECT_EQ(Slot().ProgressCount, progress);
    ep->OnObjectFound(L"mouse", L"n", 0, true);
    EXPECT_EQ(Slot().ProgressCount, progress + 1);
    EXPECT_EQ(qorgame::UnsavedChanges, 1);
}

TEST_F(EpisodTasksTest, FindTaskPiecesComeFromTheItem)
{
    a = AddEpisodLevel(L"a", true);
    struct Case
    {
        const char* label;
        int32_t count;
        int32_t models;
        bool known;
        std::vector<int32_t> pieces;
        const char* error;
    };
    const Case cases[] = {
        {"count", 3, 12, true, {1, 2, 3}, nullptr},
        {"models", 0, 12, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, nullptr},
        {"missing", 3, 12, false, {}, "No find complex predmet gem"},
        {"too many", 2000000000, 1, true, {}, "Find predmet gem asks for 2000000000 pieces"},
    };
    for (const Case& c : cases)
    {
        current.logic->m_PredmetsFind.clear();
        if (c.known)
        {
            AddFindItem(L"gem", c.count, c.models);
        }
        AddTask(L"find", L"gem", 1);
        journal.clear();
        qortest::LogCapture log;
        ep->AddComplexObject(L"find", L"gem", L"tip", L"", false, true);
        const std::string text = log.Text();
        EXPECT_EQ(PieceNumbers(L"find", L"gem"), c.pieces) << c.label;
        if (c.error != nullptr)
        {
            // The old task is gone, nothing is stored and the scenes are not told.
            EXPECT_NE(text.find(c.error), std::string::npos) << c.label << text;
            EXPECT_EQ(Task(L"find", L"gem"), nullptr) << c.label;
            EXPECT_EQ(journal, Lines{}) << c.label;
            continue;
        }
        qorgame::SLogicSadanie* task = Task(L"find", L"gem");
        ASSERT_NE(task, nullptr) << c.label;
        EXPECT_EQ(task->state, 1);
        EXPECT_TRUE(task->flag);
        EXPECT_EQ(task->mark, 1);
        EXPECT_EQ(task->text, L"tip");
        EXPECT_EQ(journal, (Lines{L"a ActivateComplexObject find gem [] 0"})) << c.label;
    }
}

TEST_F(EpisodTasksTest, PushAndHogTasksTakeTheScenesPiecesOtherGroupsAreOnlyAnnounced)
{
    AddThreeLevels();
    {
        qortest::LogCapture log;
        ep->AddComplexObject(L"push", L"box", L"", L"", false, false);
        EXPECT_NE(log.Text().find("AddComplexObject. No find kuski sadanie push box"), std::string::npos);
    }
    EXPECT_EQ(Task(L"push", L"box"), nullptr);
    EXPECT_EQ(journal, (Lines{L"a BuildTaskElements push box", L"b BuildTaskElements push box",
                              L"c BuildTaskElements push box"}));

    a->pieces = {{L"box", {4, 5}}};
    c->pieces = {{L"box", {9}}};
    journal.clear();
    ep->iState = 2;
    ep->AddComplexObject(L"hog", L"box", L"", L"CAMERA", true, false);
    EXPECT_EQ(PieceNumbers(L"hog", L"box"), (std::vector<int32_t>{4, 5, 9}));
    // The camera goes to the top scene.
    EXPECT_EQ(journal, (Lines{L"a BuildTaskElements hog box", L"b BuildTaskElements hog box",
                              L"c BuildTaskElements hog box", L"a ActivateComplexObject hog box [] 1",
                              L"b ActivateComplexObject hog box [camera] 1", L"c ActivateComplexObject hog box [] 1"}));

    journal.clear();
    ep->iState = 0;
    ep->AddComplexObject(L"other", L"box", L"", L"camera", false, false);
    EXPECT_EQ(Info().tasks.count(L"other"), 0u);
    EXPECT_EQ(journal,
              (Lines{L"a ActivateComplexObject other box [camera] 0", L"b ActivateComplexObject other box [camera] 0",
                     L"c ActivateComplexObject other box [camera] 0"}));

    // Done: a record without pieces.
    journal.clear();
    ep->DelComplexObject(L"hog", L"box");
    qorgame::SLogicSadanie* done = Task(L"hog", L"box");
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->state, 3);
    EXPECT_TRUE(done->kuski.empty());
    EXPECT_EQ(journal, (Lines{L"a SolveComplexObject hog box", L"b SolveComplexObject hog box",
                              L"c SolveComplexObject hog box"}));
}

TEST_F(EpisodTasksTest, PieceDeletionChain)
{
    a = AddEpisodLevel(L"a", false);
    struct Case
    {
        const char* label;
        // The task's deletion action: none, one that succeeds, one that fails, one that queues its own piece again,
        // one that completes the task itself.
        int action;
        int32_t state;
    };
    const Case cases[] = {
        {"no action", 0, 3}, {"succeeds", 1, 1}, {"fails", 2, 3}, {"queues again", 3, 1}, {"completes", 4, 3}};
    for (const Case& c : cases)
    {
        Actions().clear();
        Info().tasks.clear();
        AddTask(L"push", L"box", 2);
        qorgame::SLogicActionGroup* del = nullptr;
        if (c.action != 0)
        {
            del = &Group(L"del_push_box");
            del->Ret = c.action == 2 ? 0 : 1;
        }
        if (c.action == 3)
        {
            qorgame::SLogicAction again =
                MakeAction(qorgame::LOGIC_VERB_DELETE, playtest::kTestTypeKusok, L"push", L"box");
            again.par_i1 = 2;
            del->actions = {again};
        }
        if (c.action == 4)
        {
            del->actions = {MakeAction(qorgame::LOGIC_VERB_DELETE, playtest::kTestTypeComplex, L"push", L"box")};
        }
        journal.clear();
        ep->QueueDelKusok(L"push", L"box", 1);
        ep->QueueDelKusok(L"push", L"box", 2);
        ep->ProcessDelKusok(0);
        EXPECT_EQ(Info().GetSadanieState(L"push", L"box"), c.state) << c.label;
        EXPECT_TRUE(ep->vDelKusok.empty()) << c.label;
        ASSERT_GE(journal.size(), 2u) << c.label;
        EXPECT_EQ(journal[0], L"a TakePiece push box 1") << c.label;
        EXPECT_EQ(journal[1], L"a TakePiece push box 2") << c.label;
        const bool toldDone =
            std::find(journal.begin(), journal.end(), L"a SolveComplexObject push box") != journal.end();
        EXPECT_EQ(toldDone, c.state == 3) << c.label;
    }

    // A task done already is left alone.
    journal.clear();
    Actions().clear();
    AddTask(L"push", L"over", 0, 3);
    ep->QueueDelKusok(L"push", L"over", -1);
    ep->ProcessDelKusok(0);
    EXPECT_EQ(journal, Lines{});
}

TEST_F(EpisodTasksTest, FoundPieces)
{
    AddTask(L"hog", L"h", 2);
    AddTask(L"find", L"f", 1);
    const int32_t progress = Slot().ProgressCount;
    // A hidden-object piece goes through the panel.
    current.logic->m_pGamePanel = nullptr;
    EXPECT_FALSE(ep->OnKusokFound(L"hog", L"h", 1, 4, 5, true));
    current.logic->m_pGamePanel = panel;
    panel->takesPiece = false;
    EXPECT_FALSE(ep->OnKusokFound(L"hog", L"h", 1, 4, 5, true));
    EXPECT_TRUE(Piece(L"hog", L"h", 1)->active);
    panel->takesPiece = true;
    EXPECT_TRUE(ep->OnKusokFound(L"hog", L"h", 1, 4, 5, false));
    EXPECT_TRUE(ep->OnKusokFound(L"hog", L"h", 2, 6, 7, true));
    EXPECT_EQ(journal,
              (Lines{L"OnHogPieceFound h 1 4 5 panel", L"OnHogPieceFound h 1 4 5 panel", L"RefreshHogLine h panel",
                     L"OnHogPieceFound h 2 6 7 panel", L"CheckHogTaskEnd panel", L"RefreshHogLine h panel"}));
    EXPECT_EQ(Info().GetSadanieState(L"hog", L"h"), 3);
    EXPECT_EQ(Slot().ProgressCount, progress + 1);
    EXPECT_EQ(qorgame::UnsavedChanges, 1);

    // Other groups need no panel.
    current.logic->m_pGamePanel = nullptr;
    EXPECT_TRUE(ep->OnKusokFound(L"find", L"f", 1, 0, 0, false));
    EXPECT_EQ(Info().GetSadanieState(L"find", L"f"), 3);
}

TEST_F(EpisodTasksTest, PieceQueries)
{
    AddTask(L"hog", L"h", 3);
    Piece(L"hog", L"h", 2)->active = false;
    Piece(L"hog", L"h", 3)->active = false;
    Piece(L"hog", L"h", 3)->value = 2;
    AddTask(L"Hog", L"h", 1);
    Piece(L"Hog", L"h", 1)->active = false;
    AddTask(L"push", L"p", 1);
    Piece(L"push", L"p", 1)->active = false;
    struct KusokCase
    {
        const wchar_t* group;
        const wchar_t* name;
        int32_t number;
        bool open;
    };
    const KusokCase kusokCases[] = {
        {L"hog", L"h", 1, true},   {L"hog", L"h", 2, true},  {L"hog", L"h", 3, false}, {L"Hog", L"h", 1, true},
        {L"push", L"p", 1, false}, {L"hog", L"h", 4, false}, {L"hog", L"x", 1, false},
    };
    for (const KusokCase& c : kusokCases)
    {
        EXPECT_EQ(ep->IsKusokOpen(c.group, c.name, c.number), c.open)
            << ::testing::PrintToString(c.group) << " " << c.number;
    }

    AddTask(L"hog", L"t", 1);
    AddTask(L"hog", L"a_b", 1);
    AddTask(L"hog", L"seen", 1, 2);
    panel->listedPieces = {7};
    struct HogCase
    {
        const wchar_t* group;
        const wchar_t* name;
        bool open;
    };
    const HogCase hogCases[] = {
        {L"hog", L"t_07", true},   {L"HOG", L"t_07", false}, {L"hog", L"t_7", true},
        {L"hog", L"a_b_07", true}, {L"hog", L"t_08", false}, {L"hog", L"seen_07", false},
        {L"push", L"t_07", false}, {L"hog", L"t07", false},  {L"hog", L"t_", false},
        {L"hog", L"t_7x", false},  {L"hog", L"t_-7", false}, {L"hog", L"t_4294967303", false},
    };
    for (const HogCase& c : hogCases)
    {
        EXPECT_EQ(ep->IsHogItemOpen(c.group, c.name), c.open) << ::testing::PrintToString(c.name);
    }
    current.logic->m_pGamePanel = nullptr;
    EXPECT_FALSE(ep->IsHogItemOpen(L"hog", L"t_07"));
}

TEST_F(EpisodTasksTest, TextsAndInteractiveItems)
{
    AddTask(L"push", L"box", 2);
    Info().SetValue(L"use", L"door", 1);
    ep->SetValueText(L"use", L"door", L"vt");
    ep->SetSadanieText(L"push", L"box", L"st");
    ep->SetValueText(L"use", L"none", L"x");
    qorgame::SLogicValue* value = nullptr;
    ASSERT_TRUE(Info().FindValue(L"use", L"door", value));
    EXPECT_EQ(value->text, L"vt");
    EXPECT_EQ(Task(L"push", L"box")->text, L"st");

    // The piece's field keeps 49 units and its terminator; a shorter text leaves nothing of the longer one.
    const std::wstring longText(60, L'z');
    ep->SetKusokText(L"push", L"box", 2, longText);
    EXPECT_EQ(std::wstring(Piece(L"push", L"box", 2)->Name), std::wstring(49, L'z'));
    ep->SetKusokText(L"push", L"box", 2, L"ab");
    EXPECT_EQ(std::wstring(Piece(L"push", L"box", 2)->Name), L"ab");
    EXPECT_EQ(Piece(L"push", L"box", 2)->Name[3], L'\0');
    EXPECT_EQ(std::wstring(Piece(L"push", L"box", 1)->Name), L"");

    EXPECT_TRUE(ep->AddInteractivePredmet(L"key", L"COMPLEX", L"push", L"box"));
    EXPECT_TRUE(ep->AddInteractivePredmet(L"key", L"Simple", L"use", L"door"));
    EXPECT_FALSE(ep->AddInteractivePredmet(L"key", L"simple", L"use", L"none"));
    EXPECT_FALSE(ep->AddInteractivePredmet(L"key", L"other", L"use", L"door"));
    EXPECT_EQ(Task(L"push", L"box")->names, qorgame::SLogicNameSet{L"key"});
    EXPECT_EQ(value->names, qorgame::SLogicNameSet{L"key"});
    EXPECT_TRUE(ep->DelInteractivePredmet(L"key", L"complex", L"push", L"box"));
    EXPECT_FALSE(ep->DelInteractivePredmet(L"key", L"complex", L"push", L"none"));
    EXPECT_TRUE(Task(L"push", L"box")->names.empty());
    EXPECT_EQ(value->names.size(), 1u);
}

TEST_F(EpisodTasksTest, HogTaskSetsTheListSize)
{
    struct Case
    {
        const char* label;
        const wchar_t* group;
        int32_t pieces;
        bool mark;
        bool exists;
        int32_t lines;
        int32_t count;
        bool rebuilt;
    };
    const Case cases[] = {
        {"hog", L"hog", 10, false, true, 6, 10, false},
        {"hog2", L"hog2", 3, false, true, 4, 3, true},
        {"marked", L"hog", 9, true, true, 9, 9, true},
        {"marked without pieces", L"hog", 0, true, true, 6, 15, true},
        {"another group", L"Hog", 3, false, true, 4, 15, false},
        {"absent", L"hog", 3, false, false, 4, 15, false},
    };
    for (const Case& c : cases)
    {
        qorgame::HogListLines = c.rebuilt ? (c.lines == 6 ? 4 : 6) : c.lines;
        qorgame::HogItemCount = 15;
        Info().tasks.clear();
        if (c.exists)
        {
            AddTask(c.group, L"t", c.pieces);
            Task(c.group, L"t")->mark = c.mark ? 1 : 0;
        }
        journal.clear();
        ep->SetHogTask(c.group, L"t");
        EXPECT_EQ(qorgame::HogListLines, c.lines) << c.label;
        EXPECT_EQ(qorgame::HogItemCount, c.count) << c.label;
        EXPECT_EQ(journal, c.rebuilt ? Lines{L"RebuildHogListLayout panel"} : Lines{}) << c.label;
    }
}

TEST_F(EpisodTasksTest, HogListPlacesNamesOnLinesAndRefillsAFinishedLine)
{
    a = AddEpisodLevel(L"a", true);
    AddTask(L"hog", L"s", 10);
    // Piece 4 shares the name of piece 1; piece 9 has no record and piece 10 an empty one.
    const wchar_t* names[] = {L"A", L"B", L"C", L"A", L"D", L"E", L"F", L"G"};
    for (int n = 1; n <= 8; ++n)
    {
        current.logic->m_HogPredmets[L"hk_s_0" + std::to_wstring(n)].Name = names[n - 1];
    }
    current.logic->m_HogPredmets[L"hk_s_10"];
    std::vector<SHogListLine> list;
    panel->hogList = &list;
    ep->PrepareHogList(L"scene.xml", L"s");

    struct Line
    {
        int32_t line;
        const wchar_t* name;
        std::vector<int32_t> active;
    };
    const Line first[] = {{1, L"A", {1, 4}}, {2, L"B", {2}}, {3, L"C", {3}},       {4, L"D", {5}},       {5, L"E", {6}},
                          {6, L"F", {7}},    {0, L"G", {8}}, {0, L"hk_s_09", {9}}, {0, L"hk_s_10", {10}}};
    ASSERT_EQ(list.size(), std::size(first));
    for (size_t i = 0; i < list.size(); ++i)
    {
        EXPECT_EQ(list[i].iLine, first[i].line) << i;
        EXPECT_EQ(list[i].strName, first[i].name) << i;
        EXPECT_EQ(list[i].vActive, first[i].active) << i;
        EXPECT_TRUE(list[i].vWaiting.empty()) << i;
        EXPECT_EQ(list[i].fLineState, 1.0f) << i;
    }
    // Names without a line wait; exactly the objects of the active pieces are updated.
    for (int32_t n = 1; n <= 10; ++n)
    {
        EXPECT_EQ(Piece(L"hog", L"s", n)->active, n <= 7) << n;
    }
    Lines updates;
    for (int32_t n = 1; n <= 10; ++n)
    {
        wchar_t name[16];
        std::swprintf(name, 16, L"hk_s_%.2d", n);
        updates.push_back(std::wstring(L"a SetObjectAndTriangleUpdate ") + name + (n <= 7 ? L" 1" : L" 0"));
    }
    EXPECT_EQ(journal, updates);

    // Line 2's only piece is found: the next build moves the first waiting name onto it.
    Info().DeactivateKusok(L"hog", L"s", 2);
    std::vector<SHogListLine> again;
    journal.clear();
    ep->BuildHogList(again, L"s");
    ASSERT_EQ(again.size(), 9u);
    EXPECT_EQ(again[6].strName, L"G");
    EXPECT_EQ(again[6].iLine, 2);
    EXPECT_EQ(again[6].fLineState, -3.0f);
    EXPECT_EQ(again[6].vActive, std::vector<int32_t>{8});
    EXPECT_TRUE(again[6].vWaiting.empty());
    EXPECT_EQ(again[1].vWaiting, std::vector<int32_t>{2});
    EXPECT_EQ(again[7].iLine, 0);
    EXPECT_EQ(again[7].vWaiting, std::vector<int32_t>{9});
    EXPECT_TRUE(Piece(L"hog", L"s", 8)->active);
    EXPECT_EQ(Piece(L"hog", L"s", 8)->value, 2);
    EXPECT_FALSE(Piece(L"hog", L"s", 9)->active);
    EXPECT_NE(std::find(journal.begin(), journal.end(), L"a SetObjectAndTriangleUpdate hk_s_08 1"), journal.end());
}

TEST_F(EpisodTasksTest, HogListShowsTheTextOfANameRecordAsTheReaderStoresIt)
{
    a = AddEpisodLevel(L"a", true);
    AddTask(L"hog", L"s", 3);
    // As the item list reader stores them: each record under its own name, with the text read for its key.
    const std::pair<const wchar_t*, const wchar_t*> records[] = {
        {L"hk_s_01", L"Cup"}, {L"hk_s_02", L""}, {L"hk_s_03", L"Cup"}};
    for (const auto& [name, text] : records)
    {
        SHogPredmet& record = current.logic->m_HogPredmets[name];
        record.Name = name;
        record.Text = text;
    }
    std::vector<SHogListLine> list;
    ep->BuildHogList(list, L"s");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].strName, L"Cup");
    EXPECT_EQ(list[0].vActive, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(list[1].strName, L"hk_s_02") << "a record without text shows its name";
}

TEST_F(EpisodTasksTest, HogObjectNamesHaveTwoDigitsAtLeast)
{
    a = AddEpisodLevel(L"a", true);
    qorgame::SLogicSadanie task;
    task.Name = L"s";
    task.state = 1;
    for (int32_t number : {5, 123})
    {
        qorgame::SLogicSadanieKusok piece;
        piece.number = number;
        piece.active = number == 5;
        task.kuski.push_back(piece);
    }
    Info().AddSadanie(L"hog", task);
    ep->RunHogItemActions(L"s");
    ep->RunHogItemActions(L"none");
    EXPECT_EQ(journal, (Lines{L"a SetObjectAndTriangleUpdate hk_s_05 1", L"a SetObjectAndTriangleUpdate hk_s_123 0"}));
}

TEST_F(EpisodTasksTest, AddedItemsByKind)
{
    current.logic->m_PredmetsPush[L"key"];
    current.logic->m_PredmetsRegion[L"map"];
    current.logic->m_PredmetsBack[L"vase"];
    EXPECT_TRUE(ep->AddPredmet(L"key", 2, 5));
    EXPECT_TRUE(ep->AddPredmet(L"key", 1, 0));
    EXPECT_TRUE(ep->AddPredmet(L"map", 4, 4));
    EXPECT_FALSE(ep->AddPredmet(L"map", 4, 4));
    EXPECT_TRUE(ep->AddPredmet(L"vase", 3, 3));
    EXPECT_FALSE(ep->AddPredmet(L"cup", 1, 1));
    const std::vector<qorgame::SPredmetSave> expected = {{L"key", 3, 5}, {L"map", 1, 1}, {L"vase", 1, 1}};
    EXPECT_EQ(Slot().Predmets, expected);
    g_pCurrentLogic = nullptr;
    EXPECT_FALSE(ep->AddPredmet(L"key", 1, 1));
    g_pCurrentLogic = current.logic;
}

TEST_F(EpisodTasksTest, AddedItemIsPresentedOnceByWordAndState)
{
    a = AddEpisodLevel(L"a", true);
    b = AddEpisodLevel(L"b", true);
    struct Case
    {
        const wchar_t* word;
        int32_t state;
        Lines lines;
    };
    const Lines top = {L"b ShowItemMenu key 1 2 3"};
    const Case cases[] = {
        {L"predmet_menu", 2, top},
        {L"predmet_menu", 15, top},
        {L"collectionItem", 17, top},
        {L"collectionItem", 1, top},
        {L"predmet_menu", 4, {}},
        {L"predmet_menu", 0, {}},
        {L"collectionitem", 2, {L"ShowNewPredmet 2 key 2 3 collectionitem 0 0 panel"}},
        {L"w", 2, {L"ShowNewPredmet 2 key 2 3 w 0 0 panel"}},
    };
    for (const Case& c : cases)
    {
        journal.clear();
        ep->iState = c.state;
        ep->ShowAddedPredmet(L"key", 2, 3, c.word, true);
        EXPECT_EQ(journal, c.lines) << ::testing::PrintToString(c.word) << " " << c.state;
    }
    journal.clear();
    current.logic->m_pGamePanel = nullptr;
    ep->ShowAddedPredmet(L"key", 2, 3, L"w", true);
    EXPECT_EQ(journal, Lines{});
}

TEST_F(EpisodTasksTest, ItemRecordsAndItemScenes)
{
    ep->AddItemRecord(L"gift", 2, 3);
    EXPECT_TRUE(qorgame::SaveRequested);
    a = AddEpisodLevel(L"a", true);
    b = AddEpisodLevel(L"b", true);
    ep->AddItemRecord(L"gift", 4, 5);
    const std::vector<qorgame::SPendingPredmet> pending = {{L"gift", 2, 3, L""}, {L"gift", 4, 5, L"b"}};
    EXPECT_EQ(Slot().PendingPredmets, pending);

    // Scene items of the inventory reset their scene's input, except the top scene's.
    current.logic->m_PredmetsBack[L"vase"].BackName = L"B";
    current.logic->m_PredmetsBack[L"cup"].BackName = L"c";
    Slot().Predmets = {{L"vase", 1, 1}, {L"key", 1, 1}, {L"cup", 1, 1}};
    journal.clear();
    ep->ResetItemLevels();
    EXPECT_EQ(journal, (Lines{L"ResetLevelInput c"}));
}

TEST_F(EpisodTasksTest, FoundHogPiecesStayFoundInTheLogicValues)
{
    // "was_find_thk_" + task + the piece number in two digits at least, set only for a piece the panel took.
    AddTask(L"hog", L"h", 12);
    AddTask(L"find", L"f", 1);
    current.logic->m_pGamePanel = panel;
    const struct
    {
        const wchar_t* group;
        const wchar_t* task;
        int32_t piece;
        bool taken;
        const wchar_t* value;
        int32_t found;
    } rows[] = {
        {L"hog", L"h", 3, true, L"was_find_thk_h_03", 1},   {L"hog", L"h", 12, true, L"was_find_thk_h_12", 1},
        {L"hog", L"h", 5, false, L"was_find_thk_h_05", 0},  {L"find", L"f", 1, true, L"was_find_thk_f_01", 0},
    };
    for (const auto& row : rows)
    {
        panel->takesPiece = row.taken;
        ep->OnKusokFound(row.group, row.task, row.piece, 0, 0, false);
        EXPECT_EQ(Info().GetValue(L"find", row.value), row.found) << row.piece;
    }
}

} // namespace
