// The map's loading from its XML file, its texts, screen changes and release.

#include <algorithm>
#include <type_traits>

#include "input/BaseInputGamepad.h"
#include "input/InputMouseWinClassic.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "shell/HelpPage.h"
#include "shell/Map.h"
#include "shell/MapAnimation.h"
#include "shell/MapGlobalIco.h"
#include "shell/MapPage.h"
#include "text/TextManager.h"
#include "xml/XmlAccess.h"

namespace
{

constexpr const wchar_t* kMapHelpFile = L"interface\\map\\maphelptable.xml";
constexpr const wchar_t* kMapAnimFile = L"interface\\map\\map_anim.xml";
constexpr const wchar_t* kMapPageFile = L"interface\\map\\mappage.xml";

// The game part is the profile's current slot (0 main game, 1 bonus chapter, 2 extras replays, 3 and 4 their
// collection runs), not the number of the mounted data folder, which is 1 for both the main game and its run.
int32_t MapGamePart()
{
    return g_pCurrentLogic != nullptr ? qorgame::GetCurrentPlayer().CurrentEpisode : 0;
}

// The path of a file in the current part's data folder; the name alone without a logic.
std::wstring MapPartPath(const std::wstring& name)
{
    std::wstring path = name;
    if (g_pCurrentLogic != nullptr)
    {
        g_pCurrentLogic->GetResourcePath(path, 0, name, 2, false);
    }
    return path;
}

std::wstring MapText(const std::wstring& key)
{
    return qorgame::CGlobalTextManagerGetInstance()->GetText(L"k_map", key);
}

// The "Name" attribute of an element, empty without one.
std::wstring MapName(TiXmlElement* element)
{
    return element != nullptr ? AttributeUpper(element, L"Name").value_or(std::wstring()) : std::wstring();
}

std::wstring MapChildName(TiXmlElement* parent, const char* child)
{
    return MapName(FirstChildElementUpper(parent, child));
}

// The "Value" of a child: unchanged without the child or the attribute.
template <class T> void MapChildValue(TiXmlElement* parent, const char* child, T& value)
{
    if (TiXmlElement* element = FirstChildElementUpper(parent, child))
    {
        if constexpr (std::is_same_v<T, float>)
        {
            QueryFloatAttributeUpper(element, "Value", &value);
        }
        else if constexpr (std::is_same_v<T, bool>)
        {
            QueryBoolAttributeUpper(element, "Value", &value);
        }
        else
        {
            int number = value;
            QueryIntAttributeUpper(element, "Value", &number);
            value = number;
        }
    }
}

std::unique_ptr<qorgame::CStaticObject3D> MapModel(const std::wstring& file, const std::wstring& name, uint32_t flags)
{
    auto model = std::make_unique<qorgame::CStaticObject3D>();
    if (!model->LoadModel(file.c_str(), name.c_str(), flags))
    {
        return nullptr;
    }
    return model;
}

// model + suffix, only when the suffix is not empty.
std::unique_ptr<qorgame::CStaticObject3D> MapSuffixModel(const std::wstring& file, const std::wstring& model,
                                                         const std::wstring& suffix, uint32_t flags)
{
    return suffix.empty() ? nullptr : MapModel(file, model + suffix, flags);
}

std::unique_ptr<qorgame::CTriangleObject3D> MapTriangle(const std::wstring& file, const std::wstring& model,
                                                        const std::wstring& suffix, uint32_t flags)
{
    if (suffix.empty())
    {
        return nullptr;
    }
    auto triangle = std::make_unique<qorgame::CTriangleObject3D>();
    if (!triangle->LoadModel(file.c_str(), (model + suffix).c_str(), flags))
    {
        return nullptr;
    }
    return triangle;
}

std::unique_ptr<ParticleEngine::CParticleEffect> MapEffect(const std::wstring& file)
{
    if (file.empty())
    {
        return nullptr;
    }
    auto effect = std::make_unique<ParticleEngine::CParticleEffect>();
    if (!effect->LoadEffect(file, false, nullptr, CMap::kEffectFlags, 1.0f))
    {
        return nullptr;
    }
    return effect;
}

} // namespace

