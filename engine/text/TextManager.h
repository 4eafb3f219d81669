#pragma once
// The store of localised texts: phrases read from text files (XML, root "texts") into named groups, looked up by
// group (ignoring case) and key (exactly). A phrase may stand for another one through a link, followed at most ten
// hops within a group or five through named groups. Lookups never return null: an unknown group or key gives the
// empty text. One instance per process (CGlobalTextManagerGetInstance); main thread only, no lock, and two lookups
// must not run at once since link resolution keeps its depth in the manager.

#include <tinyxml.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace qorgame
{

// The text reference that widgets and game records carry: group, then key.
struct SInitInfoKeyText
{
    wchar_t m_KeyText[100] = {};
    wchar_t m_NameText[100] = {};
};

class CTextManager
{
public:
    // One phrase.
    struct STMTextInfo
    {
        std::wstring m_Text;
        // Kept for the phrase whose key ends in "+tap"; no lookup returns it.
        std::wstring m_TextTap;
        std::wstring m_LinkGroup;
        std::wstring m_LinkName;
        std::wstring m_Character;
    };
    // One group: phrases by exact key.
    struct SKeyText
    {
        std::wstring m_Name;
        std::map<std::wstring, STMTextInfo> m_Phrases;
    };
    // A phrase read from a group element, before it is merged.
    struct SLoadKey
    {
        std::wstring m_Name;
        std::wstring m_Text;
        std::wstring m_LinkGroup;
        std::wstring m_LinkName;
        std::wstring m_Character;
        bool m_IsTap = false;
    };

    // One empty group "default" and no group roots.
    CTextManager();
    CTextManager(const CTextManager& other) = default;
    CTextManager& operator=(const CTextManager& other) = default;
    ~CTextManager();

    // Loads a text file through the engine's files and merges it. False, logged, when the file does not load;
    // false, not logged, when it has no "texts" root; the stored texts are then unchanged.
    bool Load(const wchar_t* fileName);
    // Merges one container element; false for null.
    bool Load(TiXmlElement* container);
    // Group roots are loaded after the direct phrases of a file, so their phrases win. Names ignore case.
    void AddGroupRoot(const wchar_t* name);
    void DelGroupRoot(const wchar_t* name);

    // The text of a key, following its link; the group "default" for a null or empty group.
    const wchar_t* GetText(const wchar_t* key);
    const wchar_t* GetText(const wchar_t* group, const wchar_t* key);
    const wchar_t* GetText(const std::wstring& key);
    const wchar_t* GetText(const std::wstring& group, const std::wstring& key);
    const wchar_t* GetText(const SInitInfoKeyText& keyText);
    // The speaker of a phrase (links are not followed).
    const wchar_t* GetCharacter(const wchar_t* group, const wchar_t* key);
    // The group holds the key; false for a null or empty group.
    bool IsHaveText(const wchar_t* group, const wchar_t* key) const;
    // Drops every group and group root, leaving an empty "default".
    void Release();

    const std::list<SKeyText>& GetGroups() const { return m_Groups; }
    const std::list<std::wstring>& GetGroupRoots() const { return m_GroupRoots; }

protected:
    bool FindGroupRoot(const wchar_t* name) const;
    // A container whose "group" children are named groups and whose "phrase" children go to "default".
    bool LoadExclusiveGroup(TiXmlElement* element);
    // The phrases of a group element and of the groups nested in it, nested ones first.
    void LoadTextGroup(TiXmlElement* element, std::vector<SLoadKey>& keys);
    const wchar_t* GetLinkText(SKeyText& group, std::map<std::wstring, STMTextInfo>::iterator phrase);

private:
    SKeyText* FindGroup(const std::wstring& name);
    const SKeyText* FindGroup(const std::wstring& name) const;
    SKeyText& FindOrAddGroup(const std::wstring& name);
    // The named groups of a container; with `rootRules` the "PC" and group-root rules apply.
    void LoadNamedGroups(TiXmlElement* container, bool rootRules);
    void LoadDirectPhrases(TiXmlElement* container);
    const wchar_t* TextOf(SKeyText& group, const wchar_t* key);

    int32_t m_LinkDepth = 0;
    std::list<SKeyText> m_Groups;
    std::list<std::wstring> m_GroupRoots;
};

// The instance, made by the first call.
CTextManager* CGlobalTextManagerGetInstance();
// Releases and deletes the instance; the next call of CGlobalTextManagerGetInstance makes a new one.
void GlobalTextManagerDestroy();

} // namespace qorgame
