#pragma once
// The application configuration: what the installation ships, not what a user chose. It is read at start-up from
// "dataunpack\config.xml" (with clearing) and then "dataunpack\config_pc.xml" (adding to the first), and drives
// the resources manager (folders, packs, localised textures, the language folders), the render system's fonts and
// the text manager's files. Element and attribute names are matched without regard to ASCII letter case; every
// element and attribute is optional, a missing one keeps what was there. Main thread only, no lock.
//
// The language operations (reading a language element, the accessors, reconciling the table with the language
// folders, registering fonts and loading texts) are in BaseAppConfigLanguages.cpp.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class TiXmlElement;

// One part of a composite font; file names are joined to the font folder.
struct SSubFontConfig
{
    std::wstring m_sFileFont;
    std::wstring m_sFileEffect;
    std::wstring m_sFileMetrik;
    float m_fScale = 1.0f;
};

// One configured font: a composite font (a name and its sub-fonts) or a single-file font (no name).
struct SFontConfig
{
    std::wstring m_sFileFont;
    std::wstring m_sFileEffect;
    std::wstring m_sFileMetrik;
    std::wstring m_sFontName;
    float m_fScale = 1.0f;
    std::vector<SSubFontConfig> m_arSubFonts;
};

// One language: its folder below the localisation root, its own text files and its fonts by name.
struct SLanguageConfig
{
    std::wstring m_sPath;
    std::vector<std::wstring> m_arTextFiles;
    std::map<std::wstring, SFontConfig> m_mapFonts;
};

// "zh-hans" and "zh-hant" in any letter case become "zh-Hans" and "zh-Hant"; every other code stays as written.
std::wstring NormalizeLanguageCode(const std::wstring& code);

class CBaseAppConfig
{
public:
    CBaseAppConfig() = default;
    CBaseAppConfig(const CBaseAppConfig&) = delete;
    CBaseAppConfig& operator=(const CBaseAppConfig&) = delete;

    // Reads the children of a `Config` element in a fixed order, whatever their order in the file; false only for
    // a null root.
    virtual bool LoadConfig(const TiXmlElement* root);
    // Reads a language element into the record (emptied first with `clear`); false, reading nothing more, when the
    // record ends up without a path.
    virtual bool LoadLanguage(const TiXmlElement* element, SLanguageConfig& record, bool clear);
    // Reads a font element into the record (emptied first) with its files joined to the folder; false when the
    // font is rejected: a required file missing, or a composite font without a name or without sub-fonts.
    virtual bool LoadFont(const TiXmlElement* element, SFontConfig& font, const std::wstring& folder);
    // Registers the font with the render system for the language; false (logged) at the first part that fails,
    // leaving the later parts unregistered.
    virtual bool AddFont(const SFontConfig& font, const wchar_t* language, uint32_t flags);
    // Loads the file (plain or packed) and reads its `Config` root; false when the file does not load or has no
    // such root. `clear` empties the configuration first.
    virtual bool Load(const wchar_t* path, bool clear);

    virtual bool IsCheatOn();
    // Switches cheat mode when the customer settings allow cheating, or when forced; logs the change or the
    // refusal. Answers whether cheat mode is on afterwards.
    virtual bool SetCheatOn(bool on, bool force);
    virtual bool SetCheatOn(bool on);

    virtual float GetLogoTimePlus();
    virtual float GetLogoTimeMinus();
    virtual float GetLogoTimeVisible();
    virtual bool IsLogoSkip();
    // The stored value, or the empty text for an unknown name.
    virtual std::string GetAnalyticsKey(const std::string& name);
    // Replace the caller's list with a copy of the configured folders of the kind.
    virtual void GetTexturesPaths(std::vector<std::wstring>& paths);
    virtual void GetAnimationsPaths(std::vector<std::wstring>& paths);
    virtual void GetModelsPaths(std::vector<std::wstring>& paths);
    virtual void GetVideosPaths(std::vector<std::wstring>& paths);
    virtual void GetSoundsPaths(std::vector<std::wstring>& paths);