CMap::CMap() : CGUIForm(nullptr) {}

CMap::~CMap()
{
    Release(0);
}

bool CMap::Load(const wchar_t* file, uint32_t flags)
{
    return CGUIForm::Load(file, flags);
}

void CMap::ChooseBackZone()
{
    CScenePanelLink* panel = GetSceneGamePanel();
    if (panel == nullptr)
    {
        return;
    }
    qorgame::CTriangleObject3D* zone = panel->GetPortalZone();
    qorgame::CTriangleObject3D* bigZone = panel->GetPortalBigZone();
    const bool touchOrPad =
        qorcore::CGlobalMouseGetInstance()->IsActiveTouch() || qorcore::CGlobalGamepadGetInstance()->IsActive();
    m_pBackZone = touchOrPad || bigZone == nullptr ? zone : bigZone;
}

void CMap::ReadSettings(TiXmlElement* element, SSettings& settings)
{
    // Each setting is searched after the one found before it; a missing one sends the next search back to the
    // first child.
    TiXmlElement* after = nullptr;
    auto next = [&](const char* name) -> TiXmlElement*
    {
        TiXmlElement* found =
            after != nullptr ? NextSiblingElementUpper(after, name) : FirstChildElementUpper(element, name);
        after = found;
        return found;
    };
    auto name = [&](const char* setting, std::wstring& out) { out = MapName(next(setting)); };
    name("MiniatureLocations", settings.miniature);
    name("OpenLocations", settings.open);
    name("CloseLocations", settings.close);
    name("NoOpenLocations", settings.noOpen);
    name("WayLocations", settings.way);
    name("WayCloseLocations", settings.wayClose);
    if (TiXmlElement* way2D = next("Set2DWay"))
    {
        QueryBoolAttributeUpper(way2D, "Value", &settings.set2DWay);
    }
    name("PartPlayerLoc", settings.partPlayer);
    name("PartActiveLoc", settings.partActive);
    name("PartActivePlayerLoc", settings.partActivePlayer);
    name("DefTriLocations", settings.defTri);
    name("MorfTriLocations", settings.morphTri);
    name("CollTriLocations", settings.collTri);
    name("ActionTriLocations", settings.actionTri);
    name("PlayerTriLocations", settings.playerTri);
    name("LabelLocationsTri", settings.labelTri);
}

