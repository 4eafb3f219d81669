// The language side of the configuration: language elements, the accessors over the language table, the table
// reconciled with the language folders, and the fonts and texts prepared for a language.
#include <iterator>

#include "app/BaseAppConfig.h"
#include "app/StringPathHelpers.h"
#include "core/DebugLog.h"
#include "core/PathHelpers.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "text/TextManager.h"
#include "xml/XmlAccess.h"

bool CBaseAppConfig::LoadLanguage(const TiXmlElement* element, SLanguageConfig& record, bool clear)
{
    if (element == nullptr)
    {
        return false;
    }
    if (clear)
    {
        record.m_mapFonts.clear();
        record.m_arTextFiles.clear();
        record.m_sPath.clear();
    }
    for (const TiXmlElement* path = nullptr; (path = IterateChildrenElementUpper(element, "Path", path));)
    {
        if (auto value = AttributeUpper(path, L"Value"))
        {
            record.m_sPath = *value;
            break;
        }
    }
    if (record.m_sPath.empty())
    {
        return false;
    }
    const std::wstring fontFolder = JoinPath3(m_sDefPath, record.m_sPath, m_sFontPath);
    const TiXmlElement* fonts = FirstChildElementUpper(element, "Fonts");
    for (const TiXmlElement* font = nullptr; (font = IterateChildrenElementUpper(fonts, "Font", font));)
    {
        SFontConfig config;
        if (LoadFont(font, config, fontFolder))
        {
            record.m_mapFonts[config.m_sFontName] = config;
        }
    }
    const TiXmlElement* text = FirstChildElementUpper(element, "Text");
    for (const TiXmlElement* file = nullptr; (file = IterateChildrenElementUpper(text, "File", file));)
    {
        if (auto name = AttributeUpper(file, L"Name"))
        {
            record.m_arTextFiles.push_back(*name);
        }
    }
    return true;
}

bool CBaseAppConfig::IsLanguage(const std::wstring& code)
{
    return m_mapLanguages.count(code) != 0;
}

std::wstring CBaseAppConfig::GetNextLanguage(const std::wstring& code)
{
    if (m_mapLanguages.empty())
    {
        return std::wstring();
    }
    auto found = m_mapLanguages.find(code);
    if (found == m_mapLanguages.end() || std::next(found) == m_mapLanguages.end())
    {
        return m_mapLanguages.begin()->first;
    }
    return std::next(found)->first;
}

std::wstring CBaseAppConfig::GetPrevLanguage(const std::wstring& code)
{
    if (m_mapLanguages.empty())
    {
        return std::wstring();
    }
    auto found = m_mapLanguages.find(code);
    if (found == m_mapLanguages.end())
    {
        return m_mapLanguages.begin()->first;
    }
    if (found == m_mapLanguages.begin())
    {
        return std::prev(m_mapLanguages.end())->first;
    }
    return std::prev(found)->first;
}

SLanguageConfig* CBaseAppConfig::FindLanguageRecord(const wchar_t* code, std::wstring& found)
{
    auto record = code != nullptr ? m_mapLanguages.find(code) : m_mapLanguages.end();
    if (record == m_mapLanguages.end())
    {
        record = m_mapLanguages.find(m_sDefLanguage);
    }
    if (record == m_mapLanguages.end())
    {
        found.clear();
        return nullptr;
    }
    found = record->first;
    return &record->second;
}

std::wstring CBaseAppConfig::GetLanguagePath(const wchar_t* code)
{
    std::wstring found;
    const SLanguageConfig* record = FindLanguageRecord(code, found);
    return record != nullptr ? record->m_sPath : std::wstring();
}

std::wstring CBaseAppConfig::GetDefLanguage()
{
    return m_sDefLanguage;
}

bool CBaseAppConfig::SetDefLanguage(const std::wstring& code)
{
    if (!IsLanguage(code))
    {
        return false;
    }
    m_sDefLanguage = NormalizeLanguageCode(code);
    return true;
}

const std::wstring& CBaseAppConfig::GetLanguageFolder(const wchar_t* code)
{
    std::wstring found;
    m_sLanguageFolder = FindLanguageRecord(code, found) != nullptr ? JoinPath(m_sDefPath, found) : m_sDefPath;
    return m_sLanguageFolder;
}

uint32_t CBaseAppConfig::GetCountLanguages()
{
    return static_cast<uint32_t>(m_mapLanguages.size());
}

