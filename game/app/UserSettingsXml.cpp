#include "app/UserSettingsXml.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cwchar>

#include "app/AppGlobals.h"
#include "app/StringPathHelpers.h"
#include "core/DebugLog.h"
#include "core/SystemError.h"
#include "core/TextConvert.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/CacheFilesOpenWriteToBuffer.h"
#include "files/OsPath.h"
#include "render/RenderSystemWinClassic.h"
#include "xml/XmlAccess.h"

namespace
{
const char kNewDocument[] = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Config />\n";
// The game writes a few kilobytes of settings (a few dozen keys); a file a thousand times that size was not written by
// it, and reading it is a damaged file's case rather than the tens of seconds and hundreds of megabytes its parse
// would take at every start (the settings are read several times at each start).
constexpr off_t kMaxSettingsBytes = off_t(1) << 20;

// What the disk says of the name: true with the file's size when something is there (`error` EISDIR for a folder,
// which no read can take); false with the error when nothing is, or the disk cannot be asked.
bool SettingsFileSize(const std::wstring& path, off_t& size, int& error)
{
    struct stat info;
    if (stat(qorfile::ToOsPath(path).c_str(), &info) != 0)
    {
        error = errno;
        return false;
    }
    size = S_ISREG(info.st_mode) ? info.st_size : 0;
    error = S_ISDIR(info.st_mode) ? EISDIR : 0;
    return true;
}

// The child element of the name (any case), appended when missing.
TiXmlElement* FindOrAdd(TiXmlElement* parent, const wchar_t* name)
{
    if (TiXmlElement* child = FirstChildElementUpper(parent, name))
    {
        return child;
    }
    return parent->InsertEndChild(TiXmlElementW(name))->ToElement();
}

// The name of the element's value attribute as the readers find it, in any case ("value", "VALUE"), so that a write
// replaces what the next read answers; "Value" when the element has none.
std::string UserSettingsValueName(const TiXmlElement* element)
{
    const TiXmlAttribute* found = FindAttributeUpper(element, "Value");
    return found != nullptr ? std::string(found->Name()) : std::string("Value");
}
} // namespace

CUserSettingsXml::CUserSettingsXml() : m_sPath(g_sUserSettingsPath) {}

CUserSettingsXml::~CUserSettingsXml()
{
    if (m_bLoaded && m_bChanged)
    {
        Save();
    }
    m_doc.Clear();
}

bool CUserSettingsXml::Load()
{
    if (m_bLoaded)
    {
        return true;
    }
    if (m_bUnreadableReported)
    {
        // Not read again by this object: the next one tries.
        return false;
    }
    // A copy still waiting in the write cache would otherwise be read stale and written back over this save.
    qorfile::CGlobalCacheFilesOpenWriteToBufferGetInstance()->EraseFileFromCache(m_sPath.c_str());
    // Why the file is not used, when it is not.
    std::wstring damage;
    int unreadable = 0;
    off_t size = 0;
    int error = 0;
    const bool there = SettingsFileSize(m_sPath, size, error);
    if (there && error != 0)
    {
        unreadable = error;
    }
    else if (there && size > kMaxSettingsBytes)
    {
        damage = std::to_wstring(static_cast<long long>(size)) + L" bytes, more than the game ever writes";
    }
    else if (errno = 0; !m_doc.LoadFile(m_sPath))
    {
        const int readError = errno;
        // No file at all is a first start. A file that is there but cannot be read (no rights, too many open files,
        // a read error) is left as it is: its settings are not used this time, and it is not written over. Anything
        // else that fails to load would fail at every start after this one: it is replaced by the defaults when
        // this object goes.
        if (qorfile::XmlErrorId(&m_doc) != qorfile::XML_ERROR_OPENING_FILE)
        {
            damage = m_doc.Error() ? qorcore::Utf8ToWideString(m_doc.ErrorDesc()) : std::wstring(L"the file is empty");
        }
        else if (there || (error != ENOENT && error != ENOTDIR))
        {
            unreadable = readError != 0 ? readError : (error != 0 ? error : EIO);
        }
        m_doc.Clear();
        if (unreadable == 0 && damage.empty())
        {
            m_doc.Parse(kNewDocument);
        }
    }
    if (unreadable != 0)
    {
        m_bUnreadableReported = true;
        QOR_LOG_WARNING("",
                        L"CUserSettingsXml::Load. The settings file %ls cannot be read (%ls); the defaults are used "
                        L"and it is not written.",
                        m_sPath.c_str(), qorcore::SystemErrorTextW(unreadable).c_str());
        // Reads give their defaults and writes are dropped; the next object tries the file again.
        m_doc.Clear();
        m_pRoot = nullptr;
        return false;
    }
    if (!damage.empty())
    {
        QOR_LOG_WARNING("",
                        L"CUserSettingsXml::Load. The settings file %ls is damaged (%ls); the defaults are used and "
                        L"written in its place.",
                        m_sPath.c_str(), damage.c_str());
        m_doc.Clear();
        m_doc.Parse(kNewDocument);
    }
    const bool damaged = !damage.empty();
    m_pRoot = m_doc.FirstChildElement("Config");
    if (m_pRoot != nullptr)
    {
        m_bLoaded = true;
    }
    else if (!m_bForeignRootReported)
    {
        m_bForeignRootReported = true;
        QOR_LOG_WARNING("",
                        L"CUserSettingsXml::Load. The file %ls has no Config root; its settings are not used "
                        L"and it is not written.",
                        m_sPath.c_str());
    }
    m_bChanged = damaged && m_bLoaded;
    return m_bLoaded;
}

