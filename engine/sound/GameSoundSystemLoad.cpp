// Sounds lists: the XML schema, the binary cache (little-endian, names as UTF-16LE) and the choice between them.

#include <algorithm>
#include <cstring>

#include "core/DebugLog.h"
#include "core/PathHelpers.h"
#include "core/TextCase.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/BaseStreamFile.h"
#include "files/OsPath.h"
#include "resources/BaseResourcesManager.h"
#include "resources/ResourceFileUtils.h"
#include "sound/GameSoundSystem.h"
#include "sound/SoundSystemWinClassic.h"
#include "xml/XmlAccess.h"

namespace qorgame
{

namespace
{
using FilePtr = std::shared_ptr<qorfile::CBaseFile>;

// Strings longer than this (in UTF-16 units) make a cache unreadable.
constexpr int32_t kMaxCachedName = 260;

bool IsPlaceholderFile(const std::wstring& file)
{
    const std::wstring folded = qorcore::FoldCase(file);
    return folded == L"empty.ogg" || folded == L"as_empty.ogg" || folded == L"music_empty.ogg";
}

// The name with the extension of its last component replaced (or `extension` appended when it has none).
std::wstring WithExtension(const std::wstring& name, const wchar_t* extension)
{
    std::wstring result = name;
    size_t dot = result.find_last_of(L'.');
    size_t separator = result.find_last_of(L"\\/");
    if (dot != std::wstring::npos && (separator == std::wstring::npos || dot > separator))
    {
        result.resize(dot);
    }
    return result + extension;
}

void ApplyFile(CGameSoundSystem& system, CGameSoundSystem::SManagedSound& record, const std::wstring& file)
{
    record.sFile = file;
    if (!file.empty() && !IsPlaceholderFile(file))
    {
        record.bPlaceholder = false;
        record.sLoadFile = file;
        system.TestSoundsFormat(record.sLoadFile);
    }
}

std::vector<uint16_t> ToUtf16(const std::wstring& text)
{
    std::vector<uint16_t> units;
    for (wchar_t c : text)
    {
        uint32_t code = static_cast<uint32_t>(c);
        if (code >= 0x10000 && code <= 0x10FFFF)
        {
            code -= 0x10000;
            units.push_back(static_cast<uint16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<uint16_t>(0xDC00 + (code & 0x3FF)));
        }
        else
        {
            units.push_back(code > 0x10FFFF ? 0xFFFD : static_cast<uint16_t>(code));
        }
    }
    return units;
}

std::wstring FromUtf16(const uint16_t* units, size_t count)
{
    std::wstring text;
    for (size_t i = 0; i < count; ++i)
    {
        uint32_t unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
        {
            text.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00)));
            ++i;
        }
        else if (unit >= 0xD800 && unit <= 0xDFFF)
        {
            text.push_back(static_cast<wchar_t>(0xFFFD));
        }
        else
        {
            text.push_back(static_cast<wchar_t>(unit));
        }
    }
    return text;
}

// Field-by-field little-endian access to a file; every read checks that the whole field came.
bool ReadBytes(const FilePtr& file, void* out, unsigned size)
{
    return size == 0 || file->Read(out, size, 1) == 1;
}

bool ReadInt32(const FilePtr& file, int32_t& value)
{
    uint8_t b[4];
    if (!ReadBytes(file, b, 4))
    {
        return false;
    }
    value = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                 static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
    return true;
}

bool ReadInt64(const FilePtr& file, int64_t& value)
{
    uint8_t b[8];
    if (!ReadBytes(file, b, 8))
    {
        return false;
    }
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
    {
        v = v << 8 | b[i];
    }
    value = static_cast<int64_t>(v);
    return true;
}

// A length and that many UTF-16 units; false for a negative or too long length or a short read.
bool ReadString(const FilePtr& file, std::wstring& text)
{
    int32_t length = 0;
    if (!ReadInt32(file, length) || length < 0 || length >= kMaxCachedName)
    {
        return false;
    }
    uint8_t bytes[kMaxCachedName * 2];
    if (!ReadBytes(file, bytes, static_cast<unsigned>(length) * 2))
    {
        return false;
    }
    uint16_t units[kMaxCachedName];
    for (int32_t i = 0; i < length; ++i)
    {
        units[i] = static_cast<uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    }
    text = FromUtf16(units, static_cast<size_t>(length));
    return true;
}

bool WriteInt32(const FilePtr& file, int32_t value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                          static_cast<uint8_t>(v >> 24)};
    return file->Write(b, 4, 1) == 1;
}

