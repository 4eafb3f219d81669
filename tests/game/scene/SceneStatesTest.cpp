// The object records kept in line with the game logic: reset, hide and show by logic value, restore from the saves,
// activate, solve and take, the counts of what is left to do and the scope counters.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>

#include "SceneFixture.h"
#include "SceneObjectsFixture.h"
#include "core/DebugLog.h"
#include "core/TextConvert.h"
#include "gui/GUIForm.h"
#include "objects/TriangleObject3D.h"
#include "saves/InfoPlayer.h"
#include "support/LogCapture.h"
#include "support/ProfileReadBack.h"
#include "support/SceneLinkFakes.h"

namespace
{

using qorgame::Mat4f;
using qorgame::Vec3f;
using scenetest::Lines;

float StatesShiftOf(const Mat4f& matrix)
{
    return matrix.m[3][0];
}

// A model that writes what the scene does to it into a journal, prefixed with its name.
class CStatesModel : public qorgame::CBaseGeometryObject
{
public:
    CStatesModel(const wchar_t* name, std::vector<std::wstring>& journal) : m_journal(journal) { SetName(name); }
    bool Render() override { return true; }
    int32_t Update(float, qorgame::CMouseCursor*) override { return 0; }
    void LoadTransformForMesh() override { Note(L"LoadTransform"); }
    void SetWorldMatrix3D(const Mat4f& m) override
    {
        Note(L"World " + std::to_wstring(static_cast<int>(StatesShiftOf(m))));
        CBaseGeometryObject::SetWorldMatrix3D(m);
    }
    void Stop(int32_t mode) override { Note(L"Stop " + std::to_wstring(mode)); }
    void SetAlpha(float alpha) override { Note(L"Alpha " + std::to_wstring(static_cast<int>(alpha * 10))); }
    void SetRender2D(bool value) override { Note(value ? L"Render2D 1" : L"Render2D 0"); }
    void SetPosition3D(const Vec3f& v) override { Note(L"Position " + std::to_wstring(static_cast<int>(v.x))); }

private:
    void Note(const std::wstring& line) { m_journal.push_back(std::wstring(GetName()) + L" " + line); }
    std::vector<std::wstring>& m_journal;
};

// A region holding one triangle.
class CStatesFilledRegion : public qorgame::CGeometryRegion3D
{
public:
    CStatesFilledRegion()
    {
        const Vec3f corners[3] = {Vec3f(0.0f, 0.0f, 0.0f), Vec3f(4.0f, 0.0f, 0.0f), Vec3f(0.0f, 0.0f, 4.0f)};
        CreateRegionFromCorners(corners, 1);
    }
};

// A pick mesh that journals its placement and region building; its region fills when built.
class CStatesMesh : public qorgame::CTriangleObject3D
{
public:
    CStatesMesh(const wchar_t* name, std::vector<std::wstring>& journal) : m_journal(journal) { SetName(name); }
    void LoadTransformForMesh() override { Note(L"LoadTransform"); }
    void SetWorldMatrix3D(const Mat4f& m) override
    {
        Note(L"World " + std::to_wstring(static_cast<int>(StatesShiftOf(m))));
    }
    void SetPosition3D(const Vec3f& v) override { Note(L"Position " + std::to_wstring(static_cast<int>(v.x))); }
    bool CreateRegion() override
    {
        Note(L"CreateRegion");
        m_Region = CStatesFilledRegion();
        return true;
    }

private:
    void Note(const std::wstring& line) { m_journal.push_back(std::wstring(GetName()) + L" " + line); }
    std::vector<std::wstring>& m_journal;
};

// A scene whose glows, highlights, camera moves, fades, visibility by name and click queries write journal lines.
class CStatesBack : public CBaseBack
{
public:
    explicit CStatesBack(const wchar_t* name) { SetName(name); }

    void AddHighlight(int32_t index, int32_t kind) override { Note(L"AddHighlight", index, kind); }
    void RemoveHighlight(int32_t index, bool stop) override { Note(L"RemoveHighlight", index, stop ? 1 : 0); }
    void AddGlow(int32_t owner, int32_t glow) override { Note(L"AddGlow", owner, glow); }
    void EndGlow(int32_t owner) override { journal.push_back(L"EndGlow " + std::to_wstring(owner)); }
    void AddCameraObject(const std::wstring& kind, const std::wstring& group, const std::wstring& name) override
    {
        journal.push_back(L"AddCameraObject " + kind + L" " + group + L" " + name);
    }
    void StartFade(int32_t index, const std::wstring& command) override
    {
        journal.push_back(L"StartFade " + std::to_wstring(index) + L" " + command);
    }
    void SetObjectVisible(const std::wstring& name, bool flag, const std::wstring& effect, bool reload) override
    {
        journal.push_back(L"SetObjectVisible " + name + (flag ? L" 1" : L" 0"));
    }
    bool QueryClickObject(int32_t index, const wchar_t* kind, const wchar_t* group, const wchar_t* item,
                          const qorgame::SLogicAction* match, uint32_t mask, qorgame::SLogicAction* out) override
    {
        journal.push_back(L"Query " + std::to_wstring(index) + L" " + kind + L" " + group + L" " + item);
        return clickable.count(index) != 0;
    }

    // Appends a record; the scene owns its objects.
    int32_t Add(const std::wstring& model, const std::wstring& triangle = L"",
                qorgame::CBaseObject* modelObject = nullptr, qorgame::CBaseObject* mesh = nullptr)
    {
        SBackObject record;
        record.m_sNameModel = model;
        record.m_sTriangleModel = triangle;
        record.m_pModel = modelObject;
        record.m_pTriangle = mesh;
        const int32_t index = static_cast<int32_t>(m_arObjects.size());
        if (!model.empty())
        {
            m_mapModels.emplace(model, index);
        }
        if (!triangle.empty())
        {
            m_mapTriangles.emplace(triangle, index);
        }
        m_arObjects.push_back(record);
        return index;
    }
    SBackObject& At(int32_t index) { return m_arObjects[static_cast<size_t>(index)]; }

    std::vector<std::wstring> journal;
    std::set<int32_t> clickable;

private:
    void Note(const wchar_t* what, int32_t a, int32_t b)
    {
        journal.push_back(std::wstring(what) + L" " + std::to_wstring(a) + L" " + std::to_wstring(b));
    }
};

// The log channels write to the console for the life of the object.
struct SStatesConsoleLog
{
    SStatesConsoleLog()
    {
        qorcore::DestroyGlobalDebugLogs();
        qorcore::InitAllDebugSystemForConsole();
    }
    ~SStatesConsoleLog() { qorcore::DestroyGlobalDebugLogs(); }
};

class SceneStates : public scenetest::FreshProfile
{
protected:
    SceneStates() : back(L"e3back_2.xml"), parent(L"e3back_1.xml") {}

