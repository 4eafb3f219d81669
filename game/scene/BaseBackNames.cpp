// The hover and click names of the scene's objects: the actions the designers attach to an object by name
// ("mm_" hover, "mc_" click, "del_" taking), tried from the most particular name to the most general, and the
// queries that ask, without running anything, whether a click or an item used on the object would be taken.
//
// Every name runs actions that may change or release the table, so a record is looked up again by index after
// each run and never held across one.

#include <string>
#include <vector>

#include "core/TextCase.h"
#include "logic/LogicInfo.h"
#include "logic/LogicVocabulary.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseBack.h"

namespace
{
constexpr uint32_t kNamesAllFields = static_cast<uint32_t>(-1);

// The record at index, or null when the table no longer holds it.
const SBackObject* NamesRecord(const std::vector<SBackObject>& table, int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < table.size() ? &table[static_cast<size_t>(index)] : nullptr;
}

bool NamesEqualNoCase(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (qorcore::FoldCase(a[i]) != qorcore::FoldCase(b[i]))
        {
            return false;
        }
    }
    return true;
}

bool NamesPassesMode(const SBackObject& record)
{
    if (record.m_arModes.empty())
    {
        return true;
    }
    const int32_t mode = qorgame::GetCurrentPlayer().SceneMode;
    for (int32_t entry : record.m_arModes)
    {
        if (entry == mode)
        {
            return true;
        }
    }
    return false;
}

bool NamesIsUseZone(const std::wstring& group)
{
    return group == L"push" || group == L"spush" || group == L"hpush";
}

// One step of a query: 1 true, 0 false, -1 go on. With a match record a runner's non-zero answer (the action
// holds an equal record) decides true; without one a consumed name (0) decides false.
int32_t NamesQueryStep(CBaseBack& back, const std::wstring& name, const qorgame::SLogicAction* match, uint32_t mask,
                       qorgame::SLogicAction* out)
{
    const int32_t result = back.RunActionPr(name, 1, match, mask, out);
    if (match != nullptr)
    {
        return result != 0 ? 1 : -1;
    }
    return result == 0 ? 0 : -1;
}

// What a query answers when its steps run out: true without a match record, false with one.
bool NamesQueryDefault(const qorgame::SLogicAction* match)
{
    return match == nullptr;
}
} // namespace

int32_t CBaseBack::HoverObject(int32_t index, const wchar_t* kind, const wchar_t* group, const wchar_t* item)
{
    const SBackObject* record = NamesRecord(m_arObjects, index);
    if (record == nullptr)
    {
        return 0;
    }
    const std::wstring objectName = record->m_sTriangleModel;
    auto consumed = [this](const std::wstring& name)
    { return RunActionPr(name, 0, nullptr, kNamesAllFields, nullptr) == 0; };

    if (consumed(L"mm_" + objectName))
    {
        return 2;
    }
    if (kind == nullptr)
    {
        return 0;
    }
    if (group != nullptr)
    {
        if (item != nullptr && consumed(L"mm_" + std::wstring(group) + L"_" + item))
        {
            return 2;
        }
        if (consumed(L"mm_" + std::wstring(group)))
        {
            return 2;
        }
    }
    return consumed(L"mm_" + std::wstring(kind)) ? 2 : 0;
}

