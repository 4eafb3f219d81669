// What each location of the map shows, and the route searches that the hints, the region closing and the episode
// ask of the map: all of them walk the links of the locations and ask the locations' scenes.

#include <algorithm>

#include "core/Random.h"
#include "objects/GeometryMath.h"
#include "play/BaseEpisod.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "shell/Map.h"
#include "shell/MapPage.h"

namespace
{

// Step costs of the nearest-hint search: a plain way, a way through a scene without a region or mini-game link, and
// a closed way into a big location.
constexpr int32_t kSearchStepNear = 1;
constexpr int32_t kSearchStepFar = 100;
constexpr int32_t kSearchStepClosed = 200;
constexpr int32_t kSearchNotReached = 0x7fffffff;
// The hint searches' flags: any low bit asks the scene's hint search, these two add collection items and morphs.
constexpr uint32_t kSearchHintAnyLow = 0xffffffu;
constexpr uint32_t kSearchHintCollection = 0x1000000u;
constexpr uint32_t kSearchHintMorph = 0x2000000u;

std::wstring SearchCutAt(const std::wstring& name, const std::wstring& end)
{
    const size_t cut = name.find(end);
    return cut == std::wstring::npos ? name : name.substr(0, cut);
}

bool SearchShown(const SMapLocation& l)
{
    return l.m_bInMap != 0 && (l.m_eState == 2 || l.m_eState == 5);
}

// The location whose marks show what L holds: L when shown, else its anchor when that is shown.
SMapLocation* SearchMarked(SMapLocation& l)
{
    if (SearchShown(l))
    {
        return &l;
    }
    return l.m_pAnchor != nullptr && SearchShown(*l.m_pAnchor) ? l.m_pAnchor : nullptr;
}

bool SearchPassable(const SMapLocation& l)
{
    if (l.m_bOpened == 0)
    {
        return false;
    }
    if (l.m_bInMap == 0)
    {
        return l.m_eState == 1 || l.m_eState == 2;
    }
    return l.m_eState == 1 || l.m_eState == 2 || l.m_eState == 5;
}

bool SearchContains(const std::vector<SMapLocation*>& list, const SMapLocation* location)
{
    return std::find(list.begin(), list.end(), location) != list.end();
}

bool SearchLinkUsable(CBaseLevel* scene, const SMapLink& link)
{
    return scene != nullptr && scene->IsLinkUsable(link.m_sPortal, link.m_sLinkObject, link.m_sKind);
}

bool SearchMatchesHintFlags(CBaseLevel& scene, int32_t flags)
{
    const uint32_t bits = static_cast<uint32_t>(flags);
    bool found = false;
    if ((bits & kSearchHintAnyLow) != 0)
    {
        found = scene.FindHint(1);
    }
    if (!found && (bits & kSearchHintCollection) != 0)
    {
        found = scene.HasActiveCollectionItem();
    }
    if (!found && (bits & kSearchHintMorph) != 0)
    {
        found = scene.HasActiveMorph();
    }
    return found;
}

bool SearchInMapLevelList(const std::wstring& name)
{
    for (const qorgame::SMapLevel& level : qorgame::GetCurrentPlayer().GetCurrentEpisode().MapLevels)
    {
        if (level.Name == name)
        {
            return true;
        }
    }
    return false;
}

int32_t SearchLogicValue(const std::wstring& group, const std::wstring& name)
{
    return qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.GetValue(group, name);
}

} // namespace

CBaseLevel* CMap::SceneOf(const SMapLocation& location) const
{
    const auto found = m_mapScenes.find(location.m_sName);
    return found != m_mapScenes.end() ? found->second : nullptr;
}

