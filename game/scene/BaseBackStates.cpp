// The object records kept in line with the game logic: the start's reset, hide, restore and show steps, and what
// logic actions activate, solve and take (the counts of what is left to do are in BaseBackCounts.cpp). The logic is
// the current game part's, read and written in the current save slot. An index of the logic info that lies outside
// the table never reaches a record: its step is skipped.

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/StringPathHelpers.h"
#include "core/DebugLog.h"
#include "gui/GUIForm.h"
#include "objects/BaseGeometryObject.h"
#include "objects/TriangleObject3D.h"
#include "saves/InfoPlayer.h"
#include "saves/SavedValueRules.h"
#include "scene/BaseBack.h"
#include "scene/BaseBackStatesLogic.h"

namespace
{
using qorgame::CBaseGeometryObject;
using namespace backstates;

CBaseGeometryObject* StatesGeometry(qorgame::CBaseObject* object)
{
    return dynamic_cast<CBaseGeometryObject*>(object);
}

bool StatesIsOneOf(const std::wstring& group, std::initializer_list<const wchar_t*> groups)
{
    for (const wchar_t* candidate : groups)
    {
        if (group == candidate)
        {
            return true;
        }
    }
    return false;
}

qorgame::Mat4f StatesIdentity()
{
    qorgame::Mat4f matrix;
    matrix.Identity();
    return matrix;
}

// The object reloads its mesh transform and takes the matrix.
void StatesPlace(qorgame::CBaseObject* object, const qorgame::Mat4f& matrix)
{
    if (object == nullptr)
    {
        return;
    }
    object->LoadTransformForMesh();
    if (CBaseGeometryObject* geometry = StatesGeometry(object))
    {
        geometry->SetWorldMatrix3D(matrix);
    }
}

// A pick mesh draws its random points (sparkles, particles) from its region, which is built once.
void StatesBuildRegion(const SBackObject& record)
{
    auto* mesh = dynamic_cast<qorgame::CTriangleObject3D*>(record.m_pTriangle);
    if (mesh != nullptr && mesh->GetRegion().Empty())
    {
        mesh->CreateRegion();
    }
}

void StatesSetAlpha(const SBackObject* record, float alpha)
{
    if (record != nullptr && record->m_pModel != nullptr)
    {
        record->m_pModel->SetAlpha(alpha);
    }
}

// Active and clickable, placed in the scene and saved so.
void StatesShowActive(CBaseBack& back, int32_t index, bool visible, bool activateFlag)
{
    SBackObject* record = StatesRecord(back, index);
    if (record == nullptr)
    {
        return;
    }
    record->m_bVisible = visible ? 1 : 0;
    record->m_bActive = 1;
    record->m_iState = 1;
    record->m_bActivateFlag = activateFlag ? 1 : 0;
    if (record->m_bFormObject == 0)
    {
        StatesPlace(record->m_pModel, back.m_matWorld);
    }
    StatesPlace(record->m_pTriangle, back.m_matWorld);
    back.SetSaveVisible(index, visible);
    back.SetSaveActive(index, true);
    back.SetSaveState(index, 1);
    back.SetSaveActivateFlag(index, activateFlag);
}

void StatesHideSolved(CBaseBack& back, int32_t index)
{
    SBackObject* record = StatesRecord(back, index);
    if (record == nullptr)
    {
        return;
    }
    record->m_bVisible = 0;
    record->m_bActive = 0;
    record->m_iState = 3;
    back.SetSaveVisible(index, false);
    back.SetSaveActive(index, false);
    back.SetSaveState(index, 3);
}

// An active record whose logic no longer holds it active goes out of sight, saved as inactive; a single object's
// record also becomes inactive, a piece's keeps its state.
void StatesDeactivate(CBaseBack& back, int32_t index, bool resetState)
{
    SBackObject* record = StatesRecord(back, index);
    if (record == nullptr || record->m_iState != 1)
    {
        return;
    }
    if (resetState)
    {
        record->m_iState = 0;
    }
    record->m_bVisible = 0;
    record->m_bActive = 0;
    back.SetSaveVisible(index, false);
    back.SetSaveActive(index, false);
    back.SetSaveState(index, 0);
}

// The numbers the game keeps in a logic value of an object's list or a task's state (IsWrittenObjectNumber). Any other
// number comes from a damaged or edited profile: a zone or a door holding it would never open again and nothing in the
// game would move it on, so it is refused and the object is open again, to be solved as the game goes on (the logic
// still closes an object whose value says so). Checked here rather than where the profile is read: a logic value is
// an object's state only through a scene's lists, which name the values their objects follow; the same group holds
// numbers of other meanings (a class's stage, a quest's step) that the game writes past 3, and the read, which knows
// no scene, cannot tell them apart.
bool StatesKnownNumber(int32_t number)
{
    return qorgame::IsWrittenObjectNumber(number);
}

const wchar_t* StatesSceneName(CBaseBack& back)
{
    return back.GetName() != nullptr ? back.GetName() : L"";
}

// A saved number the game never writes, reported once and made open (1); false when it is known. `kind` and `name`
// say what holds it ("task " + group, "record " + object): the warning reads "saved <kind> <name> <number> ...".
bool StatesRefuseUnknown(CBaseBack& back, const std::wstring& kind, const std::wstring& name, int32_t& number)
{
    if (StatesKnownNumber(number))
    {
        return false;
    }
    QOR_LOG_WARNING("", L"CBaseBack. %ls: saved %ls %ls %d is no state the game writes (0 to 3), open (1) kept",
                    StatesSceneName(back), kind.c_str(), name.c_str(), number);
    number = 1;
    return true;
}

// Whether the listed object at `index` has no saved state in a scene the profile holds records of. The logic's Open
// writes the state into the record of every listed object of the episode's scenes as it opens the value, so an open
// value whose record holds none is an object whose damaged record the read emptied (RefuseUnwrittenSavedValues), and
// one without any record in a saved scene lost it to a save of an earlier version of this port, which dropped such
// records whole: the record was its only way to show on a resume. `recordMissing` tells the second case.
bool StatesOpenWithoutState(CBaseBack& back, int32_t index, bool& recordMissing)
{
    recordMissing = false;
    if (StatesRecord(back, index) == nullptr || !back.HasSaveInfo())
    {
        return false;
    }
    if (!back.HasSaveValue(index))
    {
        recordMissing = true;
        return true;
    }
    int32_t state = -1;
    return back.GetSaveState(index, state) && state == -1;
}

void StatesRefuseUnknownValue(CBaseBack& back, const std::wstring& group, const std::wstring& name)
{
    qorgame::SLogicValue* saved = nullptr;
    if (StatesLogic().FindValue(group, name, saved) && saved != nullptr)
    {
        StatesRefuseUnknown(back, group, name, saved->value);
    }
}

void StatesRefuseUnknownTask(CBaseBack& back, const std::wstring& group, const std::wstring& name)
{
    qorgame::SLogicSadanie* task = nullptr;
    if (StatesLogic().FindSadanie(group, name, task) && task != nullptr && !StatesKnownNumber(task->state))
    {
        StatesRefuseUnknown(back, L"task " + group, name, task->state);
    }
}

// A sub-scene counts a solved object against its region in the parent; other scenes count nothing here.
void StatesCountSolved(CBaseBack& back)
{
    if (back.m_pParent != nullptr)
    {
        StatesLogic().DecSubRegionEnd(back.m_pParent->GetName(), back.GetName());
    }
}

} // namespace

