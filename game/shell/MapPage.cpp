#include "shell/MapPage.h"

#include <algorithm>

#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "shell/MapGlobalIco.h"
#include "sound/GameSoundSystem.h"
#include "xml/XmlAccess.h"

namespace
{

std::wstring MapPageName(TiXmlElement* parent, const char* child)
{
    TiXmlElement* element = parent != nullptr ? FirstChildElementUpper(parent, child) : nullptr;
    if (element == nullptr)
    {
        return std::wstring();
    }
    return AttributeUpper(element, L"Name").value_or(std::wstring());
}

template <class T> std::unique_ptr<T> MapPageLoad(const std::wstring& file, const std::wstring& name, uint32_t flags)
{
    if (name.empty())
    {
        return nullptr;
    }
    auto object = std::make_unique<T>();
    if (!object->LoadModel(file.c_str(), name.c_str(), flags))
    {
        return nullptr;
    }
    return object;
}

const std::vector<qorgame::SMapLevel>& MapPageLevels()
{
    return qorgame::GetCurrentPlayer().GetCurrentEpisode().MapLevels;
}

// Whether an entry of the map-level list names either end with that state.
bool MapPageEndHasState(const CMapPage::SArrow& arrow, int32_t state)
{
    return std::any_of(MapPageLevels().begin(), MapPageLevels().end(),
                       [&](const qorgame::SMapLevel& level) {
                           return (level.Name == arrow.sStartLocation || level.Name == arrow.sEndLocation) &&
                                  level.State == state;
                       });
}

void MapPageAlpha(qorgame::CBaseObject* object, float alpha)
{
    if (object != nullptr)
    {
        object->SetAlpha(alpha);
    }
}

void MapPageRender(qorgame::CBaseObject* object)
{
    if (object != nullptr)
    {
        object->Render();
    }
}

void MapPageWorld(qorgame::CBaseGeometryObject* object, const qorgame::Mat4f& matrix)
{
    if (object != nullptr)
    {
        object->SetWorldMatrix3D(matrix);
    }
}

SMapDrawPlace MapPagePlace(qorgame::CTriangleObject3D& point, const qorgame::Vec3f& scale, const qorgame::Vec3f& after)
{
    SMapDrawPlace place;
    place.position = point.GetPosition3D();
    place.scale = scale;
    place.scaleAfter = after;
    return place;
}

} // namespace

CMapPage::CMapPage() : CGUIForm(nullptr) {}

CMapPage::~CMapPage()
{
    Release(0);
}

CMapPage::SPage* CMapPage::PageAt(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_vecPages.size())
    {
        return nullptr;
    }
    return &m_vecPages[static_cast<size_t>(index)];
}

