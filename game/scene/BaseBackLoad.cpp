// Loading a scene: the object table, name maps and logic info from the scene XML (or its cache), the meshes of the
// table, the objects of the "_anim" objects XML and the scene's own form from the "_form" form XML. The table is
// built once; meshes and objects are rebuilt by Load after every unload.

#include <cwctype>
#include <string>

#include "app/EngineGlobals.h"
#include "app/LoadProgress.h"
#include "core/DebugLog.h"
#include "core/DevicePerformance.h"
#include "core/TextCase.h"
#include "gui/GUIForm.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "particles/ParticleEffect.h"
#include "render/BaseRenderSystem.h"
#include "resources/ResourceFileUtils.h"
#include "scene/BaseBack.h"
#include "scene/BaseBackFiles.h"
#include "sound/GManagerAmbientSound.h"
#include "sound/GManagerSound.h"
#include "xml/XmlAccess.h"

namespace
{

// Room the object's model-name query writes into.
constexpr uint32_t kModelNameRoom = 260;

std::wstring WideAttribute(const TiXmlElement* element, const wchar_t* name)
{
    return AttributeUpper(element, name).value_or(L"");
}

// Comma-separated unsigned numbers in order; empty items are skipped, repeats are not added again and an item that
// does not start with a digit counts as 0.
std::vector<int32_t> ParseModes(const std::wstring& text)
{
    std::vector<int32_t> modes;
    size_t start = 0;
    while (start <= text.size())
    {
        size_t end = text.find(L',', start);
        if (end == std::wstring::npos)
        {
            end = text.size();
        }
        const std::wstring item = text.substr(start, end - start);
        if (!item.empty())
        {
            size_t at = 0;
            while (at < item.size() && std::iswspace(item[at]))
            {
                ++at;
            }
            uint32_t value = 0;
            while (at < item.size() && item[at] >= L'0' && item[at] <= L'9')
            {
                value = value * 10u + static_cast<uint32_t>(item[at] - L'0');
                ++at;
            }
            const int32_t mode = static_cast<int32_t>(value);
            bool known = false;
            for (int32_t existing : modes)
            {
                known = known || existing == mode;
            }
            if (!known)
            {
                modes.push_back(mode);
            }
        }
        start = end + 1;
    }
    return modes;
}

int32_t PriorityLevel(const std::wstring& text)
{
    const std::wstring folded = qorcore::FoldCase(text);
    if (folded == qorcore::FoldCase(L"VeryLowNotVisible"))
    {
        return 0;
    }
    if (folded == qorcore::FoldCase(L"VeryLow"))
    {
        return 1;
    }
    if (folded == qorcore::FoldCase(L"Low"))
    {
        return 2;
    }
    if (folded == qorcore::FoldCase(L"Hight"))
    {
        return 4;
    }
    return 3;
}

int32_t PerformanceLevel(const std::wstring& text)
{
    const std::wstring folded = qorcore::FoldCase(text);
    if (folded == qorcore::FoldCase(L"VeryLow"))
    {
        return 1;
    }
    if (folded == qorcore::FoldCase(L"Low"))
    {
        return 2;
    }
    if (folded == qorcore::FoldCase(L"Normal"))
    {
        return 4;
    }
    if (folded == qorcore::FoldCase(L"Hight"))
    {
        return 5;
    }
    return 0;
}

bool IsType(const std::wstring& type, const wchar_t* name)
{
    return qorcore::FoldCase(type) == qorcore::FoldCase(name);
}

// The model names an object draws, through its own listing.
std::vector<std::wstring> ModelNames(qorgame::CBaseObject& object)
{
    std::vector<std::wstring> names;
    const uint32_t count = object.GetCountModels();
    for (uint32_t i = 0; i < count; ++i)
    {
        wchar_t buffer[kModelNameRoom] = {};
        object.GetNameModel(i, buffer, kModelNameRoom);
        buffer[kModelNameRoom - 1] = L'\0';
        names.emplace_back(buffer);
    }
    return names;
}

int32_t FindIndex(const std::map<std::wstring, int32_t>& map, const std::wstring& name)
{
    const auto found = map.find(name);
    return found == map.end() ? -1 : found->second;
}

} // namespace