// --- The start's steps.

void CBaseBack::ResetObjectStates()
{
    const qorgame::Mat4f identity = StatesIdentity();
    for (SBackObject& record : m_arObjects)
    {
        record.m_bVisible = 1;
        record.m_bActive = 1;
        record.m_iState = 0;
        record.m_bDepthTest = 0;
        record.m_bCustomRender = 0;
        record.m_bUpdate = 1;
        record.m_bRender2D = 1;
        record.m_bActivateFlag = 0;
        record.m_iTopRender = 0;
        if (record.m_pModel != nullptr)
        {
            record.m_pModel->LoadTransformForMesh();
            CBaseGeometryObject* model = StatesGeometry(record.m_pModel);
            if (model != nullptr && record.m_bFormObject == 0)
            {
                model->SetWorldMatrix3D(identity);
            }
            record.m_pModel->Stop(0);
            record.m_pModel->SetAlpha(1.0f);
            if (model != nullptr)
            {
                model->SetRender2D(true);
            }
        }
        if (record.m_pTriangle != nullptr && record.m_iKeepMatrix == 0)
        {
            StatesPlace(record.m_pTriangle, identity);
        }
    }
    if (m_pForm != nullptr)
    {
        m_pForm->SetWorldMatrix3D(identity);
    }
}