void CUserSettingsXml::Save()
{
    if (!m_doc.SaveFile(m_sPath, false, false, true))
    {
        QOR_LOG_ERROR("", L"CUserSettingsXml. Settings not saved to the file %ls", m_sPath.c_str());
    }
}

TiXmlElement* CUserSettingsXml::KeyForWriting(const wchar_t* section, const wchar_t* key)
{
    if (!Load() || m_pRoot == nullptr)
    {
        return nullptr;
    }
    return FindOrAdd(FindOrAdd(m_pRoot, section), key);
}

void CUserSettingsXml::Changed(bool saveNow)
{
    m_bChanged = true;
    if (saveNow)
    {
        m_bChanged = false;
        Save();
    }
}

void CUserSettingsXml::SetInt(const wchar_t* section, const wchar_t* key, int32_t value, bool saveNow)
{
    if (TiXmlElement* element = KeyForWriting(section, key))
    {
        SetAttribute(element, UserSettingsValueName(element), static_cast<int>(value));
        Changed(saveNow);
    }
}

void CUserSettingsXml::SetString(const wchar_t* section, const wchar_t* key, const std::wstring& value, bool saveNow)
{
    if (TiXmlElement* element = KeyForWriting(section, key))
    {
        SetAttribute(element, UserSettingsValueName(element), value);
        Changed(saveNow);
    }
}

void CUserSettingsXml::SetGameFloat(const wchar_t* key, float value)
{
    if (TiXmlElement* element = KeyForWriting(L"Game", key))
    {
        SetAttribute(element, UserSettingsValueName(element), value);
        Changed(true);
    }
}

TiXmlElement* CUserSettingsXml::FindValueElement(const wchar_t* section, const wchar_t* key)
{
    if (!Load() || m_pRoot == nullptr)
    {
        return nullptr;
    }
    return FirstChildElementUpper(FirstChildElementUpper(m_pRoot, section), key);
}

std::optional<std::wstring> CUserSettingsXml::GetValue(const wchar_t* section, const wchar_t* key)
{
    TiXmlElement* element = FindValueElement(section, key);
    if (element == nullptr)
    {
        return std::nullopt;
    }
    return AttributeUpper(element, L"Value");
}

int32_t CUserSettingsXml::GetInt(const wchar_t* section, const wchar_t* key, int32_t defaultValue)
{
    const TiXmlAttribute* value = FindAttributeUpper(FindValueElement(section, key), L"Value");
    if (value == nullptr || value->ValueStr().empty())
    {
        return defaultValue;
    }
    return IntValue(value);
}

