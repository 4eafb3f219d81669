// The level list of a game part: every scene from "Levels.xml", made by the level factory, loaded, named and given
// its region type, always-active flag, frame name and frame window.

#include <optional>

#include "app/LoadProgress.h"
#include "app/StringPathHelpers.h"
#include "core/DebugLog.h"
#include "play/LevelFactory.h"
#include "play/Logic.h"
#include "resources/BaseResourcesManager.h"
#include "scene/BaseLevel.h"
#include "xml/TiXmlDocumentW.h"
#include "xml/XmlAccess.h"

namespace
{

// The region type a TypeReg value names; nullopt for a value that names none.
std::optional<int32_t> LevelListRegionType(const std::wstring& value)
{
    struct SLevelListType
    {
        const wchar_t* name;
        int32_t type;
    };
    static const SLevelListType kTypes[] = {{L"reg", 1}, {L"regbig", 5}, {L"global", 2}, {L"globalback", 3}};
    for (const SLevelListType& known : kTypes)
    {
        if (CompareNoCase(value, known.name) == 0)
        {
            return known.type;
        }
    }
    return std::nullopt;
}

// The loading screen's step; true without a loading screen.
bool LevelListStep()
{
    return !g_pLoadProgress || g_pLoadProgress->Step();
}

bool LevelListResourceExists(const std::wstring& path)
{
    return GetLogicResourcesManager()->IsExistResource(path.c_str(), qorfile::RESOURCE_ALL, true);
}

} // namespace

void CLogic::DeleteLevels()
{
    if (!g_arLevels.empty())
    {
        for (CBaseLevel* level : g_arLevels)
        {
            delete level;
        }
        m_RegionForms.clear();
        g_arLevels.clear();
    }
}

bool CLogic::LoadLevels(const std::wstring& folder, bool cacheSwitch, bool skipMissing)
{
    DeleteLevels();

    const std::wstring listPath = folder + L"\\Levels.xml";
    TiXmlDocumentW document(listPath.c_str());
    if (!document.LoadFile())
    {
        QOR_LOG_ERROR("", L"CLogic::LoadLevels. No load file for info levels.");
        return false;
    }
    TiXmlElement* levels = FirstChildElementUpper(&document, "Levels");
    if (levels == nullptr)
    {
        QOR_LOG_ERROR("", L"CLogic::LoadLevels. No find teg levels.");
        return false;
    }

    for (TiXmlElement* element = FirstChildElementUpper(levels, "Level"); element != nullptr;
         element = NextSiblingElementUpper(element, "Level"))
    {
        const std::optional<std::wstring> xml = AttributeUpper(element, L"Xml");
        if (!xml)
        {
            continue;
        }
        std::unique_ptr<CBaseLevel> level(CreateLevelByName(*xml));
        if (!level)
        {
            continue;
        }
        const std::wstring sceneFolder = AttributeUpper(element, L"LoadFrom").value_or(folder);
        const std::wstring sceneFile = sceneFolder + L"\\" + *xml;
        if (skipMissing && !LevelListResourceExists(sceneFile))
        {
            continue;
        }
        const std::optional<std::wstring> typeReg = AttributeUpper(element, L"TypeReg");
        if (!level->LoadBack(sceneFile, sceneFile, cacheSwitch))
        {
            if (skipMissing)
            {
                continue;
            }
            if (typeReg)
            {
                QOR_LOG_ERROR("", L"Load region %ls", xml->c_str());
            }
            else
            {
                QOR_LOG_ERROR("", L"CLogic::LoadLevels. Load level %ls", xml->c_str());
            }
            return false;
        }
        level->SetName(xml->c_str());
        if (!typeReg)
        {
            g_arLevels.push_back(level.release());
            if (!LevelListStep())
            {
                return false;
            }
            continue;
        }

        level->SetAlwaysActive(false);
        bool always = false;
        if (QueryBoolAttributeUpper(element, "AlwaysActive", &always) == TIXML_SUCCESS)
        {
            level->SetAlwaysActive(always);
        }
        if (const std::optional<int32_t> type = LevelListRegionType(*typeReg))
        {
            level->SetRegionType(*type);
        }
        if (const std::optional<std::wstring> frame = AttributeUpper(element, L"NameRamka"))
        {
            level->SetFrameName(*frame);
        }
        CBaseLevel* scene = level.release();
        g_arLevels.push_back(scene);
        if (!LevelListStep())
        {
            return false;
        }

        const std::optional<std::wstring> formName = AttributeUpper(element, L"Form");
        if (!formName)
        {
            continue;
        }
        const std::wstring formFile = folder + L"\\" + *formName;
        if (skipMissing && !LevelListResourceExists(formFile))
        {
            continue;
        }
        std::unique_ptr<CLogicRegionFormLink> form = CreateLogicRegionForm();
        if (!form || !form->LoadForm(formFile, 0x10001))
        {
            if (skipMissing)
            {
                continue;
            }
            QOR_LOG_ERROR("", L"CLogic::LoadLevels. Load form %ls for region %ls", formFile.c_str(),
                          sceneFolder.c_str());
            return false;
        }
        const std::wstring sceneName = scene->GetName();
        if (!m_RegionForms.emplace(sceneName, std::move(form)).second)
        {
            QOR_LOG_ERROR("", L"CLogic::LoadLevels. Duplicate name region %ls", sceneName.c_str());
        }
    }
    return true;
}