    // The language table, in code order. Next and previous wrap around; an unknown code gives the first code and
    // an empty table the empty text.
    virtual bool IsLanguage(const std::wstring& code);
    virtual std::wstring GetPrevLanguage(const std::wstring& code);
    virtual std::wstring GetNextLanguage(const std::wstring& code);
    // The path of the code's record; for null or an unknown code the default language's; else empty.
    virtual std::wstring GetLanguagePath(const wchar_t* code);
    virtual std::wstring GetDefLanguage();
    // False for a code the table does not hold; otherwise stores it (normalised) as the default.
    virtual bool SetDefLanguage(const std::wstring& code);
    // The localisation root joined with the code of the record found as for GetLanguagePath, or the root alone;
    // valid until the next call.
    virtual const std::wstring& GetLanguageFolder(const wchar_t* code);
    virtual uint32_t GetCountLanguages();
    // The code at the index in code order; empty at or beyond the count.
    virtual std::wstring GetLanguage(uint32_t index);

    // Pushes packs, folders and localised textures into the resources manager and reconciles the language table
    // with the language folders; then prepares the file system for the language when one is given.
    virtual bool InitResourcesManager(const wchar_t* language);
    virtual bool InitRenderSystem(const wchar_t* language);
    virtual bool InitTextManager(const wchar_t* language);
    virtual bool InitTextManagerForLanguage(const wchar_t* language);
    virtual bool InitFileSystemForLanguage(const wchar_t* language);
    virtual bool InitRenderSystemForLanguage(const wchar_t* language);

    // The cleared state: everything empty, cheat mode off, logo 0.5 / 2.0 / 0.5 s without skipping.
    virtual void Clear();
    virtual ~CBaseAppConfig() = default;

    // What the configuration holds (read by tests and the developer overlay; written only by the reader).
    std::vector<std::wstring> m_arTexturesPaths;
    std::vector<std::wstring> m_arModelsPaths;
    std::vector<std::wstring> m_arSoundsPaths;
    std::vector<std::wstring> m_arVideosPaths;
    std::vector<std::wstring> m_arAnimationsPaths;
    std::vector<std::wstring> m_arDataFiles;
    std::vector<std::wstring> m_arTextFiles;
    std::vector<std::wstring> m_arTextRoots;
    std::vector<std::wstring> m_arRenderSettingsFiles;
    std::wstring m_sDefFontsPath;
    std::map<std::wstring, SFontConfig> m_mapDefFonts;
    std::map<std::wstring, SLanguageConfig> m_mapLanguages;
    std::map<std::string, std::string> m_mapAnalyticsKeys;
    std::wstring m_sDefPath;
    std::wstring m_sLanguageFolder;
    // Texture name -> (localisation folder, textures folder).
    std::map<std::wstring, std::pair<std::wstring, std::wstring>> m_mapLocalizedTextures;
    std::wstring m_sFontPath;
    std::wstring m_sTextPath;
    std::wstring m_sTextFile;
    std::set<std::wstring> m_setAddTextFiles;
    bool m_bCheatOn = false;
    float m_fLogoTimePlus = 0.5f;
    float m_fLogoTimeMinus = 0.5f;
    float m_fLogoTimeVisible = 1.0f;
    bool m_bLogoSkip = true;
    std::wstring m_sDefLanguage;
    std::set<std::wstring> m_setEmbargoLanguages;

protected:
    // The record of the code, or for null or an unknown code the default language's; null when neither exists.
    // `found` receives the code of the record.
    SLanguageConfig* FindLanguageRecord(const wchar_t* code, std::wstring& found);
    // Step of InitResourcesManager: the table after the language folders that the resources manager knows.
    void ReconcileLanguages();

private:
    void ReadPaths(const TiXmlElement* root);
    void ReadDefFonts(const TiXmlElement* root);
    void ReadLocalisation(const TiXmlElement* root);
    void ReadLanguages(const TiXmlElement* root);
};
