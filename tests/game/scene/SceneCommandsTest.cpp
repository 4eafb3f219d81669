// The object commands of a scene: lookups, masks, top drawing, visibility with its effects, swing set-up, scripted
// moves, the "In" forms and the first-entry counter.

#include <gtest/gtest.h>

#include "SceneObjectsFixture.h"
#include "app/AppGlobals.h"
#include "effects/SimpleFrameAnim.h"
#include "objects/StaticObject3D.h"
#include "support/SceneLinkFakes.h"

namespace
{

using scenetest::CObjectsBack;
using scenetest::CPlacedObject;

class SceneCommands : public scenetest::FreshProfile
{
protected:
    SceneCommands() : back(L"e6back_1.xml") {}
    CObjectsBack back;
};

TEST_F(SceneCommands, FindIndexByNameIgnoresLetterCaseOnlyWhenNotExact)
{
    back.Add(L"s_Vase", L"t_Vase");
    back.Add(L"s_cup", L"t_cup");
    struct SCase
    {
        const wchar_t* name;
        bool exact;
        int32_t model;
        int32_t triangle;
    };
    for (const SCase& c :
         {SCase{L"s_Vase", true, 0, -1}, SCase{L"s_vase", true, -1, -1}, SCase{L"S_VASE", false, 0, -1},
          SCase{L"T_CUP", false, -1, 1}, SCase{L"t_cup", true, -1, 1}, SCase{L"s_none", false, -1, -1}})
    {
        SCOPED_TRACE(testing::Message() << std::string(c.name, c.name + wcslen(c.name)) << c.exact);
        EXPECT_EQ(back.FindObjectIndex(c.name, c.exact), c.model);
        EXPECT_EQ(back.FindTriangleIndex(c.name, c.exact), c.triangle);
    }
}

TEST_F(SceneCommands, LookupsByObjectAndName)
{
    auto* model = new CPlacedObject(L"m");
    auto* mesh = new CPlacedObject(L"t");
    back.Add(L"s_a", L"t_a");
    back.Add(L"s_b", L"t_b", model, mesh);
    CPlacedObject stranger(L"x");
    EXPECT_EQ(back.FindObjectIndexByModel(model), 1);
    EXPECT_EQ(back.FindObjectIndexByTriangle(mesh), 1);
    EXPECT_EQ(back.FindObjectIndexByModel(&stranger), -1);
    EXPECT_EQ(back.GetObjectByName(L"s_b"), model);
    EXPECT_EQ(back.GetObjectByName(L"t_b"), nullptr);
    EXPECT_EQ(back.GetTriangleByName(L"t_b"), mesh);
    EXPECT_EQ(back.GetTriangleByName(L"s_b"), nullptr);
}

TEST_F(SceneCommands, CollectObjectsByMaskTriesTheRangeInDecimalModelNameFirst)
{
    for (int n : {1, 2, 3, 4, 5, 999, 1000, 1001})
    {
        back.Add(L"p" + std::to_wstring(n));
    }
    const int32_t leadingZero = back.Add(L"p03");
    const int32_t triangleSix = back.Add(L"", L"p6");
    const int32_t modelSix = back.Add(L"p6");
    struct SCase
    {
        int32_t first;
        int32_t last;
        std::vector<int32_t> expected;
    };
    for (const SCase& c : {SCase{3, 1, {2, 3, 4, modelSix, 5, 6}}, SCase{-5, 4, {0, 1, 2, 3}},
                           SCase{5, 5, {4, modelSix, 5, 6}}, SCase{2, 3, {1, 2}}})
    {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.last);
        std::vector<int32_t> out{77};
        back.CollectObjectsByMask(L"p", c.first, c.last, out);
        EXPECT_EQ(out, c.expected);
    }
    (void)leadingZero;
    (void)triangleSix;
}

