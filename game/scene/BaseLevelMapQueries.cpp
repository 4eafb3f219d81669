// What the map asks a scene about the location it stands for: what is left to do there and whether its way out is
// open.

#include "scene/BaseLevel.h"

namespace
{

// Every field of a click record counts in the usability query.
constexpr uint32_t kMapQueryAllFields = 0xffffffffu;

} // namespace

bool CBaseLevel::HasActiveMorph()
{
    return FindMorphHint();
}

bool CBaseLevel::HasActiveCollectionItem()
{
    return FindCollectionHint();
}

int32_t CBaseLevel::CountFindableItems()
{
    return CountFindItems();
}

int32_t CBaseLevel::CountUsableItems()
{
    return CountUseZones();
}

bool CBaseLevel::HasLinkObject(const std::wstring& portal)
{
    const int32_t index = FindObjectIndex(portal, true);
    if (index < 0 || static_cast<size_t>(index) >= m_arObjects.size())
    {
        return false;
    }
    const SBackObject& record = m_arObjects[static_cast<size_t>(index)];
    return record.m_bActive != 0 && record.m_bUpdate != 0 && record.m_iState == 1;
}

bool CBaseLevel::IsLinkUsable(const std::wstring& portal, const std::wstring& linkObject, const std::wstring& kind)
{
    int32_t index = FindObjectIndex(portal, true);
    if (index < 0)
    {
        index = FindObjectIndex(linkObject, true);
    }
    if (index < 0 || static_cast<size_t>(index) >= m_arObjects.size())
    {
        return false;
    }
    return QueryClickObject(index, L"simple", kind.c_str(), linkObject.c_str(), nullptr, kMapQueryAllFields, nullptr);
}

bool CBaseLevel::IsOpenedForMapLocation()
{
    return !m_sMapLocationName.empty();
}

std::wstring CBaseLevel::GetMapLocationName()
{
    return m_sMapLocationName;
}