std::unique_ptr<SMapLocation> CMap::ReadLocation(TiXmlElement* level, const SSettings& settings,
                                                 const std::wstring& qorm, const std::wstring& qort, uint32_t flags)
{
    auto location = std::make_unique<SMapLocation>();
    SMapLocation& l = *location;
    l.m_sName = AttributeUpper(level, L"Name").value_or(std::wstring());
    l.m_sModel = AttributeUpper(level, L"StrModel").value_or(l.m_sName);
    l.m_sOpenAction = AttributeUpper(level, L"AtionBackOpen").value_or(std::wstring());
    if (TiXmlElement* z = FirstChildElementUpper(level, "ZOffset"))
    {
        float value = 0.0f;
        QueryFloatAttributeUpper(z, "Value", &value);
        l.m_fZOffset = 75.0f - value;
    }
    int32_t inMap = 1;
    MapChildValue(level, "InMap", inMap);
    l.m_bInMap = inMap != 0 ? 1 : 0;
    if (l.m_bInMap != 0)
    {
        MapChildValue(level, "NumPage", l.m_nPage);
    }
    if (TiXmlElement* parent = FirstChildElementUpper(level, "ParentBack"))
    {
        l.m_sParent = MapName(parent);
        l.m_sParentOriginal = l.m_sParent;
    }
    l.m_sAnchorName = l.m_sParent;
    if (TiXmlElement* anchor = FirstChildElementUpper(level, "InMapParentBack"))
    {
        l.m_sAnchorName = MapName(anchor);
    }
    TiXmlElement* zeroLength = FirstChildElementUpper(level, "ZeroLengthOfWay");
    if (zeroLength != nullptr)
    {
        bool zero = false;
        QueryBoolAttributeUpper(zeroLength, "Value", &zero);
        l.m_bZeroLengthWay = zero ? 1 : 0;
    }
    // Links stand after "ZeroLengthOfWay", close conditions after "EntryPoint", when those exist.
    for (TiXmlElement* sosed = zeroLength != nullptr ? NextSiblingElementUpper(zeroLength, "Sosed")
                                                     : FirstChildElementUpper(level, "Sosed");
         sosed != nullptr; sosed = NextSiblingElementUpper(sosed, "Sosed"))
    {
        l.m_vecLinks.push_back(
            SMapLink::Make(MapName(sosed), AttributeUpper(sosed, L"Portal").value_or(std::wstring())));
    }
    l.m_sPrevLocation = MapChildName(level, "ConnectPrewLocName");
    l.m_sCurrentPageModel = MapChildName(level, "ModelOnCurrentPage");
    TiXmlElement* entry = FirstChildElementUpper(level, "EntryPoint");
    l.m_sEntryPoint = MapName(entry);
    for (TiXmlElement* condition = entry != nullptr ? NextSiblingElementUpper(entry, "CloseLocationCondition")
                                                    : FirstChildElementUpper(level, "CloseLocationCondition");
         condition != nullptr; condition = NextSiblingElementUpper(condition, "CloseLocationCondition"))
    {
        SMapCloseCondition close;
        close.m_sGroup = AttributeUpper(condition, L"TypeCondition").value_or(close.m_sGroup);
        close.m_sCondition = AttributeUpper(condition, L"Condition").value_or(close.m_sCondition);
        close.m_sTextGroup = AttributeUpper(condition, L"TextGroup").value_or(close.m_sTextGroup);
        close.m_sText = AttributeUpper(condition, L"Text").value_or(close.m_sText);
        l.m_vecCloseConditions.push_back(close);
    }
    if (TiXmlElement* model = FirstChildElementUpper(level, "Model"))
    {
        if (l.m_bInMap != 0)
        {
            l.m_sModel = MapName(model);
        }
    }
    int32_t prevPage = 0;
    MapChildValue(level, "NumPrevPage", prevPage);
    const std::wstring prevWay = MapChildName(level, "ModelOnPrewPage");
    const std::wstring prevClosedWay = MapChildName(level, "CloseModelOnPrewPage");

    if (l.m_bInMap == 0)
    {
        l.m_eState = 0;
        return location;
    }
    l.m_eState = -1;
    l.m_sTitle = MapText(l.m_sName);
    l.m_pMiniature = MapSuffixModel(qorm, l.m_sModel, settings.miniature, flags);
    l.m_pLabelTri = MapTriangle(qort, l.m_sModel, settings.labelTri, flags);
    l.m_pNoOpenModel = MapSuffixModel(qorm, l.m_sModel, settings.noOpen, flags);
    l.m_pClosedModel = MapSuffixModel(qorm, l.m_sModel, settings.close, flags);
    l.m_pOpenModel = MapSuffixModel(qorm, l.m_sModel, settings.open, flags);
    if (l.m_sEntryPoint != L"Empty")
    {
        if (l.m_sCurrentPageModel.empty())
        {
            l.m_pWayModel = MapSuffixModel(qorm, l.m_sModel, settings.way, flags);
            l.m_pWayClosedModel = MapSuffixModel(qorm, l.m_sModel, settings.wayClose, flags);
        }
        else
        {
            l.m_pWayModel = MapModel(qorm, l.m_sCurrentPageModel, flags);
            if (!settings.wayClose.empty())
            {
                l.m_pWayClosedModel = MapModel(qorm, l.m_sCurrentPageModel, flags);
            }
        }
        if (settings.set2DWay && l.m_pWayModel)
        {
            l.m_pWayModel->SetRender2D(false);
        }
        if (!l.m_sCurrentPageModel.empty() && !l.m_sPrevLocation.empty() && m_pPage && !prevWay.empty())
        {
            m_pPage->AddArrow(qorm, prevWay, prevClosedWay, settings.set2DWay, prevPage - 1, l.m_sModel,
                              l.m_sPrevLocation, flags);
        }
    }
    l.m_pPlayerEffect = MapEffect(settings.partPlayer);
    l.m_pActiveEffect = MapEffect(settings.partActive);
    l.m_pActivePlayerEffect = MapEffect(settings.partActivePlayer);
    l.m_pDefaultTri = MapTriangle(qort, l.m_sModel, settings.defTri, flags);
    l.m_pMorphTri = MapTriangle(qort, l.m_sModel, settings.morphTri, flags);
    l.m_pCollectionTri = MapTriangle(qort, l.m_sModel, settings.collTri, flags);
    l.m_pActionTri = MapTriangle(qort, l.m_sModel, settings.actionTri, flags);
    l.m_pPlayerTri = MapTriangle(qort, l.m_sModel, settings.playerTri, flags);
    if (l.m_pActiveEffect && l.m_pActionTri)
    {
        l.m_pActiveEffect->SetPosition3D(l.m_pActionTri->GetPosition3D());
    }
    if (l.m_pPlayerTri)
    {
        for (ParticleEngine::CParticleEffect* effect : {l.m_pActivePlayerEffect.get(), l.m_pPlayerEffect.get()})
        {
            if (effect != nullptr)
            {
                effect->SetPosition3D(l.m_pPlayerTri->GetPosition3D());
            }
        }
    }
    return location;
}