bool WriteInt64(const FilePtr& file, int64_t value)
{
    uint8_t b[8];
    uint64_t v = static_cast<uint64_t>(value);
    for (uint8_t& byte : b)
    {
        byte = static_cast<uint8_t>(v);
        v >>= 8;
    }
    return file->Write(b, 8, 1) == 1;
}

bool WriteString(const FilePtr& file, const std::wstring& text)
{
    const std::vector<uint16_t> units = ToUtf16(text);
    if (!WriteInt32(file, static_cast<int32_t>(units.size())))
    {
        return false;
    }
    std::vector<uint8_t> bytes;
    for (uint16_t unit : units)
    {
        bytes.push_back(static_cast<uint8_t>(unit));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    return bytes.empty() || file->Write(bytes.data(), static_cast<unsigned>(bytes.size()), 1) == 1;
}

bool WriteFloat(const FilePtr& file, float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    return WriteInt32(file, static_cast<int32_t>(bits));
}

// The per-user save folder without trailing separators; empty when none is set.
std::wstring UserFolder()
{
    std::wstring folder = qorfile::GetRootSavePathString();
    TrimPathSeparators(folder);
    return folder;
}

bool IsZipMember(const FilePtr& file)
{
    return (file->GetType() & 0xFFFF) == qorfile::FILE_TYPE_ZIP;
}
} // namespace

bool CGameSoundSystem::LoadSoundsFromXml(const std::wstring& xmlPath, LoadCallback callback)
{
    TiXmlDocumentW document(xmlPath);
    if (!document.LoadFile())
    {
        QOR_LOG_ERROR("", L"CGameSoundSystem::LoadSoundsFromXml. Load xml file %ls", xmlPath.c_str());
        return false;
    }
    const TiXmlElement* root = FirstChildElementUpper(&document, "GameSounds");
    if (root == nullptr)
    {
        QOR_LOG_ERROR("", L"CGameSoundSystem::LoadSoundsFromXml. No find teg GameSounds.");
        return false;
    }
    std::set<std::wstring> readHere;
    for (const char* sectionName : {"Stream", "Sounds"})
    {
        const bool stream = std::strcmp(sectionName, "Stream") == 0;
        for (const TiXmlElement* section = IterateChildrenElementUpper(root, sectionName, nullptr); section != nullptr;
             section = IterateChildrenElementUpper(root, sectionName, section))
        {
            for (const TiXmlElement* element = IterateChildrenElementUpper(section, "Sound", nullptr);
                 element != nullptr; element = IterateChildrenElementUpper(section, "Sound", element))
            {
                const std::wstring name = ValueUnicode(FindAttributeUpper(element, "Name"));
                if (name.empty())
                {
                    continue;
                }
                if (readHere.count(name) != 0)
                {
                    QOR_LOG_WARNING("",
                                    L"CGameSoundSystem::LoadSoundsFromXml. Duplicate name sound - %ls  in file - %ls.",
                                    name.c_str(), xmlPath.c_str());
                    continue;
                }
                readHere.insert(name);
                std::vector<std::shared_ptr<SManagedSound>>& list = m_sounds[name];
                auto same = std::find_if(list.begin(), list.end(),
                                         [&](const std::shared_ptr<SManagedSound>& record)
                                         { return record && record->sSource == xmlPath; });
                if (same != list.end())
                {
                    // Loaded before from this file: its definition becomes the active one again.
                    std::shared_ptr<SManagedSound> record = *same;
                    list.erase(same);
                    list.push_back(record);
                    continue;
                }
                auto record = std::make_shared<SManagedSound>();
                record->sSource = xmlPath;
                record->bStream = stream;
                ApplyFile(*this, *record, ValueUnicode(FindAttributeUpper(element, "File")));
                if (const TiXmlAttribute* volume = FindAttributeUpper(element, "Volume"))
                {
                    record->fVolume = std::clamp(FloatValue(volume), 0.0f, 1.0f);
                }
                if (const TiXmlAttribute* type = FindAttributeUpper(element, "NumVolume"))
                {
                    record->iNumVolume = std::max(IntValue(type), 0);
                }
                if (const TiXmlAttribute* priority = FindAttributeUpper(element, "Prioritet"))
                {
                    record->iPrioritet = std::max(IntValue(priority), 0);
                }
                if (const TiXmlAttribute* cached = FindAttributeUpper(element, "Cached"))
                {
                    record->bCached = BoolValue(cached);
                }
                list.push_back(record);
                if (callback != nullptr)
                {
                    callback();
                }
            }
        }
    }
    return true;
}