template <class Test, class Admit> bool CMap::Walk(SMapLocation* start, bool needScene, Test test, Admit admit)
{
    start->m_pPrev = nullptr;
    m_vecSearchOpen.assign(1, start);
    m_vecSearchDone.clear();
    bool result = false;
    while (!m_vecSearchOpen.empty() && !result)
    {
        SMapLocation* visited = m_vecSearchOpen.back();
        m_vecSearchOpen.pop_back();
        m_vecSearchDone.push_back(visited);
        if (needScene && SceneOf(*visited) == nullptr)
        {
            continue;
        }
        if (visited != start && test(*visited))
        {
            result = true;
            break;
        }
        for (const SMapLink& link : visited->m_vecLinks)
        {
            SMapLocation* target = link.m_pTarget;
            if (target == nullptr || SearchContains(m_vecSearchDone, target))
            {
                continue;
            }
            const EAdmit answer = admit(*visited, link, *target);
            if (answer == EAdmit::kStop)
            {
                result = true;
                break;
            }
            if (answer == EAdmit::kSkip)
            {
                continue;
            }
            if (!SearchContains(m_vecSearchOpen, target))
            {
                m_vecSearchOpen.push_back(target);
            }
            target->m_pPrev = visited;
        }
    }
    m_vecSearchOpen.clear();
    m_vecSearchDone.clear();
    return result;
}

std::wstring CMap::CurrentSceneName(CBaseEpisod* episode) const
{
    CBaseLevel* top = episode != nullptr ? episode->GetTopLevel() : nullptr;
    if (top == nullptr)
    {
        return std::wstring();
    }
    if (top->IsOpenedForMapLocation())
    {
        // The location's own name; the comparison below is with the scene file's name.
        const std::wstring location = top->GetMapLocationName();
        return location.find(L".xml") == std::wstring::npos ? location + L".xml" : location;
    }
    return std::wstring(top->GetName());
}

void CMap::UpdateLocations(CBaseEpisod* episode)
{
    m_pEpisode = episode;
    if (m_pPage)
    {
        m_pPage->ResetPageFlags();
    }
    const bool hasScene = episode != nullptr && episode->GetTopLevel() != nullptr;
    const std::wstring current = hasScene ? CurrentSceneName(episode) : std::wstring();
    SMapLocation* player = nullptr;
    for (const auto& owned : m_vecLocations)
    {
        SMapLocation& location = *owned;
        location.m_bOpened = m_bAllOpen;
        location.m_bHintNear = 0;
        location.m_bHasHint = 0;
        location.m_bPlayerHere = 0;
        location.m_bHasMorph = 0;
        location.m_bHasCollection = 0;
        location.m_bValid = 1;
        if (location.m_bOpened == 0 && SearchInMapLevelList(location.m_sName))
        {
            location.m_bOpened = 1;
        }
        if (hasScene && current == location.m_sName + L".xml")
        {
            SMapLocation* here = location.m_bInMap != 0 ? &location : location.m_pAnchor;
            if (here != nullptr && here->m_bInMap != 0 && (here->m_eState == 2 || here->m_eState == 5))
            {
                here->m_bPlayerHere = 1;
                player = here;
            }
        }
        CBaseLevel* scene = episode != nullptr && SearchPassable(location) ? SceneOf(location) : nullptr;
        if (scene == nullptr)
        {
            continue;
        }
        location.m_bHasHint = scene->FindHint(1) ? 1 : 0;
        SMapLocation* marked = SearchMarked(location);
        if (marked == nullptr)
        {
            continue;
        }
        if (scene->HasActiveMorph())
        {
            marked->m_bHasMorph = 1;
            if (m_pPage)
            {
                m_pPage->SetPageHasMorph(marked->m_nPage - 1);
            }
        }
        if (scene->HasActiveCollectionItem())
        {
            marked->m_bHasCollection = 1;
            if (m_pPage)
            {
                m_pPage->SetPageHasCollection(marked->m_nPage - 1);
            }
        }
    }

    if (!qorgame::GetCurrentPlayer().GetCurrentEpisode().MapEnabled)
    {
        return;
    }
    for (const auto& owned : m_vecLocations)
    {
        SMapLocation& origin = *owned;
        if (!SearchShown(origin))
        {
            continue;
        }
        if (origin.m_bHasHint != 0)
        {
            origin.m_bHintNear = 1;
            continue;
        }
        const bool near = Walk(
            &origin, true, [](SMapLocation& visited) { return visited.m_bHasHint != 0; },
            [this](SMapLocation& from, const SMapLink& link, SMapLocation& to) {
                return SearchPassable(to) && !SearchShown(to) && SearchLinkUsable(SceneOf(from), link) ? EAdmit::kAdmit
                                                                                     : EAdmit::kSkip;
            });
        origin.m_bHintNear = near ? 1 : 0;
    }

    if (!m_pPage)
    {
        return;
    }
    for (const auto& owned : m_vecLocations)
    {
        SMapLocation& location = *owned;
        const bool shown = SearchShown(location);
        if (shown || (location.m_bInMap != 0 && location.m_eState == 3))
        {
            m_pPage->MarkArrowEnds(location.m_sName);
        }
        if (shown && location.m_bHintNear != 0)
        {
            m_pPage->SetPageHasActive(location.m_nPage - 1);
        }
    }
    if (player != nullptr)
    {
        m_pPage->SetPagePlayerHere(player->m_nPage - 1);
    }
    SMapLocation* display = player;
    if (m_nHintLocation >= 0 && static_cast<size_t>(m_nHintLocation) < m_vecLocations.size())
    {
        SMapLocation* hinted = m_vecLocations[static_cast<size_t>(m_nHintLocation)].get();
        SMapLocation* chain = hinted;
        size_t steps = 0;
        while (chain != nullptr && !SearchShown(*chain) && steps++ < m_vecLocations.size())
        {
            chain = chain->m_pAnchor;
        }
        if (chain != nullptr && SearchShown(*chain))
        {
            display = chain;
        }
    }
    if (display != nullptr)
    {
        m_pPage->SelectPage(display->m_nPage - 1);
    }
    m_nHintLocation = -1;
}

