// The level's hint search: what the player can do now in this scene, in a fixed order (the base's search, then
// inventory uses, regions and objects to click, then the map's transition zones), and when the scene offers nothing,
// the way out of it through the back arrow, a portal or the map. A search-only request (0x10000000) answers the same
// code and shows nothing. FindHint only tells whether anything can be done here; it never shows anything.

#include <string>
#include <vector>

#include "core/Random.h"
#include "core/TextCase.h"
#include "logic/LogicInfo.h"
#include "logic/LogicVocabulary.h"
#include "objects/BaseGeometryObject.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"

namespace
{

constexpr uint32_t kLvlHintSearchOnly = 0x10000000u;
constexpr uint32_t kLvlHintHpush = 0x2u;
constexpr uint32_t kLvlHintMouse = 0x4u;
constexpr uint32_t kLvlHintRegion = 0x10u;

constexpr int32_t kLvlHintHeldItem = 1;
constexpr int32_t kLvlHintInventoryItem = 2;
constexpr int32_t kLvlHintMouseObject = 32;
constexpr int32_t kLvlHintZone = 2048;
constexpr int32_t kLvlHintWayOut = 4096;
constexpr int32_t kLvlHintNothingHere = 0x100000;
constexpr int32_t kLvlHintOnMap = 0x200000;
constexpr int32_t kLvlHintBusy = 0x400000;

constexpr int32_t kLvlHintWaitEvent = 3;
// A hint location at least this far away is shown on the map when the map helps.
constexpr float kLvlHintFarDistance = 200.0f;
constexpr uint32_t kLvlHintAllFields = 0xffffffffu;
// The match of a usable inventory item: a Run record of any target (verb and type compared).
constexpr uint32_t kLvlHintVerbAndType = 0x3u;

struct SLvlHintCandidate
{
    int32_t index = -1;
    std::wstring name;
    std::wstring text;
};

qorgame::SLogicInfo& LvlHintLogicInfo()
{
    return qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo;
}

// The logic value of an open entry (it exists and is 1); null otherwise.
qorgame::SLogicValue* LvlHintOpenValue(const std::wstring& kind, const std::wstring& name)
{
    qorgame::SLogicValue* value = nullptr;
    if (!LvlHintLogicInfo().FindValue(kind, name, value) || value == nullptr || value->value != 1)
    {
        return nullptr;
    }
    return value;
}

// One of n at random: the integer part of a draw / 32767 x n, and n - 1 when the draw is the largest.
size_t LvlHintPick(size_t n)
{
    const size_t i = static_cast<size_t>(static_cast<double>(qorcore::Rand()) / qorcore::kRandMax * n);
    return i >= n ? n - 1 : i;
}

// The logic's item table holds the item.
bool LvlHintItemKnown(const std::wstring& item)
{
    CSceneLogicLink* logic = GetSceneLogicLink();
    std::wstring hint;
    std::wstring wrong;
    return logic != nullptr && logic->FindItemHintTexts(item, hint, wrong);
}

bool LvlHintItemHasPanelText(const std::wstring& item)
{
    CSceneLogicLink* logic = GetSceneLogicLink();
    return logic != nullptr && logic->HasItemPanelText(item);
}

void LvlHintHideHints()
{
    if (CScenePanelLink* panel = GetSceneGamePanel())
    {
        panel->HideHints();
    }
}

// The entry's name first, then the alternative items its logic value lists.
std::vector<std::wstring> LvlHintItemNames(const std::wstring& name, const qorgame::SLogicNameSet& alternatives)
{
    std::vector<std::wstring> items{name};
    items.insert(items.end(), alternatives.begin(), alternatives.end());
    return items;
}

} // namespace

// The open entries of a kind, each with its logic value's text; with textOnly only those with a text, with usable only
// those the scene has a click action for.
static std::vector<SLvlHintCandidate> LvlHintEntries(CBaseLevel& level, const std::wstring& kind, bool textOnly,
                                                     bool usable)
{
    std::vector<SLvlHintCandidate> out;
    const auto found = level.m_mapInfo.find(kind);
    if (found == level.m_mapInfo.end())
    {
        return out;
    }
    for (const SInfoObject& entry : found->second)
    {
        const qorgame::SLogicValue* value = LvlHintOpenValue(kind, entry.name);
        if (value == nullptr || (textOnly && value->text.empty()))
        {
            continue;
        }
        if (usable && !level.QueryClickObject(entry.ind, L"simple", kind.c_str(), entry.name.c_str(), nullptr,
                                              kLvlHintAllFields, nullptr))
        {
            continue;
        }
        out.push_back({entry.ind, entry.name, value->text});
    }
    return out;
}