void CBaseBack::HideInfoObjects()
{
    for (InfoMap::value_type& group : m_mapInfo)
    {
        HideInfoGroup(group);
    }
    for (InfoKusokMap::value_type& group : m_mapInfoKusok)
    {
        HideKusokGroup(group);
    }
}

void CBaseBack::HideInfoGroup(InfoMap::value_type& group)
{
    const bool sparkles =
        StatesIsOneOf(group.first, {L"find", L"f2pfind", L"click", L"morph", L"mouse", L"push", L"spush", L"hpush",
                                    L"sfind", L"hog", L"collection", L"hint", L"f2phog", L"f2pmg"});
    for (size_t i = 0; i < group.second.size(); ++i)
    {
        const SInfoObject object = group.second[i];
        if (SBackObject* record = StatesRecord(*this, object.ind))
        {
            record->m_bVisible = 0;
            record->m_bActive = 0;
            if (sparkles)
            {
                StatesBuildRegion(*record);
            }
        }
        HideInfoSelection(group.first, object);
    }
}

void CBaseBack::HideInfoSelection(const std::wstring& group, const SInfoObject& object)
{
    if (SBackObject* record = StatesRecord(*this, object.ind_sel))
    {
        record->m_bVisible = 0;
        record->m_iTopRender = 0;
        record->m_bCustomRender = 0;
    }
}

void CBaseBack::HidePieceSelection(const std::wstring& group, const SInfoKusok& piece)
{
    if (SBackObject* record = StatesRecord(*this, piece.ind_sel))
    {
        record->m_bVisible = 0;
        record->m_iTopRender = 0;
        record->m_bCustomRender = 0;
    }
}

void CBaseBack::HideKusokGroup(InfoKusokMap::value_type& group)
{
    for (size_t i = 0; i < group.second.size(); ++i)
    {
        group.second[i].piecesInPlay.clear();
        const std::vector<SInfoKusok> pieces = group.second[i].pieces;
        for (const SInfoKusok& piece : pieces)
        {
            if (SBackObject* record = StatesRecord(*this, piece.ind))
            {
                if (group.first == L"push")
                {
                    StatesBuildRegion(*record);
                }
                record->m_bVisible = 0;
                record->m_bActive = 0;
            }
            HidePieceSelection(group.first, piece);
        }
    }
}

void CBaseBack::ShowInfoObjects(bool withEffects)
{
    for (InfoMap::value_type& group : m_mapInfo)
    {
        ShowInfoGroup(group, withEffects);
    }
    for (InfoKusokMap::value_type& group : m_mapInfoKusok)
    {
        ShowKusokGroup(group, withEffects);
    }
}

void CBaseBack::ShowInfoGroup(InfoMap::value_type& group, bool withEffects)
{
    for (size_t i = 0; i < group.second.size(); ++i)
    {
        const SInfoObject object = group.second[i];
        if (StatesRecord(*this, object.ind) == nullptr)
        {
            continue;
        }
        StatesRefuseUnknownValue(*this, group.first, object.name);
        if (!StatesActiveValue(group.first, object.name))
        {
            StatesDeactivate(*this, object.ind, true);
            continue;
        }
        // An open object whose record holds no state opens as the logic's Open opened it, and is saved so: what it
        // shows follows from what the profile holds, however many saves, starts and other profiles' reads came between.
        bool recordMissing = false;
        if (StatesOpenWithoutState(*this, object.ind, recordMissing))
        {
            if (recordMissing)
            {
                QOR_LOG_WARNING("", L"CBaseBack. %ls: open %ls %ls has no saved record, opened as in a new game",
                                StatesSceneName(*this), group.first.c_str(), object.name.c_str());
            }
            ActivateInfoObject(group.first, object.name, nullptr, false);
            continue;
        }
        if (withEffects)
        {
            StatesSetAlpha(StatesRecord(*this, object.ind), 1.0f);
        }
        ShowInfoEffects(group.first, object, withEffects);
    }
}