std::wstring CBaseAppConfig::GetLanguage(uint32_t index)
{
    if (index >= m_mapLanguages.size())
    {
        return std::wstring();
    }
    return std::next(m_mapLanguages.begin(), index)->first;
}

void CBaseAppConfig::ReconcileLanguages()
{
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    std::vector<std::wstring> names;
    if (void* list = resources->GetAllLanguageFolderListDirectory(true))
    {
        qor::CFileListObj<wchar_t> entry;
        while (resources->FileListNext(list, entry))
        {
            names.push_back(entry.m_name);
        }
        resources->FileListClose(list);
    }
    bool defaultPresent = false;
    std::set<std::wstring> folders;
    for (const std::wstring& name : names)
    {
        defaultPresent = defaultPresent || CompareNoCase(name, m_sDefLanguage) == 0;
        // "DefFont" holds the default fonts; it is no language.
        if (CompareNoCase(name, L"DefFont") != 0)
        {
            folders.insert(name);
        }
    }
    for (const auto& [written, code] : {std::pair<const wchar_t*, const wchar_t*>{L"zh-hant", L"zh-Hant"},
                                        std::pair<const wchar_t*, const wchar_t*>{L"zh-hans", L"zh-Hans"}})
    {
        if (folders.erase(written) != 0)
        {
            folders.insert(code);
        }
    }
    if (!defaultPresent)
    {
        QOR_LOG_INFO("", L"DefLanguage: not find directory def language %ls", m_sDefLanguage.c_str());
        if (!folders.empty())
        {
            m_sDefLanguage = *folders.begin();
            QOR_LOG_INFO("", L"DefLanguage: replace def languag by %ls", m_sDefLanguage.c_str());
        }
        else
        {
            QOR_LOG_WARNING("", L"CBaseAppConfig::InitResourcesManager: not find directories languages!!!");
        }
    }
    for (auto language = m_mapLanguages.begin(); language != m_mapLanguages.end();)
    {
        language = folders.count(language->first) != 0 ? std::next(language) : m_mapLanguages.erase(language);
    }
    for (const std::wstring& code : folders)
    {
        if (m_mapLanguages.count(code) == 0)
        {
            SLanguageConfig record;
            record.m_sPath = code;
            m_mapLanguages.emplace(code, std::move(record));
        }
    }
    for (const std::wstring& code : m_setEmbargoLanguages)
    {
        m_mapLanguages.erase(code);
    }
}

bool CBaseAppConfig::InitFileSystemForLanguage(const wchar_t* language)
{
    if (qorfile::IsGlobalResourcesManagerEmpty())
    {
        return false;
    }
    qorfile::CGlobalResourcesManagerGetInstance()->SetTempLanguage(language);
    return true;
}

bool CBaseAppConfig::InitRenderSystem(const wchar_t* language)
{
    qorcore::CBaseRenderSystem* renderSystem = qorcore::CGlobalRenderSystemGetInstance();
    for (const std::wstring& file : m_arRenderSettingsFiles)
    {
        if (!renderSystem->LoadRenderSettingsFromXml(file.c_str(), false))
        {
            QOR_LOG_ERROR("", L"Init render setings. File %ls", file.c_str());
            return false;
        }
    }
    if (language != nullptr && !InitRenderSystemForLanguage(language))
    {
        QOR_LOG_ERROR("", L"Init render system for language = %ls", language);
        return false;
    }
    return true;
}

bool CBaseAppConfig::InitRenderSystemForLanguage(const wchar_t* language)
{
    qorcore::CBaseRenderSystem* renderSystem = qorcore::CGlobalRenderSystemGetInstance();
    std::wstring code;
    const SLanguageConfig* record = FindLanguageRecord(language, code);
    renderSystem->SetTempLanguage(record != nullptr ? code.c_str() : m_sDefLanguage.c_str());
    for (const auto& [name, font] : m_mapDefFonts)
    {
        AddFont(font, L"def", 0);
    }
    if (record != nullptr)
    {
        for (const auto& [name, font] : record->m_mapFonts)
        {
            AddFont(font, code.c_str(), 0);
        }
    }
    return true;
}