TEST_F(SceneCommands, TopRenderStoresTheDrawPassAndSavesTheMode)
{
    back.Add(L"s_lamp", L"t_lamp");
    struct SCase
    {
        int32_t mode;
        int32_t stored;
        int32_t savedMode;
    };
    for (const SCase& c : {SCase{1, 2, 1}, SCase{2, 4, 2}, SCase{3, 0, 0}, SCase{0, 0, 0}})
    {
        SCOPED_TRACE(c.mode);
        qorgame::GetCurrentPlayer().Clear();
        back.m_arObjects[0].m_iTopRender = 7;
        back.SetObjectTopRender(L"t_lamp", c.mode);
        EXPECT_EQ(back.m_arObjects[0].m_iTopRender, c.stored);
        int32_t mode = -1;
        ASSERT_TRUE(back.GetSaveTopRender(0, mode));
        EXPECT_EQ(mode, c.savedMode);
    }
}

TEST_F(SceneCommands, IsTriangleVisibleByModelNameNeedsActiveExactlyOne)
{
    back.Add(L"s_only", L"");
    back.Add(L"", L"t_only");
    struct SCase
    {
        uint8_t active;
        bool byModel;
        bool byTriangle;
    };
    for (const SCase& c : {SCase{0, false, false}, SCase{1, true, true}, SCase{2, false, true}})
    {
        SCOPED_TRACE(c.active);
        back.m_arObjects[0].m_bActive = c.active;
        back.m_arObjects[1].m_bActive = c.active;
        EXPECT_EQ(back.IsTriangleVisible(L"s_only"), c.byModel);
        EXPECT_EQ(back.IsTriangleVisible(L"t_only"), c.byTriangle);
    }
    EXPECT_FALSE(back.IsTriangleVisible(L"none"));
}

TEST_F(SceneCommands, SetObjectVisiblePlacesSavesAndStartsItsEffect)
{
    // The form owns its objects, not the scene.
    CPlacedObject formObject(L"f");
    CPlacedObject* formModel = &formObject;
    auto* model = new CPlacedObject(L"m");
    back.Add(L"s_button", L"", formModel);
    back.m_arObjects[0].m_bFormObject = 1;
    back.Add(L"s_vase", L"t_vase", model);
    back.m_matWorld.m[3][1] = 5.0f;

    back.SetObjectVisible(L"s_button", false, L"", true);
    EXPECT_EQ(back.m_arObjects[0].m_bVisible, 0);
    EXPECT_EQ(formModel->transformLoads + formModel->worldSets, 0);
    bool saved = true;
    EXPECT_TRUE(back.GetSaveVisible(0, saved) && !saved);

    back.SetObjectVisible(L"t_vase", false, L"", false);
    EXPECT_EQ(model->transformLoads, 0);
    EXPECT_EQ(model->worldSets, 1);
    back.SetObjectVisible(L"s_vase", true, L"", true);
    EXPECT_EQ(model->transformLoads, 1);
    EXPECT_EQ(model->world.m[3][1], 5.0f);
    EXPECT_EQ(back.m_arObjects[1].m_bVisible, 1);
    EXPECT_TRUE(back.journal.empty());

    struct SCase
    {
        const wchar_t* effect;
        const wchar_t* line;
    };
    for (const SCase& c :
         {SCase{L"CaMeRa", L"AddCameraObject object '' s_vase"}, SCase{L"camera", L"AddCameraObject object '' s_vase"},
          SCase{L"fade_in", L"StartFade 1 fade_in"}})
    {
        back.journal.clear();
        back.SetObjectVisible(L"s_vase", true, c.effect, false);
        EXPECT_EQ(back.journal, std::vector<std::wstring>{c.line});
    }
    back.journal.clear();
    back.SetObjectVisible(L"s_none", true, L"camera", false);
    EXPECT_TRUE(back.journal.empty());
}