    static qorgame::SLogicInfo& Logic() { return Slot().LogicInfo; }
    // A task of state 1 with elements {number, open, taken}.
    static void Task(const std::wstring& group, const std::wstring& name,
                     std::vector<qorgame::SLogicSadanieKusok> elements, uint8_t showAll = 0, int32_t state = 1)
    {
        qorgame::SLogicSadanie task;
        task.Name = name;
        task.state = state;
        task.mark = showAll;
        task.kuski = std::move(elements);
        Logic().AddSadanie(group, task);
    }
    // The saved visible, active and state of a record; -1 for a field the save lacks.
    static std::vector<int32_t> Saved(CBaseBack& scene, int32_t index)
    {
        std::vector<int32_t> out{-1, -1, -1};
        for (const qorgame::SSaveValue& entry : scene.GetSaveInfo()->Values)
        {
            if (entry.Name != scene.m_arObjects[static_cast<size_t>(index)].m_sNameModel)
            {
                continue;
            }
            const uint32_t flags = static_cast<uint32_t>(entry.Flags);
            if ((entry.Mask & qorgame::SAVE_MASK_VISIBLE) != 0)
            {
                out[0] = (flags & qorgame::SAVE_FLAG_VISIBLE) != 0 ? 1 : 0;
            }
            if ((entry.Mask & qorgame::SAVE_MASK_ACTIVE) != 0)
            {
                out[1] = (flags & qorgame::SAVE_FLAG_ACTIVE) != 0 ? 1 : 0;
            }
            if ((entry.Mask & qorgame::SAVE_MASK_STATE) != 0)
            {
                out[2] = static_cast<int32_t>(flags >> 28);
            }
        }
        return out;
    }
    std::vector<int32_t> Saved(int32_t index) { return Saved(back, index); }
    static std::vector<int32_t> Live(const SBackObject& record)
    {
        return {record.m_bVisible, record.m_bActive, record.m_iState};
    }