bool CBaseAppConfig::AddFont(const SFontConfig& font, const wchar_t* language, uint32_t flags)
{
    qorcore::CBaseRenderSystem* renderSystem = qorcore::CGlobalRenderSystemGetInstance();
    if (!font.m_sFontName.empty())
    {
        for (const SSubFontConfig& sub : font.m_arSubFonts)
        {
            if (!sub.m_sFileEffect.empty())
            {
                if (!renderSystem->AddResourceFontEffect(font.m_sFontName.c_str(), sub.m_sFileFont.c_str(),
                                                         sub.m_sFileEffect.c_str(), sub.m_sFileMetrik.c_str(), language,
                                                         sub.m_fScale, flags))
                {
                    QOR_LOG_ERROR("", L"No add ResourceFontEffect %ls.", sub.m_sFileMetrik.c_str());
                    return false;
                }
            }
            else if (!renderSystem->AddResourceFont(font.m_sFontName.c_str(), sub.m_sFileFont.c_str(),
                                                    sub.m_sFileMetrik.c_str(), language, sub.m_fScale, flags))
            {
                QOR_LOG_ERROR("", L"No add ResourceFont %ls.", sub.m_sFileMetrik.c_str());
                return false;
            }
        }
        return true;
    }
    if (!font.m_sFileEffect.empty())
    {
        if (!renderSystem->AddResourceFontEffect(font.m_sFileFont.c_str(), font.m_sFileEffect.c_str(),
                                                 font.m_sFileMetrik.c_str(), language, font.m_fScale, flags))
        {
            QOR_LOG_ERROR("", L"No add ResourceFontEffect %ls.", font.m_sFileMetrik.c_str());
            return false;
        }
    }
    else if (!renderSystem->AddResourceFont(font.m_sFileFont.c_str(), font.m_sFileMetrik.c_str(), language,
                                            font.m_fScale, flags))
    {
        QOR_LOG_ERROR("", L"No add ResourceFont %ls.", font.m_sFileMetrik.c_str());
        return false;
    }
    return true;
}

bool CBaseAppConfig::InitTextManager(const wchar_t* language)
{
    qorgame::CTextManager* texts = qorgame::CGlobalTextManagerGetInstance();
    for (const std::wstring& root : m_arTextRoots)
    {
        if (!root.empty())
        {
            texts->AddGroupRoot(root.c_str());
        }
    }
    if (language != nullptr && !InitTextManagerForLanguage(language))
    {
        QOR_LOG_ERROR("", L"Init text manager for language = %ls", language);
        return false;
    }
    return true;
}

namespace
{
// Folder, sub-folder and file joined with single backslashes, empty parts skipped.
std::wstring TextFilePath(const std::wstring& folder, const std::wstring& subFolder, const std::wstring& name)
{
    return JoinPath3(folder, subFolder, name);
}

void LoadTextFile(qorgame::CTextManager* texts, const std::wstring& file, bool additional)
{
    if (additional)
    {
        QOR_LOG_INFO("", L"InitTextManagerForLanguage. Add file = %ls", file.c_str());
    }
    else
    {
        QOR_LOG_INFO("", L"InitTextManagerForLanguage. File = %ls", file.c_str());
    }
    if (!texts->Load(file.c_str()))
    {
        if (additional)
        {
            QOR_LOG_ERROR("", L"Add text from file %ls", file.c_str());
        }
        else
        {
            QOR_LOG_ERROR("", L"Load text from file %ls", file.c_str());
        }
    }
}
} // namespace

bool CBaseAppConfig::InitTextManagerForLanguage(const wchar_t* language)
{
    qorgame::CTextManager* texts = qorgame::CGlobalTextManagerGetInstance();
    std::wstring code;
    const SLanguageConfig* record = FindLanguageRecord(language, code);
    if (record != nullptr && !record->m_arTextFiles.empty())
    {
        for (const std::wstring& file : record->m_arTextFiles)
        {
            LoadTextFile(texts, file, false);
        }
    }
    else if (!m_sTextFile.empty())
    {
        const std::wstring folder = GetLanguageFolder(language);
        LoadTextFile(texts, TextFilePath(folder, m_sTextPath, m_sTextFile), false);
        for (const std::wstring& name : m_setAddTextFiles)
        {
            LoadTextFile(texts, TextFilePath(folder, m_sTextPath, name), true);
        }
    }
    else
    {
        for (const std::wstring& file : m_arTextFiles)
        {
            LoadTextFile(texts, file, false);
        }
    }
    return true;
}
