#include "app/BaseAppConfig.h"

#include <optional>

#include "app/QORCustomer.h"
#include "app/StringPathHelpers.h"
#include "core/DebugLog.h"
#include "core/PathHelpers.h"
#include "gui/InitInfoText.h"
#include "resources/BaseResourcesManager.h"
#include "xml/XmlAccess.h"

namespace
{
// Every child element of the name (any case), in document order.
template <typename Visit> void ForEachChild(const TiXmlElement* parent, const char* name, Visit visit)
{
    for (const TiXmlElement* child = nullptr; (child = IterateChildrenElementUpper(parent, name, child));)
    {
        visit(child);
    }
}

// The first child of the name whose attribute is present.
const TiXmlElement* FirstChildWith(const TiXmlElement* parent, const char* name, const wchar_t* attribute)
{
    for (const TiXmlElement* child = nullptr; (child = IterateChildrenElementUpper(parent, name, child));)
    {
        if (FindAttributeUpper(child, attribute) != nullptr)
        {
            return child;
        }
    }
    return nullptr;
}

std::optional<std::wstring> Value(const TiXmlElement* element, const wchar_t* attribute)
{
    return AttributeUpper(element, attribute);
}

// Appends the attribute of every child of the name that has it.
void AppendEach(const TiXmlElement* parent, const char* name, const wchar_t* attribute, std::vector<std::wstring>& list)
{
    ForEachChild(parent, name,
                 [&](const TiXmlElement* child)
                 {
                     if (auto value = Value(child, attribute))
                     {
                         list.push_back(*value);
                     }
                 });
}

// A font file attribute joined to the folder; false when the attribute is missing.
bool ReadFontFile(const TiXmlElement* element, const wchar_t* attribute, const std::wstring& folder, std::wstring& file)
{
    auto value = Value(element, attribute);
    if (!value)
    {
        return false;
    }
    file = JoinPath(folder, *value);
    return true;
}

float ReadScale(const TiXmlElement* element)
{
    const TiXmlAttribute* scale = FindAttributeUpper(element, L"Scale");
    return scale != nullptr ? FloatValue(scale) : 1.0f;
}

bool EqualsNoCase(const std::wstring& text, const wchar_t* name)
{
    return CompareNoCase(text, name) == 0;
}
} // namespace

std::wstring NormalizeLanguageCode(const std::wstring& code)
{
    if (EqualsNoCase(code, L"zh-hans"))
    {
        return L"zh-Hans";
    }
    if (EqualsNoCase(code, L"zh-hant"))
    {
        return L"zh-Hant";
    }
    return code;
}

bool CBaseAppConfig::Load(const wchar_t* path, bool clear)
{
    if (clear)
    {
        Clear();
    }
    TiXmlDocumentW document;
    if (path == nullptr || !document.LoadFile(path))
    {
        return false;
    }
    const TiXmlElement* root = FirstChildElementUpper(&document, "Config");
    if (root == nullptr)
    {
        return false;
    }
    return LoadConfig(root);
}