TEST_F(SceneCommands, SetObjectVisibleMaskShowsEachRecordByItsModelName)
{
    back.Add(L"s_g1");
    back.Add(L"", L"s_g2");
    back.Add(L"s_g3");
    back.m_arObjects[0].m_bVisible = 0;
    back.m_arObjects[2].m_bVisible = 0;
    back.SetObjectVisibleMask(L"s_g", true, L"fade", false, 1, 3);
    EXPECT_EQ(back.m_arObjects[0].m_bVisible, 1);
    EXPECT_EQ(back.m_arObjects[2].m_bVisible, 1);
    // The pick-mesh-only record is found by the mask, but shown by its (empty) model name: nothing.
    EXPECT_EQ(back.journal, (std::vector<std::wstring>{L"StartFade 0 fade", L"StartFade 2 fade"}));
}

TEST_F(SceneCommands, TaskVisibilityGoesThroughTheTaskLookups)
{
    auto* model = new CPlacedObject(L"m");
    auto* mesh = new CPlacedObject(L"t");
    auto* keptMesh = new CPlacedObject(L"k");
    back.Add(L"s_key", L"t_key", model, mesh);
    back.Add(L"s_piece", L"t_piece", nullptr, keptMesh);
    back.m_arObjects[1].m_iKeepMatrix = 1;

    back.simpleTask = {L"key", 0, -1};
    back.SetSimpleTaskVisible(L"find", L"key", false, L"camera", true);
    EXPECT_EQ(back.m_arObjects[0].m_bVisible, 0);
    EXPECT_EQ(model->transformLoads, 1);
    EXPECT_EQ(mesh->transformLoads, 1);
    EXPECT_EQ(mesh->worldSets, 1);
    EXPECT_EQ(back.journal,
              (std::vector<std::wstring>{L"FindInfoObject find key", L"AddCameraObject simple 'find' key"}));

    back.journal.clear();
    back.complexTask.pieces = {{1, 0, -1}, {2, 1, -1}};
    back.SetComplexTaskVisible(L"push", L"box", true, L"fade", false);
    EXPECT_EQ(back.m_arObjects[0].m_bVisible, 1);
    EXPECT_EQ(back.m_arObjects[1].m_bVisible, 1);
    EXPECT_EQ(keptMesh->worldSets, 0);
    bool saved = false;
    EXPECT_TRUE(back.GetSaveVisible(L"s_piece", saved) && saved);
    EXPECT_EQ(back.journal,
              (std::vector<std::wstring>{L"FindInfoKusok push box", L"StartFade 0 fade", L"StartFade 1 fade"}));

    back.journal.clear();
    back.SetComplexTaskVisible(L"push", L"box", false, L"CAMERA", false);
    EXPECT_EQ(back.journal.back(), L"AddCameraObject complex 'push' box");
}

class CStaticModel : public qorgame::CStaticObject3D
{
};

TEST_F(SceneCommands, SetObjectMotionTakesTheBaseAndDrawsStaticModelsIn3D)
{
    auto* plain = new CStaticModel();
    auto* frames = new CSimpleFrameAnim();
    auto* other = new CPlacedObject(L"o");
    plain->SetPosition3D(qorgame::Vec3f(1, 2, 3));
    plain->SetRender2D(true);
    frames->SetRender2D(true);
    other->SetRender2D(true);
    back.Add(L"s_plain", L"", plain);
    back.Add(L"s_frames", L"", frames);
    back.Add(L"s_other", L"t_other", other);
    back.m_arObjects[0].m_fSwingPhase1 = 3.0f;
    back.m_arObjects[0].m_fSwingPhase2 = 4.0f;

    back.SetObjectMotion(L"s_plain", 2.0f, 0.5f, 10.0f, 20.0f);
    back.SetObjectMotion(L"s_frames", 1.0f, 1.0f, 0.0f, 0.0f);
    back.SetObjectMotion(L"s_other", 1.0f, 1.0f, 0.0f, 0.0f);
    back.SetObjectMotion(L"t_other", 9.0f, 9.0f, 0.0f, 0.0f);
    const SBackObject& record = back.m_arObjects[0];
    EXPECT_EQ(record.m_fSwingAmplitude, 2.0f);
    EXPECT_EQ(record.m_fSwingFreq, 0.5f);
    EXPECT_EQ(record.m_fSwingOffsetX, 10.0f);
    EXPECT_EQ(record.m_fSwingOffsetZ, 20.0f);
    EXPECT_EQ(record.m_vSwingBase.x, 1.0f);
    EXPECT_EQ(record.m_vSwingBase.z, 3.0f);
    EXPECT_EQ(record.m_fSwingPhase1, 0.0f);
    EXPECT_EQ(record.m_fSwingPhase2, 0.0f);
    EXPECT_FALSE(plain->GetRender2D());
    EXPECT_FALSE(frames->GetRender2D());
    EXPECT_TRUE(other->GetRender2D());
    EXPECT_EQ(back.m_arObjects[2].m_fSwingFreq, 1.0f);
}