std::wstring SceneSiblingName(const std::wstring& path, const wchar_t* suffix, bool replaceExtension)
{
    const size_t separator = path.find_last_of(L"\\/");
    const size_t dot = path.find_last_of(L'.');
    const bool hasDot = dot != std::wstring::npos && (separator == std::wstring::npos || dot > separator);
    if (!hasDot)
    {
        return path + suffix;
    }
    if (replaceExtension)
    {
        return path.substr(0, dot) + suffix;
    }
    return path.substr(0, dot) + suffix + path.substr(dot);
}

void CBaseBack::CheckLogicIndices()
{
    const int32_t count = static_cast<int32_t>(m_arObjects.size());
    for (auto& [tag, entries] : m_mapInfo)
    {
        for (auto entry = entries.begin(); entry != entries.end();)
        {
            if (entry->ind < 0 || entry->ind >= count)
            {
                QOR_LOG_ERROR("", L"Object index %d out of the object table. teg = %ls object = %ls", entry->ind,
                              tag.c_str(), entry->name.c_str());
                entry = entries.erase(entry);
                continue;
            }
            if (entry->ind_sel < -1 || entry->ind_sel >= count)
            {
                entry->ind_sel = -1;
            }
            ++entry;
        }
    }
    for (auto& [tag, entries] : m_mapInfoKusok)
    {
        for (auto entry = entries.begin(); entry != entries.end();)
        {
            for (auto piece = entry->pieces.begin(); piece != entry->pieces.end();)
            {
                if (piece->ind < 0 || piece->ind >= count)
                {
                    QOR_LOG_ERROR("", L"Object index %d out of the object table. teg = %ls object = %ls", piece->ind,
                                  tag.c_str(), entry->name.c_str());
                    piece = entry->pieces.erase(piece);
                    continue;
                }
                if (piece->ind_sel < -1 || piece->ind_sel >= count)
                {
                    piece->ind_sel = -1;
                }
                ++piece;
            }
            // An object left without pieces is dropped as loading drops one that never had any.
            entry = entry->pieces.empty() ? entries.erase(entry) : entry + 1;
        }
    }
    // A tag left without entries goes too, as a tag is only ever made with its first entry.
    std::erase_if(m_mapInfo, [](const auto& group) { return group.second.empty(); });
    std::erase_if(m_mapInfoKusok, [](const auto& group) { return group.second.empty(); });
}

bool CBaseBack::LoadBack(const std::wstring& path, const std::wstring& reloadPath, bool writeCache)
{
    Release(0);
    m_sReloadXml = reloadPath;
    m_sXmlPath = path;
    m_bWriteCache = writeCache ? 1 : 0;
    if (!LoadBackFromXml(path, writeCache))
    {
        QOR_LOG_ERROR("", L"Load object for back");
        return false;
    }
    // Scenes load while the loading screen shows; a step that reports false (the load was aborted) ends the load.
    if (g_pLoadProgress && !g_pLoadProgress->Step())
    {
        return false;
    }
    m_pFirstAmbient = new qorgame::CGManagerAmbientSound();
    m_pSecondAmbient = new qorgame::CGManagerAmbientSound();
    m_pManagedSounds = new qorgame::CGManagerSound();
    return true;
}

