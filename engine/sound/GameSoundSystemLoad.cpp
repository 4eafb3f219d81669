// Sounds lists: the XML schema, the binary cache (little-endian, names as UTF-16LE) and the choice between them.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/DebugLog.h"
#include "core/PathHelpers.h"
#include "core/TextCase.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/BaseStreamFile.h"
#include "files/FieldStream.h"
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

// A length and that many UTF-16 units; false (the reader failed) for a negative or too long length or a short read.
bool ReadString(qorfile::CFieldReader& reader, std::wstring& text)
{
    int32_t length = 0;
    if (!reader.ReadI32(length))
    {
        return false;
    }
    if (length < 0 || length >= kMaxCachedName)
    {
        reader.Fail();
        return false;
    }
    return reader.ReadUtf16(text, static_cast<size_t>(length));
}

bool WriteString(qorfile::CFieldWriter& writer, const std::wstring& text)
{
    return writer.WriteI32(static_cast<int32_t>(qorfile::Utf16Length(text))) && writer.WriteUtf16(text);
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
                    const float value = FloatValue(volume);
                    if (std::isfinite(value))
                    {
                        record->fVolume = std::clamp(value, 0.0f, 1.0f);
                    }
                    else
                    {
                        // The number parser takes "nan" and "inf", and a clamp lets NaN through.
                        QOR_LOG_ERROR("",
                                      L"CGameSoundSystem::LoadSoundsFromXml. Volume of sound %ls is not a finite "
                                      L"number; 1.0 is used.",
                                      name.c_str());
                    }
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
    qorfile::CFieldReader reader(*file);
    int32_t count = 0;
    if (!reader.ReadI32(count))
    {
        return false;
    }
    // The count only bounds the loop: every record is read before anything is kept for it.
    for (int32_t i = 0; i < count; ++i)
    {
        std::wstring name;
        if (!ReadString(reader, name))
        {
            return false;
        }
        if (name.empty())
        {
            continue;
        }
        std::wstring fileName;
        int32_t type = 0, priority = 0, cached = 0, stream = 0;
        float volume = 0.0f;
        ReadString(reader, fileName);
        reader.ReadI32(type);
        reader.ReadI32(priority);
        reader.ReadF32(volume);
        reader.ReadI32(cached);
        reader.ReadI32(stream);
        if (reader.Failed())
        {
            return false;
        }
        auto record = std::make_shared<SManagedSound>();
        record->sSource = xmlPath;
        record->iNumVolume = std::max(type, 0);
        record->iPrioritet = std::max(priority, 0);
        if (std::isfinite(volume))
        {
            record->fVolume = std::clamp(volume, 0.0f, 1.0f);
        }
        else
        {
            QOR_LOG_ERROR("",
                          L"CGameSoundSystem::LoadSoundsFromBin. Volume of sound %ls is not a finite number; 1.0 is "
                          L"used.",
                          name.c_str());
        }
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
    std::vector<const std::wstring*> names;
    for (const auto& entry : m_sounds)
    {
        names.push_back(&entry.first);
    }
    std::sort(names.begin(), names.end(),
              [](const std::wstring* a, const std::wstring* b) { return qorfile::SUtf16Less()(*a, *b); });
    qorfile::CFieldWriter writer(*file);
    int32_t written = 0;
    for (const std::wstring* name : names)
    {
        for (const std::shared_ptr<SManagedSound>& record : m_sounds[*name])
        {
            if (!record || record->sSource != xmlPath)
            {
                continue;
            }
            if (written == 0 && !writer.WriteI32(0))
            {
                return false;
            }
            if (!WriteString(writer, *name) || !WriteString(writer, record->sFile) ||
                !writer.WriteI32(record->iNumVolume) || !writer.WriteI32(record->iPrioritet) ||
                !writer.WriteF32(record->fVolume) || !writer.WriteI32(record->bCached ? 1 : 0) ||
                !writer.WriteI32(record->bStream ? 1 : 0))
            {
                return false;
            }
            ++written;
        }
    }
    if (written > 0)
    {
        if (file->Seek(start, 0) != 0 || !writer.WriteI32(written) || file->Seek(0, 2) != 0)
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
    if (qorfile::CFieldReader(*file).ReadI64(stamp))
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
    if (!qorfile::CFieldWriter(*file).WriteI64(qorfile::GetResourceModificationTime(xmlPath)))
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