bool CMap::HasReachableActiveLocation(const std::wstring& scene)
{
    SMapLocation* start = GetLocation(SearchCutAt(scene, L".xml"));
    if (start == nullptr)
    {
        return false;
    }
    return Walk(
        start, true,
        [this](SMapLocation& visited) {
            if (visited.m_bInMap != 0)
            {
                return true;
            }
            CBaseLevel* level = SceneOf(visited);
            return level->IsAlwaysActive() || level->CountFindableItems() > 0 || level->CountUsableItems() > 0 ||
                   level->CountMouseObjects(false) > 0 || level->CountMorphObjects(false) > 0 ||
                   level->CountCollectionObjects(false) > 0;
        },
        [this](SMapLocation& from, const SMapLink& link, SMapLocation&) {
            if (SearchLinkUsable(SceneOf(from), link))
            {
                return EAdmit::kAdmit;
            }
            return SearchLogicValue(link.m_sKind, link.m_sLinkObject) == 1 ? EAdmit::kStop : EAdmit::kSkip;
        });
}

bool CMap::HasReachableHintLocation(const std::wstring& scene)
{
    SMapLocation* start = GetLocation(SearchCutAt(scene, L".xml"));
    if (start == nullptr)
    {
        return false;
    }
    return Walk(
        start, true, [this](SMapLocation& visited) { return SceneOf(visited)->FindHint(0); },
        [this](SMapLocation& from, const SMapLink& link, SMapLocation& to) {
            const bool open = to.m_eState == 1 || to.m_eState == 2 || to.m_eState == 5;
            return to.m_bInMap == 0 && open && SearchLinkUsable(SceneOf(from), link) ? EAdmit::kAdmit : EAdmit::kSkip;
        });
}

void CMap::CollectReachableScenes(const std::wstring& name, std::vector<CBaseLevel*>& out)
{
    SMapLocation* start = GetLocation(SearchCutAt(name, L"."));
    if (start == nullptr)
    {
        return;
    }
    Walk(
        start, true,
        [this, &out](SMapLocation& visited) {
            if (CBaseLevel* scene = SceneOf(visited))
            {
                out.push_back(scene);
            }
            return false;
        },
        [](SMapLocation&, const SMapLink&, SMapLocation& to) {
            return to.m_bInMap == 0 ? EAdmit::kAdmit : EAdmit::kSkip;
        });
}