bool CBaseAppConfig::LoadConfig(const TiXmlElement* root)
{
    if (root == nullptr)
    {
        return false;
    }
    if (auto code = Value(FirstChildElementUpper(root, "DefaultLanguage"), L"Name"))
    {
        m_sDefLanguage = NormalizeLanguageCode(*code);
    }
    ForEachChild(FirstChildElementUpper(root, "EmbargoLanguages"), "Language",
                 [&](const TiXmlElement* language)
                 {
                     if (auto code = Value(language, L"Name"))
                     {
                         m_setEmbargoLanguages.insert(NormalizeLanguageCode(*code));
                     }
                 });
    ReadPaths(root);
    // Each file contributes at most one render-settings file: the first `File` child.
    if (auto name = Value(FirstChildElementUpper(FirstChildElementUpper(root, "RenderSetings"), "File"), L"Name"))
    {
        m_arRenderSettingsFiles.push_back(*name);
    }
    AppendEach(FirstChildElementUpper(root, "Data"), "File", L"Name", m_arDataFiles);
    ReadDefFonts(root);
    if (const TiXmlElement* text = FirstChildElementUpper(root, "Text"))
    {
        AppendEach(text, "File", L"Name", m_arTextFiles);
        AppendEach(text, "AddRoot", L"Name", m_arTextRoots);
        if (const TiXmlElement* defaults = FirstChildElementUpper(text, "DefaultInit"))
        {
            qorgame::LoadDefaultInitText(defaults);
        }
    }
    ReadLocalisation(root);
    // Every configuration file read switches cheat mode off.
    m_bCheatOn = false;
    if (const TiXmlElement* logo = FirstChildElementUpper(root, "Logo"))
    {
        if (const TiXmlAttribute* value = FindAttributeUpper(logo, L"TimePlus"))
        {
            m_fLogoTimePlus = FloatValue(value);
        }
        if (const TiXmlAttribute* value = FindAttributeUpper(logo, L"TimeVisible"))
        {
            m_fLogoTimeVisible = FloatValue(value);
        }
        if (const TiXmlAttribute* value = FindAttributeUpper(logo, L"TimeMinus"))
        {
            m_fLogoTimeMinus = FloatValue(value);
        }
        if (const TiXmlAttribute* value = FindAttributeUpper(logo, L"Skip"))
        {
            m_bLogoSkip = BoolValue(value);
        }
    }
    ReadLanguages(root);
    ForEachChild(FirstChildElementUpper(root, "AnalyticsKeys"), "Key",
                 [&](const TiXmlElement* key)
                 {
                     const char* name = AttributeUpper(key, "name");
                     const char* value = AttributeUpper(key, "value");
                     if (name != nullptr && value != nullptr)
                     {
                         m_mapAnalyticsKeys.emplace(name, value); // a name already there keeps its first value
                     }
                 });
    return true;
}

void CBaseAppConfig::ReadPaths(const TiXmlElement* root)
{
    const TiXmlElement* paths = FirstChildElementUpper(root, "Path");
    if (paths == nullptr)
    {
        return;
    }
    const std::pair<const char*, std::vector<std::wstring>*> kinds[] = {
        {"Textures", &m_arTexturesPaths}, {"Models", &m_arModelsPaths},         {"Sounds", &m_arSoundsPaths},
        {"Videos", &m_arVideosPaths},     {"Animations", &m_arAnimationsPaths},
    };
    for (const auto& [name, list] : kinds)
    {
        AppendEach(FirstChildElementUpper(paths, name), "Path", L"Value", *list);
    }
}

void CBaseAppConfig::ReadDefFonts(const TiXmlElement* root)
{
    const TiXmlElement* defFonts = FirstChildElementUpper(root, "DefFonts");
    if (defFonts == nullptr)
    {
        return;
    }
    // Fonts written before the folder are not read: only those after the `Path` child count.
    const TiXmlElement* path = FirstChildWith(defFonts, "Path", L"Value");
    if (path != nullptr)
    {
        m_sDefFontsPath = *Value(path, L"Value");
    }
    const TiXmlElement* font =
        path != nullptr ? NextSiblingElementUpper(path, "Font") : FirstChildElementUpper(defFonts, "Font");
    for (; font != nullptr; font = NextSiblingElementUpper(font, "Font"))
    {
        SFontConfig record;
        if (LoadFont(font, record, m_sDefFontsPath))
        {
            m_mapDefFonts[record.m_sFontName] = record;
        }
    }
    if (const TiXmlElement* defaults = FirstChildElementUpper(defFonts, "DefaultInit"))
    {
        qorgame::LoadDefaultInitFont(defaults);
    }
}

