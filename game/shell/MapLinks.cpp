// The map's links, parents, states and travel targets, and the link operations the logic and the scenes call.

#include "core/DebugLog.h"
#include "core/TextCase.h"
#include "saves/InfoPlayer.h"
#include "shell/Map.h"

SMapLink SMapLink::Make(const std::wstring& name, const std::wstring& portal)
{
    SMapLink link;
    link.m_sName = name;
    link.m_sPortal = portal;
    const size_t cut = portal.find(L'_');
    link.m_sLinkObject = cut == std::wstring::npos ? portal : portal.substr(cut + 1);
    if (portal.find(L"tr_") != std::wstring::npos)
    {
        link.m_sKind = L"region";
    }
    else if (portal.find(L"po_") != std::wstring::npos)
    {
        link.m_sKind = L"portal";
    }
    return link;
}

SMapLocation* CMap::GetLocation(const std::wstring& name) const
{
    const auto found = m_mapLocations.find(name);
    return found != m_mapLocations.end() ? found->second : nullptr;
}

SMapLocation* CMap::FindLocationNoCase(const std::wstring& name) const
{
    const std::wstring folded = qorcore::FoldCase(name);
    for (const auto& location : m_vecLocations)
    {
        if (qorcore::FoldCase(location->m_sName) == folded)
        {
            return location.get();
        }
    }
    return nullptr;
}

void CMap::ResolveLocationLinks()
{
    for (const auto& location : m_vecLocations)
    {
        for (SMapLink& link : location->m_vecLinks)
        {
            if (SMapLocation* target = GetLocation(link.m_sName))
            {
                link.m_pTarget = target;
            }
        }
        if (location->m_sParent.empty())
        {
            location->m_pParent = nullptr;
            location->m_nParentIndex = -1;
        }
        else if (SMapLocation* parent = GetLocation(location->m_sParent))
        {
            location->m_pParent = parent;
            location->m_nParentIndex = parent->m_nIndex;
        }
        if (location->m_sAnchorName.empty())
        {
            location->m_pAnchor = nullptr;
        }
        else if (SMapLocation* anchor = GetLocation(location->m_sAnchorName))
        {
            location->m_pAnchor = anchor;
        }
    }
    // Every walk follows the anchors named in the data, so the order of the locations does not change the result.
    // A chain that comes back on itself ends like one without an on-map location.
    std::vector<SMapLocation*> named;
    named.reserve(m_vecLocations.size());
    for (const auto& location : m_vecLocations)
    {
        named.push_back(location->m_pAnchor);
    }
    for (const auto& location : m_vecLocations)
    {
        SMapLocation* anchor = named[static_cast<size_t>(location->m_nIndex)];
        size_t steps = 0;
        while (anchor != nullptr && anchor->m_bInMap == 0 && steps++ < m_vecLocations.size())
        {
            anchor = named[static_cast<size_t>(anchor->m_nIndex)];
        }
        location->m_pAnchor = anchor != nullptr && anchor->m_bInMap != 0 ? anchor : location->m_pParent;
    }
}

bool CMap::AddLink(const std::wstring& location, const std::wstring& neighbour, const std::wstring& portal)
{
    SMapLocation* owner = FindLocationNoCase(location);
    if (owner == nullptr)
    {
        QOR_LOG_ERROR("", L"CMap::AddLink. No location %ls", location.c_str());
        return false;
    }
    const std::wstring folded = qorcore::FoldCase(neighbour);
    for (const SMapLink& link : owner->m_vecLinks)
    {
        if (qorcore::FoldCase(link.m_sName) == folded)
        {
            return false;
        }
    }
    SMapLink link = SMapLink::Make(neighbour, portal);
    // A neighbour the map does not have stays without a target, as on loading.
    link.m_pTarget = GetLocation(neighbour);
    if (link.m_pTarget == nullptr)
    {
        QOR_LOG_WARNING("", L"CMap::AddLink. No location %ls for the link of %ls", neighbour.c_str(),
                        owner->m_sName.c_str());
    }
    owner->m_vecLinks.push_back(link);
    return true;
}

bool CMap::RemoveLink(const std::wstring& location, const std::wstring& neighbour)
{
    SMapLocation* owner = FindLocationNoCase(location);
    if (owner == nullptr)
    {
        QOR_LOG_ERROR("", L"CMap::RemoveLink. No location %ls", location.c_str());
        return false;
    }
    const std::wstring folded = qorcore::FoldCase(neighbour);
    for (auto link = owner->m_vecLinks.begin(); link != owner->m_vecLinks.end(); ++link)
    {
        if (qorcore::FoldCase(link->m_sName) == folded)
        {
            owner->m_vecLinks.erase(link);
            return true;
        }
    }
    return false;
}