bool CMap::HasPortalLink(const std::wstring& scene)
{
    SMapLocation* location = GetLocation(SearchCutAt(scene, L".xml"));
    if (location == nullptr)
    {
        return true;
    }
    return std::any_of(location->m_vecLinks.begin(), location->m_vecLinks.end(),
                       [](const SMapLink& link) { return link.m_sKind == L"portal"; });
}

void CMap::StoreCurrentLocation(const std::wstring& sceneFile)
{
    for (const auto& location : m_vecLocations)
    {
        if (location->m_bInMap != 0 && location->m_sScenePath == sceneFile)
        {
            qorgame::GetCurrentPlayer().GetCurrentEpisode().MapLocation = location->m_sName;
        }
    }
}

std::wstring CMap::FindNearestHintLocation(CSceneEpisodeLink* episode, int32_t flags, bool shuffle)
{
    if (episode == nullptr)
    {
        return std::wstring();
    }
    m_nHintDistance = 0;
    SMapLocation* start = GetLocation(SearchCutAt(episode->GetTopLevelName(), L".xml"));
    if (start == nullptr)
    {
        return std::wstring();
    }
    for (const auto& location : m_vecLocations)
    {
        location->m_bOpened = m_bAllOpen != 0 || SearchInMapLevelList(location->m_sName) ? 1 : 0;
        // Routes of earlier searches must not join this one's.
        location->m_pPrev = nullptr;
    }
    start->m_nBest = start->m_nDist = start->m_nReserved = 0;
    m_vecSearchOpen.assign(1, start);
    m_vecSearchDone.clear();

    SMapLocation* target = nullptr;
    while (!m_vecSearchOpen.empty())
    {
        if (shuffle)
        {
            for (size_t i = 1; i < m_vecSearchOpen.size(); ++i)
            {
                const size_t j = static_cast<size_t>(qorcore::Rand()) % (i + 1);
                std::swap(m_vecSearchOpen[i], m_vecSearchOpen[j]);
            }
        }
        size_t pick = 0;
        for (size_t i = 1; i < m_vecSearchOpen.size(); ++i)
        {
            if (m_vecSearchOpen[i]->m_nDist < m_vecSearchOpen[pick]->m_nDist)
            {
                pick = i;
            }
        }
        SMapLocation* current = m_vecSearchOpen[pick];
        m_vecSearchOpen[pick] = m_vecSearchOpen.back();
        m_vecSearchOpen.pop_back();
        m_vecSearchDone.push_back(current);
        CBaseLevel* scene = SceneOf(*current);
        if (scene == nullptr)
        {
            continue;
        }
        if (current->m_pPrev != nullptr && SearchMatchesHintFlags(*scene, flags))
        {
            target = current;
            break;
        }
        for (const SMapLink& link : current->m_vecLinks)
        {
            SMapLocation* next = link.m_pTarget;
            if (next == nullptr || !SearchPassable(*next) || SearchContains(m_vecSearchDone, next))
            {
                continue;
            }
            int32_t cost = 0;
            if (SearchLinkUsable(scene, link))
            {
                if (link.m_sName.find(L"_reg_") != std::wstring::npos)
                {
                    if (!scene->HasLinkObject(link.m_sPortal))
                    {
                        continue;
                    }
                    cost = kSearchStepNear;
                }
                else
                {
                    cost = link.m_sName.find(L"_mg") != std::wstring::npos ? kSearchStepNear : kSearchStepFar;
                }
            }
            else if (next->m_bInMap != 0 && next->m_eState == 5)
            {
                cost = kSearchStepClosed;
            }
            else
            {
                continue;
            }
            if (!SearchContains(m_vecSearchOpen, next))
            {
                m_vecSearchOpen.push_back(next);
                next->m_nBest = kSearchNotReached;
            }
            if (current->m_nDist + cost < next->m_nBest)
            {
                next->m_nBest = next->m_nDist = current->m_nDist + cost;
                next->m_nReserved = 0;
                next->m_pPrev = current;
            }
        }
    }
    m_vecSearchOpen.clear();
    m_vecSearchDone.clear();
    m_nHintLocation = -1;
    if (target == nullptr)
    {
        return std::wstring();
    }

    SMapLocation* region = nullptr;
    const size_t regionCut = start->m_sName.find(L"_reg");
    if (regionCut != std::wstring::npos)
    {
        region = GetLocation(start->m_sName.substr(0, regionCut));
    }
    m_nHintDistance = target->m_nBest;
    if (!SearchShown(*target) && m_nHintDistance >= kSearchStepClosed)
    {
        m_nHintDistance = 0;
        SMapLocation* shown = target->m_pAnchor;
        size_t steps = 0;
        while (shown != nullptr && !SearchShown(*shown) && steps++ < m_vecLocations.size())
        {
            shown = shown->m_pAnchor;
        }
        if (shown != nullptr && SearchShown(*shown) && shown != start &&
            (start->m_bInMap != 0 || shown != start->m_pAnchor))
        {
            m_nHintDistance = shown->m_nBest;
            target = shown;
        }
    }
    m_nHintLocation = target->m_nIndex;
    SMapLocation* step = target;
    size_t steps = 0;
    while (true)
    {
        if (step == region)
        {
            m_nHintLocation = start->m_nIndex;
            m_nHintDistance = 0;
            return std::wstring();
        }
        if (step->m_pPrev == nullptr || step->m_pPrev == start || steps++ > m_vecLocations.size())
        {
            break;
        }
        step = step->m_pPrev;
    }
    if (start->m_bZeroLengthWay != 0)
    {
        m_nHintDistance = 0;
        m_nHintLocation = start->m_nIndex;
    }
    else if (m_nHintDistance < kSearchStepClosed)
    {
        m_nHintLocation = start->m_nIndex;
    }
    for (const SMapLink& link : start->m_vecLinks)
    {
        if (link.m_pTarget == step)
        {
            return link.m_sPortal;
        }
    }
    return std::wstring();
}

