#pragma once
// A scene whose operations of other groups (camera moves, fades, task lookups) write journal lines, a geometry
// object that records how the scene places and draws it, and a fresh current profile, for the tests of the saved
// object state and the object commands.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/BaseGeometryObject.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseBack.h"

namespace scenetest
{

class CPlacedObject : public qorgame::CBaseGeometryObject
{
public:
    explicit CPlacedObject(const wchar_t* name) { SetName(name); }
    bool Render() override { return true; }
    int32_t Update(float, qorgame::CMouseCursor*) override { return 0; }
    void LoadTransformForMesh() override { ++transformLoads; }
    void SetWorldMatrix3D(const qorgame::Mat4f& m) override
    {
        ++worldSets;
        world = m;
    }
    void SetRender2D(bool value) override
    {
        render2D.push_back(value);
        CBaseGeometryObject::SetRender2D(value);
    }
    qorgame::Vec3f GetSavePos() override { return savePos; }

    int transformLoads = 0;
    int worldSets = 0;
    qorgame::Mat4f world;
    std::vector<bool> render2D;
    qorgame::Vec3f savePos;
};

class CObjectsBack : public CBaseBack
{
public:
    explicit CObjectsBack(const wchar_t* name) { SetName(name); }

    void AddCameraObject(const std::wstring& kind, const std::wstring& group, const std::wstring& name) override
    {
        journal.push_back(L"AddCameraObject " + kind + L" '" + group + L"' " + name);
    }
    void StartFade(int32_t index, const std::wstring& command) override
    {
        journal.push_back(L"StartFade " + std::to_wstring(index) + L" " + command);
    }
    bool FindInfoObject(const std::wstring& group, const std::wstring& name, InfoMap::value_type*& groupEntry,
                        SInfoObject*& object) override
    {
        journal.push_back(L"FindInfoObject " + group + L" " + name);
        object = simpleTask.ind >= 0 ? &simpleTask : nullptr;
        return object != nullptr;
    }
    bool FindInfoKusok(const std::wstring& group, const std::wstring& name, InfoKusokMap::value_type*& groupEntry,
                       SInfoKusokObject*& object) override
    {
        journal.push_back(L"FindInfoKusok " + group + L" " + name);
        object = complexTask.pieces.empty() ? nullptr : &complexTask;
        return object != nullptr;
    }

    // Appends a record and enters its names into the maps, as loading does; the scene owns the objects.
    int32_t Add(const std::wstring& model, const std::wstring& triangle = L"",
                qorgame::CBaseObject* modelObject = nullptr, qorgame::CBaseObject* triangleObject = nullptr)
    {
        SBackObject record;
        record.m_sNameModel = model;
        record.m_sTriangleModel = triangle;
        record.m_pModel = modelObject;
        record.m_pTriangle = triangleObject;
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

    std::vector<std::wstring> journal;
    SInfoObject simpleTask{L"", -1, -1};
    SInfoKusokObject complexTask;
};

// Every test starts and ends with an empty current profile.
class FreshProfile : public ::testing::Test
{
protected:
    void SetUp() override { qorgame::GetCurrentPlayer().Clear(); }
    void TearDown() override { qorgame::GetCurrentPlayer().Clear(); }
    static qorgame::SEpisodeSaveInfo& Slot() { return qorgame::GetCurrentPlayer().GetCurrentEpisode(); }
};

} // namespace scenetest