bool CMapPage::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    flags |= 8;
    const bool result = CGUIForm::LoadProperty(element, root, flags);
    m_pBClose = GetChild(L"BClose");
    m_pTopModel = GetChild(L"TopModel");
    m_pLMapName = GetChild(L"LMapName");
    TiXmlElement* component = element != nullptr ? FirstChildElementUpper(element, "Component") : nullptr;
    if (component == nullptr)
    {
        return true;
    }
    const std::wstring modelFile = GetDefaultFileModel();
    const std::wstring pickFile = GetDefaultTriggerModel();
    m_vecPages.clear();
    int32_t index = 0;
    for (TiXmlElement* pageElement = FirstChildElementUpper(component, "Page"); pageElement != nullptr;
         pageElement = NextSiblingElementUpper(pageElement, "Page"), ++index)
    {
        SPage page;
        TiXmlElement* button = FirstChildElementUpper(pageElement, "Button");
        // A page without a button name has no tab rather than the previous page's.
        const std::wstring tab = MapPageName(pageElement, "Button");
        if (!tab.empty())
        {
            page.pTab = GetChild(tab.c_str());
        }
        page.pList = MapPageLoad<qorgame::CStaticObject3D>(modelFile, MapPageName(pageElement, "List"), kModelFlags);
        page.pTopList =
            MapPageLoad<qorgame::CStaticObject3D>(modelFile, MapPageName(pageElement, "TopList"), kModelFlags);
        page.pPointActive =
            MapPageLoad<qorgame::CTriangleObject3D>(pickFile, MapPageName(pageElement, "PointActive"), kModelFlags);
        page.pPointActiveMark =
            MapPageLoad<qorgame::CTriangleObject3D>(pickFile, MapPageName(pageElement, "PointActiveMark"), kModelFlags);
        page.pPointMorf =
            MapPageLoad<qorgame::CTriangleObject3D>(pickFile, MapPageName(pageElement, "PointMorf"), kModelFlags);
        page.pPointCollection =
            MapPageLoad<qorgame::CTriangleObject3D>(pickFile, MapPageName(pageElement, "PointCollection"), kModelFlags);
        if (TiXmlElement* size = FirstChildElementUpper(pageElement, "MinSize"))
        {
            QueryFloatAttributeUpper(size, "SizeX", &page.vMinSize.x);
            QueryFloatAttributeUpper(size, "SizeY", &page.vMinSize.y);
            QueryFloatAttributeUpper(size, "SizeZ", &page.vMinSize.z);
        }
        page.vIconScaleAfter = qorgame::Vec3f(0.9f, 1.0f, 0.9f);
        m_vecPages.push_back(std::move(page));

        // The arrows that follow the button; all of them without one.
        TiXmlElement* arrow = button != nullptr ? NextSiblingElementUpper(button, "AdditionalArrow")
                                                : FirstChildElementUpper(pageElement, "AdditionalArrow");
        for (; arrow != nullptr; arrow = NextSiblingElementUpper(arrow, "AdditionalArrow"))
        {
            const std::wstring name = AttributeUpper(arrow, L"Name").value_or(std::wstring());
            const std::wstring nameClose = AttributeUpper(arrow, L"NameClose").value_or(std::wstring());
            const std::wstring start = AttributeUpper(arrow, L"StartLocation").value_or(std::wstring());
            const std::wstring end = AttributeUpper(arrow, L"EndLocation").value_or(std::wstring());
            // Without the attribute the arrow stays on the 2D path rather than taking the previous arrow's value.
            bool set2DWay = false;
            QueryBoolAttributeUpper(arrow, "Set2DWay", &set2DWay);
            if (!name.empty() && !start.empty() && !end.empty())
            {
                AddArrow(modelFile, name, nameClose, set2DWay, index, start, end, flags);
            }
        }
    }
    if (!m_vecPages.empty())
    {
        m_vecPages.front().bCurrent = true;
    }
    return result;
}

void CMapPage::AddArrow(const std::wstring& modelFile, const std::wstring& name, const std::wstring& nameClose,
                        bool set2DWay, int32_t pageIndex, const std::wstring& startLocation,
                        const std::wstring& endLocation, uint32_t flags)
{
    SPage* page = PageAt(pageIndex);
    if (page == nullptr)
    {
        return;
    }
    SArrow arrow;
    arrow.pOpen = MapPageLoad<qorgame::CStaticObject3D>(modelFile, name, flags);
    if (!nameClose.empty())
    {
        arrow.pClosed = MapPageLoad<qorgame::CStaticObject3D>(modelFile, nameClose, flags);
    }
    if (set2DWay)
    {
        for (qorgame::CStaticObject3D* model : {arrow.pOpen.get(), arrow.pClosed.get()})
        {
            if (model != nullptr)
            {
                model->SetRender2D(false);
            }
        }
    }
    arrow.sStartLocation = startLocation;
    arrow.sEndLocation = endLocation;
    page->vecArrows.push_back(std::move(arrow));
}

int32_t CMapPage::Update(float seconds, qorgame::CMouseCursor* cursor)
{
    if (m_pBClose != nullptr)
    {
        m_pBClose->Update(seconds, cursor);
        if ((m_pBClose->GetEvent() & 0x10u) != 0)
        {
            m_pBClose->ClearState();
            return kClosed;
        }
    }
    for (size_t i = 0; i < m_vecPages.size(); ++i)
    {
        SPage& page = m_vecPages[i];
        // The current page's tab is not updated: clicking it does nothing.
        if (page.pTab == nullptr || page.bCurrent)
        {
            continue;
        }
        page.pTab->Update(seconds, nullptr);
        if ((page.pTab->GetEvent() & 0x10u) != 0)
        {
            page.pTab->ClearState();
            if (qorgame::CGameSoundSystem* sounds = GetLogicGameSoundSystem())
            {
                sounds->Play(L"I_Vkladka", 0.0f, true);
            }
            SelectPage(static_cast<int32_t>(i));
            return kPageChanged;
        }
    }
    return kNothing;
}