void CBaseBack::ShowInfoEffects(const std::wstring& group, const SInfoObject& object, bool withEffects)
{
    if (!withEffects || StatesRecord(*this, object.ind) == nullptr)
    {
        return;
    }
    if (StatesIsOneOf(group, {L"push", L"spush", L"sfind", L"region", L"hint", L"find", L"f2pfind", L"mouse"}))
    {
        AddHighlight(object.ind, 1);
    }
    else if (StatesIsOneOf(group, {L"hog", L"f2phog", L"f2pmg"}))
    {
        AddHighlight(object.ind, 0);
    }
}

void CBaseBack::ShowKusokGroup(InfoKusokMap::value_type& group, bool withEffects)
{
    CScenePanelLink* panel = GetSceneGamePanel();
    const bool hogList = group.first == L"hog" || group.first == L"hog2";
    bool rowsChanged = false;
    for (size_t i = 0; i < group.second.size(); ++i)
    {
        const std::wstring name = group.second[i].name;
        const std::vector<SInfoKusok> pieces = group.second[i].pieces;
        StatesRefuseUnknownTask(*this, group.first, name);
        const qorgame::SLogicSadanie* found = StatesActiveTask(group.first, name);
        if (found == nullptr)
        {
            for (const SInfoKusok& piece : pieces)
            {
                StatesDeactivate(*this, piece.ind, false);
            }
            continue;
        }
        // A copy: the episode's list preparation and the effects below may change the logic's tasks.
        const qorgame::SLogicSadanie task = *found;
        if (hogList && withEffects)
        {
            if (panel != nullptr)
            {
                if (!task.kuski.empty())
                {
                    panel->SetHogListSize(static_cast<int32_t>(task.kuski.size()));
                }
                const int32_t rows = task.mark != 0 ? panel->GetHogListSize() : 6;
                rowsChanged = rowsChanged || rows != panel->GetHogListRows();
                panel->SetHogListRows(rows);
            }
            if (m_pEpisode != nullptr)
            {
                m_pEpisode->PrepareHogList(GetName(), name);
            }
        }
        for (const SInfoKusok& piece : pieces)
        {
            if (StatesRecord(*this, piece.ind) == nullptr || !StatesInPlayElement(task, piece.num, hogList))
            {
                continue;
            }
            group.second[i].piecesInPlay.push_back(piece);
            if (withEffects)
            {
                StatesSetAlpha(StatesRecord(*this, piece.ind), 1.0f);
                ShowPieceEffects(group.first, piece);
            }
        }
        if (group.first == L"hog" && withEffects && panel != nullptr && !group.second[i].piecesInPlay.empty())
        {
            panel->AddHogListObject(group.second[i]);
        }
    }
    if (rowsChanged && panel != nullptr)
    {
        panel->RebuildHogListLayout();
    }
}

void CBaseBack::ShowPieceEffects(const std::wstring& group, const SInfoKusok& piece)
{
    if (group == L"push" && StatesRecord(*this, piece.ind) != nullptr)
    {
        AddGlow(piece.ind, piece.ind_sel);
        AddHighlight(piece.ind, 1);
    }
}

void CBaseBack::BuildTaskElements(const std::wstring& group, qorgame::SLogicSadanie& task)
{
    InfoKusokMap::value_type* groupEntry = nullptr;
    SInfoKusokObject* object = nullptr;
    if (!FindInfoKusok(group, task.Name, groupEntry, object))
    {
        return;
    }
    for (const SInfoKusok& piece : object->pieces)
    {
        qorgame::SLogicSadanieKusok element;
        element.number = piece.num;
        element.active = true;
        element.value = 0;
        task.kuski.push_back(element);
    }
}