float CUserSettingsXml::GetGameFloat(const wchar_t* key, float defaultValue)
{
    const TiXmlAttribute* value = FindAttributeUpper(FindValueElement(L"Game", key), L"Value");
    if (value == nullptr || value->ValueStr().empty())
    {
        return defaultValue;
    }
    return FloatValue(value);
}

float CUserSettingsXml::GetGameVolume(const wchar_t* key, float defaultValue)
{
    TiXmlElement* element = FindValueElement(L"Game", key);
    TiXmlAttribute* value = FindAttributeUpper(element, L"Value");
    if (value == nullptr || value->ValueStr().empty())
    {
        return defaultValue;
    }
    const float read = FloatValue(value);
    const float used = UsedVolume(read, defaultValue);
    if (!(used == read))
    {
        QOR_LOG_WARNING("",
                        L"CUserSettingsXml. The volume %ls in the settings file %ls is not within 0..1 (%ls); %f is "
                        L"used and written.",
                        key, m_sPath.c_str(), qorcore::Utf8ToWideString(value->ValueStr()).c_str(),
                        static_cast<double>(used));
        SetAttribute(element, UserSettingsValueName(element), used);
        Changed(false);
    }
    return used;
}

float UsedVolume(float volume, float defaultValue)
{
    return std::isnan(volume) ? defaultValue : std::clamp(volume, 0.0f, 1.0f);
}

void CUserSettingsXml::GetPlayerName(wchar_t (&buffer)[200])
{
    buffer[0] = L'\0';
    std::optional<std::wstring> name = GetValue(L"Game", L"PlayerName");
    if (name && !name->empty())
    {
        const size_t count = name->size() < 199 ? name->size() : 199;
        wmemcpy(buffer, name->data(), count);
        buffer[count] = L'\0';
    }
}

void LoadVideoSettings()
{
    g_DisplayParams = qorcore::SDevInitParams();
    CUserSettingsXml settings;
    std::optional<std::wstring> fullScreen = settings.GetValue(L"Video", L"FullScreen");
    g_DisplayParams.bFullScreen =
        !fullScreen || fullScreen->empty() || (CompareNoCase(*fullScreen, L"false") != 0 && *fullScreen != L"0");
    const uint32_t screen = qorcore::CGlobalRenderSystemGetInstance()->GetScreenOrientation();
    const bool landscape = (screen & (1 | 4)) != 0;
    g_DisplayParams.iWidth = settings.GetInt(L"Video", L"Width", landscape ? DesktopWidth : DesktopHeight);
    g_DisplayParams.iHeight = settings.GetInt(L"Video", L"Height", landscape ? DesktopHeight : DesktopWidth);
    g_DisplayParams.iFormat = 1095;
    std::optional<std::wstring> orientation = settings.GetValue(L"Video", L"Orientation");
    const std::wstring name = orientation && !orientation->empty() ? *orientation : L"Landscape";
    if (CompareNoCase(name, L"Landscape_flip") == 0)
    {
        g_DisplayParams.iScreenOrientation = 4;
    }
    else if (CompareNoCase(name, L"Portrait") == 0)
    {
        g_DisplayParams.iScreenOrientation = 2;
    }
    else if (CompareNoCase(name, L"Portrait_flip") == 0)
    {
        g_DisplayParams.iScreenOrientation = 8;
    }
    else
    {
        g_DisplayParams.iScreenOrientation = 1;
    }
}

void SaveVideoSettings()
{
    CUserSettingsXml settings;
    settings.SetInt(L"Video", L"FullScreen", g_DisplayParams.bFullScreen ? 1 : 0, false);
    settings.SetInt(L"Video", L"Width", g_DisplayParams.iWidth, false);
    settings.SetInt(L"Video", L"Height", g_DisplayParams.iHeight, false);
    settings.SetInt(L"Video", L"RefreshRate", g_DisplayParams.iRefreshRate, false);
    const wchar_t* orientation = L"Landscape";
    switch (g_DisplayParams.iScreenOrientation)
    {
        case 4:
            orientation = L"Landscape_flip";
            break;
        case 2:
            orientation = L"Portrait";
            break;
        case 8:
            orientation = L"Portrait_flip";
            break;
        default:
            break;
    }
    settings.SetString(L"Video", L"Orientation", orientation, false);
}