void CMapPage::ResetPageFlags()
{
    for (SPage& page : m_vecPages)
    {
        if (page.pTab != nullptr)
        {
            page.pTab->SetEnable(true);
        }
        page.bCurrent = page.bHasActive = page.bHasMorph = page.bHasCollection = page.bPlayerHere = false;
        for (SArrow& arrow : page.vecArrows)
        {
            arrow.bStartReached = arrow.bEndReached = false;
        }
    }
}

void CMapPage::SetPageHasMorph(int32_t index)
{
    if (SPage* page = PageAt(index))
    {
        page->bHasMorph = true;
    }
}

void CMapPage::SetPagePlayerHere(int32_t index)
{
    if (SPage* page = PageAt(index))
    {
        page->bPlayerHere = true;
    }
}

void CMapPage::SetPageHasCollection(int32_t index)
{
    if (SPage* page = PageAt(index))
    {
        page->bHasCollection = true;
    }
}

void CMapPage::SetPageHasActive(int32_t index)
{
    if (SPage* page = PageAt(index))
    {
        page->bHasActive = true;
    }
}

void CMapPage::SetPageCurrent(int32_t index)
{
    if (SPage* page = PageAt(index))
    {
        page->bCurrent = true;
    }
}

bool CMapPage::IsPageCurrent(int32_t index)
{
    const SPage* page = PageAt(index);
    return page != nullptr && page->bCurrent;
}

void CMapPage::MarkArrowEnds(const std::wstring& locationName)
{
    for (SPage& page : m_vecPages)
    {
        for (SArrow& arrow : page.vecArrows)
        {
            if (arrow.sEndLocation == locationName)
            {
                arrow.bEndReached = true;
            }
            else if (arrow.sStartLocation == locationName)
            {
                arrow.bStartReached = true;
            }
        }
    }
}

void CMapPage::SetPagesAlpha(float alpha, float)
{
    for (SPage& page : m_vecPages)
    {
        MapPageAlpha(page.pTab, alpha);
        MapPageAlpha(page.pList.get(), alpha);
        MapPageAlpha(page.pTopList.get(), alpha);
        for (SArrow& arrow : page.vecArrows)
        {
            float value = alpha;
            if (arrow.pClosed == nullptr && MapPageEndHasState(arrow, 3))
            {
                value = alpha * arrow.fClosedAlpha;
            }
            MapPageAlpha(arrow.pOpen.get(), value);
            MapPageAlpha(arrow.pClosed.get(), value);
        }
    }
}

void CMapPage::SetAlpha(float alpha, float alpha2)
{
    SetPagesAlpha(alpha, alpha2);
    MapPageAlpha(m_pBClose, alpha2);
    MapPageAlpha(m_pLMapName, alpha2);
    // With two or more pages the picture over them is full at half the fade.
    MapPageAlpha(m_pTopModel, std::min(1.0f, static_cast<float>(m_vecPages.size()) * alpha));
}

void CMapPage::SelectPage(int32_t index)
{
    for (size_t i = 0; i < m_vecPages.size(); ++i)
    {
        m_vecPages[i].bCurrent = static_cast<int32_t>(i) == index;
    }
}

