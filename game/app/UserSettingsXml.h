#pragma once
// The per-user settings file ("gameini.xml"): sections of keys under a `Config` root, each key's value in its
// `Value` attribute. An object is made for one task and let go at its end: it loads the file on first use, reads
// and writes values by section and key (names found without regard to case, created at the end of their parent
// when written), and saves when asked at once or, after unsaved changes, when it goes. A missing file gives a
// fresh empty `Config` document. A damaged file (cut, not XML, empty, nested deeper than the XML layer parses, or
// far larger than any the game writes) gives the same with one warning naming it, and the fresh document counts as
// a change, so the object writes it in the damaged one's place when it goes and the next object reads the defaults
// without a word. A file that is there but cannot be read (no rights, no file handle left, a read error), or one
// with another root, is not used: reads give their defaults and writes are dropped, so it is never overwritten (a
// warning with the system's reason, or the root's, says so once per object). Saves go through the engine's files to a
// temporary file renamed over the old one; a failed save is logged and leaves the old file whole. Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "xml/TiXmlDocumentW.h"

class CUserSettingsXml
{
public:
    // The path comes from g_sUserSettingsPath.
    CUserSettingsXml();
    CUserSettingsXml(const CUserSettingsXml&) = delete;
    CUserSettingsXml& operator=(const CUserSettingsXml&) = delete;
    // Saves unsaved changes.
    ~CUserSettingsXml();

    // Loads the file once; true when a `Config` root is there to use.
    bool Load();
    void SetInt(const wchar_t* section, const wchar_t* key, int32_t value, bool saveNow);
    void SetString(const wchar_t* section, const wchar_t* key, const std::wstring& value, bool saveNow);
    // Section `Game`, saved at once.
    void SetGameFloat(const wchar_t* key, float value);
    // The default when the section, the key or its value is missing or the value is empty.
    int32_t GetInt(const wchar_t* section, const wchar_t* key, int32_t defaultValue);
    float GetGameFloat(const wchar_t* key, float defaultValue);
    // A volume of section `Game` as the game uses it: UsedVolume of the value (the default when it is missing or
    // empty). A value the file holds otherwise is replaced by the used one, with a warning naming the file and the
    // key, so that the file holds what is used once the object goes.
    float GetGameVolume(const wchar_t* key, float defaultValue);
    // `Game`/`PlayerName`, at most 199 characters and a terminator; empty when missing.
    void GetPlayerName(wchar_t (&buffer)[200]);
    // The key's value as written; nothing when the section, the key or the value is missing.
    std::optional<std::wstring> GetValue(const wchar_t* section, const wchar_t* key);

private:
    TiXmlElement* FindValueElement(const wchar_t* section, const wchar_t* key);
    // The key element, made (with its section) when missing; null when the file is not used.
    TiXmlElement* KeyForWriting(const wchar_t* section, const wchar_t* key);
    void Changed(bool saveNow);
    void Save();

    std::wstring m_sPath;
    bool m_bLoaded = false;
    bool m_bChanged = false;
    TiXmlDocumentW m_doc;
    TiXmlElement* m_pRoot = nullptr;
    bool m_bForeignRootReported = false;
    bool m_bUnreadableReported = false;
};

// A volume as the game uses it: within 0..1 (a number outside is clamped, infinities too); the default for a value
// that is not a number.
float UsedVolume(float volume, float defaultValue);

// g_DisplayParams from the `Video` section: full screen (true when missing or empty), width and height (the
// desktop size, turned for a portrait screen, when missing), format 1095 and the orientation.
void LoadVideoSettings();
// g_DisplayParams into the `Video` section, saved once.
void SaveVideoSettings();