void CMap::AddRegionLocations()
{
    // Locations generated here are walked as well: a region may hang off a region.
    for (size_t i = 0; i < m_vecLocations.size(); ++i)
    {
        SMapLocation& owner = *m_vecLocations[i];
        for (size_t k = 0; k < owner.m_vecLinks.size(); ++k)
        {
            const SMapLink link = owner.m_vecLinks[k];
            if (link.m_sName.find(L"_reg") == std::wstring::npos)
            {
                continue;
            }
            // The name table is filled after this step: look in the list itself.
            const bool exists = std::any_of(m_vecLocations.begin(), m_vecLocations.end(),
                                            [&](const auto& location) { return location->m_sName == link.m_sName; });
            if (exists)
            {
                continue;
            }
            auto region = std::make_unique<SMapLocation>();
            region->m_sName = link.m_sName;
            region->m_sModel = link.m_sName;
            region->m_nPage = owner.m_nPage;
            region->m_sParent = owner.m_sName;
            region->m_sAnchorName = owner.m_sName;
            region->m_bInMap = 0;
            region->m_eState = 0;
            region->m_fHover = -1.0f;
            region->m_fZOffset = 40.0f;
            const size_t cut = link.m_sPortal.find(L'_');
            region->m_sOpenAction = cut == std::wstring::npos ? link.m_sPortal : link.m_sPortal.substr(cut + 1);
            region->m_nIndex = m_nLocations;
            region->m_sScenePath = MapPartPath(L"level\\" + region->m_sName + L".xml");
            m_vecLocations.push_back(std::move(region));
            ++m_nLocations;
        }
    }
}

