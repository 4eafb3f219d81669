// The pointer's way into the scene: whether the scene may react at all (the panel, a panel dialogue or the hint box
// may own the pointer), which logic-info object lies under it, the cursor that announces what a click would do, and
// the hover and click names of that object. Also the lookups in the logic info by name and by record index.

#include "objects/BaseObject.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseBack.h"

namespace
{
bool DispHeadEventIs(const std::vector<int32_t>& events, int32_t code)
{
    return !events.empty() && events.front() == code;
}

// The record of an index, null outside the table.
SBackObject* DispRecord(CBaseBack& back, int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= back.m_arObjects.size())
    {
        return nullptr;
    }
    return &back.m_arObjects[static_cast<size_t>(index)];
}

// Pick meshes named one letter, "S", "_" and more stand for empty ground: a click on them also counts as a click on
// nothing.
bool DispIsGroundMesh(const std::wstring& name)
{
    return name.size() > 2 && name[1] == L'S' && name[2] == L'_';
}

constexpr uint32_t kDispAllFields = static_cast<uint32_t>(-1);

void DispRequestCursor(CBaseBack& back, CScenePanelLink& panel, int32_t kind, int32_t index)
{
    SBackObject* record = DispRecord(back, index);
    panel.RequestCursor(kind, record != nullptr ? record->m_pModel : nullptr,
                        record != nullptr ? record->m_pTriangle : nullptr);
}
} // namespace

// --- Lookups.

bool CBaseBack::FindInfoObject(const std::wstring& group, const std::wstring& name, InfoMap::value_type*& groupEntry,
                               SInfoObject*& object)
{
    auto found = m_mapInfo.find(group);
    if (found == m_mapInfo.end())
    {
        return false;
    }
    for (SInfoObject& entry : found->second)
    {
        if (entry.name == name)
        {
            groupEntry = &*found;
            object = &entry;
            return true;
        }
    }
    return false;
}

bool CBaseBack::HasInfoObject(const std::wstring& group, const std::wstring& name)
{
    InfoMap::value_type* groupEntry = nullptr;
    SInfoObject* object = nullptr;
    return FindInfoObject(group, name, groupEntry, object);
}

bool CBaseBack::FindInfoObjectByIndex(int32_t index, InfoMap::value_type*& group, SInfoObject*& object)
{
    for (InfoMap::value_type& entry : m_mapInfo)
    {
        for (SInfoObject& candidate : entry.second)
        {
            if (candidate.ind == index)
            {
                group = &entry;
                object = &candidate;
                return true;
            }
        }
    }
    return false;
}

bool CBaseBack::HasInfoObjectByIndex(int32_t index)
{
    InfoMap::value_type* group = nullptr;
    SInfoObject* object = nullptr;
    return FindInfoObjectByIndex(index, group, object);
}

bool CBaseBack::FindInfoKusok(const std::wstring& group, const std::wstring& name,
                              InfoKusokMap::value_type*& groupEntry, SInfoKusokObject*& object)
{
    auto found = m_mapInfoKusok.find(group);
    if (found == m_mapInfoKusok.end())
    {
        return false;
    }
    for (SInfoKusokObject& entry : found->second)
    {
        if (entry.name == name)
        {
            groupEntry = &*found;
            object = &entry;
            return true;
        }
    }
    return false;
}

bool CBaseBack::HasInfoKusok(const std::wstring& group, const std::wstring& name)
{
    InfoKusokMap::value_type* groupEntry = nullptr;
    SInfoKusokObject* object = nullptr;
    return FindInfoKusok(group, name, groupEntry, object);
}

bool CBaseBack::FindInfoKusokByIndex(int32_t index, InfoKusokMap::value_type*& group, SInfoKusokObject*& object,
                                     SInfoKusok*& piece)
{
    for (InfoKusokMap::value_type& entry : m_mapInfoKusok)
    {
        for (SInfoKusokObject& candidate : entry.second)
        {
            for (SInfoKusok& inPlay : candidate.piecesInPlay)
            {
                if (inPlay.ind == index)
                {
                    group = &entry;
                    object = &candidate;
                    piece = &inPlay;
                    return true;
                }
            }
        }
    }
    return false;
}

bool CBaseBack::HasInfoKusokByIndex(int32_t index)
{
    InfoKusokMap::value_type* group = nullptr;
    SInfoKusokObject* object = nullptr;
    SInfoKusok* piece = nullptr;
    return FindInfoKusokByIndex(index, group, object, piece);
}