    CRecordingSceneLogic logic;
    CRecordingSceneEpisode episode;
    CStatesBack back;
    CStatesBack parent;
};

TEST_F(SceneStates, ResetPutsEveryRecordAndItsObjectsBackToTheirStart)
{
    std::vector<std::wstring> objects;
    auto* model = new CStatesModel(L"m0", objects);
    auto* mesh = new CStatesMesh(L"t0", objects);
    CStatesModel formModel(L"m1", objects);
    auto* keptMesh = new CStatesMesh(L"t2", objects);
    back.Add(L"s_a", L"t_a", model, mesh);
    back.Add(L"s_form", L"", &formModel);
    back.Add(L"", L"t_kept", nullptr, keptMesh);
    back.Add(L"s_empty");
    back.At(1).m_bFormObject = 1;
    back.At(2).m_iKeepMatrix = 1;
    back.m_pForm->SetWorldMatrix3D(qorgame::TranslationMatrix(Vec3f(7.0f, 0.0f, 0.0f)));
    for (SBackObject& record : back.m_arObjects)
    {
        record.m_bVisible = 0;
        record.m_bActive = 0;
        record.m_iState = 3;
        record.m_bDepthTest = 1;
        record.m_bCustomRender = 1;
        record.m_bUpdate = 0;
        record.m_bRender2D = 0;
        record.m_bActivateFlag = 1;
        record.m_iTopRender = 4;
    }

    back.ResetObjectStates();

    for (const SBackObject& record : back.m_arObjects)
    {
        SCOPED_TRACE(std::string(record.m_sNameModel.begin(), record.m_sNameModel.end()));
        EXPECT_EQ(Live(record), (std::vector<int32_t>{1, 1, 0}));
        EXPECT_EQ(record.m_bDepthTest, 0);
        EXPECT_EQ(record.m_bCustomRender, 0);
        EXPECT_EQ(record.m_bUpdate, 1);
        EXPECT_EQ(record.m_bRender2D, 1);
        EXPECT_EQ(record.m_bActivateFlag, 0);
        EXPECT_EQ(record.m_iTopRender, 0);
    }
    // The form's object keeps its matrix, and so does a pick mesh that keeps its own.
    EXPECT_EQ(objects,
              (std::vector<std::wstring>{L"m0 LoadTransform", L"m0 World 0", L"m0 Stop 0", L"m0 Alpha 10",
                                         L"m0 Render2D 1", L"t0 LoadTransform", L"t0 World 0", L"m1 LoadTransform",
                                         L"m1 Stop 0", L"m1 Alpha 10", L"m1 Render2D 1"}));
    EXPECT_EQ(StatesShiftOf(back.m_pForm->GetWorldMatrix3D()), 0.0f);
    back.At(1).m_pModel = nullptr;
    back.At(1).m_bFormObject = 0;
}

TEST_F(SceneStates, HidingListedObjectsBuildsRegionsForTheSparklingGroups)
{
    std::vector<std::wstring> objects;
    auto* findMesh = new CStatesMesh(L"t_find", objects);
    auto* lupaMesh = new CStatesMesh(L"t_lupa", objects);
    auto* builtMesh = new CStatesMesh(L"t_built", objects);
    auto* pushPiece = new CStatesMesh(L"t_push", objects);
    auto* findPiece = new CStatesMesh(L"t_fpiece", objects);
    builtMesh->CreateRegion();
    objects.clear();
    const int32_t find = back.Add(L"s_find", L"t_find", nullptr, findMesh);
    const int32_t lupa = back.Add(L"s_lupa", L"t_lupa", nullptr, lupaMesh);
    const int32_t built = back.Add(L"s_built", L"t_built", nullptr, builtMesh);
    const int32_t selection = back.Add(L"s_find_sel");
    const int32_t push = back.Add(L"s_push", L"t_push", nullptr, pushPiece);
    const int32_t piece = back.Add(L"s_fpiece", L"t_fpiece", nullptr, findPiece);
    const int32_t pieceSel = back.Add(L"s_fpiece_sel");
    back.At(selection).m_iTopRender = 2;
    back.At(selection).m_bCustomRender = 1;
    back.At(pieceSel).m_iTopRender = 4;
    back.m_mapInfo[L"find"] = {{L"a", find, selection}, {L"b", built, -1}, {L"far", 90, 91}};
    back.m_mapInfo[L"lupa"] = {{L"c", lupa, -1}};
    back.m_mapInfoKusok[L"push"] = {{L"p", {{1, push, -1}}, {{1, push, -1}}}};
    back.m_mapInfoKusok[L"find"] = {{L"f", {{1, piece, pieceSel}}, {{1, piece, pieceSel}}}};

    back.HideInfoObjects();

    EXPECT_EQ(objects, (std::vector<std::wstring>{L"t_find CreateRegion", L"t_push CreateRegion"}));
    for (int32_t index : {find, lupa, built, push, piece})
    {
        EXPECT_EQ(back.At(index).m_bVisible, 0) << index;
        EXPECT_EQ(back.At(index).m_bActive, 0) << index;
    }
    for (int32_t index : {selection, pieceSel})
    {
        EXPECT_EQ(back.At(index).m_bVisible, 0) << index;
        EXPECT_EQ(back.At(index).m_iTopRender, 0) << index;
        EXPECT_EQ(back.At(index).m_bCustomRender, 0) << index;
    }
    EXPECT_TRUE(back.m_mapInfoKusok[L"push"][0].piecesInPlay.empty());
    EXPECT_TRUE(back.m_mapInfoKusok[L"find"][0].piecesInPlay.empty());
}

TEST_F(SceneStates, ShowingFollowsTheLogicValues)
{
    struct SCase
    {
        const wchar_t* group;
        int32_t value;
        int32_t stateBefore;
        bool withEffects;
        std::vector<int32_t> live;
        std::vector<int32_t> saved;
        std::vector<std::wstring> calls;
    };
    const std::vector<int32_t> none{-1, -1, -1};
    const SCase cases[] = {
        // Active objects keep their record and get their highlight with the effects.
        {L"push", 1, 0, true, {1, 1, 0}, none, {L"m Alpha 10", L"AddHighlight 0 1"}},
        {L"mouse", 1, 1, true, {1, 1, 1}, none, {L"m Alpha 10", L"AddHighlight 0 1"}},
        {L"hog", 1, 0, true, {1, 1, 0}, none, {L"m Alpha 10", L"AddHighlight 0 0"}},
        {L"f2pmg", 1, 0, true, {1, 1, 0}, none, {L"m Alpha 10", L"AddHighlight 0 0"}},
        {L"lupa", 1, 0, true, {1, 1, 0}, none, {L"m Alpha 10"}},
        {L"push", 1, 0, false, {1, 1, 0}, none, {}},
        // An active record the logic no longer holds active goes back to inactive.
        {L"find", 3, 1, true, {0, 0, 0}, {0, 0, 0}, {}},
        {L"find", 0, 1, false, {0, 0, 0}, {0, 0, 0}, {}},
        {L"find", 3, 3, true, {1, 1, 3}, none, {}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::string(c.group, c.group + wcslen(c.group)) << " value " << c.value
                                        << " state " << c.stateBefore << " effects " << c.withEffects);
        qorgame::GetCurrentPlayer().Clear();
        std::vector<std::wstring> calls;
        CStatesBack scene(L"e3back_2.xml");
        scene.Add(L"s_obj", L"", new CStatesModel(L"m", calls));
        scene.At(0).m_iState = c.stateBefore;
        scene.At(0).m_bActive = 1;
        scene.m_mapInfo[c.group] = {{L"obj", 0, -1}};
        Logic().SetValue(c.group, L"obj", c.value);
        scene.ShowInfoObjects(c.withEffects);
        calls.insert(calls.end(), scene.journal.begin(), scene.journal.end());
        EXPECT_EQ(Live(scene.At(0)), c.live);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(Saved(scene, 0), c.saved);
    }
}

// A record the read empties as damaged (its name kept, nothing set) leaves an object whose logic value is open
// without its only way to show on a resume: the show step opens it again as the logic's Open did, clickable (visible,
// active, open) and saved so. What decides is what the profile holds, so it holds however often the profile is saved
// and read before the scene starts, and whatever other profile is read between. An open object without any record in a
// scene the profile holds (an earlier version's save of a damaged record dropped it whole) opens so as well, said once;
// an object the logic holds closed is left as the show step leaves it.
TEST_F(SceneStates, AnOpenObjectWhoseDamagedRecordWasDroppedOpensAgain)
{
    SStatesConsoleLog console;
    const struct SCase
    {
        const char* what;
        int32_t value;
        bool damaged;
        std::vector<int32_t> live;
        std::vector<int32_t> saved;
    } cases[] = {
        {"open, record at state 2", 1, true, {1, 1, 1}, {1, 1, 1}},
        {"closed, record at state 2", 0, true, {0, 0, 0}, {-1, -1, -1}},
        {"open, no record", 1, false, {1, 1, 1}, {1, 1, 1}},
    };
    for (const SCase& c : cases)
    {
        for (const int reads : {1, 3})
        {
            SCOPED_TRACE(testing::Message() << c.what << ", read " << reads << " times");
            qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
            player.Clear();
            player.Name = L"Ann";
            std::vector<std::wstring> calls;
            CStatesBack scene(L"e3back_2.xml");
            scene.Add(L"s_obj", L"", new CStatesModel(L"m", calls));
            scene.m_mapInfo[L"find"] = {{L"obj", 0, -1}};
            Logic().SetValue(L"find", L"obj", c.value);
            if (c.damaged)
            {
                qorgame::SSaveValue value;
                value.Name = L"s_obj";
                value.Mask = qorgame::SAVE_MASK_VISIBLE | qorgame::SAVE_MASK_ACTIVE | qorgame::SAVE_MASK_STATE;
                value.Flags = (2 << 28) | qorgame::SAVE_FLAG_VISIBLE | qorgame::SAVE_FLAG_ACTIVE;
                scene.GetSaveInfo()->Values.push_back(value);
            }
            // Starts that save before the scene is entered, with another profile read between them.
            for (int read = 0; read < reads; ++read)
            {
                ASSERT_TRUE(qortest::ReadBackThroughItsFile(player));
                qorgame::SInfoPlayer other;
                other.Name = L"Zed";
                other.GetCurrentEpisode().BackSaves[L"e3back_2.xml"].SceneValues.Values.push_back(
                    qorgame::SSaveValue{.Name = L"s_obj", .Mask = qorgame::SAVE_MASK_STATE, .Flags = 3 << 28});
                ASSERT_TRUE(qortest::ReadBackThroughItsFile(other));
            }
            scene.ResetObjectStates();
            scene.HideInfoObjects();
            scene.RestoreSavedStates();
            scene.ShowInfoObjects(true);
            EXPECT_EQ(Live(scene.At(0)), c.live);
            EXPECT_EQ(Saved(scene, 0), c.saved);
            // Opened once and saved so: the next start finds the record and follows it.
            ASSERT_TRUE(qortest::ReadBackThroughItsFile(player));
            scene.At(0).m_bVisible = 0;
            scene.HideInfoObjects();
            scene.RestoreSavedStates();
            scene.ShowInfoObjects(true);
            EXPECT_EQ(Live(scene.At(0)), c.live);
        }
    }
}

TEST_F(SceneStates, PiecesOfActiveTasksComeIntoPlay)
{
    // Pieces 1 to 4: open; closed but not taken; closed and taken; no element at all.
    for (int32_t n = 1; n <= 4; ++n)
    {
        back.Add(L"s_k" + std::to_wstring(n));
    }
    const std::vector<SInfoKusok> pieces{{1, 0, -1}, {2, 1, -1}, {3, 2, -1}, {4, 3, -1}};
    const std::vector<qorgame::SLogicSadanieKusok> elements{{1, true, 0, {}}, {2, false, 0, {}}, {3, false, 1, {}}};
    struct SCase
    {
        const wchar_t* group;
        std::vector<int32_t> inPlay;
        std::vector<std::wstring> effects;
    };
    const SCase cases[] = {
        {L"find", {1}, {}},
        {L"push", {1}, {L"AddGlow 0 -1", L"AddHighlight 0 1"}},
        {L"hog2", {1, 2}, {}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.group, c.group + wcslen(c.group)));
        back.journal.clear();
        back.m_mapInfoKusok.clear();
        back.m_mapInfoKusok[c.group] = {{L"k", pieces, {}}};
        Task(c.group, L"k", elements);
        back.ShowInfoObjects(true);
        std::vector<int32_t> inPlay;
        for (const SInfoKusok& piece : back.m_mapInfoKusok[c.group][0].piecesInPlay)
        {
            inPlay.push_back(piece.num);
        }
        EXPECT_EQ(inPlay, c.inPlay);
        EXPECT_EQ(back.journal, c.effects);
    }