void CBaseBack::RestoreSavedStates()
{
    qorgame::SBaseSaveInfo* info = GetSaveInfo();
    if (info == nullptr)
    {
        return;
    }
    const std::vector<qorgame::SSaveValue> values = info->Values;
    // Counted, and said in one line with the first name: a profile may hold any number of them.
    int32_t unknown = 0;
    std::wstring firstUnknown;
    for (const qorgame::SSaveValue& value : values)
    {
        bool byTriangle = false;
        auto found = m_mapModels.find(value.Name);
        if (found == m_mapModels.end())
        {
            found = m_mapTriangles.find(value.Name);
            if (found == m_mapTriangles.end())
            {
                // Kept in the save: a profile of an older data set, or an edited one, may name objects the scene
                // no longer has; what it held cannot show, but the record is not the scene's to drop.
                if (unknown++ == 0)
                {
                    firstUnknown = value.Name;
                }
                continue;
            }
            byTriangle = true;
        }
        SBackObject* record = StatesRecord(*this, found->second);
        if (record == nullptr)
        {
            continue;
        }
        // The record is as the game writes it: the read of the profile emptied every record holding what the game
        // never writes and took out every position out of reach (RefuseUnwrittenSavedValues), and the game's own
        // writers set only whole fields and places where its objects stand.
        const int32_t mask = value.Mask;
        const uint32_t flags = static_cast<uint32_t>(value.Flags);
        if ((mask & qorgame::SAVE_MASK_VISIBLE) != 0)
        {
            record->m_bVisible = (flags & qorgame::SAVE_FLAG_VISIBLE) != 0 ? 1 : 0;
        }
        if ((mask & qorgame::SAVE_MASK_ACTIVE) != 0)
        {
            record->m_bActive = (flags & qorgame::SAVE_FLAG_ACTIVE) != 0 ? 1 : 0;
        }
        if ((mask & qorgame::SAVE_MASK_STATE) != 0)
        {
            record->m_iState = static_cast<int32_t>(flags >> 28);
        }
        if ((mask & qorgame::SAVE_MASK_POSITION) != 0)
        {
            if (CBaseGeometryObject* model = StatesGeometry(record->m_pModel))
            {
                model->SetPosition3D(value.Position);
            }
            CBaseGeometryObject* mesh = StatesGeometry(record->m_pTriangle);
            if (byTriangle && mesh != nullptr)
            {
                mesh->SetPosition3D(value.Position);
            }
        }
        if ((mask & qorgame::SAVE_MASK_UPDATE) != 0)
        {
            record->m_bUpdate = (flags & qorgame::SAVE_FLAG_UPDATE) != 0 ? 1 : 0;
        }
        if ((mask & qorgame::SAVE_MASK_RENDER_2D) != 0)
        {
            const bool render2D = (flags & qorgame::SAVE_FLAG_RENDER_2D) != 0;
            record->m_bRender2D = render2D ? 1 : 0;
            if (CBaseGeometryObject* model = StatesGeometry(record->m_pModel))
            {
                model->SetRender2D(render2D);
            }
        }
        if ((mask & qorgame::SAVE_MASK_TOP_RENDER) != 0)
        {
            if ((flags & qorgame::SAVE_FLAG_TOP_RENDER_1) != 0)
            {
                record->m_iTopRender = 2;
            }
            else if ((flags & qorgame::SAVE_FLAG_TOP_RENDER_2) != 0)
            {
                record->m_iTopRender = 4;
            }
        }
        if ((mask & qorgame::SAVE_MASK_ACTIVATE) != 0 && (flags & qorgame::SAVE_FLAG_ACTIVATE) != 0)
        {
            record->m_bActivateFlag = 1;
        }
    }
    if (unknown > 0)
    {
        QOR_LOG_WARNING("", L"CBaseBack. %ls: %d saved records name no object of the scene, skipped (first: %ls)",
                        StatesSceneName(*this), unknown, firstUnknown.c_str());
    }
}

// --- What logic actions do.

