// The counts of what is left to do in a scene: the items to find, the zones to use, the objects the mouse, morph,
// collection and mini-game searches still offer, and the hidden objects to find; and the counters of remaining
// objects and first entries.

#include <cstdio>

#include "saves/InfoPlayer.h"
#include "scene/BaseBack.h"
#include "scene/BaseBackStatesLogic.h"

namespace
{
using namespace backstates;

bool StatesHasElement(const qorgame::SLogicSadanie& task, int32_t number)
{
    for (const qorgame::SLogicSadanieKusok& element : task.kuski)
    {
        if (element.number == number)
        {
            return true;
        }
    }
    return false;
}

const std::vector<SInfoObject>* StatesGroup(const CBaseBack::InfoMap& map, const wchar_t* group)
{
    auto found = map.find(group);
    return found != map.end() ? &found->second : nullptr;
}

const std::vector<SInfoKusokObject>* StatesKusokGroup(const CBaseBack::InfoKusokMap& map, const wchar_t* group)
{
    auto found = map.find(group);
    return found != map.end() ? &found->second : nullptr;
}

// Objects of the group with an active value, in state 1 unless anyState, and clickable when asked.
int32_t StatesCountSimple(CBaseBack& back, const wchar_t* group, bool anyState, bool clickable)
{
    const std::vector<SInfoObject>* objects = StatesGroup(back.m_mapInfo, group);
    if (objects == nullptr)
    {
        return 0;
    }
    int32_t count = 0;
    // Copies: the click queries may run actions.
    const std::vector<SInfoObject> list = *objects;
    for (const SInfoObject& object : list)
    {
        const SBackObject* record = StatesRecord(back, object.ind);
        if (record == nullptr || !StatesActiveValue(group, object.name) || (!anyState && record->m_iState != 1))
        {
            continue;
        }
        if (clickable && !back.QueryClickObject(object.ind, L"simple", group, object.name.c_str(), nullptr,
                                                static_cast<uint32_t>(-1), nullptr))
        {
            continue;
        }
        ++count;
    }
    return count;
}

// The pick-mesh name of a piece of a listed object: prefix + name + "_" + the number in two digits.
std::wstring StatesPieceMesh(const wchar_t* prefix, const std::wstring& name, int32_t number)
{
    wchar_t digits[16];
    std::swprintf(digits, sizeof(digits) / sizeof(digits[0]), L"%02d", number);
    return prefix + name + L"_" + digits;
}

} // namespace

// --- What is left to do.

int32_t CBaseBack::CountFindItems()
{
    int32_t count = StatesCountSimple(*this, L"find", false, false) + StatesCountSimple(*this, L"free", false, false);
    for (const wchar_t* group : {L"find", L"hog"})
    {
        const bool hogList = std::wstring(group) == L"hog";
        const std::vector<SInfoKusokObject>* objects = StatesKusokGroup(m_mapInfoKusok, group);
        if (objects == nullptr)
        {
            continue;
        }
        for (const SInfoKusokObject& object : *objects)
        {
            const qorgame::SLogicSadanie* task = StatesActiveTask(group, object.name);
            if (task == nullptr)
            {
                continue;
            }
            for (const SInfoKusok& piece : object.pieces)
            {
                if (StatesInPlayElement(*task, piece.num, hogList))
                {
                    ++count;
                }
            }
        }
    }
    return count;
}

int32_t CBaseBack::CountUseZones()
{
    int32_t count = 0;
    for (const wchar_t* group : {L"push", L"spush", L"hpush"})
    {
        count += StatesCountSimple(*this, group, false, false);
    }
    if (const std::vector<SInfoKusokObject>* objects = StatesKusokGroup(m_mapInfoKusok, L"push"))
    {
        for (const SInfoKusokObject& object : *objects)
        {
            const qorgame::SLogicSadanie* task = StatesActiveTask(L"push", object.name);
            if (task == nullptr)
            {
                continue;
            }
            for (const SInfoKusok& piece : object.piecesInPlay)
            {
                if (StatesHasElement(*task, piece.num))
                {
                    ++count;
                }
            }
        }
    }
    return count;
}

int32_t CBaseBack::CountMouseObjects(bool clickableOnly)
{
    return StatesCountSimple(*this, L"mouse", false, clickableOnly);
}

int32_t CBaseBack::CountMorphObjects(bool clickableOnly)
{
    return StatesCountSimple(*this, L"morph", true, clickableOnly);
}

int32_t CBaseBack::CountCollectionObjects(bool clickableOnly)
{
    return StatesCountSimple(*this, L"collection", true, clickableOnly);
}

int32_t CBaseBack::CountMiniGameObjects(bool unused)
{
    return StatesCountSimple(*this, L"f2phog", false, false) + StatesCountSimple(*this, L"f2pmg", false, false);
}

int32_t CBaseBack::CountFindObjects(bool clickableOnly)
{
    int32_t count = StatesCountSimple(*this, L"find", false, true) + StatesCountSimple(*this, L"f2pfind", false, true) +
                    StatesCountSimple(*this, L"free", false, false);
    for (const wchar_t* group : {L"find", L"hog"})
    {
        const bool hogList = std::wstring(group) == L"hog";
        const std::vector<SInfoKusokObject>* objects = StatesKusokGroup(m_mapInfoKusok, group);
        if (objects == nullptr)
        {
            continue;
        }
        // Copies: the pick-mesh queries are other code.
        const std::vector<SInfoKusokObject> list = *objects;
        for (const SInfoKusokObject& object : list)
        {
            const qorgame::SLogicSadanie* found = StatesActiveTask(group, object.name);
            if (found == nullptr)
            {
                continue;
            }
            const qorgame::SLogicSadanie task = *found;
            for (const SInfoKusok& piece : object.pieces)
            {
                if (!StatesHasElement(task, piece.num))
                {
                    continue;
                }
                if (clickableOnly)
                {
                    ++count;
                    continue;
                }
                const std::wstring mesh = StatesPieceMesh(hogList ? L"thk_" : L"tfk_", object.name, piece.num);
                if (!IsTriangleVisible(mesh))
                {
                    continue;
                }
                if (hogList)
                {
                    auto meshRecord = m_mapTriangles.find(mesh);
                    const SBackObject* record =
                        meshRecord != m_mapTriangles.end() ? StatesRecord(*this, meshRecord->second) : nullptr;
                    if (record == nullptr || record->m_bUpdate == 0)
                    {
                        continue;
                    }
                }
                ++count;
            }
        }
    }
    return count + StatesCountSimple(*this, L"f2pfind", false, false);
}

// --- Scope counters.

void CBaseBack::DecActiveCount(const std::wstring& name)
{
    if (name.empty())
    {
        DecOwnActiveCount();
        return;
    }
    StatesLogic().DecSubRegionEnd(m_pParent != nullptr ? m_pParent->GetName() : GetName(), name);
}

void CBaseBack::DecOwnActiveCount()
{
    qorgame::SLogicInfo& logic = StatesLogic();
    if (m_pParent != nullptr)
    {
        logic.DecSubRegionEnd(m_pParent->GetName(), GetName());
        return;
    }
    // A scene's own remaining-object counter sits in its entry of the scene counters; a missing entry is ignored.
    auto found = logic.backCounters.find(GetName());
    if (found != logic.backCounters.end())
    {
        qorgame::CountDown(found->second.End);
    }
}

void CBaseBack::DecBeginCount(const std::wstring& name)
{
    if (name.empty())
    {
        DecOwnBeginCount();
        return;
    }
    StatesLogic().DecSubRegionBeg(m_pParent != nullptr ? m_pParent->GetName() : GetName(), name);
}