    // A task that is not active takes its active pieces out, saved so; solved pieces stay.
    back.m_mapInfoKusok.clear();
    back.m_mapInfoKusok[L"find"] = {{L"done", pieces, {}}};
    Task(L"find", L"done", elements, 0, 3);
    back.At(0).m_iState = 1;
    back.At(1).m_iState = 3;
    back.ShowInfoObjects(false);
    EXPECT_TRUE(back.m_mapInfoKusok[L"find"][0].piecesInPlay.empty());
    EXPECT_EQ(Live(back.At(0)), (std::vector<int32_t>{0, 0, 1}));
    EXPECT_EQ(Saved(0), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(Live(back.At(1)), (std::vector<int32_t>{1, 0, 3}));
}

TEST_F(SceneStates, AHiddenObjectTaskSizesThePanelsList)
{
    back.m_pEpisode = &episode;
    for (int32_t n = 1; n <= 9; ++n)
    {
        back.Add(L"s_h" + std::to_wstring(n));
    }
    std::vector<SInfoKusok> pieces;
    std::vector<qorgame::SLogicSadanieKusok> elements;
    for (int32_t n = 1; n <= 9; ++n)
    {
        pieces.push_back({n, n - 1, -1});
        elements.push_back({n, true, 0, {}});
    }
    struct SCase
    {
        uint8_t showAll;
        bool withEffects;
        std::vector<std::wstring> panel;
    };
    const SCase cases[] = {
        {0,
         true,
         {L"SetHogListSize 9", L"SetHogListRows 6", L"AddHogListObject shelf 9", L"SetHogListSize 9",
          L"SetHogListRows 6", L"RebuildHogListLayout"}},
        {1,
         true,
         {L"SetHogListSize 9", L"SetHogListRows 9", L"AddHogListObject shelf 9", L"SetHogListSize 9",
          L"SetHogListRows 9", L"RebuildHogListLayout"}},
        {0, false, {}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.showAll) << c.withEffects);
        logic.journal.clear();
        episode.calls.clear();
        logic.panel.hogListRows = 0;
        logic.panel.hogListSize = 0;
        qorgame::GetCurrentPlayer().Clear();
        // Two objects of the list in one scene: the second has no pieces in play left to add, and the layout is
        // rebuilt once.
        back.m_mapInfoKusok.clear();
        back.m_mapInfoKusok[L"hog"] = {{L"shelf", pieces, {}}, {L"box", {}, {}}};
        Task(L"hog", L"shelf", elements, c.showAll);
        Task(L"hog", L"box", elements, c.showAll);
        back.ShowInfoObjects(c.withEffects);
        EXPECT_EQ(Lines(logic.journal, {L"SetHog", L"AddHog", L"Rebuild"}), c.panel);
        EXPECT_EQ(episode.calls, c.withEffects ? (std::vector<std::wstring>{L"PrepareHogList e3back_2.xml shelf",
                                                                            L"PrepareHogList e3back_2.xml box"})
                                               : std::vector<std::wstring>{});
    }

    // Rows that do not change need no new layout.
    logic.panel.hogListRows = 6;
    logic.journal.clear();
    back.ShowInfoObjects(true);
    EXPECT_TRUE(Lines(logic.journal, {L"Rebuild"}).empty());
}

TEST_F(SceneStates, RestoreTakesEachSavedFieldByItsMaskBit)
{
    SStatesConsoleLog console;
    struct SCase
    {
        const char* what;
        int32_t mask;
        uint32_t flags;
        bool byMesh;
        std::vector<int32_t> fields; // visible, active, state, update, render2D, top render, activate flag
        std::vector<std::wstring> calls;
    };
    // The record starts visible 0, active 0, state 0, update 0, render2D 0, top render 7, activate flag 0.
    const std::vector<int32_t> start{0, 0, 0, 0, 0, 7, 0};
    // A record holding what the game never writes (a flag without its mask bit, a bit of no field, both top-render
    // modes, a state other than 0, 1 and 3) loses every value where the profile is read, none of its word applied:
    // the rows marked "dropped". Every row goes through the profile's file, as a resumed game does.
    const SCase cases[] = {
        {"visible", 0x1, 0x1, false, {1, 0, 0, 0, 0, 7, 0}, {}},
        {"visible flag clear", 0x1, 0x0, false, start, {}},
        {"flags without their mask bits dropped", 0x1, 0xFE, false, start, {}},
        {"active", 0x2, 0x2, false, {0, 1, 0, 0, 0, 7, 0}, {}},
        {"state", 0x20, 0x30000000u, false, {0, 0, 3, 0, 0, 7, 0}, {}},
        {"state among the other flags", 0x23, 0x30000003u, false, {1, 1, 3, 0, 0, 7, 0}, {}},
        {"state 2 dropped", 0x23, 0x20000003u, false, start, {}},
        {"state 15 dropped", 0x20, 0xF000003Fu, false, start, {}},
        {"state 4 dropped", 0x20, 0x40000000u, false, start, {}},
        // The visible and active bits of a word whose state is damaged do not apply either.
        {"flags INT_MIN dropped", 0x23, 0x80000003u, false, start, {}},
        {"position by model name", 0x4, 0, false, start, {L"m Position 5"}},
        {"position by mesh name", 0x4, 0, true, start, {L"m Position 5", L"t Position 5"}},
        {"update", 0x8, 0x4, false, {0, 0, 0, 1, 0, 7, 0}, {}},
        {"render 2D", 0x80, 0x8, false, {0, 0, 0, 0, 1, 7, 0}, {L"m Render2D 1"}},
        {"render 2D off", 0x80, 0x0, false, start, {L"m Render2D 0"}},
        {"top render 2", 0x100, 0x10, false, {0, 0, 0, 0, 0, 2, 0}, {}},
        {"both top render modes dropped", 0x100, 0x50, false, start, {}},
        {"top render 4", 0x100, 0x40, false, {0, 0, 0, 0, 0, 4, 0}, {}},
        {"top render unchanged", 0x100, 0x0, false, start, {}},
        {"activate flag", 0x200, 0x20, false, {0, 0, 0, 0, 0, 7, 1}, {}},
        {"activate flag clear", 0x200, 0x0, false, start, {}},
        {"no mask bit dropped", 0, 0xFFFFFFFFu, false, start, {}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        qorgame::GetCurrentPlayer().Clear();
        qorgame::GetCurrentPlayer().Name = L"Ann";
        std::vector<std::wstring> calls;
        CStatesBack scene(L"e3back_2.xml");
        scene.Add(L"s_obj", L"t_obj", new CStatesModel(L"m", calls), new CStatesMesh(L"t", calls));
        SBackObject& record = scene.At(0);
        record.m_bVisible = 0;
        record.m_bActive = 0;
        record.m_bUpdate = 0;
        record.m_bRender2D = 0;
        record.m_iTopRender = 7;
        qorgame::SSaveValue value;
        value.Name = c.byMesh ? L"t_obj" : L"s_obj";
        value.Mask = c.mask;
        value.Flags = static_cast<int32_t>(c.flags);
        value.Position = Vec3f(5.0f, 0.0f, 0.0f);
        scene.GetSaveInfo()->Values.push_back(value);
        qortest::LogCapture log;
        ASSERT_TRUE(qortest::ReadBackThroughItsFile(qorgame::GetCurrentPlayer()));
        scene.RestoreSavedStates();
        EXPECT_EQ((std::vector<int32_t>{record.m_bVisible, record.m_bActive, record.m_iState, record.m_bUpdate,
                                        record.m_bRender2D, record.m_iTopRender, record.m_bActivateFlag}),
                  c.fields);
        const std::string text = log.Text();
        EXPECT_EQ(calls, c.calls);
        // A dropped record keeps its name and nothing else, said once; the next read finds nothing to refuse.
        const bool dropped = std::string(c.what).find("dropped") != std::string::npos;
        const qorgame::SSaveValue* kept = nullptr;
        for (const qorgame::SSaveValue& saved : scene.GetSaveInfo()->Values)
        {
            kept = saved.Name == value.Name ? &saved : kept;
        }
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->Mask == 0 && kept->Flags == 0, dropped || (c.mask == 0 && c.flags == 0));
        EXPECT_EQ(qortest::CountOf(text, "CBasePlayers::ReadPlayer. Saved record " +
                                             qorcore::WideToUtf8String(value.Name) + " of e3back_2.xml holds mask " +
                                             std::to_string(c.mask) + " and flags " +
                                             std::to_string(static_cast<int32_t>(c.flags)) +
                                             ", which the game never writes; the object starts as in a new game"),
                  dropped ? 1u : 0u)
            << text;
    }

    // A saved name no record bears is skipped.
    back.Add(L"s_obj");
    qorgame::SSaveValue stranger;
    stranger.Name = L"s_gone";
    stranger.Mask = 0x1;
    back.GetSaveInfo()->Values.push_back(stranger);
    back.At(0).m_bVisible = 1;
    back.RestoreSavedStates();
    EXPECT_EQ(back.At(0).m_bVisible, 1);
}