bool CBaseBack::IsLastPiece(const std::wstring& group, const std::wstring& name, int32_t index)
{
    InfoKusokMap::value_type* groupEntry = nullptr;
    SInfoKusokObject* object = nullptr;
    SInfoKusok* piece = nullptr;
    if (!FindInfoKusokByIndex(index, groupEntry, object, piece))
    {
        return false;
    }
    const int32_t number = piece->num;
    qorgame::SLogicSadanie* task = nullptr;
    if (!qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.FindSadanie(group, name, task))
    {
        return false;
    }
    int32_t open = 0;
    bool listed = false;
    for (const qorgame::SLogicSadanieKusok& element : task->kuski)
    {
        if (element.active)
        {
            ++open;
        }
        if (element.number == number)
        {
            listed = true;
        }
    }
    return listed && open == 1;
}

bool CBaseBack::HasActivePiece(const std::wstring& group, const std::wstring& name)
{
    InfoKusokMap::value_type* groupEntry = nullptr;
    SInfoKusokObject* object = nullptr;
    if (!FindInfoKusok(group, name, groupEntry, object))
    {
        return false;
    }
    for (const SInfoKusok& piece : object->piecesInPlay)
    {
        const SBackObject* record = DispRecord(*this, piece.ind);
        if (record != nullptr && record->m_iState == 1)
        {
            return true;
        }
    }
    return false;
}

// --- Dispatch.

bool CBaseBack::IsPointerTakenByHint(qorgame::CMouseCursor* cursor)
{
    return DispHeadEventIs(m_arEvents, 12) && m_pHintMenu != nullptr && m_pHintMenu->IsPointerOver(cursor);
}

bool CBaseBack::IsPointerBlocked(qorgame::CMouseCursor* cursor)
{
    CScenePanelLink* panel = GetSceneGamePanel();
    if (panel != nullptr && panel->IsPointerOverPanel(cursor))
    {
        return true;
    }
    return IsPointerTakenByHint(cursor);
}

uint32_t CBaseBack::DispatchPointer(int32_t index, int32_t clicked, qorgame::CMouseCursor* cursor)
{
    m_bTipLock = 0;
    if (IsPointerBlocked(cursor))
    {
        return 0;
    }
    CScenePanelLink* panel = GetSceneGamePanel();
    if (panel != nullptr && panel->IsDialogMode())
    {
        return 0;
    }
    if (index == -1)
    {
        if (clicked == 1)
        {
            RunActionPr(L"mc_empty", 0, nullptr, kDispAllFields, nullptr);
        }
        return 0;
    }
    // The name is read before the names run: they may change the table.
    const SBackObject* record = DispRecord(*this, index);
    const bool ground = record != nullptr && DispIsGroundMesh(record->m_sTriangleModel);

    uint32_t result = DispatchSimpleObject(index, clicked);
    if ((result & 1u) == 0)
    {
        result |= DispatchComplexPiece(index, clicked);
    }
    if ((result & 1u) == 0)
    {
        result |= DispatchPlainObject(index, clicked);
    }
    if (clicked == 1 && ground)
    {
        RunActionPr(L"mc_empty", 0, nullptr, kDispAllFields, nullptr);
    }
    if ((result & 1u) != 0 && clicked == 1 && DispHeadEventIs(m_arEvents, 8) && m_iZoomHintState == 2)
    {
        m_iZoomHintState = -1;
        ZoomOut();
    }
    return result;
}

uint32_t CBaseBack::DispatchSimpleObject(int32_t index, int32_t clicked)
{
    InfoMap::value_type* groupEntry = nullptr;
    SInfoObject* object = nullptr;
    if (!FindInfoObjectByIndex(index, groupEntry, object))
    {
        return 0;
    }
    // Copies: the names that run below may change the logic info.
    const std::wstring group = groupEntry->first;
    const std::wstring item = object->name;

    uint32_t result = static_cast<uint32_t>(HoverObject(index, L"simple", group.c_str(), item.c_str())) | 1u;
    if ((result & 2u) != 0)
    {
        return result;
    }
    if (group == L"push" || group == L"spush" || group == L"hpush")
    {
        RequestGlow(index);
    }
    bool canUse = false;
    CScenePanelLink* panel = GetSceneGamePanel();
    if (panel != nullptr && !panel->IsHandEmpty())
    {
        canUse = CanUseItemOn(panel->GetHeldItem(), index, L"simple", group.c_str(), item.c_str(), true);
    }
    SetSimpleObjectCursor(group, item, index, canUse);
    if (clicked == 1)
    {
        result |= static_cast<uint32_t>(ClickObject(index, L"simple", group.c_str(), item.c_str()));
    }
    return result;
}

