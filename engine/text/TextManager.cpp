#include "text/TextManager.h"

#include <cwchar>
#include <iterator>

#include "core/DebugLog.h"
#include "core/TextCase.h"
#include "xml/XmlAccess.h"

namespace qorgame
{

namespace
{

constexpr wchar_t kDefaultGroup[] = L"default";
constexpr wchar_t kTapSuffix[] = L"+tap";
constexpr size_t kTapSuffixLength = 4;

CTextManager* g_pTextManager = nullptr;

const wchar_t* Empty()
{
    static const wchar_t empty[1] = {0};
    return empty;
}

bool SameNoCase(const std::wstring& a, const std::wstring& b)
{
    return a.size() == b.size() && qorcore::FoldCase(a) == qorcore::FoldCase(b);
}

bool IsElement(const TiXmlElement* e, const char* name)
{
    return qorfile::CXmlName(name).EqualsNoCase(e->ValueStr());
}

std::wstring Value(const TiXmlElement* e, const wchar_t* name)
{
    const std::optional<std::wstring> value = AttributeUpper(e, name);
    return value ? *value : std::wstring();
}

bool IsTapName(const std::wstring& name)
{
    return name.size() > kTapSuffixLength &&
           name.compare(name.size() - kTapSuffixLength, kTapSuffixLength, kTapSuffix) == 0;
}

// A phrase element's values; false when it has no Name, or an empty one when `needName` is set, or neither a text
// nor a link.
bool ReadPhrase(const TiXmlElement* e, bool needName, CTextManager::SLoadKey& key)
{
    const std::optional<std::wstring> name = AttributeUpper(e, L"Name");
    if (!name || (needName && name->empty()))
    {
        return false;
    }
    key.m_Name = *name;
    key.m_IsTap = IsTapName(key.m_Name);
    key.m_Text = Value(e, L"text");
    key.m_LinkGroup = Value(e, L"LinkGroup");
    key.m_LinkName = Value(e, L"LinkName");
    key.m_Character = Value(e, L"Character");
    return !key.m_Text.empty() || !key.m_LinkName.empty();
}

// A later definition replaces the text (or the tap text) and the link of a key; the speaker is replaced too, unless
// `keepCharacter` is set and the new one is empty.
void Merge(CTextManager::SKeyText& group, const CTextManager::SLoadKey& key, bool keepCharacter)
{
    CTextManager::STMTextInfo& phrase = group.m_Phrases[key.m_Name];
    (key.m_IsTap ? phrase.m_TextTap : phrase.m_Text) = key.m_Text;
    phrase.m_LinkGroup = key.m_LinkGroup;
    phrase.m_LinkName = key.m_LinkName;
    if (!keepCharacter || !key.m_Character.empty())
    {
        phrase.m_Character = key.m_Character;
    }
}

} // namespace

CTextManager::CTextManager()
{
    m_Groups.push_back(SKeyText{kDefaultGroup, {}});
}

CTextManager::~CTextManager()
{
    Release();
}

void CTextManager::Release()
{
    m_Groups.clear();
    m_Groups.push_back(SKeyText{kDefaultGroup, {}});
    m_GroupRoots.clear();
}

// ---------------------------------------------------------------------------------------------------------------
// Groups and group roots

CTextManager::SKeyText* CTextManager::FindGroup(const std::wstring& name)
{
    for (SKeyText& group : m_Groups)
    {
        if (SameNoCase(group.m_Name, name))
        {
            return &group;
        }
    }
    return nullptr;
}

const CTextManager::SKeyText* CTextManager::FindGroup(const std::wstring& name) const
{
    return const_cast<CTextManager*>(this)->FindGroup(name);
}

CTextManager::SKeyText& CTextManager::FindOrAddGroup(const std::wstring& name)
{
    if (SKeyText* group = FindGroup(name))
    {
        return *group;
    }
    m_Groups.push_back(SKeyText{name, {}});
    return m_Groups.back();
}

void CTextManager::AddGroupRoot(const wchar_t* name)
{
    if (name && !FindGroupRoot(name))
    {
        m_GroupRoots.push_back(name);
    }
}

void CTextManager::DelGroupRoot(const wchar_t* name)
{
    if (!name)
    {
        return;
    }
    for (auto it = m_GroupRoots.begin(); it != m_GroupRoots.end(); ++it)
    {
        if (SameNoCase(*it, name))
        {
            m_GroupRoots.erase(it);
            return;
        }
    }
}

bool CTextManager::FindGroupRoot(const wchar_t* name) const
{
    if (!name)
    {
        return false;
    }
    for (const std::wstring& root : m_GroupRoots)
    {
        if (SameNoCase(root, name))
        {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------------------
// Loading

bool CTextManager::Load(const wchar_t* fileName)
{
    TiXmlDocumentW document;
    if (!fileName || !document.LoadFile(fileName))
    {
        QOR_LOG_ERROR("", L"TextManager Load. No open file %ls", fileName ? fileName : L"");
        return false;
    }
    TiXmlElement* root = nullptr;
    for (TiXmlElement* e = document.FirstChildElement(); e; e = e->NextSiblingElement())
    {
        if (IsElement(e, "texts"))
        {
            root = e;
            break;
        }
    }
    if (!root)
    {
        return false;
    }
    TiXmlElement* container = FirstChildElementUpper(root, "group");
    return Load(container ? container : root);
}

bool CTextManager::Load(TiXmlElement* container)
{
    if (!container)
    {
        return false;
    }
    LoadNamedGroups(container, true);
    LoadDirectPhrases(container);
    for (TiXmlElement* e = nullptr; (e = IterateChildrenElementUpper(container, "group", e));)
    {
        const std::wstring name = Value(e, L"Name");
        if (!name.empty() && FindGroupRoot(name.c_str()))
        {
            LoadExclusiveGroup(e);
        }
    }
    return true;
}

bool CTextManager::LoadExclusiveGroup(TiXmlElement* element)
{
    if (!element)
    {
        return false;
    }
    LoadNamedGroups(element, false);
    LoadDirectPhrases(element);
    return true;
}

void CTextManager::LoadNamedGroups(TiXmlElement* container, bool rootRules)
{
    for (TiXmlElement* e = nullptr; (e = IterateChildrenElementUpper(container, "group", e));)
    {
        const std::wstring name = Value(e, L"Name");
        if (name.empty())
        {
            continue;
        }
        if (rootRules && SameNoCase(name, L"PC"))
        {
            LoadExclusiveGroup(e);
            continue;
        }
        if (rootRules && FindGroupRoot(name.c_str()))
        {
            continue;
        }
        std::vector<SLoadKey> keys;
        LoadTextGroup(e, keys);
        if (keys.empty())
        {
            continue;
        }
        SKeyText& group = FindOrAddGroup(name);
        for (const SLoadKey& key : keys)
        {
            Merge(group, key, false);
        }
    }
}

void CTextManager::LoadDirectPhrases(TiXmlElement* container)
{
    SKeyText& group = FindOrAddGroup(kDefaultGroup);
    for (TiXmlElement* e = nullptr; (e = IterateChildrenElementUpper(container, "phrase", e));)
    {
        SLoadKey key;
        if (ReadPhrase(e, false, key))
        {
            Merge(group, key, true);
        }
    }
}

void CTextManager::LoadTextGroup(TiXmlElement* element, std::vector<SLoadKey>& keys)
{
    for (TiXmlElement* e = nullptr; (e = IterateChildrenElementUpper(element, "group", e));)
    {
        LoadTextGroup(e, keys);
    }
    for (TiXmlElement* e = nullptr; (e = IterateChildrenElementUpper(element, "phrase", e));)
    {
        SLoadKey key;
        if (ReadPhrase(e, true, key))
        {
            keys.push_back(std::move(key));
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Lookups

const wchar_t* CTextManager::TextOf(SKeyText& group, const wchar_t* key)
{
    const auto phrase = group.m_Phrases.find(key);
    if (phrase == group.m_Phrases.end())
    {
        return Empty();
    }
    if (phrase->second.m_LinkName.empty())
    {
        return phrase->second.m_Text.c_str();
    }
    m_LinkDepth = 0;
    return GetLinkText(group, phrase);
}

const wchar_t* CTextManager::GetText(const wchar_t* key)
{
    if (!key || m_Groups.empty())
    {
        return Empty();
    }
    return TextOf(m_Groups.front(), key);
}

const wchar_t* CTextManager::GetText(const wchar_t* group, const wchar_t* key)
{
    if (!group || group[0] == 0)
    {
        return GetText(key);
    }
    SKeyText* found = FindGroup(group);
    if (!found || !key)
    {
        return Empty();
    }
    return TextOf(*found, key);
}

const wchar_t* CTextManager::GetText(const std::wstring& key)
{
    return GetText(key.c_str());
}

const wchar_t* CTextManager::GetText(const std::wstring& group, const std::wstring& key)
{
    return GetText(group.c_str(), key.c_str());
}

const wchar_t* CTextManager::GetText(const SInitInfoKeyText& keyText)
{
    // The arrays are read up to their last element even when a writer left them unterminated.
    const std::wstring group(keyText.m_KeyText, wcsnlen(keyText.m_KeyText, std::size(keyText.m_KeyText)));
    const std::wstring key(keyText.m_NameText, wcsnlen(keyText.m_NameText, std::size(keyText.m_NameText)));
    return GetText(group, key);
}

const wchar_t* CTextManager::GetLinkText(SKeyText& group, std::map<std::wstring, STMTextInfo>::iterator phrase)
{
    const STMTextInfo& info = phrase->second;
    if (m_LinkDepth > 10)
    {
        QOR_LOG_INFO("", L"TextManager. GetLinkText recursive link. Last LinkGroup = %ls LinkName = %ls",
                     info.m_LinkGroup.c_str(), info.m_LinkName.c_str());
        return Empty();
    }
    if (info.m_LinkName.empty())
    {
        return info.m_Text.c_str();
    }
    if (info.m_LinkGroup.empty())
    {
        ++m_LinkDepth;
        const auto target = group.m_Phrases.find(info.m_LinkName);
        return target != group.m_Phrases.end() ? GetLinkText(group, target) : info.m_Text.c_str();
    }
    ++m_LinkDepth;
    SKeyText* linked = FindGroup(info.m_LinkGroup);
    if (!linked)
    {
        return info.m_Text.c_str();
    }
    ++m_LinkDepth;
    const auto target = linked->m_Phrases.find(info.m_LinkName);
    return target != linked->m_Phrases.end() ? GetLinkText(*linked, target) : info.m_Text.c_str();
}

const wchar_t* CTextManager::GetCharacter(const wchar_t* group, const wchar_t* key)
{
    SKeyText* found = (!group || group[0] == 0) ? FindGroup(kDefaultGroup) : FindGroup(group);
    if (!found || !key)
    {
        return Empty();
    }
    const auto phrase = found->m_Phrases.find(key);
    return phrase != found->m_Phrases.end() ? phrase->second.m_Character.c_str() : Empty();
}

bool CTextManager::IsHaveText(const wchar_t* group, const wchar_t* key) const
{
    if (!group || group[0] == 0 || !key)
    {
        return false;
    }
    const SKeyText* found = FindGroup(group);
    return found && found->m_Phrases.count(key) != 0;
}

// ---------------------------------------------------------------------------------------------------------------
// The instance

CTextManager* CGlobalTextManagerGetInstance()
{
    if (!g_pTextManager)
    {
        g_pTextManager = new CTextManager();
    }
    return g_pTextManager;
}

void GlobalTextManagerDestroy()
{
    if (g_pTextManager)
    {
        g_pTextManager->Release();
        delete g_pTextManager;
        g_pTextManager = nullptr;
    }
}

} // namespace qorgame