bool CMap::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    // A second load starts from nothing instead of adding a second table.
    ReleaseMapData();
    const bool result = CGUIForm::LoadProperty(element, root, flags);

    const int32_t part = MapGamePart();
    const bool bonus = part == 1 || part == 4;
    const std::wstring qorm = bonus ? L"projectmap_ce.qorm" : L"projectmap.qorm";
    const std::wstring qort = bonus ? L"projectmap_ce.qort" : L"projectmap.qort";

    m_pHelpPage = std::make_unique<CHelpPage>();
    m_pHelpPage->Load(MapPartPath(kMapHelpFile).c_str(), flags);
    m_pMarkers = std::make_unique<CMapGlobalIco>();
    m_pMarkers->Load(element, root, flags, qorm);
    m_pAnimation = std::make_unique<CMapAnimation>();
    m_pAnimation->Load(element, root, flags, qorm, MapPartPath(kMapAnimFile));
    m_pPage = std::make_unique<CMapPage>();
    m_pPage->Load(MapPartPath(kMapPageFile).c_str(), flags);

    ChooseBackZone();
    m_pBackModel = MapModel(qorm, L"po_mapback", kEffectFlags);
    m_pLabel = dynamic_cast<qorgame::CGUILabel*>(GetChild(L"LLocation"));
    m_pPlateRight = MapModel(qorm, L"s_backnameright", flags);
    m_pPlateLeft = MapModel(qorm, L"s_backnameleft", flags);
    m_pPlateRightFade = MapModel(qorm, L"s_backnamerightalpha", flags);
    m_pPlateLeftFade = MapModel(qorm, L"s_backnameleftalpha", flags);
    m_pPlateCentre = MapModel(qorm, L"s_backnamecentre", flags);

    if (element == nullptr)
    {
        return result;
    }
    SSettings settings;
    ReadSettings(element, settings);
    const uint32_t modelFlags = flags | 8;
    for (TiXmlElement* level = FirstChildElementUpper(element, "Level"); level != nullptr;
         level = NextSiblingElementUpper(level, "Level"))
    {
        std::unique_ptr<SMapLocation> location = ReadLocation(level, settings, qorm, qort, modelFlags);
        location->m_fHover = -1.0f;
        location->m_nIndex = static_cast<int32_t>(m_vecLocations.size());
        m_vecLocations.push_back(std::move(location));
    }
    m_nLocations = static_cast<int32_t>(m_vecLocations.size());
    for (const auto& location : m_vecLocations)
    {
        location->m_bOpened = location->m_bHintNear = location->m_bHasHint = location->m_bPlayerHere = 0;
        location->m_bValid = location->m_bHasMorph = location->m_bHasCollection = 0;
        location->m_sScenePath = MapPartPath(L"level\\" + location->m_sName + L".xml");
    }
    AddRegionLocations();

    m_mapScenes.clear();
    m_mapLocations.clear();
    UpdateMapView(nullptr, 0);
    for (const auto& location : m_vecLocations)
    {
        m_mapLocations.emplace(location->m_sName, location.get());
    }

    // The changes the story made to the links and parents so far, in the order they were made.
    const qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    std::vector<qorgame::SSosedInfo> changes;
    qorgame::GetCurrentPlayer().GetCurrentEpisode().GetSosedList(changes);
    for (const qorgame::SSosedInfo& change : changes)
    {
        if (change.Value == 1)
        {
            AddLink(change.Name, change.Param1, change.Param2);
        }
        else if (change.Value == 0)
        {
            RemoveLink(change.Name, change.Param1);
        }
    }
    const std::vector<qorgame::SParrentPair> parents = player.ParrentList;
    for (const qorgame::SParrentPair& pair : parents)
    {
        SetParentBack(pair.Key, pair.Value);
    }
    ResolveLocationLinks();
    return result;
}

bool CMap::ReInit()
{
    const bool result = CGUIForm::ReInit();
    if (m_pHelpPage)
    {
        m_pHelpPage->ReInit();
    }
    if (m_pPage)
    {
        m_pPage->ReInit();
    }
    return result;
}

bool CMap::ReInitChangeFov()
{
    return CGUIForm::ReInitChangeFov();
}

