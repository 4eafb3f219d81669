// The scene's saved object state: which save record of the current profile a scene writes (its own, or its
// parent's region record for a sub-scene), the value operations by record index and by object name, and the live
// flag setters that save as they change. Nothing is cached; the scope is decided on every call, because the current
// slot changes under the scene when the player loads a game.

#include "objects/BaseGeometryObject.h"
#include "saves/SaveAccessors.h"
#include "scene/BaseBack.h"

namespace
{
using qorgame::SBackSaveInfo;

// The record at index, or null for an index outside the table: callers pass indices unchecked.
const SBackObject* RecordAt(const CBaseBack& back, int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= back.m_arObjects.size())
    {
        return nullptr;
    }
    return &back.m_arObjects[static_cast<size_t>(index)];
}

// The record index of a name: model names first, then pick-mesh names; -1 for none.
int32_t IndexOfName(const CBaseBack& back, const std::wstring& name)
{
    auto model = back.m_mapModels.find(name);
    if (model != back.m_mapModels.end())
    {
        return model->second;
    }
    auto triangle = back.m_mapTriangles.find(name);
    return triangle != back.m_mapTriangles.end() ? triangle->second : -1;
}

// The scene's own record in the current slot, null when it never saved anything; creates nothing.
SBackSaveInfo* OwnRecord(CBaseBack& back)
{
    auto& saves = qorgame::GetCurrentPlayer().GetCurrentEpisode().BackSaves;
    auto found = saves.find(back.GetName());
    return found != saves.end() ? &found->second : nullptr;
}

// Runs one of the two forms for the record at index: region(parent, own, model, triangle) for a sub-scene,
// own(scene, model, triangle) otherwise. Answers false for an index outside the table.
template <class Region, class Own> bool InScope(CBaseBack& back, int32_t index, Region&& region, Own&& own)
{
    const SBackObject* record = RecordAt(back, index);
    if (record == nullptr)
    {
        return false;
    }
    const wchar_t* model = record->m_sNameModel.c_str();
    const wchar_t* triangle = record->m_sTriangleModel.c_str();
    if (back.m_pParent != nullptr)
    {
        return region(back.m_pParent->GetName(), back.GetName(), model, triangle);
    }
    return own(back.GetName(), model, triangle);
}

// The same for reads and clears of the own record, which must not create it: nothing without the record.
template <class Region, class Own> bool ReadInScope(CBaseBack& back, int32_t index, Region&& region, Own&& own)
{
    return InScope(back, index, region,
                   [&](const wchar_t*, const wchar_t* model, const wchar_t* triangle)
                   {
                       SBackSaveInfo* info = OwnRecord(back);
                       return info != nullptr && own(*info, model, triangle);
                   });
}

template <class T, class RegionSet, class OwnSet>
void SetValue(CBaseBack& back, int32_t index, RegionSet regionSet, OwnSet ownSet, const T& value)
{
    InScope(
        back, index,
        [&](const wchar_t* parent, const wchar_t* own, const wchar_t* model, const wchar_t* triangle)
        { return regionSet(parent, own, model, triangle, value); },
        [&](const wchar_t* own, const wchar_t* model, const wchar_t* triangle)
        { return ownSet(own, model, triangle, value); });
}

template <class T, class RegionGet, class OwnGet>
bool GetValue(CBaseBack& back, int32_t index, RegionGet regionGet, OwnGet ownGet, T& out)
{
    return ReadInScope(
        back, index,
        [&](const wchar_t* parent, const wchar_t* own, const wchar_t* model, const wchar_t* triangle)
        { return regionGet(parent, own, model, triangle, out); },
        [&](SBackSaveInfo& info, const wchar_t* model, const wchar_t* triangle)
        { return (info.*ownGet)(model, triangle, out); });
}