void CGameSoundSystem::InsertCachedRecord(const std::wstring& name, const std::shared_ptr<SManagedSound>& record)
{
    std::vector<std::shared_ptr<SManagedSound>>& list = m_sounds[name];
    auto same = std::find_if(list.begin(), list.end(),
                             [&](const std::shared_ptr<SManagedSound>& existing)
                             { return existing && existing->sSource == record->sSource; });
    if (same != list.end())
    {
        list.erase(same);
    }
    list.push_back(record);
}

bool CGameSoundSystem::LoadSoundsFromBin(const std::wstring& xmlPath, const FilePtr& file, LoadCallback callback)
{
    if (!file)
    {
        QOR_LOG_ERROR("", L"GameSoundSystem. Null pointer to sounds binary file!!!");
        return false;
    }
    int32_t count = 0;
    if (!ReadInt32(file, count))
    {
        return false;
    }
    // The count only bounds the loop: every record is read before anything is kept for it.
    for (int32_t i = 0; i < count; ++i)
    {
        std::wstring name;
        if (!ReadString(file, name))
        {
            return false;
        }
        if (name.empty())
        {
            continue;
        }
        std::wstring fileName;
        int32_t type = 0, priority = 0, volumeBits = 0, cached = 0, stream = 0;
        if (!ReadString(file, fileName) || !ReadInt32(file, type) || !ReadInt32(file, priority) ||
            !ReadInt32(file, volumeBits) || !ReadInt32(file, cached) || !ReadInt32(file, stream))
        {
            return false;
        }
        float volume = 0.0f;
        std::memcpy(&volume, &volumeBits, 4);
        auto record = std::make_shared<SManagedSound>();
        record->sSource = xmlPath;
        record->iNumVolume = std::max(type, 0);
        record->iPrioritet = std::max(priority, 0);
        // A NaN is not a volume: it reads as silence.
        record->fVolume = volume == volume ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
        record->bCached = cached != 0;
        record->bStream = stream != 0;
        ApplyFile(*this, *record, fileName);
        InsertCachedRecord(name, record);
        if (callback != nullptr)
        {
            callback();
        }
    }
    return true;
}

bool CGameSoundSystem::SaveSoundsToBin(const std::wstring& xmlPath, const FilePtr& file)
{
    const int64_t start = file->Tell();
    // Ordered by the names' UTF-16 code units, as the cache is read on every platform.
    std::vector<std::pair<std::vector<uint16_t>, const std::wstring*>> names;
    for (const auto& entry : m_sounds)
    {
        names.emplace_back(ToUtf16(entry.first), &entry.first);
    }
    std::sort(names.begin(), names.end());
    int32_t written = 0;
    for (const auto& [units, name] : names)
    {
        for (const std::shared_ptr<SManagedSound>& record : m_sounds[*name])
        {
            if (!record || record->sSource != xmlPath)
            {
                continue;
            }
            if (written == 0 && !WriteInt32(file, 0))
            {
                return false;
            }
            if (!WriteString(file, *name) || !WriteString(file, record->sFile) ||
                !WriteInt32(file, record->iNumVolume) || !WriteInt32(file, record->iPrioritet) ||
                !WriteFloat(file, record->fVolume) || !WriteInt32(file, record->bCached ? 1 : 0) ||
                !WriteInt32(file, record->bStream ? 1 : 0))
            {
                return false;
            }
            ++written;
        }
    }
    if (written > 0)
    {
        if (file->Seek(start, 0) != 0 || !WriteInt32(file, written) || file->Seek(0, 2) != 0)
        {
            return false;
        }
    }
    return true;
}

bool CGameSoundSystem::ReadCache(const std::wstring& cachePath, const std::wstring& xmlPath, bool useCache,
                                 LoadCallback callback)
{
    qorfile::CBaseGlobalFilesManager* files = qorfile::CGlobalFilesManagerGetInstance();
    FilePtr file = files->Open(cachePath.c_str(), qorfile::FILE_OPEN_READ, qorsound::kSoundResourceMask);
    if (!file)
    {
        return false;
    }
    bool read = false;
    int64_t stamp = 0;
    if (ReadInt64(file, stamp))
    {
        if (useCache && !xmlPath.empty() && !IsZipMember(file) &&
            stamp != qorfile::GetResourceModificationTime(xmlPath))
        {
            QOR_LOG_INFO("", L"Invalid time modification file xml. Load sounds from file %ls", cachePath.c_str());
        }
        else if (LoadSoundsFromBin(xmlPath, file, callback))
        {
            read = true;
        }
        else
        {
            QOR_LOG_ERROR("", L"Fail to load sounds from dat file %ls", cachePath.c_str());
        }
    }
    files->Close(file, false);
    return read;
}