TEST_F(SceneCommands, ApplyWorldMatrixToObjectPlacesModelAndPickMesh)
{
    auto* model = new CPlacedObject(L"m");
    auto* mesh = new CPlacedObject(L"t");
    auto* keptModel = new CPlacedObject(L"k");
    back.Add(L"s_a", L"t_a", model, mesh);
    back.Add(L"s_kept", L"", keptModel);
    back.m_arObjects[1].m_iKeepMatrix = 1;
    back.ApplyWorldMatrixToObject(L"t_a");
    back.ApplyWorldMatrixToObject(L"s_kept");
    EXPECT_EQ(model->transformLoads + model->worldSets, 2);
    EXPECT_EQ(mesh->transformLoads + mesh->worldSets, 2);
    EXPECT_EQ(keptModel->transformLoads + keptModel->worldSets, 0);
}

class SceneMoves : public SceneCommands
{
protected:
    SceneMoves()
    {
        from = new CPlacedObject(L"f");
        to = new CPlacedObject(L"t");
        from->savePos = qorgame::Vec3f(1, 2, 3);
        to->savePos = qorgame::Vec3f(4, 5, 6);
        back.Add(L"s_from", L"t_from", from);
        back.Add(L"s_to", L"t_to", nullptr, to);
    }
    CPlacedObject* from;
    CPlacedObject* to;
};

TEST_F(SceneMoves, CustomMovingClampsItsArguments)
{
    struct SCase
    {
        float duration, fadePoint, endScale;
        int32_t mode;
        float wantDuration, wantT, wantFade, wantScale;
        int32_t wantMode;
    };
    for (const SCase& c : {SCase{0.0f, 0.5f, 0.5f, 1, 1.0f, 1.0f, 0.5f, 0.5f, 1},
                           SCase{-2.0f, 2.0f, 0.0f, 2, 1.0f, 1.0f, 1.0f, 0.25f, 2},
                           SCase{3.0f, -1.0f, 2.0f, 4, 3.0f, 0.0f, 0.0f, 1.0f, 0},
                           SCase{3.0f, 1.0f, 1.0f, 0, 3.0f, 0.0f, 1.0f, 1.0f, 0}})
    {
        SCOPED_TRACE(testing::Message() << c.duration << " " << c.fadePoint << " " << c.endScale << " " << c.mode);
        back.m_arMoves.clear();
        back.CustomMoving(L"s_coin", L"s_from", L"t_to", c.duration, c.fadePoint, c.endScale, c.mode);
        ASSERT_EQ(back.m_arMoves.size(), 1u);
        const SBackMove& move = back.m_arMoves[0];
        EXPECT_EQ(move.name, L"s_coin");
        EXPECT_EQ(move.duration, c.wantDuration);
        EXPECT_EQ(move.t, c.wantT);
        EXPECT_EQ(move.fadePoint, c.wantFade);
        EXPECT_EQ(move.endScale, c.wantScale);
        EXPECT_EQ(move.mode, c.wantMode);
        EXPECT_EQ(move.from.x, 1.0f);
        EXPECT_EQ(move.from.y, 0.0f);
        EXPECT_EQ(move.to.z, 6.0f);
        EXPECT_EQ(move.to.y, 0.0f);
    }
}