int32_t CBaseBack::ClickObject(int32_t index, const wchar_t* kind, const wchar_t* group, const wchar_t* item)
{
    const SBackObject* record = NamesRecord(m_arObjects, index);
    if (m_pEpisode == nullptr || record == nullptr)
    {
        return 0;
    }
    const std::wstring objectName = record->m_sTriangleModel;
    auto consumed = [this](const std::wstring& name)
    { return RunActionPr(name, 0, nullptr, kNamesAllFields, nullptr) == 0; };

    if (consumed(L"mc_" + objectName))
    {
        return 2;
    }
    // An object in any other state swallows the click; so does one the click's action took out of the table.
    record = NamesRecord(m_arObjects, index);
    if (record == nullptr || record->m_iState != 1)
    {
        return 2;
    }
    if (kind == nullptr)
    {
        return 0;
    }
    const bool both = group != nullptr && item != nullptr;
    if (both)
    {
        const std::wstring groupName = group;
        if (consumed(L"mc_" + groupName + L"_" + item) || consumed(L"mc_" + groupName))
        {
            return 2;
        }
        if (groupName == L"portal" && std::wstring(item) != L"e8b1b2" &&
            qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.GetValue(
                L"find", L"active_hint_portal_back_e8tutorial") == 1 &&
            m_pEpisode != nullptr)
        {
            m_pEpisode->RunAction(L"a_delete_hint_portal_back", 0, nullptr, kNamesAllFields, nullptr);
        }
    }
    if (consumed(L"mc_" + std::wstring(kind)))
    {
        return 2;
    }
    if (both)
    {
        const std::wstring kindName = kind;
        if (kindName == L"simple")
        {
            return ClickSimpleObject(index, group, item);
        }
        if (kindName == L"complex")
        {
            return ClickComplexPiece(index, group, item);
        }
    }
    return 0;
}

bool CBaseBack::QueryClickObject(int32_t index, const wchar_t* kind, const wchar_t* group, const wchar_t* item,
                                 const qorgame::SLogicAction* match, uint32_t mask, qorgame::SLogicAction* out)
{
    const SBackObject* record = NamesRecord(m_arObjects, index);
    if (m_pEpisode == nullptr || record == nullptr || record->m_bActive == 0 || record->m_bUpdate == 0)
    {
        return false;
    }
    const std::wstring objectName = record->m_sTriangleModel;
    int32_t step = NamesQueryStep(*this, L"mc_" + objectName, match, mask, out);
    if (step >= 0)
    {
        return step == 1;
    }
    // A query runs no records, but the scene's hook is still asked; look the record up again.
    record = NamesRecord(m_arObjects, index);
    if (record == nullptr || record->m_iState != 1 || !NamesPassesMode(*record))
    {
        return false;
    }
    if (kind == nullptr)
    {
        return NamesQueryDefault(match);
    }
    const bool both = group != nullptr && item != nullptr;
    if (both)
    {
        const std::wstring groupName = group;
        for (const std::wstring& name : {L"mc_" + groupName + L"_" + item, L"mc_" + groupName})
        {
            step = NamesQueryStep(*this, name, match, mask, out);
            if (step >= 0)
            {
                return step == 1;
            }
        }
    }
    step = NamesQueryStep(*this, L"mc_" + std::wstring(kind), match, mask, out);
    if (step >= 0)
    {
        return step == 1;
    }
    if (both)
    {
        const std::wstring kindName = kind;
        if (kindName == L"simple")
        {
            return QueryDeleteObject(index, group, item, match, mask, out);
        }
        if (kindName == L"complex")
        {
            return QueryDeletePiece(index, group, item, match, mask, out);
        }
    }
    return NamesQueryDefault(match);
}

bool CBaseBack::QueryDeleteObject(int32_t index, const wchar_t* group, const wchar_t* item,
                                  const qorgame::SLogicAction* match, uint32_t mask, qorgame::SLogicAction* out)
{
    static const wchar_t* const kDeletable[] = {L"find",       L"f2pfind", L"sfind", L"push",   L"spush",
                                                L"free",       L"mouse",   L"click", L"morph",  L"hog",
                                                L"collection", L"lupa",    L"hpush", L"portal", L"region"};
    if (group == nullptr || item == nullptr)
    {
        return NamesQueryDefault(match);
    }
    const std::wstring groupName = group;
    for (const wchar_t* deletable : kDeletable)
    {
        if (groupName == deletable)
        {
            return RunActionPr(L"del_" + groupName + L"_" + item, 1, match, mask, out) != 0;
        }
    }
    return NamesQueryDefault(match);
}