template <class RegionClear, class OwnClear>
void ClearValue(CBaseBack& back, int32_t index, RegionClear regionClear, OwnClear ownClear)
{
    ReadInScope(
        back, index,
        [&](const wchar_t* parent, const wchar_t* own, const wchar_t* model, const wchar_t* triangle)
        {
            regionClear(parent, own, model, triangle);
            return true;
        },
        [&](SBackSaveInfo& info, const wchar_t* model, const wchar_t* triangle)
        {
            (info.*ownClear)(model, triangle);
            return true;
        });
}

qormath::Vec3<float> PositionOf(qorgame::CBaseObject* object)
{
    auto* geometry = dynamic_cast<qorgame::CBaseGeometryObject*>(object);
    return geometry != nullptr ? geometry->GetPosition3D() : qormath::Vec3<float>();
}
} // namespace

// --- Scope.

qorgame::SBaseSaveInfo* CBaseBack::GetSaveInfo()
{
    if (m_pParent != nullptr)
    {
        qorgame::SRegionSaveEntry* entry = qorgame::GetOrCreateRegionSaveInfo(m_pParent->GetName(), GetName());
        return entry != nullptr ? &entry->second : nullptr;
    }
    qorgame::SBackSaveEntry* entry = qorgame::GetOrCreateBackSaveInfo(GetName());
    return entry != nullptr ? &entry->second.SceneValues : nullptr;
}

bool CBaseBack::HasSaveInfo()
{
    if (m_pParent != nullptr)
    {
        return qorgame::HasRegionSaveInfo(m_pParent->GetName(), GetName());
    }
    return OwnRecord(*this) != nullptr;
}

void CBaseBack::DeleteSaveInfo()
{
    if (m_pParent != nullptr)
    {
        qorgame::DeleteRegionSaveInfo(m_pParent->GetName(), GetName());
        return;
    }
    qorgame::DeleteBackSaveInfo(GetName());
}

void CBaseBack::DeleteOwnSaveInfo(int32_t unused)
{
    qorgame::DeleteBackSaveInfo(GetName());
}

// --- Whole values.

bool CBaseBack::HasSaveValue(int32_t index)
{
    return ReadInScope(
        *this, index,
        [](const wchar_t* parent, const wchar_t* own, const wchar_t* model, const wchar_t* triangle)
        { return qorgame::HasRegionSaveValue(parent, own, model, triangle); },
        [](SBackSaveInfo& info, const wchar_t* model, const wchar_t* triangle)
        { return info.HasValue(model, triangle); });
}

bool CBaseBack::HasSaveValue(const std::wstring& name)
{
    return HasSaveValue(IndexOfName(*this, name));
}

void CBaseBack::SetSaveValue(const qorgame::SSaveValue& value)
{
    if (m_pParent != nullptr)
    {
        qorgame::SetRegionSaveValue(m_pParent->GetName(), GetName(), value);
        return;
    }
    qorgame::SetBackSaveValue(GetName(), value);
}

bool CBaseBack::GetSaveValue(qorgame::SSaveValue& value)
{
    if (m_pParent != nullptr)
    {
        return qorgame::GetRegionSaveValue(m_pParent->GetName(), GetName(), value);
    }
    SBackSaveInfo* info = OwnRecord(*this);
    return info != nullptr && info->GetValue(value);
}

void CBaseBack::DeleteSaveValue(int32_t index)
{
    // A delete never creates the record the saves layer would make first: without it there is nothing to delete.
    ReadInScope(
        *this, index,
        [](const wchar_t* parent, const wchar_t* own, const wchar_t* model, const wchar_t* triangle) {
            return qorgame::HasRegionSaveInfo(parent, own) &&
                   qorgame::DeleteRegionSaveValue(parent, own, model, triangle);
        },
        [&](SBackSaveInfo&, const wchar_t* model, const wchar_t* triangle)
        { return qorgame::DeleteBackSaveValue(GetName(), model, triangle); });
}

void CBaseBack::DeleteSaveValue(const std::wstring& name)
{
    DeleteSaveValue(IndexOfName(*this, name));
}

// --- Setters.

void CBaseBack::SetSaveVisible(int32_t index, bool value)
{
    SetValue(*this, index, qorgame::SetRegionSaveVisible, qorgame::SetBackSaveVisible, value);
}