bool CBaseBack::LoadBackFromXml(const std::wstring& path, bool writeCache)
{
    m_bXmlLoaded = 1;
    m_mapModels.clear();
    m_mapTriangles.clear();
    if (LoadBackFromBin(path, writeCache))
    {
        return true;
    }

    TiXmlDocumentW document(path.c_str());
    if (!document.LoadFile())
    {
        QOR_LOG_ERROR("", L"No find xml file %ls.", path.c_str());
        return false;
    }
    TiXmlElement* level = FirstChildElementUpper(&document, "Level");
    if (level == nullptr)
    {
        QOR_LOG_ERROR("", L"No find teg <Level> file xml %ls", path.c_str());
        return false;
    }
    const std::optional<std::wstring> render = AttributeUpper(level, L"FileRender");
    if (!render)
    {
        QOR_LOG_ERROR("", L"No find attribute FileRender");
        return false;
    }
    const std::optional<std::wstring> triangle = AttributeUpper(level, L"FileTriangle");
    if (!triangle)
    {
        QOR_LOG_ERROR("", L"No find attribute FileTriangle");
        return false;
    }
    m_sFileRender = *render;
    m_sFileTriangle = *triangle;

    const TiXmlElement* list = FirstChildElementUpper(level, "RenderObject");
    if (list == nullptr)
    {
        return true;
    }
    for (const TiXmlElement* object = FirstChildElementUpper(list, "Object"); object != nullptr;
         object = NextSiblingElementUpper(object, "Object"))
    {
        SBackObject record;
        record.m_sNameModel = WideAttribute(object, L"NameModel");
        record.m_sTriangleModel = WideAttribute(object, L"TriangleModel");
        record.m_arModes = ParseModes(WideAttribute(object, L"Modes"));
        record.m_bStaticModel = 1;
        if (record.m_sNameModel.empty() && record.m_sTriangleModel.empty())
        {
            continue;
        }
        const int32_t index = static_cast<int32_t>(m_arObjects.size());
        if (!record.m_sNameModel.empty())
        {
            m_mapModels.emplace(record.m_sNameModel, index);
        }
        if (!record.m_sTriangleModel.empty())
        {
            m_mapTriangles.emplace(record.m_sTriangleModel, index);
        }
        m_arObjects.push_back(std::move(record));
    }

    if (!LoadLogicInfo(level))
    {
        QOR_LOG_ERROR("", L"Load logic info from xml = %ls.", path.c_str());
        return false;
    }
    CheckLogicIndices();
    if (writeCache)
    {
        SaveBackToBin(path);
    }
    return true;
}

bool CBaseBack::LoadLogicInfo(TiXmlElement* level)
{
    const TiXmlElement* info = level != nullptr ? FirstChildElementUpper(level, "Info") : nullptr;
    if (info == nullptr)
    {
        return true;
    }
    for (const TiXmlElement* group = info->FirstChildElement(); group != nullptr; group = group->NextSiblingElement())
    {
        const std::wstring tag = qorfile::XmlTextToWide(group->Value());
        if (tag.empty())
        {
            continue;
        }
        for (const TiXmlElement* object = FirstChildElementUpper(group, "Object"); object != nullptr;
             object = NextSiblingElementUpper(object, "Object"))
        {
            const std::optional<std::wstring> name = AttributeUpper(object, L"Name");
            if (!name)
            {
                continue;
            }
            if (name->empty())
            {
                QOR_LOG_ERROR("", L"Empty name object. teg = %ls", tag.c_str());
                continue;
            }
            int ind = 0;
            if (QueryIntAttributeUpper(object, "ind", &ind) == TIXML_SUCCESS)
            {
                int indSel = -1;
                QueryIntAttributeUpper(object, "ind_sel", &indSel);
                m_mapInfo[tag].push_back(SInfoObject{*name, ind, indSel});
                continue;
            }
            SInfoKusokObject pieces;
            pieces.name = *name;
            for (const TiXmlElement* kusok = FirstChildElementUpper(object, "Kusok"); kusok != nullptr;
                 kusok = NextSiblingElementUpper(kusok, "Kusok"))
            {
                SInfoKusok piece;
                if (QueryIntAttributeUpper(kusok, "ind", &piece.ind) != TIXML_SUCCESS)
                {
                    QOR_LOG_ERROR("", L"No find attr <ind> prefix = %ls object = %ls", tag.c_str(), name->c_str());
                    continue;
                }
                if (QueryIntAttributeUpper(kusok, "num", &piece.num) != TIXML_SUCCESS)
                {
                    QOR_LOG_ERROR("", L"No find attr <num> prefix = %ls object = %ls", tag.c_str(), name->c_str());
                    continue;
                }
                QueryIntAttributeUpper(kusok, "ind_sel", &piece.ind_sel);
                pieces.pieces.push_back(piece);
            }
            if (!pieces.pieces.empty())
            {
                m_mapInfoKusok[tag].push_back(std::move(pieces));
            }
        }
    }
    return true;
}

