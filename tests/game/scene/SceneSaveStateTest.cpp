// The scene's saved object state: which record of the current slot a scene writes, names and record indices, and
// the live flag setters that save as they change.

#include <gtest/gtest.h>

#include <functional>

#include "SceneObjectsFixture.h"

namespace
{

using qorgame::SBaseSaveInfo;
using qorgame::SSaveValue;
using scenetest::CObjectsBack;
using scenetest::CPlacedObject;

constexpr const wchar_t* kParent = L"e1back_1.xml";
constexpr const wchar_t* kSub = L"e1zoom_1.xml";

class SceneSaveState : public scenetest::FreshProfile
{
protected:
    SceneSaveState() : parent(kParent), back(kSub) { back.Add(L"s_box", L"t_box"); }

    // The scene's own values, null when the slot holds no record of it.
    static const SBaseSaveInfo* OwnValues(const wchar_t* scene)
    {
        auto found = Slot().BackSaves.find(scene);
        return found != Slot().BackSaves.end() ? &found->second.SceneValues : nullptr;
    }
    static const SBaseSaveInfo* RegionValues(const wchar_t* scene, const wchar_t* region)
    {
        auto found = Slot().BackSaves.find(scene);
        if (found == Slot().BackSaves.end())
        {
            return nullptr;
        }
        auto regionFound = found->second.Regions.find(region);
        return regionFound != found->second.Regions.end() ? &regionFound->second : nullptr;
    }
    static const SSaveValue* Named(const SBaseSaveInfo* info, const std::wstring& name)
    {
        if (info == nullptr)
        {
            return nullptr;
        }
        for (const SSaveValue& value : info->Values)
        {
            if (value.Name == name)
            {
                return &value;
            }
        }
        return nullptr;
    }