// Whether a piece of an active task of that kind (listed in the task and in the object) has a click action, for
// the object's name or, with items, for one of the items that count.
static bool LvlHintHasUsablePiece(CBaseLevel& level, const std::wstring& kind, bool withItems)
{
    const auto found = level.m_mapInfoKusok.find(kind);
    if (found == level.m_mapInfoKusok.end())
    {
        return false;
    }
    for (const SInfoKusokObject& object : found->second)
    {
        qorgame::SLogicSadanie* task = nullptr;
        if (!LvlHintLogicInfo().FindSadanie(kind, object.name, task) || task == nullptr || task->state != 1)
        {
            continue;
        }
        const std::vector<std::wstring> names =
            withItems ? LvlHintItemNames(object.name, task->names) : std::vector<std::wstring>{object.name};
        for (const qorgame::SLogicSadanieKusok& listed : task->kuski)
        {
            for (const SInfoKusok& piece : object.pieces)
            {
                if (piece.num != listed.number)
                {
                    continue;
                }
                for (const std::wstring& name : names)
                {
                    if ((!withItems || LvlHintItemHasPanelText(name)) &&
                        level.QueryClickObject(piece.ind, L"complex", kind.c_str(), name.c_str(), nullptr,
                                               kLvlHintAllFields, nullptr))
                    {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

// Whether an open entry of that kind can be used with its own item or one of its alternatives: the item must be in
// the inventory (held) or have a panel text (otherwise).
static bool LvlHintHasUsableItemEntry(CBaseLevel& level, const std::wstring& kind, bool held)
{
    const auto found = level.m_mapInfo.find(kind);
    if (found == level.m_mapInfo.end())
    {
        return false;
    }
    CScenePanelLink* panel = GetSceneGamePanel();
    for (const SInfoObject& entry : found->second)
    {
        const qorgame::SLogicValue* value = LvlHintOpenValue(kind, entry.name);
        if (value == nullptr)
        {
            continue;
        }
        for (const std::wstring& item : LvlHintItemNames(entry.name, value->names))
        {
            const bool counts = held ? panel != nullptr && panel->HasItem(item) : LvlHintItemHasPanelText(item);
            if (counts && level.QueryClickObject(entry.ind, L"simple", kind.c_str(), item.c_str(), nullptr,
                                                 kLvlHintAllFields, nullptr))
            {
                return true;
            }
        }
    }
    return false;
}

int32_t CBaseLevel::ProcessHint(int32_t flags)
{
    m_iPanelCursorObject = -1;
    const bool searchOnly = (static_cast<uint32_t>(flags) & kLvlHintSearchOnly) != 0;
    if (!m_arEvents.empty() && m_arEvents.front() == kLvlHintWaitEvent && !searchOnly)
    {
        return kLvlHintBusy;
    }
    int32_t code = FindSceneHint(flags);
    if (code == 0)
    {
        code = FindLevelHint(flags);
    }
    if (code == 0)
    {
        code = FindMapHint(flags);
    }
    if (code != 0)
    {
        return code;
    }
    return AreTimedActionsCovered() ? 0 : kLvlHintNothingHere;
}

int32_t CBaseLevel::FindLevelHint(int32_t flags)
{
    const uint32_t bits = static_cast<uint32_t>(flags);
    const bool show = (bits & kLvlHintSearchOnly) == 0;
    CScenePanelLink* panel = GetSceneGamePanel();

    if ((bits & kLvlHintHpush) != 0 && panel != nullptr)
    {
        qorgame::SLogicAction match;
        match.verb = qorgame::LOGIC_VERB_RUN;
        std::vector<SLvlHintCandidate> uses;
        if (const auto hpush = m_mapInfo.find(L"hpush"); hpush != m_mapInfo.end())
        {
            for (const SInfoObject& entry : hpush->second)
            {
                if (panel->HasItem(entry.name) && LvlHintOpenValue(L"hpush", entry.name) != nullptr &&
                    QueryClickObject(entry.ind, L"simple", L"hpush", entry.name.c_str(), &match, kLvlHintVerbAndType,
                                     nullptr) &&
                    LvlHintItemKnown(entry.name))
                {
                    uses.push_back({entry.ind, entry.name, std::wstring()});
                }
            }
        }
        if (!uses.empty())
        {
            const std::wstring held = panel->GetHeldItem();
            for (const SLvlHintCandidate& use : uses)
            {
                if (!held.empty() && use.name == held)
                {
                    if (show)
                    {
                        PointHintAt(use.index, nullptr, 0, true);
                    }
                    return kLvlHintHeldItem;
                }
            }
            const SLvlHintCandidate& chosen = uses[LvlHintPick(uses.size())];
            if (show && LvlHintItemKnown(chosen.name))
            {
                PointHintAt(chosen.index, nullptr, 1, true);
                panel->ShowInventoryHint(chosen.name);
            }
            return kLvlHintInventoryItem;
        }
    }

    auto pointWithTip = [&](const std::vector<SLvlHintCandidate>& list, bool tip)
    {
        const SLvlHintCandidate& chosen = list[LvlHintPick(list.size())];
        if (show)
        {
            PointHintAt(chosen.index, nullptr, 0, true);
            if (tip && !chosen.text.empty())
            {
                ShowTextTip(chosen.text, L"k_game_text", L"");
            }
        }
    };
    if ((bits & kLvlHintRegion) != 0)
    {
        const std::vector<SLvlHintCandidate> regions = LvlHintEntries(*this, L"region", true, true);
        if (!regions.empty())
        {
            pointWithTip(regions, true);
            return kLvlHintZone;
        }
    }
    if ((bits & kLvlHintMouse) != 0)
    {
        const std::vector<SLvlHintCandidate> texted = LvlHintEntries(*this, L"mouse", true, false);
        if (!texted.empty())
        {
            pointWithTip(texted, true);
            return kLvlHintMouseObject;
        }
        const std::vector<SLvlHintCandidate> usable = LvlHintEntries(*this, L"mouse", false, true);
        if (!usable.empty())
        {
            pointWithTip(usable, false);
            return kLvlHintMouseObject;
        }
    }
    return 0;
}

int32_t CBaseLevel::FindHeldItemHint(int32_t flags)
{
    CSceneLogicLink* logic = GetSceneLogicLink();
    if (logic == nullptr || logic->GetGame() == nullptr)
    {
        return 0;
    }
    m_iPanelCursorObject = -1;
    return CBaseBack::FindHeldItemHint(flags);
}

int32_t CBaseLevel::FindMapHint(int32_t flags)
{
    CSceneMapLink* map = GetSceneMap();
    if ((static_cast<uint32_t>(flags) & kLvlHintSearchOnly) != 0 || map == nullptr)
    {
        return 0;
    }
    // Only a transition zone: a name whose last "tr_" is its start.
    const std::wstring zone = map->FindNearestHintLocation(m_pEpisode, flags, true);
    if (zone.empty() || zone.rfind(L"tr_") != 0)
    {
        return 0;
    }
    const int32_t index = FindTriangleIndex(zone, true);
    if (index < 0 || static_cast<size_t>(index) >= m_arObjects.size() ||
        m_arObjects[static_cast<size_t>(index)].m_pTriangle == nullptr)
    {
        return 0;
    }
    LvlHintHideHints();
    PointHintAt(index, nullptr, 0, true);
    return kLvlHintZone;
}

// Points at a record's model, placed on its zone when it has one.
static int32_t LvlHintPointAtModel(CBaseLevel& level, int32_t index)
{
    SBackObject& record = level.m_arObjects[static_cast<size_t>(index)];
    record.m_pModel->LoadTransformForMesh();
    auto* model = dynamic_cast<qorgame::CBaseGeometryObject*>(record.m_pModel);
    auto* zone = dynamic_cast<qorgame::CBaseGeometryObject*>(record.m_pTriangle);
    if (model != nullptr && zone != nullptr)
    {
        model->SetPosition3D(zone->GetPosition3D());
    }
    LvlHintHideHints();
    level.PointHintAt(index, record.m_pModel, 0, true);
    return kLvlHintWayOut;
}

// The back arrow as the way out: 0 without one, or when no record with a model holds its zone.
static int32_t LvlHintPointAtBackArrow(CBaseLevel& level)
{
    if (g_pBackArrowZone == nullptr)
    {
        return 0;
    }
    const int32_t index = level.FindObjectIndexByTriangle(g_pBackArrowZone);
    if (index < 0 || static_cast<size_t>(index) >= level.m_arObjects.size() ||
        level.m_arObjects[static_cast<size_t>(index)].m_pModel == nullptr)
    {
        return 0;
    }
    return LvlHintPointAtModel(level, index);
}

static int32_t LvlHintShowOnMap(CBaseLevel& level, CSceneMapLink& map)
{
    LvlHintHideHints();
    if (level.m_pEpisode != nullptr)
    {
        level.m_pEpisode->OpenMap();
    }
    map.StartLocationHint();
    return kLvlHintOnMap;
}

int32_t CBaseLevel::FindExitHint(int32_t flags)
{
    CSceneMapLink* map = GetSceneMap();
    if ((static_cast<uint32_t>(flags) & kLvlHintSearchOnly) != 0 || map == nullptr)
    {
        return 0;
    }
    const bool mapHelp = qorgame::GetCurrentPlayer().Difficulty.Map;

    if (m_bHasReturnTarget)
    {
        const std::wstring location = m_sReturnTarget.substr(0, m_sReturnTarget.find(L".xml"));
        bool hasObject = false;
        bool active = false;
        int32_t type = 0;
        const bool known = map->FindLocation(location, hasObject, active, type);
        if (known && !(hasObject && active && (type == 2 || type == 5)))
        {
            return LvlHintPointAtBackArrow(*this);
        }
        map->FindNearestHintLocation(m_pEpisode, flags, false);
        if (map->GetHintDistance() != 0.0f)
        {
            return mapHelp ? LvlHintShowOnMap(*this, *map) : 0;
        }
        LvlHintHideHints();
        return LvlHintPointAtBackArrow(*this);
    }

    const std::wstring name = map->FindNearestHintLocation(m_pEpisode, flags, false);
    if (!name.empty())
    {
        if (mapHelp && map->GetHintDistance() >= kLvlHintFarDistance)
        {
            return LvlHintShowOnMap(*this, *map);
        }
        const int32_t model = FindObjectIndex(name, true);
        if (model >= 0 && static_cast<size_t>(model) < m_arObjects.size())
        {
            return m_arObjects[static_cast<size_t>(model)].m_pModel != nullptr ? LvlHintPointAtModel(*this, model) : 0;
        }
        const int32_t zone = FindTriangleIndex(name, true);
        if (zone < 0 || static_cast<size_t>(zone) >= m_arObjects.size() ||
            m_arObjects[static_cast<size_t>(zone)].m_pTriangle == nullptr)
        {
            return 0;
        }
        LvlHintHideHints();
        PointHintAt(zone, nullptr, 0, true);
        return kLvlHintWayOut;
    }

    if (m_pEpisode == nullptr)
    {
        return 0;
    }
    const int32_t topType = m_pEpisode->GetActiveSceneRegionType(m_pEpisode->GetTopLevelName());
    if (topType == 1 || topType == 2 || topType == 4 || topType == 5 || topType == 6)
    {
        return 0;
    }
    const std::wstring scene = map->GetHintSceneName();
    if (scene.empty() || qorcore::FoldCase(scene + L".xml") == qorcore::FoldCase(GetName()))
    {
        return 0;
    }
    return LvlHintShowOnMap(*this, *map);
}

bool CBaseLevel::FindHint(int32_t refresh)
{
    // The built base keeps no pick data of its own to refresh; the argument asks for nothing more here.
    static_cast<void>(refresh);
    m_iPanelCursorObject = -1;

    // Objects to find and pick up.
    if (LvlHintHasUsablePiece(*this, L"find", false) || LvlHintHasUsablePiece(*this, L"hog", false) ||
        !LvlHintEntries(*this, L"find", false, true).empty() || !LvlHintEntries(*this, L"free", false, true).empty() ||
        !LvlHintEntries(*this, L"hint", false, true).empty())
    {
        return true;
    }
    if (!LvlHintEntries(*this, L"hog", false, true).empty())
    {
        return true;
    }
    // Hidden-object items to use that the inventory holds.
    if (GetSceneGamePanel() != nullptr && LvlHintHasUsableItemEntry(*this, L"hpush", true))
    {
        return true;
    }
    // Items to carry and use.
    if (!LvlHintEntries(*this, L"sfind", false, true).empty() ||
        !LvlHintEntries(*this, L"spush", false, true).empty() || LvlHintHasUsableItemEntry(*this, L"push", false) ||
        LvlHintHasUsablePiece(*this, L"push", true))
    {
        return true;
    }
    return !LvlHintEntries(*this, L"region", true, true).empty() ||
           !LvlHintEntries(*this, L"mouse", true, false).empty() ||
           !LvlHintEntries(*this, L"mouse", false, true).empty();
}

static bool LvlHintHasOpenUsable(CBaseLevel& level, const std::wstring& kind)
{
    return !LvlHintEntries(level, kind, false, true).empty();
}

bool CBaseLevel::FindMorphHint()
{
    return LvlHintHasOpenUsable(*this, L"morph");
}

bool CBaseLevel::FindCollectionHint()
{
    return LvlHintHasOpenUsable(*this, L"collection");
}