void CBaseBack::SetSaveVisible(const std::wstring& name, bool value)
{
    SetSaveVisible(IndexOfName(*this, name), value);
}

void CBaseBack::AddSaveListItem(int32_t index, int32_t item)
{
    // Item lists stay in the scene's own record, also for a sub-scene.
    const SBackObject* record = RecordAt(*this, index);
    if (record != nullptr)
    {
        qorgame::AddBackSaveListItem(GetName(), record->m_sNameModel.c_str(), record->m_sTriangleModel.c_str(), item);
    }
}

void CBaseBack::AddSaveListItem(const std::wstring& name, int32_t item)
{
    AddSaveListItem(IndexOfName(*this, name), item);
}

void CBaseBack::SetSaveState(int32_t index, int32_t state)
{
    SetValue(*this, index, qorgame::SetRegionSaveState, qorgame::SetBackSaveState, state);
}

void CBaseBack::SetSaveState(const std::wstring& name, int32_t state)
{
    SetSaveState(IndexOfName(*this, name), state);
}

void CBaseBack::StoreSavePosition(int32_t index)
{
    const SBackObject* record = RecordAt(*this, index);
    if (record == nullptr)
    {
        return;
    }
    Vec3f position;
    if (record->m_pModel != nullptr)
    {
        position = PositionOf(record->m_pModel);
    }
    else if (record->m_pTriangle != nullptr)
    {
        position = PositionOf(record->m_pTriangle);
    }
    SetSavePosition(index, position);
}

void CBaseBack::StoreSavePosition(const std::wstring& name)
{
    StoreSavePosition(IndexOfName(*this, name));
}

void CBaseBack::SetSavePosition(int32_t index, const Vec3f& position)
{
    SetValue(*this, index, qorgame::SetRegionSavePosition, qorgame::SetBackSavePosition, position);
}

void CBaseBack::SetSavePosition(const std::wstring& name, const Vec3f& position)
{
    SetSavePosition(IndexOfName(*this, name), position);
}

void CBaseBack::SetSaveActive(int32_t index, bool value)
{
    SetValue(*this, index, qorgame::SetRegionSaveActive, qorgame::SetBackSaveActive, value);
}

void CBaseBack::SetSaveActive(const std::wstring& name, bool value)
{
    SetSaveActive(IndexOfName(*this, name), value);
}

void CBaseBack::SetSaveUpdate(int32_t index, bool value)
{
    SetValue(*this, index, qorgame::SetRegionSaveUpdate, qorgame::SetBackSaveUpdate, value);
}

void CBaseBack::SetSaveUpdate(const std::wstring& name, bool value)
{
    SetSaveUpdate(IndexOfName(*this, name), value);
}

void CBaseBack::SetSaveRender2D(int32_t index, bool value)
{
    SetValue(*this, index, qorgame::SetRegionSaveRender2D, qorgame::SetBackSaveRender2D, value);
}

void CBaseBack::SetSaveRender2D(const std::wstring& name, bool value)
{
    SetSaveRender2D(IndexOfName(*this, name), value);
}

void CBaseBack::SetSaveTopRender(int32_t index, int32_t mode)
{
    SetValue(*this, index, qorgame::SetRegionSaveTopRender, qorgame::SetBackSaveTopRender, mode);
}

void CBaseBack::SetSaveTopRender(const std::wstring& name, int32_t mode)
{
    SetSaveTopRender(IndexOfName(*this, name), mode);
}

void CBaseBack::SetSaveActivateFlag(int32_t index, bool value)
{
    SetValue(*this, index, qorgame::SetRegionSaveActivateFlag, qorgame::SetBackSaveActivateFlag, value);
}

void CBaseBack::SetSaveActivateFlag(const std::wstring& name, bool value)
{
    SetSaveActivateFlag(IndexOfName(*this, name), value);
}

void CBaseBack::SetSaveInt(int32_t index, int32_t value)
{
    SetValue(*this, index, qorgame::SetRegionSaveInt, qorgame::SetBackSaveInt, value);
}

