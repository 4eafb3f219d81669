#include "shell/MapGlobalIco.h"

#include "core/Random.h"
#include "effects/Morfing.h"
#include "effects/SimpleFrameAnim.h"
#include "play/Logic.h"
#include "xml/XmlAccess.h"

namespace
{

constexpr const wchar_t* kMapIcoFile = L"interface/map/map_anim.xml";

float MapIcoRandom()
{
    return static_cast<float>(qorcore::Rand()) / 32767.0f;
}

// The "Objects" root of the icon file, or null when the file does not read.
TiXmlElement* MapIcoRoot(TiXmlDocument& document)
{
    std::wstring path = kMapIcoFile;
    if (g_pCurrentLogic != nullptr)
    {
        g_pCurrentLogic->GetResourcePath(path, 0, kMapIcoFile, 2, false);
    }
    if (!qorfile::LoadFile(document, path))
    {
        return nullptr;
    }
    return FirstChildElementUpper(&document, "Objects");
}

// A static model from a "Static" element in the static object's own XML form; null when it does not load. A
// "Render2D" attribute of any value keeps it on the 3D path.
std::unique_ptr<qorgame::CStaticObject3D> MapIcoStatic(TiXmlElement* element, const std::wstring& modelFile)
{
    if (element == nullptr)
    {
        return nullptr;
    }
    auto model = std::make_unique<qorgame::CStaticObject3D>();
    if (!model->Load(element, modelFile, CMapGlobalIco::kIconFlags))
    {
        return nullptr;
    }
    if (AttributeUpper(element, "Render2D") != nullptr)
    {
        model->SetRender2D(false);
    }
    return model;
}

std::unique_ptr<qorgame::CStaticObject3D> MapIcoModel(const std::wstring& modelFile, const wchar_t* name,
                                                      uint32_t flags)
{
    auto model = std::make_unique<qorgame::CStaticObject3D>();
    if (!model->LoadModel(modelFile.c_str(), name, flags))
    {
        return nullptr;
    }
    return model;
}

void MapIcoPlace(qorgame::CBaseGeometryObject& object, const SMapDrawPlace& place)
{
    object.SetScale(qorgame::Vec3f(place.scale.x, 1.0f, place.scale.z));
    object.SetPosition3D(place.position);
}

void MapIcoAfter(qorgame::CBaseGeometryObject& object, const SMapDrawPlace& place)
{
    object.SetScale(qorgame::Vec3f(place.scaleAfter.x, 1.0f, place.scaleAfter.z));
}

void MapIcoDraw(qorgame::CBaseGeometryObject* object, const SMapDrawPlace& place)
{
    if (object == nullptr)
    {
        return;
    }
    MapIcoPlace(*object, place);
    object->Render();
    MapIcoAfter(*object, place);
}

} // namespace

CMapGlobalIco::CMapGlobalIco() = default;

CMapGlobalIco::~CMapGlobalIco()
{
    Release();
}

void CMapGlobalIco::Load(TiXmlElement*, bool, uint32_t flags, const std::wstring& modelFile)
{
    Release();

    // The file is read once per section, as each section's objects are independent of the others.
    {
        TiXmlDocument document;
        if (TiXmlElement* root = MapIcoRoot(document))
        {
            for (TiXmlElement* collection = FirstChildElementUpper(root, "Collection"); collection != nullptr;
                 collection = NextSiblingElementUpper(collection, "Collection"))
            {
                // Only the last section's objects are kept.
                m_vecCollectionAnims.clear();
                for (TiXmlElement* anim = FirstChildElementUpper(collection, "FrameAnim"); anim != nullptr;
                     anim = NextSiblingElementUpper(anim, "FrameAnim"))
                {
                    TiXmlElement* properties = FirstChildElementUpper(anim, "Properties");
                    if (properties == nullptr)
                    {
                        continue;
                    }
                    auto frames = std::make_unique<CSimpleFrameAnim>();
                    if (frames->Load(properties, modelFile, kIconFlags))
                    {
                        m_vecCollectionAnims.push_back(std::move(frames));
                    }
                }
                m_fCollectionTimer = 3.0f + 3.0f * MapIcoRandom();
                m_pCollectionStatic = MapIcoStatic(FirstChildElementUpper(collection, "Static"), modelFile);
            }
        }
    }
    {
        TiXmlDocument document;
        TiXmlElement* root = MapIcoRoot(document);
        if (TiXmlElement* morf = root != nullptr ? FirstChildElementUpper(root, "Morf") : nullptr)
        {
            TiXmlElement* morfing = FirstChildElementUpper(morf, "Morfing");
            TiXmlElement* properties = morfing != nullptr ? FirstChildElementUpper(morfing, "Properties") : nullptr;
            if (properties != nullptr)
            {
                auto morph = std::make_unique<CMorfing>();
                if (morph->Load(properties, modelFile, kIconFlags))
                {
                    morph->LoadTransformForMesh();
                    m_pMorph = std::move(morph);
                }
            }
            m_pMorphStatic = MapIcoStatic(FirstChildElementUpper(morf, "Static"), modelFile);
        }
    }
    {
        TiXmlDocument document;
        if (TiXmlElement* root = MapIcoRoot(document))
        {
            for (TiXmlElement* player = FirstChildElementUpper(root, "Player"); player != nullptr;
                 player = NextSiblingElementUpper(player, "Player"))
            {
                // The last one that loads is the marker.
                if (auto marker = MapIcoStatic(FirstChildElementUpper(player, "Static"), modelFile))
                {
                    m_pPlayer = std::move(marker);
                }
            }
        }
    }
    m_pActionMarker = MapIcoModel(modelFile, L"s_locationaction", flags | 8);
    m_pOpenMarker = MapIcoModel(modelFile, L"s_locationopen", flags | 8);
}