bool CMapPage::Render(CMapGlobalIco* icons)
{
    for (SPage& page : m_vecPages)
    {
        if (page.bCurrent)
        {
            MapPageRender(page.pList.get());
        }
    }
    for (SPage& page : m_vecPages)
    {
        if (page.pTab != nullptr)
        {
            page.pTab->SetRender2D(false);
            page.pTab->Render();
        }
    }
    if (icons != nullptr)
    {
        const qorgame::SDifficultyInfo& difficulty = qorgame::GetCurrentPlayer().Difficulty;
        for (SPage& page : m_vecPages)
        {
            if (page.pPointActive != nullptr)
            {
                if (page.bPlayerHere && page.pPointActiveMark != nullptr)
                {
                    if (page.bHasActive)
                    {
                        icons->RenderLocationMarkers(difficulty.Map, false, true,
                                                     MapPagePlace(*page.pPointActive, qorgame::Vec3f(0.5f, 1.0f, 0.7f),
                                                                  qorgame::Vec3f(0.5f, 1.0f, 0.5f)));
                        if (difficulty.Map)
                        {
                            icons->RenderLocationMarkers(
                                difficulty.Map, true, false,
                                MapPagePlace(*page.pPointActiveMark, page.vMinSize, page.vIconScaleAfter));
                        }
                    }
                    icons->RenderPlayer(MapPagePlace(*page.pPointActive, page.vMinSize, page.vIconScaleAfter));
                }
                else if (page.bHasActive && difficulty.Map)
                {
                    icons->RenderLocationMarkers(true, true, true,
                                                 MapPagePlace(*page.pPointActive, qorgame::Vec3f(0.5f, 1.0f, 0.5f),
                                                              qorgame::Vec3f(0.5f, 1.0f, 0.5f)));
                }
            }
            if (page.pPointMorf != nullptr && page.bHasMorph)
            {
                icons->RenderMorph(difficulty.Morph,
                                   MapPagePlace(*page.pPointMorf, page.vMinSize, page.vIconScaleAfter));
            }
            if (page.pPointCollection != nullptr && page.bHasCollection)
            {
                icons->RenderCollection(difficulty.Morph,
                                        MapPagePlace(*page.pPointCollection, page.vMinSize, page.vIconScaleAfter));
            }
        }
    }
    MapPageRender(m_pBClose);
    MapPageRender(m_pLMapName);
    MapPageRender(m_pTopModel);
    return true;
}

void CMapPage::RenderTopLists()
{
    for (SPage& page : m_vecPages)
    {
        if (page.bCurrent)
        {
            MapPageRender(page.pTopList.get());
        }
    }
}

void CMapPage::RenderArrows()
{
    for (SPage& page : m_vecPages)
    {
        if (!page.bCurrent)
        {
            continue;
        }
        for (SArrow& arrow : page.vecArrows)
        {
            if (!arrow.bStartReached || !arrow.bEndReached)
            {
                continue;
            }
            if (arrow.pClosed == nullptr)
            {
                MapPageRender(arrow.pOpen.get());
                continue;
            }
            for (const qorgame::SMapLevel& level : MapPageLevels())
            {
                if (level.Name != arrow.sStartLocation && level.Name != arrow.sEndLocation)
                {
                    continue;
                }
                if (level.State == 3)
                {
                    MapPageRender(arrow.pClosed.get());
                }
                else if (level.State == 2)
                {
                    MapPageRender(arrow.pOpen.get());
                }
            }
        }
    }
}

void CMapPage::SetWorldMatrix(const qorgame::Mat4f& matrix)
{
    for (SPage& page : m_vecPages)
    {
        MapPageWorld(page.pTab, matrix);
        MapPageWorld(page.pList.get(), matrix);
        MapPageWorld(page.pTopList.get(), matrix);
        MapPageWorld(page.pPointActive.get(), matrix);
        MapPageWorld(page.pPointActiveMark.get(), matrix);
        MapPageWorld(page.pPointMorf.get(), matrix);
        MapPageWorld(page.pPointCollection.get(), matrix);
        for (SArrow& arrow : page.vecArrows)
        {
            MapPageWorld(arrow.pOpen.get(), matrix);
            MapPageWorld(arrow.pClosed.get(), matrix);
        }
    }
    MapPageWorld(m_pBClose, matrix);
    MapPageWorld(m_pLMapName, matrix);
    MapPageWorld(m_pTopModel, matrix);
}

bool CMapPage::UnLoad(uint32_t flags)
{
    for (SPage& page : m_vecPages)
    {
        for (SArrow& arrow : page.vecArrows)
        {
            for (qorgame::CStaticObject3D* model : {arrow.pOpen.get(), arrow.pClosed.get()})
            {
                if (model != nullptr)
                {
                    model->UnLoad(flags);
                }
            }
        }
        for (qorgame::CStaticObject3D* model : {page.pList.get(), page.pTopList.get()})
        {
            if (model != nullptr)
            {
                model->UnLoad(flags);
            }
        }
    }
    return CGUIForm::UnLoad(flags);
}

bool CMapPage::Release(int32_t mode)
{
    m_vecPages.clear();
    m_pBClose = m_pTopModel = m_pLMapName = nullptr;
    return CGUIForm::Release(mode);
}