    CObjectsBack parent;
    CObjectsBack back;
};

struct SValueKind
{
    const char* label;
    std::function<void(CBaseBack&)> set;
    // Reads the value back through the scene and answers whether it is the one set.
    std::function<bool(CBaseBack&)> readsBack;
    bool ownRecordAlways;
};

const std::vector<SValueKind>& ValueKinds()
{
    static const std::vector<SValueKind> kinds = {
        {"visible", [](CBaseBack& b) { b.SetSaveVisible(L"s_box", true); },
         [](CBaseBack& b)
         {
             bool v = false;
             return b.GetSaveVisible(L"s_box", v) && v;
         },
         false},
        {"state", [](CBaseBack& b) { b.SetSaveState(L"s_box", 5); },
         [](CBaseBack& b)
         {
             int32_t v = 0;
             return b.GetSaveState(L"s_box", v) && v == 5;
         },
         false},
        {"position", [](CBaseBack& b) { b.SetSavePosition(L"s_box", qorgame::Vec3f(1, 2, 3)); },
         [](CBaseBack& b)
         {
             qorgame::Vec3f v;
             return b.GetSavePosition(L"s_box", v) && v.x == 1 && v.y == 2 && v.z == 3;
         },
         false},
        {"active", [](CBaseBack& b) { b.SetSaveActive(L"s_box", true); },
         [](CBaseBack& b)
         {
             bool v = false;
             return b.GetSaveActive(L"s_box", v) && v;
         },
         false},
        {"update", [](CBaseBack& b) { b.SetSaveUpdate(L"s_box", false); },
         [](CBaseBack& b)
         {
             bool v = true;
             return b.GetSaveUpdate(L"s_box", v) && !v;
         },
         false},
        {"render2D", [](CBaseBack& b) { b.SetSaveRender2D(L"s_box", true); },
         [](CBaseBack& b)
         {
             bool v = false;
             return b.GetSaveRender2D(L"s_box", v) && v;
         },
         false},
        {"topRender", [](CBaseBack& b) { b.SetSaveTopRender(L"s_box", 2); },
         [](CBaseBack& b)
         {
             int32_t v = 0;
             return b.GetSaveTopRender(L"s_box", v) && v == 2;
         },
         false},
        {"activate", [](CBaseBack& b) { b.SetSaveActivateFlag(L"s_box", true); },
         [](CBaseBack& b)
         {
             bool v = false;
             return b.GetSaveActivateFlag(L"s_box", v) && v;
         },
         false},
        {"int", [](CBaseBack& b) { b.SetSaveInt(L"s_box", 42); },
         [](CBaseBack& b)
         {
             int32_t v = 0;
             return b.GetSaveInt(L"s_box", v) && v == 42;
         },
         false},
        {"float", [](CBaseBack& b) { b.SetSaveFloat(L"s_box", 1.5f); },
         [](CBaseBack& b)
         {
             float v = 0;
             return b.GetSaveFloat(L"s_box", v) && v == 1.5f;
         },
         false},
        {"whole value by index", [](CBaseBack& b) { b.StoreSavePosition(0); },
         [](CBaseBack& b) { return b.HasSaveValue(0) && b.HasSaveValue(L"t_box"); }, false},
        {"list item", [](CBaseBack& b) { b.AddSaveListItem(L"t_box", 7); },
         [](CBaseBack& b)
         {
             std::vector<int32_t> v;
             return b.GetSaveList(L"s_box", v) && v == std::vector<int32_t>{7};
         },
         true},
    };
    return kinds;
}

TEST_F(SceneSaveState, EachValueLandsInTheScopeRecordAndReadsBack)
{
    for (bool withParent : {false, true})
    {
        for (const SValueKind& kind : ValueKinds())
        {
            SCOPED_TRACE(std::string(kind.label) + (withParent ? " in a sub-scene" : " in a scene"));
            qorgame::GetCurrentPlayer().Clear();
            back.m_pParent = withParent ? &parent : nullptr;
            kind.set(back);
            EXPECT_TRUE(kind.readsBack(back));
            const bool inRegion = withParent && !kind.ownRecordAlways;
            EXPECT_EQ(Named(RegionValues(kParent, kSub), L"s_box") != nullptr, inRegion);
            EXPECT_EQ(Named(OwnValues(kSub), L"s_box") != nullptr, !inRegion);
            EXPECT_EQ(back.HasSaveInfo(), !withParent || inRegion);
        }
    }
}

TEST_F(SceneSaveState, GettersOnANeverSavedSceneCreateNothingAndTheFirstSetterDoes)
{
    for (bool withParent : {false, true})
    {
        SCOPED_TRACE(withParent ? "sub-scene" : "scene");
        qorgame::GetCurrentPlayer().Clear();
        back.m_pParent = withParent ? &parent : nullptr;
        bool flag = false;
        int32_t number = 0;
        float real = 0;
        qorgame::Vec3f position;
        std::vector<int32_t> list;
        SSaveValue whole;
        whole.Name = L"s_box";
        EXPECT_FALSE(back.HasSaveInfo());
        EXPECT_FALSE(back.HasSaveValue(L"s_box"));
        EXPECT_FALSE(back.GetSaveValue(whole));
        EXPECT_FALSE(back.GetSaveVisible(L"s_box", flag));
        EXPECT_FALSE(back.GetSaveActive(L"s_box", flag));
        EXPECT_FALSE(back.GetSaveUpdate(L"s_box", flag));
        EXPECT_FALSE(back.GetSaveRender2D(L"s_box", flag));
        EXPECT_FALSE(back.GetSaveActivateFlag(L"s_box", flag));
        EXPECT_FALSE(back.GetSaveState(L"s_box", number));
        EXPECT_FALSE(back.GetSaveTopRender(L"s_box", number));
        EXPECT_FALSE(back.GetSaveInt(L"s_box", number));
        EXPECT_FALSE(back.GetSaveFloat(L"s_box", real));
        EXPECT_FALSE(back.GetSavePosition(L"s_box", position));
        EXPECT_FALSE(back.GetSaveList(L"s_box", list));
        back.ClearSaveVisible(L"s_box");
        back.ClearSaveInt(0);
        back.DeleteSaveValue(L"s_box");
        EXPECT_TRUE(Slot().BackSaves.empty());

        back.SetSaveInt(0, 9);
        EXPECT_TRUE(back.HasSaveInfo());
        EXPECT_TRUE(back.HasSaveValue(L"t_box"));
        ASSERT_NE(back.GetSaveInfo(), nullptr);
        ASSERT_EQ(back.GetSaveInfo()->Values.size(), 1u);
        EXPECT_EQ(back.GetSaveInfo()->Values[0].IntValue, 9);
    }
}

TEST_F(SceneSaveState, ClearsAndDeletesActOnTheScopeRecord)
{
    for (bool withParent : {false, true})
    {
        SCOPED_TRACE(withParent ? "sub-scene" : "scene");
        qorgame::GetCurrentPlayer().Clear();
        back.m_pParent = withParent ? &parent : nullptr;
        back.SetSaveVisible(L"s_box", true);
        back.SetSaveInt(L"s_box", 3);
        back.ClearSaveVisible(L"t_box");
        const SBaseSaveInfo* scope = withParent ? RegionValues(kParent, kSub) : OwnValues(kSub);
        ASSERT_NE(Named(scope, L"s_box"), nullptr);
        EXPECT_EQ(Named(scope, L"s_box")->Mask, qorgame::SAVE_MASK_INT);
        back.DeleteSaveValue(0);
        EXPECT_EQ(Named(withParent ? RegionValues(kParent, kSub) : OwnValues(kSub), L"s_box"), nullptr);
    }
}

TEST_F(SceneSaveState, DeleteSaveInfoForgetsTheScopeAndDeleteOwnSaveInfoTheOwnRecord)
{
    back.m_pParent = &parent;
    back.SetSaveVisible(L"s_box", true);
    back.AddSaveListItem(L"s_box", 4);
    ASSERT_NE(RegionValues(kParent, kSub), nullptr);
    ASSERT_NE(OwnValues(kSub), nullptr);

    back.DeleteOwnSaveInfo(0);
    EXPECT_EQ(OwnValues(kSub), nullptr);
    EXPECT_NE(RegionValues(kParent, kSub), nullptr);

    back.DeleteSaveInfo();
    EXPECT_EQ(RegionValues(kParent, kSub), nullptr);
    EXPECT_FALSE(back.HasSaveInfo());

    back.m_pParent = nullptr;
    back.SetSaveVisible(L"s_box", true);
    back.DeleteSaveInfo();
    EXPECT_EQ(OwnValues(kSub), nullptr);
}

TEST_F(SceneSaveState, AnIndexOutsideTheTableDoesNothing)
{
    back.SetSaveInt(0, 1);
    const auto before = Slot().BackSaves;
    for (int32_t index : {-1, 1, 1 << 20})
    {
        SCOPED_TRACE(index);
        bool flag = false;
        int32_t number = 0;
        std::vector<int32_t> list;
        back.SetSaveVisible(index, true);
        back.SetSaveInt(index, 5);
        back.AddSaveListItem(index, 5);
        back.StoreSavePosition(index);
        back.ClearSaveInt(index);
        back.DeleteSaveValue(index);
        EXPECT_FALSE(back.HasSaveValue(index));
        EXPECT_FALSE(back.GetSaveVisible(index, flag));
        EXPECT_FALSE(back.GetSaveInt(index, number));
        EXPECT_FALSE(back.GetSaveList(index, list));
        EXPECT_TRUE(Slot().BackSaves == before);
    }
}

TEST_F(SceneSaveState, ANameResolvesToTheModelRecordAndAnUnknownNameDoesNothing)
{
    CObjectsBack scene(L"e2back_1.xml");
    scene.Add(L"s_door", L"t_a");
    scene.Add(L"s_b", L"s_door");
    scene.m_arObjects[0].m_bUpdate = 1;
    scene.m_arObjects[1].m_bUpdate = 0;
    scene.SetSaveInt(L"s_door", 3);
    ASSERT_NE(Named(OwnValues(L"e2back_1.xml"), L"s_door"), nullptr);
    EXPECT_EQ(Named(OwnValues(L"e2back_1.xml"), L"s_b"), nullptr);
    EXPECT_TRUE(scene.IsObjectUpdate(L"s_door"));
    EXPECT_FALSE(scene.IsTriangleUpdate(L"s_door"));

    Slot().BackSaves.clear();
    scene.SetSaveInt(L"s_nowhere", 3);
    scene.SetObjectUpdate(L"s_nowhere", false);
    EXPECT_TRUE(Slot().BackSaves.empty());
    EXPECT_FALSE(scene.IsObjectUpdate(L"s_nowhere"));
    EXPECT_FALSE(scene.IsObjectVisible(L"s_nowhere"));
}

TEST_F(SceneSaveState, StoreSavePositionTakesTheModelElseThePickMeshElseTheOrigin)
{
    struct SCase
    {
        bool model;
        bool triangle;
        float expectedX;
    };
    for (const SCase& c : {SCase{true, true, 1}, SCase{false, true, 4}, SCase{false, false, 0}})
    {
        SCOPED_TRACE(testing::Message() << c.model << c.triangle);
        qorgame::GetCurrentPlayer().Clear();
        CObjectsBack scene(L"e3back_1.xml");
        auto* model = new CPlacedObject(L"m");
        auto* triangle = new CPlacedObject(L"t");
        model->SetPosition3D(qorgame::Vec3f(1, 2, 3));
        triangle->SetPosition3D(qorgame::Vec3f(4, 5, 6));
        if (!c.model)
        {
            delete model;
            model = nullptr;
        }
        if (!c.triangle)
        {
            delete triangle;
            triangle = nullptr;
        }
        scene.Add(L"s_x", L"t_x", model, triangle);
        scene.StoreSavePosition(L"s_x");
        qorgame::Vec3f stored(9, 9, 9);
        ASSERT_TRUE(scene.GetSavePosition(0, stored));
        EXPECT_EQ(stored.x, c.expectedX);
        EXPECT_EQ(stored.y, c.expectedX == 0 ? 0 : c.expectedX + 1);
    }
}

TEST_F(SceneSaveState, SetTriangleVisiblePlacesThePickMeshUnlessItKeepsItsMatrix)
{
    for (int32_t keep : {0, 1})
    {
        SCOPED_TRACE(keep);
        qorgame::GetCurrentPlayer().Clear();
        CObjectsBack scene(L"e4back_1.xml");
        scene.m_matWorld.m[3][0] = 12.0f;
        auto* mesh = new CPlacedObject(L"t");
        scene.Add(L"s_lid", L"t_lid", nullptr, mesh);
        scene.m_arObjects[0].m_iKeepMatrix = keep;
        scene.SetTriangleVisible(L"t_lid", true);
        EXPECT_EQ(scene.m_arObjects[0].m_bActive, 1);
        bool saved = false;
        EXPECT_TRUE(scene.GetSaveActive(L"t_lid", saved) && saved);
        EXPECT_EQ(mesh->transformLoads, keep ? 0 : 1);
        EXPECT_EQ(mesh->worldSets, keep ? 0 : 1);
        EXPECT_EQ(mesh->world.m[3][0], keep ? 0.0f : 12.0f);
        // Found by its model name only: nothing.
        scene.SetTriangleVisible(L"s_lid", false);
        EXPECT_EQ(scene.m_arObjects[0].m_bActive, 1);
    }
}

TEST_F(SceneSaveState, LiveFlagSettersReachTheirRecordsAndSave)
{
    CObjectsBack scene(L"e5back_1.xml");
    auto* model = new CPlacedObject(L"m");
    scene.Add(L"s_pic", L"t_pic", model);
    scene.Add(L"s_other", L"s_pic");
    scene.Add(L"", L"t_m1");
    scene.Add(L"", L"t_m2");

    scene.SetObjectRender2D(L"s_pic", true);
    EXPECT_EQ(scene.m_arObjects[0].m_bRender2D, 1);
    EXPECT_EQ(model->render2D, std::vector<bool>{true});
    bool saved = false;
    EXPECT_TRUE(scene.GetSaveRender2D(0, saved) && saved);

    scene.SetObjectAndTriangleUpdate(L"s_pic", false);
    EXPECT_EQ(scene.m_arObjects[0].m_bUpdate, 0);
    EXPECT_EQ(scene.m_arObjects[1].m_bUpdate, 0);
    EXPECT_TRUE(scene.GetSaveUpdate(1, saved) && !saved);

    scene.SetTriangleUpdate(L"t_pic", true);
    EXPECT_EQ(scene.m_arObjects[0].m_bUpdate, 1);
    scene.SetObjectUpdate(L"t_pic", false);
    EXPECT_EQ(scene.m_arObjects[0].m_bUpdate, 1);

    scene.SetTriangleVisibleMask(L"t_m", true, 1, 2);
    EXPECT_EQ(scene.m_arObjects[2].m_bActive, 1);
    EXPECT_EQ(scene.m_arObjects[3].m_bActive, 1);
    EXPECT_TRUE(scene.GetSaveActive(L"t_m2", saved) && saved);
}

} // namespace