void CMapGlobalIco::Update(float seconds)
{
    if (!m_vecCollectionAnims.empty())
    {
        m_fCollectionTimer -= seconds;
        if (m_fCollectionTimer < 0.0f)
        {
            m_fCollectionTimer = 2.0f + 5.0f * MapIcoRandom();
            for (const auto& frames : m_vecCollectionAnims)
            {
                // The plain play: from the first frame unless it is playing already.
                frames->PlayOperation(0);
            }
        }
        for (const auto& frames : m_vecCollectionAnims)
        {
            frames->Update(seconds, nullptr);
        }
    }
    if (m_pMorph)
    {
        m_pMorph->Update(seconds, nullptr);
    }
}

void CMapGlobalIco::SetAlpha(float alpha)
{
    for (qorgame::CBaseGeometryObject* object : {static_cast<qorgame::CBaseGeometryObject*>(m_pMorph.get()),
                                                 static_cast<qorgame::CBaseGeometryObject*>(m_pMorphStatic.get()),
                                                 static_cast<qorgame::CBaseGeometryObject*>(m_pCollectionStatic.get()),
                                                 static_cast<qorgame::CBaseGeometryObject*>(m_pPlayer.get()),
                                                 static_cast<qorgame::CBaseGeometryObject*>(m_pActionMarker.get()),
                                                 static_cast<qorgame::CBaseGeometryObject*>(m_pOpenMarker.get())})
    {
        if (object != nullptr)
        {
            object->SetAlpha(alpha);
        }
    }
    for (const auto& frames : m_vecCollectionAnims)
    {
        frames->SetAlpha(alpha);
    }
}

void CMapGlobalIco::RenderMorph(bool draw, SMapDrawPlace place)
{
    if (!draw)
    {
        return;
    }
    MapIcoDraw(m_pMorphStatic.get(), place);
    MapIcoDraw(m_pMorph.get(), place);
}

void CMapGlobalIco::RenderCollection(bool draw, SMapDrawPlace place)
{
    if (!draw)
    {
        return;
    }
    MapIcoDraw(m_pCollectionStatic.get(), place);
    for (const auto& frames : m_vecCollectionAnims)
    {
        MapIcoDraw(frames.get(), place);
    }
}

void CMapGlobalIco::RenderPlayer(SMapDrawPlace place)
{
    MapIcoDraw(m_pPlayer.get(), place);
}

void CMapGlobalIco::RenderLocationMarkers(bool showAction, bool hasAction, bool showOpen, SMapDrawPlace place)
{
    if (showOpen)
    {
        MapIcoDraw(m_pOpenMarker.get(), place);
    }
    if (showAction && hasAction)
    {
        MapIcoDraw(m_pActionMarker.get(), place);
    }
}

float CMapGlobalIco::GetOpenMarkerAlpha()
{
    return m_pOpenMarker ? m_pOpenMarker->GetAlpha() : 0.0f;
}

void CMapGlobalIco::UnLoad(uint32_t flags)
{
    for (qorgame::CBaseGeometryObject* object : {static_cast<qorgame::CBaseGeometryObject*>(m_pMorph.get()),
                                                 static_cast<qorgame::CBaseGeometryObject*>(m_pMorphStatic.get()),
                                                 static_cast<qorgame::CBaseGeometryObject*>(m_pCollectionStatic.get()),
                                                 static_cast<qorgame::CBaseGeometryObject*>(m_pPlayer.get()),
                                                 static_cast<qorgame::CBaseGeometryObject*>(m_pActionMarker.get()),
                                                 static_cast<qorgame::CBaseGeometryObject*>(m_pOpenMarker.get())})
    {
        if (object != nullptr)
        {
            object->UnLoad(flags);
        }
    }
    for (const auto& frames : m_vecCollectionAnims)
    {
        frames->UnLoad(flags);
    }
}

void CMapGlobalIco::Release()
{
    m_pMorph.reset();
    m_pMorphStatic.reset();
    m_vecCollectionAnims.clear();
    m_pCollectionStatic.reset();
    m_pPlayer.reset();
    m_pActionMarker.reset();
    m_pOpenMarker.reset();
    m_fCollectionTimer = 0.0f;
}