bool CGameSoundSystem::WriteCache(const std::wstring& cachePath, const std::wstring& xmlPath)
{
    // The disk stream writes beside the cache and renames into place at its close; dropped without a close, it
    // leaves the old state, so a failed write never leaves a valid stamp over an incomplete list.
    FilePtr file = std::make_shared<qorfile::CBaseStreamFile>();
    if (!file->Open(cachePath.c_str(), qorfile::FILE_OPEN_WRITE))
    {
        QOR_LOG_ERROR("", L"Create file %ls.", cachePath.c_str());
        return false;
    }
    if (!WriteInt64(file, qorfile::GetResourceModificationTime(xmlPath)))
    {
        QOR_LOG_ERROR("", L"Save time of last xml modification to %ls.", cachePath.c_str());
        return false;
    }
    if (!SaveSoundsToBin(xmlPath, file))
    {
        QOR_LOG_ERROR("", L"Save games sounds to %ls.", cachePath.c_str());
        return false;
    }
    if (qorfile::CGlobalFilesManagerGetInstance()->Close(file, false) != 0)
    {
        QOR_LOG_ERROR("", L"Save games sounds to %ls.", cachePath.c_str());
        return false;
    }
    QOR_LOG_INFO("", L"Upgrade dat sounds file %ls", cachePath.c_str());
    return true;
}

bool CGameSoundSystem::Load(const wchar_t* nameText, bool useCache, LoadCallback callback)
{
    const std::wstring name = nameText != nullptr ? nameText : L"";
    qorsound::CGlobalSoundSystemGetInstance();
    const std::wstring xmlPath = qorfile::GetResourceFullPathByName(name, qorsound::kSoundResourceMask);
    const std::wstring besideCache = WithExtension(xmlPath.empty() ? name : xmlPath, L".dat");

    // The per-user cache lies below the per-user folder's "tempdata", whatever the list's name says.
    std::wstring userCache;
    if (useCache)
    {
        const std::wstring folder = UserFolder();
        const bool absolute = qorcore::IsAbsolutePath(name.c_str());
        std::wstring part = name;
        if (absolute)
        {
            size_t separator = part.find_last_of(L"\\/");
            part = separator == std::wstring::npos ? part : part.substr(separator + 1);
        }
        if (qorfile::HasParentComponent(part))
        {
            QOR_LOG_ERROR("", L"CGameSoundSystem::Load. No cache for a name that leaves its folder - %ls",
                          name.c_str());
        }
        else if (!folder.empty() && !part.empty())
        {
            const std::wstring tempData = JoinPath(folder, L"tempdata");
            qorfile::CreateFolderPath(tempData);
            userCache = WithExtension(JoinPath(tempData, part), L".dat");
            if (!absolute)
            {
                std::wstring cacheFolder = userCache;
                qorfile::RemoveLastPathPart(cacheFolder);
                qorfile::CreateFolderPath(cacheFolder);
            }
        }
    }

    // A cache shipped beside the XML comes first; the per-user cache after it, then the XML.
    std::vector<std::wstring> caches;
    if (userCache.empty() || qorfile::ResourceExists(besideCache))
    {
        caches.push_back(besideCache);
    }
    if (!userCache.empty())
    {
        caches.push_back(userCache);
    }
    for (const std::wstring& cache : caches)
    {
        if (ReadCache(cache, xmlPath, useCache, callback))
        {
            return true;
        }
        // Only the engine's own cache is ever deleted; a shipped one is left as it is.
        if (useCache && cache == userCache && qorfile::ResourceExists(cache) && !qorfile::DeleteResourceFile(cache))
        {
            QOR_LOG_ERROR("", L"Deleting file %ls.", cache.c_str());
        }
    }

    if (xmlPath.empty())
    {
        QOR_LOG_ERROR("", L"Not exist sounds info xml file %ls", name.c_str());
        return false;
    }
    if (!LoadSoundsFromXml(xmlPath, callback))
    {
        QOR_LOG_ERROR("", L"Fail to load sounds from xml file %ls", xmlPath.c_str());
        return false;
    }
    if (!useCache || userCache.empty() || qorfile::IsResourceInPack(xmlPath))
    {
        return true;
    }
    WriteCache(userCache, xmlPath);
    return true;
}

} // namespace qorgame