void CBaseAppConfig::ReadLocalisation(const TiXmlElement* root)
{
    const TiXmlElement* localisation = FirstChildElementUpper(root, "Localisation");
    std::wstring folder;
    for (const TiXmlElement* child = nullptr; (child = IterateChildrenElement(localisation, child));)
    {
        const std::wstring name = ValueUnicode(child);
        if (EqualsNoCase(name, L"DefPath"))
        {
            if (auto value = Value(child, L"Value"))
            {
                m_sDefPath = *value;
                folder = *value;
            }
        }
        else if (EqualsNoCase(name, L"Path"))
        {
            if (auto value = Value(child, L"Value"))
            {
                folder = *value;
            }
        }
        // Other children are read with the folder of the child before them; none before any folder was named.
        if (folder.empty())
        {
            continue;
        }
        ForEachChild(child, "TexturesPath",
                     [&](const TiXmlElement* texturesPath)
                     {
                         auto textures = Value(texturesPath, L"Value");
                         if (!textures)
                         {
                             return;
                         }
                         ForEachChild(texturesPath, "Texture",
                                      [&](const TiXmlElement* texture)
                                      {
                                          if (auto name = Value(texture, L"name"))
                                          {
                                              m_mapLocalizedTextures[*name] = {folder, *textures};
                                          }
                                      });
                     });
        if (const TiXmlElement* textPath = FirstChildWith(child, "TextPath", L"Value"))
        {
            m_sTextPath = *Value(textPath, L"Value");
        }
        if (const TiXmlElement* fontPath = FirstChildWith(child, "FontPath", L"Value"))
        {
            m_sFontPath = *Value(fontPath, L"Value");
        }
        if (const TiXmlElement* textFile = FirstChildWith(child, "TextFile", L"Value"))
        {
            m_sTextFile = *Value(textFile, L"Value");
        }
        ForEachChild(child, "AddTextFile",
                     [&](const TiXmlElement* addTextFile)
                     {
                         auto value = Value(addTextFile, L"Value");
                         if (value && !value->empty())
                         {
                             m_setAddTextFiles.insert(*value);
                         }
                     });
    }
}

void CBaseAppConfig::ReadLanguages(const TiXmlElement* root)
{
    ForEachChild(FirstChildElementUpper(root, "Languages"), "Language",
                 [&](const TiXmlElement* element)
                 {
                     auto name = Value(element, L"name");
                     if (!name)
                     {
                         return;
                     }
                     const std::wstring code = NormalizeLanguageCode(*name);
                     auto known = m_mapLanguages.find(code);
                     if (known != m_mapLanguages.end())
                     {
                         LoadLanguage(element, known->second, false);
                         return;
                     }
                     SLanguageConfig record;
                     if (LoadLanguage(element, record, true))
                     {
                         m_mapLanguages.emplace(code, std::move(record));
                     }
                 });
}

bool CBaseAppConfig::LoadFont(const TiXmlElement* element, SFontConfig& font, const std::wstring& folder)
{
    font = SFontConfig();
    if (element == nullptr)
    {
        return false;
    }
    if (auto name = Value(element, L"FontName"))
    {
        font.m_sFontName = *name;
        bool complete = true;
        ForEachChild(element, "SubFont",
                     [&](const TiXmlElement* subElement)
                     {
                         SSubFontConfig sub;
                         if (!ReadFontFile(subElement, L"FileFont", folder, sub.m_sFileFont) ||
                             !ReadFontFile(subElement, L"FileMetrik", folder, sub.m_sFileMetrik))
                         {
                             complete = false;
                             return;
                         }
                         ReadFontFile(subElement, L"FileEffect", folder, sub.m_sFileEffect);
                         sub.m_fScale = ReadScale(subElement);
                         font.m_arSubFonts.push_back(sub);
                     });
        if (font.m_sFontName.empty())
        {
            font.m_arSubFonts.clear();
        }
        return complete && !font.m_sFontName.empty() && !font.m_arSubFonts.empty();
    }
    const bool hasFont = ReadFontFile(element, L"FileFont", folder, font.m_sFileFont);
    const bool hasMetrik = ReadFontFile(element, L"FileMetrik", folder, font.m_sFileMetrik);
    ReadFontFile(element, L"FileEffect", folder, font.m_sFileEffect);
    font.m_fScale = ReadScale(element);
    return hasFont && hasMetrik;
}

bool CBaseAppConfig::IsCheatOn()
{
    return m_bCheatOn;
}

bool CBaseAppConfig::SetCheatOn(bool on, bool force)
{
    if (force || QORCustomer::GetInstance()->IsCheatingAllowed())
    {
        m_bCheatOn = on;
        if (on)
        {
            QOR_LOG_INFO("", L"CBaseAppConfig::SetCheatOn. Cheating is turned on.");
        }
        else
        {
            QOR_LOG_INFO("", L"CBaseAppConfig::SetCheatOn. Cheating is turned off.");
        }
    }
    else
    {
        QOR_LOG_INFO("", L"CBaseAppConfig::SetCheatOn. QORCustomer. Cheating is not allowed.");
    }
    return m_bCheatOn;
}