bool CBaseBack::LoadModels()
{
    m_bModelsLoaded = 1;
    if (!LoadStaticObjects(m_sFileRender))
    {
        QOR_LOG_ERROR("", L"Load static objects from xml = %ls.", m_sReloadXml.c_str());
        return false;
    }
    if (!LoadTriangleObjects(m_sFileTriangle))
    {
        QOR_LOG_ERROR("", L"Load triangle objects from xml = %ls.", m_sReloadXml.c_str());
        return false;
    }
    return true;
}

bool CBaseBack::LoadStaticObjects(const std::wstring& renderFile)
{
    for (SBackObject& record : m_arObjects)
    {
        if (record.m_sNameModel.empty() || record.m_bStaticModel == 0)
        {
            continue;
        }
        auto* model = new qorgame::CStaticObject3D();
        record.m_pModel = model;
        if (model->LoadModel(renderFile.c_str(), record.m_sNameModel.c_str(), 8))
        {
            model->SetRender2D(true);
            record.m_bRender2D = 1;
        }
        else
        {
            QOR_LOG_ERROR("", L"Invalid name model.");
            delete model;
            record.m_pModel = nullptr;
        }
    }
    return true;
}

bool CBaseBack::LoadTriangleObjects(const std::wstring& triangleFile)
{
    for (SBackObject& record : m_arObjects)
    {
        if (record.m_sTriangleModel.empty() || record.m_bFormObject != 0)
        {
            continue;
        }
        delete record.m_pTriangle;
        auto* triangle = new qorgame::CTriangleObject3D();
        record.m_pTriangle = triangle;
        if (!triangle->LoadModel(triangleFile.c_str(), record.m_sTriangleModel.c_str(), 8))
        {
            QOR_LOG_ERROR("", L"Invalid triangle model name.");
            delete triangle;
            record.m_pTriangle = nullptr;
        }
    }
    return true;
}