void CBaseBack::SetSaveInt(const std::wstring& name, int32_t value)
{
    SetSaveInt(IndexOfName(*this, name), value);
}

void CBaseBack::SetSaveFloat(int32_t index, float value)
{
    SetValue(*this, index, qorgame::SetRegionSaveFloat, qorgame::SetBackSaveFloat, value);
}

void CBaseBack::SetSaveFloat(const std::wstring& name, float value)
{
    SetSaveFloat(IndexOfName(*this, name), value);
}

// --- Getters.

bool CBaseBack::GetSaveVisible(int32_t index, bool& value)
{
    return GetValue(*this, index, qorgame::GetRegionSaveVisible, &SBackSaveInfo::GetVisible, value);
}

bool CBaseBack::GetSaveVisible(const std::wstring& name, bool& value)
{
    return GetSaveVisible(IndexOfName(*this, name), value);
}

bool CBaseBack::GetSaveList(int32_t index, std::vector<int32_t>& list)
{
    const SBackObject* record = RecordAt(*this, index);
    SBackSaveInfo* info = record != nullptr ? OwnRecord(*this) : nullptr;
    return info != nullptr && info->GetList(record->m_sNameModel.c_str(), record->m_sTriangleModel.c_str(), list);
}

bool CBaseBack::GetSaveList(const std::wstring& name, std::vector<int32_t>& list)
{
    return GetSaveList(IndexOfName(*this, name), list);
}

bool CBaseBack::GetSaveState(int32_t index, int32_t& state)
{
    return GetValue(*this, index, qorgame::GetRegionSaveState, &SBackSaveInfo::GetState, state);
}

bool CBaseBack::GetSaveState(const std::wstring& name, int32_t& state)
{
    return GetSaveState(IndexOfName(*this, name), state);
}

bool CBaseBack::GetSavePosition(int32_t index, Vec3f& position)
{
    return GetValue(*this, index, qorgame::GetRegionSavePosition, &SBackSaveInfo::GetPosition, position);
}

bool CBaseBack::GetSavePosition(const std::wstring& name, Vec3f& position)
{
    return GetSavePosition(IndexOfName(*this, name), position);
}

bool CBaseBack::GetSaveActive(int32_t index, bool& value)
{
    return GetValue(*this, index, qorgame::GetRegionSaveActive, &SBackSaveInfo::GetActive, value);
}

bool CBaseBack::GetSaveActive(const std::wstring& name, bool& value)
{
    return GetSaveActive(IndexOfName(*this, name), value);
}

bool CBaseBack::GetSaveUpdate(int32_t index, bool& value)
{
    return GetValue(*this, index, qorgame::GetRegionSaveUpdate, &SBackSaveInfo::GetUpdate, value);
}

bool CBaseBack::GetSaveUpdate(const std::wstring& name, bool& value)
{
    return GetSaveUpdate(IndexOfName(*this, name), value);
}

bool CBaseBack::GetSaveRender2D(int32_t index, bool& value)
{
    return GetValue(*this, index, qorgame::GetRegionSaveRender2D, &SBackSaveInfo::GetRender2D, value);
}

bool CBaseBack::GetSaveRender2D(const std::wstring& name, bool& value)
{
    return GetSaveRender2D(IndexOfName(*this, name), value);
}

bool CBaseBack::GetSaveTopRender(int32_t index, int32_t& mode)
{
    return GetValue(*this, index, qorgame::GetRegionSaveTopRender, &SBackSaveInfo::GetTopRender, mode);
}

bool CBaseBack::GetSaveTopRender(const std::wstring& name, int32_t& mode)
{
    return GetSaveTopRender(IndexOfName(*this, name), mode);
}

bool CBaseBack::GetSaveActivateFlag(int32_t index, bool& value)
{
    return GetValue(*this, index, qorgame::GetRegionSaveActivateFlag, &SBackSaveInfo::GetActivateFlag, value);
}

