// The commands that find a scene's objects, switch their flags (saving what the player should find again), place
// them under the scene's world matrix, swing them and move them between two objects; the "In" forms that reach a
// sub-scene; and the scene's first-entry counter.

#include <algorithm>
#include <string>

#include "app/AppGlobals.h"
#include "app/StringPathHelpers.h"
#include "effects/SimpleFrameAnim.h"
#include "objects/BaseGeometryObject.h"
#include "objects/StaticObject3D.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseBack.h"

namespace
{
using qorgame::CBaseGeometryObject;

// The record of a map entry, null when the name is missing (or the map holds an index the table lacks).
SBackObject* RecordOf(CBaseBack& back, const std::map<std::wstring, int32_t>& map, const std::wstring& name,
                      int32_t* indexOut = nullptr)
{
    auto found = map.find(name);
    if (found == map.end() || found->second < 0 || static_cast<size_t>(found->second) >= back.m_arObjects.size())
    {
        return nullptr;
    }
    if (indexOut != nullptr)
    {
        *indexOut = found->second;
    }
    return &back.m_arObjects[static_cast<size_t>(found->second)];
}

// By model name, else by pick-mesh name.
SBackObject* ModelOrTriangle(CBaseBack& back, const std::wstring& name, int32_t* indexOut = nullptr)
{
    SBackObject* record = RecordOf(back, back.m_mapModels, name, indexOut);
    return record != nullptr ? record : RecordOf(back, back.m_mapTriangles, name, indexOut);
}

// The first key of the map equal to name in any letter case, -1 when none; exact: the map's own lookup.
int32_t FindInMap(const std::map<std::wstring, int32_t>& map, const std::wstring& name, bool exact)
{
    if (exact)
    {
        auto found = map.find(name);
        return found != map.end() ? found->second : -1;
    }
    for (const auto& entry : map)
    {
        if (CompareNoCase(entry.first, name) == 0)
        {
            return entry.second;
        }
    }
    return -1;
}

CBaseGeometryObject* Geometry(qorgame::CBaseObject* object)
{
    return dynamic_cast<CBaseGeometryObject*>(object);
}

// The object reloads its own mesh transform and takes the scene's world matrix on top.
void PlaceInScene(qorgame::CBaseObject* object, const qorgame::Mat4f& world)
{
    if (object == nullptr)
    {
        return;
    }
    object->LoadTransformForMesh();
    if (CBaseGeometryObject* geometry = Geometry(object))
    {
        geometry->SetWorldMatrix3D(world);
    }
}

// The visible flag, the model's placement (form objects keep theirs) and the save.
void ShowRecord(CBaseBack& back, int32_t index, bool flag, bool reload)
{
    SBackObject& record = back.m_arObjects[static_cast<size_t>(index)];
    record.m_bVisible = flag ? 1 : 0;
    if (record.m_pModel != nullptr && record.m_bFormObject == 0)
    {
        if (reload)
        {
            record.m_pModel->LoadTransformForMesh();
        }
        if (CBaseGeometryObject* model = Geometry(record.m_pModel))
        {
            model->SetWorldMatrix3D(back.m_matWorld);
        }
    }
    back.SetSaveVisible(index, flag);
}

// The position a scripted move starts or ends at: the model's saved position, else the pick mesh's.
qorgame::Vec3f MovePoint(const SBackObject& record)
{
    CBaseGeometryObject* object = Geometry(record.m_pModel != nullptr ? record.m_pModel : record.m_pTriangle);
    return object != nullptr ? object->GetSavePos() : qorgame::Vec3f();
}
} // namespace

// --- Drawing switches.

void CBaseBack::SetCustomRender(const std::wstring& name, bool flag)
{
    if (SBackObject* record = RecordOf(*this, m_mapModels, name))
    {
        record->m_bCustomRender = flag ? 1 : 0;
    }
}

void CBaseBack::SetObjectRenderFlag(const std::wstring& name, bool flag)
{
    if (SBackObject* record = RecordOf(*this, m_mapModels, name))
    {
        record->m_bDepthTest = flag ? 1 : 0;
    }
}