TEST_F(SceneStates, ActivatingASimpleObjectByGroup)
{
    struct SCase
    {
        const wchar_t* group;
        bool activateFlag;
        std::vector<int32_t> live;
        std::vector<int32_t> saved;
        std::vector<std::wstring> calls;
    };
    const SCase cases[] = {
        {L"find", true, {1, 1, 1}, {1, 1, 1}, {L"AddHighlight 0 1"}},
        {L"mouse", false, {1, 1, 1}, {1, 1, 1}, {L"AddHighlight 0 1"}},
        {L"lupa", false, {1, 1, 1}, {1, 1, 1}, {}},
        // A zone is invisible but clickable, glows and blinks.
        {L"push", false, {0, 1, 1}, {0, 1, 1}, {L"AddGlow 0 1", L"AddHighlight 0 1"}},
        {L"hpush", true, {0, 1, 1}, {0, 1, 1}, {L"AddGlow 0 1", L"AddHighlight 0 1"}},
        {L"hog", false, {1, 1, 1}, {1, 1, 1}, {L"AddHighlight 0 0"}},
        {L"hint", false, {0, 1, 1}, {0, 1, 1}, {L"AddHighlight 0 1"}},
        {L"portal", false, {0, 0, 0}, {-1, -1, -1}, {}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.group, c.group + wcslen(c.group)));
        qorgame::GetCurrentPlayer().Clear();
        std::vector<std::wstring> calls;
        back.m_arObjects.clear();
        back.m_mapModels.clear();
        back.m_mapTriangles.clear();
        back.Add(L"s_obj", L"t_obj", new CStatesModel(L"m", calls), new CStatesMesh(L"t", calls));
        back.Add(L"s_obj_sel");
        back.At(0).m_bVisible = 0;
        back.At(0).m_bActive = 0;
        back.m_matWorld = qorgame::TranslationMatrix(Vec3f(3.0f, 0.0f, 0.0f));
        back.m_mapInfo.clear();
        back.m_mapInfo[c.group] = {{L"obj", 0, 1}};
        back.journal.clear();
        back.ActivateInfoObject(c.group, L"obj", nullptr, c.activateFlag);
        EXPECT_EQ(Live(back.At(0)), c.live);
        EXPECT_EQ(Saved(0), c.saved);
        EXPECT_EQ(back.journal, c.calls);
        if (c.live[2] == 1)
        {
            EXPECT_EQ(back.At(0).m_bActivateFlag, c.activateFlag ? 1 : 0);
            bool flag = !c.activateFlag;
            EXPECT_TRUE(back.GetSaveActivateFlag(0, flag));
            EXPECT_EQ(flag, c.activateFlag);
            // Model and pick mesh are placed under the scene's world matrix.
            EXPECT_EQ(calls,
                      (std::vector<std::wstring>{L"m LoadTransform", L"m World 3", L"t LoadTransform", L"t World 3"}));
        }
        // delete the old objects through the scene's release at the next clear
        back.Release(0);
    }
}