std::wstring CMap::FindHintLocation(CSceneEpisodeLink* episode, int32_t flags)
{
    if (episode == nullptr)
    {
        return std::wstring();
    }
    m_nHintDistance = 0;
    m_nHintLocation = -1;
    for (const auto& location : m_vecLocations)
    {
        if (location->m_bInMap == 0 || location->m_eState != 5)
        {
            continue;
        }
        CBaseLevel* scene = SceneOf(*location);
        if (scene != nullptr && SearchMatchesHintFlags(*scene, flags))
        {
            m_nHintLocation = location->m_nIndex;
            m_nHintDistance = kSearchStepClosed;
            return location->m_sName;
        }
    }
    return std::wstring();
}

float CMap::GetHintDistance()
{
    return static_cast<float>(m_nHintDistance);
}

std::wstring CMap::GetHintSceneName()
{
    if (m_nHintLocation < 0 || static_cast<size_t>(m_nHintLocation) >= m_vecLocations.size())
    {
        return std::wstring();
    }
    return m_vecLocations[static_cast<size_t>(m_nHintLocation)]->m_sName;
}

void CMap::StartLocationHint()
{
    m_vHintTarget = qorgame::Vec3f(0.0f, 0.0f, 0.0f);
    m_eHintFlash = 1;
    m_fHintTimer = 0.0f;
    if (m_nHintLocation < 0 || static_cast<size_t>(m_nHintLocation) >= m_vecLocations.size())
    {
        return;
    }
    if (qorgame::CTriangleObject3D* triangle = m_vecLocations[static_cast<size_t>(m_nHintLocation)]->m_pDefaultTri.get())
    {
        m_vHintTarget = qorgame::TransformPoint(triangle->GetPosition3D(), triangle->GetWorldMatrix3D());
    }
}