bool CBaseBack::LoadAnimObjects(const std::wstring& animXml, const std::wstring& renderFile)
{
    m_bObjectsLoaded = 1;
    TiXmlDocumentW document(animXml.c_str());
    if (!document.LoadFile())
    {
        return true;
    }
    const TiXmlElement* root = FirstChildElementUpper(&document, "Objects");
    if (root == nullptr)
    {
        return true;
    }
    for (const TiXmlElement* entry = FirstChildElementUpper(root, "Object"); entry != nullptr;
         entry = NextSiblingElementUpper(entry, "Object"))
    {
        const std::optional<std::wstring> type = AttributeUpper(entry, L"Type");
        const std::optional<std::wstring> nameObj = AttributeUpper(entry, L"NameObj");
        if (!type || !nameObj)
        {
            continue;
        }
        bool mipMaps = false;
        QueryBoolAttributeUpper(entry, "GenMipMap", &mipMaps);
        const uint32_t mipFlag = mipMaps ? 0x100000u : 0u;
        const int32_t priority = PriorityLevel(WideAttribute(entry, L"Priority"));
        const int32_t perfomInit = PerformanceLevel(WideAttribute(entry, L"PerfomInit"));

        const int32_t index = FindIndex(m_mapModels, *nameObj);
        if (index < 0)
        {
            QOR_LOG_ERROR("", L"No find object %ls. File = %ls", nameObj->c_str(), animXml.c_str());
            continue;
        }
        const qorcore::CDevicePerformance* device = qorcore::CGlobalDevicePerformanceGetInstance();
        if (perfomInit >= static_cast<int32_t>(device->GetPerformance(3)))
        {
            continue;
        }

        SBackObject& record = m_arObjects[static_cast<size_t>(index)];
        const bool rotate = IsType(*type, L"ROTATE");
        TiXmlElement* properties = const_cast<TiXmlElement*>(FirstChildElementUpper(entry, "Properties"));
        if (!(rotate && properties != nullptr))
        {
            // The form owns its widgets: a form record only lets go of its reference.
            if (record.m_bFormObject == 0)
            {
                delete record.m_pModel;
            }
            record.m_pModel = nullptr;
        }
        if (properties != nullptr)
        {
            record.m_bPlainModel = 0;
            bool byFactory = false;
            if (IsType(*type, L"ANIMTEXTURE3D") || IsType(*type, L"LAMPA"))
            {
                record.m_bRender2D = 1;
                byFactory = true;
            }
            else if (rotate)
            {
                QueryFloatAttributeUpper(properties, "Speed", &record.m_fSpeed);
            }
            else if (IsType(*type, L"VIDEO_OBJ"))
            {
                record.m_bRender2D = 1;
                record.m_bVideo = 1;
                byFactory = true;
            }
            else if (IsType(*type, L"PARTICLE_EFFECT"))
            {
                auto* effect = new ParticleEngine::CParticleEffect();
                record.m_pModel = effect;
                record.m_bStaticModel = 0;
                int posT = 0;
                if (QueryIntAttributeUpper(properties, "fPosT", &posT) == TIXML_SUCCESS)
                {
                    bool infinity = false;
                    float speed = 1.0f;
                    QueryBoolAttributeUpper(properties, "Infinity", &infinity);
                    QueryFloatAttributeUpper(properties, "Speed", &speed);
                    const std::optional<std::wstring> effectPath = AttributeUpper(properties, L"Path");
                    if (effectPath)
                    {
                        qormath::Mat4<float> transform;
                        bool placed = false;
                        qorcore::CBaseRenderSystem* renderSystem = qorcore::GetRenderSystem();
                        if (posT != 0 && renderSystem != nullptr)
                        {
                            placed = renderSystem->GetMatrixTransform(transform, renderFile, *nameObj);
                            if (!placed)
                            {
                                QOR_LOG_ERROR(
                                    "", L"Load PARTICLE_EFFECT. Load matrix transform. File = %ls ModelName = %ls",
                                    renderFile.c_str(), nameObj->c_str());
                            }
                        }
                        // The effect's path room holds 99 characters. An effect whose file is not found stays,
                        // empty; it is named here, since a folder given from a part rather than from the data
                        // root would otherwise show nothing without a word.
                        const std::wstring folder = effectPath->substr(0, 99);
                        if (!effect->LoadEffect(folder, infinity, placed ? &transform : nullptr, 0x10009, speed))
                        {
                            QOR_LOG_ERROR("", L"Load PARTICLE_EFFECT. No effect file in folder %ls (object %ls)",
                                          folder.c_str(), nameObj->c_str());
                        }
                        effect->SetPriority(static_cast<qorgame::EObjectPriority>(5));
                    }
                }
                else if (!effect->Load(properties, renderFile, 0))
                {
                    QOR_LOG_ERROR("", L"Load object particle effect name = %ls", nameObj->c_str());
                    delete effect;
                    record.m_pModel = nullptr;
                }
                record.m_bRender2D = 1;
            }
            else if (IsType(*type, L"STATIC_OBJECT3D"))
            {
                auto* model = new qorgame::CStaticObject3D();
                record.m_pModel = model;
                if (model->LoadModel(m_sFileRender.c_str(), record.m_sNameModel.c_str(), 8u | mipFlag))
                {
                    model->SetRender2D(true);
                    record.m_bRender2D = 1;
                }
                else
                {
                    QOR_LOG_ERROR("", L"Invalid name model.");
                    delete model;
                    record.m_pModel = nullptr;
                }
            }
            else
            {
                byFactory = true;
            }

            if (byFactory && g_pFabrikObject != nullptr)
            {
                qorgame::CBaseObject* object = g_pFabrikObject->CreateObject(*type);
                if (object != nullptr)
                {
                    if (object->Load(properties, renderFile, mipFlag))
                    {
                        record.m_pModel = object;
                        record.m_bStaticModel = 0;
                        for (const std::wstring& drawn : ModelNames(*object))
                        {
                            const int32_t other = FindIndex(m_mapModels, drawn);
                            if (other < 0)
                            {
                                continue;
                            }
                            SBackObject& otherRecord = m_arObjects[static_cast<size_t>(other)];
                            otherRecord.m_bStaticModel = 0;
                            // The new object draws that model now; never the object just made.
                            if (otherRecord.m_bPlainModel != 0 && otherRecord.m_pModel != object)
                            {
                                delete otherRecord.m_pModel;
                                otherRecord.m_pModel = nullptr;
                            }
                        }
                    }
                    else
                    {
                        QOR_LOG_ERROR("", L"Load object %ls name = %ls", type->c_str(), nameObj->c_str());
                        delete object;
                    }
                }
            }
        }
        if (record.m_pModel != nullptr)
        {
            if (priority != 3)
            {
                record.m_pModel->SetPriority(static_cast<qorgame::EObjectPriority>(priority));
            }
            record.m_pModel->SetTypePerformance(3);
        }
    }
    return true;
}