bool CBaseBack::GetSaveActivateFlag(const std::wstring& name, bool& value)
{
    return GetSaveActivateFlag(IndexOfName(*this, name), value);
}

bool CBaseBack::GetSaveInt(int32_t index, int32_t& value)
{
    return GetValue(*this, index, qorgame::GetRegionSaveInt, &SBackSaveInfo::GetInt, value);
}

bool CBaseBack::GetSaveInt(const std::wstring& name, int32_t& value)
{
    return GetSaveInt(IndexOfName(*this, name), value);
}

bool CBaseBack::GetSaveFloat(int32_t index, float& value)
{
    return GetValue(*this, index, qorgame::GetRegionSaveFloat, &SBackSaveInfo::GetFloat, value);
}

bool CBaseBack::GetSaveFloat(const std::wstring& name, float& value)
{
    return GetSaveFloat(IndexOfName(*this, name), value);
}

// --- Clears.

void CBaseBack::ClearSaveVisible(int32_t index)
{
    ClearValue(*this, index, qorgame::ClearRegionSaveVisible, &SBackSaveInfo::ClearVisible);
}

void CBaseBack::ClearSaveVisible(const std::wstring& name)
{
    ClearSaveVisible(IndexOfName(*this, name));
}

void CBaseBack::ClearSaveState(int32_t index)
{
    ClearValue(*this, index, qorgame::ClearRegionSaveState, &SBackSaveInfo::ClearState);
}

void CBaseBack::ClearSaveState(const std::wstring& name)
{
    ClearSaveState(IndexOfName(*this, name));
}

void CBaseBack::ClearSavePosition(int32_t index)
{
    ClearValue(*this, index, qorgame::ClearRegionSavePosition, &SBackSaveInfo::ClearPosition);
}

void CBaseBack::ClearSavePosition(const std::wstring& name)
{
    ClearSavePosition(IndexOfName(*this, name));
}

void CBaseBack::ClearSaveActive(int32_t index)
{
    ClearValue(*this, index, qorgame::ClearRegionSaveActive, &SBackSaveInfo::ClearActive);
}

void CBaseBack::ClearSaveActive(const std::wstring& name)
{
    ClearSaveActive(IndexOfName(*this, name));
}

void CBaseBack::ClearSaveUpdate(int32_t index)
{
    ClearValue(*this, index, qorgame::ClearRegionSaveUpdate, &SBackSaveInfo::ClearUpdate);
}

void CBaseBack::ClearSaveUpdate(const std::wstring& name)
{
    ClearSaveUpdate(IndexOfName(*this, name));
}

void CBaseBack::ClearSaveRender2D(int32_t index)
{
    ClearValue(*this, index, qorgame::ClearRegionSaveRender2D, &SBackSaveInfo::ClearRender2D);
}

void CBaseBack::ClearSaveRender2D(const std::wstring& name)
{
    ClearSaveRender2D(IndexOfName(*this, name));
}

void CBaseBack::ClearSaveTopRender(int32_t index)
{
    ClearValue(*this, index, qorgame::ClearRegionSaveTopRender, &SBackSaveInfo::ClearTopRender);
}

void CBaseBack::ClearSaveTopRender(const std::wstring& name)
{
    ClearSaveTopRender(IndexOfName(*this, name));
}

void CBaseBack::ClearSaveActivateFlag(int32_t index)
{
    ClearValue(*this, index, qorgame::ClearRegionSaveActivateFlag, &SBackSaveInfo::ClearActivateFlag);
}

void CBaseBack::ClearSaveActivateFlag(const std::wstring& name)
{
    ClearSaveActivateFlag(IndexOfName(*this, name));
}

void CBaseBack::ClearSaveInt(int32_t index)
{
    ClearValue(*this, index, qorgame::ClearRegionSaveInt, &SBackSaveInfo::ClearInt);
}

void CBaseBack::ClearSaveInt(const std::wstring& name)
{
    ClearSaveInt(IndexOfName(*this, name));
}

void CBaseBack::ClearSaveFloat(int32_t index)
{
    ClearValue(*this, index, qorgame::ClearRegionSaveFloat, &SBackSaveInfo::ClearFloat);
}