void CBaseBack::SetRender2DAll(bool flag)
{
    for (SBackObject& record : m_arObjects)
    {
        CBaseGeometryObject* model = Geometry(record.m_pModel);
        if (record.m_bRender2D != 0 && model != nullptr)
        {
            model->SetRender2D(flag);
        }
    }
}

void CBaseBack::SetModelRender2DAt(int32_t index, bool flag)
{
    if (index < 0 || static_cast<size_t>(index) >= m_arObjects.size())
    {
        return;
    }
    if (CBaseGeometryObject* model = Geometry(m_arObjects[static_cast<size_t>(index)].m_pModel))
    {
        model->SetRender2D(flag);
    }
}

void CBaseBack::SetModelRender2D(const std::wstring& name, bool flag)
{
    SBackObject* record = RecordOf(*this, m_mapModels, name);
    if (CBaseGeometryObject* model = record != nullptr ? Geometry(record->m_pModel) : nullptr)
    {
        model->SetRender2D(flag);
    }
}

// --- Lookups.

int32_t CBaseBack::FindObjectIndexByModel(qorgame::CBaseObject* model)
{
    for (size_t i = 0; i < m_arObjects.size(); ++i)
    {
        if (m_arObjects[i].m_pModel == model)
        {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t CBaseBack::FindObjectIndex(const std::wstring& name, bool exact)
{
    return FindInMap(m_mapModels, name, exact);
}

int32_t CBaseBack::FindObjectIndexByTriangle(qorgame::CBaseObject* triangle)
{
    for (size_t i = 0; i < m_arObjects.size(); ++i)
    {
        if (m_arObjects[i].m_pTriangle == triangle)
        {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t CBaseBack::FindTriangleIndex(const std::wstring& name, bool exact)
{
    return FindInMap(m_mapTriangles, name, exact);
}

qorgame::CBaseObject* CBaseBack::GetObjectByName(const std::wstring& name)
{
    SBackObject* record = RecordOf(*this, m_mapModels, name);
    return record != nullptr ? record->m_pModel : nullptr;
}

qorgame::CBaseObject* CBaseBack::GetTriangleByName(const std::wstring& name)
{
    SBackObject* record = RecordOf(*this, m_mapTriangles, name);
    return record != nullptr ? record->m_pTriangle : nullptr;
}

void CBaseBack::CollectObjectsByMask(const std::wstring& prefix, int32_t first, int32_t last, std::vector<int32_t>& out)
{
    out.clear();
    const int32_t start = first < 0 ? 1 : first;
    const int32_t end = last > start ? last : 1000;
    for (int32_t n = start; n <= end; ++n)
    {
        const std::wstring name = prefix + std::to_wstring(n);
        int32_t index = -1;
        if (ModelOrTriangle(*this, name, &index) != nullptr)
        {
            out.push_back(index);
        }
    }
}

// --- Flags that are not saved.

void CBaseBack::SetObjectVisibleFlag(const std::wstring& name, bool flag)
{
    if (SBackObject* record = RecordOf(*this, m_mapModels, name))
    {
        record->m_bVisible = flag ? 1 : 0;
    }
}

void CBaseBack::SetObjectUpdateFlag(const std::wstring& name, bool flag)
{
    if (SBackObject* record = RecordOf(*this, m_mapModels, name))
    {
        record->m_bUpdate = flag ? 1 : 0;
    }
}

void CBaseBack::SetTriangleActiveFlag(const std::wstring& name, bool flag)
{
    if (SBackObject* record = RecordOf(*this, m_mapTriangles, name))
    {
        record->m_bActive = flag ? 1 : 0;
    }
}

// --- Transforms and motion.

void CBaseBack::ApplyWorldMatrixToObject(const std::wstring& name)
{
    SBackObject* record = ModelOrTriangle(*this, name);
    if (record == nullptr || record->m_iKeepMatrix != 0)
    {
        return;
    }
    if (record->m_bFormObject == 0)
    {
        PlaceInScene(record->m_pModel, m_matWorld);
    }
    PlaceInScene(record->m_pTriangle, m_matWorld);
}

void CBaseBack::SetObjectMotion(const std::wstring& name, float amplitude, float frequency, float xOffset,
                                float zOffset)
{
    SBackObject* record = RecordOf(*this, m_mapModels, name);
    if (record == nullptr)
    {
        return;
    }
    record->m_fSwingFreq = frequency;
    record->m_fSwingOffsetX = xOffset;
    record->m_fSwingOffsetZ = zOffset;
    record->m_fSwingAmplitude = amplitude;
    if (CBaseGeometryObject* model = Geometry(record->m_pModel))
    {
        record->m_vSwingBase = model->GetPosition3D();
        // A swinging model is drawn in 3D, or the swing would not show.
        if (dynamic_cast<qorgame::CStaticObject3D*>(model) != nullptr ||
            dynamic_cast<CSimpleFrameAnim*>(model) != nullptr)
        {
            model->SetRender2D(false);
        }
    }
    record->m_fSwingPhase1 = 0.0f;
    record->m_fSwingPhase2 = 0.0f;
}

void CBaseBack::CustomMoving(const std::wstring& name, const std::wstring& fromName, const std::wstring& toName,
                             float duration, float fadePoint, float endScale, int32_t mode)
{
    SBackMove move;
    move.name = name;
    if (duration <= 0.0f)
    {
        duration = 1.0f;
        move.t = 1.0f;
    }
    if (endScale <= 0.0f)
    {
        endScale = 0.25f;
    }
    else if (endScale > 1.0f)
    {
        endScale = 1.0f;
    }
    fadePoint = std::clamp(fadePoint, 0.0f, 1.0f);
    if (mode > 3)
    {
        mode = 0;
    }
    move.duration = duration;
    move.fadePoint = fadePoint;
    move.endScale = endScale;
    move.mode = mode;

    bool haveFrom = false;
    bool haveTo = false;
    if (mode == 3)
    {
        // The object flies into the panel's item slot, which sits by the interface's lower left corner.
        CScenePanelLink* panel = GetSceneGamePanel();
        CBaseGeometryObject* slot = panel != nullptr ? panel->GetItemSlotObject() : nullptr;
        if (slot != nullptr)
        {
            const float x = -595.0f - (std::min(FovX, 1536.0f) - 1366.0f) / 2.0f;
            const float z = -290.0f - (std::min(FovY, 1024.0f) - 768.0f) / 2.0f;
            slot->SetPosition3D(Vec3f(x, 100.0f, z));
            move.to = Vec3f(x, 100.0f, z);
            haveTo = true;
        }
    }

    // One name may match a model of one record and a pick mesh of another: once the start is known, only a later
    // pick-mesh match replaces it.
    auto matches = [](const SBackObject& record, const std::wstring& wanted, bool found)
    {
        if (!found && CompareNoCase(record.m_sNameModel, wanted) == 0)
        {
            return true;
        }
        return CompareNoCase(record.m_sTriangleModel, wanted) == 0;
    };
    for (const SBackObject& record : m_arObjects)
    {
        if (record.m_pModel == nullptr && record.m_pTriangle == nullptr)
        {
            continue;
        }
        if (matches(record, fromName, haveFrom))
        {
            move.from = MovePoint(record);
            haveFrom = true;
        }
        if (mode <= 2 && matches(record, toName, haveTo))
        {
            move.to = MovePoint(record);
            haveTo = true;
        }
        if (haveFrom && haveTo)
        {
            break;
        }
    }
    if (!haveFrom || !haveTo)
    {
        return;
    }
    move.from.y = 0.0f;
    move.to.y = 0.0f;
    m_arMoves.push_back(move);
}

// --- State commands.

void CBaseBack::SetObjectTopRender(const std::wstring& name, int32_t mode)
{
    int32_t index = -1;
    SBackObject* record = ModelOrTriangle(*this, name, &index);
    if (record == nullptr)
    {
        return;
    }
    record->m_iTopRender = mode == 1 ? 2 : mode == 2 ? 4 : 0;
    SetSaveTopRender(index, mode);
}

void CBaseBack::SetObjectVisible(const std::wstring& name, bool flag, const std::wstring& effect, bool reload)
{
    int32_t index = -1;
    if (ModelOrTriangle(*this, name, &index) == nullptr)
    {
        return;
    }
    ShowRecord(*this, index, flag, reload);
    if (effect.empty())
    {
        return;
    }
    if (CompareNoCase(effect, L"camera") == 0)
    {
        AddCameraObject(L"object", L"", name);
        return;
    }
    StartFade(index, effect);
}

void CBaseBack::SetObjectVisibleMask(const std::wstring& prefix, bool flag, const std::wstring& effect, bool reload,
                                     int32_t first, int32_t last)
{
    std::vector<int32_t> indices;
    CollectObjectsByMask(prefix, first, last, indices);
    for (int32_t index : indices)
    {
        if (index >= 0 && static_cast<size_t>(index) < m_arObjects.size())
        {
            SetObjectVisible(std::wstring(m_arObjects[static_cast<size_t>(index)].m_sNameModel), flag, effect, reload);
        }
    }
}

namespace
{
// One record of a task: shown or hidden like SetObjectVisible's record, its pick mesh placed as well.
void ShowTaskRecord(CBaseBack& back, int32_t index, bool flag, bool reload)
{
    if (index < 0 || static_cast<size_t>(index) >= back.m_arObjects.size())
    {
        return;
    }
    ShowRecord(back, index, flag, reload);
    const SBackObject& record = back.m_arObjects[static_cast<size_t>(index)];
    if (record.m_iKeepMatrix == 0)
    {
        PlaceInScene(record.m_pTriangle, back.m_matWorld);
    }
}
} // namespace

void CBaseBack::SetSimpleTaskVisible(const std::wstring& group, const std::wstring& name, bool flag,
                                     const std::wstring& effect, bool reload)
{
    InfoMap::value_type* groupEntry = nullptr;
    SInfoObject* object = nullptr;
    if (!FindInfoObject(group, name, groupEntry, object) || object == nullptr)
    {
        return;
    }
    const int32_t index = object->ind;
    ShowTaskRecord(*this, index, flag, reload);
    if (effect.empty())
    {
        return;
    }
    if (CompareNoCase(effect, L"camera") == 0)
    {
        AddCameraObject(L"simple", group, name);
        return;
    }
    StartFade(index, effect);
}

void CBaseBack::SetComplexTaskVisible(const std::wstring& group, const std::wstring& name, bool flag,
                                      const std::wstring& effect, bool reload)
{
    InfoKusokMap::value_type* groupEntry = nullptr;
    SInfoKusokObject* object = nullptr;
    if (!FindInfoKusok(group, name, groupEntry, object) || object == nullptr)
    {
        return;
    }
    // A copy: saving may run scene code that touches the logic info.
    const std::vector<SInfoKusok> pieces = object->pieces;
    for (const SInfoKusok& piece : pieces)
    {
        ShowTaskRecord(*this, piece.ind, flag, reload);
    }
    if (effect.empty())
    {
        return;
    }
    if (CompareNoCase(effect, L"camera") == 0)
    {
        AddCameraObject(L"complex", group, name);
        return;
    }
    for (const SInfoKusok& piece : pieces)
    {
        StartFade(piece.ind, effect);
    }
}

void CBaseBack::SetObjectAndTriangleUpdate(const std::wstring& name, bool flag)
{
    int32_t index = -1;
    if (SBackObject* record = RecordOf(*this, m_mapModels, name, &index))
    {
        record->m_bUpdate = flag ? 1 : 0;
        SetSaveUpdate(index, flag);
    }
    if (SBackObject* record = RecordOf(*this, m_mapTriangles, name, &index))
    {
        record->m_bUpdate = flag ? 1 : 0;
        SetSaveUpdate(index, flag);
    }
}

bool CBaseBack::IsTriangleVisible(const std::wstring& name)
{
    if (SBackObject* record = RecordOf(*this, m_mapTriangles, name))
    {
        return record->m_bActive != 0;
    }
    SBackObject* record = RecordOf(*this, m_mapModels, name);
    return record != nullptr && record->m_bActive == 1;
}

// --- The "In" forms: the parent answers; the level narrows them to itself.

void CBaseBack::SetObjectUpdateIn(const wchar_t* subScene, const std::wstring& name, bool value)
{
    if (m_pParent != nullptr)
    {
        m_pParent->SetObjectUpdateIn(subScene, name, value);
    }
}

void CBaseBack::SetTriangleUpdateIn(const wchar_t* subScene, const std::wstring& name, bool value)
{
    if (m_pParent != nullptr)
    {
        m_pParent->SetTriangleUpdateIn(subScene, name, value);
    }
}

void CBaseBack::SetObjectRender2DIn(const wchar_t* subScene, const std::wstring& name, bool value)
{
    if (m_pParent != nullptr)
    {
        m_pParent->SetObjectRender2DIn(subScene, name, value);
    }
}

void CBaseBack::SetObjectTopRenderIn(const wchar_t* subScene, const std::wstring& name, int32_t mode)
{
    if (m_pParent != nullptr)
    {
        m_pParent->SetObjectTopRenderIn(subScene, name, mode);
    }
}

void CBaseBack::SetObjectVisibleIn(const wchar_t* subScene, const std::wstring& name, bool flag,
                                   const std::wstring& effect, bool reload)
{
    if (m_pParent != nullptr)
    {
        m_pParent->SetObjectVisibleIn(subScene, name, flag, effect, reload);
    }
}

void CBaseBack::SetTriangleVisibleIn(const wchar_t* subScene, const std::wstring& name, bool value)
{
    if (m_pParent != nullptr)
    {
        m_pParent->SetTriangleVisibleIn(subScene, name, value);
    }
}

void CBaseBack::SetObjectVisibleMaskIn(const wchar_t* subScene, const std::wstring& prefix, bool flag,
                                       const std::wstring& effect, bool reload, int32_t first, int32_t last)
{
    if (m_pParent != nullptr)
    {
        m_pParent->SetObjectVisibleMaskIn(subScene, prefix, flag, effect, reload, first, last);
    }
}

void CBaseBack::SetTriangleVisibleMaskIn(const wchar_t* subScene, const std::wstring& prefix, bool value, int32_t first,
                                         int32_t last)
{
    if (m_pParent != nullptr)
    {
        m_pParent->SetTriangleVisibleMaskIn(subScene, prefix, value, first, last);
    }
}

bool CBaseBack::IsObjectUpdateIn(const wchar_t* subScene, const std::wstring& name)
{
    return m_pParent != nullptr && m_pParent->IsObjectUpdateIn(subScene, name);
}

bool CBaseBack::IsTriangleUpdateIn(const wchar_t* subScene, const std::wstring& name)
{
    return m_pParent != nullptr && m_pParent->IsTriangleUpdateIn(subScene, name);
}

bool CBaseBack::IsObjectVisibleIn(const wchar_t* subScene, const std::wstring& name)
{
    return m_pParent != nullptr && m_pParent->IsObjectVisibleIn(subScene, name);
}

bool CBaseBack::IsTriangleVisibleIn(const wchar_t* subScene, const std::wstring& name)
{
    return m_pParent != nullptr && m_pParent->IsTriangleVisibleIn(subScene, name);
}

// --- First-entry counter.

void CBaseBack::DecOwnBeginCount()
{
    qorgame::SLogicInfo& logic = qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo;
    if (m_pParent != nullptr)
    {
        logic.DecSubRegionBeg(m_pParent->GetName(), GetName());
        return;
    }
    logic.DecBackBeg(GetName());
}