uint32_t CBaseBack::DispatchComplexPiece(int32_t index, int32_t clicked)
{
    InfoKusokMap::value_type* groupEntry = nullptr;
    SInfoKusokObject* object = nullptr;
    SInfoKusok* piece = nullptr;
    if (!FindInfoKusokByIndex(index, groupEntry, object, piece))
    {
        return 0;
    }
    const std::wstring group = groupEntry->first;
    const std::wstring item = object->name;

    uint32_t result = static_cast<uint32_t>(HoverObject(index, L"complex", group.c_str(), item.c_str())) | 1u;
    if ((result & 2u) != 0)
    {
        return result;
    }
    if (group == L"push")
    {
        RequestGlow(index);
    }
    bool canUse = false;
    CScenePanelLink* panel = GetSceneGamePanel();
    if (panel != nullptr && !panel->IsHandEmpty())
    {
        canUse = CanUseItemOn(panel->GetHeldItem(), index, L"complex", group.c_str(), item.c_str(), false);
    }
    SetComplexPieceCursor(group, item, index, canUse);
    if (clicked == 1)
    {
        result |= static_cast<uint32_t>(ClickObject(index, L"complex", group.c_str(), item.c_str()));
    }
    return result;
}

uint32_t CBaseBack::DispatchPlainObject(int32_t index, int32_t clicked)
{
    uint32_t result = static_cast<uint32_t>(HoverObject(index, nullptr, nullptr, nullptr));
    if ((result & 2u) == 0 && clicked == 1)
    {
        result |= static_cast<uint32_t>(ClickObject(index, nullptr, nullptr, nullptr));
    }
    return result;
}

// --- Cursors.

void CBaseBack::SetSimpleObjectCursor(const std::wstring& group, const std::wstring& item, int32_t index, bool canUse)
{
    CScenePanelLink* panel = GetSceneGamePanel();
    if (panel == nullptr)
    {
        return;
    }
    const int32_t requested = panel->GetRequestedCursorKind();
    if (requested != 0 && requested != 1)
    {
        return;
    }
    auto clickable = [&]()
    { return QueryClickObject(index, L"simple", group.c_str(), item.c_str(), nullptr, kDispAllFields, nullptr); };
    const bool handEmpty = panel->IsHandEmpty();
    const bool morphCursor = qorgame::GetCurrentPlayer().Difficulty.MorphHover;

    // The first row whose group matches decides; a failing condition requests nothing.
    int32_t kind = 0;
    bool marker = false;
    if (group == L"push")
    {
        kind = clickable() ? 1 : 0;
    }
    else if (group == L"spush" || canUse)
    {
        if (clickable())
        {
            kind = 8;
            marker = canUse;
        }
    }
    else if (group == L"find")
    {
        kind = panel->GetPanelMode() != 6 && handEmpty && clickable() ? 2 : 0;
    }
    else if (group == L"sfind")
    {
        kind = handEmpty && clickable() ? 2 : 0;
    }
    else if (group == L"free")
    {
        kind = handEmpty ? 2 : 0;
    }
    else if (group == L"morph" || group == L"collection")
    {
        kind = morphCursor && handEmpty ? 2 : 0;
    }
    else if (group == L"mouse")
    {
        kind = handEmpty ? 3 : 0;
    }
    else if (group == L"hog")
    {
        kind = 4;
    }
    if (kind == 0)
    {
        return;
    }
    DispRequestCursor(*this, *panel, kind, index);
    if (marker)
    {
        panel->SetZoneMarkerFlag(true);
    }
}

void CBaseBack::SetComplexPieceCursor(const std::wstring& group, const std::wstring& item, int32_t index, bool canUse)
{
    if (group != L"push" && !canUse)
    {
        return;
    }
    if (!QueryClickObject(index, L"complex", group.c_str(), item.c_str(), nullptr, kDispAllFields, nullptr))
    {
        return;
    }
    CScenePanelLink* panel = GetSceneGamePanel();
    if (panel == nullptr)
    {
        return;
    }
    DispRequestCursor(*this, *panel, 1, index);
    if (canUse)
    {
        panel->SetZoneMarkerFlag(true);
    }
}