TEST_F(SceneStates, ActivatingMorphsAndCollectionsTheyAlreadyHave)
{
    back.m_pEpisode = &episode;
    back.Add(L"s_ghost");
    back.Add(L"s_amulet");
    back.m_mapInfo[L"morph"] = {{L"ghost", 0, -1}};
    back.m_mapInfo[L"collection"] = {{L"amulet", 1, -1}};

    // Not found yet: shown active.
    back.ActivateInfoObject(L"morph", L"ghost", nullptr, false);
    back.ActivateInfoObject(L"collection", L"amulet", nullptr, false);
    EXPECT_EQ(Live(back.At(0)), (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(Live(back.At(1)), (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(back.journal,
              (std::vector<std::wstring>{L"SetObjectVisible s_amulet 1", L"SetObjectVisible s_mebel_amulet 1",
                                         L"SetObjectVisible s_ten_amulet 1"}));
    EXPECT_TRUE(episode.calls.empty());

    // Found and owned: hidden at once, solved.
    back.journal.clear();
    qorgame::GetCurrentPlayer().MorphItems.push_back(L"ghost");
    qorgame::GetCurrentPlayer().CollectionItems.push_back(L"amulet");
    back.ActivateInfoObject(L"morph", L"ghost", nullptr, false);
    back.ActivateInfoObject(L"collection", L"amulet", nullptr, false);
    EXPECT_EQ(Live(back.At(0)), (std::vector<int32_t>{0, 0, 3}));
    EXPECT_EQ(Saved(0), (std::vector<int32_t>{0, 0, 3}));
    EXPECT_EQ(Live(back.At(1)), (std::vector<int32_t>{0, 0, 3}));
    EXPECT_EQ(episode.calls, (std::vector<std::wstring>{L"RunAction a_hide_HintMorph 0"}));
    EXPECT_EQ(back.journal,
              (std::vector<std::wstring>{L"SetObjectVisible s_morf_01 0", L"SetObjectVisible s_ten_morf_01 0",
                                         L"SetObjectVisible s_ten_morf_02 0", L"SetObjectVisible s_mebel_morf_01 0",
                                         L"SetObjectVisible s_mebel_morf_02 0", L"SetObjectVisible s_amulet 0",
                                         L"SetObjectVisible s_mebel_amulet 0", L"SetObjectVisible s_ten_amulet 0"}));
}

TEST_F(SceneStates, ActivationExtrasMoveTheCameraOrFade)
{
    back.Add(L"s_lamp");
    back.m_mapInfo[L"lupa"] = {{L"lamp", 0, -1}};
    struct SCase
    {
        const wchar_t* extra;
        std::vector<std::wstring> calls;
    };
    const SCase cases[] = {
        {nullptr, {}},
        {L"", {}},
        {L"CaMeRa", {L"AddCameraObject simple lupa lamp"}},
        {L"alpha+_2", {L"StartFade 0 alpha+_2"}},
    };
    for (const SCase& c : cases)
    {
        back.journal.clear();
        back.ActivateInfoObject(L"lupa", L"lamp", c.extra, false);
        EXPECT_EQ(back.journal, c.calls);
    }
    // An object the logic info does not list does nothing at all.
    back.journal.clear();
    back.ActivateInfoObject(L"lupa", L"candle", L"camera", false);
    EXPECT_TRUE(back.journal.empty());
}

TEST_F(SceneStates, ActivatingAnObjectOfPiecesPutsItsTaskElementsIntoPlay)
{
    for (int32_t n = 0; n < 4; ++n)
    {
        back.Add(L"s_p" + std::to_wstring(n));
    }
    // Piece 1 was in play and active; its saved state goes.
    back.m_mapInfoKusok[L"push"] = {{L"lock", {{1, 0, -1}, {2, 1, 3}, {3, 2, -1}}, {{1, 0, -1}}}};
    back.m_mapInfoKusok[L"find"] = {{L"shards", {{1, 3, -1}}, {}}};
    back.m_mapInfoKusok[L"sfind"] = {{L"bits", {{1, 2, -1}}, {}}};
    back.At(0).m_iState = 1;
    back.At(0).m_bActivateFlag = 1;
    back.SetSaveVisible(0, true);
    back.SetSaveActivateFlag(0, true);
    Task(L"push", L"lock", {{2, false, 0, {}}, {3, true, 0, {}}});
    Task(L"find", L"shards", {{1, true, 0, {}}});
    Task(L"sfind", L"bits", {{1, true, 0, {}}});

    back.ActivateComplexObject(L"push", L"lock", L"camera", false);
    EXPECT_EQ(Live(back.At(0)), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(back.At(0).m_bActivateFlag, 0);
    EXPECT_FALSE(back.HasSaveValue(0));
    std::vector<int32_t> inPlay;
    for (const SInfoKusok& piece : back.m_mapInfoKusok[L"push"][0].piecesInPlay)
    {
        inPlay.push_back(piece.num);
    }
    EXPECT_EQ(inPlay, (std::vector<int32_t>{2, 3})); // every element, open or not
    EXPECT_EQ(Live(back.At(1)), (std::vector<int32_t>{0, 1, 1}));
    EXPECT_EQ(Saved(1), (std::vector<int32_t>{0, 1, 1}));
    EXPECT_EQ(back.journal, (std::vector<std::wstring>{L"AddGlow 1 3", L"AddHighlight 1 1", L"AddGlow 2 -1",
                                                       L"AddHighlight 2 1", L"AddCameraObject complex push lock"}));

    back.journal.clear();
    back.ActivateComplexObject(L"find", L"shards", L"alpha+", true);
    EXPECT_EQ(Live(back.At(3)), (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(back.At(3).m_bActivateFlag, 1);
    EXPECT_TRUE(back.journal.empty()); // no highlight, and only the camera is an extra here

    // Other groups put their pieces into play unchanged.
    back.At(2).m_iState = 0;
    back.ActivateComplexObject(L"sfind", L"bits", nullptr, false);
    EXPECT_EQ(back.m_mapInfoKusok[L"sfind"][0].piecesInPlay.size(), 1u);
    EXPECT_EQ(back.At(2).m_iState, 0);
}

TEST_F(SceneStates, SolvingLowersTheRegionCounterOfASubSceneOnly)
{
    struct SCase
    {
        const char* what;
        const wchar_t* group;
        bool subScene;
        int32_t stateBefore;
        int32_t regionEnd;
        int32_t sceneEnd;
    };
    const SCase cases[] = {
        {"sub-scene find", L"find", true, 1, 4, 5},   {"sub-scene, not active", L"find", true, 0, 5, 5},
        {"sub-scene click", L"click", true, 1, 5, 5}, {"sub-scene lupa", L"lupa", true, 1, 5, 5},
        {"top scene", L"find", false, 1, 5, 5},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        qorgame::GetCurrentPlayer().Clear();
        Logic().backCounters[L"e3back_1.xml"].End = 5;
        Logic().backCounters[L"e3back_1.xml"].regions[L"e3back_2.xml"].End = 5;
        Logic().backCounters[L"e3back_2.xml"].End = 5;
        back.OpenBack(nullptr, c.subScene ? &parent : nullptr);
        back.m_arObjects.clear();
        back.m_mapModels.clear();
        back.Add(L"s_obj");
        back.At(0).m_iState = c.stateBefore;
        back.m_mapInfo.clear();
        back.m_mapInfo[c.group] = {{L"obj", 0, -1}};
        back.journal.clear();
        back.SolveInfoObject(c.group, L"obj");
        EXPECT_EQ(Logic().backCounters[L"e3back_1.xml"].regions[L"e3back_2.xml"].End, c.regionEnd);
        EXPECT_EQ(Logic().backCounters[L"e3back_2.xml"].End, c.sceneEnd);
        EXPECT_EQ(Logic().backCounters[L"e3back_1.xml"].End, 5);
        EXPECT_EQ(Live(back.At(0)), (std::vector<int32_t>{0, 0, 3}));
        EXPECT_EQ(Saved(0), (std::vector<int32_t>{0, 0, 3}));
        EXPECT_EQ(back.journal, (std::vector<std::wstring>{L"RemoveHighlight 0 0", L"EndGlow 0"}));
    }
}

TEST_F(SceneStates, SolvingAnObjectOfPiecesCountsEachActivePiece)
{
    back.OpenBack(nullptr, &parent);
    Logic().backCounters[L"e3back_1.xml"].regions[L"e3back_2.xml"].End = 5;
    for (int32_t n = 0; n < 3; ++n)
    {
        back.Add(L"s_p" + std::to_wstring(n));
        back.At(n).m_iState = n == 2 ? 0 : 1;
    }
    const std::vector<SInfoKusok> pieces{{1, 0, -1}, {2, 1, -1}, {3, 2, -1}};
    back.m_mapInfoKusok[L"push"] = {{L"lock", pieces, pieces}};
    back.m_mapInfoKusok[L"hog"] = {{L"shelf", pieces, {}}};

    back.SolveComplexObject(L"push", L"lock");
    EXPECT_EQ(Logic().backCounters[L"e3back_1.xml"].regions[L"e3back_2.xml"].End, 3);
    for (int32_t n = 0; n < 3; ++n)
    {
        EXPECT_EQ(Live(back.At(n)), (std::vector<int32_t>{0, 0, 3})) << n;
    }
    EXPECT_EQ(back.journal, (std::vector<std::wstring>{L"EndGlow 0", L"RemoveHighlight 0 0", L"EndGlow 1",
                                                       L"RemoveHighlight 1 0", L"EndGlow 2", L"RemoveHighlight 2 0"}));
    EXPECT_TRUE(back.m_mapInfoKusok[L"push"][0].piecesInPlay.empty());

    // Nothing in play: nothing counted.
    back.SolveComplexObject(L"hog", L"shelf");
    EXPECT_EQ(Logic().backCounters[L"e3back_1.xml"].regions[L"e3back_2.xml"].End, 3);
}

TEST_F(SceneStates, TakingAPieceSolvesItWithoutCounting)
{
    back.OpenBack(nullptr, &parent);
    Logic().backCounters[L"e3back_1.xml"].regions[L"e3back_2.xml"].End = 5;
    back.Add(L"s_p0");
    back.Add(L"s_p1");
    back.At(1).m_iState = 1;
    back.SetSaveVisible(1, true);
    back.SetSaveActive(1, true);
    back.SetSaveActivateFlag(1, true);
    const std::vector<SInfoKusok> pieces{{1, 0, -1}, {2, 1, -1}};
    back.m_mapInfoKusok[L"push"] = {{L"lock", pieces, pieces}};

    back.TakePiece(L"push", L"lock", 7); // not in play
    EXPECT_TRUE(back.journal.empty());

    back.TakePiece(L"push", L"lock", 2);
    EXPECT_EQ(Live(back.At(1)), (std::vector<int32_t>{0, 0, 3}));
    EXPECT_EQ(Saved(1), (std::vector<int32_t>{-1, -1, 3}));
    bool flag = false;
    EXPECT_TRUE(back.GetSaveActivateFlag(1, flag)); // only visible, active and state are cleared
    EXPECT_EQ(Logic().backCounters[L"e3back_1.xml"].regions[L"e3back_2.xml"].End, 5);
    EXPECT_EQ(back.journal, (std::vector<std::wstring>{L"EndGlow 1", L"RemoveHighlight 1 0"}));
    ASSERT_EQ(back.m_mapInfoKusok[L"push"][0].piecesInPlay.size(), 1u);
    EXPECT_EQ(back.m_mapInfoKusok[L"push"][0].piecesInPlay[0].num, 1);
}

TEST_F(SceneStates, TaskElementsComeFromTheScenesPieces)
{
    back.m_mapInfoKusok[L"hog"] = {{L"shelf", {{4, 0, -1}, {9, 1, -1}}, {}}};
    qorgame::SLogicSadanie task;
    task.Name = L"shelf";
    back.BuildTaskElements(L"hog", task);
    ASSERT_EQ(task.kuski.size(), 2u);
    EXPECT_EQ(task.kuski[1].number, 9);
    EXPECT_TRUE(task.kuski[1].active);
    EXPECT_EQ(task.kuski[1].value, 0);
    qorgame::SLogicSadanie other;
    other.Name = L"urn";
    back.BuildTaskElements(L"hog", other);
    EXPECT_TRUE(other.kuski.empty());
}

TEST_F(SceneStates, CountsOfWhatIsLeft)
{
    // Records: 0 find (state 1), 1 free (state 1), 2 mouse (state 1), 3 morph (state 0), 4 collection (state 3),
    // 5 push (state 1), 6 f2phog (state 1), 7 f2pfind (state 1), 8 find of value 3 (state 1).
    for (int32_t n = 0; n < 9; ++n)
    {
        back.Add(L"s_" + std::to_wstring(n));
        back.At(n).m_iState = 1;
    }
    back.At(3).m_iState = 0;
    back.At(4).m_iState = 3;
    const std::pair<const wchar_t*, int32_t> simple[] = {{L"find", 0},   {L"free", 1},       {L"mouse", 2},
                                                         {L"morph", 3},  {L"collection", 4}, {L"push", 5},
                                                         {L"f2phog", 6}, {L"f2pfind", 7}};
    for (const auto& [group, index] : simple)
    {
        back.m_mapInfo[group].push_back({L"o" + std::to_wstring(index), index, -1});
        Logic().SetValue(group, L"o" + std::to_wstring(index), 1);
    }
    back.m_mapInfo[L"find"].push_back({L"o8", 8, -1});
    Logic().SetValue(L"find", L"o8", 3);
    // A listed entry whose index lies outside the table is never counted.
    back.m_mapInfo[L"mouse"].push_back({L"far", 70, -1});
    Logic().SetValue(L"mouse", L"far", 1);
    back.clickable = {0, 7};

    EXPECT_EQ(back.CountMorphObjects(false), 1); // whatever the record's state
    EXPECT_EQ(back.CountMorphObjects(true), 0);
    EXPECT_EQ(back.CountCollectionObjects(false), 1);
    EXPECT_EQ(back.CountMouseObjects(false), 1);
    EXPECT_EQ(back.CountMouseObjects(true), 0);
    EXPECT_EQ(back.CountMiniGameObjects(true), 1);
    EXPECT_EQ(back.CountUseZones(), 1);
    EXPECT_EQ(back.CountFindItems(), 2);
    // Clickable find and f2pfind, free, then f2pfind once more.
    EXPECT_EQ(back.CountFindObjects(false), 4);
    back.journal.clear();
    back.CountMorphObjects(true);
    EXPECT_EQ(back.journal, (std::vector<std::wstring>{L"Query 3 simple morph o3"}));
}

TEST_F(SceneStates, CountsOfPiecesLeft)
{
    // Pick meshes of pieces: "tfk_jar_01" and "tfk_jar_12" of the find task, "thk_shelf_03" of the hog list.
    const int32_t jar1 = back.Add(L"s_jar1", L"tfk_jar_01");
    const int32_t jar12 = back.Add(L"s_jar12", L"tfk_jar_12");
    const int32_t shelf3 = back.Add(L"s_shelf3", L"thk_shelf_03");
    const int32_t shelf4 = back.Add(L"s_shelf4", L"thk_shelf_04");
    const int32_t gate = back.Add(L"s_gate");
    back.m_mapInfoKusok[L"find"] = {{L"jar", {{1, jar1, -1}, {12, jar12, -1}, {5, jar1, -1}}, {}}};
    back.m_mapInfoKusok[L"hog"] = {{L"shelf", {{3, shelf3, -1}, {4, shelf4, -1}}, {}}};
    back.m_mapInfoKusok[L"push"] = {{L"lock", {{1, gate, -1}}, {{1, gate, -1}}}};
    Task(L"find", L"jar", {{1, true, 0, {}}, {12, false, 1, {}}});
    Task(L"hog", L"shelf", {{3, false, 0, {}}, {4, false, 1, {}}});
    Task(L"push", L"lock", {{1, false, 1, {}}});
    for (SBackObject& record : back.m_arObjects)
    {
        record.m_bActive = 1;
    }
    back.At(shelf4).m_bActive = 0;

    // Open find elements, hog elements open or not taken; push pieces in play with any element.
    EXPECT_EQ(back.CountFindItems(), 2);
    EXPECT_EQ(back.CountUseZones(), 1);
    // Clickable only: every piece matching an element; otherwise the piece's pick mesh must answer.
    EXPECT_EQ(back.CountFindObjects(true), 4);
    EXPECT_EQ(back.CountFindObjects(false), 3);
    back.At(jar12).m_bActive = 0;
    EXPECT_EQ(back.CountFindObjects(false), 2);
    back.At(shelf3).m_bUpdate = 0; // a hog piece's mesh must also be updating
    EXPECT_EQ(back.CountFindObjects(false), 1);

    // Tasks that are not active count nothing.
    Task(L"find", L"jar", {{1, true, 0, {}}}, 0, 3);
    Task(L"hog", L"shelf", {{3, true, 0, {}}}, 0, 0);
    Task(L"push", L"lock", {{1, true, 0, {}}}, 0, 3);
    EXPECT_EQ(back.CountFindItems(), 0);
    EXPECT_EQ(back.CountUseZones(), 0);
    EXPECT_EQ(back.CountFindObjects(true), 0);
}

TEST_F(SceneStates, ScopeCountersBySceneKind)
{
    struct SCase
    {
        const char* what;
        bool subScene;
        const wchar_t* name;
        bool begin;
        // After one call: parent's region e3back_2, parent's region "well", own region "well", own scene.
        std::vector<int32_t> counters;
    };
    const SCase cases[] = {
        {"sub-scene, named", true, L"well", false, {5, 4, 5, 5}},
        {"sub-scene, own", true, L"", false, {4, 5, 5, 5}},
        {"top scene, named", false, L"well", false, {5, 5, 4, 5}},
        {"top scene, own", false, L"", false, {5, 5, 5, 4}},
        {"begin, sub-scene, named", true, L"well", true, {5, 4, 5, 5}},
        {"begin, sub-scene, own", true, L"", true, {4, 5, 5, 5}},
        {"begin, top scene, named", false, L"well", true, {5, 5, 4, 5}},
        {"begin, top scene, own", false, L"", true, {5, 5, 5, 4}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        qorgame::GetCurrentPlayer().Clear();
        qorgame::SLogicBackCounter& up = Logic().backCounters[L"e3back_1.xml"];
        qorgame::SLogicBackCounter& own = Logic().backCounters[L"e3back_2.xml"];
        up.regions[L"e3back_2.xml"] = {5, 5, L""};
        up.regions[L"well"] = {5, 5, L""};
        own.regions[L"well"] = {5, 5, L""};
        own.End = 5;
        own.Beg = 5;
        back.OpenBack(nullptr, c.subScene ? &parent : nullptr);
        if (c.begin)
        {
            back.DecBeginCount(c.name);
        }
        else
        {
            back.DecActiveCount(c.name);
        }
        const auto pick = [&](const qorgame::SLogicCounter& counter) { return c.begin ? counter.Beg : counter.End; };
        EXPECT_EQ((std::vector<int32_t>{pick(up.regions[L"e3back_2.xml"]), pick(up.regions[L"well"]),
                                        pick(own.regions[L"well"]), c.begin ? own.Beg : own.End}),
                  c.counters);
        // The other kind of counter never moves.
        EXPECT_EQ((std::vector<int32_t>{!c.begin ? up.regions[L"e3back_2.xml"].Beg : up.regions[L"e3back_2.xml"].End,
                                        !c.begin ? own.Beg : own.End}),
                  (std::vector<int32_t>{5, 5}));
    }
    // A scene without counters changes nothing and creates none.
    qorgame::GetCurrentPlayer().Clear();
    back.OpenBack(nullptr, nullptr);
    back.DecOwnActiveCount();
    EXPECT_TRUE(Logic().backCounters.empty());
}

TEST_F(SceneStates, IndicesOutsideTheTableReachNoRecord)
{
    back.m_pEpisode = &episode;
    back.Add(L"s_only");
    back.m_mapInfo[L"find"] = {{L"far", 40, 41}};
    back.m_mapInfo[L"push"] = {{L"sel", 0, 50}};
    back.m_mapInfoKusok[L"push"] = {{L"lock", {{1, 60, 61}}, {{1, 60, 61}}}};
    back.m_mapInfoKusok[L"hog"] = {{L"shelf", {{1, 70, -1}}, {}}};
    Logic().SetValue(L"find", L"far", 1);
    Logic().SetValue(L"push", L"sel", 1);
    Task(L"push", L"lock", {{1, true, 0, {}}});
    Task(L"hog", L"shelf", {{1, true, 0, {}}});
    // The open object's record, as the logic's Open writes it.
    back.SetSaveState(0, 1);

    back.ResetObjectStates();
    back.HideInfoObjects();
    back.RestoreSavedStates();
    back.ShowInfoObjects(true);
    back.ActivateInfoObject(L"find", L"far", L"camera", true);
    back.ActivateComplexObject(L"push", L"lock", nullptr, true);
    back.SolveInfoObject(L"find", L"far");
    back.SolveComplexObject(L"push", L"lock");
    back.TakePiece(L"push", L"lock", 1);
    EXPECT_FALSE(back.HasActivePiece(L"push", L"lock"));

    // Only the listed record that exists was touched, through its own index.
    EXPECT_EQ(back.journal, (std::vector<std::wstring>{L"AddHighlight 0 1"}));
    EXPECT_TRUE(back.m_mapInfoKusok[L"hog"][0].piecesInPlay.empty());
    EXPECT_EQ(back.m_arObjects.size(), 1u);
}

// A saved logic value or task state that is none of the numbers the game keeps (0 closed, 1 open, 2 shown, 3 done)
// would leave its zone shut for good: the scene start refuses it with one warning naming the scene, the group, the
// name and the number, and the object is open again. The numbers the game keeps pass unchanged and unreported.
TEST_F(SceneStates, AValueTheGameNeverWritesIsRefusedOpenWithOneWarning)
{
    SStatesConsoleLog console;
    struct SCase
    {
        int32_t saved;
        int32_t after;
        bool refused;
    };
    const SCase cases[] = {
        {-1, 1, true}, {4, 1, true},  {INT_MIN, 1, true}, {INT_MAX, 1, true},
        {0, 0, false}, {1, 1, false}, {2, 2, false},      {3, 3, false},
    };
    const std::string phrase = "is no state the game writes";
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "saved " << c.saved);
        qorgame::GetCurrentPlayer().Clear();
        CStatesBack scene(L"e8back_26.xml");
        scene.Add(L"s_zone");
        scene.Add(L"s_k1");
        scene.m_mapInfo[L"region"] = {{L"e8b26hog_reg2", 0, -1}};
        scene.m_mapInfoKusok[L"push"] = {{L"lock", {{1, 1, -1}}, {}}};
        Logic().SetValue(L"region", L"e8b26hog_reg2", c.saved);
        Task(L"push", L"lock", {{1, true, 0, {}}}, 0, c.saved);
        for (int32_t index : {0, 1})
        {
            scene.At(index).m_bVisible = 1;
            scene.At(index).m_bActive = 1;
            scene.At(index).m_iState = 1;
        }

        qortest::LogCapture log;
        scene.ShowInfoObjects(true);
        const std::string text = log.Text();
        EXPECT_EQ(Logic().GetValue(L"region", L"e8b26hog_reg2"), c.after);
        EXPECT_EQ(Logic().GetSadanieState(L"push", L"lock"), c.after);
        EXPECT_EQ(qortest::CountOf(text, phrase), c.refused ? 2u : 0u) << text;
        // Open, the zone keeps its record in play and gets its highlight; so do the task's pieces.
        const bool open = c.after == 1;
        EXPECT_EQ(Live(scene.At(0)), (std::vector<int32_t>{open ? 1 : 0, open ? 1 : 0, open ? 1 : 0}));
        EXPECT_EQ(scene.m_mapInfoKusok[L"push"][0].piecesInPlay.size(), open ? 1u : 0u);
        if (c.refused)
        {
            const std::string number = std::to_string(c.saved);
            EXPECT_EQ(qortest::CountOf(text, "e8back_26.xml: saved region e8b26hog_reg2 " + number + " " + phrase), 1u)
                << text;
            EXPECT_EQ(qortest::CountOf(text, "e8back_26.xml: saved task push lock " + number + " " + phrase), 1u)
                << text;
            EXPECT_NE(std::find(scene.journal.begin(), scene.journal.end(), L"AddHighlight 0 1"), scene.journal.end());
        }

        // Refused once: the next start finds the open value and says nothing.
        qortest::LogCapture again;
        scene.ShowInfoObjects(true);
        EXPECT_EQ(qortest::CountOf(again.Text(), phrase), 0u);
    }
}

// Saved records that name no object of the scene (a profile of an older data set, or an edited one) are skipped and
// stay in the save, said in one warning with their count and the first name; the records that name objects still
// restore.
TEST_F(SceneStates, ASavedRecordNamingNoObjectIsReportedAndKept)
{
    SStatesConsoleLog console;
    back.Add(L"s_obj", L"t_obj");
    for (const wchar_t* name : {L"s_gone", L"t_renamed", L"s_obj"})
    {
        qorgame::SSaveValue value;
        value.Name = name;
        value.Mask = qorgame::SAVE_MASK_VISIBLE;
        value.Flags = 0;
        back.GetSaveInfo()->Values.push_back(value);
    }
    back.At(0).m_bVisible = 1;
    qortest::LogCapture log;
    back.RestoreSavedStates();
    const std::string text = log.Text();
    EXPECT_EQ(qortest::CountOf(text, "no object of the scene"), 1u) << text;
    EXPECT_EQ(
        qortest::CountOf(text, "e3back_2.xml: 2 saved records name no object of the scene, skipped (first: s_gone)"),
        1u)
        << text;
    EXPECT_EQ(back.At(0).m_bVisible, 0);
    EXPECT_EQ(back.GetSaveInfo()->Values.size(), 3u);
}

} // namespace