TEST_F(SceneMoves, CustomMovingSearchesModelNamesFirstAndLaterPickMeshesReplaceTheStart)
{
    back.CustomMoving(L"s_coin", L"s_from", L"s_nobody", 1.0f, 0.5f, 0.5f, 1);
    EXPECT_TRUE(back.m_arMoves.empty());
    back.CustomMoving(L"s_coin", L"s_nobody", L"s_to", 1.0f, 0.5f, 0.5f, 1);
    EXPECT_TRUE(back.m_arMoves.empty());

    // Letter case does not matter, a start may come from a pick-mesh name, and the walk stops once both are found.
    auto* later = new CPlacedObject(L"l");
    later->savePos = qorgame::Vec3f(7, 8, 9);
    back.Add(L"s_other", L"S_TO", later);
    back.CustomMoving(L"s_coin", L"T_FROM", L"S_to", 1.0f, 0.5f, 0.5f, 0);
    ASSERT_EQ(back.m_arMoves.size(), 1u);
    EXPECT_EQ(back.m_arMoves[0].from.x, 1.0f);
    EXPECT_EQ(back.m_arMoves[0].to.x, 4.0f);

    back.m_arMoves.clear();
    back.CustomMoving(L"s_coin", L"s_from", L"s_other", 1.0f, 0.5f, 0.5f, 0);
    ASSERT_EQ(back.m_arMoves.size(), 1u);
    EXPECT_EQ(back.m_arMoves[0].to.x, 7.0f);
    EXPECT_EQ(back.m_arMoves[0].from.x, 1.0f);

    // While the end is still missing, a later pick mesh of the start's name replaces the start.
    auto* replacing = new CPlacedObject(L"r");
    replacing->savePos = qorgame::Vec3f(11, 0, 0);
    auto* end = new CPlacedObject(L"e");
    end->savePos = qorgame::Vec3f(20, 0, 0);
    back.Add(L"s_x", L"s_from", replacing);
    back.Add(L"s_end", L"", end);
    back.m_arMoves.clear();
    back.CustomMoving(L"s_coin", L"s_from", L"s_end", 1.0f, 0.5f, 0.5f, 0);
    ASSERT_EQ(back.m_arMoves.size(), 1u);
    EXPECT_EQ(back.m_arMoves[0].from.x, 11.0f);
    EXPECT_EQ(back.m_arMoves[0].to.x, 20.0f);
}

TEST_F(SceneMoves, CustomMovingInModeThreeFliesIntoTheItemSlot)
{
    // Without the panel's item slot the end is missing.
    back.CustomMoving(L"s_coin", L"s_from", L"s_to", 1.0f, 0.5f, 0.5f, 3);
    EXPECT_TRUE(back.m_arMoves.empty());

    CRecordingSceneLogic logic;
    CPlacedObject slot(L"slot");
    logic.panel.itemSlot = &slot;
    const float savedX = FovX;
    const float savedY = FovY;
    struct SCase
    {
        float fovX, fovY, x, z;
    };
    for (const SCase& c : {SCase{1366, 768, -595, -290}, SCase{1536, 1024, -680, -418}, SCase{2000, 1200, -680, -418}})
    {
        SCOPED_TRACE(c.fovX);
        FovX = c.fovX;
        FovY = c.fovY;
        back.m_arMoves.clear();
        back.CustomMoving(L"s_coin", L"s_from", L"ignored", 1.0f, 0.5f, 0.5f, 3);
        ASSERT_EQ(back.m_arMoves.size(), 1u);
        EXPECT_EQ(back.m_arMoves[0].from.x, 1.0f);
        EXPECT_EQ(back.m_arMoves[0].to.x, c.x);
        EXPECT_EQ(back.m_arMoves[0].to.y, 0.0f);
        EXPECT_EQ(back.m_arMoves[0].to.z, c.z);
        EXPECT_EQ(slot.GetPosition3D().x, c.x);
        EXPECT_EQ(slot.GetPosition3D().y, 100.0f);
        EXPECT_EQ(slot.GetPosition3D().z, c.z);
    }
    FovX = savedX;
    FovY = savedY;
    logic.panel.itemSlot = nullptr;
    back.m_arMoves.clear();
    back.CustomMoving(L"s_coin", L"s_from", L"s_to", 1.0f, 0.5f, 0.5f, 3);
    EXPECT_TRUE(back.m_arMoves.empty());
}