bool CMap::ReInitOnChangeActiveTouch()
{
    ChooseBackZone();
    return true;
}

void CMap::ReLoadTexts()
{
    CGUIForm::ReLoadTexts();
    for (const auto& location : m_vecLocations)
    {
        if (location->m_bInMap == 0 || (location->m_eState != 2 && location->m_eState != 5))
        {
            continue;
        }
        location->m_sTitle = MapText(location->m_sName);
        if (location->m_bValid != 0 && m_pLabel != nullptr)
        {
            m_pLabel->SetText(location->m_sTitle.c_str());
        }
    }
    if (m_pHelpPage)
    {
        m_pHelpPage->ReLoadTexts();
    }
    if (m_pPage)
    {
        m_pPage->ReLoadTexts();
    }
}

bool CMap::UnLoad(uint32_t flags)
{
    if (m_pMarkers)
    {
        m_pMarkers->UnLoad(flags);
    }
    if (m_pAnimation)
    {
        m_pAnimation->UnLoad(flags);
    }
    if (m_pHelpPage)
    {
        m_pHelpPage->UnLoad(flags);
    }
    for (const auto& location : m_vecLocations)
    {
        for (qorgame::CBaseObject* object : {static_cast<qorgame::CBaseObject*>(location->m_pActiveEffect.get()),
                                             static_cast<qorgame::CBaseObject*>(location->m_pPlayerEffect.get()),
                                             static_cast<qorgame::CBaseObject*>(location->m_pActivePlayerEffect.get()),
                                             static_cast<qorgame::CBaseObject*>(location->m_pOpenModel.get()),
                                             static_cast<qorgame::CBaseObject*>(location->m_pNoOpenModel.get()),
                                             static_cast<qorgame::CBaseObject*>(location->m_pClosedModel.get()),
                                             static_cast<qorgame::CBaseObject*>(location->m_pMiniature.get()),
                                             static_cast<qorgame::CBaseObject*>(location->m_pWayModel.get()),
                                             static_cast<qorgame::CBaseObject*>(location->m_pWayClosedModel.get())})
        {
            if (object != nullptr)
            {
                object->UnLoad(flags);
            }
        }
    }
    for (qorgame::CStaticObject3D* plate : {m_pPlateRight.get(), m_pPlateLeft.get(), m_pPlateRightFade.get(),
                                            m_pPlateLeftFade.get(), m_pPlateCentre.get()})
    {
        if (plate != nullptr)
        {
            plate->UnLoad(flags);
        }
    }
    if (m_pPage)
    {
        m_pPage->UnLoad(flags);
    }
    return CGUIForm::UnLoad(flags);
}

void CMap::ReleaseMapData()
{
    if (m_pHelpPage)
    {
        m_pHelpPage->Release(0);
        m_pHelpPage.reset();
    }
    if (m_pMarkers)
    {
        m_pMarkers->Release();
        m_pMarkers.reset();
    }
    if (m_pAnimation)
    {
        m_pAnimation->Release();
        m_pAnimation.reset();
    }
    if (m_pPage)
    {
        m_pPage->Release(0);
        m_pPage.reset();
    }
    m_vecSearchOpen.clear();
    m_vecSearchDone.clear();
    m_mapLocations.clear();
    m_vecLocations.clear();
    m_nLocations = 0;
    m_pPlateRight.reset();
    m_pPlateLeft.reset();
    m_pPlateRightFade.reset();
    m_pPlateLeftFade.reset();
    m_pPlateCentre.reset();
    m_pBackModel.reset();
    m_pLabel = nullptr;
    m_nHovered = -1;
    m_nHintLocation = -1;
}

bool CMap::Release(int32_t mode)
{
    ReleaseMapData();
    return CGUIForm::Release(mode);
}

std::shared_ptr<CLogicMapLink> MakeMap()
{
    return std::make_shared<CMap>();
}