void CBaseBack::ActivateInfoObject(const std::wstring& group, const std::wstring& name, const wchar_t* extra,
                                   bool activateFlag)
{
    InfoMap::value_type* groupEntry = nullptr;
    SInfoObject* found = nullptr;
    if (!FindInfoObject(group, name, groupEntry, found) || StatesRecord(*this, found->ind) == nullptr)
    {
        return;
    }
    const SInfoObject object = *found;
    const int32_t index = object.ind;
    if (StatesIsOneOf(group, {L"find", L"sfind", L"f2pfind", L"mouse"}))
    {
        StatesShowActive(*this, index, true, activateFlag);
        AddHighlight(index, 1);
    }
    else if (StatesIsOneOf(group, {L"free", L"click", L"lupa"}))
    {
        StatesShowActive(*this, index, true, activateFlag);
    }
    else if (StatesIsOneOf(group, {L"push", L"spush", L"hpush"}))
    {
        StatesShowActive(*this, index, false, activateFlag);
        AddGlow(index, object.ind_sel);
        AddHighlight(index, 1);
    }
    else if (StatesIsOneOf(group, {L"f2phog", L"f2pmg", L"hog"}))
    {
        StatesShowActive(*this, index, true, activateFlag);
        AddHighlight(index, 0);
    }
    else if (StatesIsOneOf(group, {L"region", L"hint"}))
    {
        StatesShowActive(*this, index, false, activateFlag);
        AddHighlight(index, 1);
    }
    else if (group == L"morph")
    {
        const std::vector<std::wstring>& morphs = qorgame::GetCurrentPlayer().MorphItems;
        if (std::find(morphs.begin(), morphs.end(), name) != morphs.end())
        {
            if (m_pEpisode != nullptr)
            {
                m_pEpisode->RunAction(L"a_hide_HintMorph", 0, nullptr, static_cast<uint32_t>(-1), nullptr);
            }
            StatesHideSolved(*this, index);
            for (const wchar_t* hidden :
                 {L"s_morf_01", L"s_ten_morf_01", L"s_ten_morf_02", L"s_mebel_morf_01", L"s_mebel_morf_02"})
            {
                SetObjectVisible(hidden, false, L"", false);
            }
        }
        else
        {
            StatesShowActive(*this, index, true, activateFlag);
        }
    }
    else if (group == L"collection")
    {
        const std::vector<std::wstring>& owned = qorgame::GetCurrentPlayer().CollectionItems;
        const bool collected = std::find(owned.begin(), owned.end(), name) != owned.end();
        if (collected)
        {
            StatesHideSolved(*this, index);
        }
        else
        {
            StatesShowActive(*this, index, true, activateFlag);
        }
        for (const wchar_t* prefix : {L"s_", L"s_mebel_", L"s_ten_"})
        {
            SetObjectVisible(prefix + name, !collected, L"", false);
        }
    }
    if (extra == nullptr || *extra == L'\0')
    {
        return;
    }
    if (CompareNoCase(extra, L"camera") == 0)
    {
        AddCameraObject(L"simple", group, name);
        return;
    }
    StartFade(index, extra);
}