bool CBaseBack::QueryDeletePiece(int32_t index, const wchar_t* group, const wchar_t* item,
                                 const qorgame::SLogicAction* match, uint32_t mask, qorgame::SLogicAction* out)
{
    if (group == nullptr || item == nullptr)
    {
        return NamesQueryDefault(match);
    }
    const std::wstring groupName = group;
    const std::wstring itemName = item;
    if (groupName != L"find" && groupName != L"push")
    {
        return NamesQueryDefault(match);
    }
    InfoKusokMap::value_type* groupEntry = nullptr;
    SInfoKusokObject* object = nullptr;
    SInfoKusok* piece = nullptr;
    const SBackObject* record = NamesRecord(m_arObjects, index);
    if (record == nullptr || !FindInfoKusokByIndex(index, groupEntry, object, piece))
    {
        return NamesQueryDefault(match);
    }
    const int32_t number = piece->num;
    const std::wstring objectName = record->m_sTriangleModel;
    if (groupName == L"find" && (m_pEpisode == nullptr || !m_pEpisode->CanTakePiece(groupName, itemName, number)))
    {
        return NamesQueryDefault(match);
    }
    for (const std::wstring& name : {L"del_" + objectName, L"del_" + groupName + L"_" + itemName + L"_kus"})
    {
        const int32_t step = NamesQueryStep(*this, name, match, mask, out);
        if (step >= 0)
        {
            return step == 1;
        }
    }
    if (!IsLastPiece(groupName, itemName, index))
    {
        return NamesQueryDefault(match);
    }
    // The last piece's answer is the object's own deletion name, whatever it says.
    return RunActionPr(L"del_" + groupName + L"_" + itemName, 1, match, mask, out) != 0;
}

bool CBaseBack::CanUseItemOn(const std::wstring& heldItem, int32_t index, const wchar_t* kind, const wchar_t* group,
                             const wchar_t* item, bool needCount)
{
    if (group != nullptr && item != nullptr)
    {
        const std::wstring groupName = group;
        const std::wstring itemName = item;
        qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        qorgame::SLogicInfo& logic = player.GetCurrentEpisode().LogicInfo;
        qorgame::SLogicValue* value = nullptr;
        if (NamesIsUseZone(groupName) && heldItem == itemName)
        {
            if (!needCount || groupName != L"push" || !logic.FindValue(L"push", itemName, value))
            {
                return true;
            }
            return value->param <= player.GetPredmetCount(heldItem);
        }
        if (groupName == L"push" && logic.FindValue(L"push", itemName, value) && value->names.count(heldItem) != 0)
        {
            return !needCount || value->param <= player.GetPredmetCount(heldItem);
        }
        if (groupName == L"hpush" && logic.FindValue(L"hpush", itemName, value) && value->names.count(heldItem) != 0)
        {
            return true;
        }
    }
    // Otherwise the item fits an object whose names delete exactly this item from the inventory.
    // Verb, target type and par1 are compared (mask 7); the target type Predmet is 9.
    qorgame::SLogicAction match;
    match.verb = qorgame::LOGIC_VERB_DELETE;
    match.type = 9;
    match.par1 = heldItem;
    return QueryClickObject(index, kind, group, item, &match, 7, nullptr);
}

bool CBaseBack::IsObjectActionName(const std::wstring& actionName, const wchar_t* kind, const wchar_t* group,
                                   const wchar_t* item, const std::wstring& objectName)
{
    std::vector<std::wstring> parts;
    if (!objectName.empty())
    {
        parts.push_back(objectName);
    }
    if (kind != nullptr)
    {
        parts.push_back(kind);
    }
    if (group != nullptr)
    {
        parts.push_back(group);
        if (item != nullptr)
        {
            parts.push_back(std::wstring(group) + L"_" + item);
        }
    }
    for (const wchar_t* prefix : {L"mm_", L"mc_", L"del_"})
    {
        for (const std::wstring& part : parts)
        {
            if (NamesEqualNoCase(actionName, prefix + part))
            {
                return true;
            }
        }
    }
    return group != nullptr && item != nullptr &&
           NamesEqualNoCase(actionName, L"del_" + std::wstring(group) + L"_" + item + L"_kus");
}

bool CBaseBack::IsPlainActionName(const std::wstring& name)
{
    if (name.size() <= 3)
    {
        return true;
    }
    // The hover and click look: "mm_" or "mc_" in any letter case.
    const bool looksLikePointerName = (name[0] == L'm' || name[0] == L'M') &&
                                      (name[1] == L'm' || name[1] == L'M' || name[1] == L'c' || name[1] == L'C') &&
                                      name[2] == L'_';
    return !looksLikePointerName;
}