bool CBaseBack::LoadFormObjects(const std::wstring& formXml, const std::wstring& renderFile,
                                const std::wstring& triangleFile)
{
    if (m_pForm == nullptr || !m_pForm->Load(formXml.c_str(), renderFile.c_str(), triangleFile.c_str(), L"", 0))
    {
        QOR_LOG_ERROR("", L"LoadFormObjects. Name back = %ls", GetName());
        return false;
    }
    std::vector<bool> widgetRecord(m_arObjects.size(), false);
    for (qorgame::CGUIBaseObject* widget = m_pForm->IterateChild(nullptr); widget != nullptr;
         widget = m_pForm->IterateChild(widget))
    {
        const std::wstring model = widget->GetFirstNameModel();
        if (model.empty())
        {
            continue;
        }
        int32_t index = FindIndex(m_mapModels, model);
        if (index < 0)
        {
            index = FindIndex(m_mapTriangles, model);
        }
        if (index < 0)
        {
            continue;
        }
        SBackObject& record = m_arObjects[static_cast<size_t>(index)];
        if (record.m_bFormObject == 0)
        {
            delete record.m_pModel;
            delete record.m_pTriangle;
            record.m_pTriangle = nullptr;
            record.m_pTruncateModel = nullptr;
            record.m_pTruncateMaxAnim = nullptr;
            record.m_pTruncateMaxAnim2 = nullptr;
        }
        record.m_pModel = widget;
        record.m_bStaticModel = 0;
        record.m_bFormObject = 1;
        record.m_bFollowWorld = 0;
        widgetRecord[static_cast<size_t>(index)] = true;
    }
    for (const std::wstring& name : ModelNames(*m_pForm))
    {
        const int32_t index = FindIndex(m_mapModels, name);
        if (index < 0)
        {
            continue;
        }
        SBackObject& record = m_arObjects[static_cast<size_t>(index)];
        record.m_bStaticModel = 0;
        record.m_bFollowWorld = 0;
        if (!widgetRecord[static_cast<size_t>(index)])
        {
            record.m_bFormObject = 0;
        }
    }
    return true;
}

bool CBaseBack::Load(uint32_t flags)
{
    if (m_bXmlLoaded == 0)
    {
        LoadBackFromXml(m_sReloadXml, m_bWriteCache != 0);
    }
    if (m_bModelsLoaded == 0)
    {
        LoadModels();
    }
    if (m_bObjectsLoaded == 0)
    {
        LoadAnimObjects(SceneSiblingName(m_sXmlPath, L"_anim", false), m_sFileRender);
        const std::wstring formXml = SceneSiblingName(m_sXmlPath, L"_form", false);
        if (qorfile::ResourceExists(formXml) && !LoadFormObjects(formXml, m_sFileRender, m_sFileTriangle))
        {
            QOR_LOG_ERROR("", L"Load form objects from xml = %ls.", formXml.c_str());
            return false;
        }
    }
    if (m_pForm != nullptr)
    {
        m_pForm->Load(flags);
    }
    for (SBackObject& record : m_arObjects)
    {
        if (record.m_pModel != nullptr)
        {
            record.m_pModel->Load(flags);
        }
        if (record.m_pTriangle != nullptr)
        {
            record.m_pTriangle->Load(flags);
        }
    }
    return true;
}