bool CBaseAppConfig::SetCheatOn(bool on)
{
    return SetCheatOn(on, false);
}

float CBaseAppConfig::GetLogoTimePlus()
{
    return m_fLogoTimePlus;
}

float CBaseAppConfig::GetLogoTimeMinus()
{
    return m_fLogoTimeMinus;
}

float CBaseAppConfig::GetLogoTimeVisible()
{
    return m_fLogoTimeVisible;
}

bool CBaseAppConfig::IsLogoSkip()
{
    return m_bLogoSkip;
}

std::string CBaseAppConfig::GetAnalyticsKey(const std::string& name)
{
    auto found = m_mapAnalyticsKeys.find(name);
    return found != m_mapAnalyticsKeys.end() ? found->second : std::string();
}

void CBaseAppConfig::GetTexturesPaths(std::vector<std::wstring>& paths)
{
    paths = m_arTexturesPaths;
}

void CBaseAppConfig::GetAnimationsPaths(std::vector<std::wstring>& paths)
{
    paths = m_arAnimationsPaths;
}

void CBaseAppConfig::GetModelsPaths(std::vector<std::wstring>& paths)
{
    paths = m_arModelsPaths;
}

void CBaseAppConfig::GetVideosPaths(std::vector<std::wstring>& paths)
{
    paths = m_arVideosPaths;
}

void CBaseAppConfig::GetSoundsPaths(std::vector<std::wstring>& paths)
{
    paths = m_arSoundsPaths;
}

bool CBaseAppConfig::InitResourcesManager(const wchar_t* language)
{
    if (qorfile::IsGlobalResourcesManagerEmpty())
    {
        return false;
    }
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    for (const std::wstring& pack : m_arDataFiles)
    {
        resources->InsertResourcesPack(pack.c_str(), L"", qorfile::RESOURCE_ALL, true);
    }
    const std::pair<const std::vector<std::wstring>*, uint32_t> folders[] = {
        {&m_arModelsPaths, qorfile::RESOURCE_MODEL},    {&m_arTexturesPaths, qorfile::RESOURCE_TEXTURE},
        {&m_arSoundsPaths, qorfile::RESOURCE_SOUND},    {&m_arVideosPaths, qorfile::RESOURCE_VIDEO},
        {&m_arAnimationsPaths, qorfile::RESOURCE_ANIM},
    };
    for (const auto& [list, mask] : folders)
    {
        for (const std::wstring& folder : *list)
        {
            resources->PushSubFolderResources(folder.c_str(), mask);
        }
    }
    for (const auto& [name, where] : m_mapLocalizedTextures)
    {
        resources->InsertLocalizedFile(where.first.c_str(), where.second.c_str(), name.c_str(),
                                       qorfile::RESOURCE_TEXTURE);
    }
    ReconcileLanguages();
    if (language != nullptr && !InitFileSystemForLanguage(language))
    {
        QOR_LOG_ERROR("", L"Init file system for language = %ls", language);
        return false;
    }
    return true;
}

void CBaseAppConfig::Clear()
{
    m_arTexturesPaths.clear();
    m_arModelsPaths.clear();
    m_arSoundsPaths.clear();
    m_arVideosPaths.clear();
    m_arAnimationsPaths.clear();
    m_arDataFiles.clear();
    m_arTextFiles.clear();
    m_arTextRoots.clear();
    m_arRenderSettingsFiles.clear();
    m_sDefFontsPath.clear();
    m_mapDefFonts.clear();
    m_mapLanguages.clear();
    m_mapAnalyticsKeys.clear();
    m_sDefPath.clear();
    m_sLanguageFolder.clear();
    m_mapLocalizedTextures.clear();
    m_sFontPath.clear();
    m_sTextPath.clear();
    m_sTextFile.clear();
    m_setAddTextFiles.clear();
    m_bCheatOn = false;
    m_fLogoTimePlus = 0.5f;
    m_fLogoTimeMinus = 0.5f;
    m_fLogoTimeVisible = 2.0f;
    m_bLogoSkip = false;
    m_sDefLanguage.clear();
    m_setEmbargoLanguages.clear();
}