class CParentBack : public CObjectsBack
{
public:
    CParentBack() : CObjectsBack(L"e7back_1.xml") {}
    void SetObjectUpdateIn(const wchar_t* sub, const std::wstring& name, bool v) override
    {
        Note(L"SetObjectUpdateIn", sub, name);
    }
    void SetTriangleUpdateIn(const wchar_t* sub, const std::wstring& name, bool v) override
    {
        Note(L"SetTriangleUpdateIn", sub, name);
    }
    void SetObjectRender2DIn(const wchar_t* sub, const std::wstring& name, bool v) override
    {
        Note(L"SetObjectRender2DIn", sub, name);
    }
    void SetObjectTopRenderIn(const wchar_t* sub, const std::wstring& name, int32_t m) override
    {
        Note(L"SetObjectTopRenderIn", sub, name);
    }
    void SetObjectVisibleIn(const wchar_t* sub, const std::wstring& name, bool, const std::wstring&, bool) override
    {
        Note(L"SetObjectVisibleIn", sub, name);
    }
    void SetTriangleVisibleIn(const wchar_t* sub, const std::wstring& name, bool) override
    {
        Note(L"SetTriangleVisibleIn", sub, name);
    }
    void SetObjectVisibleMaskIn(const wchar_t* sub, const std::wstring& name, bool, const std::wstring&, bool, int32_t,
                                int32_t) override
    {
        Note(L"SetObjectVisibleMaskIn", sub, name);
    }
    void SetTriangleVisibleMaskIn(const wchar_t* sub, const std::wstring& name, bool, int32_t, int32_t) override
    {
        Note(L"SetTriangleVisibleMaskIn", sub, name);
    }
    bool IsObjectUpdateIn(const wchar_t* sub, const std::wstring& name) override
    {
        return Note(L"IsObjectUpdateIn", sub, name);
    }
    bool IsTriangleUpdateIn(const wchar_t* sub, const std::wstring& name) override
    {
        return Note(L"IsTriangleUpdateIn", sub, name);
    }
    bool IsObjectVisibleIn(const wchar_t* sub, const std::wstring& name) override
    {
        return Note(L"IsObjectVisibleIn", sub, name);
    }
    bool IsTriangleVisibleIn(const wchar_t* sub, const std::wstring& name) override
    {
        return Note(L"IsTriangleVisibleIn", sub, name);
    }

private:
    bool Note(const wchar_t* what, const wchar_t* sub, const std::wstring& name)
    {
        journal.push_back(std::wstring(what) + L" " + sub + L" " + name);
        return true;
    }
};