void CBaseBack::ActivateComplexObject(const std::wstring& group, const std::wstring& name, const wchar_t* extra,
                                      bool activateFlag)
{
    InfoKusokMap::value_type* groupEntry = nullptr;
    SInfoKusokObject* object = nullptr;
    if (!FindInfoKusok(group, name, groupEntry, object))
    {
        return;
    }
    for (const SInfoKusok& piece : object->piecesInPlay)
    {
        SBackObject* record = StatesRecord(*this, piece.ind);
        if (record == nullptr || record->m_iState != 1)
        {
            continue;
        }
        ClearSaveVisible(piece.ind);
        ClearSaveActive(piece.ind);
        ClearSaveState(piece.ind);
        ClearSaveActivateFlag(piece.ind);
        record->m_bVisible = 0;
        record->m_bActive = 0;
        record->m_bActivateFlag = 0;
        record->m_iState = 0;
    }
    object->piecesInPlay.clear();
    qorgame::SLogicSadanie* task = nullptr;
    if (StatesLogic().FindSadanie(group, name, task))
    {
        for (const qorgame::SLogicSadanieKusok& element : task->kuski)
        {
            for (const SInfoKusok& piece : object->pieces)
            {
                if (piece.num == element.number && StatesRecord(*this, piece.ind) != nullptr)
                {
                    object->piecesInPlay.push_back(piece);
                }
            }
        }
    }
    // A copy: the glows and highlights are other code.
    const std::vector<SInfoKusok> inPlay = object->piecesInPlay;
    for (const SInfoKusok& piece : inPlay)
    {
        if (group == L"push")
        {
            StatesShowActive(*this, piece.ind, false, activateFlag);
            AddGlow(piece.ind, piece.ind_sel);
            AddHighlight(piece.ind, 1);
        }
        else if (group == L"find" || group == L"hog")
        {
            StatesShowActive(*this, piece.ind, true, activateFlag);
        }
    }
    if (extra != nullptr && CompareNoCase(extra, L"camera") == 0)
    {
        AddCameraObject(L"complex", group, name);
    }
}

void CBaseBack::SolveInfoObject(const std::wstring& group, const std::wstring& name)
{
    InfoMap::value_type* groupEntry = nullptr;
    SInfoObject* object = nullptr;
    if (!FindInfoObject(group, name, groupEntry, object))
    {
        return;
    }
    const int32_t index = object->ind;
    const SBackObject* record = StatesRecord(*this, index);
    if (record == nullptr)
    {
        return;
    }
    if (group != L"click" && group != L"lupa" && record->m_iState == 1)
    {
        StatesCountSolved(*this);
    }
    StatesHideSolved(*this, index);
    RemoveHighlight(index, false);
    EndGlow(index);
}

void CBaseBack::SolveComplexObject(const std::wstring& group, const std::wstring& name)
{
    InfoKusokMap::value_type* groupEntry = nullptr;
    SInfoKusokObject* object = nullptr;
    if (!FindInfoKusok(group, name, groupEntry, object))
    {
        return;
    }
    const std::vector<SInfoKusok> inPlay = object->piecesInPlay;
    for (const SInfoKusok& piece : inPlay)
    {
        const SBackObject* record = StatesRecord(*this, piece.ind);
        if (record == nullptr)
        {
            continue;
        }
        if (record->m_iState == 1)
        {
            StatesCountSolved(*this);
        }
        StatesHideSolved(*this, piece.ind);
        if (group == L"push")
        {
            EndGlow(piece.ind);
            RemoveHighlight(piece.ind, false);
        }
    }
    if (FindInfoKusok(group, name, groupEntry, object))
    {
        object->piecesInPlay.clear();
    }
}

void CBaseBack::TakePiece(const std::wstring& group, const std::wstring& name, int32_t num)
{
    InfoKusokMap::value_type* groupEntry = nullptr;
    SInfoKusokObject* object = nullptr;
    if (!FindInfoKusok(group, name, groupEntry, object))
    {
        return;
    }
    int32_t index = -1;
    for (const SInfoKusok& piece : object->piecesInPlay)
    {
        if (piece.num == num)
        {
            index = piece.ind;
            break;
        }
    }
    SBackObject* record = StatesRecord(*this, index);
    if (record == nullptr)
    {
        return;
    }
    if (group == L"push")
    {
        EndGlow(index);
        RemoveHighlight(index, false);
    }
    ClearSaveVisible(index);
    ClearSaveActive(index);
    ClearSaveState(index);
    record = StatesRecord(*this, index);
    if (record != nullptr)
    {
        record->m_bVisible = 0;
        record->m_bActive = 0;
        record->m_iState = 3;
    }
    SetSaveState(index, 3);
    // Looked up again: the glow and highlight calls above are other code.
    if (FindInfoKusok(group, name, groupEntry, object))
    {
        auto& list = object->piecesInPlay;
        auto taken =
            std::find_if(list.begin(), list.end(), [num](const SInfoKusok& piece) { return piece.num == num; });
        if (taken != list.end())
        {
            list.erase(taken);
        }
    }
}