void CMap::UndoLinks(std::vector<qorgame::SSosedInfo> changes)
{
    for (auto change = changes.rbegin(); change != changes.rend(); ++change)
    {
        if (change->Value == 1)
        {
            RemoveLink(change->Name, change->Param1);
        }
        else if (change->Value == 0)
        {
            AddLink(change->Name, change->Param1, change->Param2);
        }
    }
}

bool CMap::SetParentBack(const std::wstring& location, const std::wstring& parent)
{
    SMapLocation* found = FindLocationNoCase(location);
    if (found == nullptr)
    {
        QOR_LOG_ERROR("", L"CMap::SetParentBack. No location %ls", location.c_str());
        return false;
    }
    found->m_sParent = parent;
    return true;
}

void CMap::ResetParentBacks()
{
    for (const auto& location : m_vecLocations)
    {
        location->m_sParent = location->m_sParentOriginal;
    }
}

void CMap::SetLocationState(const std::wstring& name, int32_t state)
{
    SMapLocation* location = GetLocation(name);
    if (location == nullptr)
    {
        QOR_LOG_ERROR("", L"CMap::SetLocationState. No location %ls", name.c_str());
        return;
    }
    location->m_eState = state;
}

void CMap::RefreshLocationStates()
{
    const std::vector<qorgame::SMapLevel>& levels = qorgame::GetCurrentPlayer().GetCurrentEpisode().MapLevels;
    for (const auto& location : m_vecLocations)
    {
        location->m_eState = -1;
        for (const qorgame::SMapLevel& level : levels)
        {
            if (level.Name == location->m_sName)
            {
                location->m_eState = level.State;
                break;
            }
        }
    }
}

void CMap::ResolveLocationTarget(const std::wstring& key, std::wstring& outAction, std::wstring& outName,
                                 bool anyAnchor)
{
    outAction.clear();
    outName.clear();
    SMapLocation* location = nullptr;
    for (const auto& candidate : m_vecLocations)
    {
        if (candidate->m_sName == key || candidate->m_sOpenAction == key)
        {
            location = candidate.get();
            break;
        }
    }
    if (location == nullptr)
    {
        return;
    }
    auto shownOpen = [](const SMapLocation& l) { return l.m_eState == 2 || l.m_eState == 5; };
    if (location->m_bInMap != 0 && location->m_eState != -1)
    {
        if (shownOpen(*location))
        {
            outAction = location->m_sOpenAction;
            outName = location->m_sName;
        }
        return;
    }
    SMapLocation* anchor = location->m_pAnchor;
    if (anchor != nullptr && (anyAnchor || (anchor->m_bInMap != 0 && shownOpen(*anchor))))
    {
        outAction = anchor->m_sOpenAction;
        outName = anchor->m_sName;
    }
}

std::wstring CMap::FindLocationByOpenAction(const std::wstring& name)
{
    for (const auto& location : m_vecLocations)
    {
        if (location->m_sOpenAction == name)
        {
            return location->m_sName;
        }
    }
    return std::wstring();
}

bool CMap::ToggleAllLocationsOpen()
{
    m_bAllOpen = m_bAllOpen != 0 ? 0 : 1;
    return m_bAllOpen != 0;
}

void CMap::DetachEpisode()
{
    m_pEpisode = nullptr;
}

// --- The logic's link.

void CMap::SetEpisod(CBaseEpisod* episode)
{
    m_pEpisode = episode;
}

void CMap::RestoreSosedLinks(std::vector<qorgame::SSosedInfo> list)
{
    UndoLinks(std::move(list));
}

void CMap::ResetLocationNames()
{
    ResetParentBacks();
}

void CMap::ForgetEpisode(CSceneEpisodeLink*)
{
    DetachEpisode();
}

// --- The scenes' link.

void CMap::RefreshMarks()
{
    RefreshLocationStates();
}

bool CMap::AcceptSosed(const std::wstring& name, const std::wstring& param1, const std::wstring& param2)
{
    return AddLink(name, param1, param2);
}

bool CMap::AcceptSosedRemoval(const std::wstring& name, const std::wstring& param1)
{
    return RemoveLink(name, param1);
}

bool CMap::AcceptParrent(const std::wstring& key, const std::wstring& value)
{
    return SetParentBack(key, value);
}

void CMap::Refresh()
{
    RefreshLocationStates();
}

bool CMap::FindLocation(const std::wstring& name, bool& hasObject, bool& active, int32_t& type)
{
    const auto found = m_mapLocations.find(name);
    if (found == m_mapLocations.end())
    {
        return false;
    }
    hasObject = found->second != nullptr;
    active = hasObject && found->second->m_bOpened != 0;
    type = hasObject ? found->second->m_eState : 0;
    return true;
}

std::wstring CMap::GetLevelNameForRegion(const std::wstring& name)
{
    // A region is entered through its link object, which is the open action of the region's location.
    return FindLocationByOpenAction(name);
}