TEST_F(SceneCommands, InFormsReachTheParentAndDoNothingWithoutOne)
{
    CParentBack parent;
    auto runAll = [](CBaseBack& b)
    {
        b.SetObjectUpdateIn(L"z", L"a", true);
        b.SetTriangleUpdateIn(L"z", L"a", true);
        b.SetObjectRender2DIn(L"z", L"a", true);
        b.SetObjectTopRenderIn(L"z", L"a", 1);
        b.SetObjectVisibleIn(L"z", L"a", true, L"", false);
        b.SetTriangleVisibleIn(L"z", L"a", true);
        b.SetObjectVisibleMaskIn(L"z", L"a", true, L"", false, 1, 2);
        b.SetTriangleVisibleMaskIn(L"z", L"a", true, 1, 2);
        return std::vector<bool>{b.IsObjectUpdateIn(L"z", L"a"), b.IsTriangleUpdateIn(L"z", L"a"),
                                 b.IsObjectVisibleIn(L"z", L"a"), b.IsTriangleVisibleIn(L"z", L"a")};
    };
    back.Add(L"a", L"a");
    EXPECT_EQ(runAll(back), std::vector<bool>(4, false));
    EXPECT_TRUE(Slot().BackSaves.empty());

    back.m_pParent = &parent;
    EXPECT_EQ(runAll(back), std::vector<bool>(4, true));
    EXPECT_EQ(parent.journal, (std::vector<std::wstring>{L"SetObjectUpdateIn z a", L"SetTriangleUpdateIn z a",
                                                         L"SetObjectRender2DIn z a", L"SetObjectTopRenderIn z a",
                                                         L"SetObjectVisibleIn z a", L"SetTriangleVisibleIn z a",
                                                         L"SetObjectVisibleMaskIn z a", L"SetTriangleVisibleMaskIn z a",
                                                         L"IsObjectUpdateIn z a", L"IsTriangleUpdateIn z a",
                                                         L"IsObjectVisibleIn z a", L"IsTriangleVisibleIn z a"}));
    EXPECT_TRUE(Slot().BackSaves.empty());
}

TEST_F(SceneCommands, DecOwnBeginCountLowersTheRegionCounterOfASubSceneElseTheScenesOwn)
{
    CObjectsBack parent(L"e7back_1.xml");
    qorgame::SLogicInfo& logic = Slot().LogicInfo;
    logic.backCounters[L"e7back_1.xml"].Beg = 1;
    logic.backCounters[L"e7back_1.xml"].regions[L"e6back_1.xml"].Beg = 1;
    logic.backCounters[L"e6back_1.xml"].Beg = 1;

    back.m_pParent = &parent;
    back.DecOwnBeginCount();
    EXPECT_EQ(logic.backCounters[L"e7back_1.xml"].regions[L"e6back_1.xml"].Beg, 0);
    EXPECT_EQ(logic.backCounters[L"e7back_1.xml"].Beg, 1);
    EXPECT_EQ(logic.backCounters[L"e6back_1.xml"].Beg, 1);

    back.m_pParent = nullptr;
    back.DecOwnBeginCount();
    EXPECT_EQ(logic.backCounters[L"e6back_1.xml"].Beg, 0);
    EXPECT_EQ(logic.backCounters[L"e7back_1.xml"].regions[L"e6back_1.xml"].Beg, 0);
}

TEST_F(SceneCommands, FlagsThatAreNotSaved)
{
    auto* model = new CPlacedObject(L"m");
    back.Add(L"s_a", L"t_a", model);
    back.m_arObjects[0].m_bRender2D = 1;
    back.Add(L"s_b", L"t_b", new CPlacedObject(L"b"));
    back.SetObjectVisibleFlag(L"s_a", false);
    back.SetObjectUpdateFlag(L"s_a", false);
    back.SetTriangleActiveFlag(L"t_a", true);
    back.SetCustomRender(L"s_a", true);
    back.SetObjectRenderFlag(L"s_a", true);
    back.SetObjectVisibleFlag(L"t_a", true);
    const SBackObject& record = back.m_arObjects[0];
    EXPECT_EQ(record.m_bVisible, 0);
    EXPECT_EQ(record.m_bUpdate, 0);
    EXPECT_EQ(record.m_bActive, 1);
    EXPECT_EQ(record.m_bCustomRender, 1);
    EXPECT_EQ(record.m_bDepthTest, 1);
    EXPECT_TRUE(Slot().BackSaves.empty());

    back.SetRender2DAll(true);
    back.SetModelRender2D(L"s_a", false);
    back.SetModelRender2DAt(0, true);
    back.SetModelRender2DAt(5, true);
    EXPECT_EQ(model->render2D, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(static_cast<CPlacedObject*>(back.m_arObjects[1].m_pModel)->render2D.empty());
    EXPECT_EQ(record.m_bRender2D, 1);
}

} // namespace