void CBaseBack::ClearSaveFloat(const std::wstring& name)
{
    ClearSaveFloat(IndexOfName(*this, name));
}

// --- Live flags that save as they change.

void CBaseBack::SetObjectUpdate(const std::wstring& name, bool value)
{
    auto found = m_mapModels.find(name);
    if (found == m_mapModels.end() || RecordAt(*this, found->second) == nullptr)
    {
        return;
    }
    m_arObjects[static_cast<size_t>(found->second)].m_bUpdate = value ? 1 : 0;
    SetSaveUpdate(found->second, value);
}

void CBaseBack::SetTriangleUpdate(const std::wstring& name, bool value)
{
    auto found = m_mapTriangles.find(name);
    if (found == m_mapTriangles.end() || RecordAt(*this, found->second) == nullptr)
    {
        return;
    }
    m_arObjects[static_cast<size_t>(found->second)].m_bUpdate = value ? 1 : 0;
    SetSaveUpdate(found->second, value);
}

void CBaseBack::SetObjectRender2D(const std::wstring& name, bool value)
{
    auto found = m_mapModels.find(name);
    if (found == m_mapModels.end() || RecordAt(*this, found->second) == nullptr)
    {
        return;
    }
    SBackObject& record = m_arObjects[static_cast<size_t>(found->second)];
    record.m_bRender2D = value ? 1 : 0;
    SetSaveRender2D(found->second, value);
    if (auto* model = dynamic_cast<qorgame::CBaseGeometryObject*>(record.m_pModel))
    {
        model->SetRender2D(value);
    }
}

void CBaseBack::SetTriangleVisible(const std::wstring& name, bool value)
{
    auto found = m_mapTriangles.find(name);
    if (found == m_mapTriangles.end() || RecordAt(*this, found->second) == nullptr)
    {
        return;
    }
    const int32_t index = found->second;
    m_arObjects[static_cast<size_t>(index)].m_bActive = value ? 1 : 0;
    SetSaveActive(index, value);
    // A pick mesh that follows the scene picks where the scene is drawn now.
    const SBackObject& record = m_arObjects[static_cast<size_t>(index)];
    if (record.m_iKeepMatrix != 0 || record.m_pTriangle == nullptr)
    {
        return;
    }
    record.m_pTriangle->LoadTransformForMesh();
    if (auto* triangle = dynamic_cast<qorgame::CBaseGeometryObject*>(record.m_pTriangle))
    {
        triangle->SetWorldMatrix3D(m_matWorld);
    }
}

void CBaseBack::SetTriangleVisibleMask(const std::wstring& prefix, bool value, int32_t first, int32_t last)
{
    std::vector<int32_t> indices;
    CollectObjectsByMask(prefix, first, last, indices);
    for (int32_t index : indices)
    {
        const SBackObject* record = RecordAt(*this, index);
        if (record != nullptr)
        {
            // A copy: the name must outlive whatever the call does to the table.
            SetTriangleVisible(std::wstring(record->m_sTriangleModel), value);
        }
    }
}

bool CBaseBack::IsObjectUpdate(const std::wstring& name)
{
    const SBackObject* record = RecordAt(*this, IndexOfName(*this, name));
    return record != nullptr && record->m_bUpdate == 1;
}

bool CBaseBack::IsTriangleUpdate(const std::wstring& name)
{
    auto found = m_mapTriangles.find(name);
    int32_t index = found != m_mapTriangles.end() ? found->second : -1;
    if (index < 0)
    {
        auto model = m_mapModels.find(name);
        index = model != m_mapModels.end() ? model->second : -1;
    }
    const SBackObject* record = RecordAt(*this, index);
    return record != nullptr && record->m_bUpdate == 1;
}

bool CBaseBack::IsObjectVisible(const std::wstring& name)
{
    const SBackObject* record = RecordAt(*this, IndexOfName(*this, name));
    return record != nullptr && record->m_bVisible == 1;
}
